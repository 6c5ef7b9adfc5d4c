// The face-recognition live view against the demo simulator: what its show
// loads (default strategies once, the day's faces, the live pushes), which
// notices it takes, the intake's stop and resume, the strip and the card
// flow, and the settings dialog's tabs and refusals.

#include "ai/kit/personopreateselector.h"
#include "ai/live/aipreview.h"
#include "ai/live/previewsettings.h"
#include "ai/live/snapwidget.h"
#include "ai/live/speechconfigwidget.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/ailive/comparelistmodel.h"
#include "clientlib/ailive/comparewidget.h"
#include "clientlib/ailive/intelligentsnapconfigwidget.h"
#include "clientlib/ailive/pictureflow.h"
#include "clientlib/ailive/snapcomparesmessage.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "message/ailivemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/snap.h"
#include "sim/records/snaprecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/buttonclick.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QAbstractItemModelTester>
#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <memory>

using KelvaneTest::clickButton;
using KelvaneTest::clickTab;

namespace {

// Counts the transfer events it is sent.
// The outcomes of one context's picture transfers, counted.
class TransferReceiver : public QObject
{
public:
    // Both tallies are raised solely by the two callbacks that add() hands over. A test reads them
    // right after the call, to see that no outcome came early, and again after the event loop has
    // run, to see that none came twice.
    int finished = 0;
    int failed = 0;

    void add(QList<FileTask::File> files)
    {
        // One call makes one task, however many files it lists, and the tests count outcomes per
        // task: two files in one add() raise a tally by one, not by two.
        FileTask task;
        task.files = files;
        task.reuse = true;
        // The callbacks hold a plain pointer to this object, so it is also passed as the context
        // of the request. transferEndsEveryTaskOnce() deletes a receiver before its outcome is
        // due; without the context tie the callback would write into freed memory.
        FileRequest::download(
                task, this, [this] { ++finished; }, [this](const FileRequestError &) { ++failed; });
    }
};

// One row of intake input. The defaults describe a stranger: a face on a previewed channel, from
// data source 1, with no archive entry. Tests fill it by position, as in NoticeCase{true, 1, 0,
// {5}}, so swapping or inserting fields would change the meaning of those cases while they still
// compile.
struct NoticeCase
{
    // False makes notice() use the fixed channel "ipc-001#1" in place of the page's first preview
    // channel; the filter rows count on that channel not being previewed.
    bool previewChannel = true;
    int dataSource = 1;
    int targetType = 0;
    std::vector<int> archives; // ids; -99999 for an unmatched entry
};

// A button of a strip card's bar, which shows while the pointer is on the
// card; null when the card does not show it.
QToolButton *liveButton(Piclab *card, const char *name)
{
    // Callers pass the result of cardAt() straight in and check the returned button, so a null
    // card ends as a failed check in the test and not as a crash here.
    if (!card)
        return nullptr;
    // sendEvent() delivers the event before it returns, so the card has reacted by the time the
    // button is looked up. isVisible() also needs every parent to be shown, which is why the tests
    // call show() on the strip or page first. The enter event has an effect of its own: the strip
    // holds still afterwards.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(card, &enter);
    auto *button = card->findChild<QToolButton *>(QLatin1String(name));
    return button && button->isVisible() ? button : nullptr;
}

} // namespace

// QFETCH and addColumn carry the case inside a QVariant, which needs this declaration. It has to
// stand at global scope, outside the unnamed namespace, and before the first use of the type in a
// column.
Q_DECLARE_METATYPE(NoticeCase)

class tst_AIPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the slots in the order they are declared, and this one creates m_page, which
    // most later slots use. Moved further down, it would leave them with a null page.
    void showLoadsStrategiesHistoryAndLive();
    void intakeFilter_data();
    void intakeFilter();
    void strangersFollowTheFirstStrategy();
    void refreshConnectedOnceAfterRepeatedStops();
    void comparisonShownOnce();
    void flowCapAndTimers();
    void stripCapAndProcessedAlarms();
    void stripPausesForAddUntilClosed();
    void stripFollowsAgainWhenTheCardUnderThePointerGoes();
    void openingPlaysItsChannels();
    void faceOpensTheFaceSearch();
    void transferEndsEveryTaskOnce();
    void deviceChangesKeepFourChannelsOnce();
    void recognisedFaceIsSpokenWithSmallBacklog();
    void settingsTabs();
    void channelFilter();
    void releasedPageTakesNothing();
    // Last: it signs in again.
    void comparisonsDoNotWaitForTheServers();

private:
    // Builds on the current m_page, so the page must exist before a case is turned into a notice.
    TelvarCompareNotifyMessage notice(const NoticeCase &c) const;
    int control(int rate);
    SnapComparesMessage record(const QString &picture) const;

    std::unique_ptr<SimFixture> m_fixture;
    // Shared by the slots from the first test on, together with its state: strategies, chosen
    // channels, rows and running downloads. Tests therefore compare with a count taken at their
    // start, and put back what they change when a later slot relies on it.
    std::unique_ptr<AIPreview> m_page;
    QTemporaryDir m_pictures;
    // Path of a picture that really loads. It stands for snaps and archive faces alike, and for
    // the source of the files copied into the simulator's data directory.
    QString m_face;
    // Login used for requests that go to the simulator directly, past the page, such as control()
    // and the strategy changes.
    int m_handle = 0;
};

void tst_AIPreview::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_handle = m_fixture->login();
    QVERIFY(m_handle >= 1);
    m_face = m_pictures.filePath(QStringLiteral("face.jpg"));
    // One flat colour is enough, since no test looks at the content; the file just has to decode
    // as an image. The counterpart is "none.jpg", a path in the same directory at which no file is
    // written.
    QImage face(160, 200, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    QVERIFY(face.save(m_face));
    // Comparisons are held back until the analysis servers are known, as the last test shows.
    // Waiting here lets the earlier tests expect a download to be pending as soon as a notice has
    // been taken.
    QVERIFY2(m_fixture->waitForAnalysisServers(), qPrintable(m_fixture->error()));
}

