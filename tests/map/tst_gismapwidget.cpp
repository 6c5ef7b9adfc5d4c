// Page 7 as a user meets it on the demo: the GIS root with the map tree in
// its tool box, hot spots and tree clicks reaching the picture maps, placed
// cameras blinking on their alarms while the page shows, what the guard and
// the operator see, and the administrator's edit mode: cameras placed and
// saved (and found again after signing in anew), a refused save keeping its
// edits, a switch waiting for the edits of the map left, maps renamed and
// deleted through the tree, and the area selection's three pages.

#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "map/gismapwidget.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/dialogs/gisaddnewmapdialog.h"
#include "clientlib/widgets/filechooser.h"
#include "map/kit/model/mappendingedits.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"
#include "map/kit/page/mapvideowindows.h"
#include "clientlib/core/savedpreviews.h"
#include "map/kit/tiles/maptilesource.h"
#include "map/kit/tools/areaselectdialog.h"
#include "map/kit/tools/mapsearchdialog.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "video/kit/formalarmvideowidget.h"
#include "map/kit/widgets/alarmpopdialog.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/video/videosubwinfactory.h"
#include "common/customslider.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/pagedescriptor.h"
#include "shell/pageapi/pagelinks.h"
#include "sim/records/linkagerecords.h"
#include "sim/store/simtable.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/tree/gismaptreeview.h"
#include "map/mappages.h"
#include "message/orgamessages.h"
#include "shell/pageapi/maptreepage.h"
#include "shell/pageapi/serviceregistry.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QMimeData>
#include <QtGui/QStandardItemModel>
#include <QtGui/QWheelEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

#include <memory>

// Each case signs a demo user in against one simulated server, builds a fresh page, and drives it
// with mouse clicks, drag events, emitted signals and direct slot calls. The server is started
// once and shared, so what a case changes there stays for the cases after it, which is why several
// cases put cameras and maps back at their end. The usual path is open(), then
// doubleClickHotSpot() or clickTreeItem() to reach a map, then an action, then a wait on a signal
// spy or a retrying check, as answers arrive through the event loop. State is read back from the
// page's widgets, the client's session and map caches, or the simulator's tables. After each case
// cleanup() drops the page, leftover faults, the saved preview and the local files.
class tst_GisMapWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first case and cleanupTestCase() once after the last;
    // cleanup() runs after each case and after each row of a case with data. None of the three is
    // a case of its own.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void toolBoxMapPage();
    void hotSpotsReachThePictureMaps();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it, fills the
    // table first, and runs the case once for each row.
    void sitesShowTheirCamerasNamesWhole_data();
    void sitesShowTheirCamerasNamesWhole();
    void zoomPercentCountsThePicturesSteps();
    void placedCameraBlinksOnItsAlarm();
    void hiddenPageIgnoresAlarms();
    void guardSeesItsRegionOnly();
    void operatorSeesNoEditing();
    void draggingACameraTellsWhyNot_data();
    void draggingACameraTellsWhyNot();
    void placedCameraIsSavedAndFoundAgain();
    void refusedSaveKeepsItsEdits();
    void switchWaitsForTheEditsLeft();
    void treeFollowsTheManagersChanges();
    void renameInPlace();
    void areaSelectionOpensThePages_data();
    void areaSelectionOpensThePages();
    void toolBarPanelsCloseEachOther();
    void searchBoxReachesAMapOfTheSameName();
    void addPictureMap();
    void addRefusals_data();
    void addRefusals();
    // Leaves map 6 under a new code and a "Dock" area below it. Cases run in the order declared
    // here, so the ones that click code 001001 have to stand above this one.
    void gisAreaMovesWithItsMaps();
    void openFromTheMonitoringScreen_data();
    void openFromTheMonitoringScreen();
    void filterHidesOfflineCamerasAndSurvivesARestart();
    void filterFileDefaultsAndTheProgramCopy();
    void alarmButtonIsNamed();
    void alarmListCapsNumbersAndClears();
    void hiddenAlarmListMakesItsRowsWhenShown();
    void alarmListTakesTheMapsAlarmsAndPlaysThem();
    void cameraPlaysLiveThenTheLastTenMinutes();
    void hidingThePopupStopsItsPlayers();
    void domeTurnsFromItsPopup();
    void videoWindowsBesideTheMap();
    void fourCellsAreAColumnRightOfTheMap();
    void windowBesideTheMapSteersATurningCamera();
    void longNamesFitTheDeviceTree();
    void savedLayoutIsAppliedOnce();

private:
    // A new page of the signed-in user, shown with its first map.
    bool open(const QString &user, bool fromMonitoring = false);
    // A failed check inside a helper returns from the helper alone; the case that called it is
    // marked failed but runs on to its own next check.
    void doubleClickHotSpot(int mapId);
    void clickTreeItem(const QString &code);
    QList<int> hotSpots() const;
    QStringList messages() const;
    // A single-channel camera of the device tree placed on no map.
    NODE unplacedCamera() const;
    void dropOnCanvas(const NODE &node, const QPoint &at);
    void pushAlarm(const TelvarChannel &channel);
    // Shows the map the channel is placed on.
    void showMapOf(const TelvarChannel &channel);
    TelvarChannel channelOfDevice(const std::string &name) const;
    void doubleClickCamera(int channelId);

    // Lives from initTestCase() to cleanupTestCase(), so one server and its demo data serve the
    // whole run.
    std::unique_ptr<SimFixture> m_fixture;
    // Null between cases. Declared after the fixture, so that it would be destroyed before it, as
    // members go in reverse order.
    std::unique_ptr<GisMapWidget> m_page;
};

void tst_GisMapWidget::initTestCase()
{
    // Has to come before the first page is built: the tool box gets its map tree through the
    // service registry, and without this entry getMapTreeView() gives null.
    provideMapTreePage();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    // A failure here makes Qt Test skip all the cases, and the fixture's own error text is printed
    // as the reason.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_GisMapWidget::cleanupTestCase()
{
    // The last cleanup() has already dropped the page, so no widget outlives the server it talks
    // to.
    m_fixture.reset();
}

// Runs after failed cases too, so it must cope with a case that stopped halfway: with no page
// made, a fault never used up, or files never written.
void tst_GisMapWidget::cleanup()
{
    // The page goes first, while the server still runs and before the files and the saved entry
    // below are taken away.
    m_page.reset();
    // A case that failed between injecting a fault and the save meant to meet it would otherwise
    // hand the fault on to the next case.
    m_fixture->sim().clearFaults();
    // Tab 0's entry for the map page is replaced by an empty one, so that no later page starts
    // with the window layout that savedLayoutIsAppliedOnce() stores.
    SavedPreviews::set(FunctionElectronicMap, 0, PREVIEWCONFIGPARAM());
    // Empties the local picture cache, so the next case has to fetch its pictures again. For that
    // reason the helpers accept a map shown either at once or after a wait.
    QDir(MapUtil::getLocalMapDir()).removeRecursively();
    // Both places a filter can be read from are cleared, the user's own file and the copy beside
    // the program, so the next page starts from the built-in defaults.
    QFile::remove(ResourcesSettingDialog::configPath());
    QFile::remove(ResourcesSettingDialog::programDefaultPath());
}

// Returns false as soon as the sign-in, the channel list or the first map fails to come. After a
// failure in the first two steps no new page has been made, so callers wrap the call in QVERIFY
// and never go on to use the page.
bool tst_GisMapWidget::open(const QString &user, bool fromMonitoring)
{
    if (!m_fixture->signIn(user))
        return false;
    // The channels arrive after the sign-in is answered. The page is built only once they are
    // there, as its cameras are drawn from them. With a list already filled this passes at once.
    if (!QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000))
        return false;
    m_page = std::make_unique<GisMapWidget>();
    // Set before the page is shown, because the flag takes effect on the first show and not on a
    // later one, as openFromTheMonitoringScreen() checks.
    m_page->setOpenByIntegratedMonitoring(fromMonitoring);
    m_page->resize(1200, 800);
    // Connected before the page is shown, as the spy records nothing sent earlier.
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    m_page->show();
    // Showing the widget is not enough: this call goes with it, and the cases that test a later
    // show of the same page repeat the pair.
    m_page->doAfterWidgetShow();
    // wait() counts only a signal that comes while it runs, so the first map is expected from the
    // event loop and not from within the calls above.
    return shown.wait(10000);
}

// Ids of the maps that have a hot spot on the canvas now. Cases compare the whole list, such as
// {2, 3, 4}, and so rely on the order in which keys() gives them.
QList<int> tst_GisMapWidget::hotSpots() const
{
    return m_page->canvas()->subMapItems().keys();
}

// Searches all the page's descendants and does not ask whether a box is visible, so a text counts
// for as long as its box exists. Cases that expect exactly one message therefore count all the
// boxes since the page was made.
QStringList tst_GisMapWidget::messages() const
{
    QStringList out;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>())
        out << box->text();
    return out;
}

// Goes to a map through its hot spot and returns once that map is shown. The hot spot must be on
// the map now open, so a picture two levels down takes two calls: 1 for the Overview, then 2 for
// the site on it.
void tst_GisMapWidget::doubleClickHotSpot(int mapId)
{
    GisMapGraphWidget *canvas = m_page->canvas();
    GisMapGraphicSubMapButton *spot = canvas->subMapItems().value(mapId);
    QVERIFY(spot);
    // On the GIS map, close enough that no camera covers the hot spot.
    if (!canvas->isPictureMap())
        canvas->setCenterAndZoom(canvas->tileSource()->sceneToGeo(spot->scenePos(), canvas->zoomLevel()), 18);
    // Near the picture's edge the view cannot bring the spot to its middle, so the click point is
    // worked out from the scene after the zoom and the scroll. Taken earlier, it would point at
    // where the spot used to be.
    canvas->centerOn(spot);
    const QPoint at = canvas->mapFromScene(spot->scenePos());
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, at);
    // At once when the picture is in the local cache, else once it came.
    QVERIFY(shown.count() > 0 || shown.wait(10000));
    // The last report is compared, so the check is about the map that ended up on the canvas.
    QCOMPARE(shown.last().at(0).toInt(), mapId);
}

// The tree's items are found by map code, not by id: "001" is the GIS root (map 5) and "001001"
// the area below it (map 6). The result is not awaited here, so a caller that needs the new map
// sets up its spy before the call.
void tst_GisMapWidget::clickTreeItem(const QString &code)
{
    ZNTreeView *tree = m_page->mapTree()->treeView();
    const QModelIndex index = tree->indexOfUid(code);
    QVERIFY(index.isValid());
    // A row outside the viewport has no place that can be clicked, so it is scrolled into view
    // before its rectangle is asked for.
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
}

// Takes the first match in the device tree's order. Once that camera has been dropped on a map it
// no longer qualifies and another call would give a different one, so cases call this once and
// keep the node. With no match an empty node comes back, which callers catch by checking its id.
NODE tst_GisMapWidget::unplacedCamera() const
{
    for (const NODE &node : m_page->deviceTree()->getDevicesNodes()) {
        if (node.type != NodeTypeCamera)
            continue;
        const TelvarChannel *c = SessionDevices::getChannelById(node.id);
        // A map id of 0 means the channel is placed on no map.
        if (c && c->get_map_id() == 0)
            return node;
    }
    return NODE();
}

// Imitates the end of a drag out of the device tree, with the position in viewport coordinates.
// Both events are delivered before the function returns, so callers can check the canvas straight
// away, and the mime data on the stack outlives its use.
void tst_GisMapWidget::dropOnCanvas(const NODE &node, const QPoint &at)
{
    QMimeData mime;
    // The dragged node travels as the mime data's colour entry, wrapped in a one-element list, so
    // nothing has to be turned into text.
    mime.setColorData(QVariantList{QVariant::fromValue(node)});
    GisMapGraphWidget *canvas = m_page->canvas();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The enter event has to precede the drop, as a graphics view sets its drag state up on
    // entering. Both go to the viewport, the widget of a scroll area that receives drag events.
    QCoreApplication::sendEvent(canvas->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas->viewport(), &drop);
}

// Makes the server send an alarm for the channel, filled with both its uid and its id. Type and
// time are fixed, as the callers look at which camera or row reacts. The notice reaches the client
// later, so every check after it has to wait.
void tst_GisMapWidget::pushAlarm(const TelvarChannel &channel)
{
    TelvarAlarmMessage alarm;
    alarm.uid = channel.get_channel_uid();
    alarm.alarm_type_code = 1;
    alarm.alarm_time = "2024-05-15 10:20:30";
    alarm.channel_id = channel.get_id();
    TelvarAlarmNotifyMessage notice;
    // The same alarm is put in twice: as the notice's single alarm and as the one entry of its
    // list.
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    m_fixture->sim().notify(notice);
}

