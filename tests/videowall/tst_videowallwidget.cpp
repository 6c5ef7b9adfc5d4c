// The wall page and its canvas as the operator meets them against the demo
// wall of the simulator: the wall's screens and outlets loaded on show, the
// canvas's geometry and the decoders a rectangle covers, the split bar, the
// selected sub-window's buttons and rows, and the tour, a source's removal
// and the cleared list reaching the server, a refusal shown with its code.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formctrlplay.h"
#include "clientlib/videowall/daxclientvideowallmanager.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/gallery.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/videowall/videowalltestsupport.h"
#include "video/kit/zntoolbox.h"
#include "videowall/openwindowwidget.h"
#include "videowall/tablecontentsettingwidget.h"
#include "videowall/videowalllayoutwidget.h"
#include "videowall/videowallscreenwidget.h"
#include "videowall/videowallwidget.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtTest/QtTest>

#include <memory>

namespace {
// Object names of the buttons that depend on the selected sub-window. Tests walk this list to
// check that all of them are off when nothing is selected.
const char *const kButtons[] = {"pushButtonStartRoundTour", "pushButtonStopRoundTour", "pushButtonClearList",
                                "pushButtonIntervalEdit", "pushButtonStreamEdit"};
}

// Three kinds of test share this class: plain table checks, a canvas built on its own with chosen
// outlets, and the whole page working against the simulator. Page tests often emit the canvas's
// selection signal themselves to put a sub-window into the details, then click the page's buttons
// and poll serverSub() until the server holds the change. Each test starts from a new demo
// session, so edits to the wall do not carry over.
class tst_VideoWallWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void layoutCodes_data();
    void layoutCodes();
    void splitBar();
    void pageOpensOnTheWall();
    void canvasCells();
    void decoderWindows_data();
    void decoderWindows();
    void bindInfo();
    void selection_data();
    void selection();
    void editButtonsNeedASelection();
    void tourReachesTheServer();
    void sourcesRemoved();
    void refusalShowsTheCode();
    void newWallSize();
    void pageShowsTheWallsWindows();
    void drawnWindow();
    void drawnWindowWithoutOutlet();

private:
    VideoWallSubWindowData serverSub(int winNo, int subNo);
    QString uidOf(const char *device, int number);
    // Gives null for an unknown name, and callers use the result unchecked, so an object renamed
    // in the page has to be renamed here too.
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    ZNTableView *table() const { return m_page->findChild<ZNTableView *>(QStringLiteral("widgetTable")); }
    // Reads the displayed text. The columns, as selection() checks them, are number, window and
    // sub-window, channel name, tour seconds and stream.
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    QString tip() const
    {
        auto *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
        return label && label->isVisible() ? label->text() : QString();
    }
    // Counts the screens that have an outlet. Outlets can arrive after the cells exist, so callers
    // poll this number where they wait for a load.
    int fedScreens() const
    {
        int n = 0;
        for (const WallScreenCell &c : m_page->screenWidget()->screenCells())
            n += c.outletUid.isEmpty() ? 0 : 1;
        return n;
    }
    // The canvas on its own, a wall of rows x cols at the given size, with
    // outlets on the listed screens.
    std::unique_ptr<VideoWallScreenWidget> canvas(int rows, int cols, QSize size, const QHash<int, QString> &outlets);

    std::unique_ptr<SimFixture> m_fixture;
    // Declared after the fixture, so that even without cleanup() the page is destroyed before it.
    std::unique_ptr<VideoWallWidget> m_page;
    int m_handle = 0;
};

void tst_VideoWallWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_VideoWallWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    QVERIFY(m_handle > 0);
    m_page.reset(new VideoWallWidget);
    m_page->resize(1400, 900);
    m_page->show();
    // Two loads are awaited: the page's wall record and the canvas's own reading. A test that
    // started between them would see a grid still changing.
    QTRY_VERIFY(m_page->isWallLoaded() && !m_page->screenWidget()->isLoading());
}

void tst_VideoWallWidget::cleanup()
{
    m_page.reset();
    m_fixture.reset();
}

