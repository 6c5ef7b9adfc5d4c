/*
 * Shows up to nine thermal cameras in a grid of windows, between a camera list and an alarm list.
 * initForm() makes all the windows once; the split decides how many are laid out, and
 * showChannel() puts a camera into one, for the saved layout as for a double click. The channel
 * uids of the laid out windows then decide which alarms are kept and which cameras the timer asks
 * temperatures for. Answers come later, so they are matched again to what the windows show by
 * then. The getters at the end give the layout in the form restoreSaved() reads.
 */
#include "plugins/thermalpreview/thermalpreviewwidget.h"

#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/thermalmessages.h"
#include "plugins/thermalpreview/models/thermalalarmmodel.h"
#include "plugins/thermalcameras.h"
#include "plugins/thermalpreview/thermalpreviewwin.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kMaxWindows = 9;
enum ItemRole
{
    ThermalChannelRole = Qt::UserRole + 1,
    VisibleChannelRole,
    DeviceUidRole,
};
// Goes with kSplits index by index; the loops over both run to 3.
const char *const kSplitKeys[] = {"TK_ThermalSplit1", "TK_ThermalSplit4", "TK_ThermalSplit9"};
const int kSplits[] = {1, 4, 9};

// Counts other than 4 and 9 become 1, so a saved layout mode that is no number, read as 0, still
// gives a valid split.
int splitOf(int windows)
{
    return windows == 4 || windows == 9 ? windows : 1;
}

} // namespace

ThermalPreviewWidget::ThermalPreviewWidget(QWidget *parent)
    : ThermalPluginPage(QStringLiteral("ThermalPreviewWidget"), 6, parent)
{
    // During construction the virtual call runs this class's initForm(), not an override in a
    // derived class.
    initForm();
}

ThermalPreviewWidget::~ThermalPreviewWidget() = default;