void tst_GisMapWidget::toolBoxMapPage()
{
    // Provided by the maps, the tool box's map page is their tree; without
    // the maps a tool box that asks for it has none.
    ToolBoxPages pages;
    pages.mapPage = true;
    {
        // The box has a block of its own, so it is gone before the tree's provider is withdrawn
        // below.
        ZNToolBox box;
        box.initToolBox(pages);
        QVERIFY(qobject_cast<GisMapTreeView *>(box.getMapTreeView()));
        QCOMPARE(box.getMapTreeView()->parent(), &box);
    }
    ServiceRegistry::instance().withdraw<MapTreePage>();
    {
        ZNToolBox box;
        box.initToolBox(pages);
        QVERIFY(!box.getMapTreeView());
    }
    // The registry is shared by the whole process, and the pages of the following cases need the
    // tree again.
    provideMapTreePage();
}

// Walks from the GIS root (5) over the Overview (1) to a site (2) by hot spots, then by a tree
// click to the GIS area (6), and checks at each stop which kind of canvas shows and what stands on
// it.
void tst_GisMapWidget::hotSpotsReachThePictureMaps()
{
    QVERIFY(open(QStringLiteral("admin")));
    // The GIS root, with the map tree in the tool box, the cameras placed on
    // it and the Overview's hot spot.
    QCOMPARE(m_page->currentMapId(), 5);
    QCOMPARE(static_cast<QWidget *>(m_page->mapTree()), m_page->toolBox()->getMapTreeView());
    QCOMPARE(m_page->mapTree()->currentMapId(), 5);
    QVERIFY(!m_page->canvas()->isPictureMap());
    QVERIFY(hotSpots().contains(1));
    QVERIFY(!m_page->canvas()->ipcItems().isEmpty());
    // isVisibleTo() asks whether the bar would show with its page, so the answer does not depend
    // on the state of the window itself.
    QVERIFY(m_page->scaleBar()->isVisibleTo(m_page.get()));

    doubleClickHotSpot(1);
    QVERIFY(m_page->canvas()->isPictureMap());
    QVERIFY(!m_page->scaleBar()->isVisibleTo(m_page.get()));
    // The full list is compared, so a hot spot too many fails as well as a missing one.
    QCOMPARE(hotSpots(), (QList<int>{2, 3, 4}));
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("labelMapName"))->text(), QStringLiteral("GIS Map>>Overview"));
    // The hot spot made the tree's item current, which reported it.
    QCOMPARE(m_page->mapTree()->currentMapId(), 1);

    doubleClickHotSpot(2);
    QVERIFY(!m_page->canvas()->ipcItems().isEmpty());
    // Every camera of the region's map stands on its picture.
    const QRectF picture = m_page->canvas()->sceneRect();
    for (GisMapItemIpc *camera : m_page->canvas()->ipcItems()) {
        int id = 0;
        QPointF at;
        // Gives the id and the scene position through its two arguments; the position alone is
        // used, against the picture's rectangle.
        camera->currentPosition(id, at);
        QVERIFY(picture.contains(at));
    }
    // The tree's GIS area opens the GIS canvas with the root's cameras,
    // centred on the area.
    const int rootCameras = [&] {
        // Counts the channels placed on map 5 and not on 6, because a GIS area is a view of the
        // root's map and shows the root's cameras.
        std::map<int, TelvarChannel> placed;
        DAXClientMapManager::getChannelsByMapId(5, placed);
        return int(placed.size());
    }();
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    clickTreeItem(QStringLiteral("001001"));
    // The switch may finish inside the click. A wait begun after that would run into its timeout,
    // so the count is looked at first.
    QVERIFY(shown.count() == 1 || shown.wait(10000));
    QCOMPARE(m_page->currentMapId(), 6);
    QVERIFY(!m_page->canvas()->isPictureMap());
    QCOMPARE(m_page->canvas()->ipcItems().size(), rootCameras);
    TelvarLocalMap area;
    QVERIFY(DAXClientMapManager::instance()->getMapById(6, area));
    const QPointF centre = m_page->canvas()->getCenterLatLon();
    // The centre is read back from the view, which has been through projection and whole pixels,
    // so it is compared within 0.01 and not for equality.
    QVERIFY(qAbs(centre.x() - area.get_local_map_postion_x()) < 0.01);
    QVERIFY(qAbs(centre.y() - area.get_local_map_position_y()) < 0.01);
}

void tst_GisMapWidget::sitesShowTheirCamerasNamesWhole_data()
{
    QTest::addColumn<int>("mapId");
    // Ids 2 to 4 are the three hot spots of the Overview, each a picture map with cameras of its
    // own.
    QTest::newRow("harbour") << 2;
    QTest::newRow("campus") << 3;
    QTest::newRow("industrial park") << 4;
}

void tst_GisMapWidget::sitesShowTheirCamerasNamesWhole()
{
    // On each site's plan the cameras' names show whole: none runs into a
    // neighbour's name or icon, so none is shortened.
    QFETCH(int, mapId);
    QVERIFY(open(QStringLiteral("admin")));
    TelvarLocalMap map;
    QVERIFY(DAXClientMapManager::instance()->getMapById(mapId, map));
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    clickTreeItem(QString::fromStdString(map.get_local_map_code()));
    // Waits until the last map reported is the one asked for, so a report of some other map before
    // it does no harm.
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty() && shown.last().at(0).toInt() == mapId, 10000);
    GisMapGraphWidget *canvas = m_page->canvas();
    QVERIFY(canvas->isPictureMap());
    // The names are fitted before the cameras are drawn.
    canvas->viewport()->repaint();
    const QList<GisMapItemIpc *> cameras = canvas->ipcItems().values();
    // With a single camera there would be no neighbour, and the overlap check below would pass
    // without testing anything.
    QVERIFY(cameras.size() > 1);
    // Findings are collected instead of failing on the first, so one run names all the clashes of
    // a plan.
    QStringList wrong;
    for (const GisMapItemIpc *camera : cameras) {
        QVERIFY(camera->labelShown());
        // The two-argument arg() fills %1 and %2 with the full and the shown name; the second
        // arg() then fills %3 with the width the full name needs.
        if (camera->shownName() != camera->name())
            wrong << QStringLiteral("%1 (%3 px) shown as \"%2\"")
                             .arg(camera->name(), camera->shownName())
                             .arg(QFontMetricsF(QGuiApplication::font()).horizontalAdvance(camera->name()));
        // Each pair is looked at from both sides. Label against label is symmetric, but label
        // against icon is not: A's name may run into B's icon while B's name is clear of A's.
        for (const GisMapItemIpc *other : cameras) {
            if (other == camera)
                continue;
            // The icon is taken as a 48 by 48 square around the camera's centre: a centre at (100,
            // 60) gives the square from (76, 36) to (124, 84).
            const QRectF icon(other->centre() - QPointF(24, 24), QSizeF(48, 48));
            if (camera->labelRect().intersects(other->labelRect()) || camera->labelRect().intersects(icon))
                wrong << QStringLiteral("%1 over %2").arg(camera->name(), other->name());
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void tst_GisMapWidget::zoomPercentCountsThePicturesSteps()
{
    // The zoom strip reads 100 on a picture map shown, whatever the GIS map
    // was zoomed to before; "+" takes it up by its step, a language switch
    // keeps it, and a map shown again, or a new page, reads 100.
    QVERIFY(open(QStringLiteral("admin")));
    GisMapGraphWidget *canvas = m_page->canvas();
    QVERIFY(!canvas->isPictureMap());
    const QPoint middle = canvas->viewport()->rect().center();
    // Zooms the GIS map three notches in first, so that a percentage carried over from there would
    // show up on the picture. An angle delta of 120 is one notch of an ordinary wheel.
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(QPointF(middle), QPointF(canvas->viewport()->mapToGlobal(middle)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas->viewport(), &wheel);
    }
    // The wheel only asks for a zoom, which is carried out later. It has to be done before the hot
    // spot is used, because that helper sets a zoom of its own and then computes a click point.
    QVERIFY(canvas->isZoomPending());
    QTRY_VERIFY(!canvas->isZoomPending());
    doubleClickHotSpot(1);
    QVERIFY(canvas->isPictureMap());
    ZoomToolWidget *zoom = m_page->zoomTool();
    QCOMPARE(zoom->percentText(), QStringLiteral("100"));
    auto *in = zoom->findChild<QPushButton *>(QStringLiteral("pushButtonZoomIn"));
    QTest::mouseClick(in, Qt::LeftButton);
    // One step adds 20 to the figure, so a single click from 100 gives 120.
    QCOMPARE(zoom->percentText(), QStringLiteral("120"));
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    m_page->retranslateUi();
    // Back to English before anything else, since the language is set for the whole process and
    // other cases compare English texts.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_page->retranslateUi();
    QCOMPARE(zoom->percentText(), QStringLiteral("120"));
    // Shown anew: fitted again, 100 again.
    const int shownMap = m_page->currentMapId();
    clickTreeItem(QStringLiteral("001"));
    QTRY_VERIFY(!canvas->isPictureMap());
    TelvarLocalMap map;
    QVERIFY(DAXClientMapManager::instance()->getMapById(shownMap, map));
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    clickTreeItem(QString::fromStdString(map.get_local_map_code()));
    QVERIFY(shown.count() > 0 || shown.wait(10000));
    QCOMPARE(zoom->percentText(), QStringLiteral("100"));
    QTest::mouseClick(in, Qt::LeftButton);
    // 120 and not 140: the steps themselves start over when the map is shown again, not just the
    // text that displays them.
    QCOMPARE(zoom->percentText(), QStringLiteral("120"));
}

void tst_GisMapWidget::placedCameraBlinksOnItsAlarm()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapGraphWidget *canvas = m_page->canvas();
    QVERIFY(canvas->ipcItems().size() > 1);
    // Lowest and highest channel id on the picture; the check above that there is more than one
    // makes them two different cameras.
    const int channelId = canvas->ipcItems().firstKey();
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    QVERIFY(channel);
    const int other = canvas->ipcItems().lastKey();
    pushAlarm(*channel);
    QTRY_VERIFY(canvas->ipcItems().value(channelId)->isBlinking());
    // Looked at only after the first camera blinks. By then the alarm has been handled, so a still
    // camera here means it was left alone and not that nothing has happened yet.
    QVERIFY(!canvas->ipcItems().value(other)->isBlinking());
}

void tst_GisMapWidget::hiddenPageIgnoresAlarms()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapGraphWidget *canvas = m_page->canvas();
    QVERIFY(canvas->ipcItems().size() > 1);
    // Copies of both channels are kept, as they are needed again after the page has been hidden
    // and shown.
    const TelvarChannel first = *SessionDevices::getChannelById(canvas->ipcItems().firstKey());
    const TelvarChannel last = *SessionDevices::getChannelById(canvas->ipcItems().lastKey());
    // Another tab in front: the alarm passes by.
    m_page->hide();
    // Listens to the alarm manager and not to the page, to prove that the first alarm reached the
    // client while the page was hidden. Without this wait the page could be showing again before
    // it arrived.
    QSignalSpy arrived(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived);
    pushAlarm(first);
    QVERIFY(arrived.wait(10000));
    m_page->show();
    // Alarms arrive in order: once the second lights its camera, the first
    // was handled, while the page was hidden.
    pushAlarm(last);
    QTRY_VERIFY(canvas->ipcItems().value(last.get_id())->isBlinking());
    QVERIFY(!canvas->ipcItems().value(first.get_id())->isBlinking());
}

void tst_GisMapWidget::guardSeesItsRegionOnly()
{
    QVERIFY(open(QStringLiteral("guard")));
    QCOMPARE(m_page->currentMapId(), 5);
    // Its region's map, whose parent it does not see, stands on the GIS map
    // and at the top of its tree.
    QCOMPARE(hotSpots(), QList<int>{2});
    NODE root;
    QVERIFY(m_page->mapTree()->treeView()->getRootItemData(root));
    QCOMPARE(root.id, 5);
    doubleClickHotSpot(2);
    QVERIFY(m_page->canvas()->isPictureMap());
    // The guard sees no map below this one, so the picture offers no hot spot and the way back
    // goes through the tree.
    QVERIFY(hotSpots().isEmpty());
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    clickTreeItem(QStringLiteral("001"));
    QVERIFY(shown.count() == 1 || shown.wait(10000));
    QCOMPARE(m_page->currentMapId(), 5);
}

void tst_GisMapWidget::operatorSeesNoEditing()
{
    QVERIFY(open(QStringLiteral("operator")));
    QVERIFY(!m_page->canEditMaps());
    for (const char *name : {"pushButtonEdit", "pushButtonDelete", "pushButtonAdd", "pushButtonSetting"})
        QVERIFY2(!m_page->findChild<QPushButton *>(QLatin1String(name))->isVisible(), name);
    QVERIFY(!m_page->mapTree()->isMenuEnabled());
    // A drag out of the device tree is refused with the reason.
    emit m_page->deviceTree()->dragStarted();
    QVERIFY(messages().contains(QStringLiteral("You have no right to edit maps")));
    // Nor does the canvas take the drop.
    const NODE camera = unplacedCamera();
    QVERIFY(camera.id > 0);
    // The count is compared as well as the pending edits, so neither the canvas nor the save queue
    // may take the camera.
    const int before = m_page->canvas()->ipcItems().size();
    dropOnCanvas(camera, QPoint(300, 300));
    QCOMPARE(m_page->canvas()->ipcItems().size(), before);
    QVERIFY(!m_page->pendingEdits()->hasPending());
}

