// The tools over a map page's canvas: the zoom strip, the scale bar, the
// tool bar and the panels below it (area selection, map search, resource
// filter), the alarm button with its list, and what the area selection
// opens.

#include "map/kit/page/mappagewidget.h"

#include "clientlib/device/devicewidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/page/mappagehooks.h"
#include "map/kit/tools/areaselectdialog.h"
#include "map/kit/tools/devstatechangespecialpro.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/mapsearchdialog.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/toolshadow.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/widgets/alarmpopdialog.h"
#include "map/kit/tree/gismaptreeview.h"

#include <QtWidgets/QPushButton>

// The list goes with its button, since the button is what opens and closes it. Switching the
// alarms on again brings back the button only.
void MapPageWidget::slotResourceFilter(const MapResourcesFilter &filter)
{
    m_alarmButton->setVisible(filter.mapAlarm);
    if (!filter.mapAlarm)
        m_alarmList->setShow(false);
}

void MapPageWidget::slotToolMenuClicked(FunctionToolWidget::ClickStatus status)
{
    // The page's hook hears of the click before any panel changes, so it still finds the state
    // from before. Until hooks are set, only the kit's part runs.
    if (m_hooks)
        m_hooks->toolMenuClicked(status);
    // The tool bar's panels (area selection, map search, resource filter)
    // share the place below it: one opened closes the others.
    switch (status) {
    case FunctionToolWidget::DeviceSelect:
        // A second click closes the dialog. The first one only starts the selection on the canvas;
        // the dialog opens later, through the signalOpenSelectDialog signal.
        if (m_areaDialog->isVisible()) {
            m_areaDialog->shortcutClose();
        } else {
            m_canvas->startAreaSelect();
            m_filterPanel->setShow(false);
        }
        m_searchDialog->showMapTree(false, QString());
        break;
    case FunctionToolWidget::FullScreen:
        toggleFullScreen();
        break;
    case FunctionToolWidget::MapNodeSelect:
        // The hidden state is read before the call, which makes this a toggle. The code of the
        // operator map goes along with it.
        m_searchDialog->showMapTree(m_searchDialog->isHidden(),
                                    QString::fromStdString(m_tree->getOperatorMap(false).get_local_map_code()));
        placeMapTools();
        m_areaDialog->hide();
        m_filterPanel->setShow(false);
        break;
    case FunctionToolWidget::ResourcesFilter:
        placeMapTools();
        // Toggles by the panel's own state and then raises it, as it shares the canvas with the
        // other tools.
        m_filterPanel->setShow(m_filterPanel->isHidden());
        m_filterPanel->raise();
        m_areaDialog->hide();
        m_searchDialog->showMapTree(false, QString());
        break;
    }
}

void MapPageWidget::toggleFullScreen()
{
    if (m_hooks)
        m_hooks->toggleFullScreen();
}

void MapPageWidget::slotStartLiveview(QList<int> channelIds)
{
    // Full screen is left before the other card is asked for.
    if (m_fullScreen)
        toggleFullScreen();
    // Each id is both key and value: channels 5 and 9 give "5" to "5" and "9" to "9".
    ParamMap params;
    for (int id : channelIds)
        params.insert(QString::number(id), QString::number(id));
    emit gotoFunctionCard(FunctionLiveView, params);
}

void MapPageWidget::slotStartPlayBack(QList<int> channelIds)
{
    if (m_fullScreen)
        toggleFullScreen();
    // Playback wants the uid as the value. The device nodes are walked once into a hash, so each
    // channel needs one lookup only. Without a device tree, or for a channel not in it, the value
    // is an empty string: 5 gives "5" to "".
    QHash<int, QString> uids;
    if (DeviceWidget *devices = deviceTree())
        for (const NODE &node : devices->getDevicesNodes())
            if (node.type == NodeTypeChannel || node.type == NodeTypeCamera)
                uids.insert(node.id, node.uid);
    ParamMap params;
    for (int id : channelIds)
        params.insert(QString::number(id), uids.value(id));
    emit gotoFunctionCard(FunctionPlayback, params);
}

void MapPageWidget::slotStartAlarmSearch(QList<int> channelIds)
{
    if (m_fullScreen)
        toggleFullScreen();
    ParamMap params;
    // The key "type" shares the map with the channel ids and cannot clash with them, as their keys
    // are numbers.
    params.insert(QStringLiteral("type"), QStringLiteral("3"));
    for (int id : channelIds)
        params.insert(QString::number(id), QString::number(id));
    emit gotoFunctionCard(FunctionAlarmSearch, params);
}

void MapPageWidget::placeMapTools()
{
    if (m_hooks)
        m_hooks->placeMapTools();
}

