/*
 * Counts the faces measured today for an organisation, and switches and reports the alarm outputs
 * of a camera's device. Clearing the totals deletes no faces: it stores a time for each
 * organisation, and later statistics requests of the same day count from that time on. The output
 * requests first resolve the channel they name to its device, checking the caller's right on the
 * way, and then work on that device's outputs. The demo seeding gives two cameras their outputs,
 * one of which refuses to switch.
 */
#include "sim/handlers/thermal/screening.h"
#include "sim/handlers/thermal/thermalchanneluses.h"

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "dm/pageids.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/records/linkagerecords.h"
#include "sim/records/snaprecords.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simsession.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>

#include <algorithm>
#include <set>

namespace {

// Shared by the four requests registered below. The two output requests also need the IO right to
// the channel, which ioDevice checks.
const SimRight kScreening{SimAccess::SignedIn, FunctionTempScreening};

// The rows of a collection the query keeps, counted from the keys' indexes.
int countOf(SimStore &store, const SimRowQuery &query)
{
    // Sums whatever groups the store returns, so no matching rows gives 0.
    int total = 0;
    for (const SimRowCount &c : store.countRows(query, SimRowGrouping()))
        total += int(c.count);
    return total;
}

// The devices of the organisation and every one below it, of those the
// scope sees.
std::vector<qint64> devicesWithin(const SimScope &scope, const TelvarGroup &top)
{
    std::vector<qint64> orgas;
    // Both conditions matter: a user who sees just part of the tree under top gets the totals of
    // that part, so two users can get different figures for the same organisation.
    scope.store().table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
        if (SimScope::isWithin(g, top) && scope.seesOrga(g))
            orgas.push_back(g.get_id());
    });
    return simDeviceIdsOfOrgas(scope.store(), std::move(orgas));
}

// Today's measured faces of the devices in one collection: in all, over
// temperature and without a mask. A day's totals are counted from the
// faces' screening tags of each device and day alone; after a clear by
// hand that day, from the faces taken since, found by time and device.
void addTotals(SimStore &store, const QString &collection, const std::vector<qint64> &devices, const QString &day,
               const QString &from, TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage &resp)
{
    // states holds four tags per device in the order of devices, over and noMask one each. The
    // batches below slice the lists by this layout, so changing the number of states means
    // changing the factor 4 there too. With devices 10 and 20, device 20 owns states[4] to
    // states[7], over[1] and noMask[1].
    std::vector<QString> states, over, noMask;
    for (const qint64 device : devices) {
        for (int state = 0; state <= 3; ++state)
            states.push_back(simScreeningStateTag(day, device, state));
        over.push_back(simScreeningStateTag(day, device, 1));
        noMask.push_back(simScreeningNoMaskTag(day, device));
    }
    // from is the bare day only when no clear applies. A clear time has the hour appended, so it
    // differs and goes to the queries below.
    if (from == day) {
        // The over tags are not added here because they are already among states, as state 1.
        std::vector<QString> tags = states;
        tags.insert(tags.end(), noMask.begin(), noMask.end());
        const std::set<QString> overTags(over.begin(), over.end());
        const std::set<QString> noMaskTags(noMask.begin(), noMask.end());
        for (const auto &[tag, count] : store.countTagged(collection, tags)) {
            // Mask tags count towards no_mask alone. The total comes from the state tags, and
            // adding both would count a face without a mask twice.
            if (noMaskTags.count(tag)) {
                resp.no_mask += int(count);
                continue;
            }
            resp.total += int(count);
            if (overTags.count(tag))
                resp.over_temperature += int(count);
        }
        return;
    }
    // A few devices a query, within SQLite's bound on a statement's parameters.
    constexpr size_t kDevicesAQuery = 100;
    // The largest query carries 100 scopes and 400 state tags. With 250 devices the rounds start
    // at 0, 100 and 200; the last has n = 50 and takes states[800] to states[999]. Without devices
    // no query runs and the totals stay as they are.
    for (size_t first = 0; first < devices.size(); first += kDevicesAQuery) {
        const size_t n = std::min(kDevicesAQuery, devices.size() - first);
        SimRowQuery query;
        query.collection = collection;
        query.scopes = std::vector<qint64>(devices.begin() + long(first), devices.begin() + long(first + n));
        query.timeFrom = from;
        // The tilde sorts after the space and the digits, so this upper bound takes in every
        // "yyyy-MM-dd hh:mm:ss" of the day.
        query.timeTo = day + QLatin1Char('~');
        query.tags = std::vector<QString>(states.begin() + long(4 * first), states.begin() + long(4 * (first + n)));
        resp.total += countOf(store, query);
        query.tags = std::vector<QString>(over.begin() + long(first), over.begin() + long(first + n));
        resp.over_temperature += countOf(store, query);
        query.tags = std::vector<QString>(noMask.begin() + long(first), noMask.begin() + long(first + n));
        resp.no_mask += countOf(store, query);
    }
}

