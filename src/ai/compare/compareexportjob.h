#pragma once

// The comparison record export: every result of the page's conditions,
// fetched page by page (100 from the analysis servers, 20 from a recorder)
// without blocking the GUI thread, the pictures the mode asks for saved into
// "pic/" beside the workbook, one row per result in the order of the
// results, then the workbook written by WriteExcelInThread on a thread of
// its own through ExcelHelper (into a temporary file renamed when complete,
// so the chosen file is never left truncated). Results lost to a failed page
// count toward completion, and known results whose picture failed are rows
// with "TK_DownloadFailed", so an export always ends.

#include "ai/compare/comparerecords.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <memory>
#include <vector>

class DevProgressDialog;
class QThread;
class QTimer;
class ResendingRequest;
class SnapCompareResult;
class ST_MSGNvrMulitObectDataIndex;
class TelvarGetSnapCompareResultResponseMessage;

using CompareExcelRows = QList<QList<QVariant>>;

// Writes one workbook; lives in the export's thread.
class WriteExcelInThread : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

public Q_SLOTS:
    // With isWritePic the picture column's paths become pictures of 95 x 100
    // in their cells, the rows 75 high (the titles 15).
    void saveExcel(QString file, CompareExcelRows excelList, bool isWritePic);

Q_SIGNALS:
    void saveExcelWithImgFinished(QString fileName, bool success);
};

class CompareExportJob : public QObject
{
    Q_OBJECT
public:
    // The page: parent of the progress dialog and of the job.
    explicit CompareExportJob(QWidget *page);
    ~CompareExportJob() override;

    void start(const CompareConditions &conditions, ComparePictureMode mode, const QString &path);
    // Drops everything under way (a new search, the page closing); nothing
    // is written.
    void stop();
    bool isRunning() const { return m_running; }

    // Counts, for the progress and the tests.
    int total() const { return m_total; }
    int lost() const { return m_lost; }
    int picturesFailed() const { return m_picFailed; }
    int picturesDone() const { return m_picDone; }
    int pagesRequested() const { return m_pagesRequested; }
    DevProgressDialog *progressDialog() const { return m_progress; }
    // How long a recorder may take to announce a page's pictures; 30 s.
    static void setNoticeTimeout(int ms);

Q_SIGNALS:
    // The end: success, or the reason (translated) for the page to show.
    void finished(QString fileName, bool success, QString message);
    void saveExcel(QString file, CompareExcelRows excelList, bool isWritePic);

private:
    struct Item
    {
        std::shared_ptr<SnapCompareResult> result;
        QString picture;  // local path once saved
        bool done = false;
        bool failed = false;
    };

    void fetchPage();
    void pageAnswered(TelvarGetSnapCompareResultResponseMessage &answer);
    void pageFailed();
    void download(int item, const QString &url, long handle);
    void onNotices(std::vector<ST_MSGNvrMulitObectDataIndex> records);
    void markPicture(int item, bool ok);
    void progress();
    void checkComplete();
    void write();
    void buildRows(int from, quint64 generation);
    void onWritten(const QString &file, bool ok);
    void end(bool ok, const QString &message);
    int pageSize() const;
    QString pictureFolder() const;

    QWidget *m_page;
    DevProgressDialog *m_progress;
    QThread *m_thread = nullptr;
    WriteExcelInThread *m_writer = nullptr;
    QTimer *m_noticeTimer;

    CompareConditions m_conditions;
    ComparePictureMode m_mode = ComparePictureMode::NoPixmap;
    QString m_path;
    bool m_running = false;
    bool m_writing = false;
    bool m_fetching = false;
    bool m_pagesDone = false;
    int m_nextPage = 1;
    int m_total = 0;
    int m_lost = 0;
    int m_picDone = 0;
    int m_picFailed = 0;
    int m_pagesRequested = 0;
    int m_nvrSearchId = 0;
    quint64 m_ticket = 0;
    QPointer<ResendingRequest> m_resend;
    std::vector<Item> m_items;
    CompareExcelRows m_rows;
    // Recorder: the key of each result of the page waiting for its notice.
    QHash<QString, int> m_waitingKeys;
    quint64 m_generation = 0;
};
