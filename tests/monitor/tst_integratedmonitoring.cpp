// Page 45 as a user meets it on the demo: the GIS root with the tool box's
// map and device trees, the head bar hidden and editing for map editors
// only, a camera's click playing in the pop-up or in a video window of the
// split, the line from a camera to its window, alarms blinking until
// clicked, the three links, the view kept for the next page of the run and
// the saved split applied once.

#include "monitor/monitorlayoutkeeper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwinfactory.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/model/mappendingedits.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/functiontoolwidget.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/tree/gismaptreeview.h"
#include "video/kit/formalarmvideowidget.h"
#include "map/mappages.h"
#include "message/orgamessages.h"
#include "monitor/integratedmonitoringmainwin.h"
#include "monitor/integratedmonitoringmapwidget.h"
#include "monitor/panels/hourpersoncarstatistic.h"
#include "monitor/realtimealarmstatistic.h"
#include "monitor/widgetalarmitem.h"
#include "message/alarmmessages.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "tests/support/contextmenu.h"
#include "tests/support/messagedialog.h"
#include "map/kit/model/monitorsplit.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/textfit.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCharts/QAbstractSeries>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtWidgets/QGraphicsTextItem>
#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

#include <memory>

struct AnchorCase
{
    int mode;
    int window;
    QRect rect;
    QPoint anchor;
};
Q_DECLARE_METATYPE(AnchorCase)

namespace {

// The page in the main window maximised on a 1600 x 900 screen, and in the
// smallest main window (1280 x 720), where the panels are narrowest.
void addPageSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1600 x 900") << QSize(1600, 816);
    QTest::newRow("1280 x 720") << QSize(1280, 636);
}

} // namespace

class tst_IntegratedMonitoring : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void splitCells_data();
    void splitCells();
    void windowAnchors_data();
    void windowAnchors();
    void opensOnTheGisRoot();
    void emptyPlatformShowsItsOwnNoMapState();
    void panelTextsShowWhole_data();
    void panelTextsShowWhole();
    void camerasStandClearOfThePanels_data();
    void camerasStandClearOfThePanels();
    void camerasStayClearWhenThePageShrinks();
    void hourLabelsShowWhole_data();
    void hourLabelsShowWhole();
    void alarmArrowsTakeTheirClicks_data();
    void alarmArrowsTakeTheirClicks();
    void editingFollowsTheRight_data();
    void editingFollowsTheRight();
    void cameraClickPlaysInThePopupOrAWindow();
    void alarmBlinksUntilClicked();
    void alarmRowShowsItsCamerasMap_data();
    void alarmRowShowsItsCamerasMap();
    void fullScreenOfTheMapArea();
    void links_data();
    void links();
    void viewComesBackInANewPage();
    void savedSplitIsAppliedOnce();
    void cameraTakenOffStopsItsVideo();
    // Last: a success deletes one of the demo's maps.
    void deletedMapStopsItsVideos_data();
    void deletedMapStopsItsVideos();

private:
    bool open(const QString &user, const QSize &size = QSize(1400, 900));
    NODE unplacedCamera() const;
    void dropOnCanvas(const NODE &node, const QPoint &at);
    bool showMap(int mapId);
    // What is wrong with the shown plan of that map: a camera's icon or
    // name outside the map or under a panel, a name shortened; and when
    // whole, the plan itself outside the map or under a panel.
    QStringList planFaults(int mapId, bool whole);
    int placedCamera() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<IntegratedMonitoringMainWin> m_page;
};

void tst_IntegratedMonitoring::initTestCase()
{
    provideMapTreePage();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_IntegratedMonitoring::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_IntegratedMonitoring::cleanup()
{
    m_page.reset();
    MonitorLayoutKeeper::setMonitorConfigParam(PREVIEWCONFIGPARAM());
    SavedPreviews::set(FunctionElectronicMap, 0, PREVIEWCONFIGPARAM());
    QDir(MapUtil::getLocalMapDir()).removeRecursively();
    QFile::remove(ResourcesSettingDialog::configPath());
}

bool tst_IntegratedMonitoring::open(const QString &user, const QSize &size)
{
    if (!m_fixture->signIn(user))
        return false;
    if (!QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000))
        return false;
    m_page = std::make_unique<IntegratedMonitoringMainWin>();
    m_page->resize(size);
    QSignalSpy shown(m_page.get(), &MapPageWidget::mapShown);
    m_page->show();
    m_page->doAfterWidgetShow();
    return shown.wait(10000);
}

NODE tst_IntegratedMonitoring::unplacedCamera() const
{
    for (const NODE &node : m_page->deviceTree()->getDevicesNodes()) {
        if (node.type != NodeTypeCamera)
            continue;
        const TelvarChannel *c = SessionDevices::getChannelById(node.id);
        if (c && c->get_map_id() == 0)
            return node;
    }
    return NODE();
}

void tst_IntegratedMonitoring::dropOnCanvas(const NODE &node, const QPoint &at)
{
    QMimeData mime;
    mime.setColorData(QVariantList{QVariant::fromValue(node)});
    GisMapGraphWidget *canvas = m_page->canvas();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas->viewport(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas->viewport(), &drop);
}

