// The screen grid of the layout dialog: its geometry (numbering, trimmed
// last cells, pixels of no cell, a wall of no rows drawn as one), and the
// grid as the operator drives it against the simulator: outlets dropped from
// the tree onto screens, what a drop leaves alone, cancelling one and all.

#include "clientlib/core/clientrequest.h"
#include "clientlib/videowall/daxclientvideowallmanager.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/videowall/videowalltestsupport.h"
#include "tests/support/testenvironment.h"
#include "videowall/screengridlayout.h"
#include "videowall/screenwidget.h"

#include <QtCore/QMimeData>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

// Tests the grid in two layers. The geometry tests only compute with ScreenGridLayout, so init
// gives them neither a simulator nor a widget. The others load wall 1 into a ScreenWidget, wait
// until it is no longer busy, act on it by drops, clicks and cancel calls, and then compare three
// things: the cells the widget shows, the signals sent, and the associations that stored() reads
// straight from the simulator. The demo wall starts with six fed screens, which the expected
// counts build on.
class tst_ScreenGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void geometry_data();
    void geometry();
    void pixelsOfNoCell();
    void init();
    void cleanup();
    void loadsTheWallsOutlets();
    void drops_data();
    void drops();
    void cancelOneAndAll();

private:
    TelvarChannel *outlet(const char *decoder, int number);
    TelvarChannel *camera(const char *device);
    void drop(const std::vector<TelvarChannel *> &channels, int screenNo);
    std::vector<TelvarTvwallScreenInfo> stored();

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<ScreenWidget> m_grid;
    // The signed-in session's handle, used for requests that bypass the grid. It stays 0 until
    // init starts a fixture.
    int m_handle = 0;
};

void tst_ScreenGrid::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// A cell is the size divided by the columns and rows in whole pixels, and no cell reaches into the
// margin at the right and bottom edges. In 300 x 200 with 2 x 3 screens a cell is 100 x 100, and
// those in the last column or row lose 2 pixels. The lines are the inner borders: 1 between the
// rows and 2 between the columns make 3.
void tst_ScreenGrid::geometry_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("screen");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("margin"); // 2 the layout dialog's grid, 0 the wall canvas
    QTest::newRow("1 x 1") << 1 << 1 << QSize(400, 300) << 1 << QRect(0, 0, 398, 298) << 0 << 2;
    QTest::newRow("2 x 3, first") << 2 << 3 << QSize(300, 200) << 1 << QRect(0, 0, 100, 100) << 3 << 2;
    QTest::newRow("2 x 3, 3 trimmed") << 2 << 3 << QSize(300, 200) << 3 << QRect(200, 0, 98, 100) << 3 << 2;
    QTest::newRow("2 x 3, 4 starts row 1") << 2 << 3 << QSize(300, 200) << 4 << QRect(0, 100, 100, 98) << 3 << 2;
    // 402 / 4 gives 100, so the last cell ends at 400, just where the margin of 2 begins, and
    // keeps its full width. The height has no such spare pixels and becomes 98.
    QTest::newRow("width no multiple") << 1 << 4 << QSize(402, 100) << 4 << QRect(300, 0, 100, 98) << 3 << 2;
    // Zero rows give the same cells as one row: 200 / 2 = 100 for the first screen, and 98 x 98
    // for the second after the margin.
    QTest::newRow("no rows counts as one") << 0 << 2 << QSize(200, 100) << 2 << QRect(100, 0, 98, 98) << 1 << 2;
    QTest::newRow("canvas 2 x 2, screen 4") << 2 << 2 << QSize(400, 300) << 4 << QRect(200, 150, 200, 150) << 2 << 0;
    QTest::newRow("canvas 1 x 1 covers it") << 1 << 1 << QSize(400, 300) << 1 << QRect(0, 0, 400, 300) << 0 << 0;
    // 401 / 3 gives 133, so the third screen starts at 266 and ends at 399. The last two pixels
    // belong to no screen.
    QTest::newRow("canvas, pixels past the last whole screen")
            << 1 << 3 << QSize(401, 300) << 3 << QRect(266, 0, 133, 300) << 2 << 0;
}

void tst_ScreenGrid::geometry()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QSize, size);
    QFETCH(int, screen);
    QFETCH(QRect, rect);
    QFETCH(int, lines);
    QFETCH(int, margin);
    const ScreenGridLayout grid(rows, cols, size, margin);
    // Both counts are raised to at least one, so even a wall without rows has a cell to draw.
    QCOMPARE(int(grid.cells().size()), std::max(rows, 1) * std::max(cols, 1));
    QCOMPARE(grid.cell(screen)->rect, rect);
    QCOMPARE(grid.cell(screen)->screenNo, screen);
    QCOMPARE(int(grid.rowLines().size() + grid.colLines().size()), lines);
    // Goes back from a pixel to the screen, so the drawing and the mouse lookup have to agree on
    // the same cell.
    QCOMPARE(grid.cellAt(rect.center())->screenNo, screen);
}

