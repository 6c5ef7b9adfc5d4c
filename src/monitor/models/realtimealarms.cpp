/*
 * Buffers alarms between two refreshes and decides which alarms get a video window and where it
 * stands. AlarmQueue collects them through push and hands them over through take, with the count
 * kept apart from the queue. The functions in RealTimeAlarmRules hold no state and look up
 * channels and names through the callbacks passed in.
 */
#include "monitor/models/realtimealarms.h"

#include "dm/devicerecords.h"

#include <algorithm>

void AlarmQueue::push(const TelvarAlarmMessage &alarm)
{
    // Counted apart from the queue's limit, so 30 alarms in one interval leave 21 queued and a
    // count of 30.
    ++m_newAlarmCount;
    if (m_queue.size() >= kCapacity)
        m_queue.removeFirst();
    m_queue.append(alarm);
}

QList<TelvarAlarmMessage> AlarmQueue::take()
{
    QList<TelvarAlarmMessage> taken;
    taken.swap(m_queue);
    return taken;
}

namespace RealTimeAlarmRules {

bool hasNoVideo(int alarmTypeCode)
{
    return alarmTypeCode == 2014 || alarmTypeCode == 2026 || alarmTypeCode == 2027 || alarmTypeCode == 2028;
}

bool channelCannotPlay(int channelState)
{
    switch (channelState) {
    case 0:
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
        return true;
    default:
        return false;
    }
}

QList<AlarmVideoInfo> chooseVideos(const QList<TelvarAlarmMessage> &rowsNewestFirst, int newAlarms,
                                   const ChannelOf &channelOf, const AlarmNameOf &alarmName)
{
    QList<AlarmVideoInfo> chosen;
    for (const TelvarAlarmMessage &alarm : rowsNewestFirst) {
        // Tested before each choice: with newAlarms 0 one alarm can still be chosen, with 1 two,
        // and from 2 on kWindows sets the limit.
        if (chosen.size() > newAlarms || chosen.size() >= kWindows)
            break;
        const QString uid = QString::fromStdString(alarm.get_uid());
        const TelvarChannel *channel = channelOf ? channelOf(uid) : nullptr;
        // The null test must come first, as the state is read through channel.
        if (!channel || hasNoVideo(alarm.get_alarm_type_code()) || channelCannotPlay(channel->get_channel_state()))
            continue;
        const bool same = std::any_of(chosen.cbegin(), chosen.cend(),
                                      [&uid](const AlarmVideoInfo &v) { return v.uid == uid; });
        if (same)
            continue;
        AlarmVideoInfo info;
        info.uid = uid;
        info.alarmTypeCode = alarm.get_alarm_type_code();
        info.channelName = QString::fromStdString(channel->get_channel_name());
        info.alarmTime = QString::fromStdString(alarm.get_alarm_time());
        info.timeOfDay = info.alarmTime.mid(10);
        info.channelId = channel->get_id();
        info.alarmName = alarmName ? alarmName(info.alarmTypeCode) : QString();
        info.alarmUid = uid;
        chosen.append(info);
    }
    return chosen;
}

bool windowAllowed(int window, int h, bool toolPanelShown)
{
    switch (window) {
    case VideoA:
        return h >= 740 || !toolPanelShown;
    // At 700 px it shows only without a tool panel; with one it needs 941.
    case VideoB:
        return h >= 650 && (h >= 941 || !toolPanelShown);
    case VideoC:
        return h >= 850 && !toolPanelShown;
    default:
        return false;
    }
}

// The offsets are kWindowWidth and kWindowHeight plus 5 px: a panel at (1000, 50) of height 900
// puts window 0 at (695, 525) and window 1 at (695, 320).
QPoint windowPosition(int window, const QPoint &panelPos, int panelHeight)
{
    // 205 px between the windows, the lowest 425 px above the panel's foot.
    return QPoint(panelPos.x() - 305, panelPos.y() + panelHeight - 425 - 205 * window);
}

} // namespace RealTimeAlarmRules