void tst_GisMapWidget::draggingACameraTellsWhyNot_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("told");
    QTest::newRow("operator") << "operator" << "You have no right to edit maps";
    // An empty text stands for the message that the case looks up by its key when it runs, when
    // the language is known to be set.
    QTest::newRow("administrator out of edit mode") << "admin" << QString();
}

void tst_GisMapWidget::draggingACameraTellsWhyNot()
{
    // A camera dragged out of the device tree with the mouse, as a user
    // does, by someone who may not place it: the reason shows at once.
    QFETCH(QString, user);
    QFETCH(QString, told);
    QVERIFY(open(user));
    // Resolves the empty entry of the table to the translated hint for someone who may edit but is
    // not in edit mode.
    const QString expected = told.isEmpty() ? AppLanguageTr::translate("TK_NotEditState") : told;
    const NODE camera = unplacedCamera();
    QVERIFY(camera.id > 0);
    ZNTreeView *tree = m_page->deviceTree()->treeView();
    // The tool box opens on the map tree: its device header opens the devices.
    for (QAbstractButton *header : m_page->toolBox()->findChildren<QAbstractButton *>(
                 QStringLiteral("qt_toolbox_toolboxbutton")))
        if (!tree->isVisible())
            QTest::mouseClick(header, Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    const QModelIndex index = tree->indexOfUid(camera.uid);
    QVERIFY(index.isValid());
    tree->scrollTo(index);
    // On the part of the row the tree shows: a long row reaches past its side.
    const QPoint at = tree->visualRect(index).intersected(tree->viewport()->rect()).center();
    QSignalSpy started(m_page->deviceTree(), &DeviceWidget::dragStarted);
    QStringList during;
    bool dragging = false;
    // The drag runs its own loop until it ends: Escape ends it.
    QTimer::singleShot(300, this, [&] {
        dragging = true;
        // Read in the middle of the drag, because the point is that the reason shows at once. The
        // check at the end also accepts one that is there afterwards.
        during = messages();
        QTest::keyClick(tree, Qt::Key_Escape);
    });
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
    // The button held down while the pointer moves (QTest's move carries no button).
    for (int step = 1; step <= 4; ++step) {
        QMouseEvent move(QEvent::MouseMove, at + QPoint(10 * step, 10 * step), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &move);
    }
    // If no drag ever began, the timer fires in this wait instead and the count of started drags
    // below tells the difference.
    QTRY_VERIFY(dragging);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at + QPoint(40, 40));
    // Four moves with the button down make one drag, not four.
    QCOMPARE(started.count(), 1);
    QVERIFY2(during.contains(expected) || messages().contains(expected), qPrintable(messages().join('|')));
    QVERIFY(!m_page->pendingEdits()->hasPending());
}

// The whole life of a placement: refused in view mode, taken in edit mode, saved on leaving it,
// read back by a new session, and removed again. The Edit button is a switch: one click enters
// edit mode, the next leaves it and sends the pending edits.
void tst_GisMapWidget::placedCameraIsSavedAndFoundAgain()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    auto *edit = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit"));
    QVERIFY(edit->isVisible());
    // In view mode a drag is refused with a hint and the drop is not taken.
    emit m_page->deviceTree()->dragStarted();
    QVERIFY(messages().contains(QStringLiteral("Click Edit to place cameras")));
    const NODE camera = unplacedCamera();
    QVERIFY(camera.id > 0);
    dropOnCanvas(camera, QPoint(300, 300));
    QVERIFY(!m_page->canvas()->ipcItems().contains(camera.id));

    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(m_page->editMode(), 1);
    QVERIFY(m_page->mapTree()->isMenuEnabled());
    dropOnCanvas(camera, QPoint(300, 300));
    QVERIFY(m_page->canvas()->ipcItems().contains(camera.id));
    // A drop alone sends nothing. It puts the camera on the canvas and among the pending edits,
    // where it stays until the save is answered.
    QVERIFY(m_page->pendingEdits()->pendingCameras().contains(camera.id));
    // Noted while the map still lies as it did for the drop, to be compared with what the server
    // gives back later.
    const QPointF at = m_page->canvas()->mapToScene(QPoint(300, 300));

    QSignalSpy saved(m_page.get(), &GisMapWidget::editsSaved);
    QTest::mouseClick(edit, Qt::LeftButton);
    // Edit mode ends with the click itself, before the server has answered; the outcome follows
    // with editsSaved, whose argument tells success.
    QCOMPARE(m_page->editMode(), 0);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toBool(), true);
    QVERIFY(!m_page->pendingEdits()->hasPending());
    QTRY_VERIFY(messages().contains(AppLanguageTr::translate(QStringLiteral("TK_SaveSuccess"))));

    // A new session reads the placement from the server.
    m_page.reset();
    m_fixture->signOut();
    QVERIFY(open(QStringLiteral("admin")));
    const TelvarChannel *placed = SessionDevices::getChannelById(camera.id);
    QVERIFY(placed);
    QCOMPARE(placed->get_map_id(), 1);
    // The position is kept as text and parsed back, so both coordinates are compared within 0.01.
    const QPointF stored = MapRules::textToPointF(QString::fromStdString(placed->get_position()));
    QVERIFY(qAbs(stored.x() - at.x()) < 0.01 && qAbs(stored.y() - at.y()) < 0.01);
    doubleClickHotSpot(1);
    QVERIFY(m_page->canvas()->ipcItems().contains(camera.id));

    // Taken off again, so the other cases find the demo as it was.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    // The slot behind the removal is called directly. Like a drop, it only records an edit, which
    // the next click on Edit saves.
    m_page->slotDelDevClicked(camera.id);
    QSignalSpy again(m_page.get(), &GisMapWidget::editsSaved);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QVERIFY(again.wait(10000));
    QCOMPARE(again.first().at(0).toBool(), true);
    // Read from the session's channels: 0 again means on no map, so unplacedCamera() can find this
    // camera in later cases.
    QCOMPARE(SessionDevices::getChannelById(camera.id)->get_map_id(), 0);
}

void tst_GisMapWidget::refusedSaveKeepsItsEdits()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    const NODE camera = unplacedCamera();
    QVERIFY(camera.id > 0);
    dropOnCanvas(camera, QPoint(320, 280));
    // The session's copy of the channel changes with the drop, before any save. That is what the
    // refusal below has to take back.
    QCOMPARE(SessionDevices::getChannelById(camera.id)->get_map_id(), 1);
    // Fails the next channel change with error -12, once. The last number is how many requests are
    // hit, so the second save goes through without clearing the fault.
    m_fixture->sim().injectFault({"TelvarModifyChannelRequestMessage", SimFault::ErrorCode, -12, 1});
    QSignalSpy saved(m_page.get(), &GisMapWidget::editsSaved);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toBool(), false);
    // The edit waits, the cache shows what the server holds, an error shows
    // and no success.
    QVERIFY(m_page->pendingEdits()->pendingCameras().contains(camera.id));
    // The cached map id is back to 0 although the edit is still pending: the cache follows the
    // server, while the wish to place the camera is kept apart in the pending edits.
    QCOMPARE(SessionDevices::getChannelById(camera.id)->get_map_id(), 0);
    QVERIFY(!messages().isEmpty());
    QVERIFY(!messages().contains(AppLanguageTr::translate(QStringLiteral("TK_SaveSuccess"))));
    // The next save sends it again, and it is taken.
    QSignalSpy retried(m_page.get(), &GisMapWidget::editsSaved);
    // The refused save had already ended edit mode, so two clicks are needed: the first enters it
    // again, the second leaves it and sends the edit that was kept.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QVERIFY(retried.wait(10000));
    QCOMPARE(retried.first().at(0).toBool(), true);
    QCOMPARE(SessionDevices::getChannelById(camera.id)->get_map_id(), 1);
    // Taken off again.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    // The camera really is on map 1 now, so removing it takes a full round of edit and save.
    m_page->slotDelDevClicked(camera.id);
    QSignalSpy cleaned(m_page.get(), &GisMapWidget::editsSaved);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QVERIFY(cleaned.wait(10000));
}

void tst_GisMapWidget::switchWaitsForTheEditsLeft()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    // A hot spot moved on the Overview.
    TelvarLocalMap region;
    QVERIFY(DAXClientMapManager::instance()->getMapById(2, region));
    // Shifted by 10 and 5 from where the server has it, enough to tell the new place from the old
    // one.
    const QPointF moved(region.get_local_map_postion_x() + 10, region.get_local_map_position_y() + 5);
    // Stands in for dragging the hot spot: the canvas's own slot records the new position as a
    // pending edit of map 2.
    m_page->canvas()->slotMapInfoChanged(2, moved);
    QVERIFY(m_page->pendingEdits()->pendingMaps().contains(2));
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    // Leaves the Overview while its edit is unsaved. The helper waits for map 3, and the switch
    // sends the edit first.
    doubleClickHotSpot(3);
    // The map came once the edit was answered.
    QCOMPARE(shown.size(), 1);
    // By the time the new map is reported nothing may be pending or under way, which shows that
    // the switch waited for the answer and did not run beside the save.
    QVERIFY(!m_page->pendingEdits()->hasPending());
    QVERIFY(!m_page->pendingEdits()->isSaving());
    TelvarLocalMap stored;
    QVERIFY(DAXClientMapManager::instance()->getMapById(2, stored));
    QCOMPARE(stored.get_local_map_postion_x(), moved.x());
    // Back where it stood.
    clickTreeItem(QString::fromStdString(MapRules::findMapInList(DAXClientMapManager::instance()->cachedMaps(), 1)
                                                 .get_local_map_code()));
    QTRY_COMPARE(m_page->currentMapId(), 1);
    // Undoes the move with the coordinates read at the start. Edit mode has lasted through both
    // switches, so a single click on Edit is enough to leave it and save.
    m_page->canvas()->slotMapInfoChanged(2, QPointF(region.get_local_map_postion_x(), region.get_local_map_position_y()));
    QSignalSpy saved(m_page.get(), &GisMapWidget::editsSaved);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
}

void tst_GisMapWidget::treeFollowsTheManagersChanges()
{
    QVERIFY(open(QStringLiteral("admin")));
    GisMapTreeView *tree = m_page->mapTree();
    QSignalSpy selected(tree, &GisMapTreeView::signalMapSelected);
    // Made current from code, the root is reported as a click would be.
    clickTreeItem(QStringLiteral("001001"));
    // Counted right after the click, without a wait: the tree reports its selection from within
    // the click.
    QCOMPARE(selected.size(), 1);
    QVERIFY(tree->setRootAsCurrentItem());
    QCOMPARE(selected.size(), 2);
    QCOMPARE(selected.last().at(0).toInt(), 5);
    // The tree also remembers the map selected before, here area 6.
    QCOMPARE(tree->previousMapId(), 6);
    // The same map again is no change.
    QVERIFY(tree->setRootAsCurrentItem());
    // Still 2: making the item current that is current already sends no second report.
    QCOMPARE(selected.size(), 2);

    // An area added, renamed and deleted through the manager.
    TelvarLocalMap area;
    area.set_local_map_name("Test Area");
    area.local_map_type = TelvarLocalMap::kGisMap;
    area.parent_map_id = 5;
    // Works out a free code below map 5 from the maps cached now. Codes grow by three digits a
    // level, so a child of "001" gets six digits.
    area.local_map_code = MapRules::organizeMapCode(DAXClientMapManager::instance()->cachedMaps(), 5).toStdString();
    area.local_map_postion_x = 114.3;
    area.local_map_position_y = 30.56;
    TelvarLocalMap added;
    // The answer is stored in a local through a reference, so the case must wait for it before it
    // moves on.
    DAXClientMapManager::instance()->requestAddMap(area, this, [&](const TelvarLocalMap &m) { added = m; });
    QTRY_VERIFY(added.get_id() > 0);
    const QString code = QString::fromStdString(added.get_local_map_code());
    // No wait for the tree: it has taken the change by the time the caller's callback has run.
    QVERIFY(tree->treeView()->indexOfUid(code).isValid());
    QCOMPARE(tree->treeView()->indexOfUid(code).parent(), tree->treeView()->indexOfUid(QStringLiteral("001")));
    // A name is taken only below the same parent and only in the same spelling: "Test Area" below
    // 5 is, "test area" below 5 and "Test Area" below 1 are not.
    QVERIFY(tree->isNameRepeated(5, QStringLiteral("Test Area")));
    QVERIFY(!tree->isNameRepeated(5, QStringLiteral("test area")));
    QVERIFY(!tree->isNameRepeated(1, QStringLiteral("Test Area")));

    added.set_local_map_name("Test Area 2");
    bool modified = false;
    DAXClientMapManager::instance()->requestModifyMap(added, this, [&] { modified = true; });
    QTRY_VERIFY(modified);
    // The code stays the same through a rename, so the item is found again by it and only its text
    // differs.
    QCOMPARE(tree->treeView()->indexOfUid(code).data().toString(), QStringLiteral("Test Area 2"));

    bool deleted = false;
    // Also takes the area off the shared server again, leaving the demo's maps as they were.
    DAXClientMapManager::instance()->requestDeleteMaps({added.get_id()}, this, [&] { deleted = true; });
    QTRY_VERIFY(deleted);
    QVERIFY(!tree->treeView()->indexOfUid(code).isValid());
}

