/*
 * Runs the monitoring page on top of the map kit's page: the kit calls the hook methods, and they
 * decide how this page plays cameras, places its tools and goes full screen. The canvas comes from
 * monitorOptions(), and mapView() is that same canvas under its own type. Changes of size, full
 * screen and tool panels go out as signals to the view's LivePageState, which the panels listen
 * to. Layouts, windows and the line to a camera are handed on to videoWindows(). The view is saved
 * in releaseResource() and read back in mapsKnown(), so a page opened later in the same run starts
 * where the last one ended.
 */
#include "monitor/integratedmonitoringmainwin.h"

#include "monitor/monitorlayoutkeeper.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwinfactory.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/alarmrecords.h"
#include "dm/pageids.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/mapsearchdialog.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/tree/gismaptreeview.h"
#include "map/kit/tools/areaselectdialog.h"
#include "monitor/integratedmonitoringmapwidget.h"
#include "map/kit/model/monitorsplit.h"
#include "map/kit/page/mapvideowindows.h"
#include "video/kit/live/livepagestate.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QDebug>
#include <algorithm>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

namespace {

const char *const kNoMapImage = ":/images/home/charts/map/bg_noMap.png";
const char *const kNoMapHoverImage = ":/images/home/charts/map/bg_noMap_hover.png";
// The add button shows no picture until the pointer is over it.
const char *const kAddButtonIdle = "null";
const char *const kAddButtonHover = ":/images/home/charts/map/addMap.png";

// A free function, because its result goes to the base constructor, before the members of this
// class exist.
MapPageWidget::Options monitorOptions()
{
    MapPageWidget::Options o;
    // mapView() casts the canvas to this type without a check, so the factory has to keep making
    // an IntegratedMonitoringMapWidget.
    o.makeCanvas = [](QWidget *container) { return new IntegratedMonitoringMapWidget(container); };
    o.headShown = false;
    o.sideBarToggle = false;
    o.deviceFilterType = 0;
    o.deviceRowsSelectable = false;
    o.titleKey = "TK_Map";
    // Its head is hidden: an empty platform's edit mode would have no way out.
    o.editWhenEmpty = false;
    o.functionId = FunctionIntegratedMonitoring;
    return o;
}

// The outcome of tryLoad() is not passed on; the caller tests the picture with isNull() instead.
QImage loadImage(const QString &path)
{
    QImage image;
    ImageFile::tryLoad(path, image);
    return image;
}

} // namespace

