/*
 * Reads the first sheet of an .xls workbook in two halves that meet at a pipe. The forked child
 * walks the sheet through freexl and packs its cells into one string of binary records, which it
 * writes only after the whole sheet has been parsed. The parent collects those bytes under a time
 * and size limit, reaps the child, and decodes the records into rows only if the child exited
 * normally with status 0. Writer and decoder share the record layout and the row and column
 * limits, so a change to either must be made on both sides.
 */
#include "clientlib/excel/excelxlsreader_p.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QVector>

#include <freexl.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>

#include <poll.h>
#include <atomic>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. That test sits in
// an #if of its own because a preprocessor without __has_feature could not parse the call. The
// macro ends up as 0 or 1, so a plain #if on it works.
#define KELVANE_HAS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVANE_HAS_SANITIZER 1
#endif
#endif
#ifndef KELVANE_HAS_SANITIZER
#define KELVANE_HAS_SANITIZER 0
#endif
#if KELVANE_HAS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Against hostile files: cells beyond these are not read.
constexpr unsigned kMaxRows = 1048576;
constexpr unsigned kMaxColumns = 256;
// Applied to rows times columns after both were cut to their own limits: 78125 rows of 256 columns
// make exactly 20,000,000 and pass, one row more is refused.
constexpr qint64 kMaxCells = 20 * 1000 * 1000;
constexpr int kMaxReportBytes = 256 * 1024 * 1024;
// Atomic because a read loads it anew on every pass of its wait loop while another thread may set
// it; a change therefore also reaches a read already under way.
std::atomic<qint64> g_childTimeoutMs{60000};

QVariant numberValue(double d)
{
    // Below 2^53 a double holds every integer exactly, so the conversion loses nothing: 3.0
    // becomes 3, while 2.5 stays a double. The finite test comes first because infinity equals its
    // own floor.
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
        // The date arrives as text. One that does not parse, such as "2024-02-30", is kept as that
        // text instead of being lost.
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
        // An invalid QVariant marks a cell without a value, the same mark that resizing a row
        // leaves in its gaps.
        return QVariant();
    }
}

bool isEmptyCell(const QVariant &v)
{
    // A number 0 counts as content; only a missing value or a text of length zero is empty.
    return !v.isValid() || (v.userType() == QMetaType::QString && v.toString().isEmpty());
}

// The child's report, one record per cell that holds something, then an end
// record: u8 kind, u32 row, u16 column, and the value (i32, f64, or u32
// length and UTF-8 bytes). Kinds below.
enum Kind : unsigned char { KindEnd = 0, KindInt, KindDouble, KindText, KindDate, KindDateTime, KindTime, KindFail };

void put(std::string &out, const void *data, size_t size)
{
    // Appends the raw bytes in the machine's own byte order. That is enough here, since the reader
    // is the process this one was forked from. Fields are appended one by one, so no struct
    // padding gets in: the integer 7 takes 1 + 4 + 2 + 4 = 11 bytes.
    out.append(static_cast<const char *>(data), size);
}

// The child's crash is the parser's, not the program's: it must end the
// child quietly, without the crash handler the child inherited (which would
// report the client itself as crashed) or a sanitizer's death hook.
void dieQuietlyOnCrash()
{
    for (const int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        struct sigaction action {};
        // The default action ends the process by the signal, so WIFEXITED is false in runChild()
        // and the report is dropped.
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, nullptr);
    }
#if KELVANE_HAS_SANITIZER
    __sanitizer_set_death_callback(nullptr);
#endif
}

