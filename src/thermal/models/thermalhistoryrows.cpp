/*
 * Turns temperature history records into table rows and workbook cells, and handles the time range
 * and unit of the query. Record temperatures are taken as Celsius and converted only when they
 * become text. For an export the data passes through tableRows with forExport set, then
 * workbookRows, then workbookCells; a text mark carries the red colour along that path.
 * tableColumns, tableRows and the column numbers in workbookCells rely on the same column order
 * and must change together.
 */
#include "thermal/models/thermalhistoryrows.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/thermalmessages.h"

#include <QtCore/QStringList>

namespace thermalhistory {

namespace {

// Both the form in which record times are parsed and the base from which the user's display format
// is chosen.
const QString kPlainDateTime = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kPlainDate = QStringLiteral("yyyy-MM-dd");
// Put before an alarming maximum by tableRows and taken off again by workbookCells; both must use
// this same text.
const QString kRedMark = QStringLiteral("RED##");

ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

} // namespace

QString dateTimeDisplayFormat()
{
    return DateTimeFormat::chosen(kPlainDateTime);
}

QString dateDisplayFormat()
{
    return DateTimeFormat::chosen(kPlainDate);
}

// parseTimeField reads this text back with the same format, so the two must change together.
QString timeFieldText(const QDateTime &start, const QDateTime &end)
{
    const QString format = dateTimeDisplayFormat();
    return start.toString(format) + QLatin1Char('~') + end.toString(format);
}

// Accepts a range "start~end" or a single date. With three or more parts the outputs stay
// untouched; otherwise they are written even when the result is false, so use them only after
// true.
bool parseTimeField(const QString &text, QDateTime *start, QDateTime *end)
{
    const QStringList parts = text.split(QLatin1Char('~'));
    if (parts.size() == 2) {
        const QString format = dateTimeDisplayFormat();
        *start = QDateTime::fromString(parts.at(0).trimmed(), format);
        *end = QDateTime::fromString(parts.at(1).trimmed(), format);
    } else if (parts.size() == 1) {
        // A single date means that whole day, from 00:00:00 to 23:59:59. Empty text also arrives
        // here as one part, gives an invalid date and so returns false.
        const QDate day = QDate::fromString(parts.at(0).trimmed(), dateDisplayFormat());
        *start = QDateTime(day, QTime(0, 0));
        *end = QDateTime(day, QTime(23, 59, 59));
    } else {
        return false;
    }
    // Only validity is checked; a start later than the end passes.
    return start->isValid() && end->isValid();
}

// The longest range in days for a sampling interval; 0 means that no limit applies, which holds
// for every interval not listed.
int intervalLimitDays(int interval)
{
    switch (interval) {
    case 10:
    case 30:
    case 60:
        return 1;
    case 300:
        return 7;
    case 600:
        return 30;
    default:
        return 0;
    }
}

QString intervalLimitMessage(int interval)
{
    const int days = intervalLimitDays(interval);
    if (days == 0)
        return QString();
    const QString lead = AppLanguageTr::translate("TK_TimeCanNotMoreThan");
    // One day is worded as 24 hours, longer limits in days.
    if (days == 1)
        return lead + QStringLiteral("24") + AppLanguageTr::translate("TK_Hours");
    return lead + QString::number(days) + AppLanguageTr::translate("TK_Day");
}

// Shortens the end in place and returns true only if it changed it, so the caller can tell when
// intervalLimitMessage is due.
bool applyIntervalLimit(int interval, const QDateTime &start, QDateTime *end)
{
    const int days = intervalLimitDays(interval);
    if (days == 0 || !start.isValid() || !end->isValid())
        return false;
    // An end exactly on the limit is kept; a later one is set one second short of it. With
    // interval 10 and a start of 05-01 08:00:00, an end on 05-03 becomes 05-02 07:59:59.
    if (start.addDays(days) < *end) {
        *end = start.addDays(days).addSecs(-1);
        return true;
    }
    return false;
}

int temperatureUnit()
{
    // Every setting other than 1 counts as 0, so callers only meet 0 (Celsius) and 1 (Fahrenheit).
    return AppConfigHelper::instance()->getTemperatureUnitConfigHistory().TemperatureUnit == 1 ? 1 : 0;
}

// The reverse of fromCelsius apart from float rounding: 212 with unit 1 gives 100.
float toCelsius(float value, int unit)
{
    if (unit != 1)
        return value;
    const float shifted = value - 32.0f;
    return float(double(shifted) / 1.8);
}

double fromCelsius(float celsius, int unit)
{
    return unit == 1 ? double(celsius) * 1.8 + 32.0 : double(celsius);
}

QString temperatureText(float celsius, int unit)
{
    // Two decimals, matching the number format in workbookCells: 36.5 with unit 1 gives "97.70".
    return QString::number(fromCelsius(celsius, unit), 'f', 2);
}

QString defaultMinimum(int unit)
{
    return unit == 1 ? QStringLiteral("32") : QStringLiteral("0");
}

QString defaultMaximum(int unit)
{
    // The same limit in both units, as 650 * 1.8 + 32 = 1202.
    return unit == 1 ? QStringLiteral("1202") : QStringLiteral("650");
}

QVector<ZNTableColumn> tableColumns()
{
    auto column = [](const char *key, double share, int kind) {
        ZNTableColumn c;
        c.title = AppLanguageTr::translate(key);
        c.widthShare = share;
        c.compareKind = kind;
        return c;
    };
    // The width shares add up to 1; a new column has to take its share from the others.
    return {column("TK_Id", 0.05, ZNCompareNumber),     column("TK_Time", 0.15, ZNCompareText),
            column("TK_DevName", 0.15, ZNCompareText),  column("TK_Preset", 0.1, ZNCompareNumber),
            column("TK_Area", 0.15, ZNCompareText),     column("TK_MaxTemp", 0.1, ZNCompareNumber),
            column("TK_MinTemp", 0.1, ZNCompareNumber), column("TK_AverageTemp", 0.1, ZNCompareNumber),
            column("TK_AlarmTemp", 0.1, ZNCompareNumber)};
}

QVector<ZNTableRow> tableRows(int pageNum, int pageSize, int unit,
                              const std::vector<ST_MsgGetThermalHistAreaTemp> &records, bool forExport,
                              const QString &deviceFallback)
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(records.size()));
    const QString displayFormat = dateTimeDisplayFormat();
    for (size_t i = 0; i < records.size(); ++i) {
        const ST_MsgGetThermalHistAreaTemp &r = records[i];
        ZNTableRow row;
        // Numbering runs on across pages: page 3 with 20 rows a page starts at 20 * 2 + 0 + 1 =
        // 41. The 64-bit product keeps large page numbers from overflowing an int.
        ZNTableData number = cell(QString::number(qint64(pageSize) * (pageNum - 1) + qint64(i) + 1));
        number.isKey = true;
        number.key = number.text;
        row << number;
        // A time that does not parse leaves the cell empty.
        row << cell(QDateTime::fromString(QString::fromStdString(r.get_time()), kPlainDateTime).toString(displayFormat));
        const QString device = QString::fromStdString(r.get_device_name());
        row << cell(device.isEmpty() ? deviceFallback : device);
        row << cell(r.get_preset() < 1 ? QStringLiteral("0") : QString::number(r.get_preset()));
        row << cell(QString::fromStdString(r.get_area_name()));
        const QString maximum = temperatureText(r.get_max_temperature(), unit);
        // Compared in Celsius before any rounding, so the marking does not depend on the display
        // unit. A maximum equal to the alarm temperature is marked too.
        if (r.get_max_temperature() >= r.get_alarm_temperature()) {
            if (forExport) {
                row << cell(kRedMark + maximum);
            } else {
                ZNTableData red;
                // The red cell fills only richText and leaves text empty, which is why rows meant
                // for workbookRows must be built with forExport set.
                red.richText = QStringLiteral("<font color=red size=3>%1</font>").arg(maximum);
                row << red;
            }
        } else {
            row << cell(maximum);
        }
        row << cell(temperatureText(r.get_min_temperature(), unit))
            << cell(temperatureText(r.get_average_temperature(), unit))
            << cell(temperatureText(r.get_alarm_temperature(), unit));
        rows << row;
    }
    return rows;
}

