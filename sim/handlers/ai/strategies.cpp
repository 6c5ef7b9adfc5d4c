// The AI area's comparison strategies (../ai.h): face strategies (type 1,
// page 32) compare a camera's faces with person groups, plate strategies
// (type 3, page 33) its plates with plate libraries. A camera holds at most
// one stranger strategy (recognition type 2) and three in-library ones
// (type 1) of each type, and a library belongs to at most one of its
// in-library strategies. The library pages (30 faces, 31 plates) may only add
// libraries to cameras a strategy already holds: what a new library needs.

#include "sim/handlers/ai/aiparts.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace simai {
namespace {

constexpr int kFaceType = 1;
constexpr int kPlateType = 3;
constexpr int kInLibrary = 1;
constexpr int kStranger = 2;
constexpr int kMaxInLibrary = 3;
constexpr int kMaxPorts = 16;
constexpr int kMaxPeriods = 7 * 8;
constexpr int kMaxChannelsPerStrategy = 2000;
constexpr int kMaxNameLength = 64;

SimTable<TelvarArchiveCompareParam> &strategies(SimStore &store)
{
    return store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
}

QString cameraTag(const std::string &uid)
{
    return QStringLiteral("c:") + QString::fromStdString(uid);
}

QString libraryTag(int id)
{
    return QStringLiteral("l:") + QString::number(id);
}

QString mailTag(int id)
{
    return QStringLiteral("m:") + QString::number(id);
}

// A strategy is found by its type and by each camera and library it names.
const SimRecords<TelvarArchiveCompareParam> kStrategies = [] {
    SimRecords<TelvarArchiveCompareParam> r{simcollection::kFaceCompare};
    r.keysVersion = 2;
    r.keys = [](const TelvarArchiveCompareParam &p) {
        SimRowKeys keys;
        keys.type = p.get_strategy_type();
        keys.status = p.get_recognition_type();
        std::set<int> libraries;
        for (const auto &c : p.get_group_map()) {
            keys.tags.push_back(cameraTag(c.first));
            libraries.insert(c.second.begin(), c.second.end());
        }
        for (const int id : libraries)
            keys.tags.push_back(libraryTag(id));
        if (p.get_mail_id() > 0)
            keys.tags.push_back(mailTag(p.get_mail_id()));
        return keys;
    };
    // As the session sees it: the cameras out of its sight left out.
    r.view = [](SimContext &ctx, const TelvarArchiveCompareParam &p) {
        const SimScope scope(ctx);
        if (scope.seesEverything())
            return p;
        TelvarArchiveCompareParam shown = p;
        shown.group_map.clear();
        for (const auto &c : p.get_group_map())
            if (scope.channel(c.first) == 0)
                shown.group_map.insert(c);
        return shown;
    };
    r.after = [](SimContext &ctx, TelvarOperatorType type, const std::vector<TelvarArchiveCompareParam> &changed) {
        for (const TelvarArchiveCompareParam &p : changed)
            audit(ctx, type == TelvarOperatorAdd ? "add comparison strategy" : "set comparison strategy", p.get_id());
    };
    return r;
}();

// The strategies of a type that name the camera, by the tags' index.
std::vector<const TelvarArchiveCompareParam *> strategiesOfCamera(SimStore &store, const std::string &uid, int type)
{
    SimRowQuery query;
    query.collection = simcollection::kFaceCompare;
    query.types = std::vector<qint64>{type};
    query.tags = std::vector<QString>{cameraTag(uid)};
    query.oldestFirst = true;
    std::vector<const TelvarArchiveCompareParam *> out;
    for (const int id : store.queryPage(query).ids)
        if (const TelvarArchiveCompareParam *p = strategies(store).find(id))
            out.push_back(p);
    return out;
}

const TelvarDevice *deviceOf(SimStore &store, const TelvarChannel &c)
{
    return store.table<TelvarDevice>(simcollection::kDevice).find(c.get_device_id());
}

// The device's first channel, as the client lists them (by id).
bool firstChannel(SimStore &store, const TelvarChannel &c)
{
    return store.table<TelvarChannel>(simcollection::kChannel).findFirst([&](const TelvarChannel &o) {
        return o.get_device_id() == c.get_device_id() && o.get_id() < c.get_id();
    }) == nullptr;
}

bool oneOf(int value, std::initializer_list<int> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// The cameras the strategy editors offer: face cameras are the face channels
// of recorders and boxes, and the first channel of face devices and of
// devices that detect faces; plate cameras the first channel of plate
// devices and the plate channels of the other analysing devices.
bool cameraOfKind(SimStore &store, const TelvarChannel &c, int strategyType)
{
    const TelvarDevice *d = deviceOf(store, c);
    if (!d)
        return false;
    const DeviceTypeFacts &type = DeviceTypeTable::facts(d->get_device_type_id());
    if (strategyType == kFaceType) {
        if (type.has(DeviceCap::ChannelKinds))
            return DeviceTypeTable::facts(c.get_channel_type_id()).comparesFaces();
        return (type.comparesFaces() || (d->get_ai_detect() & 1)) && firstChannel(store, c);
    }
    if (!type.has(DeviceCap::Analysed))
        return false;
    if (type.has(DeviceCap::Plate))
        return firstChannel(store, c);
    return DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Plate);
}

// Face strategies compare with face libraries, plate strategies with plate
// libraries; either only with libraries the user sees.
bool libraryOfKind(SimStore &store, const SimScope &scope, int id, int strategyType)
{
    const TelvarArchiveGroup *g = libraries(store).find(id);
    if (!g || !scope.libraryRights(id))
        return false;
    return g->get_archive_group_type() == (strategyType == kPlateType ? 2 : 1);
}

// "hh-mm" as ScheduleTime::timeFormatConvert writes it, in seconds; -1 when
// it is no such text.
int periodSeconds(const std::string &text)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('-'));
    if (parts.size() != 2)
        return -1;
    bool hOk = false, mOk = false;
    const int h = parts[0].toInt(&hOk);
    const int m = parts[1].toInt(&mOk);
    if (!hOk || !mOk || h < 0 || h > 24 || m < 0 || m > 59 || (h == 24 && m != 0))
        return -1;
    return h * 3600 + m * 60;
}

