// The statistics area: stored daily figures per device, person group and
// person, summed up per organisation (with everything below it) on request;
// a week of the demo devices' figures.

#include "sim/handlers/statistics.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/statisticsmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDate>

#include <map>
#include <set>
#include <tuple>

namespace {

enum ObjectKind { Device = 1, Orga = 2, PersonGroup = 3, Person = 4, Channel = 5 };

struct Query
{
    const char *kind;    // the stored figures counted
    ObjectKind askedFor; // what the request's object ids are
};

int answer(SimContext &ctx, const Query &q, const TelvarStatisticsRequestMessage &req,
           TelvarStatisticsResponseMessage &resp)
{
    const SimScope scope(ctx);
    const auto &groups = ctx.store.table<TelvarGroup>(simcollection::kGroup);
    const auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    const auto &channels = ctx.store.table<TelvarChannel>(simcollection::kChannel);
    // The organisations the session sees.
    std::set<int> orgas;
    groups.forEach([&](const TelvarGroup &g) {
        if (scope.seesOrga(g))
            orgas.insert(g.get_id());
    });
    auto deviceVisible = [&](int id) { return scope.seesDevice(id); };
    // The object a stored device figure counts for, or 0 when it is out of the query.
    std::set<int> asked(req.get_object_ids().begin(), req.get_object_ids().end());
    for (int id : asked) {
        const bool allowed = q.askedFor == Device ? deviceVisible(id)
                : q.askedFor == Orga              ? orgas.count(id) > 0
                : q.askedFor == Channel           ? scope.seesChannel(id)
                                                  : true; // person groups and persons: every signed-in user's
        if (!allowed)
            return TelvarError::NoRight;
    }
    auto ownerOf = [&](const TelvarStatisticsItem &f) -> int {
        if (q.askedFor == PersonGroup || q.askedFor == Person)
            return f.get_object_kind() == q.askedFor && (asked.empty() || asked.count(f.get_object_id())) ? f.get_object_id() : 0;
        if (f.get_object_kind() != Device || !deviceVisible(f.get_object_id()))
            return 0;
        const TelvarDevice *d = devices.find(f.get_object_id());
        if (q.askedFor == Device)
            return asked.empty() || asked.count(d->get_id()) ? d->get_id() : 0;
        if (q.askedFor == Channel) {
            // Device figures count for the device's first channel.
            const TelvarChannel *c = channels.findFirst([&](const TelvarChannel &ch) { return ch.get_device_id() == d->get_id(); });
            return c && (asked.empty() || asked.count(c->get_id())) ? c->get_id() : 0;
        }
        const TelvarGroup *at = groups.find(d->get_group_id());
        if (!at)
            return 0;
        // The asked organisation that holds the device, itself or above it.
        for (int id : asked.empty() ? orgas : asked) {
            const TelvarGroup *g = groups.find(id);
            if (g && SimScope::isWithin(*at, *g) && (!asked.empty() || g->get_id() == at->get_id()))
                return id;
        }
        return 0;
    };
    std::map<std::tuple<int, std::string, int>, TelvarStatisticsItem> sums;
    const std::set<int> types(req.get_type_codes().begin(), req.get_type_codes().end());
    ctx.store.table<TelvarStatisticsItem>(simcollection::kStatistics).forEach([&](const TelvarStatisticsItem &f) {
        if (f.get_kind() != q.kind || (!types.empty() && !types.count(f.get_type_code())))
            return;
        if ((!req.get_begin_time().empty() && f.get_day() < req.get_begin_time().substr(0, 10))
            || (!req.get_end_time().empty() && f.get_day() > req.get_end_time().substr(0, 10)))
            return;
        const int owner = ownerOf(f);
        if (owner == 0)
            return;
        const std::string day = req.get_sum_days() ? std::string() : f.get_day();
        TelvarStatisticsItem &sum = sums[{owner, day, f.get_type_code()}];
        if (sum.get_count() == 0 && sum.get_value() == 0.0) {
            sum.set_kind(f.get_kind());
            sum.set_object_kind(q.askedFor);
            sum.set_object_id(owner);
            sum.set_day(day);
            sum.set_type_code(f.get_type_code());
            if (q.askedFor == Orga)
                sum.set_object_name(groups.find(owner)->get_group_name());
            else if (q.askedFor == Device)
                sum.set_object_name(devices.find(owner)->get_device_name());
            else
                sum.set_object_name(f.get_object_name());
        }
        sum.set_count(sum.get_count() + f.get_count());
        // Temperatures keep the highest; other values add up.
        sum.set_value(q.kind == std::string("temperature") ? std::max(sum.get_value(), f.get_value())
                                                           : sum.get_value() + f.get_value());
    });
    for (auto &entry : sums)
        resp.items.push_back(entry.second);
    return 0;
}

template<class Req, class Resp>
void add(SimHandlerRegistry &registry, Query q)
{
    registry.add<Req, Resp>(SimAccess::SignedIn, [q](SimContext &ctx, const Req &req, Resp &resp) {
        return answer(ctx, q, req, resp);
    });
}

#define KELVANE_STATISTICS(Stem, kind, objects) \
    add<Telvar##Stem##RequestMessage, Telvar##Stem##ResponseMessage>(registry, Query{kind, objects})

void registerHandlers(SimHandlerRegistry &registry)
{
    KELVANE_STATISTICS(GetAlarmStatisticsOfDevice, "alarm", Device);
    KELVANE_STATISTICS(GetAlarmStatisticsOfDevices, "alarm", Device);
    KELVANE_STATISTICS(GetAlarmStatisticsOfOrga, "alarm", Orga);
    KELVANE_STATISTICS(GetAlarmStatisticsOfOrgas, "alarm", Orga);
    KELVANE_STATISTICS(GetDevStatusStatisticsAndSnapInfoStatisticsOfOrga, "snap", Orga);
    KELVANE_STATISTICS(GetOnlineStatisticsOfDevice, "online", Device);
    KELVANE_STATISTICS(GetOnlineStatisticsOfDevices, "online", Device);
    KELVANE_STATISTICS(GetOnlineStatisticsOfOrga, "online", Orga);
    KELVANE_STATISTICS(GetOnlineStatisticsOfOrgas, "online", Orga);
    KELVANE_STATISTICS(GetSnapDetailSamples, "snap", Device);
    KELVANE_STATISTICS(GetSnapSamples, "snap", Device);
    KELVANE_STATISTICS(GetTempAlarmHandleStatisticsOfOrga, "temperature_handle", Orga);
    KELVANE_STATISTICS(GetTempStatisticsDistributionOfGroups, "temperature", PersonGroup);
    KELVANE_STATISTICS(GetTempStatisticsDistributionOfOrgas, "temperature", Orga);
    KELVANE_STATISTICS(GetTempAlarmHandleStatisticsOfOrgaChns, "temperature_handle", Channel);
    KELVANE_STATISTICS(GetTemperatureStatisticsOfGroup, "temperature", PersonGroup);
    KELVANE_STATISTICS(GetTemperatureStatisticsOfGroups, "temperature", PersonGroup);
    KELVANE_STATISTICS(GetTemperatureStatisticsOfPerson, "temperature", Person);
    KELVANE_STATISTICS(GetTemperatureStatisticsOfPersons, "temperature", Person);
    KELVANE_STATISTICS(GetSnapDetailSamplesOfOrga, "snap", Orga);
    KELVANE_STATISTICS(GetSnapDetailSamplesOfOrgas, "snap", Orga);
}

#undef KELVANE_STATISTICS

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarStatisticsItem>(simcollection::kStatistics);
}

