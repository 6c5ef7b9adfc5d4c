/*
 * Writes one table to a new xlsx file and reads the first sheet of a workbook back as rows of
 * variants. Writing goes through libxlsxwriter into a temporary file that then replaces the
 * target. Reading looks at the first bytes, hands the old binary format to ExcelXlsReader, and
 * otherwise opens the zip and parses its XML parts in a fixed order: workbook and relationships,
 * shared strings, styles, then the sheet, whose cells refer to the earlier parts. writeWorkbook()
 * and readWorkbook() report errors through a parameter; setExcel() and getExcelList() also store
 * them per thread for lastError().
 */
#include "clientlib/excel/excelhelper.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/excel/excelwriter_p.h"
#include "clientlib/excel/excelxlsreader_p.h"

#include <KZip>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QScopedPointer>
#include <QtCore/QThreadStorage>
#include <QtCore/QVector>
#include <QtCore/QXmlStreamReader>

#include <xlsxwriter.h>

#include <cmath>
#include <memory>

namespace {

// One text per thread, so calls running in parallel do not overwrite each other's error.
// lastError() must therefore be called on the thread that did the work.
QThreadStorage<QString> g_lastError;

void setError(QString *out, const QString &text)
{
    if (out)
        *out = text;
}

// ---- reading ---------------------------------------------------------------

// Limits against hostile archives: a part larger than this (uncompressed, as
// the archive declares it and as actually read) is not read.
constexpr qint64 kMaxPartBytes = 512ll * 1024 * 1024;
// Excel's own limit, columns A to XFD. It also bounds how far a cell reference in the file can
// make a row grow.
constexpr int kMaxColumns = 16384;

// One archive entry, unpacked into memory and offered as a readable device. The buffer points at
// m_bytes inside the same object, so a Part must not be moved, and m_bytes is declared first so
// that it outlives the buffer.
class Part
{
public:
    explicit Part(const KArchiveDirectory *root, const QString &name)
    {
        const KArchiveEntry *entry = root->entry(name);
        if (!entry || !entry->isFile())
            return;
        const auto *file = static_cast<const KArchiveFile *>(entry);
        if (file->size() > kMaxPartBytes) {
            m_tooLarge = true;
            return;
        }
        // The part is read whole before it is parsed: a damaged deflate
        // stream leaves the archive's device neither at its end nor giving
        // data, and an XML reader on such a device waits for more forever.
        std::unique_ptr<QIODevice> packed(file->createDevice());
        if (!packed || (!packed->isOpen() && !packed->open(QIODevice::ReadOnly)))
            return;
        // Reading stops at the declared size, which was checked against the limit above, so a
        // stream that unpacks to more than it declares cannot use more memory.
        m_bytes = packed->read(file->size());
        m_device = std::make_unique<QBuffer>(&m_bytes);
        m_device->open(QIODevice::ReadOnly);
    }
    // Also false for a part that was too large or could not be opened. A caller that wants to tell
    // these cases apart asks tooLarge() first, as readSheet() does.
    bool exists() const { return m_device != nullptr; }
    bool tooLarge() const { return m_tooLarge; }
    QIODevice *device() const { return m_device.get(); }

private:
    QByteArray m_bytes;
    std::unique_ptr<QBuffer> m_device;
    bool m_tooLarge = false;
};

// Text of an <si> or <is> element: its <t> and the <t> of its rich runs,
// without phonetic runs (<rPh>).
QString readStringItem(QXmlStreamReader &xml)
{
    const QStringRef end = xml.name();
    // The name is copied because the reference from the reader is valid only until the next
    // readNext().
    const QString endName = end.toString();
    QString text;
    // A counter, not a flag, so text stays excluded until the outermost phonetic run ends. A run
    // with "A" followed by a phonetic run with "x" yields just "A".
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

// Part names in relationships are relative to "xl/" or absolute from the
// archive's root. They only name archive entries, never files on disk.
QString partName(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return QStringLiteral("xl/") + target;
}

// Number formats in these ranges have no format code in the file, so the id alone tells that they
// show dates or times. Ids 27 to 36 and 50 to 58 are the East Asian ones.
bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// 0 no date, 1 date only, 2 date and time, 3 time only.
int dateKindOfCode(const QString &code)
{
    // Looks for date and time letters outside literals: "yyyy-mm-dd" gives 1, "hh:mm:ss" gives 3
    // and "yyyy-mm-dd hh:mm" gives 2, while "#,##0.00" has none and gives 0.
    bool date = false, time = false;
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        // Quoted text is literal, so the d, y and s in a code such as 0 "days" do not make it a
        // date.
        if (quoted) {
            quoted = ch != QLatin1Char('"');
            continue;
        }
        if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('_') || ch == QLatin1Char('*')) {
            ++i; // the next character is literal or padding
        } else if (ch == QLatin1Char('[')) {
            // Brackets hold colours, conditions and locales. Skipping them keeps the d of "[Red]"
            // from counting as a day.
            ++bracket;
        } else if (ch == QLatin1Char(']')) {
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0) {
            // A character outside Latin-1 becomes 0 here and matches none of the letters below.
            const char c = ch.toLower().toLatin1();
            if (c == 'd' || c == 'y')
                date = true;
            else if (c == 'h' || c == 's')
                time = true;
            else if (c == 'm')
                date = date || !time; // "m" alone is a month, after "h" a minute
        }
    }
    if (date && time)
        return 2;
    if (date)
        return 1;
    return time ? 3 : 0;
}

