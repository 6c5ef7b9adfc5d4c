// The playback page's thumbnail grid and its time axis: the cells of each
// level and the way between levels (no stream needed), the axis moving the
// time in steps of the level, and, against the simulator's media service,
// twelve pictures from one open stream relocated cell by cell.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwinfactory.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "dm/recordrecords.h"
#include "sim/handlers/playback.h"
#include "sim/simfaults.h"
#include "sim/media/simmedia.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "video/grid/formgridrecordresultlist.h"
#include "video/grid/formgridunit.h"
#include "video/grid/formgridwidget.h"
#include "video/grid/gridpixmaplabel.h"
#include "video/timeline/camerarecordinfothread.h"
#include "video/timeline/recordtime.h"
#include "video/timeline/timescale.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Opening an RTSP stream and twelve relocations on a loaded machine.
constexpr int kPicturesTimeoutMs = 120000;

// Cell ids start at 1 while the list starts at 0, so the text of cell 1 is at index 0.
QStringList labels(FormGridWidget *grid)
{
    QStringList out;
    for (int id = 1; id <= FormGridWidget::kCellCount; ++id)
        out << grid->cell(id)->timeText();
    return out;
}

// Twelve labels from first, step seconds apart.
QStringList expectedLabels(const QTime &first, int step)
{
    // QTime wraps at midnight, as the labels do: from 14:00 in steps of 7200 the fifth label is
    // 22:00:00, the sixth 00:00:00 and the twelfth 12:00:00.
    QStringList out;
    for (int k = 0; k < FormGridWidget::kCellCount; ++k)
        out << first.addSecs(k * step).toString(QStringLiteral("hh:mm:ss"));
    return out;
}

// QTest moves the pointer of a widget only as a cursor; the axis needs the
// events themselves.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    // Follows Qt's rules for mouse events: a release no longer counts its button as held, and a
    // move names no button of its own but reports the one held down. A handler that looks at
    // buttons() would not see a drag otherwise.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, buttons,
                      Qt::NoModifier);
    // Delivered before the call returns, so a test can check the axis on its next line.
    QApplication::sendEvent(widget, &event);
}

// Takes the day and time as local time and gives the record time in seconds, so results can be
// added to and subtracted directly.
quint32 at(const QDate &day, int hour, int minute)
{
    return recordtime::fromDateTime(QDateTime(day, QTime(hour, minute)));
}

} // namespace

// Holds two kinds of test. Those on levels, dragging and failed relocation run without a simulator
// and enter the grid with no channel, or use the axis alone. The others call startSimulator first,
// since channel lookups and queries need its session, and then create the grid or axis. Whatever a
// test creates is kept in the members and released by cleanup.
class tst_FormGridWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void levelsLabelTheCells_data();
    void levelsLabelTheCells();
    void axisMovesInStepsOfTheLevel_data();
    void axisMovesInStepsOfTheLevel();
    void doubleClickMovesOnTheFollowingRelease();
    void failedRelocateMarksTheCellBeingLocated();
    void eachCellTakesTheFirstRecordOfItsSlice_data();
    void eachCellTakesTheFirstRecordOfItsSlice();
    void axisRequeriesOnlyNearTheEdgeOfItsWindow();
    void picturesComeFromOneStreamRelocatedCellByCell();
    void aGridWithoutRecordingsSaysSoInEveryCell_data();
    void aGridWithoutRecordingsSaysSoInEveryCell();

private:
    void startSimulator();
    FormGridWidget *newGrid();
    QStringList mediaLog();

    // Stays empty in tests that need no simulator, so mediaLog may be called only after
    // startSimulator.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<FormGridWidget> m_grid;
    std::unique_ptr<FormGridRecordResultList> m_axis;
};

void tst_FormGridWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_FormGridWidget::cleanup()
{
    // The grid stops its stream before the simulator goes.
    m_grid.reset();
    // Resetting an empty pointer does nothing, so one cleanup serves tests that made only a grid,
    // only an axis or both.
    m_axis.reset();
    m_fixture.reset();
}

// Replaces any earlier grid and keeps ownership in m_grid, so callers must not delete the result.
// It is null when the window was not exposed in time, which is why the callers verify it first.
FormGridWidget *tst_FormGridWidget::newGrid()
{
    m_grid.reset(new FormGridWidget);
    m_grid->resize(1280, 800);
    m_grid->show();
    return QTest::qWaitForWindowExposed(m_grid.get()) ? m_grid.get() : nullptr;
}