// A week of daily figures per device of the plan; the days run up to today so
// the statistics pages show something whatever the day.
void seedDemo(SimSeedPlan &plan)
{
    std::vector<TelvarStatisticsItem> &figures = plan.rows<TelvarStatisticsItem>(simcollection::kStatistics);
    const QDate today = QDate::currentDate();
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        for (int back = 6; back >= 0; --back) {
            const std::string day = today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
            // Deterministic but uneven counts.
            const int seed = d.id * 7 + back * 3;
            for (int type : {201, 204}) {
                TelvarStatisticsItem f;
                f.kind = "alarm";
                f.object_id = d.id;
                f.object_name = d.device_name;
                f.day = day;
                f.type_code = type;
                f.count = (seed + type) % 9;
                figures.push_back(f);
            }
            TelvarStatisticsItem online;
            online.kind = "online";
            online.object_id = d.id;
            online.object_name = d.device_name;
            online.day = day;
            online.type_code = d.device_state == 1 ? 1 : 0;
            online.count = 1;
            online.value = d.device_state == 1 ? 1440 - seed % 60 : seed % 200;
            figures.push_back(online);
            for (int snapKind : {1, 2, 3}) {
                TelvarStatisticsItem snap;
                snap.kind = "snap";
                snap.object_id = d.id;
                snap.object_name = d.device_name;
                snap.day = day;
                snap.type_code = snapKind;
                snap.count = (seed * snapKind) % 40;
                figures.push_back(snap);
            }
            if (d.device_type_id == 18) { // thermal cameras
                for (int over : {0, 1}) {
                    TelvarStatisticsItem t;
                    t.kind = "temperature";
                    t.object_id = d.id;
                    t.object_name = d.device_name;
                    t.day = day;
                    t.type_code = over;
                    t.count = over ? seed % 4 : 20 + seed % 30;
                    t.value = over ? 37.6 + (seed % 10) / 10.0 : 36.2 + (seed % 8) / 10.0;
                    figures.push_back(t);
                }
                TelvarStatisticsItem handled;
                handled.kind = "temperature_handle";
                handled.object_id = d.id;
                handled.object_name = d.device_name;
                handled.day = day;
                handled.type_code = 1;
                handled.count = seed % 4;
                figures.push_back(handled);
            }
        }
    }
}

} // namespace

SimArea simArea_statistics()
{
    return {"statistics", registerHandlers, registerCollections, nullptr, seedDemo};
}
