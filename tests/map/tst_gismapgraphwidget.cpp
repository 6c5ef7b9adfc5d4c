// The map canvas driven as a page drives it: the two kinds of map, the tile
// layout, zoom limits, drops, the resource filter, stacked cameras, blinking
// and area selection, with the demo's channels known to the client.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/tiles/maptilegraphicsobject.h"
#include "map/kit/tiles/maptilesource.h"
#include "map/kit/tiles/tilegeometry.h"
#include "map/kit/widgets/areaselectunitwidget.h"
#include "tests/map/testtilesource.h"
#include "tests/support/simfixture.h"

#include <QtCore/QMimeData>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <memory>

namespace {

using IpcInfo = GisMapGraphWidget::IpcItemInfo;

// Records the canvas reads, kept alive by the test.
struct Items
{
    std::vector<std::unique_ptr<IpcInfo>> owned;
    QList<IpcInfo *> list;
    void add(int channelId, QPointF at, QPoint p1 = QPoint(100, 45), QPoint p2 = QPoint(100, -45))
    {
        owned.push_back(std::make_unique<IpcInfo>(IpcInfo{channelId, QStringLiteral("cam %1").arg(channelId), at, p1, p2}));
        list << owned.back().get();
    }
};

} // namespace

class tst_GisMapGraphWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void newCanvasShowsNothing();
    void tileLayoutFromTheCentre();
    void missingTilesAreAskedAgain();
    void gisZoomLimits_data();
    void gisZoomLimits();
    void pictureMapSceneAndZoom();
    void fitZoomLevel();
    void dropsLandOnAGrid_data();
    void dropsLandOnAGrid();
    void resourceFilter();
    void filterTakesTheOtherCameraCodeForAnIpCamera_data();
    void filterTakesTheOtherCameraCodeForAnIpCamera();
    void stackedCamerasShowOneGroup();
    void stacksAreIconsWithinASide_data();
    void stacksAreIconsWithinASide();
    void stacksFollowMovedAndReplacedCameras();
    void alarmBlinksThePlacedCamera();
    void gisCameraBlinksWhileTheMapRepaints();
    void pictureFollowsPanAndZoom();
    void areaSelection_data();
    void areaSelection();
    void areaSelectionRow();
    void trackBubble_data();
    void trackBubble();
    void closingAGisCanvasDoesNotWait();
    void zoomedOutPictureLeavesNamesAndPointsOut();
    void sectorIsDrawnWhereItLooks();
    void aFullMapLeavesAndTheNextIsFound();
    void changedCameraIsDrawnAgain_data();
    void changedCameraIsDrawnAgain();
    void blinkRepaintsOnlyTheCamerasPlace();
    void crowdedBlinkIsDrawnBetweenEvents();
    void nextMapShowsItsOwnCamerasAlone();
    void bandsOnThreadsDrawAsOneThread();
    void editMenuIsOfWhatIsSeenOnTop_data();
    void editMenuIsOfWhatIsSeenOnTop();

private:
    QString picture(int w, int h);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<GisMapGraphWidget> m_canvas;
    QTemporaryDir m_dir;
    QList<TelvarChannel> m_channels; // online single channels of the demo
};

void tst_GisMapGraphWidget::initTestCase()
{
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    QTRY_VERIFY(!SessionDevices::curUserChannels().empty());
    for (const auto &[device, channels] : SessionDevices::curUserChannels())
        for (const TelvarChannel &c : channels)
            if (c.get_channel_state() == 1 && c.get_channel_type_id() != 8)
                m_channels << c;
    QVERIFY(m_channels.size() >= 4);
}

void tst_GisMapGraphWidget::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_GisMapGraphWidget::init()
{
    m_canvas = std::make_unique<GisMapGraphWidget>();
    m_canvas->setFrameShape(QFrame::NoFrame);
    m_canvas->resize(800, 600);
    MapResourcesFilter all;
    for (const TelvarChannel &c : qAsConst(m_channels))
        all.channelTypes << c.get_channel_type_id();
    m_canvas->slotResourceFilter(all);
}

void tst_GisMapGraphWidget::cleanup()
{
    m_canvas.reset();
}