// Reads all windows of wall 1 and picks out one sub-window by window number and number within it.
// If the request fails or nothing matches, a default record comes back, so a polling caller tries
// again and does not abort.
VideoWallSubWindowData tst_VideoWallWidget::serverSub(int winNo, int subNo)
{
    VideoWallSubWindowData d;
    TelvarGetTvwallWindowInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallWindowInfoResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_handle, req, resp) != 0)
        return d;
    for (const ST_MSGTvwallWindowAndStrategy &w : resp.get_windows()) {
        if (w.get_window().get_p_win_no() != winNo)
            continue;
        for (const ST_MSGTvwallWindowStrategy &s : w.get_strategies()) {
            if (s.get_strategy().get_p_win_sub_no() != subNo)
                continue;
            d.wallNo = 1;
            d.winNo = winNo;
            d.subNo = subNo;
            d.playTime = s.get_strategy().get_play_time();
            d.playStatus = s.get_strategy().get_play_status();
            d.streams = s.get_sources();
            d.decoderWindows = s.get_decoder_windows();
        }
    }
    return d;
}

// An unknown channel gives an empty uid, which is also how a screen without an outlet looks. A
// mistyped device name would therefore pass for an unfed screen.
QString tst_VideoWallWidget::uidOf(const char *device, int number)
{
    const TelvarChannel *c = videowalltest::demoChannel(device, number);
    return c ? QString::fromStdString(c->get_channel_uid()) : QString();
}

std::unique_ptr<VideoWallScreenWidget> tst_VideoWallWidget::canvas(int rows, int cols, QSize size,
                                                                   const QHash<int, QString> &outlets)
{
    auto c = std::make_unique<VideoWallScreenWidget>();
    // The order matters: cells are laid out for the size the canvas has when the wall is set, and
    // outlets are taken only for screens the grid already has.
    c->setFixedSize(size);
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(rows);
    wall.set_wall_col(cols);
    c->setTvwallInfo(wall);
    c->slot_DecoderChannelBindInfoChanged(outlets);
    return c;
}

// Nine codes have a sub-window count of their own and survive the trip to the count and back. Any
// other code tested counts as 1, and 1 leads back to code 0, so 7 gives 1 and then 0.
void tst_VideoWallWidget::layoutCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("codeOfCount");
    QTest::newRow("0") << 0 << 1 << 0;
    QTest::newRow("12") << 12 << 2 << 12;
    // The code is not the count: code 1 is the split into four, while a single window is code 0.
    QTest::newRow("1") << 1 << 4 << 1;
    QTest::newRow("3") << 3 << 6 << 3;
    QTest::newRow("4") << 4 << 8 << 4;
    QTest::newRow("5") << 5 << 9 << 5;
    QTest::newRow("6") << 6 << 16 << 6;
    QTest::newRow("10") << 10 << 25 << 10;
    QTest::newRow("11") << 11 << 36 << 11;
    QTest::newRow("2 has no count of its own") << 2 << 1 << 0;
    QTest::newRow("7") << 7 << 1 << 0;
    QTest::newRow("8") << 8 << 1 << 0;
    QTest::newRow("negative") << -1 << 1 << 0;
    QTest::newRow("13") << 13 << 1 << 0;
}

void tst_VideoWallWidget::layoutCodes()
{
    QFETCH(int, code);
    QFETCH(int, count);
    QFETCH(int, codeOfCount);
    QCOMPARE(videowall::subWindowCountOfLayout(code), count);
    // Starts from the row's count and not from the result above, so each direction is checked by
    // itself.
    QCOMPARE(videowall::layoutOfSubWindowCount(count), codeOfCount);
}

// The wall offers the splits its decoders take; a click asks for the code.
void tst_VideoWallWidget::splitBar()
{
    auto *bar = m_page->findChild<FormCtrlPlay *>(QStringLiteral("widgetDivScreenButton"));
    QVERIFY(bar);
    QVERIFY(!bar->isEnabled()); // nothing selected to split
    // These are the codes with a count of their own in layoutCodes_data(); the ones hidden below
    // would fall back to a single window.
    for (int code : {0, 12, 1, 3, 4, 5, 6, 10, 11})
        QVERIFY2(bar->buttonOfMode(code)->isVisible(), qPrintable(QString::number(code)));
    for (int code : {2, 7, 8})
        QVERIFY2(!bar->buttonOfMode(code)->isVisible(), qPrintable(QString::number(code)));
    // A bar outside the wall page, to show that the hiding belongs to the page's bar and not to
    // the class: code 8 can be clicked here.
    FormCtrlPlay own;
    own.initForm();
    own.show();
    QSignalSpy chosen(&own, &FormCtrlPlay::selectedLayoutMode);
    QTest::mouseClick(own.buttonOfMode(10), Qt::LeftButton);
    QTest::mouseClick(own.buttonOfMode(8), Qt::LeftButton); // a live view keeps them all
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(0).at(0).toInt(), 10);
    QCOMPARE(chosen.at(1).at(0).toInt(), 8);
    // The caption is the number of sub-windows, 25, and not the code 10.
    QCOMPARE(own.buttonOfMode(10)->text(), QStringLiteral("25"));
}

