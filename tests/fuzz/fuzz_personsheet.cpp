// libFuzzer target: a person sheet someone hands over for an import, in
// either workbook format (told by its content), is read or refused, and
// every cell of what was read goes through the import's cell rules, never
// a crash.

#include "ai/kit/personsheet.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/excel/excelxlsreader_p.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The old format's parser takes its time on some hostile files; the
    // child that runs it is cut short as the reader does, sooner here.
    static const bool shortChild = [] {
        ExcelXlsReader::setChildTimeoutMs(3000);
        return true;
    }();
    Q_UNUSED(shortChild)
    const QString path = fuzz::asFile(data, size, QStringLiteral("persons.xls"));
    ExcelRow header;
    const ExcelDataList rows = ExcelHelper::instance()->getExcelList(path, header);
    PersonSheet::typeHeaderEntries(PersonSheet::cellText(header, 4));
    for (const ExcelRow &row : rows) {
        for (int cell = 0; cell < row.size() && cell < 12; ++cell) {
            PersonSheet::cellText(row, cell);
            PersonSheet::cellInt(row, cell);
            PersonSheet::cellBirthday(row, cell);
        }
        PersonSheet::validity(PersonSheet::cellText(row, 7));
        PersonSheet::parsePictureName(PersonSheet::cellText(row, 0));
    }
    return 0;
}
