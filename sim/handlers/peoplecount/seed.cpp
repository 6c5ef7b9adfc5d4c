// The keys of the area's indexed rows and its demo: three areas (the gate
// camera between the campus and the gate plaza, counting into one and out
// of the other), an office area with a face panel, their strategies,
// advanced parameters with clearing and linkage rows, eight days of
// per-minute rows made as the engine makes them and, before them, a year of
// hourly figures (working days busy, weekends and holidays quiet).

#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/simdemorates.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>

#include <cmath>
#include <map>

namespace peoplecount {

namespace {

// What every flow row is keyed by: its minute or hour, and its area (scope).
SimRowKeys flowKeys(const std::string &time, int regionId)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(time);
    keys.scope = regionId;
    return keys;
}

} // namespace

SimRowKeys flowMinuteKeys(const SimFlowMinute &row)
{
    SimRowKeys keys = flowKeys(row.get_minute(), row.get_region_id());
    keys.channel = QString::fromStdString(row.get_chn_uid());
    return keys;
}

SimRowKeys flowHourKeys(const SimFlowHour &row)
{
    return flowKeys(row.get_hour(), row.get_region_id());
}

SimRowKeys flowChannelHourKeys(const SimFlowChannelHour &row)
{
    SimRowKeys keys = flowKeys(row.get_hour(), row.get_region_id());
    keys.channel = QString::fromStdString(row.get_chn_uid());
    return keys;
}

SimRowKeys stayMinuteKeys(const SimStayMinute &row)
{
    return flowKeys(row.get_minute(), row.get_region_id());
}

SimRowKeys regionChannelKeys(const SimRegionChannel &row)
{
    SimRowKeys keys;
    keys.scope = row.get_region_id();
    keys.library = row.get_device_id(); // who sees the row
    keys.channel = QString::fromStdString(row.get_chn_uid());
    return keys;
}

namespace {

struct DemoChannel
{
    const char *device;
    int direction;
    int busy; // persons an hour at the busiest time
    // Its positive sense leads out of where its persons arrive in the
    // morning (an exit): it counts departures that way.
    bool outward = false;
    // A channel on the way to another: it sees that channel's persons, the
    // given minutes before they reach it and as long after they come back.
    const char *follows = nullptr;
    int lead = 0;
};

struct DemoRegion
{
    int id;
    const char *name;
    DemoChannel channels[2];
    int maxStay;
    float share;
    int mail;
};

// The plaza's street side sees the persons on their way to the gate a
// minute before the gate does, and a minute after they come out of it.
const DemoRegion kRegions[] = {
    {1, "Campus", {{"Gate Entrance", kPositive, 90}, {"Gate Exit", kNegative, 70, true}}, 400, 0.8f, 1},
    {2, "Gate plaza", {{"Gate Entrance", kNegative, 90}, {"Yard North", kPositive, 90, false, "Gate Entrance", 1}}, 120, 0.9f, 0},
    {3, "Office", {{"Office Reception", kPositive, 25}, {"Office Turnstile A", kPositive, 20}}, 30, 0.8f, 2},
};

constexpr int kDemoFirstMinute = 7 * 60;
constexpr int kDemoEndMinute = 21 * 60;
// Whoever arrived leaves again: the departures are the arrivals mirrored
// about 13:12 (the morning's peak becomes the evening's), so a day has as
// many of each, and by any minute no more have left than came. Arrivals
// fall between 07:01 and 19:23, so that their mirror stays in the day too.
constexpr int kDemoMirror = 2 * (13 * 60 + 12);
constexpr int kDemoFirstArrival = kDemoFirstMinute + 1;
constexpr int kDemoLastArrival = kDemoMirror - kDemoFirstArrival;

// Persons arriving past a channel in each minute of the day: the morning's
// peak and a smaller one at noon. The expected persons are summed minute
// by minute and each minute gets what brings the rounded sum up, so none
// are lost to rounding.
std::vector<int> demoArrivals(double busy, int day, int salt)
{
    std::vector<int> out(24 * 60, 0);
    const auto bump = [](double x, double at, double width) { return std::exp(-(x - at) * (x - at) / (2 * width * width)); };
    double expected = 0.0;
    long shown = 0;
    for (int minute = kDemoFirstArrival; minute <= kDemoLastArrival; ++minute) {
        const double h = minute / 60.0;
        // A fixed wobble instead of a random one: the seed is the same each time.
        const double wobble = 0.75 + 0.5 * ((minute * 7 + day * 13 + salt * 29) % 17) / 16.0;
        expected += busy / 60.0 * (bump(h, 8.8, 0.9) + 0.35 * bump(h, 13.2, 0.7)) * wobble;
        const long now = std::lround(expected);
        out[size_t(minute)] = int(now - shown);
        shown = now;
    }
    return out;
}

} // namespace

