// The server area: the platform's servers by domain, each server's fixed
// fields and parameters, changes and deletions, its load and what it serves
// (paged), and database backup and restore with pushed progress.

#include "sim/handlers/server.h"
#include "sim/handlers/server/serverchange.h"

#include "dm/alarmrecords.h"

#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "dm/thermalrecords.h"
#include "message/devicemessages.h"
#include "message/servermessages.h"
#include "message/sessionmessages.h"
#include "message/servererrors.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/usermanage.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/serverbackup.h"
#include "sim/records/thermalrecords.h"
#include "sim/simarea.h"
#include "sim/simconnection.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simserver.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/system.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <unistd.h>

#include <functional>
#include <limits>

// Answers requests about servers by joining three kinds of rows that share a server's id: the
// server itself, its SimServerState and its TelvarServerFigures. Reads find the server by uid,
// work out a value from the state or the running process, and let a set figure override it.
// Changes and deletions go through the rules in kServers, which drop the two side rows when a
// server goes. The paged lists share answerPage, which refuses a server that runState finds
// offline. Backup writes its file before answering, while restore runs from the event loop after
// its handler has returned.
TELVAR_REGISTER_RECORDS(SimServerState)

namespace {

// Sessions ended by a restore are told so.
constexpr int kLogoutRestore = -6225;
// The year comes first and each part is zero padded, so texts in this format sort in time order.
// onlineUsers sorts by it, and getServerParam reads a stored start-up time back with it.
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

// When this simulator started: the central server's start-up time.
const QDateTime &startedAt()
{
    // Taken on the first call and kept for the life of the process, so the start-up time, the
    // devices' login time and the relays' request time all show the same instant.
    static const QDateTime t = QDateTime::currentDateTime();
    return t;
}

// A reference to the stored table, not a copy: rows read here are as stored, without the port that
// the view in kServers fills in.
SimTable<TelvarServer> &servers(SimContext &ctx)
{
    return ctx.store.table<TelvarServer>(simcollection::kServer);
}

// Compares uids row by row and gives null when none matches. The handlers test for null first and
// answer NotFound.
const TelvarServer *serverByUid(SimContext &ctx, const std::string &uid)
{
    return servers(ctx).findFirst([&](const TelvarServer &s) { return s.get_server_uid() == uid; });
}

// Returns a copy, so changing it stores nothing until it is put back. A server without a stored
// state gets a default one that already carries its id, so modifyServParam can put it and create
// the row.
SimServerState stateOf(SimContext &ctx, const TelvarServer &server)
{
    if (const SimServerState *s = ctx.store.table<SimServerState>(simcollection::kServerState).find(server.id))
        return *s;
    SimServerState s;
    s.id = server.id;
    return s;
}

// Also a copy. Without a stored row the default figures come back; callers compare each number
// with telvar::kUnsetInt before using it as an override.
TelvarServerFigures figuresOf(SimContext &ctx, const TelvarServer &server)
{
    if (const TelvarServerFigures *f =
                ctx.store.table<TelvarServerFigures>(simcollection::kServerFigures).find(server.id))
        return *f;
    return TelvarServerFigures();
}

// Compares ids, not pointers, so a copied server record works as well. With no login server in the
// store, the answer is false for every server.
bool isLoginServer(SimContext &ctx, const TelvarServer &server)
{
    const TelvarServer *login = simLoginServer(ctx.store);
    return login && login->id == server.id;
}

// 1 online, 0 offline: the figures' override, else the simulator's own server
// is online, else the stored state.
int runState(SimContext &ctx, const TelvarServer &server)
{
    // The override comes first so that a test can show even the login server as offline. A figure
    // of 0 gives 0 here and the later steps are not reached.
    const TelvarServerFigures f = figuresOf(ctx, server);
    if (f.run_state != telvar::kUnsetInt)
        return f.run_state;
    if (isLoginServer(ctx, server))
        return 1;
    // A stored state other than 1 reads as 0, so callers can compare the result with 1.
    return stateOf(ctx, server).run_state == 1 ? 1 : 0;
}

QString timeText(const QDateTime &t)
{
    return t.toString(QLatin1String(kTimeFormat));
}

// ---- reading -----------------------------------------------------------------

int getServerParam(SimContext &ctx, const TelvarGetServerParamRequestMessage &req,
                   TelvarGetServerParamResponseMessage &resp)
{
    const TelvarServer *server = serverByUid(ctx, req.get_uid());
    if (!server)
        return TelvarError::NotFound;
    // A server with no stored state is still answered, from the default state.
    const SimServerState state = stateOf(ctx, *server);
    const TelvarServerFigures figures = figuresOf(ctx, *server);
    // The stored parameters are copied first and the three computed ones written over them. A
    // stored "Version" or "ServerName" entry therefore can't hide the real value; in the other
    // order it would.
    resp.params = state.params;
    // An empty stored version stands for the simulator's own version.
    const std::string version =
            state.version.empty() ? ctx.server.serverVersion().toStdString() : state.version;
    resp.params["Version"] = version;
    resp.params["ServerName"] = server->get_server_name();
    resp.params["PasswordLength"] = std::to_string(kSimPasswordMinLength);

    resp.server_name = server->get_server_name();
    resp.remote_ip = state.remote_ip;
    resp.remote_port = state.remote_port;
    resp.p2p_uuid = state.p2p_uuid;
    resp.dev_register_port = state.dev_register_port;
    resp.dev_remote_register_port = state.dev_remote_register_port;
    resp.version = version;
    resp.run_state = runState(ctx, *server);
    // Parsing is needed for the run time alone; the answer carries a stored text unchanged, even
    // one that does not parse.
    const QDateTime started = state.startup_time.empty()
                                      ? startedAt()
                                      : QDateTime::fromString(QString::fromStdString(state.startup_time),
                                                              QLatin1String(kTimeFormat));
    resp.startup_time = state.startup_time.empty() ? timeText(started).toStdString() : state.startup_time;
    // A set figure wins whatever the run state. Otherwise the time is counted for an online server
    // with a valid start: one that started 90 seconds ago gives 90, and a start in the future
    // gives 0. In the remaining cases run_time keeps the response's default.
    if (figures.run_time != telvar::kUnsetInt)
        resp.run_time = figures.run_time;
    else if (resp.run_state == 1 && started.isValid())
        resp.run_time = int(qMax<qint64>(0, started.secsTo(QDateTime::currentDateTime())));
    return 0;
}

// ---- changing ------------------------------------------------------------------

// A server is seen by every signed-in session (the pages that change one
// need the server page); port 0 stands for the port this simulator listens
// on. A server keeps its state (SimServerState) and figures beside it. The
// login server, one online by its state and one that devices use stay.
const SimRecords<TelvarServer> kServers = [] {
    SimRecords<TelvarServer> r{simcollection::kServer};
    // Works on a copy, so the stored port stays 0 and keeps following the port the simulator
    // listens on.
    r.view = [](SimContext &ctx, const TelvarServer &s) {
        TelvarServer out = s;
        if (out.get_server_port() == 0)
            out.set_server_port(ctx.server.port());
        return out;
    };
    // The first reason that applies decides the error: login server, then online, then in use. A
    // server that is online and also used by devices therefore answers ServerOnline. 0 means that
    // nothing holds the server back.
    r.guard = [](SimContext &ctx, const TelvarServer &s, const std::set<int> &) {
        if (isLoginServer(ctx, s))
            return int(TelvarError::ServerIsLoginServer);
        if (runState(ctx, s) == 1)
            return int(TelvarError::ServerOnline);
        // A device can name a server in three roles, and one match in any of them is enough.
        // Removing such a server would leave the device with an id that leads nowhere.
        const bool used = ctx.store.table<TelvarDevice>(simcollection::kDevice).findFirst([&](const TelvarDevice &d) {
            return d.get_mdu_id() == s.id || d.get_iau_id() == s.id || d.get_nru_id() == s.id;
        });
        return used ? int(TelvarError::ServerInUse) : 0;
    };
    // The side rows are found by the server's id alone. If they stayed behind, a later server with
    // the same id would take over the old state and figures.
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarServer> &changed) {
        for (const TelvarServer &s : changed) {
            if (type == TelvarOperatorDelete) {
                ctx.store.table<SimServerState>(simcollection::kServerState).remove(s.id);
                ctx.store.table<TelvarServerFigures>(simcollection::kServerFigures).remove(s.id);
            }
        }
    };
    r.maxBatch = std::numeric_limits<int>::max();
    return r;
}();

