// The playback page against the simulator: channels another page asks for
// are ticked on the first show and the calendar marks exactly the days on
// which they have recordings; the grid button switches to the thumbnail grid
// on the selected channel and back at the first cell's time. The simulator
// refuses play addresses here, so no stream runs (tst_formgridwidget plays
// real ones); the grid then shows why, once per cell. The tree marks the
// channels with recordings on the calendar's day and follows the day.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/recordrecords.h"
#include "message/playbackmessages.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "sim/handlers/playback.h"
#include "sim/simfaults.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwin.h"
#include "video/kit/formdevicewidget.h"
#include "video/formplaybackvideowidget.h"
#include "video/formrecordsearchwidget.h"
#include "video/grid/formgridunit.h"
#include "video/grid/formgridwidget.h"
#include "video/grid/gridpixmaplabel.h"
#include "video/kit/operatorwidget.h"
#include "video/playbacktoolbox.h"
#include "video/playbackwidget.h"
#include "video/zncalendarctrl.h"
#include "video/timeline/recordtime.h"
#include "video/zndaybutton.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

#include <memory>
#include <set>

// Drives the playback page as a user or another page would, then compares what its widgets show
// with what the simulator's store holds. Every test row gets a fresh simulator, sign-in and page
// from init(), so segments stored or faults set in one test do not reach the next. The helpers
// form two sides: channelNodes(), treeChannels() and markedChannels() read device trees, while
// recordDays() and recordedOn() read the store, and channel uids or dates join the two. The page's
// answers arrive through the event loop, so most checks on them poll with a timeout, whereas
// direct slot calls and button clicks are checked at once.
class tst_PlaybackWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs this pair around every test function and around every row of a data-driven one.
    void init();
    void cleanup();

    void layoutFollowsTheNumberOfChannels_data();
    void layoutFollowsTheNumberOfChannels();
    void channelsAskedBeforeShowAreTickedAndTheirDaysMarked();
    void gridButtonGoesToTheGridAndBackAtItsFirstCell();
    void partsAreNamedAndTheOperationPanelIsForPlayback();
    void queryErrors_data();
    void queryErrors();
    void channelsWithRecordingsOnTheDayAreMarked();
    void anAnswerForAnEarlierDayIsDropped();

private:
    // Channel uids of the tree's rows marked as having recordings.
    QSet<QString> markedChannels();
    // Channel uids of the tree's playable rows.
    QSet<QString> treeChannels();
    // Channel uids with a segment of the playback stream on the day, read
    // from the stored segments themselves.
    QSet<QString> recordedOn(const QDate &day);
    void storeSegment(const QString &channelUid, const QDate &day);
    void showDay(const QDate &day);
    // Channel id -> the uid of its node in the playback device tree.
    QMap<int, QString> channelNodes();
    std::set<QDate> recordDays(const QStringList &uids, const QDate &month);
    bool waitForDays(int channels);

    // Declared before m_page so that members, destroyed in reverse order, also take the page down
    // before the simulator it talks to, as cleanup() does.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<PlaybackWidget> m_page;
};

// The meta type has to be known before a QSignalSpy can record the uid list of recordChannelList,
// which is read back from a QVariant in anAnswerForAnEarlierDayIsDropped().
void tst_PlaybackWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<QVector<QString>>();
}

// The order matters: the simulator must run before the sign-in, and the channel index is synced
// from the signed-in session. The refusal of play addresses is in place before the page exists, so
// no request of the page can get ahead of it. A failed check returns early and leaves m_page null,
// and Qt Test then skips the test function.
void tst_PlaybackWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, -13, -1});
    m_page.reset(new PlaybackWidget);
    m_page->resize(1500, 900);
}

// The page goes first, while the simulator and the session its widgets use still exist. Both
// resets also work on null pointers, as after an init() that stopped early.
void tst_PlaybackWidget::cleanup()
{
    m_page.reset();
    m_fixture.reset();
}

// Builds a separate device tree and reads its rows, so it works before the page is shown and
// leaves the page's own ticks alone. The map is sorted by channel id, which makes firstKey() the
// smallest id. If a channel has several rows, the last one read gives the uid.
QMap<int, QString> tst_PlaybackWidget::channelNodes()
{
    FormDeviceWidget scratch;
    scratch.setTreeCheckable(true);
    QVector<NODE> all;
    scratch.treeView()->getAllItemData(all);
    QMap<int, QString> out;
    for (const NODE &node : qAsConst(all)) {
        // Rows of other types carry other objects, so the type is checked before the cast, and a
        // row without an object is left out.
        if ((node.type == NodeTypeChannel || node.type == NodeTypeCamera) && node.object)
            out.insert(static_cast<const TelvarChannel *>(node.object)->get_id(), node.uid);
    }
    return out;
}

