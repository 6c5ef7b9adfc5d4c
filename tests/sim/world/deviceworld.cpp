// The devices' and their recordings' rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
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

// Checks that the devices look like a real installation and agree with what was recorded. Device
// types, devices, recordings and channels are walked in turn; names and models already seen are
// kept in local sets and maps, so a clash shows when the second record comes by. Each check keeps
// the first failure as its text and returns an empty one on success. deviceRules gives them to the
// caller in a list.
QString deviceTypeNamesOnce(SimStore &s)
{
    QString broken;
    QSet<QString> names;
    s.table<TelvarDeviceType>(simcollection::kDeviceType).forEach([&](const TelvarDeviceType &t) {
        const QString name = QString::fromStdString(t.get_device_type_name());
        // Looked up before the insert below, as a type would otherwise meet its own name.
        if (broken.isEmpty() && names.contains(name))
            broken = QStringLiteral("type %1: %2 names two types").arg(t.get_device_type_code()).arg(name);
        names.insert(name);
    });
    // Types whose meaning the pages fix: 13 the thermal camera, 18 the face and plate camera.
    static const std::pair<int, const char *> fixed[] = {{13, "TK_ThermalCamera"}, {18, "TK_FacePlateCamera"}};
    for (const auto &[code, name] : fixed) {
        // The code is the record's key in this table, so a missing type comes back as null and is
        // reported like a wrong name.
        const TelvarDeviceType *t = s.table<TelvarDeviceType>(simcollection::kDeviceType).find(code);
        if (broken.isEmpty() && (!t || t->get_device_type_name() != name))
            broken = QStringLiteral("type %1 is not %2").arg(code).arg(QLatin1String(name));
    }
    return broken;
}

// Wants a MAC address, a model and a name used once. The names are gathered as the walk goes on,
// so of two devices with the same name the later one is reported.
QString devicesLookReal(SimStore &s)
{
    QString broken;
    QSet<QString> names;
    s.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const QString name = QString::fromStdString(d.get_device_name());
        if (!broken.isEmpty())
            return;
        // Tested first, so a device that lacks an address and also has a bad name is reported for
        // the address.
        if (d.get_device_mac().empty() || d.get_device_model().empty())
            broken = name + QStringLiteral(": no MAC or model");
        else if (name.startsWith(QLatin1String("Config")) || names.contains(name))
            broken = name + QStringLiteral(": not a name of a real device");
        names.insert(name);
    });
    return broken;
}

// A model is one kind of device speaking one access protocol, as the copy
// of a device's settings to others of its kind and protocol expects.
QString oneKindAndProtocolPerModel(SimStore &s)
{
    QString broken;
    QHash<QString, QPair<int, int>> seen;
    s.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const QString model = QString::fromStdString(d.get_device_model());
        const QPair<int, int> kind(d.get_device_type_id(), d.get_access_protocol());
        const auto it = seen.constFind(model);
        // Type and protocol are compared as a pair. If a model was seen as type 13 on protocol 1,
        // the same model as type 13 on protocol 2 is reported, though the type agrees.
        if (broken.isEmpty() && it != seen.constEnd() && it.value() != kind)
            broken = QStringLiteral("%1 (%2): model %3 also of type %4 on protocol %5")
                             .arg(QString::fromStdString(d.get_device_name()))
                             .arg(kind.first)
                             .arg(model)
                             .arg(it.value().first)
                             .arg(it.value().second);
        // Writing over the entry changes nothing while the rule holds, since the pair is then
        // equal to the one stored.
        seen.insert(model, kind);
    });
    return broken;
}

// Works out from the recordings what each channel's status should say, then compares: first the
// latest end time by channel uid, then the time and the recording state the channel shows.
QString statusShowsTheRecordings(SimStore &s)
{
    std::map<std::string, std::string> latest;
    s.table<TelvarRecord>(simcollection::kRecord).forEach([&](const TelvarRecord &r) {
        // The times are compared as text, which follows their order only while they share one
        // format with leading zeros. A channel's first recording is compared with an empty text,
        // which sorts before any other, so it wins.
        latest[r.get_channel_uid()] = std::max(latest[r.get_channel_uid()], r.get_end_time());
    });
    // Without recordings every channel would be expected to show nothing, so an empty table is
    // reported at once.
    if (latest.empty())
        return QStringLiteral("no recordings");
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    s.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        const auto it = latest.find(c.get_channel_uid());
        // A channel that was never recorded must show an empty time, not just any old one.
        const std::string recorded = it == latest.end() ? std::string() : it->second;
        const TelvarDevice *d = devices.find(c.get_device_id());
        // Recording is expected only where something was recorded and the device is in state 1. A
        // recorded channel of a device in state 0 must show state 0 but still its latest time.
        const int state = !recorded.empty() && d && d->get_device_state() == 1 ? 1 : 0;
        if (broken.isEmpty() && (c.get_channel_latestRecordTime() != recorded || c.get_channel_recordState() != state))
            broken = QStringLiteral("%1: status says %2, recorded until %3")
                             .arg(QString::fromStdString(c.get_channel_uid()),
                                  QString::fromStdString(c.get_channel_latestRecordTime()), QString::fromStdString(recorded));
    });
    return broken;
}

} // namespace

namespace seedworld {

// A device whose name says "door" is one the access pages show: a door
// controller, a face panel or a terminal at a door.
QString doorsAreAccessDevices(SimStore &s)
{
    QString broken;
    s.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const int type = d.get_device_type_id();
        // The letters may stand anywhere and in any case, so "Front Door" and "Indoor" both count.
        // One of the three capabilities is enough to pass.
        if (broken.isEmpty() && QString::fromStdString(d.get_device_name()).contains(QLatin1String("door"), Qt::CaseInsensitive)
            && !DeviceTypeTable::has(type, DeviceCap::Access) && !DeviceTypeTable::has(type, DeviceCap::FacePanel)
            && !DeviceTypeTable::has(type, DeviceCap::DoorTerminal))
            broken = QStringLiteral("%1 (type %2) is named a door").arg(QString::fromStdString(d.get_device_name())).arg(type);
    });
    return broken;
}

// The checks read the store independently of each other, so the order of the rows carries no
// meaning and a new one can go anywhere.
std::vector<Row> deviceRules()
{
    return {{"each device type has a name of its own", deviceTypeNamesOnce},
            {"devices have real names, MACs and models", devicesLookReal},
            {"one kind and protocol per model", oneKindAndProtocolPerModel},
            {"the device status shows what was recorded", statusShowsTheRecordings},
            {"devices named doors are the access pages' devices", doorsAreAccessDevices}};
}

} // namespace seedworld
