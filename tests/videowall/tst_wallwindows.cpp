// The windows on the wall canvas as the operator drives them against the
// simulator's demo wall (2 x 3 screens, the first four fed by the control
// room's decoder, the last two by the video wall's), cleared of its windows:
// cameras dropped on a screen open a window, the window's own drop, moves
// and resizes with their clamps, the commit of a move and its snap-back,
// splits, the menu's entries and what they send, close, raise and lower.

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/videowall.h"
#include "sim/handlers/videowall/videowallrows.h"
#include "sim/media/simmedia.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/videowall/videowalltestsupport.h"
#include "videowall/openwindowwidget.h"
#include "videowall/videowallparts.h"
#include "videowall/videowallscreenwidget.h"
#include "videowall/windowdecodestatuswidget.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

class tst_WallWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void eligibleSources_data();
    void eligibleSources();
    void dropOpensAWindowAndBindsTheFirstCamera();
    void dropOnAScreenWithoutOutlet();
    void loadedWindows();
    void closeRaiseLower();
    void closeAll();
    void dragClamps_data();
    void dragClamps();
    void cornerDragClamps_data();
    void cornerDragClamps();
    void commitKeepsOrChangesTheDecoders();
    void refusedMoveSnapsBack();
    void splitKeepsAndDropsSubWindows();
    void splitBeyondTheDecoder();
    void menuEntries_data();
    void menuEntries();
    void strategyHandlers_data();
    void strategyHandlers();
    void dropOnASubWindowWithoutData();
    void decodeStatus();
    void eachSubWindowShowsItsOwnDecodeStatus();
    void screensAreLabelledWithTheirOutlets();
    void theScreenGridLiesOverTheWindows();
    void aTitleBarShowsOnlyUnderTheMouse();

private:
    const TelvarChannel *camera(const char *name) { return videowalltest::demoChannel(name, 1); }
    NODE node(const TelvarChannel *channel, bool checked = true);
    void drop(QWidget *target, const QVariantList &nodes, const QPoint &pos);
    void dropCameras(const std::vector<const char *> &names, int screenNo);
    OpenWindowWidget *openOn(int screenNo, const char *cameraName = "Gate Entrance");
    std::vector<ST_MSGTvwallWindowAndStrategy> serverWindows();
    ST_MSGTvwallWindowAndStrategy serverWindow(int id);
    void mouse(QWidget *w, QEvent::Type type, const QPoint &pos);
    void idle() { QTRY_VERIFY(!m_canvas->isLoading()); }
    // The split bar's code for the top window w, answered with its layout.
    void split(OpenWindowWidget *w, int mode, int layout);
    QString message() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<VideoWallScreenWidget> m_canvas;
    int m_handle = 0;
};

void tst_WallWindows::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_WallWindows::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    QVERIFY(m_handle > 0);
    m_fixture->sim().runTables([](SimTables &store) {
        auto clear = [&](auto &table) {
            for (const auto &row : table.all())
                table.remove(row.id);
        };
        clear(store.table<SimTvwallWindow>(simcollection::kTvwallWindow));
        clear(store.table<SimTvwallStrategy>(simcollection::kTvwallStrategy));
    });
    m_canvas.reset(new VideoWallScreenWidget);
    m_canvas->setFixedSize(600, 400);
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(2);
    wall.set_wall_col(3);
    m_canvas->setTvwallInfo(wall);
    m_canvas->show();
    QTRY_VERIFY(!m_canvas->isLoading());
    QVERIFY(!m_canvas->screenCells().value(6).outletUid.isEmpty());
}

void tst_WallWindows::cleanup()
{
    m_canvas.reset();
    m_fixture.reset();
}

NODE tst_WallWindows::node(const TelvarChannel *channel, bool checked)
{
    NODE n;
    n.type = NodeTypeChannel;
    n.id = channel->get_id();
    // The tree's uid of a channel names its organisation, device and number.
    n.uid = checked ? QStringLiteral("001#%1#1").arg(channel->get_device_id()) : QStringLiteral("001#1");
    n.object = const_cast<TelvarChannel *>(channel);
    return n;
}

// As the device tree drags: the nodes in the colour data.
void tst_WallWindows::drop(QWidget *target, const QVariantList &nodes, const QPoint &pos)
{
    QMimeData mime;
    mime.setColorData(QVariant(nodes));
    // A test cannot start a real drag; the drop's work is what dropEvent runs.
    if (auto *window = qobject_cast<OpenWindowWidget *>(target))
        window->handleDrop(&mime, pos);
    else if (auto *canvas = qobject_cast<VideoWallScreenWidget *>(target))
        canvas->handleDrop(&mime, pos);
}

void tst_WallWindows::dropCameras(const std::vector<const char *> &names, int screenNo)
{
    QVariantList nodes;
    for (const char *name : names)
        nodes << QVariant::fromValue(node(camera(name)));
    drop(m_canvas.get(), nodes, m_canvas->screenCells().value(screenNo).rect.center());
}