// The demo wall: 2 x 3 screens, all six fed; the canvas whole screens wide
// and high; the device column beside it; nothing selected.
void tst_VideoWallWidget::pageOpensOnTheWall()
{
    VideoWallScreenWidget *wall = m_page->screenWidget();
    QCOMPARE(m_page->tvwallInfo().get_wall_row(), 2);
    QCOMPARE(m_page->tvwallInfo().get_wall_col(), 3);
    QCOMPARE(wall->screenCells().size(), 6);
    // The grid is known before this point, but the outlets are polled for, since the screens may
    // be filled later than they are laid out.
    QTRY_COMPARE(fedScreens(), 6);
    QCOMPARE(wall->screenCells().value(5).outletUid, uidOf("Video Wall Decoder", 1));
    // A width divisible by the three columns and a height divisible by the two rows give every
    // screen the same whole number of pixels, with no remainder at the edge.
    QCOMPARE(wall->width() % 3, 0);
    QCOMPARE(wall->height() % 2, 0);
    // Needed beside the two checks above, because a size of 0 would pass them as well.
    QVERIFY(wall->width() > 0 && wall->height() > 0);
    QVERIFY(m_page->toolBox()->getDeviceWidget());
    for (const char *name : kButtons)
        QVERIFY2(!button(name)->isEnabled(), name);
    QCOMPARE(table()->getRowCount(), 0);
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("labelVideoWall"))->text(),
             AppLanguageTr::translate("TK_VideoWall"));
}

// The canvas lays its screens out for its own size; a larger wall keeps the
// outlets of the screens it keeps, and cells beyond a smaller one stay until
// they are cleared (the page clears them before it changes the grid).
void tst_VideoWallWidget::canvasCells()
{
    const QString outlet = uidOf("Control Room Decoder", 1);
    auto c = canvas(2, 2, QSize(400, 300), {{1, outlet}, {4, uidOf("Video Wall Decoder", 1)}});
    // 400 x 300 in a 2 x 2 grid is 200 x 150 a screen, and screen 3 is the first of the second
    // row.
    QCOMPARE(c->screenCells().value(3).rect, QRect(0, 150, 200, 150));
    TelvarTvwallInfo wall = c->getTvwallInfo();
    wall.set_wall_col(3);
    // The new size is set before the wall, as in canvas(), so that 600 over three columns keeps
    // the screens 200 wide.
    c->setFixedSize(600, 300);
    c->setTvwallInfo(wall);
    QCOMPARE(c->screenCells().value(1).outletUid, outlet);
    // Screen 6 is the third of the second row: x is 2 * 200, y is 150.
    QCOMPARE(c->screenCells().value(6).rect, QRect(400, 150, 200, 150));
    wall.set_wall_row(1);
    wall.set_wall_col(1);
    c->setTvwallInfo(wall);
    // The grid is now 1 x 1, yet all six cells are still there. Only screen 1 is known to be laid
    // out again, over the whole canvas, so code that shrinks a wall has to call clearScreenCells()
    // first.
    QCOMPARE(c->screenCells().size(), 6);
    QCOMPARE(c->screenCells().value(1).rect, QRect(0, 0, 600, 300));
    c->clearScreenCells();
    QVERIFY(c->screenCells().isEmpty());
}