// Works in two modes. Parameters are merged in both; the name, the remote address, the p2p uuid
// and the register ports change only with ServerModifyFull.
int modifyServParam(SimContext &ctx, const TelvarModifyServerParamRequestMessage &req,
                    TelvarModifyServerParamResponseMessage &)
{
    const TelvarServer *found = serverByUid(ctx, req.get_uid());
    if (!found)
        return TelvarError::NotFound;
    // Copied from the table and not from the view, so a stored port 0 is not replaced by the
    // current listening port when the record is saved.
    TelvarServer server = *found;
    SimServerState state = stateOf(ctx, server);
    // In the other mode the request's name and address fields are ignored, so a client that sends
    // parameters alone does not blank them.
    const bool full = req.get_modify_type() == ServerModifyFull;
    if (full)
        server.set_server_name(QString::fromStdString(req.get_name()).trimmed().toStdString());
    // Two functions are handed over: one checks the request against the state as it was read, the
    // other changes that same state object and stores it. Both capture by reference, so the state
    // must outlive the call, as it does here.
    return simModify(ctx, kServers, server,
                     {[&](const TelvarServer &, const TelvarServer *) { return simserverarea::checkServerChange(req, state); },
                      [&](TelvarServer &, const TelvarServer *) {
                          // Named keys are added or overwritten and the rest keep their values.
                          // With LogReserve 30 and SSLSwitch 0 stored, a request naming just
                          // LogReserve leaves SSLSwitch at 0. No key is removed this way.
                          for (const ST_TelvarServerParam &p : req.get_server_params())
                              state.params[p.key] = p.value;
                          if (full) {
                              state.remote_ip = req.get_remote_ip();
                              state.remote_port = req.get_remote_port();
                              state.p2p_uuid = req.get_p2p_uuid();
                              state.dev_register_port = req.get_dev_register_port();
                              state.dev_remote_register_port = req.get_dev_remote_register_port();
                          }
                          // The state carries the server's id, so this put updates the server's
                          // own state row, or creates it if the server had none.
                          auto &states = ctx.store.table<SimServerState>(simcollection::kServerState);
                          return states.put(state);
                      }});
}

