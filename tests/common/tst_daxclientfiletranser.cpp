// The queued file transfer moving files through the simulator's file service:
// outcomes, retries, timeouts, progress and receivers that go away.
#include "tests/common/filetransertestbase.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace {

// Also writes its events to a log that outlives it: an event reaching it after
// its end shows in the log, or as a use after free under the address sanitizer.
class LoggingSink : public Sink
{
public:
    explicit LoggingSink(QVector<Report> *log) : m_log(log) {}
    bool event(QEvent *e) override
    {
        const bool handled = Sink::event(e);
        if (e->type() == FileTransStateChangedEvent::EventType)
            m_log->append(reports.last());
        return handled;
    }

private:
    QVector<Report> *m_log;
};

} // namespace

class tst_DAXClientFileTranser : public FileTranserTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void transfers_data();
    void transfers();
    void existingLocalFile_data();
    void existingLocalFile();
    void retries_data();
    void retries();
    void failedFileRequeuesWholeTask();
    void destroyedReceiver();
    void receiverDestroyedWhileEventsInFlight_data();
    void receiverDestroyedWhileEventsInFlight();
    void sameLocalFileTwice();
    void abandonedTransferReportsNothingLater();
    void progress_data();
    void progress();
};

void tst_DAXClientFileTranser::transfers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("files");
    QTest::newRow("upload of one file") << int(TransUpload) << 1;
    QTest::newRow("upload of three files") << int(TransUpload) << 3;
    QTest::newRow("any non-zero type uploads") << 7 << 1;
    QTest::newRow("download of one file") << int(TransDownload) << 1;
    QTest::newRow("download of two files, one of several chunks") << int(TransDownload) << 2;
}

void tst_DAXClientFileTranser::transfers()
{
    QFETCH(int, type);
    QFETCH(int, files);
    Sink sink;
    Files list;
    QVector<QByteArray> contents;
    for (int i = 0; i < files; ++i) {
        contents << randomBytes(1000 + i * 3 * kChunk);
        const QString remote = QStringLiteral("import/person-%1.jpg").arg(i);
        const QString localName = local(QStringLiteral("person-%1.jpg").arg(i));
        QVERIFY(writeFile(type != TransDownload ? localName : serverFile(remote), contents.last()));
        list << qMakePair(localName, remote);
    }
    QCOMPARE(m_service->addTransTask(task(40, TransType(type), list, &sink)), 40);
    QVERIFY(waitFinals(sink, 40, files));
    QVector<QPair<int, int>> expected;
    for (int i = 1; i <= files; ++i)
        expected << qMakePair(i, 100);
    QCOMPARE(sink.finals(40), expected);
    for (const Report &r : qAsConst(sink.reports)) {
        QCOMPARE(r.type, type);
        QCOMPARE(r.fileCount, files);
        QCOMPARE(r.userData, reinterpret_cast<void *>(quintptr(0x1000 + 40)));
    }
    for (int i = 0; i < files; ++i) {
        const QString copy = type != TransDownload ? serverFile(list.at(i).second) : list.at(i).first;
        QCOMPARE(readFile(copy), contents.at(i));
    }
}

void tst_DAXClientFileTranser::existingLocalFile_data()
{
    QTest::addColumn<QByteArray>("localContent");
    QTest::addColumn<bool>("onServer");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("file present locally, missing on the server: done without a transfer")
            << QByteArray("cached picture") << false << QByteArray("cached picture");
    QTest::newRow("empty local file is fetched again") << QByteArray() << true << QByteArray("server picture");
}

void tst_DAXClientFileTranser::existingLocalFile()
{
    QFETCH(QByteArray, localContent);
    QFETCH(bool, onServer);
    QFETCH(QByteArray, expected);
    if (onServer)
        QVERIFY(writeFile(serverFile(QStringLiteral("snap.jpg")), "server picture"));
    QVERIFY(writeFile(local("snap.jpg"), localContent));
    // Had the SDK been asked, this refusal would have failed the first attempt.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    Sink sink;
    m_service->addTransTask(task(3, TransDownload, {{local("snap.jpg"), "snap.jpg"}}, &sink, onServer ? 3 : 1));
    QVERIFY(waitFinals(sink, 3, 1));
    QCOMPARE(sink.finals(3), (QVector<QPair<int, int>>{{1, 100}}));
    QCOMPARE(readFile(local("snap.jpg")), expected);
    m_fixture->sim().clearFaults();
}

