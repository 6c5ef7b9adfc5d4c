// The alarms' rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "dm/maprecords.h"
#include "dm/recordrecords.h"
#include "dm/userrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simarea.h"
#include "sim/handlers/simcollections.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/map.h"
#include "sim/handlers/playback.h"
#include "sim/handlers/server.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/health.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simseed.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QColor>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Checks the seeded alarms against the servers, devices and channels they say they come from. The
// flag of an alarm's type decides what must back it up: 1 asks for a server, 2 for a device alone,
// and any other value, including the -1 used for an unknown code, for a device and one of its
// channels. A second check sets the same alarms against the state of their devices. Both return an
// empty text on success, or one that opens with the label of the first alarm at fault.
int alarmFlag(SimStore &s, int code)
{
    const TelvarAlarmType *t = s.table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
            [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == code; });
    return t ? t->get_type_flag() : -1;
}

// Gives id, code and device name together, so that a failure can be found in the table without a
// second lookup.
QString alarmLabel(const TelvarAlarmMessage &a)
{
    return QStringLiteral("alarm %1 (code %2, %3)").arg(a.get_id()).arg(a.get_alarm_type_code())
            .arg(QString::fromStdString(a.get_device_name()));
}

// Settles the kind of source first, then the device, then whether its type can raise the code, and
// last the channel. Each step returns on failure, so the later ones can rely on what was found. An
// empty alarm table passes.
QString alarmsFromCapableSources(SimStore &s)
{
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    auto &channels = s.table<TelvarChannel>(simcollection::kChannel);
    auto &servers = s.table<TelvarServer>(simcollection::kServer);
    s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        if (!broken.isEmpty())
            return;
        const int flag = alarmFlag(s, a.get_alarm_type_code());
        if (flag == 1) {
            // For a server alarm the uid is the server's; for a channel alarm, further down, the
            // same field must be the channel's.
            const TelvarServer *server = servers.findFirst(
                    [&](const TelvarServer &v) { return v.get_server_uid() == a.get_uid(); });
            // The name the alarm carries must still be the server's, and a positive device id is
            // refused because the source is no device.
            if (!server || server->get_server_name() != a.get_device_name() || a.get_device_id() > 0)
                broken = alarmLabel(a) + QStringLiteral(": a server alarm not naming a server");
            return;
        }
        const TelvarDevice *device = devices.find(a.get_device_id());
        // The alarm repeats its device's name and type, and both must agree with the device found
        // by id. A device renamed in one table only is reported here.
        if (!device || device->get_device_name() != a.get_device_name()
            || device->get_device_type_id() != a.get_device_type_code()) {
            broken = alarmLabel(a) + QStringLiteral(": no such device");
            return;
        }
        // Asked with the type of the stored device, which by now is known to equal the one the
        // alarm carries.
        if (!simDeviceRaises(device->get_device_type_id(), a.get_alarm_type_code())) {
            broken = alarmLabel(a) + QStringLiteral(": type %1 cannot raise it").arg(device->get_device_type_id());
            return;
        }
        if (flag != 2) {
            const TelvarChannel *channel = channels.find(a.get_channel_id());
            // An existing channel is not enough: it must belong to this very device and carry the
            // alarm's uid. Channel 12 of device 5 does not back up an alarm of device 6.
            if (!channel || channel->get_device_id() != device->get_id() || channel->get_channel_uid() != a.get_uid())
                broken = alarmLabel(a) + QStringLiteral(": not a channel of its device");
        }
    });
    return broken;
}

// Any state other than 1 counts as offline, and 101 is the one code such a device may have raised.
// A device in state 0 with a 101 passes; with any other code it is reported.
QString offlineDevicesRaiseOnlyTheirOffline(SimStore &s)
{
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        const TelvarDevice *device = devices.find(a.get_device_id());
        // Alarms without a stored device are passed over here; alarmsFromCapableSources deals with
        // them.
        if (broken.isEmpty() && device && device->get_device_state() != 1 && a.get_alarm_type_code() != 101)
            broken = alarmLabel(a) + QStringLiteral(": raised by an offline device");
    });
    return broken;
}

} // namespace

namespace seedworld {

std::vector<Row> alarmRules()
{
    return {{"every alarm comes from a source that can raise it", alarmsFromCapableSources},
            {"offline devices raise nothing but their going offline", offlineDevicesRaiseOnlyTheirOffline}};
}

} // namespace seedworld