// Each named server with its uid: an id and a uid that do not match name no server.
int deleteServer(SimContext &ctx, const TelvarDeleteServerRequestMessage &req, TelvarDeleteServerResponseMessage &)
{
    // Ids are gathered first and removed in one call at the end, so a mismatch in the last entry
    // returns before any server has been removed.
    std::vector<int> ids;
    for (const ST_TelvarServerDel &d : req.get_servers()) {
        // An id that finds no server is passed on as it is, and simRemove decides what to answer
        // for it.
        const TelvarServer *s = servers(ctx).find(d.get_server_id());
        if (s && s->get_server_uid() != d.get_server_uid())
            return TelvarError::NotFound;
        ids.push_back(d.get_server_id());
    }
    return simRemove(ctx, kServers, ids);
}

int getDomainServer(SimContext &ctx, const TelvarGetDomainServerRequestMessage &,
                    TelvarGetDomainServerResponseMessage &resp)
{
    // The domains have to be in the response before the loops below, which build the server lists
    // from them.
    resp.set_domains(ctx.store.table<TelvarDomain>(simcollection::kDomain).all());
    // Indexing with the id creates an empty list, so a domain without servers still appears in the
    // answer.
    for (const TelvarDomain &d : resp.get_domains())
        resp.servers[d.get_id()];
    // find is used here instead of indexing, so a server whose domain id is unknown is left out
    // and does not add a domain entry of its own.
    for (const TelvarServer &s : simList(ctx, kServers)) {
        auto it = resp.servers.find(s.get_domain_id());
        if (it != resp.servers.end())
            it->second.push_back(s);
    }
    return 0;
}

// ---- load --------------------------------------------------------------------

// Percent of the host's processors this process used since the last call
// (the first call: since the process started).
int ownCpuPercent()
{
    // Both values live across calls, so each figure covers the time since the previous call,
    // whichever request made it. The first call just stores a starting point and returns 0.
    static QElapsedTimer wall;
    static qint64 lastTicks = 0;
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The command name may itself contain a closing parenthesis, which is why the last one is
    // searched for. Counting from there, field 0 is the process state.
    const QByteArray line = stat.readAll();
    // Fields after the command name, which may hold blanks, in parentheses.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields 11 and 12 are read next, so at least 13 must be there.
    if (fields.size() < 13)
        return 0;
    // User time plus system time of the process, both in clock ticks.
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    const long hz = sysconf(_SC_CLK_TCK);
    // At least one processor is assumed, which keeps a failed sysconf from turning the divisor
    // below negative or zero.
    const long cpus = qMax(1L, sysconf(_SC_NPROCESSORS_ONLN));
    if (!wall.isValid()) {
        // The first figure needs a second reading to compare with.
        lastTicks = ticks;
        wall.start();
        return 0;
    }
    const double seconds = wall.elapsed() / 1000.0;
    const qint64 used = ticks - lastTicks;
    // The starting point moves on before the early return below, together with the timer, so ticks
    // and time keep covering the same stretch.
    lastTicks = ticks;
    wall.restart();
    // Two calls within the same millisecond give 0 seconds, which would be a division by zero.
    if (seconds <= 0 || hz <= 0)
        return 0;
    // The share is of all processors together. 50 ticks in 1 second at 100 ticks per second on 4
    // processors is 5000 / 400 = 12.5, cut to 12. The bounds hold rounding effects within 0 to
    // 100.
    return qBound(0, int(used * 100.0 / (double(hz) * seconds * cpus)), 100);
}

