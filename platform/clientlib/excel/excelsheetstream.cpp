#include "clientlib/excel/excelsheetstream.h"

#include "clientlib/excel/excelwriter_p.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>

#include <xlsxwriter.h>

// The workbook being written, the owner's until finish() hands it to the
// worker for its close.
struct ExcelSheetStream::Open
{
    QString path;
    QString temporary;
    lxw_workbook *workbook = nullptr;
    lxw_worksheet *sheet = nullptr;
    std::unique_ptr<ExcelWriterPrivate::CellFormats> formats;
    QMap<int, double> widths;
    bool fitWidths = false;
    int rows = 0;
    QString error;

    ~Open()
    {
        if (workbook) {
            lxw_workbook_free(workbook);
            QFile::remove(temporary);
        }
    }
};

namespace {

// The worker's part: the columns' widths, the close (the sheet compressed
// into the file, the longest step) and the rename. Empty when the workbook
// took its name.
QString close(ExcelSheetStream::Open *open)
{
    using namespace ExcelWriterPrivate;
    if (!open->error.isEmpty())
        return open->error;
    for (auto it = open->widths.cbegin(); it != open->widths.cend(); ++it)
        worksheet_set_column(open->sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    const lxw_error closed = workbook_close(open->workbook);
    open->workbook = nullptr; // closed frees it
    if (closed != LXW_NO_ERROR) {
        QFile::remove(open->temporary);
        return writeErrorText(closed);
    }
    QString error;
    if (!replaceWith(open->temporary, open->path, &error))
        return error.isEmpty() ? writeErrorText(LXW_ERROR_CREATING_XLSX_FILE) : error;
    return QString();
}

} // namespace

ExcelSheetStream::ExcelSheetStream(QObject *parent) : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<QString>::finished, this, [this] {
        const QString error = m_watcher.result();
        m_written = error.isEmpty() ? m_closing->rows : 0;
        m_closing.reset();
        Q_EMIT finished(error);
    });
}

ExcelSheetStream::~ExcelSheetStream()
{
    m_watcher.waitForFinished();
}

bool ExcelSheetStream::start(const QString &path, const ExcelWriteOptions &options, bool fitWidths)
{
    using namespace ExcelWriterPrivate;
    if (isWriting())
        return false;
    m_written = 0;
    m_open = std::make_unique<Open>();
    m_open->path = path;
    m_open->widths = options.columnWidths;
    m_open->fitWidths = fitWidths;
    m_open->temporary = temporaryPathFor(path);
    if (m_open->temporary.isEmpty()) {
        m_open->error = writeErrorText(LXW_ERROR_CREATING_XLSX_FILE);
        return true;
    }
    const QByteArray tempName = QFile::encodeName(m_open->temporary);
    // Each row goes to the sheet's file once the next starts, and its texts
    // stay in their cells: no table of every cell and string until the end.
    lxw_workbook_options lxwOptions{};
    lxwOptions.constant_memory = LXW_TRUE;
    m_open->workbook = workbook_new_opt(tempName.constData(), &lxwOptions);
    if (!m_open->workbook) {
        m_open->error = writeErrorText(LXW_ERROR_MEMORY_MALLOC_FAILED);
        return true;
    }
    const QByteArray sheetName = options.sheetName.left(31).toUtf8();
    m_open->sheet = workbook_add_worksheet(m_open->workbook, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!m_open->sheet) // a name Excel refuses ([]:*?/\): the default name instead
        m_open->sheet = workbook_add_worksheet(m_open->workbook, nullptr);
    m_open->formats = std::make_unique<CellFormats>(m_open->workbook, options.textFormat, options.verticalCentre);
    return true;
}

bool ExcelSheetStream::isWriting() const
{
    return m_open || m_closing;
}

void ExcelSheetStream::append(const ExcelDataList &rows)
{
    if (!m_open || !m_open->workbook || !m_open->error.isEmpty() || rows.isEmpty())
        return;
    if (!ExcelWriterPrivate::writeRows(m_open->sheet, m_open->rows, rows, *m_open->formats, &m_open->error))
        return;
    m_open->rows += rows.size();
    if (m_open->fitWidths) {
        const QMap<int, double> fitted = ExcelWriteOptions::fittedWidths(rows);
        for (auto it = fitted.cbegin(); it != fitted.cend(); ++it)
            m_open->widths[it.key()] = qMax(m_open->widths.value(it.key(), 0.0), it.value());
    }
}

void ExcelSheetStream::finish()
{
    if (!m_open)
        return;
    m_closing = std::move(m_open);
    m_watcher.setFuture(QtConcurrent::run(&m_pool, close, m_closing.get()));
}

void ExcelSheetStream::discard()
{
    m_open.reset();
}