QString tst_GisMapGraphWidget::picture(int w, int h)
{
    const QString path = m_dir.filePath(QStringLiteral("map-%1x%2.png").arg(w).arg(h));
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

void tst_GisMapGraphWidget::newCanvasShowsNothing()
{
    QCOMPARE(m_canvas->tileItemCount(), 0);
    QVERIFY(m_canvas->isPictureMap());
    QCOMPARE(int(m_canvas->zoomLevel()), 4);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QCOMPARE(m_canvas->tileItemCount(), 0);
}

void tst_GisMapGraphWidget::tileLayoutFromTheCentre()
{
    m_canvas->resize(400, 400);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QCOMPARE(m_canvas->viewport()->size(), QSize(400, 400));
    m_canvas->setGisMapInfo({}, {});
    QVERIFY(!m_canvas->isPictureMap());
    QCOMPARE(m_canvas->sceneRect(), QRectF(0, 0, 4096, 4096));
    m_canvas->centerOn(2048, 2048);
    m_canvas->doTileLayout();
    // 400 pixels show 1.56 tiles: 4 columns and 4 rows around the centre.
    QCOMPARE(m_canvas->tileItemCount(), 16);
    QSet<QString> shown;
    for (MapTileGraphicsObject *tile : m_canvas->tileItems()) {
        QVERIFY(tile->isVisible());
        QCOMPARE(tile->pos(), QPointF(128 + 256 * tile->tileX(), 128 + 256 * tile->tileY()));
        QCOMPARE(int(tile->tileZoom()), 4);
        shown << QStringLiteral("%1,%2").arg(tile->tileX()).arg(tile->tileY());
    }
    for (int x = 6; x < 10; ++x)
        for (int y = 6; y < 10; ++y)
            QVERIFY(shown.contains(QStringLiteral("%1,%2").arg(x).arg(y)));
    // A layout of the same view reuses every tile.
    const auto before = m_canvas->tileItems();
    m_canvas->doTileLayout();
    QCOMPARE(m_canvas->tileItems().size(), 16);
    for (MapTileGraphicsObject *tile : before)
        QVERIFY(m_canvas->tileItems().contains(tile));
    // Near the world's west edge the columns start at 0.
    m_canvas->centerOn(10, 2048);
    m_canvas->doTileLayout();
    int lowest = 99;
    for (MapTileGraphicsObject *tile : m_canvas->tileItems())
        if (tile->isVisible())
            lowest = std::min(lowest, int(tile->tileX()));
    QCOMPARE(lowest, 0);
    QVERIFY(m_canvas->tileItemCount() <= 16 + 2);
}

void tst_GisMapGraphWidget::missingTilesAreAskedAgain()
{
    // The first downloads give nothing; the tiles come when the layout asks
    // again a while later, without the view moving.
    const QString name = QStringLiteral("test-missing-") + QUuid::createUuid().toString(QUuid::Id128);
    QSharedPointer<TestTileSource> source(new TestTileSource(name, {Qt::red}), &QObject::deleteLater);
    source->answering = false;
    m_canvas->resize(400, 400);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setTileSource(source);
    m_canvas->setGisMapInfo({}, {});
    m_canvas->centerOn(2048, 2048);
    m_canvas->doTileLayout();
    QTRY_COMPARE(source->fetches.load(), 16);
    const auto allShown = [&] {
        m_canvas->doTileLayout();
        const auto tiles = m_canvas->tileItems();
        return std::all_of(tiles.begin(), tiles.end(), [](MapTileGraphicsObject *t) { return !t->isVisible() || t->hasTile(); });
    };
    QVERIFY(!allShown());
    source->answering = true;
    QTRY_VERIFY_WITH_TIMEOUT(allShown(), MapTileGraphicsObject::kRetryMs * 4);
    QDir(MapTileSource::cacheRoot() + QLatin1Char('/') + name).removeRecursively();
}

void tst_GisMapGraphWidget::gisZoomLimits_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("got");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("afterButton");
    QTest::newRow("above the highest") << 25 << 18 << true << 18;
    QTest::newRow("below the lowest") << 1 << 3 << false << 3;
    QTest::newRow("in the middle, in") << 10 << 10 << true << 11;
    QTest::newRow("in the middle, out") << 10 << 10 << false << 9;
}

void tst_GisMapGraphWidget::gisZoomLimits()
{
    QFETCH(int, set);
    QFETCH(int, got);
    QFETCH(bool, in);
    QFETCH(int, afterButton);
    m_canvas->setGisMapInfo({}, {});
    QSignalSpy changed(m_canvas.get(), &GisMapGraphWidget::zoomLevelChanged);
    m_canvas->setZoomLevel(set, 0);
    QCOMPARE(int(m_canvas->zoomLevel()), got);
    QCOMPARE(changed.last().at(0).toInt(), got);
    if (in)
        m_canvas->slotZoomIn();
    else
        m_canvas->slotZoomOut();
    QCOMPARE(int(m_canvas->zoomLevel()), afterButton);
}

void tst_GisMapGraphWidget::pictureMapSceneAndZoom()
{
    m_canvas->setMapInfo(picture(1001, 600), {}, {});
    QVERIFY(m_canvas->isPictureMap());
    QCOMPARE(m_canvas->sceneRect(), QRectF(-500, -300, 1001, 600));
    QCOMPARE(m_canvas->tileItemCount(), 0);
    QSignalSpy scaled(m_canvas.get(), &GisMapGraphWidget::scaled);
    for (int i = 0; i < 8; ++i)
        m_canvas->slotZoomIn();
    // 120, 144, 172.8, 207.36, 248.832, 298.5984, then refused.
    QCOMPARE(scaled.size(), 6);
    QVERIFY(qAbs(m_canvas->pictureZoomFactor() - 298.5984) < 1e-6);
}

void tst_GisMapGraphWidget::fitZoomLevel()
{
    // 455 pixels at zoom 6, 910 at zoom 7, against 740.
    m_canvas->resize(800, 600);
    QCOMPARE(int(m_canvas->fitZoomLevel(QPointF(0, 0), QPointF(10, 0), true)), 6);
    // Two points that fit at every level.
    QCOMPARE(int(m_canvas->fitZoomLevel(QPointF(0, 0), QPointF(0, 0), true)), 18);
}

void tst_GisMapGraphWidget::dropsLandOnAGrid_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QPointF>>("offsets");
    QTest::newRow("one") << 1 << QList<QPointF>{{0, 0}};
    QTest::newRow("two") << 2 << QList<QPointF>{{-30, -30}, {-30, 30}};
    QTest::newRow("four") << 4 << QList<QPointF>{{-60, -60}, {0, -60}, {-60, 0}, {0, 0}};
}

void tst_GisMapGraphWidget::dropsLandOnAGrid()
{
    QFETCH(int, count);
    QFETCH(QList<QPointF>, offsets);
    m_canvas->setMapInfo(picture(2000, 2000), {}, {});
    QSignalSpy added(m_canvas.get(), &GisMapGraphWidget::signalAddDev);
    QVariantList nodes;
    for (int i = 0; i < count; ++i) {
        NODE node;
        node.id = m_channels.at(i).get_id();
        node.type = NodeType(3);
        nodes << QVariant::fromValue(node);
    }
    // Entries that are no channel are skipped.
    NODE organisation;
    organisation.type = NodeTypeUnknown;
    if (count == 4) {
        // Five entries lay the same grid of two columns; the fifth cell stays empty.
        nodes << QVariant::fromValue(organisation);
    }
    QMimeData mime;
    mime.setColorData(nodes);
    const QPoint at(300, 250);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // Out of edit mode the canvas takes no drop.
    m_canvas->setEditMode(0);
    QVERIFY(!m_canvas->acceptDrops());
    m_canvas->setEditMode(1);
    QVERIFY(m_canvas->acceptDrops());
    // Qt hands a drop only to the widget that accepted the drag's entry.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_canvas->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCoreApplication::sendEvent(m_canvas->viewport(), &drop);
    QCOMPARE(added.size(), count);
    const QPointF d = m_canvas->mapToScene(at);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(added.at(i).at(0).value<NODE>().id, m_channels.at(i).get_id());
        const QPointF got = added.at(i).at(1).toPointF();
        QVERIFY2(qAbs(got.x() - (d.x() + offsets.at(i).x())) < 1e-9 && qAbs(got.y() - (d.y() + offsets.at(i).y())) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(got.x()).arg(got.y())));
    }
}