// Resident memory of this process in MB.
int ownMemoryMb()
{
    // The second field is the number of resident pages, so it is multiplied by the page size:
    // 25600 pages of 4096 bytes make 100 MB.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return int(fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) / (1024 * 1024));
}

int getServPayload(SimContext &ctx, const TelvarGetServerPayloadRequestMessage &req,
                   TelvarGetServerPayloadResponseMessage &resp)
{
    const TelvarServer *server = serverByUid(ctx, req.get_uid());
    if (!server)
        return TelvarError::NotFound;
    // An offline server is refused before any reading is taken, so this request does not move the
    // starting point in ownCpuPercent.
    if (runState(ctx, *server) != 1)
        return TelvarError::ConnectFailed;
    // These start at 0 and are filled in by reference by the two calls below.
    unsigned cpuUsage = 0, cpuCount = 0, totalKiB = 0, usedKiB = 0, availableKiB = 0;
    System::getInstance()->getSystemCpuInfo(cpuUsage, cpuCount);
    System::getInstance()->getSystemMemoryInfo(totalKiB, usedKiB, availableKiB);
    // Every simulated server runs in this process: the central one reports
    // the process's share, the others none of their own.
    const bool own = isLoginServer(ctx, *server);
    resp.cpu.total_percent = int(cpuUsage);
    // Capped by the host's total, because the two figures are measured over different stretches of
    // time and the share could otherwise exceed the whole. ownCpuPercent runs for the login server
    // alone, so asking about another server leaves its measurement undisturbed.
    resp.cpu.server_percent = own ? qMin(ownCpuPercent(), int(cpuUsage)) : 0;
    // KiB to MB: 8388608 KiB gives 8192.
    resp.memory.total_mb = int(totalKiB / 1024);
    resp.memory.used_mb = int(usedKiB / 1024);
    resp.memory.server_mb = own ? qMin(ownMemoryMb(), resp.memory.used_mb) : 0;
    resp.run_env = server->get_server_type_code() == 5 ? 2 : 0;
    resp.p2p_state = stateOf(ctx, *server).p2p_uuid.empty() ? 0 : 1;

    // The overrides come last and replace the finished values, after the caps above. A cpu_server
    // of 90 beside a cpu_total of 40 is answered just as it was set.
    const TelvarServerFigures f = figuresOf(ctx, *server);
    // Leaves the computed value alone when the figure is unset; a figure of 0 counts as set.
    auto apply = [](int figure, int &value) {
        if (figure != telvar::kUnsetInt)
            value = figure;
    };
    apply(f.cpu_total, resp.cpu.total_percent);
    apply(f.cpu_server, resp.cpu.server_percent);
    apply(f.mem_total, resp.memory.total_mb);
    apply(f.mem_used, resp.memory.used_mb);
    apply(f.mem_server, resp.memory.server_mb);
    apply(f.run_env, resp.run_env);
    apply(f.p2p_state, resp.p2p_state);
    return 0;
}

// ---- what a server serves, page by page -----------------------------------------

template<class T>
const std::vector<T> &figureList(const TelvarServerFigures &f);
// Each specialization returns a reference into the figures it was given, so those must outlive the
// use of the list. The general template has no body: a new list type needs its own specialization
// here.
template<>
const std::vector<TelvarOnlineUser> &figureList(const TelvarServerFigures &f) { return f.users; }
template<>
const std::vector<TelvarOnlineDevice> &figureList(const TelvarServerFigures &f) { return f.devices; }
template<>
const std::vector<TelvarRelay> &figureList(const TelvarServerFigures &f) { return f.relays; }
template<>
const std::vector<TelvarSnap> &figureList(const TelvarServerFigures &f) { return f.snaps; }

// One page of a server's list: the figures' list when set, else the one
// counted from the stores. An offline server cannot be asked.
template<class T, class Req, class Resp>
int answerPage(SimContext &ctx, const Req &req, Resp &resp, std::vector<T> Resp::*items,
               const std::function<std::vector<T>(const TelvarServer &)> &counted)
{
    // The checks run before the list is counted, so an unknown or offline server costs no pass
    // over the stores.
    const TelvarServer *server = serverByUid(ctx, req.get_uid());
    if (!server)
        return TelvarError::NotFound;
    if (runState(ctx, *server) != 1)
        return TelvarError::ConnectFailed;
    // Held in a local variable because the list taken from it on the next line is a reference into
    // it.
    const TelvarServerFigures f = figuresOf(ctx, *server);
    const std::vector<T> &set = figureList<T>(f);
    // replace_lists makes an empty list count as set, which is how figures can show a server that
    // serves nothing. Without it, an empty list means counting from the stores.
    const std::vector<T> all = (!set.empty() || f.replace_lists) ? set : counted(*server);
    // A page size of 0 or less becomes 1 and one above 1000 becomes 1000.
    const SimPage<T> page = simPage(all, req.get_page_no(), qBound(1, req.get_page_size(), 1000));
    // The member pointer says which list of the response to fill, so one function serves four
    // response types.
    resp.*items = page.items;
    simAnswerPage(resp, page);
    return 0;
}