bool isSwitch(int value)
{
    return value == 0 || value == 1;
}

// The strategy's own fields, before anything is looked up.
int checkFields(const TelvarArchiveCompareParam &p)
{
    if (p.get_strategy_type() != kFaceType && p.get_strategy_type() != kPlateType)
        return TelvarError::InvalidParam;
    if (p.get_recognition_type() != kInLibrary && p.get_recognition_type() != kStranger)
        return TelvarError::InvalidParam;
    const float similarity = p.get_similarity();
    if (!std::isfinite(similarity) || similarity < 1 || similarity > 100)
        return TelvarError::InvalidParam;
    if (!validText(p.get_name(), kMaxNameLength, false))
        return TelvarError::InvalidParam;
    for (int flag : {p.get_enable_strategy(), p.get_show_stranger(), p.get_show_stranger_info(),
                     p.get_trigger_stranger_alarm(), p.get_show_compare_info(), p.get_trigger_compare_alarm(),
                     p.get_trigger_expired_alarm(), p.get_trigger_io_alarm(), p.get_trigger_mail_alarm(),
                     p.get_trigger_app_push()})
        if (!isSwitch(flag))
            return TelvarError::InvalidParam;
    if (!oneOf(p.get_associated_cond(), {1, 2, 3}) || !oneOf(p.get_mail_temp_type(), {1, 2, 3})
        || !oneOf(p.get_mask_linkage_cond(), {1, 2, 3}))
        return TelvarError::InvalidParam;
    if (p.get_mail_id() < 0 || (p.get_trigger_mail_alarm() == 1 && p.get_mail_id() == 0))
        return TelvarError::InvalidParam;
    if (p.get_schedule_list().size() > size_t(kMaxPeriods))
        return TelvarError::InvalidParam;
    for (const CompareScheduleItem &s : p.get_schedule_list()) {
        const int start = periodSeconds(s.get_start_time());
        const int end = periodSeconds(s.get_end_time());
        if (s.get_week_day() < 0 || s.get_week_day() > 6 || start < 0 || end < 0 || start >= end)
            return TelvarError::InvalidParam;
    }
    if (p.get_io_output_list().size() > size_t(kMaxPorts))
        return TelvarError::InvalidParam;
    std::set<int> ports;
    for (const CompareIOOutputItem &io : p.get_io_output_list()) {
        if (io.get_port() < 1 || io.get_port() > kMaxPorts || !ports.insert(io.get_port()).second
            || io.get_duration() < 1 || io.get_duration() > 999999 || !isSwitch(io.get_enable()))
            return TelvarError::InvalidParam;
    }
    if (p.get_io_port() != telvar::kUnsetInt && (p.get_io_port() < 0 || p.get_io_port() >= (1 << kMaxPorts)))
        return TelvarError::InvalidParam;
    if (p.get_group_map().size() > size_t(kMaxChannelsPerStrategy))
        return TelvarError::InvalidParam;
    for (const auto &c : p.get_group_map())
        if (c.first.empty() || c.first.size() > 64 || c.second.size() > size_t(kMaxIdsPerRequest))
            return TelvarError::InvalidParam;
    return 0;
}

