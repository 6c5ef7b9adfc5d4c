// The pages' file transfers against the simulator's file service: one
// outcome later in the asking thread, through either service; nothing for a
// page that is gone or a cancelled transfer, whose files not started are
// withdrawn; reused downloads take what the cache holds and fetch a file
// once for every download that asks it; progress while a file moves.

#include "clientlib/core/daxclient.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/transfer/daxclientfiletranser.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <memory>

namespace {

using KelvaneTest::randomBytes;
using KelvaneTest::readFile;
using KelvaneTest::writeFile;

const char kFileOpen[] = "TelvarFileOpenRequestMessage";
constexpr int kWaitMs = 20000;

// What reached the callbacks of one transfer.
struct Outcome
{
    int done = 0;
    int failed = 0;
    int code = 0;
    FileResult files;
    QVector<int> percents;
    bool inside = false; // a callback ran inside the call that asked
    int calls() const { return done + failed; }
};

} // namespace

class tst_FileRequest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void oneOutcomeLater_data();
    void oneOutcomeLater();
    void everyFileCounts();
    void goneContextGetsNothing_data();
    void goneContextGetsNothing();
    void cancelledTransferGetsNothing();
    void reusedDownloads();
    void progressWhileMoving();

private:
    FileRequest::Ticket ask(bool upload, const FileTask &task, QObject *context, Outcome &outcome);
    QString serverFile(const QString &name) const { return m_fixture->dataDir() + QStringLiteral("/files/") + name; }
    QString local(const QString &name) const { return m_local->filePath(name); }
    // Keeps both workers of the queued service in their opens for ms.
    void occupyQueuedWorkers(QObject *context, int ms);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QTemporaryDir> m_local;
};

void tst_FileRequest::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QLoggingCategory::setFilterRules(QStringLiteral("kelvane.common.filetranser.debug=false"));
    DAXClientFileTranser::Tuning tuning;
    tuning.workers = 2;
    DAXClientFileTranser::setTuning(tuning);
}

void tst_FileRequest::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_local.reset(new QTemporaryDir);
    QVERIFY(m_local->isValid());
}

void tst_FileRequest::cleanup()
{
    // Nothing of one test may run into the next one.
    QVERIFY(KelvaneTest::waitUntil([] { return DAXClientFileTranser::instance()->queuedTaskIds().isEmpty(); }, 10000));
    m_fixture.reset();
    m_local.reset();
}

FileRequest::Ticket tst_FileRequest::ask(bool upload, const FileTask &task, QObject *context, Outcome &outcome)
{
    bool asking = true;
    const auto done = [&outcome, &asking] {
        ++outcome.done;
        outcome.inside = outcome.inside || asking;
    };
    const auto failed = [&outcome, &asking](const FileRequestError &error) {
        ++outcome.failed;
        outcome.code = error.code();
        outcome.files = error.files();
        outcome.inside = outcome.inside || asking;
    };
    const auto progress = [&outcome](int, int percent) { outcome.percents << percent; };
    const FileRequest::Ticket ticket = upload ? FileRequest::upload(task, context, done, failed, progress)
                                              : FileRequest::download(task, context, done, failed, progress);
    asking = false;
    return ticket;
}

void tst_FileRequest::occupyQueuedWorkers(QObject *context, int ms)
{
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/blocker.bin")), "blocker"));
    for (int i = 0; i < 2; ++i)
        m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, ms, 1});
    for (int i = 0; i < 2; ++i) {
        FileTask task = FileTask::file(local(QStringLiteral("blocker-%1").arg(i)), QStringLiteral("fr/blocker.bin"));
        task.service = FileTask::Service::Queued;
        FileRequest::download(task, context, [] {});
    }
    // Each worker has taken its blocker: what is queued next waits.
    QVERIFY(KelvaneTest::waitUntil([] { return DAXClientFileTranser::instance()->queuedTaskIds().isEmpty(); }, 2000));
}