OpenWindowWidget *tst_WallWindows::openOn(int screenNo, const char *cameraName)
{
    const int before = m_canvas->windows().size();
    dropCameras({cameraName}, screenNo);
    [&] { QTRY_COMPARE(m_canvas->windows().size(), before + 1); }();
    [&] { QTRY_VERIFY(!m_canvas->isLoading()); }();
    return m_canvas->windows().size() > before ? m_canvas->windows().last() : nullptr;
}

void tst_WallWindows::split(OpenWindowWidget *w, int mode, int layout)
{
    m_canvas->slot_selectedLayoutMode(mode);
    QTRY_COMPARE(w->getWindowWidgetData().layout, layout);
    idle();
}

std::vector<ST_MSGTvwallWindowAndStrategy> tst_WallWindows::serverWindows()
{
    TelvarGetTvwallWindowInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallWindowInfoResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_handle, req, resp) == 0 ? resp.get_windows()
                                                            : std::vector<ST_MSGTvwallWindowAndStrategy>();
}

ST_MSGTvwallWindowAndStrategy tst_WallWindows::serverWindow(int id)
{
    for (const auto &w : serverWindows()) {
        if (w.get_window().get_id() == id)
            return w;
    }
    return ST_MSGTvwallWindowAndStrategy();
}

void tst_WallWindows::mouse(QWidget *w, QEvent::Type type, const QPoint &pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

QString tst_WallWindows::message() const
{
    const auto boxes = m_canvas->findChildren<ZNMessageBoxFlowDownWidget *>();
    return boxes.isEmpty() ? QString() : boxes.last()->text();
}

void tst_WallWindows::eligibleSources_data()
{
    QTest::addColumn<QString>("deviceName");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("taken");
    // A state above 100 is the device's type instead (the demo has no face panel).
    QTest::newRow("camera") << "Gate Entrance" << 1 << true << 1 << true;
    QTest::newRow("offline camera") << "Crane Row" << 1 << true << 0 << true;
    QTest::newRow("not a playable node") << "Gate Entrance" << 1 << false << 1 << false;
    QTest::newRow("no channel") << "Gate Entrance" << 1 << true << 2 << false;
    QTest::newRow("channel without device") << "Gate Entrance" << 1 << true << 7 << false;
    QTest::newRow("decoder outlet") << "Video Wall Decoder" << 1 << true << 1 << false;
    QTest::newRow("face panel") << "Library Entrance" << 1 << true << 122 << false;
    QTest::newRow("face and temperature panel") << "Library Entrance" << 1 << true << 123 << false;
}

void tst_WallWindows::eligibleSources()
{
    QFETCH(QString, deviceName);
    QFETCH(int, number);
    QFETCH(bool, checked);
    QFETCH(int, state);
    QFETCH(bool, taken);
    const TelvarChannel *found = videowalltest::demoChannel(deviceName.toUtf8().constData(), number);
    QVERIFY(found);
    TelvarChannel channel = *found;
    TelvarDevice *device = SessionDevices::getDevicesById(channel.get_device_id());
    QVERIFY(device);
    const int type = device->get_device_type_id();
    if (state > 100)
        device->set_device_type_id(state);
    else
        channel.set_channel_state(state);
    QMimeData mime;
    mime.setColorData(QVariantList{QVariant(42), QVariant::fromValue(node(&channel, checked))});
    const auto sources = videowall::droppedSources(&mime);
    device->set_device_type_id(type);
    QCOMPARE(sources.size(), std::size_t(taken ? 1 : 0));
}

// Three cameras on screen 5: one window over the screen, on the video wall's
// decoder, the first camera bound to its sub-window, which is selected.
void tst_WallWindows::dropOpensAWindowAndBindsTheFirstCamera()
{
    QSignalSpy selected(m_canvas.get(), &VideoWallScreenWidget::sig_CurSelectSubWinChanged);
    dropCameras({"Gate Entrance", "Yard North", "Library Lobby"}, 5);
    QTRY_COMPARE(m_canvas->windows().size(), 1);
    idle();
    QTRY_COMPARE(selected.count(), 1);
    OpenWindowWidget *w = m_canvas->windows().front();
    QCOMPARE(w->geometry(), QRect(200, 200, 200, 200));
    const VideoWallWindowData data = w->getWindowWidgetData();
    QVERIFY(data.selected);
    QCOMPARE(data.winNo, 1);
    QCOMPARE(data.topLevel, 1);
    QCOMPARE(data.decoders.size(), std::size_t(1));
    QCOMPARE(data.decoders.front().get_decoder_id(), camera("Video Wall Decoder")->get_device_id());
    QCOMPARE(selected.last().at(0).toInt(), 1);
    const auto sub = selected.last().at(1).value<VideoWallSubWindowData>();
    QCOMPARE(sub.streams.size(), std::size_t(1));
    QCOMPARE(sub.streams.front().get_channel_uid(), camera("Gate Entrance")->get_channel_uid());
    QCOMPARE(sub.decoderWindows.size(), std::size_t(1));
    const ST_MSGTvwallWindowAndStrategy stored = serverWindow(data.id);
    QCOMPARE(stored.get_window().get_win_scale_x(), 1.0 / 3);
    QCOMPARE(stored.get_window().get_win_scale_y(), 0.5);
    QCOMPARE(stored.get_strategies().size(), std::size_t(1));
    QCOMPARE(stored.get_strategies().front().get_sources().size(), std::size_t(1));
    // The next window follows in number and level.
    dropCameras({"Yard North"}, 1);
    QTRY_COMPARE(m_canvas->windows().size(), 2);
    idle();
    QCOMPARE(m_canvas->maxWindowNo(), 2);
    QCOMPARE(m_canvas->topWindowLevel(), 2);
    QCOMPARE(m_canvas->bottomWindowLevel(), 1);
    QVERIFY(!m_canvas->windows().front()->getWindowWidgetData().selected);
    QVERIFY(m_canvas->windows().last()->getWindowWidgetData().selected);
}

void tst_WallWindows::dropOnAScreenWithoutOutlet()
{
    QCOMPARE(m_canvas->maxWindowNo(), 0);
    QCOMPARE(m_canvas->topWindowLevel(), 0);
    m_canvas->slot_DecoderChannelBindInfoChanged({{2, QString()}, {99, QStringLiteral("x")}});
    dropCameras({"Gate Entrance"}, 2);
    auto *tip = m_canvas->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    QVERIFY(tip);
    QCOMPARE(tip->text(), AppLanguageTr::translate("TK_PleaseBindTheDecoderOutletFirst"));
    // Nothing eligible, or drops off: nothing happens.
    m_canvas->setDropEnabled(false);
    dropCameras({"Gate Entrance"}, 1);
    m_canvas->setDropEnabled(true);
    drop(m_canvas.get(), {QVariant::fromValue(node(camera("Video Wall Decoder")))},
         m_canvas->screenCells().value(1).rect.center());
    QVERIFY(!m_canvas->isLoading());
    QVERIFY(m_canvas->windows().isEmpty());
    QVERIFY(serverWindows().empty());
}

// Windows of the server come in by level, equal levels all kept by id; each
// split into its count and placed from its fractions.
void tst_WallWindows::loadedWindows()
{
    OpenWindowWidget *a = openOn(1);
    OpenWindowWidget *b = openOn(5);
    QVERIFY(a && b);
    const int aId = a->getWindowWidgetData().id, bId = b->getWindowWidgetData().id;
    b->split(5);
    idle();
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &windows = store.table<SimTvwallWindow>(simcollection::kTvwallWindow);
        for (SimTvwallWindow w : windows.all()) {
            TelvarTvwallWindowInfo info = w.get_window();
            info.set_top_level(3);
            w.set_window(info);
            windows.update(w);
        }
    });
    VideoWallScreenWidget loaded;
    loaded.setFixedSize(900, 600);
    TelvarTvwallInfo wall = m_canvas->getTvwallInfo();
    loaded.setTvwallInfo(wall);
    loaded.show();
    QTRY_COMPARE(loaded.windows().size(), 2);
    QTRY_VERIFY(!loaded.isLoading());
    QCOMPARE(loaded.windows().front()->getWindowWidgetData().id, std::min(aId, bId));
    OpenWindowWidget *nine = loaded.findWindowByWinNo(b->getWindowWidgetData().winNo);
    QVERIFY(nine);
    QCOMPARE(nine->geometry(), QRect(300, 300, 300, 300));
    QCOMPARE(nine->subWindowRects().size(), 9);
    QCOMPARE(nine->getSubWindowData(1).streams.size(), std::size_t(1));
    QVERIFY(loaded.windows().last()->getWindowWidgetData().selected);
    // A resize keeps the windows' place on the wall.
    loaded.setFixedSize(600, 400);
    QCOMPARE(nine->geometry(), QRect(200, 200, 200, 200));
}

