/*
 * Turns a statistical method and a date into server requests, chart slots and the rows of tables
 * and workbooks, without widgets or changing state. On the way out, stayQuery and flowQuery build
 * the requests. On the way back, rowTime parses a row's time, rowKey makes it a sortable map key,
 * and flowSlotOf or staySlotOf finds its place on the chart. The slot functions must number a
 * method's slots just as flowLabels and stayAxisLabels do, or figures would stand under the wrong
 * label. Tables and workbooks walk the same maps, so both list their rows in key order.
 */
#include "peoplecount/statistics/areastatisticsrules.h"

namespace AreaStatisticsRules {

namespace {

const QString kFull = QStringLiteral("yyyy-MM-dd hh:mm:ss");

std::string text(const QString &s)
{
    return s.toStdString();
}

QString two(int n)
{
    // Pads to two digits: 7 gives "07", 24 stays "24".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

QDate mondayOf(const QDate &date)
{
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so Sunday 2024-03-03 moves back six days to
    // 2024-02-26, across the month's end.
    return date.addDays(1 - date.dayOfWeek());
}

QString weekText(const QDate &date, const QString &dayFormat)
{
    const QDate monday = mondayOf(date);
    return monday.toString(dayFormat) + QLatin1Char('~') + monday.addDays(6).toString(dayFormat);
}

QTime roundQuantumStart(const QTime &t)
{
    return QTime(t.hour(), t.minute() < 30 ? 0 : 30);
}

QTime roundQuantumEnd(const QTime &t)
{
    const int m = t.minute();
    // Looks at the minutes alone, so seconds are dropped and 10:30:45 ends at 10:30, not 11:00.
    if (m == 0 || m == 30)
        return QTime(t.hour(), m);
    if (m < 30)
        return QTime(t.hour(), 30);
    // Hour 24 would make an invalid QTime, so an end from 23:31 on becomes 23:59; 10:31 becomes
    // 11:00.
    return t.hour() == 23 ? QTime(23, 59) : QTime(t.hour() + 1, 0);
}

// The quantum goes out for a month only. There startTime and endTime carry bare "hh:mm" and
// queryTime the day; for a week or a day the same two fields carry full dates and times.
ST_MSGRegionPeopleStayStatisticsReq stayQuery(int userId, int method, const QDate &date, const QTime &quantumStart,
                                              const QTime &quantumEnd, int areaId)
{
    ST_MSGRegionPeopleStayStatisticsReq q;
    q.userId = userId;
    q.regionIds = {areaId};
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    switch (method) {
    case Month:
        q.statisticalMethod = 1;
        q.queryTime = text(day + QStringLiteral(" 23:59:59"));
        q.startTime = text(quantumStart.toString(QStringLiteral("hh:mm")));
        q.endTime = text(quantumEnd.toString(QStringLiteral("hh:mm")));
        break;
    case Week: {
        // The whole week is asked for whichever of its days was chosen: Monday 00:00:00 to Sunday
        // 23:59:59.
        const QDate monday = mondayOf(date);
        q.detailType = 2;
        q.startTime = text(monday.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
        q.endTime = text(monday.addDays(6).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 23:59:59"));
        break;
    }
    default:
        q.detailType = 1;
        q.startTime = text(day + QStringLiteral(" 00:00:00"));
        q.endTime = text(day + QStringLiteral(" 23:59:59"));
        break;
    }
    return q;
}

// The form of queryTime depends on the method: 2024-03-15 goes out as "2024-03" for a month and in
// full for a day or a week.
ST_MSGRegionPeopleFlowStatisticsReq flowQuery(int userId, int method, int type, const QDate &date,
                                              const std::vector<RegionFlowTarget> &targets)
{
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.userId = userId;
    q.statisticalMethod = method;
    q.statisticalType = type;
    q.queryFlag = 1;
    // The chosen day, not the Monday, for a week.
    q.queryTime = text(date.toString(method == Month ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd")));
    q.targets = targets;
    return q;
}

RegionFlowTarget channelTarget(const QString &uid)
{
    RegionFlowTarget t;
    t.channelUid = text(uid);
    return t;
}

RegionFlowTarget areaTarget(int areaId)
{
    RegionFlowTarget t;
    t.regionId = areaId;
    return t;
}

// A slot's index in this list is the number flowSlotOf returns for it. UTC gives each day 24
// distinct hours, matching the zone-free times of rowTime. An unknown method yields an empty list,
// and so no labels.
QList<QDateTime> flowSlotStarts(int method, const QDate &date)
{
    QList<QDateTime> out;
    switch (method) {
    case Day:
        for (int h = 0; h < 24; ++h)
            out.append(QDateTime(date, QTime(h, 0), Qt::UTC));
        break;
    case Week:
        for (int i = 0; i < 7; ++i)
            out.append(QDateTime(mondayOf(date).addDays(i), QTime(0, 0), Qt::UTC));
        break;
    case Month:
        for (int i = 0; i < date.daysInMonth(); ++i)
            out.append(QDateTime(QDate(date.year(), date.month(), 1).addDays(i), QTime(0, 0), Qt::UTC));
        break;
    default:
        break;
    }
    return out;
}

// Derived from the slot starts, so labels and slots can't differ in count or order. The week of
// 2024-02-28 reads 26, 27, 28, 29, 01, 02, 03.
QStringList flowLabels(int method, const QDate &date)
{
    QStringList out;
    for (const QDateTime &t : flowSlotStarts(method, date))
        out.append(two(method == Day ? t.time().hour() : t.date().day()));
    return out;
}

QDateTime rowTime(const std::string &time)
{
    // The server's local wall-clock time, read without a time zone: an hour
    // that a change of the clocks skips or repeats keeps its own slot.
    const QString t = QString::fromStdString(time);
    // The length test must come first, as it guards the access to t[10]. Text after the 19th
    // character is ignored.
    if (t.size() < 19 || t[10] != QLatin1Char(' '))
        return QDateTime();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime c = QTime::fromString(t.mid(11, 8), QStringLiteral("hh:mm:ss"));
    return d.isValid() && c.isValid() ? QDateTime(d, c, Qt::UTC) : QDateTime();
}

// Zero-padded fields with the largest unit first make the map's text order the order of time.
QString rowKey(const std::string &time)
{
    const QDateTime t = rowTime(time);
    return t.isValid() ? t.toString(kFull) : QString::fromStdString(time);
}

// For a day, 13:45 falls in slot 13; for a week, Wednesday is slot 2. Callers must check for -1
// before using the result as an index.
int flowSlotOf(int method, const QDate &date, const QDateTime &time)
{
    if (!time.isValid())
        return -1;
    switch (method) {
    case Day:
        return time.date() == date ? time.time().hour() : -1;
    case Week: {
        const qint64 d = mondayOf(date).daysTo(time.date());
        // daysTo is negative for a date before the Monday, so both bounds are needed.
        return d >= 0 && d < 7 ? int(d) : -1;
    }
    case Month:
        return time.date().year() == date.year() && time.date().month() == date.month() ? time.date().day() - 1 : -1;
    default:
        return -1;
    }
}

// Finer than the guest flow's slots: 13:45 of a day is 13 * 60 + 45 = 825, and Wednesday 05:20 of
// a week is 2 * 24 + 5 = 53. A month has one point a day, so it shares flowSlotOf.
int staySlotOf(int method, const QDate &date, const QDateTime &time)
{
    if (!time.isValid())
        return -1;
    switch (method) {
    case Day:
        return time.date() == date ? time.time().hour() * 60 + time.time().minute() : -1;
    case Week: {
        const qint64 d = mondayOf(date).daysTo(time.date());
        return d >= 0 && d < 7 ? int(d) * 24 + time.time().hour() : -1;
    }
    default:
        return flowSlotOf(Month, date, time);
    }
}

// A day and a week end one step past their last slot (1439 and 167), where the closing label
// stands. A month ends on its last day's own point, 28 for February 2024.
int stayAxisEnd(int method, const QDate &date)
{
    switch (method) {
    case Day:
        return 1440;
    case Week:
        return 168;
    default:
        return date.daysInMonth() - 1;
    }
}

// The loops for a day and a week include their upper bound, which puts "24" at 1440 and the next
// Monday's number at 168.
QList<QPair<int, QString>> stayAxisLabels(int method, const QDate &date)
{
    QList<QPair<int, QString>> out;
    switch (method) {
    case Day:
        for (int h = 0; h <= 24; ++h)
            out.append({h * 60, two(h)});
        break;
    case Week:
        for (int i = 0; i <= 7; ++i)
            out.append({i * 24, two(mondayOf(date).addDays(i).day())});
        break;
    default:
        for (int i = 0; i < date.daysInMonth(); ++i)
            out.append({i, two(i + 1)});
        break;
    }
    return out;
}

// Reverses staySlotOf for an x on the axis: 825 of a day gives 13:45, 53 of a week gives Wednesday
// 05:00.
QDateTime staySlotTime(int method, const QDate &date, int x)
{
    switch (method) {
    case Day:
        // The axis reaches 1440, where x / 60 is 24; % 24 keeps the QTime valid.
        return QDateTime(date, QTime(x / 60 % 24, x % 60), Qt::UTC);
    case Week:
        return QDateTime(mondayOf(date).addDays(x / 24), QTime(x % 24, 0), Qt::UTC);
    default:
        return QDateTime(QDate(date.year(), date.month(), 1).addDays(x), QTime(0, 0), Qt::UTC);
    }
}

int axisTop(int largest)
{
    // Integer division drops the remainder before 20 is added, so the top lies above the largest
    // value: 0 gives 20, 19 gives 20, 20 gives 40. Negative input counts as 0.
    return std::max(0, largest) / 20 * 20 + 20;
}

QString flowTimeCell(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat)
{
    if (!t.isValid())
        return QString();
    return t.toString(method == Day ? minuteFormat : dayFormat);
}

// The end is the start of the next slot, so a day's 23:00 row ends at 00:00 of the following date.
QString flowTimeRange(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat)
{
    if (!t.isValid())
        return QString();
    if (method == Day)
        return t.toString(minuteFormat) + QLatin1Char('~') + t.addSecs(3600).toString(minuteFormat);
    return t.toString(dayFormat) + QLatin1Char('~') + t.addDays(1).toString(dayFormat);
}

QString stayTimeCell(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat)
{
    if (!t.isValid())
        return QString();
    return t.toString(method == Month ? dayFormat : minuteFormat);
}

QString stayTimeRange(int method, const QDateTime &t, const QString &dayFormat, const QString &minuteFormat)
{
    if (!t.isValid())
        return QString();
    if (method == Month)
        return t.toString(dayFormat) + QLatin1Char('~') + t.addDays(1).toString(dayFormat);
    // The step is the width of one x of the stay chart: a minute for a day, an hour for a week.
    const int step = method == Day ? 60 : 3600;
    return t.toString(minuteFormat) + QLatin1Char('~') + t.addSecs(step).toString(minuteFormat);
}

// A row with a garbled time keeps its figures and gets an empty time cell.
QList<QStringList> flowTable(int method, const QMap<QString, RegionFlowRecord> &rows, const QString &dayFormat,
                             const QString &minuteFormat)
{
    QList<QStringList> out;
    for (const RegionFlowRecord &r : rows)
        out.append({flowTimeCell(method, rowTime(r.get_time()), dayFormat, minuteFormat),
                    QString::number(r.get_enterCount()), QString::number(r.get_leaveCount())});
    return out;
}

// The figures go in as numbers, not as text as in flowTable.
QList<QList<QVariant>> flowWorkbook(int method, const QMap<QString, RegionFlowRecord> &rows, const QStringList &header,
                                    const QString &dayFormat, const QString &minuteFormat)
{
    QList<QList<QVariant>> out;
    out.append(QList<QVariant>(header.begin(), header.end()));
    for (const RegionFlowRecord &r : rows)
        out.append({flowTimeRange(method, rowTime(r.get_time()), dayFormat, minuteFormat), r.get_enterCount(),
                    r.get_leaveCount()});
    return out;
}

QList<QStringList> stayTable(int method, const QMap<QString, RegionStayRecord> &rows, const QString &dayFormat,
                             const QString &minuteFormat)
{
    QList<QStringList> out;
    for (const RegionStayRecord &r : rows) {
        QStringList row{stayTimeCell(method, rowTime(r.get_time()), dayFormat, minuteFormat),
                        QString::number(r.get_averageStay())};
        // A day's rows have no peak, hence two columns instead of three.
        if (method != Day)
            row.append(QString::number(r.get_peak()));
        out.append(row);
    }
    return out;
}

// The header is copied unchecked, so the caller must leave the peak column out of it for a day, as
// the rows do.
QList<QList<QVariant>> stayWorkbook(int method, const QMap<QString, RegionStayRecord> &rows, const QStringList &header,
                                    const QString &dayFormat, const QString &minuteFormat)
{
    QList<QList<QVariant>> out;
    out.append(QList<QVariant>(header.begin(), header.end()));
    for (const RegionStayRecord &r : rows) {
        QList<QVariant> row{stayTimeRange(method, rowTime(r.get_time()), dayFormat, minuteFormat), r.get_averageStay()};
        if (method != Day)
            row.append(r.get_peak());
        out.append(row);
    }
    return out;
}

} // namespace AreaStatisticsRules