// A failed check ends this helper and marks the test as failed, but does not stop the test that
// called it.
void tst_FormGridWidget::startSimulator()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

QStringList tst_FormGridWidget::mediaLog()
{
    QStringList out;
    // The function fills a local by reference, which relies on runMedia having finished it before
    // it returns.
    m_fixture->sim().runMedia([&](SimMediaService &media) { out = media.eventSummary(); });
    return out;
}

void tst_FormGridWidget::levelsLabelTheCells_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("level");
    QTest::addColumn<QTime>("first");
    QTest::addColumn<int>("step");

    // Steps: "dN" double-clicks cell N, "in"/"out" the axis's zoom buttons,
    // "tHH:MM" refreshes the grid at that time of the day.
    QTest::newRow("entering at 14:35 gives 2-hour cells from 14:00") << "" << 0 << QTime(14, 0) << 7200;
    // Cell 2 starts one step after 14:00. Twelve cells of 600 seconds cover exactly the two hours
    // of the cell that was opened.
    QTest::newRow("the 16:00 cell opens its 10-minute cells") << "d2" << 1 << QTime(16, 0) << 600;
    // Cell 3 of the 16:00 page starts at 16:00 plus 2 times 600 seconds. The twelve minute cells
    // run to 16:32, two minutes past the cell that was opened.
    QTest::newRow("the 16:20 cell opens its minutes") << "d2 d3" << 2 << QTime(16, 20) << 60;
    QTest::newRow("a double click on a minute changes nothing") << "d2 d3 d7" << 2 << QTime(16, 20) << 60;
    // Drilling starts from the first cell's 14:00, not from the 14:35 the grid was entered with.
    QTest::newRow("zoom-in drills into the first cell") << "in" << 1 << QTime(14, 0) << 600;
    QTest::newRow("zoom-in at the minutes does nothing") << "d2 d3 in" << 2 << QTime(16, 20) << 60;
    // The refresh to 16:27 makes the rounding visible: zooming out cuts it down to 16:20. Without
    // it the page would already start on a whole 10 minutes.
    QTest::newRow("zoom-out from the minutes goes back to whole 10 minutes")
            << "d2 d3 t16:27 out" << 1 << QTime(16, 20) << 600;
    // The way out does not return to the earlier page: it starts at 16:00, where the 10-minute
    // page began, and not at 14:00.
    QTest::newRow("zoom-out from 10 minutes goes back to whole hours") << "d2 out" << 0 << QTime(16, 0) << 7200;
    QTest::newRow("zoom-out at level 0 does nothing") << "out" << 0 << QTime(14, 0) << 7200;
}

void tst_FormGridWidget::levelsLabelTheCells()
{
    QFETCH(QString, steps);
    QFETCH(int, level);
    QFETCH(QTime, first);
    QFETCH(int, step);

    FormGridWidget *grid = newGrid();
    QVERIFY(grid);
    const QDate day(2026, 3, 9);
    // Entering without a channel logs this warning. It has to be announced before the call, and
    // QtTest fails the test if the message does not come.
    QTest::ignoreMessage(QtWarningMsg, "m_pCameraRecordInfoManager or ChannelUID is null");
    grid->enterGrid(at(day, 14, 35), QString());
    // The buttons are looked up by object name, so renaming them in the axis gives null here and
    // fails the check below.
    auto *zoomIn = grid->timeAxis()->findChild<QPushButton *>(QStringLiteral("addButton"));
    auto *zoomOut = grid->timeAxis()->findChild<QPushButton *>(QStringLiteral("minusButton"));
    QVERIFY(zoomIn && zoomOut);
    for (const QString &s : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (s.startsWith(QLatin1Char('d'))) {
            // The double click goes to the picture window inside the cell, and the grid has to
            // react to it from there.
            QTest::mouseDClick(grid->cell(s.mid(1).toInt())->pictureWindow(), Qt::LeftButton);
        } else if (s == QLatin1String("in")) {
            zoomIn->click();
        } else if (s == QLatin1String("out")) {
            zoomOut->click();
        } else {
            // What remains is a time step: "t16:27" without its first letter gives 16:27.
            const QTime t = QTime::fromString(s.mid(1), QStringLiteral("hh:mm"));
            grid->slot_updateCurTime(at(day, t.hour(), t.minute()));
        }
    }
    QCOMPARE(grid->level(), level);
    QCOMPARE(grid->timeAxis()->level(), level);
    QCOMPARE(labels(grid), expectedLabels(first, step));
    // The labels show only the time of day; this also fixes the date.
    QCOMPARE(grid->cellStartTime(1), (unsigned long)at(day, first.hour(), first.minute()));
    // At level 0 this is 79200 seconds, 22 hours, which shows that the cells run on past midnight
    // where the labels start again at 00:00.
    QCOMPARE(grid->cellStartTime(12) - grid->cellStartTime(1), (unsigned long)(11 * step));
    // The buttons tell what is left to do.
    QCOMPARE(zoomIn->isEnabled(), level < 2);
    QCOMPARE(zoomOut->isEnabled(), level > 0);
}

