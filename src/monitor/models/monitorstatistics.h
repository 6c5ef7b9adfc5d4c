#pragma once

// The dashboard's figures without widgets: when a refresh fetches the day
// and hour data, and how the answers become the charts' series.

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class AlarmStatisticsRecord;
class OrgaSnapSamplesRecord;

namespace monitorstats {

// A time key ("yyyy-MM-dd" or "00" .. "23") to a whole count.
using Series = QMap<QString, double>;

// today - 6 .. today as "yyyy-MM-dd", oldest first.
QStringList dayKeys(const QDate &today);
// "00" .. "23".
QStringList hourKeys();

// Each answer rebuilds its series from zeros: labels outside the keys are
// skipped, records of one key add up. Snapshot items of type 2 count
// persons, 4 cars; other types are not counted.
Series alarmsByDay(const std::vector<AlarmStatisticsRecord> &records, const QDate &today);
void personsCarsByDay(const std::vector<OrgaSnapSamplesRecord> &records, const QDate &today, Series &persons,
                      Series &cars);
// Labels "yyyy-MM-dd hh": the hour after the first 11 characters.
void personsCarsByHour(const std::vector<OrgaSnapSamplesRecord> &records, Series &persons, Series &cars);

// The refresh cycle's counters: the hour data is fetched every 120th
// refresh, the day data every 2880th (at 30 s: an hour and a day), both on
// the first refresh, on a forced one (a choice of organisation or group)
// and when the date has changed since they were last fetched, so "today"
// is always today. A forced refresh leaves the counters running.
class RefreshSchedule
{
public:
    static constexpr int kHourRefreshes = 120;
    static constexpr int kDayRefreshes = 2880;

    struct Due
    {
        bool days = false;
        bool hours = false;
    };

    // The period's timer ran out.
    void tick()
    {
        ++m_hourCount;
        ++m_dayCount;
    }
    void force() { m_forced = true; }
    // What a refresh starting on today fetches; counters of what it fetches
    // start again unless it is forced, and the force ends with it.
    Due begin(const QDate &today);

    int hourCount() const { return m_hourCount; }
    int dayCount() const { return m_dayCount; }
    bool forced() const { return m_forced; }

private:
    int m_hourCount = 0;
    int m_dayCount = 0;
    bool m_forced = false;
    QDate m_fetchedOn;
};

} // namespace monitorstats