// Two device states count as online, 1 and 5. The device list and channelsServedBy both ask here,
// so a change affects the devices, relays and snaps lists alike.
bool isOnline(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

std::vector<TelvarOnlineUser> onlineUsers(SimContext &ctx, const TelvarServer &server)
{
    std::vector<TelvarOnlineUser> users;
    // Sign-ins are shown at the login server alone; the others get an empty list, which is still a
    // successful answer.
    if (!isLoginServer(ctx, server))
        return users;
    // Read once before the loop, so all users' online times are measured against the same moment.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    for (const SimSession &s : ctx.server.signedInSessions()) {
        TelvarOnlineUser u;
        u.user_name = s.user.get_user_name();
        u.ip = s.peerAddress;
        u.port = s.peerPort;
        u.login_time = timeText(QDateTime::fromSecsSinceEpoch(s.signedInAt)).toStdString();
        // Kept at 0 or above in case the clock was set back after the sign-in.
        u.online_time = int(qMax<qint64>(0, now - s.signedInAt));
        users.push_back(u);
    }
    // Earliest sign-in first, so that the pages follow a meaningful order. Comparing texts works
    // because of the date format.
    std::sort(users.begin(), users.end(),
              [](const TelvarOnlineUser &a, const TelvarOnlineUser &b) { return a.login_time < b.login_time; });
    return users;
}

std::vector<TelvarOnlineDevice> onlineDevices(SimContext &ctx, const TelvarServer &server)
{
    std::vector<TelvarOnlineDevice> devices;
    if (!isLoginServer(ctx, server))
        return devices;
    const QDateTime since = startedAt();
    // The store is not asked when a device came online: each online device is shown as connected
    // since startedAt, with the same number of seconds.
    const int online = int(since.secsTo(QDateTime::currentDateTime()));
    ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        if (!isOnline(d))
            return;
        TelvarOnlineDevice o;
        o.device_name = d.get_device_name();
        o.device_uid = d.get_device_uid();
        o.ip = d.get_device_ip();
        o.port = d.get_device_port();
        o.login_time = timeText(since).toStdString();
        o.online_time = online;
        devices.push_back(o);
    });
    return devices;
}

// The channels of the online devices that use the server in one of the roles.
std::vector<TelvarChannel> channelsServedBy(SimContext &ctx, int serverId, int TelvarDevice::*role)
{
    // The role is a pointer to the device's member that holds the server id, mdu_id for relays and
    // iau_id for snaps. A channel whose device is not in the table is skipped, and so is one whose
    // device is offline.
    std::vector<TelvarChannel> channels;
    const auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    ctx.store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        const TelvarDevice *d = devices.find(c.get_device_id());
        if (d && isOnline(*d) && (*d).*role == serverId)
            channels.push_back(c);
    });
    return channels;
}

std::vector<TelvarRelay> relays(SimContext &ctx, const TelvarServer &server)
{
    std::vector<TelvarRelay> list;
    const std::string since = timeText(startedAt()).toStdString();
    // Fetched once, so each channel is paired with the same set of clients.
    const std::vector<SimSession> sessions = ctx.server.signedInSessions();
    for (const TelvarChannel &c : channelsServedBy(ctx, server.id, &TelvarDevice::mdu_id)) {
        // One relay of the channel's main stream to each signed-in client.
        for (const SimSession &s : sessions) {
            // The list is the product of channels and sessions: 3 channels and 2 signed-in clients
            // give 6 rows, and without a session there are none. The bitrates are fixed figures,
            // not measurements.
            TelvarRelay r;
            r.channel_uid = c.get_channel_uid();
            r.ip = s.peerAddress;
            r.port = s.peerPort;
            r.input_bitrate = 4096;
            r.output_bitrate = 4096;
            r.request_time = since;
            list.push_back(r);
        }
    }
    return list;
}