void tst_FileRequest::oneOutcomeLater_data()
{
    QTest::addColumn<bool>("queued");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<bool>("signedOut");
    QTest::addColumn<int>("expectedCode"); // 0: done
    for (const bool queued : {false, true}) {
        const char *service = queued ? "queued" : "thread";
        QTest::addRow("%s: downloaded", service) << queued << false << "fr/there.jpg" << false << 0;
        QTest::addRow("%s: uploaded", service) << queued << true << "fr/up.jpg" << false << 0;
        // The queued service reports a failure without its reason.
        QTest::addRow("%s: missing on the server", service)
                << queued << false << "fr/nothing.jpg" << false
                << int(queued ? TelvarError::Failed : TelvarError::FileMissingOnServer);
        QTest::addRow("%s: no remote path", service) << queued << false << QString() << false << int(TelvarError::InvalidParam);
        QTest::addRow("%s: not signed in", service) << queued << false << "fr/there.jpg" << true << int(TelvarError::NotLoggedIn);
    }
}

void tst_FileRequest::oneOutcomeLater()
{
    QFETCH(bool, queued);
    QFETCH(bool, upload);
    QFETCH(QString, remote);
    QFETCH(bool, signedOut);
    QFETCH(int, expectedCode);
    const QByteArray data = randomBytes(3000);
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/there.jpg")), data));
    const QString file = local(QStringLiteral("file.jpg"));
    if (upload)
        QVERIFY(writeFile(file, data));
    if (signedOut)
        DaxClient::instance()->logout();
    FileTask task = FileTask::file(file, remote);
    task.service = queued ? FileTask::Service::Queued : FileTask::Service::Thread;
    task.attempts = 1;
    QObject page;
    Outcome outcome;
    ask(upload, task, &page, outcome);
    QCOMPARE(FileRequest::pendingCount(&page), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return outcome.calls() > 0; }, kWaitMs));
    QVERIFY(!outcome.inside);
    QCOMPARE(outcome.code, expectedCode);
    QCOMPARE(outcome.done, expectedCode == 0 ? 1 : 0);
    QCOMPARE(FileRequest::pendingCount(&page), 0);
    if (expectedCode == 0)
        QCOMPARE(readFile(upload ? serverFile(remote) : file), data);
    else
        QVERIFY(!QFile::exists(file));
}

void tst_FileRequest::everyFileCounts()
{
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/a.jpg")), "a"));
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/c.jpg")), "c"));
    FileTask task;
    task.files << FileTask::File{local(QStringLiteral("a.jpg")), QStringLiteral("fr/a.jpg")}
               << FileTask::File{local(QStringLiteral("b.jpg")), QStringLiteral("fr/b.jpg")}
               << FileTask::File{local(QStringLiteral("c.jpg")), QStringLiteral("fr/c.jpg")};
    QObject page;
    Outcome outcome;
    ask(false, task, &page, outcome);
    QVERIFY(KelvaneTest::waitUntil([&] { return outcome.calls() > 0; }, kWaitMs));
    // One failure for the task, after its last file, which still came.
    QCOMPARE(outcome.failed, 1);
    QCOMPARE(outcome.code, int(TelvarError::FileMissingOnServer));
    QCOMPARE(outcome.files.fileCount(), 3);
    QVERIFY(outcome.files.ok(0) && !outcome.files.ok(1) && outcome.files.ok(2));
    QCOMPARE(readFile(local(QStringLiteral("c.jpg"))), QByteArray("c"));
}

void tst_FileRequest::goneContextGetsNothing_data()
{
    QTest::addColumn<bool>("queued");
    QTest::newRow("thread") << false;
    QTest::newRow("queued") << true;
}