void ThermalPreviewWidget::initForm()
{
    QVBoxLayout *leftLayout = addColumn(QStringLiteral("widgetCameras"), 240, QStringLiteral("labelCameras"));
    QWidget *left = leftLayout->parentWidget();
    m_cameras = new QTreeWidget(left);
    m_cameras->setObjectName(QStringLiteral("treeWidgetCameras"));
    m_cameras->setHeaderHidden(true);
    m_cameras->setRootIsDecorated(false);
    m_devConfig = new QPushButton(left);
    m_devConfig->setObjectName(QStringLiteral("pushButtonDevConfig"));
    leftLayout->addWidget(m_cameras, 1);
    leftLayout->addWidget(m_devConfig);

    QVBoxLayout *centreLayout = addColumn(QString(), 0, QString(), 1);
    QWidget *centre = centreLayout->parentWidget();
    auto *tools = new QHBoxLayout;
    m_splits = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(centre);
        button->setObjectName(QStringLiteral("pushButtonSplit%1").arg(kSplits[i]));
        button->setCheckable(true);
        // The button's id is its window count, so idClicked can be handed straight to setSplit()
        // and button(4) finds the button for four windows.
        m_splits->addButton(button, kSplits[i]);
        tools->addWidget(button);
    }
    m_picInPic = new QCheckBox(centre);
    m_picInPic->setObjectName(QStringLiteral("checkBoxPicInPic"));
    tools->addSpacing(12);
    tools->addWidget(m_picInPic);
    tools->addStretch(1);
    centreLayout->addLayout(tools);
    m_grid = new QWidget(centre);
    m_grid->setObjectName(QStringLiteral("widgetGrid"));
    auto *grid = new QGridLayout(m_grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int i = 0; i < kMaxWindows; ++i) {
        auto *win = new ThermalPreviewWin(m_grid);
        win->setObjectName(QStringLiteral("thermalWindow%1").arg(i + 1));
        win->setWinID(i + 1);
        win->showNoVideoWidget(QStringLiteral("unPlayed"));
        connect(win, &VideoSubWin::selectItem, this, [this, i] { selectWindow(i); });
        connect(win, &ThermalPreviewWin::picInPicMoved, this, [this, win] {
            // One place for every window's small window.
            for (ThermalPreviewWin *other : qAsConst(m_windows)) {
                if (other != win)
                    other->setPicInPic(m_picInPic->isChecked(), win->picInPicRect());
            }
        });
        m_windows.append(win);
    }
    centreLayout->addWidget(m_grid, 1);

    QVBoxLayout *rightLayout = addColumn(QStringLiteral("widgetAlarms"), 260, QStringLiteral("labelAlarms"));
    QWidget *right = rightLayout->parentWidget();
    m_alarms = new ThermalAlarmModel(this);
    m_alarmView = new QListView(right);
    m_alarmView->setObjectName(QStringLiteral("listViewAlarms"));
    m_alarmView->setModel(m_alarms);
    m_alarmView->setWordWrap(true);
    m_alarmView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rightLayout->addWidget(m_alarmView, 1);

    m_timer = new QTimer(this);
    m_timer->setInterval(kRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &ThermalPreviewWidget::refreshFigures);
    connect(m_splits, &QButtonGroup::idClicked, this, [this](int id) { setSplit(id); });
    connect(m_picInPic, &QCheckBox::toggled, this, &ThermalPreviewWidget::setPicInPic);
    connect(m_cameras, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *item, int) { onCameraActivated(item); });
    connect(m_cameras, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *) { m_devConfig->setEnabled(current != nullptr); });
    connect(m_devConfig, &QPushButton::clicked, this, &ThermalPreviewWidget::openDeviceConfig);
    connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
            [this](TelvarAlarmMessage alarm, QList<TelvarAlarmMessage>) { onAlarm(alarm); });

    // Configuring a camera is page 16's right.
    m_devConfig->setVisible(ClientSession::hasMenuPrivilege(FunctionDeviceConfig));
    // Stays off until the list has a current camera; the currentItemChanged handler above switches
    // it.
    m_devConfig->setEnabled(false);
    // The list has to be filled before restoreSaved(), which takes its cameras from it on a first
    // opening.
    buildCameraList();
    retranslateUi();
    // Comes last because it works on the windows, the split buttons, the check box and the alarm
    // model made above.
    restoreSaved();
}

void ThermalPreviewWidget::retranslateUi()
{
    setTitles({{"labelCameras", "TK_ThermalCameras"}, {"labelAlarms", "TK_ThermalAlarms"}});
    m_devConfig->setText(AppLanguageTr::translate("TK_DeviceConfig"));
    for (int i = 0; i < 3; ++i)
        m_splits->button(kSplits[i])->setText(AppLanguageTr::translate(kSplitKeys[i]));
    m_picInPic->setText(AppLanguageTr::translate("TK_ThermalPictureInPicture"));
    for (ThermalPreviewWin *win : qAsConst(m_windows))
        win->update();
}

// The timer runs while the page is shown, and the extra call brings figures at once instead of
// after the first interval. Once the resources are released, showing the page starts nothing.
void ThermalPreviewWidget::doAfterWidgetShow()
{
    if (m_released)
        return;
    m_timer->start();
    refreshFigures();
}

void ThermalPreviewWidget::doAfterWidgetHide()
{
    m_timer->stop();
}

void ThermalPreviewWidget::releaseResource()
{
    // Keeps doAfterWidgetShow() from starting the timer again and refreshFigures() from sending
    // another request.
    m_released = true;
    m_timer->stop();
    for (ThermalPreviewWin *win : qAsConst(m_windows)) {
        win->setPicInPic(false, QRectF());
        win->stopStream();
    }
}