void tst_AIPreview::cleanupTestCase()
{
    // The pushes are stopped first, then the page is released while the session still exists, and
    // the logins and the simulator go last. The page pointer is tested because a failed start
    // leaves it null.
    control(0);
    if (m_page)
        m_page->releaseResource();
    m_page.reset();
    m_fixture->logoutAll();
    m_fixture.reset();
}

// Sets how fast the simulator pushes live comparisons: the first test sends 20 to get them and 0
// to end them. The call waits for the response and returns the SDK's result, where 0 is success.
int tst_AIPreview::control(int rate)
{
    TelvarSimControlRequestMessage req;
    req.action = "live_compare";
    req.value = rate;
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_handle, req, resp);
}

// Turns a case into the message the page would receive. The snap picture does not exist on the
// server, so a queued download ends by failing and the pending count falls back without adding a
// file. Tests that need a real picture overwrite the two paths afterwards.
TelvarCompareNotifyMessage tst_AIPreview::notice(const NoticeCase &c) const
{
    TelvarCompareNotifyMessage n;
    n.data_source = c.dataSource;
    TelvarSnapTargetSource &s = n.snap_target;
    s.server_uid = "iau-1";
    s.snap_url = "snaps/none.jpg";
    // value(0) gives an empty string when the page has no channels, where first() would not be
    // allowed.
    s.channel_uid = c.previewChannel ? m_page->previewChannelUids().value(0).toStdString() : "ipc-001#1";
    s.device_type = 14;
    s.set_target_type(c.targetType);
    s.set_compare_flag(1);
    for (const int id : c.archives) {
        TelvarArchiveCompareInfo a;
        a.archive_id = id;
        a.archive_group_id = 1;
        // The unmatched entry goes without a picture path. For {5, 6, -99999} the message holds
        // three entries, of which the first two name a face picture.
        a.archive_image_url = id == -99999 ? "" : "faces/none.jpg";
        n.list_archive.push_back(a);
    }
    return n;
}

// Uses one local picture for both sides of the comparison, so a good path gives a record that
// loads and a wrong path one whose snap and archive face are both missing.
SnapComparesMessage tst_AIPreview::record(const QString &picture) const
{
    SnapComparesMessage r;
    r.snapTarget.source.snap_url = picture.toStdString();
    r.snapTarget.source.snap_time = "2026-12-19 08:30:00";
    r.snapTarget.source.set_compare_flag(1);
    r.compareInfo.archive_image_url = picture.toStdString();
    return r;
}

void tst_AIPreview::showLoadsStrategiesHistoryAndLive()
{
    // Just after midnight the demo's day has no faces yet: each camera's
    // newest face comes again, a second ago.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &faces = store.table<SimFaceSnap>(simcollection::kFaceSnap);
        std::map<std::string, SimFaceSnap> newest;
        // The times are text of the form yyyy-MM-dd hh:mm:ss, for which the order of the strings
        // is the order in time. The map keeps one row per camera, replaced whenever a later face
        // of that camera turns up.
        faces.forEach([&](const SimFaceSnap &f) {
            SimFaceSnap &n = newest[f.get_info().get_channel_uid()];
            if (f.get_info().get_snap_time() > n.get_info().get_snap_time())
                n = f;
        });
        const std::string now =
                QDateTime::currentDateTime().addSecs(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        // The new rows go in after the walk has ended, so the table does not grow while forEach
        // runs over it.
        for (auto &entry : newest) {
            SimFaceSnap again = entry.second;
            // The copy must not carry the id of the row it was taken from, so it goes in with the
            // id unset as a row of its own.
            again.id = telvar::kUnsetInt;
            again.info.snap_time = now;
            QVERIFY(faces.insert(again) > 0);
        }
    });
    m_page.reset(new AIPreview);
    // The spy is attached before loading starts. wait() accepts just a signal that comes after it
    // was called, so the test also needs loadFinished to arrive through the event loop and not
    // from inside doAfterWidgetShow().
    QSignalSpy loaded(m_page.get(), &AIPreview::loadFinished);
    m_page->show();
    m_page->doAfterWidgetShow();
    QVERIFY(loaded.wait(20000));
    // Two defaults for a user without strategies.
    QCOMPARE(int(m_page->voiceStrategies().size()), 2);
    QVERIFY(!m_page->allChannels());
    QVERIFY(!m_page->previewChannelUids().isEmpty());
    QVERIFY(m_page->previewChannelUids().size() <= AIPreview::kMaxChannels);
    // From here to the end of the test the tester watches each change of the model, and Fatal
    // aborts the run at the first inconsistent one. It is attached before rows are awaited, so
    // that insertions are covered too.
    QAbstractItemModelTester tester(m_page->compareWidget()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The day's earlier faces, at once.
    QTRY_VERIFY_WITH_TIMEOUT(m_page->compareWidget()->model()->rowCount() > 0, 20000);
    const int before = m_page->compareWidget()->model()->rowCount();
    QSignalSpy shown(m_page.get(), &AIPreview::compareShown);
    QCOMPARE(control(20), 0);
    QTRY_VERIFY_WITH_TIMEOUT(shown.count() >= 3, 20000);
    // Later tests count pending downloads exactly, and a push arriving on its own would spoil
    // those counts, so the stream has to be off when this test ends.
    QCOMPARE(control(0), 0);
    // The model keeps a limited number of rows. Starting with 4, three shown comparisons must give
    // at least 7, but a model already at its maximum stays there, hence the smaller of the two.
    // More rows are accepted, since further pushes can arrive before the stream stops.
    QVERIFY(m_page->compareWidget()->model()->rowCount() >= std::min(before + 3, CompareListModel::kDefaultMaxRows));

    // A second page finds the strategies: no more defaults.
    AIPreview second;
    QSignalSpy secondLoaded(&second, &AIPreview::loadFinished);
    second.doAfterWidgetShow();
    QVERIFY(secondLoaded.wait(20000));
    QCOMPARE(int(second.voiceStrategies().size()), 2);
    // The server is asked as well as the page: had the second page stored defaults again, the list
    // here would be longer than 2 whatever the page itself holds.
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage req;
    TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, req, resp), 0);
    QCOMPARE(int(resp.get_strategies().size()), 2);
    second.releaseResource();
}

