// The alarm area: alarm types and ranks, the alarms raised with what the
// analysis servers found, and their processing. This file holds the rules
// every part reads, the registration and the area; alarm/ the lists and
// searches (queries.cpp), the seed (seed.cpp) and the raising (raise.cpp).

#include "sim/handlers/alarm.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/telvarregister.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/alarmerrors.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/alarm/alarmparts.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/simarea.h"
#include "sim/simcoreregistry.h"
#include "sim/simfilerules.h"
#include "sim/simhandlers.h"
#include "sim/simpicture.h"
#include "sim/simrecords.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <set>

TELVAR_REGISTER_RECORDS(SimAlarmRank, SimAlarmDetail)

Q_LOGGING_CATEGORY(lcSimAlarm, "kelvane.sim.alarm")

namespace simalarm {

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

std::string picturePath(const char *kind, int n)
{
    return QStringLiteral("%1/%2/%3_%4.bmp")
            .arg(kPictureFolder, QLatin1String(kPictureServer), QLatin1String(kind))
            .arg(n)
            .toStdString();
}

int libraryFaceOf(int personId)
{
    return 1 + (personId < 0 ? -personId : personId) % kLibraryFaces;
}
std::string matchedSnapPath(int personId)
{
    return picturePath("snap", libraryFaceOf(personId) + kLibraryFaces);
}
std::string strangerSnapPath(int n)
{
    return picturePath("snap", 1 + (n - 1) % kLibraryFaces);
}

bool seesAlarm(const SimScope &scope, const TelvarAlarmMessage &alarm)
{
    if (alarm.get_device_id() > 0)
        return scope.seesDevice(alarm.get_device_id());
    return scope.seesEverything();
}

int typeFlagOf(SimStore &store, int typeCode)
{
    const TelvarAlarmType *type = store.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
            [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == typeCode; });
    return type ? type->get_type_flag() : telvar::kUnsetInt;
}

// Whether an analysis server matched a person of a library.
bool matchedPerson(const SimAlarmDetail &d)
{
    return d.get_person().get_person_id() > 0 && d.get_snap().get_similarity() >= 0;
}

bool hasDetail(int flag)
{
    return flag == kComparisonFlag || flag == kOverTemperatureFlag || flag == kMaskFlag || flag == kPlateFlag;
}

namespace {

// The indexed keys of a stored alarm: its lists filter on these, in SQLite.
SimRowKeys alarmKeys(const TelvarAlarmMessage &a)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(a.get_alarm_time());
    keys.type = a.get_alarm_type_code();
    keys.status = a.get_alarm_status();
    keys.channel = QString::fromStdString(a.get_uid());
    // As seesAlarm: an alarm of no device is seen only by those who see everything.
    keys.scope = a.get_device_id() > 0 ? a.get_device_id() : 0;
    keys.text = QString::fromStdString(a.get_device_name());
    return keys;
}

// What the alarm searches ask of an alarm's detail: the matched person's
// library, the matched target's library, and whether a person was matched.
SimRowKeys detailKeys(const SimAlarmDetail &d)
{
    SimRowKeys keys;
    if (d.get_person().get_group_id() != telvar::kUnsetInt)
        keys.library = d.get_person().get_group_id();
    if (d.get_archive().get_group_id() != telvar::kUnsetInt)
        keys.otherLibrary = d.get_archive().get_group_id();
    keys.status = matchedPerson(d) ? 1 : 0;
    // A person's diagnoses: by the person, newest first.
    if (simIsConfirmedOverTemperature(d)) {
        keys.type = d.get_person().get_person_id();
        keys.time = QString::fromStdString(d.get_alarm_time());
    }
    return keys;
}

// Whether a user may open one of pages (the user area's rule: the role's
// pages and the user's own grant), for a file rule, which is handed the
// user's scope alone.
bool userMayOpenAny(SimStore &store, int userId, std::initializer_list<int> pages)
{
    const SimCoreRegistry &core = simCore();
    const TelvarUser *user = core.user ? core.user(store, userId) : nullptr;
    if (!user || !core.mayOpen)
        return false;
    const TelvarRole *role = core.role ? core.role(store, user->get_role_id()) : nullptr;
    return std::any_of(pages.begin(), pages.end(),
                       [&](int page) { return core.mayOpen(store, *user, role, page); });
}

