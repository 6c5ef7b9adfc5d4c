/*
 * Turns one answered page of persons into text rows for the schedule table and keeps the records
 * behind them. setPersons copies the records, resolves shift and library ids through the two
 * lookups and hands finished rows to the base table. The lookups must therefore be set before
 * setPersons; setting them later leaves the rows shown as they are.
 */
#include "attendance/models/attendancepersonmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "message/attendancemessages.h"

#include <QtCore/QTime>

#include <algorithm>

struct AttendancePersonModel::Private
{
    // The records behind the rows, in row order; persons() and person() hand out references into
    // this vector, which the next setPersons makes stale.
    std::vector<AttendanceArchiveDetail> persons;
};

AttendancePersonModel::AttendancePersonModel(QObject *parent) : ZNTableModel(parent), d(std::make_unique<Private>())
{
}

// Defaulted here, where Private is complete, because unique_ptr cannot delete an incomplete type.
AttendancePersonModel::~AttendancePersonModel() = default;

QVector<ZNTableColumn> AttendancePersonModel::tableColumns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{tr("TK_Id"), 0.05, ZNCompareNumber},
            {tr("TK_Name"), 0.075, ZNCompareText},
            {tr("TK_AttendanceGroup"), 0.2, ZNCompareText},
            {tr("TK_FaceLib"), 0.2, ZNCompareText},
            {tr("TK_TimeName.Default"), 0.175, ZNCompareText},
            {tr("TK_CurrentSchedule"), 0.2, ZNCompareText},
            {tr("TK_Scheduling"), 0.1, ZNCompareText}};
}

QString AttendancePersonModel::minuteText(int minutes)
{
    // QTime wraps at midnight, so a shift that runs into the next day still gives a valid time:
    // 1470 minutes become 00:30.
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
}

QString AttendancePersonModel::scheduleText(int startMinute, int endMinute, int kind)
{
    if (startMinute == telvar::kUnsetInt || endMinute == telvar::kUnsetInt)
        return QStringLiteral("------");
    // For 540, 1080 and kind 2 this gives "09:00~18:00" followed by the temporary mark in
    // brackets.
    QString text = minuteText(startMinute) + QLatin1Char('~') + minuteText(endMinute);
    if (kind == 2)
        text += QLatin1Char('(') + AppLanguageTr::translate("TK_TempSchedule") + QLatin1Char(')');
    return text;
}

void AttendancePersonModel::setPersons(const std::vector<AttendanceArchiveDetail> &persons, int firstNumber,
                                       const QString &groupName)
{
    d->persons = persons;
    QVector<ZNTableRow> rows;
    rows.reserve(int(persons.size()));
    int number = firstNumber;
    for (const AttendanceArchiveDetail &p : persons) {
        // Seven cells to match tableColumns; the last gets no text, as that column holds the
        // scheduling button.
        ZNTableRow row(7);
        row[0].isKey = true;
        row[0].text = QString::number(number++);
        row[0].key = QString::number(p.get_archive_id());
        row[1].text = QString::fromStdString(p.get_name());
        row[2].text = groupName;
        // A library id missing from the lookup leaves the cell empty, while a missing shift below
        // shows the no-scheduling text.
        row[3].text = m_libraryPaths.value(p.get_archive_group_id());
        const QString shift = m_shiftNames.value(p.get_attendance_class_id());
        row[4].text = shift.isEmpty() ? AppLanguageTr::translate("TK_NoScheduling")
                                      : AppTranslationHelper::getStringAfterTranslation(shift);
        row[5].text = scheduleText(p.get_start_minute(), p.get_end_minute(), p.get_schedule_type());
        rows << row;
    }
    setRows(rows);
}

const std::vector<AttendanceArchiveDetail> &AttendancePersonModel::persons() const
{
    return d->persons;
}

const AttendanceArchiveDetail *AttendancePersonModel::person(int personId) const
{
    const auto it = std::find_if(d->persons.begin(), d->persons.end(),
                                 [personId](const AttendanceArchiveDetail &p) { return p.get_archive_id() == personId; });
    return it == d->persons.end() ? nullptr : &*it;
}