// The ports of the record against the outputs of the camera's device.
int checkPorts(SimStore &store, const TelvarArchiveCompareParam &p, const TelvarChannel &c)
{
    const TelvarDevice *d = deviceOf(store, c);
    const int outputs = d ? std::min(simDeviceAlarmOutputs(store, *d), kMaxPorts) : 0;
    for (const CompareIOOutputItem &io : p.get_io_output_list())
        if (io.get_port() > outputs)
            return TelvarError::InvalidParam;
    if (p.get_io_port() != telvar::kUnsetInt && p.get_io_port() >= (1 << outputs))
        return TelvarError::InvalidParam;
    return 0;
}

// What one camera holds once the change is made (changed replaces the stored
// record of its id, or joins when new): one stranger strategy, three
// in-library ones, each library in one of them.
int checkCamera(SimStore &store, const std::string &uid, const TelvarArchiveCompareParam &changed)
{
    int stranger = 0;
    int inLibrary = 0;
    std::set<int> used;
    bool repeated = false;
    auto count = [&](const TelvarArchiveCompareParam &p) {
        if (p.get_strategy_type() != changed.get_strategy_type())
            return;
        const auto it = p.get_group_map().find(uid);
        if (it == p.get_group_map().end())
            return;
        if (p.get_recognition_type() == kStranger) {
            ++stranger;
            return;
        }
        ++inLibrary;
        for (int id : std::set<int>(it->second.begin(), it->second.end()))
            repeated = !used.insert(id).second || repeated;
    };
    for (const TelvarArchiveCompareParam *p : strategiesOfCamera(store, uid, changed.get_strategy_type()))
        if (p->get_id() != changed.get_id())
            count(*p);
    count(changed);
    if (stranger > 1 || inLibrary > kMaxInLibrary)
        return TelvarError::StrategyLimit;
    return repeated ? int(TelvarError::LibraryInTwoStrategies) : 0;
}

int strategyPage(int strategyType)
{
    return strategyType == kPlateType ? FunctionPlateStrategy : FunctionFaceStrategy;
}

int libraryPage(int strategyType)
{
    return strategyType == kPlateType ? FunctionPlateLibManage : FunctionFaceLibManage;
}

// The cameras the change names: seen by the user, of the strategy's kind
// unless the stored strategy already holds them, and their libraries.
int checkCameras(SimContext &ctx, const SimScope &scope, const TelvarArchiveCompareParam &in,
                 const TelvarArchiveCompareParam *stored, const TelvarArchiveCompareParam &merged)
{
    for (const auto &c : in.get_group_map()) {
        const TelvarChannel *channel = nullptr;
        if (const int code = scope.channel(c.first, &channel))
            return code;
        const bool held = stored && stored->get_group_map().count(c.first);
        if (!held && !cameraOfKind(ctx.store, *channel, in.get_strategy_type()))
            return TelvarError::InvalidParam;
        for (int id : c.second)
            if (!libraryOfKind(ctx.store, scope, id, in.get_strategy_type()))
                return TelvarError::NoRight;
        if (const int code = checkPorts(ctx.store, merged, *channel))
            return code;
        if (const int code = checkCamera(ctx.store, c.first, merged))
            return code;
    }
    return 0;
}