// m_canvas and m_tree must exist before this runs, as they are used as parents and in the
// connections. Most tools are children of the canvas, so they lie over it and are deleted with it.
void MapPageWidget::createMapTools()
{
    m_centreMarker = new GisMapNodeUnitWidget(m_canvas);
    connect(m_canvas, &GisMapGraphWidget::centerPointChanged, m_centreMarker,
            &GisMapNodeUnitWidget::slotMapCenterPointChanged);
    m_addFirst = new GisAddFirstMapWidget(m_canvas);
    connect(m_addFirst, &GisAddFirstMapWidget::signalAddButtonClicked, this, &MapPageWidget::slotAddButtonClicked);
    m_zoomTool = new ZoomToolWidget(m_canvas);
    connect(m_zoomTool, &ZoomToolWidget::zoomIn, m_canvas, &GisMapGraphWidget::slotZoomIn);
    connect(m_zoomTool, &ZoomToolWidget::zoomOut, m_canvas, &GisMapGraphWidget::slotZoomOut);
    // The strip shows what the canvas reports, not what its buttons asked for, so it stays right
    // when a zoom step is not carried out.
    connect(m_canvas, &GisMapGraphWidget::scaled, m_zoomTool, &ZoomToolWidget::slotPercentChanged);
    m_functionTool = new FunctionToolWidget(m_canvas);
    m_functionTool->setFixedSize(250, 35);
    ToolShadow::attach(m_functionTool, QPoint(-1, 1), QColor(67, 67, 68, 255), 8);
    m_functionTool->setMapTreeEnabled(false);
    connect(m_functionTool, &FunctionToolWidget::menuClicked, this, &MapPageWidget::slotToolMenuClicked);
    // The alarm list and its button over the canvas, shown with map alarms on.
    m_alarmButton = new QPushButton(m_canvas);
    m_alarmButton->setObjectName(QStringLiteral("pushButtonMapAlarm"));
    m_alarmButton->setIcon(QIcon(QStringLiteral(":/images/home/charts/map/map_alarm.png")));
    m_alarmButton->setStyleSheet(QStringLiteral("background-color:transparent;border:0px"));
    m_alarmButton->setIconSize(QSize(36, 36));
    m_alarmButton->setFixedSize(36, 36);
    m_alarmList = new AlarmPopDialog(m_canvas);
    connect(m_alarmButton, &QPushButton::clicked, this, [this] {
        // Placed anew at each click, because the button may have moved: with the button at (10,
        // 20) and 36 high, the list goes to (12, 57).
        m_alarmList->move(m_alarmButton->x() + 2, m_alarmButton->y() + m_alarmButton->height() + 1);
        m_alarmList->setShow(m_alarmList->isHidden());
        m_alarmList->raise();
    });
    // The resources filter: the canvas and the page follow each change.
    m_filterPanel = new ResourcesSettingDialog(m_canvas);
    connect(m_filterPanel, &ResourcesSettingDialog::checkStateChanged, m_canvas, &GisMapGraphWidget::slotResourceFilter);
    connect(m_filterPanel, &ResourcesSettingDialog::checkStateChanged, this, &MapPageWidget::slotResourceFilter);
    // Sent only after both connections are made, so the canvas and the page start from the panel's
    // state. slotResourceFilter() uses the alarm button and the alarm list, which therefore have
    // to be created further up.
    m_filterPanel->emitCurrentFilter();
    m_areaDialog = new AreaSelectDialog(m_canvas);
    // The canvas reports a finished selection to the dialog; the dialog's three start signals come
    // back to the page, and recoveryDrag goes to the canvas.
    connect(m_canvas, &GisMapGraphWidget::signalOpenSelectDialog, m_areaDialog, &AreaSelectDialog::slotOpenDialog);
    connect(m_areaDialog, &AreaSelectDialog::startLiveview, this, &MapPageWidget::slotStartLiveview);
    connect(m_areaDialog, &AreaSelectDialog::startPlayBack, this, &MapPageWidget::slotStartPlayBack);
    connect(m_areaDialog, &AreaSelectDialog::startAlarmSearch, this, &MapPageWidget::slotStartAlarmSearch);
    connect(m_areaDialog, &AreaSelectDialog::recoveryDrag, m_canvas, &GisMapGraphWidget::slotRecoveryDrag);
    m_searchDialog = new MapSearchDialog(m_canvas);
    // A map picked in the search goes to the tree and not to the canvas, so the tree stays the one
    // place that decides on the current map.
    connect(m_searchDialog, &MapSearchDialog::mapSelectedFromTool, m_tree, &GisMapTreeView::slotMapSelectedFromTool);
    m_deviceChanges = new DevStateChangeSpecialPro(this);
    connect(m_deviceChanges, &DevStateChangeSpecialPro::signalDeviceInfoChanged, this,
            &MapPageWidget::slot_signalDeviceInfoChanged);
    // Created before the event filter is installed, so a resize of the canvas handled from then on
    // finds the scale bar there.
    m_scaleBar = new ScaleOfMapToolWidget(m_canvas);
    // The tools follow the canvas's own size, which the layout sets after the page's.
    m_canvas->installEventFilter(this);
    connect(m_canvas, &GisMapGraphWidget::zoomLevelChanged, m_scaleBar, &ScaleOfMapToolWidget::setZoomLevel);
}
