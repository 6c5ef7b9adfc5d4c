// Bursts of asynchronous requests are tracked in 9 s buckets; each bucket
// ends with exactly one asyncHandleDone().

#include "clientlib/core/asynchandlemanager.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <climits>

namespace {

int fakeNow = 0; // the second count the manager sees
int fakeSecondCount() { return fakeNow; }

struct Step
{
    enum Op { Add, Remove, Check };
    Op op;
    int second;
    int handle;
    int signalsSoFar; // asyncHandleDone() emitted since the start, after this step
};

using Script = QVector<Step>;

Step add(int second, int handle, int signalsSoFar = 0) { return {Step::Add, second, handle, signalsSoFar}; }
Step remove(int second, int handle, int signalsSoFar) { return {Step::Remove, second, handle, signalsSoFar}; }
Step check(int second, int signalsSoFar) { return {Step::Check, second, 0, signalsSoFar}; }

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Script)

class tst_AsyncHandleManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void oneParentlessInstanceWithRunningCheck();
    void buckets_data();
    void buckets();
    void immediateSignalArrivesBeforeRemovalReturns();
    void deferredSignalArrivesAfterTheBucketIsGone();
    void checkTimerGivesUpAnUnansweredBurst();
    void emptyMapNeverSignals();

private:
    AsyncHandleManager *m = nullptr;
};

void tst_AsyncHandleManager::init()
{
    fakeNow = 0;
    AsyncHandleManager::setSecondCounter(&fakeSecondCount);
    m = AsyncHandleManager::instance();
}

// The manager outlives every test: expire whatever a test left behind.
void tst_AsyncHandleManager::cleanup()
{
    fakeNow += 1000;
    m->slot_checkAsyncHandleOverTime();
    AsyncHandleManager::setSecondCounter(nullptr);
}

void tst_AsyncHandleManager::oneParentlessInstanceWithRunningCheck()
{
    QCOMPARE(AsyncHandleManager::instance(), m);
    QVERIFY(!m->parent());
    const QList<QTimer *> timers = m->findChildren<QTimer *>();
    QCOMPARE(timers.size(), 1);
    QCOMPARE(timers.first()->interval(), 500);
    QVERIFY(timers.first()->isActive());
    QVERIFY(!timers.first()->isSingleShot());
}

void tst_AsyncHandleManager::buckets_data()
{
    QTest::addColumn<Script>("script");

    QTest::newRow("handles at 0, 3 and 8 s, removed last first")
        << Script{add(0, 1), add(3, 2), add(8, 3), remove(8, 3, 0), remove(8, 2, 0), remove(8, 1, 1)};
    QTest::newRow("handles at 0, 3 and 8 s, removed in order")
        << Script{add(0, 1), add(3, 2), add(8, 3), remove(9, 1, 0), remove(9, 2, 0), remove(9, 3, 1)};
    QTest::newRow("handles at 0, 3 and 8 s, middle one first")
        << Script{add(0, 1), add(3, 2), add(8, 3), remove(8, 2, 0), remove(8, 3, 0), remove(8, 1, 1)};
    QTest::newRow("bucket still young at 8 s")
        << Script{add(0, 1), add(8, 2), check(8, 0), remove(8, 1, 0), remove(8, 2, 1)};
    QTest::newRow("handle at 9 s opens a second bucket")
        << Script{add(0, 1), add(9, 2), check(9, 1), remove(9, 2, 2), remove(9, 1, 2)};
    QTest::newRow("check keeps the younger bucket")
        << Script{add(0, 1), add(9, 2), check(10, 1), check(17, 1), check(18, 2)};
    QTest::newRow("expired bucket ignores its late response")
        << Script{add(0, 1), check(8, 0), check(9, 1), remove(10, 1, 1), check(30, 1)};
    QTest::newRow("never registered handle")
        << Script{add(0, 1), remove(0, 99, 0), remove(0, 1, 1)};
    QTest::newRow("removal with no bucket at all")
        << Script{remove(0, 1, 0), check(100, 0)};
    QTest::newRow("same handle twice needs two removals")
        << Script{add(0, 5), add(2, 5), remove(2, 5, 0), remove(2, 5, 1), remove(2, 5, 1)};
    QTest::newRow("completed bucket ignores a second removal")
        << Script{add(0, 1), remove(0, 1, 1), remove(0, 1, 1), check(100, 1)};
    QTest::newRow("one removal empties every bucket holding the handle")
        << Script{add(0, 7), add(9, 7), remove(9, 7, 2), check(100, 2)};
    QTest::newRow("removal leaves other buckets alone")
        << Script{add(0, 7), add(0, 8), add(9, 7), remove(9, 7, 1), check(10, 2)};
    QTest::newRow("bucket after a completed one starts afresh")
        << Script{add(0, 1), remove(1, 1, 1), add(5, 2, 1), check(13, 1), check(14, 2)};
    QTest::newRow("counter wrapping inside the window")
        << Script{add(INT_MAX - 1, 1), add(INT_MIN + 6, 2), check(INT_MIN + 6, 0), remove(INT_MIN + 6, 1, 0),
                  remove(INT_MIN + 6, 2, 1)};
    QTest::newRow("counter wrapping past the window")
        << Script{add(INT_MAX - 1, 1), check(INT_MIN + 6, 0), check(INT_MIN + 7, 1)};
}

