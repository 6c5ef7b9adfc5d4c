// The clip player. Times are the client library's long times (seconds).

// FormAlarmVideoWidget's clip controls: play, pause, speed, the slider and
// the time it shows, full screen, the stream and talk buttons, and the
// window shown and hidden with its player.

#include "video/kit/formalarmvideowidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "ui_formalarmvideowidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/videosubwin.h"
#include "common/clipcontrols.h"
#include "common/customslider.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

namespace {

// A map pop-up's time report this far past the position shown is a stray one.
constexpr unsigned long kReportJump = 60;

} // namespace

void FormAlarmVideoWidget::slot_play()
{
    if (m_startParked && m_pendingStart) {
        m_startParked = false;
        m_startDelay.start();
        return;
    }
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
    if (m_playType != PlayType_Record || m_readFinished)
        return;
    if (m_mapPopup && m_lastReported + kReportJump < p_nTime)
        return;
    if (m_seekTime != 0) {
        // Reports made before the last seek are stale.
        if (p_nSystem <= m_seekTime)
            return;
    } else if (m_firstReport) {
        m_firstReport = false;
        m_windowStart = p_nTime;
        m_windowEnd = p_nTime + clipSeconds();
    } else if (p_nTime <= m_lastReported) {
        return;
    }
    m_seekTime = 0;
    m_lastReported = p_nTime;
    // Unsigned: a report before the window start shows the window's end.
    const unsigned long elapsed = qMin(clipSeconds(), static_cast<unsigned long>(p_nTime - m_windowStart));
    ui->labelCurrTime->setText(ClipControls::elapsedText(elapsed));
    ui->horizontalSliderProgress->setRange(0, int(clipSeconds()));
    ui->horizontalSliderProgress->setValue(int(elapsed));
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
        setControlsForType(m_playType == PlayType_Record ? kPlayback : kLive);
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
    ClipControls::applyState(bar(), state, int(clipSeconds()));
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
    m_readFinished = true;
    ui->horizontalSliderProgress->setValue(int(clipSeconds()));
    ui->labelCurrTime->setText(ClipControls::elapsedText(clipSeconds()));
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
    m_seekTime = static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch());
    const int value = int(p_dTime);
    ui->horizontalSliderProgress->setValue(value);
    m_readFinished = false;
    resetSpeed();
    emit locateTime(1, m_windowStart + static_cast<unsigned long>(qMax(0, value)), m_windowStart, m_windowEnd);
}

void FormAlarmVideoWidget::slot_showStreamTypeWidget()
{
    const bool made = m_mainStream;
    if (!made)
        m_downloadStream = BaseHelper::getDownloadStreamType(1);
    QMenu *menu = ClipControls::streamMenu(this, m_downloadStream, &m_mainStream, &m_secondaryStream);
    if (!made) {
        connect(m_mainStream, &QRadioButton::clicked, this, &FormAlarmVideoWidget::slot_toMainstream);
        connect(m_secondaryStream, &QRadioButton::clicked, this, &FormAlarmVideoWidget::slot_toSecondarystream);
    }
    ClipControls::popUpAbove(menu, ui->pushButtonSelStreamType);
}

void FormAlarmVideoWidget::slot_toMainstream()
{
    m_downloadStream = 1;
    BaseHelper::setDownloadStreamType(1, m_downloadStream);
}

void FormAlarmVideoWidget::slot_toSecondarystream()
{
    m_downloadStream = 2;
    BaseHelper::setDownloadStreamType(1, m_downloadStream);
}

void FormAlarmVideoWidget::on_pushButtonTalk_clicked()
{
    m_talkWin = ui->alarmWidgetPlayer->getPlayVideoSubWin(1);
    if (m_talkWin)
        m_talkWin->ctrlTalk(1, !m_talking);
}