bool tst_IntegratedMonitoring::showMap(int mapId)
{
    // Picked in the map tree, as a user does.
    TelvarLocalMap map;
    if (!DAXClientMapManager::instance()->getMapById(mapId, map))
        return false;
    ZNTreeView *tree = m_page->mapTree()->treeView();
    const QModelIndex index = tree->indexOfUid(QString::fromStdString(map.get_local_map_code()));
    if (!index.isValid())
        return false;
    tree->scrollTo(index);
    QSignalSpy shown(m_page.get(), &MapPageWidget::mapShown);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    return QTest::qWaitFor([&] { return !shown.isEmpty() && shown.last().at(0).toInt() == mapId; }, 10000);
}

int tst_IntegratedMonitoring::placedCamera() const
{
    const auto &items = m_page->canvas()->ipcItems();
    return items.isEmpty() ? 0 : items.firstKey();
}

void tst_IntegratedMonitoring::splitCells_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("windows");
    QTest::newRow("map alone") << 0 << QList<int>{};
    QTest::newRow("four") << 9 << QList<int>{2, 3, 4};
    QTest::newRow("six") << 3 << QList<int>{2, 3, 4, 5, 6};
}

void tst_IntegratedMonitoring::splitCells()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, windows);
    const QRect whole(0, 0, 900, 600);
    QMap<int, QRect> cells;
    VideoSubWinFactory::splitForm(mode, whole, cells);
    if (windows.isEmpty()) {
        QVERIFY(cells.isEmpty());
        return;
    }
    // The map's cell is the first; the cells tile the whole area.
    QCOMPARE(cells.firstKey(), 1);
    int area = 0;
    for (const QRect &r : qAsConst(cells)) {
        QVERIFY(whole.contains(r));
        area += r.width() * r.height();
    }
    QCOMPARE(area, whole.width() * whole.height());
    cells.remove(1);
    QCOMPARE(cells.keys(), windows);
}

void tst_IntegratedMonitoring::windowAnchors_data()
{
    QTest::addColumn<AnchorCase>("c");
    const QRect r(600, 200, 301, 199);
    QTest::newRow("map alone: corner") << AnchorCase{0, 2, r, QPoint(600, 200)};
    QTest::newRow("four: left edge middle") << AnchorCase{9, 3, r, QPoint(600, 299)};
    QTest::newRow("six, window 2: left edge middle") << AnchorCase{3, 2, r, QPoint(600, 299)};
    QTest::newRow("six, window 3: left edge middle") << AnchorCase{3, 3, r, QPoint(600, 299)};
    QTest::newRow("six, window 4: top edge middle") << AnchorCase{3, 4, r, QPoint(750, 200)};
    QTest::newRow("six, window 5: top edge middle") << AnchorCase{3, 5, r, QPoint(750, 200)};
    QTest::newRow("six, window 6: corner") << AnchorCase{3, 6, r, QPoint(600, 200)};
}

void tst_IntegratedMonitoring::windowAnchors()
{
    QFETCH(AnchorCase, c);
    QCOMPARE(MonitorSplit::windowAnchor(c.mode, c.window, c.rect), c.anchor);
}

void tst_IntegratedMonitoring::opensOnTheGisRoot()
{
    QVERIFY(open(QStringLiteral("admin")));
    QCOMPARE(m_page->mapTree()->getOperatorMap(false).get_local_map_code(), std::string("001"));
    QVERIFY(!m_page->canvas()->isPictureMap());
    QVERIFY(qobject_cast<IntegratedMonitoringMapWidget *>(m_page->canvas()));
    // The tool box holds the map tree and the device tree.
    QCOMPARE(m_page->toolBox()->getMapTreeView(), static_cast<QWidget *>(m_page->mapTree()));
    QVERIFY(m_page->deviceTree());
    // The demo's placed cameras stand on it.
    QVERIFY(!m_page->canvas()->ipcItems().isEmpty());
    QVERIFY(!m_page->getMapChannels().isEmpty());
    // The head bar is hidden, the panels' cells are there.
    QVERIFY(!m_page->findChild<QWidget *>(QStringLiteral("widget"))->isVisible());
    for (const char *cell : {"widgetRangeStatistics", "widgetSnapStatistics", "widgetDayStatistics",
                             "widgetHourPersonCarStatistics", "widgetAttendanceStatistics",
                             "widgetPersonSnapStatistics", "widgetRealTimeAlarmStatistics"})
        QVERIFY2(m_page->canvas()->findChild<QWidget *>(QLatin1String(cell)), cell);
    QCOMPARE(m_page->layoutMode(), 0);
    QVERIFY(m_page->windowRects().isEmpty());
    QCOMPARE(m_page->canvas()->geometry(), QRect(QPoint(0, 0), m_page->mapContainer()->size()));
    // The tools stand inside the map, the tool bar 6 px from the top right.
    const QRect inside(QPoint(0, 0), m_page->canvas()->size());
    qDebug() << inside << m_page->zoomTool()->geometry() << m_page->canvas()->viewport()->geometry();
    QVERIFY(inside.contains(m_page->zoomTool()->geometry()));
    QCOMPARE(m_page->functionTool()->geometry().topRight(), QPoint(inside.width() - 7, 6));
    QVERIFY(!m_page->scaleBar()->isVisible());
}

