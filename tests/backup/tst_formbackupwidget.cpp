// Record downloads against the simulator's record service: requests become
// tasks, at most four download at once, finished tasks move to their tab
// and section, the files hold exactly the range and decode, a restart
// brings paused tasks that continue where they stopped, refused starts free
// their place, and device names never lead a file out of the download folder.

#include "backup/formbackupedwidget.h"
#include "backup/formbackupingwidget.h"
#include "backup/formbackupwidget.h"
#include "backup/readwritebackupxml.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "dm/devicerecords.h"
#include "message/telvarerrorcode.h"
#include "sim/media/simmedia.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#undef signals
#include <gst/gst.h>

#include <memory>

namespace {

// Drives a FormBackupWidget through its download slots and its buttons, then compares four views
// of the result: the task lists and tables, the XML task file, the video files and the simulator's
// media log. One signed-in simulator session, a channel list and a download folder are set up once
// and shared, while each test gets a new window that starts without a task file and with an
// emptied log. Downloads advance while the event loop runs, so tests wait on conditions before
// they read final states. Finished videos are decoded with GStreamer to count their frames. Tests
// that download use time offsets of their own from a common base, because their files stay in the
// shared folder.
constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";

QString timeText(const QDateTime &t)
{
    return t.toString(QLatin1String(kTimeFormat));
}

// What a decoder makes of a finished file.
struct Decoded
{
    bool ok = false;
    int frames = 0;
    // Both times stay at GST_CLOCK_TIME_NONE until a frame arrives. With no frame their difference
    // is 0, so a minimum length check fails instead of passing by accident.
    GstClockTime firstPts = GST_CLOCK_TIME_NONE;
    GstClockTime lastPts = GST_CLOCK_TIME_NONE;
    bool backwards = false; // a frame earlier than the one before
};

// Called on a GStreamer streaming thread for every buffer that reaches the sink. The counters have
// no lock, so decode() must leave them alone until the pipeline has been stopped.
void countFrame(GstElement *, GstBuffer *buffer, GstPad *, gpointer data)
{
    auto *d = static_cast<Decoded *>(data);
    const GstClockTime pts = GST_BUFFER_PTS(buffer);
    // The count is raised at the end, so 0 marks the first frame, which has nothing to be compared
    // with. Two frames with equal times do not count as backwards, only a smaller time does.
    if (d->frames == 0)
        d->firstPts = pts;
    else if (GST_CLOCK_TIME_IS_VALID(d->lastPts) && pts < d->lastPts)
        d->backwards = true;
    d->lastPts = pts;
    ++d->frames;
}

// Demuxes and decodes the whole file as a player would.
Decoded decode(const QString &path)
{
    Decoded d;
    // May run once per decoded file: further calls of gst_init do nothing.
    gst_init(nullptr, nullptr);
    // With sync=false the sink takes frames as fast as they are decoded, so half an hour of video
    // need not take half an hour. The handoff signal is off by default, and without
    // signal-handoffs=true countFrame would never run.
    const QString launch = QStringLiteral("filesrc name=src ! tsdemux ! h264parse ! avdec_h264 ! "
                                          "fakesink name=sink sync=false signal-handoffs=true");
    GstElement *pipeline = gst_parse_launch(launch.toUtf8().constData(), nullptr);
    if (!pipeline)
        return d;
    GstElement *src = gst_bin_get_by_name(GST_BIN(pipeline), "src");
    // The path is set as a property rather than written into the launch text, where blanks or
    // quotes in a folder name would be parsed as syntax.
    g_object_set(src, "location", QFile::encodeName(path).constData(), nullptr);
    gst_object_unref(src);
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    g_signal_connect(sink, "handoff", G_CALLBACK(countFrame), &d);
    gst_object_unref(sink);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    // Waits for the end of the stream or an error, whichever comes first. After 120 seconds
    // without either the message is null and ok becomes false.
    GstMessage *msg = gst_bus_timed_pop_filtered(bus, 120 * GST_SECOND,
                                                 GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    d.ok = msg && GST_MESSAGE_TYPE(msg) == GST_MESSAGE_EOS;
    if (msg)
        gst_message_unref(msg);
    gst_object_unref(bus);
    // GStreamer wants an element in the NULL state before its last reference goes. The change also
    // ends the streaming threads, which write into d through the pointer given to the handoff.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return d;
}

} // namespace

// The fixture, folder and channels live for the whole run, the window for one test. A test that
// needs a restart replaces m_window itself, after which pointers taken from the old window, such
// as its running table, must be fetched again.
class tst_FormBackupWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fiveTasksDownloadFourAtATime();
    void aRestartShowsPausedTasksThatContinueWhereTheyStopped();
    void aRefusedStartFailsTheTaskAndFreesItsPlace();
    void aTaskPausedWhileItsAddressIsAskedDoesNotStart();
    void requestsBecomeOneTaskPerRange();
    void deletingAndClearingRemoveRecordsNotFiles();
    void hostileDeviceNamesStayInsideTheDownloadFolder_data();
    void hostileDeviceNamesStayInsideTheDownloadFolder();

private:
    // The media log's download events: "download <channel>" and "stop <channel>".
    QVector<SimMediaEvent> downloadEvents();
    RecordInfoBySegment segment(const TelvarChannel &channel, const QVector<QPair<QDateTime, QDateTime>> &ranges,
                                int stream = 1) const;
    void tick(ZNTableView *table, const QString &key);
    // Despite its name, task.dir is the path of the video without its suffix. The finished file is
    // dir plus ".ts", and an unfinished one carries a further ".part".
    QString fileOf(const BackupTaskInfo &task) const { return task.dir + QStringLiteral(".ts"); }

    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_downloads;
    // Channels whose device has a name, at least five of them. Tests address them by fixed index,
    // 0 to 4.
    QVector<TelvarChannel> m_channels;
    QDateTime m_base;
    std::unique_ptr<FormBackupWidget> m_window;
};