// The second column is the number of downloads one notice must add. The rows vary one property at
// a time from the default case, so a failing row points at the check concerned. Both recorder rows
// show that the data source does not override the channel choice.
void tst_AIPreview::intakeFilter_data()
{
    QTest::addColumn<NoticeCase>("c");
    QTest::addColumn<int>("queued");
    QTest::newRow("stranger of a preview channel") << NoticeCase{} << 1;
    QTest::newRow("channel not previewed") << NoticeCase{false} << 0;
    QTest::newRow("recorder source, channel not previewed") << NoticeCase{false, 2} << 0;
    QTest::newRow("recorder source, previewed channel") << NoticeCase{true, 2} << 1;
    QTest::newRow("vehicle target") << NoticeCase{true, 1, 3} << 0;
    // Three entries give three tasks, the unmatched one included, because strangers are shown at
    // this point. The next test turns them off and sees the unmatched entry drop out.
    QTest::newRow("one download per archive") << NoticeCase{true, 1, 0, {5, 6, -99999}} << 3;
}

void tst_AIPreview::intakeFilter()
{
    QFETCH(NoticeCase, c);
    QFETCH(int, queued);
    QVERIFY(m_page);
    // The difference is checked, not the total, as the shared page may still have older downloads
    // running. No event loop runs between the two readings, so no task can end in between and hide
    // a queued one. The final wait uses <= because older tasks may end as well.
    const int before = m_page->pendingDownloads();
    m_page->slotCompareNotifyReceived({notice(c)}, c.dataSource);
    QCOMPARE(m_page->pendingDownloads() - before, queued);
    // Each queued task ends (the pictures do not exist): every record freed.
    QTRY_VERIFY(m_page->pendingDownloads() <= before);
}

// Changes the first strategy on the server and lets the page read it again. With show_stranger at
// 1 a face without an archive match is dropped; with 2 it is taken.
void tst_AIPreview::strangersFollowTheFirstStrategy()
{
    auto first = m_page->voiceStrategies().front();
    first.show_stranger = 1;
    TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage set;
    set.setVoiceBroadcastStrategy(first);
    TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, set, setResp), 0);
    m_page->slotPreviewParmChanged();
    // The list is read anew after slotPreviewParmChanged(), so it may be empty for a while.
    // Testing that first keeps front() from being called on an empty vector while QTRY_VERIFY
    // polls.
    QTRY_VERIFY(!m_page->voiceStrategies().empty() && m_page->voiceStrategies().front().get_show_stranger() == 1);
    const int before = m_page->pendingDownloads();
    m_page->slotCompareNotifyReceived({notice(NoticeCase{})}, 1);
    QCOMPARE(m_page->pendingDownloads(), before);
    // Of the two entries, archive 5 is taken and the unmatched one is left out, so one download is
    // added where the same notice would add two with strangers shown.
    m_page->slotCompareNotifyReceived({notice(NoticeCase{true, 1, 0, {5, -99999}})}, 1);
    QCOMPARE(m_page->pendingDownloads() - before, 1);
    QTRY_VERIFY(m_page->pendingDownloads() <= before);
    // Put back to 2, and awaited on the page, because the tests that follow send a stranger's
    // notice and expect it to be queued.
    first.show_stranger = 2;
    set.setVoiceBroadcastStrategy(first);
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, set, setResp), 0);
    m_page->slotPreviewParmChanged();
    QTRY_VERIFY(!m_page->voiceStrategies().empty() && m_page->voiceStrategies().front().get_show_stranger() == 2);
}

void tst_AIPreview::refreshConnectedOnceAfterRepeatedStops()
{
    const TelvarCompareNotifyMessageList list{notice(NoticeCase{})};
    // Stop and resume are both called twice on purpose. One notice afterwards must add one
    // download; a connection made twice would deliver the signal twice and add two.
    m_page->slotStopRefresh();
    m_page->slotStopRefresh();
    const int before = m_page->pendingDownloads();
    // Sent through the manager's signal and not by calling the slot, since the connection between
    // the two is what is tested here.
    Q_EMIT DAXClientAILiveManager::instance()->signalCompareNotifyReceived(list, 1);
    QCOMPARE(m_page->pendingDownloads(), before);
    // A text is planted so that the check after slotRefresh() proves the resume cleared the label,
    // and not that it was empty anyway.
    m_page->snapWidget()->infoLabel()->setText(QStringLiteral("paused"));
    m_page->slotRefresh();
    m_page->slotRefresh();
    QVERIFY(m_page->snapWidget()->infoLabel()->text().isEmpty());
    Q_EMIT DAXClientAILiveManager::instance()->signalCompareNotifyReceived(list, 1);
    QCOMPARE(m_page->pendingDownloads() - before, 1);
    QTRY_VERIFY(m_page->pendingDownloads() <= before);
    // The strip's check box drives the same switch.
    auto *box = m_page->snapWidget()->findChild<QCheckBox *>(QStringLiteral("stopRefreshCheckBox"));
    box->setChecked(true);
    QVERIFY(!m_page->isRefreshing());
    box->setChecked(false);
    QVERIFY(m_page->isRefreshing());
}

