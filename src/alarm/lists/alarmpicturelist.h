#pragma once

// An alarm list whose rows show pictures kept by an analysis server: each
// page queues one transfer task per alarm through FileRequest and learns
// when the task's files have all ended.
//
// While a page loads, paging and the search button are blocked; they come
// back when its query fails or finds nothing, when the last transfer of the
// page has ended after the last was queued, when a transfer cannot be queued, or after the guard time (when
// the list has one), whichever is first. A new page cancels the transfers
// of the one before, and the outcome of a task that is not pending (an
// earlier page's, or ended already) is ignored, so a late picture never
// adds a row to the wrong page.

#include "alarm/alarmrecords.h"
#include "alarm/lists/alarmlistbase.h"
#include "alarm/lists/alarmpage.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/filerequest.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

#include <initializer_list>

class QTimer;
class ZNLoaddingWidget;

class AlarmPictureList : public AlarmListBase
{
    Q_OBJECT
public:
    ~AlarmPictureList() override;

    // Task ids of the page's transfers not yet ended.
    QList<int> pendingTaskIds() const { return m_pending.keys(); }
    bool isLoading() const { return m_loading; }

    // What became of one file of a task.
    struct FileOutcome
    {
        QString localPath; // after a failure, a placeholder when the file is missing
        bool success = false;
        int errorCode = 0;
    };

    // The picture shown for a file that failed and is not on disk: the
    // "no photo" picture when the server has no such file (-1205), the
    // "not loaded" picture for any other error.
    static QString placeholderFor(int errorCode);
    static QString noDataPicture();
    static QString unloadPicture();

    // A task's outcome (each fetched file's code, 0 when it came): the
    // alarm's files with their outcomes go to transferEnded(). A task that
    // is not pending changes nothing.
    void pendingEnded(int taskId, const FileResult &result);

protected:
    AlarmPictureList(const QString &objectName, int guardMs, QWidget *parent);

    // A library search's page request: the signed-in user, the status, the
    // alarm types, the range and the page (the library has a field of the
    // request's own).
    template<typename Request>
    static void setSearchPage(Request &request, const AlarmSearchCondition &condition, int pageNum, int pageSize)
    {
        request.set_user_id(ClientSession::getCurUserId());
        request.set_process_status(condition.processStatus);
        request.setlistAlarmType(condition.alarmTypeList);
        setTimeRange(request, condition.timeRange);
        request.set_page_no(pageNum);
        request.set_page_size(pageSize);
    }

    // A new page: the transfers still under way are forgotten.
    void forgetTransfers();
    // Paging and search blocked until the page's transfers end.
    void beginLoading();
    // The local path of a server picture inside the picture cache.
    static QString localPathOf(const std::string &serverPath);
    // Queues the files (local, server) of one alarm; false (nothing queued)
    // when its analysis server cannot be reached.
    bool queueTransfer(int alarmId, int index, const std::string &serverUid, const QList<FileTask::File> &files);
    // The pictures of one alarm: its snapshot and, when a person was
    // matched, the person's library picture ("no data" picture otherwise).
    struct PictureSource
    {
        int alarmId = 0;
        std::string serverUid;
        std::string snapUrl;
        std::string faceUrl;
        bool matched = false;
    };
    // Blocks paging and queues the pictures of a page's alarms, letting the
    // event loop run every ten alarms so that ended transfers add their rows;
    // stops at an analysis server that cannot be reached (tip shown).
    void queuePagePictures(const QVector<PictureSource> &sources);

    // The road of a page: the page before is forgotten (its transfers,
    // records and rows), the page is asked through ClientRequest (the
    // loading widget over a slow answer; a newer page drops the answer of
    // the one before), and the answer's alarms get their pictures queued, a
    // row each as they arrive. A failed query or an empty page ends with a
    // tip. sourceOf(record) gives the pictures of one alarm.
    template <typename Response, typename Record, typename Request, typename SourceOf>
    void loadPage(AlarmPage<Record> &page, const Request &request, SourceOf sourceOf)
    {
        fetchPage<Response>(page, request, [this, &page, sourceOf] {
            QVector<PictureSource> sources;
            sources.reserve(page.count);
            for (const Record &r : page.list)
                sources << sourceOf(r);
            queuePagePictures(sources);
        });
    }