// A screen is 200 pixels or 1920 units wide, which makes 9.6 units to a pixel. Each row gives a
// pixel rectangle, the decoders it should reach, and the same rectangle in units.
void tst_VideoWallWidget::decoderWindows_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QStringList>("decoders"); // in order
    QTest::addColumn<QRect>("units");
    // A wall of 1 x 3 on 600 x 200: screens 1 and 2 on the control room's
    // decoder, 3 on the video wall's.
    QTest::newRow("one screen") << QRect(10, 10, 50, 50) << QStringList{"Control Room Decoder"}
                                << QRect(96, 96, 480, 480);
    // Pixels 100 to 299 touch screens 1 and 2. Both hang on the same decoder, so it is expected
    // once, not twice.
    QTest::newRow("100 wide 200 is 960 and 1920 units")
            << QRect(100, 0, 200, 100) << QStringList{"Control Room Decoder"} << QRect(960, 0, 1920, 960);
    // The window fills screen 2 exactly, but its right edge at 400 is where screen 3 begins. That
    // counts as touching it, so the second decoder is expected too.
    QTest::newRow("an edge on the boundary counts the screen right of it")
            << QRect(200, 0, 200, 100) << QStringList{"Control Room Decoder", "Video Wall Decoder"}
            << QRect(1920, 0, 1920, 960);
    // The right edge at 600 has no screen beyond it, so the boundary rule of the row above must
    // not produce a fourth column.
    QTest::newRow("to the canvas's edge") << QRect(0, 0, 600, 200)
                                          << QStringList{"Control Room Decoder", "Video Wall Decoder"}
                                          << QRect(0, 0, 5760, 1920);
    // With no decoder expected, the loop over the entries does not run and the empty units are not
    // compared.
    QTest::newRow("outside the grid") << QRect(700, 0, 10, 10) << QStringList{} << QRect();
}

void tst_VideoWallWidget::decoderWindows()
{
    QFETCH(QRect, window);
    QFETCH(QStringList, decoders);
    QFETCH(QRect, units);
    QHash<int, QString> outlets{{1, uidOf("Control Room Decoder", 1)},
                                {2, uidOf("Control Room Decoder", 2)},
                                {3, uidOf("Video Wall Decoder", 1)}};
    auto c = canvas(1, 3, QSize(600, 200), outlets);
    const std::vector<ST_MSGDecoderWindowInfo> entries = c->collectDecoderWindows(window);
    QStringList names;
    for (const ST_MSGDecoderWindowInfo &e : entries) {
        names << QString::fromStdString(SessionDevices::getDevicesById(e.get_decoder_id())->get_device_name());
        // Every decoder is given the rectangle of the whole window in wall units, not just the
        // part on its own screens.
        QCOMPARE(QRect(e.get_x(), e.get_y(), e.get_w(), e.get_h()), units);
        QCOMPARE(e.get_wall_no(), 1);
    }
    // Compared as a list, so the order of the decoders counts and a repeated one would fail.
    QCOMPARE(names, decoders);
}

// The layout dialog's changes reach the canvas through the manager; a
// screen outside the grid, or a screen the dialog emptied, as told.
void tst_VideoWallWidget::bindInfo()
{
    auto c = canvas(1, 2, QSize(400, 200), {{1, uidOf("Control Room Decoder", 1)}});
    const auto before = c->screenCells();
    // Screen 7 does not exist on a wall of two, so its entry is dropped and no cell is made for
    // it.
    c->slot_DecoderChannelBindInfoChanged({{7, uidOf("Control Room Decoder", 2)}});
    QCOMPARE(c->screenCells().size(), before.size());
    QCOMPARE(c->screenCells().value(1).outletUid, uidOf("Control Room Decoder", 1));
    QVERIFY(!c->screenCells().contains(7));
    // The map holds changes and not the full state: a screen it does not mention keeps its outlet,
    // so an empty map alters nothing.
    c->slot_DecoderChannelBindInfoChanged({});
    QCOMPARE(c->screenCells().value(1).outletUid, uidOf("Control Room Decoder", 1));
    // Emitted on the manager, not called on the canvas, so this also shows that the canvas
    // connects itself. Screen 1 is listed with an empty uid, which unlike a missing entry takes
    // its outlet away.
    emit DAXClientVideoWallManager::instance()->sig_DecoderChannelBindInfoChanged(
            {{1, QString()}, {2, uidOf("Video Wall Decoder", 2)}});
    QVERIFY(c->screenCells().value(1).outletUid.isEmpty());
    QCOMPARE(c->screenCells().value(2).outletUid, uidOf("Video Wall Decoder", 2));
    // A decoder a screen no longer feeds covers no window there.
    QVERIFY(c->collectDecoderWindows(QRect(10, 10, 20, 20)).empty());
}

