/*
 * Joins a player, a control bar and a timeline into one playback widget and wires them by signals.
 * The bar steers the other two, the timeline passes record data and times to the player, and the
 * player reports the selected window and the playback time back. The widget's own signals work
 * both ways: some carry events outwards, others carry requests in to the parts. The player holds
 * the full-screen flag, and the slots at the end show, hide and place the bar and timeline around
 * it.
 */
#include "video/formplaybackvideowidget.h"
#include "ui_formplaybackvideowidget.h"

#include "clientlib/video/liveviewoperatorwinwidget.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "video/timeline/formrecordresultlist.h"
#include "video/widgetctrlplay.h"
#include "video/windowcountbuttons.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

FormPlaybackVideoWidget::FormPlaybackVideoWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::FormPlaybackVideoWidget)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormPlaybackVideoWidget"));
    // Has to follow setupUi, which creates the three parts, and may run only once: a second run
    // would double the connections, and slot_fullScreen would then toggle twice per click.
    connectParts();
}

FormPlaybackVideoWidget::~FormPlaybackVideoWidget() = default;

// The part is created by setupUi and belongs to this widget, so callers borrow the pointer and
// must not delete it. The same holds for controlBar and timeline.
FormPlayer *FormPlaybackVideoWidget::player() const
{
    return ui->widgetPlayer;
}

widgetCtrlPlay *FormPlaybackVideoWidget::controlBar() const
{
    return ui->playbackCtrlPlay;
}

FormRecordResultList *FormPlaybackVideoWidget::timeline() const
{
    return ui->widgetPlaybackProgress;
}

