/*
 * Joins the tool box's device, layout and operation panels to the video player by signals
 * connected in the constructor. Play, double click and stream requests pass through this page's
 * slots, which append true before the player gets them. What to show on opening comes from a
 * preview record: setPreviewConfigParam stores it, and applyPreviewConfig acts on it from
 * doAfterWidgetShow or, for a layout pushed after the first show, at once. Such a push (openMode
 * 1) sets the page's own state aside in m_saved until slot_sendUserNotifyEnd brings it back.
 */
#include "video/liveviewwidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/widgets/pageparams.h"
#include "ui_liveviewwidget.h"

#include "video/temperaturecurve.h"
#include "clientlib/video/liveviewoperatorwinwidget.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/device/devicewidget.h"
#include "video/kit/layoutwidget.h"
#include "video/kit/operatorwidget.h"
#include "video/windowcountbuttons.h"

#include <QtCore/QDebug>
#include "video/kit/zntoolbox.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace {

// Below this width of the tool box the player gives it a larger share.
constexpr int kNarrowToolBoxWidth = 210;

int toInt(const QString &text)
{
    // Text that is no number counts as 0.
    return text.toInt();
}

} // namespace

LiveViewWidget::LiveViewWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::LiveViewWidget)
{
    ui->setupUi(this);

    FormVideoPlayer *player = ui->VideoPlayWidget;
    player->setFunctionId(FunctionLiveView);

    ToolBoxPages pages;
    pages.mapPage = false;
    pages.layoutPage = true;
    pages.devicePage = true;
    pages.operationPage = true;
    pages.searchButton = true;
    pages.currentPage = ZNToolBox::DevicePage;
    ui->widget->initToolBox(pages);

    // The style sheet's rules name the button without the form's suffix.
    ui->pushButtonHideSideBar_2->setObjectName(QStringLiteral("pushButtonHideSideBar"));
    setSideBarState("hide");

    DeviceWidget *devices = ui->widget->getDeviceWidget();
    Layoutwidget *layouts = ui->widget->getLayoutWidget();
    OperatorWidget *operation = ui->widget->getOperatorWidget();

    connect(devices, &DeviceWidget::changeStream, this, &LiveViewWidget::slot_changeStream);
    connect(devices, &DeviceWidget::clickDevConfig, this, &LiveViewWidget::clickDevConfig);
    connect(this, &LiveViewWidget::changeStream, player, &FormVideoPlayer::changeStream);
    connect(player, &FormPlayer::winSelected, devices, &DeviceWidget::slot_winSelected);
    connect(devices, &DeviceWidget::startPlay, this, &LiveViewWidget::slot_startPlay);
    connect(devices, &DeviceWidget::stopPlay, player, &FormVideoPlayer::stopPlay);
    connect(this, &LiveViewWidget::startPlay, player, &FormVideoPlayer::startPlay);
    connect(devices, &DeviceWidget::doubleClickedPlay, this, &LiveViewWidget::slot_doubleClickedPlay);
    connect(this, &LiveViewWidget::doubleClickedPlay, player, &FormVideoPlayer::doubleClickedPlay);
    connect(player, &FormVideoPlayer::openTemperatureCurve, this, &LiveViewWidget::openTemperatureCurve);
    connect(this, &LiveViewWidget::closeTemperatureCurve, player, &FormVideoPlayer::closeTemperatureCurve);
    connect(layouts, &Layoutwidget::sendSelectedLayout, player, &FormVideoPlayer::sendSelectedLayout);
    connect(layouts, &Layoutwidget::stopAllPlayer, player, &FormVideoPlayer::stopAllPlayer);

    connect(operation, &OperatorWidget::signal_3dPtzEnable, player, &FormPlayer::signal_3dPtzEnable);
    connect(operation, &OperatorWidget::sendFishEyeMountMode, player, &FormPlayer::sendFishEyeMountMode);
    connect(operation, &OperatorWidget::sendFishEyeDisplayMode, player, &FormPlayer::sendFishEyeDisplayMode);
    connect(operation, &OperatorWidget::sendFourEyeMode, player, &FormPlayer::sendFourEyeMode);
    connect(operation, &OperatorWidget::sendFourEyeAutoCurise, player, &FormPlayer::sendFourEyeAutoCurise);
    connect(operation, &OperatorWidget::controlDirection, player, &FormPlayer::controlDirection);
    connect(operation, &OperatorWidget::setCruiseSpeedRank, player, &FormPlayer::setCruiseSpeedRank);
    connect(operation, &OperatorWidget::setPTZSpeedRank, player, &FormPlayer::setPTZSpeedRank);
    connect(operation, &OperatorWidget::amplifier, player, &FormPlayer::amplifier);
    connect(operation, &OperatorWidget::shrink, player, &FormPlayer::shrink);
    connect(player, &FormPlayer::setPZTEnabled, operation, &OperatorWidget::setPZTEnabled);
    connect(player, &FormPlayer::setPTZAndCruiseSpeed, operation, &OperatorWidget::setPTZAndCruiseSpeed);
    connect(player, &FormPlayer::setFishEyeShow, operation, &OperatorWidget::setFishEyeShow);
    connect(player, &FormPlayer::setCurrentFishEyeMountMode, operation, &OperatorWidget::setCurrentFishEyeMountMode);
    connect(player, &FormPlayer::setCurrentFishEyeDisplayMode, operation,
            &OperatorWidget::setCurrentFishEyeDisplayMode);
    connect(player, &FormPlayer::setPanoramaShow, operation, &OperatorWidget::setPanoramaShow);
    connect(player, &FormPlayer::setCurrentFourEyeMode, operation, &OperatorWidget::setCurrentFourEyeMode);
    connect(player, &FormPlayer::setAutoCurise, operation, &OperatorWidget::setAutoCurise);
    // The panel's PTZ requests steer the camera of the player's selected window.
    connect(operation, &OperatorWidget::sendServer, player, &FormPlayer::slot_receiveServer);
    connect(player, &FormPlayer::winSelected, operation, &OperatorWidget::slot_winSelected);

    connect(player, &FormPlayer::closeAll, layouts, &Layoutwidget::slot_clearSelectLayout);
    connect(this, &LiveViewWidget::fullScreen, player, &FormPlayer::slot_fullScreen);
    connect(this, &LiveViewWidget::snapshoot, player, &FormPlayer::snapshoot);
    connect(this, &LiveViewWidget::ctrlRecord, player, &FormPlayer::ctrlRecord);
    connect(player, &FormPlayer::lockscreen, this, &LiveViewWidget::lockscreen);
    connect(this, &LiveViewWidget::moveNavigatiomWidget, player, &FormPlayer::slot_moveNavigatiomWidget,
            Qt::UniqueConnection);
    connect(player, &FormVideoPlayer::sendUserNotifyEnd, this, &LiveViewWidget::slot_sendUserNotifyEnd);
    connect(ui->pushButtonHideSideBar_2, &QPushButton::clicked, this, &LiveViewWidget::slot_hideOrShowSideBar);

    // The window count: the player keeps the first windows playing and
    // stops those that leave the layout; the buttons show its mode however
    // it was set (a saved layout, a restored tab, channels asked for).
    WindowCountButtons *counts = ui->widgetLayoutButtons;
    connect(counts, &WindowCountButtons::selectedLayoutMode, player, &FormPlayer::slot_setLayout);
    connect(player, &FormPlayer::layoutModeChanged, counts, &WindowCountButtons::setCurrentMode);
    // The signal reports later changes only, so the mode the player already has is copied once by
    // hand.
    counts->setCurrentMode(player->curLayoutMode());

    // Talk with the selected window's camera; the button shows the talk of
    // the window selected (the player reports it on every selection).
    auto *talk = new QPushButton(this);
    talk->setObjectName(QStringLiteral("pushButtonTalk"));
    talk->setFixedSize(32, 28);
    talk->setFocusPolicy(Qt::NoFocus);
    talk->setIcon(QIcon(QStringLiteral(":/images/home/video/video_interPhone.png")));
    talk->setToolTip(AppLanguageTr::translate("TK_Talk"));
    talk->setProperty("stated", QStringLiteral("off"));
    ui->horizontalLayoutWindowCount->insertWidget(0, talk);
    // A click asks the selected window to start or stop talking, and does nothing when there is no
    // such window. The button's look does not change here but when the player reports
    // ctrlTalkOpenSuccess.
    connect(talk, &QPushButton::clicked, this, [player] {
        if (VideoSubWin *w = player->getPlayVideoSubWin(player->getSelectedWndId()))
            w->ctrlTalk(1, !w->isTalking());
    });
    connect(player, &FormPlayer::ctrlTalkOpenSuccess, talk, [talk](bool on) {
        talk->setIcon(QIcon(on ? QStringLiteral(":/images/home/video/video_interPhone_pressed.png")
                               : QStringLiteral(":/images/home/video/video_interPhone.png")));
        talk->setToolTip(AppLanguageTr::translate(on ? "TK_TalkStop" : "TK_Talk"));
        talk->setProperty("stated", on ? QStringLiteral("on") : QStringLiteral("off"));
        // Style sheet rules on a dynamic property are not evaluated again when the property
        // changes; unpolish and polish force that, here as in setSideBarState.
        talk->style()->unpolish(talk);
        talk->style()->polish(talk);
    });
}