// The play status decides the two tour buttons: 1 offers only Stop, 2 only Start, and 0 both. The
// other three buttons need just one source.
void tst_VideoWallWidget::selection_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<bool>("start");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("others"); // clear and both edit buttons
    QTest::addColumn<QStringList>("ids");
    const QStringList two{"Gate Entrance", "Gate Exit"};
    QTest::newRow("touring") << 1 << two << false << true << true << QStringList{"1", "2"};
    QTest::newRow("stopped") << 0 << two << true << true << true << QStringList{"1", "2"};
    QTest::newRow("held") << 2 << two << true << false << true << QStringList{"1", "2"};
    // A tour needs at least two sources to change between, so both tour buttons stay off although
    // the status says touring.
    QTest::newRow("one source tours not") << 1 << QStringList{"Gate Entrance"} << false << false << true
                                          << QStringList{"1"};
    QTest::newRow("no source") << 1 << QStringList{} << false << false << false << QStringList{};
    // The middle source gets no row but keeps its place in the list, so the rows are numbered 1
    // and 3.
    QTest::newRow("a channel the client lacks still counts")
            << 2 << QStringList{"Gate Entrance", "", "Gate Exit"} << true << false << true << QStringList{"1", "3"};
}

void tst_VideoWallWidget::selection()
{
    QFETCH(int, status);
    QFETCH(QStringList, sources);
    QFETCH(bool, start);
    QFETCH(bool, stop);
    QFETCH(bool, others);
    QFETCH(QStringList, ids);
    VideoWallSubWindowData d;
    d.wallNo = 1;
    d.winNo = 2;
    d.subNo = 3;
    d.playTime = 25;
    d.playStatus = status;
    for (const QString &camera : sources) {
        ST_MSGWallWindowStrategyStreamInfo s;
        // An empty name in the data becomes a uid the client has no channel for.
        s.set_channel_uid(camera.isEmpty() ? std::string("no-such-camera#1") : uidOf(camera.toUtf8().constData(), 1).toStdString());
        s.set_stream_type(2);
        d.streams.push_back(s);
    }
    // Puts the record into the page without a window being pressed. The record is made up, so the
    // test can combine any status with any sources, whatever the server holds.
    emit m_page->screenWidget()->sig_CurSelectSubWinChanged(3, d);
    QCOMPARE(button("pushButtonStartRoundTour")->isEnabled(), start);
    QCOMPARE(button("pushButtonStopRoundTour")->isEnabled(), stop);
    QCOMPARE(button("pushButtonClearList")->isEnabled(), others);
    QCOMPARE(button("pushButtonIntervalEdit")->isEnabled(), others);
    QCOMPARE(button("pushButtonStreamEdit")->isEnabled(), others);
    QCOMPARE(table()->getRowCount(), ids.size());
    for (int row = 0; row < ids.size(); ++row) {
        QCOMPARE(cell(row, 0), ids.at(row));
        // Window 2, sub-window 3, from the record above.
        QCOMPARE(cell(row, 1), QStringLiteral("2-3"));
        QCOMPARE(cell(row, 3), QStringLiteral("25"));
        // Stream type 2 is shown as the secondary stream with the number 1.
        QCOMPARE(cell(row, 4), AppLanguageTr::translate("TK_Secondarystream") + QLatin1Char('1'));
    }
    if (!ids.isEmpty())
        QCOMPARE(cell(0, 2), QString::fromStdString(videowalltest::demoChannel("Gate Entrance", 1)->get_channel_name()));
    // Nothing selected any more: everything off, no rows.
    emit m_page->screenWidget()->sig_CurSelectSubWinChanged(telvar::kUnsetInt, VideoWallSubWindowData());
    // The same page has just had buttons on and rows filled, so this checks that they are taken
    // back and not merely off from the start.
    for (const char *name : kButtons)
        QVERIFY2(!button(name)->isEnabled(), name);
    QCOMPARE(table()->getRowCount(), 0);
}

