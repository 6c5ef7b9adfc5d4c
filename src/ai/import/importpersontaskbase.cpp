#include "ai/import/importpersontaskbase.h"

#include "ai/kit/personsheet.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/filerequest.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>

namespace {
std::atomic<int> g_timeoutMs{50000};
// Names asked ahead of the uploads' outcomes (the server hands a user at
// most 512 names no upload used yet).
constexpr size_t kUploadsAhead = 200;
// Pictures handed to the queued transfer service as one task. Each of its
// workers rests a while after every task, so a task of one picture each
// would hold the uploads to about 300 a second, below what the import names
// and checks.
constexpr int kUploadGroup = 10;
// A group goes once it is this old (ms) even when not full, so that a slow
// sheet or slow names keep no picture back.
constexpr int kUploadGroupMs = 100;
// Waits for progress wake on it; the bound only lets an interruption through.
constexpr int kProgressWaitMs = 100;
}

void ImportPersonTaskBase::setTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

int ImportPersonTaskBase::timeoutMs()
{
    return g_timeoutMs;
}

ImportPersonTaskBase::ImportPersonTaskBase(QObject *parent) : QThread(nullptr)
{
    Q_UNUSED(parent) // no page owns the task: it deletes itself when done
    registerImportMetaTypes();
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ImportPersonTaskBase::importTimeout);
}

ImportPersonTaskBase::~ImportPersonTaskBase()
{
    m_timer->stop();
    requestInterruption();
    quit();
    wait();
}

int ImportPersonTaskBase::totalCount() const
{
    QMutexLocker lock(&m_lock);
    return m_people.size();
}

int ImportPersonTaskBase::failedCount() const
{
    QMutexLocker lock(&m_lock);
    return m_failed;
}

int ImportPersonTaskBase::succeededCount() const
{
    QMutexLocker lock(&m_lock);
    return m_succeeded;
}


int ImportPersonTaskBase::acceptPerson(const QStringList &entries, const QString &libraryText)
{
    QMutexLocker lock(&m_lock);
    Person p;
    p.entries = entries;
    p.libraryText = libraryText;
    m_people.push_back(p);
    return m_people.size() - 1;
}

void ImportPersonTaskBase::addRejectedRow(const QList<QVariant> &row)
{
    QMutexLocker lock(&m_lock);
    if (m_resultRows.isEmpty())
        m_resultRows << resultHeader();
    m_resultRows << row;
}

ImportPersonTaskBase::Outcome ImportPersonTaskBase::outcomeOf(int index) const
{
    QMutexLocker lock(&m_lock);
    return index >= 0 && index < m_people.size() ? m_people.at(index).outcome : Outcome::Failed;
}

QStringList ImportPersonTaskBase::entriesOf(int index) const
{
    QMutexLocker lock(&m_lock);
    return index >= 0 && index < m_people.size() ? m_people.at(index).entries : QStringList();
}

bool ImportPersonTaskBase::countUploaded(int index)
{
    QMutexLocker lock(&m_lock);
    if (index < 0 || index >= m_people.size() || m_people.at(index).outcome != Outcome::Open)
        return false;
    Person &p = m_people[index];
    ++p.uploaded;
    return p.uploaded == p.entries.size();
}

bool ImportPersonTaskBase::failPerson(int index, const QString &reason, bool checksFailed)
{
    return settle(index, Outcome::Failed, reason, checksFailed);
}

bool ImportPersonTaskBase::succeedPerson(int index)
{
    return settle(index, Outcome::Succeeded, QString(), false);
}

bool ImportPersonTaskBase::settle(int index, Outcome outcome, const QString &reason, bool checksFailed)
{
    int failed = 0, succeeded = 0;
    {
        QMutexLocker lock(&m_lock);
        if (index < 0 || index >= m_people.size() || m_people.at(index).outcome != Outcome::Open)
            return false;
        m_people[index].outcome = outcome;
        if (outcome == Outcome::Failed)
            ++m_failed;
        else
            ++m_succeeded;
        if (m_resultRows.isEmpty())
            m_resultRows << resultHeader();
        m_resultRows << resultRow(index, outcome == Outcome::Succeeded, reason, checksFailed);
        failed = m_failed;
        succeeded = m_succeeded;
    }
    countsChanged(failed, succeeded);
    emitCounts();
    finishIfComplete();
    return true;
}

bool ImportPersonTaskBase::progressDue(bool last)
{
    // Reports come in bursts (thousands of rows read in a second on the
    // task's thread, a batch of 50 added at once on the GUI thread), and
    // each moves the page's progress bar: they are sent at most every 100 ms
    // from either thread, the last one always (run() sends the final counts).
    QElapsedTimer &clock = QThread::currentThread() == this ? m_progressClock : m_guiProgressClock;
    if (!last && clock.isValid() && clock.elapsed() < 100)
        return false;
    clock.start();
    return true;
}

