#pragma once

// The channel alarm-notice settings of this run: with the notice on, an
// alarm of that channel, area and type is shown at most once per delay. The
// processing dialog writes them; the real-time alarm page reads them and
// moves lastShowCurrTime. GUI thread only.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

struct CHANNELALARMNOTICECONFIG
{
    bool noticeOn = false;
    QString alarmUid;
    int areaId = 0;
    int alarmTypeCode = 0;
    int delayIndex = 0; // 0 30 min, 1 2 h, 2 6 h, 3 24 h
    QDateTime lastPopupCurrTime;
    QDateTime lastShowCurrTime;
};

namespace channelalarmnotice {

// The list, changed in place.
QList<CHANNELALARMNOTICECONFIG> &getChannelAlarmNoticeConfig();
// Seconds of a delay index; 0 outside them.
int getDelayTimeSec(int delayIndex);

} // namespace channelalarmnotice