void tst_VideoWallWidget::editButtonsNeedASelection()
{
    // The slots are called directly because a click on a disabled button would not reach them.
    // They have to refuse by themselves when nothing is selected.
    m_page->slot_intervalTimePushButtonClicked(false);
    m_page->slot_streamPushButtonClicked(false);
    QVERIFY(!m_page->settingsWidget()->isVisible());
    emit m_page->screenWidget()->sig_CurSelectSubWinChanged(1, serverSub(1, 2));
    QTest::mouseClick(button("pushButtonIntervalEdit"), Qt::LeftButton);
    QTRY_VERIFY(m_page->settingsWidget()->isVisible());
    QCOMPARE(m_page->settingsWidget()->mode(), int(TableContentSettingWidget::IntervalMode));
    // The field starts with the tour time of the selected sub-window, 15 seconds in the record
    // read from the server.
    QCOMPARE(m_page->settingsWidget()->findChild<QLineEdit *>()->text(), QStringLiteral("15"));
}

void tst_VideoWallWidget::tourReachesTheServer()
{
    const VideoWallSubWindowData touring = serverSub(1, 1);
    // The test relies on the demo touring here. Otherwise Stop would be disabled and the click
    // below would do nothing.
    QCOMPARE(touring.playStatus, 1);
    emit m_page->screenWidget()->sig_CurSelectSubWinChanged(1, touring);
    QTest::mouseClick(button("pushButtonStopRoundTour"), Qt::LeftButton);
    // Stopping stores status 2, not 0, which is why only Start is offered afterwards.
    QTRY_COMPARE(serverSub(1, 1).playStatus, 2);
    // The buttons change once the reply is handled, which can be later than the moment the server
    // shows the new status, so they are polled as well.
    QTRY_VERIFY(button("pushButtonStartRoundTour")->isEnabled());
    QVERIFY(!button("pushButtonStopRoundTour")->isEnabled());
    QTest::mouseClick(button("pushButtonStartRoundTour"), Qt::LeftButton);
    QTRY_COMPARE(serverSub(1, 1).playStatus, 1);
    QTRY_VERIFY(button("pushButtonStopRoundTour")->isEnabled());
    QVERIFY(!button("pushButtonStartRoundTour")->isEnabled());
    // The page's kept record has to follow the server too, not only the buttons.
    QCOMPARE(m_page->selectedSubWindow().playStatus, 1);
}

// The row's delete button takes one source off the server and the table;
// Clear list the rest.
void tst_VideoWallWidget::sourcesRemoved()
{
    // Kept as it was before the removal, to tell afterwards which of the three sources is gone.
    const VideoWallSubWindowData sub = serverSub(2, 1);
    QCOMPARE(int(sub.streams.size()), 3);
    emit m_page->screenWidget()->sig_CurSelectSubWinChanged(1, sub);
    QCOMPARE(table()->getRowCount(), 3);
    // Row 1 is the second source. The rectangle is used in the coordinates of the viewport, so the
    // click goes there and not to the table itself.
    const QRect del = table()->operatorButtonRect(1, ZNOperatorDelete);
    QVERIFY(!del.isEmpty());
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, del.center());
    QTRY_COMPARE(int(serverSub(2, 1).streams.size()), 2);
    QTRY_COMPARE(table()->getRowCount(), 2);
    // What was third is now second, so it was the middle source that went and not the last.
    QCOMPARE(serverSub(2, 1).streams.at(1).get_channel_uid(), sub.streams.at(2).get_channel_uid());
    const TelvarChannel *third =
            SessionDevices::getChannelByUid(QString::fromStdString(sub.streams.at(2).get_channel_uid()));
    QCOMPARE(cell(1, 2), QString::fromStdString(third->get_channel_name()));
    QCOMPARE(cell(1, 0), QStringLiteral("2")); // numbered as the list is now
    QTest::mouseClick(button("pushButtonClearList"), Qt::LeftButton);
    // The server is checked before the table, so rows that were only cleared on screen would not
    // pass.
    QTRY_VERIFY(serverSub(2, 1).streams.empty());
    QTRY_COMPARE(table()->getRowCount(), 0);
    QVERIFY(!button("pushButtonClearList")->isEnabled());
}

