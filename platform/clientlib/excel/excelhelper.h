#pragma once

// Workbooks of the client: every export writes its rows through setExcel and
// every import reads them through getExcelList. A workbook is one sheet of
// rows, a row a list of cells, the first row the titles.
//
// Writing (libxlsxwriter): QString cells are text, integers and floating
// point numbers are numbers, QDate/QDateTime/QTime are dates with a readable
// number format, bool a boolean, ExcelPicture a picture anchored at its cell,
// ExcelCell its value by these rules in its own font colour and number format.
// The workbook goes to a temporary file beside the target and is renamed
// when complete, so a failed write never leaves a partial or empty file.
//
// Reading (own reader on KZip + QXmlStreamReader): the first sheet; shared
// strings, inline strings and formula texts as QString; integral numbers as
// qlonglong (so "13800138000" stays that text, not "1.38e+10"), other numbers
// as double; numbers with a date format as QDate (no time in the format) or
// QDateTime; booleans as bool. Missing cells inside a row read as empty
// QString; a row ends at its last cell that holds something; rows that hold
// nothing are left out. The old binary format (".xls" content, told by its
// content, not its name) is read through libfreexl by the same rules.
//
// Both directions are plain functions of their arguments and safe from any
// thread; the last error is kept per thread.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>

using ExcelRow = QList<QVariant>;
using ExcelDataList = QList<QList<QVariant>>;

// A picture to put into a cell. size, when valid, is the size in pixels the
// picture is scaled to (aspect ratio ignored); otherwise its own size.
struct ExcelPicture
{
    QImage image;
    QSize size;
};
Q_DECLARE_METATYPE(ExcelPicture)

// A cell with a look of its own: value (text, number, date, bool) written as
// above, in fontColor when valid, with numberFormat (Excel's codes, "0.00")
// when not empty. Read back, it is its value.
struct ExcelCell
{
    QVariant value;
    QColor fontColor;
    QString numberFormat;
};
Q_DECLARE_METATYPE(ExcelCell)

struct ExcelWriteOptions
{
    QString sheetName;              // empty: "Sheet1"
    QMap<int, double> columnWidths; // column from 0 -> width in characters
    QMap<int, double> rowHeights;   // row from 0 -> height in points
    double defaultRowHeight = 0;    // points; 0 keeps the sheet's default
    bool textFormat = false;        // cells carry the text number format "@"
    bool verticalCentre = false;

    // Widths that show each column's title and cells whole (CJK characters
    // count twice), between minWidth and maxWidth characters.
    static QMap<int, double> fittedWidths(const ExcelDataList &rows, double minWidth = 8, double maxWidth = 60);
};

class ExcelHelper : public QObject
{
    Q_OBJECT
public:
    static ExcelHelper *instance();

    // Writes rows (titles first) as an xlsx workbook at path, then emits
    // sig_saveExcelFinish with the outcome. False with lastError() set when
    // the file could not be written.
    bool setExcel(const QString &path, const ExcelDataList &rows);
    bool setExcel(const QString &path, const ExcelDataList &rows, const ExcelWriteOptions &options);

    // The data rows of the first sheet; the title row (the first row that
    // holds anything) goes to header. Empty with lastError() set when the
    // file cannot be read; empty with no error for a sheet of titles only.
    ExcelDataList getExcelList(const QString &path, ExcelRow &header);
    // Every row, the title row included.
    static bool readWorkbook(const QString &path, ExcelDataList &rows, QString *error = nullptr);
    static bool writeWorkbook(const QString &path, const ExcelDataList &rows, const ExcelWriteOptions &options,
                              QString *error = nullptr);

    // Translated reason of the last failure of this thread; empty after a success.
    QString lastError() const;

Q_SIGNALS:
    void sig_saveExcelFinish(QString fileName, bool success);

private:
    ExcelHelper();
};