void ImportPersonTaskBase::emitReadProgress(int total, int done)
{
    if (progressDue(done >= total))
        Q_EMIT transResult(total, 0, done);
}

void ImportPersonTaskBase::emitCounts(bool last)
{
    if (!progressDue(last))
        return;
    int total, failed, succeeded;
    {
        QMutexLocker lock(&m_lock);
        total = m_people.size();
        failed = m_failed;
        succeeded = m_succeeded;
    }
    Q_EMIT transResult(total, failed, succeeded);
}

void ImportPersonTaskBase::finishIfComplete()
{
    QMutexLocker lock(&m_lock);
    if (m_failed + m_succeeded >= m_people.size())
        m_finished = true;
    m_progressed.wakeAll();
}

void ImportPersonTaskBase::waitForProgress(int ms)
{
    QMutexLocker lock(&m_lock);
    if (!m_finished)
        m_progressed.wait(&m_lock, ms);
}

void ImportPersonTaskBase::restartTimeout()
{
    // The timer lives in the task's object thread (the GUI thread).
    QMetaObject::invokeMethod(m_timer, [this] { m_timer->start(g_timeoutMs.load()); }, Qt::QueuedConnection);
}

bool ImportPersonTaskBase::readSheet(ExcelRow *header)
{
    const QFileInfo info(m_filePath);
    QFile file(m_filePath);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qDebug() << "ImportPersonInfoTask::getPersonData : loadfile fail";
        Q_EMIT errorInfo(AppLanguageTr::translate("TK_ExcelOpenFailed"), 3);
        return false;
    }
    file.close();
    ExcelHelper *excel = ExcelHelper::instance();
    m_rows = excel->getExcelList(m_filePath, *header);
    const QString error = excel->lastError();
    if (!error.isEmpty()) {
        Q_EMIT errorInfo(error, 3);
        return false;
    }
    m_folder = info.absolutePath();
    if (m_rows.isEmpty()) {
        Q_EMIT errorInfo(AppLanguageTr::translate("TK_OpenExcelFileFailed"), 3);
        return false;
    }
    return true;
}

void ImportPersonTaskBase::run()
{
    if (isInterruptionRequested())
        return;
    QElapsedTimer clock;
    clock.start();
    loadReferenceData();
    bool read = false;
    if (m_pictureFolderMode) {
        m_folder = m_filePath;
        read = readPictureFolder();
    } else {
        ExcelRow header;
        read = readSheetAndHeader(&header);
    }
    if (read) {
        const int rows = m_rows.size();
        for (int i = 0; i < rows && !isInterruptionRequested(); ++i) {
            organizePersonRow(m_rows.at(i));
            emitReadProgress(rows, i + 1);
        }
        Q_EMIT refreshTree();
        startAdder();
        if (totalCount() == 0) {
            qDebug() << "ImportPersonInfoTask::run  No personToAdd";
            m_finished = true;
        } else {
            uploadPersons();
            sendUploadGroup();
            finishIfComplete();
            emitCounts(true); // the counts after the checks, whatever the pace
        }
        while (!m_finished && !isInterruptionRequested())
            waitForProgress(kProgressWaitMs);
        stopAdder();
        emitCounts(true); // the final counts, which the page's closing message shows
    }
    writeResult();
    requestInterruption();
    qDebug() << "ImportPersonInfoTask::run, elapsed time =" << clock.elapsed();
}

