// Areas and their channels: the requests of the area configuration page,
// checked against what the session sees, and the area's registration (the
// strategies and advanced parameters are settings.cpp's).

#include "dm/devicetypetable.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/peoplecountmessages.h"
#include "message/peoplecounterrors.h"
#include "message/telvarerrorcode.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"
#include "dm/telvarregister.h"

#include <QtCore/QDebug>
#include <QtCore/QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

using namespace peoplecount;

namespace {

// Answers the requests that list, add, rename and delete areas, assign channels to them and clear
// their counts, and hands the simulator what it needs to run people counting. Two record
// descriptions, kRegions and kRegionChannels, hold the rules of the rows. The area requests go
// through the general list, add, modify and remove routines with those rules, while channel
// assignments are checked here and written to the table in a transaction. What a user may see or
// name is decided by a SimScope built from the request's context. The limits on the number of
// areas hang on the server object, so its requests share them.
constexpr int kMaxNameChars = 20;
// Bounds the list of one request as well as the area's total after an addition.
constexpr int kMaxChannelsPerRegion = 256;

SimTable<TelvarRegion> &regions(SimStore &store)
{
    return store.table<TelvarRegion>(simcollection::kRegion);
}

SimTable<SimRegionChannel> &regionChannels(SimStore &store)
{
    return store.table<SimRegionChannel>(simcollection::kRegionChannel);
}

// A name as stored: trimmed, 1 to 20 characters, no control characters.
int checkName(const std::string &raw, QString &name)
{
    // Trimming comes before measuring: a 20-character name with blanks around it passes, and one
    // of blanks alone ends up empty and is refused. The size is in UTF-16 units, so a character
    // outside the basic plane, such as an emoji, counts as two.
    name = QString::fromStdString(raw).trimmed();
    if (name.isEmpty() || name.size() > kMaxNameChars)
        return TelvarError::InvalidParam;
    // Trimming took only the ends, so a tab or line break inside the name is still there to be
    // refused.
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return TelvarError::InvalidParam;
    }
    return 0;
}

const TelvarDevice *deviceById(SimStore &store, int id)
{
    return store.table<TelvarDevice>(simcollection::kDevice).find(id);
}


} // namespace

namespace peoplecount {

bool isFlag(int value)
{
    return value == kOn || value == kOff;
}

bool isClockText(const std::string &text)
{
    // Two digits each for hour, minute and second, joined by dashes: "23-59-59" passes, "24-00-00"
    // and "7-00-00" do not. The end is \z because $ would also accept a line break after the
    // seconds.
    static const QRegularExpression form(QStringLiteral("^([01]\\d|2[0-3])-([0-5]\\d)-([0-5]\\d)\\z"));
    return form.match(QString::fromStdString(text)).hasMatch();
}

bool isFacePanel(int deviceType)
{
    return DeviceTypeTable::has(deviceType, DeviceCap::DoorTerminal);
}

// Resolves either form of uid: one with a '#' names a channel and leads to its device, one without
// names the device itself. The channel argument may be null and is left untouched for a device
// uid, so a caller that passes it should set it to null first. Both results count only when 0 is
// returned.
int seenDevice(const SimScope &scope, const std::string &uid, const TelvarDevice **device,
               const TelvarChannel **channel)
{
    if (uid.empty() || uid.size() > 128)
        return TelvarError::InvalidParam;
    SimStore &store = scope.store();
    if (uid.find('#') != std::string::npos) {
        const TelvarChannel *c = nullptr;
        const int code = scope.channel(uid, &c);
        // An unknown channel is reported as a bad parameter, just as an unknown device is below;
        // other codes of the scope go back unchanged.
        if (code)
            return code == TelvarError::NotFound ? int(TelvarError::InvalidParam) : code;
        if (channel)
            *channel = c;
        *device = deviceById(store, c->get_device_id());
        return *device ? 0 : int(TelvarError::InvalidParam);
    }
    const TelvarDevice *d = simDeviceByUid(store, uid);
    if (!d)
        return TelvarError::InvalidParam;
    if (!scope.seesDevice(*d))
        return TelvarError::NoRight;
    *device = d;
    return 0;
}

// Gives 0 or an error code, so that a handler can return the result at once when it is not 0.
int existingRegion(SimStore &store, int regionId)
{
    return regions(store).find(regionId) ? 0 : int(TelvarError::NotFound);
}

} // namespace peoplecount