void tst_GisMapGraphWidget::resourceFilter()
{
    Items items;
    const TelvarChannel &a = m_channels.at(0);
    int otherType = -1;
    const TelvarChannel *b = nullptr;
    for (const TelvarChannel &c : qAsConst(m_channels))
        if (c.get_channel_type_id() != a.get_channel_type_id() && !(a.get_channel_type_id() == 1 && c.get_channel_type_id() == 6)
            && !(a.get_channel_type_id() == 6 && c.get_channel_type_id() == 1)) {
            b = &c;
            otherType = c.get_channel_type_id();
            break;
        }
    QVERIFY2(b, "the demo has cameras of two kinds");
    items.add(a.get_id(), QPointF(-100, 0));
    items.add(b->get_id(), QPointF(100, 0));
    m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    MapResourcesFilter filter;
    filter.channelTypes = {a.get_channel_type_id()};
    m_canvas->slotResourceFilter(filter);
    QVERIFY(m_canvas->ipcItems().value(a.get_id())->iconShown());
    QVERIFY(m_canvas->ipcItems().value(a.get_id())->sectorShown());
    QVERIFY(!m_canvas->ipcItems().value(b->get_id())->iconShown());
    // Without the sector; then online ones hidden.
    filter.channelTypes << otherType;
    filter.showArea = false;
    m_canvas->slotResourceFilter(filter);
    QVERIFY(m_canvas->ipcItems().value(b->get_id())->iconShown());
    QVERIFY(!m_canvas->ipcItems().value(b->get_id())->sectorShown());
    filter.showOnline = false;
    m_canvas->slotResourceFilter(filter);
    QVERIFY(!m_canvas->ipcItems().value(a.get_id())->iconShown());
    // An empty list hides every camera.
    m_canvas->slotResourceFilter(MapResourcesFilter());
    QVERIFY(!m_canvas->ipcItems().value(a.get_id())->iconShown());
}

void tst_GisMapGraphWidget::filterTakesTheOtherCameraCodeForAnIpCamera_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("shown");
    QTest::newRow("IP cameras listed") << QList<int>{1} << true;
    QTest::newRow("its own code listed") << QList<int>{6} << true;
    QTest::newRow("other kinds listed") << QList<int>{4, 14} << false;
}

// A channel of code 6 is shown where the filter lists IP cameras (code 1).
void tst_GisMapGraphWidget::filterTakesTheOtherCameraCodeForAnIpCamera()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, shown);
    const TelvarChannel original = m_channels.at(0);
    TelvarChannel other = original;
    other.set_channel_type_id(6);
    QVERIFY(SessionDevices::updateChannelOfCurUser(other));
    const auto restore = qScopeGuard([&] { SessionDevices::updateChannelOfCurUser(original); });
    Items items;
    items.add(original.get_id(), QPointF(0, 0));
    m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    MapResourcesFilter filter;
    filter.channelTypes = types;
    m_canvas->slotResourceFilter(filter);
    QCOMPARE(m_canvas->ipcItems().value(original.get_id())->iconShown(), shown);
}

void tst_GisMapGraphWidget::stackedCamerasShowOneGroup()
{
    Items items;
    for (int i = 0; i < 3; ++i)
        items.add(m_channels.at(i).get_id(), GisMapGraphWidget::kDefaultCentre + QPointF(0.00001 * i, 0));
    items.add(m_channels.at(3).get_id(), GisMapGraphWidget::kDefaultCentre + QPointF(1.0, 0));
    m_canvas->setGisMapInfo({}, items.list);
    m_canvas->setCenterAndZoom(GisMapGraphWidget::kDefaultCentre, 10);
    m_canvas->refreshIpcItemStates();
    QList<int> stacked{m_channels.at(0).get_id(), m_channels.at(1).get_id(), m_channels.at(2).get_id()};
    std::sort(stacked.begin(), stacked.end());
    GisMapItemIpc *group = m_canvas->ipcItems().value(stacked.first());
    QVERIFY(group->iconShown());
    QVERIFY(group->isGroup());
    QCOMPARE(group->groupCount(), 3);
    for (int id : stacked.mid(1))
        QVERIFY(!m_canvas->ipcItems().value(id)->iconShown());
    QVERIFY(!m_canvas->ipcItems().value(m_channels.at(3).get_id())->isGroup());
    // In edit mode close up, each stands alone and may be moved.
    m_canvas->setCenterAndZoom(GisMapGraphWidget::kDefaultCentre, 16);
    m_canvas->setEditMode(1);
    for (int id : stacked) {
        QVERIFY(m_canvas->ipcItems().value(id)->iconShown());
        QVERIFY(!m_canvas->ipcItems().value(id)->isGroup());
        QVERIFY(m_canvas->ipcItems().value(id)->isMovable());
    }
}

void tst_GisMapGraphWidget::stacksAreIconsWithinASide_data()
{
    // The cameras' offsets in the view's pixels, by rising channel id; each
    // one's show mode (0 alone, 2 hidden, 3 the group's icon) and the group's count.
    QTest::addColumn<QList<QPointF>>("offsets");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QList<int>>("counts");
    QTest::newRow("a side apart") << QList<QPointF>{{0, 0}, {48.5, 0}, {0, 48.5}} << QList<int>{0, 0, 0}
                                  << QList<int>{0, 0, 0};
    QTest::newRow("just within a side") << QList<QPointF>{{0, 0}, {47.5, 47.5}, {200, 0}} << QList<int>{3, 2, 0}
                                        << QList<int>{2, 0, 0};
    // The middle one overlaps both ends, which do not overlap each other.
    QTest::newRow("a chain") << QList<QPointF>{{0, 0}, {40, 0}, {80, 0}} << QList<int>{3, 2, 2} << QList<int>{2, 0, 0};
    QTest::newRow("the smallest id last") << QList<QPointF>{{80, 0}, {40, 0}, {0, 0}} << QList<int>{3, 2, 2}
                                          << QList<int>{2, 0, 0};
    // The ends are more than a side apart in y: each leads a group of two.
    QTest::newRow("below and above") << QList<QPointF>{{0, 30}, {0, -30}, {10, 0}} << QList<int>{3, 3, 2}
                                     << QList<int>{2, 2, 0};
}