void ThermalPreviewWidget::buildCameraList()
{
    m_cameras->clear();
    for (const ThermalCamera &camera : thermalCameras()) {
        auto *item = new QTreeWidgetItem(m_cameras);
        item->setText(0, camera.name);
        item->setData(0, ThermalChannelRole, camera.thermalChannel);
        item->setData(0, VisibleChannelRole, camera.visibleChannel);
        item->setData(0, DeviceUidRole, camera.deviceUid);
        // Grey is the only difference for a camera that is offline: it can still be activated, as
        // showChannel() does not look at its state.
        if (!camera.online)
            item->setForeground(0, QColor(140, 140, 140));
    }
}

void ThermalPreviewWidget::restoreSaved()
{
    const PREVIEWCONFIGPARAM saved = SavedPreviews::get(FunctionThermalPreview, 0);
    // A record with neither this page's function id nor the uuid -9 counts as none, and the page
    // opens as if for the first time.
    const bool hasSaved = saved.functionId == FunctionThermalPreview || saved.uuid == QLatin1String("-9");
    if (!hasSaved) {
        // A first opening fills the windows with the cameras in list order.
        setSplit(4);
        // Stops at the shorter of the two: six cameras fill the four windows, two cameras leave
        // two windows empty.
        for (int i = 0; i < m_cameras->topLevelItemCount() && i < m_split; ++i)
            showChannel(i, m_cameras->topLevelItem(i)->data(0, ThermalChannelRole).toInt());
        selectWindow(0);
        return;
    }
    // The split has to be set before the cameras, because showChannel() refuses a window outside
    // it.
    setSplit(saved.layoutMode.toInt());
    // Each pair is a channel id and a window number counted from 1, so (57, 2) puts channel 57
    // into m_windows[1]. A camera that showChannel() refuses is passed over and the others still
    // load.
    for (const QPair<int, int> &cell : saved.layoutInfo)
        showChannel(cell.second - 1, cell.first);
    QRectF place;
    // The four values are x, y, width and height in thousandths, so "250" is read as 0.25. With
    // any other number of values the place stays a null rectangle.
    if (saved.picInPicPos.size() == 4) {
        place = QRectF(saved.picInPicPos[0].toDouble() / 1000.0, saved.picInPicPos[1].toDouble() / 1000.0,
                       saved.picInPicPos[2].toDouble() / 1000.0, saved.picInPicPos[3].toDouble() / 1000.0);
    }
    for (ThermalPreviewWin *win : qAsConst(m_windows))
        win->setPicInPic(saved.picInPicModel == 1, place);
    {
        // The windows are already set, so the toggled signal, which would run setPicInPic() over
        // them again, is held back.
        const QSignalBlocker blocker(m_picInPic);
        m_picInPic->setChecked(saved.picInPicModel == 1);
    }
    selectWindow(0);
}

// Brings the page to 1, 4 or 9 windows. Checking the button here does not emit idClicked, so the
// call does not come back to itself.
void ThermalPreviewWidget::setSplit(int windows)
{
    m_split = splitOf(windows);
    if (QAbstractButton *button = m_splits->button(m_split))
        button->setChecked(true);
    layoutWindows();
    // Going from nine windows to four with the sixth selected, the selection would point at a
    // hidden window, so it returns to the first.
    if (m_selected >= m_split)
        selectWindow(0);
    // Follows layoutWindows(), so that the alarms of cameras in windows just cut off are dropped
    // too.
    m_alarms->keepChannels(shownChannelUids());
}

void ThermalPreviewWidget::layoutWindows()
{
    auto *grid = static_cast<QGridLayout *>(m_grid->layout());
    // All windows leave the grid first, since their cells change with the number of columns.
    for (ThermalPreviewWin *win : qAsConst(m_windows))
        grid->removeWidget(win);
    const int columns = m_split == 9 ? 3 : m_split == 4 ? 2 : 1;
    for (int i = 0; i < m_windows.size(); ++i) {
        ThermalPreviewWin *win = m_windows[i];
        if (i < m_split) {
            // Cells fill row by row: with nine windows and three columns, index 5 goes to row 1,
            // column 2.
            grid->addWidget(win, i / columns, i % columns);
            win->show();
        } else {
            // Windows out of the split keep no stream.
            if (win->thermalChannelId() > 0)
                win->showChannel(0, 0);
            win->hide();
        }
    }
}