void tst_FormGridWidget::axisMovesInStepsOfTheLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("dragSeconds"); // > 0: the time moves on (drag to the left)
    QTest::addColumn<int>("moved");

    // The distance dragged is cut to whole steps of 7200, 600 or 60 seconds by level: 10800
    // seconds contain one step of 7200.
    QTest::newRow("3 hours of a day move 2") << 0 << 3 * 3600 << 7200;
    QTest::newRow("25 minutes of 2 hours move 20") << 1 << 25 * 60 << 1200;
    // The cut is towards zero: -1500 seconds give -1200, where rounding down would give -1800.
    QTest::newRow("back 25 minutes moves back 20") << 1 << -25 * 60 << -1200;
    QTest::newRow("9 minutes of 2 hours move nothing") << 1 << 9 * 60 << 0;
    QTest::newRow("90 seconds of 12 minutes move 60") << 2 << 90 << 60;
}

void tst_FormGridWidget::axisMovesInStepsOfTheLevel()
{
    QFETCH(int, level);
    QFETCH(int, dragSeconds);
    QFETCH(int, moved);

    m_axis.reset(new FormGridRecordResultList);
    FormGridRecordResultList *axis = m_axis.get();
    axis->resize(1052, 80);
    axis->show();
    QVERIFY(QTest::qWaitForWindowExposed(axis));
    axis->setLevel(level);
    // Has to come before the pixel calculation below, which reads the span of the new level.
    axis->applyLevelSpan();
    const quint32 start = at(QDate(2026, 3, 9), 12, 0);
    axis->setCurrentTime(start);
    // Created after setCurrentTime, so only the drag is counted.
    QSignalSpy shown(axis, &FormGridRecordResultList::showtime);

    // The width of the scale sets the seconds per pixel, not the slightly different width of the
    // whole axis.
    const int w = axis->findChild<TimeScale *>(QStringLiteral("labelTimeScale"))->width();
    // Seconds per pixel: 2 spans over the scale's width; one pixel more so
    // that truncation does not fall short.
    const int pixels = int(qint64(dragSeconds) * w / (2 * qint64(axis->span())));
    // The extra pixel goes in the direction of the drag. With a scale 1000 pixels wide and a span
    // of 7200, 25 minutes give 104 pixels, sent as 105, or 1512 seconds, which still cuts to 1200.
    // The 9 minutes become 38 pixels, or 547 seconds, and stay below one step.
    const int dx = pixels + (pixels >= 0 ? 1 : -1);
    const QPoint from(axis->width() / 2, 60);
    sendMouse(axis, QEvent::MouseButtonPress, from);
    // A positive dx moves the pointer to the left, which takes the time forward.
    sendMouse(axis, QEvent::MouseMove, from - QPoint(dx, 0));
    sendMouse(axis, QEvent::MouseButtonRelease, from - QPoint(dx, 0));
    // The times are unsigned, so they are widened first; a backward move would otherwise wrap to a
    // huge number.
    QCOMPARE(qint64(axis->currentTime()) - qint64(start), qint64(moved));
    // A drag shorter than one step must not announce a time at all, and a longer one does so once,
    // not for both move and release.
    QCOMPARE(shown.count(), moved ? 1 : 0);
    if (moved)
        QCOMPARE(shown.first().first().value<unsigned long>(), (unsigned long)(start + moved));
}

