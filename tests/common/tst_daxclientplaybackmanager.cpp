// Recording days and paged segments of a channel, against the simulator.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "message/orgamessages.h"
#include "message/playbackmessages.h"
#include "sdk/daxasyncmessagerecvevent.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <memory>

namespace {

// Demo seed: device 1 "Gate Entrance" (site 5) has channel "ipc-001#1".
const QString kChannel = QStringLiteral("ipc-001#1");
// Timestamps are built by appending " HH:mm:ss" to this text. recordDatesArriveAsEvent() asks for
// year 2031 and month 3, which must be changed together with it.
const QString kDay = QStringLiteral("2031-03-14");

// Collects event 2012.
class Receiver : public QObject
{
public:
    // Starts as neither success (0) nor a negative error, so a receiver that heard nothing cannot
    // be mistaken for one that was answered.
    int code = 1;
    bool answered = false;
    std::vector<std::string> dates;
    bool event(QEvent *e) override
    {
        // The type check makes the static_cast below valid, and other events still get their
        // normal handling from QObject.
        if (e->type() != DAXAsyncMessageRecvEvent::EventType)
            return QObject::event(e);
        auto *answer = static_cast<DAXAsyncMessageRecvEvent *>(e);
        code = answer->getCode();
        // An answer without a response of this type leaves dates empty instead of being read as
        // something else.
        if (auto *resp = dynamic_cast<TelvarQueryRecordDateResponseMessage *>(answer->getResponse()))
            dates = resp->get_dates();
        // Set whatever the code is, so a test can wait for a failed answer as well as for a
        // successful one.
        answered = true;
        return true;
    }
};

// Covers kDay from its first to its last second. The page number is passed on unchanged, so 0 and
// negative values reach the manager as they are.
RecordInfoBySegment wholeDay(int pageNo, int pageSize = 100)
{
    RecordInfoBySegment segment;
    segment.setChannelUID(kChannel);
    segment.setBeginTime(kDay + QStringLiteral(" 00:00:00"));
    segment.setEndTime(kDay + QStringLiteral(" 23:59:59"));
    RecordPageInfo page;
    page.nPageNo = pageNo;
    page.nPageSize = pageSize;
    segment.setPageInfo(page);
    return segment;
}

// Runs the query on a thread of its own, as the playback page's record-index thread does.
int queryOnWorker(RecordInfoBySegment &segment)
{
    // A value that is neither success nor one of the negative error codes, so it shows if the
    // query never ran.
    int result = 1;
    std::unique_ptr<QThread> worker(QThread::create(
            [&] { result = DAXClientPlaybackManager::instance()->queryRecordBySegment(segment); }));
    worker->start();
    // Blocks until the query is done, which keeps the captured references valid. The calling
    // thread handles no events meanwhile, so the query must finish without the help of its event
    // loop.
    worker->wait();
    return result;
}

} // namespace

class tst_DaxClientPlaybackManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void segmentPages_data();
    void segmentPages();
    void noSegmentsEmptiesTheList();
    void serverErrorLeavesTheSegment();
    void unknownChannelSendsNothing();
    void recordDatesArriveAsEvent();
    void workerSeesChannelsAddedByNotice();

private:
    // count one-minute segments on kDay, stored on the server.
    void storeSegments(int count);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DaxClientPlaybackManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DaxClientPlaybackManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // Comes after the sign-in, when the session's devices are known. Queries name a channel by its
    // UID, and one the manager does not know is refused with -1.
    DAXClientPlaybackManager::instance()->syncChannelIndex();
}

void tst_DaxClientPlaybackManager::cleanup()
{
    m_fixture.reset();
}

void tst_DaxClientPlaybackManager::storeSegments(int count)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            auto &table = store.table<TelvarRecord>(simcollection::kRecord);
            for (int i = 0; i < count; ++i) {
                // Segment i starts i minutes after midnight and ends 59 seconds later: number 200
                // runs from 03:20:00 to 03:20:59. QTime wraps at midnight, so more than 1440
                // segments would start again at 00:00:00 of the same day.
                const QTime start = QTime(0, 0).addSecs(i * 60);
                TelvarRecord r;
                r.set_device_id(1);
                r.setChannelUID(kChannel.toStdString());
                r.setBeginTime(QString(kDay + start.toString(QStringLiteral(" HH:mm:ss"))).toStdString());
                r.setEndTime(QString(kDay + start.addSecs(59).toString(QStringLiteral(" HH:mm:ss"))).toStdString());
                r.set_file_name("seg" + std::to_string(i) + ".mp4");
                r.set_stream_id(0);
                table.insert(r);
            }
        });
    });
}