void ImportPersonTaskBase::writeResult()
{
    QList<QList<QVariant>> rows;
    {
        QMutexLocker lock(&m_lock);
        rows = m_resultRows;
    }
    QMetaObject::invokeMethod(m_timer, [this] { m_timer->stop(); }, Qt::QueuedConnection);
    if (rows.isEmpty())
        return;
    const QString path = PersonSheet::resultPath(sourceForResultName());
    if (path.isEmpty() || !ExcelHelper::instance()->setExcel(path, rows)) {
        qDebug() << "importRsFileName open fail";
        Q_EMIT errorInfo(AppLanguageTr::translate("TK_SaveImportResultFailed"), 3);
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    m_resultPath = path;
    m_pictureFolderMode = false;
    qDebug() << "ImportPersonInfoTask::setResult  Result path:" << path;
    Q_EMIT exportPath(path);
}

void ImportPersonTaskBase::uploadPersons()
{
    const int total = totalCount();
    for (int index = 0; index < total && !isInterruptionRequested(); ++index) {
        const QStringList entries = entriesOf(index);
        for (const QString &entry : entries) {
            if (outcomeOf(index) != Outcome::Open)
                break; // failed meanwhile: nothing more of it goes up
            QString found;
            const QStringList reasons = personChecks(index, entry, &found);
            if (!reasons.isEmpty()) {
                failPerson(index, PersonSheet::joinReasons(reasons), true);
                break;
            }
            uploadPicture(index, found, entry);
        }
    }
}

void ImportPersonTaskBase::uploadPicture(int index, const QString &found, const QString &entry)
{
    if (entry == QLatin1String("0") || found.isEmpty()) {
        failPerson(index, AppLanguageTr::translate("TK_FileError"));
        return;
    }
    // The server hands a user only so many names no upload used yet: the
    // names asked run at most kUploadsAhead ahead of the uploads' outcomes.
    for (;;) {
        size_t asked = 0;
        {
            QMutexLocker lock(&m_lock);
            asked = m_uploads.size();
        }
        if (asked < size_t(m_uploadsEnded.load()) + kUploadsAhead || m_finished || isInterruptionRequested())
            break;
        sendUploadGroup(); // what waits here is part of what must end first
        waitForProgress(kProgressWaitMs);
    }
    if (m_groupClock.isValid() && m_groupClock.elapsed() >= kUploadGroupMs)
        sendUploadGroup();
    QString local, remote;
    if (!DAXClientPersonLibManager::instance()->copyToLocalRegistDir(found, QStringLiteral("defaultPackage"), local, remote)) {
        qDebug() << "copyToLocalRegistDir fail " << found;
        failPerson(index, AppLanguageTr::translate("TK_UploadFailed"));
        return;
    }
    int uploadId;
    {
        QMutexLocker lock(&m_lock);
        m_people[index].reachedUpload = true;
        m_uploads.push_back({index, remote, entry});
        uploadId = int(m_uploads.size()) - 1;
    }
    if (!m_timerStarted.exchange(true))
        restartTimeout();
    if (m_group.isEmpty())
        m_groupClock.start();
    m_group.append({uploadId, local});
    if (m_group.size() >= kUploadGroup || m_groupClock.elapsed() >= kUploadGroupMs)
        sendUploadGroup();
}

void ImportPersonTaskBase::sendUploadGroup()
{
    if (m_group.isEmpty())
        return;
    FileTask task;
    QVector<int> ids;
    {
        QMutexLocker lock(&m_lock);
        for (const auto &picture : qAsConst(m_group)) {
            ids << picture.first;
            task.files.append({picture.second, m_uploads.at(size_t(picture.first)).remote});
        }
    }
    m_group.clear();
    m_groupClock.invalidate();
    // The queued service, three attempts of three seconds a picture. Asked
    // from the task's object thread, where the outcomes come: one for the
    // whole group, with each picture's own in a failure.
    task.service = FileTask::Service::Queued;
    task.attempts = 3;
    task.timeoutSeconds = 3;
    QMetaObject::invokeMethod(
            this,
            [this, task, ids] {
                FileRequest::upload(
                        task, this,
                        [this, ids] {
                            for (const int id : ids)
                                uploadEnded(id, true);
                        },
                        [this, ids](const FileRequestError &error) {
                            for (int i = 0; i < ids.size(); ++i)
                                uploadEnded(ids.at(i), i < error.files().fileCount() && error.files().ok(i));
                        });
            },
            Qt::QueuedConnection);
}

void ImportPersonTaskBase::uploadEnded(int uploadId, bool ok)
{
    Upload upload;
    bool known = false;
    {
        QMutexLocker lock(&m_lock);
        if (uploadId >= 0 && size_t(uploadId) < m_uploads.size()) {
            upload = m_uploads.at(size_t(uploadId));
            known = true;
        }
    }
    if (known) {
        {
            QMutexLocker lock(&m_lock);
            ++m_uploadsEnded;
            m_progressed.wakeAll();
        }
        if (ok) {
            qDebug() << "ImportPersonInfoTask success " << uploadId;
            if (outcomeOf(upload.index) == Outcome::Open)
                pictureUploaded(upload.index, upload);
        } else {
            qDebug() << "ImportPersonInfoTask fail" << uploadId;
            failPerson(upload.index, AppLanguageTr::translate("TK_TransFailed"));
        }
    }
    if (!m_finished)
        m_timer->start(g_timeoutMs.load());
}

void ImportPersonTaskBase::importTimeout()
{
    qDebug() << "importTimeout ";
    m_timer->stop();
    if (m_finished)
        return;
    stopAdder();
    // Uploads still out end unheard.
    FileRequest::cancelAll(this);
    const int total = totalCount();
    // Only the persons without an outcome fail; the others keep theirs.
    for (int index = total - 1; index >= 0; --index)
        failPerson(index, AppLanguageTr::translate("TK_TimeOut"));
    emitCounts(true);
    QMutexLocker lock(&m_lock);
    m_finished = true;
    m_progressed.wakeAll();
}