// Runs in the child: plain C calls only, the report written to fd.
[[noreturn]] void parseInChild(const char *path, int fd)
{
    dieQuietlyOnCrash();
    std::string out;
    // Replaces whatever was gathered with a two-byte record, so a report holds either cells or a
    // failure, never both. The exit status is still 0, since otherwise the parent would discard
    // the report and lose the reason. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    auto fail = [&](unsigned char code) {
        out.clear();
        const unsigned char kind = KindFail;
        put(out, &kind, 1);
        put(out, &code, 1);
        ::write(fd, out.data(), out.size());
        ::_exit(0);
    };
    const void *handle = nullptr;
    int rc = freexl_open(path, &handle);
    if (rc != FREEXL_OK)
        fail(rc == FREEXL_FILE_NOT_FOUND ? 1 : 2);
    unsigned int sheets = 0;
    // The order matters: the sheet count must be known to be above zero before sheet 0 is
    // selected, and the dimension and cell calls below work on the selected sheet.
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0
        || freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
        fail(2);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        fail(2);
    // A sheet beyond these limits is cut, not refused; only the product of the two can fail the
    // read.
    rows = rows < kMaxRows ? rows : kMaxRows;
    const unsigned cols = columns < kMaxColumns ? columns : kMaxColumns;
    if (qint64(rows) * cols > kMaxCells)
        fail(3);
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned c = 0; c < cols; ++c) {
            FreeXL_CellValue v;
            // One unreadable cell fails the whole sheet, so the caller never receives a table with
            // silent holes.
            if (freexl_get_cell_value(handle, r, (unsigned short)c, &v) != FREEXL_OK)
                fail(2);
            unsigned char kind = KindEnd;
            switch (v.type) {
            case FREEXL_CELL_INT: kind = KindInt; break;
            case FREEXL_CELL_DOUBLE: kind = KindDouble; break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT: kind = KindText; break;
            case FREEXL_CELL_DATE: kind = KindDate; break;
            case FREEXL_CELL_DATETIME: kind = KindDateTime; break;
            case FREEXL_CELL_TIME: kind = KindTime; break;
            // The continue belongs to the column loop: a cell of another type, such as a null one,
            // writes no record and later shows up as a gap.
            default: continue;
            }
            const uint32_t row = r;
            const uint16_t col = uint16_t(c);
            put(out, &kind, 1);
            put(out, &row, 4);
            put(out, &col, 2);
            if (kind == KindInt) {
                const int32_t i = v.value.int_value;
                put(out, &i, 4);
            } else if (kind == KindDouble) {
                put(out, &v.value.double_value, 8);
            } else {
                // Dates and times travel as text too; the kind byte alone tells the parent how to
                // parse them. A null pointer becomes a text of length 0, so the length field is
                // present either way.
                const char *text = v.value.text_value ? v.value.text_value : "";
                const uint32_t size = uint32_t(strlen(text));
                put(out, &size, 4);
                put(out, text, size);
            }
        }
    }
    freexl_close(handle);
    const unsigned char end = KindEnd;
    put(out, &end, 1);
    size_t written = 0;
    // A pipe may accept fewer bytes than offered, so the rest is sent in further rounds. If a
    // write fails, status 1 makes the parent throw away the part it already has.
    while (written < out.size()) {
        const ssize_t n = ::write(fd, out.data() + written, out.size() - written);
        if (n <= 0)
            ::_exit(1);
        written += size_t(n);
    }
    ::_exit(0);
}

// The child's whole report, or empty when it died, hung or said too much.
QByteArray runChild(const QByteArray &path)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QByteArray();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return QByteArray();
    }
    if (pid == 0) {
        ::close(fds[0]);
        // Does not return, so the child never runs the parent's code below.
        parseInChild(path.constData(), fds[1]);
    }
    ::close(fds[1]);
    QByteArray report;
    QElapsedTimer clock;
    clock.start();
    // Turns false only when the parent gives up on the child; how the child itself ended is judged
    // from its status further down.
    bool ok = true;
    char buffer[65536];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most 100 ms at a time, so the time limit below is checked even while the child
        // writes nothing.
        const int ready = ::poll(&p, 1, 100);
        if (ready < 0 && errno != EINTR) {
            ok = false;
            break;
        }
        if (ready > 0) {
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            // Zero means end of file, which comes once no process holds the write end. That is why
            // the parent closed its own copy before this loop.
            if (n == 0)
                break;
            if (n < 0 && errno != EINTR) {
                ok = false;
                break;
            }
            if (n > 0)
                report.append(buffer, int(n));
        }
        // Checked after every pass, with or without new data, so a child that keeps sending slowly
        // also runs into the time limit.
        if (report.size() > kMaxReportBytes || clock.elapsed() > g_childTimeoutMs.load()) {
            ok = false;
            break;
        }
    }
    ::close(fds[0]);
    // The kill has to precede the wait, or a hung child would block waitpid() for as long as it
    // hangs. The wait runs in either case, so no zombie stays behind.
    if (!ok)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArray();
    return report;
}

} // namespace

void ExcelXlsReader::setChildTimeoutMs(int ms)
{
    // Zero and negative values become 1 ms.
    g_childTimeoutMs.store(qMax(ms, 1));
}

