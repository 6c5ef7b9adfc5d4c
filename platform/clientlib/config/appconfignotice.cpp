#include "clientlib/alarm/channelalarmnotice.h"

#include <iterator>

namespace channelalarmnotice {

namespace {
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c;
    return c;
}
} // namespace

QList<CHANNELALARMNOTICECONFIG> &getChannelAlarmNoticeConfig()
{
    static QList<CHANNELALARMNOTICECONFIG> notices;
    return notices;
}

int getDelayTimeSec(int delayIndex)
{
    static const int kSeconds[] = {30 * 60, 2 * 3600, 6 * 3600, 24 * 3600};
    return delayIndex >= 0 && delayIndex < int(std::size(kSeconds)) ? kSeconds[delayIndex] : 0;
}

void saveChannelAlarmNoticeConfig(const CHANNELALARMNOTICECONFIG &record)
{
    QList<CHANNELALARMNOTICECONFIG> &notices = getChannelAlarmNoticeConfig();
    for (CHANNELALARMNOTICECONFIG &n : notices) {
        if (!n.matches(record.alarmUid, record.areaId, record.alarmTypeCode))
            continue;
        if (record.noticeOn && !n.noticeOn)
            n.lastShowCurrTime = now();
        n.noticeOn = record.noticeOn;
        n.delayIndex = record.delayIndex;
        return;
    }
    CHANNELALARMNOTICECONFIG added = record;
    added.lastShowCurrTime = record.noticeOn ? now() : QDateTime();
    notices << added;
}

QDateTime now()
{
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> c)
{
    clock() = std::move(c);
}

} // namespace channelalarmnotice