void tst_AIPreview::comparisonShownOnce()
{
    CompareListModel *model = m_page->compareWidget()->model();
    const int rows = model->rowCount();
    // Both pictures on the server, not in the cache yet.
    static int run = 0;
    // The counter gives each run in one process a name of its own, so a row or cached picture left
    // by an earlier run cannot be taken for the new one.
    const QString name = QStringLiteral("once%1.jpg").arg(++run);
    for (const QString &folder : {QStringLiteral("snaps"), QStringLiteral("faces")}) {
        const QString server = m_fixture->dataDir() + QStringLiteral("/files/") + folder + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(server).absolutePath());
        // QFile::copy() refuses to overwrite an existing file, so a leftover from an earlier run
        // has to go first.
        QFile::remove(server);
        QVERIFY(QFile::copy(m_face, server));
    }
    const QString snapLocal = SnapCache::localPath(QStringLiteral("snaps/") + name);
    QFile::remove(snapLocal);
    QFile::remove(SnapCache::localPath(QStringLiteral("faces/") + name));
    TelvarCompareNotifyMessage n = notice(NoticeCase{true, 1, 0, {5}});
    n.snap_target.snap_url = QString(QStringLiteral("snaps/") + name).toStdString();
    n.list_archive.front().archive_image_url = QString(QStringLiteral("faces/") + name).toStdString();
    const int before = m_page->pendingDownloads();
    m_page->slotCompareNotifyReceived({n}, 1);
    // One archive entry is one pending task, although the task brings two pictures, the snap and
    // the face.
    QCOMPARE(m_page->pendingDownloads() - before, 1);
    // The pair's pictures end once: shown once.
    QTRY_COMPARE(model->rowCount(), std::min(rows + 1, model->maxRows()));
    QTRY_VERIFY(m_page->pendingDownloads() <= before);
    // QTRY_COMPARE stops at the first match and would miss a second row that follows. Running the
    // pending events and comparing once more catches a pair shown twice. With 5 rows before and
    // room left, both readings must be 6.
    QCoreApplication::processEvents();
    QCOMPARE(model->rowCount(), std::min(rows + 1, model->maxRows()));
    QCOMPARE(model->index(0).data(CompareListModel::SnapPathRole).toString(), snapLocal);
}

void tst_AIPreview::flowCapAndTimers()
{
    PictureFlow *flow = m_page->pictureFlow();
    QVERIFY(flow);
    // Earlier comparisons may have put cards into the flow of the shared page, so it is emptied
    // before the cards are counted.
    m_page->slot_clearPictrueFlow();
    std::vector<QImage> added;
    // Six cards are offered and the flow must keep kFlowCards of them. Each card given here loads,
    // so the count shows the cap and not a failed picture.
    for (int i = 0; i < 6; ++i) {
        SnapComparesMessage r = record(m_face);
        m_page->addPictureFlowCard(&r);
    }
    QCOMPARE(flow->slideCount(), AIPreview::kFlowCards);
    QCOMPARE(flow->centerIndex(), 1);
    QVERIFY(m_page->flowSlideTimer()->isActive());
    QCOMPARE(m_page->flowSlideTimer()->interval(), AIPreview::kFlowSlideMs);
    QVERIFY(m_page->flowClearTimer()->isActive());
    QCOMPARE(m_page->flowClearTimer()->interval(), AIPreview::kFlowClearMs);
    QCOMPARE(flow->slide(0).text(QStringLiteral("bordeImage")), QStringLiteral(":/images/home/charts/ai/card_border.png"));
    // A face the cache cannot load changes neither the flow nor the timers.
    m_page->flowClearTimer()->stop();
    SnapComparesMessage missing = record(m_pictures.filePath(QStringLiteral("none.jpg")));
    m_page->addPictureFlowCard(&missing);
    QCOMPARE(flow->slideCount(), AIPreview::kFlowCards);
    QVERIFY(!m_page->flowClearTimer()->isActive());
    m_page->slot_clearPictrueFlow();
    QCOMPARE(flow->slideCount(), 0);
    // Fever needs both the flag and the state here. The card's frame is read from the slide's text
    // entry, whose key is spelled "bordeImage" in the code and has to be matched letter by letter.
    SnapComparesMessage fever = record(m_face);
    fever.snapTarget.source.temperature_flag = 1;
    fever.snapTarget.source.temperature_state = 1;
    m_page->addPictureFlowCard(&fever);
    QCOMPARE(flow->slideCount(), 1);
    QCOMPARE(flow->slide(0).text(QStringLiteral("bordeImage")),
             QStringLiteral(":/images/home/charts/ai/card_alarm_border.png"));
    m_page->slot_clearPictrueFlow();
}

void tst_AIPreview::stripCapAndProcessedAlarms()
{
    SnapWidget strip;
    TelvarArchiveCompareInfo none;
    // Ids 1 to kMaxCards + 1 go in, one more than fits. Each new card takes row 0, so the highest
    // id ends on top, id 1 is pushed out and id 2 is left in the last row.
    for (int alarm = 1; alarm <= SnapWidget::kMaxCards + 1; ++alarm) {
        TelvarSnapTargetSource s;
        s.alarm_id = alarm;
        s.temperature_flag = 1;
        s.temperature = 38.0;
        strip.appendPersonInfo(m_face, s, none);
    }
    QCOMPARE(strip.listWidget()->count(), SnapWidget::kMaxCards);
    // Reads the alarm id back from the source stored on the card as a dynamic property. A name
    // that differs by one letter from the card's own would give an invalid value and so a default
    // source.
    const auto alarmAt = [&](int row) {
        return strip.cardAt(row)->property("snapFaceSouce").value<TelvarSnapTargetSource>().get_alarm_id();
    };
    // The newest first; the first one fell off.
    QCOMPARE(alarmAt(0), SnapWidget::kMaxCards + 1);
    QCOMPARE(alarmAt(SnapWidget::kMaxCards - 1), 2);
    QCOMPARE(strip.cardAt(0)->getType(), 8);
    // A picture that does not load makes no card.
    strip.appendPersonInfo(m_pictures.filePath(QStringLiteral("none.jpg")), TelvarSnapTargetSource(), none);
    QCOMPARE(strip.listWidget()->count(), SnapWidget::kMaxCards);
    // Two adjacent processed alarms both go; an unknown one removes nothing.
    TelvarSnapTargetSource a, b, unknown;
    // The strip holds ids 31 down to 2 here, so 31 and 30 are rows 0 and 1 and 29 must come up on
    // top. These literals depend on kMaxCards being 30. Two neighbours are used because a loop
    // that removes a row and then steps on would skip the second.
    a.alarm_id = 31;
    b.alarm_id = 30;
    unknown.alarm_id = 999;
    strip.slotOverTempAlarmProcessFinished({a, b, unknown});
    QCOMPARE(strip.listWidget()->count(), SnapWidget::kMaxCards - 2);
    QCOMPARE(alarmAt(0), 29);
    // Through the page: the client's announcement of processed alarms.
    TelvarSnapTargetSource fever;
    fever.alarm_id = 4711;
    fever.temperature_flag = 1;
    fever.temperature_state = 1;
    fever.temperature_valid = true;
    m_page->snapWidget()->appendPersonInfo(m_face, fever, none);
    // Counted after the card went in, not before: on a full strip an insertion pushes an old card
    // out and leaves the count as it was.
    const int count = m_page->snapWidget()->listWidget()->count();
    Q_EMIT DAXClientAIAlarmManager::instance()->signalProcessOverTemperatureAlarm({4711});
    QCOMPARE(m_page->snapWidget()->listWidget()->count(), count - 1);
}

