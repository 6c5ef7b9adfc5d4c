#pragma once

// What the real-time alarm panel decides, without widgets: the alarms
// received since the last refresh (at most 21, the oldest dropped first,
// while every accepted one is counted), which alarms play in the three
// video windows over the map, and where those windows may show.

#include "dm/alarmrecords.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QString>

#include <functional>

class TelvarChannel;

// One alarm chosen for a video window.
struct AlarmVideoInfo
{
    QString uid;        // the source channel's uid, the duplicate test's key
    int alarmTypeCode = 0;
    QString channelName;
    QString timeOfDay;  // the alarm time from character 10 on
    int channelId = 0;
    QString alarmName;
    QString alarmUid;
    QString alarmTime;  // "yyyy-MM-dd hh:mm:ss"
};

class AlarmQueue
{
public:
    // Rows and queued alarms alike.
    static constexpr int kCapacity = 21;

    void push(const TelvarAlarmMessage &alarm);
    // The queued alarms, oldest first; the queue is empty afterwards (the
    // count stays until resetCount).
    QList<TelvarAlarmMessage> take();
    // Alarms accepted since the last refresh, not capped.
    int newAlarmCount() const { return m_newAlarmCount; }
    void resetCount() { m_newAlarmCount = 0; }
    int size() const { return m_queue.size(); }

private:
    QList<TelvarAlarmMessage> m_queue;
    int m_newAlarmCount = 0;
};

namespace RealTimeAlarmRules {

// The windows, lower to upper.
enum Window { VideoA = 0, VideoB = 1, VideoC = 2 };
constexpr int kWindows = 3;
constexpr int kWindowWidth = 300;
constexpr int kWindowHeight = 200;

using ChannelOf = std::function<const TelvarChannel *(const QString &uid)>;
using AlarmNameOf = std::function<QString(int code)>;

// Alarm types and channel states that never get a video window.
bool hasNoVideo(int alarmTypeCode);
bool channelCannotPlay(int channelState);

// The alarms of the rows (newest first) chosen for the windows after a
// refresh that brought newAlarms new ones: at most one more than the new
// alarms and never more than three, one per channel, newest first.
QList<AlarmVideoInfo> chooseVideos(const QList<TelvarAlarmMessage> &rowsNewestFirst, int newAlarms,
                                   const ChannelOf &channelOf, const AlarmNameOf &alarmName);

// Whether a window may show over a map container of that height, with or
// without one of the page's tool panels open.
bool windowAllowed(int window, int containerHeight, bool toolPanelShown);
// A window's top-left corner in the panel's parent, beside the panel at
// panelPos with panelHeight.
QPoint windowPosition(int window, const QPoint &panelPos, int panelHeight);

} // namespace RealTimeAlarmRules