void tst_FormBackupWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    QVERIFY(m_downloads.isValid());
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    AppConfigFilePath paths = AppConfigHelper::instance()->getFilePathConfig();
    paths.VideoSavePath = m_downloads.path();
    QVERIFY(AppConfigHelper::instance()->setFilePathConfig(paths));
    // Later checks build their expected paths from this folder, so the setting must have taken
    // effect before the first window is made.
    QCOMPARE(BaseHelper::getBackupDir(), m_downloads.path());
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8);
    for (const auto &[device, list] : channels) {
        Q_UNUSED(device)
        for (const TelvarChannel &c : list) {
            // The device name becomes a folder in the path of each download, so channels without
            // one are left out.
            if (!SessionDevices::getDevNameByChannelID(c.get_channel_uid()).isEmpty())
                m_channels << c;
        }
    }
    QVERIFY(m_channels.size() >= 5);
    m_base = QDateTime::currentDateTime().addDays(-1);
    // Yesterday at 10:00:00 keeps every range in the past: the latest one used ends 18600 seconds
    // later, at 15:10. Setting the time also drops the milliseconds, which the text format could
    // not carry, so times survive the trip through text unchanged.
    m_base.setTime(QTime(10, 0, 0));
}

void tst_FormBackupWidget::cleanupTestCase()
{
    // The window is destroyed while the simulator still runs, so downloads it has to stop still
    // have a server to talk to.
    m_window.reset();
    m_fixture.reset();
}

void tst_FormBackupWidget::init()
{
    // A new window loads the tasks it finds in this file, so the file has to go before the window
    // is made, or tasks of the previous test would appear in the lists.
    QFile::remove(ReadWriteBackupXML::defaultFilePath());
    m_fixture->sim().runMedia([](SimMediaService &media) { media.clearEvents(); });
    m_window.reset(new FormBackupWidget);
}

void tst_FormBackupWidget::cleanup()
{
    // The window goes before the faults are lifted. In the other order, a task held back by a
    // refused address could find the way open while the test is being taken down.
    m_window.reset();
    m_fixture->sim().clearFaults();
}