// Close, raise and lower as the window's press and menu ask them, with the
// selection they leave and the signals they emit.
void tst_WallWindows::closeRaiseLower()
{
    OpenWindowWidget *a = openOn(1);
    OpenWindowWidget *b = openOn(2);
    OpenWindowWidget *c = openOn(3);
    QVERIFY(a && b && c);
    // A press on the bottom window raises it above the others.
    mouse(a, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(a, QEvent::MouseButtonRelease, QPoint(100, 100));
    QTRY_COMPARE(m_canvas->windows().last(), a);
    idle();
    QCOMPARE(a->getWindowWidgetData().topLevel, 4);
    QVERIFY(a->getWindowWidgetData().selected);
    QVERIFY(!c->getWindowWidgetData().selected);
    QCOMPARE(serverWindow(a->getWindowWidgetData().id).get_window().get_top_level(), 4);
    // Pressing the top window again sends nothing.
    mouse(a, QEvent::MouseButtonPress, QPoint(100, 100));
    QVERIFY(!m_canvas->isLoading());
    mouse(a, QEvent::MouseButtonRelease, QPoint(100, 100));
    // Lowering the top one takes it below the bottom one, the new top selected.
    a->menuAction(OpenWindowWidget::BottomOfRear)->trigger();
    QTRY_COMPARE(m_canvas->windows().first(), a);
    QCOMPARE(a->getWindowWidgetData().topLevel, 1);
    QVERIFY(!a->getWindowWidgetData().selected);
    QVERIFY(c->getWindowWidgetData().selected);
    QCOMPARE(serverWindow(a->getWindowWidgetData().id).get_window().get_top_level(), 1);
    // Lowering the bottom one still goes out, a level lower.
    a->menuAction(OpenWindowWidget::BottomOfRear)->trigger();
    QTRY_COMPARE(a->getWindowWidgetData().topLevel, 0);
    QCOMPARE(m_canvas->windows().first(), a);
    // Closing one of three: the remaining top window's cleared selection, then the canvas's.
    QSignalSpy selected(m_canvas.get(), &VideoWallScreenWidget::sig_CurSelectSubWinChanged);
    const int bId = b->getWindowWidgetData().id;
    b->menuAction(OpenWindowWidget::CloseWindow)->trigger();
    QTRY_COMPARE(m_canvas->windows().size(), 2);
    QCOMPARE(selected.count(), 2);
    QCOMPARE(selected.last().at(0).toInt(), telvar::kUnsetInt);
    QVERIFY(serverWindow(bId).get_window().get_id() != bId);
    QVERIFY(m_canvas->windows().last()->getWindowWidgetData().selected);
}

void tst_WallWindows::closeAll()
{
    OpenWindowWidget *a = openOn(1);
    openOn(6);
    QVERIFY(a);
    // The manager's notice on an empty canvas would send nothing; here it
    // closes them all.
    QSignalSpy selected(m_canvas.get(), &VideoWallScreenWidget::sig_CurSelectSubWinChanged);
    a->menuAction(OpenWindowWidget::CloseAllWindow)->trigger();
    QTRY_VERIFY(m_canvas->windows().isEmpty());
    QCOMPARE(selected.count(), 1);
    QVERIFY(serverWindows().empty());
}

void tst_WallWindows::dragClamps_data()
{
    QTest::addColumn<QRect>("start");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("expected");
    // On the 600 x 400 canvas; the window's least size is what its form takes.
    const QRect w(100, 100, 200, 150);
    QTest::newRow("moved past the left edge") << w << QPoint(100, 75) << QPoint(-50, 75) << QRect(0, 100, 200, 150);
    QTest::newRow("moved past the right edge") << w << QPoint(100, 75) << QPoint(500, 75) << QRect(400, 100, 200, 150);
    QTest::newRow("moved past the bottom") << w << QPoint(100, 75) << QPoint(100, 600) << QRect(100, 250, 200, 150);
    QTest::newRow("right edge stops at the canvas") << w << QPoint(196, 75) << QPoint(796, 75)
                                                    << QRect(100, 100, 500, 150);
    QTest::newRow("left edge past the canvas") << w << QPoint(3, 75) << QPoint(-197, 75) << QRect(0, 100, 300, 150);
    QTest::newRow("left edge below the least width") << w << QPoint(3, 75) << QPoint(203, 75) << w;
    QTest::newRow("bottom edge grows") << w << QPoint(100, 146) << QPoint(100, 196) << QRect(100, 100, 200, 200);
}

void tst_WallWindows::dragClamps()
{
    QFETCH(QRect, start);
    QFETCH(QPoint, press);
    QFETCH(QPoint, to);
    QFETCH(QRect, expected);
    OpenWindowWidget *w = m_canvas->createWindow();
    w->setGeometry(start);
    w->show();
    QVERIFY(w->minimumWidth() > 0 && w->minimumWidth() < 200);
    mouse(w, QEvent::MouseButtonPress, press);
    mouse(w, QEvent::MouseMove, to);
    QCOMPARE(w->geometry(), expected);
    m_canvas->removeWindow(w);
}

// The top-left corner moves both near edges; past the least size it keeps
// the far edges where they were, past the canvas's corner it stops there.
void tst_WallWindows::cornerDragClamps_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("toLeast");
    QTest::addColumn<QRect>("expected");
    // The 200 x 150 window at (100, 100), pressed at its corner (3, 3).
    QTest::newRow("grows up and left") << QPoint(-47, -27) << false << QRect(50, 70, 250, 180);
    QTest::newRow("past the canvas's corner") << QPoint(-297, -297) << false << QRect(0, 0, 300, 250);
    QTest::newRow("past the least size") << QPoint(303, 253) << true << QRect();
}