void tst_FormGridWidget::doubleClickMovesOnTheFollowingRelease()
{
    m_axis.reset(new FormGridRecordResultList);
    FormGridRecordResultList *axis = m_axis.get();
    axis->resize(1052, 80);
    axis->show();
    QVERIFY(QTest::qWaitForWindowExposed(axis));
    axis->setLevel(1);
    axis->applyLevelSpan();
    const quint32 start = at(QDate(2026, 3, 9), 12, 0);
    axis->setCurrentTime(start);
    const int w = axis->findChild<TimeScale *>(QStringLiteral("labelTimeScale"))->width();
    // 35 minutes right of the middle: the time moves on by 30.
    const QPoint point(axis->width() / 2 + 35 * 60 * w / (2 * 7200) + 1, 60);
    // A double click arrives as press, release, double click, release: the
    // first release has nothing to apply, the second moves the time.
    sendMouse(axis, QEvent::MouseButtonPress, point);
    sendMouse(axis, QEvent::MouseButtonRelease, point);
    // The pointer is well off the middle, yet a plain press and release in one place does not
    // count as a drag.
    QCOMPARE(axis->currentTime(), start);
    sendMouse(axis, QEvent::MouseButtonDblClick, point);
    // The double click only prepares the move, so the time is still unchanged here.
    QCOMPARE(axis->currentTime(), start);
    sendMouse(axis, QEvent::MouseButtonRelease, point);
    // On a scale 1000 pixels wide the point lies 146 pixels from the middle, about 2102 seconds.
    // That holds three whole steps of 600, hence 1800.
    QCOMPARE(qint64(axis->currentTime()) - qint64(start), qint64(30 * 60));
}

void tst_FormGridWidget::failedRelocateMarksTheCellBeingLocated()
{
    FormGridWidget *grid = newGrid();
    QVERIFY(grid);
    QTest::ignoreMessage(QtWarningMsg, "m_pCameraRecordInfoManager or ChannelUID is null");
    grid->enterGrid(at(QDate(2026, 3, 9), 14, 35), QString());
    // Cells 1 to 5 have their pictures, 6 to 12 wait: the relocation into
    // cell 5 was the last one asked for.
    for (int id = 6; id <= FormGridWidget::kCellCount; ++id)
        grid->cell(id)->setPending(true);
    // A failed relocation reports no code of its own.
    GridLocateSuccessEvent failed(false);
    // Sent to the window of cell 5, the one just before the first waiting cell, as that is where
    // the grid has to put the failure.
    QApplication::sendEvent(grid->cell(5)->pictureWindow(), &failed);
    QCOMPARE(grid->cell(5)->pictureWindow()->shownErrorCode(), -5021);
    // The error leaves the text of the cell as it is for a playing one; only the code tells that
    // the relocation failed.
    QCOMPARE(grid->cell(5)->pictureWindow()->noVideoText(), QStringLiteral("playing"));
    // Samples a finished cell, the next one waiting and the last one: the failure must not spread
    // to them.
    for (int id : {4, 6, 12})
        QCOMPARE(grid->cell(id)->pictureWindow()->shownErrorCode(), 0);
}