std::vector<TelvarSnap> snaps(SimContext &ctx, const TelvarServer &server)
{
    // One row per served channel, including channels with no snapshots, whose counts are 0.
    std::vector<TelvarSnap> list;
    const std::string since = timeText(startedAt()).toStdString();
    const auto &alarms = ctx.store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    const auto &thermal = ctx.store.table<TelvarThermalSnap>(simcollection::kThermalSnap);
    const auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    for (const TelvarChannel &c : channelsServedBy(ctx, server.id, &TelvarDevice::iau_id)) {
        TelvarSnap s;
        s.channel_uid = c.get_channel_uid();
        const TelvarDevice *d = devices.find(c.get_device_id());
        s.ip = d ? d->get_device_ip() : c.get_channel_ip();
        s.port = d ? d->get_device_port() : 0;
        // Faces: the channel's stored alarm snapshots; bodies: its thermal
        // snapshots. Each stored one counts as valid.
        const int id = c.id;
        // The two stores name a channel differently: alarms by its id, thermal snapshots by its
        // uid.
        const std::string uid = c.get_channel_uid();
        // Both tables are filtered anew for each channel, so the work grows with channels times
        // stored snapshots.
        s.face_snap_count = int(alarms.select([id](const TelvarAlarmMessage &a) { return a.get_channel_id() == id; }).size());
        s.face_valid_count = s.face_snap_count;
        s.body_snap_count = int(thermal.select([&uid](const TelvarThermalSnap &t) { return t.get_channel_uid() == uid; }).size());
        s.body_valid_count = s.body_snap_count;
        s.login_time = since;
        list.push_back(s);
    }
    return list;
}

// ---- backup and restore ----------------------------------------------------------

template<class Notice>
void pushProgress(const QPointer<SimConnection> &to, int progress)
{
    // A QPointer turns null when its connection is destroyed, so a notice for a client that has
    // left in the meantime is dropped. Notice appears in no argument, so callers must name it.
    if (!to)
        return;
    Notice notice;
    notice.set_progress(progress);
    to->send(telvar::wire::Notification, 0, notice);
}

int backupDataBase(SimContext &ctx, const TelvarBackupDatabaseRequestMessage &req,
                   TelvarBackupDatabaseResponseMessage &resp)
{
    const int kind = req.get_backup_type();
    // The range check relies on the kinds lying in one run from BackupAll to BackupAlarms; a new
    // kind outside that run would be refused.
    if (kind < BackupAll || kind > BackupAlarms)
        return TelvarError::InvalidParam;
    SimServer *server = &ctx.server;
    // The lambdas below run later from the event loop, so they take this guarded pointer by value
    // and do not refer to ctx.
    QPointer<SimConnection> requester(&ctx.connection);
    // The backup is written before the answer, which names its file; the
    // progress follows as notices.
    QString error;
    const QString path = SimServerBackup::create(*server, kind, &error);
    // A failed backup still answers 0, with an empty path; the client learns of the failure from
    // the progress notice of -1.
    if (path.isEmpty()) {
        qWarning().noquote() << "kelvane-sim: backup failed:" << error;
        QTimer::singleShot(0, server, [requester] { pushProgress<TelvarBackupProcessNotifyMessage>(requester, -1); });
        resp.set_file_path(std::string());
        return 0;
    }
    resp.set_file_path(path.toStdString());
    // The file is complete by now, so the three steps go out together and do not measure the work.
    QTimer::singleShot(0, server, [requester] {
        pushProgress<TelvarBackupProcessNotifyMessage>(requester, 0);
        pushProgress<TelvarBackupProcessNotifyMessage>(requester, 50);
        pushProgress<TelvarBackupProcessNotifyMessage>(requester, 100);
    });
    return 0;
}

int restoreBackup(SimContext &ctx, const TelvarRestoreBackupDatabaseRequestMessage &req,
                  TelvarRestoreBackupDatabaseResponseMessage &)
{
    QString error;
    // Cut to 512 characters before it is resolved and before any message can quote it.
    const QString url = QString::fromStdString(req.get_url()).left(512);
    // The error text matters beyond its wording: "no such" in it selects FileMissingOnServer, and
    // anything else becomes InvalidParam. Changing that phrase in resolveArchive changes the code
    // the client gets.
    const QString archive = SimServerBackup::resolveArchive(ctx.server, url, &error);
    if (archive.isEmpty())
        return error.contains(QLatin1String("no such")) ? int(TelvarError::FileMissingOnServer)
                                                        : int(TelvarError::InvalidParam);
    // Taken out of ctx because the restore runs after this handler has returned. The 0 answered
    // below means that the archive was found, not that the restore succeeded.
    SimServer *server = &ctx.server;
    QPointer<SimConnection> requester(&ctx.connection);
    // After the answer: the restore itself, its progress, then the end of
    // every other session, whose data has just changed under it.
    QTimer::singleShot(0, server, [server, requester, archive] {
        pushProgress<TelvarRestoreProcessNotifyMessage>(requester, 0);
        QString why;
        // A refused restore ends with -1 after the opening 0, and returns before the other
        // sessions are ended.
        if (!SimServerBackup::restore(*server, archive, &why)) {
            qWarning().noquote() << "kelvane-sim: restore refused:" << why;
            pushProgress<TelvarRestoreProcessNotifyMessage>(requester, -1);
            return;
        }
        pushProgress<TelvarRestoreProcessNotifyMessage>(requester, 50);
        pushProgress<TelvarRestoreProcessNotifyMessage>(requester, 100);
        TelvarLogoutNotifyMessage notice;
        notice.set_reason(kLogoutRestore);
        // The requester gets its last progress notice first and keeps its session; the others
        // receive the logout notice with the reason set above.
        server->endSessionsExcept(requester.data(), notice);
    });
    return 0;
}

