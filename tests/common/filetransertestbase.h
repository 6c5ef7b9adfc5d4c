// Shared by the two test programs of the queued file transfer (kept apart so
// that each stays short): an event sink, file helpers and the fixture that
// runs the simulator. The service is one per process; the tests run it with
// two workers so that "all workers busy" is cheap.
#pragma once

#include "clientlib/transfer/daxclientfiletranser.h"
#include "message/telvarerrorcode.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace FileTranserTest {

using KelvaneTest::randomBytes;
using KelvaneTest::readFile;
using KelvaneTest::writeFile;

constexpr int kChunk = 64 * 1024; // the simulator's download chunk

struct Report
{
    int type;
    int taskId;
    int fileCount;
    int fileIndex;
    int percent;
    void *userData;
};

// Receives the service's events in the test thread.
class Sink : public QObject
{
public:
    QVector<Report> reports;

    bool event(QEvent *e) override
    {
        if (e->type() != FileTransStateChangedEvent::EventType)
            return QObject::event(e);
        auto *f = dynamic_cast<FileTransStateChangedEvent *>(e);
        if (f)
            reports.append({int(f->getTransType()), f->getTaskId(), f->getFileCount(), f->getFileIndex(),
                            f->getPercent(), f->getUserData()});
        return true;
    }
    // (file index, percent) of the final events of one task, in arrival order.
    QVector<QPair<int, int>> finals(int taskId) const
    {
        QVector<QPair<int, int>> out;
        for (const Report &r : reports)
            if (r.taskId == taskId && (r.percent == 100 || r.percent == -1))
                out.append({r.fileIndex, r.percent});
        return out;
    }
    // Task ids in the order their first final event arrived.
    QVector<int> taskOrder() const
    {
        QVector<int> out;
        for (const Report &r : reports)
            if ((r.percent == 100 || r.percent == -1) && !out.contains(r.taskId))
                out.append(r.taskId);
        return out;
    }
};

using Files = QList<QPair<QString, QString>>;

} // namespace FileTranserTest

using namespace FileTranserTest;


class FileTranserTestBase : public QObject
{
    Q_OBJECT
private Q_SLOTS: // QtTest calls these by name; it runs only private slots
    void initTestCase();
    void init();
    void cleanup();

protected:
    TransTask task(int id, TransType type, const Files &files, QObject *receiver, int attempts = 3,
                   int timeout = 3) const;
    QString serverFile(const QString &name) const { return m_fixture->dataDir() + QStringLiteral("/files/") + name; }
    QString local(const QString &name) const { return m_local->filePath(name); }
    // Keeps both workers in their file opens for these times (ms), so that
    // what is queued next waits.
    void occupyWorkers(int firstMs, int secondMs);
    bool waitFinals(const Sink &sink, int taskId, int count, int ms = 8000)
    {
        return KelvaneTest::waitUntil([&] { return sink.finals(taskId).size() >= count; }, ms);
    }
    // Until the service is idle (nothing queued, every worker waiting for a
    // task), then delivers what was posted: every event of the tasks so far
    // has then come, and nothing more comes. What a test shows did not
    // happen (a retry, a second run, an event for a receiver gone), it shows
    // after this.
    bool waitIdle(int ms = 10000)
    {
        const bool idle = KelvaneTest::waitUntil([&] { return m_service->isIdle(); }, ms);
        QCoreApplication::sendPostedEvents();
        return idle;
    }

    DAXClientFileTranser *m_service = nullptr;
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_local;
    Sink m_blockers;
    int m_blockerCount = 0;
    int m_handle = 0;
};

inline void FileTranserTestBase::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Lines for every report of every transfer otherwise.
    QLoggingCategory::setFilterRules(QStringLiteral("kelvane.common.filetranser.debug=false"));
    DAXClientFileTranser::Tuning tuning;
    tuning.workers = 2;
    DAXClientFileTranser::setTuning(tuning);
    m_service = DAXClientFileTranser::instance();
}

inline void FileTranserTestBase::init()
{
    m_fixture.reset(new SimFixture);
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_handle = m_fixture->login();
    QVERIFY(m_handle >= 1);
    m_local.reset(new QTemporaryDir);
    QVERIFY(m_local->isValid());
    m_blockers.reports.clear();
    m_blockerCount = 0;
}

inline void FileTranserTestBase::cleanup()
{
    // Nothing of one test may run into the next one.
    QVERIFY(KelvaneTest::waitUntil([&] { return m_service->queuedTaskIds().isEmpty(); }, 10000));
    QVERIFY(KelvaneTest::waitUntil([&] { return m_blockers.taskOrder().size() >= m_blockerCount; }, 10000));
    m_blockerCount = 0;
    m_fixture.reset();
    m_local.reset();
}

inline TransTask FileTranserTestBase::task(int id, TransType type, const Files &files, QObject *receiver,
                                         int attempts, int timeout) const
{
    TransTask t;
    t.clientHandle = m_handle;
    t.fileList = files;
    t.transType = type;
    t.receiver = receiver;
    t.userData = reinterpret_cast<void *>(quintptr(0x1000 + id));
    t.taskId = id;
    t.attemptsLeft = attempts;
    t.timeout = timeout;
    return t;
}

inline void FileTranserTestBase::occupyWorkers(int firstMs, int secondMs)
{
    QVERIFY(writeFile(serverFile(QStringLiteral("blocker.bin")), "blocker"));
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, firstMs, 1});
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, secondMs, 1});
    m_service->addTransTask(task(-2, TransDownload, {{local("blocker-a"), "blocker.bin"}}, &m_blockers));
    m_service->addTransTask(task(-1, TransDownload, {{local("blocker-b"), "blocker.bin"}}, &m_blockers));
    m_blockerCount = 2;
    // Each worker has taken a blocker and goes straight to its open: no other
    // open can come before theirs, so the two delays are theirs.
    QVERIFY(KelvaneTest::waitUntil([&] { return m_service->queuedTaskIds().isEmpty(); }, 2000));
}