void tst_IntegratedMonitoring::editingFollowsTheRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("taken");
    QTest::newRow("editor in edit mode") << QStringLiteral("admin") << true << true;
    QTest::newRow("editor outside edit mode") << QStringLiteral("admin") << false << false;
    QTest::newRow("operator") << QStringLiteral("operator") << true << false;
}

void tst_IntegratedMonitoring::emptyPlatformShowsItsOwnNoMapState()
{
    // A platform without maps: the administrator meets a large see-through
    // button over the no-map picture, and the page, whose head is hidden,
    // stays out of the edit mode. Under the pointer the button shows its
    // picture and the ground is lit; leaving puts both back.
    SimFixture empty;
    QVERIFY2(empty.start(), qPrintable(empty.error()));
    QVERIFY(empty.signIn(QStringLiteral("admin")));
    m_page = std::make_unique<IntegratedMonitoringMainWin>();
    m_page->resize(1400, 900);
    m_page->show();
    m_page->doAfterWidgetShow();
    auto *first = m_page->findChild<GisAddFirstMapWidget *>();
    QVERIFY(first);
    QTRY_VERIFY(first->isVisible());
    QVERIFY(m_page->noMapLabel()->isVisible());
    QCOMPARE(first->size(), QSize(400, 400));
    QVERIFY(m_page->canEditMaps());
    QCOMPARE(m_page->editMode(), 0);
    QVERIFY(!m_page->mapTree()->isMenuEnabled());
    QVERIFY(!first->button()->styleSheet().contains(QLatin1String(".png")));
    const QImage ground = m_page->noMapLabel()->pixmap()->toImage();
    QVERIFY(!ground.isNull());

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(first, &enter);
    QVERIFY(first->button()->styleSheet().contains(QLatin1String("addMap.png")));
    const QImage lit = m_page->noMapLabel()->pixmap()->toImage();
    QCOMPARE(lit.size(), ground.size());
    QVERIFY(lit != ground);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(first, &leave);
    QVERIFY(!first->button()->styleSheet().contains(QLatin1String(".png")));
    QVERIFY(m_page->noMapLabel()->pixmap()->toImage() == ground);
    m_page.reset();
}

void tst_IntegratedMonitoring::panelTextsShowWhole_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("English") << QLocale::English;
    QTest::newRow("Chinese") << QLocale::Chinese;
}

void tst_IntegratedMonitoring::panelTextsShowWhole()
{
    // The panels over the map show their titles, counters and captions
    // whole in either language (the selectors cut theirs with a tool tip),
    // in the page of the main window maximised on a 1600 x 900 screen and in
    // that of the smallest main window too.
    QFETCH(QLocale::Language, language);
    KelvaneTest::useLanguage(language);
    QVERIFY(open(QStringLiteral("admin")));
    IntegratedMonitoringMapWidget *view = m_page->mapView();
    QStringList cut;
    for (const QSize &size : {QSize(1400, 900), QSize(1600, 816), QSize(1280, 636)}) {
        m_page->resize(size);
        QTRY_COMPARE(view->size(), m_page->mapContainer()->size());
        QCoreApplication::sendPostedEvents();
        for (QWidget *panel : {view->rangeStatisticsWidget, view->snapStatistics, view->dayStatisticChart,
                               view->hourPersonCarStatistic, view->realTimeAlarmStatistic, view->personSnapStatistic,
                               view->comprehensiveAttendance}) {
            if (!panel || !panel->isVisible())
                continue;
            for (const QLabel *label : panel->findChildren<QLabel *>()) {
                if (!label->isVisible() || label->text().isEmpty() || label->textFormat() == Qt::RichText
                    || label->objectName() == QLatin1String("labelSelect"))
                    continue;
                // A caption that breaks its words needs its lines' height.
                if (label->wordWrap() ? label->heightForWidth(label->contentsRect().width()) > label->contentsRect().height()
                                      : KelvaneTest::labelOverflow(label) > 0)
                    cut << QStringLiteral("%1 x %2: %3/%4 \"%5\" %6")
                                   .arg(size.width()).arg(size.height())
                                   .arg(panel->objectName(), label->objectName(), label->text())
                                   .arg(KelvaneTest::labelOverflow(label));
            }
        }
    }
    KelvaneTest::useLanguage(QLocale::English);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_IntegratedMonitoring::editingFollowsTheRight()
{
    QFETCH(QString, user);
    QFETCH(bool, editMode);
    QFETCH(bool, taken);
    QVERIFY(open(user));
    if (editMode)
        m_page->setEditMode(1);
    QCOMPARE(m_page->editMode(), editMode && m_page->canEditMaps() ? 1 : 0);
    QCOMPARE(m_page->mapTree()->isMenuEnabled(), taken);
    const NODE camera = unplacedCamera();
    QVERIFY(camera.id > 0);
    const int before = m_page->canvas()->ipcItems().size();
    dropOnCanvas(camera, QPoint(500, 400));
    QCOMPARE(m_page->canvas()->ipcItems().contains(camera.id), taken);
    QCOMPARE(m_page->pendingEdits()->hasPending(), taken);
    QCOMPARE(m_page->canvas()->ipcItems().size(), before + (taken ? 1 : 0));
    m_page->setEditMode(0);
}

void tst_IntegratedMonitoring::camerasStandClearOfThePanels_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<int>>("wholePlans");
    // The page's size in the main window maximised on a 1600 x 900 screen,
    // and in the smallest main window (1280 x 720), whose map between the
    // panels is too narrow for the harbour's and the campus's plans with
    // their cameras' names: those two take the whole map there.
    QTest::newRow("1600 x 900") << QSize(1600, 816) << QList<int>{2, 3, 4};
    QTest::newRow("1280 x 720") << QSize(1280, 636) << QList<int>{4};
}

