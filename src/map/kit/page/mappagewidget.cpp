/*
 * Builds the map page and controls which map stands on the canvas. A choice in the tree reaches
 * slotMapSelected, which either calls showMap at once or keeps the id in m_switchTo until the
 * edits of the map being left are answered. showMap collects the sub-maps and camera ids, and
 * loadMapItems turns them into canvas items, directly or once a missing picture has been
 * downloaded. The two steps share m_current, m_shownSubMaps and m_shownCameras. Hot spots and
 * cameras standing on other maps are opened by moving the tree's current item, so they follow the
 * same path.
 */
#include "map/kit/page/mappagewidget.h"

#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/video/livestreamcontroller.h"
#include "clientlib/video/videosubwinfactory.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/alarmrecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/dialogs/gisaddnewmapdialog.h"
#include "map/kit/model/mappendingedits.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"
#include "map/kit/model/monitorsplit.h"
#include "map/kit/page/mapaddition.h"
#include "map/kit/page/mapeditbuttons.h"
#include "map/kit/page/mapgisareaeditor.h"
#include "map/kit/page/mappagehead.h"
#include "map/kit/page/mappagehooks.h"
#include "map/kit/page/mapvideowindows.h"
#include "map/kit/tools/areaselectdialog.h"
#include "map/kit/tools/devstatechangespecialpro.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/mapsearchdialog.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/toolshadow.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/tree/gismaptreeview.h"
#include "video/kit/formalarmvideowidget.h"
#include "map/kit/widgets/alarmpopdialog.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

MapPageWidget::MapPageWidget(QWidget *parent)
    : MapPageWidget(Options(), parent)
{
}

MapPageWidget::MapPageWidget(const Options &options, QWidget *parent)
    : BaseWidget(parent)
    , m_options(options)
{
    // A virtual call from a constructor runs this class's own initForm, so an override in a
    // subclass is not reached from here. m_options is already set and can be read in it.
    initForm();
}

// The helpers made in initForm have the page or one of its widgets as parent, so Qt deletes them
// and nothing is freed by hand.
MapPageWidget::~MapPageWidget() = default;

bool MapPageWidget::canEditMaps() const
{
    // The map-editing right: a role with every right. The server checks it too.
    return ClientSession::getCurUserType() == 1;
}

DeviceWidget *MapPageWidget::deviceTree() const
{
    return m_toolBox->getDeviceWidget();
}

