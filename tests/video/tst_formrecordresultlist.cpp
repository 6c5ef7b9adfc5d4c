// The record timeline against the simulator's demo recordings: rows and
// their segments, moving the time by double click and drag, following the
// players, re-querying near the window's edge, layout modes, selecting
// ranges for download, the ruler and the hover tip.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "dm/devicerecords.h"
#include "message/videoerrors.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/formrecordresultlist.h"
#include "video/timeline/recordbar.h"
#include "video/timeline/recordbarlistview.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"
#include "video/timeline/toolbarrect.h"
#include "video/widgetctrlplay.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsItemGroup>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Delivers the event synchronously through sendEvent, so a test can check the timeline's state on
// the next line without spinning the event loop. Positions are in w's own coordinates; the global
// position is derived from them.
void sendMouse(QWidget *w, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no button as held, while a press, double click or move reports the button
    // passed in. A move sent with the default button therefore acts as a drag, and one sent with
    // Qt::NoButton acts as a plain hover.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, type == QEvent::MouseMove ? held : held,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// One row of the double-click table: the x in timeline pixels, the button used, and the signed
// number of seconds the click should move the time by; 0 means that neither a move nor a signal is
// expected.
struct MoveCase
{
    int x;
    Qt::MouseButton button = Qt::LeftButton;
    int moved = 0; // seconds the current time moves on release
};

} // namespace

// QTest::addColumn and QFETCH carry the row through the meta-type system, which needs this
// declaration. It stands at global scope because the macro specialises a template of Qt's own,
// which cannot be done inside the unnamed namespace.
Q_DECLARE_METATYPE(MoveCase)

class tst_FormRecordResultList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsAnHourAgoWithADay();
    void addedChannelShowsItsRecordedDay();
    void doubleClickMovesOnRelease_data();
    void doubleClickMovesOnRelease();
    void dragShowsThenCommits();
    void dragOutsideTheLimitsIsRefused();
    void anyReleaseEndsTheDrag();
    void followsPlayback();
    void neverMovesForwardInBackwardPlay();
    void moveNearTheWindowEdgeRequeries();
    void layoutModes_data();
    void layoutModes();
    void rowsBeyondTheLayoutAreRegisteredOnly();
    void deletingChannels();
    void downloadOfSeveralChannels();
    void downloadFiltersEveryRange();
    void downloadErrors();
    void channelCheckedLaterStartsAtTheSharedStart();
    void spanChangeAsksTheNewWindow();
    void resizeRestacksTheRows();
    void rulerGeometry();
    void timeLabelsSitOverTheRowsTimes_data();
    void timeLabelsSitOverTheRowsTimes();
    void ticksStayClearOfTheLabels_data();
    void ticksStayClearOfTheLabels();
    void hoverTipShowsRestsAndFades();

private:
    // The timeline shown at width w, its query thread idle.
    void newTimeline(int width = 1200);
    bool waitForAnswers(int rows);
    std::unique_ptr<SimFixture> m_fixture;
    // Declared after the fixture, so that even without cleanup() the timeline is destroyed first,
    // while the simulator it queries still exists.
    std::unique_ptr<FormRecordResultList> m_timeline;
    QVector<int> m_cameras; // ids of demo channels with recordings
};

void tst_FormRecordResultList::initTestCase()
{
    // The types registered below are arguments of the timeline's signals. QSignalSpy has to know
    // them by name to store copies, and the tests read those copies back with value<T>().
    KelvaneTest::initTestEnvironment();
    qRegisterMetaType<RecordInfoBySegment>("RecordInfoBySegment");
    qRegisterMetaType<QVector<RecordInfoBySegment>>("QVector<RecordInfoBySegment>");
    qRegisterMetaType<PlayerType>("PlayerType");
}

// Gives each test, and each row of a data-driven one, a fresh simulator, a new sign-in and a new
// choice of cameras. A check that fails here makes Qt Test skip the test function itself.
void tst_FormRecordResultList::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    DAXClientPlaybackManager::instance()->syncChannelIndex();
    // Channels of the demo's cameras and recorders, which have recordings.
    m_cameras.clear();
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
        // Devices of other types are passed over, since the tests wait for segments to arrive and
        // a channel without recordings would let waitForAnswers() run into its timeout.
        if (!device || (device->get_device_type_id() != 1 && device->get_device_type_id() != 2))
            continue;
        for (const TelvarChannel &c : channels) {
            // Stops collecting at three channels, the largest number a test here uses, in the
            // order in which the session lists them.
            if (m_cameras.size() < 3)
                m_cameras << c.get_id();
        }
    }
    // The tests index m_cameras up to at(2) without further checks, so a demo with fewer recorded
    // channels has to stop here.
    QCOMPARE(m_cameras.size(), 3);
}

// The timeline goes before the simulator, because its query thread may still be asking for
// records. Both resets also cope with a test that ended early or never made a timeline.
void tst_FormRecordResultList::cleanup()
{
    m_timeline.reset();
    m_fixture.reset();
}

// Replaces any earlier timeline with a shown one. A QVERIFY that fails in here records the failure
// but returns from this helper only, not from the calling test.
void tst_FormRecordResultList::newTimeline(int width)
{
    m_timeline.reset(new FormRecordResultList);
    // The width sets the scale of the pixel arithmetic in the tests: the default 1200 px over a
    // span of 86400 s gives 72 s a pixel.
    m_timeline->resize(width, 93);
    m_timeline->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_timeline.get()));
    // Layout limits or the window system could give another width than the one asked for, and the
    // x values used in the tests would then stand for other times.
    QCOMPARE(m_timeline->width(), width);
}

// Waits up to 20 seconds until the expected number of rows exists, the thread has nothing queued
// and every row holds records. The three are checked together because rows appear as soon as a
// channel is added, well before their segments arrive. Returns false on a timeout, so callers wrap
// it in QVERIFY.
bool tst_FormRecordResultList::waitForAnswers(int rows)
{
    return KelvaneTest::waitUntil(
            [&] {
                if (m_timeline->usedBars().size() != rows || !m_timeline->queryThread()->isQueryQueueEmpty())
                    return false;
                for (RecordBar *bar : m_timeline->usedBars()) {
                    if (!bar->hasRecords())
                        return false;
                }
                return true;
            },
            20000);
}

