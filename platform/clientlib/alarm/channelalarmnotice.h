#pragma once

// The channel alarm-notice settings: with the notice on, an alarm of that
// channel, area and type is shown at most once per delay. The processing
// dialog writes them; the real-time alarm page reads them and moves
// lastShowCurrTime. They are kept in config.ini by AppConfigHelper
// ([ChannelAlarmNotice]); the functions below forward to it. GUI thread only.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

struct CHANNELALARMNOTICECONFIG
{
    bool noticeOn = false;
    QString alarmUid;
    int areaId = 0;
    int alarmTypeCode = 0;
    int delayIndex = 0; // 0 30 min, 1 2 h, 2 6 h, 3 24 h
    QDateTime lastPopupCurrTime;
    QDateTime lastShowCurrTime;

    // The same channel, area and alarm type.
    bool matches(const QString &uid, int area, int typeCode) const
    {
        return alarmUid == uid && areaId == area && alarmTypeCode == typeCode;
    }
};

namespace channelalarmnotice {

// The list, changed in place.
QList<CHANNELALARMNOTICECONFIG> &getChannelAlarmNoticeConfig();
// Seconds of a delay index; 0 outside them.
int getDelayTimeSec(int delayIndex);
// Stores the notice flag and delay of the record's channel, area and type:
// the first record that matches takes them, else the record is added.
// Switching the notice on counts the alarm being processed, which was just
// notified, as the last one shown: the delay runs from now. Switching it off
// or changing only the delay keeps the time of the last notice.
void saveChannelAlarmNoticeConfig(const CHANNELALARMNOTICECONFIG &record);
// The time the delays are measured with: the wall clock, unless a test set
// another clock (an empty function restores the wall clock).
QDateTime now();
void setClock(std::function<QDateTime()> clock);

} // namespace channelalarmnotice
