// The access terminals' punches: the punch engine of demo mode and the
// control request that paces it, the demo's terminals with the library
// persons sent to them and a month of their punches, and an older demo
// folder's invented persons taken away once at start.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/terminal_p.h"
#include "sim/handlers/access/terminalparts.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/accessterminalmessages.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simseeddraw.h"
#include "sim/simserver.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

#include <map>
#include <set>

namespace simterminal {

namespace {

// The server path of a person's picture on one terminal: terminal 12 and card 1001 give
// terminal/person/12-1001.jpg. The terminal id is part of the name, so the same card on two
// terminals has two pictures.
std::string heldPictureName(int deviceId, const std::string &card)
{
    const QString name = kHeldFaceDir + QString::number(deviceId) + QLatin1Char('-') + QString::fromStdString(card)
                         + QStringLiteral(".jpg");
    return name.toStdString();
}

// A library person as a terminal holds them once sent: name, identity
// number and library; the platform's access card, or for a person without
// one the digits of their identity number; the work number the platform's
// id; the validity, "for ever" as the terminal's widest; a copy of the
// first face picture (named here, copied by the caller). False for a person
// the terminal cannot take: no clear picture, a name or card it refuses.
bool heldCopyOf(int deviceId, const SimAiPerson &p, const std::string &library, SimTerminalPerson *held)
{
    // The row is built aside and written to held only at the end, so a false result leaves the
    // caller's row as it was.
    const TelvarArchive &a = p.get_person();
    std::string card = p.get_access().get_card_no();
    // An access card that fails validCard is dropped whole, then replaced by the digits 0 to 9 of
    // the identity number in their order: "AB12-34" becomes "1234". The result must pass validCard
    // again below, so an identity number without digits doesn't slip through.
    if (!validCard(card)) {
        card.clear();
        for (const char c : a.get_certificate_no())
            if (c >= '0' && c <= '9')
                card += c;
    }
    // The caller copies the first face picture without looking, so a person without one must be
    // refused here. The id becomes the work number, hence its range: 65535 is still taken, 65536
    // is not.
    if (p.get_faces().empty() || a.get_picture_valid() != 1 || !validCard(card) || !validName(a.get_name())
        || p.get_id() < 0 || p.get_id() > kMaxWorkNo)
        return false;
    SimTerminalPerson row;
    row.device_id = deviceId;
    row.person.person_name = a.get_name();
    row.person.person_no = a.get_certificate_no();
    row.person.lib_id = a.get_archive_group_id();
    row.person.lib_name = library;
    row.person.card_no = card;
    row.person.work_no = p.get_id();
    // Both ends must be the library's "for ever" value to count as permanent. With only one of
    // them set, the two times are kept as they are and validValidity decides.
    const bool permanent = a.get_valid_time_begin() == kLibraryForEver && a.get_valid_time_end() == kLibraryForEver;
    row.person.valid_begin = permanent ? kTerminalFrom : a.get_valid_time_begin();
    row.person.valid_end = permanent ? kTerminalUntil : a.get_valid_time_end();
    if (!validValidity(row.person.get_valid_begin(), row.person.get_valid_end()))
        return false;
    row.person.pictures = {heldPictureName(deviceId, card)};
    *held = row;
    return true;
}

// The serial keeps the snapshots of one card on one terminal apart: terminal 12, card 1001 and
// serial 5 give terminal/snap/12-1001-5.jpg. Live punches pass milliseconds since the epoch, the
// seeded month passes seconds.
std::string snapName(int deviceId, const std::string &card, qint64 serial)
{
    const QString name = kSnapDir + QString::number(deviceId) + QLatin1Char('-') + QString::fromStdString(card)
                         + QLatin1Char('-') + QString::number(serial) + QStringLiteral(".jpg");
    return name.toStdString();
}

// Face punches more often than fingerprints, and mostly matched.
int drawPunchType(unsigned r)
{
    // The weights are the repeats: type 3 fills six of the ten slots, 1 two, 2 and 4 one each. A
    // draw of 27 takes slot 7, which is type 1.
    static const int mix[] = {3, 3, 3, 3, 3, 4, 1, 1, 2, 3};
    return mix[r % 10];
}

// The notice of a punch as the terminal pages read it.
TelvarCompareNotifyMessage noticeOf(const TelvarDevice &terminal, const SimTerminalPunch &punch,
                                    const SimTerminalPerson *holder)
{
    TelvarCompareNotifyMessage notice;
    notice.data_source = 3;
    notice.snap_target.snap_url = punch.get_snapshot();
    notice.snap_target.extra_text = terminal.get_device_name();
    notice.snap_target.snap_time = punch.punch.get_punch_time();
    notice.snap_target.attr6 = punch.punch.get_punch_type();
    notice.snap_target.device_type = terminal.get_device_type_id();
    notice.snap_target.channel_uid = terminal.get_device_uid();
    TelvarArchiveCompareInfo archive;
    archive.archive.name = punch.punch.get_name();
    // The card number travels in the certificate field here, not the person's identity number.
    archive.archive.certificate_no = punch.punch.get_card_no();
    // Without a holder, or with one that has no picture, the notice still goes out, with the name
    // and card from the punch and no library picture.
    if (holder && !holder->person.get_pictures().empty())
        archive.archive_image_url = holder->person.get_pictures().front();
    notice.list_archive.push_back(archive);
    return notice;
}

// Makes punches for the terminals, either a round per timer tick or one at a time on request. Both
// ways go through punch(), so they store, count and announce alike.
class PunchEngine : public QObject
{
public:
    // The server is the parent: it deletes the engine with itself, and engineOf can find the
    // engine among its children. The object name set here must stay the one engineOf looks for, or
    // each call would make another engine with its own timer and count.
    explicit PunchEngine(SimServer &server) : QObject(&server), m_server(server)
    {
        setObjectName(QStringLiteral("terminalPunchEngine"));
        connect(&m_timer, &QTimer::timeout, this, [this] { round(); });
    }