namespace {

// ---- areas ----

// Rows of an area's keyed collection go with the area.
template<class Row>
void removeRowsOf(SimStore &store, const QString &collection, int regionId)
{
    // The ids are a list of their own, gathered before the first removal, so taking rows out does
    // not disturb the loop. This finds rows only in collections whose key function puts the area
    // in the scope.
    for (const int row : rowsOfRegion(store, collection, regionId))
        store.table<Row>(collection).remove(row);
}

// Areas: each name once, whatever its case, as many as the server keeps at
// most and at least (control request). An area comes with its count state
// and goes with its channels, strategy, advanced parameters and figures.
const SimRecords<TelvarRegion> kRegions = [] {
    SimRecords<TelvarRegion> r{simcollection::kRegion};
    r.complete = [](SimContext &, TelvarRegion &region, const TelvarRegion *) {
        QString name;
        if (const int code = checkName(region.get_region_name(), name))
            return code;
        // The row keeps the trimmed name, not the text as sent.
        region.region_name = name.toStdString();
        return 0;
    };
    r.unique = {{[](const TelvarRegion &g) { return QString::fromStdString(g.get_region_name()).toCaseFolded(); },
                 TelvarError::RegionNameTaken}};
    // No stored row means an addition. A renaming leaves the number of areas as it is, so it
    // passes even when the limit is already reached. With a maximum of 10, the tenth area is still
    // accepted and the eleventh refused.
    r.fits = [](SimContext &ctx, const TelvarRegion &, const TelvarRegion *stored) {
        return !stored && regions(ctx.store).count() >= limitsOf(ctx.server).max ? int(TelvarError::RegionLimit) : 0;
    };
    // Checked with the request's last id, once every id is known.
    r.guard = [](SimContext &ctx, const TelvarRegion &region, const std::set<int> &batch) {
        // The set is ordered, so its last element is the highest id, and the whole batch is
        // weighed once. With 5 areas and a minimum of 3, deleting two leaves 3 and passes, while
        // deleting three would leave 2 and is refused.
        return region.get_id() == *batch.rbegin()
                               && regions(ctx.store).count() - int(batch.size()) < limitsOf(ctx.server).min
                       ? int(TelvarError::RegionMinimum)
                       : 0;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarRegion> &changed) {
        if (type != TelvarOperatorDelete)
            return;
        SimStore &store = ctx.store;
        for (const TelvarRegion &region : changed) {
            const int id = region.get_id();
            removeRowsOf<SimRegionChannel>(store, simcollection::kRegionChannel, id);
            removeRowsOf<SimFlowMinute>(store, simcollection::kFlowMinute, id);
            removeRowsOf<SimFlowHour>(store, simcollection::kFlowHour, id);
            removeRowsOf<SimFlowChannelHour>(store, simcollection::kFlowChannelHour, id);
            removeRowsOf<SimStayMinute>(store, simcollection::kStayMinute, id);
            // These three tables hold one row per area under the area's own id, so no query is
            // needed, unlike the collections above, whose rows have ids of their own.
            store.table<SimFlowStrategy>(simcollection::kFlowStrategy).remove(id);
            store.table<SimRegionAdvanced>(simcollection::kRegionAdvanced).remove(id);
            store.table<SimCountState>(simcollection::kCountState).remove(id);
        }
    };
    r.maxBatch = kMaxListed;
    return r;
}();

// An area's channels: a channel counts once for an area.
const SimRecords<SimRegionChannel> kRegionChannels = [] {
    SimRecords<SimRegionChannel> r{simcollection::kRegionChannel};
    r.keys = regionChannelKeys;
    r.keysVersion = 2;
    // inRegion looks rows up by this rule's position, 0, and builds the same key: area first, then
    // channel uid. A rule placed before this one, or a change of the key, must be followed there.
    r.unique = {{[](const SimRegionChannel &c) { return simKey(c.get_region_id(), c.get_chn_uid()); }}};
    return r;
}();

// Null when the area does not count the channel.
const SimRegionChannel *inRegion(SimStore &store, int regionId, const std::string &uid)
{
    return simFind(store, kRegionChannels, 0, simKey(regionId, uid));
}

int getRegions(SimContext &ctx, const TelvarGetRegionRequestMessage &, TelvarGetRegionResponseMessage &resp)
{
    // An area is listed to a user who sees one of the channels it counts,
    // or to anyone while it counts none: its name is not for the others.
    const SimScope scope(ctx);
    // Areas without channels get no entry here, which sets them apart from areas whose channels
    // are all out of the user's sight.
    std::map<int, bool> seen; // area id: one of its channels seen
    for (const SimRegionChannel &c : simList(ctx, kRegionChannels)) {
        // The entry is made as false by the first channel, seen or not. Say area 1 has channels A
        // and B, area 2 only A, area 3 none, and the user sees B: the map holds 1 as true and 2 as
        // false, so 1 and 3 are listed and 2 is left out.
        bool &any = seen[c.get_region_id()];
        any = any || scope.channel(c.get_chn_uid()) == 0;
    }
    std::vector<TelvarRegion> listed;
    for (TelvarRegion &r : simList(ctx, kRegions)) {
        const auto it = seen.find(r.get_id());
        if (it == seen.end() || it->second)
            listed.push_back(std::move(r));
    }
    resp.set_regions(listed);
    return 0;
}

int operateRegion(SimContext &ctx, const TelvarOperateRegionRequestMessage &req, TelvarOperateRegionResponseMessage &resp)
{
    switch (req.get_operate_type()) {
    case 1: {
        TelvarRegion region;
        // Only the name is taken from the request; an id sent along does not reach the new row.
        region.region_name = req.get_region().get_region_name();
        // Gives the area its count state under the same id, which is how the deletion finds it
        // again. Today's date goes in as the last daily clearing, as the demo's states have it. A
        // failed insert is reported through the return value.
        const auto withState = [&](TelvarRegion &added, const TelvarRegion *) {
            SimCountState state;
            state.id = added.id;
            state.last_daily_clear = WallClock::currentDate().toString(Qt::ISODate).toStdString();
            return ctx.store.table<SimCountState>(simcollection::kCountState).insert(state) > 0;
        };
        return simAdd(ctx, kRegions, region, {nullptr, withState, [&](const TelvarRegion &added) {
                          resp.set_region_id(added.get_id());
                          qInfo().noquote() << "people counting: area" << added.get_id()
                                            << simLogText(added.get_region_name()) << "added by"
                                            << simLogText(ctx.session.user.get_user_name());
                      }});
    }
    case 2:
        return simModify(ctx, kRegions, req.get_region());
    case 3: {
        // The set drops ids named twice and puts the rest in ascending order: 7, 3, 7 becomes 3,
        // 7. The order matters to the guard of kRegions, which makes its check at the highest id
        // and expects the others to have come before it.
        const std::set<int> ids(req.get_region_ids().begin(), req.get_region_ids().end());
        return simRemove(ctx, kRegions, std::vector<int>(ids.begin(), ids.end()));
    }
    default:
        return TelvarError::InvalidParam;
    }
}

// ---- channels of an area ----

int getRegionDevices(SimContext &ctx, const TelvarGetRegionDeviceRequestMessage &req,
                     TelvarGetRegionDeviceResponseMessage &resp)
{
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    SimRowQuery query;
    query.collection = simcollection::kRegionChannel;
    query.scopes = std::vector<qint64>{req.get_region_id()};
    query.oldestFirst = true;
    // Rows are keyed by their device as library, so the query itself leaves out channels of
    // devices the user does not see. The page and total counts then cover the seen rows alone;
    // filtering after the query would give short pages and wrong totals.
    query.libraries = simSeenDeviceIds(SimScope(ctx));
    query.pageNo = std::max(1, req.get_page_info().get_page_no());
    // Out-of-range values are pulled in rather than refused: a size of 0 becomes 1 and 5000
    // becomes 1000, and the answer reports the size used.
    query.pageSize = std::clamp(req.get_page_info().get_page_size(), 1, 1000);
    SimPage<SimRegionChannel> page;
    if (!ctx.store.queryPage(query, &page))
        return TelvarError::Failed;
    ST_MSGRegionPageInfo info;
    info.page_no = page.pageNo;
    info.page_count = page.pageCount;
    info.page_size = query.pageSize;
    info.total_count = page.totalCount;
    resp.set_page_info(info);
    for (const SimRegionChannel &row : page.items) {
        ST_MSGRegionChnUidDirectionType dev;
        dev.chn_uid = row.get_chn_uid();
        dev.direction_type = row.get_direction_type();
        resp.region_devs.push_back(dev);
    }
    return 0;
}

// Adds channels (1), changes their direction (2) or removes them (3). The whole list is checked
// first and sorted into rows to write, so an entry that is refused returns before anything has
// changed.
int operateRegionDevices(SimContext &ctx, const TelvarOperateRegionDeviceRequestMessage &req,
                         TelvarOperateRegionDeviceResponseMessage &)
{
    SimStore &store = ctx.store;
    const int regionId = req.get_region_id();
    if (const int code = existingRegion(store, regionId))
        return code;
    const auto &list = req.get_region_devs();
    if (int(list.size()) > kMaxChannelsPerRegion)
        return TelvarError::InvalidParam;
    const int op = req.get_operate_type();
    if (op < 1 || op > 3)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    std::vector<SimRegionChannel> adds;
    std::vector<SimRegionChannel> changes;
    std::vector<int> removals;
    std::set<std::string> named;
    for (const ST_MSGRegionChnUidDirectionType &dev : list) {
        const std::string &uid = dev.get_chn_uid();
        // The first entry for a uid counts and later ones are skipped, even with another
        // direction. The table is not written until after the loop, so inRegion could not tell
        // that the uid was already dealt with, and its row would be queued twice.
        if (!named.insert(uid).second)
            continue;
        const TelvarChannel *channel = nullptr;
        const int seen = scope.channel(uid, &channel);
        if (seen)
            return seen == TelvarError::NotFound ? int(TelvarError::InvalidParam) : seen;
        const SimRegionChannel *stored = inRegion(store, regionId, uid);
        // A removal needs no direction, so whatever it carries is not looked at.
        if (op != 3 && dev.get_direction_type() != kPositive && dev.get_direction_type() != kNegative)
            return TelvarError::InvalidParam;
        if (op == 1) {
            // The row keeps its stored direction even if the request names the other one; changing
            // it takes operation 2. Skipping it also keeps it from being counted twice in the
            // total below.
            if (stored)
                continue; // already counting for the area
            const TelvarDevice *device = deviceById(store, channel->get_device_id());
            if (!device || !(channel->get_capability_code() & kSimCapabilityPeopleCounting))
                return TelvarError::Unsupported;
            if (isFacePanel(device->get_device_type_id())) {
                // The query names no area, so it searches all of them. This area is already ruled
                // out, since a stored row was skipped above, and any hit therefore belongs to
                // another area.
                SimRowQuery others;
                others.collection = simcollection::kRegionChannel;
                others.channels = std::vector<QString>{QString::fromStdString(uid)};
                if (store.queryPage(others).totalCount > 0)
                    return TelvarError::FacePanelInOtherRegion;
            }
            SimRegionChannel row;
            row.region_id = regionId;
            row.device_id = device->get_id();
            row.chn_uid = uid;
            row.direction_type = dev.get_direction_type();
            adds.push_back(row);
        } else if (!stored) {
            return TelvarError::NotFound;
        } else if (op == 2) {
            // Works on a copy of the stored row, so its id and device stay and only the direction
            // changes.
            SimRegionChannel row = *stored;
            row.direction_type = dev.get_direction_type();
            changes.push_back(row);
        } else {
            removals.push_back(stored->get_id());
        }
    }
    // Only an addition can make the area grow, and the check on the list's length knows nothing of
    // the rows already stored. With 250 stored, a list of 10 new channels makes 260 and is
    // refused; if 6 of the 10 were there already, the total is 254 and passes.
    if (op == 1 && int(rowsOfRegion(store, simcollection::kRegionChannel, regionId).size() + adds.size())
                           > kMaxChannelsPerRegion)
        return TelvarError::InvalidParam;
    // After the first failed write the remaining ones are skipped and the request answers Failed.
    // An empty list writes nothing and succeeds.
    bool ok = true;
    store.transaction([&] {
        for (SimRegionChannel &row : adds)
            ok = ok && regionChannels(store).insert(row) > 0;
        for (const SimRegionChannel &row : changes)
            ok = ok && regionChannels(store).update(row);
        for (const int id : removals)
            ok = ok && regionChannels(store).remove(id);
    });
    return ok ? 0 : int(TelvarError::Failed);
}

int clearStatistics(SimContext &ctx, const TelvarClearRegionStatisticsRequestMessage &req,
                    TelvarClearRegionStatisticsResponseMessage &)
{
    if (const int code = existingRegion(ctx.store, req.get_region_id()))
        return code;
    const int kind = req.get_clear_type();
    if (kind != 1 && kind != 2)
        return TelvarError::InvalidParam;
    // A time is optional for kind 1 but must have the clock form when given; kind 2 takes none.
    if (kind == 1 && !req.get_clear_time().empty() && !isClockText(req.get_clear_time()))
        return TelvarError::InvalidParam;
    if (kind == 2 && !req.get_clear_time().empty())
        return TelvarError::InvalidParam;
    qInfo().noquote() << "people counting: clearing" << kind << "of area" << req.get_region_id() << "by"
                      << simLogText(ctx.session.user.get_user_name());
    // The outcome follows as a notice, also when the clearing fails.
    clearRegion(ctx.server, req.get_region_id(), kind);
    return 0;
}

// The key functions given here put the area in the scope of each flow and stay row. rowsOfRegion,
// and with it the clean-up after an area is deleted, depends on that. Count states need no keys,
// being found by the area's id.
void registerCollections(SimCollectionRegistry &c)
{
    kRegions.registerIn(c);
    kRegionChannels.registerIn(c);
    registerSettingCollections(c);
    c.add<SimCountState>(simcollection::kCountState);
    c.addKeyed<SimFlowMinute>(simcollection::kFlowMinute, 1, flowMinuteKeys);
    c.addKeyed<SimFlowHour>(simcollection::kFlowHour, 1, flowHourKeys);
    c.addKeyed<SimFlowChannelHour>(simcollection::kFlowChannelHour, 1, flowChannelHourKeys);
    c.addKeyed<SimStayMinute>(simcollection::kStayMinute, 1, stayMinuteKeys);
}

void registerHandlers(SimHandlerRegistry &r)
{
    // Both rights are also passed to registerSettingHandlers, so a change here reaches the
    // settings requests too. The control and region handlers registered last receive none from
    // here.
    const SimRight reads{SimAccess::SignedIn,
                         {FunctionAreaPeopleStatistics, FunctionAreaPeopleConfig, FunctionAreaPeoplePreview}};
    const SimRight changes{SimAccess::SignedIn, FunctionAreaPeopleConfig};
    r.add<TelvarGetRegionRequestMessage, TelvarGetRegionResponseMessage>(reads, getRegions);
    r.add<TelvarOperateRegionRequestMessage, TelvarOperateRegionResponseMessage>(changes, operateRegion);
    r.add<TelvarGetRegionDeviceRequestMessage, TelvarGetRegionDeviceResponseMessage>(reads, getRegionDevices);
    r.add<TelvarOperateRegionDeviceRequestMessage, TelvarOperateRegionDeviceResponseMessage>(changes,
                                                                                             operateRegionDevices);
    registerSettingHandlers(r, reads, changes);
    r.add<TelvarClearRegionStatisticsRequestMessage, TelvarClearRegionStatisticsResponseMessage>(changes,
                                                                                                 clearStatistics);
    registerControlHandlers(r);
    registerRegionHandlers(r);
}

} // namespace

