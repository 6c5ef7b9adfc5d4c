#pragma once

// What the snapshot policy page and the health views show and send, without
// widgets: the policy's defence time, the archive's texts and checks, the
// history and search rows, the workbook rows, the trend's points and the
// report's HTML.

#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

class PersonHealthArchive;
class PersonTempRecord;
class ScheduleTimeParam;
class ThermalStrategyTimeSegment;
class TelvarPersonGroup;
class TelvarGetHealthArchiveRequestMessage;

namespace health {

// ---- snapshot policy ----
// Segments of a policy as the schedule editor holds them ("HH-MM" texts,
// 86400 seconds as "24-00"), and back; no segment reads as the whole week.
std::vector<ThermalStrategyTimeSegment> segmentsOf(const ScheduleTimeParam &param);
ScheduleTimeParam scheduleOf(const std::vector<ThermalStrategyTimeSegment> &segments);
ScheduleTimeParam wholeWeek();
// Empty when text is a number of 1 to 10; else why not (a translated text).
QString checkPolicyNumber(const QString &text);

// ---- archive requests ----
// The first page (20 archives) of one person's health archive: queryFlag 1
// for the base information, 0 for the history.
TelvarGetHealthArchiveRequestMessage personArchiveRequest(int personId, int queryFlag);

// ---- archive texts ----
// "yyyy-MM-dd" from the first 10 characters, in the user's date format;
// empty when they are no date.
QString dateText(const std::string &text);
// Heights and weights: at most six significant digits (175, 175.5).
QString measureText(float value);
// One decimal (5.0).
QString eyesightText(float value);
QString sightText(float left, float right);
// "TK_Male", "TK_female" or "TK_Unknown", translated.
QString genderText(int gender);
// Empty when the typed height or weight (1 to 300) passes; else the reason.
QString checkMeasure(const QString &text);
// Empty when the eyesight is "d.d" (or "d/d", read as "d.d"); else the reason.
QString checkEyesight(const QString &text);
// The typed eyesight as stored: "/" read as ".".
float eyesightValue(const QString &text);

// ---- rows ----
// The history dialog's seven cells of each entry, numbered from 1.
QVector<ZNTableRow> historyRows(const PersonHealthArchive &archive);
// The ten texts of a search row after its ordinal: name, class, number,
// temperature (plain), time, height, weight, sight, past, family.
QStringList searchTexts(const PersonHealthArchive &a, const std::vector<TelvarPersonGroup> &groups);
// The search table's rows: ordinal from 1 (the key the person id), the
// temperature coloured by its state.
QVector<ZNTableRow> searchRows(const std::vector<PersonHealthArchive> &list, const std::vector<TelvarPersonGroup> &groups);
// The workbook: the header, then one row a person.
void appendExportRows(const std::vector<PersonHealthArchive> &list, const std::vector<TelvarPersonGroup> &groups,
                      ExcelDataList &rows);

// ---- trend ----
struct TrendPoint
{
    QString label;   // day view "MM-dd", hour view "MM-dd#hh"
    double value = 0; // in the display unit
    bool measured = false;
};
// Axis range of the display unit: 35..41 Celsius, 95..106 Fahrenheit.
double axisMin(bool fahrenheit);
double axisMax(bool fahrenheit);
// Seven days ending on end's date: each day's highest reading (readings
// under 30 ignored; rounded to one decimal first), clamped to the axis; a day
// without readings is not measured.
QVector<TrendPoint> dayPoints(const std::vector<PersonTempRecord> &records, const QDateTime &end, bool fahrenheit);
// The 24 hours of day index (0 the oldest, 6 end's date) the same way.
QVector<TrendPoint> hourPoints(const std::vector<PersonTempRecord> &records, const QDateTime &end, int dayIndex,
                               bool fahrenheit);
// Whether value (display unit) is at most the normal upper bound (Celsius),
// both at one decimal.
bool isNormal(double value, float normalMaxCelsius, bool fahrenheit);

// ---- report ----
// The report's HTML: every value escaped, pictures as URLs (local files and
// resources); an empty trend path leaves the trend picture out.
QString reportHtml(const PersonHealthArchive &a, const QString &picturePath, const QString &trendPath,
                   const QString &classText);

} // namespace health
