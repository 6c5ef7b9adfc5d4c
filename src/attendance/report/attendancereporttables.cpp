/*
 * Builds the columns, rows and cell texts of the two report tables from plain records. Statistics
 * are driven by the ticks: header and rows walk the same keys in ascending order and skip the same
 * ones, which keeps cells under their titles. Details have a fixed set of columns, and
 * DetailTexts::each yields their texts in that order for the table and the export alike. The small
 * text functions at the end decide what a missing or out-of-range value looks like.
 */
#include "attendance/report/attendancereporttables.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "message/attendancemessages.h"
#include "util/clocktext.h"

#include <QtCore/QVariant>


namespace attendancereport {
namespace {

// Marks a value that is not set in a record; a status or temperature holding it is shown as
// dashes.
constexpr int kNone = -99999;
const char kDash[] = "------";

struct StatisticColumn
{
    const char *key;
    double width;
};

// The position in this array is the column's key, shared with the ticks and with the switch in
// statisticRows; moving an entry means changing both. Entry 0 just fills its place, as the loops
// over keys start at 1.
const StatisticColumn kStatisticColumns[kColumnKeys] = {
        {"TK_SelectAll", 0},        {"TK_Number", 0.1},         {"TK_Name", 0.1},
        {"TK_Department", 0.1},     {"TK_Should", 0.1},         {"TK_Real", 0.1},
        {"TK_Absenteeism", 0.1},    {"TK_Late", 0.1},           {"TK_LeaveEarly", 0.1},
        {"TK_LateAndLeaveEarly", 0.1}, {"TK_Leave", 0.08},      {"TK_LateTime", 0.08},
        {"TK_LeaveEarlyTime", 0.08}, {"TK_AbsenteeismTime", 0.08}, {"TK_WorkingTime", 0.08},
        {"TK_LeaveTime", 0.08},
};

struct DetailColumn
{
    const char *key;
    double width;
};

// The order must match the add calls in DetailTexts::each one for one, since nothing but the
// position ties a text to its column.
const DetailColumn kDetailColumns[] = {
        {"TK_Number", 0.09},      {"TK_Name", 0.08},        {"TK_AttendanceGroup", 0.08},
        {"TK_FaceDatabase", 0.08}, {"TK_BodyTemperature", 0.07}, {"TK_AttendanceDate", 0.09},
        {"TK_WorkOnTime", 0.06},  {"TK_WorkOffTime", 0.06}, {"TK_FristTime", 0.08},
        {"TK_LastTime", 0.08},    {"TK_WorkingHours", 0.07}, {"TK_AttendanceStatus", 0.09},
};

bool ticked(const ColumnTicks &ticks, int key)
{
    // A tick list shorter than the key counts as not ticked, so an empty list gives no columns and
    // is not read past its end.
    return key < ticks.size() && ticks[key];
}

ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

QString text(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

ColumnTicks initialTicks()
{
    ColumnTicks ticks(kColumnKeys, false);
    for (int key = 1; key <= 9; ++key)
        ticks[key] = true;
    return ticks;
}

QVector<ZNTableColumn> statisticColumns(const ColumnTicks &ticks)
{
    QVector<ZNTableColumn> columns;
    for (int key = 1; key < kColumnKeys; ++key) {
        if (ticked(ticks, key))
            columns.push_back({AppLanguageTr::translate(kStatisticColumns[key].key), kStatisticColumns[key].width,
                               ZNCompareText});
    }
    return columns;
}

QVector<ZNTableColumn> detailColumns()
{
    QVector<ZNTableColumn> columns;
    // The date column is found by its key text; if that key changes in the table, the comparison
    // here and the title in exportHeader have to change too, or the column sorts as plain text.
    for (const DetailColumn &c : kDetailColumns)
        columns.push_back({AppLanguageTr::translate(c.key), c.width,
                           qstrcmp(c.key, "TK_AttendanceDate") == 0 ? ZNCompareDate : ZNCompareText});
    return columns;
}

QStringList exportHeader(bool detail, const ColumnTicks &ticks)
{
    QStringList header;
    if (detail) {
        for (const DetailColumn &c : kDetailColumns)
            header << AppLanguageTr::translate(qstrcmp(c.key, "TK_AttendanceDate") == 0 ? "TK_AttendanceTime" : c.key);
        return header;
    }
    for (const ZNTableColumn &c : statisticColumns(ticks))
        header << c.title;
    return header;
}

QVector<ZNTableRow> statisticRows(const std::vector<AttendanceStatisticRecord> &records, const ColumnTicks &ticks)
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(records.size()));
    for (const AttendanceStatisticRecord &r : records) {
        ZNTableRow row;
        // The same walk as in statisticColumns. With keys 1, 3 and 12 ticked a row holds the
        // person number, the department and an empty cell, under three titles.
        for (int key = 1; key < kColumnKeys; ++key) {
            if (!ticked(ticks, key))
                continue;
            switch (key) {
            case 1: row << cell(text(r.get_person_no())); break;
            case 2: row << cell(text(r.get_name())); break;
            case 3: row << cell(AppTranslationHelper::getStringAfterTranslation(r.get_department())); break;
            case 4: row << cell(QString::number(r.get_should())); break;
            case 5: row << cell(QString::number(r.get_real())); break;
            case 6: row << cell(QString::number(r.get_absenteeism())); break;
            case 7: row << cell(QString::number(r.get_late())); break;
            case 8: row << cell(QString::number(r.get_leave_early())); break;
            case 9: row << cell(QString::number(r.get_late_and_leave_early())); break;
            default: row << cell(QString()); break;
            }
        }
        // With nothing ticked the row has no first cell to carry the key, but it is still added,
        // so there is one row per record. The key is the person number even if that column is not
        // ticked.
        if (!row.isEmpty()) {
            row.first().isKey = true;
            row.first().key = text(r.get_person_no());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

DetailTexts::DetailTexts(const QHash<int, QString> &libraryPaths)
    : m_libraryPaths(libraryPaths), m_dash(QString::fromLatin1(kDash)), m_noTime(QStringLiteral("00:00"))
{
    // The statuses are translated once, here, so an object keeps the language it was made in; code
    // 1 goes to index 0.
    for (int code = 1; code <= 9; ++code)
        m_statuses[code - 1] = statusText(code);
}

// Converts only when the source differs from the one kept from the record before. The translated
// flag is not part of that comparison, so each Kept must be used with the same flag throughout.
// The returned reference shows the new text after the next conversion into the same Kept, so take
// a copy to hold on to it.
const QString &DetailTexts::kept(Kept &kept, const std::string &from, bool translated)
{
    if (kept.from != from) {
        kept.from = from;
        kept.text = translated ? AppTranslationHelper::getStringAfterTranslation(from) : text(from);
    }
    return kept.text;
}

// Calls add twelve times for each record, with an empty text where there is nothing to show, so a
// row's length never varies.
template<class Add>
void DetailTexts::each(const AttendanceDetailRecord &r, Add add)
{
    // Zero minutes means no clocking and gives dashes; 545 gives 09:05; a negative number or 1440
    // and above gives an empty text.
    const auto clock = [this](int minutes) { return minutes == 0 ? m_dash : minutesToClockText(minutes); };
    const int worked = r.get_working_time();
    const int status = r.get_status();
    add(kept(m_number, r.get_person_no(), false));
    add(kept(m_name, r.get_name(), false));
    add(kept(m_group, r.get_attendance_group(), true));
    add(m_libraryPaths.value(r.get_archive_group_id()));
    add(temperatureText(r.get_body_temperature()));
    add(text(r.get_attendance_date()));
    add(text(r.get_work_on_time()));
    add(text(r.get_work_off_time()));
    add(clock(r.get_first_clock_time()));
    add(clock(r.get_last_clock_time()));
    // Zero is handled here because minutesToClockText would return an empty text for it. Negative
    // values, the unset one among them, give dashes, and a full day or more gives an empty text.
    add(worked < 0 ? m_dash : worked == 0 ? m_noTime : minutesToClockText(worked));
    // Three outcomes: dashes for an unset status, the prepared text for 1 to 9, and empty for
    // other codes such as 0 or 10. The range test also guards the array index.
    add(status == kNone ? m_dash : status >= 1 && status <= 9 ? m_statuses[status - 1] : QString());
}

QStringList DetailTexts::of(const AttendanceDetailRecord &record)
{
    QStringList texts;
    texts.reserve(12);
    each(record, [&texts](const QString &t) { texts << t; });
    return texts;
}

void DetailTexts::appendTo(QList<QVariant> &row, const AttendanceDetailRecord &record)
{
    row.reserve(row.size() + 12);
    each(record, [&row](const QString &t) { row << t; });
}

QVector<ZNTableRow> detailRows(const std::vector<AttendanceDetailRecord> &records,
                               const QHash<int, QString> &libraryPaths)
{
    // One object for the whole table: its kept texts pay off only when they carry over from one
    // record to the next.
    DetailTexts made(libraryPaths);
    QVector<ZNTableRow> rows;
    rows.reserve(int(records.size()));
    for (const AttendanceDetailRecord &r : records) {
        ZNTableRow row;
        const QStringList texts = made.of(r);
        row.reserve(texts.size());
        for (const QString &t : texts)
            row << cell(t);
        row.first().isKey = true;
        // The person id alone would repeat, as a person can have a row for each day; the date
        // after "#" tells the rows apart.
        row.first().key = QStringLiteral("%1#%2").arg(r.get_person_id()).arg(text(r.get_attendance_date()));
        rows.push_back(std::move(row));
    }
    return rows;
}

QString statusText(int code)
{
    static const char *const keys[] = {"TK_Normal",        "TK_Absenteeism",     "TK_Late",
                                       "TK_LeaveEarly",    "TK_LateAndLeaveEarly", "TK_AbsentAndLate",
                                       "TK_AbsentAndLeaveEarly", "TK_WithoutCheckIn", "TK_WithoutCheckOut"};
    // The range is tested before the array is read: code 3 takes keys[2], "TK_Late", and 0 or 10
    // gives an empty text.
    return code >= 1 && code <= 9 ? AppLanguageTr::translate(keys[code - 1]) : QString();
}

QString minutesToClockText(int minutes)
{
    // Midnight itself, minute 0, counts as no time here; callers that want something shown for 0
    // handle it before the call. The last minute accepted is 1439.
    if (minutes <= 0 || minutes >= 1440)
        return QString();
    return clockTextOfMinute(minutes);
}

QString temperatureText(double degrees)
{
    // Zero and everything below it count as unmeasured, the unset -99999 included.
    if (degrees <= kNone + 1 || degrees <= 0.0)
        return QString::fromLatin1(kDash);
    return DAXClientScreeningManager::convertNumberToTemperature(float(degrees), true, true);
}

} // namespace attendancereport
