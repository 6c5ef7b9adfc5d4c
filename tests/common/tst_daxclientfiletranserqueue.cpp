// The queue of the file transfer: order by task id, replacement, cancelling,
// the size limit, tasks dropped (with their failures) without a client handle, workers that sleep
// while nothing is queued, and a service that stops and joins its workers.
#include "tests/common/filetransertestbase.h"

#include <QtCore/QFileInfo>

class tst_DAXClientFileTranserQueue : public FileTranserTestBase
{
    Q_OBJECT
private Q_SLOTS:
    void lowestIdFirst();
    void queuedIdReplaced();
    void cancelQueued_data();
    void cancelQueued();
    void queueLimitDropsAndLogs();
    void invalidClientHandle_data();
    void invalidClientHandle();
    void idleWorkersSleep();
    void destroyingTheServiceStopsItsWorkers();
};

void tst_DAXClientFileTranserQueue::lowestIdFirst()
{
    occupyWorkers(1600, 400);
    QVERIFY(writeFile(local("same.jpg"), "x"));
    Sink sink;
    for (int id : {5, 2, 9})
        QCOMPARE(m_service->addTransTask(task(id, TransUpload, {{local("same.jpg"), QStringLiteral("o%1.jpg").arg(id)}}, &sink)), id);
    QCOMPARE(m_service->queuedTaskIds(), (QList<int>{2, 5, 9}));
    QVERIFY(KelvaneTest::waitUntil([&] { return sink.taskOrder().size() == 3; }, 8000));
    QCOMPARE(sink.taskOrder(), (QVector<int>{2, 5, 9}));
}

void tst_DAXClientFileTranserQueue::queuedIdReplaced()
{
    occupyWorkers(400, 400);
    QVERIFY(writeFile(local("a.jpg"), "first"));
    QVERIFY(writeFile(local("b.jpg"), "second"));
    Sink sink;
    TransTask first = task(7, TransUpload, {{local("a.jpg"), "first.jpg"}}, &sink);
    TransTask second = task(7, TransUpload, {{local("b.jpg"), "second.jpg"}}, &sink);
    second.userData = &second;
    QCOMPARE(m_service->addTransTask(first), 7);
    QCOMPARE(m_service->addTransTask(second), 7);
    QCOMPARE(m_service->queuedTaskIds(), QList<int>{7});
    // The replaced task ends with its failure at once; the second one runs.
    QVERIFY(KelvaneTest::waitUntil([&] { return sink.reports.size() == 2; }, 10000));
    QVERIFY(waitIdle()); // no second run of task 7 is queued or under way
    QCOMPARE(sink.reports.size(), 2);
    QCOMPARE(sink.reports.at(0).percent, -1);
    QCOMPARE(sink.reports.at(0).userData, first.userData);
    QCOMPARE(sink.reports.at(1).percent, 100);
    QCOMPARE(sink.reports.at(1).userData, static_cast<void *>(&second));
    QCOMPARE(readFile(serverFile("second.jpg")), QByteArray("second"));
    QVERIFY(!QFile::exists(serverFile("first.jpg")));
}

void tst_DAXClientFileTranserQueue::cancelQueued_data()
{
    QTest::addColumn<QList<int>>("cancel");
    QTest::addColumn<QVector<int>>("ran");
    QTest::newRow("one in the middle") << QList<int>{3} << QVector<int>{1, 5, 7};
    QTest::newRow("first, last and an unknown id") << QList<int>{1, 7, 42} << QVector<int>{3, 5};
    QTest::newRow("all of them") << QList<int>{7, 5, 3, 1} << QVector<int>{};
}

void tst_DAXClientFileTranserQueue::cancelQueued()
{
    QFETCH(QList<int>, cancel);
    QFETCH(QVector<int>, ran);
    occupyWorkers(500, 200);
    QVERIFY(writeFile(local("c.jpg"), "c"));
    Sink sink;
    for (int id : {7, 1, 5, 3})
        m_service->addTransTask(task(id, TransUpload, {{local("c.jpg"), QStringLiteral("c%1.jpg").arg(id)}}, &sink));
    m_service->cancelTransTasks(cancel);
    QList<int> left;
    for (int id : qAsConst(ran))
        left << id;
    QCOMPARE(m_service->queuedTaskIds(), left);
    QVERIFY(KelvaneTest::waitUntil([&] { return m_blockers.taskOrder().size() == 2; }, 5000));
    QVERIFY(KelvaneTest::waitUntil([&] { return sink.taskOrder().size() >= ran.size(); }, 5000));
    QVERIFY(waitIdle()); // no cancelled task is left to run
    QCOMPARE(sink.taskOrder(), ran);
}