QVector<SimMediaEvent> tst_FormBackupWidget::downloadEvents()
{
    QVector<SimMediaEvent> out;
    // The lambda fills a local vector by reference, so this relies on runMedia returning only
    // after the lambda has run. The events are copied out and stay valid when the log grows or is
    // cleared.
    m_fixture->sim().runMedia([&](SimMediaService &media) {
        for (const SimMediaEvent &e : media.events()) {
            if (e.playType == 2)
                out << e;
        }
    });
    return out;
}

// Packs all ranges of one channel into a single request. An empty list gives a request without
// ranges, which must lead to no task.
RecordInfoBySegment tst_FormBackupWidget::segment(const TelvarChannel &channel,
                                                  const QVector<QPair<QDateTime, QDateTime>> &ranges,
                                                  int stream) const
{
    RecordInfoBySegment s;
    s.setChannelUID(QString::fromStdString(channel.get_channel_uid()));
    s.setStreamID(stream);
    QVector<RecordList> list;
    for (const auto &r : ranges) {
        RecordList range;
        range.strBeginTime = timeText(r.first);
        range.strEndTime = timeText(r.second);
        list << range;
    }
    s.setRecordList(list);
    return s;
}

// Sets the check box in column 0, since the buttons act on ticked rows. A failing QVERIFY here
// leaves only this helper: the test is marked as failed, but its caller carries on with the next
// line.
void tst_FormBackupWidget::tick(ZNTableView *table, const QString &key)
{
    const int row = table->getRowIndexByUUID(key);
    QVERIFY(row >= 0);
    QVERIFY(table->model()->setData(table->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole));
}