IntegratedMonitoringMainWin::IntegratedMonitoringMainWin(QWidget *parent)
    : MapPageWidget(monitorOptions(), parent)
{
    setObjectName(QStringLiteral("IntegratedMonitoringMainWin"));
    resize(1136, 705);
    // The hooks are a private base, so the conversion to MapPageHooks is possible only inside the
    // class and has to be made here.
    setHooks(this);
    m_refit = new QTimer(this);
    // Starting a running timer begins its 150 ms anew. A drag that resizes the page every 20 ms
    // therefore causes one refit, 150 ms after its last step.
    m_refit->setSingleShot(true);
    m_refit->setInterval(150);
    connect(m_refit, &QTimer::timeout, this, &IntegratedMonitoringMainWin::refitPictureMap);

    // The panels follow the page through the view's state.
    IntegratedMonitoringMapWidget *view = mapView();
    LivePageState *state = view->liveState();
    connect(this, &IntegratedMonitoringMainWin::sigFullScreen, state, &LivePageState::setFullScreen);
    connect(this, &IntegratedMonitoringMainWin::toolWidgetDisplay, state, &LivePageState::setToolShown);
    connect(this, &IntegratedMonitoringMainWin::sigResizeWidget, state, &LivePageState::notifyResized);
    connect(view, &IntegratedMonitoringMapWidget::alarmClicked, this, &IntegratedMonitoringMainWin::locateAlarm);
    // The view's close button arrives with the FullScreen status and so takes the same way as a
    // click on the tool.
    connect(view, &IntegratedMonitoringMapWidget::exitFullScreen, this, &MapPageWidget::slotToolMenuClicked);
    connect(this, &IntegratedMonitoringMainWin::sigFullScreen, view,
            &IntegratedMonitoringMapWidget::slotFullScreenStateChange);

    // The add-first-map button asks the electronic map to add one. It is a
    // large see-through button over the no-map picture, showing its own
    // picture, and the ground's lit one, only under the pointer.
    GisAddFirstMapWidget *first = addFirstMapWidget();
    first->setButtonImage(QLatin1String(kAddButtonIdle));
    first->setFixedSize(400, 400);
    first->setStyleSheet(QStringLiteral("background-color:transparent"));
    connect(first, &GisAddFirstMapWidget::sig_mouseEnter, this, [this] { setNoMapHovered(true); });
    connect(first, &GisAddFirstMapWidget::sig_mouseLeave, this, [this] { setNoMapHovered(false); });
    // Takes away the button's link to the kit's own add slot, so that a click does not run that
    // slot besides the lambda connected next.
    disconnect(first, &GisAddFirstMapWidget::signalAddButtonClicked, this, &MapPageWidget::slotAddButtonClicked);
    connect(first, &GisAddFirstMapWidget::signalAddButtonClicked, this, [this] {
        // In full screen the container is a window of its own; it goes back into the page before
        // the program turns to another one.
        if (m_fullScreen)
            toggleFullScreen();
        ParamMap params;
        // The electronic map's prepare function looks for exactly this key, so the two spellings
        // must stay the same.
        params.insert(QStringLiteral("OpenMapByIntegratedMonitoring"), QStringLiteral("true"));
        emit gotoFunctionCard(FunctionElectronicMap, params);
    });
    // Nothing on this page shows the alarm button.
    filterPanel()->setMapAlarmVisible(false);
    connect(filterPanel(), &ResourcesSettingDialog::checkStateChanged, this, [this] { alarmButton()->hide(); });
    alarmButton()->hide();
    functionTool()->setFixedSize(260, 35);
    functionTool()->setFullScreenButtonVisible(true);
    functionTool()->setMapTreeEnabled(true);

    m_noMapLabel = new QLabel(view);
    m_noMapLabel->setObjectName(QStringLiteral("noMapLabel"));
    m_noMapLabel->hide();
    // The view makes the range panel before the other panels, so a label placed just under it
    // starts out below them as well.
    m_noMapLabel->stackUnder(view->rangeStatisticsWidget);
    using Panel = IntegratedMonitoringMapWidget::Panel;
    // A panel that moves, grows, appears or goes changes the free part of the map, which
    // eventFilter() answers by placing the zoom strip again. The filter sits on the panel and not
    // on its cell, so the panels must be in place before this loop.
    for (const Panel which : {Panel::Range, Panel::Snap, Panel::Day, Panel::Hour, Panel::RealTimeAlarm,
                              Panel::PersonSnap, Panel::Attendance})
        if (QWidget *panel = view->panel(which))
            panel->installEventFilter(this);

    retranslateUi();
}

IntegratedMonitoringMainWin::~IntegratedMonitoringMainWin() = default;

IntegratedMonitoringMapWidget *IntegratedMonitoringMainWin::mapView() const
{
    return static_cast<IntegratedMonitoringMapWidget *>(canvas());
}

void IntegratedMonitoringMainWin::retranslateUi()
{
    MapPageWidget::retranslateUi();
    if (IntegratedMonitoringMapWidget *view = mapView())
        view->retranslateUi();
}

// Returns by value, so the record outlives a change of the cache. An unknown id gives a
// default-made record and no error.
TelvarLocalMap IntegratedMonitoringMainWin::getLocalMapById(int mapId) const
{
    for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps())
        if (m.get_id() == mapId)
            return m;
    return TelvarLocalMap();
}

int IntegratedMonitoringMainWin::layoutMode() const
{
    return videoWindows()->mode();
}

QMap<int, QRect> IntegratedMonitoringMainWin::windowRects() const
{
    return videoWindows()->windowRects();
}

