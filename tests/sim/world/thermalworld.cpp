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
#include "sim/simdemorates.h"
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QColor>
#include <algorithm>
#include <cmath>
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

// What a person's skin reads at a camera: from a cold face to a high fever.
constexpr double kBodyLowest = 34.5;
constexpr double kBodyHighest = 38.5;
constexpr double kFever = 37.3;

QString bodyReading(double t)
{
    return t < kBodyLowest || t > kBodyHighest ? QStringLiteral("%1 °C").arg(t) : QString();
}

// Fevers are rare: at most one face in twenty.
QString feversAreRare(SimStore &s)
{
    int measured = 0, fevers = 0;
    s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
        const double t = f.get_info().get_temperature();
        measured += t > 0.0 ? 1 : 0;
        fevers += t >= kFever ? 1 : 0;
    });
    if (measured == 0 || fevers == 0)
        return QStringLiteral("%1 faces measured, %2 fevers").arg(measured).arg(fevers);
    return fevers * 20 > measured ? QStringLiteral("%1 fevers among %2 faces").arg(fevers).arg(measured) : QString();
}

// The over-temperature alarms of a person (a measurement area's read a
// thing), by the codes of the over-temperature class.
std::set<int> overTemperatureCodes(SimStore &s)
{
    std::set<int> codes;
    s.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
        if (t.get_type_flag() == 5)
            codes.insert(t.get_alarm_type_code());
    });
    return codes;
}

// Fevers come at the demo table's rate: each past day of the last week
// raises about as many over-temperature alarms of persons as the table's
// fevers of its hours, give or take three and a quarter.
QString feversFollowTheTable(SimStore &s)
{
    const std::set<int> codes = overTemperatureCodes(s);
    std::map<QDate, int> raised;
    s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        if (codes.count(a.get_alarm_type_code()) && a.get_area_id() <= 0)
            raised[QDate::fromString(QString::fromStdString(a.get_alarm_time()).left(10), Qt::ISODate)] += 1;
    });
    const QDate today = seedworld::seededAt().date();
    for (int back = 1; back <= 6; ++back) {
        const QDate day = today.addDays(-back);
        double expected = 0.0;
        for (int h = 0; h < 24; ++h)
            expected += simDemoRate(SimDemoKind::Fevers, QDateTime(day, QTime(h, 0)));
        const int count = raised.count(day) ? raised[day] : 0;
        if (std::abs(count - expected) > 3.0 + expected / 4.0)
            return QStringLiteral("%1 fevers raised on %2, the table %3")
                    .arg(count).arg(day.toString(Qt::ISODate)).arg(expected);
    }
    return QString();
}

} // namespace

namespace seedworld {

// A face reads a fever only when it raised its camera's over-temperature
// alarm, or when it is a library person's later reading of a day whose
// fever raised one naming them: a face of the crowd, or a person matched to
// a staff name (a recorder's person too), otherwise reads a body's usual
// range.
QString feverFacesRaisedTheirAlarm(SimStore &s)
{
    const std::set<int> codes = overTemperatureCodes(s);
    const auto &alarms = s.table<TelvarAlarmMessage>(simcollection::kAlarm);
    std::set<std::pair<int, std::string>> diagnosed; // person, day
    s.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        if (a && codes.count(a->get_alarm_type_code()) && d.get_person().get_person_id() > 0)
            diagnosed.insert({d.get_person().get_person_id(), a->get_alarm_time().substr(0, 10)});
    });
    QString broken;
    s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
        const TelvarSearchSnapFaceInfo &info = f.get_info();
        if (!broken.isEmpty() || info.get_temperature() < kFever)
            return;
        const TelvarAlarmMessage *own = alarms.find(info.get_alarm_id());
        if (own && codes.count(own->get_alarm_type_code()) && own->get_uid() == info.get_channel_uid())
            return;
        if (info.get_archive().get_id() > 0
            && diagnosed.count({info.get_archive().get_id(), info.get_snap_time().substr(0, 10)}))
            return;
        broken = QStringLiteral("face %1 at %2, %3: %4 °C (mask %5) without its over-temperature alarm")
                         .arg(f.get_id())
                         .arg(QString::fromStdString(info.get_channel_uid()),
                              info.get_archive().get_id() > 0 ? QString::fromStdString(info.get_archive().get_name())
                                                              : QStringLiteral("a stranger"))
                         .arg(info.get_temperature())
                         .arg(info.get_mask());
    });
    // A recorder's face carries no alarm of its own: it never reads a fever.
    s.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &f) {
        if (broken.isEmpty() && f.get_info().get_temperature() >= kFever)
            broken = QStringLiteral("recorder face %1 of %2: %3 °C")
                             .arg(f.get_id())
                             .arg(QString::fromStdString(f.get_info().get_person_name()))
                             .arg(f.get_info().get_temperature());
    });
    return broken;
}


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