void tst_FormBackupWidget::fiveTasksDownloadFourAtATime()
{
    FormBackupingWidget *running = m_window->runningTable();
    QVector<RecordInfoBySegment> request;
    // Each range lasts 30 seconds and starts a minute after the one before, on a channel of its
    // own. For i = 4 it runs from 10:04:00 to 10:04:30.
    for (int i = 0; i < 5; ++i)
        request << segment(m_channels.at(i), {{m_base.addSecs(i * 60), m_base.addSecs(i * 60 + 30)}});
    m_window->slot_download(request);

    // The first four ask their addresses at once and start with the
    // answers; the fifth waits with "0%".
    QCOMPARE(running->tasks().size(), 5);
    // Read before the test hands control back to the event loop, since the count falls as soon as
    // answers are handled.
    QCOMPARE(running->askingCount(), 4);
    const BackupTaskInfo fifth = running->tasks().at(4);
    QCOMPARE(fifth.state, int(BackupWaiting));
    QCOMPARE(fifth.remark, AppLanguageTr::translate("TK_Waiting"));
    m_window->show();
    QCOMPARE(running->table()->getRowCount(), 5);
    QCOMPARE(running->table()->getTableData(running->table()->getRowIndexByUUID(fifth.uuid), 6).text,
             QStringLiteral("0%"));

    // A copy, because the running list empties as tasks finish, while their keys and paths are
    // still needed for the checks below.
    QVector<BackupTaskInfo> requested = running->tasks();
    // Done when the list is empty, each stream's stop has reached the
    // server and the task file has moved each task to its finished section:
    // the last of these may follow the list by a moment.
    QVERIFY(KelvaneTest::waitUntil([&] {
        if (!running->tasks().isEmpty())
            return false;
        const QVector<SimMediaEvent> events = downloadEvents();
        if (std::count_if(events.cbegin(), events.cend(), [](const SimMediaEvent &e) { return e.op == QLatin1String("stop"); })
            < 5)
            return false;
        QVector<BackupTaskInfo> onFile;
        // Reading leaves the list as it was when the file cannot be used, so an empty list alone
        // proves little. The hasRecord checks that follow settle it.
        m_window->taskFile()->readBackupingData(onFile);
        return onFile.isEmpty()
               && std::all_of(requested.cbegin(), requested.cend(), [&](const BackupTaskInfo &t) {
                      return m_window->taskFile()->hasRecord(ReadWriteBackupXML::Finished, t.uuid);
                  });
    }, 120000));

    // Never more than four streams on the server; the fifth after one ended.
    int open = 0, most = 0, downloads = 0;
    bool fifthAfterAStop = false;
    bool stopped = false;
    // Replays the log as a balance, up by one for a download and down by one for a stop. Four
    // downloads, a stop and a fifth download give 1, 2, 3, 4, 3, 4, so the highest value stays at
    // 4 and the balance ends at 0 once all have stopped.
    for (const SimMediaEvent &e : downloadEvents()) {
        if (e.op == QLatin1String("download")) {
            ++downloads;
            most = qMax(most, ++open);
            if (downloads == 5)
                fifthAfterAStop = stopped;
        } else if (e.op == QLatin1String("stop")) {
            --open;
            stopped = true;
        }
    }
    QCOMPARE(downloads, 5);
    // An upper bound and not an equality: a short download may end before the fourth has opened,
    // and then the peak is lower.
    QVERIFY2(most <= FormBackupingWidget::kMaxDownloading, qPrintable(QString::number(most)));
    QVERIFY(fifthAfterAStop);
    QCOMPARE(open, 0);

    // Each moved to the finished tab and section, and its file holds the range.
    FormBackupedWidget *finished = m_window->finishedTable();
    QCOMPARE(finished->tasks().size(), 5);
    QVector<BackupTaskInfo> fileRunning;
    m_window->taskFile()->readBackupingData(fileRunning);
    QVERIFY(fileRunning.isEmpty());
    for (const BackupTaskInfo &task : requested) {
        QVERIFY(m_window->taskFile()->hasRecord(ReadWriteBackupXML::Finished, task.uuid));
        QVERIFY2(QFile::exists(fileOf(task)), qPrintable(fileOf(task)));
        QVERIFY(!QFile::exists(fileOf(task) + QStringLiteral(".part")));
    }
    // Looked up by key, because tasks need not finish in the order they were requested.
    const auto done = std::find_if(finished->tasks().cbegin(), finished->tasks().cend(),
                                   [&](const BackupTaskInfo &t) { return t.uuid == requested.first().uuid; });
    QVERIFY(done != finished->tasks().cend());
    QVERIFY(done->currTime.isEmpty() && done->precent.isEmpty() && done->remark.isEmpty());
    // 30 s of the main stream at 15 frames a second, from the range's start.
    const Decoded d = decode(fileOf(requested.first()));
    QVERIFY(d.ok);
    // 30 seconds at 15 frames make 450 frames, so a single lost or repeated frame fails here.
    QCOMPARE(d.frames, 30 * SimMediaService::frameRate(1));
    QVERIFY(!d.backwards);
    // The first and last of 450 frames lie 449 intervals apart, about 29.93 seconds, which is why
    // the bound is 29 and not 30.
    QVERIFY(d.lastPts - d.firstPts >= 29 * GST_SECOND);
}

