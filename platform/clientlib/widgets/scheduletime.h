#pragma once

// One time range of a week schedule and the schedule itself, as record,
// linkage, detection and door policies carry them.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

// A range of one week day. The day's numbering is the caller's: the week
// grid counts 0 Sunday to 6 Saturday, the motion tab keeps the 1 (Monday)
// to 7 its device sends. Times are seconds after midnight; the start is the
// first second of the range and the end the first second after it, so a
// range that runs to midnight ends at 86400.
class ScheduleTime
{
public:
    ScheduleTime() = default;
    ScheduleTime(int weekDay, quint32 startTime, quint32 endTime)
        : m_weekDay(weekDay), m_startTime(startTime), m_endTime(endTime)
    {
    }

    void setWeekDay(int weekDay) { m_weekDay = weekDay; }
    int getWeekDay() const { return m_weekDay; }
    void setStartTime(quint32 seconds) { m_startTime = seconds; }
    quint32 getStartTime() const { return m_startTime; }
    void setEndTime(quint32 seconds) { m_endTime = seconds; }
    quint32 getEndTime() const { return m_endTime; }

    // Seconds after midnight as devices write them: hours and minutes, each
    // with at least two digits, joined by "-" (30600 gives "08-30", 86400
    // "24-00").
    static QString timeFormatConvert(int seconds);
    // The reverse: the text split at "-", hour then minute in decimal, a part
    // that is no number counting 0; a text without "-" is read as whole hours.
    static int timeFormatConvert(const QString &text);

    bool operator==(const ScheduleTime &o) const
    {
        return m_weekDay == o.m_weekDay && m_startTime == o.m_startTime && m_endTime == o.m_endTime;
    }
    bool operator!=(const ScheduleTime &o) const { return !(*this == o); }

private:
    int m_weekDay = 0;
    quint32 m_startTime = 0;
    quint32 m_endTime = 0;
};

class ScheduleTimeParam
{
public:
    void setScheduleTimeList(const QVector<ScheduleTime> &list) { m_list = list; }
    const QVector<ScheduleTime> &getScheduleTimeList() const { return m_list; }
    bool operator==(const ScheduleTimeParam &o) const { return m_list == o.m_list; }

private:
    QVector<ScheduleTime> m_list;
};

Q_DECLARE_METATYPE(ScheduleTime)
Q_DECLARE_METATYPE(ScheduleTimeParam)