LiveViewWidget::~LiveViewWidget()
{
    // Disconnected first, so nothing the curve emits while it is deleted reaches this page, and
    // deleted here while the page is still whole rather than later as its child.
    if (m_temperatureCurve) {
        m_temperatureCurve->disconnect();
        delete m_temperatureCurve;
    }
}

void LiveViewWidget::openTemperatureCurve(int channelId)
{
    qDebug() << "LiveViewWidget::openTemperatureCurve " << channelId;
    if (!m_temperatureCurve)
        m_temperatureCurve = new TemperatureCurve(this);
    // Dropping the old connection first keeps a single one however often the curve is opened, so
    // one close sends closeTemperatureCurve once.
    disconnect(m_temperatureCurve, &TemperatureCurve::closeWiget, this, &LiveViewWidget::closeTemperatureCurve);
    connect(m_temperatureCurve, &TemperatureCurve::closeWiget, this, &LiveViewWidget::closeTemperatureCurve);
    m_temperatureCurve->setChannelUid(channelId);
    if (m_temperatureCurve->isHidden()) {
        // Over the page, along its bottom edge, clear of the PTZ arrows of
        // the tool box and of the window bar at the top.
        const QRect page(mapToGlobal(QPoint(0, 0)), size());
        // The curve is placed in screen coordinates and kept at least 40 pixels smaller than the
        // page each way. For a 1000x700 page at (100, 50) the centre is at x 599 and the bottom at
        // 749, so a 600x300 curve goes to (299, 429).
        QSize size = m_temperatureCurve->size().boundedTo(page.size() - QSize(40, 40));
        m_temperatureCurve->resize(size);
        m_temperatureCurve->move(page.center().x() - size.width() / 2, page.bottom() - size.height() - 20);
        m_temperatureCurve->show();
        m_temperatureCurve->raise();
    } else {
        // A curve already open stays where it is and gets doAfterWidgetShow directly, as no show
        // happens.
        m_temperatureCurve->doAfterWidgetShow();
        m_temperatureCurve->raise();
    }
}

