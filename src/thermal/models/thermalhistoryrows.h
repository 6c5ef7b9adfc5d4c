#pragma once

// What the temperature history page shows and exports, without widgets: the
// time field's text, the interval limits of recorder searches, the
// temperature unit, and the table's and workbook's rows.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <vector>

class ST_MsgGetThermalHistAreaTemp;

namespace thermalhistory {

// The operator's display format of "yyyy-MM-dd hh:mm:ss" and of "yyyy-MM-dd".
QString dateTimeDisplayFormat();
QString dateDisplayFormat();

// lineEditTime's text: start "~" end in the display format.
QString timeFieldText(const QDateTime &start, const QDateTime &end);
// Reads lineEditTime: two parts separated by "~", or one date standing for
// that whole day (00:00:00 to 23:59:59). False when neither reads as such.
bool parseTimeField(const QString &text, QDateTime *start, QDateTime *end);

// Recorder searches are bounded by their interval: 10 to 60 s one day,
// 300 s seven days, 600 s thirty days; 0 for no bound.
int intervalLimitDays(int interval);
// The warning shown when a range was shortened.
QString intervalLimitMessage(int interval);
// Shortens end to start + the limit - 1 s when the range is longer; true
// when it did.
bool applyIntervalLimit(int interval, const QDateTime &start, QDateTime *end);

// The history's display unit (1 Fahrenheit, other values Celsius), read at
// each call.
int temperatureUnit();
// A typed value in the unit to degrees Celsius, and back.
float toCelsius(float value, int unit);
double fromCelsius(float celsius, int unit);
// Two decimals in the unit.
QString temperatureText(float celsius, int unit);
// The default range typed in the unit ("0"-"650", "32"-"1202").
QString defaultMinimum(int unit);
QString defaultMaximum(int unit);

// The table's columns, titles translated.
QVector<ZNTableColumn> tableColumns();
// One row per record, numbered from pageSize * (pageNum - 1) + 1. A maximum
// at or above the alarm temperature is red in the table and "RED##" before
// the value for the export. deviceFallback names records without a device.
QVector<ZNTableRow> tableRows(int pageNum, int pageSize, int unit,
                              const std::vector<ST_MsgGetThermalHistAreaTemp> &records, bool forExport,
                              const QString &deviceFallback);
// The workbook: the translated titles, then each row's texts.
QList<QList<QVariant>> workbookRows(const QVector<ZNTableRow> &rows);
// The cells written for rows of those texts (no titles): the row number a
// number, the four temperatures numbers of two decimals, a maximum marked
// "RED##" a red number; the other columns stay text.
QList<QList<QVariant>> workbookCells(const QList<QList<QVariant>> &rows);

// The hour a curve asks for: 0 to 23.
int clampHour(int hour);

} // namespace thermalhistory