void tst_DAXClientFileTranserQueue::queueLimitDropsAndLogs()
{
    QCOMPARE(DAXClientFileTranser::tuning().queueLimit, 80000);
    occupyWorkers(1500, 1500);
    QVERIFY(writeFile(local("q.jpg"), "q"));
    Sink sink;
    TransTask t = task(0, TransUpload, {{local("q.jpg"), "q.jpg"}}, &sink);
    for (int id = 1000; id < 1000 + 80001; ++id) {
        t.taskId = id;
        m_service->addTransTask(t);
    }
    QCOMPARE(m_service->queuedTaskIds().size(), 80001);
    QTest::ignoreMessage(QtWarningMsg, "DAXClientFileTranser::addTransTask clear task  in cache 80001");
    m_service->addTransTask(task(500, TransUpload, {{local("q.jpg"), "kept.jpg"}}, &sink));
    QCOMPARE(m_service->queuedTaskIds(), QList<int>{500});
    QVERIFY(waitFinals(sink, 500, 1));
    // Every dropped task ended with one failure for its file; only 500 ran,
    // and no dropped task is left to run.
    QVERIFY(KelvaneTest::waitUntil([&] { return sink.reports.size() == 80002; }, 20000));
    QVERIFY(waitIdle());
    QCOMPARE(sink.reports.size(), 80002);
    int failures = 0;
    for (const Report &r : qAsConst(sink.reports)) {
        if (r.taskId == 500)
            QCOMPARE(r.percent, 100);
        else
            failures += r.percent == -1 && r.fileIndex == 1 ? 1 : 0;
    }
    QCOMPARE(failures, 80001);
}

void tst_DAXClientFileTranserQueue::invalidClientHandle_data()
{
    QTest::addColumn<int>("handle");
    QTest::newRow("handle 0") << 0;
    QTest::newRow("negative handle") << -3;
}

void tst_DAXClientFileTranserQueue::invalidClientHandle()
{
    QFETCH(int, handle);
    QVERIFY(writeFile(local("h.jpg"), "h"));
    Sink sink;
    TransTask dropped = task(1, TransUpload, {{local("h.jpg"), "dropped.jpg"}}, &sink);
    dropped.clientHandle = handle;
    m_service->addTransTask(dropped);
    m_service->addTransTask(task(2, TransUpload, {{local("h.jpg"), "sentinel.jpg"}}, &sink));
    QVERIFY(waitFinals(sink, 2, 1));
    // The task without a connection ends at once with a failure for its file.
    QVERIFY(waitFinals(sink, 1, 1));
    QCOMPARE(sink.finals(1), (QVector<QPair<int, int>>{{1, -1}}));
    QVERIFY(m_service->queuedTaskIds().isEmpty()); // dropped, not queued again
    QVERIFY(!QFile::exists(serverFile("dropped.jpg")));
}

void tst_DAXClientFileTranserQueue::idleWorkersSleep()
{
    // Nothing queued: nothing wakes the workers, where polling every 10 ms
    // would have woken each of them some thirty times meanwhile.
    const quint64 idle = m_service->idleWakeUps();
    QTest::qWait(300); // bounded on purpose: what is asserted is that no time wakes them
    QCOMPARE(m_service->idleWakeUps(), idle);
    // A queued task wakes a worker, which goes back to sleep after it.
    QVERIFY(writeFile(local("w.jpg"), "w"));
    Sink sink;
    m_service->addTransTask(task(1, TransUpload, {{local("w.jpg"), "w.jpg"}}, &sink));
    QVERIFY(waitFinals(sink, 1, 1));
    QVERIFY(waitIdle()); // both workers back in their wait, the pause after the task over
    const quint64 woken = m_service->idleWakeUps() - idle;
    QVERIFY2(woken >= 1 && woken <= 2, qPrintable(QString::number(woken)));
    QTest::qWait(300); // bounded on purpose, as above
    QCOMPARE(m_service->idleWakeUps() - idle, woken);
}

void tst_DAXClientFileTranserQueue::destroyingTheServiceStopsItsWorkers()
{
    QElapsedTimer clock;
    {
        // Idle workers end at once.
        DAXClientFileTranser idle(4);
        clock.start();
    }
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

    // A download of about 5 s under way is closed, not waited for.
    QVERIFY(writeFile(serverFile("slow.bin"), randomBytes(20 * kChunk)));
    m_fixture->sim().injectFault({"TelvarFileOpenRequestMessage", SimFault::SlowTransfer, 250, 1});
    Sink sink;
    auto service = std::make_unique<DAXClientFileTranser>(3);
    service->addTransTask(task(1, TransDownload, {{local("slow.bin"), "slow.bin"}}, &sink, 3, 30));
    const auto parts = [&] {
        return QDir(QFileInfo(local("slow.bin")).path()).entryList({QStringLiteral("slow.bin*.part")}, QDir::Files);
    };
    QVERIFY(KelvaneTest::waitUntil([&] { return !parts().isEmpty(); }));
    clock.restart();
    service.reset();
    // Well below the download's 5 s, with room for a busy machine.
    QVERIFY2(clock.elapsed() < 3500, qPrintable(QString::number(clock.elapsed())));
    // Nothing is reported after the stop and nothing is tried again: its
    // workers are joined, and what they posted is delivered now. The partial
    // download is gone.
    QCoreApplication::sendPostedEvents();
    QVERIFY(sink.reports.isEmpty());
    QCOMPARE(parts(), QStringList());
    QVERIFY(!QFile::exists(local("slow.bin")));
}

QTEST_GUILESS_MAIN(tst_DAXClientFileTranserQueue)
#include "tst_daxclientfiletranserqueue.moc"
