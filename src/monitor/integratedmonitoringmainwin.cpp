#include "monitor/integratedmonitoringmainwin.h"

#include "monitor/monitorlayoutkeeper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/playctrlparam.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/alarmrecords.h"
#include "dm/pageids.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/mapsearchdialog.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/tree/gismaptreeview.h"
#include "map/kit/video/mapalarmvideowidget.h"
#include "map/kit/tools/areaselectdialog.h"
#include "monitor/integratedmonitoringmapwidget.h"
#include "monitor/models/monitorsplit.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kPlayStream = 2;
constexpr int kLineMs = 3000;
const char *const kNoMapImage = ":/images/home/charts/map/bg_noMap.png";

MapPageWidget::Options monitorOptions()
{
    MapPageWidget::Options o;
    o.makeCanvas = [](QWidget *container) { return new IntegratedMonitoringMapWidget(container); };
    o.headShown = false;
    o.sideBarToggle = false;
    o.deviceFilterType = 0;
    o.deviceRowsSelectable = false;
    o.titleKey = "TK_Map";
    return o;
}

QImage loadImage(const QString &path)
{
    QImage image;
    if (image.load(path))
        return image;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        image.loadFromData(file.readAll());
    return image;
}

} // namespace

IntegratedMonitoringMainWin::IntegratedMonitoringMainWin(QWidget *parent)
    : MapPageWidget(monitorOptions(), parent)
{
    setObjectName(QStringLiteral("IntegratedMonitoringMainWin"));
    resize(1136, 705);
    // The map view and the video windows share the container by the split.
    delete mapContainer()->layout();
    mapContainer()->installEventFilter(this);

    for (int window = 2; window <= MonitorSplit::kWindows; ++window) {
        auto *player = new FormPlayer(mapContainer());
        player->setObjectName(QStringLiteral("monitorWindow%1").arg(window));
        player->setFunctionId(FunctionIntegratedMonitoring);
        player->setMaxWndCount(1);
        player->slot_setLayout(0);
        player->hide();
        m_players.insert(window, player);
        connect(player, &FormPlayer::winSelected, this, [this, window](const QString &uid) {
            m_selectedWindow = window;
            if (DeviceWidget *devices = deviceTree())
                devices->slot_winSelected(uid);
            slot_winSelected(uid);
        });
        connect(player, &FormPlayer::close, this, [this](const int &channelId) { slot_close(channelId); });
        connect(player, &FormPlayer::closeAll, this, &IntegratedMonitoringMainWin::slot_closeAll);
    }
    connect(this, &IntegratedMonitoringMainWin::devPlay, this,
            [this](const int &stream, const QVector<int> &ids) { playInWindows(stream, ids); });
    connect(this, &IntegratedMonitoringMainWin::doubleClickedPlay, this,
            [this](const int &stream, const int &id) { playInWindow(m_selectedWindow, stream, id); });

    IntegratedMonitoringMapWidget *view = mapView();
    view->attachPage(this);
    connect(view, &IntegratedMonitoringMapWidget::exitFullScreen, this,
            &IntegratedMonitoringMainWin::slotToolMenuClicked);
    connect(this, &IntegratedMonitoringMainWin::sigFullScreen, view,
            &IntegratedMonitoringMapWidget::slotFullScreenStateChange);
    connect(view, &GisMapGraphWidget::signalIpcButtonPress, this, &IntegratedMonitoringMainWin::slotIpcButtonPress);
    connect(view, &GisMapGraphWidget::zoomLevelChanged, this, [this] { clearDrawLine(); });
    connect(this, &MapPageWidget::mapShown, this, [this] {
        clearDrawLine();
        m_alarmIndexStale = true;
    });

    if (DeviceWidget *devices = deviceTree()) {
        connect(devices, &DeviceWidget::startPlay, this, &IntegratedMonitoringMainWin::slot_startPlay);
        connect(devices, &DeviceWidget::stopPlay, this, [this](const QVector<int> &ids) {
            for (int id : ids)
                for (auto it = m_players.cbegin(); it != m_players.cend(); ++it)
                    if (windowChannel(it.key()) == id)
                        it.value()->stopAllPlayerVideo(PlayerType_Live);
        });
        connect(devices, &DeviceWidget::doubleClickedPlay, this, &IntegratedMonitoringMainWin::slot_doubleClickedPlay);
        connect(devices, &DeviceWidget::changeStream, this, &IntegratedMonitoringMainWin::slot_changeStream);
    }

    // The add-first-map button asks the electronic map to add one.
    disconnect(addFirstMapWidget(), nullptr, this, nullptr);
    connect(addFirstMapWidget(), &GisAddFirstMapWidget::signalAddButtonClicked, this, [this] {
        if (m_fullScreen)
            toggleFullScreen();
        ParamMap params;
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
    m_noMapLabel->stackUnder(view->rangeStatisticsWidget);

    m_lineOverlay = new QWidget(view);
    m_lineOverlay->setObjectName(QStringLiteral("lineOverlay"));
    m_lineOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lineOverlay->setStyleSheet(QStringLiteral("background-color:transparent"));
    m_lineOverlay->installEventFilter(this);
    m_lineTimer = new QTimer(this);
    m_lineTimer->setSingleShot(true);
    connect(m_lineTimer, &QTimer::timeout, this, &IntegratedMonitoringMainWin::slotClearDrawLine);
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

TelvarLocalMap IntegratedMonitoringMainWin::getLocalMapById(int mapId) const
{
    for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps())
        if (m.get_id() == mapId)
            return m;
    return TelvarLocalMap();
}

int IntegratedMonitoringMainWin::windowChannel(int window) const
{
    FormPlayer *player = m_players.value(window);
    return player ? player->channelOfWnd(1) : 0;
}

QString IntegratedMonitoringMainWin::getCurLayoutMode() const
{
    return QString::number(m_layoutMode);
}

QVector<QPair<int, int>> IntegratedMonitoringMainWin::getCurrLayoutList() const
{
    QVector<QPair<int, int>> list;
    for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it) {
        const int channel = windowChannel(it.key());
        if (channel != 0)
            list.append(qMakePair(channel, it.key()));
    }
    return list;
}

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
    if (DAXClientMapManager::instance()->getMapById(operated.get_id(), known)) {
        QPointF centre;
        int zoom = 0;
        canvas()->getCenterAndZoom(centre, zoom);
        const bool gis = known.get_local_map_type() == TelvarLocalMap::kGisMap;
        slotMapSelected(known.get_id());
        if (gis)
            canvas()->setCenterAndZoom(centre, zoom);
        m_noMapLabel->hide();
        return;
    }
    mapTree()->setRootAsCurrentItem();
    const bool none = DAXClientMapManager::instance()->cachedMaps().empty();
    addFirstMapWidget()->setShow(none);
    m_noMapLabel->setVisible(none);
    updateNoMapPicture();
}