void tst_ScreenGrid::pixelsOfNoCell()
{
    const ScreenGridLayout grid(1, 4, QSize(402, 100));
    // The four cells cover the pixels 0 to 399, so 401 is inside the widget but in no cell, and
    // the lookup gives null.
    QVERIFY(!grid.cellAt(QPoint(401, 10)));
    // The scales are shares of the full size, not of the area the cells cover: cell 2 starts at
    // 100 of 402 and is 98 of 100 high. No margin is passed, so this also fixes the default at 2.
    QCOMPARE(grid.scales(*grid.cell(2)), QRectF(100 / 402.0, 0, 100 / 402.0, 98 / 100.0));
}

void tst_ScreenGrid::init()
{
    // currentTestFunction gives the function's name without the data row, so this holds for every
    // geometry row. The members stay null then, which the resets in cleanup accept. A new test
    // that needs no simulator has to be named here too.
    if (QByteArray(QTest::currentTestFunction()) == "geometry" || QByteArray(QTest::currentTestFunction()) == "pixelsOfNoCell")
        return;
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    QVERIFY(m_handle > 0);
    m_grid.reset(new ScreenWidget);
    m_grid->resize(600, 400);
    m_grid->setAcceptDrops(true); // as the layout dialog sets it
    m_grid->show();
}

void tst_ScreenGrid::cleanup()
{
    // The widget goes before the simulator that its requests are sent to.
    m_grid.reset();
    m_fixture.reset();
}

TelvarChannel *tst_ScreenGrid::outlet(const char *decoder, int number)
{
    return videowalltest::demoChannel(decoder, number);
}

TelvarChannel *tst_ScreenGrid::camera(const char *device)
{
    return outlet(device, 1);
}

// As the device tree drags: the nodes of the channels in the colour data.
void tst_ScreenGrid::drop(const std::vector<TelvarChannel *> &channels, int screenNo)
{
    // One node for each channel, in the order given, since the order decides which outlet a drop
    // of several uses.
    QVariantList nodes;
    for (TelvarChannel *c : channels) {
        NODE node;
        node.type = NodeTypeChannel;
        node.id = c->get_id();
        node.uid = QString::fromStdString(c->get_channel_uid());
        node.object = c;
        nodes << QVariant::fromValue(node);
    }
    QMimeData mime;
    mime.setColorData(QVariant(nodes));
    // value() returns a default cell for a screen the grid does not have, so the wall has to be
    // loaded before a drop for the point to mean anything.
    const ScreenCell cell = m_grid->screenCells().value(screenNo);
    // A test cannot start a real drag; the drop's work is what dropEvent runs.
    m_grid->handleDrop(&mime, cell.rect.center());
}

// Asks the simulator directly, so the result does not depend on what the grid believes. A failed
// request gives an empty list as well.
std::vector<TelvarTvwallScreenInfo> tst_ScreenGrid::stored()
{
    TelvarGetTvwallScreenInfoRequestMessage req;
    req.set_wall_no(1);
    TelvarGetTvwallScreenInfoResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_handle, req, resp) == 0 ? resp.get_screens() : std::vector<TelvarTvwallScreenInfo>();
}

void tst_ScreenGrid::loadsTheWallsOutlets()
{
    // Set up before the wall is given to the grid, so that no signal sent during loading is
    // missed.
    QSignalSpy buttons(m_grid.get(), &ScreenWidget::sig_cancelAssociatedPushButtonStateChanged);
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(2);
    wall.set_wall_col(3);
    m_grid->setTvwallInfo(wall);
    QTRY_VERIFY(!m_grid->isBusy());
    QCOMPARE(m_grid->associatedCount(), 6);
    // One signal for each of the six outlets that were loaded, the last one switching the cancel
    // button on.
    QCOMPARE(buttons.count(), 6);
    QCOMPARE(buttons.last().front().toBool(), true);
    QCOMPARE(m_grid->screenCells().value(5).outletName,
             QString::fromStdString(outlet("Video Wall Decoder", 1)->get_channel_name()));
}

// Six associations exist before the drop, so 7 in the last column means that it made one and 6
// that it was turned down.
void tst_ScreenGrid::drops_data()
{
    QTest::addColumn<QStringList>("dragged"); // "device#number"
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("fed");         // the outlet the screen shows afterwards, "" none
    QTest::addColumn<int>("associations");    // stored afterwards
    QTest::newRow("an outlet on a free screen") << QStringList{"Lecture Hall Decoder#1"} << 7
                                                << "Lecture Hall Decoder#1" << 7;
    // The camera comes first but is no outlet, so it is passed over. The next one is used and the
    // third is left alone: one drop makes at most one association.
    QTest::newRow("several: the first usable") << QStringList{"Gate Entrance#1", "Lecture Hall Decoder#2", "Lecture Hall Decoder#3"}
                                               << 8 << "Lecture Hall Decoder#2" << 7;
    QTest::newRow("a camera alone") << QStringList{"Gate Entrance#1"} << 7 << "" << 6;
    // Screen 2 already has an outlet. It keeps it, and the free outlet that was dropped is not
    // stored anywhere.
    QTest::newRow("onto a fed screen") << QStringList{"Lecture Hall Decoder#1"} << 2
                                       << "Control Room Decoder#2" << 6;
    QTest::newRow("an outlet already on the wall") << QStringList{"Control Room Decoder#1"} << 7 << "" << 6;
}

