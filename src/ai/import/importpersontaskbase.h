#pragma once

// What the two person imports share (into platform libraries,
// ImportPersonInfoTask, and into a recorder's, ImportNVRPersonInfoTask): a
// QThread that no page owns (its starter connects finished to deleteLater)
// and that
// 1. reads a person sheet or a picture folder on its own thread and turns
//    each row into an accepted person or a failure row,
// 2. checks each accepted person with each picture, copies the picture into
//    the registration folder and queues its upload,
// 3. waits while the uploads' outcomes come back (FileRequest on the queued
//    transfer service, answered in the GUI thread, where the task object
//    lives) and while the adder thread adds the persons whose pictures are
//    all uploaded,
// 4. writes the result sheet into the process's private result folder and
//    emits its path.
//
// Every person has one outcome: once failed it is not uploaded further, never
// added and gets exactly one result row; failed + succeeded never exceeds the
// total. The timeout (50 s without a transfer state or an addition, counted
// from the first queued upload) fails the persons still open, so an import
// always ends. Counters, persons and result rows are guarded by one mutex.

#include "ai/import/importthreads.h"

#include "clientlib/excel/excelhelper.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QPair>
#include <QtCore/QStringList>
#include <QtCore/QThread>
#include <QtCore/QVector>
#include <QtCore/QWaitCondition>

#include <atomic>
#include <deque>

class QTimer;

class ImportPersonTaskBase : public QThread
{
    Q_OBJECT
public:
    ~ImportPersonTaskBase() override;

    void setFilePath(const QString &path) { m_filePath = path; }
    void setPictureFolderMode(bool on) { m_pictureFolderMode = on; }

    // The timeout in ms (50,000 unless a test shortens it).
    static void setTimeoutMs(int ms);
    static int timeoutMs();

    // Counts so far (any thread).
    int totalCount() const;
    int failedCount() const;
    int succeededCount() const;

Q_SIGNALS:
    void transResult(int totalTocal, int failtCount, int successCount);
    void exportPath(QString resultPath);
    void refreshTree();
    void errorInfo(const QString &text, const int &kind);

public Q_SLOTS:
    void importTimeout();

protected:
    explicit ImportPersonTaskBase(QObject *parent);
    void run() override;

    enum class Outcome { Open, Failed, Succeeded };
    struct Person
    {
        QStringList entries;      // picture entries as the input named them
        QString libraryText;      // the library cell of the row
        int uploaded = 0;         // pictures on the server so far
        bool reachedUpload = false;
        Outcome outcome = Outcome::Open;
    };
    struct Upload
    {
        int index = -1;
        QString remote;
        QString entry;
    };

    // ---- what each import does its own way ----
    // Person types, libraries: on the task's thread before the input is read.
    virtual void loadReferenceData() = 0;
    // Fills m_rows (data rows); false ends the import without a result.
    virtual bool readPictureFolder() = 0;
    // Reads the sheet (readSheet) and what the import takes from its header.
    virtual bool readSheetAndHeader(ExcelRow *header) { return readSheet(header); }
    virtual void organizePersonRow(const ExcelRow &row) = 0;
    // Person-level checks of one picture: the reasons (empty when none) and
    // the picture's path when found.
    virtual QStringList personChecks(int index, const QString &entry, QString *found) = 0;
    virtual void startAdder() = 0;
    // Stops the adder, waits for it and resets it.
    virtual void stopAdder() = 0;
    // A picture of an open person reached the server (GUI thread, under no lock).
    virtual void pictureUploaded(int index, const Upload &upload) = 0;
    virtual QList<QVariant> resultHeader() const = 0;
    // The result row of an accepted person (under the lock).
    virtual QList<QVariant> resultRow(int index, bool ok, const QString &reason, bool checksFailed) const = 0;
    virtual QString sourceForResultName() const { return m_filePath; }

    // ---- shared steps ----
    // A person accepted from a row: its index.
    int acceptPerson(const QStringList &entries, const QString &libraryText);
    // A row rejected before it became a person: its result row, no count.
    void addRejectedRow(const QList<QVariant> &row);
    // Outcomes; false when the person had one already.
    bool failPerson(int index, const QString &reason, bool checksFailed = false);
    bool succeedPerson(int index);
    Outcome outcomeOf(int index) const;
    QStringList entriesOf(int index) const;
    // Counts one more uploaded picture of an open person: true when it was its last.
    bool countUploaded(int index);
    // Reading a sheet: the data rows and the header, or the reason in errorInfo.
    bool readSheet(ExcelRow *header);
    // The counts to the page: at most every 100 ms from either thread unless last.
    void emitCounts(bool last = false);
    // Progress while rows or names are read: (total, 0, done so far).
    void emitReadProgress(int total, int done);
    // Called whenever counts change (under no lock): the adder's view of them.
    virtual void countsChanged(int failed, int succeeded) { Q_UNUSED(failed) Q_UNUSED(succeeded) }
    void restartTimeout();

    QString m_filePath;
    QString m_folder;
    bool m_pictureFolderMode = false;
    ExcelDataList m_rows;

    mutable QMutex m_lock;
    QVector<Person> m_people;
    QList<QList<QVariant>> m_resultRows;
    QString m_resultPath;

private:
    void uploadPersons();
    void uploadPicture(int index, const QString &found, const QString &entry);
    // Hands the pictures gathered so far to the transfer service as one task
    // (the task's thread).
    void sendUploadGroup();
    // Waits up to ms for a change of the counts, the uploads or the end.
    void waitForProgress(int ms);
    // An upload's outcome (the GUI thread).
    void uploadEnded(int uploadId, bool ok);
    void finishIfComplete();
    bool progressDue(bool last);
    // The person's one outcome, its result row and the counts; false when it had one.
    bool settle(int index, Outcome outcome, const QString &reason, bool checksFailed);
    void writeResult();

    QTimer *m_timer = nullptr;
    QElapsedTimer m_progressClock; // the task's thread only
    QElapsedTimer m_guiProgressClock; // the object's thread (the GUI thread) only
    // Woken (under m_lock) when an upload ends, a person settles or the import ends.
    QWaitCondition m_progressed;
    int m_failed = 0;
    int m_succeeded = 0;
    std::atomic<bool> m_finished{false};
    std::atomic<bool> m_timerStarted{false};
    // Uploads whose outcome came (uploadEnded); the names asked ahead of
    // them stay below the server's bound of a user's unused names.
    std::atomic<int> m_uploadsEnded{0};
    // The uploads, their ids their places; kept until the task is deleted.
    std::deque<Upload> m_uploads;
    // Pictures copied and named but not handed to the transfer service yet,
    // as (upload id, local copy): the task's thread only.
    QVector<QPair<int, QString>> m_group;
    QElapsedTimer m_groupClock; // since the group's first picture
};
