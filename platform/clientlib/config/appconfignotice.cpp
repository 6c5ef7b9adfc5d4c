#include "clientlib/alarm/channelalarmnotice.h"

#include "clientlib/config/appconfighelper.h"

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
    return AppConfigHelper::instance()->getChannelAlarmNoticeConfig();
}

int getDelayTimeSec(int delayIndex)
{
    return AppConfigHelper::getDelayTimeSec(delayIndex);
}

void saveChannelAlarmNoticeConfig(const CHANNELALARMNOTICECONFIG &record)
{
    AppConfigHelper::instance()->saveChannelAlarmNoticeConfig(record);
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