// Qt calls directly connected receivers in the order of connection, so moving a line can change
// who reacts first. For the bar's selectedLayoutMode that is the player, then the timeline, then
// this widget's own signal.
void FormPlaybackVideoWidget::connectParts()
{
    FormPlayer *player = ui->widgetPlayer;
    widgetCtrlPlay *bar = ui->playbackCtrlPlay;
    FormRecordResultList *timeline = ui->widgetPlaybackProgress;

    // Control bar -> player.
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, player, &FormPlayer::slot_setLayout);
    // The timeline gets no copy of the speed, frame and direction commands; it follows their
    // effect through the player's playbackTime.
    connect(bar, &widgetCtrlPlay::speedPlay, player, &FormPlayer::speedPlay);
    connect(bar, &widgetCtrlPlay::frameForward, player, &FormPlayer::frameForward);
    connect(bar, &widgetCtrlPlay::frameBackward, player, &FormPlayer::frameBackward);
    connect(bar, &widgetCtrlPlay::playDirection, player, &FormPlayer::playDirection);
    connect(bar, &widgetCtrlPlay::continuePlay, player, &FormPlayer::continuePlay);
    connect(bar, &widgetCtrlPlay::pause, player, &FormPlayer::pause);
    connect(bar, &widgetCtrlPlay::restorePlay, player, &FormPlayer::restorePlay);
    // Control bar -> timeline.
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, timeline, &FormRecordResultList::slot_blankLayoutSelected);
    connect(bar, &widgetCtrlPlay::spantime, timeline, &FormRecordResultList::slot_setSpanTime);
    connect(bar, &widgetCtrlPlay::cutRecord, timeline, &FormRecordResultList::slot_cutRecord);
    connect(bar, &widgetCtrlPlay::clearhotvideo, timeline, &FormRecordResultList::slot_clearSelectedRecord);
    connect(bar, &widgetCtrlPlay::startDownload, timeline, &FormRecordResultList::slot_startDownload);
    connect(bar, &widgetCtrlPlay::locateTime, timeline, &FormRecordResultList::slot_locateTime);
    // Control bar -> this.
    connect(bar, &widgetCtrlPlay::selectedLayoutMode, this, &FormPlaybackVideoWidget::selectedLayoutMode);
    // Unlike pause, stop is not wired to the player: it only leaves this widget, as does the
    // player's closeAll further down. A listener can halt playback through stopAllPlayerVideo.
    connect(bar, &widgetCtrlPlay::stop, this, &FormPlaybackVideoWidget::stop);
    connect(bar, &widgetCtrlPlay::download, this, &FormPlaybackVideoWidget::download);
    // The player's fullScreen leads to the same slot, so the flag and the bar's tip change
    // together whichever part asked.
    connect(bar, &widgetCtrlPlay::fullScreen, this, &FormPlaybackVideoWidget::slot_fullScreen);

    // Player -> control bar.
    connect(player, &FormPlayer::layoutModeChanged, bar->layoutButtons(), &WindowCountButtons::setCurrentMode);
    // layoutModeChanged tells of later changes only, so the mode the player already has is handed
    // over once by hand.
    bar->layoutButtons()->setCurrentMode(player->curLayoutMode());
    connect(player, &FormPlayer::resetSpeed, bar, &widgetCtrlPlay::slot_restoreSpeed);
    connect(player, &FormPlayer::refreshCtrlState, bar, &widgetCtrlPlay::slot_refreshCtrlState);
    // Player -> timeline.
    connect(player, &FormPlayer::winSelected, timeline, &FormRecordResultList::slot_winSelected);
    connect(player, &FormPlayer::playbackTime, timeline, &FormRecordResultList::slot_playbackTime);
    // Player -> this.
    connect(player, &FormPlayer::winSelected, this, &FormPlaybackVideoWidget::winSelected);
    connect(player, &FormPlayer::close, this, &FormPlaybackVideoWidget::close);
    connect(player, &FormPlayer::lockscreen, this, &FormPlaybackVideoWidget::lockscreen);
    connect(player, &FormPlayer::setPZTEnabled, this, &FormPlaybackVideoWidget::setPZTEnabled);
    connect(player, &FormPlayer::setFishEyeShow, this, &FormPlaybackVideoWidget::setFishEyeShow);
    connect(player, &FormPlayer::setCurrentFishEyeMountMode, this,
            &FormPlaybackVideoWidget::setCurrentFishEyeMountMode);
    connect(player, &FormPlayer::setCurrentFishEyeDisplayMode, this,
            &FormPlaybackVideoWidget::setCurrentFishEyeDisplayMode);
    connect(player, &FormPlayer::setPanoramaShow, this, &FormPlaybackVideoWidget::setPanoramaShow);
    connect(player, &FormPlayer::setCurrentFourEyeMode, this, &FormPlaybackVideoWidget::setCurrentFourEyeMode);
    connect(player, &FormPlayer::setAutoCurise, this, &FormPlaybackVideoWidget::setAutoCurise);
    connect(player, &FormPlayer::closeAll, this, &FormPlaybackVideoWidget::stop);
    connect(player, &FormPlayer::hideWnd, this, &FormPlaybackVideoWidget::slot_hideWnd);
    connect(player, &FormPlayer::showWnd, this, &FormPlaybackVideoWidget::slot_showWnd);
    connect(player, &FormPlayer::sendMousePos, this, &FormPlaybackVideoWidget::slot_sendMousePos);
    connect(player, &FormPlayer::fullScreen, this, &FormPlaybackVideoWidget::slot_fullScreen);

    // This -> player.
    connect(this, &BaseWidget::wndChanged, player, &FormPlayer::slot_setCurWndPos);
    connect(this, &FormPlaybackVideoWidget::fullScreen, player, &FormPlayer::slot_setFullScreen);
    connect(this, &FormPlaybackVideoWidget::sendServer, player, &FormPlayer::slot_receiveServer);
    connect(this, &FormPlaybackVideoWidget::sendSelectedLayout, player, &FormPlayer::slot_sendSelectedLayout);
    // Connected before the timeline's slot for the same signal, so the player has had the channel
    // by the time the timeline handles it and can send addRecordData back.
    connect(this, &FormPlaybackVideoWidget::addChannel, player, &FormPlayer::addUsedChannel);
    connect(this, &FormPlaybackVideoWidget::pause, player, &FormPlayer::pause);
    connect(this, &FormPlaybackVideoWidget::mouseMoveTitle, player, &FormPlayer::mouseMoveTitle);
    // stopAllPlayerVideo is overloaded, so qOverload has to name the form. This one takes the
    // player type alone; the timeline's stopAllChannel below uses the one with two more flags.
    connect(this, &FormPlaybackVideoWidget::stopAllPlayerVideo, player,
            qOverload<const PlayerType &>(&FormPlayer::stopAllPlayerVideo));
    connect(this, &FormPlaybackVideoWidget::sendFishEyeMountMode, player, &FormPlayer::sendFishEyeMountMode);
    connect(this, &FormPlaybackVideoWidget::sendFishEyeDisplayMode, player, &FormPlayer::sendFishEyeDisplayMode);
    connect(this, &FormPlaybackVideoWidget::sendFourEyeMode, player, &FormPlayer::sendFourEyeMode);
    connect(this, &FormPlaybackVideoWidget::sendFourEyeAutoCurise, player, &FormPlayer::sendFourEyeAutoCurise);
    connect(this, &FormPlaybackVideoWidget::controlDirection, player, &FormPlayer::controlDirection);
    connect(this, &FormPlaybackVideoWidget::setCruiseSpeedRank, player, &FormPlayer::setCruiseSpeedRank);
    connect(this, &FormPlaybackVideoWidget::setPTZSpeedRank, player, &FormPlayer::setPTZSpeedRank);
    connect(this, &FormPlaybackVideoWidget::amplifier, player, &FormPlayer::amplifier);
    connect(this, &FormPlaybackVideoWidget::shrink, player, &FormPlayer::shrink);

    // This -> timeline.
    connect(this, &FormPlaybackVideoWidget::addChannel, timeline, &FormRecordResultList::slot_addChannel);
    // The player is not connected to this widget's deleteChannel or clearAllChannel. It hears from
    // the timeline instead, through the timeline's deleteChannel and stopAllChannel.
    connect(this, &FormPlaybackVideoWidget::deleteChannel, timeline, &FormRecordResultList::slot_deleteChannel);
    connect(this, &FormPlaybackVideoWidget::clearAllChannel, timeline,
            &FormRecordResultList::slot_clearAllChannel);
    connect(this, &FormPlaybackVideoWidget::dateChanged, timeline, &FormRecordResultList::slot_setDate);
    // Goes to slot_handleTime, whereas the bar's signal of the same name goes to slot_locateTime,
    // so a change to one slot does not cover both ways of jumping to a time.
    connect(this, &FormPlaybackVideoWidget::locateTime, timeline, &FormRecordResultList::slot_handleTime);
    // This -> control bar.
    connect(this, &FormPlaybackVideoWidget::clearAllChannel, bar, &widgetCtrlPlay::slot_resetState);
    connect(this, &FormPlaybackVideoWidget::sigUpdateBackPlayState, bar, &widgetCtrlPlay::slotUpdateBackPlayState);

    // Timeline -> this.
    connect(timeline, &FormRecordResultList::showtime, this, &FormPlaybackVideoWidget::showtime);
    connect(timeline, &FormRecordResultList::queryError, this, &FormPlaybackVideoWidget::queryError);
    // Feeds the same outgoing signal as the bar's download, so a listener needs one connection for
    // both.
    connect(timeline, &FormRecordResultList::download, this, &FormPlaybackVideoWidget::download);
    connect(timeline, &FormRecordResultList::browse, this, &FormPlaybackVideoWidget::browse);
    connect(timeline, &FormRecordResultList::showDownloadError, this,
            &FormPlaybackVideoWidget::slot_showDownloadError);
    // Timeline -> player.
    connect(timeline, &FormRecordResultList::deleteChannel, player, &FormPlayer::deleteChannel);
    connect(timeline, &FormRecordResultList::addRecordData, player, &FormPlayer::addRecordData);
    // This widget's own queryError is connected to the same signal earlier, so outside listeners
    // hear of the error before the player does.
    connect(timeline, &FormRecordResultList::queryError, player, &FormPlayer::queryError);
    // Closes a circle with playbackTime, which runs from player to timeline. A slot that answered
    // one signal by emitting the other at once would recurse.
    connect(timeline, &FormRecordResultList::updateCurTime, player, &FormPlayer::updateCurTime);
    connect(timeline, &FormRecordResultList::stopAllChannel, player,
            qOverload<const PlayerType &, const bool &, const bool &>(&FormPlayer::stopAllPlayerVideo));
    connect(timeline, &FormRecordResultList::browse, player, &FormPlayer::slot_browseRecord);
}