std::vector<std::pair<int, int>> demoDayCrossings(const DemoPace &pace, int day, const QDate &date)
{
    const std::vector<int> arrivals = demoArrivals(pace.busy * simDemoDayShare(date), day, pace.salt);
    const auto at = [&](int minute) { return minute >= 0 && minute < int(arrivals.size()) ? arrivals[size_t(minute)] : 0; };
    std::vector<std::pair<int, int>> out(24 * 60, {0, 0});
    for (int minute = kDemoFirstMinute; minute < kDemoEndMinute; ++minute) {
        const int in = at(minute + pace.lead);
        const int away = at(kDemoMirror - (minute - pace.lead));
        out[size_t(minute)] = pace.outward ? std::pair<int, int>{away, in} : std::pair<int, int>{in, away};
    }
    return out;
}

bool demoPaceOf(SimStore &store, const std::string &channelUid, DemoPace *pace)
{
    const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
            [&](const TelvarChannel &c) { return c.get_channel_uid() == channelUid; });
    const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
    const TelvarDevice *device = channel ? devices.find(channel->get_device_id()) : nullptr;
    if (!device)
        return false;
    for (const DemoRegion &r : kRegions) {
        for (const DemoChannel &c : r.channels) {
            if (device->get_device_name() != c.device)
                continue;
            pace->busy = c.busy;
            pace->outward = c.outward;
            pace->lead = c.lead;
            pace->salt = device->get_id();
            if (c.follows) {
                const TelvarDevice *leader = devices.findFirst(
                        [&](const TelvarDevice &d) { return d.get_device_name() == c.follows; });
                if (leader)
                    pace->salt = leader->get_id();
            }
            return true;
        }
    }
    // A channel the demo does not know: a quiet door.
    pace->busy = 20;
    pace->outward = false;
    pace->lead = 0;
    pace->salt = device->get_id();
    return true;
}

namespace {

struct Counting
{
    std::string uid;
    int direction;
    DemoPace pace;
};

// The pace of a demo channel on its device, as the seed plans it.
void demoPaceOf(SimSeedPlan &plan, const DemoChannel &c, const TelvarDevice *device, DemoPace *pace)
{
    pace->busy = c.busy;
    pace->outward = c.outward;
    pace->lead = c.lead;
    pace->salt = device->get_id();
    if (c.follows) {
        if (const TelvarDevice *leader = simSeedDevice(plan, c.follows))
            pace->salt = leader->get_id();
    }
}

// The rows one day of an area makes, as the engine would write them; step:
// minutes one row holds.
struct DemoDay
{
    std::vector<SimFlowMinute> minutes;
    std::vector<SimStayMinute> stays;
    std::vector<SimFlowHour> hours;
    std::vector<SimFlowChannelHour> channelHours;
    int staying = 0;
    int entered = 0;
    int left = 0;
};

DemoDay demoDay(int region, const std::vector<Counting> &counting, const QDate &day, int back, int step,
                const QDateTime &now, bool withMinutes)
{
    DemoDay out;
    std::map<int, SimFlowHour> dayHours;
    std::map<std::pair<std::string, int>, SimFlowChannelHour> dayChannelHours;
    int staying = 0; // the daily clearing at midnight
    std::vector<std::vector<std::pair<int, int>>> days;
    for (const Counting &c : counting)
        days.push_back(demoDayCrossings(c.pace, back, day));
    for (int block = kDemoFirstMinute; block < kDemoEndMinute; block += step) {
        const QDateTime at(day, QTime(block / 60, block % 60));
        // Only minutes that have passed: the engine counts the current one.
        if (at.addSecs(60 * step) > now)
            break;
        const QString minuteText = at.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        const std::string hourText = minuteText.left(13).toStdString();
        int peak = staying;
        std::vector<std::pair<int, int>> sums(counting.size()); // entered, left
        // Minute by minute as the engine counts, the rows holding the block.
        for (int minute = block; minute < block + step; ++minute) {
            for (size_t i = 0; i < counting.size(); ++i) {
                const Counting &c = counting[i];
                const auto [positive, negative] = days[i][size_t(minute)];
                const int entered = c.direction == kNegative ? negative : positive;
                const int left = c.direction == kNegative ? positive : negative;
                sums[i].first += entered;
                sums[i].second += left;
                staying += entered;
                peak = std::max(peak, staying);
                staying = std::max(0, staying - left);
            }
        }
        bool any = false;
        for (size_t i = 0; i < counting.size(); ++i) {
            const Counting &c = counting[i];
            const int entered = sums[i].first;
            const int left = sums[i].second;
            if (entered + left == 0)
                continue;
            any = true;
            if (withMinutes) {
                SimFlowMinute m;
                m.region_id = region;
                m.chn_uid = c.uid;
                m.minute = minuteText.toStdString();
                m.entered = entered;
                m.left = left;
                out.minutes.push_back(m);
            }
            SimFlowHour &h = dayHours[block / 60];
            h.region_id = region;
            h.hour = hourText;
            h.entered += entered;
            h.left += left;
            SimFlowChannelHour &ch = dayChannelHours[{c.uid, block / 60}];
            ch.region_id = region;
            ch.chn_uid = c.uid;
            ch.hour = hourText;
            ch.entered += entered;
            ch.left += left;
            out.entered += entered;
            out.left += left;
        }
        if (!any)
            continue;
        SimFlowHour &h = dayHours[block / 60];
        h.stay_sum += staying;
        h.stay_minutes += 1;
        h.stay_peak = std::max(h.get_stay_peak(), peak);
        if (withMinutes) {
            SimStayMinute s;
            s.region_id = region;
            s.minute = minuteText.toStdString();
            s.last_stay = staying;
            s.peak_stay = peak;
            out.stays.push_back(s);
        }
    }
    for (auto &entry : dayHours)
        out.hours.push_back(entry.second);
    for (auto &entry : dayChannelHours)
        out.channelHours.push_back(entry.second);
    out.staying = staying;
    return out;
}

} // namespace

