#pragma once

// A one-sheet workbook written while its rows still come: an export hands
// each block of rows over as it has them (a page of its result) and they
// are written at once, in the order given, on the owner's thread (a page of
// a thousand rows takes a few milliseconds), so nothing is kept of them;
// the close, which compresses the whole sheet into the file, runs on a
// worker of its own. Cells follow ExcelHelper's rules. The workbook goes to
// a temporary file beside the target in the writer's constant-memory form
// (each row goes to disk once the next starts, texts kept in their cells)
// and takes its name owner-only when finished; discarded, failed or
// destroyed before finish() it leaves nothing behind, and an old file at
// the target whole.
//
// Of ExcelWriteOptions it takes the sheet's name, the column widths, the
// text format and the vertical centring; with fitWidths, the widths are
// those ExcelWriteOptions::fittedWidths gives for every row written.
// Pictures and row heights are not written this way (ExcelHelper writes
// them).

#include "clientlib/excel/excelhelper.h"

#include <QtCore/QFutureWatcher>
#include <QtCore/QObject>
#include <QtCore/QThreadPool>

#include <memory>

class ExcelSheetStream : public QObject
{
    Q_OBJECT
public:
    explicit ExcelSheetStream(QObject *parent = nullptr);
    // An unfinished workbook is discarded; a closing one is waited for.
    ~ExcelSheetStream() override;

    // Starts a workbook for path; false while one is being written or
    // closed. A workbook that cannot be made tells so when finished.
    bool start(const QString &path, const ExcelWriteOptions &options, bool fitWidths);
    bool isWriting() const;
    // Writes the next rows of the sheet; nothing once a write failed.
    void append(const ExcelDataList &rows);
    // No more rows: the workbook is completed and takes its name on the
    // worker, then finished() tells the outcome.
    void finish();
    // The workbook is dropped unwritten; finished() is not emitted for it.
    void discard();
    // The rows of the last workbook finished.
    int writtenRows() const { return m_written; }

    // The workbook being written (excelsheetstream.cpp).
    struct Open;

Q_SIGNALS:
    // error empty when the workbook took its name.
    void finished(const QString &error);

private:
    std::unique_ptr<Open> m_open;
    std::unique_ptr<Open> m_closing;
    // The close of a large sheet takes a few hundred milliseconds.
    QThreadPool m_pool;
    QFutureWatcher<QString> m_watcher;
    int m_written = 0;
};