// ---- control -----------------------------------------------------------------------

int setFigures(SimContext &ctx, const TelvarSimServerFiguresRequestMessage &req, TelvarSimServerFiguresResponseMessage &)
{
    // A copy, since its id is replaced below. It is stored whole: a field left unset here drops an
    // override set earlier, as nothing is merged.
    TelvarServerFigures figures = req.get_figures();
    const TelvarServer *server = serverByUid(ctx, figures.get_server_uid());
    if (!server)
        return TelvarError::NotFound;
    // The request names the server by uid, while figuresOf looks figures up by id. Storing them
    // under an id sent by the client could attach them to another server.
    figures.id = server->id;
    auto &table = ctx.store.table<TelvarServerFigures>(simcollection::kServerFigures);
    return table.put(figures) ? 0 : int(TelvarError::Failed);
}

void registerHandlers(SimHandlerRegistry &registry)
{
    // Other pages read domains, servers and parameters (device dialogs, the
    // password rules); what changes a server or lists what it serves needs
    // the server page.
    registry.add<TelvarGetDomainServerRequestMessage, TelvarGetDomainServerResponseMessage>(SimAccess::SignedIn,
                                                                                            getDomainServer);
    registry.add<TelvarGetServerParamRequestMessage, TelvarGetServerParamResponseMessage>(SimAccess::SignedIn,
                                                                                          getServerParam);
    // The server page (its two page ids share one right).
    const SimRight page{SimAccess::SignedIn, FunctionServerManage};
    // From here on the handlers take the server page's right, except the last one, which takes
    // control access.
    registry.add<TelvarModifyServerParamRequestMessage, TelvarModifyServerParamResponseMessage>(page, modifyServParam);
    registry.add<TelvarDeleteServerRequestMessage, TelvarDeleteServerResponseMessage>(page, deleteServer);
    registry.add<TelvarGetServerPayloadRequestMessage, TelvarGetServerPayloadResponseMessage>(page, getServPayload);
    // The lambda ties the general answerPage to one response member and one counting function. The
    // inner lambda holds ctx by reference, which is fine because it is used only while the call
    // lasts. The next three follow the same pattern.
    registry.add<TelvarGetCMUOnlineUsersRequestMessage, TelvarGetCMUOnlineUsersResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &resp) {
                return answerPage<TelvarOnlineUser>(ctx, req, resp, &TelvarGetCMUOnlineUsersResponseMessage::users,
                                                    [&](const TelvarServer &s) { return onlineUsers(ctx, s); });
            });
    registry.add<TelvarGetCMUOnlineDevicesRequestMessage, TelvarGetCMUOnlineDevicesResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &resp) {
                return answerPage<TelvarOnlineDevice>(ctx, req, resp,
                                                      &TelvarGetCMUOnlineDevicesResponseMessage::devices,
                                                      [&](const TelvarServer &s) { return onlineDevices(ctx, s); });
            });
    registry.add<TelvarGetMDURelayInfoRequestMessage, TelvarGetMDURelayInfoResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &resp) {
                return answerPage<TelvarRelay>(ctx, req, resp, &TelvarGetMDURelayInfoResponseMessage::relays,
                                               [&](const TelvarServer &s) { return relays(ctx, s); });
            });
    registry.add<TelvarGetIAUSnapInfoRequestMessage, TelvarGetIAUSnapInfoResponseMessage>(
            page, [](SimContext &ctx, const auto &req, auto &resp) {
                return answerPage<TelvarSnap>(ctx, req, resp, &TelvarGetIAUSnapInfoResponseMessage::snaps,
                                              [&](const TelvarServer &s) { return snaps(ctx, s); });
            });
    registry.add<TelvarBackupDatabaseRequestMessage, TelvarBackupDatabaseResponseMessage>(page, backupDataBase);
    registry.add<TelvarRestoreBackupDatabaseRequestMessage, TelvarRestoreBackupDatabaseResponseMessage>(page,
                                                                                                        restoreBackup);
    registry.add<TelvarSimServerFiguresRequestMessage, TelvarSimServerFiguresResponseMessage>(SimAccess::Control,
                                                                                              setFigures);
}

