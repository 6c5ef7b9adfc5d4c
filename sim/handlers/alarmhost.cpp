// The alarm-host area: child devices (add, rename, delete), their search,
// the alarm parameters and one-key arming of the host's areas. Every request
// names the host by its target and passes the device-parameter rules
// (simDeviceParamTarget): reads need the host in the session's scope,
// changes page 16 and the configuration right on the host's channel as
// well, and a host that is online.

#include "sim/handlers/alarmhost.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/telvarregister.h"
#include "message/alarmhostmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/device/devicechildren.h"
#include "message/orgamessages.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/handlers/orga.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>

#include <algorithm>
#include <map>

namespace {

// The type of the demo's alarm host.
constexpr int kAlarmHostType = 121;

// The capability table decides, not kAlarmHostType, so a device of another type that has the
// AlarmHost capability passes too, here and in seeding and demo alarms.
bool isAlarmHost(const TelvarDevice &device)
{
    return DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::AlarmHost);
}

// Whether a child of the type drives an output of its own: sirens (15) and
// output modules (14; the demo's modules are seeded with their ports).
bool hasOutput(int childType)
{
    return childType == 14 || childType == 15;
}

// The target rules of the device-parameter area, then the host's type.
int hostTarget(SimContext &ctx, const TelvarData &request, bool write, const TelvarDevice *&device)
{
    // The rules fill in a channel as well as the device; only the device goes back to the caller.
    const TelvarChannel *channel = nullptr;
    if (const int code = simDeviceParamTarget(ctx, request, write, QStringLiteral("network"), device, channel))
        return code;
    // Reached only once the target rules returned 0, so the device pointer is set here. Callers
    // likewise use their device only after a 0 from this function.
    return isAlarmHost(*device) ? 0 : int(TelvarError::Unsupported);
}

// What a host has until someone sets its parameters. Each time lies within the limits paramsFit
// checks, so a client can send these values back unchanged.
FSAlarmParams defaultParams()
{
    FSAlarmParams p;
    p.inDelayTime = 30;
    p.outDelayTime = 60;
    p.bellDelayTime = 5;
    p.doorDetectTime = 10;
    p.acLossTime = 60;
    p.armReport = true;
    p.armTone = true;
    p.tamperCheck = true;
    return p;
}

std::vector<FSAlarmArea> defaultAreas(const TelvarDevice &device)
{
    std::vector<FSAlarmArea> areas;
    // At least one area and at most eight, whatever the device record says: 0 inputs give 1 area,
    // 4 give 4, 12 give 8.
    const int count = std::clamp(device.get_input_number(), 1, 8);
    for (int i = 1; i <= count; ++i) {
        FSAlarmArea a;
        a.areaName = "Area " + std::to_string(i);
        // Enabled is 1, the value setArmed looks for; state 2 is disarmed and 3 armed. A fresh
        // host therefore starts disarmed, with all its areas open to one-key arming.
        a.enable = 1;
        a.armState = 2;
        areas.push_back(a);
    }
    return areas;
}

// The host's record, or the one a host starts with.
SimAlarmHost hostRecord(SimStore &store, const TelvarDevice &device)
{
    const SimAlarmHost *stored = store.table<SimAlarmHost>(simcollection::kAlarmHost).find(device.get_id());
    // The uid must match as well as the id: a record kept under the same id for a device with
    // another uid is passed over, and the host starts from the defaults.
    if (stored && stored->get_device_uid() == device.get_device_uid())
        return *stored;
    // Built in memory and not stored, so reading a host's parameters or areas creates no record;
    // the first setParams or setArmed writes it.
    SimAlarmHost host;
    host.id = device.get_id();
    host.device_uid = device.get_device_uid();
    host.params = defaultParams();
    host.areas = defaultAreas(device);
    return host;
}

// Writes the whole record, parameters and areas together. Callers therefore start from hostRecord
// and change their part, or they would reset the other half.
bool storeHost(SimStore &store, SimAlarmHost host)
{
    return store.table<SimAlarmHost>(simcollection::kAlarmHost).put(host);
}