void tst_GisMapWidget::renameInPlace()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapTreeView *tree = m_page->mapTree();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    TelvarLocalMap region;
    QVERIFY(DAXClientMapManager::instance()->getMapById(2, region));
    const QString oldName = QString::fromStdString(region.get_map_name());

    // Renames the current map through the tree's inline editor, as a user would with the menu:
    // trigger the action, type, press Return. It requires that the tree asks for the rename
    // exactly once and for map 2, with bad names too, so refusing a name is the job of whoever
    // receives that signal.
    auto rename = [&](const QString &name) {
        QSignalSpy asked(tree, &GisMapTreeView::signalRenameMap);
        tree->renameAction()->trigger();
        auto *editor = tree->treeView()->findChild<QLineEdit *>();
        QVERIFY(editor);
        editor->setText(name);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toInt(), 2);
        // The editor goes away a little later than the key press. The next call would find the old
        // field if this one did not wait for it to be gone.
        QTRY_VERIFY(!tree->treeView()->findChild<QLineEdit *>());
    };
    // Refused names never reach the server.
    for (const QString &bad : {QString(), QStringLiteral(" Lead"), QStringLiteral("A name far over twenty"),
                               QStringLiteral("Bad<name>")}) {
        // One name for each rule: empty, a leading blank, 22 characters where 20 are allowed, and
        // angle brackets.
        rename(bad);
        TelvarLocalMap now;
        DAXClientMapManager::instance()->getMapById(2, now);
        // The manager's record still holds the old name after each refusal.
        QCOMPARE(QString::fromStdString(now.get_map_name()), oldName);
    }
    rename(QStringLiteral("North Wing"));
    QTRY_COMPARE(tree->treeView()->indexOfUid(QString::fromStdString(region.get_local_map_code())).data().toString(),
                 QStringLiteral("North Wing"));
    QTRY_VERIFY(m_page->findChild<QLabel *>(QStringLiteral("labelMapName"))->text().endsWith(QStringLiteral(">>North Wing")));
    // Puts the old name back on the shared server.
    rename(oldName);
    QTRY_COMPARE(tree->treeView()->indexOfUid(QString::fromStdString(region.get_local_map_code())).data().toString(),
                 oldName);
}

void tst_GisMapWidget::areaSelectionOpensThePages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("preview") << "pushButtonPreview" << int(FunctionLiveView);
    QTest::newRow("playback") << "pushButtonPlayBack" << int(FunctionPlayback);
    QTest::newRow("alarm search") << "pushButtonAlarmSearch" << int(FunctionAlarmSearch);
}

void tst_GisMapWidget::areaSelectionOpensThePages()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapGraphWidget *canvas = m_page->canvas();
    QVERIFY(canvas->ipcItems().size() >= 3);
    // The whole picture selected: every camera is a row.
    QSignalSpy opened(canvas, &GisMapGraphWidget::signalOpenSelectDialog);
    // Switches the canvas to selecting, so the drag that follows draws an area instead of moving
    // the map.
    QTest::mouseClick(m_page->functionTool()->findChild<QPushButton *>(QStringLiteral("pushButtonSelect")),
                      Qt::LeftButton);
    // The picture's rectangle turned into viewport pixels and cut to the part in view, as both
    // ends of the drag have to lie on the viewport. The drag then starts and ends one pixel inside
    // it.
    const QRect all = canvas->mapFromScene(canvas->sceneRect()).boundingRect().intersected(canvas->viewport()->rect());
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, all.topLeft() + QPoint(1, 1));
    QTest::mouseMove(canvas->viewport(), all.bottomRight() - QPoint(1, 1));
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, all.bottomRight() - QPoint(1, 1));
    QTRY_VERIFY(m_page->areaSelectDialog()->isVisible());
    const QList<AreaSelectUnitWidget *> rows = m_page->areaSelectDialog()->rows();
    QVERIFY(rows.size() >= 3);
    // The second row unchecked.
    rows.at(1)->findChild<QCheckBox *>()->click();
    // One unticked row is enough to untick the box for all.
    QVERIFY(!m_page->areaSelectDialog()->findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll"))->isChecked());
    // What has to be handed over: the channels of all rows but the second.
    QList<int> expected;
    for (int i = 0; i < rows.size(); ++i)
        if (i != 1)
            expected << rows.at(i)->getParam().channelId;

    QSignalSpy go(m_page.get(), &BaseWidget::gotoFunctionCard);
    QTest::mouseClick(m_page->areaSelectDialog()->findChild<QPushButton *>(button), Qt::LeftButton);
    // The page opens nothing itself. It emits one request with the target page and its parameters,
    // which this case reads directly.
    QCOMPARE(go.size(), 1);
    QVERIFY(!m_page->areaSelectDialog()->isVisible());
    QCOMPARE(go.first().at(0).value<FunctionWidget>(), FunctionWidget(page));
    const ParamMap params = go.first().at(1).value<ParamMap>();
    QStringList keys;
    for (int id : expected)
        keys << QString::number(id);
    QStringList got = params.keys();
    // Besides one entry per channel the parameters may hold "type", which is checked by itself at
    // the end.
    got.removeAll(QStringLiteral("type"));
    // Sorted as text to match the order of the parameter keys, in which "10" comes before "9".
    std::sort(keys.begin(), keys.end());
    QCOMPARE(got, keys);
    for (int id : expected) {
        // The key is the channel id for all three pages, but the value differs: playback gets the
        // uid of the channel's node in the device tree, the other two get the id once more.
        const QString value = params.value(QString::number(id));
        if (page == FunctionPlayback) {
            // The device tree's node of the channel.
            QVERIFY(!value.isEmpty());
            QVERIFY(m_page->deviceTree()->treeView()->indexOfUid(value).isValid());
        } else {
            QCOMPARE(value, QString::number(id));
        }
    }
    // Only the alarm search is given a type, "3". For the other pages the key is absent and the
    // lookup gives an empty text.
    QCOMPARE(params.value(QStringLiteral("type")), page == FunctionAlarmSearch ? QStringLiteral("3") : QString());
}

void tst_GisMapWidget::toolBarPanelsCloseEachOther()
{
    // The filter panel and the area selection's dialog open below the tool
    // bar: opening one closes the other, so they never overlap.
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapGraphWidget *canvas = m_page->canvas();
    // Looks a tool bar button up by its object name, as this case presses four of them.
    auto button = [this](const char *name) {
        return m_page->functionTool()->findChild<QPushButton *>(QLatin1String(name));
    };
    QWidget *filter = m_page->filterPanel();
    QWidget *area = m_page->areaSelectDialog();
    QTest::mouseClick(button("pushButtonResources"), Qt::LeftButton);
    QVERIFY(filter->isVisible());
    QTest::mouseClick(button("pushButtonSelect"), Qt::LeftButton);
    // Pressing Select closes the filter panel at once, before an area has been drawn; the dialog
    // itself opens only after the drag.
    QVERIFY(!filter->isVisible());
    const QRect all = canvas->mapFromScene(canvas->sceneRect()).boundingRect().intersected(canvas->viewport()->rect());
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, all.topLeft() + QPoint(1, 1));
    QTest::mouseMove(canvas->viewport(), all.bottomRight() - QPoint(1, 1));
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, all.bottomRight() - QPoint(1, 1));
    QTRY_VERIFY(area->isVisible());
    QTest::mouseClick(button("pushButtonResources"), Qt::LeftButton);
    QVERIFY(filter->isVisible());
    QVERIFY(!area->isVisible());
    // In full screen the map search joins them.
    QTest::mouseClick(button("pushButtonScreen"), Qt::LeftButton);
    QTest::mouseClick(button("pushButtonMapTree"), Qt::LeftButton);
    QVERIFY(m_page->mapSearchDialog()->isVisible());
    QVERIFY(!filter->isVisible());
    QTest::mouseClick(button("pushButtonResources"), Qt::LeftButton);
    QVERIFY(filter->isVisible());
    QVERIFY(!m_page->mapSearchDialog()->isVisible());
    // Leaves full screen again before the page is torn down.
    QTest::mouseClick(button("pushButtonScreen"), Qt::LeftButton);
}

void tst_GisMapWidget::searchBoxReachesAMapOfTheSameName()
{
    QVERIFY(open(QStringLiteral("admin")));
    // A second map named like the Overview, as an area of the GIS map.
    TelvarLocalMap overview;
    QVERIFY(DAXClientMapManager::instance()->getMapById(1, overview));
    TelvarLocalMap twin;
    // Both maps carry the same name, so from here on only the code can tell them apart.
    twin.set_local_map_name(overview.get_map_name());
    twin.local_map_type = TelvarLocalMap::kGisMap;
    twin.parent_map_id = 5;
    twin.local_map_code = MapRules::organizeMapCode(DAXClientMapManager::instance()->cachedMaps(), 5).toStdString();
    twin.local_map_postion_x = 114.3;
    twin.local_map_position_y = 30.56;
    TelvarLocalMap added;
    // The twin has to exist before the search box is filled, so its answer is awaited.
    DAXClientMapManager::instance()->requestAddMap(twin, this, [&](const TelvarLocalMap &m) { added = m; });
    QTRY_VERIFY(added.get_id() > 0);

    doubleClickHotSpot(1);
    QTest::mouseClick(m_page->functionTool()->findChild<QPushButton *>(QStringLiteral("pushButtonMapTree")),
                      Qt::LeftButton);
    // The map-tree button works in full screen only.
    QVERIFY(m_page->mapSearchDialog()->isHidden());
    // Called directly with the current map's code, as the button has no effect outside full
    // screen.
    m_page->mapSearchDialog()->showMapTree(true, QString::fromStdString(overview.get_local_map_code()));
    ZNComboBoxWithTree *box = m_page->mapSearchDialog()->comboBox();
    QCOMPARE(box->currentText(), QString::fromStdString(overview.get_map_name()));
    QSignalSpy picked(m_page->mapSearchDialog(), &MapSearchDialog::mapSelectedFromTool);
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    ZNTreeView *popup = m_page->mapSearchDialog()->treeView();
    const QModelIndex other = popup->indexOfUid(QString::fromStdString(added.get_local_map_code()));
    QVERIFY(other.isValid());
    popup->scrollTo(other);
    QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(other).center());
    QCOMPARE(picked.size(), 1);
    // The box reports the code of the row picked and not its text. With the text alone, a choice
    // of the twin could not be told from the Overview, which is shown already.
    QCOMPARE(picked.first().at(0).toString(), QString::fromStdString(added.get_local_map_code()));
    QVERIFY(shown.size() == 1 || shown.wait(10000));
    QCOMPARE(m_page->currentMapId(), added.get_id());

    bool deleted = false;
    // The twin is removed by the id the server gave it.
    DAXClientMapManager::instance()->requestDeleteMaps({added.get_id()}, this, [&] { deleted = true; });
    QTRY_VERIFY(deleted);
}