// Checks the state of a new timeline before any channel is added: the current time, the span, the
// window the thread asks for and an empty list of rows.
void tst_FormRecordResultList::startsAnHourAgoWithADay()
{
    newTimeline();
    const quint32 now = recordtime::now();
    // The clock may tick between the timeline's construction and the reading of now, so the hour's
    // distance is allowed two seconds either way.
    QVERIFY(m_timeline->getCurTime() + 3600 >= now - 2 && m_timeline->getCurTime() + 3600 <= now + 2);
    QCOMPARE(m_timeline->getSpanTime(), 86400u);
    // The thread's window reaches one and a half spans to each side of the current time: 1.5 *
    // 86400 = 129600 s. The three spans together match the three widths of the scene checked in
    // layoutModes().
    QCOMPARE(m_timeline->queryThread()->beginTime(), m_timeline->getCurTime() - 129600);
    QCOMPARE(m_timeline->queryThread()->endTime(), m_timeline->getCurTime() + 129600);
    QCOMPARE(m_timeline->timeScale()->curTime(), m_timeline->getCurTime());
    QVERIFY(m_timeline->usedBars().isEmpty());
    // The visible part of the scene is x 0 to the width.
    QCOMPARE(m_timeline->view()->mapFromScene(QPointF(0, 0)).x(), 0);
}

// Follows one channel from its row, which is there at once, to its segments, which arrive later,
// and then to the pixels painted for them.
void tst_FormRecordResultList::addedChannelShowsItsRecordedDay()
{
    newTimeline();
    QSignalSpy records(m_timeline.get(), &FormRecordResultList::addRecordData);
    m_timeline->slot_addChannel({m_cameras.at(0)});
    QCOMPARE(m_timeline->usedBars().size(), 1);
    const TelvarChannel *channel = SessionDevices::getChannelById(m_cameras.at(0));
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    RecordBar *bar = m_timeline->usedBars().first();
    // The row is labelled with its device's address and name joined by a dash, and this is
    // readable before any record has been answered.
    QCOMPARE(bar->labelText(),
             QString::fromStdString(device->get_device_ip() + "-" + device->get_device_name()));
    QVERIFY(waitForAnswers(1));
    QVERIFY(records.count() >= 1);
    // Argument 1 of the signal carries the segments, so the listeners of addRecordData must have
    // been handed as many as the row itself took over.
    QCOMPARE(records.last().at(1).value<QVector<RecordList>>().size(), bar->recordInfo().getRecordList().size());
    // The demo's recorder writes continuous (1), alarm (2) and motion (3)
    // segments: each one in view, clear of the label, shows in its colour.
    const quint32 left = m_timeline->getCurTime() - 43200;
    // Holds two kinds of entry: the plain type for a segment that exists at all, and 100 plus the
    // type for one that should be visible. An alarm segment in view adds both 2 and 102.
    QSet<int> types;
    for (const RecordList &r : bar->recordInfo().getRecordList()) {
        types << r.nRecordType;
        // Turns a time into an x on the view: left is the time at x 0, half a span before the
        // middle, and 72 s make a pixel. A segment starting 21600 s after left lands at x 300. The
        // signed type matters because segments may begin before left.
        const qint64 x1 = (qint64(recordtime::fromText(r.strBeginTime)) - left) / 72;
        const qint64 x2 = (qint64(recordtime::fromText(r.strEndTime)) - left) / 72;
        // Skips segments under the label on the left, at the right edge, or too narrow to be sure
        // of a clean pixel; 3 px stand for about 216 s.
        if (x1 > 200 && x2 < 1190 && x2 - x1 >= 3)
            types << 100 + r.nRecordType; // in view
    }
    QVERIFY(types.contains(1));
    // The colours are read along y 6, the middle of the first row, which is 13 px high and starts
    // at 0.
    const QImage picture = m_timeline->view()->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < picture.width(); ++x)
        colours << picture.pixelColor(x, 6).rgb();
    QVERIFY(colours.contains(RecordBar::recordTypeColor(1).rgb()));
    // Types that exist but have no segment well in view are not required to show, as the demo's
    // segments lie differently against the current time from run to run.
    for (int type : types) {
        if (type > 100)
            QVERIFY2(colours.contains(RecordBar::recordTypeColor(type - 100).rgb()), qPrintable(QString::number(type)));
    }
}

// The expected moves are the distance from the middle times the scale: x 900 is 300 px to the
// right, so 300 * 72 = 21600 s, and x 300 gives the same with a minus sign. The right button is
// expected to do nothing.
void tst_FormRecordResultList::doubleClickMovesOnRelease_data()
{
    QTest::addColumn<MoveCase>("c");
    // Span 86400 over 1200 px: 72 s a pixel; the middle is x 600.
    QTest::newRow("right of the middle") << MoveCase{900, Qt::LeftButton, 21600};
    QTest::newRow("left of the middle") << MoveCase{300, Qt::LeftButton, -21600};
    QTest::newRow("one pixel right") << MoveCase{601, Qt::LeftButton, 72};
    QTest::newRow("the middle") << MoveCase{600, Qt::LeftButton, 0};
    QTest::newRow("right button") << MoveCase{900, Qt::RightButton, 0};
}

void tst_FormRecordResultList::doubleClickMovesOnRelease()
{
    QFETCH(MoveCase, c);
    newTimeline();
    QSignalSpy shown(m_timeline.get(), &FormRecordResultList::showtime);
    const quint32 before = m_timeline->getCurTime();
    sendMouse(m_timeline.get(), QEvent::MouseButtonDblClick, QPoint(c.x, 40), c.button);
    // The double click by itself leaves the time alone; the new time is taken when the button
    // comes up.
    QCOMPARE(m_timeline->getCurTime(), before);
    sendMouse(m_timeline.get(), QEvent::MouseButtonRelease, QPoint(c.x, 40), c.button);
    // Compared as signed numbers, since a move to the left of the middle would wrap round in
    // quint32.
    QCOMPARE(qint64(m_timeline->getCurTime()) - qint64(before), qint64(c.moved));
    // showtime is emitted once for a real move and not at all when the time stays, as with a click
    // exactly on the middle or with the right button.
    QCOMPARE(shown.count(), c.moved ? 1 : 0);
    if (c.moved)
        QCOMPARE(quint32(shown.first().first().toULongLong()), before + quint32(c.moved));
}