// A sub-window the server does not have: the tip names the failure and the
// code, the kept data stays.
void tst_VideoWallWidget::refusalShowsTheCode()
{
    // A real touring sub-window with only its window number changed to one the demo wall lacks.
    // The status 1 keeps Stop enabled, so the request really goes out and it is the server that
    // refuses it.
    VideoWallSubWindowData gone = serverSub(1, 1);
    gone.winNo = 42;
    emit m_page->screenWidget()->sig_CurSelectSubWinChanged(1, gone);
    QTest::mouseClick(button("pushButtonStopRoundTour"), Qt::LeftButton);
    QTRY_VERIFY(tip().startsWith(AppLanguageTr::translate("TK_StopRoundTourFail")));
    bool number = false;
    // The tip is the translated failure text with the code directly behind it. Cutting off the
    // text must leave a plain number, and failure codes are negative.
    const int code = tip().mid(AppLanguageTr::translate("TK_StopRoundTourFail").size()).toInt(&number);
    QVERIFY(number && code < 0);
    // A refused stop must not be taken as done: the record still says touring and Stop can be
    // tried again.
    QCOMPARE(m_page->selectedSubWindow().playStatus, 1);
    QVERIFY(button("pushButtonStopRoundTour")->isEnabled());
}

// A size saved in the layout dialog: the canvas takes the new grid and
// reads the outlets again, those outside the smaller wall gone.
void tst_VideoWallWidget::newWallSize()
{
    QTest::mouseClick(button("pushButtonVideoWallLayout"), Qt::LeftButton);
    VideoWallLayoutWidget *dialog = m_page->layoutWidget();
    QVERIFY(dialog && dialog->isVisible());
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditRow"))->setText(QStringLiteral("1"));
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditColumn"))->setText(QStringLiteral("2"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    // The column count goes from 3 to 2 when the page takes the new wall. The row comes in the
    // same record and needs no waiting of its own.
    QTRY_COMPARE(m_page->tvwallInfo().get_wall_col(), 2);
    QCOMPARE(m_page->tvwallInfo().get_wall_row(), 1);
    // The canvas starts reading again after the size change, so cells and outlets are judged only
    // when that is over.
    QTRY_VERIFY(!m_page->screenWidget()->isLoading());
    QCOMPARE(m_page->screenWidget()->screenCells().size(), 2);
    QTRY_COMPARE(fedScreens(), 2);
    QCOMPARE(m_page->screenWidget()->width() % 2, 0);
    // Screen 2 is still on the wall after the change and has its outlet again once the reading is
    // done.
    QCOMPARE(m_page->screenWidget()->screenCells().value(2).outletUid, uidOf("Control Room Decoder", 2));
    // The windows stood on the old grid: all closed.
    QTRY_VERIFY(m_page->screenWidget()->windows().isEmpty());
    // An empty canvas alone would not show that the windows were closed on the server, so it is
    // asked directly.
    TelvarGetTvwallWindowInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallWindowInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, req, resp), 0);
    QVERIFY(resp.get_windows().empty());
}