void tst_GisMapGraphWidget::stacksAreIconsWithinASide()
{
    QFETCH(QList<QPointF>, offsets);
    QFETCH(QList<int>, modes);
    QFETCH(QList<int>, counts);
    constexpr quint8 kZoom = 10;
    QList<int> ids;
    for (int i = 0; i < offsets.size(); ++i)
        ids << m_channels.at(i).get_id();
    std::sort(ids.begin(), ids.end());
    const QPointF centre = TileGeometry::geoToScene(GisMapGraphWidget::kDefaultCentre, kZoom);
    Items items;
    for (int i = 0; i < offsets.size(); ++i)
        items.add(ids.at(i), TileGeometry::sceneToGeo(centre + offsets.at(i), kZoom));
    m_canvas->setGisMapInfo({}, items.list);
    m_canvas->setCenterAndZoom(GisMapGraphWidget::kDefaultCentre, kZoom);
    m_canvas->refreshIpcItemStates();
    for (int i = 0; i < offsets.size(); ++i) {
        const GisMapItemIpc *camera = m_canvas->ipcItems().value(ids.at(i));
        QVERIFY(camera);
        const int mode = camera->showState().mode;
        QCOMPARE(mode == 1 ? 0 : mode, modes.at(i));
        QCOMPARE(camera->iconShown(), modes.at(i) != 2);
        QCOMPARE(camera->isGroup(), modes.at(i) == 3);
        if (modes.at(i) == 3)
            QCOMPARE(camera->groupCount(), counts.at(i));
    }
}

void tst_GisMapGraphWidget::stacksFollowMovedAndReplacedCameras()
{
    // The stacking is kept between passes: a camera moved, or a map placed
    // again with other cameras at the same places, must be stacked anew.
    constexpr quint8 kZoom = 10;
    const QPointF centre = TileGeometry::geoToScene(GisMapGraphWidget::kDefaultCentre, kZoom);
    QList<int> ids;
    for (int i = 0; i < 3; ++i)
        ids << m_channels.at(i).get_id();
    std::sort(ids.begin(), ids.end());
    const auto place = [&](int first, int second) {
        Items items;
        items.add(first, TileGeometry::sceneToGeo(centre, kZoom));
        items.add(second, TileGeometry::sceneToGeo(centre + QPointF(20, 0), kZoom));
        m_canvas->setGisMapInfo({}, items.list);
        m_canvas->setCenterAndZoom(GisMapGraphWidget::kDefaultCentre, kZoom);
        m_canvas->refreshIpcItemStates();
    };
    place(ids.at(0), ids.at(1));
    QVERIFY(m_canvas->ipcItems().value(ids.at(0))->isGroup());
    QVERIFY(!m_canvas->ipcItems().value(ids.at(1))->iconShown());
    // Moved a side away, at the next frame's refresh each stands alone.
    m_canvas->ipcItems().value(ids.at(1))->setGisPosition(centre + QPointF(200, 0));
    m_canvas->refreshIpcItemStates();
    QVERIFY(!m_canvas->ipcItems().value(ids.at(0))->isGroup());
    QVERIFY(m_canvas->ipcItems().value(ids.at(1))->iconShown());
    // The same places again, then another camera in the second one's place:
    // the group is led by the smaller id each time.
    place(ids.at(0), ids.at(1));
    QVERIFY(m_canvas->ipcItems().value(ids.at(0))->isGroup());
    place(ids.at(2), ids.at(1));
    QVERIFY(m_canvas->ipcItems().value(ids.at(1))->isGroup());
    QCOMPARE(m_canvas->ipcItems().value(ids.at(1))->groupCount(), 2);
    QVERIFY(!m_canvas->ipcItems().value(ids.at(2))->iconShown());
}

void tst_GisMapGraphWidget::alarmBlinksThePlacedCamera()
{
    Items items;
    items.add(m_channels.at(0).get_id(), QPointF(0, 0));
    m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    GisMapItemIpc *camera = m_canvas->ipcItems().value(m_channels.at(0).get_id());
    m_canvas->startAlarm(m_channels.at(0).get_id());
    QVERIFY(camera->isBlinking());
    m_canvas->stopAlarm(m_channels.at(0).get_id());
    QVERIFY(!camera->isBlinking());
    // A camera not on the map is only logged.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("startAlarm .* not found")));
    m_canvas->startAlarm(987654);
}

void tst_GisMapGraphWidget::gisCameraBlinksWhileTheMapRepaints()
{
    // Each GIS frame refreshes the cameras' states; an unchanged state must
    // leave a blinking icon as it is.
    Items items;
    items.add(m_channels.at(0).get_id(), GisMapGraphWidget::kDefaultCentre);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setGisMapInfo({}, items.list);
    m_canvas->setCenterAndZoom(GisMapGraphWidget::kDefaultCentre, 12);
    GisMapItemIpc *icon = m_canvas->ipcItems().value(m_channels.at(0).get_id());
    const auto icons = GisMapCameraIcons::iconsOf(m_channels.at(0).get_channel_type_id());
    m_canvas->viewport()->grab();
    QCOMPARE(icon->currentIcon(), icons.normal);
    m_canvas->startAlarm(m_channels.at(0).get_id());
    QTRY_COMPARE_WITH_TIMEOUT(icon->currentIcon(), icons.alarm, 3000);
    m_canvas->viewport()->grab();
    m_canvas->viewport()->grab();
    QCOMPARE(icon->currentIcon(), icons.alarm);
}

