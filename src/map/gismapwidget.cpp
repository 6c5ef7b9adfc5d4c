#include "map/gismapwidget.h"

#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwinfactory.h"
#include "dm/pageids.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/monitorsplit.h"
#include "map/kit/page/mapvideowindows.h"
#include "clientlib/video/livestreamcontroller.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>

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
    m_windows = new MapVideoWindows(mapContainer(), canvas(), FunctionElectronicMap, this);
    connect(m_windows, &MapVideoWindows::laidOut, this, [this] { placeMapTools(); });
    // The streams: the device tree plays in the windows beside the map, or
    // in the pop-up while the map stands alone.
    LiveStreamController *streams = m_windows->streams();
    streams->attachTree(deviceTree());
    connect(streams, &LiveStreamController::replaceWithoutWindow, this, [this](int id) { openLivePopup(id); });
    connect(streams, &LiveStreamController::channelChosen, this, &GisMapWidget::slot_winSelected);
    connect(streams, &LiveStreamController::warning, this, [this](const QString &text) { message(text, 1); });
    // The line goes off when the map or its zoom changes.
    connect(this, &MapPageWidget::mapShown, m_windows, &MapVideoWindows::clearLine);
    connect(canvas(), &GisMapGraphWidget::zoomLevelChanged, m_windows, &MapVideoWindows::clearLine);
    connect(canvas(), &GisMapGraphWidget::signalSubMapButtonClicked, m_windows, &MapVideoWindows::clearLine);
    connect(canvas(), &GisMapGraphWidget::signalIpcButtonPress, this, &GisMapWidget::slotIpcButtonPress);
    // A camera taken off the map takes its videos along.
    connect(canvas(), &GisMapGraphWidget::signalDelDevice, streams,
            [streams](int channelId) { streams->stop({channelId}); });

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
    m_windows->layout();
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
        m_windows->factory()->slot_sendSelectedLayout(saved.layoutInfo);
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
    m_windows->releaseResource();
    MapPageWidget::releaseResource();
    m_openByMonitoring = false;
}

QString GisMapWidget::getCurLayoutMode() const
{
    return QString::number(m_windows->mode());
}

QVector<QPair<int, int>> GisMapWidget::getCurrLayoutList() const
{
    return m_windows->factory()->getCurrLayoutList();
}

void GisMapWidget::afterMapsKnown()
{
    // Opened from the monitoring screen to add a map: only for map editors.
    if (m_openByMonitoring && canEditMaps()) {
        setEditMode(1);
        slotAddButtonClicked(QPointF(0, 0));
    }
}

void GisMapWidget::afterMapDeleted(int mapId)
{
    m_windows->stopCamerasOfMap(mapId);
}

void GisMapWidget::toggleFullScreen()
{
    MapPageWidget::toggleFullScreen();
    m_windows->clearLine();
    if (!isFullScreen())
        m_windows->layout();
}

void GisMapWidget::setSplitMode(int mode)
{
    m_windows->setMode(mode);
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

void GisMapWidget::slotIpcButtonClicked(int channelId)
{
    if (editMode() == 1 || m_windows->mode() == MonitorSplit::kMapOnly || isFullScreen()) {
        MapPageWidget::slotIpcButtonClicked(channelId);
        return;
    }
    canvas()->stopAlarm(channelId);
    m_windows->streams()->open({channelId});
}

void GisMapWidget::slotIpcButtonPress(int channelId)
{
    if (!isFullScreen())
        m_windows->drawLineFromCamera(channelId);
}

void GisMapWidget::slot_winSelected(const QString &channelUid)
{
    if (channelUid.isEmpty())
        return;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(channelUid);
    if (!channel)
        return;
    QPointF at;
    if (!cameraViewPosShowingItsMap(channel->get_id(), at))
        return;
    m_windows->drawLineTo(m_windows->factory()->getSelectWinID(), at);
}