// A host's children: a child's id is unique on its host.
const SimRecords<SimDeviceChild, ST_MSGFSIoTDeviceInfo> kChildren = [] {
    SimRecords<SimDeviceChild, ST_MSGFSIoTDeviceInfo> r{simcollection::kDeviceChild};
    r.keys = simDeviceChildKeys;
    // The key joins host uid and child id, so two hosts may each have a child of the same id,
    // while one host may not have it twice.
    r.unique = {{[](const SimDeviceChild &c) { return simKey(c.get_host_uid(), c.get_child().get_devID()); }}};
    // The limit on children counts only when there is no stored row, that is, for an addition; a
    // full host can still have its children renamed. The lambda names kChildren itself, which
    // works because it runs on a request, long after the constant is built.
    r.fits = [](SimContext &ctx, const SimDeviceChild &c, const SimDeviceChild *stored) {
        SimRowQuery ofHost;
        ofHost.scopes = std::vector<qint64>{c.get_host_id()};
        ofHost.channels = std::vector<QString>{QString::fromStdString(c.get_host_uid())};
        return !stored && simCount(ctx, kChildren, ofHost) >= kSimAlarmHostMaxChildren ? int(TelvarError::InvalidParam)
                                                                                      : 0;
    };
    // Clients get the child alone; the host id and uid of the row stay on the server.
    r.toWire = [](SimContext &, const SimDeviceChild &c) { return c.get_child(); };
    return r;
}();

// The host's uid is part of the key, so a request for one host cannot reach another host's child
// that has the same id. Null when the host has no such child; the callers turn that into NotFound.
const SimDeviceChild *childOf(SimContext &ctx, const TelvarDevice &host, const std::string &childId)
{
    return simFind(ctx, kChildren, 0, simKey(host.get_device_uid(), childId));
}

// A child's id: nine letters or digits (a wired child's line address too).
bool childIdFits(const std::string &id)
{
    // The ranges are written out so that the locale has no say: a byte of an accented letter
    // fails, and nine bytes are then also nine characters.
    return id.size() == 9 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

// 1 to 20 characters, none of them a control character.
bool childNameFits(const std::string &name)
{
    const QString text = QString::fromStdString(name);
    // The length is taken before trimming and in QString's UTF-16 units, so outer spaces count
    // towards the 20. A name of spaces alone is refused. addChild and renameChild store the
    // trimmed text.
    if (text.trimmed().isEmpty() || text.size() > 20)
        return false;
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

int getChildren(SimContext &ctx, const TelvarGetFSIotDeviceRequestMessage &req, TelvarGetFSIotDeviceResponseMessage &resp)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, false, device))
        return code;
    // Goes through simDeviceChildren, as the search and the demo alarms do, so that all of them
    // see the same list of children.
    resp.set_iotDevices(simDeviceChildren(ctx.store, *device));
    return 0;
}

// Checks the request's fields first, then fills in what a real host would work out itself (zone,
// battery, signal, outputs). Uniqueness and the limit on children are left to simAdd through the
// rules in kChildren.
int addChild(SimContext &ctx, const TelvarAddFSIotDeviceRequestMessage &req, TelvarAddFSIotDeviceResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    const ST_MSGFSIoTDevice &in = req.get_iotDevice();
    if (!childIdFits(in.get_devID()) || !childNameFits(in.get_devName()))
        return TelvarError::InvalidParam;
    // The two connection types a child can have: 3 is wireless and 7 a wired line. Battery and
    // signal below depend on it.
    if (in.get_commType() != 3 && in.get_commType() != 7)
        return TelvarError::InvalidParam;
    // 1 to 15 is the range of child types simChildAlarmCode knows; 11 and 14 are valid children
    // too, though they raise no alarm.
    if (in.get_devType() < 1 || in.get_devType() > 15)
        return TelvarError::InvalidParam;
    const std::vector<ST_MSGFSIoTDeviceInfo> children = simDeviceChildren(ctx.store, *device);
    SimDeviceChild row;
    row.host_id = device->get_id();
    row.host_uid = device->get_device_uid();
    ST_MSGFSIoTDeviceInfo &child = row.child;
    int zone = 0;
    // The new zone is one past the highest in use, not the first gap: with zones 1, 2 and 5 the
    // child gets 6. A host without children starts at zone 1.
    for (const ST_MSGFSIoTDeviceInfo &c : children)
        zone = std::max(zone, c.get_zone());
    child.index = int(children.size()) + 1;
    child.online = true;
    child.devID = in.get_devID();
    child.devName = QString::fromStdString(in.get_devName()).trimmed().toStdString();
    child.devType = in.get_devType();
    child.commType = in.get_commType();
    child.zone = zone + 1;
    // Only a wireless child has a battery and a radio signal to report; a wired one shows 0 for
    // both.
    child.battery = in.get_commType() == 3 ? 100 : 0;
    child.signal = in.get_commType() == 3 ? 4 : 0;
    // Sirens (type 9) and relay modules (type 13) drive outputs.
    child.outputNum = hasOutput(in.get_devType()) ? 1 : 0;
    child.version = "1.0";
    // A child id already on the host, or a host that is full, is refused here, before anything is
    // logged as added.
    if (const int code = simAdd(ctx, kChildren, row))
        return code;
    qInfo().noquote() << "sim: alarm host" << device->get_id() << "child added"
                      << simLogText(QString::fromStdString(child.devID));
    return 0;
}