void tst_AIPreview::stripPausesForAddUntilClosed()
{
    SnapWidget strip;
    strip.show();
    TelvarSnapTargetSource s;
    strip.appendPersonInfo(m_face, s, TelvarArchiveCompareInfo());
    QCOMPARE(strip.cardAt(0)->getType(), 6);
    QToolButton *add = liveButton(strip.cardAt(0), "toolButtonLiveAdd");
    QVERIFY(add);
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(!strip.isRefreshing());
    // Offered while the menu is open, this face is dropped and not kept for later: after the
    // resume one more face brings the count to 2, not 3.
    strip.appendPersonInfo(m_face, s, TelvarArchiveCompareInfo());
    QCOMPARE(strip.listWidget()->count(), 1);
    // The person menu opened; closing it (nothing chosen) resumes the strip.
    QMenu *menu = PersonOpreateSelector::instance()->menu();
    QVERIFY(menu);
    menu->close();
    // Polled, so that the resume may also reach the strip through the event loop after the menu
    // has closed.
    QTRY_VERIFY(strip.isRefreshing());
    strip.appendPersonInfo(m_face, s, TelvarArchiveCompareInfo());
    QCOMPARE(strip.listWidget()->count(), 2);
}

void tst_AIPreview::stripFollowsAgainWhenTheCardUnderThePointerGoes()
{
    SnapWidget strip;
    strip.show();
    TelvarSnapTargetSource fever;
    fever.alarm_id = 77;
    fever.temperature_flag = 1;
    fever.temperature = 38.2;
    strip.appendPersonInfo(m_face, fever, TelvarArchiveCompareInfo());
    // The pointer rests on the card: the strip holds still.
    QVERIFY(liveButton(strip.cardAt(0), "toolButtonLiveAdd"));
    QVERIFY(!strip.isRefreshing());
    TelvarSnapTargetSource next;
    strip.appendPersonInfo(m_face, next, TelvarArchiveCompareInfo());
    QCOMPARE(strip.listWidget()->count(), 1);
    // Its alarm is processed (from its own bar, or elsewhere): the card
    // goes from under the pointer, and new faces come in again.
    strip.slotOverTempAlarmProcessFinished({fever});
    QCOMPARE(strip.listWidget()->count(), 0);
    QVERIFY(strip.isRefreshing());
    strip.appendPersonInfo(m_face, next, TelvarArchiveCompareInfo());
    QCOMPARE(strip.listWidget()->count(), 1);
}

void tst_AIPreview::openingPlaysItsChannels()
{
    // Nothing saved: the page plays the channels whose faces it shows, one
    // a window, without a camera being double-clicked.
    SavedPreviews::set(FunctionFaceRecognition, 0, PREVIEWCONFIGPARAM());
    AIPreview page;
    page.resize(1400, 900);
    page.show();
    page.doAfterWidgetShow();
    QVector<int> expected;
    for (const QString &uid : page.previewChannelUids()) {
        const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
        QVERIFY(channel);
        // A channel is expected in a window only when its device is found and has state 1.
        // Channels of other devices are passed over and leave no gap, so the expected list may be
        // shorter than the page's own.
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        if (device && device->get_device_state() == 1)
            expected.append(channel->get_id());
    }
    QVERIFY(!expected.isEmpty());
    // Windows are numbered from 1 and the list from 0: expected.at(0) belongs in window 1.
    for (int w = 0; w < expected.size(); ++w)
        QTRY_COMPARE_WITH_TIMEOUT(page.player()->channelOfWnd(w + 1), expected.at(w), 20000);
    QCOMPARE(page.getCurLayoutMode(), QString::number(FormPlayer::modeForWindowCount(expected.size())));
    page.releaseResource();

    // A saved layout is replayed instead, once.
    PREVIEWCONFIGPARAM saved;
    saved.uuid = QStringLiteral("-3");
    saved.layoutId = QStringLiteral("-1");
    saved.layoutMode = QString::number(FormPlayer::modeForWindowCount(9));
    // The pair is channel, then window. Window 7 of a nine-window layout is used because the
    // default filling starts at window 1, so the channel can be there only through the replay.
    saved.layoutInfo = {qMakePair(expected.first(), 7)};
    SavedPreviews::set(FunctionFaceRecognition, 0, saved);
    AIPreview restored;
    restored.resize(1400, 900);
    restored.show();
    restored.doAfterWidgetShow();
    QTRY_COMPARE_WITH_TIMEOUT(restored.player()->channelOfWnd(7), expected.first(), 20000);
    QCOMPARE(restored.getCurLayoutMode(), saved.layoutMode);
    const QVector<QPair<int, int>> replayed{qMakePair(expected.first(), 7)};
    QCOMPARE(restored.getCurrLayoutList(), replayed);
    // The replay uses the saved entry up: its layout id is empty afterwards, so a page opened
    // later does not find it again.
    QVERIFY(SavedPreviews::get(FunctionFaceRecognition, 0).layoutId.isEmpty());
    restored.releaseResource();
}

void tst_AIPreview::faceOpensTheFaceSearch()
{
    QSignalSpy go(m_page.get(), &BaseWidget::gotoFunctionCard);
    TelvarSnapTargetSource s;
    m_page->snapWidget()->appendPersonInfo(m_face, s, TelvarArchiveCompareInfo());
    QToolButton *search = liveButton(m_page->snapWidget()->cardAt(0), "toolButtonLiveSearch");
    QVERIFY(search);
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(go.count(), 1);
    QCOMPARE(go.at(0).at(0).value<FunctionWidget>(), FunctionFaceSearch);
    // The search receives the local path of the card's picture, the same one the card was made
    // from.
    QCOMPARE(go.at(0).at(1).value<ParamMap>().value(QStringLiteral("url")), m_face);
}

