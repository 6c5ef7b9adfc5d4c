#include "map/gismapwidget.h"

#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwinfactory.h"
#include "dm/alarmrecords.h"
#include "dm/pageids.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/monitorsplit.h"
#include "map/kit/page/mapvideowindows.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tools/mapsearchdialog.h"
#include "map/kit/tools/resourcessettingdialog.h"
#include "map/kit/tools/zoomscaletools.h"
#include "map/kit/widgets/alarmpopdialog.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

struct SplitChoice
{
    const char *name;
    int mode;
    const char *text;
    const char *tipKey;
};
const SplitChoice kSplits[] = {{"mapLayout1", MonitorSplit::kMapOnly, "1", "TK_OneLayout"},
                               {"mapLayout2", MonitorSplit::kFour, "4", "TK_FourLayout"},
                               {"mapLayout3", MonitorSplit::kSix, "6", "TK_SixLayout"}};

} // namespace

GisMapWidget::GisMapWidget(QWidget *parent)
    : MapPageWidget(parent)
{
    setObjectName(QStringLiteral("GisMapWidget"));
    setHooks(this);

    // The split buttons lead the head's buttons.
    if (auto *buttons = findChild<QWidget *>(QStringLiteral("pageMainEdit"))) {
        auto *row = qobject_cast<QHBoxLayout *>(buttons->layout());
        for (int i = 0; i < 3; ++i) {
            auto *button = new QPushButton(QLatin1String(kSplits[i].text), buttons);
            button->setObjectName(QLatin1String(kSplits[i].name));
            button->setFocusPolicy(Qt::NoFocus);
            button->setCheckable(true);
            button->setMinimumWidth(28);
            if (row)
                row->insertWidget(1 + i, button);
            m_splitButtons[i] = button;
        }
        connect(m_splitButtons[0], &QPushButton::clicked, this, &GisMapWidget::on_mapLayout1_clicked);
        connect(m_splitButtons[1], &QPushButton::clicked, this, &GisMapWidget::on_mapLayout2_clicked);
        connect(m_splitButtons[2], &QPushButton::clicked, this, &GisMapWidget::on_mapLayout3_clicked);
    }
    setSplitMode(MonitorSplit::kMapOnly);
    retranslateUi();
}

GisMapWidget::~GisMapWidget() = default;

void GisMapWidget::retranslateUi()
{
    MapPageWidget::retranslateUi();
    for (int i = 0; i < 3; ++i)
        if (m_splitButtons[i])
            m_splitButtons[i]->setToolTip(AppLanguageTr::translate(QLatin1String(kSplits[i].tipKey)));
}

void GisMapWidget::doAfterWidgetShow()
{
    MapPageWidget::doAfterWidgetShow();
    videoWindows()->layout();
    applyPendingMapLayout();
}

void GisMapWidget::applyPendingMapLayout()
{
    if (m_layoutApplied)
        return;
    m_layoutApplied = true;
    PREVIEWCONFIGPARAM saved = SavedPreviews::get(FunctionElectronicMap, 0);
    // The layout field marks an entry a restored tab left.
    if (saved.layoutId.isEmpty())
        return;
    const int mode = MonitorSplit::modeOfText(saved.layoutMode);
    if (mode >= 0) {
        setSplitMode(mode);
        videoWindows()->factory()->slot_sendSelectedLayout(saved.layoutInfo);
    }
    // Taken once: the texts emptied, the rest as a new entry but its lists
    // and its page.
    PREVIEWCONFIGPARAM cleared;
    cleared.functionId = saved.functionId;
    cleared.layoutInfo = saved.layoutInfo;
    cleared.picInPicPos = saved.picInPicPos;
    SavedPreviews::set(FunctionElectronicMap, 0, cleared);
}

void GisMapWidget::releaseResource()
{
    MapPageWidget::releaseResource();
    m_openByMonitoring = false;
}

void GisMapWidget::mapsKnown()
{
    // Opened from the monitoring screen to add a map: only for map editors.
    if (m_openByMonitoring && canEditMaps()) {
        setEditMode(1);
        slotAddButtonClicked(QPointF(0, 0));
    }
}