// Runs at each show, not in the constructor, so what is added here must bear repeating; a connect,
// for one, would be doubled every time.
void FormPlaybackVideoWidget::initForm()
{
    retranslateUi();
    ui->playbackCtrlPlay->initForm();
}

void FormPlaybackVideoWidget::retranslateUi() {}

void FormPlaybackVideoWidget::doAfterWidgetShow()
{
    initForm();
}

void FormPlaybackVideoWidget::releaseResource()
{
    // The player stops through the connection made in connectParts. Nothing is deleted here, so
    // the widget can be used again afterwards.
    Q_EMIT stopAllPlayerVideo(PlayerType_Record);
}

void FormPlaybackVideoWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Sent once the base class has handled the event; it reaches the player's slot_setCurWndPos,
    // which thereby hears of each resize.
    Q_EMIT wndChanged();
}

// Does by direct calls what a layout choice on the bar does by connections, in the same order. The
// bar's buttons are not set here; they follow the player's layoutModeChanged.
void FormPlaybackVideoWidget::setLayoutMode(int mode)
{
    ui->widgetPlayer->slot_setLayout(mode);
    ui->widgetPlaybackProgress->slot_blankLayoutSelected(mode);
    Q_EMIT selectedLayoutMode(mode);
}

void FormPlaybackVideoWidget::setPlayerMode(int mode)
{
    // A plain write to the player's field: no signal is sent and no slot runs because of it.
    ui->widgetPlayer->m_nSubWinKind = mode;
}