void IntegratedMonitoringMainWin::afterMapsKnown()
{
    const bool none = DAXClientMapManager::instance()->cachedMaps().empty();
    m_noMapLabel->setVisible(none && canEditMaps());
    updateNoMapPicture();
    // The view this page left, earlier in this run.
    int mapId = 0;
    QPointF centre;
    int zoom = 0;
    TelvarGroup orga;
    std::vector<int> groups;
    TelvarLocalMap map;
    if (DAXClientMapManager::instance()->getMapState(mapId, centre, zoom, orga, groups)
        && DAXClientMapManager::instance()->getMapById(mapId, map)) {
        mapTree()->setCurrentItemTo(QString::fromStdString(map.get_local_map_code()));
        if (map.get_local_map_type() == TelvarLocalMap::kGisMap)
            canvas()->setCenterAndZoom(centre, zoom);
        mapView()->setStatisticsState(orga, groups);
    }
    layoutMapAndWindows();
    restoreSavedLayout();
}

void IntegratedMonitoringMainWin::restoreSavedLayout()
{
    PREVIEWCONFIGPARAM saved = MonitorLayoutKeeper::getMonitorConfigParam();
    if (saved.layoutId.isEmpty())
        return;
    const int mode = MonitorSplit::modeOfText(saved.layoutMode);
    if (mode >= 0) {
        setLayoutMode(mode);
        for (const auto &[channel, window] : qAsConst(saved.layoutInfo))
            if (m_windowRects.contains(window) && channel > 0)
                playInWindow(window, kPlayStream, channel);
    }
    // Applied once: a page opened later starts plain.
    saved = PREVIEWCONFIGPARAM();
    MonitorLayoutKeeper::setMonitorConfigParam(saved);
}

void IntegratedMonitoringMainWin::releaseResource()
{
    for (FormPlayer *player : qAsConst(m_players))
        player->releaseResource();
    mapView()->releaseResource();
    m_lineTimer->stop();
    disconnect(m_lineTimer, &QTimer::timeout, this, &IntegratedMonitoringMainWin::slotClearDrawLine);
    // The view for the next monitoring page of this run.
    const TelvarLocalMap operated = mapTree()->getOperatorMap(false);
    QPointF centre;
    int zoom = 0;
    canvas()->getCenterAndZoom(centre, zoom);
    TelvarGroup orga;
    std::vector<int> groups;
    mapView()->getStatisticsState(orga, groups);
    if (operated.get_id() > 0)
        DAXClientMapManager::instance()->saveMapState(operated.get_id(), centre, zoom, orga, groups);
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
    m_layoutMode = mode;
    layoutMapAndWindows();
    clearDrawLine();
}