void tst_IntegratedMonitoring::camerasStandClearOfThePanels()
{
    // Each site's plan as the page first shows it: every camera's icon and
    // its whole name stand inside the map and clear of the panels over it,
    // and so does the whole picture, with the names drawn in it, where the
    // map between the panels has room for it.
    QFETCH(QSize, size);
    QFETCH(QList<int>, wholePlans);
    QVERIFY(open(QStringLiteral("admin"), size));
    QStringList wrong;
    for (const int mapId : {2, 3, 4}) {
        QVERIFY(showMap(mapId));
        wrong << planFaults(mapId, wholePlans.contains(mapId));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

// A picture map shown in a larger page, the main window then restored to
// the smallest: the plan is fitted again to the map between the panels, its
// cameras and their names clear of them.
void tst_IntegratedMonitoring::camerasStayClearWhenThePageShrinks()
{
    QVERIFY(open(QStringLiteral("admin"), QSize(1280, 716)));
    QVERIFY(showMap(2));
    QVERIFY2(planFaults(2, false).isEmpty(), qPrintable(planFaults(2, false).join(QStringLiteral("; "))));
    m_page->resize(1280, 636);
    QTRY_VERIFY2_WITH_TIMEOUT(planFaults(2, false).isEmpty(), qPrintable(planFaults(2, false).join(QStringLiteral("; "))),
                              5000);
}

QStringList tst_IntegratedMonitoring::planFaults(int mapId, bool whole)
{
    GisMapGraphWidget *canvas = m_page->canvas();
    IntegratedMonitoringMapWidget *view = m_page->mapView();
    QList<QWidget *> panels;
    for (QWidget *panel : {view->rangeStatisticsWidget, view->snapStatistics, view->dayStatisticChart,
                           view->hourPersonCarStatistic, view->realTimeAlarmStatistic, view->personSnapStatistic,
                           view->comprehensiveAttendance})
        if (panel && panel->isVisible())
            panels << panel;
    if (panels.size() < 5)
        return {QStringLiteral("%1 panels shown").arg(panels.size())};
    // In the view's own coordinates, as its panels stand.
    const auto shownAt = [&](const QRectF &scene) {
        return canvas->mapFromScene(scene).boundingRect().translated(canvas->viewport()->pos());
    };
    const QRect inside = canvas->viewport()->geometry();
    QStringList wrong;
    if (!canvas->isPictureMap() || canvas->ipcItems().isEmpty())
        return {QStringLiteral("map %1 shows no plan with cameras").arg(mapId)};
    // Rounded out to whole pixels when mapped: one pixel in.
    const QRect plan = shownAt(canvas->scene()->sceneRect()).adjusted(1, 1, -1, -1);
    if (whole && !inside.contains(plan))
        wrong << QStringLiteral("the plan of map %1 outside the map").arg(mapId);
    for (QWidget *panel : whole ? panels : QList<QWidget *>())
        if (panel->geometry().intersects(plan))
            wrong << QStringLiteral("the plan of map %1 under %2").arg(mapId).arg(panel->objectName());
    // The names are fitted before the cameras are drawn.
    canvas->viewport()->repaint();
    for (GisMapItemIpc *camera : canvas->ipcItems()) {
        if (!camera->iconShown() || !camera->labelShown())
            wrong << QStringLiteral("%1 without its icon or name").arg(camera->name());
        const QRect icon = shownAt(QRectF(camera->centre() - QPointF(24, 24), QSizeF(48, 48)));
        const QRect name = shownAt(camera->labelRect());
        if (camera->shownName() != camera->name())
            wrong << QStringLiteral("%1 shown as \"%2\"").arg(camera->name(), camera->shownName());
        if (!inside.contains(icon) || !inside.contains(name))
            wrong << QStringLiteral("%1 outside the map").arg(camera->name());
        for (QWidget *panel : panels)
            if (panel->geometry().intersects(icon) || panel->geometry().intersects(name))
                wrong << QStringLiteral("%1 under %2").arg(camera->name(), panel->objectName());
    }
    return wrong;
}

void tst_IntegratedMonitoring::hourLabelsShowWhole_data()
{
    addPageSizes();
}

void tst_IntegratedMonitoring::hourLabelsShowWhole()
{
    // The hours under the 24-hour chart read whole ("..." none), apart,
    // each under its own bars, in order through the whole day at one step.
    QFETCH(QSize, size);
    QVERIFY(open(QStringLiteral("admin"), size));
    auto *hours = qobject_cast<HourPersonCarStatistic *>(m_page->mapView()->hourPersonCarStatistic);
    QVERIFY(hours);
    QTRY_VERIFY_WITH_TIMEOUT(hours->hourChartView() && hours->hourChartView()->isVisible(), 10000);
    QtCharts::QChartView *view = hours->hourChartView();
    QtCharts::QChart *chart = view->chart();
    const auto faults = [&] {
        const QRectF plot = chart->plotArea();
        QList<const QGraphicsTextItem *> shown;
        for (const QGraphicsItem *item : view->scene()->items()) {
            const auto *text = dynamic_cast<const QGraphicsTextItem *>(item);
            // The hours: under the plot, right of the counts, not the legend's.
            if (!text || !text->isVisible() || text->toPlainText().isEmpty() || chart->legend()->isAncestorOf(text))
                continue;
            const QRectF at = text->sceneBoundingRect();
            if (at.center().y() > plot.bottom() && at.center().x() > plot.left())
                shown << text;
        }
        std::sort(shown.begin(), shown.end(), [](const QGraphicsTextItem *a, const QGraphicsTextItem *b) {
            return a->sceneBoundingRect().left() < b->sceneBoundingRect().left();
        });
        QStringList wrong;
        QList<int> read;
        for (int i = 0; i < shown.size(); ++i) {
            const QString text = shown[i]->toPlainText();
            const QRectF at = shown[i]->sceneBoundingRect();
            bool number = false;
            const int hour = text.toInt(&number);
            if (!number) {
                wrong << QStringLiteral("\"%1\"").arg(text);
                continue;
            }
            read << hour;
            const qreal bars = chart->mapToPosition(QPointF(hour, 0), chart->series().first()).x();
            if (bars < at.left() || bars > at.right())
                wrong << QStringLiteral("%1 not under its bars").arg(text);
            if (!view->sceneRect().contains(at))
                wrong << QStringLiteral("%1 outside the chart").arg(text);
            if (i > 0 && shown[i - 1]->sceneBoundingRect().intersects(at))
                wrong << QStringLiteral("%1 over %2").arg(text, shown[i - 1]->toPlainText());
        }
        const int step = read.size() > 1 ? read[1] - read[0] : 0;
        bool even = step > 0 && read.first() == 0 && read.last() + step >= 24;
        for (int i = 1; i < read.size(); ++i)
            even = even && read[i] - read[i - 1] == step;
        if (read.size() < 4 || !even) {
            QStringList texts;
            for (const int hour : read)
                texts << QString::number(hour);
            wrong << QStringLiteral("hours read: %1").arg(texts.join(QLatin1Char(' ')));
        }
        return wrong.join(QStringLiteral("; "));
    };
    QString found;
    // The chart lays its axes out after the page's size settles.
    QTRY_VERIFY2_WITH_TIMEOUT((found = faults()).isEmpty(), qPrintable(found), 3000);
}

void tst_IntegratedMonitoring::alarmArrowsTakeTheirClicks_data()
{
    addPageSizes();
}

void tst_IntegratedMonitoring::alarmArrowsTakeTheirClicks()
{
    // The zoom strip (with the percentage of a plan) stands clear of the
    // panels, and a click on the arrow of each real-time alarm row the
    // panel shows reaches that row.
    QFETCH(QSize, size);
    QVERIFY(open(QStringLiteral("admin"), size));
    QVERIFY(showMap(4));
    auto *panel = qobject_cast<RealTimeAlarmStatistic *>(m_page->mapView()->realTimeAlarmStatistic);
    QVERIFY(panel && panel->isVisible());
    IntegratedMonitoringMapWidget *view = m_page->mapView();
    QStringList wrong;
    QVERIFY(m_page->zoomTool()->isVisible());
    for (QWidget *over : {view->rangeStatisticsWidget, view->snapStatistics, view->dayStatisticChart,
                          view->hourPersonCarStatistic, view->realTimeAlarmStatistic, view->personSnapStatistic,
                          view->comprehensiveAttendance})
        if (over && over->isVisible() && over->geometry().intersects(m_page->zoomTool()->geometry()))
            wrong << QStringLiteral("the zoom strip over %1").arg(over->objectName());
    QStringList uids;
    for (const auto &device : SessionDevices::curUserChannels())
        for (const TelvarChannel &c : device.second)
            if (c.get_id() > 0 && uids.size() < 8)
                uids << QString::fromStdString(c.get_channel_uid());
    QVERIFY(!uids.isEmpty());
    // More alarms than the panel has room for, each of a second of its own
    // (the client takes an alarm it has seen once, so each run has its own).
    static int run = 0;
    const int first = 8 * run++;
    for (int i = first; i < first + 8; ++i) {
        TelvarAlarmMessage alarm;
        alarm.uid = uids.at(i % uids.size()).toStdString();
        alarm.alarm_type_code = 1;
        alarm.alarm_time = QStringLiteral("2026-12-29 10:00:%1").arg(i, 2, 10, QLatin1Char('0')).toStdString();
        TelvarAlarmNotifyMessage notice;
        notice.set_alarm(alarm);
        notice.alarms.push_back(alarm);
        m_fixture->sim().notify(notice);
    }
    QTRY_COMPARE(panel->newAlarmCount(), 8);
    panel->slotRefreshTimeOut();
    QTRY_VERIFY(panel->rows().size() >= 4);
    // Laid out, one under the other.
    const auto apart = [panel] {
        for (const WidgetAlarmItem *a : panel->rows())
            for (const WidgetAlarmItem *b : panel->rows())
                if (a != b && a->geometry().intersects(b->geometry()))
                    return false;
        return true;
    };
    QTRY_VERIFY(apart());
    const QWidget *list = panel->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->viewport();
    QSignalSpy clicked(m_page->mapView(), &IntegratedMonitoringMapWidget::alarmClicked);
    int shown = 0;
    for (WidgetAlarmItem *row : panel->rows()) {
        const QPoint arrow = row->arrowRect().center();
        if (!row->isVisible() || !list->rect().contains(row->mapTo(list, arrow)))
            continue;
        ++shown;
        const QPoint onPage = row->mapTo(m_page.get(), arrow);
        QWidget *target = m_page->childAt(onPage);
        QVERIFY(target);
        const int before = clicked.size();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(m_page.get(), onPage));
        if (clicked.size() != before + 1
            || clicked.last().at(0).value<TelvarAlarmMessage>().get_uid() != row->alarmMessage().get_uid())
            wrong << QStringLiteral("the arrow of %1 taken by %2")
                             .arg(QString::fromStdString(row->alarmMessage().get_uid()), target->metaObject()->className());
    }
    QVERIFY(shown >= 1);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

void tst_IntegratedMonitoring::cameraClickPlaysInThePopupOrAWindow()
{
    QVERIFY(open(QStringLiteral("admin")));
    const int channelId = placedCamera();
    QVERIFY(channelId > 0);
    // The map alone: the pop-up plays it.
    m_page->slotIpcButtonClicked(channelId);
    QTRY_VERIFY(m_page->videoPopup()->isVisible());
    m_page->videoPopup()->hide();
    // Four cells: the selected window plays it, and the saved list names it.
    m_page->on_mapLayout2_clicked();
    QCOMPARE(m_page->windowRects().keys(), (QList<int>{2, 3, 4}));
    QVERIFY(m_page->windowPlayer(2)->isVisible());
    QVERIFY(m_page->canvas()->width() < m_page->mapContainer()->width());
    m_page->slotIpcButtonClicked(channelId);
    QTRY_COMPARE(m_page->windowChannel(2), channelId);
    QVERIFY(!m_page->videoPopup()->isVisible());
    QCOMPARE(m_page->getCurLayoutMode(), QStringLiteral("9"));
    QCOMPARE(m_page->getCurrLayoutList(), (QVector<QPair<int, int>>{{channelId, 2}}));
    // A press on the camera draws the line to the middle of its window's left edge.
    m_page->slotIpcButtonPress(channelId);
    QVERIFY(m_page->isLineDrawn());
    const QRect window = m_page->windowRects().value(2);
    QCOMPARE(m_page->lineEnd(), QPoint(window.x(), window.y() + window.height() / 2));
    m_page->slotClearDrawLine();
    QVERIFY(!m_page->isLineDrawn());
    // Back to the map alone: the windows stop and leave the list.
    m_page->on_mapLayout1_clicked();
    QVERIFY(m_page->getCurrLayoutList().isEmpty());
    QVERIFY(!m_page->windowPlayer(2)->isVisible());
}

void tst_IntegratedMonitoring::alarmBlinksUntilClicked()
{
    QVERIFY(open(QStringLiteral("admin")));
    const auto &items = m_page->canvas()->ipcItems();
    QVERIFY(items.size() > 1);
    const int lit = items.firstKey();
    const int other = items.lastKey();
    const TelvarChannel *channel = SessionDevices::getChannelById(lit);
    QVERIFY(channel);
    TelvarAlarmMessage alarm;
    alarm.uid = channel->get_channel_uid();
    alarm.alarm_type_code = 1;
    alarm.alarm_time = "2024-05-15 10:20:30";
    alarm.channel_id = lit;
    TelvarAlarmNotifyMessage notice;
    notice.set_alarm(alarm);
    notice.alarms.push_back(alarm);
    m_fixture->sim().notify(notice);
    QTRY_VERIFY(items.value(lit)->isBlinking());
    QVERIFY(!items.value(other)->isBlinking());
    m_page->slotIpcButtonClicked(lit);
    QVERIFY(!items.value(lit)->isBlinking());
}

void tst_IntegratedMonitoring::alarmRowShowsItsCamerasMap_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("a camera on a picture map") << true;
    QTest::newRow("a channel nobody has") << false;
}

// A row of the real-time alarm panel pressed: the page, not the panel or the
// view, shows the map the alarm's camera stands on, or says it is on none.
void tst_IntegratedMonitoring::alarmRowShowsItsCamerasMap()
{
    QFETCH(bool, known);
    QVERIFY(open(QStringLiteral("admin")));
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    TelvarChannel camera;
    for (const TelvarLocalMap &m : maps) {
        if (m.get_local_map_type() != TelvarLocalMap::kPictureMap || camera.get_id() > 0)
            continue;
        std::map<int, TelvarChannel> channels;
        DAXClientMapManager::getChannelsByMapId(m.get_id(), channels);
        for (const auto &[id, c] : channels)
            if (c.get_map_id() == m.get_id() && camera.get_id() <= 0)
                camera = c;
    }
    QVERIFY(camera.get_id() > 0);
    const int rootMap = m_page->mapTree()->getOperatorMap(false).get_id();
    QVERIFY(rootMap != camera.get_map_id());
    TelvarAlarmMessage alarm;
    alarm.set_uid(known ? camera.get_channel_uid() : std::string("no-such-channel"));
    auto *panel = qobject_cast<RealTimeAlarmStatistic *>(m_page->mapView()->realTimeAlarmStatistic);
    QVERIFY(panel);
    QSignalSpy shown(m_page.get(), &MapPageWidget::mapShown);
    emit panel->sig_AlarmMessageClicked(alarm);
    QStringList messages;
    for (auto *box : m_page->mapView()->findChildren<ZNMessageBoxFlowDownWidget *>())
        messages << box->text();
    if (known) {
        QTRY_COMPARE(m_page->mapTree()->getOperatorMap(false).get_id(), camera.get_map_id());
        QTRY_VERIFY_WITH_TIMEOUT(m_page->canvas()->isPictureMap(), 10000);
        QTRY_VERIFY(m_page->getMapChannels().contains(camera.get_id()));
        QVERIFY(!messages.contains(AppLanguageTr::translate(QStringLiteral("TK_DevNotOnMap"))));
    } else {
        QCOMPARE(m_page->mapTree()->getOperatorMap(false).get_id(), rootMap);
        QVERIFY(messages.contains(AppLanguageTr::translate(QStringLiteral("TK_DevNotOnMap"))));
    }
}

void tst_IntegratedMonitoring::fullScreenOfTheMapArea()
{
    QVERIFY(open(QStringLiteral("admin")));
    auto *view = qobject_cast<IntegratedMonitoringMapWidget *>(m_page->canvas());
    QVERIFY(view);
    const QPointF centre(114.25, 30.55);
    view->setCenterAndZoom(centre, 14);
    QSignalSpy full(m_page.get(), &IntegratedMonitoringMainWin::sigFullScreen);
    m_page->slotToolMenuClicked(FunctionToolWidget::FullScreen);
    QCOMPARE(full.count(), 1);
    QCOMPARE(full.at(0).at(0).toBool(), true);
    QVERIFY(m_page->mapContainer()->isWindow());
    QVERIFY(view->titleBar()->isVisible());
    QCOMPARE(m_page->functionTool()->y(), 60);
    // The title bar's close button leaves full screen.
    QTest::mouseClick(view->titleBar()->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QCOMPARE(full.count(), 2);
    QCOMPARE(full.at(1).at(0).toBool(), false);
    QVERIFY(!m_page->mapContainer()->isWindow());
    QVERIFY(!view->titleBar()->isVisible());
    QCOMPARE(m_page->functionTool()->y(), 6);
    QPointF back;
    int zoom = 0;
    view->getCenterAndZoom(back, zoom);
    QCOMPARE(zoom, 14);
    // Within a few pixels at zoom 14 (the view centres on whole pixels).
    QVERIFY(qAbs(back.x() - centre.x()) < 5e-4 && qAbs(back.y() - centre.y()) < 5e-4);
}

void tst_IntegratedMonitoring::links_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("page");
    QTest::newRow("live view") << 0 << int(FunctionLiveView);
    QTest::newRow("playback") << 1 << int(FunctionPlayback);
    QTest::newRow("alarm search") << 2 << int(FunctionAlarmSearch);
}

void tst_IntegratedMonitoring::links()
{
    QFETCH(int, which);
    QFETCH(int, page);
    QVERIFY(open(QStringLiteral("admin")));
    const int channelId = placedCamera();
    QVERIFY(channelId > 0);
    QString uid;
    for (const NODE &node : m_page->deviceTree()->getDevicesNodes())
        if (node.id == channelId && (node.type == NodeTypeCamera || node.type == NodeTypeChannel))
            uid = node.uid;
    QVERIFY(!uid.isEmpty());
    QSignalSpy asked(m_page.get(), &BaseWidget::gotoFunctionCard);
    const QList<int> ids{channelId, 987654};
    if (which == 0)
        m_page->slotStartLiveview(ids);
    else if (which == 1)
        m_page->slotStartPlayBack(ids);
    else
        m_page->slotStartAlarmSearch(ids);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).value<FunctionWidget>(), FunctionWidget(page));
    const ParamMap params = asked.at(0).at(1).value<ParamMap>();
    ParamMap expected;
    const QString id = QString::number(channelId);
    // Playback names the tree's uid, empty for a channel the tree lacks.
    expected.insert(id, which == 1 ? uid : id);
    expected.insert(QStringLiteral("987654"), which == 1 ? QString() : QStringLiteral("987654"));
    if (which == 2)
        expected.insert(QStringLiteral("type"), QStringLiteral("3"));
    QCOMPARE(params, expected);
}