void tst_FormGridWidget::eachCellTakesTheFirstRecordOfItsSlice_data()
{
    QTest::addColumn<QStringList>("records"); // "hh:mm:ss-hh:mm:ss" of the day
    QTest::addColumn<QStringList>("plays");   // per cell, the time its picture is asked for

    QStringList none;
    for (int k = 0; k < FormGridWidget::kCellCount; ++k)
        none << QString();
    QStringList gap = none;
    // Cell 1 covers 14:00 to 16:00. Its record is already running when the slice begins, so the
    // picture is taken 3 seconds in.
    gap[0] = QStringLiteral("14:00:03");
    // Cell 3 covers 18:00 to 20:00 and its record begins inside it, so the picture is taken at the
    // record's own start, without the 3 seconds. Cell 2 lies between the two records and has none.
    gap[2] = QStringLiteral("18:30:00");
    QTest::newRow("a slice without a record says so; one starting inside gives its start")
            << QStringList{QStringLiteral("14:00:00-15:59:59"), QStringLiteral("18:30:00-19:00:00")} << gap;
    QStringList early = none;
    early[0] = QStringLiteral("14:00:03");
    // Cell 2 starts at 16:00:00 and would ask for 16:00:03, but the record ends at 16:00:02. Cell
    // 1 is covered in full.
    QTest::newRow("a record ending within the first 3 seconds gives no picture")
            << QStringList{QStringLiteral("13:00:00-16:00:02")} << early;
    QStringList order = none;
    order[0] = QStringLiteral("15:00:00");
    order[1] = QStringLiteral("16:10:00");
    // For cell 2 both records overlap 16:00 to 18:00. The one listed first gives 16:10:00,
    // although the second already runs at 16:00. Cell 1 is reached only by the second, which
    // starts at 15:00:00.
    QTest::newRow("the first record received that overlaps the slice counts")
            << QStringList{QStringLiteral("16:10:00-16:20:00"), QStringLiteral("15:00:00-17:00:00")} << order;
}

void tst_FormGridWidget::eachCellTakesTheFirstRecordOfItsSlice()
{
    QFETCH(QStringList, records);
    QFETCH(QStringList, plays);

    startSimulator();
    // No stream opens: every cell with a record is asked once and shows why.
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, -13, -1});
    const QString uid = QStringLiteral("ipc-001#1");
    QVERIFY(SessionDevices::getChannelByUid(uid));
    FormGridWidget *grid = newGrid();
    QVERIFY(grid);
    // A QSignalSpy is a QObject and cannot be copied, so the list holds shared pointers. The spy
    // of a cell is at its id minus 1.
    QList<std::shared_ptr<QSignalSpy>> asked;
    for (int id = 1; id <= FormGridWidget::kCellCount; ++id)
        asked << std::make_shared<QSignalSpy>(grid->cell(id)->pictureWindow(), &VideoSubWin::play);

    const QDate day(2026, 3, 9);
    QVector<RecordList> list;
    for (const QString &r : records) {
        // The text is split at its single dash before the date, which has dashes of its own, is
        // put in front.
        RecordList record;
        record.strBeginTime = day.toString(QStringLiteral("yyyy-MM-dd ")) + r.section(QLatin1Char('-'), 0, 0);
        record.strEndTime = day.toString(QStringLiteral("yyyy-MM-dd ")) + r.section(QLatin1Char('-'), 1, 1);
        // The grid is entered without a channel, so the records are what brings the channel's uid
        // to it.
        record.strFileName = uid;
        list << record;
    }
    QTest::ignoreMessage(QtWarningMsg, "m_pCameraRecordInfoManager or ChannelUID is null");
    // With no channel the axis has nothing to query, so the list handed over below is the only
    // source of records.
    grid->enterGrid(at(day, 14, 0), QString());
    // The records as the axis hands them over after its query.
    grid->slot_addRecordList(at(day, 14, 0), list);
    QCOMPARE(labels(grid), expectedLabels(QTime(14, 0), 7200));
    // The condition is evaluated again and again while events are processed. A cell whose stream
    // is refused must stop waiting too, or the cells after it would never get their turn.
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (int id = 1; id <= FormGridWidget::kCellCount; ++id) {
                    if (grid->cell(id)->isPending())
                        return false;
                }
                return true;
            }(),
            20000);
    for (int id = 1; id <= FormGridWidget::kCellCount; ++id) {
        const QString expected = plays.at(id - 1);
        GridPixmapLabel *window = grid->cell(id)->pictureWindow();
        if (expected.isEmpty()) {
            QCOMPARE(asked.at(id - 1)->count(), 0);
            QCOMPARE(window->noVideoText(), AppLanguageTr::translate("TK_GridNoRecord"));
            // A slice without a record is not an error, so it shows the text and no code.
            QCOMPARE(window->shownErrorCode(), 0);
        } else {
            QCOMPARE(asked.at(id - 1)->count(), 1);
            const auto param = asked.at(id - 1)->first().first().value<PlayCtrlParam>();
            QCOMPARE(param.strPlayTime, day.toString(QStringLiteral("yyyy-MM-dd ")) + expected);
            // Checks only that some code is shown, without tying the test to how the grid reports
            // the refusal.
            QVERIFY(window->shownErrorCode() != 0);
        }
    }
}