void IntegratedMonitoringMainWin::layoutMapAndWindows()
{
    const QRect whole(QPoint(0, 0), mapContainer()->size());
    m_windowRects = MonitorSplit::splitForm(m_layoutMode, whole);
    const QRect mapCell = m_windowRects.isEmpty() ? whole : m_windowRects.take(m_windowRects.firstKey());
    // A GIS map keeps its centre as its cell changes size.
    GisMapGraphWidget *view = canvas();
    const bool keepCentre = view->geometry() != mapCell && view->tileSource() && !view->isPictureMap();
    QPointF centre;
    int zoom = 0;
    if (keepCentre)
        view->getCenterAndZoom(centre, zoom);
    view->setGeometry(mapCell);
    if (keepCentre)
        view->setCenterAndZoom(centre, zoom);
    for (auto it = m_players.cbegin(); it != m_players.cend(); ++it) {
        const bool inSplit = m_windowRects.contains(it.key());
        if (inSplit)
            it.value()->setGeometry(m_windowRects.value(it.key()));
        else if (windowChannel(it.key()) != 0)
            it.value()->stopAllPlayerVideo(PlayerType_Live);
        it.value()->setVisible(inSplit);
    }
    if (!m_windowRects.contains(m_selectedWindow) && !m_windowRects.isEmpty())
        m_selectedWindow = m_windowRects.firstKey();
    m_lineOverlay->resize(canvas()->size());
    placeMapTools();
}

void IntegratedMonitoringMainWin::placeMapTools()
{
    GisMapGraphWidget *view = canvas();
    const int w = view->width();
    const int h = view->height();
    FunctionToolWidget *tools = functionTool();
    tools->move(w - tools->width() - 6, m_fullScreen ? 60 : 6);
    zoomTool()->move(w - zoomTool()->width() - 3, h - zoomTool()->height() - 3);
    alarmButton()->move(3, 3);
    GisAddFirstMapWidget *first = addFirstMapWidget();
    first->move((w - first->width()) / 2 - 22, (h - first->height()) / 2 - 65);
    if (m_noMapLabel) {
        m_noMapLabel->move(0, 0);
        m_noMapLabel->resize(w, h);
    }
    centreMarker()->move((w - centreMarker()->width()) / 2, (h - centreMarker()->height()) / 2);
    filterPanel()->move(qMax(0, w - filterPanel()->width() - tools->width() - 8), tools->y());
    mapSearchDialog()->move(qMax(0, w - mapSearchDialog()->width() - tools->width() - 8), tools->y());
    scaleBar()->move(2, h - scaleBar()->height() - 2);
    // The scale bar stays hidden on this page.
    scaleBar()->hide();
    for (QWidget *tool : {static_cast<QWidget *>(zoomTool()), static_cast<QWidget *>(tools),
                          static_cast<QWidget *>(mapSearchDialog()), static_cast<QWidget *>(filterPanel()),
                          static_cast<QWidget *>(first)})
        tool->raise();
    if (m_lineOverlay)
        m_lineOverlay->raise();
}

void IntegratedMonitoringMainWin::toggleFullScreen()
{
    QWidget *container = mapContainer();
    // The GIS view keeps its centre and zoom through the change of size.
    QPointF centre;
    int zoom = 0;
    const bool gis = !canvas()->isPictureMap() && canvas()->tileSource();
    if (gis)
        canvas()->getCenterAndZoom(centre, zoom);
    toggleContainer(container);
    if (gis)
        canvas()->setCenterAndZoom(centre, zoom);
}

void IntegratedMonitoringMainWin::toggleContainer(QWidget *container)
{
    if (m_fullScreen) {
        m_fullScreen = false;
        emit sigFullScreen(false);
        container->setWindowFlags(Qt::SubWindow);
        if (auto *area = findChild<QLayout *>(QStringLiteral("verticalLayout")))
            area->addWidget(container);
        container->showNormal();
        functionTool()->setFullScreenButtonVisible(true);
        mapSearchDialog()->showMapTree(false, QString());
        layoutMapAndWindows();
    } else {
        m_fullScreen = true;
        emit sigFullScreen(true);
        container->setWindowFlags(Qt::Window);
        // Where no window manager places it, the screen is the window's place.
        if (QScreen *screen = window()->screen())
            container->setGeometry(screen->geometry());
        container->showFullScreen();
        functionTool()->setFullScreenButtonVisible(true);
        placeMapTools();
    }
}

