// The record-index worker's first query in a process that has not used the
// playback manager before: the manager is made then, and its channel index
// would only be read once the GUI thread's event loop came round to it.
// A worker that asks as soon as a channel is queued must still find the
// channel. A process of its own: every other test reads the index first.

#include "clientlib/playback/recordqueryinfo.h"
#include "dm/recordrecords.h"
#include "sim/handlers/playback.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordtime.h"

#include <QtTest/QtTest>

#include <memory>

class tst_RecordIndexFirstQuery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstQueryFindsItsChannel();
};

void tst_RecordIndexFirstQuery::firstQueryFindsItsChannel()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.signIn());
    // Channel "ipc-001#1" of device 1, with three segments on a day of its own.
    const QString channel = QStringLiteral("ipc-001#1");
    const QDateTime day(QDate(2031, 3, 14), QTime(0, 0));
    fixture.sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarRecord>(simcollection::kRecord);
        for (int i = 0; i < 3; ++i) {
            TelvarRecord r;
            r.set_device_id(1);
            r.setChannelUID(channel.toStdString());
            r.set_stream_id(1);
            r.set_record_type(1);
            r.setBeginTime(day.addSecs(i * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
            r.setEndTime(day.addSecs(i * 60 + 59).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
            table.insert(r);
        }
    });

    auto thread = std::make_unique<CameraRecordInfoThread>();
    QSignalSpy success(thread.get(), &CameraRecordInfoThread::querySuccess);
    QSignalSpy failed(thread.get(), &CameraRecordInfoThread::queryFailed);
    thread->setBeginTime(recordtime::fromDateTime(day));
    thread->setEndTime(recordtime::fromDateTime(day.addSecs(86399)));
    thread->start();
    QVERIFY(thread->addCamera(channel, 1, 295, {0}, {0}));
    QVERIFY(KelvaneTest::waitUntil([&] { return success.count() + failed.count() > 0; }));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(success.at(0).at(0).value<RecordInfoBySegment>().getRecordList().size(), 3);
    thread.reset();
}

QTEST_MAIN(tst_RecordIndexFirstQuery)
#include "tst_recordindexfirstquery.moc"
