#include "attendance/report/attendanceexport.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/excel/excelhelper.h"
#include "message/attendancemessages.h"

#include <QtConcurrent/QtConcurrentRun>

struct AttendanceExport::Private
{
    Query query;
    QString path;
    attendancereport::ColumnTicks ticks;
    QHash<int, QString> libraryPaths;
    ExcelDataList rows;
    int total = 0;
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
    askPage(1);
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
    auto failed = [this](const ClientRequestError &error) { finish(false, error.text()); };
    auto next = [this, pageNo](int pageCount, int total) {
        d->total = total;
        Q_EMIT progress(d->rows.size() - 1, total);
        if (pageNo < pageCount)
            askPage(pageNo + 1);
        else
            write();
    };
    // The page figures of the manager are the shown page's: an export asks
    // through ClientRequest itself and leaves them alone.
    if (d->query.detail) {
        ClientRequest::send<TelvarGetAttendanceDetailResponseMessage>(
                requestOf<TelvarGetAttendanceDetailRequestMessage>(d->query, pageNo), this,
                [this, next](TelvarGetAttendanceDetailResponseMessage &answer) {
                    appendTexts(attendancereport::detailRows(answer.get_records(), d->libraryPaths), d->rows);
                    next(answer.get_page_count(), answer.get_total_count());
                },
                failed);
    } else {
        ClientRequest::send<TelvarGetAttendanceStatisticResponseMessage>(
                requestOf<TelvarGetAttendanceStatisticRequestMessage>(d->query, pageNo), this,
                [this, next](TelvarGetAttendanceStatisticResponseMessage &answer) {
                    appendTexts(attendancereport::statisticRows(answer.get_records(), d->ticks), d->rows);
                    next(answer.get_page_count(), answer.get_total_count());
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