// Expects an id that isBuiltInDateFormat() accepted, because the last return treats whatever is
// left as a time.
int dateKindOfBuiltIn(int id)
{
    if (id == 14 || id == 15 || id == 16 || id == 17 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36)
        || (id >= 50 && id <= 58))
        return 1;
    if (id == 22)
        return 2;
    return 3; // 18-21, 32, 33, 45-47
}

// What the cells of the sheet refer to, collected before the sheet itself is read. The order of
// both lists matters, since cells name their entries by index.
struct Workbook
{
    QStringList sharedStrings;
    QVector<int> styleDateKind; // cell style index -> dateKind
    bool date1904 = false;
    QString sheetPart;
};

// sharedPart and stylesPart come in holding the usual names and are replaced only when a
// relationship names another part. The workbook part must be read first, because it gives the id
// by which the sheet's relationship is found.
void readWorkbookPart(const KArchiveDirectory *root, Workbook &book, QString &sharedPart, QString &stylesPart)
{
    QString firstSheetRel;
    {
        Part part(root, QStringLiteral("xl/workbook.xml"));
        if (part.exists()) {
            QXmlStreamReader xml(part.device());
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (xml.name() == QLatin1String("workbookPr")) {
                    const QStringRef v = xml.attributes().value(QLatin1String("date1904"));
                    book.date1904 = v == QLatin1String("1") || v == QLatin1String("true");
                } else if (xml.name() == QLatin1String("sheet") && firstSheetRel.isEmpty()) {
                    // The relationship id carries a namespace prefix that may differ between
                    // files. Comparing the local name finds it under any prefix, and "sheetId"
                    // does not match.
                    for (const QXmlStreamAttribute &a : xml.attributes()) {
                        if (a.name() == QLatin1String("id"))
                            firstSheetRel = a.value().toString();
                    }
                }
            }
        }
    }
    {
        Part part(root, QStringLiteral("xl/_rels/workbook.xml.rels"));
        if (part.exists()) {
            QXmlStreamReader xml(part.device());
            while (!xml.atEnd()) {
                if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
                    continue;
                const QXmlStreamAttributes a = xml.attributes();
                const QString type = a.value(QLatin1String("Type")).toString();
                const QString target = partName(a.value(QLatin1String("Target")).toString());
                if (a.value(QLatin1String("Id")) == firstSheetRel)
                    book.sheetPart = target;
                else if (type.endsWith(QLatin1String("/sharedStrings")))
                    sharedPart = target;
                else if (type.endsWith(QLatin1String("/styles")))
                    stylesPart = target;
            }
        }
    }
    // Without a matching relationship, the name that is customary for the first sheet is tried.
    if (book.sheetPart.isEmpty())
        book.sheetPart = QStringLiteral("xl/worksheets/sheet1.xml");
}