void tst_GisMapGraphWidget::pictureFollowsPanAndZoom()
{
    // Left half red, right half blue: what the view shows of the picture
    // stays where the scene says while it moves and zooms.
    const QString path = m_dir.filePath(QStringLiteral("halves.png"));
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 600; ++y)
        for (int x = 400; x < 800; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    QVERIFY(image.save(path));
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setMapInfo(path, {}, {});
    const auto colourAt = [&](QPointF scene) {
        const QImage shown = m_canvas->viewport()->grab().toImage();
        return QColor(shown.pixel(m_canvas->mapFromScene(scene)));
    };
    QCOMPARE(colourAt(QPointF(-200, 0)), QColor(Qt::red));
    QCOMPARE(colourAt(QPointF(200, 0)), QColor(Qt::blue));
    for (int i = 0; i < 4; ++i)
        m_canvas->slotZoomIn();
    QVERIFY(m_canvas->pictureZoomFactor() > 150);
    for (const double x : {-300.0, 300.0, -50.0, 50.0}) {
        m_canvas->centerOn(x, 100);
        const QColor expected(x < 0 ? Qt::red : Qt::blue);
        QCOMPARE(colourAt(QPointF(x - 20, 100)), expected);
        QCOMPARE(colourAt(QPointF(x + 20, 100)), expected);
    }
    m_canvas->centerOn(0, 0);
    QCOMPARE(colourAt(QPointF(-30, 0)), QColor(Qt::red));
    QCOMPARE(colourAt(QPointF(30, 0)), QColor(Qt::blue));
}

void tst_GisMapGraphWidget::areaSelection_data()
{
    QTest::addColumn<bool>("gis");
    QTest::newRow("picture map") << false;
    QTest::newRow("GIS map") << true;
}

void tst_GisMapGraphWidget::areaSelection()
{
    QFETCH(bool, gis);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    Items items;
    QPointF inside, outside;
    if (gis) {
        items.add(m_channels.at(0).get_id(), GisMapGraphWidget::kDefaultCentre);
        items.add(m_channels.at(1).get_id(), GisMapGraphWidget::kDefaultCentre + QPointF(5.0, 0));
        m_canvas->setGisMapInfo({}, items.list);
    } else {
        items.add(m_channels.at(0).get_id(), QPointF(0, 0));
        items.add(m_channels.at(1).get_id(), QPointF(300, 200));
        m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    }
    // Viewing, as the page sets it: a press does not drag a camera away.
    m_canvas->setEditMode(0);
    QPointF first;
    int id = 0;
    m_canvas->ipcItems().value(m_channels.at(0).get_id())->currentPosition(id, first);
    const QPoint centre = m_canvas->mapFromScene(first);
    QSignalSpy found(m_canvas.get(), &GisMapGraphWidget::signalOpenSelectDialog);
    m_canvas->startAreaSelect();
    QCOMPARE(m_canvas->viewport()->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(m_canvas->dragMode(), QGraphicsView::NoDrag);
    QTest::mousePress(m_canvas->viewport(), Qt::LeftButton, {}, centre + QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, centre - QPoint(20, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_canvas->viewport(), &move);
    QTest::mouseRelease(m_canvas->viewport(), Qt::LeftButton, {}, centre - QPoint(20, 20));
    m_canvas->viewport()->update();
    QVERIFY(found.wait(5000));
    const auto list = found.first().at(0).value<QList<AreaSelectUnitWidget::Param>>();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().channelId, m_channels.at(0).get_id());
    QCOMPARE(list.first().number, 1);
    QCOMPARE(list.first().name, QString::fromStdString(m_channels.at(0).get_channel_name()));
    QCOMPARE(list.first().typeId, m_channels.at(0).get_channel_type_id());
    QCOMPARE(m_canvas->dragMode(), QGraphicsView::ScrollHandDrag);
}

void tst_GisMapGraphWidget::areaSelectionRow()
{
    // One row of the selection's dialog, as the dialog makes it.
    const TelvarChannel &channel = m_channels.at(0);
    AreaSelectUnitWidget::Param param{channel.get_channel_type_id(), QString::fromStdString(channel.get_channel_name()),
                                      QStringLiteral("Recording"), 3, channel.get_id()};
    AreaSelectUnitWidget row;
    row.setParam(param);
    auto *check = row.findChild<QCheckBox *>(QStringLiteral("checkBoxNum"));
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("3"));
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("labelDevName"))->text(), param.name);
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("labelDevRecorderStatus"))->text(), param.recordState);
    QVERIFY(!row.findChild<QLabel *>(QStringLiteral("labelPic"))->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(row.isChecked());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy states(&row, &AreaSelectUnitWidget::stateChanged);
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.last().at(0).toInt(), 0);
    QVERIFY(!row.isChecked());
    row.setChecked(true);
    QCOMPARE(states.last().at(0).toInt(), 2);
    // A language change keeps what the row shows.
    row.retranslateUi();
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("labelDevName"))->text(), param.name);
    QCOMPARE(row.getParam().number, 3);
    QCOMPARE(row.getParam().channelId, channel.get_id());
}

void tst_GisMapGraphWidget::trackBubble_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("file"); // empty: a picture that is not there
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("wide") << 1 << QStringLiteral("plate.png") << QRect(30, 20, 140, 60) << QSize(120, 40);
    QTest::newRow("square") << 2 << QStringLiteral("face.png") << QRect(65, 30, 70, 70) << QSize(50, 50);
    QTest::newRow("missing picture") << 2 << QString() << QRect(65, 30, 70, 70) << QSize(50, 50);
    // A file name is never text of the label's style.
    QTest::newRow("name like a style") << 1 << QStringLiteral("a);background:url(x.png") << QRect(30, 20, 140, 60)
                                       << QSize(120, 40);
}

void tst_GisMapGraphWidget::trackBubble()
{
    QFETCH(int, kind);
    QFETCH(QString, file);
    QFETCH(QRect, geometry);
    QFETCH(QSize, pictureSize);
    QString path = m_dir.filePath(QStringLiteral("gone.png"));
    if (!file.isEmpty()) {
        path = m_dir.filePath(file);
        QImage image(300, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(path, "PNG"));
    }
    m_canvas->setMapInfo(picture(800, 600), {}, {});
    m_canvas->showBubble(path, QPointF(100.9, 100.2), kind);
    QVERIFY(m_canvas->bubble());
    QCOMPARE(m_canvas->bubble()->geometry(), geometry);
    QCOMPARE(m_canvas->bubbleLabel()->size(), pictureSize);
    const QPixmap shown = m_canvas->bubbleLabel()->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.size(), pictureSize);
    const QColor centre(shown.toImage().pixel(pictureSize.width() / 2, pictureSize.height() / 2));
    QCOMPARE(centre == QColor(Qt::green), !file.isEmpty());
    QVERIFY(m_canvas->bubbleLabel()->styleSheet().indexOf(QStringLiteral("url")) < 0);
    // A new map takes the bubble away.
    m_canvas->setMapInfo(picture(800, 600), {}, {});
    QVERIFY(!m_canvas->bubble());
}

