// The clip player. Times are the client library's long times (seconds).

#include "video/kit/formalarmvideowidget.h"

#include "ui_formalarmvideowidget.h"
#include "video/kit/downloadstreamchoice.h"
#include "video/kit/mappopupbar.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/videosubwin.h"
#include "common/clipcontrols.h"
#include "common/customslider.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QKeyEvent>

namespace {

constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";

QString timeText(unsigned long seconds)
{
    QDateTime t;
    TimeConvert::getInstance()->getStructTime(seconds, t);
    return t.toString(QLatin1String(kTimeFormat));
}

} // namespace

FormAlarmVideoWidget::FormAlarmVideoWidget(QWidget *parent)
    : AlarmClipPlayer(parent), ui(new Ui::FormAlarmVideoWidget), m_downloadStream(new DownloadStreamChoice(this))
{
    setWindowFlags(Qt::Dialog);
    ui->setupUi(this);
    ui->alarmWidgetPlayer->setMaxWndCount(1);
    ui->alarmWidgetPlayer->m_nSubWinKind = 8;
    // A channel's name is the user's text, never rich text.
    ui->labelTitle->setTextFormat(Qt::PlainText);
    // The selector and PTZ are the map pop-up's.
    ui->comboBox->hide();
    ui->pushButtonPtz->hide();
}

FormAlarmVideoWidget::~FormAlarmVideoWidget() = default;

void FormAlarmVideoWidget::setMapPopup()
{
    if (m_mapPopup)
        return;
    m_mapPopup = true;
    resize(557, 500);
    // The kind first: the window is made with it.
    ui->alarmWidgetPlayer->m_nSubWinKind = GisMapLiveVideoSubWin::kKind;
    ui->alarmWidgetPlayer->setMaxWndCount(1);
    m_clip.setSpan(kMapWindowSeconds, kMapWindowSeconds, true);
    m_bar = new MapPopupBar(ui.data(), this);
    connect(m_bar, &MapPopupBar::typeChosen, this, &FormAlarmVideoWidget::slotTypeChanged);
    m_bar->showType(kLive);
    m_bar->resetPtz();
    retranslateUi();
}

FormPlayer *FormAlarmVideoWidget::player() const
{
    return ui->alarmWidgetPlayer;
}

void FormAlarmVideoWidget::setIconStyleSheet(const QString &styleSheet)
{
    ui->labelIcon->setStyleSheet(styleSheet);
}

bool FormAlarmVideoWidget::startVideo(const int &type, const QString &uid, const QString &time, const QString &title,
                                      const bool &wait)
{
    return playAlarmVideo(type, uid, time, title, wait);
}

void FormAlarmVideoWidget::slotTypeChanged(int type)
{
    if (m_talking)
        if (VideoSubWin *w = ui->alarmWidgetPlayer->getPlayVideoSubWin(1))
            w->ctrlTalk(1, false);
    emit stopAllPlayerVideo(playerKind());
    startVideo(type, m_channelUid,
               QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)), ui->labelTitle->text(), true);
}

void FormAlarmVideoWidget::slot_ptzEnableStatus(const int &p_nWinID, const bool &p_bStatus)
{
    Q_UNUSED(p_nWinID)
    if (m_bar && m_playType != kPlayback)
        m_bar->setSteerable(p_bStatus);
}

bool FormAlarmVideoWidget::isPtzUsed() const
{
    return m_bar && m_bar->isPtzUsed();
}

void FormAlarmVideoWidget::slot_ptzUsedStatus(const int &p_nWinID, const bool &p_bStatus)
{
    Q_UNUSED(p_nWinID)
    Q_UNUSED(p_bStatus)
    if (m_bar)
        m_bar->togglePtz();
}

void FormAlarmVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (GisMapLiveVideoSubWin *w = m_bar ? m_bar->window() : nullptr)
        w->moveTransparentRect();
    AlarmClipPlayer::mouseMoveEvent(event);
}

bool FormAlarmVideoWidget::isPlaying() const
{
    const VideoSubWin *w = ui->alarmWidgetPlayer->getPlayVideoSubWin(1);
    return w && w->isPlaying();
}

PlayerType FormAlarmVideoWidget::playerKind() const
{
    return m_playType == PlayType_Live ? PlayerType_Live : PlayerType_Record;
}