// The order of the steps matters. The tool box gets its pages before its map tree is fetched, the
// canvas exists before the signals and video windows that use it, and createMapTools runs before
// retranslateUi, which sets a tooltip on m_alarmButton.
void MapPageWidget::initForm()
{
    resize(1079, 733);
    auto *page = new QHBoxLayout(this);
    page->setObjectName(QStringLiteral("horizontalLayout_7"));
    page->setSpacing(3);
    page->setContentsMargins(2, 2, 2, 2);

    m_sideBar = new QWidget(this);
    m_sideBar->setObjectName(QStringLiteral("widgetTool"));
    auto *side = new QVBoxLayout(m_sideBar);
    side->setObjectName(QStringLiteral("verticalLayout_2"));
    side->setContentsMargins(0, 0, 0, 0);
    m_toolBox = new ZNToolBox(m_sideBar);
    m_toolBox->setObjectName(QStringLiteral("toolbox"));
    side->addWidget(m_toolBox);
    page->addWidget(m_sideBar);
    m_hideSideBar = new QPushButton(this);
    m_hideSideBar->setObjectName(QStringLiteral("pushButtonHideSideBar"));
    m_hideSideBar->setFixedSize(7, 67);
    // toggleSideBar switches this property between hide and show and polishes the button again, so
    // style sheet rules can depend on it.
    m_hideSideBar->setProperty("stated", QStringLiteral("hide"));
    page->addWidget(m_hideSideBar);

    auto *area = new QVBoxLayout;
    area->setObjectName(QStringLiteral("verticalLayout"));
    auto *head = new MapPageHead(this);
    m_path = head->pathLabel();
    m_buttons = head->buttons();
    m_areaEditor = new MapGisAreaEditor(this, head->stack());
    connect(m_areaEditor, &MapGisAreaEditor::saved, this, &MapPageWidget::gisNodeSaved);
    area->addWidget(head);

    m_container = new QWidget(this);
    m_container->setObjectName(QStringLiteral("widgetMapContainer"));
    auto *containerLayout = new QVBoxLayout(m_container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_canvas = m_options.makeCanvas ? m_options.makeCanvas(m_container) : new GisMapGraphWidget(m_container);
    m_canvas->setObjectName(QStringLiteral("widgetMap"));
    containerLayout->addWidget(m_canvas);
    // The stretch of 1, here and on the whole area below, gives the canvas the room that the head
    // and the side bar leave.
    area->addWidget(m_container, 1);
    page->addLayout(area, 1);

    m_pictures = new MapUtil(this);
    qDebug().noquote() << "MapPageWidget::initForm() maps local dir " << MapUtil::getLocalMapDir();
    // showMap returned early to wait for this picture, with m_current and the shown lists already
    // filled, so loadMapItems can go straight on. A state other than 0 is an error code that
    // ClientRequestError turns into text.
    connect(m_pictures, &MapUtil::downloadFinished, this, [this](int state) {
        if (state == 0)
            loadMapItems();
        else
            message(ClientRequestError(state).text(), kMessageError);
    });
    m_edits = new MapPendingEdits(this);
    // A waiting map switch goes ahead whether or not the save succeeded; a failure is reported
    // first. A success is reported just when m_tellSaved was set, and the flag is cleared after
    // one answer.
    connect(m_edits, &MapPendingEdits::saved, this, [this](bool ok, const QString &error) {
        if (!ok)
            message(error, kMessageError);
        else if (m_tellSaved)
            message(AppLanguageTr::translate(QStringLiteral("TK_SaveSuccess")), kMessageSuccess);
        m_tellSaved = false;
        emit editsSaved(ok);
        if (m_switchTo != 0) {
            // The waiting id is cleared before showMap runs. Left set, it would make the answer to
            // a later save jump back to this map.
            const int next = m_switchTo;
            m_switchTo = 0;
            showMap(next);
        }
    });

    // The side tool box: the maps' tree and the device tree.
    ToolBoxPages pages;
    pages.mapPage = true;
    pages.devicePage = true;
    pages.currentPage = ZNToolBox::MapPage;
    m_toolBox->initToolBox(pages);
    // The cast gives null both when the tool box has no map view and when the view is of another
    // type; the fallback below covers both.
    m_tree = qobject_cast<GisMapTreeView *>(m_toolBox->getMapTreeView());
    if (!m_tree) {
        // The maps provide the tool box's map page; without it the page
        // still needs its tree.
        m_tree = new GisMapTreeView(m_toolBox);
        // The spare tree stays hidden but still works as the page's model of the maps. The rest of
        // the page connects to m_tree and calls it without testing for null.
        m_tree->hide();
    }
    connect(m_tree, &GisMapTreeView::signalMapSelected, this, &MapPageWidget::slotMapSelected);
    connect(m_tree, &GisMapTreeView::signalDelMap, this, &MapPageWidget::slotDelMapClicked);
    connect(m_tree, &GisMapTreeView::signalRenameMap, this, &MapPageWidget::slotRenameMapClicked);
    connect(m_toolBox, &ZNToolBox::clickDevConfig, this, &MapPageWidget::clickDevConfig);

    connect(m_canvas, &GisMapGraphWidget::signalDelMap, this, &MapPageWidget::slotDelMapClicked);
    connect(m_canvas, &GisMapGraphWidget::signalDelDevice, this, &MapPageWidget::slotDelDevClicked);
    // Queued: the clicked hot spot goes with the map it stands on.
    connect(m_canvas, &GisMapGraphWidget::signalSubMapButtonClicked, this, &MapPageWidget::slotSubMapButtonClicked,
            Qt::QueuedConnection);
    connect(m_canvas, &GisMapGraphWidget::signalAddDev, this, &MapPageWidget::slotAddDev);
    connect(m_canvas, &GisMapGraphWidget::signalMapInfoChanged, this, &MapPageWidget::slotMapInfoChanged);
    connect(m_canvas, &GisMapGraphWidget::signalIpcInfoChanged, this, &MapPageWidget::slotDevInfoChanged);
    connect(m_canvas, &GisMapGraphWidget::signalIpcButtonClicked, this, &MapPageWidget::slotIpcButtonClicked);
    // The page is the context object of the lambda, so Qt drops the connection when the page is
    // destroyed. The signal's second argument is not used.
    connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
            [this](const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &) {
                slotAlarmNotifyReceived(alarm);
            });

    // A null device tree is accepted here: the page then goes without the filter, the row
    // selection and the drag signal.
    if (DeviceWidget *devices = deviceTree()) {
        devices->setChannelFilterType(m_options.deviceFilterType);
        devices->treeView()->setSelectedRowsFlag(m_options.deviceRowsSelectable);
        connect(devices, &DeviceWidget::dragStarted, this, &MapPageWidget::slotDragStarted);
    }

    m_addition = new MapAddition(this);
    connect(m_addition, &MapAddition::added, this, &MapPageWidget::mapAdded);
    connect(m_canvas, &GisMapGraphWidget::signalAddMap, this, &MapPageWidget::slotAddButtonClicked);
    connect(m_tree, &GisMapTreeView::signalAddMap, this, &MapPageWidget::slotAddButtonClicked);
    // The canvas and the tree pass a position with their signals, but a button click has none. A
    // GIS map therefore gets the default GIS position and a picture map the point (0, 0).
    connect(m_buttons, &MapEditButtons::addClicked, this, [this] {
        const bool gis = MapRules::isGis(m_tree->getOperatorMap(false));
        slotAddButtonClicked(gis ? GisMapTreeView::kDefaultGisPosition : QPointF(0, 0));
    });

    m_deleteDialog = new ZNMessageDialog(this);
    connect(m_deleteDialog, &ZNMessageDialog::signalConfirmed, this, &MapPageWidget::confirmDeleteCurrent);
    connect(m_buttons, &MapEditButtons::editClicked, this, &MapPageWidget::editButtonClicked);
    connect(m_buttons, &MapEditButtons::deleteClicked, this, &MapPageWidget::deleteButtonClicked);
    connect(m_hideSideBar, &QPushButton::clicked, this, &MapPageWidget::toggleSideBar);
    connect(m_buttons, &MapEditButtons::addGisNodeClicked, this, [this] { openGisNodeEditor(true); });
    connect(m_buttons, &MapEditButtons::settingClicked, this, [this] { openGisNodeEditor(false); });

    createMapTools();
    // The video pop-up of a camera; its download goes to the download window.
    m_videoPopup = new FormAlarmVideoWidget(this);
    m_videoPopup->setMapPopup();
    m_videoPopup->setIconStyleSheet(QStringLiteral("QLabel{image:url(:/images/home/charts/map/map_device.png);}"));
    connect(m_videoPopup, &FormAlarmVideoWidget::download, this, &MapPageWidget::download);
    m_videoPopup->hide();

    // Editing needs the map-editing right; other users never see its buttons.
    m_buttons->setEditButtonShown(canEditMaps());
    head->setVisible(m_options.headShown);
    m_hideSideBar->setVisible(m_options.sideBarToggle);

    // The video windows share the container with the canvas by the split.
    m_windows = new MapVideoWindows(m_container, m_canvas, m_options.functionId, this);
    // A new split moves or resizes the canvas within the container, so the tools floating over it
    // have to be placed again.
    connect(m_windows, &MapVideoWindows::laidOut, this, [this] { placeMapTools(); });
    // The streams: the device tree plays in the windows beside the map, or
    // in the pop-up while the map stands alone.
    LiveStreamController *streams = m_windows->streams();
    streams->attachTree(deviceTree());
    connect(streams, &LiveStreamController::replaceWithoutWindow, this, [this](int id) { openLivePopup(id); });
    connect(streams, &LiveStreamController::channelChosen, this, &MapPageWidget::slot_winSelected);
    connect(streams, &LiveStreamController::warning, this, [this](const QString &text) { message(text, 1); });
    // The line goes off when the map or its zoom changes.
    connect(this, &MapPageWidget::mapShown, m_windows, &MapVideoWindows::clearLine);
    connect(m_canvas, &GisMapGraphWidget::zoomLevelChanged, m_windows, &MapVideoWindows::clearLine);
    connect(m_canvas, &GisMapGraphWidget::signalSubMapButtonClicked, m_windows, &MapVideoWindows::clearLine);
    connect(m_canvas, &GisMapGraphWidget::signalIpcButtonPress, this, &MapPageWidget::slotIpcButtonPress);

    // Mode 1 is editing and 0 is viewing. mapsKnown may still raise it to 1 when there are no
    // maps.
    setEditMode(0);
    retranslateUi();
}