void readSharedStrings(const KArchiveDirectory *root, const QString &name, Workbook &book)
{
    Part part(root, name);
    // A workbook without shared strings is valid, so a missing part is no error.
    if (!part.exists())
        return;
    QXmlStreamReader xml(part.device());
    while (!xml.atEnd()) {
        // Every item is added, empty ones included, because dropping one would shift the index of
        // all that follow.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            book.sharedStrings << readStringItem(xml);
    }
}

void readStyles(const KArchiveDirectory *root, const QString &name, Workbook &book)
{
    Part part(root, name);
    if (!part.exists())
        return;
    QHash<int, int> customKinds;
    bool inCellXfs = false;
    QXmlStreamReader xml(part.device());
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            // Custom formats come before cellXfs in the styles part, so customKinds is filled by
            // the time the cell styles look it up.
            if (xml.name() == QLatin1String("numFmt")) {
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                customKinds.insert(id, dateKindOfCode(xml.attributes().value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                // Only entries inside cellXfs count: cellStyleXfs holds elements of the same name,
                // but a cell's style number does not index those.
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                int kind = 0;
                if (customKinds.contains(id))
                    kind = customKinds.value(id);
                else if (isBuiltInDateFormat(id))
                    kind = dateKindOfBuiltIn(id);
                // Styles without a date are added as 0, so the position in the list stays equal to
                // the style number.
                book.styleDateKind << kind;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
}

// Column from 0 of a reference such as "AB12"; -1 when it has no letters.
int columnOf(const QStringRef &ref)
{
    int col = 0, letters = 0;
    for (const QChar ch : ref) {
        const ushort u = ch.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        // Base 26 without a zero digit: for "AB12", A gives 1, B gives 1 * 26 + 2 = 28, the digit
        // ends the loop and the result is 27.
        col = col * 26 + (u - 'A' + 1);
        // More than three letters is beyond any Excel column, and stopping here also keeps col
        // from overflowing. The caller then treats the cell as one without a reference.
        if (++letters > 3)
            return -1;
    }
    return letters ? col - 1 : -1;
}

QVariant dateValue(double serial, int kind, bool date1904)
{
    // Day 0 is 30 December 1899 because Excel counts a 29 February 1900 that did not exist; from 1
    // March 1900, serial 61, the sums agree. Calculating in UTC keeps clock changes out of the
    // result.
    const QDateTime base(date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // Serials are days with a fraction: 45000.5 becomes 2023-03-15 12:00. Rounding to whole
    // milliseconds removes the small error of the binary fraction.
    const QDateTime utc = base.addMSecs(qint64(std::llround(serial * 86400000.0)));
    if (kind == 1)
        return utc.date();
    // A time format on a serial of 1 or more keeps its day: 0.25 gives the time 06:00, 1.25 a date
    // and time.
    if (kind == 3 && serial < 1)
        return utc.time();
    return QDateTime(utc.date(), utc.time());
}

QVariant numberValue(const QString &text)
{
    bool ok = false;
    // Whole numbers are tried first so that long ones keep all their digits, which a double would
    // lose above 2^53.
    const qlonglong whole = text.toLongLong(&ok);
    if (ok)
        return whole;
    const double d = text.toDouble(&ok);
    if (!ok)
        return text;
    // Spellings such as "1.0" or "1E3" come back as the integers 1 and 1000. From 2^53 on a double
    // no longer tells neighbouring integers apart, so the value stays a double.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
        return qlonglong(d);
    return d;
}

// Expects the reader on the start of a <c> element and leaves it on that element's end, so the
// loop in readSheet() can simply go on.
QVariant cellValue(QXmlStreamReader &xml, const Workbook &book)
{
    const QXmlStreamAttributes a = xml.attributes();
    const QString type = a.value(QLatin1String("t")).toString();
    // A cell without a style number uses style 0, the first entry of the list.
    const int style = a.hasAttribute(QLatin1String("s")) ? a.value(QLatin1String("s")).toInt() : 0;
    QString raw;
    QString inlineText;
    bool hasInline = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                raw = xml.readElementText();
            } else if (xml.name() == QLatin1String("is")) {
                inlineText = readStringItem(xml);
                hasInline = true;
            } else {
                xml.skipCurrentElement(); // <f> and extensions
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
            break;
        }
    }
    if (type == QLatin1String("inlineStr") || hasInline)
        return inlineText;
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int index = raw.toInt(&ok);
        // The cell holds an index into the shared strings. One that is no number or lies outside
        // the list gives an empty string.
        return ok && index >= 0 && index < book.sharedStrings.size() ? book.sharedStrings.at(index) : QString();
    }
    if (type == QLatin1String("str") || type == QLatin1String("e"))
        return raw;
    if (type == QLatin1String("b"))
        return raw == QLatin1String("1") || raw == QLatin1String("true");
    if (type == QLatin1String("d")) {
        const QDateTime dt = QDateTime::fromString(raw, Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : QVariant(raw);
    }
    // A cell that has only a style comes back as an invalid variant, which finishRow() trims or
    // turns into an empty string.
    if (raw.isEmpty())
        return QVariant();
    // Only numeric cells get this far, because dates are stored as plain numbers and just the
    // style tells them apart. A style number outside the list counts as no date.
    const int kind = style >= 0 && style < book.styleDateKind.size() ? book.styleDateKind.at(style) : 0;
    if (kind != 0) {
        bool ok = false;
        const double serial = raw.toDouble(&ok);
        // A serial outside the calendar's range is not converted and falls through to
        // numberValue().
        if (ok && serial >= 0 && serial < 2958466) // up to 9999-12-31
            return dateValue(serial, kind, book.date1904);
    }
    return numberValue(raw);
}

bool isEmptyCell(const QVariant &v)
{
    return !v.isValid() || (v.userType() == QMetaType::QString && v.toString().isEmpty());
}

// Trailing empty cells are cut and gaps inside a row become empty strings: "a", nothing, "b", ""
// gives three cells, the middle one empty. Rows without content are dropped, so positions in rows
// need not match row numbers in the sheet.
void finishRow(QVector<QVariant> &cells, ExcelDataList &rows)
{
    while (!cells.isEmpty() && isEmptyCell(cells.last()))
        cells.removeLast();
    if (cells.isEmpty())
        return;
    ExcelRow row;
    row.reserve(cells.size());
    for (const QVariant &v : qAsConst(cells))
        row << (v.isValid() ? v : QVariant(QString()));
    rows << row;
}

bool readSheet(const KArchiveDirectory *root, const Workbook &book, ExcelDataList &rows, QString *error)
{
    Part part(root, book.sheetPart);
    // Asked before exists(), which is false for a part over the limit as well and would lead to
    // the wrong message.
    if (part.tooLarge()) {
        setError(error, AppLanguageTr::translate("TK_ExcelTooLarge"));
        return false;
    }
    if (!part.exists()) {
        setError(error, AppLanguageTr::translate("TK_ExcelNotWorkbook"));
        return false;
    }
    QXmlStreamReader xml(part.device());
    QVector<QVariant> cells;
    bool inRow = false;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("row")) {
                cells.clear();
                nextColumn = 0;
                inRow = true;
            } else if (inRow && xml.name() == QLatin1String("c")) {
                // Read before cellValue() moves the reader past this element. The reference is
                // optional: a cell without one that follows C5 lands in column index 3, D.
                int col = columnOf(xml.attributes().value(QLatin1String("r")));
                if (col < 0)
                    col = nextColumn;
                if (col >= kMaxColumns) {
                    xml.skipCurrentElement();
                    continue;
                }
                const QVariant value = cellValue(xml, book);
                // Files may leave out empty cells, so the row grows to the column named and the
                // skipped places stay invalid until finishRow().
                if (col >= cells.size())
                    cells.resize(col + 1);
                cells[col] = value;
                nextColumn = col + 1;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            finishRow(cells, rows);
            inRow = false;
        }
    }
    // Rows read before the damage stay in the list although the result is false. getExcelList()
    // throws them away.
    if (xml.hasError()) {
        qWarning().noquote() << "ExcelHelper::readWorkbook sheet error" << xml.errorString();
        setError(error, AppLanguageTr::translate("TK_ExcelNotWorkbook"));
        return false;
    }
    return true;
}

} // namespace

