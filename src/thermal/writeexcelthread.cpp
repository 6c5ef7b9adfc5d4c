#include "thermal/writeexcelthread.h"

#include "clientlib/excel/excelhelper.h"

WriteExcelThread::WriteExcelThread(const QString &fileName, const QList<QList<QVariant>> &rows)
    : m_fileName(fileName), m_rows(rows)
{
}

void WriteExcelThread::run()
{
    // Every cell goes as text: names stay names, never formulas.
    ExcelWriteOptions options;
    options.textFormat = true;
    options.columnWidths = ExcelWriteOptions::fittedWidths(m_rows);
    m_ok = ExcelHelper::writeWorkbook(m_fileName, m_rows, options, &m_error);
    // Freed here rather than on the GUI thread that deletes the thread.
    m_rows.clear();
    Q_EMIT exportFinished();
}