// Every reading of a person (a face, a recorder's face, a person checked, an
// alarm's face and its handler's measurement) lies in a body's range.
QString readingsOfPeopleInABodysRange(SimStore &s)
{
    QString broken;
    const auto check = [&](const QString &what, double t) {
        if (broken.isEmpty() && t > 0.0 && !bodyReading(t).isEmpty())
            broken = what + QStringLiteral(" reads ") + bodyReading(t);
    };
    s.table<SimFaceSnap>(simcollection::kFaceSnap).forEach([&](const SimFaceSnap &f) {
        check(QStringLiteral("face %1").arg(f.get_id()), f.get_info().get_temperature());
    });
    s.table<SimNvrFaceSnap>(simcollection::kNvrFaceSnap).forEach([&](const SimNvrFaceSnap &f) {
        check(QStringLiteral("recorder face %1").arg(f.get_id()), f.get_info().get_temperature());
    });
    s.table<TelvarThermalSnap>(simcollection::kThermalSnap).forEach([&](const TelvarThermalSnap &t) {
        check(QStringLiteral("thermal check %1").arg(t.get_id()), t.get_max_temperature());
    });
    auto &alarms = s.table<TelvarAlarmMessage>(simcollection::kAlarm);
    s.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        const TelvarAlarmMessage *a = alarms.find(d.get_id());
        // A measurement area's alarm reads a thing, not a person.
        if (a && a->get_area_id() > 0)
            return;
        check(QStringLiteral("alarm %1's face").arg(d.get_id()), d.get_snap().get_temperature());
        check(QStringLiteral("alarm %1's handler").arg(d.get_id()), d.get_actual_temperature());
    });
    return broken;
}

// An over-temperature alarm of a person was raised by a fever, and a handler
// who confirmed it measured one.
QString overTemperatureAlarmsReadAFever(SimStore &s)
{
    constexpr int kOverTemperatureFlag = 5;
    std::set<int> codes;
    s.table<TelvarAlarmType>(simcollection::kAlarmType).forEach([&](const TelvarAlarmType &t) {
        if (t.get_type_flag() == kOverTemperatureFlag)
            codes.insert(t.get_alarm_type_code());
    });
    auto &details = s.table<SimAlarmDetail>(simcollection::kAlarmDetail);
    QString broken;
    int alarms = 0;
    s.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
        if (!broken.isEmpty() || !codes.count(a.get_alarm_type_code()) || a.get_area_id() > 0)
            return;
        ++alarms;
        const SimAlarmDetail *d = details.find(a.get_id());
        const double read = d ? d->get_snap().get_temperature() : 0.0;
        if (read < kFever || read > kBodyHighest)
            broken = QStringLiteral("over-temperature alarm %1 reads %2 °C").arg(a.get_id()).arg(read);
        else if (d->get_confirm_result() == 2 && d->get_actual_temperature() < kFever)
            broken = QStringLiteral("over-temperature alarm %1 confirmed at %2 °C").arg(a.get_id()).arg(d->get_actual_temperature());
    });
    return broken.isEmpty() && alarms == 0 ? QStringLiteral("no over-temperature alarm") : broken;
}

std::vector<Row> thermalRules()
{
    return {{"a library person's fever is diagnosed", feversHaveTheirDiagnosis},
            {"thermal strategies name thermal cameras", thermalDataOnThermalCameras},
            {"thermal snapshots show their own pictures", thermalSnapshotsShowTheirOwnPictures},
            {"readings of people lie in a body's range", readingsOfPeopleInABodysRange},
            {"fevers are rare", feversAreRare},
            {"fevers follow the table", feversFollowTheTable},
            {"a fever face raised its alarm", feverFacesRaisedTheirAlarm},
            {"an over-temperature alarm reads a fever", overTemperatureAlarmsReadAFever}};
}

} // namespace seedworld