void tst_FileRequest::goneContextGetsNothing()
{
    QFETCH(bool, queued);
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/x.jpg")), "x"));
    QObject stays;
    Outcome first;
    if (queued) {
        occupyQueuedWorkers(&stays, 1500);
    } else {
        // The thread moves one file at a time: this one holds it a while.
        m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 1500, 1});
        ask(false, FileTask::file(local(QStringLiteral("first.jpg")), QStringLiteral("fr/x.jpg")), &stays, first);
    }
    auto page = std::make_unique<QObject>();
    Outcome gone;
    for (int i = 0; i < 3; ++i) {
        FileTask task = FileTask::file(local(QStringLiteral("gone-%1.jpg").arg(i)), QStringLiteral("fr/x.jpg"));
        task.service = queued ? FileTask::Service::Queued : FileTask::Service::Thread;
        ask(false, task, page.get(), gone);
    }
    if (queued)
        QCOMPARE(DAXClientFileTranser::instance()->queuedTaskIds().size(), 3);
    page.reset();
    // Not started: withdrawn with the page.
    if (queued)
        QVERIFY(DAXClientFileTranser::instance()->queuedTaskIds().isEmpty());
    // A download asked after them comes after them: by then the gone page's
    // files would have been moved.
    Outcome last;
    FileTask after = FileTask::file(local(QStringLiteral("last.jpg")), QStringLiteral("fr/x.jpg"));
    after.service = queued ? FileTask::Service::Queued : FileTask::Service::Thread;
    ask(false, after, &stays, last);
    QVERIFY(KelvaneTest::waitUntil([&] { return last.calls() > 0; }, kWaitMs));
    QCOMPARE(last.done, 1);
    QCOMPARE(gone.calls(), 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(!QFile::exists(local(QStringLiteral("gone-%1.jpg").arg(i))));
    if (!queued)
        QCOMPARE(first.done, 1);
}

void tst_FileRequest::cancelledTransferGetsNothing()
{
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/x.jpg")), "x"));
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 500, 1});
    QObject page, pass;
    Outcome under, waiting, kept, passed;
    const FileRequest::Ticket a = ask(false, FileTask::file(local(QStringLiteral("a.jpg")), QStringLiteral("fr/x.jpg")), &page, under);
    const FileRequest::Ticket b = ask(false, FileTask::file(local(QStringLiteral("b.jpg")), QStringLiteral("fr/x.jpg")), &page, waiting);
    ask(false, FileTask::file(local(QStringLiteral("c.jpg")), QStringLiteral("fr/x.jpg")), &page, kept);
    for (int i = 0; i < 2; ++i)
        ask(false, FileTask::file(local(QStringLiteral("p%1.jpg").arg(i)), QStringLiteral("fr/x.jpg")), &pass, passed);
    QCOMPARE(FileRequest::pendingCount(&page), 3);
    QCOMPARE(FileRequest::pendingCount(&pass), 2);
    // Everything of a context at once, and nothing else the context owns.
    QPointer<QTimer> timer = new QTimer(&pass);
    timer->start(60000);
    QPointer<QObject> plain = new QObject(&pass);
    FileRequest::cancelAll(&pass);
    QCOMPARE(FileRequest::pendingCount(&pass), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(timer && timer->isActive());
    QVERIFY(plain);
    // One under way, one waiting in the queue: both end unseen.
    FileRequest::cancel(a);
    FileRequest::cancel(b);
    FileRequest::cancel(b);
    FileRequest::cancel(987654321);
    QCOMPARE(FileRequest::pendingCount(&page), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return kept.calls() > 0; }, kWaitMs));
    QCOMPARE(kept.done, 1);
    QCOMPARE(under.calls() + waiting.calls() + passed.calls(), 0);
    QVERIFY(!QFile::exists(local(QStringLiteral("b.jpg"))));
    QVERIFY(!QFile::exists(local(QStringLiteral("p0.jpg"))));
    QCOMPARE(FileRequest::pendingCount(&page), 0);
}