void tst_ScreenGrid::drops()
{
    QFETCH(QStringList, dragged);
    QFETCH(int, screen);
    QFETCH(QString, fed);
    QFETCH(int, associations);
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    // The demo feeds screens 1 to 6, so a third row is added to get the free screens 7 to 9. The
    // simulator is told first, then the grid.
    wall.set_wall_row(3);
    wall.set_wall_col(3);
    TelvarSetTvwallInfoRequestMessage set;
    set.setwallInfo(wall);
    TelvarSetTvwallInfoResponseMessage setResp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_handle, set, setResp), 0);
    m_grid->setTvwallInfo(wall);
    QTRY_VERIFY(!m_grid->isBusy());
    // Created once the loading is over, so only what the drop causes is counted.
    QSignalSpy changed(DAXClientVideoWallManager::instance(), &DAXClientVideoWallManager::sig_DecoderChannelBindInfoChanged);
    std::vector<TelvarChannel *> channels;
    for (const QString &d : dragged) {
        // Splits an entry such as "Lecture Hall Decoder#1" at the mark into the device name and
        // the channel number 1.
        TelvarChannel *c = outlet(d.section(QLatin1Char('#'), 0, 0).toUtf8().constData(), d.section(QLatin1Char('#'), 1).toInt());
        QVERIFY(c);
        channels.push_back(c);
    }
    drop(channels, screen);
    // Waits for both, the grid's own busy state and its open requests, so a refused drop is also
    // judged only after everything has settled.
    QTRY_VERIFY(!m_grid->isBusy() && ClientRequest::pendingCount(m_grid.get()) == 0);
    QCOMPARE(int(stored().size()), associations);
    const QString expected = fed.isEmpty() ? QString()
            : QString::fromStdString(outlet(fed.section(QLatin1Char('#'), 0, 0).toUtf8().constData(),
                                            fed.section(QLatin1Char('#'), 1).toInt())->get_channel_uid());
    QCOMPARE(m_grid->screenCells().value(screen).outletUid.toString(), expected);
    const bool made = associations == 7;
    QCOMPARE(changed.count(), made ? 1 : 0);
    if (made) {
        // A drop that works also selects its screen.
        QCOMPARE(m_grid->getSelectedScreen().screenNo, screen);
        using Screens = QHash<int, QString>;
        // The signal carries outlet uids by screen number. The alias is needed because the comma
        // inside the QHash type would otherwise split the macro's arguments.
        QCOMPARE(changed.front().front().value<Screens>().value(screen), expected);
    }
}

void tst_ScreenGrid::cancelOneAndAll()
{
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(2);
    wall.set_wall_col(3);
    m_grid->setTvwallInfo(wall);
    QTRY_VERIFY(!m_grid->isBusy());
    // Nothing selected: nothing is sent.
    m_grid->cancelScreenAssociated();
    QCOMPARE(ClientRequest::pendingCount(m_grid.get()), 0);
    // Selects screen 2, which is what the cancel call below acts on.
    QTest::mouseClick(m_grid.get(), Qt::LeftButton, Qt::NoModifier, m_grid->screenCells().value(2).rect.center());
    QCOMPARE(m_grid->getSelectedScreen().screenNo, 2);
    // Set up after loading, which sends this signal itself, so the counts below belong to the
    // cancelling alone.
    QSignalSpy buttons(m_grid.get(), &ScreenWidget::sig_cancelAssociatedPushButtonStateChanged);
    QSignalSpy all(DAXClientVideoWallManager::instance(), &DAXClientVideoWallManager::sig_CancelAllScreenAssociated);
    m_grid->cancelScreenAssociated();
    QTRY_VERIFY(!m_grid->isBusy());
    QCOMPARE(int(stored().size()), 5);
    QVERIFY(m_grid->screenCells().value(2).outletUid.toString().isEmpty());
    // Screen number 0 stands for no selection, since the screens count from 1. The cancelled
    // screen does not stay selected.
    QCOMPARE(m_grid->getSelectedScreen().screenNo, 0);
    QCOMPARE(buttons.count(), 0); // five still fed
    m_grid->cancelAllScreenAssociated();
    QTRY_VERIFY(!m_grid->isBusy());
    QVERIFY(stored().empty());
    QCOMPARE(all.count(), 1);
    // The button state is signalled once, with false, when the last association is gone.
    // Cancelling one of six did not change it.
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.front().front().toBool(), false);
    QCOMPARE(m_grid->associatedCount(), 0);
}

QTEST_MAIN(tst_ScreenGrid)
#include "tst_screengrid.moc"
