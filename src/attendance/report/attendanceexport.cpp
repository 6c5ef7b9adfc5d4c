/*
 * Runs one export at a time as a chain of signals. start opens the workbook, appends the header
 * and sets the page walker going; each answered page is turned into rows, appended to the workbook
 * and reported as progress. When the walker is through, the workbook is told to finish, and its
 * finished signal ends the export. A failed query discards the workbook and ends the export at
 * once. Both ends meet in finish, which clears the running flag and tells the listeners.
 */
#include "attendance/report/attendanceexport.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/excel/excelsheetstream.h"
#include "common/search/searchexportpages.h"
#include "message/attendancemessages.h"

#include <optional>

struct AttendanceExport::Private
{
    Query query;
    attendancereport::ColumnTicks ticks;
    // Empty until the first start, because it needs the library paths; the detail pages
    // dereference it unchecked, so it has to be filled before the walker starts.
    std::optional<attendancereport::DetailTexts> detailTexts;
    int total = 0;
    SearchExportPages pages;
    ExcelSheetStream workbook;
};

namespace {

// Serves the statistic and the detail request alike, as both have the same setters. Apart from the
// page number, each page must carry the same values, or the pages would not belong to one result.
template<class Request>
Request requestOf(const AttendanceExport::Query &q, int pageNo)
{
    Request request;
    request.set_group_id_list(q.groupIds);
    request.set_person_id_list(q.personIds);
    request.set_begin_time(q.begin.toStdString());
    request.set_end_time(q.end.toStdString());
    request.set_page_no(pageNo);
    request.set_page_size(AttendanceExport::kPageSize);
    return request;
}

ExcelDataList texts(const QVector<ZNTableRow> &table)
{
    ExcelDataList rows;
    rows.reserve(table.size());
    for (const ZNTableRow &r : table) {
        ExcelRow row;
        row.reserve(r.size());
        for (const ZNTableData &cell : r)
            row << cell.text;
        rows << row;
    }
    return rows;
}

} // namespace

AttendanceExport::AttendanceExport(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    // The walker knows page numbers only; the query's detail flag picks the message pair and the
    // conversion here. d->query and d->ticks are read anew for each page, so they must not change
    // while an export runs, which the check at the top of start ensures.
    d->pages.setAskPage([this](int pageNo, const SearchExportPages::PageReply &reply) {
        if (d->query.detail) {
            askPage<TelvarGetAttendanceDetailRequestMessage, TelvarGetAttendanceDetailResponseMessage>(
                    pageNo, reply, [this](const auto &records) {
                        // Straight to the texts: the table's cells are not made for rows never shown.
                        ExcelDataList rows;
                        rows.reserve(int(records.size()));
                        for (const AttendanceDetailRecord &r : records) {
                            // The empty row goes in first and is filled in place, so no finished
                            // row is copied into the list.
                            rows.append(ExcelRow());
                            d->detailTexts->appendTo(rows.last(), r);
                        }
                        return rows;
                    });
        } else {
            askPage<TelvarGetAttendanceStatisticRequestMessage, TelvarGetAttendanceStatisticResponseMessage>(
                    pageNo, reply, [this](const auto &records) {
                        return texts(attendancereport::statisticRows(records, d->ticks));
                    });
        }
    });
    connect(&d->pages, &SearchExportPages::rows, this, [this](SearchExportPages::Rows rows, int handedOn, int total) {
        d->total = total;
        d->workbook.append(rows);
        Q_EMIT progress(handedOn, total);
    });
    connect(&d->pages, &SearchExportPages::walked, &d->workbook, &ExcelSheetStream::finish);
    // m_written is not touched on this path and keeps the 0 that start gave it.
    connect(&d->pages, &SearchExportPages::failed, this, [this](const QString &why) {
        d->workbook.discard();
        finish(false, why);
    });
    connect(&d->workbook, &ExcelSheetStream::finished, this, [this](const QString &error) {
        // The workbook can also end with a write error while pages are still being asked for, so
        // the walker is stopped here.
        d->pages.stop();
        // Set before finish emits, so a slot on finished already reads the new count from
        // writtenRows.
        m_written = error.isEmpty() ? d->workbook.writtenRows() : 0;
        finish(error.isEmpty(), error);
    });
}

AttendanceExport::~AttendanceExport() = default;

template<class Request, class Response, class Table>
void AttendanceExport::askPage(int pageNo, const SearchExportPages::PageReply &reply, Table table)
{
    // The page figures of the manager are the shown page's: an export asks
    // through ClientRequest itself and leaves them alone.
    ClientRequest::send<Response>(
            requestOf<Request>(d->query, pageNo), this,
            [reply, table](Response &answer) {
                reply.answered(table(answer.get_records()), answer.get_page_count(), answer.get_total_count());
            },
            [reply](const ClientRequestError &error) { reply.failed(error.text()); });
}

bool AttendanceExport::start(const Query &query, const QString &path, const attendancereport::ColumnTicks &ticks,
                             const QHash<int, QString> &libraryPaths)
{
    // The workbook is asked as well as the flag: after a failed query m_running is already false,
    // though the writer may still be busy.
    if (m_running || d->workbook.isWriting())
        return false;
    m_running = true;
    m_written = 0;
    d->query = query;
    d->ticks = ticks;
    // Made anew for each export, so the status texts are in the language current at its start.
    d->detailTexts.emplace(libraryPaths);
    d->total = 0;
    ExcelWriteOptions options;
    options.textFormat = true;
    d->workbook.start(path, options, true);
    ExcelRow header;
    for (const QString &title : attendancereport::exportHeader(query.detail, ticks))
        header << title;
    // The header has to be appended before the walker starts, since rows land in the sheet in the
    // order they are appended.
    d->workbook.append(ExcelDataList{header});
    d->pages.start();
    return true;
}

void AttendanceExport::finish(bool ok, const QString &reason)
{
    // Cleared before the signals, so a slot that asks isRunning gets false. After a success
    // progress comes once more with the total, then finished.
    m_running = false;
    if (ok)
        Q_EMIT progress(d->total, d->total);
    Q_EMIT finished(ok, reason);
}
