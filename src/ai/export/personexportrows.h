#pragma once

// The rows of the person workbook an export writes, in the columns the
// import reads back: the title row and one row a person.

#include "clientlib/excel/excelhelper.h"

#include <QtCore/QMap>
#include <QtCore/QString>

class TelvarArchive;
class TelvarArchiveAccessInfo;

namespace personexportrows {

// Whether the edition leaves the password column in person sheets.
bool passwordColumn();
// The title row: ten cells, or eleven with the password column.
ExcelRow headerRow(bool guardian, bool withPassword);

// What a person's row takes besides the person.
struct Cells
{
    // Type code -> its shown name; a code not in it is written as a number.
    const QMap<int, QString> *typeNames = nullptr;
    QString library;
    // The picture folder relative to the workbook; empty without pictures.
    QString folder;
    // The access record, null when there is none.
    const TelvarArchiveAccessInfo *access = nullptr;
    bool guardian = false;
    bool password = false;
    // A note after the data columns that the pictures did not all come.
    bool picturesFailed = false;
};
ExcelRow personRow(const TelvarArchive &person, const Cells &cells);

} // namespace personexportrows