ExcelHelper::ExcelHelper() = default;

ExcelHelper *ExcelHelper::instance()
{
    static ExcelHelper *helper = [] {
        // Queued connections look argument types up by name, so they are registered before the
        // object exists and anything can be connected to it. The static initialiser runs once,
        // even when several threads call at the same time.
        qRegisterMetaType<ExcelPicture>("ExcelPicture");
        qRegisterMetaType<ExcelDataList>("ExcelDataList");
        qRegisterMetaType<ExcelDataList>("ExcelDataList&");
        return new ExcelHelper;
    }();
    return helper;
}

QString ExcelHelper::lastError() const
{
    return g_lastError.localData();
}

QMap<int, double> ExcelWriteOptions::fittedWidths(const ExcelDataList &rows, double minWidth, double maxWidth)
{
    QMap<int, double> widths;
    for (const ExcelRow &row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            const QString text = row.at(c).toString();
            double width = 0;
            // Characters from U+1100 on, where Hangul and then the CJK blocks begin, count as two
            // columns, the others as one.
            for (const QChar ch : text)
                width += ch.unicode() >= 0x1100 ? 2 : 1;
            // Two more are added as padding, then the limits apply. With limits 8 and 40, "Name"
            // needs 4 + 2 = 6 and gets 8, while 60 letters get 40. Each row can only widen the
            // column.
            widths[c] = qMax(widths.value(c, minWidth), qMin(width + 2, maxWidth));
        }
    }
    return widths;
}