void tst_AIPreview::transferEndsEveryTaskOnce()
{
    const QString placeholder = QStringLiteral(":/images/home/charts/ai/image_nodate.png");
    TransferReceiver resources, cached, refused;
    // Nothing to fetch (a resource, a file already there): one outcome,
    // after the call returned.
    resources.add({{placeholder, placeholder}, {placeholder, placeholder}});
    cached.add({{m_face, QStringLiteral("snaps/x.jpg")}, {placeholder, placeholder}});
    // Read before the event loop has run, so an outcome delivered from inside download() would
    // show up here as more than 0.
    QCOMPARE(resources.finished + cached.finished, 0);
    // A path the cache refused fails the task, once.
    refused.add({{QString(), QStringLiteral("../../etc/passwd")}, {placeholder, placeholder}});
    // A receiver gone before the outcome gets nothing.
    auto orphan = std::make_unique<TransferReceiver>();
    orphan->add({{placeholder, placeholder}});
    orphan.reset();
    // Waits for the three outcomes together, then handles what is still queued and checks each
    // tally alone. A task that ended twice would show 2, and one that ended the wrong way appears
    // in the last sum.
    QTRY_COMPARE(resources.finished + cached.finished + refused.failed, 3);
    QCoreApplication::processEvents();
    QCOMPARE(resources.finished, 1);
    QCOMPARE(cached.finished, 1);
    QCOMPARE(refused.failed, 1);
    QCOMPARE(resources.failed + cached.failed + refused.finished, 0);
    // Two tasks of one missing file: the second waits for the first's fetch,
    // and both end failed once.
    TransferReceiver first, second;
    const QString local = SnapCache::localPath(QStringLiteral("snaps/missing_twice.jpg"));
    QFile::remove(local);
    first.add({{local, QStringLiteral("snaps/missing_twice.jpg")}});
    second.add({{local, QStringLiteral("snaps/missing_twice.jpg")}});
    QTRY_COMPARE(first.failed + second.failed, 2);
    QCoreApplication::processEvents();
    QCOMPARE(first.finished + second.finished, 0);
    // A failed fetch must leave no file behind. The cache counts a file that is there as nothing
    // to fetch, so an empty or partial one would pass for the picture next time.
    QVERIFY(!QFile::exists(local));
}

void tst_AIPreview::deviceChangesKeepFourChannelsOnce()
{
    const QStringList before = m_page->previewChannelUids();
    QCOMPARE(before.size(), AIPreview::kMaxChannels);
    const TelvarChannel *listed = SessionDevices::getChannelByUid(before.first());
    QVERIFY(listed);
    // A copy is taken, so the same device can be announced again after it has been removed from
    // the page.
    TelvarDevice device = *SessionDevices::getDevicesById(listed->get_device_id());
    // Added again while four are listed: nothing changes.
    m_page->slot_deviceInfoChanged(device, TelvarOperatorType(0));
    QCOMPARE(m_page->previewChannelUids(), before);
    // Operator type 2 is no change of the list.
    m_page->slot_deviceInfoChanged(device, TelvarOperatorType(2));
    QCOMPARE(m_page->previewChannelUids(), before);
    // Type 1 takes the device's channels off the list. It falls by exactly one here, so this
    // device supplies a single one of the listed channels.
    m_page->slot_deviceInfoChanged(device, TelvarOperatorType(1));
    QCOMPARE(m_page->previewChannelUids().size(), AIPreview::kMaxChannels - 1);
    QVERIFY(!m_page->previewChannelUids().contains(before.first()));
    // Added twice: listed once.
    m_page->slot_deviceInfoChanged(device, TelvarOperatorType(0));
    m_page->slot_deviceInfoChanged(device, TelvarOperatorType(3));
    QCOMPARE(m_page->previewChannelUids().size(), AIPreview::kMaxChannels);
    QCOMPARE(m_page->previewChannelUids().count(before.first()), 1);
}

void tst_AIPreview::recognisedFaceIsSpokenWithSmallBacklog()
{
    SpeechHelper::instance()->resetSpeech();
    QSignalSpy spoken(SpeechHelper::instance(), &SpeechHelper::speechAdded);
    // The last strategy is the registered one, whose groups the spoken face must belong to; the
    // first is the strangers' strategy.
    const int group = m_page->voiceStrategies().back().get_personGroupIds().front();
    for (int i = 0; i < 6; ++i)
        m_page->slot_FaceRecognitionSuccess(QStringLiteral("Ada %1").arg(i), QString(), 0, QStringLiteral("08:30:00"),
                                            group, 1);
    // The registered strategy says the name.
    QCOMPARE(spoken.count(), 6);
    QCOMPARE(spoken.at(0).at(0).toString(), QStringLiteral("Ada 0"));
    // All six names were added, but those still waiting are limited, so older ones give way to
    // newer. The speech engine may have taken names already, even every one, so the last entry is
    // checked only when there is one. It must then be the newest, "Ada 5".
    QVERIFY(SpeechHelper::instance()->pendingSpeech().size() <= AIPreview::kSpeechBacklog);
    if (!SpeechHelper::instance()->pendingSpeech().isEmpty())
        QCOMPARE(SpeechHelper::instance()->pendingSpeech().last(), QStringLiteral("Ada 5"));
    // A time of another form says nothing.
    m_page->slot_FaceRecognitionSuccess(QStringLiteral("Ada"), QString(), 0, QStringLiteral("8:30:00"), group, 1);
    QCOMPARE(spoken.count(), 6);
    SpeechHelper::instance()->resetSpeech();
}