GisAddNewMapDialog *MapPageWidget::addMapDialog() const
{
    return m_addition->dialog();
}

QString MapPageWidget::getCurLayoutMode() const
{
    return QString::number(m_windows->mode());
}

QVector<QPair<int, int>> MapPageWidget::getCurrLayoutList() const
{
    return m_windows->factory()->getCurrLayoutList();
}

void MapPageWidget::playCamera(int channelId)
{
    if (m_windows->mode() != MonitorSplit::kMapOnly && !m_fullScreen)
        m_windows->streams()->open({channelId});
    else
        openLivePopup(channelId);
}

void MapPageWidget::slotIpcButtonPress(int channelId)
{
    if (!m_fullScreen)
        m_windows->drawLineFromCamera(channelId);
}

// Works from the window back to the camera: the window gives a channel uid, while the canvas knows
// its cameras by channel id. An empty uid, an unknown channel or a camera without a place on the
// canvas leaves the line undrawn.
void MapPageWidget::slot_winSelected(const QString &channelUid)
{
    if (channelUid.isEmpty())
        return;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(channelUid);
    if (!channel)
        return;
    QPointF at;
    // This may open another map, and mapShown clears the line. It therefore has to come before
    // drawLineTo, or the new line would be wiped at once.
    if (!cameraViewPosShowingItsMap(channel->get_id(), at))
        return;
    m_windows->drawLineTo(m_windows->factory()->getSelectWinID(), at);
}