// Gives the union of the channels' recording days in the month of the given date; its day of the
// month plays no part. A day recorded by two channels is in the set once. The result is filled
// inside the store callback and returned right after, so this relies on runStore() having finished
// the callback when it returns.
std::set<QDate> tst_PlaybackWidget::recordDays(const QStringList &uids, const QDate &month)
{
    std::set<QDate> out;
    m_fixture->sim().runStore([&](SimStore &store) {
        for (const QString &uid : uids) {
            for (const std::string &day : simrecordindex::recordDays(store, uid.toStdString(), 1, month.year(),
                                                                     month.month(), {0}))
                out.insert(QDate::fromString(QString::fromStdString(day), QStringLiteral("yyyy-MM-dd")));
        }
    });
    return out;
}

// The rows sit at the edges where the layout changes: 2 and 4 channels both give mode 1, the fifth
// moves on to mode 5, which still holds nine, and the tenth needs mode 6. The mode is an
// identifier, not a number of windows.
void tst_PlaybackWidget::layoutFollowsTheNumberOfChannels_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mode");
    QTest::newRow("one window") << 1 << 0;
    QTest::newRow("two in four") << 2 << 1;
    QTest::newRow("four in four") << 4 << 1;
    QTest::newRow("five in nine") << 5 << 5;
    QTest::newRow("nine in nine") << 9 << 5;
    QTest::newRow("ten in sixteen") << 10 << 6;
}

void tst_PlaybackWidget::layoutFollowsTheNumberOfChannels()
{
    QFETCH(int, channels);
    QFETCH(int, mode);
    QCOMPARE(PlaybackWidget::layoutModeFor(channels), mode);
}

// Follows the ticks from the request to the calendar: first the channels, then the union of their
// days, then fewer days as ticks are taken away.
void tst_PlaybackWidget::channelsAskedBeforeShowAreTickedAndTheirDaysMarked()
{
    const QMap<int, QString> nodes = channelNodes();
    QVERIFY(nodes.size() >= 2);
    ParamMap params;
    QStringList uids;
    // Takes the two channels with the smallest ids, since the map runs in id order.
    for (auto it = nodes.constBegin(); it != nodes.constEnd() && params.size() < 2; ++it) {
        // Two kinds of uid are in play: the request pairs the channel id, as text, with the uid of
        // the tree node, while the store knows recordings by the channel's own uid, which is
        // collected in uids.
        params.insert(QString::number(it.key()), it.value());
        uids << QString::fromStdString(SessionDevices::getChannelById(it.key())->get_channel_uid());
    }
    // Asked before the page is shown: nothing happens until the first show.
    m_page->processSpecialParam(params);
    QVERIFY(m_page->deviceWidget()->currentChannels().isEmpty());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTRY_COMPARE_WITH_TIMEOUT(m_page->deviceWidget()->currentChannels().size(), 2, 10000);
    // Two channels play in four windows; the tree allows four ticks.
    QCOMPARE(m_page->deviceWidget()->treeView()->maxCheckedNumber(), 4);

    FormRecordSearchWidget *search = m_page->searchWidget();
    // Taken for the month the calendar shows, because its cells are what the marks are read from.
    // The check below keeps the comparison from passing with two empty sets.
    const std::set<QDate> expected = recordDays(uids, search->getCurrentDate());
    QVERIFY(!expected.empty());
    // A lambda because the waiting macros evaluate their expression again on each try, so every
    // try reads the cells afresh. The selected state of a day button is what counts as its mark.
    const auto marked = [search] {
        std::set<QDate> out;
        for (ZNDayButton *cell : search->calendar()->dayButtons()) {
            if (cell->isSelected())
                out.insert(cell->date());
        }
        return out;
    };
    QTRY_VERIFY_WITH_TIMEOUT(marked() == expected, 10000);
    QTRY_VERIFY(m_page->deviceWidget()->treeView()->isEnabled());

    // Unticking one leaves the other's days; unticking both clears them.
    m_page->deviceWidget()->slot_cancelCheckedByChannelId(params.firstKey().toInt());
    QTRY_VERIFY_WITH_TIMEOUT(marked() == recordDays({uids.last()}, search->getCurrentDate()), 10000);
    m_page->deviceWidget()->slot_resetNodesChecked();
    QTRY_VERIFY_WITH_TIMEOUT(marked().empty(), 10000);
}