    // Replaces the running pace, and the wait starts anew. Zero or less only stops the timer;
    // punches can still be injected.
    void setPace(int intervalMs)
    {
        m_timer.stop();
        if (intervalMs > 0)
            m_timer.start(intervalMs);
    }

    // One punch on the terminal; false when it is offline or holds nobody.
    bool punch(const TelvarDevice &terminal, int type);
    int made() const { return m_made; }

private:
    void round()
    {
        // The terminals are gathered first and punched after the walk, because punch() itself
        // reads and writes the store.
        std::vector<TelvarDevice> terminals;
        m_server.store().table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::AccessTerminal) && online(d))
                terminals.push_back(d);
        });
        for (const TelvarDevice &t : terminals)
            punch(t, drawPunchType(QRandomGenerator::global()->generate()));
    }

    SimServer &m_server;
    QTimer m_timer;
    int m_made = 0;
};

// Picks a random person held on the terminal, stores a punch in their name and then tells the live
// pages. The type is taken as given; setPace checks its range before calling.
bool PunchEngine::punch(const TelvarDevice &terminal, int type)
{
    SimStore &store = m_server.store();
    if (!online(terminal))
        return false;
    SimRowQuery query;
    query.collection = simcollection::kTerminalPerson;
    query.scopes = std::vector<qint64>{terminal.get_id()};
    query.oldestFirst = true;
    const int total = simCount(store, kPersons, query);
    if (total <= 0)
        return false;
    query.pageSize = 1;
    // Pages of one row turn the page number into a random pick. bounded(total) gives 0 to total -
    // 1, so with 40 persons the page is 1 to 40.
    query.pageNo = 1 + int(QRandomGenerator::global()->bounded(total));
    SimPage<SimTerminalPerson> page;
    // The count and the page are two separate reads, so the page may come back empty even though
    // the count was above zero.
    if (!store.queryPage(query, &page) || page.items.empty())
        return false;
    const SimTerminalPerson holder = page.items.front();
    SimTerminalPunch row;
    row.device_id = terminal.get_id();
    row.punch.punch_time = QDateTime::currentDateTime().toString(kTimeForm).toStdString();
    row.punch.card_no = holder.person.get_card_no();
    row.punch.name = holder.person.get_person_name();
    row.punch.punch_type = type;
    // Only face punches get a snapshot, and only its path is set here. Other types leave it empty.
    if (type == punchtype::FaceSuccess || type == punchtype::FaceFailure)
        row.snapshot = snapName(terminal.get_id(), holder.person.get_card_no(), QDateTime::currentMSecsSinceEpoch());
    // The row must be stored before the punch is counted and announced, so that no page hears of a
    // punch the history lacks.
    if (kPunches.table(store).insert(row) <= 0)
        return false;
    ++m_made;
    TelvarEntranceGuardCompareNotifyMessage notice;
    notice.device_id = terminal.get_id();
    notice.notices.push_back(noticeOf(terminal, row, &holder));
    // A punch names its person and card: only to the terminal and
    // attendance live pages.
    const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(terminal.get_group_id());
    simNotifyPages(m_server, notice, group, {FunctionWitnessEntranceGuard, FunctionAttendancePreview});
    return true;
}

