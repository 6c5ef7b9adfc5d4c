// The record-index worker of the timeline against the simulator: pages of at
// most 100 segments joined into one answer, the follow-up page of an exact
// multiple, failures, registration and when the window must be asked again.

#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "dm/recordrecords.h"
#include "sim/handlers/playback.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordtime.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// Demo seed: channel "ipc-001#1" of device 1. Its demo recordings lie in the
// last 30 days; the tests use a day of their own.
const QString kChannel = QStringLiteral("ipc-001#1");
const QString kDay = QStringLiteral("2031-03-14");
constexpr int kStream = 1;

QString at(int second)
{
    return kDay + QTime(0, 0).addSecs(second).toString(QStringLiteral(" hh:mm:ss"));
}

// Watches the requests of the queries it runs, which go to the simulator.
class WatchedThread : public CameraRecordInfoThread
{
public:
    QStringList requestedBegins;
    QVector<int> results;
    std::function<void()> beforeRequest;

protected:
    int requestPage(RecordInfoBySegment &query) override
    {
        requestedBegins << query.getBeginTime();
        if (beforeRequest)
            beforeRequest();
        const int result = CameraRecordInfoThread::requestPage(query);
        results << result;
        return result;
    }
};

// The window of the whole of kDay, and the channel registered over it.
bool registerDay(CameraRecordInfoThread &thread)
{
    thread.setBeginTime(recordtime::fromText(at(0)));
    thread.setEndTime(recordtime::fromText(at(86399)));
    return thread.addCamera(kChannel, kStream, 295, {0}, {0});
}

} // namespace

class tst_CameraRecordInfoThread : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pagesJoinedIntoOneAnswer_data();
    void pagesJoinedIntoOneAnswer();
    void failedQueryKeepsTheLastAnswer();
    void registeringTwiceQueuesOnce();
    void requeryWhilePendingRunsBothCopies();
    void channelRemovedDuringItsQueryStaysRemoved();
    void emptyChannelUidIsDropped();
    void needRequery_data();
    void needRequery();
    void resetWindowQueuesEveryChannel();
    void runningThreadAnswersAndStops();
    void channelAddedWhileIdleIsAskedAtOnce();

private:
    // count one-minute segments from 00:00 of kDay, segment i of type types[i % n].
    void storeSegments(int count, const QVector<int> &types = {1});
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_CameraRecordInfoThread::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_CameraRecordInfoThread::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    DAXClientPlaybackManager::instance()->syncChannelIndex();
}

void tst_CameraRecordInfoThread::cleanup()
{
    m_fixture.reset();
}

void tst_CameraRecordInfoThread::storeSegments(int count, const QVector<int> &types)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            auto &table = store.table<TelvarRecord>(simcollection::kRecord);
            for (int i = 0; i < count; ++i) {
                TelvarRecord r;
                r.set_device_id(1);
                r.setChannelUID(kChannel.toStdString());
                r.set_stream_id(kStream);
                r.set_record_type(types.at(i % types.size()));
                r.setBeginTime(at(i * 60).toStdString());
                r.setEndTime(at(i * 60 + 59).toStdString());
                table.insert(r);
            }
        });
    });
}

void tst_CameraRecordInfoThread::pagesJoinedIntoOneAnswer_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("windowEnd"); // second of kDay
    QTest::addColumn<QStringList>("begins");
    QTest::addColumn<int>("answered"); // segments, or -1 for a failure
    const int day = 86399;
    QTest::newRow("250: pages of 100, 100 and 50")
            << 250 << day << QStringList{at(0), at(99 * 60 + 60), at(199 * 60 + 60)} << 250;
    QTest::newRow("50: one page") << 50 << day << QStringList{at(0)} << 50;
    // The follow-up page of an exact multiple finds nothing: the segments
    // found so far are the answer.
    QTest::newRow("200: empty third page ends the paging")
            << 200 << day << QStringList{at(0), at(99 * 60 + 60), at(199 * 60 + 60)} << 200;
    QTest::newRow("100: empty second page ends the paging") << 100 << day << QStringList{at(0), at(99 * 60 + 60)}
                                                             << 100;
    QTest::newRow("150, window ends inside segment 100: one page")
            << 150 << 99 * 60 + 10 << QStringList{at(0)} << 100;
    QTest::newRow("nothing recorded: the query fails") << 0 << day << QStringList{at(0)} << -1;
}