void tst_PlaybackWidget::gridButtonGoesToTheGridAndBackAtItsFirstCell()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QMap<int, QString> nodes = channelNodes();
    QVERIFY(!nodes.isEmpty());
    m_page->processSpecialParam({{QString::number(nodes.firstKey()), nodes.first()}});
    QTRY_COMPARE_WITH_TIMEOUT(m_page->deviceWidget()->currentChannels().size(), 1, 10000);
    const QString uid = QString::fromStdString(SessionDevices::getChannelById(nodes.firstKey())->get_channel_uid());
    // The play address is refused, so the window is selected by hand.
    QTest::mouseClick(m_page->videoWidget()->player()->getPlayVideoSubWin(1), Qt::LeftButton);
    // The grid opens on the selected channel, so the selection has to be in place before the grid
    // button is clicked.
    QTRY_COMPARE_WITH_TIMEOUT(m_page->videoWidget()->getSelectedChannelUid(), uid, 10000);

    auto *gridButton = m_page->searchWidget()->findChild<QPushButton *>(QStringLiteral("pushButtonGrid"));
    QVERIFY(gridButton);
    // Read before the click, as the time the first cell is measured against below.
    const unsigned long playing = m_page->videoWidget()->getTimelineTime();
    // click() runs the connected slots before it returns, so the switch is checked without
    // waiting.
    gridButton->click();
    QVERIFY(m_page->isGridShown());
    QVERIFY(m_page->searchWidget()->isGridMode());
    QVERIFY(!m_page->deviceWidget()->treeView()->isEnabled());
    FormGridWidget *grid = m_page->gridWidget();
    QCOMPARE(grid->level(), 0);
    // The first cell starts at the whole hour of the playback's time.
    const QDateTime first = grid->cell(1)->startTime();
    QCOMPARE(first.time().minute(), 0);
    QCOMPARE(first.time().second(), 0);
    // With the playback at 14:25:10 the first cell starts at 14:00:00, and the difference of 1510
    // seconds is within the hour. The first comparison also guards the second: the values are
    // unsigned, and a cell starting after the playback's time would wrap to a huge difference.
    QVERIFY(playing >= grid->cellStartTime(1) && playing - grid->cellStartTime(1) < 3600);

    // No stream can open: the cells with recordings end with the error
    // shown, one after another, and the grid settles.
    QTRY_VERIFY_WITH_TIMEOUT(grid->cell(1)->pictureWindow()->shownErrorCode() != 0, 20000);
    // The lambda is called anew on each try and holds once no older cell is pending. Cells that
    // start within the last hour or in the future are not waited for: at 14:25 the limit is 13:25,
    // so a cell of 13:00 must have settled and one of 14:00 need not.
    QTRY_VERIFY_WITH_TIMEOUT(
            [grid] {
                for (int id = 1; id <= FormGridWidget::kCellCount; ++id) {
                    FormGridUnit *cell = grid->cell(id);
                    if (cell->isPending() && cell->startTime() < QDateTime::currentDateTime().addSecs(-3600))
                        return false;
                }
                return true;
            }(),
            20000);

    // The spy has to be there before the click, since the signal is checked right after it. The
    // first cell's time is also read beforehand, while the grid is still shown.
    QSignalSpy located(m_page.get(), &PlaybackWidget::locateTime);
    const unsigned long firstCell = grid->cellStartTime(1);
    gridButton->click();
    QVERIFY(!m_page->isGridShown());
    QVERIFY(!m_page->searchWidget()->isGridMode());
    QCOMPARE(located.count(), 1);
    QCOMPARE(located.first().first().value<unsigned long>(), firstCell);
    QVERIFY(m_page->deviceWidget()->treeView()->isEnabled());
    // Leaving the grid resets its cells, so the first one is back at its idle text.
    QCOMPARE(grid->cell(1)->pictureWindow()->noVideoText(), QStringLiteral("unPlayed"));
}

// Looks up each channel row in the tree by its node uid and reads the recorded mark from the
// item's data. The result holds channel uids, so it compares directly with recordedOn(), and a
// channel with several rows counts once.
QSet<QString> tst_PlaybackWidget::markedChannels()
{
    QSet<QString> out;
    FormDeviceWidget *tree = m_page->deviceWidget();
    QVector<NODE> all;
    tree->treeView()->getAllItemData(all);
    for (const NODE &node : qAsConst(all)) {
        if ((node.type != NodeTypeChannel && node.type != NodeTypeCamera) || !node.object)
            continue;
        if (tree->treeView()->indexOfUid(node.uid).data(FormDeviceWidget::RecordedRole).toBool())
            out.insert(QString::fromStdString(static_cast<const TelvarChannel *>(node.object)->get_channel_uid()));
    }
    return out;
}