int FormAlarmVideoWidget::configuredStream() const
{
    // Adaptive (0) plays the main stream here.
    return AppConfigHelper::instance()->getLoginConfig().DefaultStream == 2 ? 2 : 1;
}

bool FormAlarmVideoWidget::playAlarmVideo(const int &playType, const QString &channelUid, const QString &alarmTime,
                                          const QString &title, const bool &waitBeforePlay)
{
    if (m_bar && !isVisible())
        m_bar->chooseLiveQuietly();
    m_channelUid = channelUid;
    ui->labelTitle->setText(title);
    const TelvarChannel *channel = SessionDevices::getChannelByUid(channelUid);
    if (!channel) {
        qDebug() << "pChannel is NULL!";
        close();
        return false;
    }
    if (channel->get_id() <= 0) {
        qDebug() << "ChannelId is less than 0!";
        close();
        return false;
    }
    const int channelId = channel->get_id();
    m_playType = playType;
    const bool live = playType == PlayType_Live;
    if (m_bar) {
        m_bar->showType(live ? kLive : kPlayback);
    } else {
        ui->widgetCtrl->setVisible(!live && !m_smallMode);
        ui->widget->setVisible(live && !m_smallMode);
    }
    initForm();
    const int stream = configuredStream();
    if (live) {
        m_start.send(waitBeforePlay, [this, channelId, stream] {
            emit playWndVideo(1, channelId, PlayType_Live, QString(), QString(), QString(), stream);
        });
        return true;
    }
    unsigned long t = 0;
    TimeConvert::getInstance()->getLongTime(t, QDateTime::fromString(alarmTime, QLatin1String(kTimeFormat)));
    // A time that did not parse starts the clip at 0.
    m_clip.openAt(t);
    const QString start = timeText(m_clip.start());
    const QString end = timeText(m_clip.end());
    m_start.send(waitBeforePlay, [this, channelId, start, end, stream] {
        emit playWndVideo(1, channelId, PlayType_Record, start, start, end, stream);
    });
    return true;
}

void FormAlarmVideoWidget::resetPlayState()
{
    ui->horizontalSliderProgress->setValue(int(m_clip.seconds()));
    ui->labelCurrTime->setText(ClipControls::elapsedText(m_clip.seconds()));
    disableClipControls();
    if (!m_keepPlaying)
        emit stopAllPlayerVideo(playerKind());
}

void FormAlarmVideoWidget::hideEvent(QHideEvent *event)
{
    if (m_mapPopup) {
        // However the pop-up goes (close, download, a failed start), its
        // wait is cancelled, talk and PTZ end and its players stop: no
        // stream plays unseen.
        if (m_bar->isPtzUsed())
            m_bar->togglePtz();
        stopPlay(false);
        AlarmClipPlayer::hideEvent(event);
        return;
    }
    // Gone before its wait ended: the play is not asked unless slot_play
    // takes it up again.
    m_start.park();
    AlarmClipPlayer::hideEvent(event);
}

void FormAlarmVideoWidget::stopPlay(bool close)
{
    m_start.cancel();
    if (m_talkWin && m_talking)
        m_talkWin->ctrlTalk(1, false);
    emit stopAllPlayerVideo(playerKind());
    if (close)
        this->close();
}

void FormAlarmVideoWidget::setShowType(int windowMode, int playType)
{
    m_windowMode = windowMode;
    initForm();
    if (windowMode == 1) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setWindowModality(Qt::WindowModal);
    } else if (windowMode == 0) {
        setWindowFlags(Qt::FramelessWindowHint);
        setWindowModality(Qt::NonModal);
        ui->widgetTitle->hide();
    }
    ui->widget->setVisible(playType != PlayType_Record);
    ui->widgetCtrl->setVisible(playType == PlayType_Record);
}

void FormAlarmVideoWidget::setControlLayout(int layout)
{
    QHBoxLayout *row = ui->horizontalLayout_4;
    if (layout == 0 || layout == 1) {
        row->removeWidget(ui->pushButtonFullScreen);
        row->removeItem(ui->horizontalSpacer_2);
        if (layout == 0) {
            row->addWidget(ui->pushButtonFullScreen);
            row->addItem(ui->horizontalSpacer_2);
        } else {
            row->addItem(ui->horizontalSpacer_2);
            row->addWidget(ui->pushButtonFullScreen);
        }
        const bool full = layout == 0;
        for (QWidget *w : {static_cast<QWidget *>(ui->pushButtonDownloadVideo),
                           static_cast<QWidget *>(ui->pushButtonSelStreamType), static_cast<QWidget *>(ui->label),
                           static_cast<QWidget *>(ui->labelCurrTime), static_cast<QWidget *>(ui->labelTotalTime),
                           static_cast<QWidget *>(ui->horizontalSliderProgress)})
            w->setVisible(full);
    }
    m_playType = PlayType_Record;
}

