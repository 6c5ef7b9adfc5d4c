// The clip player. Times are the client library's long times (seconds).

// FormAlarmVideoWidget's clip controls: play, pause, speed, the slider and
// the time it shows, full screen, the stream and talk buttons, and the
// window shown and hidden with its player.

#include "video/kit/formalarmvideowidget.h"

#include "ui_formalarmvideowidget.h"
#include "video/kit/downloadstreamchoice.h"
#include "video/kit/mappopupbar.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwin.h"
#include "common/clipcontrols.h"
#include "common/customslider.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

void FormAlarmVideoWidget::slot_play()
{
    if (m_start.resume())
        return;
    if (m_playState == 3) {
        qDebug() << "It is playing!";
        return;
    }
    if (m_playState == 1) {
        qDebug() << "now it is stopped, you can not use play button!";
        return;
    }
    resetSpeed();
    emit continuePlay(true);
}

void FormAlarmVideoWidget::slot_sendMousePos(const int &p_nY)
{
    FormPlayer *player = ui->alarmWidgetPlayer;
    if (!player->getFullScrFlag())
        return;
    QWidget *bar = m_playType == PlayType_Live && !m_mapPopup ? ui->widget : ui->widgetCtrl;
    const int threshold = player->height() - bar->height();
    if (p_nY > threshold && bar->isHidden()) {
        bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        QScreen *screen = player->screen() ? player->screen() : QGuiApplication::primaryScreen();
        const bool primary = screen == QGuiApplication::primaryScreen();
        const QRect area = screen->geometry();
        bar->setGeometry(primary ? 0 : area.x(), threshold, primary ? player->width() : area.width(), bar->height());
        if (m_smallMode && bar == ui->widgetCtrl)
            bar->hide();
        else
            bar->show();
    } else if (p_nY <= threshold && bar->isVisible()) {
        bar->hide();
    }
}

void FormAlarmVideoWidget::slot_playbackTime(const unsigned long &p_nTime, const unsigned long &p_nSystem)
{
    if (m_playType != PlayType_Record)
        return;
    const std::optional<unsigned long> elapsed = m_clip.report(p_nTime, p_nSystem);
    if (!elapsed)
        return;
    ui->labelCurrTime->setText(ClipControls::elapsedText(*elapsed));
    ui->horizontalSliderProgress->setRange(0, int(m_clip.seconds()));
    ui->horizontalSliderProgress->setValue(int(*elapsed));
}

void FormAlarmVideoWidget::slot_hideWnd()
{
    ui->widgetCtrl->hide();
    ui->widget->hide();
    ui->alarmWidgetPlayer->hide();
}

void FormAlarmVideoWidget::slot_showWnd()
{
    FormPlayer *player = ui->alarmWidgetPlayer;
    player->setWindowFlags(Qt::SubWindow);
    player->show();
    if (m_mapPopup) {
        ui->widgetCtrl->setWindowFlags(Qt::SubWindow);
        m_bar->showType(m_playType == PlayType_Record ? kPlayback : kLive);
        return;
    }
    QWidget *bar = m_playType == PlayType_Record ? ui->widgetCtrl : ui->widget;
    bar->setWindowFlags(Qt::SubWindow);
    if (m_smallMode) {
        ui->widgetCtrl->hide();
        ui->widget->hide();
    } else {
        bar->show();
    }
}

void FormAlarmVideoWidget::slot_refreshCtrlState(const int &p_nState)
{
    if (m_playType == PlayType_Live)
        return;
    m_playState = p_nState;
    applyCtrlState(p_nState);
}

ClipControls::Bar FormAlarmVideoWidget::bar() const
{
    ClipControls::Bar b;
    b.play = ui->pushButtonPlayVideo;
    b.pause = ui->pushButtonPause;
    b.download = ui->pushButtonDownloadVideo;
    b.stream = ui->pushButtonSelStreamType;
    b.speedDown = ui->pushButtonSpeedDown;
    b.speedUp = ui->pushButtonSpeedUp;
    b.slider = ui->horizontalSliderProgress;
    return b;
}

void FormAlarmVideoWidget::applyCtrlState(int state)
{
    ClipControls::applyState(bar(), state, int(m_clip.seconds()));
}

void FormAlarmVideoWidget::disableClipControls()
{
    ClipControls::disable(bar());
}

void FormAlarmVideoWidget::setSliderSeek(bool on)
{
    ClipControls::setSeekEnabled(ui->horizontalSliderProgress, on);
}

void FormAlarmVideoWidget::slot_readFileFinish()
{
    m_clip.finish();
    ui->horizontalSliderProgress->setValue(int(m_clip.seconds()));
    ui->labelCurrTime->setText(ClipControls::elapsedText(m_clip.seconds()));
    if (!m_keepPlaying)
        emit stopAllPlayerVideo(playerKind());
}

void FormAlarmVideoWidget::slot_happenError(const int &code)
{
    Q_UNUSED(code)
    if (m_playType == PlayType_Record)
        disableClipControls();
    if (!m_keepPlaying)
        emit stopAllPlayerVideo(playerKind());
}

void FormAlarmVideoWidget::ctrlTalkOpenSuccess(bool bTalk)
{
    m_talking = bTalk;
    ui->pushButtonTalk->setIcon(QIcon(bTalk ? QStringLiteral(":images/home/video/video_interPhone_pressed.png")
                                            : QStringLiteral(":images/home/video/video_interPhone.png")));
    ui->pushButtonTalk->setProperty("stated", bTalk ? QStringLiteral("on") : QStringLiteral("off"));
}

void FormAlarmVideoWidget::slot_fullScreen()
{
    FormPlayer *player = ui->alarmWidgetPlayer;
    const bool on = !player->getFullScrFlag();
    player->setFullScrFlag(on);
    ui->comboBox->setEnabled(!on);
    const QString tip = AppLanguageTr::translate(on ? "TK_ExitFullScreen" : "TK_FullScreen");
    if (m_playType == PlayType_Record)
        ui->pushButtonFullScreen->setToolTip(tip);
    else if (m_playType == PlayType_Live)
        ui->pushButtonLiveFullScreen->setToolTip(tip);
    emit fullScreen(on);
}

void FormAlarmVideoWidget::slot_pause()
{
    emit pause(true);
}

void FormAlarmVideoWidget::resetSpeed()
{
    ClipControls::resetSpeed(m_speedIndex, bar(), ui->labelSpeed);
}


void FormAlarmVideoWidget::slot_speedDown()
{
    if (ClipControls::stepSpeed(m_speedIndex, -1, bar(), ui->labelSpeed))
        emit speedPlay(m_speedIndex, true);
}

void FormAlarmVideoWidget::slot_speedUp()
{
    if (ClipControls::stepSpeed(m_speedIndex, 1, bar(), ui->labelSpeed))
        emit speedPlay(m_speedIndex, true);
}

void FormAlarmVideoWidget::slot_getTime(const float &p_dTime)
{
    const int value = int(p_dTime);
    ui->horizontalSliderProgress->setValue(value);
    const unsigned long time = m_clip.seek(value, static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch()));
    resetSpeed();
    emit locateTime(1, time, m_clip.start(), m_clip.end());
}

void FormAlarmVideoWidget::slot_showStreamTypeWidget()
{
    m_downloadStream->popUpAbove(ui->pushButtonSelStreamType);
}

void FormAlarmVideoWidget::on_pushButtonTalk_clicked()
{
    m_talkWin = ui->alarmWidgetPlayer->getPlayVideoSubWin(1);
    if (m_talkWin)
        m_talkWin->ctrlTalk(1, !m_talking);
}