    // The query part of loadPage: then() runs once the answered page has
    // alarms (in page), not for a failed query or an empty page.
    template <typename Response, typename Record, typename Request, typename Then>
    void fetchPage(AlarmPage<Record> &page, const Request &request, Then then)
    {
        beginPage();
        page.clear();
        ClientRequest::cancel(m_pageTicket);
        beginQuery();
        m_pageTicket = ClientRequest::send<Response>(
                request, this,
                [this, &page, then](Response &answer) {
                    m_pageTicket = 0;
                    stopPageLoading();
                    if (!pageAnswered(AlarmPageInfo::of(answer), answer.get_records().empty())) {
                        releaseLoading();
                        return;
                    }
                    page.take(answer.get_records());
                    then();
                },
                [this](const ClientRequestError &error) {
                    m_pageTicket = 0;
                    stopPageLoading();
                    pageFailed(error);
                    releaseLoading();
                });
    }

    // The paging of the page shown, as its answer gave it.
    const AlarmPageInfo &shownPageInfo() const { return m_pageInfo; }

    // A new page: the transfers of the page before forgotten, the table emptied.
    void beginPage();
    // An answered page query sets the page tool to its paging and, when
    // empty, shows "no records"; true when the page has alarms. A failed one
    // shows "get failed" with the error's text.
    bool pageAnswered(const AlarmPageInfo &page, bool empty);
    void pageFailed(const ClientRequestError &error);
    // Paging and search blocked while the page is asked, the loading widget
    // over a slow answer.
    void beginQuery();
    void stopPageLoading();

    // The last transfer of the page has been queued.
    void allQueued();
    // A transfer could not be queued: nothing more is pending.
    void abortQueuing();
    void releaseLoading();

    // A column of a list's table: its text key, width and kind.
    struct ColumnKey
    {
        const char *key;
        double width;
        int kind;
    };
    // The table's columns, translated now (the header).
    virtual QVector<ZNTableColumn> organizeHeaders() const = 0;
    static QVector<ZNTableColumn> columnsOf(std::initializer_list<ColumnKey> columns);
    // The table: the cells' layout, the columns, the rows' buttons (the
    // process, play and reset of a row), their height and the pictures'
    // width; the buttons' clicks connected.
    void setUpTable(const QVector<AlarmRowModel::Cell> &layout, int rowHeight, int imageWidth);
    // A new language: the header, the page shown asked again (50 rows), the bar.
    void retranslateUi() override;

    // The pictures of a face alarm with a matched person (or none).
    template <typename Record>
    static PictureSource facePictures(const Record &r)
    {
        return PictureSource{r.get_alarm().get_id(), r.get_server_uid(), r.get_snap().get_snap_url(),
                             r.get_person().get_face_url(), r.get_person().get_person_id() > 0};
    }

    // The row of a face alarm (comparison, over-temperature, mask): its
    // running number on the page shown, its buttons (the administrator may
    // reset a processed alarm), its snapshot and person pictures, and the
    // information of the matched person (the library path as its hint) or
    // of a stranger.
    AlarmRowModel::AlarmRow faceRow(const TelvarAlarmMessage &alarm, const QString &snapshot, const QString &picture,
                                    int personId, const std::string &name, int groupId, float similarity) const;
    // Adds a row; the page's last (of count) says the search has finished.
    void addRow(const AlarmRowModel::AlarmRow &row, int count);

    // Every file of the task has ended (index: as given to queueTransfer).
    virtual void transferEnded(int alarmId, int index, const QVector<FileOutcome> &files) = 0;

private:
    struct Pending
    {
        int alarmId = 0;
        int index = 0;
        QVector<FileOutcome> files;
        FileRequest::Ticket ticket = 0;
    };
    QHash<int, Pending> m_pending;
    int m_nextTaskId = 0;
    QTimer *m_enableTimer = nullptr;
    int m_guardMs = 0;
    bool m_allQueued = false;
    bool m_loading = false;
    // Over a page query that takes a while.
    ZNLoaddingWidget *m_pageLoading = nullptr;
    // The page still asked, 0 for none.
    quint64 m_pageTicket = 0;
    AlarmPageInfo m_pageInfo;
};
