#pragma once

// The persons of one attendance group as the schedule tab shows them: a row
// per person of the page last answered, numbered from the page's first
// running number, with the group's name, the person's library path, the
// shift in force and today's working period. Shift names and library paths
// come from lookups the page fills from answers it already has; the model
// asks nothing itself.

#include "clientlib/widgets/zntablemodel.h"

#include <QtCore/QHash>

#include <memory>

#include <vector>

class AttendanceArchiveDetail;

class AttendancePersonModel : public ZNTableModel
{
    Q_OBJECT
public:
    explicit AttendancePersonModel(QObject *parent = nullptr);
    ~AttendancePersonModel() override;

    // The seven columns: running number, name, group, library, shift, the
    // schedule in force and the scheduling button.
    static QVector<ZNTableColumn> tableColumns();

    // Shift names by shift id and library paths by library id, for the rows
    // set next (setPersons).
    void setShiftNames(const QHash<int, QString> &names) { m_shiftNames = names; }
    void setLibraryPaths(const QHash<int, QString> &paths) { m_libraryPaths = paths; }

    // Replaces the rows; the first is numbered firstNumber.
    void setPersons(const std::vector<AttendanceArchiveDetail> &persons, int firstNumber, const QString &groupName);
    const std::vector<AttendanceArchiveDetail> &persons() const;
    // The kept person with that id, or null.
    const AttendanceArchiveDetail *person(int personId) const;

    // "hh:mm~hh:mm", followed by the temporary schedule's mark for kind 2;
    // "------" when either end is unset.
    static QString scheduleText(int startMinute, int endMinute, int kind);
    // Minutes after midnight as a time of day, "hh:mm" (1500 is 01:00).
    static QString minuteText(int minutes);

private:
    struct Private;
    std::unique_ptr<Private> d;
    QHash<int, QString> m_shiftNames;
    QHash<int, QString> m_libraryPaths;
};