void tst_DAXClientFileTranser::retries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("refusals"); // opens the server refuses
    QTest::addColumn<int>("percent");
    QTest::newRow("download refused twice, served on the third attempt") << 0 << "pic.jpg" << 2 << 100;
    QTest::newRow("download refused on every attempt") << 0 << "pic.jpg" << 3 << -1;
    QTest::newRow("download missing on the server") << 0 << "absent.jpg" << 0 << -1;
    QTest::newRow("upload of a missing local file") << 1 << "up.jpg" << -1 << -1;
    QTest::newRow("empty remote name") << 1 << "" << 0 << -1;
}

void tst_DAXClientFileTranser::retries()
{
    QFETCH(int, type);
    QFETCH(QString, remote);
    QFETCH(int, refusals);
    QFETCH(int, percent);
    QVERIFY(writeFile(serverFile(QStringLiteral("pic.jpg")), "picture"));
    const QString localName = local(QStringLiteral("file.jpg"));
    if (type != 0 && refusals >= 0)
        QVERIFY(writeFile(localName, "picture"));
    if (refusals > 0)
        m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::ErrorCode, TelvarError::Failed, refusals});
    Sink sink;
    m_service->addTransTask(task(11, TransType(type), {{localName, remote}}, &sink));
    QVERIFY(waitFinals(sink, 11, 1));
    QVERIFY(waitIdle()); // a retry would have been queued or run by then
    QCOMPARE(sink.finals(11), (QVector<QPair<int, int>>{{1, percent}}));
    QCOMPARE(sink.reports.size(), 1);
    if (type == 0)
        QCOMPARE(QDir(QFileInfo(localName).path()).entryList({QStringLiteral("*.part")}, QDir::Files), QStringList());
    if (percent == -1 && type == 0)
        QVERIFY(!QFile::exists(localName));

    // Exactly three attempts: the refusals are used up, so one more attempt goes through.
    if (refusals > 0) {
        Sink after;
        QFile::remove(localName);
        if (type != 0)
            QVERIFY(writeFile(localName, "picture"));
        m_service->addTransTask(task(12, TransType(type), {{localName, remote}}, &after, 1));
        QVERIFY(waitFinals(after, 12, 1));
        QCOMPARE(after.finals(12), (QVector<QPair<int, int>>{{1, 100}}));
    }
}

void tst_DAXClientFileTranser::failedFileRequeuesWholeTask()
{
    Files list;
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(writeFile(local(QStringLiteral("p%1.jpg").arg(i)), QByteArray::number(i)));
        list << qMakePair(local(QStringLiteral("p%1.jpg").arg(i)), QStringLiteral("batch/p%1.jpg").arg(i));
    }
    // First open passes (a harmless delay), the second is refused once.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::Delay, 1, 1});
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::ErrorCode, TelvarError::Failed, 1});
    Sink sink;
    m_service->addTransTask(task(21, TransUpload, list, &sink));
    QVERIFY(waitFinals(sink, 21, 4));
    QCOMPARE(sink.finals(21), (QVector<QPair<int, int>>{{1, 100}, {1, 100}, {2, 100}, {3, 100}}));
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(readFile(serverFile(QStringLiteral("batch/p%1.jpg").arg(i))), QByteArray::number(i));
}

void tst_DAXClientFileTranser::destroyedReceiver()
{
    QVERIFY(writeFile(local("d1.jpg"), "one"));
    QVERIFY(writeFile(local("d2.jpg"), "two"));
    // The first file's answer comes late, so the receiver goes while the task runs.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 500, 1});
    auto *sink = new Sink;
    QPointer<Sink> guard(sink);
    m_service->addTransTask(task(31, TransUpload, {{local("d1.jpg"), "gone/d1.jpg"}, {local("d2.jpg"), "gone/d2.jpg"}}, sink));
    QVERIFY(KelvaneTest::waitUntil([&] { return m_service->queuedTaskIds().isEmpty(); }, 2000));
    delete sink;
    // The task still runs to its end.
    QVERIFY(KelvaneTest::waitUntil([&] { return QFile::exists(serverFile("gone/d2.jpg")); }, 5000));
    QCOMPARE(readFile(serverFile("gone/d1.jpg")), QByteArray("one"));
    QVERIFY(guard.isNull());
}

