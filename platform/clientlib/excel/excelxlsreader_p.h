#pragma once

// The old binary workbook format (".xls", BIFF inside a compound file), read
// through libfreexl in a child process of its own: the library is not
// trusted with hostile files, and a child that dies, hangs (60 s) or reports
// more than 256 MiB only fails the read. Private to ExcelHelper.

#include "clientlib/excel/excelhelper.h"

namespace ExcelXlsReader {

// Every row of the first sheet, by the same rules as the xlsx reader: text as
// QString, integral numbers as qlonglong, other numbers as double, dates as
// QDate, date-times as QDateTime, times as QTime; missing cells inside a row
// as empty QString; a row ends at its last cell that holds something; rows
// that hold nothing are left out. False with a translated reason otherwise.
bool read(const QString &path, ExcelDataList &rows, QString *error);

// How long the child may take before the read fails (60 s); a fuzz target
// sets less, as it runs thousands of hostile files.
void setChildTimeoutMs(int ms);

} // namespace ExcelXlsReader