// Uses the same row filter as markedChannels() but ignores the mark. Tests intersect the stored
// channels with this set, because a recorded channel without a row in the tree could not be
// marked.
QSet<QString> tst_PlaybackWidget::treeChannels()
{
    QSet<QString> out;
    QVector<NODE> all;
    m_page->deviceWidget()->treeView()->getAllItemData(all);
    for (const NODE &node : qAsConst(all)) {
        if ((node.type == NodeTypeChannel || node.type == NodeTypeCamera) && node.object)
            out.insert(QString::fromStdString(static_cast<const TelvarChannel *>(node.object)->get_channel_uid()));
    }
    return out;
}

// A segment belongs to the day on which it begins: the first ten characters of its begin time are
// compared with the date text. One that runs from 23:50 to 00:20 counts for the first day and not
// for the second.
QSet<QString> tst_PlaybackWidget::recordedOn(const QDate &day)
{
    const std::string text = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    QSet<QString> out;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<TelvarRecord>(simcollection::kRecord).forEach([&](const TelvarRecord &r) {
            if (r.get_stream_id() == 1 && r.get_begin_time().compare(0, 10, text) == 0)
                out.insert(QString::fromStdString(r.get_channel_uid()));
        });
    });
    return out;
}

// Writes straight into the simulator's store, on stream 1 as recordedOn() and recordDays() read
// it. Callers store the segment before showDay(), so that the page's query for that day finds it.
void tst_PlaybackWidget::storeSegment(const QString &channelUid, const QDate &day)
{
    const QString date = day.toString(QStringLiteral("yyyy-MM-dd"));
    m_fixture->sim().runStore([&](SimStore &store) {
        TelvarRecord r;
        r.setChannelUID(channelUid.toStdString());
        r.set_stream_id(1);
        r.set_record_type(simrecordindex::Continuous);
        r.setBeginTime(QString(date + QStringLiteral(" 09:00:00")).toStdString());
        r.setEndTime(QString(date + QStringLiteral(" 09:30:00")).toStdString());
        r.set_file_name("tree.mp4");
        store.table<TelvarRecord>(simcollection::kRecord).insert(r);
    });
}

// Picks the day through the calendar, as the page follows it. The marks change when the simulator
// has answered, so callers wait for them.
void tst_PlaybackWidget::showDay(const QDate &day)
{
    ZNCalendarCtrl *calendar = m_page->searchWidget()->calendar();
    calendar->setCurrentDate(day);
    calendar->selectDate(day);
}

void tst_PlaybackWidget::partsAreNamedAndTheOperationPanelIsForPlayback()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(m_page->findChild<FormPlaybackVideoWidget *>(QStringLiteral("playbackVideoWidget")), m_page->videoWidget());
    QCOMPARE(m_page->findChild<FormGridWidget *>(QStringLiteral("gridWidget")), m_page->gridWidget());
    OperatorWidget *panel = m_page->toolBox()->getOperatorWidget();
    QVERIFY(panel);
    QCOMPARE(panel->currentDisplayMode(), 2);
    // Recorded video has no PTZ: the pad and lens zoom are gone, a note says why.
    for (const char *name : {"toolButtonUp", "toolButtonZoomIn", "sliderSpeed"}) {
        QWidget *control = panel->findChild<QWidget *>(QLatin1String(name));
        // isHidden() tells whether the control itself was hidden; isVisible() would also be false
        // just because a parent is not shown. The pointer is tested first, so a missing control
        // fails the check with its name.
        QVERIFY2(control && control->isHidden(), name);
    }
    QVERIFY(!panel->findChild<QLabel *>(QStringLiteral("labelPlaybackNote"))->isHidden());
}

void tst_PlaybackWidget::queryErrors_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("boxes");
    QTest::newRow("an empty error shows nothing") << QString() << 0;
    QTest::newRow("an error is shown with its channel") << QStringLiteral("No recordings") << 1;
}

// Calls the slot directly with a channel uid; the box has to show the channel's name instead, as
// in "name: No recordings".
void tst_PlaybackWidget::queryErrors()
{
    QFETCH(QString, error);
    QFETCH(int, boxes);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QMap<int, QString> nodes = channelNodes();
    QVERIFY(!nodes.isEmpty());
    const TelvarChannel *channel = SessionDevices::getChannelById(nodes.firstKey());
    const auto shown = [this] { return m_page->window()->findChildren<ZNMessageBoxFlowDownWidget *>(); };
    // Boxes may already be open for other reasons, so the test counts how many were added.
    const int before = shown().size();
    m_page->slot_queryError(error, QString::fromStdString(channel->get_channel_uid()));
    const QList<ZNMessageBoxFlowDownWidget *> now = shown();
    QCOMPARE(now.size() - before, boxes);
    // Without an expected box the list may be empty, and last() needs at least one element.
    if (boxes)
        QCOMPARE(now.last()->text(), QString::fromStdString(channel->get_channel_name()) + QStringLiteral(": ") + error);
}