void tst_WallWindows::cornerDragClamps()
{
    QFETCH(QPoint, to);
    QFETCH(bool, toLeast);
    QFETCH(QRect, expected);
    OpenWindowWidget *w = m_canvas->createWindow();
    w->setGeometry(100, 100, 200, 150);
    w->show();
    const QSize least = w->minimumSize();
    QVERIFY(least.width() > 0 && least.width() < 200 && least.height() > 0 && least.height() < 150);
    if (toLeast)
        expected = QRect(QPoint(300 - least.width(), 250 - least.height()), least);
    mouse(w, QEvent::MouseButtonPress, QPoint(3, 3));
    mouse(w, QEvent::MouseMove, to);
    QCOMPARE(w->geometry(), expected);
    // The far edges never moved.
    QCOMPARE(w->geometry().right(), 299);
    QCOMPARE(w->geometry().bottom(), 249);
    m_canvas->removeWindow(w);
}

// A move over the same decoder keeps its entries (type 1); one onto the
// other decoder's screen takes the new ones (type 2); both stored.
void tst_WallWindows::commitKeepsOrChangesTheDecoders()
{
    OpenWindowWidget *w = openOn(1);
    QVERIFY(w);
    const int id = w->getWindowWidgetData().id;
    const int controlRoom = camera("Control Room Decoder")->get_device_id();
    const int videoWall = camera("Video Wall Decoder")->get_device_id();
    // Press and release at one place send nothing.
    mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(w, QEvent::MouseButtonRelease, QPoint(100, 100));
    QVERIFY(!w->isBusy());
    mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(w, QEvent::MouseMove, QPoint(200, 100));
    QCOMPARE(w->geometry(), QRect(100, 0, 200, 200));
    mouse(w, QEvent::MouseButtonRelease, QPoint(100, 100));
    QVERIFY(w->isBusy());
    idle();
    QCOMPARE(w->getWindowWidgetData().decoders.front().get_decoder_id(), controlRoom);
    QCOMPARE(w->getWindowWidgetData().decoders.front().get_x(), 960);
    QCOMPARE(serverWindow(id).get_window().get_win_scale_x(), 1.0 / 6);
    // Down onto screen 5 of the video wall's decoder.
    mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(w, QEvent::MouseMove, QPoint(200, 300));
    QCOMPARE(w->geometry(), QRect(200, 200, 200, 200));
    mouse(w, QEvent::MouseButtonRelease, QPoint(100, 100));
    idle();
    QCOMPARE(w->getWindowWidgetData().decoders.size(), std::size_t(1));
    QCOMPARE(w->getWindowWidgetData().decoders.front().get_decoder_id(), videoWall);
    const ST_MSGTvwallWindowAndStrategy stored = serverWindow(id);
    QCOMPARE(stored.get_window().get_win_scale_y(), 0.5);
    QCOMPARE(stored.get_strategies().front().get_decoder_windows().front().get_decoder_id(), videoWall);
    QCOMPARE(w->getSubWindowData(1).decoderWindows.front().get_decoder_id(), videoWall);
    QCOMPARE(w->getWindowWidgetData().scaleY, 0.5);
}