void tst_FormBackupWidget::aRestartShowsPausedTasksThatContinueWhereTheyStopped()
{
    // Half an hour of the secondary stream: long enough to pause half way.
    const QDateTime begin = m_base.addSecs(3600);
    const QDateTime end = begin.addSecs(1800);
    m_window->slot_download({segment(m_channels.at(0), {{begin, end}}, 2)});
    FormBackupingWidget *running = m_window->runningTable();
    QCOMPARE(running->tasks().size(), 1);
    const BackupTaskInfo task = running->tasks().first();
    // value(0) yields an empty task when the list is empty, whose percentage reads as 0, so the
    // wait goes on instead of touching a missing element. Five percent of 1800 seconds is 90
    // seconds of video, enough for the saved position to differ from the start.
    QVERIFY(KelvaneTest::waitUntil([&] { return running->tasks().value(0).precent.toInt() >= 5; }, 60000));
    m_window->show();
    tick(running->table(), task.uuid);
    running->findChild<QPushButton *>(QStringLiteral("pushButtonPause"))->click();
    QCOMPARE(running->tasks().first().state, int(BackupPaused));
    QCOMPARE(running->tasks().first().remark, AppLanguageTr::translate("TK_Paused"));

    // The program quits: the downloads stop and what they reached stays in the file.
    m_window.reset();
    QVector<BackupTaskInfo> onDisk;
    {
        // The window and its task file object are gone, so a second reader opens the same path. It
        // sees what really reached the disk and not what some object still holds in memory.
        ReadWriteBackupXML xml(QStringLiteral("BackupConfig"));
        xml.setXMLFilePath(ReadWriteBackupXML::defaultFilePath());
        xml.readBackupingData(onDisk);
    }
    QCOMPARE(onDisk.size(), 1);
    const QDateTime reached = QDateTime::fromString(onDisk.first().currTime, QLatin1String(kTimeFormat));
    // Strictly after the start shows that progress was saved, and strictly before the end that
    // something is left to ask for.
    QVERIFY(reached.isValid() && reached > begin && reached < end);
    QVERIFY(QFile::exists(fileOf(task) + QStringLiteral(".part")));
    // The log is not cleared here, so this count marks where the events of the second session
    // begin.
    const int downloadsBefore = downloadEvents().size();

    // The next login: the task is back, paused, and nothing runs.
    m_window.reset(new FormBackupWidget);
    running = m_window->runningTable();
    QCOMPARE(running->tasks().size(), 1);
    QCOMPARE(running->tasks().first().state, int(BackupPaused));
    QCOMPARE(running->tasks().first().remark, AppLanguageTr::translate("TK_Paused"));
    // Loaded tasks wait for the operator: no download may have been created just by opening the
    // window.
    QCOMPARE(running->manager().operatorCount(), 0);
    m_window->show();
    const int row = running->table()->getRowIndexByUUID(task.uuid);
    QCOMPARE(running->table()->getTableData(row, 5).text, AppLanguageTr::translate("TK_Paused"));

    // Continued, it asks the rest of the range only.
    tick(running->table(), task.uuid);
    running->findChild<QPushButton *>(QStringLiteral("pushButtonContinue"))->click();
    QCOMPARE(running->askingCount(), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return running->tasks().isEmpty(); }, 120000));
    const QVector<SimMediaEvent> events = downloadEvents();
    // The search starts behind the first session's events, as its own download entry would match
    // too. It looks for the operation and not just the next event, because a late stop may come
    // first.
    const auto resumed = std::find_if(events.cbegin() + downloadsBefore, events.cend(),
                                      [](const SimMediaEvent &e) { return e.op == QLatin1String("download"); });
    QVERIFY(resumed != events.cend());
    // The saved text has whole seconds, and the new stream must start at exactly that second. Had
    // the first session reached 11:05:12 of the range starting at 11:00:00, the second would ask
    // for the remaining 1488 seconds.
    QCOMPARE(resumed->position, reached.toSecsSinceEpoch());

    // One file with every frame of the half hour, once, in order.
    const Decoded d = decode(fileOf(task));
    QVERIFY(d.ok);
    // The count covers both sessions. A second missing or doubled where they join would change it
    // by frameRate(2) frames, and an overlap would also show as a step backwards.
    QCOMPARE(d.frames, 1800 * SimMediaService::frameRate(2));
    QVERIFY(!d.backwards);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->taskFile()->hasRecord(ReadWriteBackupXML::Finished, task.uuid), 10000);
}

