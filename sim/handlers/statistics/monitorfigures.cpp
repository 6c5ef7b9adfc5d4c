// The monitoring screen's device and snapshot figures.

#include "sim/handlers/statistics/statparts.h"

#include "message/simcontrolmessages.h"
#include "sim/records/controlactions.h"
#include "sim/simrights.h"
#include "util/wallclock.h"
#include "sim/records/snapcollections.h"
#include "sim/store/simrowkeys.h"

#include <atomic>

namespace simstat {

namespace {

constexpr qint64 kStructPerson = 2;
constexpr qint64 kStructPlate = 3;
constexpr qint64 kStructVehicle = 4;
// A pedestrian's cycling: 2 bicycle, 3 motorcycle.
constexpr qint64 kBicycle = 2;
constexpr qint64 kMotorcycle = 3;

std::atomic<bool> g_pushHeld{false};

int holdPush(SimContext &, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    g_pushHeld = req.get_value() != 0;
    return 0;
}

} // namespace

bool monitorPushHeld()
{
    return g_pushHeld;
}

void registerMonitorControl()
{
    simAddControlAction("monitor_hold_push", holdPush);
}

int dashboardRange(Request &q, int chartPage, int unit, const std::string &start, const std::string &end)
{
    if (simSessionMayOpen(q.ctx.store, q.ctx.session, chartPage))
        return 0;
    const QDate today = WallClock::currentDate();
    const std::string day = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    if (unit == 2 && start == today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")).toStdString() && end == day)
        return 0;
    if (unit == 3 && start == day + " 00:00:00" && end.compare(0, day.size(), day) == 0)
        return 0;
    return TelvarError::InvalidParam;
}

ST_MSGCenterDetectionDevAndSnapStatistics monitorFigures(Request &q, int orgaId, const QDate &day)
{
    ST_MSGCenterDetectionDevAndSnapStatistics figures;
    figures.orga_id = orgaId;
    const std::vector<int> devices = devicesOf(q, orgaId, true);
    const auto &deviceTable = q.ctx.store.table<TelvarDevice>(simcollection::kDevice);
    int online = 0;
    for (int id : devices)
        if (const TelvarDevice *d = deviceTable.find(id))
            online += d->get_device_state() == 1 ? 1 : 0;
    figures.online_devices = online;
    figures.offline_devices = int(devices.size()) - online;

    // Counts of the day's index range by kind. An organisation whose
    // subtree holds every device needs no device condition (the usual root
    // of an operator who sees everything); otherwise the subtree's devices
    // narrow the query.
    const bool everyDevice = int(devices.size()) == deviceTable.count();
    const std::vector<qint64> scopes(devices.begin(), devices.end());
    const auto count = [&](const QString &collection, std::optional<std::vector<qint64>> types,
                           std::optional<std::vector<qint64>> flags) -> long long {
        if (devices.empty())
            return 0;
        SimRowQuery query;
        query.collection = collection;
        // From the day's date up to the next day's bare date: below its first
        // time, above every key of the day's (a time key may carry more
        // behind its seconds).
        query.timeFrom = day.toString(QStringLiteral("yyyy-MM-dd"));
        query.timeTo = day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        if (!everyDevice)
            query.scopes = scopes;
        query.types = std::move(types);
        query.flags = std::move(flags);
        query.pageSize = 1;
        return q.ctx.store.queryPage(query).totalCount;
    };
    const long long warnings = count(simcollection::kAlarm, std::nullopt, std::nullopt);
    const long long persons = count(simcollection::kStructSnap, std::vector<qint64>{kStructPerson}, std::nullopt);
    const long long plates = count(simcollection::kStructSnap, std::vector<qint64>{kStructPlate}, std::nullopt);
    const long long cars = count(simcollection::kStructSnap, std::vector<qint64>{kStructVehicle}, std::nullopt);
    const long long cycling = count(simcollection::kStructSnap, std::vector<qint64>{kStructPerson},
                                    std::vector<qint64>{kBicycle, kMotorcycle});
    figures.today_warnings = clampCount(warnings);
    figures.person_snaps = clampCount(persons);
    figures.plate_snaps = clampCount(plates);
    figures.car_snaps = clampCount(cars);
    figures.person_car_snaps = clampCount(cycling);
    // A plate camera's car pass is a vehicle snapshot and a plate read of
    // the same moment: the day's snapshots count it once.
    figures.today_snaps = clampCount(persons + cars);
    return figures;
}

} // namespace simstat