// During a drag the timeline keeps two times: the strip shows the dragged one, while getCurTime()
// holds the old one until the left button is released. The players' preview goes through browse,
// and the final time through showtime.
void tst_FormRecordResultList::dragShowsThenCommits()
{
    newTimeline();
    QSignalSpy shown(m_timeline.get(), &FormRecordResultList::showtime);
    QSignalSpy browse(m_timeline.get(), &FormRecordResultList::browse);
    const quint32 before = m_timeline->getCurTime();
    // The group's resting x is read first, so that the check below measures the shift alone and
    // does not depend on where the group starts.
    const qreal home = m_timeline->barGroup()->pos().x();
    sendMouse(m_timeline.get(), QEvent::MouseButtonPress, QPoint(600, 40));
    // Pulling the rows 100 px to the left brings later times under the middle: 100 * 72 = 7200 s.
    sendMouse(m_timeline.get(), QEvent::MouseMove, QPoint(500, 40));
    QVERIFY(m_timeline->isDragging());
    QCOMPARE(m_timeline->timeScale()->curTime(), before + 7200);
    QCOMPARE(m_timeline->getCurTime(), before);
    // The rows slide with their group instead of repainting.
    QCOMPARE(m_timeline->barGroup()->pos().x(), home - 100);
    // While the drag rests, the players are shown the dragged time once a second.
    QVERIFY(browse.wait(3000));
    QCOMPARE(quint32(browse.first().first().toULongLong()), before + 7200);
    sendMouse(m_timeline.get(), QEvent::MouseButtonRelease, QPoint(500, 40));
    QVERIFY(!m_timeline->isDragging());
    QCOMPARE(m_timeline->getCurTime(), before + 7200);
    // One showtime for the whole drag: the moves in between and the once-a-second previews do not
    // emit it.
    QCOMPARE(shown.count(), 1);
    QCOMPARE(quint32(shown.first().first().toULongLong()), before + 7200);
}

// Starts 3600 s before the latest time a drag may reach, which is 50 px at this scale, so a drag
// of 100 px is bound to cross the limit.
void tst_FormRecordResultList::dragOutsideTheLimitsIsRefused()
{
    newTimeline();
    const quint32 nearEnd = FormRecordResultList::latestTime() - 3600;
    // slot_handleTime() sets an absolute time, whereas slot_locateTime() further down adds an
    // offset to the current one.
    m_timeline->slot_handleTime(nearEnd);
    QCOMPARE(m_timeline->getCurTime(), nearEnd);
    QVERIFY(KelvaneTest::waitUntil([&] { return m_timeline->queryThread()->isQueryQueueEmpty(); }));
    // Created after the jump to nearEnd, so that nothing emitted by that jump enters the count.
    QSignalSpy shown(m_timeline.get(), &FormRecordResultList::showtime);
    sendMouse(m_timeline.get(), QEvent::MouseButtonPress, QPoint(600, 40));
    sendMouse(m_timeline.get(), QEvent::MouseMove, QPoint(500, 40)); // 7200 s later: past the limit
    // Crossing the limit cancels the drag at once, with the button still down, and puts the strip
    // back to the old time. The release that follows therefore has nothing to commit.
    QVERIFY(!m_timeline->isDragging());
    QCOMPARE(m_timeline->timeScale()->curTime(), nearEnd);
    sendMouse(m_timeline.get(), QEvent::MouseButtonRelease, QPoint(500, 40));
    QCOMPARE(m_timeline->getCurTime(), nearEnd);
    QCOMPARE(shown.count(), 0);
    // Jumps are not limited.
    m_timeline->slot_locateTime(7200);
    // Ends 3600 s beyond latestTime(): the limit applies to dragging, not to the slot.
    QCOMPARE(m_timeline->getCurTime(), nearEnd + 7200);
}

// A drag begun with the left button also ends when another button is released, but then without
// committing: both the current time and the strip are back at the value from before the press.
void tst_FormRecordResultList::anyReleaseEndsTheDrag()
{
    newTimeline();
    const quint32 before = m_timeline->getCurTime();
    sendMouse(m_timeline.get(), QEvent::MouseButtonPress, QPoint(600, 40));
    sendMouse(m_timeline.get(), QEvent::MouseMove, QPoint(500, 40));
    QVERIFY(m_timeline->isDragging());
    QVERIFY(m_timeline->isDragPreviewRunning());
    sendMouse(m_timeline.get(), QEvent::MouseButtonRelease, QPoint(500, 40), Qt::MiddleButton);
    QVERIFY(!m_timeline->isDragging());
    QCOMPARE(m_timeline->getCurTime(), before);
    QCOMPARE(m_timeline->timeScale()->curTime(), before);
    // The preview has to stop together with the drag, or the players would go on being shown a
    // time that was given up.
    QVERIFY(!m_timeline->isDragPreviewRunning());
    // Player reports are followed again.
    m_timeline->slot_addChannel({m_cameras.at(0)});
    // Needs the row added above, because reports are ignored while the timeline has none. The
    // second argument is the time at which the report was made.
    m_timeline->slot_playbackTime(before + 10, recordtime::now());
    QCOMPARE(m_timeline->getCurTime(), before + 10);
}