void tst_FormBackupWidget::aRefusedStartFailsTheTaskAndFreesItsPlace()
{
    // The final 1 limits the fault to one request: the first task is refused, while the second
    // task and the later retry get their addresses.
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, 1});
    m_window->slot_download({segment(m_channels.at(1), {{m_base.addSecs(7200), m_base.addSecs(7220)},
                                                        {m_base.addSecs(7300), m_base.addSecs(7320)}})});
    FormBackupingWidget *running = m_window->runningTable();
    QCOMPARE(running->tasks().size(), 2);
    const QString refusedKey = running->tasks().at(0).uuid;
    QVERIFY(KelvaneTest::waitUntil([&] { return running->askingCount() == 0; }));
    // Copied, since its key and path are still used after the task has left the list.
    const BackupTaskInfo refused = running->findBackupTask(refusedKey);
    QCOMPARE(refused.state, int(BackupFailed));
    const QString text = DAXErrorCodeTranslator::getErrorString(TelvarError::NoRight);
    QCOMPARE(refused.remark, text);
    // The error text stays in the file; the other task downloads.
    QVERIFY(KelvaneTest::waitUntil([&] { return running->tasks().size() == 1; }, 60000));
    // The failed task is the one still listed, yet it must not count as downloading, or it would
    // keep a place from the tasks that wait.
    QCOMPARE(running->getDownloadingCount(), 0);
    // The task file is written a moment after the list changes.
    const auto fileHoldsTheError = [&] {
        // The raw bytes are searched because reading through ReadWriteBackupXML replaces every
        // remark with the paused text. The match needs an error text without characters that XML
        // escapes.
        QFile file(ReadWriteBackupXML::defaultFilePath());
        return file.open(QIODevice::ReadOnly)
               && QString::fromUtf8(file.readAll()).contains(QStringLiteral("<Remark>%1</Remark>").arg(text));
    };
    QVERIFY(KelvaneTest::waitUntil(fileHoldsTheError, 10000));

    // Continued, it downloads.
    m_window->show();
    tick(running->table(), refused.uuid);
    running->findChild<QPushButton *>(QStringLiteral("pushButtonContinue"))->click();
    QVERIFY(KelvaneTest::waitUntil([&] { return running->tasks().isEmpty(); }, 60000));
    QVERIFY(QFile::exists(fileOf(refused)));
}

// The address is asked without waiting; a task paused before the answer
// stays paused, and its place goes to the next once the answer is in.
void tst_FormBackupWidget::aTaskPausedWhileItsAddressIsAskedDoesNotStart()
{
    // The delay holds back one answer, so that the click on Pause falls between the request and
    // its answer.
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::Delay, 800, 1});
    m_window->slot_download({segment(m_channels.at(2), {{m_base.addSecs(9000), m_base.addSecs(9020)}})});
    FormBackupingWidget *running = m_window->runningTable();
    QCOMPARE(running->tasks().size(), 1);
    const QString key = running->tasks().first().uuid;
    QCOMPARE(running->askingCount(), 1);
    // A task whose address is being asked has the same state as one that queues. Only askingCount
    // tells the two apart.
    QCOMPARE(running->tasks().first().state, int(BackupWaiting));
    m_window->show();
    tick(running->table(), key);
    running->findChild<QPushButton *>(QStringLiteral("pushButtonPause"))->click();
    QCOMPARE(running->findBackupTask(key).state, int(BackupPaused));
    QVERIFY(KelvaneTest::waitUntil([&] { return running->askingCount() == 0; }));
    QCOMPARE(running->findBackupTask(key).state, int(BackupPaused));
    QCOMPARE(running->findBackupTask(key).remark, AppLanguageTr::translate("TK_Paused"));
    // The late answer must not have created a download behind the paused row.
    QCOMPARE(running->manager().operatorCount(), 0);
}

