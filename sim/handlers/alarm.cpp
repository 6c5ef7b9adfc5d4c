// The alarm area: the alarm types, and the alarms raised.

#include "sim/handlers/alarm.h"

#include "dm/alarmrecords.h"
#include "message/orgamessages.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

namespace {

int getAlarmTypes(SimContext &ctx, const TelvarGetAlarmTypeListRequestMessage &,
                  TelvarGetAlarmTypeListResponseMessage &resp)
{
    resp.set_alarm_types(ctx.store.table<TelvarAlarmType>(simcollection::kAlarmType).all());
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetAlarmTypeListRequestMessage, TelvarGetAlarmTypeListResponseMessage>(SimAccess::SignedIn,
                                                                                              getAlarmTypes);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarAlarmType>(simcollection::kAlarmType);
    collections.add<TelvarAlarmMessage>(simcollection::kAlarm);
}

// Alarm types by class: 1 server, 2 device, 3 channel, 4 comparison,
// 5 over-temperature, 6 licence plate, 7 mask.
void seedDemo(SimSeedPlan &plan)
{
    static const struct { int code; const char *name; int flag; } alarmTypes[] = {
        {1, "TK_ServerOffline", 1},        {2, "TK_DiskFull", 1},
        {101, "TK_DeviceOffline", 2},      {102, "TK_DiskError", 2},
        {201, "TK_MotionDetection", 3},    {202, "TK_VideoLoss", 3},
        {203, "TK_VideoTampering", 3},     {204, "TK_LineCrossing", 3},
        {205, "TK_AreaIntrusion", 3},      {206, "TK_AlarmInput", 3},
        {301, "TK_BlacklistComparison", 4}, {302, "TK_StrangerDetected", 4},
        {401, "TK_OverTemperature", 5},    {501, "TK_BlacklistPlate", 6},
        {601, "TK_NoMask", 7},
    };
    std::vector<TelvarAlarmType> &rows = plan.rows<TelvarAlarmType>(simcollection::kAlarmType);
    int alarmTypeId = 0;
    for (const auto &t : alarmTypes) {
        TelvarAlarmType type;
        type.id = ++alarmTypeId;
        type.alarm_type_code = t.code;
        type.alarm_type_name = t.name;
        type.type_flag = t.flag;
        rows.push_back(type);
    }
}

} // namespace

SimArea simArea_alarm()
{
    return {"alarm", registerHandlers, registerCollections, nullptr, seedDemo};
}