// The server's one engine, made on first use. startTerminals and setPace both come through here,
// so they share the timer and the count whichever runs first.
PunchEngine &engineOf(SimServer &server)
{
    if (auto *existing = server.findChild<PunchEngine *>(QStringLiteral("terminalPunchEngine"),
                                                        Qt::FindDirectChildrenOnly))
        return *existing;
    return *new PunchEngine(server);
}

// Each terminal holds the persons of the libraries its site uses: the
// site's own staff and those the front desk enrols for it.
const struct
{
    // Also the key by which seedTerminalPersonsDemo finds the seeded device again, so a name must
    // be unique in this table.
    const char *name;
    int site;
    // An offline terminal still gets its persons, but no month of punches.
    bool online;
    int n;
    // Matched by exact group name; a library the plan does not have is passed over.
    const char *libraries[3];
} kDemoTerminals[] = {
        {"Lobby Face Terminal", 7, true, 1, {"Campus staff", "Laboratories", "Visitors"}},
        {"Garage Face Terminal", 9, false, 2, {"Warehouse crew", "Forklift drivers", "Contractors"}},
};

} // namespace

// The pace is set before the injection, so it holds even when the injection is then refused. A
// negative interval leaves the pace alone and 0 stops it, which lets one request inject a punch
// without touching the timer.
int setPace(SimContext &ctx, const TelvarSimTerminalPunchRequestMessage &req, TelvarSimTerminalPunchResponseMessage &resp)
{
    PunchEngine &engine = engineOf(ctx.server);
    if (req.get_interval_ms() >= 0)
        engine.setPace(req.get_interval_ms());
    if (req.get_inject()) {
        const TelvarDevice *t = terminalOf(ctx.store, req.get_device_id());
        if (!t)
            return TelvarError::NotFound;
        if (req.get_punch_type() < punchtype::FingerprintSuccess || req.get_punch_type() > punchtype::Last)
            return TelvarError::InvalidParam;
        // One error stands for every reason punch() fails: the terminal is offline, it holds
        // nobody, or the row was not stored.
        if (!engine.punch(*t, req.get_punch_type()))
            return TelvarError::DeviceUnreachable;
    }
    // The total since the engine was made, timed and injected punches together, not the number
    // this request made.
    resp.punches_made = engine.made();
    return 0;
}

} // namespace simterminal

// Puts only the devices into the plan. Their persons and punches come from
// seedTerminalPersonsDemo, which needs these devices and the libraries to be there already.
void simaccess::seedTerminalDemo(SimSeedPlan &plan)
{
    using namespace simterminal;
    plan.since(3);
    static const DemoDeviceKind kind{"term", 104, 69, "KV-FT610", "0a:00", 1};
    for (const auto &k : kDemoTerminals)
        seedDemoDevice(plan, kind, k.name, k.site, k.online, k.n);
}

