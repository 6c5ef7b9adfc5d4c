/*
 * Converts the timeline's second counts to and from QDateTime and text, with 0 standing for a time
 * that could not be read. Parsed text passes through fromDateTime(), and toText() through
 * toDateTime(); both leave the calendar work to the shared TimeConvert instance.
 */
#include "video/timeline/recordtime.h"

#include "clientlib/core/timeconvert.h"

#include <QtCore/QDateTime>

namespace recordtime {

quint32 fromDateTime(const QDateTime &dateTime)
{
    unsigned long value = 0;
    if (!TimeConvert::getInstance()->getLongTime(value, dateTime))
        return 0;
    return static_cast<quint32>(value);
}

QDateTime toDateTime(quint32 time)
{
    QDateTime dateTime;
    TimeConvert::getInstance()->getStructTime(static_cast<unsigned long>(time), dateTime);
    return dateTime;
}

quint32 fromText(const QString &text)
{
    // Read by hand: a timeline parses thousands of segment times per refresh,
    // and QDateTime::fromString with a format costs several times more.
    if (text.size() != 19 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')
        || text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':'))
        return 0;
    const auto number = [&text](int from, int length, bool *ok) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                *ok = false;
                return 0;
            }
            value = value * 10 + (c.unicode() - '0');
        }
        return value;
    };
    bool ok = true;
    const QDate date(number(0, 4, &ok), number(5, 2, &ok), number(8, 2, &ok));
    const QTime time(number(11, 2, &ok), number(14, 2, &ok), number(17, 2, &ok));
    // A non-digit clears ok, while the validity tests catch digits that form no real date or time,
    // such as 2023-02-30 or 25:00:00.
    if (!ok || !date.isValid() || !time.isValid())
        return 0;
    return fromDateTime(QDateTime(date, time));
}

QString toText(quint32 time)
{
    return toDateTime(time).toString(kFormat);
}

quint32 now()
{
    return fromDateTime(QDateTime::currentDateTime());
}

quint32 halfWindow(quint32 span)
{
    // The product wraps at 32 bits before it is halved: 3600 gives 10800 and then 5400, but
    // 1431655766 wraps to 2 and gives 1.
    return quint32(span * 3u) >> 1;
}

} // namespace recordtime