// When an organisation's totals of today start, "yyyy-MM-dd hh:mm:ss"
// (the day's start unless cleared by hand today).
QString clearedKey(int orgaId)
{
    // The key names no user, so one user's clear shows in the totals of everyone who asks about
    // that organisation.
    return QStringLiteral("screening_totals_from/") + QString::number(orgaId);
}

QString totalsFrom(SimStore &store, int orgaId, const QString &today)
{
    // The prefix test makes a clear lapse by itself at midnight: a time stored yesterday does not
    // start with today's date, and the whole day counts again.
    const QString cleared = store.meta(clearedKey(orgaId));
    return cleared.startsWith(today) ? cleared : today;
}

// Marks every organisation the user sees. As statistics reads just the mark of the organisation
// asked for, a parent this user does not see goes on counting the faces from before the clear.
int clearTotals(SimContext &ctx, const TelvarClearTemperatureSnapTotalsEachDayRequestMessage &,
                TelvarClearTemperatureSnapTotalsEachDayResponseMessage &resp)
{
    // Read once so that all organisations get the same second. The text must begin with the date
    // in the form statistics builds, or totalsFrom would ignore it.
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const SimScope scope(ctx);
    std::vector<int> orgas;
    ctx.store.table<TelvarGroup>(simcollection::kGroup).forEach([&](const TelvarGroup &g) {
        if (scope.seesOrga(g))
            orgas.push_back(g.get_id());
    });
    bool written = true;
    // setMeta stands left of the && so that the remaining organisations are still written after
    // one has failed.
    ctx.store.transaction([&] {
        for (const int id : orgas)
            written = ctx.store.setMeta(clearedKey(id), now) && written;
    });
    if (!written)
        return TelvarError::Failed;
    resp.cleared = int(orgas.size());
    qInfo().noquote() << "sim: screening totals cleared for" << orgas.size() << "organisations by user"
                      << ctx.session.user.get_id();
    return 0;
}

int statistics(SimContext &ctx, const TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage &req,
               TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage &resp)
{
    if (req.get_user_id() != ctx.session.user.get_id())
        return TelvarError::NoRight;
    const int type = req.get_statistics_type();
    // This range check relies on Platform being the lowest value of the enum and All the highest.
    if (type < QueryTempSnapStatisticsPlatform || type > QueryTempSnapStatisticsAll)
        return TelvarError::InvalidParam;
    // Only today, as the page asks it.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Compared as text, so a value with a time of day appended is refused even when it falls on
    // today.
    if (QString::fromStdString(req.get_start_time()) != today || QString::fromStdString(req.get_end_time()) != today)
        return TelvarError::InvalidParam;
    const SimScope scope(ctx);
    if (const int code = scope.orga(req.get_orga_id()))
        return code;
    const TelvarGroup *top = ctx.store.table<TelvarGroup>(simcollection::kGroup).find(req.get_orga_id());
    if (!top)
        return TelvarError::NoRight;
    const std::vector<qint64> devices = devicesWithin(scope, *top);
    const QString from = totalsFrom(ctx.store, top->get_id(), today);
    // Each condition excludes just the other source's type, so All passes both and the two
    // collections add up in the same response.
    if (type != QueryTempSnapStatisticsNvr)
        addTotals(ctx.store, simcollection::kFaceSnap, devices, today, from, resp);
    if (type != QueryTempSnapStatisticsPlatform)
        addTotals(ctx.store, simcollection::kNvrFaceSnap, devices, today, from, resp);
    return 0;
}