// A player's report is judged twice: by when it was made, against the operator's last move, and by
// its time, against the one now shown. The steps build on each other, so their order matters.
void tst_FormRecordResultList::followsPlayback()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0)});
    QVERIFY(waitForAnswers(1));
    QSignalSpy shown(m_timeline.get(), &FormRecordResultList::showtime);
    QSignalSpy current(m_timeline.get(), &FormRecordResultList::updateCurTime);
    const quint32 t0 = m_timeline->getCurTime();
    const quint32 now = recordtime::now();
    // Forward play: a later report is taken, an earlier or equal one is not.
    m_timeline->slot_playbackTime(t0 + 5, now);
    QCOMPARE(m_timeline->getCurTime(), t0 + 5);
    // The first argument of updateCurTime tells who moved the time: false for a player's report,
    // as here, and true for the operator's move further down.
    QCOMPARE(current.last().at(0).toBool(), false);
    // An equal and an earlier report: neither changes the time, and neither adds a showtime to the
    // one emitted for t0 + 5.
    m_timeline->slot_playbackTime(t0 + 5, now);
    m_timeline->slot_playbackTime(t0 + 2, now);
    QCOMPARE(m_timeline->getCurTime(), t0 + 5);
    QCOMPARE(shown.count(), 1);
    // After the operator moves, reports made before the move are ignored ...
    m_timeline->slot_locateTime(-600);
    // The offset counts from the followed time, not from t0, which makes t0 - 595.
    const quint32 moved = t0 + 5 - 600;
    QCOMPARE(m_timeline->getCurTime(), moved);
    QCOMPARE(current.last().at(0).toBool(), true);
    // The reported time lies well ahead of the one shown and would count as progress, but the
    // report is stamped a second before the move. Taking it would throw the timeline back to where
    // the players were before the operator moved.
    m_timeline->slot_playbackTime(t0 + 50, recordtime::now() - 1);
    QCOMPARE(m_timeline->getCurTime(), moved);
    // ... and the next later one is taken even when it goes backwards.
    m_timeline->slot_playbackTime(moved - 10, recordtime::now() + 1);
    QCOMPARE(m_timeline->getCurTime(), moved - 10);
    // The exception is used up by the report before. This one is 10 s earlier than the time shown
    // and is dropped, as usual in forward play.
    m_timeline->slot_playbackTime(moved - 20, recordtime::now() + 2);
    QCOMPARE(m_timeline->getCurTime(), moved - 10);
    // Without rows nothing is followed.
    m_timeline->slot_clearAllChannel();
    m_timeline->slot_playbackTime(moved + 100, recordtime::now() + 3);
    QCOMPARE(m_timeline->getCurTime(), moved - 10);
}

// The direction is shared state of widgetCtrlPlay, read through a static getter, so a bar that is
// not connected to this timeline still changes how it treats reports. The test has to leave the
// direction forward, or later tests would start in backward play.
void tst_FormRecordResultList::neverMovesForwardInBackwardPlay()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0)});
    QVERIFY(waitForAnswers(1));
    // The control bar's backward-play button sets the direction every
    // timeline reads.
    widgetCtrlPlay bar;
    // Puts the bar in a state in which its backward button is enabled; click() does nothing on a
    // disabled button.
    bar.slot_refreshCtrlState(3);
    auto *back = bar.findChild<QPushButton *>(QStringLiteral("pushButtonBackPlay"));
    QVERIFY(back && back->isEnabled());
    QSignalSpy direction(&bar, &widgetCtrlPlay::playDirection);
    back->click();
    QCOMPARE(direction.count(), 1);
    QCOMPARE(direction.last().at(0).toBool(), true);
    QVERIFY(!widgetCtrlPlay::getNormalPlay());
    const quint32 t0 = m_timeline->getCurTime();
    const quint32 now = recordtime::now();
    // Earlier reports are taken, later ones never move it on.
    const struct { qint64 report; qint64 shown; } steps[] = {{-3, -3}, {-2, -3}, {+5, -3}, {-10, -10}, {-10, -10}, {-11, -11}};
    // Each step reports t0 plus the first number and expects t0 plus the second. After -3, a
    // report of -2 is later and is refused, so -3 stays; -10 is earlier and is taken; the second
    // -10 changes nothing.
    for (const auto &step : steps) {
        m_timeline->slot_playbackTime(quint32(t0 + step.report), now);
        QCOMPARE(qint64(m_timeline->getCurTime()), qint64(t0) + step.shown);
    }
    // Forward again: later reports move it.
    back->click();
    QVERIFY(widgetCtrlPlay::getNormalPlay());
    // t0 lies 11 s after the time reached in backward play, so this report passes only because the
    // direction is forward again.
    m_timeline->slot_playbackTime(t0, now);
    QCOMPARE(m_timeline->getCurTime(), t0);
    // Every channel gone: the bar returns to forward play.
    back->click();
    // The bar was switched to backward play once more just above, so the reset must both restore
    // the shared direction and release the button.
    bar.slot_resetState();
    QVERIFY(widgetCtrlPlay::getNormalPlay());
    QVERIFY(!back->isChecked());
}

// A move is handled in one of two ways: inside the thread's window updateCurTime passes the new
// time on, while near its edge stopAllChannel is emitted and a new window is asked for. Counting
// both signals tells which way was taken.
void tst_FormRecordResultList::moveNearTheWindowEdgeRequeries()
{
    newTimeline();
    QSignalSpy stops(m_timeline.get(), &FormRecordResultList::stopAllChannel);
    QSignalSpy current(m_timeline.get(), &FormRecordResultList::updateCurTime);
    // Without a channel every move asks again.
    m_timeline->slot_locateTime(30);
    QCOMPARE(stops.count(), 1);
    QCOMPARE(stops.first().at(0).value<PlayerType>(), PlayerType_Record);
    // False marks a stop caused by a new query. slot_clearAllChannel() sends true in the same
    // place, as deletingChannels() checks.
    QCOMPARE(stops.first().at(1).toBool(), false);
    QCOMPARE(current.count(), 0);
    m_timeline->slot_addChannel({m_cameras.at(0)});
    QVERIFY(waitForAnswers(1));
    stops.clear();
    const quint32 t0 = m_timeline->getCurTime();
    // An hour is far from the edge, since the window reaches 129600 s past its centre, so the
    // players are not stopped and just receive the new time.
    m_timeline->slot_locateTime(3600);
    QCOMPARE(stops.count(), 0);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.first().at(1).toInt(), int(t0 + 3600));
    // Less than a quarter of the thread's span (3600 s) before the window's end.
    const quint32 end = m_timeline->queryThread()->endTime();
    m_timeline->slot_handleTime(end - 600);
    QCOMPARE(stops.count(), 1);
    QCOMPARE(current.count(), 1);
    // The new window is centred on the time moved to, again with one and a half spans on each
    // side, so the next moves have room in both directions.
    QCOMPARE(m_timeline->queryThread()->beginTime(), end - 600 - 129600);
    // Read at once, while the row's request for the new window is still waiting to be answered.
    QVERIFY(!m_timeline->queryThread()->isQueryQueueEmpty());
}