// Copies only the plain text of each cell, under a header made of the column titles.
QList<QList<QVariant>> workbookRows(const QVector<ZNTableRow> &rows)
{
    QList<QList<QVariant>> out;
    QList<QVariant> header;
    for (const ZNTableColumn &c : tableColumns())
        header << c.title;
    out << header;
    for (const ZNTableRow &row : rows) {
        QList<QVariant> line;
        for (const ZNTableData &d : row)
            line << QVariant(d.text);
        out << line;
    }
    return out;
}

// Replaces number texts with real numbers so that the workbook can sort and calculate with them.
// Text that is no number stays as it is, which lets the header row pass through the same loop.
QList<QList<QVariant>> workbookCells(const QList<QList<QVariant>> &rows)
{
    // Positions in tableColumns; the columns from maximum to alarm are the four temperatures and
    // must stay adjacent.
    enum { NumberColumn = 0, MaximumColumn = 5, AlarmColumn = 8 };
    const QString twoDecimals = QStringLiteral("0.00");
    QList<QList<QVariant>> out;
    out.reserve(rows.size());
    for (const QList<QVariant> &row : rows) {
        QList<QVariant> cells = row;
        bool ok = false;
        if (cells.size() > NumberColumn) {
            const qlonglong number = cells.at(NumberColumn).toString().toLongLong(&ok);
            if (ok)
                cells[NumberColumn] = number;
        }
        // The size check lets rows with fewer columns through.
        for (int column = MaximumColumn; column <= AlarmColumn && column < cells.size(); ++column) {
            QString text = cells.at(column).toString();
            // The mark is looked for only in the maximum column: "RED##97.70" becomes the number
            // 97.70 in red.
            const bool red = column == MaximumColumn && text.startsWith(kRedMark);
            if (red)
                text.remove(0, kRedMark.size());
            const double value = text.toDouble(&ok);
            if (!ok)
                continue;
            ExcelCell cell;
            cell.value = value;
            cell.numberFormat = twoDecimals;
            if (red)
                cell.fontColor = QColor(Qt::red);
            cells[column] = QVariant::fromValue(cell);
        }
        out << cells;
    }
    return out;
}

int clampHour(int hour)
{
    // Hours outside the day go to the nearest end: -1 becomes 0 and 24 becomes 23.
    return qBound(0, hour, 23);
}

} // namespace thermalhistory