bool online(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

// The device whose outputs a request names by one of its channels, for a
// user with the channel's IO right; a device id given must be that device.
int ioDevice(SimContext &ctx, const std::string &channelUid, int deviceId, const TelvarDevice **device)
{
    if (channelUid.empty() || channelUid.size() > 128)
        return TelvarError::InvalidParam;
    const TelvarChannel *channel = nullptr;
    if (const int code = simChannelRight(ctx, channelUid, simuse::Io, &channel))
        return code;
    *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    // kUnsetInt means that no device id was given. Callers may use *device only after a return of
    // 0, since it can be null after an error.
    if (!*device || (deviceId != telvar::kUnsetInt && deviceId != (*device)->get_id()))
        return TelvarError::InvalidParam;
    return 0;
}

int setIoOutput(SimContext &ctx, const TelvarSetIoOutputParamRequestMessage &req,
                TelvarSetIoOutputParamResponseMessage &resp)
{
    // Exactly one entry is accepted, which also makes the front() below valid.
    if (req.get_io_output_list().size() != 1)
        return TelvarError::InvalidParam;
    const TelvarDevice *device = nullptr;
    if (const int code = ioDevice(ctx, req.get_channel_uid(), req.get_device_id(), &device))
        return code;
    const ST_MSGIoOutputParam &entry = req.get_io_output_list().front();
    const int outputs = simDeviceAlarmOutputs(ctx.store, *device);
    // Outputs are numbered from 1: with two outputs, 1 and 2 pass while 0 and 3 are refused. This
    // comes before the online check, so a wrong number is an error for an offline device too.
    if (entry.get_io_output() < 1 || entry.get_io_output() > outputs
        || (entry.get_operation_type() != 0 && entry.get_operation_type() != 1))
        return TelvarError::InvalidParam;
    // An offline device switches nothing: every entry fails.
    if (!online(*device)) {
        // The request still returns 0. The caller learns from failed_list, not from the code, that
        // the output did not switch.
        resp.failed_list = req.get_io_output_list();
        return 0;
    }
    // Channel -1 selects the row of the device as a whole. A map without "broken" yields an empty
    // array, so no output counts as broken. The transaction below writes this same map back, which
    // keeps "broken" when "on" is removed.
    QCborMap states;
    simDeviceParamStored(ctx.store, device->get_id(), -1, QLatin1String(simthermal::kIoOutputGroup), &states);
    const QCborArray broken = states.value(QStringLiteral("broken")).toArray();
    if (broken.contains(QCborValue(entry.get_io_output()))) {
        resp.failed_list.push_back(entry);
        return 0;
    }
    // The state lives in the IO output store alone, where the linkage
    // strategies switch outputs too. An older data folder's copy of the
    // states in the parameter group goes at its first switch.
    bool written = true;
    ctx.store.transaction([&] {
        if (states.contains(QStringLiteral("on"))) {
            states.remove(QStringLiteral("on"));
            written = simDeviceParamStore(ctx.store, device->get_id(), -1, QLatin1String(simthermal::kIoOutputGroup),
                                          states);
        }
        // A failed write of the parameter group stops here, and the output is not switched.
        written = written
                && simSwitchIoOutput(ctx.server, *device, std::string(), entry.get_io_output(),
                                     entry.get_operation_type() == 1, 0, telvar::kUnsetInt);
    });
    if (!written)
        return TelvarError::Failed;
    qInfo().noquote() << "sim: output" << entry.get_io_output() << (entry.get_operation_type() ? "on" : "off")
                      << "at" << simLogText(QString::fromStdString(device->get_device_name()));
    return 0;
}

// The outputs of the channel's device that are on, for whoever may switch them.
int getIoOutputState(SimContext &ctx, const TelvarGetIoOutputStateRequestMessage &req,
                     TelvarGetIoOutputStateResponseMessage &resp)
{
    const TelvarDevice *device = nullptr;
    if (const int code = ioDevice(ctx, req.get_channel_uid(), req.get_device_id(), &device))
        return code;
    // Looked up by device, so all its channels give the same answer. The device need not be online
    // for its stored states to be reported.
    resp.on_outputs = simIoOutputsOn(ctx.store, device->get_device_uid());
    return 0;
}

// Returns the first match, or null. The pointer refers to a row of the plan and holds only while
// no device rows are added.
const TelvarDevice *deviceNamed(SimSeedPlan &plan, const char *name)
{
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (d.get_device_name() == name)
            return &d;
    return nullptr;
}

} // namespace