// The mode is an identifier and not a number of windows: mode 5 gives nine rows and mode 12 gives
// two. The visible rows never fall below five, so small layouts keep the same height, and the row
// count stops at sixteen.
void tst_FormRecordResultList::layoutModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("maxRows");
    QTest::addColumn<int>("visibleRows");
    QTest::newRow("one window") << 0 << 1 << 5;
    QTest::newRow("four") << 1 << 4 << 5;
    QTest::newRow("nine") << 5 << 9 << 9;
    QTest::newRow("sixteen") << 6 << 16 << 16;
    QTest::newRow("two") << 12 << 2 << 5;
    QTest::newRow("six") << 2 << 6 << 6;
    QTest::newRow("eight") << 4 << 8 << 8;
    QTest::newRow("thirty-two: the rows there are") << 7 << 16 << 16;
    QTest::newRow("unknown: rows kept, a height") << 99 << 1 << 5;
}

void tst_FormRecordResultList::layoutModes()
{
    QFETCH(int, mode);
    QFETCH(int, maxRows);
    QFETCH(int, visibleRows);
    newTimeline();
    // Starts from one row, so that the unknown mode has a definite count to keep, whatever layout
    // a new timeline begins with.
    m_timeline->slot_blankLayoutSelected(0);
    m_timeline->slot_blankLayoutSelected(mode);
    QCOMPARE(m_timeline->maxRows(), maxRows);
    QCOMPARE(m_timeline->visibleRows(), visibleRows);
    QCOMPARE(m_timeline->view()->rowCount(), maxRows);
    // The scene is three widths wide, with the visible one in the middle, which leaves room to
    // slide the rows during a drag. Rows take 13 px plus a 1 px gap, without a gap after the last:
    // five rows make 5 * 14 - 1 = 69.
    QCOMPARE(m_timeline->view()->scene()->sceneRect(), QRectF(-1200, 0, 3600, visibleRows * 14 - 1));
    QCOMPARE(m_timeline->checkColumn()->rect(), QRectF(0, 0, 14, visibleRows * 14 - 1));
}

void tst_FormRecordResultList::rowsBeyondTheLayoutAreRegisteredOnly()
{
    newTimeline();
    m_timeline->slot_blankLayoutSelected(0);
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    QCOMPARE(m_timeline->usedBars().size(), 1);
    const TelvarChannel *second = SessionDevices::getChannelById(m_cameras.at(1));
    // A channel without a row is still known to the query thread, although neither the rows nor
    // the check column show it.
    QVERIFY(m_timeline->queryThread()->hasCamera(QString::fromStdString(second->get_channel_uid())));
    QCOMPARE(m_timeline->checkColumn()->shownRows().size(), 1);
    // Unknown ids are skipped.
    m_timeline->slot_addChannel({-5});
    QCOMPARE(m_timeline->usedBars().size(), 1);
}

// Removing a channel has to reach four places: the rows, the query thread, the selected window and
// the listeners of deleteChannel.
void tst_FormRecordResultList::deletingChannels()
{
    newTimeline();
    QSignalSpy deleted(m_timeline.get(), &FormRecordResultList::deleteChannel);
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    const QString first = m_timeline->usedBars().at(0)->channelUid();
    const QString second = m_timeline->usedBars().at(1)->channelUid();
    m_timeline->slot_winSelected(first);
    QCOMPARE(m_timeline->getSelectedWinUid(), first);
    m_timeline->slot_deleteChannel({});
    // An empty list is a no-op and emits nothing, so listeners are not told of a deletion that
    // removed no channel.
    QCOMPARE(deleted.count(), 0);
    m_timeline->slot_deleteChannel({m_cameras.at(0)});
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().first().value<QVector<int>>(), QVector<int>{m_cameras.at(0)});
    QCOMPARE(m_timeline->usedBars().size(), 1);
    QCOMPARE(m_timeline->usedBars().first()->channelUid(), second);
    // The remaining row moves up.
    QCOMPARE(m_timeline->usedBars().first()->rect().top(), 0.0);
    QVERIFY(!m_timeline->queryThread()->hasCamera(first));
    // The deleted channel was the selected one, so the selection is emptied and does not go on
    // naming a row that is gone.
    QVERIFY(m_timeline->getSelectedWinUid().isEmpty());
    QSignalSpy stops(m_timeline.get(), &FormRecordResultList::stopAllChannel);
    m_timeline->slot_clearAllChannel();
    QVERIFY(m_timeline->usedBars().isEmpty());
    QVERIFY(!m_timeline->queryThread()->hasCamera(second));
    QCOMPARE(stops.count(), 1);
    // True sets this stop apart from the one sent before a new query, which carries false.
    QCOMPARE(stops.first().at(1).toBool(), true);
}

// Walks through a whole selection: cutting starts a range at the current time on every row, moving
// the time extends it, and the download hands over one entry for each channel and resets the
// selection.
void tst_FormRecordResultList::downloadOfSeveralChannels()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    QVERIFY(waitForAnswers(2));
    QSignalSpy download(m_timeline.get(), &FormRecordResultList::download);
    QSignalSpy errors(m_timeline.get(), &FormRecordResultList::showDownloadError);
    QSignalSpy growing(m_timeline.get(), &FormRecordResultList::selectrecordtimesegment);
    const quint32 start = m_timeline->getCurTime();
    m_timeline->slot_cutRecord();
    QVERIFY(m_timeline->checkColumn()->isVisible());
    // Both rows are ticked as soon as cutting starts, so the operator unticks what is not wanted.
    QCOMPARE(m_timeline->checkColumn()->checkedUids().size(), 2);
    m_timeline->slot_locateTime(90);
    // A single move emits the signal once for each selected row, each time with the shared start
    // and the new end.
    QCOMPARE(growing.count(), 2);
    QCOMPARE(quint32(growing.first().at(1).toULongLong()), start);
    QCOMPARE(quint32(growing.first().at(2).toULongLong()), start + 90);
    // The argument comes back as the stream ID of each entry in the request.
    m_timeline->slot_startDownload(2);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(download.count(), 1);
    const auto request = download.first().first().value<QVector<RecordInfoBySegment>>();
    QCOMPARE(request.size(), 2);
    // The entries follow the order of the rows from top to bottom, not the order in which the
    // answers came in.
    QCOMPARE(request.at(0).getChannelUID(), m_timeline->usedBars().at(0)->channelUid());
    QCOMPARE(request.at(1).getChannelUID(), m_timeline->usedBars().at(1)->channelUid());
    for (const RecordInfoBySegment &info : request) {
        QCOMPARE(info.getStreamID(), 2);
        QCOMPARE(info.getRecordList().size(), 1);
        QCOMPARE(info.getRecordList().first().strBeginTime, recordtime::toText(start));
        QCOMPARE(info.getRecordList().first().strEndTime, recordtime::toText(start + 90));
    }
    // The selections are dropped and the check column hidden.
    QVERIFY(!m_timeline->checkColumn()->isVisible());
    for (RecordBar *bar : m_timeline->usedBars())
        QVERIFY(bar->downloadRecordList().isEmpty());
    // A successful download also ends cut mode, so the next selection has to begin with
    // slot_cutRecord() again.
    QVERIFY(!m_timeline->isCutMode());
}