// Changes the name and nothing else: the type and connection type a request carries are ignored,
// and the child id only serves to find the row.
int renameChild(SimContext &ctx, const TelvarModifyFSIotDeviceRequestMessage &req, TelvarModifyFSIotDeviceResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    const ST_MSGFSIoTDevice &in = req.get_iotDevice();
    if (!childNameFits(in.get_devName()))
        return TelvarError::InvalidParam;
    const SimDeviceChild *found = childOf(ctx, *device, in.get_devID());
    if (!found)
        return TelvarError::NotFound;
    // A copy, since the found row is const; simModify then takes it through the rules of kChildren
    // like any other change.
    SimDeviceChild row = *found;
    row.child.devName = QString::fromStdString(in.get_devName()).trimmed().toStdString();
    return simModify(ctx, kChildren, row);
}

int deleteChild(SimContext &ctx, const TelvarDelFSIotDeviceRequestMessage &req, TelvarDelFSIotDeviceResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    // The id needs no check of its form here: one that could never have been added is simply not
    // found.
    const SimDeviceChild *found = childOf(ctx, *device, req.get_iotDeviceID());
    return found ? simRemove(ctx, kChildren, {found->get_id()}) : int(TelvarError::NotFound);
}

// ---- searches ----

int searchStepMs()
{
    // Worked out once, at the first search, and kept for the life of the process; a change of the
    // variable after that has no effect. At steps of 2000 ms the 30 steps of a search last about a
    // minute.
    static const int ms = simStepMs("KELVANE_SIM_CHILD_SEARCH_STEP_MS", 2000);
    return ms;
}

// The host hears for this many steps, then ends the search itself.
constexpr int kSearchSteps = 30;

// Runs the searches of all hosts on one timer. Each step of a host's search
// reports one device: new ones, a repeat of one already reported, and a
// child already registered on the host, as real hosts do.
class ChildSearchScheduler : public SimServerSteps
{
public:
    // Start and stop requests must reach the same object, because the runs live in it; hence the
    // lookup by name on the server rather than an object for each request.
    static ChildSearchScheduler &of(SimServer &server)
    {
        return SimServerSteps::of<ChildSearchScheduler>(server, QStringLiteral("childSearchScheduler"), [&server] { return new ChildSearchScheduler(server); });
    }

    void start(int deviceId, const std::string &channelUid)
    {
        Run &run = m_runs[deviceId];
        // Starting again while a search runs begins it afresh at step 0 with nothing heard.
        // m_serial is not reset, so the devices found next have new ids.
        run = Run{};
        run.channelUid = channelUid;
        // A timer already running for other hosts is left alone, since restarting it would delay
        // their next step. A host that joins may thus get its first report sooner than a full
        // step.
        if (!m_timer.isActive())
            m_timer.start(searchStepMs());
    }
    void stop(int deviceId)
    {
        // Stopping a host that has no search does nothing. The timer goes on as long as another
        // host still searches.
        m_runs.erase(deviceId);
        if (m_runs.empty())
            m_timer.stop();
    }
    bool running(int deviceId) const { return m_runs.count(deviceId) > 0; }

private:
    struct Run
    {
        std::string channelUid;
        int step = 0;
        // The made-up devices reported so far, in order. The first is the one repeated later, and
        // the count picks the type and connection of the next.
        std::vector<ST_MSGFSNotifyIoTDevice> heard;
    };

    explicit ChildSearchScheduler(SimServer &server) : SimServerSteps(server) {}