FormVideoPlayer *LiveViewWidget::player() const
{
    return ui->VideoPlayWidget;
}

ZNToolBox *LiveViewWidget::toolBox() const
{
    return ui->widget;
}

WindowCountButtons *LiveViewWidget::windowCountButtons() const
{
    return ui->widgetLayoutButtons;
}

int LiveViewWidget::layoutModeForChannelCount(int count)
{
    // The smallest layout that gives each channel a window.
    return FormPlayer::modeForWindowCount(count);
}

void LiveViewWidget::setSideBarState(const char *state)
{
    QPushButton *button = ui->pushButtonHideSideBar_2;
    button->setProperty("stated", QLatin1String(state));
    button->style()->unpolish(button);
    button->style()->polish(button);
}

// Chooses the tool box page and plays a plain window list at most once per record. The layout id
// decides: an empty one counts as -1 and plays nothing; "0", or text that is no number, counts as
// 0 and lets the list play; "7" is left to the layout panel, whose page opens if RestoreLayout is
// set.
void LiveViewWidget::applyPreviewConfig()
{
    ZNToolBox *box = ui->widget;
    if (m_current.uuid.isEmpty()) {
        box->setCurrentPage(ZNToolBox::DevicePage);
        return;
    }
    const int selectedLayout = m_current.layoutId.isEmpty() ? -1 : toInt(m_current.layoutId);
    const AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    box->setCurrentPage(login.RestoreLayout && selectedLayout > 0 ? ZNToolBox::LayoutPage : ZNToolBox::DevicePage);

    // A saved layout (id > 0) is played by the layout panel when it loads its
    // list and finds the id; only a plain window list is played here.
    if (m_current.layoutId.isEmpty() || selectedLayout > 0 || m_windowsHandedOver)
        return;
    const int mode = toInt(m_current.layoutMode);
    const QVector<QPair<int, int>> list = m_current.layoutInfo;
    if (mode < 0 || list.isEmpty())
        return;
    // initForm comes here on each doAfterWidgetShow, so the flag keeps a later one from starting
    // the same windows over what has been opened since.
    m_windowsHandedOver = true;
    if (m_current.openMode == 1)
        ui->VideoPlayWidget->playUserNotifyLayoutList(mode, list, m_current.openNewPage, m_current.openArg);
    else
        ui->VideoPlayWidget->playLastLayoutList(mode, list);
}