namespace simthermal {

void registerScreeningHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarGetRealTimeTempSnapStatisticsOfOrgaRequestMessage,
                 TelvarGetRealTimeTempSnapStatisticsOfOrgaResponseMessage>(kScreening, statistics);
    registry.add<TelvarSetIoOutputParamRequestMessage, TelvarSetIoOutputParamResponseMessage>(kScreening, setIoOutput);
    registry.add<TelvarGetIoOutputStateRequestMessage, TelvarGetIoOutputStateResponseMessage>(kScreening,
                                                                                              getIoOutputState);
    registry.add<TelvarClearTemperatureSnapTotalsEachDayRequestMessage,
                 TelvarClearTemperatureSnapTotalsEachDayResponseMessage>(kScreening, clearTotals);
}

// The plan must already hold the devices, because a camera not found by name is skipped silently.
void seedScreeningDemo(SimSeedPlan &plan)
{
    static const struct
    {
        const char *device;
        int outputs;
        // The number of the one output that fails, or 0 for none. The second camera has outputs 1
        // to 4, and 4 refuses to switch.
        int broken;
    } cameras[] = {{"Yard Fence East", 2, 0}, {"Yard Fence West", 4, 4}};
    auto &params = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    const auto add = [&](int deviceId, const char *group, const QCborMap &values) {
        SimDeviceParam row;
        row.device_id = deviceId;
        row.channel_id = -1;
        row.group = group;
        row.values = values.toCborValue().toCbor();
        params.push_back(row);
    };
    for (const auto &c : cameras) {
        const TelvarDevice *d = deviceNamed(plan, c.device);
        if (!d)
            continue;
        // An existing "base" row is updated in place, keeping its other values and avoiding a
        // second row for the same device and group. The iterator must not be used after add, whose
        // push_back can move the rows.
        const auto stored = std::find_if(params.begin(), params.end(), [&](const SimDeviceParam &p) {
            return p.get_device_id() == d->get_id() && p.get_channel_id() == -1 && p.get_group() == "base";
        });
        QCborMap base = stored == params.end() ? QCborMap() : QCborValue::fromCbor(stored->get_values()).toMap();
        base.insert(QStringLiteral("alarm_out_num"), c.outputs);
        if (stored != params.end())
            stored->values = base.toCborValue().toCbor();
        else
            add(d->get_id(), "base", base);
        QCborMap states;
        if (c.broken > 0)
            states.insert(QStringLiteral("broken"), QCborArray{c.broken});
        add(d->get_id(), kIoOutputGroup, states);
    }
}

} // namespace simthermal