void MapPageWidget::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate(QLatin1String(m_options.titleKey)));
    m_alarmButton->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_RealtimeAlarm")));
    m_buttons->retranslate(m_editMode == 1);
    m_areaEditor->retranslate();
}

void MapPageWidget::doAfterWidgetShow()
{
    if (!m_firstShow)
        return;
    // Cleared before the maps are asked for, so a second show while the answer is still awaited
    // does not register mapsKnown twice.
    m_firstShow = false;
    DAXClientMapManager::instance()->whenMapsKnown(this, [this] { mapsKnown(); });
}

void MapPageWidget::mapsKnown()
{
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    m_tree->reload();
    m_addFirst->setShow(maps.empty() && canEditMaps());
    if (maps.empty()) {
        message(AppLanguageTr::translate(QStringLiteral("TK_NoMapToShow")), kMessageWarning);
        showNoMapState();
    }
    // Opens the root through slotMapSelected.
    m_tree->setRootAsCurrentItem();
    // The conditional applies to the whole chain: no maps, the editing right and editWhenEmpty
    // together give mode 1, and if one of them is missing the mode is 0.
    setEditMode(maps.empty() && canEditMaps() && m_options.editWhenEmpty ? 1 : 0);
    placeMapTools();
    if (m_hooks)
        m_hooks->mapsKnown();
}