FormPlayer *IntegratedMonitoringMainWin::windowPlayer(int window) const
{
    return videoWindows()->factory()->getVideoSubWin(window);
}

int IntegratedMonitoringMainWin::windowChannel(int window) const
{
    return videoWindows()->factory()->getChannelId(window);
}

int IntegratedMonitoringMainWin::selectedWindow() const
{
    return videoWindows()->factory()->getSelectWinID();
}

bool IntegratedMonitoringMainWin::isLineDrawn() const
{
    return videoWindows()->isLineShown();
}

QPoint IntegratedMonitoringMainWin::lineEnd() const
{
    return videoWindows()->lineEnd();
}

QPointF IntegratedMonitoringMainWin::lineStart() const
{
    return videoWindows()->lineStart();
}

// The first show is left to the kit. A later one selects the operated map again, or falls back to
// the tree's root when that map is gone.
void IntegratedMonitoringMainWin::doAfterWidgetShow()
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        MapPageWidget::doAfterWidgetShow();
        return;
    }
    // Shown again: the map again, a GIS view where the user left it.
    const TelvarLocalMap operated = mapTree()->getOperatorMap(false);
    TelvarLocalMap known;
    // The map is looked up by its id again, since it can have been deleted while the page was
    // hidden.
    if (DAXClientMapManager::instance()->getMapById(operated.get_id(), known)) {
        QPointF centre;
        int zoom = 0;
        // Read before slotMapSelected() and set again after it, so that selecting the map does not
        // cost the user's view. A picture map does not get these values back.
        canvas()->getCenterAndZoom(centre, zoom);
        const bool gis = known.get_local_map_type() == TelvarLocalMap::kGisMap;
        slotMapSelected(known.get_id());
        if (gis)
            canvas()->setCenterAndZoom(centre, zoom);
        m_noMapLabel->hide();
        return;
    }
    // With other maps still in the cache, none is false: the root is selected, and the add button
    // and its ground stay hidden. With an empty cache both appear.
    mapTree()->setRootAsCurrentItem();
    const bool none = DAXClientMapManager::instance()->cachedMaps().empty();
    addFirstMapWidget()->setShow(none);
    m_noMapLabel->setVisible(none);
    updateNoMapPicture();
}

void IntegratedMonitoringMainWin::mapsKnown()
{
    const bool none = DAXClientMapManager::instance()->cachedMaps().empty();
    // A user who cannot edit maps does not get the ground picture, even when there is no map.
    m_noMapLabel->setVisible(none && canEditMaps());
    updateNoMapPicture();
    // The view this page left, earlier in this run.
    int mapId = 0;
    QPointF centre;
    int zoom = 0;
    TelvarGroup orga;
    std::vector<int> groups;
    TelvarLocalMap map;
    // The order matters: getMapState() fills mapId, and only then can getMapById() tell whether
    // that map still exists. If either fails, the page keeps its plain start.
    if (DAXClientMapManager::instance()->getMapState(mapId, centre, zoom, orga, groups)
        && DAXClientMapManager::instance()->getMapById(mapId, map)) {
        // The centre and zoom belong to this map, so its item is made current before they are set.
        mapTree()->setCurrentItemTo(QString::fromStdString(map.get_local_map_code()));
        if (map.get_local_map_type() == TelvarLocalMap::kGisMap)
            canvas()->setCenterAndZoom(centre, zoom);
        // Hands the organisation and groups to the view, which starts a refresh of its own if it
        // could restore something.
        mapView()->setStatisticsState(orga, groups);
    }
    videoWindows()->layout();
    restoreSavedLayout();
}

// Reads the layout kept outside the page; an empty layoutId means there is none to restore.
void IntegratedMonitoringMainWin::restoreSavedLayout()
{
    PREVIEWCONFIGPARAM saved = MonitorLayoutKeeper::getMonitorConfigParam();
    if (saved.layoutId.isEmpty())
        return;
    const int mode = MonitorSplit::modeOfText(saved.layoutMode);
    // A negative mode means no switch and no layout sent, yet the saved parameters are still used
    // up below.
    if (mode >= 0) {
        // The mode comes first, so that the windows are those of the saved mode when the factory
        // gets the layout.
        setLayoutMode(mode);
        videoWindows()->factory()->slot_sendSelectedLayout(saved.layoutInfo);
    }
    // Applied once: a page opened later starts plain.
    saved = PREVIEWCONFIGPARAM();
    MonitorLayoutKeeper::setMonitorConfigParam(saved);
}

