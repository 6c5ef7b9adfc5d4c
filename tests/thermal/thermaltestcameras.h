#pragma once

// What the thermal tests ask of the demo's thermal cameras: a camera's
// channel as the store holds it, and an area set of one preset whose only
// area is over its alarm on any day.

#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <string>

struct ThermalTestCamera
{
    std::string cmu;
    std::string uid;
    int deviceId = 0;
    int channelId = 0;
};

inline ThermalTestCamera thermalTestCamera(SimFixture &f, const char *device, int number = 1)
{
    ThermalTestCamera c;
    f.sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &x) { return x.get_device_name() == device; });
        if (!d)
            return;
        const TelvarChannel *ch = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [&](const TelvarChannel &x) { return x.get_device_id() == d->get_id() && x.get_channel_number() == number; });
        c.cmu = std::to_string(d->get_cmu_id());
        c.deviceId = d->get_id();
        if (ch) {
            c.uid = ch->get_channel_uid();
            c.channelId = ch->get_id();
        }
    });
    return c;
}

// The alarm of writeHotArea's area: below the coldest the scene gets, at
// two in the morning.
constexpr float kHotAreaAlarm = -20.0f;

// Writes the camera's areas of preset (measure mode 1): one area of that id
// and name whose alarm every figure reaches. The answer's code.
// alarmType 1 compares the highest with the alarm, 0 the spread.
inline int writeHotArea(int handle, const ThermalTestCamera &camera, int preset, int areaId, const char *name,
                        int alarmType = 1)
{
    TelvarThermalArea area;
    area.id = areaId;
    area.name = name;
    area.alarm_switch = 1;
    area.alarm_type = alarmType;
    area.warning_temperature = kHotAreaAlarm - 5.0f;
    area.alarm_temperature = kHotAreaAlarm;
    area.max_alarm_temperature = 80.0f;
    area.emissivity = 0.95f;
    area.distance = 10.0f;
    area.enable = 1;
    area.shape = 4;
    for (const auto &[x, y] : {std::pair<int, int>{100, 100}, {600, 100}, {600, 500}, {100, 500}}) {
        TelvarThermalPoint p;
        p.x = x;
        p.y = y;
        area.points.push_back(p);
    }
    TelvarThermalTemperatureParam set;
    set.mode = 1;
    set.preset = preset;
    set.areas = {area};
    TelvarSetThermalAreaInfoRequestMessage write;
    write.setCmd("set_thermal_area_info");
    write.setCMUID(camera.cmu);
    write.setChannelUid(camera.uid);
    write.setDeviceId(camera.deviceId);
    write.setOperateType(2);
    write.setThermalTemperatureParamList({set});
    TelvarSetThermalAreaInfoResponseMessage written;
    return DAX_SendReqAndRecvResp(handle, write, written);
}
