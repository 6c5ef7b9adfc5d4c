// The file service's names: a session about to upload a file asks for a name
// in the store, and may upload only to names it was handed (sim/simfiles.h).
// The transfers themselves run on file connections (SimConnection).
//
// Storage is bounded per user: the names handed out are remembered with
// their user, and a user whose uploads that no record names yet hold
// kQuotaBytes is handed no further name (-6) until records claim them or
// they are removed. An upload no record names kUnclaimedMs after its name
// was handed out is removed (swept every minute).

#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simsession.h"

#include "dm/userrecords.h"
#include "sim/simfiles.h"
#include "sim/simscope.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>

#include <algorithm>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

// A session keeps no more names than this; the oldest go first. A person
// import asks for the names of all its pictures before the first upload runs,
// so the bound is that of the client's transfer queue, not of one dialog.
constexpr size_t kMaxUploadNames = 100000;

// Bytes of uploads no record names yet, per user.
constexpr qint64 kQuotaBytes = 256 * 1024 * 1024;
// An upload is made and named by a record within moments; one still
// unnamed after this is nobody's and goes.
constexpr qint64 kUnclaimedMs = 30 * 60 * 1000;
constexpr int kSweepMs = 60 * 1000;
// A user's usage is counted again at most this often (a person import asks
// thousands of names in a row).
constexpr qint64 kUsageMs = 2000;

// The names handed out, per file store (several servers run in one test
// process, each on a thread of its own).
struct Handed
{
    std::string user;
    qint64 handedMs = 0;
};
struct Ledger
{
    std::map<std::string, Handed> names;
    std::map<std::string, std::pair<qint64, qint64>> usage; // user: when counted, bytes
};
std::mutex ledgerMutex;
std::map<QString, Ledger> &ledgers()
{
    static std::map<QString, Ledger> all;
    return all;
}

qint64 storedSize(const QString &root, const std::string &name)
{
    qint64 size = 0;
    const int fd = simfiles::openForReading(root, QString::fromStdString(name), &size);
    if (fd < 0)
        return -1;
    ::close(fd);
    return size;
}

// Whether a record of the file's folder names it, whoever may see it.
bool claimed(SimServer &server, const std::string &name)
{
    const QString text = QString::fromStdString(name);
    const SimFileRule *rule = server.handlers().fileRule(text.section(QLatin1Char('/'), 0, 0));
    if (!rule || !rule->named)
        return true; // not ours to judge
    TelvarUser nobody;
    TelvarRole everything;
    everything.role_type = 1;
    return rule->named(server.store(), SimScope(server.store(), nobody, &everything), text);
}

// Under the ledger's mutex: the bytes of the user's uploads no record names.
qint64 unclaimedBytes(SimServer &server, Ledger &ledger, const std::string &user)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    auto &[countedMs, bytes] = ledger.usage[user];
    if (countedMs && now - countedMs < kUsageMs)
        return bytes;
    countedMs = now;
    bytes = 0;
    for (auto it = ledger.names.begin(); it != ledger.names.end();) {
        if (it->second.user != user) {
            ++it;
            continue;
        }
        const qint64 size = storedSize(server.filesDir(), it->first);
        if (size >= 0 && claimed(server, it->first)) {
            it = ledger.names.erase(it); // a record's now: no longer the upload's
            continue;
        }
        bytes += qMax<qint64>(0, size);
        ++it;
    }
    return bytes;
}

// Removes the uploads no record named in time; forgets names never used.
void sweep(SimServer &server)
{
    std::lock_guard<std::mutex> lock(ledgerMutex);
    Ledger &ledger = ledgers()[server.filesDir()];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (auto it = ledger.names.begin(); it != ledger.names.end();) {
        if (now - it->second.handedMs < kUnclaimedMs) {
            ++it;
            continue;
        }
        if (storedSize(server.filesDir(), it->first) >= 0 && !claimed(server, it->first)) {
            const QString path = server.filesDir() + QLatin1Char('/') + QString::fromStdString(it->first);
            qInfo().noquote() << "kelvane-sim: removed an upload no record names:" << QString::fromStdString(it->first);
            QFile::remove(path);
        }
        ledger.usage.erase(it->second.user);
        it = ledger.names.erase(it);
    }
}

int uploadName(SimContext &ctx, const TelvarFileUploadNameRequestMessage &req, TelvarFileUploadNameResponseMessage &resp)
{
    static const QRegularExpression folderPattern(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\z"));
    static const QRegularExpression suffixPattern(QStringLiteral("^[A-Za-z0-9]{1,8}\\z"));
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,63}\\z"));
    const QString folder = QString::fromStdString(req.get_folder());
    const QString suffix = QString::fromStdString(req.get_suffix());
    const QString kept = QString::fromStdString(req.get_file_name());
    if (!folderPattern.match(folder).hasMatch())
        return TelvarError::InvalidParam;
    // The folder's own right; a folder no area claims is for administrators.
    const SimFileRule *rule = ctx.server.handlers().fileRule(folder);
    if (const int code = simCheckRight(ctx.server, ctx.session, rule ? rule->right : SimRight(SimAccess::Admin)))
        return code;
    if (kept.isEmpty() ? !suffixPattern.match(suffix).hasMatch()
                       : !rule || rule->keptNameDir.isEmpty() || !plainName.match(kept).hasMatch())
        return TelvarError::InvalidParam;
    // Who may read a folder's files may still not be handed a name in it.
    if (rule)
        if (const int code = simCheckRight(ctx.server, ctx.session, rule->uploadRight))
            return code;
    const std::string user = ctx.session.user.get_user_name();
    {
        std::lock_guard<std::mutex> lock(ledgerMutex);
        if (unclaimedBytes(ctx.server, ledgers()[ctx.server.filesDir()], user) >= kQuotaBytes)
            return TelvarError::Busy;
    }
    const QString name = !kept.isEmpty()
            ? simKeptUpload(folder, rule->keptNameDir, ctx.session.user.get_id(), kept)
            : folder + QLatin1Char('/')
                    + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, QLatin1Char('0'))
                    + QLatin1Char('.') + suffix.toLower();
    std::vector<std::string> &names = ctx.session.uploadNames;
    // A kept name asked again is handed again, not listed twice.
    names.erase(std::remove(names.begin(), names.end(), name.toStdString()), names.end());
    if (names.size() >= kMaxUploadNames)
        names.erase(names.begin());
    names.push_back(name.toStdString());
    {
        std::lock_guard<std::mutex> lock(ledgerMutex);
        ledgers()[ctx.server.filesDir()].names[name.toStdString()] = Handed{user, QDateTime::currentMSecsSinceEpoch()};
    }
    resp.set_remote_name(name.toStdString());
    return 0;
}

void start(SimServer &server)
{
    auto *timer = new QTimer(&server);
    QObject::connect(timer, &QTimer::timeout, &server, [&server] { sweep(server); });
    timer->start(kSweepMs);
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarFileUploadNameRequestMessage, TelvarFileUploadNameResponseMessage>(SimAccess::SignedIn,
                                                                                          uploadName);
}

} // namespace

SimArea simArea_files()
{
    return {"files", registerHandlers, nullptr, nullptr, nullptr, nullptr, start};
}