// Puts a camera into a window, counted from 0, of the current split. On false the window keeps
// what it showed: the window is outside the split, the session does not know the channel or its
// device, or the id is not the camera's thermal channel.
bool ThermalPreviewWidget::showChannel(int window, int channelId)
{
    if (window < 0 || window >= m_split)
        return false;
    const TelvarDevice *device = deviceOf(channelOf(channelId));
    if (!device)
        return false;
    // The camera is worked out again from its device, which also supplies the visible channel that
    // goes with the thermal one.
    const ThermalCamera camera = thermalCameraOf(*device, SessionDevices::getCurUserChannels());
    if (camera.thermalChannel != channelId)
        return false;
    ThermalPreviewWin *win = m_windows[window];
    win->showChannel(camera.thermalChannel, camera.visibleChannel);
    // The camera takes the page's picture-in-picture state but keeps the place this window already
    // has.
    win->setPicInPic(m_picInPic->isChecked(), win->picInPicRect());
    // Has to follow win->showChannel(), since askAreas() reads the channel id from the window.
    askAreas(win);
    // The camera replaced here loses its alarms from the list, unless another window still shows
    // it.
    m_alarms->keepChannels(shownChannelUids());
    return true;
}

ThermalPreviewWin *ThermalPreviewWidget::window(int index) const
{
    return index >= 0 && index < m_windows.size() ? m_windows[index] : nullptr;
}

// Serves both the check box and callers in code. For a caller, the box is brought into line with
// its signal held back, which would otherwise run this method a second time.
void ThermalPreviewWidget::setPicInPic(bool on)
{
    if (m_picInPic->isChecked() != on) {
        const QSignalBlocker blocker(m_picInPic);
        m_picInPic->setChecked(on);
    }
    for (ThermalPreviewWin *win : qAsConst(m_windows))
        win->setPicInPic(on, win->picInPicRect());
}

void ThermalPreviewWidget::selectWindow(int index)
{
    // An index out of range goes to the nearest window: with four windows, 7 selects index 3.
    // m_split is at least 1, so the range is not empty.
    m_selected = qBound(0, index, m_split - 1);
    for (int i = 0; i < m_windows.size(); ++i)
        m_windows[i]->setSelected(i == m_selected);
}

void ThermalPreviewWidget::onCameraActivated(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // The selection moves on after a success, so double clicks one after another fill the grid. At
    // the last window it stays, and the next camera replaces that one.
    if (showChannel(m_selected, item->data(0, ThermalChannelRole).toInt()) && m_selected + 1 < m_split)
        selectWindow(m_selected + 1);
    // Asks at once for the new camera's figures; if an earlier request is still open, they wait
    // for a later turn of the timer.
    refreshFigures();
}

void ThermalPreviewWidget::openDeviceConfig()
{
    QTreeWidgetItem *item = m_cameras->currentItem();
    // The button's visibility is set once in initForm(), so the right is asked again at each
    // click.
    if (!item || !ClientSession::hasMenuPrivilege(FunctionDeviceConfig))
        return;
    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), item->data(0, DeviceUidRole).toString());
    Q_EMIT clickDevConfig(FunctionDeviceConfig, params);
}

void ThermalPreviewWidget::askAreas(ThermalPreviewWin *win)
{
    // QPointer turns null if the window is destroyed before the answer comes, and channelId keeps
    // the camera that was asked about for the comparison.
    const QPointer<ThermalPreviewWin> target(win);
    const int channelId = win->thermalChannelId();
    askAreaSets(channelId, [target, channelId](const AreaSets &sets) {
        // The window may show another camera by now.
        if (target && target->thermalChannelId() == channelId)
            target->setAreaSets(sets);
    });
}

