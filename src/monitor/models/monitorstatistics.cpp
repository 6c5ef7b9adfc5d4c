#include "monitor/models/monitorstatistics.h"

#include "message/statisticsmessages.h"

namespace monitorstats {

namespace {

constexpr int kPersons = 2;
constexpr int kCars = 4;

Series zeros(const QStringList &keys)
{
    Series series;
    for (const QString &key : keys)
        series.insert(key, 0);
    return series;
}

void addSamples(const OrgaSnapSamplesRecord &record, const QString &key, Series &persons, Series &cars)
{
    if (!persons.contains(key))
        return;
    for (const SnapSampleCount &item : record.samples) {
        if (item.target_type == kPersons)
            persons[key] = qint64(persons.value(key)) + item.count;
        else if (item.target_type == kCars)
            cars[key] = qint64(cars.value(key)) + item.count;
    }
}

} // namespace

QStringList dayKeys(const QDate &today)
{
    QStringList keys;
    for (int back = 6; back >= 0; --back)
        keys << today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
    return keys;
}

QStringList hourKeys()
{
    QStringList keys;
    for (int hour = 0; hour < 24; ++hour)
        keys << QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0'));
    return keys;
}

Series alarmsByDay(const std::vector<AlarmStatisticsRecord> &records, const QDate &today)
{
    Series alarms = zeros(dayKeys(today));
    for (const AlarmStatisticsRecord &record : records) {
        const QString key = QString::fromStdString(record.text);
        if (alarms.contains(key))
            alarms[key] = qint64(alarms.value(key)) + record.count;
    }
    return alarms;
}

void personsCarsByDay(const std::vector<OrgaSnapSamplesRecord> &records, const QDate &today, Series &persons,
                      Series &cars)
{
    persons = zeros(dayKeys(today));
    cars = persons;
    for (const OrgaSnapSamplesRecord &record : records)
        addSamples(record, QString::fromStdString(record.text), persons, cars);
}

void personsCarsByHour(const std::vector<OrgaSnapSamplesRecord> &records, Series &persons, Series &cars)
{
    persons = zeros(hourKeys());
    cars = persons;
    for (const OrgaSnapSamplesRecord &record : records)
        addSamples(record, QString::fromStdString(record.text).mid(11), persons, cars);
}

RefreshSchedule::Due RefreshSchedule::begin(const QDate &today)
{
    const bool newDay = m_fetchedOn != today;
    Due due;
    due.days = m_dayCount >= kDayRefreshes || m_dayCount == 0 || m_forced || newDay;
    due.hours = m_hourCount >= kHourRefreshes || m_hourCount == 0 || m_forced || newDay;
    if (due.days && !m_forced)
        m_dayCount = 0;
    if (due.hours && !m_forced)
        m_hourCount = 0;
    if (due.days)
        m_fetchedOn = today;
    m_forced = false;
    return due;
}

} // namespace monitorstats