void MapPageWidget::releaseResource()
{
    m_windows->releaseResource();
    // Edits not sent yet go out rather than being lost with the page.
    if (m_editMode == 1 && m_edits->hasPending())
        savePendingChanges();
}

void MapPageWidget::appQuitProcess()
{
    if (m_editMode == 1 && m_edits->hasPending())
        savePendingChanges();
    m_canvas->saveTileCacheExpirations();
}

void MapPageWidget::message(const QString &text, int kind)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, kind);
}

void MapPageWidget::slotMapSelected(int mapId)
{
    // The id in the signal is ignored; the tree is asked for its current map instead.
    Q_UNUSED(mapId)
    TelvarLocalMap current;
    TelvarLocalMap previous;
    const bool hadPrevious = m_tree->getCurrentAndPreviousMap(current, previous);
    // Leaving the map with code 001 for another one stores the GIS view while the canvas still
    // shows it, since showMap further down may replace it. Without a previous map there is nothing
    // to store.
    if (hadPrevious && current.get_local_map_code() != "001" && previous.get_local_map_code() == "001")
        m_canvas->saveGisViewState();
    // The map left's edits go first; the new map waits for their answers.
    const int next = m_tree->getOperatorMap(false).get_id();
    if (m_edits->isSaving() || m_edits->hasPending()) {
        // Set before the save starts, so that the saved handler finds it however soon the answer
        // comes. If map 8 is chosen while map 5 has unsent edits, this holds 8; choosing 9 before
        // the answer overwrites it, and 9 alone is opened.
        m_switchTo = next;
        // A save already under way is not started again; its answer will carry out the switch.
        if (!m_edits->isSaving())
            savePendingChanges();
        return;
    }
    showMap(next);
}

// First half of showing a map: works out what belongs on it and makes sure its picture is at hand.
// An unknown id changes nothing, so the map shown before stays.
void MapPageWidget::showMap(int mapId)
{
    TelvarLocalMap map;
    if (!DAXClientMapManager::instance()->getMapById(mapId, map))
        return;
    // m_current is set before the lists and a possible download, because loadMapItems takes no
    // argument and reads the map from here.
    m_current = map;
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    const bool gis = MapRules::isGis(map);
    m_zoomTool->setPercentVisible(!gis);
    m_scaleBar->setScaleVisible(gis);
    // Every GIS map shares the root's canvas and cameras, centred on itself.
    const TelvarLocalMap placedOn = gis ? m_tree->getOperatorMap(true) : map;
    m_shownSubMaps.clear();
    m_shownCameras.clear();
    // GIS maps are left out since they share one canvas and are not hot spots on it.
    for (const TelvarLocalMap &m : maps) {
        if (MapRules::isGis(m))
            continue;
        // A picture map whose parent the user does not see stands at the
        // top of the tree: on the GIS map, by the map's default centre.
        const bool top = m.isRoot();
        const TelvarLocalMap parent = MapRules::findMapInList(maps, m.get_parent_map_id());
        // Take picture map 12 with parent 7. If 7 is a GIS map, 12 is a hot spot whichever GIS map
        // is shown. If 7 is a picture map, 12 appears when 7 itself is shown and on no other map.
        const bool below = gis ? top || MapRules::isGis(parent) : !top && m.get_parent_map_id() == map.get_id();
        if (below)
            m_shownSubMaps.insert(m.get_id(), m);
    }
    // Their ids from one walk of the client's cache; the records stay there.
    const int placedId = placedOn.get_id();
    for (const auto &device : SessionDevices::curUserChannels())
        for (const TelvarChannel &c : device.second)
            if (c.get_map_id() == placedId)
                m_shownCameras.append(c.get_id());
    // loadMapItems and cameraShown use binary searches, which need ascending ids. Repeated ids are
    // removed too: 9, 4, 9 is sorted to 4, 9, 9 and cut to 4, 9. The sort has to come first,
    // because std::unique drops neighbouring repeats and nothing else.
    std::sort(m_shownCameras.begin(), m_shownCameras.end());
    m_shownCameras.erase(std::unique(m_shownCameras.begin(), m_shownCameras.end()), m_shownCameras.end());
    if (gis) {
        loadMapItems();
    } else {
        const QString url = QString::fromStdString(map.get_local_map_url());
        if (!MapUtil::isLocalMapExist(url)) {
            // When startMapDownload returns false the download did not begin, and startError holds
            // the reason.
            if (!m_pictures->isDownloading() && !m_pictures->startMapDownload(url))
                message(ClientRequestError(m_pictures->startError()).text(), kMessageError);
            // downloadFinished continues from here. Until then the canvas keeps its earlier
            // contents and mapShown is not emitted, although m_current already names the new map.
            return;
        }
        loadMapItems();
    }
}