// A new strategy's checks; its id becomes 0, so that they see no stored
// record of it.
int checkNewStrategy(SimContext &ctx, TelvarArchiveCompareParam &p)
{
    if (const int code = checkFields(p))
        return code;
    if (!simSessionMayOpen(ctx.store, ctx.session, strategyPage(p.get_strategy_type())))
        return TelvarError::NoRight;
    if (p.get_group_map().empty())
        return TelvarError::InvalidParam;
    if (p.get_mail_id() != 0 && !simMailStrategySeen(SimScope(ctx), p.get_mail_id()))
        return TelvarError::NotFound;
    // The id is the server's; 0 until it is written, so that the checks see
    // no stored record of it.
    p.id = 0;
    return checkCameras(ctx, SimScope(ctx), p, nullptr, p);
}

int addStrategy(SimContext &ctx, const TelvarAddFaceCompareParamRequestMessage &req,
                TelvarAddFaceCompareParamResponseMessage &resp)
{
    TelvarArchiveCompareParam p = req.get_param();
    if (const int code = checkNewStrategy(ctx, p))
        return code;
    return simAdd(ctx, kStrategies, p, [&](const TelvarArchiveCompareParam &added) { resp.set_id(added.get_id()); });
}

// A library page's change: libraries added to cameras the strategy holds,
// nothing else.
int extendStrategy(SimContext &ctx, const SimScope &scope, const TelvarArchiveCompareParam &in,
                   TelvarArchiveCompareParam &row)
{
    for (const auto &c : in.get_group_map()) {
        const auto held = row.get_group_map().find(c.first);
        if (held == row.get_group_map().end())
            return TelvarError::NoRight;
        if (const int code = scope.channel(c.first))
            return code;
        const std::set<int> now(c.second.begin(), c.second.end());
        for (int id : held->second)
            if (!now.count(id))
                return TelvarError::NoRight;
        for (int id : now)
            if (std::find(held->second.begin(), held->second.end(), id) == held->second.end()
                && !libraryOfKind(ctx.store, scope, id, row.get_strategy_type()))
                return TelvarError::NoRight;
    }
    for (const auto &c : in.get_group_map())
        row.group_map[c.first] = c.second;
    for (const auto &c : in.get_group_map())
        if (const int code = checkCamera(ctx.store, c.first, row))
            return code;
    return 0;
}

// A change's record: the strategy page's settings with the cameras it names
// (the others keep their libraries), or a library page's libraries added to
// cameras the strategy holds.
int changedStrategy(SimContext &ctx, const TelvarArchiveCompareParam &in, const TelvarArchiveCompareParam *stored,
                    TelvarArchiveCompareParam &row)
{
    const int type = stored->get_strategy_type();
    const SimScope scope(ctx);
    row = *stored;
    if (simSessionMayOpen(ctx.store, ctx.session, strategyPage(type))) {
        if (const int code = checkFields(in))
            return code;
        if (in.get_strategy_type() != type)
            return TelvarError::InvalidParam;
        if (in.get_mail_id() != 0 && in.get_mail_id() != stored->get_mail_id()
            && !simMailStrategySeen(scope, in.get_mail_id()))
            return TelvarError::NotFound;
        // The settings are the request's; the cameras it does not name keep
        // their libraries.
        row = in;
        row.group_map = stored->get_group_map();
        for (const auto &c : in.get_group_map())
            row.group_map[c.first] = c.second;
        if (const int code = checkCameras(ctx, scope, in, stored, row))
            return code;
    } else if (simSessionMayOpen(ctx.store, ctx.session, libraryPage(type))) {
        if (in.get_group_map().size() > size_t(kMaxChannelsPerStrategy))
            return TelvarError::InvalidParam;
        if (const int code = extendStrategy(ctx, scope, in, row))
            return code;
    } else {
        return TelvarError::NoRight;
    }
    return 0;
}

int setStrategy(SimContext &ctx, const TelvarSetFaceCompareParamRequestMessage &req,
                TelvarSetFaceCompareParamResponseMessage &)
{
    const TelvarArchiveCompareParam &in = req.get_param();
    const TelvarArchiveCompareParam *stored = in.get_id() > 0 ? strategies(ctx.store).find(in.get_id()) : nullptr;
    if (!stored)
        return TelvarError::NotFound;
    TelvarArchiveCompareParam row;
    if (const int code = changedStrategy(ctx, in, stored, row))
        return code;
    return simModify(ctx, kStrategies, row);
}