// A move the server refuses (the new decoder has no free window) puts the
// window back and says why, as an error.
void tst_WallWindows::refusedMoveSnapsBack()
{
    OpenWindowWidget *w = openOn(1);
    QVERIFY(w);
    for (int i = 0; i < 16; ++i) {
        TelvarAddTvwallWindowInfoRequestMessage req;
        ST_MSGOperateWindowInfo operate;
        TelvarTvwallWindowInfo info;
        info.set_p_wall_no(1);
        info.set_win_scale_x(0.7);
        info.set_win_scale_y(0.6);
        info.set_win_scale_w(0.1);
        info.set_win_scale_h(0.1);
        operate.set_window(info);
        ST_MSGDecoderWindowInfo d;
        d.set_decoder_id(camera("Video Wall Decoder")->get_device_id());
        operate.set_decoders({d});
        req.setOperateDeviceInfo(operate);
        TelvarAddTvwallWindowInfoResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(m_handle, req, resp), 0);
    }
    mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(w, QEvent::MouseMove, QPoint(300, 300));
    mouse(w, QEvent::MouseButtonRelease, QPoint(100, 100));
    QTRY_COMPARE(w->geometry(), QRect(0, 0, 200, 200));
    QCOMPARE(message(), AppLanguageTr::translate("TK_OperationWindowFail") + QStringLiteral("-7814"));
    QCOMPARE(serverWindow(w->getWindowWidgetData().id).get_window().get_win_scale_x(), 0.0);
    QCOMPARE(w->getWindowWidgetData().scaleX, 0.0);
}

// 1 -> 4 -> 9 keeps the first sub-window's data, gives the new ones the
// window's numbers; back to 4 drops 5 to 9; the same count sends nothing.
void tst_WallWindows::splitKeepsAndDropsSubWindows()
{
    OpenWindowWidget *w = openOn(5);
    QVERIFY(w);
    QSignalSpy selected(w, &OpenWindowWidget::sig_CurSelectSubWinChanged);
    split(w, 1, 4);
    split(w, 5, 9);
    QCOMPARE(selected.last().at(0).toInt(), telvar::kUnsetInt);
    QCOMPARE(w->subWindowRects().size(), 9);
    QCOMPARE(w->getAllSubWindowData().size(), 9);
    QCOMPARE(w->getSubWindowData(1).streams.size(), std::size_t(1));
    const VideoWallSubWindowData seventh = w->getSubWindowData(7);
    QCOMPARE(seventh.subNo, 7);
    QCOMPARE(seventh.winNo, w->getWindowWidgetData().winNo);
    QCOMPARE(seventh.wallNo, 1);
    QVERIFY(seventh.streams.empty());
    // The decoder opened the window again under a new number: the re-read gave it.
    const auto stored = serverWindow(w->getWindowWidgetData().id);
    QCOMPARE(stored.get_window().get_win_layout(), 9);
    QCOMPARE(w->getSubWindowData(1).decoderWindows.front().get_decoder_win_no(),
             stored.get_strategies().front().get_decoder_windows().front().get_decoder_win_no());
    split(w, 1, 4);
    QCOMPARE(w->getAllSubWindowData().size(), 4);
    m_canvas->slot_selectedLayoutMode(1);
    QVERIFY(!w->isBusy());
}