void tst_IntegratedMonitoring::viewComesBackInANewPage()
{
    QVERIFY(open(QStringLiteral("admin")));
    const QPointF centre(114.1, 22.4);
    m_page->canvas()->setCenterAndZoom(centre, 15);
    m_page->releaseResource();
    m_page.reset();
    QVERIFY(open(QStringLiteral("admin")));
    QPointF back;
    int zoom = 0;
    m_page->canvas()->getCenterAndZoom(back, zoom);
    QCOMPARE(zoom, 15);
    QVERIFY(qAbs(back.x() - centre.x()) < 1e-4 && qAbs(back.y() - centre.y()) < 1e-4);
}

void tst_IntegratedMonitoring::savedSplitIsAppliedOnce()
{
    QVERIFY(m_fixture->signIn(QStringLiteral("admin")));
    QVERIFY(QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 10000));
    const int channelId = SessionDevices::curUserChannels().begin()->second.front().get_id();
    // The entries of page 7 and page 45, as restored tabs leave them.
    PREVIEWCONFIGPARAM mine;
    mine.uuid = QStringLiteral("-7");
    mine.layoutId = QStringLiteral("-1");
    mine.layoutMode = QStringLiteral("3");
    mine.layoutInfo = {{channelId, 4}};
    MonitorLayoutKeeper::setMonitorConfigParam(mine);
    PREVIEWCONFIGPARAM map;
    map.uuid = QStringLiteral("-2");
    map.layoutId = QStringLiteral("-1");
    map.layoutMode = QStringLiteral("0");
    SavedPreviews::set(FunctionElectronicMap, 0, map);
    QVERIFY(open(QStringLiteral("admin")));
    QCOMPARE(m_page->layoutMode(), 3);
    QTRY_COMPARE(m_page->windowChannel(4), channelId);
    QVERIFY(MonitorLayoutKeeper::getMonitorConfigParam().layoutId.isEmpty());
    // Page 7's entry is its own.
    QCOMPARE(SavedPreviews::get(FunctionElectronicMap, 0).uuid, QStringLiteral("-2"));
    // The next page of the run opens plain.
    m_page.reset();
    QVERIFY(open(QStringLiteral("admin")));
    QCOMPARE(m_page->layoutMode(), 0);
}