void tst_FileRequest::reusedDownloads()
{
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/shared.jpg")), "shared"));
    const QString resource = QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
    QVERIFY(writeFile(local(QStringLiteral("cached.jpg")), "cached"));
    QObject page;
    // Nothing to fetch: a resource, a file the cache holds (the server has
    // no such file; it is not asked).
    Outcome kept;
    FileTask task;
    task.files << FileTask::File{resource, QStringLiteral("fr/r.png")}
               << FileTask::File{local(QStringLiteral("cached.jpg")), QStringLiteral("fr/nothing.jpg")};
    task.reuse = true;
    ask(false, task, &page, kept);
    QCOMPARE(kept.calls(), 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return kept.calls() > 0; }, kWaitMs));
    QCOMPARE(kept.done, 1);
    QCOMPARE(readFile(local(QStringLiteral("cached.jpg"))), QByteArray("cached"));

    // Three downloads of one file, one of them naming it twice: one open.
    // A second open would take the refusal queued after the delay.
    m_fixture->sim().injectFault({kFileOpen, SimFault::Delay, 300, 1});
    m_fixture->sim().injectFault({kFileOpen, SimFault::ErrorCode, TelvarError::NotFound, 1});
    Outcome one, two, twice;
    const QString shared = local(QStringLiteral("shared.jpg"));
    FileTask reuse = FileTask::file(shared, QStringLiteral("fr/shared.jpg"));
    reuse.reuse = true;
    const FileRequest::Ticket first = ask(false, reuse, &page, one);
    ask(false, reuse, &page, two);
    FileTask doubled = reuse;
    doubled.files << reuse.files.first();
    ask(false, doubled, &page, twice);
    // The first asker's cancel leaves the transfer to the others.
    FileRequest::cancel(first);
    QVERIFY(KelvaneTest::waitUntil([&] { return two.calls() > 0 && twice.calls() > 0; }, kWaitMs));
    QCOMPARE(two.done, 1);
    QCOMPARE(twice.done, 1);
    QCOMPARE(one.calls(), 0);
    QCOMPARE(readFile(shared), QByteArray("shared"));
    // The refusal is still queued: nothing asked again.
    Outcome fresh;
    ask(false, FileTask::file(local(QStringLiteral("fresh.jpg")), QStringLiteral("fr/shared.jpg")), &page, fresh);
    QVERIFY(KelvaneTest::waitUntil([&] { return fresh.calls() > 0; }, kWaitMs));
    QCOMPARE(fresh.failed, 1);

    // A file missing on the server fails every download waiting for it,
    // and leaves nothing that could pass for a cached copy.
    Outcome lost, alsoLost;
    FileTask missing = FileTask::file(local(QStringLiteral("missing.jpg")), QStringLiteral("fr/missing.jpg"));
    missing.reuse = true;
    ask(false, missing, &page, lost);
    ask(false, missing, &page, alsoLost);
    QVERIFY(KelvaneTest::waitUntil([&] { return lost.calls() + alsoLost.calls() == 2; }, kWaitMs));
    QCOMPARE(lost.code, int(TelvarError::FileMissingOnServer));
    QCOMPARE(alsoLost.code, int(TelvarError::FileMissingOnServer));
    QVERIFY(!QFile::exists(local(QStringLiteral("missing.jpg"))));
}

void tst_FileRequest::progressWhileMoving()
{
    // Five chunks, 60 ms apart.
    const QByteArray data = randomBytes(5 * 64 * 1024);
    QVERIFY(writeFile(serverFile(QStringLiteral("fr/big.bin")), data));
    m_fixture->sim().injectFault({kFileOpen, SimFault::SlowTransfer, 60, 1});
    QObject page;
    Outcome outcome;
    ask(false, FileTask::file(local(QStringLiteral("big.bin")), QStringLiteral("fr/big.bin")), &page, outcome);
    QVERIFY(KelvaneTest::waitUntil([&] { return outcome.calls() > 0; }, kWaitMs));
    QCOMPARE(outcome.done, 1);
    QVERIFY(!outcome.percents.isEmpty());
    for (int i = 0; i < outcome.percents.size(); ++i) {
        QVERIFY(outcome.percents.at(i) > 0 && outcome.percents.at(i) < 100);
        if (i > 0)
            QVERIFY(outcome.percents.at(i) > outcome.percents.at(i - 1));
    }
    QCOMPARE(readFile(local(QStringLiteral("big.bin"))), data);
}

QTEST_MAIN(tst_FileRequest)
#include "tst_filerequest.moc"