    ST_MSGFSNotifyIoTDevice newDevice(int deviceId, Run &run)
    {
        ST_MSGFSNotifyIoTDevice d;
        ++m_serial;
        // Always nine characters, the form childIdFits asks for, so a device found can be added as
        // it is. Host 7 with serial 12 gives S07000012. Hosts 7 and 107 share the digits 07, but
        // the serial is common to all hosts and keeps their devices apart.
        d.devID = QStringLiteral("S%1%2").arg(deviceId % 100, 2, 10, QLatin1Char('0')).arg(m_serial % 1000000, 6, 10, QLatin1Char('0')).toStdString();
        // Door contacts, infrared detectors, smoke detectors, an emergency
        // button and a siren, wireless; every third on a wired line.
        static const int kTypes[] = {1, 2, 3, 2, 7, 15};
        // A run makes six new devices, so each entry is used once. The third and the sixth, with 2
        // and 5 heard before them, are the wired ones.
        d.devType = kTypes[run.heard.size() % 6];
        d.commType = run.heard.size() % 3 == 2 ? 7 : 3;
        d.signal = 3;
        run.heard.push_back(d);
        return d;
    }

    // One step for each running search. Steps 0 and 1 report new devices, step 2 repeats the
    // first, step 3 reports a child the host already has, steps 4 to 7 report four more new ones,
    // and the rest up to step 29 pass in silence. The tick after that ends the search.
    void tick() override
    {
        // Ended searches are collected and erased after the loop, because erasing a map entry
        // while the loop stands on it would invalidate its iterator.
        std::vector<int> ended;
        for (auto &[deviceId, run] : m_runs) {
            const TelvarDevice *device = m_server.store().table<TelvarDevice>(simcollection::kDevice).find(deviceId);
            // A search also ends when its host has been deleted in the meantime.
            if (!device || run.step >= kSearchSteps) {
                ended.push_back(deviceId);
                continue;
            }
            // Counted before the branches, so a step that reports nothing still uses up its turn;
            // otherwise a host without children would stay at step 3 for good.
            const int step = run.step++;
            ST_MSGFSNotifyIoTDevice report;
            if (step == 2 && !run.heard.empty()) {
                report = run.heard.front();
            } else if (step == 3) {
                const std::vector<ST_MSGFSIoTDeviceInfo> children = simDeviceChildren(m_server.store(), *device);
                if (children.empty())
                    continue;
                const ST_MSGFSIoTDeviceInfo &c = children.front();
                report.devID = c.get_devID();
                report.devType = c.get_devType();
                report.commType = c.get_commType();
            } else if (step < 8) {
                report = newDevice(deviceId, run);
            } else {
                continue; // the host hears nothing more
            }
            tell(*device, run.channelUid, report);
        }
        for (int id : ended)
            m_runs.erase(id);
        // No timer runs without a search; the next start sets it going again.
        if (m_runs.empty())
            m_timer.stop();
    }

    // Goes to every user who sees the host's group, not just to the one who started the search.
    void tell(const TelvarDevice &device, const std::string &channelUid, const ST_MSGFSNotifyIoTDevice &report)
    {
        TelvarFSIotDeviceNotifyMessage notice;
        notice.channel_uid = channelUid;
        notice.device = report;
        SimStore &store = m_server.store();
        const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id());
        for (const std::string &name : SimScope::whoSees(store, group))
            m_server.broadcast(notice, QString::fromStdString(name));
    }

    // Keyed by device id: at most one search for each host, shared by all its users.
    std::map<int, Run> m_runs;
    int m_serial = 0;
};

// Only sets the search going and answers at once; the devices found arrive later as notifications
// from the scheduler's ticks.
int startSearch(SimContext &ctx, const TelvarStartSearchFSIoTDeviceRequestMessage &req,
                TelvarStartSearchFSIoTDeviceResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    // Reports go out for the channel the request named, which the target
    // rules tied to this host.
    ChildSearchScheduler::of(ctx.server).start(device->get_id(), req.get_channel_uid());
    return 0;
}

int stopSearch(SimContext &ctx, const TelvarStopSearchFSIoTDeviceRequestMessage &req,
               TelvarStopSearchFSIoTDeviceResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    // Succeeds as well when no search is running, for instance when it has already ended by
    // itself.
    ChildSearchScheduler::of(ctx.server).stop(device->get_id());
    return 0;
}