void tst_DaxClientPlaybackManager::segmentPages_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("firstIndex"); // of the first row's segment
    QTest::newRow("exactly 100: one full page") << 100 << 1 << 0 << 100 << 1 << 0;
    // A page past the end gives -5021 and no rows. The expected page count and first index are not
    // compared then, because the test returns early.
    QTest::newRow("exactly 100: no second page") << 100 << 2 << -5021 << 0 << 0 << -1;
    QTest::newRow("exactly 200: second page full") << 200 << 2 << 0 << 100 << 2 << 100;
    QTest::newRow("exactly 200: no third page") << 200 << 3 << -5021 << 0 << 0 << -1;
    // 201 segments fill two pages of 100 and leave one for the third, whose single row is the
    // segment with index 200.
    QTest::newRow("201: last page of one") << 201 << 3 << 0 << 1 << 3 << 200;
    // 150 segments make two pages, and the first one, starting at index 0, must come back for page
    // 0 and for -3 alike.
    QTest::newRow("page 0 is sent as 1") << 150 << 0 << 0 << 100 << 2 << 0;
    QTest::newRow("negative page is sent as 1") << 150 << -3 << 0 << 100 << 2 << 0;
}

void tst_DaxClientPlaybackManager::segmentPages()
{
    QFETCH(int, stored);
    QFETCH(int, pageNo);
    QFETCH(int, result);
    QFETCH(int, rows);
    QFETCH(int, pageCount);
    QFETCH(int, firstIndex);
    storeSegments(stored);
    RecordInfoBySegment segment = wholeDay(pageNo);
    QCOMPARE(queryOnWorker(segment), result);
    QCOMPARE(segment.getRecordList().size(), rows);
    if (result != 0)
        return;
    const RecordPageInfo page = segment.getPageInfo();
    // The segment holds the page actually asked for, so 0 and -3 come back as 1.
    QCOMPARE(page.nPageNo, qMax(pageNo, 1));
    QCOMPARE(page.nPageCount, pageCount);
    QCOMPARE(page.nPageSize, 100);
    QCOMPARE(page.nTotalCount, stored);
    const RecordList first = segment.getRecordList().first();
    // Shows that the right page came back, not just the right number of rows: index 100 must start
    // at 01:40:00.
    QCOMPARE(first.strBeginTime, kDay + QTime(0, 0).addSecs(firstIndex * 60).toString(QStringLiteral(" HH:mm:ss")));
    // The file name in the client's list is the channel UID, not the "seg0.mp4" stored on the
    // server.
    QCOMPARE(first.strFileName, kChannel);
}

void tst_DaxClientPlaybackManager::noSegmentsEmptiesTheList()
{
    storeSegments(3);
    RecordInfoBySegment segment = wholeDay(1);
    // Called directly on the test's own thread, so the query is also covered without a worker. Its
    // three rows give the next query something to empty.
    QCOMPARE(DAXClientPlaybackManager::instance()->queryRecordBySegment(segment), 0);
    QCOMPARE(segment.getRecordList().size(), 3);
    segment.setBeginTime(QStringLiteral("2031-03-15 00:00:00"));
    segment.setEndTime(QStringLiteral("2031-03-15 23:59:59"));
    // A period without segments gives the same code as a page past the end, and the rows of the
    // previous query must not remain.
    QCOMPARE(DAXClientPlaybackManager::instance()->queryRecordBySegment(segment), -5021);
    QVERIFY(segment.getRecordList().isEmpty());
}

void tst_DaxClientPlaybackManager::serverErrorLeavesTheSegment()
{
    storeSegments(3);
    RecordInfoBySegment segment = wholeDay(1);
    QCOMPARE(queryOnWorker(segment), 0);
    // Injected after the first query so that the segment already holds three rows when the error
    // comes.
    m_fixture->sim().injectFault({"TelvarRecordQueryRequestMessage", SimFault::ErrorCode, -12, 1});
    QCOMPARE(queryOnWorker(segment), -12);
    // The query ran on the worker but the code is read here, so the last error must be visible
    // across threads.
    QCOMPARE(DAXClientPlaybackManager::instance()->getLastErrorCode(), -12);
    // Unlike an empty result, which clears the list, a server error keeps the rows of the last
    // good query.
    QCOMPARE(segment.getRecordList().size(), 3);
}

