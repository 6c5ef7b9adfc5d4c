#pragma once

// The export of a whole attendance report to an xlsx workbook: the result
// is asked page by page, a few pages ahead (each answer far below the
// wire's frame limit), each page's rows turned into the tables' texts and
// written on the workbook's own worker while the next pages come; the
// workbook is written beside the target and renamed when complete, so a
// failed query or write leaves the old file whole. The page's own records,
// tables and pager stay as they were.

#include "attendance/report/attendancereporttables.h"
#include "common/search/searchexportpages.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

class AttendanceExport : public QObject
{
    Q_OBJECT
public:
    struct Query
    {
        std::vector<int> personIds;
        std::vector<int> groupIds;
        QString begin;
        QString end;
        bool detail = false;
    };

    explicit AttendanceExport(QObject *parent = nullptr);
    ~AttendanceExport() override;

    // Rows asked per request.
    static constexpr int kPageSize = 1000;

    // Starts an export of query to path; false while one is running.
    bool start(const Query &query, const QString &path, const attendancereport::ColumnTicks &ticks,
               const QHash<int, QString> &libraryPaths);
    bool isRunning() const { return m_running; }
    // The rows written by the last export, the header first.
    int writtenRows() const { return m_written; }

Q_SIGNALS:
    // done of total result rows fetched, then written (total again).
    void progress(int done, int total);
    // ok false with the reason (a failed query's text, the writer's).
    void finished(bool ok, const QString &reason);

private:
    // Asks one page of the result as Request, its records made into the
    // workbook's rows by table.
    template<class Request, class Response, class Table>
    void askPage(int pageNo, const SearchExportPages::PageReply &reply, Table table);
    void finish(bool ok, const QString &reason);

    struct Private;
    std::unique_ptr<Private> d;
    bool m_running = false;
    int m_written = 0;
};