// ---- parameters and arming ----

bool paramsFit(const FSAlarmParams &p)
{
    // Both ends are allowed: an entry delay of 0 or 255 passes, -1 and 256 do not.
    const auto in = [](int v, int max) { return v >= 0 && v <= max; };
    return in(p.get_inDelayTime(), 255) && in(p.get_outDelayTime(), 255) && in(p.get_bellDelayTime(), 30)
           && in(p.get_doorDetectTime(), 99) && in(p.get_acLossTime(), 999);
}

int getParams(SimContext &ctx, const TelvarGetFSAlarmParamsRequestMessage &req, TelvarGetFSAlarmParamsResponseMessage &resp)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, false, device))
        return code;
    // A host never configured answers with the defaults, so the client needs no case for a missing
    // record.
    resp.set_alarmParams(hostRecord(ctx.store, *device).get_params());
    return 0;
}

int setParams(SimContext &ctx, const TelvarSetFSAlarmParamsRequestMessage &req, TelvarSetFSAlarmParamsResponseMessage &)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    if (!paramsFit(req.get_alarmParams()))
        return TelvarError::InvalidParam;
    // Read whole so that the areas and their arming survive the write below.
    SimAlarmHost host = hostRecord(ctx.store, *device);
    // The declared fields only: keys the request carried beyond them are
    // not the host's to keep.
    const FSAlarmParams &in = req.get_alarmParams();
    FSAlarmParams &p = host.params;
    // Starts from an empty set, so each field has to be copied by name. A field added to
    // FSAlarmParams needs its own line here, or every change of the parameters would put it back
    // to its initial value.
    p = FSAlarmParams();
    p.inDelayTime = in.get_inDelayTime();
    p.outDelayTime = in.get_outDelayTime();
    p.bellDelayTime = in.get_bellDelayTime();
    p.doorDetectTime = in.get_doorDetectTime();
    p.acLossTime = in.get_acLossTime();
    p.armReport = in.get_armReport();
    p.armTone = in.get_armTone();
    p.forceArm = in.get_forceArm();
    p.alarmLimit = in.get_alarmLimit();
    p.emergencyTip = in.get_emergencyTip();
    p.doorDetect = in.get_doorDetect();
    p.tamperCheck = in.get_tamperCheck();
    return storeHost(ctx.store, host) ? 0 : int(TelvarError::Failed);
}

int getAreas(SimContext &ctx, const TelvarGetFSAlarmAreaRequestMessage &req, TelvarGetFSAlarmAreaResponseMessage &resp)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, false, device))
        return code;
    resp.set_areas(hostRecord(ctx.store, *device).get_areas());
    return 0;
}

// A template because arming and disarming come as two request types; the flag tells them apart.
// Both count as changes, so the host must pass the write rules.
template<class Req>
int setArmed(SimContext &ctx, const Req &req, bool armed)
{
    const TelvarDevice *device = nullptr;
    if (const int code = hostTarget(ctx, req, true, device))
        return code;
    SimAlarmHost host = hostRecord(ctx.store, *device);
    for (FSAlarmArea &a : host.areas) {
        // Areas that are not enabled keep the state they have, in both directions.
        if (a.get_enable() == 1)
            a.armState = armed ? 3 : 2;
    }
    // The areas are stored together in one record, so they change state together or, when the
    // write fails, not at all.
    if (!storeHost(ctx.store, host))
        return TelvarError::Failed;
    qInfo().noquote() << "sim: alarm host" << device->get_id() << (armed ? "armed" : "disarmed");
    return 0;
}

