#include "attendance/report/attendanceexport.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/excel/excelhelper.h"
#include "message/attendancemessages.h"

#include <QtConcurrent/QtConcurrentRun>

#include <map>

struct AttendanceExport::Private
{
    Query query;
    QString path;
    attendancereport::ColumnTicks ticks;
    QHash<int, QString> libraryPaths;
    ExcelDataList rows;
    int total = 0;
    // Pages answered ahead of one still out, by number, until their turn.
    std::map<int, ExcelDataList> ahead;
    int nextToAsk = 1;
    int nextToAppend = 1;
    // The pages of the result, as the last answer counts them (-1 before it).
    int pageCount = -1;
    int inFlight = 0;
    // Answers of an earlier or failed run carry an older number.
    int run = 0;
    QFutureWatcher<QString> watcher;
};

AttendanceExport::AttendanceExport(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    connect(&d->watcher, &QFutureWatcher<QString>::finished, this, [this] {
        const QString error = d->watcher.result();
        m_written = error.isEmpty() ? d->rows.size() : 0;
        d->rows.clear();
        finish(error.isEmpty(), error);
    });
}

AttendanceExport::~AttendanceExport()
{
    // The worker only reads what Private holds: it must end first.
    d->watcher.waitForFinished();
}

bool AttendanceExport::start(const Query &query, const QString &path, const attendancereport::ColumnTicks &ticks,
                             const QHash<int, QString> &libraryPaths)
{
    if (m_running)
        return false;
    m_running = true;
    m_written = 0;
    d->query = query;
    d->path = path;
    d->ticks = ticks;
    d->libraryPaths = libraryPaths;
    d->rows.clear();
    d->total = 0;
    ExcelRow header;
    for (const QString &title : attendancereport::exportHeader(query.detail, ticks))
        header << title;
    d->rows << header;
    d->ahead.clear();
    d->nextToAsk = 1;
    d->nextToAppend = 1;
    d->pageCount = -1;
    d->inFlight = 0;
    ++d->run;
    askPage(d->nextToAsk++);
    return true;
}

namespace {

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

void appendTexts(const QVector<ZNTableRow> &table, ExcelDataList &rows)
{
    for (const ZNTableRow &r : table) {
        ExcelRow row;
        row.reserve(r.size());
        for (const ZNTableData &cell : r)
            row << cell.text;
        rows << row;
    }
}

} // namespace

void AttendanceExport::askPage(int pageNo)
{
    const int run = d->run;
    ++d->inFlight;
    auto failed = [this, run](const ClientRequestError &error) {
        if (run != d->run || !m_running)
            return;
        ++d->run; // the pages still out are of no use now
        finish(false, error.text());
    };
    auto answered = [this, run, pageNo](ExcelDataList rows, int pageCount, int total) {
        if (run != d->run || !m_running)
            return;
        --d->inFlight;
        d->total = total;
        d->pageCount = pageCount;
        d->ahead[pageNo] = std::move(rows);
        for (auto next = d->ahead.find(d->nextToAppend); next != d->ahead.end();
             next = d->ahead.find(d->nextToAppend)) {
            d->rows += next->second;
            d->ahead.erase(next);
            ++d->nextToAppend;
        }
        Q_EMIT progress(d->rows.size() - 1, total);
        if (d->inFlight == 0 && d->nextToAsk > d->pageCount) {
            write();
            return;
        }
        // A few pages out at once: the server judges the next while this
        // one travels and is turned into texts.
        while (d->inFlight < kPagesInFlight && d->nextToAsk <= d->pageCount)
            askPage(d->nextToAsk++);
    };
    // The page figures of the manager are the shown page's: an export asks
    // through ClientRequest itself and leaves them alone.
    if (d->query.detail) {
        ClientRequest::send<TelvarGetAttendanceDetailResponseMessage>(
                requestOf<TelvarGetAttendanceDetailRequestMessage>(d->query, pageNo), this,
                [this, answered](TelvarGetAttendanceDetailResponseMessage &answer) {
                    ExcelDataList rows;
                    appendTexts(attendancereport::detailRows(answer.get_records(), d->libraryPaths), rows);
                    answered(std::move(rows), answer.get_page_count(), answer.get_total_count());
                },
                failed);
    } else {
        ClientRequest::send<TelvarGetAttendanceStatisticResponseMessage>(
                requestOf<TelvarGetAttendanceStatisticRequestMessage>(d->query, pageNo), this,
                [this, answered](TelvarGetAttendanceStatisticResponseMessage &answer) {
                    ExcelDataList rows;
                    appendTexts(attendancereport::statisticRows(answer.get_records(), d->ticks), rows);
                    answered(std::move(rows), answer.get_page_count(), answer.get_total_count());
                },
                failed);
    }
}

void AttendanceExport::write()
{
    const QString path = d->path;
    const ExcelDataList *rows = &d->rows;
    d->watcher.setFuture(QtConcurrent::run([path, rows] {
        ExcelWriteOptions options;
        options.textFormat = true;
        options.columnWidths = ExcelWriteOptions::fittedWidths(*rows);
        QString error;
        if (!ExcelHelper::writeWorkbook(path, *rows, options, &error))
            return error.isEmpty() ? QStringLiteral("?") : error;
        return QString();
    }));
}

void AttendanceExport::finish(bool ok, const QString &reason)
{
    m_running = false;
    if (ok)
        Q_EMIT progress(d->total, d->total);
    Q_EMIT finished(ok, reason);
}
