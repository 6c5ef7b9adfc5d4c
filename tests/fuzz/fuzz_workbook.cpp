// libFuzzer target: a workbook someone hands over for an import (a zip of
// sheet, shared-string and relationship XML, or an old binary compound file)
// is read or refused, never a crash.

#include "clientlib/excel/excelhelper.h"
#include "clientlib/excel/excelxlsreader_p.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As in fuzz_personsheet: the old format's child is cut short sooner.
    static const bool shortChild = [] {
        ExcelXlsReader::setChildTimeoutMs(3000);
        return true;
    }();
    Q_UNUSED(shortChild)
    ExcelDataList rows;
    QString error;
    ExcelHelper::readWorkbook(fuzz::asFile(data, size, QStringLiteral("input.xlsx")), rows, &error);
    return 0;
}