void registerHandlers(SimHandlerRegistry &r)
{
    // Reads: any signed-in user who sees the host (the linkage page reads
    // children too); changes: the configuration page.
    const SimRight read{SimAccess::SignedIn};
    // This right and the write flag a handler passes to hostTarget belong together: the handlers
    // under read pass false, those under change pass true. A new handler has to pick the same side
    // in both places.
    const SimRight change{SimAccess::SignedIn, FunctionDeviceConfig};
    r.add<TelvarGetFSIotDeviceRequestMessage, TelvarGetFSIotDeviceResponseMessage>(read, getChildren);
    r.add<TelvarAddFSIotDeviceRequestMessage, TelvarAddFSIotDeviceResponseMessage>(change, addChild);
    r.add<TelvarModifyFSIotDeviceRequestMessage, TelvarModifyFSIotDeviceResponseMessage>(change, renameChild);
    r.add<TelvarDelFSIotDeviceRequestMessage, TelvarDelFSIotDeviceResponseMessage>(change, deleteChild);
    r.add<TelvarStartSearchFSIoTDeviceRequestMessage, TelvarStartSearchFSIoTDeviceResponseMessage>(change, startSearch);
    r.add<TelvarStopSearchFSIoTDeviceRequestMessage, TelvarStopSearchFSIoTDeviceResponseMessage>(change, stopSearch);
    r.add<TelvarGetFSAlarmParamsRequestMessage, TelvarGetFSAlarmParamsResponseMessage>(read, getParams);
    r.add<TelvarSetFSAlarmParamsRequestMessage, TelvarSetFSAlarmParamsResponseMessage>(change, setParams);
    r.add<TelvarGetFSAlarmAreaRequestMessage, TelvarGetFSAlarmAreaResponseMessage>(read, getAreas);
    r.add<TelvarFSOnekeyArmRequestMessage, TelvarFSOnekeyArmResponseMessage>(
            change, [](SimContext &ctx, const auto &req, auto &) { return setArmed(ctx, req, true); });
    r.add<TelvarFSOnekeyDisarmRequestMessage, TelvarFSOnekeyDisarmResponseMessage>(
            change, [](SimContext &ctx, const auto &req, auto &) { return setArmed(ctx, req, false); });
}

void registerCollections(SimCollectionRegistry &c)
{
    c.add<SimAlarmHost>(simcollection::kAlarmHost);
    kChildren.registerIn(c);
}

// Builds a row as addChild would, but without its checks, so the ids and names given must already
// fit. The zone equals the index: on a host seeded with three children, the next one added gets
// zone 4.
SimDeviceChild seedChild(const TelvarDevice &host, int index, const char *id, const char *name, int type,
                         int commType)
{
    SimDeviceChild row;
    row.host_id = host.get_id();
    row.host_uid = host.get_device_uid();
    ST_MSGFSIoTDeviceInfo &c = row.child;
    c.index = index;
    c.online = true;
    c.devID = id;
    c.devName = name;
    c.devType = type;
    c.commType = commType;
    c.zone = index;
    c.battery = commType == 3 ? 90 : 0;
    c.signal = commType == 3 ? 4 : 0;
    c.outputNum = hasOutput(type) ? 1 : 0;
    c.version = "1.0";
    return row;
}

// A second alarm host beside the device area's, and children, parameters
// and areas for both: the library's host disarmed, the warehouse's armed.
void seedDemo(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    // One past the highest id among the devices planned so far, so the new host cannot take the id
    // of a device seeded before it.
    const int deviceId = simSeedMaxId(devices) + 1;

    TelvarDevice warehouse = simSeedDeviceOf({deviceId, simSeedUid("ahost", deviceId), "Warehouse Alarm Host",
                                              kAlarmHostType, "127.0.1.30", "KV-AH2204", "02:4b:56:03:00:30", 9,
                                              true, 4});
    warehouse.device_authpassword = "Cfg-1930";
    // Must come before the loop below, which goes through the planned devices and gives each alarm
    // host its record and children.
    simSeedAddDevice(plan, warehouse);

    std::vector<SimAlarmHost> &hosts = plan.rows<SimAlarmHost>(simcollection::kAlarmHost);
    std::vector<SimDeviceChild> &children = plan.rows<SimDeviceChild>(simcollection::kDeviceChild);
    for (const TelvarDevice &d : devices) {
        if (!isAlarmHost(d))
            continue;
        SimAlarmHost host;
        host.id = d.get_id();
        host.device_uid = d.get_device_uid();
        host.params = defaultParams();
        host.areas = defaultAreas(d);
        const bool isWarehouse = d.get_id() == warehouse.get_id();
        if (isWarehouse) {
            for (const SimDeviceChild &c : {seedChild(d, 1, "W10000001", "Loading Door", 1, 3),
                                            seedChild(d, 2, "W10000002", "Aisle PIR", 2, 3),
                                            seedChild(d, 3, "L00000003", "Shutter Line", 1, 7)})
                children.push_back(c);
            // No check for enabled areas is needed, as defaultAreas enables them all.
            for (FSAlarmArea &a : host.areas)
                a.armState = 3;
        } else {
            for (const SimDeviceChild &c : {seedChild(d, 1, "A10000001", "Reading Room Door", 1, 3),
                                            seedChild(d, 2, "A10000002", "Stacks PIR", 2, 3),
                                            seedChild(d, 3, "A10000003", "Archive PIR", 2, 3),
                                            seedChild(d, 4, "A10000004", "Hall Siren", 15, 3),
                                            seedChild(d, 5, "L00000005", "Fire Exit Line", 7, 7)})
                children.push_back(c);
        }
        hosts.push_back(host);
    }
}

