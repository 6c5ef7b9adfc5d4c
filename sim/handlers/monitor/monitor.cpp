// The simulator's `monitor` area: the integrated-monitoring screen's own
// requests on other areas' records. The device and snapshot figures of an
// organisation (with everything below it) are read from the devices, the
// alarms' and the structured snapshots' indexed rows of the day, through
// their record headers; the request is accepted, and the figures follow as
// a push to the session that asked (held back while the control action
// "monitor_hold_push" says so). Today's figures of person groups are in
// groupfigures.cpp.

#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/monitormessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/monitor/monitorparts.h"
#include "sim/handlers/orga.h"
#include "sim/records/structsnaprecords.h"
#include "sim/records/alarmcollections.h"
#include "sim/records/controlactions.h"
#include "sim/records/snapcollections.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>

#include <algorithm>
#include <atomic>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A pedestrian's cycling: 2 bicycle, 3 motorcycle.
constexpr qint64 kBicycle = 2;
constexpr qint64 kMotorcycle = 3;

std::atomic<bool> g_pushHeld{false};

int holdPush(SimContext &, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    g_pushHeld = req.get_value() != 0;
    return 0;
}

int clampCount(long long v)
{
    return int(std::min<long long>(v, std::numeric_limits<int>::max()));
}

// The devices of the organisation and everything below it, of the
// organisations the session sees; null when the session does not see it.
std::optional<std::vector<int>> devicesBelow(SimContext &ctx, const SimScope &scope, int orgaId)
{
    const TelvarGroup *top = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(orgaId);
    if (!top || !scope.seesOrga(*top))
        return std::nullopt;
    const auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    std::vector<int> devices;
    ctx.store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
        const TelvarGroup *group = groups.find(d.get_group_id());
        if (group && scope.seesOrga(*group) && SimScope::isWithin(*group, *top))
            devices.push_back(d.get_id());
    });
    return devices;
}

ST_MSGCenterDetectionDevAndSnapStatistics monitorFigures(SimContext &ctx, int orgaId,
                                                         const std::vector<int> &devices, const QDate &day)
{
    ST_MSGCenterDetectionDevAndSnapStatistics figures;
    figures.orga_id = orgaId;
    const auto &deviceTable = ctx.store.table<TelvarDevice>(simcollection::kDevice);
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
        return ctx.store.queryPage(query).totalCount;
    };
    const long long warnings = count(simcollection::kAlarm, std::nullopt, std::nullopt);
    const long long persons = count(simcollection::kStructSnap, std::vector<qint64>{kSimStructPerson}, std::nullopt);
    const long long plates = count(simcollection::kStructSnap, std::vector<qint64>{kSimStructPlate}, std::nullopt);
    const long long cars = count(simcollection::kStructSnap, std::vector<qint64>{kSimStructVehicle}, std::nullopt);
    const long long cycling = count(simcollection::kStructSnap, std::vector<qint64>{kSimStructPerson},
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

void registerHandlers(SimHandlerRegistry &registry)
{
    // The request is accepted, and the figures follow as a push to the session.
    registry.add<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage,
                 TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage>(
            SimRight(SimAccess::SignedIn, FunctionIntegratedMonitoring),
            [](SimContext &ctx, const TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage &req,
               TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &) {
                qInfo().noquote() << "kelvane-sim: monitor" << simLogText(req.toDebugString(), 600);
                if (req.get_user_id() != telvar::kUnsetInt && req.get_user_id() != ctx.session.user.get_id())
                    return int(TelvarError::NoRight);
                const SimScope scope(ctx);
                const std::optional<std::vector<int>> devices = devicesBelow(ctx, scope, req.get_orga_id());
                if (!devices)
                    return int(TelvarError::NoRight);
                auto notice = std::make_shared<TelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage>();
                notice->statistics = monitorFigures(ctx, req.get_orga_id(), *devices, WallClock::currentDate());
                if (!g_pushHeld)
                    ctx.pushAfter(notice);
                return 0;
            });
    simAddControlAction("monitor_hold_push", holdPush);
    registerGroupFigures(registry);
}

} // namespace

SimArea simArea_monitor()
{
    return SimArea{"monitor", registerHandlers, nullptr, nullptr, nullptr};
}
