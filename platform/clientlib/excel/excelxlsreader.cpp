#include "clientlib/excel/excelxlsreader_p.h"

#include "clientlib/applanguagetr.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QVector>

#include <freexl.h>

#include <cmath>

namespace {

// Against hostile files: cells beyond these are not read.
constexpr unsigned kMaxRows = 1048576;
constexpr unsigned kMaxColumns = 256;
constexpr qint64 kMaxCells = 20 * 1000 * 1000;

QVariant numberValue(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
        return qlonglong(d);
    return d;
}

QVariant cellValue(const FreeXL_CellValue &cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return qlonglong(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return numberValue(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("yyyy-MM-dd"));
        return d.isValid() ? QVariant(d) : QVariant(QString::fromLatin1(cell.value.text_value));
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt = QDateTime::fromString(QString::fromLatin1(cell.value.text_value),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(QString::fromLatin1(cell.value.text_value));
    }
    case FREEXL_CELL_TIME: {
        const QTime t = QTime::fromString(QString::fromLatin1(cell.value.text_value), QStringLiteral("hh:mm:ss"));
        return t.isValid() ? QVariant(t) : QVariant(QString::fromLatin1(cell.value.text_value));
    }
    default:
        return QVariant();
    }
}

bool isEmptyCell(const QVariant &v)
{
    return !v.isValid() || (v.userType() == QMetaType::QString && v.toString().isEmpty());
}

struct Handle
{
    const void *h = nullptr;
    ~Handle()
    {
        if (h)
            freexl_close(h);
    }
};

} // namespace

bool ExcelXlsReader::read(const QString &path, ExcelDataList &rows, QString *error)
{
    rows.clear();
    auto fail = [&](const char *key, int code) {
        qWarning().noquote() << "ExcelHelper: xls not read, freexl" << code;
        if (error)
            *error = AppLanguageTr::translate(key);
        return false;
    };
    Handle handle;
    const QByteArray name = QFile::encodeName(path);
    int rc = freexl_open(name.constData(), &handle.h);
    if (rc != FREEXL_OK)
        return fail(rc == FREEXL_FILE_NOT_FOUND ? "TK_ExcelOpenFailed" : "TK_ExcelNotWorkbook", rc);
    unsigned int sheets = 0;
    rc = freexl_get_info(handle.h, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK || sheets == 0)
        return fail("TK_ExcelNotWorkbook", rc);
    rc = freexl_select_active_worksheet(handle.h, 0);
    if (rc != FREEXL_OK)
        return fail("TK_ExcelNotWorkbook", rc);
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    rc = freexl_worksheet_dimensions(handle.h, &lastRow, &lastColumn);
    if (rc != FREEXL_OK)
        return fail("TK_ExcelNotWorkbook", rc);
    // freexl gives the count of rows and columns here (an empty sheet: 0).
    const unsigned rowCount = qMin(lastRow, kMaxRows);
    const unsigned columnCount = qMin(unsigned(lastColumn), kMaxColumns);
    if (qint64(rowCount) * columnCount > kMaxCells)
        return fail("TK_ExcelTooLarge", 0);
    QVector<QVariant> cells;
    for (unsigned r = 0; r < rowCount; ++r) {
        cells.clear();
        for (unsigned c = 0; c < columnCount; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle.h, r, (unsigned short)c, &value) != FREEXL_OK)
                return fail("TK_ExcelNotWorkbook", -1);
            cells << cellValue(value);
        }
        while (!cells.isEmpty() && isEmptyCell(cells.last()))
            cells.removeLast();
        if (cells.isEmpty())
            continue;
        ExcelRow row;
        row.reserve(cells.size());
        for (const QVariant &v : qAsConst(cells))
            row << (v.isValid() ? v : QVariant(QString()));
        rows << row;
    }
    return true;
}