void registerCollections(SimCollectionRegistry &collections)
{
    // The state and figures collections are keyed by the server's id, so their rows pair up with
    // this collection's.
    collections.add<TelvarServer>(simcollection::kServer);
    collections.add<TelvarDomain>(simcollection::kDomain);
    collections.add<SimServerState>(simcollection::kServerState);
    collections.add<TelvarServerFigures>(simcollection::kServerFigures);
}

// Every parameter the server page and the parameter page know, with the
// values a fresh central server starts with.
SimServerParams centralParams()
{
    // The values are texts, numbers and switches included. Keys reach the client exactly as
    // spelled here, and a changed spelling would add a second entry beside the one already stored
    // instead of renaming it.
    return {
            {"LogLevel", "CMU:3,DB:3,NET:3"},
            {"SSLPORT", "8443"},
            {"SyncTimeSwitch", "1"},
            {"SSLSwitch", "0"},
            {"TemperatureUnit", "0"},
            {"ActvieRegSslSwitch", "1"},
            {"LogReserve", "30"},
            {"DataReserve", "30"},
            {"OverTempSnapReserve", "-99999"},
            {"OtherTempSnapReserve", "-99999"},
            {"SavePicMode", "1"},
            {"SnapPath", ""},
            {"FaceRecognitionSwitch", "1"},
            {"MaskRecognitionSwitch", "2"},
            {"NoMaskAlarmSwitch", "2"},
            {"RegisterNoticyInterval", "30"},
            {"FaceAlgoMode", "1"},
            {"FaceQulity", "0.7"},
            {"FaceConfi", "0.6"},
            {"FaceHeight", "80"},
            {"FaceWidth", "80"},
    };
}

// Adds two rows with the same id, the server and its state. Version and start-up time are not set
// here, so getServerParam can fall back to the simulator's own.
void addServer(SimSeedPlan &plan, int id, const char *uid, const char *name, int serverType, int domainId = 1,
               int runState = 1)
{
    TelvarServer server;
    server.id = id;
    server.server_uid = uid;
    server.server_name = name;
    server.server_type_code = serverType;
    server.server_address = "127.0.0.1";
    // 0: the port the simulator itself listens on, known only when it runs.
    server.server_port = 0;
    server.domain_id = domainId;
    plan.rows<TelvarServer>(simcollection::kServer).push_back(server);

    SimServerState state;
    state.id = id;
    state.run_state = runState;
    // Type 5 gets "IAU:3" and the others "SRV:3". For type 2 the whole map is then replaced by the
    // central parameters, with their own LogLevel.
    state.params = {{"LogLevel", std::string(serverType == 5 ? "IAU" : "SRV") + ":3"}};
    if (serverType == 2)
        state.params = centralParams();
    plan.rows<SimServerState>(simcollection::kServerState).push_back(state);
}

// The central server (1, a CMU) in the local domain (1).
void seedBase(SimSeedPlan &plan)
{
    // Uses the default domain 1, so the id of the domain added below has to stay 1 for the server
    // to be listed.
    addServer(plan, 1, "central-1", "Central Server", 2);
    TelvarDomain local;
    local.id = 1;
    local.node_name = "TK_LocalDomain";
    plan.rows<TelvarDomain>(simcollection::kDomain).push_back(local);
}

// Two analysis servers (2, 3; type 5) the demo's analysed devices use, a
// media distribution server (4, type 3), a CU and an NRU, and a second
// domain with a server of each kind, one of them offline.
void seedDemo(SimSeedPlan &plan)
{
    // The demo ids go on from the base server's 1. Each must be unique, since the state rows are
    // found by the same number.
    addServer(plan, 2, "iau-1", "Analysis Server 1", 5);
    addServer(plan, 3, "iau-2", "Analysis Server 2", 5);
    addServer(plan, 4, "mdu-1", "Media Distribution Server 1", 3);
    addServer(plan, 5, "cu-1", "Access Server", 1);
    addServer(plan, 6, "nru-1", "Recording Server", 4);
    TelvarDomain branch;
    branch.id = 2;
    branch.node_name = "Branch Office";
    plan.rows<TelvarDomain>(simcollection::kDomain).push_back(branch);
    // The second 2 is the domain id: servers 7 to 9 show up under the branch domain added above.
    // Without that row getDomainServer would leave them out.
    addServer(plan, 7, "cmu-branch", "Branch Central", 2, 2);
    // The last 0 is the run state. While no figure overrides it, load and list requests for this
    // server answer ConnectFailed.
    addServer(plan, 8, "mdu-branch", "Branch Media", 3, 2, 0);
    addServer(plan, 9, "iau-branch", "Branch Analysis", 5, 2);
}

} // namespace

SimArea simArea_server()
{
    // The base seed and the demo seed fill separate places, so the central server does not depend
    // on the demo rows.
    return {"server", registerHandlers, registerCollections, seedBase, seedDemo};
}