void tst_CameraRecordInfoThread::pagesJoinedIntoOneAnswer()
{
    QFETCH(int, stored);
    QFETCH(int, windowEnd);
    QFETCH(QStringList, begins);
    QFETCH(int, answered);
    storeSegments(stored);
    WatchedThread thread;
    QSignalSpy success(&thread, &CameraRecordInfoThread::querySuccess);
    QSignalSpy failed(&thread, &CameraRecordInfoThread::queryFailed);
    thread.setBeginTime(recordtime::fromText(at(0)));
    thread.setEndTime(recordtime::fromText(at(windowEnd)));
    QVERIFY(thread.addCamera(kChannel, kStream, 295, {0}, {0}));
    QVERIFY(thread.queryRecord());
    QCOMPARE(thread.requestedBegins, begins);
    QVERIFY(thread.isQueryQueueEmpty());
    RecordInfoBySegment kept;
    QVERIFY(thread.getCameraRecordInfo(kChannel, kept));
    if (answered < 0) {
        QCOMPARE(success.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), -5021);
        QCOMPARE(failed.at(0).at(1).toString(), kChannel);
        QVERIFY(kept.getRecordList().isEmpty());
        return;
    }
    QCOMPARE(failed.count(), 0);
    QCOMPARE(success.count(), 1);
    const auto answer = success.at(0).at(0).value<RecordInfoBySegment>();
    QCOMPARE(answer.getChannelUID(), kChannel);
    QCOMPARE(answer.getBeginTime(), at(0));
    QCOMPARE(answer.getRecordList().size(), answered);
    QCOMPARE(answer.getRecordList().first().strBeginTime, at(0));
    QCOMPARE(answer.getRecordList().last().strEndTime, at((answered - 1) * 60 + 59));
    QCOMPARE(kept.getRecordList().size(), answered);
}

void tst_CameraRecordInfoThread::failedQueryKeepsTheLastAnswer()
{
    storeSegments(30);
    WatchedThread thread;
    QVERIFY(registerDay(thread));
    QVERIFY(thread.queryRecord());
    QSignalSpy failed(&thread, &CameraRecordInfoThread::queryFailed);
    QSignalSpy success(&thread, &CameraRecordInfoThread::querySuccess);
    m_fixture->sim().injectFault({"TelvarRecordQueryRequestMessage", SimFault::ErrorCode, -12, 1});
    thread.requeryAll();
    QVERIFY(thread.queryRecord());
    QCOMPARE(success.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toInt(), -12);
    RecordInfoBySegment kept;
    QVERIFY(thread.getCameraRecordInfo(kChannel, kept));
    QCOMPARE(kept.getRecordList().size(), 30);
}

void tst_CameraRecordInfoThread::registeringTwiceQueuesOnce()
{
    storeSegments(3);
    WatchedThread thread;
    QVERIFY(registerDay(thread));
    QVERIFY(!thread.addCamera(kChannel, 2, 10, {1}, {0}));
    QVERIFY(thread.hasCamera(kChannel));
    QVERIFY(thread.queryRecord());
    QCOMPARE(thread.requestedBegins.size(), 1);
    QVERIFY(thread.isQueryQueueEmpty());
    RecordInfoBySegment kept;
    QVERIFY(thread.getCameraRecordInfo(kChannel, kept));
    QCOMPARE(kept.getStreamID(), kStream);
    QCOMPARE(kept.getPrecision(), 295);
}