void tst_IntegratedMonitoring::deletedMapStopsItsVideos_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("refused: the map keeps its button and videos") << true;
    QTest::newRow("deleted: its videos stop") << false;
}

void tst_IntegratedMonitoring::cameraTakenOffStopsItsVideo()
{
    QVERIFY(open(QStringLiteral("admin")));
    const int channelId = placedCamera();
    QVERIFY(channelId > 0);
    m_page->on_mapLayout2_clicked();
    m_page->slotIpcButtonClicked(channelId);
    QTRY_COMPARE(m_page->windowChannel(2), channelId);
    // In the edit mode the camera's menu takes it off the map, confirmed.
    m_page->setEditMode(1);
    GisMapGraphWidget *canvas = m_page->canvas();
    QPointF at;
    QVERIFY(canvas->getDeviceViewPos(channelId, at));
    const QStringList offered = KelvaneTest::chooseFirstInContextMenu(canvas->viewport(), at.toPoint());
    QCOMPARE(offered, QStringList{AppLanguageTr::translate(QStringLiteral("TK_DeleteDev"))});
    ZNMessageDialog *question = nullptr;
    for (ZNMessageDialog *dialog : canvas->findChildren<ZNMessageDialog *>())
        if (dialog->isVisible())
            question = dialog;
    QVERIFY(KelvaneTest::confirmDialog(question));
    QVERIFY(!canvas->ipcItems().contains(channelId));
    // Its window stops; the others of the split stay.
    QTRY_COMPARE(m_page->windowChannel(2), 0);
    QCOMPARE(m_page->windowRects().keys(), (QList<int>{2, 3, 4}));
}