void seedDemo(SimSeedPlan &plan)
{
    // The alarms the engine raises and the IO input that clears, as alarm
    // types of the alarm store, each under its code as id (far above the
    // alarm area's numbering, so no later seed of another area takes it).
    auto &types = plan.rows<TelvarAlarmType>(simcollection::kAlarmType);
    static const struct { int code; const char *name; } kTypes[] = {
        {kSimAlarmIoInput, "TK_IOAlarmInput"},
        {kSimAlarmRegionOverLimit, "TK_RegionPeopleOverLimit"},
        {kSimAlarmRegionEarlyWarning, "TK_RegionPeopleEarlyWarning"},
    };
    for (const auto &k : kTypes) {
        if (std::any_of(types.begin(), types.end(), [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == k.code; }))
            continue;
        TelvarAlarmType type;
        type.id = k.code;
        type.alarm_type_code = k.code;
        type.alarm_type_name = k.name;
        type.type_flag = 3;
        types.push_back(type);
    }

    auto &regionRows = plan.rows<TelvarRegion>(simcollection::kRegion);
    auto &channelRows = plan.rows<SimRegionChannel>(simcollection::kRegionChannel);
    auto &strategies = plan.rows<SimFlowStrategy>(simcollection::kFlowStrategy);
    auto &advanced = plan.rows<SimRegionAdvanced>(simcollection::kRegionAdvanced);
    auto &states = plan.rows<SimCountState>(simcollection::kCountState);
    auto &minutes = plan.rows<SimFlowMinute>(simcollection::kFlowMinute);
    auto &hours = plan.rows<SimFlowHour>(simcollection::kFlowHour);
    auto &stays = plan.rows<SimStayMinute>(simcollection::kStayMinute);
    auto &channelHours = plan.rows<SimFlowChannelHour>(simcollection::kFlowChannelHour);
    std::vector<std::pair<int, std::vector<Counting>>> regionDays;
    const QDateTime now = WallClock::currentDateTime();
    const QDate today = now.date();
    int channelId = 0;
    for (const DemoRegion &r : kRegions) {
        std::vector<Counting> counting;
        for (const DemoChannel &c : r.channels) {
            const TelvarDevice *device = simSeedDevice(plan, c.device);
            const TelvarChannel *channel = simSeedFirstChannel(plan, device);
            if (!channel)
                continue;
            SimRegionChannel row;
            row.id = ++channelId;
            row.region_id = r.id;
            row.device_id = device->get_id();
            row.chn_uid = channel->get_channel_uid();
            row.direction_type = c.direction;
            channelRows.push_back(row);
            // A channel counts the same persons for every area it is in.
            Counting counted{row.chn_uid, c.direction, {}};
            demoPaceOf(plan, c, device, &counted.pace);
            counting.push_back(counted);
        }
        TelvarRegion region;
        region.id = r.id;
        region.region_name = r.name;
        regionRows.push_back(region);

        SimFlowStrategy strategy;
        strategy.id = r.id;
        strategy.info = defaultStrategy(r.id);
        TelvarTargetFlowControlStrategy &s = strategy.info.strategy;
        s.id = r.id;
        s.max_stay = r.maxStay;
        s.trigger_max_stay_alarm = 1;
        s.trigger_percentage_stay_alarm = 1;
        s.percentage_max_stay = r.share;
        s.trigger_mail_alarm = r.mail ? 1 : 0;
        s.mail_id = r.mail ? r.mail : telvar::kUnsetInt;
        if (!counting.empty()) {
            // The area's own cameras sound their outputs: one for 10 s, one for 30 s.
            s.trigger_io_alarm = 1;
            int interval = 10;
            for (const Counting &c : counting) {
                TelvarTargetFlowControlStrategyLinkDevice out;
                out.channel_uid = c.uid.substr(0, c.uid.find('#'));
                out.io_port = 1;
                out.io_interval_time = interval;
                interval += 20;
                strategy.info.io_output_list.push_back(out);
            }
        }
        strategies.push_back(strategy);

        SimRegionAdvanced a;
        a.id = r.id;
        a.param = defaultAdvanced(r.id);
        a.param.auto_clear = kOn;
        a.param.clear_time = "00-00-00";
        if (!counting.empty()) {
            const std::string first = counting.front().uid.substr(0, counting.front().uid.find('#'));
            a.param.trigger_clear = kOn;
            ST_MSGRegionClearTrigger trigger;
            trigger.alarm_type_code = kSimAlarmIoInput;
            trigger.chn_uid = first;
            trigger.io_ports = {2};
            a.param.trigger_clear_list.push_back(trigger);
            a.param.io_input_linkage = kOn;
            ST_MSGIoInputLinkageEvent correct;
            correct.eventType = 1;
            correct.enable = 1;
            correct.param = "-5";
            a.param.io_input_linkage_map[first][1].push_back(correct);
            if (counting.size() > 1 && r.id == 3) {
                // The reception's second input releases the turnstile.
                ST_MSGIoInputLinkageEvent release;
                release.eventType = 4;
                release.enable = 1;
                release.channelUidList = {counting[1].uid};
                a.param.io_input_linkage_map[first][2].push_back(release);
                a.param.trigger_clear_list.clear();
                a.param.trigger_clear = kOff;
                a.param.auto_close_door = kOn;
            }
        }
        advanced.push_back(a);

        // Eight days of minute rows, 07:00 to 20:59 (up to now today): every
        // minute of today, and for the days before one row per ten minutes
        // holding them all (a demo folder is seeded quickly; the figures of
        // a day stay the same). Each row also lands in the hours.
        int staying = 0;
        SimCountState state;
        state.id = r.id;
        for (int back = 7; back >= 0; --back) {
            const DemoDay made = demoDay(r.id, counting, today.addDays(-back), back, back == 0 ? 1 : 10, now, true);
            minutes.insert(minutes.end(), made.minutes.begin(), made.minutes.end());
            hours.insert(hours.end(), made.hours.begin(), made.hours.end());
            channelHours.insert(channelHours.end(), made.channelHours.begin(), made.channelHours.end());
            stays.insert(stays.end(), made.stays.begin(), made.stays.end());
            staying = made.staying;
            state = SimCountState();
            state.id = r.id;
            state.entered = made.entered;
            state.left = made.left;
        }
        regionDays.push_back({r.id, counting});
        // Today's count as the engine would hold it: who entered and has not left.
        state.staying = staying;
        state.over = state.get_staying() >= r.maxStay;
        state.early = state.get_staying() >= int(std::ceil(r.maxStay * r.share - 1e-6));
        state.last_daily_clear = today.toString(Qt::ISODate).toStdString();
        states.push_back(state);
    }

    // A year of hourly figures before those eight days, one block of ten
    // minutes at a time, for the statistics page; the engine goes on live.
    plan.since(2);
    auto &olderHours = plan.rows<SimFlowHour>(simcollection::kFlowHour);
    auto &olderChannelHours = plan.rows<SimFlowChannelHour>(simcollection::kFlowChannelHour);
    for (const auto &[region, counting] : regionDays) {
        for (int back = 365; back >= 8; --back) {
            const DemoDay made = demoDay(region, counting, today.addDays(-back), back, 10, now, false);
            olderHours.insert(olderHours.end(), made.hours.begin(), made.hours.end());
            olderChannelHours.insert(olderChannelHours.end(), made.channelHours.begin(), made.channelHours.end());
        }
    }
}

} // namespace peoplecount