void tst_GisMapGraphWidget::closingAGisCanvasDoesNotWait()
{
    m_canvas->show();
    m_canvas->setGisMapInfo({}, {});
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    QTRY_VERIFY(m_canvas->tileItemCount() > 0);
    QElapsedTimer closing;
    closing.start();
    m_canvas.reset();
    QVERIFY2(closing.elapsed() < 5000, qPrintable(QString::number(closing.elapsed())));
}

void tst_GisMapGraphWidget::editMenuIsOfWhatIsSeenOnTop_data()
{
    // Where the edit mode's menu is asked, and the one entry it offers.
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("entry");
    QTest::newRow("a camera's shortened name over a hot spot's bounds") << "name" << "TK_DeleteDev";
    QTest::newRow("a camera's icon") << "icon" << "TK_DeleteDev";
    QTest::newRow("the hot spot's icon") << "spot" << "TK_DeleteMap";
    QTest::newRow("the map beside them") << "map" << "TK_AddMap";
}

void tst_GisMapGraphWidget::editMenuIsOfWhatIsSeenOnTop()
{
    QFETCH(QString, where);
    QFETCH(QString, entry);
    // A hot spot, and right of it two cameras side by side whose left one's
    // name, shortened before the other's, runs through the hot spot's
    // bounds where the hot spot draws nothing.
    GisMapGraphWidget::SubMapItemInfo spot{77, QStringLiteral("F2"), QPointF(0, 0)};
    const QString longName = QStringLiteral("Yard Fence East Corner Camera");
    IpcInfo left{m_channels.at(0).get_id(), longName, QPointF(40, -5), QPoint(140, 40), QPoint(140, -50)};
    IpcInfo right{m_channels.at(1).get_id(), longName, QPointF(110, -5), QPoint(210, 40), QPoint(210, -50)};
    m_canvas->setMapInfo(picture(800, 600), {&spot}, {&left, &right});
    m_canvas->setEditMode(1);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    GisMapItemIpc *camera = m_canvas->ipcItems().value(left.channelId);
    QVERIFY(camera);
    QTRY_VERIFY(camera->shownName() != camera->name());
    GisMapGraphicSubMapButton *hotSpot = m_canvas->subMapItems().value(spot.mapId);
    QVERIFY(hotSpot);
    const QPointF name = camera->labelRect().center();
    QVERIFY(hotSpot->sceneBoundingRect().contains(name));
    const QPointF scenePoint = where == QLatin1String("name")   ? name
                               : where == QLatin1String("icon") ? camera->centre()
                               : where == QLatin1String("spot") ? hotSpot->scenePos()
                                                                : QPointF(-200, 150);
    const QPoint at = m_canvas->mapFromScene(scenePoint);
    QStringList offered;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                offered << action->text();
            menu->close();
        }
    });
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, m_canvas->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(m_canvas->viewport(), &event);
    poll.stop();
    QCOMPARE(offered, QStringList{AppLanguageTr::translate(entry)});
}

QTEST_MAIN(tst_GisMapGraphWidget)
#include "tst_gismapgraphwidget.moc"

void tst_GisMapGraphWidget::zoomedOutPictureLeavesNamesAndPointsOut()
{
    Items items;
    items.add(m_channels.at(0).get_id(), QPointF(0, 0));
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    // 2400 x 1800 in 800 x 600: a third of its size.
    m_canvas->setMapInfo(picture(2400, 1800), {}, items.list);
    GisMapItemIpc *camera = m_canvas->ipcItems().first();
    m_canvas->viewport()->grab();
    QVERIFY(camera->iconShown());
    QVERIFY(camera->sectorShown());
    QVERIFY(!camera->labelShown());
    QVERIFY(!camera->pointsShown());
    // Zoomed in past 0.6 they come back; out again they go.
    for (int i = 0; i < 4; ++i)
        m_canvas->slotZoomIn();
    m_canvas->viewport()->grab();
    QVERIFY2(m_canvas->transform().m11() >= 0.6, qPrintable(QString::number(m_canvas->transform().m11())));
    QVERIFY(camera->labelShown());
    QVERIFY(camera->pointsShown() && camera->pointsShown());
    for (int i = 0; i < 4; ++i)
        m_canvas->slotZoomOut();
    m_canvas->viewport()->grab();
    QVERIFY(!camera->labelShown());
    // A camera the filter hides stays hidden at any zoom.
    m_canvas->slotResourceFilter(MapResourcesFilter());
    for (int i = 0; i < 4; ++i)
        m_canvas->slotZoomIn();
    m_canvas->viewport()->grab();
    QVERIFY(!camera->iconShown() && !camera->labelShown() && !camera->sectorShown());
}

void tst_GisMapGraphWidget::sectorIsDrawnWhereItLooks()
{
    // Looking right: the sector's dots lie right of the camera, none left
    // of it, at the view's own scale and zoomed out.
    Items items;
    items.add(m_channels.at(0).get_id(), QPointF(0, 0), QPoint(140, 60), QPoint(140, -60));
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    for (int zoom = 0; zoom < 2; ++zoom) {
        const QImage shown = m_canvas->viewport()->grab().toImage();
        const QColor ground = shown.pixelColor(m_canvas->mapFromScene(QPointF(-300, -250)));
        const auto marked = [&](const QRectF &scene) {
            const QRect r = m_canvas->mapFromScene(scene).boundingRect() & shown.rect();
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += shown.pixelColor(x, y) != ground ? 1 : 0;
            return n;
        };
        const int right = marked(QRectF(40, -20, 90, 40));
        const int left = marked(QRectF(-130, -20, 90, 40));
        QVERIFY2(right > 20 && left == 0, qPrintable(QStringLiteral("zoom %1: right %2, left %3").arg(zoom).arg(right).arg(left)));
        m_canvas->slotZoomOut();
    }
}

void tst_GisMapGraphWidget::changedCameraIsDrawnAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("taken off") << QStringLiteral("remove");
    QTest::newRow("moved by its icon") << QStringLiteral("move");
    QTest::newRow("hidden by the filter") << QStringLiteral("filter");
    QTest::newRow("blinking") << QStringLiteral("blink");
}