// Second half of showing a map: describes the sub-maps and cameras found by showMap, hands them to
// the canvas, then brings the mode, path and tools in line.
void MapPageWidget::loadMapItems()
{
    const TelvarLocalMap &map = m_current;
    // The descriptions are local and are destroyed on return, so the pointers given to the canvas
    // are valid just for the duration of its call. Holding the items through unique_ptr keeps
    // their addresses fixed while the vector grows, as subMapList already points at them.
    std::vector<std::unique_ptr<GisMapGraphWidget::SubMapItemInfo>> subMaps;
    QList<GisMapGraphWidget::SubMapItemInfo *> subMapList;
    for (const TelvarLocalMap &m : qAsConst(m_shownSubMaps)) {
        const QPointF at = m.isRoot() ? QPointF() : QPointF(m.get_local_map_postion_x(), m.get_local_map_position_y());
        subMaps.push_back(std::make_unique<GisMapGraphWidget::SubMapItemInfo>(
                GisMapGraphWidget::SubMapItemInfo{m.get_id(), QString::fromStdString(m.get_map_name()), at}));
        subMapList << subMaps.back().get();
    }
    // The GIS map shows no view points: they are not read there. One block
    // of descriptions in id order, read from the client's cache in one walk
    // (the first record of an id, a camera gone from the cache left out).
    const bool gis = MapRules::isGis(map);
    // Sized once and not grown afterwards, so the addresses put in cameraList stay valid. Position
    // i belongs to the id at position i of m_shownCameras.
    std::vector<GisMapGraphWidget::IpcItemInfo> cameras(size_t(m_shownCameras.size()));
    std::vector<char> described(cameras.size(), 0);
    for (const auto &device : SessionDevices::curUserChannels()) {
        for (const TelvarChannel &c : device.second) {
            // lower_bound finds the first id that is not smaller, so the match must be checked.
            // With 4, 9 and 15 shown, channel 9 gives index 1, while channel 10 lands on 15 and is
            // skipped.
            const auto at = std::lower_bound(m_shownCameras.cbegin(), m_shownCameras.cend(), c.get_id());
            if (at == m_shownCameras.cend() || *at != c.get_id())
                continue;
            const size_t index = size_t(at - m_shownCameras.cbegin());
            if (described[index])
                continue;
            described[index] = 1;
            cameras[index] = GisMapGraphWidget::IpcItemInfo{
                    c.get_id(), QString::fromStdString(c.get_channel_name()), MapRules::textToPointF(c.get_position()),
                    gis ? QPoint() : MapRules::textToPoint(c.get_point1()),
                    gis ? QPoint() : MapRules::textToPoint(c.get_point2())};
        }
    }
    QList<GisMapGraphWidget::IpcItemInfo *> cameraList;
    cameraList.reserve(int(cameras.size()));
    // An id whose record has left the cache since showMap ran gets no item here. It stays in
    // m_shownCameras until slot_signalDeviceInfoChanged removes it.
    for (size_t i = 0; i < cameras.size(); ++i)
        if (described[i])
            cameraList << &cameras[i];
    if (gis) {
        m_canvas->setGisMapInfo(subMapList, cameraList);
        m_canvas->setCenterAndZoom(QPointF(map.get_local_map_postion_x(), map.get_local_map_position_y()),
                                   map.get_local_map_zoomlevel());
        // The level is read back from the canvas after setCenterAndZoom instead of being taken
        // from the map record, so the bar agrees with what the canvas really uses.
        m_scaleBar->setZoomLevel(m_canvas->zoomLevel());
    } else {
        m_canvas->setMapInfo(MapUtil::getLocalMapPath(QString::fromStdString(map.get_local_map_url())), subMapList,
                             cameraList);
    }
    ++m_shownRevision;
    // The mode keeps its value; it is set again because the canvas now holds new items.
    setEditMode(m_editMode);
    updatePathLabel();
    placeMapTools();
    // Emitted last, so that listeners find the items, mode, path and tools already in place.
    emit mapShown(map.get_id());
}