namespace peoplecount {

namespace {

// The limits live with their server, a child of it that goes with it: a
// server made later, perhaps where a stopped one stood, starts from the
// defaults, and servers in threads of their own share nothing.
class RegionLimitsHolder : public QObject
{
public:
    // The object name is what limitsOf searches for. Without it the holder would not be found
    // again, and each call would start another one with default limits.
    explicit RegionLimitsHolder(SimServer &server) : QObject(&server) { setObjectName(name()); }
    static QString name() { return QStringLiteral("peopleCountRegionLimits"); }
    RegionLimits limits;
};

} // namespace

// The first call for a server creates its holder, later calls find it. The reference stays good as
// long as the server lives. As the holder becomes a child of the server, the first call has to
// come from the server's thread.
RegionLimits &limitsOf(SimServer &server)
{
    QObject *held = server.findChild<QObject *>(RegionLimitsHolder::name(), Qt::FindDirectChildrenOnly);
    // The cast relies on the name alone, so no other direct child of the server may carry it.
    return (held ? static_cast<RegionLimitsHolder *>(held) : new RegionLimitsHolder(server))->limits;
}

// Row ids of one area, oldest first, for any collection keyed with the area as scope. The handlers
// here use it both to delete an area's rows and to count its channels.
std::vector<int> rowsOfRegion(SimStore &store, const QString &collection, int regionId)
{
    SimRowQuery query;
    query.collection = collection;
    query.scopes = std::vector<qint64>{regionId};
    query.oldestFirst = true;
    return store.queryPage(query).ids;
}

} // namespace peoplecount

TELVAR_REGISTER_RECORDS(SimRegionChannel, SimFlowStrategy, SimRegionAdvanced, SimCountState, SimFlowMinute,
                        SimFlowHour, SimFlowChannelHour, SimStayMinute)

namespace {

// A mail strategy an area's flow strategy names stays.
void registerCore(SimCoreRegistry &core)
{
    // Tells whether some area's strategy names the mail strategy. The id alone decides, so a
    // strategy whose mail alarm is switched off holds on to it as well.
    core.provide(SimMailStrategyHolder{[](SimStore &store, int mailId) {
        return store.table<SimFlowStrategy>(simcollection::kFlowStrategy).findFirst([&](const SimFlowStrategy &s) {
            return s.get_info().get_strategy().get_mail_id() == mailId;
        }) != nullptr;
    }});
}

} // namespace

SimArea simArea_peoplecount()
{
    SimArea area{"peoplecount", registerHandlers, registerCollections, nullptr, seedDemo, registerCore};
    // Goes with the plan.since(2) in seedDemo, which sets the year of hourly figures apart from
    // the rest of the demo; keep the two in step when seeding more.
    area.seedVersion = 2;
    area.start = startEngine;
    return area;
}
