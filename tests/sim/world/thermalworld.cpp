// Body temperature and thermal imaging: their rules of the demo world.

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

QString thermalDataOnThermalCameras(SimStore &s)
{
    QString broken;
    auto &devices = s.table<TelvarDevice>(simcollection::kDevice);
    auto &channels = s.table<TelvarChannel>(simcollection::kChannel);
    s.table<SimThermalPolicy>(simcollection::kThermalPolicy).forEach([&](const SimThermalPolicy &t) {
        const std::string &uid = t.get_policy().get_channelUID();
        const TelvarChannel *c = channels.findFirst(
                [&](const TelvarChannel &c) { return c.get_channel_uid() == uid; });
        const TelvarDevice *d = c ? devices.find(c->get_device_id()) : nullptr;
        if (broken.isEmpty() && (!d || d->get_device_type_id() != 13))
            broken = QStringLiteral("thermal policy %1 on %2").arg(t.get_id()).arg(QString::fromStdString(uid));
    });
    return broken;
}

} // namespace

namespace seedworld {

// A library person's fever is a confirmed over-temperature of that day: the
// health archive's trend draws the fever days from the faces, its fever
// measurements list the diagnoses, and the two show the same days.
QString feversHaveTheirDiagnosis(SimStore &s)
{
    constexpr int kOverTemperatureCode = 401;
    constexpr double kFever = 37.3;
    auto &alarms = s.table<TelvarAlarmMessage>(simcollection::kAlarm);
    QSet<QPair<int, QString>> diagnosed;
    s.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        if (a && a->get_alarm_type_code() == kOverTemperatureCode && d.get_person().get_person_id() > 0)
            diagnosed.insert({d.get_person().get_person_id(),
                              QString::fromStdString(a->get_alarm_time()).left(10)});
    });
    QString broken;
    int fevers = 0;
    s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
        const TelvarSearchSnapFaceInfo &info = f.get_info();
        if (info.get_archive().get_id() <= 0 || info.get_temperature() < kFever)
            return;
        ++fevers;
        const QString day = QString::fromStdString(info.get_snap_time()).left(10);
        if (broken.isEmpty() && !diagnosed.contains({info.get_archive().get_id(), day}))
            broken = QStringLiteral("face %1: %2 at %3 °C on %4, no over-temperature alarm of that day")
                             .arg(f.get_id())
                             .arg(QString::fromStdString(info.get_archive().get_name()))
                             .arg(info.get_temperature())
                             .arg(day);
    });
    // The archives' persons do have fevers.
    if (broken.isEmpty() && fevers == 0)
        broken = QStringLiteral("no library person has a fever");
    return broken;
}

// A thermal snapshot shows the scene it measured: both its pictures are its
// own, drawn from it, never another area's file.
QString thermalSnapshotsShowTheirOwnPictures(SimStore &s)
{
    QString broken;
    int count = 0;
    s.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &t) {
        ++count;
        for (const bool thermal : {false, true}) {
            const QString name = QString::fromStdString(simthermal::snapPictureName(t, thermal));
            bool drawnThermal = !thermal;
            if (broken.isEmpty()
                && (simthermal::snapOfPicture(s, nullptr, name, &drawnThermal) != s.table<TelvarThermalSnap>(
                            simcollection::kThermalSnap).find(t.get_id()) || drawnThermal != thermal))
                broken = QStringLiteral("thermal snapshot %1 of %2 shows %3")
                                 .arg(t.get_id())
                                 .arg(QString::fromStdString(t.get_channel_uid()), name);
        }
    });
    return count == 0 ? QStringLiteral("no thermal snapshots") : broken;
}

std::vector<Row> thermalRules()
{
    return {{"a library person's fever is diagnosed", feversHaveTheirDiagnosis},
            {"thermal strategies name thermal cameras", thermalDataOnThermalCameras},
            {"thermal snapshots show their own pictures", thermalSnapshotsShowTheirOwnPictures}};
}

} // namespace seedworld