// Over-temperature reasons, shared by every operator: a name of 1 to 64
// characters, trimmed, given once; a reason an alarm names stays.
const SimRecords<TelvarOverTemperatureReason> kReasons = [] {
    SimRecords<TelvarOverTemperatureReason> r{simcollection::kOverTempReason};
    r.complete = [](SimContext &ctx, TelvarOverTemperatureReason &reason, const TelvarOverTemperatureReason *) {
        const QString name = QString::fromStdString(reason.get_reason_type_name()).trimmed();
        if (name.isEmpty() || name.size() > kMaxReasonChars)
            return int(TelvarError::InvalidParam);
        reason.set_reason_type_name(name.toStdString());
        const bool taken = kReasons.table(ctx).findFirst([&](const TelvarOverTemperatureReason &other) {
            return other.get_reason_type_name() == reason.get_reason_type_name();
        });
        return taken ? int(TelvarError::AlreadyExists) : 0;
    };
    r.guard = [](SimContext &ctx, const TelvarOverTemperatureReason &reason, const std::set<int> &) {
        const bool used = ctx.store.table<SimAlarmDetail>(simcollection::kAlarmDetail).findFirst(
                [&](const SimAlarmDetail &d) { return d.get_reason_id() == reason.get_id(); });
        return used ? int(TelvarError::OverTempReasonInUse) : 0;
    };
    return r;
}();

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetAlarmTypeListRequestMessage, TelvarGetAlarmTypeListResponseMessage>(
            SimAccess::SignedIn, [](SimContext &ctx, const auto &, auto &resp) {
                resp.set_alarm_types(ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).all());
                return 0;
            });
    // The pages that show and process alarms; the title bar's processing
    // dialog goes with the real-time alarm page.
    const SimRight alarms{SimAccess::SignedIn,
                          {FunctionRealtimeAlarm, FunctionAlarmSearch, FunctionOverTemperatureAlarm,
                           FunctionThermalPreview}};
    registry.add<TelvarGetAlarmRankListRequestMessage, TelvarGetAlarmRankListResponseMessage>(SimAccess::SignedIn,
                                                                                              getRanks);
    registry.add<TelvarListRealAlarmsRequestMessage, TelvarListRealAlarmsResponseMessage>(alarms, listReal);
    // The face-recognition live view leaves out the fevers already processed.
    const SimRight history{SimAccess::SignedIn,
                           {FunctionRealtimeAlarm, FunctionAlarmSearch, FunctionOverTemperatureAlarm,
                            FunctionThermalPreview, FunctionFaceRecognition}};
    registry.add<TelvarListHistoryAlarmsRequestMessage, TelvarListHistoryAlarmsResponseMessage>(history, listHistory);
    // Resets inside are checked per alarm (administrator only).
    registry.add<TelvarUpdateAlarmsRequestMessage, TelvarUpdateAlarmsResponseMessage>(alarms, updateAlarms);
    registry.add<TelvarGetOverTemperatureAlarmRequestMessage, TelvarGetOverTemperatureAlarmResponseMessage>(
            alarms, getOverTemperature);
    registry.add<TelvarGetCompareAlarmRequestMessage, TelvarGetCompareAlarmResponseMessage>(alarms, getCompare);
    registry.add<TelvarGetIntelligentRecognitionAlarmARequestMessage,
                 TelvarGetIntelligentRecognitionAlarmAResponseMessage>(alarms, getMask);
    registry.add<TelvarGetTargetCompareAlarmRequestMessage, TelvarGetTargetCompareAlarmResponseMessage>(alarms,
                                                                                                      getPlates);
    registry.add<TelvarProcessOverTemperatureAlarmRequestMessage, TelvarProcessOverTemperatureAlarmResponseMessage>(
            alarms, processOverTemperature);
    registry.add<TelvarAddOverTemperatureReasonRequestMessage, TelvarAddOverTemperatureReasonResponseMessage>(
            alarms, [](SimContext &ctx, const auto &req, auto &resp) {
                TelvarOverTemperatureReason reason;
                reason.set_reason_type_name(req.get_reason_type_name());
                return simAdd(ctx, kReasons, reason,
                              [&](const TelvarOverTemperatureReason &added) { resp.id = added.get_id(); });
            });
    // A reason type is shared by every operator: only the administrator removes one.
    registry.add<TelvarDeleteOverTemperatureReasonRequestMessage, TelvarDeleteOverTemperatureReasonResponseMessage>(
            SimAccess::Admin, [](SimContext &ctx, const auto &req, auto &resp) {
                return simRemove(ctx, kReasons, {req.get_id()}, [&](const auto &removed) {
                    resp.reason_type_name = removed.front().get_reason_type_name();
                });
            });
    // A picture is seen on an alarm page with an alarm that names it, and on
    // the health archive page with a diagnosis of a person whose library the
    // user sees.
    SimRight pictures = alarms;
    pictures.pages.push_back(FunctionHealthArchive);
    SimFileRule alarmPictures{kPictureFolder, pictures, [](SimStore &store, const SimScope &scope, const QString &name) {
                              const std::string file = name.toStdString();
                              const auto &alarmTable = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
                              const bool alarmPages = userMayOpenAny(store, scope.userId(),
                                                                     {FunctionRealtimeAlarm, FunctionAlarmSearch,
                                                                      FunctionOverTemperatureAlarm,
                                                                      FunctionThermalPreview});
                              const bool healthPage = userMayOpenAny(store, scope.userId(), {FunctionHealthArchive});
                              const auto &persons = store.table<SimAiPerson>(simcollection::kAiPerson);
                              return store.table<SimAlarmDetail>(simcollection::kAlarmDetail)
                                             .findFirst([&](const SimAlarmDetail &d) {
                                                 if (d.get_snap().get_snap_url() != file
                                                     && d.get_person().get_face_url() != file
                                                     && d.get_target().get_picture_url() != file
                                                     && d.get_archive().get_picture_url() != file)
                                                     return false;
                                                 const TelvarAlarmMessage *a = alarmTable.find(d.get_id());
                                                 if (alarmPages && a && seesAlarm(scope, *a))
                                                     return true;
                                                 if (!healthPage || !simIsConfirmedOverTemperature(d)
                                                     || d.get_snap().get_snap_url() != file)
                                                     return false;
                                                 const SimAiPerson *p = persons.find(d.get_person().get_person_id());
                                                 return p && scope.libraryRights(p->get_person().get_archive_group_id());
                                             })
                                      != nullptr;
                          }};
    // What a client may upload here is a scene's picture at most.
    alarmPictures.maxPicture = kSimMaxMapPicture;
    registry.addFileRule(std::move(alarmPictures));
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarAlarmType>(simcollection::kAlarmType);
    collections.addKeyed<TelvarAlarmMessage>(simcollection::kAlarm, 1, alarmKeys);
    collections.add<SimAlarmRank>(simcollection::kAlarmRank);
    collections.addKeyed<SimAlarmDetail>(simcollection::kAlarmDetail, 2, detailKeys);
}