void tst_FormGridWidget::axisRequeriesOnlyNearTheEdgeOfItsWindow()
{
    startSimulator();
    m_axis.reset(new FormGridRecordResultList);
    FormGridRecordResultList *axis = m_axis.get();
    axis->resize(1052, 80);
    axis->show();
    QVERIFY(QTest::qWaitForWindowExposed(axis));
    const QString uid = QStringLiteral("ipc-001#1");
    // Far enough in the past that the later moves of 6 and 18 hours also stay before today.
    const quint32 start = at(QDate::currentDate().addDays(-3), 12, 0);
    axis->setCurrentTime(start);
    QSignalSpy data(axis, &FormGridRecordResultList::addRecordData);
    QSignalSpy refresh(axis, &FormGridRecordResultList::updateCurTime);
    axis->queryChannel(uid);
    QVERIFY(data.wait(20000));
    // Makes sure the demo has recordings here, so the checks below do not pass on an empty answer.
    QVERIFY(!data.first().at(1).value<QVector<RecordList>>().isEmpty());
    QCOMPARE(axis->shownBarCount(), 1);

    // A quarter of a day away: the queried three days still cover it.
    axis->slot_handleTime(start + 6 * 3600);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(refresh.first().first().value<unsigned long>(), (unsigned long)(start + 6 * 3600));
    // The refresh came straight away and no query was queued for it.
    QVERIFY(axis->queryThread()->isQueryQueueEmpty());
    // Within a day of the window's end: asked again, no refresh yet.
    axis->slot_handleTime(start + 18 * 3600);
    QCOMPARE(refresh.count(), 1);
    // wait looks only for a new emission, so the answer to the first query cannot satisfy it.
    QVERIFY(data.wait(20000));

    // A new level asks with the precision of the span before it.
    RecordInfoBySegment segment;
    axis->setLevel(1);
    axis->applyLevelSpan();
    QVERIFY(axis->queryThread()->getCameraRecordInfo(uid, segment));
    QCOMPARE(segment.getPrecision(), 295);
    // The second change lags in the same way: level 2 is asked with the precision that belongs to
    // the span of level 1.
    axis->setLevel(2);
    axis->applyLevelSpan();
    QVERIFY(axis->queryThread()->getCameraRecordInfo(uid, segment));
    QCOMPARE(segment.getPrecision(), 31);
}