void tst_FormBackupWidget::requestsBecomeOneTaskPerRange()
{
    // Nothing downloads here.
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, -1});
    FormBackupingWidget *running = m_window->runningTable();
    const TelvarChannel &c = m_channels.at(2);
    const QDateTime t = m_base.addSecs(10800);
    RecordInfoBySegment unknown = segment(c, {{t, t.addSecs(10)}});
    unknown.setChannelUID(QStringLiteral("no#such#channel"));
    RecordInfoBySegment none = segment(c, {});
    // Two ranges of one channel, the same range twice, an unknown channel, no range.
    m_window->slot_download({segment(c, {{t, t.addSecs(10)}, {t.addSecs(60), t.addSecs(70)}}),
                             segment(c, {{t, t.addSecs(10)}}), unknown, none});
    // Four ranges went in: one is a repeat and one belongs to the unknown channel, which leaves
    // two tasks in the order they were asked.
    QCOMPARE(running->tasks().size(), 2);
    QCOMPARE(running->tasks().at(1).startTime, timeText(t.addSecs(60)));
    // The same range asked again later adds no row and no record.
    m_window->slot_download(QString::fromStdString(c.get_channel_uid()), timeText(t), timeText(t.addSecs(10)), 1);
    QCOMPARE(running->tasks().size(), 2);
    QVector<BackupTaskInfo> onDisk;
    // Read without waiting: the records of new tasks must be in the file by the time slot_download
    // returns.
    m_window->taskFile()->readBackupingData(onDisk);
    QCOMPARE(onDisk.size(), 2);
    // An empty request, or a span that is no range, makes no task.
    m_window->slot_download(QVector<RecordInfoBySegment>());
    m_window->slot_download(QString::fromStdString(c.get_channel_uid()), timeText(t), timeText(t), 1);
    m_window->slot_download(QString::fromStdString(c.get_channel_uid()), QString(), QString(), 1);
    QCOMPARE(running->tasks().size(), 2);
    const BackupTaskInfo &first = running->tasks().first();
    // The key is made of channel, start and end, without the stream, so the same range has one key
    // whichever stream is asked.
    QCOMPARE(first.uuid, BackupTaskInfo::makeKey(first.uid, timeText(t), timeText(t.addSecs(10))));
    QCOMPARE(first.dir.section(QLatin1Char('/'), -1),
             t.toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char('_')
                     + t.addSecs(10).toString(QStringLiteral("yyyyMMddhhmmss")));
    QCOMPARE(first.streamId, QStringLiteral("1"));
    QCOMPARE(first.size, QStringLiteral("0"));
}

void tst_FormBackupWidget::deletingAndClearingRemoveRecordsNotFiles()
{
    const TelvarChannel &c = m_channels.at(4);
    const QDateTime t = m_base.addSecs(14400);
    // A short range that finishes, and a long one deleted while it runs.
    m_window->slot_download({segment(c, {{t, t.addSecs(10)}, {t.addSecs(600), t.addSecs(4200)}}, 2)});
    FormBackupingWidget *running = m_window->runningTable();
    const BackupTaskInfo shortTask = running->tasks().at(0);
    const BackupTaskInfo longTask = running->tasks().at(1);
    m_window->show();
    // Size 1 means that the short range has finished, and progress above 0 that the long one is
    // receiving data. One percent of its 3600 seconds is 36 seconds, so the deletion below meets a
    // running download.
    QVERIFY(KelvaneTest::waitUntil([&] { return running->tasks().size() == 1 && running->tasks().first().precent.toInt() > 0; },
                                   60000));

    // Nothing ticked: nothing happens but a note.
    auto *remove = running->findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
    remove->click();
    QVERIFY(!running->confirmDialog()->isVisible());
    tick(running->table(), longTask.uuid);
    remove->click();
    QVERIFY(KelvaneTest::confirmDialog(running->confirmDialog()));
    QVERIFY(running->tasks().isEmpty());
    QCOMPARE(running->table()->getRowCount(), 0);
    QCOMPARE(running->manager().operatorCount(), 0);
    QVERIFY(!m_window->taskFile()->hasRecord(ReadWriteBackupXML::Running, longTask.uuid));
    // Deleting a task takes its row, its record and its download away, but what was already saved
    // stays on disk under the unfinished name.
    QVERIFY(QFile::exists(fileOf(longTask) + QStringLiteral(".part")));
    // Its stream on the server ended.
    QVERIFY(KelvaneTest::waitUntil(
            [&] {
                int open = 0;
                // Both ranges are counted, so the sum reaches 0 only when the deleted download has
                // its stop in the log as well. That entry can follow the click by a moment.
                for (const SimMediaEvent &e : downloadEvents())
                    open += e.op == QLatin1String("download") ? 1 : e.op == QLatin1String("stop") ? -1 : 0;
                return open == 0;
            },
            10000));

    FormBackupedWidget *finished = m_window->finishedTable();
    QCOMPARE(finished->tasks().size(), 1);
    m_window->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    QCOMPARE(finished->table()->getTableData(0, 4).text, shortTask.dir);
    tick(finished->table(), shortTask.uuid);
    finished->findChild<QPushButton *>(QStringLiteral("pushButtonClear"))->click();
    QVERIFY(KelvaneTest::confirmDialog(finished->confirmDialog()));
    QVERIFY(finished->tasks().isEmpty());
    QCOMPARE(finished->table()->getRowCount(), 0);
    QVERIFY(!m_window->taskFile()->hasRecord(ReadWriteBackupXML::Finished, shortTask.uuid));
    QVERIFY(QFile::exists(fileOf(shortTask)));
}