void startArea(SimServer &server)
{
    simAlikeDemoMatches(server.store());
    simFeverishDemoAlarms(server.store());
    simStartAlarmEvents(server);
}

} // namespace

} // namespace simalarm

bool simIsConfirmedOverTemperature(const SimAlarmDetail &detail)
{
    return detail.get_confirm_result() == 2 && simalarm::matchedPerson(detail);
}

std::set<std::pair<int, std::string>> simOverTemperaturePersonDays(SimStore &store)
{
    constexpr int kOverTemperatureCode = 401;
    const auto &alarms = store.table<TelvarAlarmMessage>(simcollection::kAlarm);
    std::set<std::pair<int, std::string>> days;
    store.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        if (a && a->get_alarm_type_code() == kOverTemperatureCode && d.get_person().get_person_id() > 0)
            days.insert({d.get_person().get_person_id(), a->get_alarm_time().substr(0, 10)});
    });
    return days;
}

SimArea simArea_alarm()
{
    SimArea area{"alarm", simalarm::registerHandlers, simalarm::registerCollections, simalarm::seedBase, simalarm::seedDemo,
                 simalarm::registerCore, simalarm::startArea};
    // Version 5 mends the over-temperature readings of what is there
    // (simFeverishDemoAlarms).
    area.seedVersion = 5;
    return area;
}
