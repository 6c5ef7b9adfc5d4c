#include "devconfig/linkage/linkagerules.h"
#include "common/scheduleperiods.h"

#include "clientlib/widgets/scheduletime.h"

#include <QtCore/QTime>

#include <algorithm>

namespace linkage {

QString oneself()
{
    return QStringLiteral("oneself");
}

int weekdayBits(const std::array<bool, 7> &mondayFirst)
{
    int bits = 0;
    for (int i = 0; i < 7; ++i)
        bits |= mondayFirst[size_t(i)] ? 1 << i : 0;
    return bits;
}

std::array<bool, 7> weekdaysOf(int bits)
{
    std::array<bool, 7> days{};
    for (int i = 0; i < 7; ++i)
        days[size_t(i)] = bits != kUnset && (bits & (1 << i)) != 0;
    return days;
}

QString timerText(const QTime &time)
{
    return time.toString(QStringLiteral("hh-mm"));
}

QTime timerTime(const QString &text)
{
    return QTime::fromString(text, QStringLiteral("hh-mm"));
}

std::vector<AlarmLinkageDefenceTime> defenceTimesOf(const ScheduleTimeParam &param)
{
    return scheduleperiods::segmentsOf(param.getScheduleTimeList(), &AlarmLinkageDefenceTime::week_day,
                                       &AlarmLinkageDefenceTime::start_time, &AlarmLinkageDefenceTime::end_time);
}

ScheduleTimeParam scheduleOf(const std::vector<AlarmLinkageDefenceTime> &times)
{
    return scheduleperiods::scheduleOf(times, &AlarmLinkageDefenceTime::week_day, &AlarmLinkageDefenceTime::start_time,
                                       &AlarmLinkageDefenceTime::end_time);
}

QString actionKey(const TelvarAlarmLinkageAction &a)
{
    QString key = QString::fromStdString(a.get_channel_uid()) + QString::fromStdString(a.get_sub_channel_uid());
    for (const int v : {a.get_ptz_operate_type(), a.get_ptz_action_id(), a.get_io_port()}) {
        if (v != kUnset)
            key += QString::number(v);
    }
    return key;
}

bool hasRepeatedActions(const std::vector<TelvarAlarmLinkageAction> &actions)
{
    if (actions.size() < 2)
        return false;
    // A separator keeps "ab"+"c" apart from "a"+"bc".
    QStringList keys;
    for (const TelvarAlarmLinkageAction &a : actions) {
        QStringList parts{QString::fromStdString(a.get_channel_uid()), QString::fromStdString(a.get_sub_channel_uid())};
        for (const int v : {a.get_ptz_operate_type(), a.get_ptz_action_id(), a.get_io_port()})
            parts << (v != kUnset ? QString::number(v) : QString());
        keys << parts.join(QChar(0x1f));
    }
    keys.sort();
    for (int i = 1; i < keys.size(); ++i) {
        if (keys.at(i) == keys.at(i - 1))
            return true;
    }
    return false;
}

QVector<int> portsFromMask(int mask)
{
    QVector<int> ports;
    if (mask == kUnset)
        return ports;
    for (int i = 0; i < 16; ++i) {
        if (mask & (1 << i))
            ports.append(i + 1);
    }
    return ports;
}

int maskOfPorts(const QVector<int> &ports)
{
    int mask = 0;
    for (const int p : ports) {
        if (p >= 1 && p <= 16)
            mask |= 1 << (p - 1);
    }
    return mask;
}

int childDeviceTypeOf(int code)
{
    if (code >= 2501 && code <= 2506)
        return code - 2500;
    if (code == 2507 || code == 2536 || code == 2537)
        return 7;
    if (code >= 2508 && code <= 2510)
        return code - 2500;
    if (code == 2511)
        return 12;
    if (code == 2512)
        return 13;
    if (code == 2513)
        return 15;
    if (code >= 2532 && code <= 2535)
        return kEveryChild;
    return -1;
}

bool childOffered(int childDevType, int childType)
{
    return childType == kEveryChild || (childType != -1 && childDevType == childType);
}

QString childNodeUid(const QString &hostNodeUid, int n)
{
    return hostNodeUid + QLatin1Char('#') + QString::number(n);
}

ST_MSGAlarmLinkageStrategy newStrategy(const QString &name)
{
    ST_MSGAlarmLinkageStrategy s;
    s.alarm_type = kDefaultAlarmType;
    s.enable_io_action = kOff;
    s.enable_ptz_action = kOff;
    s.enable_email_strategy = kOff;
    s.enable_strategy = kOn;
    s.trigger_type = kAlarmTrigger;
    s.strategy_name = name.toStdString();
    s.defence_times = scheduleperiods::wholeWeek(&AlarmLinkageDefenceTime::week_day, &AlarmLinkageDefenceTime::start_time,
                                                 &AlarmLinkageDefenceTime::end_time);
    return s;
}

bool sameTrigger(const ST_MSGAlarmLinkageStrategy &a, const ST_MSGAlarmLinkageStrategy &b)
{
    if (a.get_trigger_type() != b.get_trigger_type())
        return false;
    if (a.get_trigger_type() == kTimerTrigger)
        return a.get_timer_trigger_time() == b.get_timer_trigger_time()
               && a.get_timer_weekday() == b.get_timer_weekday();
    if (a.get_alarm_type() != b.get_alarm_type() || a.get_trigger_devices().size() != b.get_trigger_devices().size())
        return false;
    for (size_t i = 0; i < a.get_trigger_devices().size(); ++i) {
        const auto &x = a.get_trigger_devices()[i];
        const auto &y = b.get_trigger_devices()[i];
        if (x.get_channel_uid() != y.get_channel_uid() || x.get_sub_channel_uid() != y.get_sub_channel_uid())
            return false;
    }
    return true;
}

namespace {

bool sameActionList(const std::vector<TelvarAlarmLinkageAction> &a, const std::vector<TelvarAlarmLinkageAction> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto &x = a[i];
        const auto &y = b[i];
        if (x.get_channel_uid() != y.get_channel_uid() || x.get_sub_channel_uid() != y.get_sub_channel_uid()
            || x.get_ptz_operate_type() != y.get_ptz_operate_type() || x.get_ptz_action_id() != y.get_ptz_action_id()
            || x.get_io_port() != y.get_io_port() || x.get_io_interval_time() != y.get_io_interval_time())
            return false;
    }
    return true;
}

// An unset switch reads as off.
int onOff(int value)
{
    return value == kOn ? kOn : kOff;
}

} // namespace

bool sameActions(const ST_MSGAlarmLinkageStrategy &a, const ST_MSGAlarmLinkageStrategy &b)
{
    const bool mailOn = onOff(a.get_enable_email_strategy()) == kOn;
    return onOff(a.get_enable_email_strategy()) == onOff(b.get_enable_email_strategy())
           && (!mailOn || a.get_email_strategy_id() == b.get_email_strategy_id())
           && onOff(a.get_enable_io_action()) == onOff(b.get_enable_io_action())
           && onOff(a.get_enable_ptz_action()) == onOff(b.get_enable_ptz_action())
           && sameActionList(a.get_io_actions(), b.get_io_actions())
           && sameActionList(a.get_ptz_actions(), b.get_ptz_actions());
}

bool sameDefence(const std::vector<AlarmLinkageDefenceTime> &a, const std::vector<AlarmLinkageDefenceTime> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].get_week_day() != b[i].get_week_day() || a[i].get_start_time() != b[i].get_start_time()
            || a[i].get_end_time() != b[i].get_end_time())
            return false;
    }
    return true;
}

} // namespace linkage