void IntegratedMonitoringMainWin::releaseResource()
{
    // The view's release ends its timers and requests but leaves the chosen organisation and
    // groups alone, so getStatisticsState() further down can still read them.
    mapView()->releaseResource();
    // The view for the next monitoring page of this run.
    const TelvarLocalMap operated = mapTree()->getOperatorMap(false);
    QPointF centre;
    int zoom = 0;
    canvas()->getCenterAndZoom(centre, zoom);
    TelvarGroup orga;
    std::vector<int> groups;
    mapView()->getStatisticsState(orga, groups);
    // Without a shown map, id 0 or below, nothing is written and a state saved earlier stays.
    if (operated.get_id() > 0)
        DAXClientMapManager::instance()->saveMapState(operated.get_id(), centre, zoom, orga, groups);
    // The base goes last, because the tree and the canvas are still read above.
    MapPageWidget::releaseResource();
}

void IntegratedMonitoringMainWin::on_mapLayout1_clicked()
{
    setLayoutMode(MonitorSplit::kMapOnly);
}

void IntegratedMonitoringMainWin::on_mapLayout2_clicked()
{
    setLayoutMode(MonitorSplit::kFour);
}

void IntegratedMonitoringMainWin::on_mapLayout3_clicked()
{
    setLayoutMode(MonitorSplit::kSix);
}

void IntegratedMonitoringMainWin::setLayoutMode(int mode)
{
    videoWindows()->setMode(mode);
}

// Works in the canvas's coordinates and from its present size, so it has to run again after a
// change of size. The sums place the tools; the raising at the end decides what covers what.
void IntegratedMonitoringMainWin::placeMapTools()
{
    GisMapGraphWidget *view = canvas();
    const int w = view->width();
    const int h = view->height();
    FunctionToolWidget *tools = functionTool();
    // In full screen the view shows its title, 54 pixels high, and 60 leaves the same gap of 6
    // below it. At a width of 1000 the 260 wide tool starts at 1000 - 260 - 6 = 734.
    tools->move(w - tools->width() - 6, m_fullScreen ? 60 : 6);
    placeZoomTool();
    alarmButton()->move(3, 3);
    GisAddFirstMapWidget *first = addFirstMapWidget();
    first->move((w - first->width()) / 2 - 22, (h - first->height()) / 2 - 65);
    // The label is made late in the constructor, after setHooks(), so a call in between finds
    // none.
    if (m_noMapLabel) {
        m_noMapLabel->move(0, 0);
        m_noMapLabel->resize(w, h);
    }
    centreMarker()->move((w - centreMarker()->width()) / 2, (h - centreMarker()->height()) / 2);
    // The panel stands left of the tool. At a width of 1000, one 300 wide starts at 1000 - 300 -
    // 260 - 8 = 432 and ends 2 pixels before the tool. In a narrow view it stops at 0 instead of
    // leaving the left edge.
    filterPanel()->move(qMax(0, w - filterPanel()->width() - tools->width() - 8), tools->y());
    mapSearchDialog()->move(qMax(0, w - mapSearchDialog()->width() - tools->width() - 8), tools->y());
    scaleBar()->move(2, h - scaleBar()->height() - 2);
    // The scale bar stays hidden on this page.
    scaleBar()->hide();
    // Each raise() puts its widget on top, so the order of the list is the stacking order, with
    // the add button above the rest.
    for (QWidget *tool : {static_cast<QWidget *>(zoomTool()), static_cast<QWidget *>(tools),
                          static_cast<QWidget *>(mapSearchDialog()), static_cast<QWidget *>(filterPanel()),
                          static_cast<QWidget *>(first)})
        tool->raise();
    // The overlay is raised after the tools, so the line to a playing window is not hidden behind
    // them.
    if (videoWindows())
        videoWindows()->lineOverlay()->raise();
}