void tst_WallWindows::splitBeyondTheDecoder()
{
    OpenWindowWidget *a = openOn(5);
    QVERIFY(a);
    split(a, 11, 36);
    OpenWindowWidget *b = openOn(6);
    QVERIFY(b);
    m_canvas->slot_selectedLayoutMode(11);
    QTRY_COMPARE(message(), AppLanguageTr::translate("TK_DivWindowOverMaxFail") + QStringLiteral("-7814"));
    idle();
    QCOMPARE(b->getWindowWidgetData().layout, 1);
    QCOMPARE(b->subWindowRects().size(), 1);
}

void tst_WallWindows::menuEntries_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<int>>("shown");
    using E = OpenWindowWidget;
    QTest::newRow("one source decoding") << 1 << 2 << QList<int>{E::StopDecode};
    QTest::newRow("one source stopped") << 1 << 0 << QList<int>{E::StartDecode};
    QTest::newRow("two touring") << 2 << 1 << QList<int>{E::StopDecode, E::StopRoundTour};
    QTest::newRow("two held") << 2 << 2 << QList<int>{E::StopDecode, E::StartRoundTour};
    QTest::newRow("two stopped") << 2 << 0 << QList<int>{E::StartDecode, E::StartRoundTour};
    QTest::newRow("no source") << 0 << 1 << QList<int>{};
}

// A press on a sub-window shows the entries its sources and status allow;
// the entries for all the wall's windows follow whether all are stopped.
void tst_WallWindows::menuEntries()
{
    QFETCH(int, sources);
    QFETCH(int, status);
    QFETCH(QList<int>, shown);
    OpenWindowWidget *w = m_canvas->createWindow();
    w->setGeometry(0, 0, 200, 200);
    w->show();
    VideoWallSubWindowData d;
    d.wallNo = 1;
    d.winNo = 1;
    d.subNo = 1;
    d.playStatus = status;
    for (int i = 0; i < sources; ++i) {
        ST_MSGWallWindowStrategyStreamInfo s;
        s.set_channel_uid(camera(i ? "Yard North" : "Gate Entrance")->get_channel_uid());
        d.streams.push_back(s);
    }
    w->setSubWindowData(1, d);
    QTRY_COMPARE(w->subWindowRects().size(), 1);
    mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
    for (const int e : {OpenWindowWidget::StartDecode, OpenWindowWidget::StopDecode, OpenWindowWidget::StartRoundTour,
                        OpenWindowWidget::StopRoundTour})
        QCOMPARE(w->menuAction(OpenWindowWidget::MenuEntry(e))->isVisible(), shown.contains(e));
    for (const int e : {OpenWindowWidget::CloseWindow, OpenWindowWidget::CloseAllWindow,
                        OpenWindowWidget::DecodeState, OpenWindowWidget::BottomOfRear})
        QVERIFY(w->menuAction(OpenWindowWidget::MenuEntry(e))->isVisible());
    QCOMPARE(w->menuAction(OpenWindowWidget::StartAllDecode)->isVisible(), status == 0);
    QCOMPARE(w->menuAction(OpenWindowWidget::StopAllDecode)->isVisible(), status != 0);
    mouse(w, QEvent::MouseButtonRelease, QPoint(100, 100));
    m_canvas->removeWindow(w);
}

void tst_WallWindows::strategyHandlers_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("everywhere");
    QTest::newRow("stop the tour") << int(OpenWindowWidget::StopRoundTour) << 2 << false;
    QTest::newRow("start the tour") << int(OpenWindowWidget::StartRoundTour) << 1 << false;
    QTest::newRow("stop decoding") << int(OpenWindowWidget::StopDecode) << 0 << false;
    QTest::newRow("stop all decoding") << int(OpenWindowWidget::StopAllDecode) << 0 << true;
    QTest::newRow("start all decoding") << int(OpenWindowWidget::StartAllDecode) << 2 << true;
}