void tst_AIPreview::settingsTabs()
{
    QVERIFY(clickButton(m_page.get(), "pushButtonConfig"));
    PreviewSettings *dialog = m_page->settingsDialog();
    QVERIFY(dialog && dialog->isVisible());
    QSignalSpy loaded(dialog, &PreviewSettings::loaded);
    // The load may be over before the wait begins, in which case wait() runs out and the busy
    // state decides.
    QVERIFY(loaded.wait(10000) || !dialog->isBusy());
    QTabWidget *tabs = dialog->tabWidget();
    // The stranger's tab, one registered tab, the plus tab.
    QTRY_COMPARE(tabs->count(), 3);
    QVERIFY(!dialog->findChild<QComboBox *>(QStringLiteral("comboBoxDisplayMode"))->isVisibleTo(dialog));
    // Clicking the last tab, the plus, adds a registered tab before it, so its index is worked out
    // anew each time. Three clicks lead from 3 tabs to 6: the stranger's at 0, registered ones at
    // 1 to 4 and the plus at 5, disabled now that the maximum is reached.
    for (int i = 0; i < 3; ++i)
        QVERIFY(clickTab(tabs, tabs->count() - 1));
    QCOMPARE(tabs->count(), PreviewSettings::kMaxTabs);
    QVERIFY(!tabs->isTabEnabled(tabs->count() - 1));
    QVERIFY(tabs->tabText(4).endsWith(QLatin1Char('4')));
    // A new tab starts with the groups the other tabs left.
    std::vector<int> lastGroups;
    dialog->tabAt(4)->collectCheckedGroupIds(lastGroups);
    std::vector<int> firstGroups;
    dialog->tabAt(1)->collectCheckedGroupIds(firstGroups);
    for (const int g : lastGroups)
        QVERIFY(std::find(firstGroups.begin(), firstGroups.end(), g) == firstGroups.end());
    // An unsaved tab goes without a request; the plus tab comes back.
    QVERIFY(clickTab(tabs, 4));
    QVERIFY(clickButton(dialog, "pushButtonDeleteTab"));
    QCOMPARE(tabs->count(), PreviewSettings::kMaxTabs - 1);
    QVERIFY(tabs->isTabEnabled(tabs->count() - 1));
    // The stranger's tab stays.
    QVERIFY(clickTab(tabs, 0));
    QVERIFY(clickButton(dialog, "pushButtonDeleteTab"));
    QCOMPARE(tabs->count(), PreviewSettings::kMaxTabs - 1);
    // The default registered strategy holds every group: a new tab has none
    // left and is not saved.
    QSignalSpy changed(dialog, &PreviewSettings::ParmChanged);
    QVERIFY(clickButton(dialog, "pushButtonOK"));
    QTRY_VERIFY(!dialog->isBusy());
    QCOMPARE(changed.count(), 0);
    auto *tip = dialog->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(tip);
    QCOMPARE(tip->text(), AppLanguageTr::translate("TK_SelectAtLeastOnePersonGroup"));
    // Removed from the higher index down, so that taking tab 3 away does not shift tab 2. This
    // goes from 5 tabs to the 3 there were at the start.
    for (int index : {3, 2}) {
        QVERIFY(clickTab(tabs, index));
        QVERIFY(clickButton(dialog, "pushButtonDeleteTab"));
    }
    QCOMPARE(tabs->count(), 3);
    // The last registered tab stays.
    QVERIFY(clickTab(tabs, 1));
    QVERIFY(clickButton(dialog, "pushButtonDeleteTab"));
    QCOMPARE(tabs->count(), 3);

    // A refused save names it and keeps the tabs.
    SimFault refuse;
    refuse.op = "TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage";
    refuse.kind = SimFault::ErrorCode;
    refuse.value = TelvarError::NoRight;
    // The fault hits one request and is then used up, which lets the second press of OK save the
    // same tabs without any change to them.
    refuse.count = 1;
    m_fixture->sim().injectFault(refuse);
    QVERIFY(clickButton(dialog, "pushButtonOK"));
    QTRY_VERIFY(!dialog->isBusy());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(tabs->count(), 3);
    QVERIFY(tip->text().startsWith(AppLanguageTr::translate("TK_SaveFailed")));
    QVERIFY(clickButton(dialog, "pushButtonOK"));
    QVERIFY(changed.wait(10000));
    QTRY_COMPARE(int(m_page->voiceStrategies().size()), 2);
    dialog->close();
}

void tst_AIPreview::channelFilter()
{
    // Kept for the end of the test, where choosing every channel has to bring the same set back.
    const QStringList four = m_page->previewChannelUids();
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFilter"))->click();
    IntelligentSnapConfigWidget *dialog = m_page->filterDialog();
    QVERIFY(dialog && dialog->isVisible());
    QListWidget *list = dialog->channelList();
    QVERIFY(list->count() > AIPreview::kMaxChannels);
    // The page's four are ticked; a fifth cannot be while they are.
    QCOMPARE(dialog->getChannelCount(), AIPreview::kMaxChannels);
    QListWidgetItem *fifth = nullptr;
    for (int i = 0; i < list->count() && !fifth; ++i)
        if (list->item(i)->checkState() != Qt::Checked)
            fifth = list->item(i);
    QVERIFY(fifth && !(fifth->flags() & Qt::ItemIsEnabled));
    // Two channels only.
    const QString dropped = list->item(0)->data(Qt::UserRole + 1).toString();
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(fifth->flags() & Qt::ItemIsEnabled);
    fifth->setCheckState(Qt::Checked);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click();
    // Four were ticked, two were cleared and one was added, which leaves three. This relies on the
    // ticked channels standing at the head of the list.
    QCOMPARE(m_page->previewChannelUids().size(), 3);
    QVERIFY(m_page->previewChannelUids().contains(fifth->data(Qt::UserRole + 1).toString()));
    // A notice of a channel no longer chosen is not taken.
    const int before = m_page->pendingDownloads();
    TelvarCompareNotifyMessage n = notice(NoticeCase{});
    n.snap_target.channel_uid = dropped.toStdString();
    m_page->slotCompareNotifyReceived({n}, 1);
    QCOMPARE(m_page->pendingDownloads(), before);
    // The choice outlives the page: a new one takes the same three, and a
    // device added meanwhile does not change them.
    const auto openAnother = [] {
        auto page = std::make_unique<AIPreview>();
        page->show();
        page->doAfterWidgetShow();
        return page;
    };
    QStringList chosen = m_page->previewChannelUids();
    {
        std::unique_ptr<AIPreview> another = openAnother();
        QCOMPARE(another->previewChannelUids(), chosen);
        QVERIFY(!another->allChannels());
        const TelvarChannel *listed = SessionDevices::getChannelByUid(dropped);
        QVERIFY(listed);
        // With three channels there is a free place, and in deviceChangesKeepFourChannelsOnce()
        // type 0 would fill it. A choice made by the user must stay as it is.
        another->slot_deviceInfoChanged(*SessionDevices::getDevicesById(listed->get_device_id()),
                                        TelvarOperatorType(0));
        QCOMPARE(another->previewChannelUids(), chosen);
        another->releaseResource();
    }
    // Every channel again: the first four.
    m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFilter"))->click();
    dialog->findChild<QCheckBox *>(QStringLiteral("checkBoxAllChannels"))->setChecked(true);
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK"))->click();
    QStringList again = m_page->previewChannelUids(), first = four;
    // Both lists are sorted because the set of channels counts here; their order may have changed
    // through the removals and additions.
    again.sort();
    first.sort();
    QCOMPARE(again, first);
    std::unique_ptr<AIPreview> another = openAnother();
    again = another->previewChannelUids();
    again.sort();
    QCOMPARE(again, first);
    another->releaseResource();
}