void FormAlarmVideoWidget::setKeepPlaying(bool keep)
{
    m_keepPlaying = keep;
}

void FormAlarmVideoWidget::setSmallMode()
{
    m_smallMode = true;
    ui->widgetCtrl->hide();
    ui->widget->hide();
}

void FormAlarmVideoWidget::playWndVideoDefaultStream(const int &wnd, const int &channelId, const int &playType,
                                                     const QString &startTime, const QString &playTime,
                                                     const QString &endTime)
{
    emit playWndVideo(wnd, channelId, playType, startTime, playTime, endTime, configuredStream());
}

void FormAlarmVideoWidget::initForm()
{
    retranslateUi();
    FormPlayer *player = ui->alarmWidgetPlayer;
    // Each connection exists once however often initForm runs.
    disconnect(player, nullptr, this, nullptr);
    disconnect(this, nullptr, player, nullptr);
    disconnect(ui->pushButtonClose, nullptr, this, nullptr);
    disconnect(ui->pushButtonDownloadVideo, nullptr, this, nullptr);
    disconnect(ui->pushButtonPause, nullptr, this, nullptr);
    disconnect(ui->pushButtonPlayVideo, nullptr, this, nullptr);
    disconnect(ui->pushButtonFullScreen, nullptr, this, nullptr);
    disconnect(ui->pushButtonLiveFullScreen, nullptr, this, nullptr);
    disconnect(ui->pushButtonSpeedDown, nullptr, this, nullptr);
    disconnect(ui->pushButtonSpeedUp, nullptr, this, nullptr);
    disconnect(ui->horizontalSliderProgress, nullptr, this, nullptr);
    disconnect(ui->pushButtonSelStreamType, nullptr, this, nullptr);

    connect(this, &FormAlarmVideoWidget::fullScreen, player, &FormPlayer::slot_setFullScreen);
    connect(this, &FormAlarmVideoWidget::pause, player, &FormPlayer::pause);
    connect(this, &FormAlarmVideoWidget::speedPlay, player, &FormPlayer::speedPlay);
    connect(this, &FormAlarmVideoWidget::continuePlay, player, &FormPlayer::continuePlay);
    connect(this, &FormAlarmVideoWidget::playWndVideo, player, &FormPlayer::playWndVideo);
    connect(this, &FormAlarmVideoWidget::stopAllPlayerVideo, player,
            QOverload<const PlayerType &>::of(&FormPlayer::stopAllPlayerVideo));
    connect(this, &FormAlarmVideoWidget::locateTime, player, &FormPlayer::locateTime);
    connect(this, &BaseWidget::wndChanged, player, &FormPlayer::slot_setCurWndPos);
    if (m_mapPopup) {
        connect(player, &FormPlayer::sendPtzEnableStatus, this, &FormAlarmVideoWidget::slot_ptzEnableStatus);
        connect(player, &FormPlayer::sendPtzUsedStatus, this, &FormAlarmVideoWidget::slot_ptzUsedStatus);
    }

    connect(player, &FormPlayer::sendMousePos, this, &FormAlarmVideoWidget::slot_sendMousePos);
    connect(player, &FormPlayer::playbackTime, this, &FormAlarmVideoWidget::slot_playbackTime);
    connect(player, &FormPlayer::hideWnd, this, &FormAlarmVideoWidget::slot_hideWnd);
    connect(player, &FormPlayer::showWnd, this, &FormAlarmVideoWidget::slot_showWnd);
    connect(player, &FormPlayer::refreshCtrlState, this, &FormAlarmVideoWidget::slot_refreshCtrlState);
    connect(player, &FormPlayer::readFileFinish, this, &FormAlarmVideoWidget::slot_readFileFinish);
    connect(player, &FormPlayer::happenError, this, &FormAlarmVideoWidget::slot_happenError);
    connect(player, &FormPlayer::ctrlTalkOpenSuccess, this, &FormAlarmVideoWidget::ctrlTalkOpenSuccess);
    connect(player, &FormPlayer::fullScreen, this, &FormAlarmVideoWidget::slot_fullScreen);
    connect(player, &FormPlayer::lockscreen, this, &FormAlarmVideoWidget::lockscreen);

    connect(ui->pushButtonClose, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_close);
    connect(ui->pushButtonDownloadVideo, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_download);
    connect(ui->pushButtonPause, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_pause);
    connect(ui->pushButtonPlayVideo, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_play);
    connect(ui->pushButtonFullScreen, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_fullScreen);
    connect(ui->pushButtonLiveFullScreen, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_fullScreen);
    connect(ui->pushButtonSpeedDown, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_speedDown);
    connect(ui->pushButtonSpeedUp, &QPushButton::clicked, this, &FormAlarmVideoWidget::slot_speedUp);
    connect(ui->horizontalSliderProgress, &CustomSlider::sliderClicked, this, &FormAlarmVideoWidget::slot_getTime);
    connect(ui->pushButtonSelStreamType, &QPushButton::clicked, this,
            &FormAlarmVideoWidget::slot_showStreamTypeWidget);

    resetSpeed();
    m_talking = false;
    m_clip.reset();
    ui->labelCurrTime->setText(QStringLiteral("00:00:00"));
    ui->label->setText(QStringLiteral("/"));
    ui->labelTotalTime->setText(ClipControls::elapsedText(m_clip.seconds()));
    slot_refreshCtrlState(1);
    ui->horizontalSliderProgress->setValue(0);
    setSliderSeek(false);
    ui->horizontalSliderProgress->setHoverStyleEnabled(true);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonTalk, 4);
    if (m_bar)
        m_bar->resetPtz();
    if (m_windowMode == 1) {
        if (m_smallMode)
            show();
        else
            showZNDialog();
    }
}