// Gives the thermal channel uids of the windows in the split. A camera shown in two windows is
// listed once, and a window whose channel the session does not find adds nothing.
QVector<QString> ThermalPreviewWidget::shownChannelUids() const
{
    QVector<QString> uids;
    for (int i = 0; i < m_split && i < m_windows.size(); ++i) {
        if (const TelvarChannel *c = SessionDevices::getChannelById(m_windows[i]->thermalChannelId())) {
            const QString uid = QString::fromStdString(c->get_channel_uid());
            if (!uids.contains(uid))
                uids.append(uid);
        }
    }
    return uids;
}

void ThermalPreviewWidget::refreshFigures()
{
    const QVector<QString> uids = shownChannelUids();
    // One request is open at a time: a timer turn that finds m_asking set does nothing, so slow
    // answers do not pile up requests. These early returns do not emit figuresRefreshed.
    if (m_asking || uids.isEmpty() || m_released)
        return;
    TelvarGetThermalLiveTemperatureRequestMessage request;
    for (const QString &uid : uids)
        request.channel_uids.push_back(uid.toStdString());
    // Set before sending and cleared in both callbacks; if either left it set, no further figures
    // would be asked for.
    m_asking = true;
    ClientRequest::send<TelvarGetThermalLiveTemperatureResponseMessage>(
            request, this,
            [this](TelvarGetThermalLiveTemperatureResponseMessage &answer) {
                m_asking = false;
                for (const TelvarThermalChannelFigures &figures : answer.get_channels()) {
                    const TelvarChannel *c =
                            SessionDevices::getChannelByUid(QString::fromStdString(figures.get_channel_uid()));
                    // Goes through all windows because a camera may be shown in more than one. A
                    // window that has changed its camera since the request no longer matches and
                    // is left alone.
                    for (ThermalPreviewWin *win : qAsConst(m_windows)) {
                        if (c && win->thermalChannelId() == c->get_id())
                            win->setFigures(figures);
                    }
                }
                Q_EMIT figuresRefreshed(true);
            },
            [this](const ClientRequestError &) {
                // The next turn asks again; the windows keep their last figures.
                m_asking = false;
                Q_EMIT figuresRefreshed(false);
            });
}

void ThermalPreviewWidget::onAlarm(const TelvarAlarmMessage &alarm)
{
    // An alarm of a camera not shown at this moment is dropped, not held back, so showing the
    // camera later does not bring it into the list.
    if (ThermalAlarmModel::takes(alarm) && shownChannelUids().contains(QString::fromStdString(alarm.get_uid())))
        m_alarms->addAlarm(alarm);
}

QString ThermalPreviewWidget::getCurLayoutMode() const
{
    return QString::number(m_split);
}

// Lists channel id and window number, counted from 1. Empty windows are left out but the numbers
// keep the gaps: cameras in the first and third windows give numbers 1 and 3.
QVector<QPair<int, int>> ThermalPreviewWidget::getCurrLayoutList() const
{
    QVector<QPair<int, int>> cells;
    for (int i = 0; i < m_split && i < m_windows.size(); ++i) {
        if (m_windows[i]->thermalChannelId() > 0)
            cells.append(qMakePair(m_windows[i]->thermalChannelId(), i + 1));
    }
    return cells;
}

int ThermalPreviewWidget::getPicInPicModel() const
{
    return m_picInPic->isChecked() ? 1 : 0;
}

QVector<QString> ThermalPreviewWidget::getPicInPicPos() const
{
    // The first window stands for all, since a move in one window is passed on to the others.
    // initForm() has to have made the windows before this is called.
    const QRectF r = m_windows.first()->picInPicRect();
    QVector<QString> pos;
    for (double v : {r.x(), r.y(), r.width(), r.height()})
        pos.append(QString::number(qRound(v * 1000.0)));
    return pos;
}