void tst_FormGridWidget::picturesComeFromOneStreamRelocatedCellByCell()
{
    startSimulator();
    const QString uid = QStringLiteral("ipc-001#1");
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    QVERIFY(channel);
    const int channelId = channel->get_id();
    // One recording over two whole days before the demo's recordings begin.
    const QDate day = QDate::currentDate().addDays(-45);
    m_fixture->sim().runTables([&](SimTables &store) {
        TelvarRecord r;
        // The record carries the ids of the real channel so that the query for its uid can find
        // it.
        r.set_device_id(channel->get_device_id());
        r.setChannelUID(uid.toStdString());
        r.set_stream_id(1);
        r.set_record_type(simrecordindex::Continuous);
        r.setBeginTime(day.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString());
        // Two days are needed because the 2-hour cells from 14:00 run until 14:00 of the next day.
        // A recording of the first day alone would leave cells 6 to 12 without a picture.
        r.setEndTime(day.addDays(1).toString(QStringLiteral("yyyy-MM-dd 23:59:59")).toStdString());
        store.table<TelvarRecord>(simcollection::kRecord).insert(r);
    });

    FormGridWidget *grid = newGrid();
    QVERIFY(grid);
    // Entered only after the record is stored, as this starts the query that must find it. With a
    // channel given, the axis fetches the records itself.
    grid->enterGrid(at(day, 14, 35), uid);
    QCOMPARE(labels(grid), expectedLabels(QTime(14, 0), 7200));
    // A cell counts as done only when it no longer waits, is marked as playing and really holds a
    // frame; one of these alone could be true before the picture has come.
    const auto allShown = [grid] {
        for (int id = 1; id <= FormGridWidget::kCellCount; ++id) {
            FormGridUnit *cell = grid->cell(id);
            if (cell->isPending() || cell->pictureWindow()->noVideoText() != QLatin1String("playing")
                || cell->pictureWindow()->lastFrame().isNull())
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allShown(), kPicturesTimeoutMs);
    const QString open = QStringLiteral("open %1").arg(channelId);
    const QString seek = QStringLiteral("seek %1").arg(channelId);
    QStringList log = mediaLog();
    QCOMPARE(log.count(open), 1);
    // The opened stream already serves cell 1, so the other 11 cells need one relocation each.
    QCOMPARE(log.count(seek), 11);
    // Each cell has a picture of its own time (the clock drawn in differs).
    QVERIFY(grid->cell(1)->pictureWindow()->lastFrame() != grid->cell(2)->pictureWindow()->lastFrame());
    for (int id = 1; id <= FormGridWidget::kCellCount; ++id)
        QCOMPARE(grid->cell(id)->pictureWindow()->shownErrorCode(), 0);

    // The 16:00 cell opens its 10-minute cells: the same record, so the
    // stream is only relocated again, once per cell.
    QTest::mouseDClick(grid->cell(2)->pictureWindow(), Qt::LeftButton);
    QCOMPARE(labels(grid), expectedLabels(QTime(16, 0), 600));
    // The stream is open already, so this time cell 1 needs a relocation as well: 11 from before
    // and 12 new ones make 23. Counting them keeps the wait from ending on the pictures of the
    // earlier level.
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().count(seek) >= 23 && allShown(), kPicturesTimeoutMs);
    log = mediaLog();
    QCOMPARE(log.count(open), 1);
    // Checked again because the arriving pictures must not shift the times of the cells.
    QCOMPARE(labels(grid), expectedLabels(QTime(16, 0), 600));

    // Leaving stops the stream and clears the axis.
    grid->slot_stop();
    // The one stream belongs to a window of the factory, apart from the twelve picture windows, so
    // its state is checked there.
    QCOMPARE(grid->windowFactory()->streamWindow()->getPlayStatus(), int(VideoSubWin::StatusStopped));
    QCOMPARE(grid->timeAxis()->shownBarCount(), 0);
    QCOMPARE(grid->cell(3)->pictureWindow()->noVideoText(), QStringLiteral("unPlayed"));
}

void tst_FormGridWidget::aGridWithoutRecordingsSaysSoInEveryCell_data()
{
    QTest::addColumn<int>("days"); // from today
    // Both rows pick days without recordings, one on each side of the demo's data.
    QTest::newRow("in the future") << 2;
    QTest::newRow("before the recordings") << -60;
}

void tst_FormGridWidget::aGridWithoutRecordingsSaysSoInEveryCell()
{
    QFETCH(int, days);
    startSimulator();
    const QString uid = QStringLiteral("ipc-001#1");
    QVERIFY(SessionDevices::getChannelByUid(uid));
    FormGridWidget *grid = newGrid();
    QVERIFY(grid);
    // Created before the grid is entered, so the answer cannot be missed.
    QSignalSpy data(grid->timeAxis(), &FormGridRecordResultList::addRecordData);
    grid->enterGrid(at(QDate::currentDate().addDays(days), 10, 0), uid);
    // The signal also comes for an empty answer, and the cells rely on it to stop waiting. They
    // are checked right after it.
    QVERIFY(data.wait(20000));
    const QString text = AppLanguageTr::translate("TK_GridNoRecord");
    // Guards the comparison below: an untranslated key would match itself in the cells and hide a
    // missing text.
    QVERIFY(!text.startsWith(QLatin1String("TK_")));
    for (int id = 1; id <= FormGridWidget::kCellCount; ++id) {
        GridPixmapLabel *window = grid->cell(id)->pictureWindow();
        // The message gives the id of the cell, since the loop would not tell which one failed.
        QVERIFY2(!grid->cell(id)->isPending(), qPrintable(QString::number(id)));
        QCOMPARE(window->noVideoText(), text);
        QVERIFY(window->lastFrame().isNull());
    }
    // Cells without a record must not even open a stream, so the media service has seen nothing
    // for this channel.
    QCOMPARE(mediaLog().count(QStringLiteral("open %1").arg(SessionDevices::getChannelByUid(uid)->get_id())), 0);
}

QTEST_MAIN(tst_FormGridWidget)
#include "tst_formgridwidget.moc"