void IntegratedMonitoringMainWin::placeZoomTool()
{
    // The view's bottom right corner lies under the real-time alarm panel,
    // whose rows' arrows the strip covered, and the alarm clip windows stand
    // at the right of the map beside that panel's column: the strip keeps to
    // the bottom left corner of the map the panels leave.
    GisMapGraphWidget *view = canvas();
    QWidget *zoom = zoomTool();
    const QRect area = mapView()->mapArea();
    // mapArea() returns the whole view when no panel is shown or too little room is left, and the
    // strip then takes the right corner. Otherwise it stands at the left of the free area. With
    // bottom() at 779 and a strip 100 high, its top is 779 + 1 - 100 - 3 = 677, but never above
    // the area's own top.
    if (area == view->rect())
        zoom->move(view->width() - zoom->width() - 3, view->height() - zoom->height() - 3);
    else
        zoom->move(area.left() + 3, std::max(area.top(), area.bottom() + 1 - zoom->height() - 3));
}

bool IntegratedMonitoringMainWin::eventFilter(QObject *watched, QEvent *event)
{
    // A panel laid out again (the view lays its panels out after the page
    // placed its tools) moves the zoom strip with it.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // Only direct children of the canvas count. The strip itself is left out because
        // placeZoomTool() moves it, and its own move event would lead back here.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->parentWidget() == canvas()
            && watched != zoomTool())
            placeZoomTool();
        break;
    default:
        break;
    }
    // The event is not used up here: it goes on to the base class, so the panel still gets its
    // resize or show unless the base stops it.
    return MapPageWidget::eventFilter(watched, event);
}

void IntegratedMonitoringMainWin::toggleFullScreen()
{
    QWidget *container = mapContainer();
    // The GIS view keeps its centre and zoom through the change of size.
    QPointF centre;
    int zoom = 0;
    // Asked before the toggle, while the canvas still has its old size. A picture map, or a canvas
    // without a tile source, has no geographic view to put back.
    const bool gis = !canvas()->isPictureMap() && canvas()->tileSource();
    if (gis)
        canvas()->getCenterAndZoom(centre, zoom);
    toggleContainer(container);
    if (gis)
        canvas()->setCenterAndZoom(centre, zoom);
}

// Moves the container between the page's layout and a window of its own. The canvas, panels and
// video windows inside it move along, so nothing is built again.
void IntegratedMonitoringMainWin::toggleContainer(QWidget *container)
{
    if (m_fullScreen) {
        // Turned before the signal goes out, because placeMapTools() reads the flag for the tool's
        // height and can be called as a result of the signal.
        m_fullScreen = false;
        emit sigFullScreen(false);
        // Changing the window flags hides a widget in Qt, so both branches have to show the
        // container again afterwards.
        container->setWindowFlags(Qt::SubWindow);
        // The layout is found by its object name. If that name changed, the container would not be
        // put back into the page, and no error would tell.
        if (auto *area = findChild<QLayout *>(QStringLiteral("verticalLayout")))
            area->addWidget(container);
        container->showNormal();
        functionTool()->setFullScreenButtonVisible(true);
        mapSearchDialog()->showMapTree(false, QString());
        videoWindows()->layout();
    } else {
        m_fullScreen = true;
        emit sigFullScreen(true);
        // The container becomes a top-level window but keeps its parent, so it is still deleted
        // with the page.
        container->setWindowFlags(Qt::Window);
        // Where no window manager places it, the screen is the window's place.
        if (QScreen *screen = window()->screen())
            container->setGeometry(screen->geometry());
        container->showFullScreen();
        functionTool()->setFullScreenButtonVisible(true);
        placeMapTools();
    }
}