bool ExcelXlsReader::read(const QString &path, ExcelDataList &rows, QString *error)
{
    // Cleared first and filled only after the whole report has been decoded, so a failed read
    // leaves the list empty.
    rows.clear();
    // The code goes to the log only: positive ones come from the child, -1 means no report, -2 a
    // missing end record, -3 a bad position and -4 a value cut short.
    auto fail = [&](const char *key, int code) {
        qWarning().noquote() << "ExcelHelper: xls not read," << code;
        if (error)
            *error = AppLanguageTr::translate(key);
        return false;
    };
    // The old format's parser is not trusted with hostile files: it runs in
    // a child process, so that a damaged workbook can at worst end the child,
    // which only fails the read.
    const QByteArray report = runChild(QFile::encodeName(path));
    // Even a sheet without cells reports its end record of one byte, so an empty report can only
    // mean failure.
    if (report.isEmpty())
        return fail("TK_ExcelNotWorkbook", -1);
    const char *p = report.constData();
    const char *end = p + report.size();
    // Copies with memcpy because the fields lie unaligned in the report. When too few bytes are
    // left it moves nothing and answers false.
    auto take = [&](void *to, size_t size) {
        if (size_t(end - p) < size)
            return false;
        memcpy(to, p, size);
        p += size;
        return true;
    };
    // Sorted by row number, so the rows come out in sheet order. A row without records has no
    // entry, and its number is not kept: rows 0 and 5 end up next to each other.
    QMap<quint32, QVector<QVariant>> cells;
    for (;;) {
        unsigned char kind = KindEnd;
        if (!take(&kind, 1))
            return fail("TK_ExcelNotWorkbook", -2);
        if (kind == KindEnd)
            break;
        if (kind == KindFail) {
            unsigned char code = 0;
            take(&code, 1);
            return fail(code == 1 ? "TK_ExcelOpenFailed" : code == 3 ? "TK_ExcelTooLarge" : "TK_ExcelNotWorkbook",
                        code);
        }
        quint32 row = 0;
        quint16 col = 0;
        // The column check also bounds the resize below to 256 cells per row.
        if (!take(&row, 4) || !take(&col, 2) || col >= kMaxColumns || row >= kMaxRows)
            return fail("TK_ExcelNotWorkbook", -3);
        FreeXL_CellValue value;
        std::string text;
        value.type = FREEXL_CELL_NULL;
        if (kind == KindInt) {
            qint32 i = 0;
            if (!take(&i, 4))
                return fail("TK_ExcelNotWorkbook", -4);
            value.type = FREEXL_CELL_INT;
            value.value.int_value = i;
        } else if (kind == KindDouble) {
            if (!take(&value.value.double_value, 8))
                return fail("TK_ExcelNotWorkbook", -4);
            value.type = FREEXL_CELL_DOUBLE;
        } else {
            quint32 size = 0;
            // The length is compared with the bytes left before the text is copied, so a wrong
            // length cannot read past the report.
            if (!take(&size, 4) || size_t(end - p) < size)
                return fail("TK_ExcelNotWorkbook", -4);
            text.assign(p, size);
            p += size;
            value.type = kind == KindText ? FREEXL_CELL_TEXT
                       : kind == KindDate ? FREEXL_CELL_DATE
                       : kind == KindDateTime ? FREEXL_CELL_DATETIME : FREEXL_CELL_TIME;
            // Points into text, which lives until the end of this pass; cellValue() below makes
            // its own copy before that.
            value.value.text_value = text.c_str();
        }
        QVector<QVariant> &line = cells[row];
        // Grows the row just far enough: records for columns 0 and 3 give four entries, with 1 and
        // 2 left invalid.
        if (line.size() <= col)
            line.resize(col + 1);
        line[col] = cellValue(value);
    }
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        QVector<QVariant> &line = it.value();
        // Trims from the right only: "a", gap, 5, "" becomes "a", gap, 5, and the gap then turns
        // into an empty string.
        while (!line.isEmpty() && isEmptyCell(line.last()))
            line.removeLast();
        if (line.isEmpty())
            continue;
        ExcelRow row;
        row.reserve(line.size());
        for (const QVariant &v : qAsConst(line))
            row << (v.isValid() ? v : QVariant(QString()));
        rows << row;
    }
    return true;
}