// One save of the strategy editor: adds and changes in list order, each
// checked against what the ones before it wrote, in one transaction; the
// first refusal undoes what the others wrote before the commit, so the
// store keeps none of them.
int saveStrategies(SimContext &ctx, const TelvarSaveFaceCompareParamsRequestMessage &req,
                   TelvarSaveFaceCompareParamsResponseMessage &resp)
{
    const std::vector<TelvarArchiveCompareParam> &params = req.get_params();
    if (params.empty() || params.size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    auto &table = strategies(ctx.store);
    // What each write replaced (none for an add), to undo it.
    std::vector<std::pair<int, std::optional<TelvarArchiveCompareParam>>> written;
    std::vector<int> ids;
    int code = 0;
    int refused = telvar::kUnsetInt;
    ctx.store.transaction([&] {
        for (size_t i = 0; i < params.size() && code == 0; ++i) {
            TelvarArchiveCompareParam row = params[i];
            const TelvarArchiveCompareParam *stored = row.get_id() > 0 ? table.find(row.get_id()) : nullptr;
            if (row.get_id() > 0) {
                code = stored ? changedStrategy(ctx, params[i], stored, row) : int(TelvarError::NotFound);
                if (code == 0) {
                    const TelvarArchiveCompareParam before = *stored;
                    if (table.update(row))
                        written.emplace_back(row.get_id(), before);
                    else
                        code = TelvarError::Failed;
                }
            } else {
                code = checkNewStrategy(ctx, row);
                row.id = telvar::kUnsetInt;
                if (code == 0) {
                    if (table.insert(row) > 0)
                        written.emplace_back(row.get_id(), std::nullopt);
                    else
                        code = TelvarError::Failed;
                }
            }
            if (code == 0)
                ids.push_back(row.get_id());
            else
                refused = int(i);
        }
        if (code == 0)
            return;
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            if (it->second ? !table.update(*it->second) : !table.remove(it->first))
                qWarning() << "sim: comparison strategy" << it->first << "not undone";
        }
    });
    if (code != 0) {
        resp.set_refused_index(refused);
        return code;
    }
    for (const auto &w : written)
        audit(ctx, w.second ? "set comparison strategy" : "add comparison strategy", w.first);
    resp.set_ids(ids);
    return 0;
}

int deleteStrategies(SimContext &ctx, const TelvarDelFaceCompareParamRequestMessage &req,
                     TelvarDelFaceCompareParamResponseMessage &)
{
    const auto &entries = req.get_param_list();
    if (entries.empty() || entries.size() > size_t(kMaxIdsPerRequest))
        return TelvarError::InvalidParam;
    auto &table = strategies(ctx.store);
    const SimScope scope(ctx);
    std::map<int, TelvarArchiveCompareParam> changed;
    for (const DelFaceCompareParam &e : entries) {
        const TelvarArchiveCompareParam *stored = e.get_param_id() > 0 ? table.find(e.get_param_id()) : nullptr;
        if (!stored)
            return TelvarError::NotFound;
        if (!simSessionMayOpen(ctx.store, ctx.session, strategyPage(stored->get_strategy_type())))
            return TelvarError::NoRight;
        if (e.get_channel_uids().empty() || e.get_channel_uids().size() > size_t(kMaxChannelsPerStrategy))
            return TelvarError::InvalidParam;
        auto it = changed.find(stored->get_id());
        if (it == changed.end())
            it = changed.emplace(stored->get_id(), *stored).first;
        for (const std::string &uid : e.get_channel_uids()) {
            if (const int code = scope.channel(uid))
                return code;
            if (!it->second.group_map.erase(uid))
                return TelvarError::NotFound;
        }
    }
    bool ok = true;
    ctx.store.transaction([&] {
        for (const auto &entry : changed) {
            ok = entry.second.get_group_map().empty() ? table.remove(entry.first) : table.update(entry.second);
            if (!ok)
                return;
        }
    });
    if (!ok)
        return TelvarError::Failed;
    for (const auto &entry : changed)
        audit(ctx, entry.second.get_group_map().empty() ? "delete comparison strategy" : "take comparison strategy",
              entry.first);
    return 0;
}