void tst_FormBackupWidget::hostileDeviceNamesStayInsideTheDownloadFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral(".._x");
    QTest::newRow("only dots") << QStringLiteral("..") << QStringLiteral("_");
    QTest::newRow("absolute") << QStringLiteral("/etc/cron.d") << QStringLiteral("_etc_cron.d");
    // Colon and backslash each turn into an underscore, giving "c__Windows_..", and the dots at
    // the end are dropped. A name of dots alone would end up empty that way, so the row above
    // expects a single underscore.
    QTest::newRow("backslashes and drive") << QStringLiteral("c:\\Windows\\..") << QStringLiteral("c__Windows_");
    QTest::newRow("control characters") << QStringLiteral("Gate\n\t1") << QStringLiteral("Gate__1");
    QTest::newRow("trailing dot and blank") << QStringLiteral("Yard. ") << QStringLiteral("Yard");
    QTest::newRow("very long") << QString(300, QLatin1Char('n')) << QString(100, QLatin1Char('n'));
    QTest::newRow("ordinary") << QStringLiteral("Gate Entrance") << QStringLiteral("Gate Entrance");
}

void tst_FormBackupWidget::hostileDeviceNamesStayInsideTheDownloadFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    // The name rule is checked on its own first, then again through a real request, which shows
    // that the path is built with it.
    QCOMPARE(FormBackupWidget::safeFolderName(name), folder);

    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, TelvarError::NoRight, -1});
    const TelvarChannel &c = m_channels.at(3);
    TelvarDevice *device = SessionDevices::getDevicesById(c.get_device_id());
    QVERIFY(device);
    const std::string before = device->get_device_name();
    // Changes the device of the shared session. The old name is put back right after the request
    // and before the next check, since a failed check leaves the function and would hand the odd
    // name to the following tests.
    device->set_device_name(name.toStdString());
    m_window->slot_download(QString::fromStdString(c.get_channel_uid()), timeText(m_base),
                            timeText(m_base.addSecs(30)), 1);
    device->set_device_name(before);
    const FormBackupingWidget *running = m_window->runningTable();
    QCOMPARE(running->tasks().size(), 1);
    const QString dir = running->tasks().first().dir;
    QCOMPARE(dir, QDir::cleanPath(m_downloads.path()) + QLatin1Char('/') + folder + QLatin1Char('/')
                          + m_base.toString(QStringLiteral("yyyyMMddhhmmss")) + QLatin1Char('_')
                          + m_base.addSecs(30).toString(QStringLiteral("yyyyMMddhhmmss")));
    // cleanPath resolves "." and ".." parts and doubled slashes, so a path it leaves unchanged has
    // none of them.
    QCOMPARE(QDir::cleanPath(dir), dir);
}

QTEST_MAIN(tst_FormBackupWidget)
#include "tst_formbackupwidget.moc"