// Each menu entry sends the selected sub-window's strategy; once answered the
// kept status follows, on every window for the wall's entries.
void tst_WallWindows::strategyHandlers()
{
    QFETCH(int, entry);
    QFETCH(int, status);
    QFETCH(bool, everywhere);
    OpenWindowWidget *other = openOn(6, "Yard North");
    OpenWindowWidget *w = openOn(1);
    QVERIFY(other && w);
    // A second source, so that the sub-window tours.
    drop(w, {QVariant::fromValue(node(camera("Library Lobby")))}, QPoint(100, 100));
    QTRY_COMPARE(w->getSubWindowData(1).streams.size(), std::size_t(2));
    if (status == 1) {
        w->menuAction(OpenWindowWidget::StopRoundTour)->trigger();
        QTRY_COMPARE(w->getSubWindowData(1).playStatus, 2);
    }
    mouse(w, QEvent::MouseButtonPress, QPoint(100, 100));
    mouse(w, QEvent::MouseButtonRelease, QPoint(100, 100));
    QSignalSpy selected(w, &OpenWindowWidget::sig_CurSelectSubWinChanged);
    w->menuAction(OpenWindowWidget::MenuEntry(entry))->trigger();
    QVERIFY(w->isBusy());
    // While it waits the window takes nothing else.
    w->menuAction(OpenWindowWidget::StopAllDecode)->trigger();
    QTRY_COMPARE(w->getSubWindowData(1).playStatus, status);
    idle();
    const bool tour = entry == OpenWindowWidget::StartRoundTour || entry == OpenWindowWidget::StopRoundTour;
    QCOMPARE(selected.count(), tour ? 1 : 0);
    QCOMPARE(other->getSubWindowData(1).playStatus, everywhere ? status : 1);
    const int storedOther =
            serverWindow(other->getWindowWidgetData().id).get_strategies().front().get_strategy().get_play_status();
    QCOMPARE(storedOther, everywhere ? status : 1);
    QCOMPARE(serverWindow(w->getWindowWidgetData().id).get_strategies().front().get_strategy().get_play_status(),
             status);
    QCOMPARE(m_canvas->isAllDecodeStopped(), everywhere && status == 0);
}

// A drop on a sub-window the server gave no strategy binds it with the
// window's own numbers.
void tst_WallWindows::dropOnASubWindowWithoutData()
{
    OpenWindowWidget *w = openOn(4);
    QVERIFY(w);
    split(w, 1, 4);
    VideoWallScreenWidget loaded;
    loaded.setFixedSize(600, 400);
    loaded.setTvwallInfo(m_canvas->getTvwallInfo());
    loaded.show();
    QTRY_COMPARE(loaded.windows().size(), 1);
    QTRY_VERIFY(!loaded.isLoading());
    OpenWindowWidget *again = loaded.windows().front();
    QCOMPARE(again->getSubWindowData(3).winNo, telvar::kUnsetInt);
    const QRect third = again->subWindowRects().value(3);
    drop(again, {QVariant::fromValue(node(camera("Gate Entrance"))), QVariant::fromValue(node(camera("Yard North")))},
         third.center());
    QTRY_COMPARE(again->getSubWindowData(3).streams.size(), std::size_t(1));
    QCOMPARE(again->getSubWindowData(3).winNo, w->getWindowWidgetData().winNo);
    const auto stored = serverWindow(w->getWindowWidgetData().id);
    bool bound = false;
    for (const auto &s : stored.get_strategies())
        bound = bound || (s.get_strategy().get_p_win_sub_no() == 3 && s.get_sources().size() == 1);
    QVERIFY(bound);
}

void tst_WallWindows::decodeStatus()
{
    OpenWindowWidget *w = openOn(5);
    QVERIFY(w);
    int opened = 0;
    TelvarGetDecoderWindowDecodeStatusInfoResponseMessage answer;
    connect(m_canvas.get(), &VideoWallScreenWidget::sig_OpenDecodeStatusWidget, this,
            [&](TelvarGetDecoderWindowDecodeStatusInfoResponseMessage a) {
                ++opened;
                answer = a;
            });
    w->menuAction(OpenWindowWidget::DecodeState)->trigger();
    QTRY_COMPARE(opened, 1);
    QCOMPARE(answer.get_statuses().size(), std::size_t(1));
    QCOMPARE(int(VideoWallDecodeStatus::fromBytes(answer.get_statuses().front()).state), 1);
}

// Split in four, a camera dropped on the second sub-window and the first
// one stopped: each sub-window's decode status is its own, the stopped one
// not decoding, the other decoding the picture of the stream it pulls.
void tst_WallWindows::eachSubWindowShowsItsOwnDecodeStatus()
{
    OpenWindowWidget *w = openOn(5);
    QVERIFY(w);
    split(w, 1, 4);
    const QRect first = w->subWindowRects().value(1), second = w->subWindowRects().value(2);
    drop(w, {QVariant::fromValue(node(camera("Library Lobby")))}, second.center());
    QTRY_COMPARE(w->getSubWindowData(2).streams.size(), std::size_t(1));
    mouse(w, QEvent::MouseButtonPress, first.center());
    mouse(w, QEvent::MouseButtonRelease, first.center());
    w->menuAction(OpenWindowWidget::StopDecode)->trigger();
    QTRY_COMPARE(w->getSubWindowData(1).playStatus, 0);
    idle();

    WindowDecodeStatusWidget dialog;
    int answers = 0;
    connect(m_canvas.get(), &VideoWallScreenWidget::sig_OpenDecodeStatusWidget, &dialog,
            [&](TelvarGetDecoderWindowDecodeStatusInfoResponseMessage a) {
                ++answers;
                dialog.setDecodeStatus(a);
            });
    const auto shown = [&](const char *row) {
        return dialog.findChild<QLineEdit *>(QLatin1String("lineEdit") + QLatin1String(row))->text();
    };
    struct Case
    {
        QRect sub;
        const char *state;
        int width;
    };
    const int stream = w->getSubWindowData(2).streams.front().get_stream_type();
    for (const Case &c : {Case{second, "TK_Decoded", SimMediaService::frameWidth(stream)},
                          Case{first, "TK_NotDecoded", 0}}) {
        mouse(w, QEvent::MouseButtonPress, c.sub.center());
        mouse(w, QEvent::MouseButtonRelease, c.sub.center());
        const int before = answers;
        w->menuAction(OpenWindowWidget::DecodeState)->trigger();
        QTRY_COMPARE(answers, before + 1);
        QCOMPARE(shown("DecodeStatus"), AppLanguageTr::translate(c.state));
        QCOMPARE(shown("ImageWidth"), QString::number(c.width));
        idle();
    }
}