void IntegratedMonitoringMainWin::toolMenuClicked(FunctionToolWidget::ClickStatus status)
{
    // The panels close each other in the map kit (after this); the page's
    // own panels hear whether a tool's panel opens over them.
    switch (status) {
    case FunctionToolWidget::DeviceSelect:
        // This tool sends nothing but false, and not even that while the area dialog is already
        // open.
        if (!areaSelectDialog()->isVisible())
            emit toolWidgetDisplay(false);
        break;
    case FunctionToolWidget::ResourcesFilter:
        // The kit toggles the panel after this hook, so a panel hidden now is about to open and
        // true goes out. A visible one is about to close and gives false.
        emit toolWidgetDisplay(filterPanel()->isHidden());
        break;
    case FunctionToolWidget::MapNodeSelect:
        emit toolWidgetDisplay(mapSearchDialog()->isHidden());
        break;
    case FunctionToolWidget::FullScreen:
        break;
    }
}

void IntegratedMonitoringMainWin::resizeEvent(QResizeEvent *event)
{
    MapPageWidget::resizeEvent(event);
    videoWindows()->layout();
    updateNoMapPicture();
    // Sent after the base class and the video windows have taken their new sizes, so a receiver
    // measures the new places and not the old ones.
    emit sigResizeWidget();
    // The panels stand elsewhere now: a plan fitted between them at the
    // old size would leave cameras under them or past the map's edge.
    if (currentMapId() > 0 && canvas()->isPictureMap())
        m_refit->start();
}

// Runs 150 ms after the last resize. The map, its kind and the edit mode can have changed by then,
// so they are read again here. A zoom factor of exactly 100.0 stands for a plan that is not
// zoomed.
void IntegratedMonitoringMainWin::refitPictureMap()
{
    // A plan the operator zoomed, or is editing, stays as they left it.
    if (!isVisible() || currentMapId() <= 0 || !canvas()->isPictureMap() || editMode() != 0
        || canvas()->pictureZoomFactor() != 100.0)
        return;
    showMap(currentMapId());
}

void IntegratedMonitoringMainWin::setNoMapHovered(bool hovered)
{
    // Set first, since updateNoMapPicture() chooses the ground by this flag.
    m_noMapHovered = hovered;
    addFirstMapWidget()->setButtonImage(QLatin1String(hovered ? kAddButtonHover : kAddButtonIdle));
    updateNoMapPicture();
}

void IntegratedMonitoringMainWin::updateNoMapPicture()
{
    if (!m_noMapLabel)
        return;
    // The picture is scaled to the canvas's width and keeps its proportions: one of 1600 x 800
    // becomes 1000 x 500 at a width of 1000. qMax() covers a canvas without a width, for which Qt
    // would return a null image. If loading fails, the label keeps the picture it has.
    const QImage image = loadImage(QLatin1String(m_noMapHovered ? kNoMapHoverImage : kNoMapImage));
    if (!image.isNull())
        m_noMapLabel->setPixmap(QPixmap::fromImage(
                image.scaledToWidth(qMax(1, canvas()->width()), Qt::SmoothTransformation)));
}

void IntegratedMonitoringMainWin::cameraClicked(int channelId)
{
    // The edit mode plays too.
    playCamera(channelId);
}

std::vector<int> IntegratedMonitoringMainWin::camerasOfAlarm(const TelvarAlarmMessage &alarm, bool deviceWide)
{
    // The flag changes nothing on this page: the answer is one camera or none.
    Q_UNUSED(deviceWide)
    // Every alarm type counts; the camera is the first (by id) whose channel
    // uid it names, found through an index of the shown map's cameras.
    const QVector<int> &cameras = shownCameras();
    // A camera placed or taken off changes the count: the index is made again,
    // from one walk of the client's channels (a uid named twice keeps its
    // smallest id).
    if (m_alarmIndexRevision != shownCamerasRevision()) {
        m_alarmIndex.clear();
        // Room for one entry per shown camera, so the table does not have to grow during the walk.
        m_alarmIndex.reserve(size_t(cameras.size()));
        for (const auto &device : SessionDevices::curUserChannels()) {
            for (const TelvarChannel &c : device.second) {
                if (!cameraShown(c.get_id()))
                    continue;
                // emplace() leaves an existing entry alone and returns it. If camera 12 comes
                // first and 7 follows with the same uid, added is false and 7 replaces 12; in the
                // other order 7 simply stays.
                const auto [at, added] = m_alarmIndex.emplace(c.get_channel_uid(), c.get_id());
                if (!added && c.get_id() < at->second)
                    at->second = c.get_id();
            }
        }
        // Until the count changes again, further alarms are answered from the index without
        // walking the channels.
        m_alarmIndexRevision = shownCamerasRevision();
    }
    const auto found = m_alarmIndex.find(alarm.get_uid());
    if (found == m_alarmIndex.end() || !cameraShown(found->second))
        return {};
    qDebug().noquote() << "IntegratedMonitoringMainWin::slotAlarmNotifyReceived alarm_uid "
                       << QString::fromStdString(alarm.get_uid());
    return {found->second};
}