void FormAlarmVideoWidget::retranslateUi()
{
    ui->pushButtonClose->setToolTip(AppLanguageTr::translate("TK_Close"));
    ui->pushButtonDownloadVideo->setToolTip(AppLanguageTr::translate("TK_DownLoad"));
    ui->pushButtonPause->setToolTip(AppLanguageTr::translate("TK_Pause"));
    ui->pushButtonPlayVideo->setToolTip(AppLanguageTr::translate("TK_Play"));
    ui->pushButtonSpeedDown->setToolTip(AppLanguageTr::translate("TK_SlowPlay"));
    ui->pushButtonSpeedUp->setToolTip(AppLanguageTr::translate("TK_FastPlay"));
    const QString full = AppLanguageTr::translate(ui->alarmWidgetPlayer->getFullScrFlag() ? "TK_ExitFullScreen"
                                                                                          : "TK_FullScreen");
    ui->pushButtonFullScreen->setToolTip(full);
    ui->pushButtonLiveFullScreen->setToolTip(full);
    m_downloadStream->retranslate();
    if (m_bar)
        m_bar->retranslate();
}

void FormAlarmVideoWidget::shortcutClose()
{
    // Escape leaves full screen and never closes the player.
    if (ui->alarmWidgetPlayer->getFullScrFlag())
        slot_fullScreen();
}

void FormAlarmVideoWidget::slot_close()
{
    // The map pop-up stops its players as it hides.
    if (m_mapPopup)
        close();
    else
        stopPlay(true);
}

void FormAlarmVideoWidget::setTitle(const QString &text)
{
    ui->labelTitle->setText(text);
}

void FormAlarmVideoWidget::slot_download()
{
    setTips(AppLanguageTr::translate("TK_StartDownLoadTip"), 1);
    const QString start = timeText(m_clip.start());
    const QString end = timeText(m_clip.end());
    if (m_mapPopup && ui->alarmWidgetPlayer->getFullScrFlag())
        slot_fullScreen();
    // The pop-up goes away for the download: its players stop with it, so
    // no stream keeps running behind a closed window.
    stopPlay(false);
    close();
    emit download(m_channelUid, start, end, m_downloadStream->stream());
}

bool FormAlarmVideoWidget::event(QEvent *event)
{
    if (ClipControls::runHotKey(
                this, event, [this] { slot_fullScreen(); }, [this] { emit lockscreen(); }, [this] { shortcutClose(); }))
        return true;
    // An embedded player keeps other keys from its host.
    if (event->type() == QEvent::KeyPress && m_windowMode == 0 && !m_smallMode)
        return true;
    return AlarmClipPlayer::event(event);
}