void tst_GisMapGraphWidget::changedCameraIsDrawnAgain()
{
    // The cameras are drawn once into the layer's picture: what one camera
    // changes shows in the next frame, and its neighbours stay as they were.
    QFETCH(QString, change);
    const int target = m_channels.at(0).get_id();
    Items items;
    items.add(target, QPointF(-200, -150), QPoint(-160, -135), QPoint(-160, -165));
    // The others, so that one camera's change is drawn again in its cells alone.
    for (int i = 1; i < m_channels.size() && i < 40; ++i) {
        const QPointF at(-350 + 80 * ((i - 1) % 10), 60 + 60 * ((i - 1) / 10));
        items.add(m_channels.at(i).get_id(), at, (at + QPointF(40, 15)).toPoint(), (at + QPointF(40, -15)).toPoint());
    }
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    const auto region = [this](const QPointF &at) {
        const QRect r = m_canvas->mapFromScene(QRectF(at - QPointF(20, 20), QSizeF(40, 40))).boundingRect();
        return m_canvas->viewport()->grab().toImage().copy(r);
    };
    const auto blank = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    const QPointF there(-200, -150), elsewhere(100, -150), neighbour(-350, 60);
    const QImage before = region(there);
    const QImage neighbourBefore = region(neighbour);
    QVERIFY(!blank(before));
    QVERIFY(!blank(neighbourBefore));
    QVERIFY(blank(region(elsewhere)));
    GisMapItemIpc *camera = m_canvas->ipcItems().value(target);
    QVERIFY(camera);
    if (change == QLatin1String("remove")) {
        m_canvas->removeIpcItems({target});
        QVERIFY(blank(region(there)));
    } else if (change == QLatin1String("move")) {
        // As a drag moves it: the icon first, the rest following.
        camera->moveCentre(elsewhere);
        QVERIFY(blank(region(there)));
        QVERIFY(!blank(region(elsewhere)));
    } else if (change == QLatin1String("filter")) {
        MapResourcesFilter none = m_canvas->resourceFilter();
        none.showOnline = none.showOffline = false;
        m_canvas->slotResourceFilter(none);
        QVERIFY(!camera->iconShown());
        QVERIFY(blank(region(there)));
    } else {
        camera->startAlarm(GisMapGraphWidget::kBlinkTicks);
        QTRY_VERIFY_WITH_TIMEOUT(region(there) != before, 3 * GisMapItemIpc::kBlinkMs);
    }
    if (change != QLatin1String("filter"))
        QCOMPARE(region(neighbour), neighbourBefore);
}

void tst_GisMapGraphWidget::blinkRepaintsOnlyTheCamerasPlace()
{
    // Cameras over the whole map; one of them blinks. The view paints where
    // that camera stands, not the map and whatever lies over it.
    Items items;
    for (int i = 0; i < m_channels.size() && i < 20; ++i) {
        const QPointF at(-350 + 80 * (i % 10), -200 + 300 * (i / 10));
        items.add(m_channels.at(i).get_id(), at, (at + QPointF(40, 15)).toPoint(), (at + QPointF(40, -15)).toPoint());
    }
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setMapInfo(picture(800, 600), {}, items.list);
    struct Paints : QObject
    {
        QRegion painted;
        int count = 0;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent *>(event)->region();
                ++count;
            }
            return false;
        }
    } paints;
    m_canvas->viewport()->installEventFilter(&paints);
    // The map's first frames are drawn whole.
    QTRY_VERIFY(paints.count > 0);
    QTest::qWaitFor([&] {
        const int before = paints.count;
        return !QTest::qWaitFor([&] { return paints.count > before; }, 200);
    }, 5000);
    paints.painted = QRegion();
    paints.count = 0;
    GisMapItemIpc *camera = m_canvas->ipcItems().value(m_channels.at(0).get_id());
    QVERIFY(camera);
    camera->startAlarm(GisMapGraphWidget::kBlinkTicks);
    QTRY_VERIFY_WITH_TIMEOUT(paints.count >= 2, 4 * GisMapItemIpc::kBlinkMs);
    const QRect place = m_canvas->mapFromScene(QRectF(QPointF(-350, -200) - QPointF(80, 80), QSizeF(320, 200)))
                                .boundingRect();
    QVERIFY2(place.contains(paints.painted.boundingRect()),
             qPrintable(QStringLiteral("painted %1,%2 %3x%4")
                                .arg(paints.painted.boundingRect().x())
                                .arg(paints.painted.boundingRect().y())
                                .arg(paints.painted.boundingRect().width())
                                .arg(paints.painted.boundingRect().height())));
    camera->stopAlarm();
}

void tst_GisMapGraphWidget::crowdedBlinkIsDrawnBetweenEvents()
{
    // Hundreds of cameras blinking on one tick, over the whole map: their
    // drawing is made again between events, never whole within one paint
    // (which would hold the GUI thread for tens of milliseconds), and the
    // view shows the blink once it is made.
    Items items;
    for (int i = 0; i < 600; ++i) {
        const QPointF at(-380 + 30 * (i % 26), -270 + 24 * (i / 26));
        items.add(800000 + i, at, (at + QPointF(40, 15)).toPoint(), (at + QPointF(40, -15)).toPoint());
    }
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    // Unfiltered: the cameras show as made, whatever the client knows of them.
    m_canvas->setMapInfo(picture(800, 600), {}, items.list, false);
    GisMapCameraLayer *layer = m_canvas->cameraLayer();
    QTRY_VERIFY(layer->fullDrawCount() > 0);
    const auto settled = [this] {
        const QImage now = m_canvas->viewport()->grab().toImage();
        return !QTest::qWaitFor([&] { return m_canvas->viewport()->grab().toImage() != now; }, 300);
    };
    QVERIFY(QTest::qWaitFor(settled, 5000));
    const int whole = layer->fullDrawCount();
    const QImage before = m_canvas->viewport()->grab().toImage();
    for (GisMapItemIpc *camera : m_canvas->ipcItems())
        camera->startAlarm(GisMapGraphWidget::kBlinkTicks);
    QTRY_VERIFY_WITH_TIMEOUT(m_canvas->viewport()->grab().toImage() != before, 6 * GisMapItemIpc::kBlinkMs);
    QCOMPARE(layer->fullDrawCount(), whole);
    for (GisMapItemIpc *camera : m_canvas->ipcItems())
        camera->stopAlarm();
}