int getStrategies(SimContext &ctx, const TelvarGetFaceCompareParamRequestMessage &req,
                  TelvarGetFaceCompareParamResponseMessage &resp)
{
    if (req.get_user_id() != telvar::kUnsetInt && req.get_user_id() != ctx.session.user.get_id()
        && !ctx.session.isAdmin())
        return TelvarError::NoRight;
    // By the type and library keys; a strategy is listed with the cameras
    // the session sees, when it sees one.
    SimRowQuery query;
    query.oldestFirst = true;
    if (req.get_strategy_type() != telvar::kUnsetInt)
        query.types = std::vector<qint64>{req.get_strategy_type()};
    if (req.get_group_id() != telvar::kUnsetInt)
        query.tags = std::vector<QString>{libraryTag(req.get_group_id())};
    for (TelvarArchiveCompareParam &shown : simListPage(ctx, kStrategies, query).items)
        if (!shown.get_group_map().empty())
            resp.params.push_back(std::move(shown));
    return 0;
}

} // namespace

bool strategyNamesLibrary(SimStore &store, int library)
{
    return !store.idsTagged(simcollection::kFaceCompare, libraryTag(library), 1).empty();
}

void registerStrategyCollection(SimCollectionRegistry &collections)
{
    kStrategies.registerIn(collections);
}

void registerStrategyCore(SimCoreRegistry &core)
{
    // A mail strategy a comparison strategy names stays.
    core.provide(SimMailStrategyHolder{[](SimStore &store, int mailId) {
        return !store.idsTagged(simcollection::kFaceCompare, mailTag(mailId), 1).empty();
    }});
}

void migrateStrategies(SimStore &store)
{
    // Strategies stored before they had settings kept the name, recognition
    // type and similarity in a record of their own and their cameras under
    // another key: all of them compared faces.
    auto &table = strategies(store);
    for (const TelvarArchiveCompareParam &old : table.all()) {
        const QCborMap unknown = old.unknownFields();
        const QLatin1String strategyKey("strategy"), camerasKey("channel_libraries");
        if (!unknown.contains(strategyKey) && !unknown.contains(camerasKey))
            continue;
        QCborMap fields = QCborValue::fromCbor(old.toCbor()).toMap();
        const QCborMap strategy = fields.take(strategyKey).toMap();
        const QCborMap cameras = fields.take(camerasKey).toMap();
        TelvarArchiveCompareParam row;
        if (!row.fromCbor(QCborValue(fields).toCbor()))
            continue;
        if (strategy.contains(QLatin1String("name")))
            row.name = strategy.value(QLatin1String("name")).toString().toStdString();
        row.recognition_type = int(strategy.value(QLatin1String("recognition_type")).toInteger(row.recognition_type));
        row.similarity = float(strategy.value(QLatin1String("similarity")).toDouble(row.similarity));
        if (row.get_strategy_type() == telvar::kUnsetInt)
            row.strategy_type = kFaceType;
        for (auto it = cameras.constBegin(); it != cameras.constEnd(); ++it) {
            std::vector<int> &ids = row.group_map[it.key().toString().toStdString()];
            for (const QCborValue &id : it.value().toArray())
                ids.push_back(int(id.toInteger()));
        }
        if (!table.update(row))
            qWarning() << "sim: comparison strategy" << row.get_id() << "not migrated";
    }
}

void registerStrategyHandlers(SimHandlerRegistry &r)
{
    const SimRight read{SimAccess::SignedIn,
                        {FunctionFaceLibManage, FunctionPlateLibManage, FunctionFaceStrategy, FunctionPlateStrategy}};
    const SimRight change{SimAccess::SignedIn, {FunctionFaceStrategy, FunctionPlateStrategy}};
    r.add<TelvarGetFaceCompareParamRequestMessage, TelvarGetFaceCompareParamResponseMessage>(read, getStrategies);
    r.add<TelvarAddFaceCompareParamRequestMessage, TelvarAddFaceCompareParamResponseMessage>(change, addStrategy);
    r.add<TelvarSetFaceCompareParamRequestMessage, TelvarSetFaceCompareParamResponseMessage>(read, setStrategy);
    r.add<TelvarSaveFaceCompareParamsRequestMessage, TelvarSaveFaceCompareParamsResponseMessage>(change,
                                                                                                saveStrategies);
    r.add<TelvarDelFaceCompareParamRequestMessage, TelvarDelFaceCompareParamResponseMessage>(change,
                                                                                              deleteStrategies);
}

} // namespace simai