void tst_GisMapWidget::addPictureMap()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    auto *add = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"));
    QVERIFY(add->isVisible());
    // Removed with its contents when the case ends, so it has to outlive both additions, which
    // read the picture from it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lobby.png"));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QVERIFY(picture.save(file));
    // Asked for before the map is added. Afterwards the list would include the new map, and the
    // answer would be the code after it.
    const QString expectedCode = MapRules::organizeMapCode(DAXClientMapManager::instance()->cachedMaps(), 1);

    QTest::mouseClick(add, Qt::LeftButton);
    GisAddNewMapDialog *dialog = m_page->addMapDialog();
    QVERIFY(dialog->isVisible());
    // Answers the file dialog with the picture made above, as a real one would wait for a user.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return file; });
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSelectMap")), Qt::LeftButton);
    // Taken out at once: the handler refers to locals of this case and would otherwise answer the
    // file dialogs of later ones.
    FileChooser::setHandler({});
    // The name field is filled from the file's name without its ending: lobby.png gives "lobby".
    QCOMPARE(dialog->findChild<QLineEdit *>(QStringLiteral("lineEditLocalMapName"))->text(), QStringLiteral("lobby"));
    QSignalSpy added(m_page.get(), &GisMapWidget::mapAdded);
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    // Allowed more time than other answers, because the picture has to be transferred as well.
    QVERIFY(added.wait(15000));
    const int id = added.first().at(0).toInt();
    QVERIFY(id > 0);
    // Coded under the Overview, with its picture under the name the server
    // handed out, kept locally, and opened.
    TelvarLocalMap map;
    QVERIFY(DAXClientMapManager::instance()->getMapById(id, map));
    QCOMPARE(QString::fromStdString(map.get_local_map_code()), expectedCode);
    QCOMPARE(map.get_parent_map_id(), 1);
    QCOMPARE(map.get_local_map_width(), 640);
    QVERIFY(MapUtil::isLocalMapExist(QString::fromStdString(map.get_local_map_url())));
    QVERIFY(m_page->mapTree()->treeView()->indexOfUid(expectedCode).isValid());
    // The new map opens by itself, and so becomes the parent of the next addition.
    QTRY_COMPARE(m_page->currentMapId(), id);
    QVERIFY(m_page->canvas()->isPictureMap());
    // A second addition is not blocked by the first transfer.
    m_page->slotMapSelectFinished(QStringLiteral("lobby2"), file);
    QSignalSpy second(m_page.get(), &GisMapWidget::mapAdded);
    QVERIFY(second.wait(15000));
    const int secondId = second.first().at(0).toInt();
    QVERIFY(secondId > 0);

    // Deleted again: the map with a map below it is refused first.
    m_page->slotDelMapClicked(id);
    QTRY_VERIFY(messages().contains(AppLanguageTr::translate(QStringLiteral("TK_HaveSubMap"))));
    QVERIFY(DAXClientMapManager::instance()->getMapById(id, map));
    // Child first, then parent, since a map that still has one below it is not deleted. Each pass
    // waits for the manager's change before the next begins.
    for (int gone : {secondId, id}) {
        QSignalSpy changed(DAXClientMapManager::instance(), &DAXClientMapManager::signalMapInfoChanged);
        m_page->slotDelMapClicked(gone);
        QVERIFY(changed.wait(10000));
        QVERIFY(!DAXClientMapManager::instance()->getMapById(gone, map));
    }
}

void tst_GisMapWidget::addRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QString>("message");
    // Harbour District is the name of a map that already lies below the Overview, the parent used
    // here.
    QTest::newRow("taken under the parent") << "Harbour District" << true << "TK_RepeatMapName";
    // 21 characters, one over the limit. The empty key means that some message has to show,
    // without saying which.
    QTest::newRow("over twenty characters") << "abcdefghijabcdefghijk" << true << "";
    QTest::newRow("empty") << "" << true << "TK_MapNameEmpty";
    // The name is a good one, so the refusal can only come from the file.
    QTest::newRow("no picture") << "Cellar" << false << "TK_ImageLoadFaile";
}

void tst_GisMapWidget::addRefusals()
{
    QFETCH(QString, name);
    QFETCH(bool, picture);
    QFETCH(QString, message);
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plan.png"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    if (picture) {
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(&f, "PNG");
    } else {
        // The ending and the first bytes look like a PNG, but there is no image behind them, so
        // checking the name or the signature would not be enough to refuse it.
        f.write("\x89PNG but nothing that decodes");
    }
    f.close();
    const size_t before = DAXClientMapManager::instance()->cachedMaps().size();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QSignalSpy added(m_page.get(), &GisMapWidget::mapAdded);
    // Skips the dialog and hands name and file straight to the page, which makes the checks before
    // it sends anything.
    m_page->slotMapSelectFinished(name, file);
    // Refused at once, nothing sent.
    QCOMPARE(added.size(), 1);
    QCOMPARE(added.first().at(0).toInt(), 0);
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 0);
    QCOMPARE(DAXClientMapManager::instance()->cachedMaps().size(), before);
    // Exactly one message: neither silence nor a second complaint about the same attempt.
    QCOMPARE(messages().size(), 1);
    if (!message.isEmpty())
        QCOMPARE(messages().first(), AppLanguageTr::translate(message));
}

// Adds an area, then moves its parent, in four steps: a new child, a move below its own child
// (refused by the page), a move refused by the server, and a move that is taken. Codes hold the
// path from the root, so moving an area means giving new codes to everything below it.
void tst_GisMapWidget::gisAreaMovesWithItsMaps()
{
    QVERIFY(open(QStringLiteral("admin")));
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonEdit")), Qt::LeftButton);
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    clickTreeItem(QStringLiteral("001001"));
    QVERIFY(shown.size() == 1 || shown.wait(10000));
    auto *name = m_page->findChild<QLineEdit *>(QStringLiteral("lineEditGisMapName"));
    auto *save = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSave"));
    auto *chooser = m_page->findChild<ZNComboBoxWithTree *>(QStringLiteral("comboBoxMapTree"));
    QSignalSpy saved(m_page.get(), &GisMapWidget::gisNodeSaved);

    // A new area below the Harbour Area.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonAddGisMapNode")), Qt::LeftButton);
    // While the form is open the tree is locked, so that the area being edited cannot change under
    // it.
    QVERIFY(!m_page->mapTree()->isEnabled());
    QCOMPARE(chooser->currentText(), QStringLiteral("Harbour Area"));
    // A blank is refused in the field itself.
    name->setText(QStringLiteral("Dock A"));
    QTest::mouseClick(save, Qt::LeftButton);
    // A refused name is cleared from the field and the placeholder shows in its place, so the user
    // can type over it straight away.
    QVERIFY(name->text().isEmpty());
    QVERIFY(!name->placeholderText().isEmpty());
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 0);
    name->setText(QStringLiteral("Dock"));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    // takeFirst() also removes the answer from the spy, so each later check reads the answer to
    // its own save.
    QCOMPARE(saved.takeFirst().at(0).toBool(), true);
    QVERIFY(m_page->mapTree()->isEnabled());
    TelvarLocalMap dock;
    for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps())
        if (m.get_map_name() == "Dock")
            dock = m;
    // The parent's "001001" followed by "001" for its first child.
    QCOMPARE(dock.get_local_map_code(), std::string("001001001"));
    QCOMPARE(dock.get_parent_map_id(), 6);

    // Picks a parent as a click in the drop-down would: makes the row current in the pop-up tree,
    // then has the box take it over as its choice.
    auto chooseParent = [&](const QString &code) {
        ZNTreeView *popup = chooser->treeView();
        popup->setCurrentIndex(popup->indexOfUid(code));
        chooser->showTreeCurrent();
    };
    // Reads an area's code from the manager at the time of the call, so that it can be asked
    // before and after each save.
    auto codeOf = [](int id) {
        TelvarLocalMap m;
        DAXClientMapManager::instance()->getMapById(id, m);
        return m.get_local_map_code();
    };
    // The Harbour Area below its own Dock: refused, nothing sent.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonSetting")), Qt::LeftButton);
    QCOMPARE(name->text(), QStringLiteral("Harbour Area"));
    name->setText(QStringLiteral("Harbour"));
    // The chosen code begins with the area's own "001001", which marks it as lying below the area.
    // Moving there would cut the branch off from the root.
    chooseParent(QStringLiteral("001001001"));
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY(messages().contains(AppLanguageTr::translate(QStringLiteral("TK_CannotSelectYourSelf"))));
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 0);
    QCOMPARE(codeOf(6), std::string("001001"));

    // Below the Riverside Area, with the move itself refused: nothing below
    // it is re-coded, and the list is read again.
    chooseParent(QStringLiteral("001002"));
    // Refuses one map change with error -12. The area is sent before its children, so this hits
    // the area itself, and the Dock must then keep its code.
    m_fixture->sim().injectFault({"TelvarModifyMapRequestMessage", SimFault::ErrorCode, -12, 1});
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.takeFirst().at(0).toBool(), false);
    QCOMPARE(codeOf(6), std::string("001001"));
    QCOMPARE(codeOf(dock.get_id()), std::string("001001001"));
    // Taken: the area first, then its Dock under the new code.
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.takeFirst().at(0).toBool(), true);
    const std::string moved = codeOf(6);
    // The new code is that of the Riverside Area plus three digits. Which three depends on what
    // lies there already, so only the length is checked: 6 and 3 make 9.
    QCOMPARE(moved.substr(0, 6), std::string("001002"));
    QCOMPARE(moved.size(), size_t(9));
    // The child keeps its last three digits under the new path: with the area at "001002001", the
    // Dock becomes "001002001001".
    QCOMPARE(codeOf(dock.get_id()), moved + "001");
    QVERIFY(m_page->mapTree()->treeView()->indexOfUid(QString::fromStdString(moved + "001")).isValid());
}

void tst_GisMapWidget::openFromTheMonitoringScreen_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("map editor") << "admin" << true;
    QTest::newRow("operator") << "operator" << false;
}

void tst_GisMapWidget::openFromTheMonitoringScreen()
{
    QFETCH(QString, user);
    QFETCH(bool, dialog);
    // The second argument marks the page as opened from the monitoring screen, which for someone
    // who may edit starts edit mode with the dialog for a new map.
    QVERIFY(open(user, true));
    QCOMPARE(m_page->addMapDialog()->isVisible(), dialog);
    QCOMPARE(m_page->editMode(), dialog ? 1 : 0);
    // Once: a later show opens nothing.
    m_page->addMapDialog()->close();
    m_page->hide();
    m_page->show();
    // Repeats what open() did on the first show. The flag has been used up by then, so the dialog
    // stays closed.
    m_page->doAfterWidgetShow();
    QVERIFY(!m_page->addMapDialog()->isVisible());
}

// The channel must be placed on a map. If that map is already current, it returns early, because
// choosing the current item again sends no mapShown and the wait would run out.
void tst_GisMapWidget::showMapOf(const TelvarChannel &channel)
{
    TelvarLocalMap map;
    QVERIFY(DAXClientMapManager::instance()->getMapById(channel.get_map_id(), map));
    if (m_page->currentMapId() == map.get_id())
        return;
    QSignalSpy shown(m_page.get(), &GisMapWidget::mapShown);
    clickTreeItem(QString::fromStdString(map.get_local_map_code()));
    QVERIFY(shown.count() > 0 || shown.wait(10000));
    QVERIFY(m_page->canvas()->ipcItems().contains(channel.get_id()));
}

// Finds a demo camera by its device's name, so that cases do not depend on ids. With no such
// device, or one without channels, an empty channel comes back; callers check that its id is above
// 0.
TelvarChannel tst_GisMapWidget::channelOfDevice(const std::string &name) const
{
    // The first channel of the device of that name.
    for (const auto &[device, list] : SessionDevices::getCurUserChannels()) {
        const TelvarDevice *d = SessionDevices::getDevicesById(device);
        if (d && d->get_device_name() == name && !list.empty())
            return list.front();
    }
    return TelvarChannel();
}

// Needs the camera's own icon to be drawn, as on a picture map, since there would be nothing to
// hit otherwise. The point is mapped after the view has been centred, for the same reason as with
// hot spots.
void tst_GisMapWidget::doubleClickCamera(int channelId)
{
    GisMapGraphWidget *canvas = m_page->canvas();
    GisMapItemIpc *camera = canvas->ipcItems().value(channelId);
    QVERIFY(camera && camera->iconShown());
    const QPointF centre = camera->centre();
    canvas->centerOn(centre);
    QTest::mouseDClick(canvas->viewport(), Qt::LeftButton, {}, canvas->mapFromScene(centre));
}

