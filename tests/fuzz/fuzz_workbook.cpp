// libFuzzer target: a workbook someone hands over for an import (a zip of
// sheet, shared-string and relationship XML, or an old binary compound file)
// is read or refused, never a crash.

#include "clientlib/excel/excelhelper.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ExcelDataList rows;
    QString error;
    ExcelHelper::readWorkbook(fuzz::asFile(data, size, QStringLiteral("input.xlsx")), rows, &error);
    return 0;
}