void tst_DaxClientPlaybackManager::unknownChannelSendsNothing()
{
    // A fault that would answer anything sent: nothing may be sent.
    m_fixture->sim().injectFault({"*", SimFault::ErrorCode, -8, -1});
    RecordInfoBySegment segment = wholeDay(1);
    segment.setChannelUID(QStringLiteral("no#such"));
    // The result tells the two cases apart: -1 is the manager's own refusal, while a request that
    // had been sent would have brought back the fault's -8.
    QCOMPARE(queryOnWorker(segment), -1);
    Receiver receiver;
    RecordInfoByData info;
    info.setChannelUID(QStringLiteral("no#such"));
    info.setSenderObiect(&receiver);
    QVERIFY(!DAXClientPlaybackManager::instance()->queryRecordDate(info));
    // Answers come in the order of the requests: once a request sent after it
    // is answered, an answer to anything it had sent would be in.
    Receiver later;
    RecordInfoByData after;
    after.setChannelUID(kChannel);
    after.setSenderObiect(&later);
    // The fault applies to this request as well. That does no harm, since the receiver counts an
    // error as an answer.
    QVERIFY(DAXClientPlaybackManager::instance()->queryRecordDate(after));
    QVERIFY(KelvaneTest::waitUntil([&] { return later.answered; }));
    QVERIFY(!receiver.answered);
    m_fixture->sim().clearFaults();
}

void tst_DaxClientPlaybackManager::recordDatesArriveAsEvent()
{
    storeSegments(2);
    Receiver receiver;
    RecordInfoByData info;
    info.setChannelUID(kChannel);
    info.setYear(2031);
    info.setMonth(3);
    info.setSenderObiect(&receiver);
    QVERIFY(DAXClientPlaybackManager::instance()->queryRecordDate(info));
    QVERIFY(KelvaneTest::waitUntil([&] { return receiver.answered; }));
    QCOMPARE(receiver.code, 0);
    // Both segments lie on the same day, which must be listed once.
    QCOMPARE(receiver.dates, std::vector<std::string>{kDay.toStdString()});

    // A new receiver, because answered is already true in the first one and a wait on it would end
    // at once.
    Receiver other;
    info.setSenderObiect(&other);
    info.setMonth(4);
    QVERIFY(DAXClientPlaybackManager::instance()->queryRecordDate(info));
    QVERIFY(KelvaneTest::waitUntil([&] { return other.answered; }));
    QVERIFY(other.dates.empty());
}

void tst_DaxClientPlaybackManager::workerSeesChannelsAddedByNotice()
{
    // The server's channel exists, the client learns of it only from the notice.
    TelvarDeviceChangeNotifyMessage added;
    added.set_operator_type(TelvarOperatorAdd);
    m_fixture->sim().runTables([&](SimTables &store) {
        // Starts from a copy of device 1, so the new device differs from it in id and UID alone.
        TelvarDevice device = *store.table<TelvarDevice>(simcollection::kDevice).find(1);
        device.set_id(telvar::kUnsetInt);
        device.set_device_uid("ipc-new");
        // insert() writes the new id into device. The channel and the notice take it from there,
        // so both have to be filled after this call.
        store.table<TelvarDevice>(simcollection::kDevice).insert(device);
        TelvarChannel channel;
        channel.set_device_id(device.get_id());
        channel.set_channel_uid("ipc-new#1");
        store.table<TelvarChannel>(simcollection::kChannel).insert(channel);
        TelvarRecord r;
        r.setChannelUID("ipc-new#1");
        r.setBeginTime("2031-03-14 08:00:00");
        r.setEndTime("2031-03-14 08:10:00");
        store.table<TelvarRecord>(simcollection::kRecord).insert(r);
        added.set_device(device);
        added.channels.push_back(channel);
    });
    RecordInfoBySegment segment = wholeDay(1);
    segment.setChannelUID(QStringLiteral("ipc-new#1"));
    // The record is already on the server, so -1 shows that the manager decides by the channels it
    // knows itself.
    QCOMPARE(queryOnWorker(segment), -1);
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    m_fixture->sim().notify(added);
    // Waits up to two seconds while running the event loop, so that the notice can be taken in on
    // this thread before the worker asks again.
    QVERIFY(changed.wait(2000));
    // syncChannelIndex() is not called again: the notice alone must make the new channel known to
    // a query on another thread.
    QCOMPARE(queryOnWorker(segment), 0);
    QCOMPARE(segment.getRecordList().size(), 1);
}

QTEST_MAIN(tst_DaxClientPlaybackManager)
#include "tst_daxclientplaybackmanager.moc"