void tst_GisMapWidget::filterHidesOfflineCamerasAndSurvivesARestart()
{
    QVERIFY(open(QStringLiteral("admin")));
    TelvarChannel offline;
    // Takes the first placed channel whose state is not 1, the value for online; the check on the
    // id found so far keeps later matches from replacing it.
    for (const auto &[device, list] : SessionDevices::getCurUserChannels())
        for (const TelvarChannel &c : list)
            if (c.get_map_id() > 0 && c.get_channel_state() != 1 && offline.get_id() <= 0)
                offline = c;
    QVERIFY2(offline.get_id() > 0, "the demo places an offline camera");
    showMapOf(offline);
    GisMapGraphWidget *canvas = m_page->canvas();
    QCOMPARE(canvas->ipcItems().value(offline.get_id())->showState().mode == 2, false);
    // The tool bar's filter button opens the panel; unticking offline hides the camera.
    QTest::mouseClick(m_page->functionTool()->findChild<QPushButton *>(QStringLiteral("pushButtonResources")),
                      Qt::LeftButton);
    ResourcesSettingDialog *panel = m_page->filterPanel();
    QVERIFY(panel->isVisible());
    auto *box = panel->findChild<QCheckBox *>(QStringLiteral("checkBoxOffline"));
    QVERIFY(box->isChecked());
    box->click();
    // Mode 2 is the hidden one. The camera's item stays in the canvas's list, so it can be shown
    // again without loading the map.
    QCOMPARE(canvas->ipcItems().value(offline.get_id())->showState().mode, 2);
    // Map alarms off: no alarm button, the list closed.
    QVERIFY(m_page->alarmButton()->isVisible());
    panel->findChild<QCheckBox *>(QStringLiteral("checkBoxAlarm"))->click();
    QVERIFY(!m_page->alarmButton()->isVisible());
    QVERIFY(!m_page->alarmList()->isVisible());
    // Kept whole, the user's own, and read by the next page.
    QFile file(ResourcesSettingDialog::configPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    // In this file -1 means unticked and 0 ticked, and the boxes have been written as they were
    // clicked, without a save button.
    QVERIFY2(text.contains(QLatin1String("offline=-1")) && text.contains(QLatin1String("mapAlarm=-1")), qPrintable(text));
    // Only the forbidden bits are masked out and compared with none: no reading by group or
    // others, no writing by others.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // The old page is gone before the new one is made, so the settings can only have come through
    // the file.
    m_page.reset();
    QVERIFY(open(QStringLiteral("admin")));
    showMapOf(offline);
    QVERIFY(!m_page->filterPanel()->findChild<QCheckBox *>(QStringLiteral("checkBoxOffline"))->isChecked());
    QCOMPARE(m_page->canvas()->ipcItems().value(offline.get_id())->showState().mode, 2);
    QVERIFY(!m_page->alarmButton()->isVisibleTo(m_page.get()));
}

void tst_GisMapWidget::filterFileDefaultsAndTheProgramCopy()
{
    QVERIFY(m_fixture->signIn(QStringLiteral("admin")));
    // No page is needed here, only the panel, but the session's devices have to be loaded for its
    // list of types.
    QVERIFY(QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000));
    std::vector<NODE> nodes;
    DeviceTreeNodes::getDeviceTypeNodeList(nodes);
    QStringList known;
    // Types 2 and 5 get no place in the written list, so they are left out of the expected one.
    for (const NODE &n : nodes)
        if (n.id != 2 && n.id != 5)
            known << QString::number(n.id);
    QVERIFY(known.size() > 3);
    {
        // No file anywhere: the defaults are written at once, every box ticked.
        ResourcesSettingDialog panel;
        QFile file(ResourcesSettingDialog::configPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        for (const char *flag : {"mapAlarm=0", "showArea=0", "offline=0", "online=0"})
            QVERIFY2(text.contains(QLatin1String(flag)), qPrintable(text));
        // The ids are joined by bars in the order of the node list: 1, 3 and 4 would read 1|3|4.
        QVERIFY2(text.contains(QStringLiteral("typeList=") + known.join(QLatin1Char('|'))), qPrintable(text));
        QVERIFY(!panel.typeBoxes().isEmpty());
        for (QCheckBox *box : panel.typeBoxes())
            QVERIFY(box->isChecked());
    }
    // A copy beside the program is the default while the user has none; the
    // first change is written to the user's own file, never to the copy.
    QFile::remove(ResourcesSettingDialog::configPath());
    // Leaves the offline key out on purpose. A missing key falls back to its default, so offline
    // cameras are still shown while online ones are not.
    const QByteArray copy("[config]\nonline=-1\ntypeList=1\n");
    QFile program(ResourcesSettingDialog::programDefaultPath());
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.write(copy);
    program.close();
    ResourcesSettingDialog panel;
    QVERIFY(!panel.filter().showOnline);
    QVERIFY(panel.filter().showOffline);
    QCOMPARE(panel.filter().channelTypes, QList<int>{1});
    // Reading the program's copy writes nothing; the user's own file appears with the first
    // change.
    QVERIFY(!QFileInfo::exists(ResourcesSettingDialog::configPath()));
    QSignalSpy changed(&panel, &ResourcesSettingDialog::checkStateChanged);
    panel.findChild<QCheckBox *>(QStringLiteral("checkBoxOnline"))->click();
    QCOMPARE(changed.count(), 1);
    // The signal carries the complete new filter, so a receiver has no need to ask the panel.
    QVERIFY(changed.first().at(0).value<MapResourcesFilter>().showOnline);
    QVERIFY(QFileInfo::exists(ResourcesSettingDialog::configPath()));
    QVERIFY(program.open(QIODevice::ReadOnly));
    // Byte for byte as written, after a change has been saved elsewhere.
    QCOMPARE(program.readAll(), copy);
}

void tst_GisMapWidget::alarmButtonIsNamed()
{
    // The alarm button over the canvas names its list in the user's
    // language, and shows the alarm bell, not a camera group's badge.
    QVERIFY(open(QStringLiteral("admin")));
    QPushButton *button = m_page->alarmButton();
    QCOMPARE(button->toolTip(), QStringLiteral("Real-time alarms"));
    const QImage bell(QStringLiteral(":/images/home/charts/map/map_alarm.png"));
    QVERIFY(!bell.isNull());
    QCOMPARE(button->size(), bell.size());
    QCOMPARE(button->iconSize(), bell.size());
    // Both images are brought to the same pixel format first, because images that look alike but
    // differ in format may not compare equal.
    QCOMPARE(button->icon().pixmap(bell.size()).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             bell.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    m_page->retranslateUi();
    // Looked up while Chinese is set. The button is compared after the switch back, which works
    // because its text changes only in retranslateUi().
    const QString chinese = AppLanguageTr::translate("TK_RealtimeAlarm");
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCOMPARE(button->toolTip(), chinese);
    // Guards against a missing translation, with which the check above would pass on the English
    // text.
    QVERIFY(chinese != QLatin1String("Real-time alarms"));
    m_page->retranslateUi();
}

void tst_GisMapWidget::alarmListCapsNumbersAndClears()
{
    QVERIFY(m_fixture->signIn(QStringLiteral("admin")));
    QVERIFY(QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000));
    const TelvarChannel camera = channelOfDevice("Gate Entrance");
    QVERIFY(camera.get_id() > 0);
    const TelvarDevice *device = SessionDevices::getDevicesById(camera.get_device_id());
    QVERIFY(device);
    // A bare parent for the list. It is declared first and so destroyed last; the other way round,
    // the parent would delete a child that lives on the stack.
    QWidget host;
    AlarmPopDialog list(&host);
    TelvarAlarmMessage alarm;
    alarm.alarm_type_code = 1;
    alarm.alarm_time = "2020-02-20 08:15:30";
    alarm.uid = camera.get_channel_uid();
    // The flag says what the uid belongs to: true for a channel, false for a device. Numbers count
    // up from 1 and the newest row is on top, so row 0 has number 100 and row 99 number 1.
    for (int i = 0; i < 100; ++i)
        list.addAlarmMessage(alarm, true);
    QCOMPARE(list.rowCount(), 100);
    QCOMPARE(list.row(0)->getAlarmInfo().m_nNumber, 100);
    QCOMPARE(list.row(99)->getAlarmInfo().m_nNumber, 1);
    // The 101st goes on top; number 1 leaves.
    alarm.uid = device->get_device_uid();
    list.addAlarmMessage(alarm, false);
    QCOMPARE(list.rowCount(), 100);
    QCOMPARE(list.row(0)->getAlarmInfo().m_nNumber, 101);
    // The list holds 100 rows at most: with 101 on top, the lowest row is number 101 - 99 = 2.
    QCOMPARE(list.row(99)->getAlarmInfo().m_nNumber, 2);
    // What the row shows: the device's name, the time of day, the type's
    // name, no play button for a device's alarm.
    AlarmUnitWidget *top = list.row(0);
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("labelDevName"))->text(),
             QString::fromStdString(device->get_device_name()));
    // The text keeps the blank that stood between date and time.
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("labelTime"))->text(), QStringLiteral(" 08:15:30"));
    QCOMPARE(top->findChild<QLabel *>(QStringLiteral("labelNumber"))->text(), QStringLiteral("101"));
    QVERIFY(!top->findChild<QLabel *>(QStringLiteral("labelAlarmType"))->text().isEmpty());
    QVERIFY(!top->findChild<QPushButton *>(QStringLiteral("pushButtonPlay"))->isVisibleTo(top));
    QVERIFY(list.row(1)->findChild<QPushButton *>(QStringLiteral("pushButtonPlay"))->isVisibleTo(list.row(1)));
    QCOMPARE(list.row(1)->getAlarmInfo().m_strAlarmTime, QStringLiteral("2020-02-20 08:15:30"));
    // Unknown uids add nothing.
    alarm.uid = "no-such-channel";
    list.addAlarmMessage(alarm, true);
    list.addAlarmMessage(alarm, false);
    // The top row still has number 101: a uid that cannot be found takes no number and makes no
    // row, whether looked up as a channel or as a device.
    QCOMPARE(list.row(0)->getAlarmInfo().m_nNumber, 101);
    QTest::mouseClick(list.findChild<QPushButton *>(QStringLiteral("pushButtonClear")), Qt::LeftButton);
    QCOMPARE(list.rowCount(), 0);
    alarm.uid = camera.get_channel_uid();
    list.addAlarmMessage(alarm, true);
    // Clearing also sets the numbering back, so the next alarm is number 1 and not 102.
    QCOMPARE(list.row(0)->getAlarmInfo().m_nNumber, 1);
}

void tst_GisMapWidget::hiddenAlarmListMakesItsRowsWhenShown()
{
    // A thousand alarms a second reach a list nobody looks at: it keeps
    // them and makes no row until it shows, then shows them all.
    QVERIFY(m_fixture->signIn(QStringLiteral("admin")));
    QVERIFY(QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000));
    const TelvarChannel camera = channelOfDevice("Gate Entrance");
    QVERIFY(camera.get_id() > 0);
    QWidget host;
    host.resize(600, 400);
    // The parent is on screen, so the list is hidden through its own state and not because its
    // window is.
    host.show();
    AlarmPopDialog list(&host);
    TelvarAlarmMessage alarm;
    alarm.alarm_type_code = 1;
    alarm.alarm_time = "2020-02-20 08:15:30";
    alarm.uid = camera.get_channel_uid();
    for (int i = 0; i < 30; ++i)
        list.addAlarmMessage(alarm, true);
    QCOMPARE(list.rowCount(), 30);
    QVERIFY(!list.isVisible());
    // rowCount() counts the alarms held, list()->count() the rows really made. Only the second
    // stays at 0 while hidden, which saves building widgets for alarms that may be pushed out
    // before anyone looks.
    QCOMPARE(list.list()->count(), 0);
    list.setShow(true);
    QCOMPARE(list.list()->count(), 30);
    // Reads the number from the label in the first row's widget, and gives an empty text while
    // that row has none.
    const auto topNumber = [&list] {
        auto *top = static_cast<AlarmUnitWidget *>(list.list()->itemWidget(list.list()->item(0)));
        return top ? top->findChild<QLabel *>(QStringLiteral("labelNumber"))->text() : QString();
    };
    QCOMPARE(topNumber(), QStringLiteral("30"));
    // Shown, a new alarm goes on top.
    list.addAlarmMessage(alarm, true);
    // The row for a new alarm may be made a little later even while the list shows, so this check
    // is repeated until it holds.
    QTRY_COMPARE(list.list()->count(), 31);
    QTRY_COMPARE(topNumber(), QStringLiteral("31"));
}

void tst_GisMapWidget::alarmListTakesTheMapsAlarmsAndPlaysThem()
{
    // A row gets its player from the registry. This registers the video pop-up's class for that
    // service, and the entry is withdrawn at the end so that later cases run without it.
    ServiceRegistry::instance().provide<AlarmClipPlayer>(
            [](QWidget *parent) -> AlarmClipPlayer * { return new FormAlarmVideoWidget(parent); });
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    GisMapGraphWidget *canvas = m_page->canvas();
    const int channelId = canvas->ipcItems().firstKey();
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    QVERIFY(channel);
    TelvarChannel elsewhere;
    // Finds a channel that is not on the map now shown; the check on the id keeps the first one.
    for (const auto &[device, list] : SessionDevices::getCurUserChannels())
        for (const TelvarChannel &c : list)
            if (!canvas->ipcItems().contains(c.get_id()) && elsewhere.get_id() <= 0)
                elsewhere = c;
    QVERIFY(elsewhere.get_id() > 0);
    // Sent before the alarm of the shown camera. Alarms arrive in order, so once the second has
    // its row the first has been passed over, and a count of 1 proves it left none.
    pushAlarm(elsewhere);
    pushAlarm(*channel);
    AlarmPopDialog *list = m_page->alarmList();
    QTRY_COMPARE(list->rowCount(), 1);
    QCOMPARE(list->row(0)->getAlarmInfo().m_strUid, QString::fromStdString(channel->get_channel_uid()));
    // The canvas's alarm button shows the list below itself.
    QTest::mouseClick(m_page->alarmButton(), Qt::LeftButton);
    QVERIFY(list->isVisible());
    QVERIFY(list->geometry().top() > m_page->alarmButton()->geometry().bottom());
    // Play opens the live video of the alarm's channel after its wait.
    QTest::mouseClick(list->row(0)->findChild<QPushButton *>(QStringLiteral("pushButtonPlay")), Qt::LeftButton);
    auto *player = qobject_cast<FormAlarmVideoWidget *>(list->row(0)->clipPlayer());
    QVERIFY(player);
    QVERIFY(player->isVisible());
    // Opening shows the player first and asks for the video after a delay, so a state in between
    // can be seen: visible, start pending, not yet playing.
    QVERIFY(player->isStartPending());
    QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying(), 15000);
    QCOMPARE(player->playingChannelUid(), QString::fromStdString(channel->get_channel_uid()));
    player->slot_close();
    QVERIFY(!player->isPlaying());
    QTest::mouseClick(m_page->alarmButton(), Qt::LeftButton);
    QVERIFY(!list->isVisible());
    ServiceRegistry::instance().withdraw<AlarmClipPlayer>();
}