bool ExcelHelper::setExcel(const QString &path, const ExcelDataList &rows)
{
    return setExcel(path, rows, ExcelWriteOptions());
}

bool ExcelHelper::setExcel(const QString &path, const ExcelDataList &rows, const ExcelWriteOptions &options)
{
    QString error;
    const bool ok = writeWorkbook(path, rows, options, &error);
    // Stored before the signal, so a directly connected slot can already ask lastError(). After a
    // success this also clears an older error.
    g_lastError.setLocalData(error);
    if (!ok)
        qWarning().noquote() << "ExcelHelper::setExcel" << path << error;
    // Sent on failure too, on the thread that called setExcel().
    Q_EMIT sig_saveExcelFinish(path, ok);
    return ok;
}

ExcelDataList ExcelHelper::getExcelList(const QString &path, ExcelRow &header)
{
    ExcelDataList rows;
    QString error;
    // Cleared up front so that a failed read does not leave the caller's old header in place.
    header.clear();
    if (!readWorkbook(path, rows, &error)) {
        g_lastError.setLocalData(error);
        qWarning().noquote() << "ExcelHelper::getExcelList" << path << error;
        return ExcelDataList();
    }
    // A workbook without content gives an empty list like a failure does; the empty error text is
    // what tells the two apart.
    g_lastError.setLocalData(QString());
    if (!rows.isEmpty())
        header = rows.takeFirst();
    // Since empty rows were dropped while reading, the header is the first row with content, not
    // necessarily row 1 of the sheet.
    return rows;
}