// The children a host record of an older data folder holds become rows of
// their own, in their order, once.
void liftChildren(SimServer &server)
{
    SimStore &store = server.store();
    auto &hosts = store.table<SimAlarmHost>(simcollection::kAlarmHost);
    auto &children = store.table<SimDeviceChild>(simcollection::kDeviceChild);
    // A copy, because its list of children is emptied below before the record is written back.
    for (SimAlarmHost host : hosts.all()) {
        if (host.get_children().empty())
            continue;
        // The new rows and the emptied list are committed together, so a child is not left both in
        // the old record and in a row of its own. The emptied list is also what makes later starts
        // pass over the host.
        const bool committed = store.transaction([&] {
            for (const ST_MSGFSIoTDeviceInfo &c : host.get_children()) {
                SimDeviceChild row;
                row.host_id = host.get_id();
                row.host_uid = host.get_device_uid();
                // Taken over whole, so index, zone and name stay as they were.
                row.child = c;
                if (children.insert(row) <= 0)
                    qWarning() << "sim: alarm host" << host.get_id() << "child not moved";
            }
            host.children.clear();
            hosts.update(host);
        });
        if (!committed)
            qWarning() << "sim: alarm host" << host.get_id() << "children not moved";
    }
}

// Demo mode: now and then a child of an online host raises its alarm (a
// door opens, a detector sees someone), stored and pushed as every alarm is,
// to those who see the host.
// A child of the server, in its thread.
class ChildAlarms : public QObject
{
public:
    // The server as parent owns this object and deletes it, which is why start() can create it
    // without keeping a pointer; the timer is owned by this object in turn.
    ChildAlarms(SimServer *server, int intervalMs) : QObject(server), m_server(server), m_timer(new QTimer(this))
    {
        connect(m_timer, &QTimer::timeout, this, [this] { raise(); });
        m_timer->start(intervalMs);
    }

private:
    void raise()
    {
        SimStore &store = m_server->store();
        // Holds copies, since the pairs are used after the pass over the devices, when the
        // children list of each host is gone.
        std::vector<std::pair<TelvarDevice, ST_MSGFSIoTDeviceInfo>> raising;
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            // Only alarm hosts that are online (state 1) take part.
            if (!isAlarmHost(d) || d.get_device_state() != 1)
                return;
            for (const ST_MSGFSIoTDeviceInfo &c : simDeviceChildren(store, d))
                if (c.get_online() && simChildAlarmCode(c.get_devType()) > 0)
                    raising.emplace_back(d, c);
        });
        // Needed before the draw below: bounded() gives a number below its argument, so it needs
        // at least one candidate.
        if (raising.empty())
            return;
        // Each child has the same chance, not each host. With the seeded children all online, the
        // warehouse's three and the library's five, the warehouse raises three alarms in eight on
        // average.
        const auto &[host, child] = raising[size_t(QRandomGenerator::global()->bounded(int(raising.size())))];
        TelvarAlarmMessage alarm;
        // No alarm is raised when the host drawn has no channel; the next timeout draws again.
        if (!simRaiseChildAlarm(store, host, child, &alarm))
            return;
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        // Only to the users who see the host's organisation, as every alarm.
        const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(host.get_group_id());
        for (const std::string &user : SimScope::whoSees(store, group))
            m_server->broadcast(notice, QString::fromStdString(user));
    }

    SimServer *m_server;
    QTimer *m_timer;
};