void tst_AsyncHandleManager::buckets()
{
    QFETCH(Script, script);
    QSignalSpy done(m, &AsyncHandleManager::asyncHandleDone);
    QVERIFY(done.isValid());
    for (int i = 0; i < script.size(); ++i) {
        const Step &s = script.at(i);
        fakeNow = s.second;
        switch (s.op) {
        case Step::Add:
            m->addHandle(s.handle);
            break;
        case Step::Remove:
            m->removeHandle(s.handle, 0);
            break;
        case Step::Check:
            m->slot_checkAsyncHandleOverTime();
            break;
        }
        QVERIFY2(done.count() == s.signalsSoFar,
                 qPrintable(QStringLiteral("step %1: %2 signals, expected %3").arg(i).arg(done.count()).arg(s.signalsSoFar)));
    }
}

void tst_AsyncHandleManager::immediateSignalArrivesBeforeRemovalReturns()
{
    bool inRemoval = false;
    int seenInRemoval = 0;
    connect(m, &AsyncHandleManager::asyncHandleDone, this, [&] { seenInRemoval += inRemoval ? 1 : 0; });
    m->addHandle(3);
    inRemoval = true;
    m->removeHandle(3, 0);
    inRemoval = false;
    disconnect(m, &AsyncHandleManager::asyncHandleDone, this, nullptr);
    QCOMPARE(seenInRemoval, 1);
}

void tst_AsyncHandleManager::deferredSignalArrivesAfterTheBucketIsGone()
{
    QSignalSpy done(m, &AsyncHandleManager::asyncHandleDone);
    m->addHandle(4);
    m->removeHandle(4, 50);
    QCOMPARE(done.count(), 0);

    // A handle added at 5 s would join the bucket opened at 0 s if it were
    // still there, and expire with it at 9 s.
    fakeNow = 5;
    m->addHandle(6);
    QVERIFY(done.wait(5000));
    QCOMPARE(done.count(), 1);
    fakeNow = 9;
    m->slot_checkAsyncHandleOverTime();
    QCOMPARE(done.count(), 1);
    fakeNow = 14;
    m->slot_checkAsyncHandleOverTime();
    QCOMPARE(done.count(), 2);
}

void tst_AsyncHandleManager::checkTimerGivesUpAnUnansweredBurst()
{
    QSignalSpy done(m, &AsyncHandleManager::asyncHandleDone);
    m->addHandle(1);
    m->addHandle(2);
    fakeNow = 9;
    QVERIFY(done.wait(5000)); // no slot called by hand: the 500 ms timer does it
    QCOMPARE(done.count(), 1);
    m->removeHandle(1, 0);
    m->removeHandle(2, 0);
    QCOMPARE(done.count(), 1);
}

void tst_AsyncHandleManager::emptyMapNeverSignals()
{
    QSignalSpy done(m, &AsyncHandleManager::asyncHandleDone);
    for (fakeNow = 0; fakeNow < 100; ++fakeNow)
        m->slot_checkAsyncHandleOverTime();
    QSignalSpy ticks(m->findChild<QTimer *>(), &QTimer::timeout);
    while (ticks.count() < 3)
        QVERIFY(ticks.wait(5000));
    QCOMPARE(done.count(), 0);
}

QTEST_GUILESS_MAIN(tst_AsyncHandleManager)
#include "tst_asynchandlemanager.moc"
