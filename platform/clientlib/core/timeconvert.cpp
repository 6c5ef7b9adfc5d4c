#include "clientlib/core/timeconvert.h"

#include <QtCore/QDateTime>

#include <cstdint>

TimeConvert *TimeConvert::getInstance()
{
    static TimeConvert convert;
    return &convert;
}

bool TimeConvert::getLongTime(unsigned long &value, const QDateTime &dateTime) const
{
    const qint64 seconds = dateTime.isValid() ? dateTime.toSecsSinceEpoch() : -1;
    if (seconds < 0 || seconds > qint64(UINT32_MAX)) {
        value = 0;
        return false;
    }
    value = static_cast<unsigned long>(seconds);
    return true;
}

void TimeConvert::getStructTime(unsigned long value, QDateTime &dateTime) const
{
    dateTime = QDateTime::fromSecsSinceEpoch(qint64(quint32(value)));
}