unsigned long FormPlaybackVideoWidget::getTimelineTime() const
{
    return ui->widgetPlaybackProgress->getCurTime();
}

QString FormPlaybackVideoWidget::getSelectedChannelUid() const
{
    return ui->widgetPlaybackProgress->getSelectedWinUid();
}

void FormPlaybackVideoWidget::slot_fullScreen()
{
    // The player's flag is the only record of the state, and each call inverts it, so two calls
    // end where they began.
    const bool full = !ui->widgetPlayer->getFullScrFlag();
    ui->widgetPlayer->setFullScrFlag(full);
    ui->playbackCtrlPlay->setFullScreenTip(full);
    // Sent last, so receivers, the player's slot_setFullScreen among them, find the flag already
    // at its new value.
    Q_EMIT fullScreen(full);
}

void FormPlaybackVideoWidget::slot_hideWnd()
{
    // Leaves the player alone on view. In full screen, slot_sendMousePos brings the bar back when
    // the mouse nears the lower edge.
    ui->playbackCtrlPlay->hide();
    ui->widgetPlaybackProgress->hide();
    ui->widgetPlayer->show();
}

void FormPlaybackVideoWidget::slot_showWnd()
{
    // Replaces the Qt::Tool flags that slot_sendMousePos may have given the bar, so that it is no
    // window of its own any more. Setting flags hides a widget in Qt, which is why the show calls
    // come after.
    ui->playbackCtrlPlay->setWindowFlags(Qt::SubWindow);
    ui->widgetPlayer->setWindowFlags(Qt::SubWindow);
    // Brings back the layout button that slot_sendMousePos hides on the floating bar.
    ui->playbackCtrlPlay->showLayoutButton(true);
    ui->playbackCtrlPlay->show();
    ui->widgetPlayer->show();
    ui->widgetPlaybackProgress->show();
}

void FormPlaybackVideoWidget::slot_sendMousePos(int p_nY)
{
    FormPlayer *player = ui->widgetPlayer;
    widgetCtrlPlay *bar = ui->playbackCtrlPlay;
    if (!player->getFullScrFlag())
        return;
    // The bar's zone is a strip of its own height at the player's lower edge. With a player 1080
    // high and a bar of 60 the threshold is 1020: a mouse at 1020 hides the bar, one at 1021 shows
    // it.
    const int threshold = player->height() - bar->height();
    if (p_nY <= threshold) {
        if (bar->isVisible())
            bar->hide();
        if (ui->widgetPlaybackProgress->isVisible())
            ui->widgetPlaybackProgress->hide();
        return;
    }
    // Without this return each mouse move inside the strip would set the window flags again,
    // hiding and showing the bar every time.
    if (bar->isVisible())
        return;
    const QList<QScreen *> screens = QGuiApplication::screens();
    QScreen *screen = this->screen();
    // indexOf gives -1 for a screen it does not find, a null one included; the maximum turns that
    // into 0, the branch that does without the screen's geometry.
    const int number = std::max(0, screens.indexOf(screen));
    const QRect geometry = screen ? screen->geometry() : QRect();
    // As a tool window the bar is placed in screen coordinates, no longer relative to this widget.
    // The flags hide it until the show call below.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    if (number == 0)
        bar->setGeometry(0, threshold, player->width(), bar->height());
    else
        bar->setGeometry(geometry.width(), threshold, geometry.width(), bar->height());
    bar->showLayoutButton(false);
    // Only the bar returns; the timeline stays hidden until slot_showWnd shows it.
    bar->show();
}

void FormPlaybackVideoWidget::slot_showDownloadError(QString p_nErrorCode)
{
    // The text is shown as the timeline sent it, with no translation on the way.
    ZNMessageBoxFlowDownWidget::showMessage(p_nErrorCode, this, 3);
}