void tst_GisMapWidget::cameraPlaysLiveThenTheLastTenMinutes()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    const int channelId = m_page->canvas()->ipcItems().firstKey();
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    FormAlarmVideoWidget *popup = m_page->videoPopup();
    QSignalSpy play(popup, &FormAlarmVideoWidget::playWndVideo);
    doubleClickCamera(channelId);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("labelTitle"))->text(),
             QString::fromStdString(channel->get_channel_name()));
    // Live first, asked after the wait; the live bar with talk.
    QCOMPARE(play.count(), 0);
    QVERIFY(play.wait(5000));
    QCOMPARE(play.first().at(1).toInt(), channelId);
    // The third argument tells the kind of video: 32 for live, 16 for the recording further down.
    QCOMPARE(play.first().at(2).toInt(), 32);
    QVERIFY(popup->findChild<QPushButton *>(QStringLiteral("pushButtonTalk"))->isVisibleTo(popup));
    QVERIFY(!popup->findChild<CustomSlider *>(QStringLiteral("horizontalSliderProgress"))->isVisibleTo(popup));
    QTRY_VERIFY_WITH_TIMEOUT(popup->player()->getPlayVideoSubWin(1)->isPlaying(), 15000);
    // The selector's playback: the ten minutes before the switch.
    const QDateTime before = QDateTime::currentDateTime();
    popup->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(play.wait(5000));
    const QList<QVariant> args = play.last();
    QCOMPARE(args.at(2).toInt(), 16);
    // Arguments three and four both hold the start of the window, argument five its end.
    QCOMPARE(args.at(3).toString(), args.at(4).toString());
    const QDateTime end = QDateTime::fromString(args.at(5).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Compared in whole seconds, as the texts carry no milliseconds and would otherwise seem to
    // lie before the first reading.
    QVERIFY(end.toSecsSinceEpoch() >= before.toSecsSinceEpoch() && end.toSecsSinceEpoch() <= after.toSecsSinceEpoch());
    // 600 seconds back: an end at 10:20:30 gives a start at 10:10:30, and the total reads
    // 00:10:00.
    QCOMPARE(QDateTime::fromString(args.at(3).toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss")), end.addSecs(-600));
    QCOMPARE(popup->findChild<QLabel *>(QStringLiteral("labelTotalTime"))->text(), QStringLiteral("00:10:00"));
    QVERIFY(!popup->findChild<QPushButton *>(QStringLiteral("pushButtonTalk"))->isVisibleTo(popup));
    // Speeds stop at their ends.
    auto *up = popup->findChild<QPushButton *>(QStringLiteral("pushButtonSpeedUp"));
    auto *speed = popup->findChild<QLabel *>(QStringLiteral("labelSpeed"));
    auto *download = popup->findChild<QPushButton *>(QStringLiteral("pushButtonDownloadVideo"));
    // The buttons come on only once the recording plays, and a click on a disabled button does
    // nothing.
    QTRY_VERIFY_WITH_TIMEOUT(download->isEnabled() && up->isEnabled(), 15000);
    QSignalSpy speeds(popup, &FormAlarmVideoWidget::speedPlay);
    // Four clicks but three changes: 1x to 2x, 4x and 8x. The button is then disabled, so the
    // fourth click sends nothing.
    for (int i = 0; i < 4; ++i)
        up->click();
    QCOMPARE(speed->text(), QStringLiteral("8x"));
    QVERIFY(!up->isEnabled());
    QCOMPARE(speeds.count(), 3);
    popup->findChild<QPushButton *>(QStringLiteral("pushButtonSpeedDown"))->click();
    QCOMPARE(speed->text(), QStringLiteral("4x"));
    QVERIFY(up->isEnabled());
    // A seek on the bar asks the player for that second of the window.
    QSignalSpy seek(popup, &FormAlarmVideoWidget::locateTime);
    auto *slider = popup->findChild<CustomSlider *>(QStringLiteral("horizontalSliderProgress"));
    // Position 120.5 on the bar is cut to 120 whole seconds and added to the start of the window.
    // The seek also sets the speed back to 1x.
    emit slider->sliderClicked(120.5f);
    QCOMPARE(seek.count(), 1);
    QCOMPARE(seek.first().at(1).value<unsigned long>(), popup->windowStart() + 120);
    QCOMPARE(speed->text(), QStringLiteral("1x"));
    // The download goes to the page's links, which hand it to the downloads.
    PageDescriptor descriptor;
    // Collects the description that the maps register for their page, and its link function then
    // joins this page to a set of links as the main window would. The download can be followed
    // from the pop-up's button to the outgoing signal that way.
    registerMapPages([&](PageDescriptor d) { descriptor = std::move(d); });
    PageLinks links;
    descriptor.link(m_page.get(), &links);
    QSignalSpy span(&links, &PageLinks::downloadSpan);
    QTRY_VERIFY_WITH_TIMEOUT(download->isEnabled(), 15000);
    download->click();
    QCOMPARE(span.count(), 1);
    QCOMPARE(span.first().at(0).toString(), QString::fromStdString(channel->get_channel_uid()));
    // The span handed on is the very window that was asked for, taken from the recorded arguments
    // and not computed again.
    QCOMPARE(span.first().at(1).toString(), args.at(3).toString());
    QCOMPARE(span.first().at(2).toString(), args.at(5).toString());
    QVERIFY(!popup->isVisible());
    QVERIFY(!popup->player()->getPlayVideoSubWin(1)->isPlaying());
}

void tst_GisMapWidget::hidingThePopupStopsItsPlayers()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    const int channelId = m_page->canvas()->ipcItems().firstKey();
    FormAlarmVideoWidget *popup = m_page->videoPopup();
    doubleClickCamera(channelId);
    QTRY_VERIFY_WITH_TIMEOUT(popup->player()->getPlayVideoSubWin(1)->isPlaying(), 15000);
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QVERIFY(!popup->player()->getPlayVideoSubWin(1)->isPlaying());
    // Closed during its wait, the pop-up asks nothing.
    QSignalSpy play(popup, &FormAlarmVideoWidget::playWndVideo);
    doubleClickCamera(channelId);
    QVERIFY(popup->isStartPending());
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QVERIFY(!popup->isStartPending());
    // Waits three times the start delay and expects the wait to fail, as nothing may be asked
    // after the close.
    QVERIFY(!play.wait(FormAlarmVideoWidget::kStartDelayMs * 3));
    // A channel nobody has closes it and plays nothing.
    QVERIFY(!popup->startVideo(32, QStringLiteral("no-such-channel"), QString(), QString(), true));
    QVERIFY(!popup->isVisible());
    QVERIFY(!popup->isStartPending());
}

void tst_GisMapWidget::domeTurnsFromItsPopup()
{
    QVERIFY(open(QStringLiteral("admin")));
    const TelvarChannel dome = channelOfDevice("Main Hall Stage");
    QVERIFY(dome.get_id() > 0);
    FormAlarmVideoWidget *popup = m_page->videoPopup();
    auto *ptz = popup->findChild<QPushButton *>(QStringLiteral("pushButtonPtz"));
    // Opened by uid without going to the dome's map, since only steering is of interest here.
    QVERIFY(popup->startVideo(32, QString::fromStdString(dome.get_channel_uid()), QString(), QString(), false));
    // The PTZ button is not there from the start, so its appearance is awaited before it is
    // clicked.
    QTRY_VERIFY_WITH_TIMEOUT(ptz->isVisible(), 15000);
    ptz->click();
    QVERIFY(popup->isPtzUsed());
    auto *window = qobject_cast<GisMapLiveVideoSubWin *>(popup->player()->getPlayVideoSubWin(1));
    QVERIFY(window);
    QVERIFY(window->ptzUsed());
    // Reads the movements that the simulator has recorded for this camera, copied out while the
    // tables are at hand. With no record yet, an untouched state is read.
    const auto movesOf = [&] {
        SimPtzState s;
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const SimPtzState *stored =
                        store.table<SimPtzState>(simcollection::kPtzState).find(dome.get_id()))
                s = *stored;
        });
        return s.get_moves();
    };
    // The count before the press, so that a movement left by an earlier case cannot be taken for
    // this one.
    const size_t before = movesOf().size();
    // A press on the left of the picture turns it left, the release stops it.
    const QPoint left(window->width() / 10, window->height() / 2);
    QTest::mousePress(window, Qt::LeftButton, {}, left);
    // The count is tested first, which keeps back() from being called on an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(movesOf().size() > before && movesOf().back().get_action() == int(PtzLeft), 10000);
    QTest::mouseRelease(window, Qt::LeftButton, {}, left);
    // Every turn has a stop action of its own; the dome would go on turning without it.
    QTRY_VERIFY_WITH_TIMEOUT(movesOf().back().get_action() == int(PtzLeftStop), 10000);
    // The recording is not steered: playback hides PTZ.
    popup->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(1);
    // Switching to the recording takes the button away and also ends steering that was switched
    // on.
    QVERIFY(!ptz->isVisibleTo(popup));
    QVERIFY(!popup->isPtzUsed());
    popup->close();
}

// Makes the main() that runs the cases. The class is declared in this source file, so its
// meta-object code is included right below. The cases defined after it run as well, since what
// counts is their place among the class's slots.
QTEST_MAIN(tst_GisMapWidget)
#include "tst_gismapwidget.moc"

void tst_GisMapWidget::videoWindowsBesideTheMap()
{
    QVERIFY(open(QStringLiteral("admin")));
    // A picture map, where every camera shows its own icon.
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    QVERIFY(m_page->canvas()->ipcItems().size() >= 2);
    const int channelId = m_page->canvas()->ipcItems().firstKey();
    // The second key of the ordered map of cameras, so a camera different from the first.
    const int otherId = (++m_page->canvas()->ipcItems().cbegin()).key();
    VideoSubWinFactory *factory = m_page->videoWindows()->factory();
    GisMapGraphWidget *canvas = m_page->canvas();
    // The head's six-cell button: the map over two rows and columns, five windows.
    auto *six = m_page->findChild<QPushButton *>(QStringLiteral("mapLayout3"));
    QVERIFY(six && six->isVisible());
    QTest::mouseClick(six, Qt::LeftButton);
    QVERIFY(six->isChecked());
    QCOMPARE(m_page->getCurLayoutMode(), QStringLiteral("3"));
    // The map takes the place of window 1, so the video windows are numbered from 2.
    QCOMPARE(factory->splitWindows(), (QList<int>{2, 3, 4, 5, 6}));
    QTRY_VERIFY(factory->getVideoSubWin(6)->isVisible());
    // Two columns of three leave the map about 67 percent of the width, so under three quarters.
    QVERIFY(canvas->width() < m_page->mapContainer()->width() * 3 / 4);
    QRect window2;
    QVERIFY(factory->getSubWinRealPosition(2, window2));
    // QRect's right edge is its last pixel, so one more is where the neighbour starts: map and
    // window touch without gap or overlap.
    QCOMPARE(canvas->geometry().right() + 1, window2.left());
    // A camera opened on the map plays live in the selected window, not the pop-up.
    doubleClickCamera(channelId);
    QTRY_COMPARE(factory->getChannelId(2), channelId);
    QTRY_VERIFY_WITH_TIMEOUT(factory->getVideoSubWin(2)->getPlayVideoSubWin(1)->isPlaying(), 15000);
    QVERIFY(!m_page->videoPopup()->isVisible());
    // Each pair is a channel and the window it plays in; empty windows are not listed.
    QCOMPARE(m_page->getCurrLayoutList(), (QVector<QPair<int, int>>{{channelId, 2}}));
    // Opening the camera may have drawn the line already. It is removed so that the press alone
    // has to bring it back.
    m_page->videoWindows()->clearLine();
    // Pressed, it is joined to window 2 at the middle of that window's left edge.
    QPointF camera;
    QVERIFY(canvas->getDeviceViewPos(channelId, camera));
    QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, camera.toPoint());
    QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, camera.toPoint());
    QVERIFY(m_page->videoWindows()->isLineShown());
    // The line's end is given in the canvas's coordinates and the window's rectangle in those of
    // the container, so the canvas's position is added before they are compared.
    QCOMPARE(m_page->videoWindows()->lineEnd() + canvas->pos(),
             QPoint(window2.x(), window2.y() + window2.height() / 2));
    QCOMPARE(m_page->videoWindows()->lineStart(), camera);
    // The line goes off by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->videoWindows()->isLineShown(), MapVideoWindows::kLineMs + 2000);
    // Window 5 clicked is the selected one: the next camera opened plays there.
    QTest::mouseClick(factory->getVideoSubWin(5)->getPlayVideoSubWin(1), Qt::LeftButton);
    // A click on the picture selects the window that holds it, which decides where the next camera
    // goes.
    QCOMPARE(factory->getSelectWinID(), 5);
    doubleClickCamera(otherId);
    QTRY_COMPARE(factory->getChannelId(5), otherId);
    QCOMPARE(factory->getChannelId(2), channelId);
    // The device tree's stop closes that camera's window only.
    emit m_page->deviceTree()->stopPlay({channelId});
    QTRY_COMPARE(factory->getChannelId(2), 0);
    QCOMPARE(factory->getChannelId(5), otherId);
    // The map alone again: the windows stop and hide, the map takes the room.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("mapLayout1")), Qt::LeftButton);
    QVERIFY(!six->isChecked());
    QVERIFY(factory->splitWindows().isEmpty());
    QVERIFY(m_page->getCurrLayoutList().isEmpty());
    QTRY_COMPARE(factory->getChannelId(5), 0);
    QVERIFY(!factory->getVideoSubWin(5)->isVisible());
    // The canvas fills the container again from corner to corner.
    QCOMPARE(canvas->geometry(), QRect(QPoint(0, 0), m_page->mapContainer()->size()));
    // And a camera opened shows the pop-up.
    doubleClickCamera(channelId);
    QTRY_VERIFY(m_page->videoPopup()->isVisible());
}

