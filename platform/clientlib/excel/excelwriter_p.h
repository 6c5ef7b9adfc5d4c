#pragma once

// Cell writing shared by ExcelHelper and ExcelEngine (libxlsxwriter).

#include "clientlib/excel/excelhelper.h"

#include <QtCore/QHash>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace ExcelWriterPrivate {

// Formats of one workbook, made on first use.
class CellFormats
{
public:
    CellFormats(lxw_workbook *workbook, bool textFormat, bool verticalCentre);
    lxw_format *text();
    // The number format of text cells: "@" when the workbook asks for it.
    const char *textNumFormat() const;
    lxw_format *number();
    lxw_format *date();
    lxw_format *dateTime();
    lxw_format *time();
    // A cell's own look over the format its kind takes (defaultNumFormat,
    // null for none); one format per look.
    lxw_format *styled(const ExcelCell &cell, const char *defaultNumFormat);

private:
    lxw_format *make(const char *numFormat);
    lxw_workbook *m_workbook;
    bool m_textFormat;
    bool m_verticalCentre;
    lxw_format *m_text = nullptr;
    lxw_format *m_number = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_dateTime = nullptr;
    lxw_format *m_time = nullptr;
    QHash<QString, lxw_format *> m_styled;
};

// Writes rows from sheet row firstRow (from 0), column 0. False with error
// set on the first cell libxlsxwriter refuses.
bool writeRows(lxw_worksheet *sheet, int firstRow, const ExcelDataList &rows, CellFormats &formats, QString *error);

// A fresh name beside target for the workbook being written; empty when
// target's folder does not exist.
QString temporaryPathFor(const QString &target);
// Moves the finished temporary file over target.
bool replaceWith(const QString &temporary, const QString &target, QString *error);

// The translated failure text with libxlsxwriter's reason.
QString writeErrorText(int lxwError);

} // namespace ExcelWriterPrivate