void IntegratedMonitoringMainWin::slotToolMenuClicked(FunctionToolWidget::ClickStatus status)
{
    switch (status) {
    case FunctionToolWidget::DeviceSelect:
        if (!areaSelectDialog()->isVisible()) {
            filterPanel()->setShow(false);
            mapSearchDialog()->showMapTree(false, QString());
            emit toolWidgetDisplay(false);
        }
        break;
    case FunctionToolWidget::ResourcesFilter:
        emit toolWidgetDisplay(filterPanel()->isHidden());
        areaSelectDialog()->hide();
        mapSearchDialog()->showMapTree(false, QString());
        break;
    case FunctionToolWidget::MapNodeSelect:
        emit toolWidgetDisplay(mapSearchDialog()->isHidden());
        areaSelectDialog()->hide();
        filterPanel()->setShow(false);
        break;
    case FunctionToolWidget::FullScreen:
        break;
    }
    MapPageWidget::slotToolMenuClicked(status);
}

void IntegratedMonitoringMainWin::resizeEvent(QResizeEvent *event)
{
    MapPageWidget::resizeEvent(event);
    layoutMapAndWindows();
    updateNoMapPicture();
    emit sigResizeWidget();
}

void IntegratedMonitoringMainWin::updateNoMapPicture()
{
    if (!m_noMapLabel)
        return;
    const QImage image = loadImage(QLatin1String(kNoMapImage));
    if (!image.isNull())
        m_noMapLabel->setPixmap(QPixmap::fromImage(
                image.scaledToWidth(qMax(1, canvas()->width()), Qt::SmoothTransformation)));
}

bool IntegratedMonitoringMainWin::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mapContainer() && event->type() == QEvent::Resize)
        layoutMapAndWindows();
    if (watched == m_lineOverlay && event->type() == QEvent::Paint && m_drawLine) {
        QPainter painter(m_lineOverlay);
        QLinearGradient gradient(m_lineStart, QPointF(m_lineEnd));
        gradient.setColorAt(0, QColor(255, 232, 80, 255));
        gradient.setColorAt(1, QColor(255, 128, 58, 255));
        QPen pen(QBrush(gradient), 4, Qt::DotLine);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawLine(m_lineStart, QPointF(m_lineEnd));
        return true;
    }
    return MapPageWidget::eventFilter(watched, event);
}

void IntegratedMonitoringMainWin::slotIpcButtonClicked(int channelId)
{
    if (m_layoutMode != MonitorSplit::kMapOnly && !m_fullScreen)
        emit devPlay(kPlayStream, {channelId});
    else
        openPopup(channelId);
    // The click acknowledges the camera's alarm.
    canvas()->stopAlarm(channelId);
}

void IntegratedMonitoringMainWin::openPopup(int channelId)
{
    const TelvarChannel *channel = DaxClient::instance()->getChannelById(channelId);
    const QString uid = channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
    const QString name = channel ? QString::fromStdString(channel->get_channel_name()) : QString();
    if (videoPopup()->startVideo(MapAlarmVideoWidget::kLive, uid,
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), name,
                                 true))
        videoPopup()->setVisible(true);
}

std::vector<int> IntegratedMonitoringMainWin::camerasOfAlarm(const TelvarAlarmMessage &alarm, bool deviceWide)
{
    Q_UNUSED(deviceWide)
    // Every alarm type counts; the camera is the first (by id) whose channel
    // uid it names, found through an index of the shown map's cameras.
    const QMap<int, TelvarChannel> &cameras = shownCameras();
    // A camera placed or taken off changes the count: the index is made again.
    if (m_alarmIndexStale || m_alarmIndexCount != cameras.size()) {
        m_alarmIndex.clear();
        for (auto it = cameras.cbegin(); it != cameras.cend(); ++it)
            m_alarmIndex.emplace(it.value().get_channel_uid(), it.key());
        m_alarmIndexCount = cameras.size();
        m_alarmIndexStale = false;
    }
    const auto found = m_alarmIndex.find(alarm.get_uid());
    if (found == m_alarmIndex.end() || !cameras.contains(found->second))
        return {};
    qDebug().noquote() << "IntegratedMonitoringMainWin::slotAlarmNotifyReceived alarm_uid "
                       << QString::fromStdString(alarm.get_uid());
    return {found->second};
}

void IntegratedMonitoringMainWin::afterMapDeleted(int mapId)
{
    stopMapVideos(mapId);
}