void IntegratedMonitoringMainWin::slot_startPlay(QVector<int> channelIds)
{
    videoWindows()->streams()->open(channelIds);
}

void IntegratedMonitoringMainWin::slot_close(int channelId)
{
    // Whichever channel closes, the line is taken away, even if it led to another window.
    Q_UNUSED(channelId)
    videoWindows()->clearLine();
}

void IntegratedMonitoringMainWin::slot_closeAll()
{
    videoWindows()->clearLine();
}

void IntegratedMonitoringMainWin::slotClearDrawLine()
{
    videoWindows()->clearLine();
}

void IntegratedMonitoringMainWin::slot_sendWarning(QString text)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, 1);
}

// Opens the alarm camera's map and then looks for the camera on it. The message at the end stands
// for an unknown uid, for one without a shown camera and for a map of neither kind.
void IntegratedMonitoringMainWin::locateAlarm(const TelvarAlarmMessage &message)
{
    const std::string uid = message.get_uid();
    const TelvarChannel *channel = SessionDevices::getChannelByUid(QString::fromStdString(uid));
    bool located = false;
    if (channel) {
        // The map is opened first, because getMapChannels() lists the shown map's cameras.
        // Searching before the switch would look through the cameras of the previous map.
        if (channel->get_map_id() > 0)
            slotSubMapButtonClicked(channel->get_map_id());
        // The shown camera of that uid with the smallest id.
        const TelvarChannel *shown = nullptr;
        // The binary search depends on getMapChannels() being in ascending order. Uid and id are
        // compared before it, so few channels need the search.
        for (const auto &device : SessionDevices::curUserChannels())
            for (const TelvarChannel &c : device.second)
                if (c.get_channel_uid() == uid && (!shown || c.get_id() < shown->get_id())
                    && std::binary_search(getMapChannels().cbegin(), getMapChannels().cend(), c.get_id()))
                    shown = &c;
        if (shown) {
            const TelvarChannel &c = *shown;
            const TelvarLocalMap map = getLocalMapById(c.get_map_id());
            if (map.get_local_map_type() == TelvarLocalMap::kGisMap) {
                qDebug() << "locateAlarm->getDevPosition seccuss uid = " << c.get_id();
                // A position without two numbers leaves the map where it is.
                const QStringList parts = QString::fromStdString(c.get_position()).split(QLatin1Char(','));
                // Both numbers must parse: for "12.5,abc" okX is true and okY false, and the map
                // does not move.
                bool okX = false;
                bool okY = false;
                const double x = parts.size() >= 2 ? parts.at(0).toDouble(&okX) : 0;
                const double y = parts.size() >= 2 ? parts.at(1).toDouble(&okY) : 0;
                if (okX && okY)
                    canvas()->setCenterAndZoom(QPointF(x, y), 18);
                // The camera counts as located even if its position could not be read, since its
                // map is open by now; no message appears then.
                located = true;
            } else if (map.get_local_map_type() == TelvarLocalMap::kPictureMap) {
                // On a picture map opening the map is enough; nothing is centred.
                located = true;
            }
        }
    }
    if (!located)
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(QStringLiteral("TK_DevNotOnMap")), mapView(), 1);
}