void tst_FormRecordResultList::downloadFiltersEveryRange()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    QVERIFY(waitForAnswers(2));
    QSignalSpy download(m_timeline.get(), &FormRecordResultList::download);
    const quint32 start = m_timeline->getCurTime();
    // The first row keeps a 3-second range of an earlier selection in front.
    RecordBar *first = m_timeline->usedBars().at(0);
    RecordList shortRange;
    shortRange.strBeginTime = recordtime::toText(start - 100);
    shortRange.strEndTime = recordtime::toText(start - 97);
    RecordInfoBySegment earlier;
    earlier.setRecordList({shortRange});
    // The first row now has two ranges to offer, one of 3 s and, after the move below, one of 60
    // s. Ranges shorter than 5 s must be dropped one by one: judging a row by its first range
    // would lose the good one, and judging it by its last would let the short one through.
    first->addDownloadRecord(earlier);
    m_timeline->slot_cutRecord();
    m_timeline->slot_locateTime(60);
    m_timeline->slot_startDownload(1);
    QCOMPARE(download.count(), 1);
    const auto request = download.first().first().value<QVector<RecordInfoBySegment>>();
    QCOMPARE(request.size(), 2);
    for (const RecordInfoBySegment &info : request) {
        // Both rows end up with just the 60 s range, the second one never having had another.
        QCOMPARE(info.getRecordList().size(), 1);
        QCOMPARE(info.getRecordList().first().strBeginTime, recordtime::toText(start));
    }
}

// Two refusals with different texts, checked in an order that matters: the rejected short
// selection must be cleared, so that the next press reports that nothing is selected and does not
// repeat the first complaint.
void tst_FormRecordResultList::downloadErrors()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    QVERIFY(waitForAnswers(2));
    QSignalSpy download(m_timeline.get(), &FormRecordResultList::download);
    QSignalSpy errors(m_timeline.get(), &FormRecordResultList::showDownloadError);
    const QString nothingChosen = DAXErrorCodeTranslator::getErrorString(TelvarError::NoRecordSelected);
    const QString tooShort = DAXErrorCodeTranslator::getErrorString(TelvarError::RecordTooShort);
    // With equal texts the checks below could not tell one refusal from the other.
    QVERIFY(nothingChosen != tooShort);
    // Nothing selected.
    m_timeline->slot_startDownload(1);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.last().first().toString(), nothingChosen);
    // Every range shorter than 5 seconds: rejected, selections cleared.
    m_timeline->slot_cutRecord();
    m_timeline->slot_locateTime(3);
    m_timeline->slot_startDownload(1);
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.last().first().toString(), tooShort);
    for (RecordBar *bar : m_timeline->usedBars()) {
        QVERIFY(bar->downloadRecordList().isEmpty());
        // Besides the ranges, each row's own cut mode is ended, so moving the time afterwards does
        // not extend the rejected selection.
        QVERIFY(!bar->isCutMode());
    }
    // A second press finds no checked channel.
    m_timeline->slot_startDownload(1);
    QCOMPARE(errors.count(), 3);
    QCOMPARE(errors.last().first().toString(), nothingChosen);
    // None of the three presses may have handed out a request.
    QCOMPARE(download.count(), 0);
}

// The start of a selection belongs to the timeline and not to the row, so a channel ticked late
// covers the same range as the others.
void tst_FormRecordResultList::channelCheckedLaterStartsAtTheSharedStart()
{
    QVERIFY(m_cameras.size() >= 3);
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    QVERIFY(waitForAnswers(2));
    QSignalSpy download(m_timeline.get(), &FormRecordResultList::download);
    const QString second = m_timeline->usedBars().at(1)->channelUid();
    const quint32 start = m_timeline->getCurTime();
    m_timeline->slot_cutRecord();
    m_timeline->slot_locateTime(10);
    // Unticking drops the row's selection; ticking it again starts at the shared start.
    RecordCheckBoxItem *box = m_timeline->checkColumn()->shownRows().at(1);
    QVERIFY(box->isBoxEnabled());
    box->setChecked(false);
    // The test changes the tick and calls the slot itself, always with the same value, so that the
    // box and the row's selection agree.
    m_timeline->slot_selectRecordUid(second, false);
    QVERIFY(!m_timeline->usedBars().at(1)->isCutMode());
    m_timeline->slot_locateTime(10);
    box->setChecked(true);
    m_timeline->slot_selectRecordUid(second, true);
    // The time is already start + 20 when the row is ticked again, yet its range reaches back to
    // the common start.
    QCOMPARE(m_timeline->usedBars().at(1)->getCutStart(), start);
    m_timeline->slot_locateTime(10);
    m_timeline->slot_startDownload(1);
    QCOMPARE(download.count(), 1);
    const auto request = download.first().first().value<QVector<RecordInfoBySegment>>();
    QCOMPARE(request.size(), 2);
    QCOMPARE(request.at(1).getRecordList().first().strBeginTime, recordtime::toText(start));
    // Three moves of 10 s have been made since the start, including the one during which this row
    // was unticked.
    QCOMPARE(request.at(1).getRecordList().first().strEndTime, recordtime::toText(start + 30));
    // After clearing, cut mode stays on: a row added now gets an enabled box.
    m_timeline->slot_cutRecord();
    m_timeline->slot_clearSelectedRecord();
    QVERIFY(m_timeline->isCutMode());
    m_timeline->slot_addChannel({m_cameras.at(2)});
    QVERIFY(m_timeline->checkColumn()->shownRows().last()->isBoxEnabled());
}

