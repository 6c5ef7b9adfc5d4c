#pragma once

#include "clientlib/excel/excelhelper.h"
#include "dm/aiimportrecords.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVector>

#include <vector>

class QThread;
class ST_MSGNvrUploadNotifyInfo;
using ST_MSGNvrUploadNotifyInfoList = std::vector<ST_MSGNvrUploadNotifyInfo>;

// Imports the persons of a workbook into one access terminal. Reading and
// checking run on a worker thread; what follows runs on the owner's thread
// through the event loop: each valid row's picture gets an upload name and
// is uploaded, the uploaded persons go to the terminal in batches of 20, and
// the terminal's notices tell each card's outcome. Every row ends with a
// result (refused by a check, by its upload, by its batch or by the
// terminal, or timed out), and then finished() is emitted, once, on every
// path: an unreadable workbook, an empty one, refused batches, a time-out.
class ImportTask : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBatchSize = 20;
    static constexpr qint64 kMaxPictureBytes = 2 * 1024 * 1024;

    // One data row of the workbook and what became of it.
    struct Row
    {
        enum State { Refused, Checked, Uploading, Uploaded, Sent, Stored };
        ST_MSGNvrPersonIndex person;
        QString workNumberCell;
        QString validityCell;
        QString pictureCell;
        QString picturePath; // the checked file inside the workbook's folder
        QString remote;      // the server's name of its uploaded copy
        State state = Refused;
        QString reason;      // why it failed; empty while it has not
    };

    explicit ImportTask(QObject *parent = nullptr);
    ~ImportTask() override;

    // Starts the import once; a second call does nothing.
    void start(const QString &path, int deviceId);
    bool isRunning() const { return m_started && !m_ended; }
    // Without progress for this long, what is still pending times out.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // Reads and checks the rows of a workbook (any thread). A row with fewer
    // than five cells is skipped; error gets why a workbook cannot be read.
    static QVector<Row> readRows(const QString &path, QString *error);
    // The checks of one row's person and picture; empty when it passes.
    // folderBase is the folder's real path (pictures must be inside it).
    static QString checkRow(Row &row, const QString &folder, const QString &folderBase);

    // The result workbook: the header, then each row with its outcome.
    ExcelDataList results() const;
    int totalCount() const { return m_rows.size(); }
    int storedCount() const;
    int failedCount() const;
    // "n stored, m failed" (or why the workbook could not be read).
    QString summary() const;

Q_SIGNALS:
    // Picture uploads: every row, those failed so far, those uploaded.
    void transResult(int total, int failed, int succeeded);
    // Writing to the terminal: the persons sent, refused, stored so far.
    void updateWriteDevProgress(int total, int failed, int succeeded);
    void finished();

private:
    void checkedRows(const QVector<Row> &rows, const QString &error);
    void uploadNext();
    void uploadRow(int index);
    void rowUploadEnded(int index, bool ok, const QString &reason);
    void sendBatches();
    void sendBatch(const std::vector<int> &batch);
    void onNotice(int type, const ST_MSGNvrUploadNotifyInfoList &infos);
    void fail(int index, const QString &reason);
    void timedOut();
    void progressMade();
    void endIfDone();
    void reportUploads();
    void reportWrites();

    QVector<Row> m_rows;
    QHash<QString, int> m_byCard;
    QString m_path;
    QString m_readError;
    int m_deviceId = 0;
    int m_nextUpload = 0;
    int m_uploading = 0;
    int m_batchesOut = 0;
    int m_nextBatch = 0; // the first row no batch has looked at
    int m_sent = 0;
    bool m_started = false;
    bool m_checked = false;
    bool m_ended = false;
    bool m_timedOut = false;
    int m_timeoutMs = 20000;
    QTimer m_timeout;
    QThread *m_worker = nullptr;
};