// Goes from today to a prepared day and back, so that marks have to be taken away as well as set.
void tst_PlaybackWidget::channelsWithRecordingsOnTheDayAreMarked()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QSet<QString> inTree = treeChannels();
    QVERIFY(inTree.size() >= 2);

    // Today: the demo's recorders, each off one day a week.
    const QDate today = QDate::currentDate();
    // An empty set would let the comparison pass on a tree that was never marked, hence the check
    // that follows.
    const QSet<QString> todays = recordedOn(today) & inTree;
    QVERIFY(!todays.isEmpty());
    QCOMPARE(m_page->recordChannelDate(), today.toString(QStringLiteral("yyyy-MM-dd")));
    QTRY_COMPARE_WITH_TIMEOUT(markedChannels(), todays, 10000);

    // A day before the demo's recordings, with one channel recorded: only
    // that one is marked.
    const QDate old = today.addDays(-45);
    // A QSet has no fixed order, so this may be a different channel from run to run; the test
    // works with whichever it gets.
    const QString only = *inTree.begin();
    storeSegment(only, old);
    showDay(old);
    QTRY_COMPARE_WITH_TIMEOUT(markedChannels(), QSet<QString>{only}, 10000);

    // Back to today, and the day's channels again.
    showDay(today);
    QTRY_COMPARE_WITH_TIMEOUT(markedChannels(), todays, 10000);
}

// Asks for two days in quick succession and holds back the first answer, so that the answers come
// in the wrong order. The page must announce and mark the day chosen last.
void tst_PlaybackWidget::anAnswerForAnEarlierDayIsDropped()
{
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    const QSet<QString> inTree = treeChannels();
    QVERIFY(!inTree.isEmpty());
    // The first show sends requests of its own. They have to be done before the delay is set and
    // the spy starts, or today's answer would be counted and its request could take up the delay.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, 10000);
    const QDate today = QDate::currentDate();
    const QDate yesterday = today.addDays(-1);
    // Yesterday must have channels in the tree, so that its late answer carries marks that would
    // show if the page took it.
    QVERIFY(!(recordedOn(yesterday) & inTree).isEmpty());
    const QDate old = today.addDays(-45);
    const QString only = *inTree.begin();
    storeSegment(only, old);

    // Yesterday's answer comes late; a probe of the same kind sent after
    // it comes later still, so once the probe is in, so is that answer.
    const QByteArray op("TelvarQueryRecordChannelByDateRequestMessage");
    m_fixture->sim().injectFault({op, SimFault::Delay, 1500, 2});
    QSignalSpy told(m_page.get(), &PlaybackWidget::recordChannelList);
    showDay(yesterday);
    // The probe gets its own context object, which keeps it apart from the requests that belong to
    // the page.
    QObject probeContext;
    bool probed = false;
    TelvarQueryRecordChannelByDateRequestMessage probe;
    probe.set_date(yesterday.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    probe.set_stream_id(1);
    // Both callbacks set the flag: what matters is that the reply has come, not what it says.
    ClientRequest::send<TelvarQueryRecordChannelByDateResponseMessage>(
            probe, &probeContext, [&probed](TelvarQueryRecordChannelByDateResponseMessage &) { probed = true; },
            [&probed](const ClientRequestError &) { probed = true; });
    // Sent while yesterday's answer is still held back, which makes that answer outdated when it
    // arrives.
    showDay(old);
    QTRY_VERIFY_WITH_TIMEOUT(probed, 15000);
    // By now both answers to the page are in. A count of one means that the late one was not
    // announced, and the uids below show that the announced one is for the old day.
    QCOMPARE(told.count(), 1);
    const auto uids = told.first().first().value<QVector<QString>>();
    // Compared as sets, since the order of the uids in the answer does not matter.
    QCOMPARE(QSet<QString>(uids.cbegin(), uids.cend()), QSet<QString>{only});
    QCOMPARE(markedChannels(), QSet<QString>{only});
}

// Creates the QApplication that the widgets need and runs the test slots. The moc include after it
// is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_PlaybackWidget)
#include "tst_playbackwidget.moc"