void tst_AIPreview::releasedPageTakesNothing()
{
    AIPreview page;
    QSignalSpy loaded(&page, &AIPreview::loadFinished);
    page.doAfterWidgetShow();
    QVERIFY(loaded.wait(20000));
    // The history's downloads have to be over first. Otherwise a count other than 0 after the
    // release could come from them and not from the notice.
    QTRY_COMPARE(page.pendingDownloads(), 0);
    page.releaseResource();
    const int rows = page.compareWidget()->model()->rowCount();
    NoticeCase c;
    TelvarCompareNotifyMessage n = notice(c);
    // notice() takes its channel from the shared page. This page's own channel is put in, so that
    // the channel filter cannot be the reason for the notice being ignored.
    n.snap_target.channel_uid = page.previewChannelUids().value(0).toStdString();
    page.slotCompareNotifyReceived({n}, 1);
    // The notice goes in by the slot and by the manager's signal, so both the page's own check and
    // its connection are covered.
    Q_EMIT DAXClientAILiveManager::instance()->signalCompareNotifyReceived({n}, 1);
    QCOMPARE(page.pendingDownloads(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(page.compareWidget()->model()->rowCount(), rows);
}

// In a new session the analysis servers are not known yet: a page's
// comparisons come in while they are read, without the page waiting for
// them, and are shown in their order once they are known.
void tst_AIPreview::comparisonsDoNotWaitForTheServers()
{
    if (m_page)
        m_page->releaseResource();
    m_page.reset();
    m_fixture->signOut();
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    const int slowMs = 3000;
    // The next two requests for the servers are answered 3000 ms late, which keeps the servers
    // unknown while the notices below arrive. It is set before the new page exists, so that the
    // page cannot ask first.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Delay, slowMs, 2});
    m_page.reset(new AIPreview);
    QSignalSpy loaded(m_page.get(), &AIPreview::loadFinished);
    m_page->show();
    m_page->doAfterWidgetShow();
    QVERIFY(loaded.wait(20000));
    QTRY_COMPARE(m_page->pendingDownloads(), 0);
    CompareListModel *model = m_page->compareWidget()->model();
    std::vector<TelvarCompareNotifyMessage> notices;
    // Each notice gets pictures of its own, present on the server and removed from the cache. They
    // have to be fetched, and their rows can be told apart by path.
    for (const QString name : {QStringLiteral("early1.jpg"), QStringLiteral("early2.jpg")}) {
        for (const QString &folder : {QStringLiteral("snaps"), QStringLiteral("faces")}) {
            const QString server = m_fixture->dataDir() + QStringLiteral("/files/") + folder + QLatin1Char('/') + name;
            QDir().mkpath(QFileInfo(server).absolutePath());
            QFile::remove(server);
            QVERIFY(QFile::copy(m_face, server));
            QFile::remove(SnapCache::localPath(folder + QLatin1Char('/') + name));
        }
        TelvarCompareNotifyMessage n = notice(NoticeCase{true, 1, 0, {5}});
        n.snap_target.snap_url = QString(QStringLiteral("snaps/") + name).toStdString();
        n.list_archive.front().archive_image_url = QString(QStringLiteral("faces/") + name).toStdString();
        notices.push_back(n);
    }
    // Finds a row by its snap's local path, since the model may hold the day's earlier faces too.
    // A result of -1 means not shown yet, which the wait below polls for.
    const auto rowOf = [model](const QString &name) {
        const QString path = SnapCache::localPath(QStringLiteral("snaps/") + name);
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row).data(CompareListModel::SnapPathRole).toString() == path)
                return row;
        return -1;
    };
    QElapsedTimer took;
    took.start();
    for (const TelvarCompareNotifyMessage &n : notices)
        m_page->slotCompareNotifyReceived({n}, 1);
    // The limit is 1500 ms, half the delay. A slot that waited for the servers' answer would need
    // up to 3000 ms and go past it.
    QVERIFY2(took.elapsed() < slowMs / 2, qPrintable(QString::number(took.elapsed())));
    // With the servers known, the same two notices would count as two pending downloads.
    QCOMPARE(m_page->pendingDownloads(), 0); // waiting for the servers
    QTRY_VERIFY_WITH_TIMEOUT(rowOf(QStringLiteral("early1.jpg")) >= 0 && rowOf(QStringLiteral("early2.jpg")) >= 0,
                             20000);
    // The newest on top.
    QVERIFY(rowOf(QStringLiteral("early2.jpg")) < rowOf(QStringLiteral("early1.jpg")));
}

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_AIPreview)
#include "tst_aipreview.moc"