// The demo's windows on the page's canvas, by level, the top one selected;
// a press on one selects its sub-window in the details.
void tst_VideoWallWidget::pageShowsTheWallsWindows()
{
    VideoWallScreenWidget *canvas = m_page->screenWidget();
    QTRY_COMPARE(canvas->windows().size(), 6);
    // windows() is ordered by level from the bottom up, so last() is the window on top.
    QCOMPARE(canvas->windows().last()->getWindowWidgetData().winNo, 6);
    QVERIFY(canvas->windows().last()->getWindowWidgetData().selected);
    OpenWindowWidget *nine = canvas->findWindowByWinNo(4);
    QVERIFY(nine);
    QCOMPARE(nine->subWindowRects().size(), 9);
    // Sub-windows are numbered from 1. The rectangle is in the window's own coordinates, which is
    // what an event sent to that window needs.
    const QRect first = nine->subWindowRects().value(1);
    // Sent straight to the window, so another window lying over this spot cannot catch the press.
    QMouseEvent press(QEvent::MouseButtonPress, first.center(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(nine, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, first.center(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(nine, &release);
    QCOMPARE(m_page->selectedSubWindow().winNo, 4);
    QCOMPARE(table()->model()->rowCount(), 2);
    // The press also raises the window. This is polled, since the new order need not be there at
    // once.
    QTRY_COMPARE(canvas->windows().last(), nine);
    QVERIFY(KelvaneTest::renderToGallery(m_page.get(), QStringLiteral("videowall-page")));
}

// A window drawn on the cover: stopped at the cover's edges, opened under
// the decoders it covers with the next number and the top level, selected.
void tst_VideoWallWidget::drawnWindow()
{
    VideoWallScreenWidget *canvas = m_page->screenWidget();
    QTRY_COMPARE(canvas->windows().size(), 6);
    // The page may still be reading when the six windows appear, and the new window is drawn only
    // once it has finished.
    QTRY_VERIFY(!canvas->isLoading());
    QTest::mouseClick(button("pushButtonQuickOpenWin"), Qt::LeftButton);
    auto *cover = m_page->findChild<QLabel *>(QStringLiteral("labelCover"));
    QVERIFY(cover->isVisible());
    // While the cover is up, drops on the canvas are switched off, and they must come back when
    // drawing ends.
    QVERIFY(!canvas->isDropEnabled());
    const QPoint start(canvas->width() / 2, canvas->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &press);
    // Deliberately 300 pixels outside in both directions, to see the drawn rectangle stopped at
    // the edge.
    const QPoint far(canvas->width() + 300, canvas->height() + 300);
    // A move carries no button of its own; the held left button is given in the buttons argument,
    // as in a real drag.
    QMouseEvent move(QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &release);
    QVERIFY(!cover->isVisible());
    QVERIFY(canvas->isDropEnabled());
    // The demo has windows 1 to 6, so the new one becomes 7. It is selected only some time after
    // the release, hence the polling.
    QTRY_COMPARE(m_page->selectedSubWindow().winNo, 7);
    OpenWindowWidget *drawn = canvas->windows().last();
    // From the middle to the edges, without the extra 300. On a canvas 900 wide the window would
    // start at 450 and be 450 wide.
    QCOMPARE(drawn->geometry(), QRect(start, QSize(canvas->width() - start.x(), canvas->height() - start.y())));
    QCOMPARE(drawn->getWindowWidgetData().topLevel, 7);
    QVERIFY(drawn->getWindowWidgetData().decoders.size() >= 1);
    // An id above 0 is what the lookup below uses to ask the server for exactly this window.
    QVERIFY(drawn->getWindowWidgetData().id > 0);
    QTRY_VERIFY(!canvas->isLoading());
    TelvarGetTvwallWindowInfoRequestMessage req;
    req.set_wall_no(1);
    req.set_window_id(drawn->getWindowWidgetData().id);
    TelvarGetTvwallWindowInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, req, resp), 0);
    QCOMPARE(resp.get_windows().size(), std::size_t(1));
    // The drawing began at half the canvas's width, and the server keeps positions as a share of
    // the wall.
    QCOMPARE(resp.get_windows().front().get_window().get_win_scale_x(), 0.5);
}

void tst_VideoWallWidget::drawnWindowWithoutOutlet()
{
    VideoWallScreenWidget *canvas = m_page->screenWidget();
    QTRY_COMPARE(canvas->windows().size(), 6);
    QHash<int, QString> none;
    // Every screen is listed with an empty uid, because a screen left out of the map would keep
    // its outlet.
    for (int n = 1; n <= 6; ++n)
        none.insert(n, QString());
    canvas->slot_DecoderChannelBindInfoChanged(none);
    QTest::mouseClick(button("pushButtonQuickOpenWin"), Qt::LeftButton);
    auto *cover = m_page->findChild<QLabel *>(QStringLiteral("labelCover"));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &press);
    // The press alone already puts a window on the canvas, seven instead of six, before anything
    // is known about decoders.
    QCOMPARE(canvas->windows().size(), 7);
    QMouseEvent move(QEvent::MouseMove, QPoint(60, 60), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(60, 60), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &release);
    // With no decoder under it the window is dropped again on release, and nothing is left
    // loading.
    QCOMPARE(canvas->windows().size(), 6);
    QVERIFY(!canvas->isLoading());
    auto *tip = canvas->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    // The tip must come from the page and not from a label inside the canvas. The local variable
    // hides the method of the same name, hence this->tip() below.
    QVERIFY(!tip);
    QCOMPARE(this->tip(), AppLanguageTr::translate("TK_PleaseBindTheDecoderOutletFirst"));
}

QTEST_MAIN(tst_VideoWallWidget)
#include "tst_videowallwidget.moc"