// A new span needs a new window and new records, so the players are stopped as for a move near the
// edge. The current time stays and remains the window's centre, now with 1.5 * 3600 = 5400 s on
// each side.
void tst_FormRecordResultList::spanChangeAsksTheNewWindow()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0)});
    QVERIFY(waitForAnswers(1));
    QSignalSpy stops(m_timeline.get(), &FormRecordResultList::stopAllChannel);
    const quint32 now = m_timeline->getCurTime();
    m_timeline->slot_setSpanTime(3600);
    QCOMPARE(stops.count(), 1);
    QCOMPARE(stops.first().at(1).toBool(), false);
    QCOMPARE(m_timeline->getSpanTime(), 3600u);
    QCOMPARE(m_timeline->timeScale()->spanTime(), 3600u);
    QCOMPARE(m_timeline->queryThread()->beginTime(), now - 5400);
    QCOMPARE(m_timeline->queryThread()->endTime(), now + 5400);
    RecordInfoBySegment queued;
    const QString uid = m_timeline->usedBars().first()->channelUid();
    // Fetches the request the thread holds for this channel before it has been answered, which
    // makes its precision and start visible.
    QVERIFY(m_timeline->queryThread()->getCameraRecordInfo(uid, queued));
    // The precision comes from the span in force before the change.
    QCOMPARE(queued.getPrecision(), 86400 / 300 + 7);
    QCOMPARE(queued.getBeginTime(), recordtime::toText(now - 5400));
    QCOMPARE(m_timeline->usedBars().first()->spanTime(), 3600u);
    // The answer of the new window arrives and is drawn at the new scale.
    QSignalSpy records(m_timeline.get(), &FormRecordResultList::addRecordData);
    // The event loop runs here, so the answer can come in. The begin time checked next proves that
    // the row took the new window's records and not those of the day before the change.
    QVERIFY(records.wait(10000));
    QCOMPARE(m_timeline->usedBars().first()->recordInfo().getBeginTime(), recordtime::toText(now - 5400));
}

// The geometry of rows, scene and ruler depends on the width and must follow a resize together. If
// one of them kept the old width, the rows would show times beside the ruler's marks.
void tst_FormRecordResultList::resizeRestacksTheRows()
{
    newTimeline();
    m_timeline->slot_addChannel({m_cameras.at(0), m_cameras.at(1)});
    m_timeline->resize(1600, 93);
    QCOMPARE(m_timeline->width(), 1600);
    // Each row spans three widths, from -1600 to 3200, with the visible part starting at 0; the
    // rows lie 14 px apart.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(m_timeline->usedBars().at(i)->rect(), QRectF(-1600, i * 14, 4800, 13));
    QVERIFY(m_timeline->view()->scene()->sceneRect().width() >= 4800);
    QCOMPARE(m_timeline->view()->mapFromScene(QPointF(0, 0)).x(), 0);
    // The current time stays under the middle: its line moves with the width.
    QCOMPARE(m_timeline->rulerTicks().at(12)->x(), 800);
    QCOMPARE(m_timeline->usedBars().first()->timeToX(m_timeline->getCurTime()), 800);
}

// A width of 960 divides evenly by the 24 divisions, which puts a tick every 40 px and makes exact
// positions testable. There are 25 ticks because both ends have one.
void tst_FormRecordResultList::rulerGeometry()
{
    newTimeline(960);
    const QVector<QWidget *> &ticks = m_timeline->rulerTicks();
    QCOMPARE(ticks.size(), 25);
    for (int i = 0; i < 24; ++i) {
        // Tick 12 marks the current time and runs down over the rows, so it is checked separately
        // below.
        if (i == 12)
            continue;
        QCOMPARE(ticks.at(i)->geometry(), QRect(i * 40, 12, 1, 8));
        QVERIFY(ticks.at(i)->isVisible());
    }
    // The last tick keeps its right edge and starts at the last pixel.
    QCOMPARE(ticks.at(24)->geometry().left(), 959);
    QCOMPARE(ticks.at(24)->geometry().right(), 960);
    // At a height of 93 the line is 80 px long and covers y 12 to 91.
    QCOMPARE(ticks.at(12)->geometry(), QRect(480, 12, 1, m_timeline->height() - 20 + 7));
    auto *rule = m_timeline->findChild<QLabel *>(QStringLiteral("TimeHLine"));
    QVERIFY(rule);
    QCOMPARE(rule->geometry(), QRect(0, 20, 961, 1));
    // The strip's text starts 5 px right of the middle tick.
    QCOMPARE(m_timeline->timeScale()->textRect().left(), 485);
}

void tst_FormRecordResultList::timeLabelsSitOverTheRowsTimes_data()
{
    QTest::addColumn<quint32>("span");
    QTest::newRow("1 h") << 3600u;
    QTest::newRow("6 h") << 21600u;
    QTest::newRow("12 h") << 43200u;
    QTest::newRow("24 h") << 86400u;
}

// Each label of the strip names the time the rows draw under it, at every
// span the control bar offers.
void tst_FormRecordResultList::timeLabelsSitOverTheRowsTimes()
{
    QFETCH(quint32, span);
    // 1100 px do not divide the spans evenly, for instance 86400 / 1100 is about 78.5 s a pixel,
    // so differences in rounding between the strip and the rows would show here.
    newTimeline(1100);
    m_timeline->slot_addChannel({m_cameras.at(0)});
    QCOMPARE(m_timeline->usedBars().size(), 1);
    m_timeline->slot_setSpanTime(span);
    // A time between labels of every span: at the wall clock's own time a
    // label may fall under the current time's text and the edge ones just
    // outside the strip, leaving fewer than three.
    m_timeline->slot_handleTime(quint32(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 7, 30)).toSecsSinceEpoch()));
    TimeScale *scale = m_timeline->timeScale();
    QCOMPARE(scale->width(), m_timeline->width());
    QCOMPARE(scale->spanTime(), span);
    const QVector<TimeScale::TimeLabel> labels = scale->timeLabels();
    QVERIFY(labels.size() >= 3);
    RecordBar *bar = m_timeline->usedBars().first();
    // Where the rows draw a time: the bar's place, moved with their group.
    const auto rowsX = [&](quint32 time) { return bar->timeToX(time) + int(m_timeline->barGroup()->pos().x()); };
    for (const TimeScale::TimeLabel &label : labels)
        QVERIFY2(qAbs(rowsX(label.time) - label.x) <= 1, qPrintable(label.text));
    // The labels move with the time.
    const quint32 step = labels.at(1).time - labels.at(0).time;
    // Half a label step moves the labels by a clear distance without putting each one exactly
    // where its neighbour was.
    m_timeline->slot_handleTime(m_timeline->getCurTime() + step / 2);
    const QVector<TimeScale::TimeLabel> moved = scale->timeLabels();
    QVERIFY(!moved.isEmpty());
    // Either value may change: the first label keeps its time and shifts, or it leaves the strip
    // and the next one takes its place.
    QVERIFY(moved.first().x != labels.first().x || moved.first().time != labels.first().time);
    for (const TimeScale::TimeLabel &label : moved)
        QVERIFY2(qAbs(rowsX(label.time) - label.x) <= 1, qPrintable(label.text));
}

