/*
 * Flattens two kinds of search result into the one snapshot target type. Both overloads copy field
 * by field into a fresh value and keep no state. The search snapshot overload also derives the
 * temperature marks and looks up the device type in the session's channel and device cache, so its
 * result depends on what that cache holds at the time of the call.
 */
#include "alarm/alarmrecords.h"

#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

namespace {
// Recorders and boxes: their channels carry their cameras' kinds.
bool isRecorderType(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::ChannelKinds);
}
} // namespace

namespace alarmrecords {

TelvarSnapTargetSource targetOf(const SnapTargetDetail &d)
{
    TelvarSnapTargetSource t;
    t.server_uid = d.server_uid;
    t.snap_url = d.snap_url;
    t.second_url = d.second_url;
    t.channel_uid = d.channel_uid;
    t.snap_time = d.snap_time;
    t.attr1 = 0;
    t.attr2 = d.attr2;
    t.attr3 = d.attr3;
    t.attr4 = d.attr4;
    t.attr5 = d.attr5;
    t.alarm_id = d.alarm_id;
    t.attr7 = 1;
    t.temperature_flag = d.temperature_flag;
    t.temperature = d.temperature;
    t.temperature_state = d.temperature_state;
    t.temperature_valid = d.temperature_valid;
    t.extra_text2 = d.extra_text2;
    // A reading above zero overrides the two copied marks: 36.5 with temperature_flag 0 leaves
    // here with flag 1 and valid true. At 0 or below, the copied marks stand.
    if (d.temperature > 0) {
        t.temperature_valid = true;
        t.temperature_flag = 1;
    }
    if (const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(d.channel_uid))) {
        // Both lookups may find nothing, and device_type then stays as constructed.
        if (const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id()))
            t.device_type = isRecorderType(device->get_device_type_id()) ? channel->get_channel_type_id()
                                                                         : device->get_device_type_id();
    }
    return t;
}

// The row splits its data: identity and time come from get_alarm(), pictures and temperature from
// get_snap(). Fields not assigned here keep their constructed values.
TelvarSnapTargetSource targetOf(const OverTemperatureAlarmRecord &row)
{
    TelvarSnapTargetSource t;
    t.server_uid = row.get_server_uid();
    t.snap_url = row.get_snap().get_snap_url();
    t.second_url = row.get_snap().get_second_url();
    t.channel_uid = row.get_alarm().get_uid();
    t.alarm_id = row.get_alarm().get_id();
    t.temperature_flag = row.get_snap().get_temperature_flag();
    t.temperature = row.get_snap().get_temperature();
    t.temperature_state = row.get_snap().get_temperature_state();
    t.temperature_valid = row.get_snap().get_temperature_valid();
    t.extra_text2 = row.get_snap().get_extra_text2();
    t.snap_time = row.get_alarm().get_alarm_time();
    return t;
}

} // namespace alarmrecords