void LiveViewWidget::handLayoutToPanelAndPlayer(const PREVIEWCONFIGPARAM &param)
{
    if (param.layoutId.isEmpty())
        return;
    ui->widget->getLayoutWidget()->setSelectLayoutId(toInt(param.layoutId));
    ui->VideoPlayWidget->setCurLayoutMode(toInt(param.layoutMode));
}

void LiveViewWidget::setPreviewConfigParam(const PREVIEWCONFIGPARAM &param)
{
    // The first pushed layout keeps the page's own state to come back to;
    // later pushes while it shows do not overwrite it.
    if (param.openMode == 1 && m_saved.openMode == 0) {
        m_saved = PREVIEWCONFIGPARAM();
        // Any text that is not empty would do: it keeps applyPreviewConfig from treating the
        // restored state as no record.
        m_saved.uuid = QStringLiteral("1");
        m_saved.layoutId = getSelectLayoutId();
        m_saved.layoutMode = getCurLayoutMode();
        m_saved.layoutInfo = getCurrLayoutList();
        m_saved.openMode = 1;
    }
    m_current = param;
    m_windowsHandedOver = false;
    BaseWidget::setPreviewConfigParam(param);
    handLayoutToPanelAndPlayer(param);
    // Before the first show the record just waits for doAfterWidgetShow. After it, a pushed layout
    // is applied at once, while a record of another mode waits for the next initForm.
    if (!m_firstShowPending && param.openMode == 1) {
        applyPreviewConfig();
        if (param.openNewPage)
            Q_EMIT ui->VideoPlayWidget->wndChanged();
    }
}

void LiveViewWidget::slot_sendUserNotifyEnd()
{
    // Set to 0 before the copy for two reasons: the next push can take a new snapshot, and
    // applyPreviewConfig plays the restored windows through playLastLayoutList instead of as a
    // pushed layout.
    m_saved.openMode = 0;
    m_current = m_saved;
    // Without this reset the flag left by the pushed layout would keep the page's own windows from
    // being played again.
    m_windowsHandedOver = false;
    BaseWidget::setPreviewConfigParam(m_current);
    handLayoutToPanelAndPlayer(m_current);
    applyPreviewConfig();
    Q_EMIT ui->VideoPlayWidget->wndChanged();
}