// Each fed screen's label names the outlet that feeds it; a screen whose
// outlet is taken away loses it.
void tst_WallWindows::screensAreLabelledWithTheirOutlets()
{
    for (const WallScreenCell &cell : m_canvas->screenCells()) {
        const TelvarChannel *outlet = SessionDevices::getChannelByUid(cell.outletUid);
        QVERIFY2(outlet, qPrintable(QString::number(cell.screenNo)));
        QCOMPARE(cell.label, QString::fromStdString(outlet->get_channel_name()));
    }
    const QString moved = m_canvas->screenCells().value(6).outletUid;
    m_canvas->slot_DecoderChannelBindInfoChanged({{6, QString()}, {2, moved}});
    QCOMPARE(m_canvas->screenCells().value(6).label, QString());
    QCOMPARE(m_canvas->screenCells().value(2).label,
             QString::fromStdString(SessionDevices::getChannelByUid(moved)->get_channel_name()));
}

// The dashed lines between the screens lie over the windows, where the
// operator sees them, and let every click through to the window under them.
void tst_WallWindows::theScreenGridLiesOverTheWindows()
{
    OpenWindowWidget *a = openOn(5);
    OpenWindowWidget *b = openOn(6, "Yard North");
    QVERIFY(a && b);
    auto *grid = m_canvas->findChild<QWidget *>(QStringLiteral("widgetScreenGrid"), Qt::FindDirectChildrenOnly);
    QVERIFY(grid && grid->isVisible());
    QCOMPARE(grid->geometry(), m_canvas->rect());
    const auto above = [&](OpenWindowWidget *window) {
        const QObjectList order = m_canvas->children();
        return order.indexOf(grid) > order.indexOf(window);
    };
    QVERIFY(above(a) && above(b));
    // Raised by a press, a window still lies under the grid.
    mouse(a, QEvent::MouseButtonPress, QPoint(20, 40));
    mouse(a, QEvent::MouseButtonRelease, QPoint(20, 40));
    QTRY_COMPARE(m_canvas->windows().last(), a);
    idle();
    QVERIFY(above(a));
    for (OpenWindowWidget *w : {a, b}) {
        QWidget *hit = m_canvas->childAt(w->geometry().center());
        QVERIFY(hit == w || w->isAncestorOf(hit));
    }
}

// Only the window under the mouse shows its title bar and close button.
void tst_WallWindows::aTitleBarShowsOnlyUnderTheMouse()
{
    OpenWindowWidget *a = openOn(4);
    OpenWindowWidget *b = openOn(6, "Yard North");
    QVERIFY(a && b);
    const auto titled = [](const OpenWindowWidget *w) {
        return w->findChild<QPushButton *>(QStringLiteral("ClosePushButton"))->isVisible();
    };
    QVERIFY(!titled(a) && !titled(b));
    QTest::mouseMove(m_canvas.get(), a->geometry().center());
    QTRY_VERIFY(titled(a));
    QVERIFY(!titled(b));
    QTest::mouseMove(m_canvas.get(), b->geometry().center());
    QTRY_VERIFY(titled(b));
    QTRY_VERIFY(!titled(a));
    // On a screen with no window: none.
    QTest::mouseMove(m_canvas.get(), m_canvas->screenCells().value(2).rect.center());
    QTRY_VERIFY(!titled(b));
    QVERIFY(!titled(a));
    // A window that came up under the mouse is entered but never left; the
    // mouse going on to another window or the bare wall takes its title.
    for (const QPoint to : {b->geometry().center(), m_canvas->screenCells().value(3).rect.center()}) {
        QEvent entered(QEvent::Enter);
        QApplication::sendEvent(a, &entered);
        QVERIFY(titled(a));
        QTest::mouseMove(m_canvas.get(), to);
        QTRY_VERIFY(!titled(a));
        QTest::mouseMove(m_canvas.get(), m_canvas->screenCells().value(2).rect.center());
    }
}

QTEST_MAIN(tst_WallWindows)
#include "tst_wallwindows.moc"