void start(SimServer &server)
{
    // Comes before the retyping, which looks only at children in rows of their own: those of an
    // older folder must be lifted first to get their new types.
    liftChildren(server);
    simRetypeDemoChildren(server.store());
    // A child's alarm for every twelve of the demo's other alarms.
    if (server.options().demoEventIntervalMs > 0)
        new ChildAlarms(&server, server.options().demoEventIntervalMs * 12);
}

} // namespace

TELVAR_REGISTER_RECORDS(SimAlarmHost)

// The demo's children of data folders seeded when the child types were
// numbered otherwise (an infrared detector 4, a siren 9, a wired line 7)
// take the types their names say, once; a child the user retyped keeps its
// type.
int simRetypeDemoChildren(SimStore &store)
{
    const QString marker = QStringLiteral("child_types_by_alarm");
    // Once the marker is set, later starts leave at once. Without it, a child the user
    // deliberately gave one of the old numbers would be changed again.
    if (!store.meta(marker).isEmpty())
        return 0;
    static const struct
    {
        const char *id;
        int was;
        int is;
    } kRetyped[] = {{"W10000002", 4, 2}, {"L00000003", 7, 1}, {"A10000002", 4, 2}, {"A10000003", 4, 2},
                    {"A10000004", 9, 15}};
    std::vector<SimDeviceChild> changed;
    // Only folders seeded as the demo have these children. Any other folder changes nothing but
    // gets the marker too.
    if (store.meta(QStringLiteral("seeded")) == QLatin1String("demo")) {
        auto &children = store.table<SimDeviceChild>(simcollection::kDeviceChild);
        children.forEach([&](const SimDeviceChild &row) {
            // Id and old type must both match. W10000002 with type 4 becomes 2, but with type 5,
            // set by a user, it stays. The ids in the table differ, so a row is changed at most
            // once.
            for (const auto &r : kRetyped)
                if (row.get_child().get_devID() == r.id && row.get_child().get_devType() == r.was) {
                    // Collected here and written after the pass, so the table is not changed while
                    // it is being walked.
                    changed.push_back(row);
                    changed.back().child.devType = r.is;
                    // The outputs follow from the type and must change with it: the siren
                    // A10000004, going from 9 to 15, gets one output.
                    changed.back().child.outputNum = hasOutput(r.is) ? 1 : 0;
                }
        });
        const bool committed = store.transaction([&] {
            for (const SimDeviceChild &row : changed)
                children.update(row);
        });
        if (!committed)
            qWarning() << "sim: the demo's alarm-host children kept their old types";
    }
    store.setMeta(marker, QStringLiteral("1"));
    return int(changed.size());
}

// 0 means the type raises no alarm. Both the demo's draw of children and simRaiseChildAlarm rely
// on it, so it must never become the code of an alarm.
int simChildAlarmCode(int childType)
{
    // Types 1 to 10 raise 2501 to 2510 (door contact, infrared, smoke, gas,
    // water leak, glass break, emergency button, vibration, curtain,
    // microwave), 12 and 13 the temperature and humidity sensors' 2511 and
    // 2512, 15 the siren's 2513; 11 (remote control) and 14 (output module)
    // raise none.
    if (childType >= 1 && childType <= 10)
        return 2500 + childType;
    switch (childType) {
    case 12:
        return 2511;
    case 13:
        return 2512;
    case 15:
        return 2513;
    default:
        return 0;
    }
}

// Stores the alarm on the host's first channel, since a child has no channel of its own; the
// detail tells which child it was. False when the type raises no alarm or the host has no channel.
bool simRaiseChildAlarm(SimStore &store, const TelvarDevice &host, const ST_MSGFSIoTDeviceInfo &child,
                        TelvarAlarmMessage *raised)
{
    const int code = simChildAlarmCode(child.get_devType());
    const std::vector<const TelvarChannel *> channels = simChannelsOfDevice(store, host.get_id());
    if (code == 0 || channels.empty())
        return false;
    SimAlarmDetail detail;
    detail.child_id = child.get_devID();
    detail.child_name = child.get_devName();
    return simRaiseFoundAlarm(store, code, channels.front()->get_channel_uid(), detail, raised);
}

SimArea simArea_alarmhost()
{
    SimArea area{"alarmhost", registerHandlers, registerCollections, nullptr, seedDemo};
    // Set apart from the list above, which covers only handlers, collections and the demo's seed.
    // This is the step that works on a running server: it moves old data over and starts the
    // demo's child alarms.
    area.start = start;
    return area;
}
