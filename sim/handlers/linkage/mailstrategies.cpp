// Mail strategies as the pages read them, and written from the alarm-mail
// page: add, modify, delete
// (refused while any strategy names one), the element list of custom texts
// and the test mail, which reaches only the simulator's own mail hosts.
//
// A strategy is its owner's organisation's: only those who see it read,
// change, delete or test it. Its stored password signs in only to the host,
// port and account stored with it: a change of any of them drops it (the
// new host needs its password again), and a test naming the strategy with
// another host or account gets no password from it.

#include "sim/handlers/linkage/linkageparts.h"

#include "dm/pageids.h"
#include "message/linkagemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/linkage.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include "dm/airecords.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>
#include <QtNetwork/QHostAddress>

namespace {

constexpr int kMaxName = 32;
constexpr int kMaxRecipients = 100;
constexpr int kMaxSubject = 200;
constexpr int kMaxContent = 2500;
constexpr int kMaxAccount = 128;
constexpr int kMaxHost = 253;

constexpr int kRootOrga = 1;

bool hasControl(const QString &text, bool allowLines)
{
    for (const QChar c : text) {
        if (allowLines && (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')))
            continue;
        if (c.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool boundedText(const std::string &text, int max, bool allowLines = false)
{
    const QString q = QString::fromStdString(text);
    return q.size() <= max && !hasControl(q, allowLines);
}

bool validHost(const std::string &text)
{
    const QString host = QString::fromStdString(text);
    if (host.isEmpty() || host.size() > kMaxHost)
        return false;
    QHostAddress address;
    if (address.setAddress(host))
        return true;
    static const QRegularExpression name(QStringLiteral(
            "^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*$"));
    return name.match(host).hasMatch();
}

// A mail address as a mail host takes it: local part, "@", a host name whose
// last label is letters.
bool simValidMailAddress(const std::string &text)
{
    static const QRegularExpression form(
            QStringLiteral("^[0-9A-Za-z_.+-]{1,64}@[0-9A-Za-z]([0-9A-Za-z-]*[0-9A-Za-z])?"
                           "(\\.[0-9A-Za-z]([0-9A-Za-z-]*[0-9A-Za-z])?)*\\.[A-Za-z]{2,63}$"));
    return text.size() <= 254 && form.match(QString::fromStdString(text)).hasMatch();
}

int checkMail(SimContext &, const SimMailStrategy &row)
{
    const TelvarMailStrategy &s = row.get_mail().get_strategy();
    const QString name = QString::fromStdString(s.get_strategy_name());
    if (name.trimmed().isEmpty() || name.size() > kMaxName || hasControl(name, false))
        return TelvarError::InvalidParam;
    if (!validHost(s.get_host_adress()) || s.get_host_port() < 1 || s.get_host_port() > 65535)
        return TelvarError::InvalidParam;
    if (!simValidMailAddress(s.get_sender()) || !boundedText(s.get_user_name(), kMaxAccount)
        || !boundedText(s.get_user_pwd(), kMaxAccount))
        return TelvarError::InvalidParam;
    const auto &recipients = row.get_mail().get_recipients();
    if (recipients.empty() || recipients.size() > size_t(kMaxRecipients))
        return TelvarError::InvalidParam;
    for (const std::string &r : recipients)
        if (!simValidMailAddress(r))
            return TelvarError::InvalidParam;
    if (s.get_image_quality() < 0 || s.get_image_quality() > 2 || s.get_trans_mode() < 0 || s.get_trans_mode() > 2
        || s.get_send_frequency() < 1 || s.get_send_frequency() > 6)
        return TelvarError::InvalidParam;
    if (!boundedText(s.get_mail_subject(), kMaxSubject) || !boundedText(s.get_mail_content(), kMaxContent, true))
        return TelvarError::InvalidParam;
    return 0;
}

// Whether a strategy of any area (face or plate, linkage, people-flow) names
// the mail strategy.
bool mailInUse(SimStore &store, int id)
{
    for (const SimMailStrategyHolder *holder : simCore().all<SimMailStrategyHolder>())
        if (holder->names(store, id))
            return true;
    return false;
}

// Whether a stored password may sign in to that host, port and account: the
// ones stored with it.
bool samePlace(const TelvarMailStrategy &stored, const std::string &host, int port, const std::string &user)
{
    return QString::fromStdString(stored.get_host_adress()).compare(QString::fromStdString(host), Qt::CaseInsensitive) == 0
           && stored.get_host_port() == port && stored.get_user_name() == user;
}

const SimRecords<SimMailStrategy> kMails = [] {
    SimRecords<SimMailStrategy> r{simcollection::kMailStrategy};
    r.scope = [](const SimScope &scope, const SimMailStrategy &m) {
        return simSeesMail(scope, m) ? 0 : int(TelvarError::NoRight);
    };
    r.check = checkMail;
    r.validate = [](SimContext &ctx, const SimMailStrategy &row, const SimMailStrategy *stored) {
        const std::string name = row.get_mail().get_strategy().get_strategy_name();
        bool taken = false;
        ctx.store.table<SimMailStrategy>(simcollection::kMailStrategy).forEach([&](const SimMailStrategy &other) {
            taken = taken || ((!stored || other.get_id() != stored->get_id())
                              && other.get_mail().get_strategy().get_strategy_name() == name);
        });
        return taken ? int(TelvarError::MailNameTaken) : 0;
    };
    r.complete = [](SimContext &ctx, SimMailStrategy &row, const SimMailStrategy *stored) {
        // The owner is the one who added it, whatever a change says.
        row.owner_id = stored ? stored->get_owner_id() : ctx.session.user.get_id();
        row.orga_id = stored ? stored->get_orga_id() : ctx.session.user.get_group_id();
        // An empty password keeps the one stored (answers never carry it),
        // while the host and account stay those it belongs to.
        TelvarMailStrategy &s = row.mail.strategy;
        if (stored && s.user_pwd.empty()
            && samePlace(stored->get_mail().get_strategy(), s.get_host_adress(), s.get_host_port(), s.get_user_name()))
            s.user_pwd = stored->get_mail().get_strategy().get_user_pwd();
        return 0;
    };
    r.guard = [](SimContext &ctx, const SimMailStrategy &row, const std::set<int> &) {
        return mailInUse(ctx.store, row.get_id()) ? int(TelvarError::MailStrategyInUse) : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType op, const std::vector<SimMailStrategy> &changed) {
        for (const SimMailStrategy &m : changed)
            qInfo().noquote() << "mail strategy" << int(op) << m.get_id()
                              << simLogText(m.get_mail().get_strategy().get_strategy_name()) << "by"
                              << simLogText(ctx.session.user.get_user_name());
    };
    r.maxBatch = 1000;
    return r;
}();

// The row an add or a modify stores; the record's own id goes with the row's.
SimMailStrategy rowOf(const ST_MSGMailStrategy &mail)
{
    SimMailStrategy row;
    row.id = mail.get_strategy().get_id();
    row.mail = mail;
    return row;
}

// The elements a custom subject or content may name, as the server fills them.
std::vector<TelvarMailElementNameType> mailElements()
{
    static const char *const elements[][2] = {
            {"TK_AlarmTime", "AlarmTime"},     {"TK_DeviceName", "DeviceName"},   {"TK_ChannelName", "ChannelName"},
            {"TK_AlarmType", "AlarmType"},     {"TK_PersonName", "PersonName"},   {"TK_Similarity", "Similarity"},
            {"TK_FaceLib", "LibraryName"},     {"TK_Temperature", "Temperature"}, {"TK_LicensePlate", "PlateNumber"},
            {"TK_OrganizationName", "OrganizationName"},
    };
    std::vector<TelvarMailElementNameType> out;
    for (const auto &e : elements) {
        TelvarMailElementNameType t;
        t.element_name_key = e[0];
        t.element_name = e[1];
        out.push_back(t);
    }
    return out;
}

int testMail(SimContext &ctx, const TelvarTestMailConnectivityRequestMessage &req,
             TelvarTestMailConnectivityResponseMessage &resp)
{
    if (!validHost(req.get_host_adress()) || req.get_host_port() < 1 || req.get_host_port() > 65535
        || req.get_recipients().size() > size_t(kMaxRecipients) || !boundedText(req.get_user(), kMaxAccount)
        || !boundedText(req.get_password(), kMaxAccount) || !boundedText(req.get_subject(), kMaxSubject)
        || !boundedText(req.get_content(), kMaxContent, true) || req.get_trans_mode() < 0 || req.get_trans_mode() > 2)
        return TelvarError::InvalidParam;
    std::string password = req.get_password();
    if (password.empty() && req.get_strategy_id() != telvar::kUnsetInt) {
        const SimMailStrategy *stored =
                ctx.store.table<SimMailStrategy>(simcollection::kMailStrategy).find(req.get_strategy_id());
        if (!stored)
            return TelvarError::NotFound;
        if (!simSeesMail(SimScope(ctx), *stored))
            return TelvarError::NoRight;
        // Its password only where it belongs: another host or account
        // tries without one.
        const TelvarMailStrategy &kept = stored->get_mail().get_strategy();
        if (samePlace(kept, req.get_host_adress(), req.get_host_port(), req.get_user()))
            password = kept.get_user_pwd();
    }
    const SimMailHost *found = simMailHostAt(ctx.store, req.get_host_adress(), req.get_host_port());
    qInfo().noquote() << "mail test to" << simLogText(req.get_host_adress()) << req.get_host_port() << "by"
                      << simLogText(ctx.session.user.get_user_name());
    if (!found) {
        resp.set_result_code(TelvarError::MailHostUnreachable);
        return 0;
    }
    if (found->get_refuse_login() || req.get_user().empty() || password.empty()) {
        resp.set_result_code(TelvarError::MailLoginRefused);
        return 0;
    }
    // Signed in: a recipient that is no address, or in the reserved domain
    // ".invalid", is refused; nothing leaves the simulator.
    std::vector<TelvarMailTestResult> results;
    for (const std::string &r : req.get_recipients()) {
        TelvarMailTestResult one;
        one.address = r;
        if (!simValidMailAddress(r))
            one.status = -1;
        else if (QString::fromStdString(r).toLower().endsWith(QLatin1String(".invalid")))
            one.status = -2;
        results.push_back(one);
    }
    resp.set_results(results);
    return 0;
}

} // namespace

bool simSeesMail(const SimScope &scope, const SimMailStrategy &mail)
{
    return scope.seesOrga(mail.get_orga_id() == telvar::kUnsetInt ? kRootOrga : mail.get_orga_id());
}

const SimMailHost *simMailHostAt(SimStore &store, const std::string &address, int port)
{
    const QString host = QString::fromStdString(address).toLower();
    return store.table<SimMailHost>(simcollection::kMailHost).findFirst([&](const SimMailHost &h) {
        return QString::fromStdString(h.get_host_adress()).toLower() == host && h.get_host_port() == port;
    });
}

namespace {

// Mail strategies as answers show them: those the session sees, the password
// staying on the server.
std::vector<ST_MSGMailStrategy> mailStrategies(SimContext &ctx)
{
    std::vector<ST_MSGMailStrategy> out;
    const SimScope scope(ctx);
    ctx.store.table<SimMailStrategy>(simcollection::kMailStrategy).forEach([&](const SimMailStrategy &m) {
        if (!simSeesMail(scope, m))
            return;
        ST_MSGMailStrategy shown = m.get_mail();
        shown.strategy.id = m.get_id();
        shown.strategy.user_pwd.clear();
        out.push_back(std::move(shown));
    });
    return out;
}

} // namespace

void registerMailStrategyHandlers(SimHandlerRegistry &r)
{
    // The mail page keeps them; the linkage page and the attendance mail rules
    // name them.
    r.add<TelvarGetMailStrategyRequestMessage, TelvarGetMailStrategyResponseMessage>(
            SimRight{SimAccess::SignedIn,
                     {FunctionAlarmLinkage, FunctionAlarmMail, FunctionFaceStrategy, FunctionPlateStrategy,
                      FunctionAttendanceConfig}},
            [](SimContext &ctx, const auto &, auto &resp) {
                resp.set_strategies(mailStrategies(ctx));
                return 0;
            });
    const SimRight page{SimAccess::SignedIn, FunctionAlarmMail};
    r.add<TelvarAddMailStrategyRequestMessage, TelvarAddMailStrategyResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &resp) {
                return simAdd(ctx, kMails, rowOf(req.get_strategy()), [&](const SimMailStrategy &stored) {
                    resp.set_id(stored.get_id());
                });
            });
    r.add<TelvarSetMailStrategyRequestMessage, TelvarSetMailStrategyResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &) {
                if (req.get_strategy().get_strategy().get_id() <= 0)
                    return int(TelvarError::NotFound);
                return simModify(ctx, kMails, rowOf(req.get_strategy()));
            });
    r.add<TelvarDelMailStrategyRequestMessage, TelvarDelMailStrategyResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &) { return simRemove(ctx, kMails, req.get_list_id()); });
    r.add<TelvarGetTelvarTypeRequestMessage, TelvarGetTelvarTypeResponseMessage>(
            page, [](SimContext &, const auto &, auto &resp) {
                resp.set_element_types(mailElements());
                return 0;
            });
    r.add<TelvarTestMailConnectivityRequestMessage, TelvarTestMailConnectivityResponseMessage>(page, testMail);
}

void seedMailHosts(SimSeedPlan &plan)
{
    auto &hosts = plan.rows<SimMailHost>(simcollection::kMailHost);
    SimMailHost open;
    open.id = 1;
    open.host_adress = "smtp.example.org";
    open.host_port = 25;
    hosts.push_back(open);
    SimMailHost closed;
    closed.id = 2;
    closed.host_adress = "mail.example.net";
    closed.host_port = 25;
    closed.refuse_login = true;
    hosts.push_back(closed);
}