void IntegratedMonitoringMainWin::stopMapVideos(int mapId)
{
    std::map<int, TelvarChannel> channels;
    DaxClient::instance()->getChannelsByMapId(mapId, channels);
    for (const auto &[id, channel] : channels) {
        if (channel.get_map_id() != mapId)
            continue;
        for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it)
            if (windowChannel(it.key()) == id)
                m_players.value(it.key())->stopAllPlayerVideo(PlayerType_Live);
    }
}

void IntegratedMonitoringMainWin::playInWindows(int stream, const QVector<int> &channelIds)
{
    if (m_windowRects.isEmpty())
        return;
    for (int id : channelIds) {
        // The selected window when it is free, else the first free one,
        // else the selected one.
        int window = m_selectedWindow;
        if (windowChannel(window) != 0)
            for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it)
                if (windowChannel(it.key()) == 0) {
                    window = it.key();
                    break;
                }
        playInWindow(window, stream, id);
    }
}

void IntegratedMonitoringMainWin::playInWindow(int window, int stream, int channelId)
{
    FormPlayer *player = m_players.value(window);
    if (!player || !m_windowRects.contains(window))
        return;
    m_selectedWindow = window;
    player->playWndVideo(1, channelId, PlayType_Live, QString(), QString(), QString(), stream);
}

void IntegratedMonitoringMainWin::slot_startPlay(QVector<int> channelIds)
{
    if (!channelIds.isEmpty())
        emit devPlay(kPlayStream, channelIds);
}

void IntegratedMonitoringMainWin::slot_doubleClickedPlay(int channelId)
{
    if (m_layoutMode != MonitorSplit::kMapOnly)
        emit doubleClickedPlay(kPlayStream, channelId);
    else
        openPopup(channelId);
}

void IntegratedMonitoringMainWin::slot_changeStream(int streamId, int channelId)
{
    emit devPlay(streamId, {channelId});
}

int IntegratedMonitoringMainWin::windowOfChannel(int channelId) const
{
    for (auto it = m_windowRects.cbegin(); it != m_windowRects.cend(); ++it)
        if (windowChannel(it.key()) == channelId)
            return it.key();
    return 0;
}

void IntegratedMonitoringMainWin::drawLineTo(int window, const QPointF &from)
{
    const QRect inContainer = m_windowRects.value(window);
    const QPoint anchor = MonitorSplit::windowAnchor(m_layoutMode, window, inContainer);
    // The overlay lies over the map view, whose cell starts the container.
    m_lineEnd = anchor - canvas()->pos();
    m_lineStart = from;
    m_drawLine = true;
    m_lineOverlay->update();
    m_lineTimer->start(kLineMs);
}

void IntegratedMonitoringMainWin::slotIpcButtonPress(int channelId)
{
    if (m_fullScreen)
        return;
    QPointF at;
    if (!canvas()->getDeviceViewPos(channelId, at))
        return;
    const int window = windowOfChannel(channelId);
    if (window == 0)
        return;
    drawLineTo(window, at);
}

void IntegratedMonitoringMainWin::slot_winSelected(QString channelUid)
{
    if (channelUid.isEmpty())
        return;
    const TelvarChannel *channel = DaxClient::instance()->getChannelByUid(channelUid);
    if (!channel)
        return;
    const int channelId = channel->get_id();
    QPointF at;
    if (!canvas()->getDeviceViewPos(channelId, at)) {
        // The camera stands on another map: that map first.
        int onMap = 0;
        for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps()) {
            std::map<int, TelvarChannel> channels;
            DaxClient::instance()->getChannelsByMapId(m.get_id(), channels);
            if (channels.count(channelId)) {
                onMap = m.get_id();
                break;
            }
        }
        if (onMap == 0)
            return;
        slotSubMapButtonClicked(onMap);
        if (!canvas()->getDeviceViewPos(channelId, at))
            return;
    }
    if (!m_windowRects.contains(m_selectedWindow))
        return;
    drawLineTo(m_selectedWindow, at);
}

void IntegratedMonitoringMainWin::slot_close(int channelId)
{
    Q_UNUSED(channelId)
    clearDrawLine();
}

void IntegratedMonitoringMainWin::slot_closeAll()
{
    clearDrawLine();
}

void IntegratedMonitoringMainWin::slotClearDrawLine()
{
    m_lineTimer->stop();
    m_drawLine = false;
    m_lineOverlay->update();
}

void IntegratedMonitoringMainWin::clearDrawLine()
{
    m_drawLine = false;
    if (m_lineOverlay)
        m_lineOverlay->update();
}

void IntegratedMonitoringMainWin::slot_sendWarning(QString text)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, 1);
}