void LiveViewWidget::processSpecialParam(const ParamMap &params)
{
    // The number of parameters picks the layout, and their values are the channel ids: three
    // entries ask for the mode that suits three windows. It is set before the channels start, so
    // that the windows are there for them.
    ui->VideoPlayWidget->setCurLayoutMode(layoutModeForChannelCount(params.size()));
    // A second request before the first show replaces the waiting channels; it does not add to
    // them.
    m_pendingChannels.clear();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        m_pendingChannels.append(toInt(it.value()));
    if (!m_firstShowPending)
        startPendingChannels();
}

void LiveViewWidget::startPendingChannels()
{
    if (m_pendingChannels.isEmpty())
        return;
    // Copied and cleared before the signal, so a call that comes back here while the channels
    // start finds nothing to start twice.
    const QVector<int> channels = m_pendingChannels;
    m_pendingChannels.clear();
    Q_EMIT startPlay(channels, true);
}

void LiveViewWidget::doAfterWidgetShow()
{
    // initForm may start the windows of the record, and the channels asked for follow.
    // m_firstShowPending falls last; from then on pushed layouts and channel requests are acted on
    // as they arrive.
    initForm();
    startPendingChannels();
    m_firstShowPending = false;
}

void LiveViewWidget::initForm()
{
    applyPreviewConfig();
    ui->widget->getLayoutWidget()->initForm();
    ui->widget->getOperatorWidget()->initForm();
}

QString LiveViewWidget::getSelectLayoutId() const
{
    return ui->widget->getLayoutWidget()->getSelectLayoutId();
}

QVector<QPair<int, int>> LiveViewWidget::getCurrLayoutList() const
{
    return ui->VideoPlayWidget->getCurrLayoutList();
}

QString LiveViewWidget::getCurLayoutMode() const
{
    return ui->VideoPlayWidget->getCurLayoutMode();
}

void LiveViewWidget::slot_startPlay(QVector<int> p_vecChannelId)
{
    Q_EMIT startPlay(p_vecChannelId, true);
}

void LiveViewWidget::slot_doubleClickedPlay(int p_nChannelId)
{
    Q_EMIT doubleClickedPlay(p_nChannelId, true);
}

void LiveViewWidget::slot_changeStream(int p_nStreamId, int p_nChannelId)
{
    Q_EMIT changeStream(p_nStreamId, p_nChannelId, true);
}

// Gates the full screen, snapshot and record slots, so a page that is hidden, or whose window is
// not the active one, does not react to them.
bool LiveViewWidget::isLookedAt() const
{
    return isVisible() && window()->isActiveWindow();
}

void LiveViewWidget::slot_fullScreen()
{
    if (isLookedAt())
        Q_EMIT fullScreen();
}

void LiveViewWidget::slot_snapshoot()
{
    if (isLookedAt())
        Q_EMIT snapshoot();
}

void LiveViewWidget::slot_ctrlRecord()
{
    if (isLookedAt())
        Q_EMIT ctrlRecord();
}

void LiveViewWidget::slot_hideOrShowSideBar()
{
    // The flag is flipped first, then button and tool box follow it. The button's state names what
    // the next click will do, so a hidden bar gives "show".
    m_sideBarHidden = !m_sideBarHidden;
    setSideBarState(m_sideBarHidden ? "show" : "hide");
    ui->widget->setVisible(!m_sideBarHidden);
}

void LiveViewWidget::resizeEvent(QResizeEvent *event)
{
    // Item 1 has stretch 0 and claims no share, so 3 to 12 gives item 0 a fifth of the shared
    // width and 1 to 5 a sixth: of 1200 pixels, 240 against 200, as far as size limits allow.
    const bool narrow = ui->widget->width() < kNarrowToolBoxWidth;
    ui->horizontalLayout_2->setStretch(0, narrow ? 3 : 1);
    ui->horizontalLayout_2->setStretch(1, 0);
    ui->horizontalLayout_2->setStretch(2, narrow ? 12 : 5);
    BaseWidget::resizeEvent(event);
}

void LiveViewWidget::releaseResource()
{
    ui->VideoPlayWidget->releaseResource();
    // Hidden, not deleted: the next openTemperatureCurve reuses it, finds it hidden and places it
    // over the page again.
    if (m_temperatureCurve)
        m_temperatureCurve->hide();
    ui->widget->getLayoutWidget()->releaseConnections();
}
