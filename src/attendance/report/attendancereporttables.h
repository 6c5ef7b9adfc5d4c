#pragma once

// The attendance report's tables without widgets: the columns of the
// statistics (those the column chooser ticks) and of the details, the rows
// built from the server's records and the texts of their cells, which the
// export writes too.

#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <string>
#include <vector>

class AttendanceDetailRecord;
class QVariant;
class AttendanceStatisticRecord;

namespace attendancereport {

// The chooser's ticks by key: index 1 to 15 the statistics columns (index 0,
// select-all, is not read).
using ColumnTicks = QVector<bool>;
constexpr int kColumnKeys = 16;

// Keys 1 to 9 ticked, 10 to 15 not: how the chooser starts.
ColumnTicks initialTicks();

QVector<ZNTableColumn> statisticColumns(const ColumnTicks &ticks);
QVector<ZNTableColumn> detailColumns();
// The export's header: the details' with "TK_AttendanceTime" for the date,
// or the ticked statistics columns.
QStringList exportHeader(bool detail, const ColumnTicks &ticks);

// A cell per ticked column; the keys without a value (10 to 15) get empty
// cells, so each cell stays under its header.
QVector<ZNTableRow> statisticRows(const std::vector<AttendanceStatisticRecord> &records, const ColumnTicks &ticks);
// Library paths by library id; an unknown library shows empty.
QVector<ZNTableRow> detailRows(const std::vector<AttendanceDetailRecord> &records,
                               const QHash<int, QString> &libraryPaths);

// The texts of records' cells, in the columns' order: what a row of
// detailRows shows and what the export writes. What every row shares (the
// translated statuses, the library paths) is made once; a text equal to the
// last record's (a person's number, name and group over the days of a
// range) is the last record's text again, not decoded anew.
class DetailTexts
{
public:
    explicit DetailTexts(const QHash<int, QString> &libraryPaths);

    QStringList of(const AttendanceDetailRecord &record);
    // The same texts appended to a row of values (the export's rows).
    void appendTo(QList<QVariant> &row, const AttendanceDetailRecord &record);

private:
    struct Kept
    {
        std::string from;
        QString text;
    };
    template<class Add>
    void each(const AttendanceDetailRecord &record, Add add);
    const QString &kept(Kept &kept, const std::string &text, bool translated);

    QHash<int, QString> m_libraryPaths;
    QString m_statuses[9];
    QString m_dash;
    QString m_noTime;
    Kept m_number;
    Kept m_name;
    Kept m_group;
};

// The translated status, empty for a code outside 1 to 9.
QString statusText(int code);
// "hh:mm" of minutes after midnight; empty for 0 and outside a day.
QString minutesToClockText(int minutes);
// The body temperature; "------" unmeasured.
QString temperatureText(double degrees);

} // namespace attendancereport
