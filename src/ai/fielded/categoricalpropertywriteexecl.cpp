/*
 * Splits the rows it holds into chunks, builds each chunk as an in-memory sheet headed by the
 * column titles and saves it through ExcelHelper. Path, header and rows must be set before the
 * slot runs, since it reads them without a lock. Progress and the final verdict leave as signals.
 */
#include "ai/fielded/categoricalpropertywriteexecl.h"

#include "ai/fielded/fieldedrecords.h"
#include "clientlib/excel/excelhelper.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>

CategoricalPropertyWriteExecl::CategoricalPropertyWriteExecl(QObject *parent) : QObject(parent) {}

void CategoricalPropertyWriteExecl::slot_doLongTimeWork()
{
    qInfo().noquote() << "CategoricalPropertyWriteExecl thread## :" << QThread::currentThreadId();
    const int total = m_rows.size();
    bool savedAll = total > 0;
    int written = 0;
    int fileNumber = 0;
    ExcelWriteOptions options;
    options.textFormat = true;
    while (written < total) {
        // setRowsPerFile keeps the limit at 1 or more, so each pass advances: 250000 rows at
        // 100000 a file give 100000, 100000 and 50000.
        const int count = std::min(m_rowsPerFile, total - written);
        ExcelDataList sheet;
        sheet.reserve(count + 1);
        QList<QVariant> header;
        for (const QString &t : m_header)
            header << t;
        sheet << header;
        for (int i = 0; i < count; ++i) {
            QList<QVariant> row;
            QStringList &texts = m_rows[written + i];
            for (QString &t : texts)
                row << std::move(t);
            texts.clear();
            sheet << std::move(row);
            if ((i + 1) % 500 == 0)
                Q_EMIT signal_process(total, written + i + 1);
        }
        const QString file = fieldedWorkbookFile(m_path, total > m_rowsPerFile ? fileNumber : 0);
        QString error;
        const bool ok = ExcelHelper::writeWorkbook(file, sheet, options, &error);
        written += count;
        ++fileNumber;
        if (ok) {
            qInfo().noquote() << "CategoricalPropertyWriteExecl Success Num = ## :" << written;
        } else {
            // One failed file settles the verdict, yet the remaining chunks are still tried.
            savedAll = false;
            qWarning().noquote() << "CategoricalPropertyWriteExecl Failed Num = ## :" << written << error;
        }
    }
    m_rows.clear();
    Q_EMIT signal_process(total, total);
    Q_EMIT signal_complete(savedAll);
}