void tst_IntegratedMonitoring::deletedMapStopsItsVideos()
{
    QFETCH(bool, refused);
    QVERIFY(open(QStringLiteral("admin")));
    // A picture map without maps below it, with a camera on it.
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    int mapId = 0;
    int channelId = 0;
    for (const TelvarLocalMap &m : maps) {
        if (m.get_local_map_type() != TelvarLocalMap::kPictureMap || MapRules::hasSubMap(maps, m.get_id()))
            continue;
        std::map<int, TelvarChannel> channels;
        DAXClientMapManager::getChannelsByMapId(m.get_id(), channels);
        if (!channels.empty()) {
            mapId = m.get_id();
            channelId = channels.begin()->first;
            break;
        }
    }
    QVERIFY(mapId > 0 && channelId > 0);
    m_page->on_mapLayout3_clicked();
    m_page->slot_startPlay({channelId});
    QTRY_COMPARE(m_page->windowChannel(2), channelId);
    const bool onRoot = m_page->canvas()->subMapItems().contains(mapId);
    if (refused)
        m_fixture->sim().injectFault({"TelvarDelMapRequestMessage", SimFault::ErrorCode, -12, 1});
    QSignalSpy changed(DAXClientMapManager::instance(), &DAXClientMapManager::signalMapInfoChanged);
    m_page->setEditMode(1);
    m_page->slotDelMapClicked(mapId);
    QTRY_VERIFY(ClientRequest::pendingCount(m_page.get()) == 0);
    TelvarLocalMap still;
    QCOMPARE(DAXClientMapManager::instance()->getMapById(mapId, still), refused);
    if (refused) {
        QCOMPARE(m_page->windowChannel(2), channelId);
        QCOMPARE(m_page->canvas()->subMapItems().contains(mapId), onRoot);
    } else {
        QTRY_COMPARE(m_page->windowChannel(2), 0);
        QVERIFY(!m_page->canvas()->subMapItems().contains(mapId));
    }
    m_page->setEditMode(0);
    m_fixture->sim().clearFaults();
}

QTEST_MAIN(tst_IntegratedMonitoring)
#include "tst_integratedmonitoring.moc"
