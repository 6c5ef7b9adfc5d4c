// libFuzzer target: a person sheet someone hands over for an import, in
// either workbook format (told by its content), is read or refused, and
// every cell of what was read goes through the import's cell rules, never
// a crash.
//
// With KELVANE_FUZZ_PERSONSHEET=cells in the environment the input is the
// cells themselves (rows split by newlines, cells by tabs; a cell starting
// with '#' is a number, '?' a truth value, '@' a date and time), so that the
// cell rules run at the fuzzer's pace: a workbook of the old format is read
// in a child process of its own, a few a second.

#include "ai/kit/personsheet.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/excel/excelxlsreader_p.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QtCore/QDateTime>

#include <cstdlib>

namespace {

QVariant cellOf(const QByteArray &text)
{
    const QString rest = QString::fromUtf8(text.mid(1));
    switch (text.isEmpty() ? '\0' : text.at(0)) {
    case '#':
        return rest.toDouble();
    case '?':
        return !rest.isEmpty();
    case '@':
        return QDateTime::fromString(rest, Qt::ISODate);
    default:
        return QString::fromUtf8(text);
    }
}

void checkCells(const ExcelRow &header, const ExcelDataList &rows)
{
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool cellsOnly = qgetenv("KELVANE_FUZZ_PERSONSHEET") == "cells";
    // The old format's parser takes its time on some hostile files; the
    // child that runs it is cut short as the reader does, sooner here.
    static const bool shortChild = [] {
        ExcelXlsReader::setChildTimeoutMs(3000);
        return true;
    }();
    Q_UNUSED(shortChild)
    if (cellsOnly) {
        ExcelDataList rows;
        for (const QByteArray &line : fuzz::bytesOf(data, size).split('\n')) {
            ExcelRow row;
            for (const QByteArray &cell : line.split('\t'))
                row << cellOf(cell);
            rows << row;
            if (rows.size() > 1000)
                break;
        }
        const ExcelRow header = rows.isEmpty() ? ExcelRow() : rows.takeFirst();
        checkCells(header, rows);
        return 0;
    }
    const QString path = fuzz::asFile(data, size, QStringLiteral("persons.xls"));
    ExcelRow header;
    const ExcelDataList rows = ExcelHelper::instance()->getExcelList(path, header);
    checkCells(header, rows);
    return 0;
}
