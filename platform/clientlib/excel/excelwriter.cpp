/*
 * Turns rows of QVariant cells into libxlsxwriter calls and moves the finished file into place.
 * writeRows hands each cell to writeCell, which picks the library call by the cell's type and
 * takes its format from CellFormats. The caller keeps one CellFormats beside its workbook and
 * passes it with every block of rows, so the blocks share formats. A caller first asks
 * temporaryPathFor for a name, writes and closes the workbook there, then calls replaceWith.
 */
#include "clientlib/excel/excelwriter_p.h"

#include "clientlib/i18n/applanguagetr.h"
#include "util/atomicfile.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>

#include <xlsxwriter.h>

namespace ExcelWriterPrivate {
namespace {
// Excel's limit of characters in one cell.
constexpr int kMaxCellText = 32767;
// Excel's grid.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
} // namespace

// Only stores the arguments; the flags stay fixed for the workbook, so a cached format never goes
// stale.
CellFormats::CellFormats(lxw_workbook *workbook, bool textFormat, bool verticalCentre)
    : m_workbook(workbook), m_textFormat(textFormat), m_verticalCentre(verticalCentre)
{
}

// The format belongs to the workbook and is freed with it, so it must not be freed here or used
// with another workbook.
lxw_format *CellFormats::make(const char *numFormat)
{
    lxw_format *f = workbook_add_format(m_workbook);
    if (numFormat)
        format_set_num_format(f, numFormat);
    if (m_verticalCentre)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}

// Null when neither flag is set, which leaves the cell in the workbook's default format.
lxw_format *CellFormats::text()
{
    if (!m_text && (m_textFormat || m_verticalCentre))
        m_text = make(m_textFormat ? "@" : nullptr);
    return m_text;
}

const char *CellFormats::textNumFormat() const
{
    return m_textFormat ? "@" : nullptr;
}

// textFormat plays no part here: numbers and booleans stay typed values and take at most the
// centring.
lxw_format *CellFormats::number()
{
    if (!m_number && m_verticalCentre)
        m_number = make(nullptr);
    return m_number;
}

// Unlike text() and number() this never depends on the flags: a date is stored as a serial number
// and would show as one without a date format.
lxw_format *CellFormats::date()
{
    if (!m_date)
        m_date = make("yyyy-mm-dd");
    return m_date;
}

lxw_format *CellFormats::dateTime()
{
    if (!m_dateTime)
        m_dateTime = make("yyyy-mm-dd hh:mm:ss");
    return m_dateTime;
}

lxw_format *CellFormats::time()
{
    if (!m_time)
        m_time = make("hh:mm:ss");
    return m_time;
}

lxw_format *CellFormats::styled(const ExcelCell &cell, const char *defaultNumFormat)
{
    const QByteArray numFormat =
        cell.numberFormat.isEmpty() ? QByteArray(defaultNumFormat) : cell.numberFormat.toUtf8();
    // The key holds all that differs between looks: red with "0.00" gives "#ff0000|0.00", no
    // colour on a date gives "|yyyy-mm-dd". Centring is the same for the whole workbook and needs
    // no place in it.
    const QString key = (cell.fontColor.isValid() ? cell.fontColor.name() : QString()) + QLatin1Char('|')
                        + QString::fromUtf8(numFormat);
    if (lxw_format *known = m_styled.value(key))
        return known;
    lxw_format *f = make(numFormat.isEmpty() ? nullptr : numFormat.constData());
    if (cell.fontColor.isValid())
        format_set_font_color(f, lxw_color_t(cell.fontColor.rgb() & 0xFFFFFF));
    m_styled.insert(key, f);
    return f;
}

namespace {
// An invalid part stays zero: a date alone falls on midnight, and a time alone has year, month and
// day 0. Milliseconds go into the seconds, so 5 s and 250 ms become 5.25.
lxw_datetime toLxw(const QDate &d, const QTime &t)
{
    lxw_datetime out{};
    if (d.isValid()) {
        out.year = d.year();
        out.month = d.month();
        out.day = d.day();
    }
    if (t.isValid()) {
        out.hour = t.hour();
        out.min = t.minute();
        out.sec = t.second() + t.msec() / 1000.0;
    }
    return out;
}

lxw_error writePicture(lxw_worksheet *sheet, int row, int col, const ExcelPicture &picture)
{
    if (picture.image.isNull())
        return LXW_NO_ERROR;
    QImage image = picture.image;
    if (picture.size.isValid() && image.size() != picture.size)
        image = image.scaled(picture.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // A picture that cannot be encoded leaves its cell without one and counts as success, so the
    // rest of the export goes on.
    if (!image.save(&buffer, "PNG"))
        return LXW_NO_ERROR;
    lxw_image_options options{};
    options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
    return worksheet_insert_image_buffer_opt(sheet, lxw_row_t(row), lxw_col_t(col),
                                             reinterpret_cast<const unsigned char *>(png.constData()),
                                             size_t(png.size()), &options);
}

// look is set only by the call this function makes to itself for an ExcelCell, so the unwrapping
// goes one level deep.
lxw_error writeCell(lxw_worksheet *sheet, int row, int col, const QVariant &cell, CellFormats &formats,
                    const ExcelCell *look = nullptr)
{
    const lxw_row_t r = lxw_row_t(row);
    const lxw_col_t c = lxw_col_t(col);
    // The two struct types have ids given at run time, which cannot be case labels, so they are
    // tested before the switch.
    const int type = cell.userType();
    if (type == qMetaTypeId<ExcelPicture>())
        return writePicture(sheet, row, col, cell.value<ExcelPicture>());
    if (type == qMetaTypeId<ExcelCell>() && !look) {
        const ExcelCell styled = cell.value<ExcelCell>();
        return writeCell(sheet, row, col, styled.value, formats, &styled);
    }
    // The format of the cell's kind, or its own look over that kind's.
    auto format = [&](lxw_format *plain, const char *numFormat) {
        return look ? formats.styled(*look, numFormat) : plain;
    };
    switch (type) {
    case QMetaType::UnknownType:
        return LXW_NO_ERROR;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return worksheet_write_number(sheet, r, c, cell.toDouble(), format(formats.number(), nullptr));
    case QMetaType::Bool:
        return worksheet_write_boolean(sheet, r, c, cell.toBool(), format(formats.number(), nullptr));
    case QMetaType::QDate: {
        lxw_datetime dt = toLxw(cell.toDate(), QTime());
        return worksheet_write_datetime(sheet, r, c, &dt, format(formats.date(), "yyyy-mm-dd"));
    }
    case QMetaType::QDateTime: {
        const QDateTime value = cell.toDateTime();
        if (!value.isValid())
            return LXW_NO_ERROR;
        lxw_datetime dt = toLxw(value.date(), value.time());
        return worksheet_write_datetime(sheet, r, c, &dt, format(formats.dateTime(), "yyyy-mm-dd hh:mm:ss"));
    }
    case QMetaType::QTime: {
        lxw_datetime dt = toLxw(QDate(), cell.toTime());
        return worksheet_write_datetime(sheet, r, c, &dt, format(formats.time(), "hh:mm:ss"));
    }
    default:
        break;
    }
    QString text = cell.toString();
    if (text.isEmpty())
        return LXW_NO_ERROR;
    // The library refuses longer text, and that error would end the whole export. size() counts
    // UTF-16 units, never fewer than the characters, so the cut text fits.
    if (text.size() > kMaxCellText)
        text.truncate(kMaxCellText);
    // write_string never takes a leading "=" as a formula, so outside text
    // stays text.
    return worksheet_write_string(sheet, r, c, text.toUtf8().constData(),
                                  format(formats.text(), formats.textNumFormat()));
}
} // namespace

bool writeRows(lxw_worksheet *sheet, int firstRow, const ExcelDataList &rows, CellFormats &formats, QString *error)
{
    // Checked before any cell is written: from row 1048000, 576 more rows just fit and 577 are
    // refused whole.
    if (firstRow + rows.size() > kMaxRows) {
        if (error)
            *error = writeErrorText(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return false;
    }
    int row = firstRow;
    for (const ExcelRow &cells : rows) {
        // Cells beyond the last column of the grid are left out without an error.
        const int count = qMin(cells.size(), kMaxColumns);
        for (int col = 0; col < count; ++col) {
            const lxw_error result = writeCell(sheet, row, col, cells.at(col), formats);
            if (result != LXW_NO_ERROR) {
                if (error)
                    *error = writeErrorText(result);
                return false;
            }
        }
        // Rows go out in ascending order, which the constant-memory workbook of ExcelSheetStream
        // needs, as it cannot return to an earlier row.
        ++row;
    }
    return true;
}

QString temporaryPathFor(const QString &target)
{
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        return QString();
    // For "report.xlsx" this gives ".report.xlsx.", 32 hex digits and ".tmp". Staying in the
    // target's folder lets replaceWith rename within one file system. Both values go in through
    // one arg() call, so a "%2" in the file name is not replaced.
    return info.absoluteDir().filePath(QStringLiteral(".%1.%2.tmp")
                                           .arg(info.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

// Call it only after the workbook is closed, since the library completes the file then. The
// temporary is gone afterwards either way: renamed on success, removed on failure.
bool replaceWith(const QString &temporary, const QString &target, QString *error)
{
    // The writer makes its file with the umask's mode: an export of persons,
    // plates or passes is the user's alone before it takes its name.
    // rename(2) replaces an existing target in one step; QFile::rename would
    // refuse, and removing first would lose the old file on a failure.
    if (OwnerOnly::restrictFile(temporary) && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    QFile::remove(temporary);
    if (error)
        *error = AppLanguageTr::translate("TK_ExcelWriteFailed").arg(QString::fromLocal8Bit(strerror(errno)));
    return false;
}

// Takes an int because the header only forward-declares the library's structs and does not include
// its error enum.
QString writeErrorText(int lxwError)
{
    return AppLanguageTr::translate("TK_ExcelWriteFailed")
        .arg(QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(lxwError))));
}

} // namespace ExcelWriterPrivate
