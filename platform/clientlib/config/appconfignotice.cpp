#include "clientlib/alarm/channelalarmnotice.h"

#include <iterator>

namespace channelalarmnotice {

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

} // namespace channelalarmnotice
