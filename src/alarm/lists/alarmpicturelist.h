#pragma once

// An alarm list whose rows show pictures kept by an analysis server: each
// page queues one transfer task per alarm through the client library's
// transfer thread and learns when the task's files have all ended.
//
// While a page loads, paging and the search button are blocked; they come
// back when the last transfer of the page has ended after the last was
// queued, when a transfer cannot be queued, or after the guard time (when
// the list has one), whichever is first. Transfer states of tasks that are
// not pending (an earlier page's, or ended already) are ignored, so a late
// state never adds a row to the wrong page.

#include "alarm/lists/alarmlistbase.h"
#include "alarm/lists/alarmpage.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/widgets/znloaddingwidget.h"

#include <QtCore/QHash>
#include <QtCore/QVector>

class DAXClientAIManager;
class QTimer;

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

protected:
    AlarmPictureList(const QString &objectName, int guardMs, QWidget *parent);

    bool event(QEvent *event) override;

    // A new page: the transfers still under way are forgotten.
    void forgetTransfers();
    // Paging and search blocked until the page's transfers end.
    void beginLoading();
    // The local path of a server picture inside the picture cache.
    static QString localPathOf(const std::string &serverPath);
    // Queues the files (local, server) of one alarm; false (nothing queued)
    // when its analysis server cannot be reached.
    bool queueTransfer(int alarmId, int index, const std::string &serverUid, const QList<TransFile> &files);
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

    // The road of a page: under the loading widget, the page before is
    // forgotten (its transfers, records and rows), the analysis manager's
    // query runs, and the answer's alarms get their pictures queued, a row
    // each as they arrive. A failed query or an empty page ends with a tip.
    // sourceOf(record) gives the pictures of one alarm.
    template <typename Record, typename Request, typename Response, typename SourceOf>
    void loadPage(AlarmPage<Record> &page, Request &request,
                  bool (DAXClientAIManager::*query)(Request &, Response &), SourceOf sourceOf)
    {
        ZNLoaddingWidget loading(this, false);
        loading.start(0);
        if (!fetchPage(page, request, query))
            return;
        QVector<PictureSource> sources;
        sources.reserve(page.count);
        for (const Record &r : page.list)
            sources << sourceOf(r);
        queuePagePictures(sources);
    }

    // The query part of loadPage: false when the page has nothing to show.
    template <typename Record, typename Request, typename Response>
    bool fetchPage(AlarmPage<Record> &page, Request &request,
                   bool (DAXClientAIManager::*query)(Request &, Response &))
    {
        beginPage();
        page.clear();
        Response response;
        const bool answered = (aiManager()->*query)(request, response);
        if (!pageAnswered(answered, response.get_records().empty()))
            return false;
        page.take(response.get_records());
        return true;
    }

    // A new page: the transfers of the page before forgotten, the table emptied.
    void beginPage();
    // After a page query: a failed query shows "get failed" with the
    // manager's reason, an answered one sets the page tool to its paging and,
    // when empty, shows "no records". True when the page has alarms.
    bool pageAnswered(bool answered, bool empty);
    static DAXClientAIManager *aiManager();

    // The last transfer of the page has been queued.
    void allQueued();
    // A transfer could not be queued: nothing more is pending.
    void abortQueuing();
    void releaseLoading();

    // Every file of the task has ended (index: as given to queueTransfer).
    virtual void transferEnded(int alarmId, int index, const QVector<FileOutcome> &files) = 0;

private:
    void handleTransferState(const FileTransStateEvent *state);

    struct Pending
    {
        int alarmId = 0;
        int index = 0;
        QVector<FileOutcome> files;
        int filesLeft = 0;
    };
    QHash<int, Pending> m_pending;
    QTimer *m_enableTimer = nullptr;
    int m_guardMs = 0;
    bool m_allQueued = false;
    bool m_loading = false;
};