void tst_CameraRecordInfoThread::requeryWhilePendingRunsBothCopies()
{
    storeSegments(10);
    WatchedThread thread;
    QSignalSpy success(&thread, &CameraRecordInfoThread::querySuccess);
    QVERIFY(registerDay(thread));
    // A narrower window queued behind the first query: both run, the later wins.
    thread.setEndTime(recordtime::fromText(at(4 * 60 + 30)));
    thread.requeryAll();
    QVERIFY(thread.queryRecord());
    QVERIFY(!thread.isQueryQueueEmpty());
    QVERIFY(thread.queryRecord());
    QVERIFY(thread.isQueryQueueEmpty());
    QCOMPARE(success.count(), 2);
    QCOMPARE(success.at(0).at(0).value<RecordInfoBySegment>().getRecordList().size(), 10);
    QCOMPARE(success.at(1).at(0).value<RecordInfoBySegment>().getRecordList().size(), 5);
    RecordInfoBySegment kept;
    QVERIFY(thread.getCameraRecordInfo(kChannel, kept));
    QCOMPARE(kept.getRecordList().size(), 5);
}

void tst_CameraRecordInfoThread::channelRemovedDuringItsQueryStaysRemoved()
{
    storeSegments(10);
    WatchedThread thread;
    QSignalSpy success(&thread, &CameraRecordInfoThread::querySuccess);
    QVERIFY(registerDay(thread));
    thread.beforeRequest = [&thread] { thread.removeCamera(kChannel); };
    QVERIFY(thread.queryRecord());
    QCOMPARE(thread.results, QVector<int>{0});
    QVERIFY(!thread.hasCamera(kChannel));
    QCOMPARE(success.count(), 0);
    // Nothing registered, nothing answered: the window has to be asked again.
    QVERIFY(thread.needRequery(recordtime::fromText(at(3600)), false));
}

void tst_CameraRecordInfoThread::emptyChannelUidIsDropped()
{
    WatchedThread thread;
    QSignalSpy success(&thread, &CameraRecordInfoThread::querySuccess);
    QSignalSpy failed(&thread, &CameraRecordInfoThread::queryFailed);
    QVERIFY(thread.addCamera(QString(), kStream, 295, {0}, {0}));
    QVERIFY(thread.queryRecord());
    QVERIFY(thread.requestedBegins.isEmpty());
    QCOMPARE(success.count() + failed.count(), 0);
}

void tst_CameraRecordInfoThread::needRequery_data()
{
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("at"); // seconds after the window begin (window 10800 s, span 3600)
    QTest::addColumn<bool>("wholeSpan");
    QTest::addColumn<bool>("expected");
    QTest::newRow("no channel") << false << false << 5400 << false << true;
    QTest::newRow("channel without segments") << true << false << 5400 << false << true;
    QTest::newRow("middle of an answered window") << true << true << 5400 << false << false;
    QTest::newRow("exactly the begin") << true << true << 0 << false << true;
    QTest::newRow("exactly the end") << true << true << 10800 << false << true;
    QTest::newRow("less than a quarter span from the begin") << true << true << 899 << false << true;
    QTest::newRow("a quarter span from the begin") << true << true << 900 << false << false;
    QTest::newRow("less than a quarter span from the end") << true << true << 10800 - 899 << false << true;
    QTest::newRow("whole span: less than a span from the begin") << true << true << 3599 << true << true;
    QTest::newRow("whole span: a span from each edge") << true << true << 3600 << true << false;
}

void tst_CameraRecordInfoThread::needRequery()
{
    QFETCH(bool, registered);
    QFETCH(bool, answered);
    QFETCH(int, at);
    QFETCH(bool, wholeSpan);
    QFETCH(bool, expected);
    if (answered)
        storeSegments(200);
    WatchedThread thread;
    const quint32 begin = recordtime::fromText(::at(0));
    thread.setBeginTime(begin);
    thread.setEndTime(begin + 10800);
    thread.setSpanTime(3600);
    if (registered) {
        QVERIFY(thread.addCamera(kChannel, kStream, 19, {0}, {0}));
        QVERIFY(thread.queryRecord());
    }
    QCOMPARE(thread.needRequery(begin + quint32(at), wholeSpan), expected);
}