void MapPageWidget::updatePathLabel()
{
    const QString label = MapRules::mapPathLabel(DAXClientMapManager::instance()->cachedMaps(),
                                                 QString::fromStdString(m_current.get_local_map_code()));
    // An empty label leaves the previous path standing; showNoMapState clears the label itself.
    if (!label.isEmpty())
        m_path->setText(label);
}

void MapPageWidget::showNoMapState()
{
    // Does nothing while a map is left, so a caller need not check the cache first.
    if (!DAXClientMapManager::instance()->cachedMaps().empty())
        return;
    m_canvas->setMapInfo(QString(), {}, {});
    m_addFirst->setShow(canEditMaps());
    m_path->clear();
    m_buttons->noMapLeft();
}

void MapPageWidget::slotSubMapButtonClicked(int mapId)
{
    TelvarLocalMap map;
    if (!DAXClientMapManager::instance()->getMapById(mapId, map)) {
        message(AppLanguageTr::translate(QStringLiteral("TK_SubMapNotFound")), kMessageError);
        return;
    }
    // The tree's current item is moved instead of calling showMap directly. The tree selection
    // stays in step with the canvas, and unsent edits are dealt with in slotMapSelected. The tree
    // finds its item by map code, hence the lookup from the id.
    m_tree->setCurrentItemTo(QString::fromStdString(map.get_local_map_code()));
}

bool MapPageWidget::cameraViewPosShowingItsMap(int channelId, QPointF &at)
{
    // A camera already on the canvas is answered at once, without a map change.
    if (m_canvas->getDeviceViewPos(channelId, at))
        return true;
    // 0 stands for not found; the search below stops at the first map that holds the channel.
    int onMap = 0;
    for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps()) {
        std::map<int, TelvarChannel> channels;
        DAXClientMapManager::getChannelsByMapId(m.get_id(), channels);
        if (channels.count(channelId)) {
            onMap = m.get_id();
            break;
        }
    }
    if (onMap == 0)
        return false;
    slotSubMapButtonClicked(onMap);
    // Answered from what the canvas holds at this moment. A switch held back by unsent edits or by
    // a picture download has not changed it yet.
    return m_canvas->getDeviceViewPos(channelId, at);
}

bool MapPageWidget::cameraShown(int channelId) const
{
    // Relies on m_shownCameras being ascending; code that adds an id must keep that order or
    // cameras will be missed.
    return std::binary_search(m_shownCameras.cbegin(), m_shownCameras.cend(), channelId);
}