void tst_GisMapWidget::fourCellsAreAColumnRightOfTheMap()
{
    QVERIFY(open(QStringLiteral("admin")));
    doubleClickHotSpot(1);
    doubleClickHotSpot(2);
    QVERIFY(!m_page->canvas()->ipcItems().isEmpty());
    const int channelId = m_page->canvas()->ipcItems().firstKey();
    VideoSubWinFactory *factory = m_page->videoWindows()->factory();
    const QSize whole = m_page->mapContainer()->size();
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("mapLayout2")), Qt::LeftButton);
    // Button 2 stands for layout mode 9. Button number and mode are different things, and the mode
    // is what gets saved.
    QCOMPARE(m_page->getCurLayoutMode(), QStringLiteral("9"));
    // The map keeps the whole height on the left; the three windows share
    // the column to its right, top to bottom.
    const QRect map = m_page->canvas()->geometry();
    QCOMPARE(map.topLeft(), QPoint(0, 0));
    QCOMPARE(map.height(), whole.height());
    QVERIFY(map.width() > whole.width() / 2);
    QCOMPARE(factory->splitWindows(), (QList<int>{2, 3, 4}));
    // Runs down the column: each window has to begin where the one above ended, and after the last
    // the sum has to be the full height. Heights may differ by a pixel when three does not divide
    // the height, as with 200, 200 and 201 for 601.
    int top = 0;
    for (int window = 2; window <= 4; ++window) {
        QRect cell;
        QVERIFY(factory->getSubWinRealPosition(window, cell));
        QCOMPARE(cell.left(), map.right() + 1);
        QCOMPARE(cell.right(), whole.width() - 1);
        QCOMPARE(cell.top(), top);
        QVERIFY(qAbs(cell.height() - whole.height() / 3) <= 1);
        QTRY_VERIFY(factory->getVideoSubWin(window)->isVisible());
        top = cell.bottom() + 1;
    }
    QCOMPARE(top, whole.height());
    QRect outside;
    // Window 5 is not part of this split, so no position is given for it.
    QVERIFY(!factory->getSubWinRealPosition(5, outside));
    QVERIFY(!factory->getVideoSubWin(5)->isVisible());
    // The lowest window clicked, then a camera opened on the map: the line
    // to that window meets it at the side facing the map.
    QTest::mouseClick(factory->getVideoSubWin(4)->getPlayVideoSubWin(1), Qt::LeftButton);
    doubleClickCamera(channelId);
    QTRY_COMPARE(factory->getChannelId(4), channelId);
    // Calls the slot behind a press on a camera, as only the line is of interest here.
    m_page->slotIpcButtonPress(channelId);
    QVERIFY(m_page->videoWindows()->isLineShown());
    QRect lowest;
    QVERIFY(factory->getSubWinRealPosition(4, lowest));
    QCOMPARE(m_page->videoWindows()->lineEnd(), QPoint(map.right() + 1, lowest.y() + lowest.height() / 2));
    // A window resized with its container keeps the split.
    m_page->resize(m_page->width() - 90, m_page->height() - 60);
    QTRY_VERIFY(m_page->mapContainer()->size() != whole);
    QVERIFY(factory->getSubWinRealPosition(4, lowest));
    QCOMPARE(lowest.bottom(), m_page->mapContainer()->height() - 1);
    // The video goes on in its window through the resize.
    QCOMPARE(factory->getChannelId(4), channelId);
}

void tst_GisMapWidget::savedLayoutIsAppliedOnce()
{
    QVERIFY(m_fixture->signIn(QStringLiteral("admin")));
    QVERIFY(QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000));
    // Any channel of the user will do, as a window can play one that is on no map shown.
    const int channelId = SessionDevices::curUserChannels().begin()->second.front().get_id();
    // The entry a restored tab of page 7 leaves.
    PREVIEWCONFIGPARAM saved;
    saved.uuid = QStringLiteral("-2");
    saved.layoutId = QStringLiteral("-1");
    saved.layoutMode = QStringLiteral("9");
    // One video: this channel in window 3, the middle one of the column that mode 9 makes.
    saved.layoutInfo = {{channelId, 3}};
    saved.functionId = FunctionElectronicMap;
    // Stored for tab 0 before the page exists, because the page looks for it on its first show.
    SavedPreviews::set(FunctionElectronicMap, 0, saved);
    QVERIFY(open(QStringLiteral("admin")));
    QCOMPARE(m_page->videoWindows()->mode(), 9);
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("mapLayout2"))->isChecked());
    QTRY_COMPARE(m_page->videoWindows()->factory()->getChannelId(3), channelId);
    // Taken once: its texts emptied, its list and page kept.
    const PREVIEWCONFIGPARAM left = SavedPreviews::get(FunctionElectronicMap, 0);
    QVERIFY(left.layoutId.isEmpty() && left.layoutMode.isEmpty() && left.uuid.isEmpty());
    QCOMPARE(left.layoutInfo, saved.layoutInfo);
    QCOMPARE(left.functionId, int(FunctionElectronicMap));
    // A later show of the same page takes no entry, even a new one.
    saved.layoutMode = QStringLiteral("3");
    // A complete new entry with another mode, so that a page which looked again would visibly
    // change to mode 3.
    SavedPreviews::set(FunctionElectronicMap, 0, saved);
    m_page->hide();
    m_page->show();
    m_page->doAfterWidgetShow();
    QCOMPARE(m_page->videoWindows()->mode(), 9);
    // The new entry is still whole, which shows it was not even read and emptied.
    QCOMPARE(SavedPreviews::get(FunctionElectronicMap, 0).layoutMode, QStringLiteral("3"));
}

void tst_GisMapWidget::windowBesideTheMapSteersATurningCamera()
{
    QVERIFY(open(QStringLiteral("admin")));
    const TelvarChannel dome = channelOfDevice("Main Hall Stage");
    const TelvarChannel fixed = channelOfDevice("Gate Entrance");
    QVERIFY(dome.get_id() > 0 && fixed.get_id() > 0);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("mapLayout2")), Qt::LeftButton);
    VideoSubWinFactory *factory = m_page->videoWindows()->factory();
    // The selected window, kept for the whole case. Dome and fixed camera play in it one after the
    // other, so the button is seen to come and go in the same place.
    FormPlayer *window = factory->getVideoSubWin(factory->getSelectWinID());
    QTRY_VERIFY(window->isVisible());
    auto *ptz = window->findChild<QPushButton *>(QStringLiteral("pushButtonPtz"));
    QVERIFY2(ptz, "a window beside the map has a PTZ button");
    QVERIFY(!ptz->isVisible());
    // The dome played from the device tree: its window offers PTZ, in the
    // picture's top right corner.
    emit m_page->deviceTree()->doubleClickedPlay(dome.get_id());
    QTRY_COMPARE(factory->getChannelId(factory->getSelectWinID()), dome.get_id());
    QTRY_VERIFY_WITH_TIMEOUT(ptz->isVisible(), 15000);
    // The whole button has to lie inside the window, and its middle in the upper right quarter.
    QVERIFY(window->rect().contains(ptz->geometry()));
    QVERIFY(ptz->geometry().center().x() > window->width() / 2);
    QVERIFY(ptz->geometry().center().y() < window->height() / 2);
    QTest::mouseClick(ptz, Qt::LeftButton);
    auto *picture = qobject_cast<GisMapLiveVideoSubWin *>(window->getPlayVideoSubWin(1));
    QVERIFY(picture);
    QVERIFY(picture->ptzUsed());
    // Asks the simulator what the camera was told to do, so the check covers the whole way from
    // the mouse to the server.
    const auto movesOf = [&] {
        SimPtzState s;
        m_fixture->sim().runTables([&](SimTables &store) {
            if (const SimPtzState *stored = store.table<SimPtzState>(simcollection::kPtzState).find(dome.get_id()))
                s = *stored;
        });
        return s.get_moves();
    };
    const size_t before = movesOf().size();
    // A press on the right of the picture turns it right, the release stops it.
    const QPoint right(picture->width() * 9 / 10, picture->height() / 2);
    QTest::mousePress(picture, Qt::LeftButton, {}, right);
    QTRY_VERIFY_WITH_TIMEOUT(movesOf().size() > before && movesOf().back().get_action() == int(PtzRight), 10000);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, right);
    QTRY_VERIFY_WITH_TIMEOUT(movesOf().back().get_action() == int(PtzRightStop), 10000);
    // A fixed camera in the same window offers none, and the mouse steers nothing.
    emit m_page->deviceTree()->doubleClickedPlay(fixed.get_id());
    QTRY_COMPARE(factory->getChannelId(factory->getSelectWinID()), fixed.get_id());
    QVERIFY(!ptz->isVisible());
    // Steering switched on for the dome must not carry over: the button is hidden and released as
    // well.
    QVERIFY(!ptz->isChecked());
    QVERIFY(!qobject_cast<GisMapLiveVideoSubWin *>(window->getPlayVideoSubWin(1))->ptzUsed());
}

void tst_GisMapWidget::longNamesFitTheDeviceTree()
{
    QVERIFY(open(QStringLiteral("admin")));
    // The tool box opens on the map tree, and the row widths below mean something only while the
    // device tree is laid out on screen.
    m_page->toolBox()->setCurrentPage(ZNToolBox::DevicePage);
    ZNTreeView *tree = m_page->deviceTree()->treeView();
    QTRY_VERIFY(tree->isVisible() && tree->viewport()->width() > 0);
    // A channel of the tree whose name is far wider than the side column.
    NODE channel;
    // Takes a channel without a tool tip of its own, so that the tip checked at the end can only
    // come from the name.
    for (const NODE &node : m_page->deviceTree()->getDevicesNodes())
        if ((node.type == NodeTypeChannel || node.type == NodeTypeCamera) && node.toolTip.isEmpty()) {
            channel = node;
            break;
        }
    QVERIFY(!channel.uid.isEmpty());
    const QString name = QStringLiteral("Harbour North Quay Gate Entrance Camera Seen From The Old Customs House");
    const QModelIndex index = tree->indexOfUid(channel.uid);
    QVERIFY(index.isValid());
    // Changes the text in the tree's model only; nothing is sent to the server.
    QVERIFY(tree->itemModel()->setData(index, name, Qt::EditRole));
    // A row inside a closed branch has no rectangle, so all branches are opened before it is
    // measured.
    tree->expandAll();
    // Makes sure the name really is too long for this column in the font in use; otherwise the
    // checks below would pass without testing anything.
    QVERIFY(tree->fontMetrics().horizontalAdvance(name) > tree->viewport()->width());
    // Its row ends within the tree, no scroll bar beneath it, and its tool
    // tip tells the whole name.
    QTRY_VERIFY(tree->visualRect(index).right() < tree->viewport()->width());
    QVERIFY(!tree->horizontalScrollBar()->isVisible());
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), name);
}
