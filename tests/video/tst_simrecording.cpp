// Recorders go on recording while the simulator runs: a channel on a record
// schedule gains recording up to the clock within its schedule and at no
// other time, a recorder whose policy is off gains none, and an alarm raised
// after the start has a clip that plays.

#include "dm/devicerecords.h"
#include "dm/recordrecords.h"
#include "message/playbackmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/records/playbackrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testclock.h"
#include "tests/support/testenvironment.h"
#include "video/kit/formalarmvideowidget.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr const char *kFormat = "yyyy-MM-dd hh:mm:ss";
constexpr int kStreamTimeoutMs = 30000;

} // namespace

class tst_SimRecording : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void scheduledChannelsRecordWhileTheServerRuns();
    void demoDaysKeepTheLastHourWhole();

private:
    // The first channel of the named device, or of the first online camera
    // that records when the name is empty.
    TelvarChannel channelOf(const std::string &deviceName);
    // The latest end of the channel's segments after the time; empty for none.
    QString recordedUntil(const TelvarChannel &channel, const QDateTime &after);

    std::unique_ptr<TestClock> m_clock;
    std::unique_ptr<SimFixture> m_fixture;
    int m_handle = 0;
};

void tst_SimRecording::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimRecording::cleanup()
{
    m_fixture.reset();
    m_clock.reset();
}

TelvarChannel tst_SimRecording::channelOf(const std::string &deviceName)
{
    TelvarChannel found;
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarChannel *best = nullptr;
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            const TelvarDevice *d = devices.find(c.get_device_id());
            if (!d || (best && best->get_device_id() == c.get_device_id()
                       && best->get_channel_number() < c.get_channel_number()))
                return;
            const bool wanted = deviceName.empty()
                    ? d->get_device_type_id() == 1 && d->get_device_state() == 1 && c.get_channel_recordState() == 1
                    : d->get_device_name() == deviceName;
            if (wanted && (!best || best->get_device_id() == c.get_device_id()))
                best = &c;
        });
        if (best)
            found = *best;
    });
    return found;
}

QString tst_SimRecording::recordedUntil(const TelvarChannel &channel, const QDateTime &after)
{
    TelvarRecordQueryRequestMessage req;
    TelvarRecord q;
    q.setChannelUID(channel.get_channel_uid());
    q.set_stream_id(1);
    q.setBeginTime(after.toString(kFormat).toStdString());
    q.setEndTime(after.addDays(1).toString(kFormat).toStdString());
    q.set_list_record_type({0});
    req.set_record(q);
    req.set_page_size(100);
    TelvarRecordQueryResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_handle, req, resp) != 0)
        return QStringLiteral("error");
    std::string latest;
    for (const TelvarRecord &r : resp.get_records())
        if (r.get_end_time() > after.toString(kFormat).toStdString())
            latest = std::max(latest, r.get_end_time());
    return QString::fromStdString(latest);
}

void tst_SimRecording::scheduledChannelsRecordWhileTheServerRuns()
{
    // A Wednesday morning: the gate recorder records on weekdays from 07:00
    // to 19:30; the yard recorder's policy is off; cameras record all day.
    const QDateTime start = TestClock::ordinaryMorning();
    m_clock.reset(new TestClock(start));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_fixture->options().recordIntervalMs = 50;
    m_handle = m_fixture->startSignedIn();
    QVERIFY2(m_handle > 0, qPrintable(m_fixture->error()));
    const TelvarChannel camera = channelOf(std::string());
    const TelvarChannel gate = channelOf("Gate Recorder");
    const TelvarChannel yard = channelOf("Yard Recorder");
    QVERIFY(camera.get_id() > 0 && gate.get_id() > 0 && yard.get_id() > 0);
    // What the seed recorded ends at the start.
    QCOMPARE(recordedUntil(camera, start), QString());

    m_clock->advance(10 * 60 * 1000);
    const QString tenPast = start.addSecs(600).toString(kFormat);
    QTRY_COMPARE_WITH_TIMEOUT(recordedUntil(camera, start), tenPast, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(recordedUntil(gate, start), tenPast, 10000);
    QCOMPARE(recordedUntil(yard, start), QString());

    // An alarm of the camera after the start has its clip.
    FormAlarmVideoWidget clip;
    QVERIFY(clip.playAlarmVideo(16, QString::fromStdString(camera.get_channel_uid()),
                                start.addSecs(540).toString(kFormat), QStringLiteral("Fresh alarm"), false));
    QTRY_COMPARE_WITH_TIMEOUT(clip.playState(), 3, kStreamTimeoutMs);
    clip.close();

    // After the gate recorder's range its recording ends where the range
    // does; the camera's goes on.
    const QDateTime evening(start.date(), QTime(19, 45));
    m_clock->set(evening);
    QTRY_COMPARE_WITH_TIMEOUT(recordedUntil(camera, start), evening.toString(kFormat), 10000);
    QCOMPARE(recordedUntil(gate, start), QDateTime(start.date(), QTime(19, 30)).toString(kFormat));
    QCOMPARE(recordedUntil(yard, start), QString());
}

void tst_SimRecording::demoDaysKeepTheLastHourWhole()
{
    // Whatever the clock and the channel, the demo's day being recorded has a
    // continuous recording over the last hour: a camera's "last ten minutes"
    // play back also in the night's maintenance hours.
    const QDate day(2027, 1, 1);
    for (int seed = 1; seed <= 40; ++seed) {
        for (int now = 3600; now < 7 * 3600; now += 300) {
            std::vector<TelvarRecord> rows;
            simrecordindex::addDemoDay(rows, "uid", 1, 1, day, seed, now);
            const QTime from = QTime::fromMSecsSinceStartOfDay((now - 3600) * 1000);
            const QTime to = QTime::fromMSecsSinceStartOfDay(now * 1000);
            const bool whole = std::any_of(rows.begin(), rows.end(), [&](const TelvarRecord &r) {
                const QTime begin = QDateTime::fromString(QString::fromStdString(r.get_begin_time()),
                                                          QStringLiteral("yyyy-MM-dd hh:mm:ss")).time();
                const QTime end = QDateTime::fromString(QString::fromStdString(r.get_end_time()),
                                                        QStringLiteral("yyyy-MM-dd hh:mm:ss")).time();
                return r.get_record_type() == simrecordindex::Continuous && begin <= from && end >= to;
            });
            QVERIFY2(whole, qPrintable(QStringLiteral("channel %1 at %2").arg(seed).arg(to.toString())));
        }
    }
    // A whole past day keeps its gap.
    std::vector<TelvarRecord> past;
    simrecordindex::addDemoDay(past, "uid", 1, 1, day.addDays(-1), 2);
    QVERIFY(std::count_if(past.begin(), past.end(),
                          [](const TelvarRecord &r) { return r.get_record_type() == simrecordindex::Continuous; })
            == 2);
}

QTEST_MAIN(tst_SimRecording)
#include "tst_simrecording.moc"