void MapPageWidget::openLivePopup(int channelId)
{
    // A channel missing from the cache is still passed on, with an empty uid and name. The pop-up
    // is made visible when startVideo returns true.
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    const QString uid = channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
    const QString name = channel ? QString::fromStdString(channel->get_channel_name()) : QString();
    if (m_videoPopup->startVideo(FormAlarmVideoWidget::kLive, uid,
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), name,
                                 true))
        m_videoPopup->setVisible(true);
}

void MapPageWidget::slot_signalDeviceInfoChanged()
{
    // The ids are collected first and removed in a second loop, because removing from
    // m_shownCameras while iterating over it would invalidate the iteration.
    QList<int> gone;
    for (int id : qAsConst(m_shownCameras)) {
        const TelvarChannel *c = SessionDevices::getChannelById(id);
        // A record that remains but has lost its uid counts as gone as well.
        if (!c || c->get_channel_uid().empty())
            gone << id;
    }
    for (int id : gone) {
        m_canvas->removeIpcItems({id});
        // Taking out one id leaves the others in ascending order, so no new sort is needed.
        m_shownCameras.removeOne(id);
    }
    // Counted up even when no camera went, since the records behind the remaining ids may have
    // changed.
    ++m_shownRevision;
    m_canvas->applyResourceFilter();
}

void MapPageWidget::slotAlarmNotifyReceived(const TelvarAlarmMessage &alarm)
{
    qDebug() << "MapPageWidget::slotAlarmNotifyReceived alaram typecode:" << alarm.get_alarm_type_code() << "alarmid:"
             << alarm.get_id();
    // Alarms that arrive while the page is hidden are dropped here and not kept for the next show.
    if (!isVisible())
        return;
    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarm.get_alarm_type_code());
    // Type flag 2 marks an alarm of a whole device. An unknown type code gives a null type and is
    // treated as an alarm of a single channel.
    const bool deviceWide = type && type->get_type_flag() == 2;
    // The page's hooks decide which cameras light up; without hooks nothing blinks and nothing is
    // listed. A device alarm that lights three cameras calls startAlarm three times but adds one
    // entry to the list.
    const std::vector<int> lit = m_hooks ? m_hooks->camerasOfAlarm(alarm, deviceWide) : std::vector<int>();
    for (int id : lit)
        m_canvas->startAlarm(id);
    // The list takes the alarms of this map's cameras, a device's once.
    if (!lit.empty())
        m_alarmList->addAlarmMessage(alarm, !deviceWide);
}

void MapPageWidget::slotIpcButtonClicked(int channelId)
{
    m_canvas->stopAlarm(channelId);
    if (m_hooks)
        m_hooks->cameraClicked(channelId);
}

void MapPageWidget::toggleSideBar()
{
    m_sideBarHidden = !m_sideBarHidden;
    m_hideSideBar->setProperty("stated", m_sideBarHidden ? QStringLiteral("show") : QStringLiteral("hide"));
    // Qt does not re-evaluate style sheet rules when a dynamic property changes, so the style is
    // taken off and applied again to make the button follow its new state.
    m_hideSideBar->style()->unpolish(m_hideSideBar);
    m_hideSideBar->style()->polish(m_hideSideBar);
    // The button is a sibling of the side bar, not its child, so it stays on the page to bring the
    // bar back.
    m_sideBar->setVisible(!m_sideBarHidden);
    // With the bar hidden the left margin goes from 2 to 0, which puts the button right at the
    // page's edge.
    layout()->setContentsMargins(m_sideBarHidden ? 0 : 2, 2, 2, 2);
}

// The canvas can change size while the page does not, for example when the side bar is toggled, so
// resizeEvent alone would leave the tools in their old places. The event is passed on to the base
// class and not consumed here.
bool MapPageWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_canvas && event->type() == QEvent::Resize)
        placeMapTools();
    return BaseWidget::eventFilter(watched, event);
}

void MapPageWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    placeMapTools();
}