void tst_GisMapGraphWidget::nextMapShowsItsOwnCamerasAlone()
{
    // The cameras' picture of a map left serves the next map, which clears
    // and shows only where cameras were drawn: after a map of cameras
    // everywhere, a map of three in a corner looks exactly as on a canvas
    // that showed nothing before, and so does it after one of them moves
    // where the last map drew, after a pan and after a zoom (each time
    // beside that canvas's cameras drawn again whole).
    Items everywhere;
    for (int i = 0; i < 300; ++i) {
        const QPointF at(-380 + 38 * (i % 20), -280 + 38 * (i / 20));
        everywhere.add(700000 + i, at, (at + QPointF(40, 15)).toPoint(), (at + QPointF(40, -15)).toPoint());
    }
    Items corner;
    for (int i = 0; i < 3; ++i) {
        const QPointF at(-340 + 50 * i, -240);
        corner.add(710000 + i, at, (at + QPointF(40, 15)).toPoint(), (at + QPointF(40, -15)).toPoint());
    }
    const QString path = picture(800, 600);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setMapInfo(path, {}, everywhere.list, false);
    const QImage full = m_canvas->viewport()->grab().toImage();
    m_canvas->setMapInfo(path, {}, corner.list, false);

    GisMapGraphWidget fresh;
    fresh.setFrameShape(QFrame::NoFrame);
    fresh.resize(m_canvas->size());
    fresh.slotResourceFilter(m_canvas->resourceFilter());
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    fresh.setMapInfo(path, {}, corner.list, false);
    const auto shown = [](GisMapGraphWidget &canvas) { return canvas.viewport()->grab().toImage(); };
    // The reference: every camera drawn again from nothing.
    const auto whole = [&](GisMapGraphWidget &canvas) {
        canvas.cameraLayer()->invalidate();
        return shown(canvas);
    };
    QVERIFY(shown(*m_canvas) != full);
    QCOMPARE(shown(*m_canvas), whole(fresh));
    // Where the last map drew and this one had nothing yet.
    for (GisMapGraphWidget *canvas : {m_canvas.get(), &fresh})
        canvas->ipcItems().value(710001)->moveCentre(QPointF(150, 120));
    QCOMPARE(shown(*m_canvas), whole(fresh));
    for (GisMapGraphWidget *canvas : {m_canvas.get(), &fresh})
        canvas->centerOn(60, 40);
    QCOMPARE(shown(*m_canvas), whole(fresh));
    for (GisMapGraphWidget *canvas : {m_canvas.get(), &fresh})
        canvas->slotZoomIn();
    QCOMPARE(shown(*m_canvas), whole(fresh));
}

void tst_GisMapGraphWidget::aFullMapLeavesAndTheNextIsFound()
{
    // Enough cameras for the canvas to take them out of the scene at once.
    Items many;
    for (int i = 0; i < 200; ++i)
        many.add(900000 + i, QPointF(-300 + 3 * i, -200 + 2 * i));
    m_canvas->setMapInfo(picture(800, 600), {}, many.list);
    QCOMPARE(m_canvas->ipcItems().size(), 200);
    // The cameras are rows of the one layer that draws them, no items.
    QCOMPARE(m_canvas->scene()->items().size(), 1);
    QCOMPARE(m_canvas->cameraLayer()->cameraCount(), 200);
    Items one;
    one.add(m_channels.at(0).get_id(), QPointF(50, 50));
    m_canvas->setMapInfo(picture(800, 600), {}, one.list);
    QCOMPARE(m_canvas->ipcItems().keys(), QList<int>{m_channels.at(0).get_id()});
    QCOMPARE(m_canvas->scene()->items().size(), 1);
    QCOMPARE(m_canvas->cameraLayer()->cameraCount(), 1);
    // No tree index to walk as thousands leave or as each frame is drawn.
    QCOMPARE(m_canvas->scene()->itemIndexMethod(), QGraphicsScene::NoIndex);
    // The scene finds the layer where the camera stands, and the layer the camera.
    QVERIFY(m_canvas->scene()->items(QPointF(50, 50)).contains(m_canvas->cameraLayer()));
    QCOMPARE(m_canvas->cameraLayer()->partAt(QPointF(50, 50)).camera, m_canvas->ipcItems().first());
    QVERIFY(m_canvas->scene()->items(QPointF(-300, -200)).isEmpty());
}

void tst_GisMapGraphWidget::bandsOnThreadsDrawAsOneThread()
{
    // A whole drawing of many cameras is split into bands of rows, each drawn
    // on a thread of its own: the view shows the same pixels as when the GUI
    // thread draws them all, where sectors, names, icons and points reach
    // over the bands' edges, and again at the next zoom.
    Items many;
    for (int i = 0; i < 600; ++i) {
        const QPointF at(-390 + 26 * (i % 30), -290 + 29 * (i / 30));
        many.add(720000 + i, at, (at + QPointF(40, 15 + i % 7)).toPoint(), (at + QPointF(35 - i % 11, -15)).toPoint());
    }
    const int bands = GisMapCameraLayer::drawingBands();
    const auto restore = qScopeGuard([bands] { GisMapCameraLayer::setDrawingBands(bands); });
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
    m_canvas->setMapInfo(picture(800, 600), {}, many.list, false);
    GisMapCameraLayer *layer = m_canvas->cameraLayer();
    const auto drawnWith = [&](int count) {
        GisMapCameraLayer::setDrawingBands(count);
        layer->invalidate();
        return m_canvas->viewport()->grab().toImage();
    };
    for (int zoom = 0; zoom < 2; ++zoom) {
        const int banded = layer->bandedDrawCount();
        const QImage inBands = drawnWith(4);
        QCOMPARE(layer->bandedDrawCount(), banded + 1);
        const QImage alone = drawnWith(1);
        QCOMPARE(layer->bandedDrawCount(), banded + 1);
        QCOMPARE(inBands, alone);
        m_canvas->slotZoomIn();
    }
}