bool ExcelHelper::writeWorkbook(const QString &path, const ExcelDataList &rows, const ExcelWriteOptions &options,
                                QString *error)
{
    using namespace ExcelWriterPrivate;
    const QString temporary = temporaryPathFor(path);
    if (temporary.isEmpty()) {
        setError(error, writeErrorText(LXW_ERROR_CREATING_XLSX_FILE));
        return false;
    }
    const QByteArray tempName = QFile::encodeName(temporary);
    lxw_workbook *workbook = workbook_new(tempName.constData());
    if (!workbook) {
        setError(error, writeErrorText(LXW_ERROR_MEMORY_MALLOC_FAILED));
        return false;
    }
    const QByteArray sheetName = options.sheetName.left(31).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) // a name Excel refuses ([]:*?/\): the default name instead
        sheet = workbook_add_worksheet(workbook, nullptr);
    for (auto it = options.columnWidths.cbegin(); it != options.columnWidths.cend(); ++it)
        worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    // Heights go on each row: libxlsxwriter leaves out a row whose height
    // equals its own default (15), even when the sheet's default differs.
    if (options.defaultRowHeight > 0) {
        // Every data row gets its own height here, or else the default. With default 20, heights
        // 30 for row 0 and 25 for row 7, and five rows, this sets row 0 to 30 and rows 1 to 4 to
        // 20.
        for (int r = 0; r < rows.size(); ++r)
            worksheet_set_row(sheet, lxw_row_t(r), options.rowHeights.value(r, options.defaultRowHeight), nullptr);
    }
    for (auto it = options.rowHeights.cbegin(); it != options.rowHeights.cend(); ++it) {
        // Covers what the loop above left out: rows past the data, row 7 in that example, or all
        // listed rows when there is no default height.
        if (options.defaultRowHeight <= 0 || it.key() >= rows.size())
            worksheet_set_row(sheet, lxw_row_t(it.key()), it.value(), nullptr);
    }

    CellFormats formats(workbook, options.textFormat, options.verticalCentre);
    QString cellError;
    const bool cellsOk = writeRows(sheet, 0, rows, formats, &cellError);
    // Called even after a failed cell, because it is what frees the workbook. It may leave a file
    // behind, which is then removed below.
    const lxw_error closed = workbook_close(workbook);
    if (!cellsOk || closed != LXW_NO_ERROR) {
        QFile::remove(temporary);
        // The cell error came first and is reported in preference to the error from closing.
        setError(error, cellsOk ? writeErrorText(closed) : cellError);
        return false;
    }
    return replaceWith(temporary, path, error);
}

bool ExcelHelper::readWorkbook(const QString &path, ExcelDataList &rows, QString *error)
{
    rows.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, AppLanguageTr::translate("TK_ExcelOpenFailed"));
        return false;
    }
    // Eight bytes are the full length of the compound file signature. A shorter file simply gives
    // fewer and matches neither format.
    const QByteArray magic = file.read(8);
    file.close();
    // The format is chosen by content, whatever the name says: the old
    // binary format is an OLE2 compound file, the new one a zip.
    if (magic.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        return ExcelXlsReader::read(path, rows, error);
    if (!magic.startsWith("PK")) {
        setError(error, AppLanguageTr::translate("TK_ExcelNotWorkbook"));
        return false;
    }
    KZip zip(path);
    if (!zip.open(QIODevice::ReadOnly)) {
        setError(error, AppLanguageTr::translate("TK_ExcelNotWorkbook"));
        return false;
    }
    Workbook book;
    QString sharedPart = QStringLiteral("xl/sharedStrings.xml");
    QString stylesPart = QStringLiteral("xl/styles.xml");
    // The order matters: this call settles the part names for the next two, and readSheet() needs
    // the strings and styles they load to turn cells into values.
    readWorkbookPart(zip.directory(), book, sharedPart, stylesPart);
    readSharedStrings(zip.directory(), sharedPart, book);
    readStyles(zip.directory(), stylesPart, book);
    return readSheet(zip.directory(), book, rows, error);
}