std::vector<int> GisMapWidget::camerasOfAlarm(const TelvarAlarmMessage &alarm, bool deviceWide)
{
    // The cameras' uids are read once per change of the shown cameras, not
    // once per alarm.
    if (m_alarmCamerasRevision != shownCamerasRevision()) {
        // One walk of the client's channels: finding each by id walks them all.
        std::vector<MapRules::AlarmCamera> cameras;
        const QMap<int, GisMapItemIpc *> &shown = canvas()->ipcItems();
        cameras.reserve(size_t(shown.size()));
        for (const auto &entry : SessionDevices::curUserChannels()) {
            const TelvarDevice *device = nullptr;
            for (const TelvarChannel &channel : entry.second) {
                if (!shown.contains(channel.get_id()))
                    continue;
                if (!device)
                    device = SessionDevices::getDevicesById(channel.get_device_id());
                cameras.push_back({channel.get_id(), channel.get_channel_uid(),
                                   device ? device->get_device_uid() : std::string()});
            }
        }
        // In the canvas's order, as the list of a device's cameras was.
        std::sort(cameras.begin(), cameras.end(),
                  [](const MapRules::AlarmCamera &a, const MapRules::AlarmCamera &b) { return a.channelId < b.channelId; });
        m_alarmCameras = MapRules::AlarmCameraIndex(cameras);
        m_alarmCamerasRevision = shownCamerasRevision();
    }
    return m_alarmCameras.lit(alarm.get_uid(), deviceWide);
}

void GisMapWidget::cameraClicked(int channelId)
{
    // In the edit mode a click only picks the camera up.
    if (editMode() != 1)
        playCamera(channelId);
}

void GisMapWidget::toggleFullScreen()
{
    // The canvas alone goes full screen; the split places it again after.
    GisMapGraphWidget *view = canvas();
    if (m_fullScreen) {
        view->setWindowFlags(Qt::SubWindow);
        view->showNormal();
        functionTool()->setMapTreeEnabled(false);
        mapSearchDialog()->showMapTree(false, QString());
    } else {
        view->setWindowFlags(Qt::Window);
        view->showFullScreen();
        functionTool()->setMapTreeEnabled(true);
    }
    m_fullScreen = !m_fullScreen;
    placeMapTools();
    videoWindows()->clearLine();
    if (!m_fullScreen)
        videoWindows()->layout();
}

void GisMapWidget::placeMapTools()
{
    GisMapGraphWidget *view = canvas();
    const int w = view->width();
    const int h = view->height();
    ZoomToolWidget *zoom = zoomTool();
    FunctionToolWidget *tools = functionTool();
    GisAddFirstMapWidget *first = addFirstMapWidget();
    GisMapNodeUnitWidget *marker = centreMarker();
    MapSearchDialog *search = mapSearchDialog();
    QPushButton *alarms = alarmButton();
    zoom->move(w - zoom->width() - 3, h - zoom->height() - 3);
    tools->move(w - tools->width() - 3, 3);
    first->move((w - first->width()) / 2, (h - first->height()) / 2);
    marker->move((w - marker->width()) / 2, (h - marker->height()) / 2);
    search->move(w - search->width() - 1, tools->geometry().bottom() + 1);
    scaleBar()->move(2, h - scaleBar()->height() - 2);
    alarms->move(3, 3);
    alarmList()->move(alarms->x() + 2, alarms->y() + alarms->height() + 1);
    // Below the tool bar, inside the canvas.
    filterPanel()->move(qMax(0, w - filterPanel()->width() - 3), tools->geometry().bottom() + 1);
    for (QWidget *tool : {static_cast<QWidget *>(zoom), static_cast<QWidget *>(tools), static_cast<QWidget *>(search),
                          static_cast<QWidget *>(scaleBar()), static_cast<QWidget *>(alarms),
                          static_cast<QWidget *>(alarmList()), static_cast<QWidget *>(filterPanel())})
        tool->raise();
}

void GisMapWidget::setSplitMode(int mode)
{
    videoWindows()->setMode(mode);
    for (int i = 0; i < 3; ++i)
        if (m_splitButtons[i])
            m_splitButtons[i]->setChecked(kSplits[i].mode == mode);
}

void GisMapWidget::on_mapLayout1_clicked()
{
    setSplitMode(MonitorSplit::kMapOnly);
}

void GisMapWidget::on_mapLayout2_clicked()
{
    setSplitMode(MonitorSplit::kFour);
}

void GisMapWidget::on_mapLayout3_clicked()
{
    setSplitMode(MonitorSplit::kSix);
}