void tst_CameraRecordInfoThread::resetWindowQueuesEveryChannel()
{
    storeSegments(5);
    WatchedThread thread;
    QVERIFY(registerDay(thread));
    QVERIFY(thread.queryRecord());
    const quint32 centre = recordtime::fromText(at(43200));
    thread.resetQueryWindow(centre, 3601, 19);
    // 3 * 3601 halved, the remainder dropped.
    QCOMPARE(thread.beginTime(), centre - 5401);
    QCOMPARE(thread.endTime(), centre + 5401);
    QVERIFY(!thread.isQueryQueueEmpty());
    QVERIFY(thread.queryRecord());
    QCOMPARE(thread.requestedBegins.last(), recordtime::toText(centre - 5401));
    RecordInfoBySegment kept;
    QVERIFY(thread.getCameraRecordInfo(kChannel, kept));
    QCOMPARE(kept.getPrecision(), 19);
    QCOMPARE(kept.getEndTime(), recordtime::toText(centre + 5401));
    QCOMPARE(kept.getPageInfo().nPageSize, 500);
}

void tst_CameraRecordInfoThread::runningThreadAnswersAndStops()
{
    storeSegments(120);
    auto thread = std::make_unique<CameraRecordInfoThread>();
    QSignalSpy success(thread.get(), &CameraRecordInfoThread::querySuccess);
    thread->setBeginTime(recordtime::fromText(at(0)));
    thread->setEndTime(recordtime::fromText(at(86399)));
    thread->start();
    QVERIFY(thread->addCamera(kChannel, kStream, 295, {0}, {0}));
    // Delivered queued to this thread.
    QVERIFY(KelvaneTest::waitUntil([&] { return success.count() == 1; }));
    QCOMPARE(success.at(0).at(0).value<RecordInfoBySegment>().getRecordList().size(), 120);
    // A slow answer in flight when the owner goes: the destructor waits for it.
    m_fixture->sim().injectFault({"TelvarRecordQueryRequestMessage", SimFault::Delay, 300, 1});
    thread->requeryAll();
    QVERIFY(KelvaneTest::waitUntil([&] { return thread->isQueryQueueEmpty(); }));
    thread.reset();
}

void tst_CameraRecordInfoThread::channelAddedWhileIdleIsAskedAtOnce()
{
    storeSegments(3);
    auto thread = std::make_unique<WatchedThread>();
    QSignalSpy started(thread.get(), &QThread::started);
    QSignalSpy success(thread.get(), &CameraRecordInfoThread::querySuccess);
    thread->start();
    // Nothing queued: the worker idles for its second.
    QVERIFY(KelvaneTest::waitUntil([&] { return started.count() == 1; }));
    QElapsedTimer sinceAdded;
    sinceAdded.start();
    QVERIFY(registerDay(*thread));
    QVERIFY(KelvaneTest::waitUntil([&] { return success.count() == 1; }));
    // Asked when it was queued, not at the next look at the queue a second
    // after the worker began to idle (the grid's pictures wait for it).
    QVERIFY2(sinceAdded.elapsed() < 900, qPrintable(QString::number(sinceAdded.elapsed())));
    QCOMPARE(success.at(0).at(0).value<RecordInfoBySegment>().getRecordList().size(), 3);
    QCOMPARE(thread->requestedBegins.size(), 1);
    // The pause after a query still holds: a requery waits its second.
    thread->requeryAll();
    QVERIFY(KelvaneTest::waitUntil([&] { return success.count() == 2; }));
    QVERIFY2(sinceAdded.elapsed() >= 1000, qPrintable(QString::number(sinceAdded.elapsed())));
    thread.reset();
}

QTEST_MAIN(tst_CameraRecordInfoThread)
#include "tst_camerarecordinfothread.moc"