void tst_DAXClientFileTranser::receiverDestroyedWhileEventsInFlight_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("destroyAfter"); // final events the doomed receiver takes first
    QTest::newRow("uploads, receiver gone after its first file") << int(TransUpload) << 1;
    QTest::newRow("uploads, receiver gone half-way") << int(TransUpload) << 30;
    QTest::newRow("downloads, receiver gone after its first file") << int(TransDownload) << 1;
    QTest::newRow("downloads, receiver gone half-way") << int(TransDownload) << 30;
}

void tst_DAXClientFileTranser::receiverDestroyedWhileEventsInFlight()
{
    QFETCH(int, type);
    QFETCH(int, destroyAfter);
    const bool upload = type != TransDownload;
    // Small files go fast, so the worker posts for the doomed receiver every
    // few milliseconds, and some of its events are queued when it goes.
    constexpr int kFiles = 60;
    Files doomedFiles, keptFiles;
    QHash<QString, QByteArray> contents; // destination -> bytes expected there
    for (int i = 1; i <= kFiles; ++i) {
        for (const QString &owner : {QStringLiteral("doomed"), QStringLiteral("kept")}) {
            const QString remote = QStringLiteral("%1/f%2.jpg").arg(owner).arg(i);
            const QString localName = local(QStringLiteral("%1-f%2.jpg").arg(owner).arg(i));
            const QByteArray bytes = randomBytes(200 + i);
            QVERIFY(writeFile(upload ? localName : serverFile(remote), bytes));
            contents.insert(upload ? serverFile(remote) : localName, bytes);
            (owner == QLatin1String("doomed") ? doomedFiles : keptFiles) << qMakePair(localName, remote);
        }
    }
    const QString lastDoomed = upload ? serverFile(doomedFiles.last().second) : doomedFiles.last().first;
    QVector<Report> doomedLog;
    auto *doomed = new LoggingSink(&doomedLog);
    Sink kept;
    m_service->addTransTask(task(60, TransType(type), doomedFiles, doomed));
    m_service->addTransTask(task(61, TransType(type), keptFiles, &kept));
    QVERIFY(KelvaneTest::waitUntil([&] { return doomedLog.size() >= destroyAfter; }, 8000));
    delete doomed; // in its own thread, while a worker goes on posting for it
    const int seen = doomedLog.size();
    QVERIFY2(seen < kFiles, "the receiver outlived its task: nothing was in flight");

    QVERIFY(waitFinals(kept, 61, kFiles, 20000));
    // The doomed task still runs to its end.
    QVERIFY(KelvaneTest::waitUntil([&] { return readFile(lastDoomed) == contents.value(lastDoomed); }, 20000));
    QVERIFY(waitIdle()); // every event of the doomed task has been posted and delivered, or dropped
    QCOMPARE(doomedLog.size(), seen);
    for (int i = 0; i < seen; ++i)
        QCOMPARE(qMakePair(doomedLog.at(i).fileIndex, doomedLog.at(i).percent), qMakePair(i + 1, 100));

    // The other receiver of the same thread loses nothing and gets nothing twice.
    QVector<QPair<int, int>> expected;
    for (int i = 1; i <= kFiles; ++i)
        expected << qMakePair(i, 100);
    QCOMPARE(kept.finals(61), expected);
    QCOMPARE(kept.reports.size(), kFiles);
    for (auto it = contents.cbegin(); it != contents.cend(); ++it)
        QCOMPARE(readFile(it.key()), it.value());
}