void tst_FormRecordResultList::ticksStayClearOfTheLabels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<quint32>("span");
    // The playback page's timeline at 1600 and 1366 wide.
    QTest::newRow("1600, 24 h") << 1180 << 86400u;
    QTest::newRow("1366, 24 h") << 946 << 86400u;
    QTest::newRow("1600, 12 h") << 1180 << 43200u;
    QTest::newRow("1600, 1 h") << 1180 << 3600u;
}

// The ruler's division ticks and the labels' marks end a blank row below
// every label's text: a tick through a digit beside the colon read "00:(".
void tst_FormRecordResultList::ticksStayClearOfTheLabels()
{
    QFETCH(int, width);
    QFETCH(quint32, span);
    newTimeline(width);
    m_timeline->slot_setSpanTime(span);
    m_timeline->slot_handleTime(quint32(QDateTime(QDate::currentDate().addDays(-1), QTime(12, 7, 30)).toSecsSinceEpoch()));
    TimeScale *scale = m_timeline->timeScale();
    const QVector<TimeScale::TimeLabel> labels = scale->timeLabels();
    QVERIFY(labels.size() >= 3);
    // Grabs the whole timeline and not just the strip, because the ticks are widgets of their own
    // and would be missing from a picture of the strip.
    const QImage picture = m_timeline->grab().toImage();
    const QPoint origin = scale->mapTo(m_timeline.get(), QPoint(0, 0));
    // The background is taken from the top pixel row of the first label. The last check in the
    // loop requires that row to be free of ink, which also confirms the sample.
    const QColor ground = picture.pixelColor(origin + QPoint(labels.first().rect.left(), 0));
    // Tells whether a row of the strip has a pixel between from and to, both included, whose
    // lightness differs from the background by more than 40. Faint smoothing at the edges of the
    // text does not count.
    const auto inkedRow = [&](int y, int from, int to) {
        for (int x = from; x <= to; ++x)
            if (qAbs(picture.pixelColor(origin + QPoint(x, y)).lightness() - ground.lightness()) > 40)
                return true;
        return false;
    };
    // The ticks' top edge converted into the strip's coordinates, in which the label rectangles
    // are given as well.
    const int tickTop = m_timeline->rulerTicks().first()->geometry().top() - origin.y();
    QVERIFY(tickTop > 2);
    for (const TimeScale::TimeLabel &label : labels) {
        // The row just above the ticks must be blank, one pixel beyond the label on each side too,
        // so that neither a digit's foot nor a neighbouring mark touches it.
        QVERIFY2(!inkedRow(tickTop - 1, label.rect.left() - 1, label.rect.right() + 1),
                 qPrintable(QStringLiteral("%1: ink on row %2, above the ticks").arg(label.text).arg(tickTop - 1)));
        int inked = 0;
        for (int y = 0; y < tickTop - 1; ++y)
            inked += inkedRow(y, label.rect.left(), label.rect.right()) ? 1 : 0;
        // At least six rows with ink prove that the text was painted at all; an empty strip would
        // pass the blank-row checks.
        QVERIFY2(inked >= 6, qPrintable(label.text));
        QVERIFY2(!inkedRow(0, label.rect.left(), label.rect.right()), qPrintable(label.text));
    }
}

// Takes the tip through its life: it appears after a short rest of the pointer, goes away by
// itself, and is suppressed while a button is down.
void tst_FormRecordResultList::hoverTipShowsRestsAndFades()
{
    newTimeline();
    QLabel *tip = m_timeline->tipLabel();
    const quint32 now = m_timeline->getCurTime();
    // Sent without a button, so the timeline takes it as hovering and not as part of a drag.
    sendMouse(m_timeline.get(), QEvent::MouseMove, QPoint(700, 30), Qt::NoButton);
    QVERIFY(!tip->isVisible());
    QVERIFY(KelvaneTest::waitUntil([&] { return tip->isVisible(); }, 3000));
    // 100 px right of the middle: 7200 s later.
    const QString expected = recordtime::toDateTime(now + 7200).toString(QStringLiteral("hh:mm:ss"));
    QVERIFY2(tip->text().contains(expected), qPrintable(tip->text()));
    // The tip sits 12 px right of and below the pointer at 700, 30.
    QCOMPARE(tip->pos(), QPoint(712, 42));
    QVERIFY(KelvaneTest::waitUntil([&] { return !tip->isVisible(); }, 5000));
    // Near the right edge the tip sits left of the pointer.
    sendMouse(m_timeline.get(), QEvent::MouseMove, QPoint(1190, 30), Qt::NoButton);
    // With the usual offset the tip would start at 1190 + 12 = 1202, beyond the 1200 px of the
    // timeline, so it is placed to end 5 px before the pointer.
    QCOMPARE(tip->pos().x(), 1190 - tip->width() - 5);
    // A press hides it and none shows while the button is down.
    sendMouse(m_timeline.get(), QEvent::MouseButtonPress, QPoint(1190, 30));
    QVERIFY(!tip->isVisible());
    sendMouse(m_timeline.get(), QEvent::MouseMove, QPoint(1000, 30));
    QVERIFY(!tip->isVisible());
    // A hidden tip is not enough: one still waiting for its delay would pop up in the middle of
    // the drag.
    QVERIFY(!m_timeline->isTipPending());
    // Ends the drag begun by the press, so that the timeline is not torn down in the middle of
    // one.
    sendMouse(m_timeline.get(), QEvent::MouseButtonRelease, QPoint(1000, 30));
}

QTEST_MAIN(tst_FormRecordResultList)
#include "tst_formrecordresultlist.moc"