void simaccess::seedTerminalPersonsDemo(SimSeedPlan &plan)
{
    using namespace simterminal;
    plan.since(9);
    std::map<std::string, int> libraryIds;
    // Only groups of type 1 count as libraries here. Should two share a name, the later one wins.
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        if (g.get_archive_group_type() == 1)
            libraryIds[g.get_group_name()] = g.get_id();
    std::map<std::string, int> terminalIds;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::AccessTerminal))
            terminalIds[d.get_device_name()] = d.get_id();
    const std::vector<SimAiPerson> &people = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    auto &persons = plan.rows<SimTerminalPerson>(simcollection::kTerminalPerson);
    auto &punches = plan.rows<SimTerminalPunch>(simcollection::kTerminalPunch);
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &k : kDemoTerminals) {
        const auto terminal = terminalIds.find(k.name);
        // A terminal missing from the plan under its demo name is skipped, and the others are
        // still filled.
        if (terminal == terminalIds.end())
            continue;
        const int id = terminal->second;
        std::vector<SimTerminalPerson> holders;
        for (const char *library : k.libraries) {
            const auto l = libraryIds.find(library);
            if (l == libraryIds.end())
                continue;
            for (const SimAiPerson &p : people) {
                SimTerminalPerson held;
                // The library is compared first, so heldCopyOf runs only for its members. Those it
                // refuses are left out and never become holders.
                if (p.person.get_archive_group_id() != l->second || !heldCopyOf(id, p, library, &held))
                    continue;
                // heldCopyOf returned true, so both picture lists have a first entry.
                plan.addFileCopy(QString::fromStdString(held.person.get_pictures().front()),
                                 QString::fromStdString(p.get_faces().front()));
                persons.push_back(held);
                holders.push_back(held);
            }
        }
        // A month of punches of an online terminal: mornings and evenings
        // of working days.
        for (int day = 30; day >= 0 && k.online && !holders.empty(); --day) {
            // Day 30 comes first and day 0 is today, so punches are added from the oldest day on.
            const QDate date = now.date().addDays(-day);
            // Qt numbers the days from Monday as 1 to Sunday as 7, so this leaves out the weekend.
            if (date.dayOfWeek() > 5)
                continue;
            for (int n = 0; n < 24; ++n) {
                // The slot number stays below 131, so no two slots of the month share an input:
                // day 2, slot 5 gives 267. The further draws mix r with 1, 2 and 3, so minute,
                // second and type each get their own.
                const unsigned r = simSeedMix(unsigned(day * 131 + n), unsigned(id));
                const SimTerminalPerson &h = holders[r % holders.size()];
                // Slots 0 to 11 fall between 7:00 and 9:59, slots 12 to 23 between 17:00 and
                // 19:59. With r = 100 the remainder is 1, so the hour is 8 or 18.
                const QTime at(n < 12 ? 7 + int(r % 3) : 17 + int(r % 3), int(simSeedMix(r, 1) % 60),
                               int(simSeedMix(r, 2) % 60));
                const QDateTime when(date, at);
                // Today's slots that are still to come are dropped: a folder seeded at noon has no
                // punches for this evening.
                if (when > now)
                    continue;
                SimTerminalPunch punch;
                punch.device_id = id;
                punch.punch.punch_time = when.toString(kTimeForm).toStdString();
                punch.punch.card_no = h.person.get_card_no();
                punch.punch.name = h.person.get_person_name();
                punch.punch.punch_type = drawPunchType(simSeedMix(r, 3));
                if (punch.punch.get_punch_type() >= punchtype::FaceSuccess)
                    punch.snapshot = snapName(id, h.person.get_card_no(), when.toSecsSinceEpoch());
                punches.push_back(punch);
            }
        }
    }
}

// Collects the invented persons, then their punches, and removes both in one transaction. The
// marker in the store's meta makes later starts return 0 at once.
int simaccess::dropInventedTerminalPersons(SimStore &store)
{
    using namespace simterminal;
    const QString marker = QStringLiteral("terminal_library_persons");
    if (!store.meta(marker).isEmpty())
        return 0;
    // Only the old seed named pictures there: a user's person has a name the
    // server handed out for its upload.
    std::vector<int> gone;
    // Keyed by terminal and card together, since the same card may belong to a user's person on
    // another terminal.
    std::set<QString> cards;
    if (store.meta(QStringLiteral("seeded")) == QLatin1String("demo"))
        kPersons.table(store).forEach([&](const SimTerminalPerson &p) {
            const auto &pictures = p.person.get_pictures();
            // Both conditions must hold: exactly one picture, and that one in the invented folder.
            if (pictures.size() == 1 && QString::fromStdString(pictures.front()).startsWith(kInventedFaceDir)) {
                gone.push_back(p.get_id());
                cards.insert(simKey(p.get_device_id(), p.person.get_card_no()));
            }
        });
    std::vector<int> punchesGone;
    if (!gone.empty())
        kPunches.table(store).forEach([&](const SimTerminalPunch &p) {
            // A punch row has no person id, so the terminal and card are its only link to the
            // person.
            if (cards.count(simKey(p.get_device_id(), p.punch.get_card_no())))
                punchesGone.push_back(p.get_id());
        });
    bool ok = true;
    if (!gone.empty())
        store.transaction([&] {
            // The punches are removed only once the persons' removal has succeeded.
            ok = kPersons.table(store).removeAll(gone) && kPunches.table(store).removeAll(punchesGone);
        });
    if (!ok)
        qWarning() << "sim: the terminals' invented persons were not all taken away";
    store.setMeta(marker, QStringLiteral("1"));
    return int(gone.size());
}

// The engine is made in either case, but its timer starts only with demo events on. The option
// serves as a switch; the pace is fixed at 6000 ms, so an online terminal that holds persons gets
// about ten punches a minute until setPace changes it.
void simaccess::startTerminals(SimServer &server)
{
    using namespace simterminal;
    PunchEngine &engine = engineOf(server);
    if (server.options().demoEventIntervalMs > 0)
        engine.setPace(6000);
}