void tst_DAXClientFileTranser::sameLocalFileTwice()
{
    const QByteArray content = randomBytes(6 * kChunk);
    QVERIFY(writeFile(serverFile("video.bin"), content));
    // Whichever of the two opens first lasts about 1.5 s; the other one's
    // three attempts are over by then.
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 250, 1});
    Sink sink;
    m_service->addTransTask(task(1, TransDownload, {{local("video.bin"), "video.bin"}}, &sink));
    m_service->addTransTask(task(2, TransDownload, {{local("video.bin"), "video.bin"}}, &sink));
    QVERIFY(waitFinals(sink, 1, 1));
    QVERIFY(waitFinals(sink, 2, 1));
    QVector<int> outcomes{sink.finals(1).first().second, sink.finals(2).first().second};
    std::sort(outcomes.begin(), outcomes.end());
    QCOMPARE(outcomes, (QVector<int>{-1, 100}));
    QCOMPARE(readFile(local("video.bin")), content);
}

void tst_DAXClientFileTranser::abandonedTransferReportsNothingLater()
{
    // a.bin ends about 1.6 s after its open, past the 1 s timeout, while the
    // worker already waits for b.bin (about 4 s): a report of a.bin's end
    // must not pass for b.bin's.
    QVERIFY(writeFile(serverFile("a.bin"), randomBytes(4 * kChunk)));
    QVERIFY(writeFile(serverFile("b.bin"), randomBytes(10 * kChunk)));
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 400, 2});
    Sink sink;
    m_service->addTransTask(task(8, TransDownload, {{local("a.bin"), "a.bin"}, {local("b.bin"), "b.bin"}}, &sink, 1, 1));
    QVERIFY(waitFinals(sink, 8, 2));
    QCOMPARE(sink.finals(8), (QVector<QPair<int, int>>{{1, -1}, {2, -1}}));
    // b.bin's end comes after the time a.bin would have ended.
    QCOMPARE(sink.reports.size(), 2);
    // The given-up downloads left nothing behind, under either name.
    for (const QString &name : {QStringLiteral("a.bin"), QStringLiteral("b.bin")}) {
        QVERIFY(!QFile::exists(local(name)));
        QCOMPARE(QDir(QFileInfo(local(name)).path()).entryList({name + QStringLiteral("*.part")}, QDir::Files), QStringList());
    }
    // Their in-flight marks went with the closed transfers.
    m_service->addTransTask(task(9, TransDownload, {{local("a.bin"), "a.bin"}}, &sink, 1));
    QVERIFY(waitFinals(sink, 9, 1));
    QCOMPARE(sink.finals(9), (QVector<QPair<int, int>>{{1, 100}}));
    QCOMPARE(readFile(local("a.bin")), readFile(serverFile("a.bin")));
}

void tst_DAXClientFileTranser::progress_data()
{
    QTest::addColumn<int>("progressAfterMs");
    QTest::addColumn<bool>("expectProgress");
    QTest::newRow("file waiting past the threshold") << 300 << true;
    QTest::newRow("default threshold beyond the default timeout") << DAXClientFileTranser::Tuning().progressAfterMs << false;
}

void tst_DAXClientFileTranser::progress()
{
    QFETCH(int, progressAfterMs);
    QFETCH(bool, expectProgress);
    const DAXClientFileTranser::Tuning saved = DAXClientFileTranser::tuning();
    DAXClientFileTranser::Tuning tuning = saved;
    tuning.progressAfterMs = progressAfterMs;
    DAXClientFileTranser::setTuning(tuning);
    QVERIFY(writeFile(serverFile("long.bin"), randomBytes(6 * kChunk)));
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 200, 1});
    Sink sink;
    m_service->addTransTask(task(4, TransDownload, {{local("long.bin"), "long.bin"}}, &sink));
    const bool ended = waitFinals(sink, 4, 1);
    DAXClientFileTranser::setTuning(saved);
    QVERIFY(ended);
    QCOMPARE(sink.finals(4), (QVector<QPair<int, int>>{{1, 100}}));
    QCOMPARE(sink.reports.last().percent, 100);
    int last = 0;
    for (int i = 0; i + 1 < sink.reports.size(); ++i) {
        const int p = sink.reports.at(i).percent;
        QVERIFY2(p > 0 && p < 100 && p >= last, qPrintable(QString::number(p)));
        last = p;
    }
    QCOMPARE(sink.reports.size() > 1, expectProgress);
}

QTEST_GUILESS_MAIN(tst_DAXClientFileTranser)
#include "tst_daxclientfiletranser.moc"
