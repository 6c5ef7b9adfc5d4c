// The map's video pop-up. Times are the client library's long times (seconds).

#include "map/kit/video/mapalarmvideowidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/timeconvert.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "common/clipcontrols.h"
#include "common/customslider.h"
#include "dm/devicerecords.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

namespace {

// Used for writing and for parsing: slotTypeChanged formats the present time with it and
// startVideo reads that text back, so the two must stay the same.
constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";
// A time report this far past the position shown is a stray one.
constexpr unsigned long kReportJump = 60;

QString timeText(unsigned long seconds)
{
    QDateTime t;
    TimeConvert::getInstance()->getStructTime(seconds, t);
    return t.toString(QLatin1String(kTimeFormat));
}

// Hours are not wrapped at a day. 3725 gives 3725 / 3600 = 1, 125 / 60 = 2 and 3725 % 60 = 5, so
// 01:02:05.
QString elapsedText(unsigned long s)
{
    const auto two = [](unsigned long v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); };
    return two(s / 3600) + QLatin1Char(':') + two(s % 3600 / 60) + QLatin1Char(':') + two(s % 60);
}

// A null icon leaves the button without one. The object name matters beyond styling:
// connectSlotsByName finds the talk and PTZ slots by it.
QPushButton *barButton(const char *name, const char *icon, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    if (icon)
        b->setIcon(QIcon(QLatin1String(icon)));
    b->setFixedSize(32, 32);
    return b;
}

QLabel *barLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFixedHeight(32);
    return l;
}

} // namespace

// Builds title, player and control bar from top to bottom, then the delay timer, and only then
// connects by name and calls initForm, which needs all the widgets. Most other connections are
// made in connectPlayer when a channel opens.
MapAlarmVideoWidget::MapAlarmVideoWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog);
    setObjectName(QStringLiteral("MapAlarmVideoWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(557, 500);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("widgetTitle"));
    auto *head = new QHBoxLayout(m_title);
    head->setObjectName(QStringLiteral("horizontalLayout"));
    head->setContentsMargins(0, 0, 0, 0);
    m_icon = new QLabel(m_title);
    m_icon->setObjectName(QStringLiteral("labelIcon"));
    m_icon->setFixedSize(20, 20);
    m_titleText = new QLabel(m_title);
    m_titleText->setObjectName(QStringLiteral("labelTitle"));
    m_titleText->setFixedHeight(20);
    // A channel's name is the user's text, never rich text.
    m_titleText->setTextFormat(Qt::PlainText);
    m_close = new QPushButton(m_title);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFixedSize(20, 20);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/video/video_close.png")));
    head->addWidget(m_icon);
    head->addWidget(m_titleText);
    head->addStretch(1);
    head->addWidget(m_close);
    outer->addWidget(m_title);

    m_player = new FormPlayer(this);
    m_player->setObjectName(QStringLiteral("alarmWidgetPlayer"));
    m_player->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The stretch of 1 gives the player the spare height; title and bar keep theirs.
    outer->addWidget(m_player, 1);

    m_ctrl = new QWidget(this);
    m_ctrl->setObjectName(QStringLiteral("widgetCtrl"));
    auto *bar = new QVBoxLayout(m_ctrl);
    bar->setObjectName(QStringLiteral("verticalLayout"));
    bar->setContentsMargins(0, 0, 0, 0);
    m_slider = new CustomSlider(m_ctrl);
    m_slider->setObjectName(QStringLiteral("horizontalSliderProgress"));
    m_slider->setOrientation(Qt::Horizontal);
    bar->addWidget(m_slider);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_type = new QComboBox(m_ctrl);
    m_type->setObjectName(QStringLiteral("comboBox"));
    m_type->setFixedHeight(32);
    m_talk = barButton("pushButtonTalk", ":/images/home/video/video_interPhone.png", m_ctrl);
    m_ptz = barButton("pushButtonPtz", ":/images/home/video/ptz/ptz_plus.png", m_ctrl);
    m_playButton = barButton("pushButtonPlayVideo", ":/images/home/video/video_play.png", m_ctrl);
    m_pauseButton = barButton("pushButtonPause", ":/images/home/video/video_pause.png", m_ctrl);
    m_speedDown = barButton("pushButtonSpeedDown", ":/images/home/video/video_slow.png", m_ctrl);
    m_speed = barLabel("labelSpeed", m_ctrl);
    m_speedUp = barButton("pushButtonSpeedUp", ":/images/home/video/video_fast.png", m_ctrl);
    m_download = barButton("pushButtonDownloadVideo", ":/images/home/video/video_download.png", m_ctrl);
    m_stream = barButton("pushButtonSelStreamType", ":/images/home/video/video_stream.png", m_ctrl);
    m_fullScreen = barButton("pushButtonFullScreen", ":/images/home/video/video_fullscreen.png", m_ctrl);
    m_currTime = barLabel("labelCurrTime", m_ctrl);
    m_slash = barLabel("label", m_ctrl);
    m_totalTime = barLabel("labelTotalTime", m_ctrl);
    m_liveFullScreen = barButton("pushButtonLiveFullScreen", ":/images/home/video/video_fullscreen.png", m_ctrl);
    // The casts give the braced list one element type. Its order is the order on screen.
    for (QWidget *w : {static_cast<QWidget *>(m_type), static_cast<QWidget *>(m_talk), static_cast<QWidget *>(m_ptz),
                       static_cast<QWidget *>(m_playButton), static_cast<QWidget *>(m_pauseButton),
                       static_cast<QWidget *>(m_speedDown), static_cast<QWidget *>(m_speed),
                       static_cast<QWidget *>(m_speedUp)})
        row->addWidget(w);
    // A layout of its own without spacing keeps the download button and its stream chooser
    // together as one control.
    auto *downloads = new QHBoxLayout;
    downloads->setObjectName(QStringLiteral("horizontalLayout_2"));
    downloads->setSpacing(0);
    downloads->addWidget(m_download);
    downloads->addWidget(m_stream);
    row->addLayout(downloads);
    row->addWidget(m_fullScreen);
    // Pushes the times and the live full-screen button to the right edge.
    row->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(m_currTime), static_cast<QWidget *>(m_slash),
                       static_cast<QWidget *>(m_totalTime), static_cast<QWidget *>(m_liveFullScreen)})
        row->addWidget(w);
    bar->addLayout(row);
    outer->addWidget(m_ctrl);

    m_startDelay.setSingleShot(true);
    m_startDelay.setTimerType(Qt::PreciseTimer);
    m_startDelay.setInterval(kStartDelayMs);
    connect(&m_startDelay, &QTimer::timeout, this, [this] {
        // The start is taken out and the member cleared before it runs, so a start queued during
        // the call would not be wiped afterwards.
        const std::function<void()> start = std::move(m_pendingStart);
        m_pendingStart = nullptr;
        if (start)
            start();
    });
    // Connects on_pushButtonTalk_clicked and on_pushButtonPtz_clicked through the object names set
    // above, so it must come after the buttons exist.
    QMetaObject::connectSlotsByName(this);
    initForm();
}

MapAlarmVideoWidget::~MapAlarmVideoWidget() = default;

void MapAlarmVideoWidget::initForm()
{
    // The kind first: the window is made with it.
    m_player->m_nSubWinKind = GisMapLiveVideoSubWin::kKind;
    // A single window, which is why the number 1 is passed wherever a window is named.
    m_player->setMaxWndCount(1);
    m_type->clear();
    m_type->addItem(AppLanguageTr::translate("TK_PlayReal"), kLive);
    m_type->addItem(AppLanguageTr::translate("TK_PlayBack"), kPlayback);
    // Connected after filling, so building starts nothing.
    connect(m_type, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MapAlarmVideoWidget::slotTypeChanged);
    AppStyleHelper::updateWidgetStyle(m_talk, 4);
    AppStyleHelper::updateWidgetStyle(m_ptz, 4);
    m_type->setStyleSheet(QStringLiteral(
            "QComboBox{selection-background-color: #41A0FF;background-color:transparent;border-style: solid;"
            "border: 1px solid transparent;border-radius: 0px;padding: 5px;color: #cccccc;}"));
    if (GisMapLiveVideoSubWin *w = subWin())
        w->setSupportZoomState(false);
    retranslateUi();
}

// Null when the player has no window 1 or one of another kind, so callers test the result.
GisMapLiveVideoSubWin *MapAlarmVideoWidget::subWin() const
{
    return qobject_cast<GisMapLiveVideoSubWin *>(m_player->getPlayVideoSubWin(1));
}

// Follows m_nPlayType, so whoever stops the running players has to ask before that member changes
// to the next type.
PlayerType MapAlarmVideoWidget::playerKind() const
{
    return m_nPlayType == kLive ? PlayerType_Live : PlayerType_Record;
}

void MapAlarmVideoWidget::setIconStyleSheet(const QString &styleSheet)
{
    m_icon->setStyleSheet(styleSheet);
}

// Opens the channel live, or plays back the window of kWindowSeconds that ends at time. With wait
// the start is held back by the delay timer. Returns false, with nothing started, when the channel
// is unknown; true means the start was sent or queued, not that video is playing.
bool MapAlarmVideoWidget::startVideo(const int &type, const QString &uid, const QString &time, const QString &title,
                                     const bool &wait)
{
    if (!isVisible()) {
        // Without the blocker the change of index would run slotTypeChanged, which starts a video
        // of its own with the former uid.
        const QSignalBlocker quiet(m_type);
        m_type->setCurrentIndex(0);
    }
    // A start still waiting from an earlier call would otherwise open its channel on top of this
    // one.
    m_startDelay.stop();
    m_pendingStart = nullptr;
    m_strUid = uid;
    m_nPlayType = type;
    m_titleText->setText(title);
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel || channel->get_id() <= 0) {
        close();
        return false;
    }
    const int channelId = channel->get_id();
    setControlsForType(type == kLive ? kLive : kPlayback);
    // Must come after m_nPlayType is set, as connectPlayer and slot_refreshCtrlState read it, and
    // before the times are set below, as it zeroes them. It also makes the connection that carries
    // playWndVideo to the player.
    resetPlayState();
    // Adaptive (0) plays the main stream here.
    const int stream = AppConfigHelper::instance()->getLoginConfig().DefaultStream == 2 ? 2 : 1;
    // The start may run after this call has returned, so it captures its values by copy.
    std::function<void()> start;
    if (type == kLive) {
        start = [this, channelId, stream] {
            emit playWndVideo(1, channelId, kLive, QString(), QString(), QString(), stream);
        };
    } else {
        unsigned long t = 0;
        TimeConvert::getInstance()->getLongTime(t, QDateTime::fromString(time, QLatin1String(kTimeFormat)));
        // A time that did not parse (or before the epoch's first ten
        // minutes) starts the window at 0 instead of wrapping round.
        m_nBeginTime = t > kWindowSeconds ? t - kWindowSeconds : 0;
        // Not left at 0: slot_playbackTime measures jumps from here and would drop every real time
        // as a stray one.
        m_nCurTime = m_nBeginTime;
        m_nEndTime = t;
        const QString begin = timeText(m_nBeginTime);
        const QString end = timeText(m_nEndTime);
        start = [this, channelId, begin, end, stream] {
            emit playWndVideo(1, channelId, kPlayback, begin, begin, end, stream);
        };
    }
    if (wait) {
        m_pendingStart = std::move(start);
        m_startDelay.start();
    } else {
        start();
    }
    return true;
}

// Puts the pop-up into the state of a freshly opened channel and shows it. The speed, PTZ and talk
// state of the former channel must not carry over to the next.
void MapAlarmVideoWidget::resetPlayState()
{
    retranslateUi();
    connectPlayer();
    resetSpeed();
    resetPtz();
    m_bTalking = false;
    // Lets the first playback report set the window's start and end.
    m_bFirstTime = true;
    m_bReadFinish = false;
    m_nLocateSysTime = 0;
    m_nCurTime = 0;
    m_nBeginTime = 0;
    m_nEndTime = 0;
    m_currTime->setText(QStringLiteral("00:00:00"));
    m_slash->setText(QStringLiteral("/"));
    // The total is the fixed length of the window, not the length of the recording found.
    m_totalTime->setText(elapsedText(kWindowSeconds));
    // State 1 is stopped; live view ignores the call.
    slot_refreshCtrlState(1);
    m_slider->setValue(0);
    setSliderEnabled(false);
    m_slider->setHoverStyleEnabled(true);
    showZNDialog();
}

void MapAlarmVideoWidget::resetSpeed()
{
    ClipControls::resetSpeed(m_nSpeedIndex, bar(), m_speed);
}


// The button stays hidden until slot_ptzEnableStatus reports that the camera can be steered. The
// window is told too, so that it does not keep the former channel's state.
void MapAlarmVideoWidget::resetPtz()
{
    m_ptz->hide();
    m_ptz->setIcon(QIcon(QStringLiteral(":/images/home/video/ptz/ptz_plus.png")));
    m_ptz->setProperty("stated", QStringLiteral("off"));
    m_bPtzUsed = false;
    if (GisMapLiveVideoSubWin *w = subWin()) {
        w->setPtzEnableState(false);
        w->setPtzUsedStatus(false);
    }
}

// Runs at every start. It first drops the connections between this pop-up and the player in both
// directions, then those of the bar's buttons, and makes them again. A connection to the player
// made elsewhere in this class would be lost at the next start.
void MapAlarmVideoWidget::connectPlayer()
{
    FormPlayer *player = m_player;
    // Each connection exists once however often a channel opens.
    disconnect(player, nullptr, this, nullptr);
    disconnect(this, nullptr, player, nullptr);
    // Talk, PTZ and the type chooser are left out on purpose: they are connected once during
    // construction and nothing here would connect them again.
    for (QObject *control : {static_cast<QObject *>(m_close), static_cast<QObject *>(m_download),
                             static_cast<QObject *>(m_pauseButton), static_cast<QObject *>(m_playButton),
                             static_cast<QObject *>(m_fullScreen), static_cast<QObject *>(m_liveFullScreen),
                             static_cast<QObject *>(m_speedDown), static_cast<QObject *>(m_speedUp),
                             static_cast<QObject *>(m_slider), static_cast<QObject *>(m_stream)})
        disconnect(control, nullptr, this, nullptr);
    connect(m_close, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_close);
    connect(m_download, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_download);
    connect(m_pauseButton, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_pause);
    connect(m_playButton, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_play);
    connect(m_fullScreen, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_fullScreen);
    connect(m_liveFullScreen, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_fullScreen);
    connect(m_speedDown, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_speedDown);
    connect(m_speedUp, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_speedUp);
    connect(m_slider, &CustomSlider::sliderClicked, this, &MapAlarmVideoWidget::slot_getTime);
    connect(m_stream, &QPushButton::clicked, this, &MapAlarmVideoWidget::slot_showStreamTypeWidget);

    connect(player, &FormPlayer::lockscreen, this, &MapAlarmVideoWidget::lockscreen);
    connect(player, &FormPlayer::fullScreen, this, &MapAlarmVideoWidget::slot_fullScreen);
    connect(player, &FormPlayer::sendMousePos, this, &MapAlarmVideoWidget::slot_sendMousePos);
    // Live view has no position to report, so its times do not reach the slider.
    if (m_nPlayType == kPlayback)
        connect(player, &FormPlayer::playbackTime, this, &MapAlarmVideoWidget::slot_playbackTime);
    connect(player, &FormPlayer::hideWnd, this, &MapAlarmVideoWidget::slot_hideWnd);
    connect(player, &FormPlayer::showWnd, this, &MapAlarmVideoWidget::slot_showWnd);
    connect(player, &FormPlayer::refreshCtrlState, this, &MapAlarmVideoWidget::slot_refreshCtrlState);
    connect(player, &FormPlayer::readFileFinish, this, &MapAlarmVideoWidget::slot_readFileFinish);
    connect(player, &FormPlayer::happenError, this, &MapAlarmVideoWidget::slot_happenError);
    connect(player, &FormPlayer::ctrlTalkOpenSuccess, this, &MapAlarmVideoWidget::ctrlTalkOpenSuccess);
    connect(player, &FormPlayer::sendPtzEnableStatus, this, &MapAlarmVideoWidget::slot_ptzEnableStatus);
    connect(player, &FormPlayer::sendPtzUsedStatus, this, &MapAlarmVideoWidget::slot_ptzUsedStatus);

    // From here on the other direction: this pop-up's signals drive the player.
    connect(this, &MapAlarmVideoWidget::fullScreen, player, &FormPlayer::slot_setFullScreen);
    connect(this, &MapAlarmVideoWidget::pause, player, &FormPlayer::pause);
    connect(this, &MapAlarmVideoWidget::speedPlay, player, &FormPlayer::speedPlay);
    connect(this, &MapAlarmVideoWidget::continuePlay, player, &FormPlayer::continuePlay);
    connect(this, &MapAlarmVideoWidget::playWndVideo, player, &FormPlayer::playWndVideo);
    connect(this, &MapAlarmVideoWidget::stopAllPlayerVideo, player,
            QOverload<const PlayerType &>::of(&FormPlayer::stopAllPlayerVideo));
    connect(this, &MapAlarmVideoWidget::locateTime, player, &FormPlayer::locateTime);
}

// Live shows talk and its own full-screen button, playback the slider, times and the rest; another
// type hides the whole bar. The PTZ button is not handled here, since its visibility depends on
// what the camera reports.
void MapAlarmVideoWidget::setControlsForType(int type)
{
    const bool live = type == kLive;
    const bool playback = type == kPlayback;
    m_ctrl->setVisible(live || playback);
    m_talk->setVisible(live);
    m_liveFullScreen->setVisible(live);
    for (QWidget *w : {static_cast<QWidget *>(m_slider), static_cast<QWidget *>(m_playButton),
                       static_cast<QWidget *>(m_pauseButton), static_cast<QWidget *>(m_speedDown),
                       static_cast<QWidget *>(m_speed), static_cast<QWidget *>(m_speedUp),
                       static_cast<QWidget *>(m_download), static_cast<QWidget *>(m_stream),
                       static_cast<QWidget *>(m_fullScreen), static_cast<QWidget *>(m_currTime),
                       static_cast<QWidget *>(m_slash), static_cast<QWidget *>(m_totalTime)})
        w->setVisible(playback);
    m_type->show();
}

// Restarts the same channel in the chosen type. Playback then covers the last kWindowSeconds up to
// now.
void MapAlarmVideoWidget::slotTypeChanged(int index)
{
    // Talk has to end here: resetPlayState only clears the flag and does not tell the window.
    if (m_bTalking)
        if (GisMapLiveVideoSubWin *w = subWin())
            w->ctrlTalk(1, false);
    // Sent before startVideo, while playerKind() still names the type that is running.
    emit stopAllPlayerVideo(playerKind());
    // The title is handed back as it is, since startVideo sets it again. Waiting puts a pause
    // between stopping the old player and starting the new one.
    startVideo(m_type->itemData(index).toInt(), m_strUid,
               QDateTime::currentDateTime().toString(QLatin1String(kTimeFormat)), m_titleText->text(), true);
}

// Gathers pointers for the shared ClipControls functions; the widgets stay owned by the bar.
ClipControls::Bar MapAlarmVideoWidget::bar() const
{
    ClipControls::Bar b;
    b.play = m_playButton;
    b.pause = m_pauseButton;
    b.download = m_download;
    b.stream = m_stream;
    b.speedDown = m_speedDown;
    b.speedUp = m_speedUp;
    b.slider = m_slider;
    return b;
}

// The one place that sets m_nPlayState during playback, from the player's reports or from
// resetPlayState.
void MapAlarmVideoWidget::slot_refreshCtrlState(const int &p_nState)
{
    if (m_nPlayType == kLive)
        return;
    m_nPlayState = p_nState;
    ClipControls::applyState(bar(), p_nState, int(kWindowSeconds));
}

void MapAlarmVideoWidget::setSliderEnabled(bool on)
{
    ClipControls::setSeekEnabled(m_slider, on);
}

// Only resumes: state 3 (playing) and state 1 (stopped) are turned away. After a stop a new start
// has to go through startVideo.
void MapAlarmVideoWidget::slot_play()
{
    if (m_nPlayState == 3) {
        qDebug() << "It is playing!";
        return;
    }
    if (m_nPlayState == 1) {
        qDebug() << "now it is stopped, you can not use play button!";
        return;
    }
    // Playback resumes at the normal step, so index and label are put back before the player is
    // told to go on.
    resetSpeed();
    emit continuePlay(true);
}

// Leaves m_nPlayState alone; it changes when the player reports its new state.
void MapAlarmVideoWidget::slot_pause()
{
    emit pause(true);
}

// The player is told only if stepSpeed says that the step was made, so pressing on at the end of
// the range sends nothing.
void MapAlarmVideoWidget::slot_speedUp()
{
    if (ClipControls::stepSpeed(m_nSpeedIndex, 1, bar(), m_speed))
        emit speedPlay(m_nSpeedIndex, true);
}

void MapAlarmVideoWidget::slot_speedDown()
{
    if (ClipControls::stepSpeed(m_nSpeedIndex, -1, bar(), m_speed))
        emit speedPlay(m_nSpeedIndex, true);
}

// Moves the slider and the time label with the player's reports. p_nTime is the position in the
// recording, p_nSystem the clock time that is compared with the moment of the last seek.
void MapAlarmVideoWidget::slot_playbackTime(const unsigned long &p_nTime, const unsigned long &p_nSystem)
{
    // With the position at 1000, a report of 1060 passes and 1061 is dropped. After the end of the
    // file reports are ignored until a seek or a new start clears the flag.
    if (m_nCurTime + kReportJump < p_nTime || m_bReadFinish || m_nPlayType != kPlayback)
        return;
    if (m_nLocateSysTime != 0) {
        // Reports made before the last seek are stale.
        if (p_nSystem <= m_nLocateSysTime)
            return;
    } else if (m_bFirstTime) {
        // The window moves to the first time really reported. If 1000 was asked for and 1010
        // arrives, begin becomes 1010 and the end lies kWindowSeconds after it; seeking and
        // downloading then use these times.
        m_bFirstTime = false;
        m_nBeginTime = p_nTime;
        m_nEndTime = p_nTime + kWindowSeconds;
    } else if (p_nTime <= m_nCurTime) {
        // In normal play the position only goes forward; a repeated or older time changes nothing.
        return;
    }
    // The first report made after the seek ends the waiting, and the forward check applies again.
    // Until then a smaller time is accepted, which is what lets a seek go backwards.
    m_nLocateSysTime = 0;
    m_nCurTime = p_nTime;
    // Unsigned: a time before the window's start shows its end.
    const unsigned long elapsed = qMin(kWindowSeconds, static_cast<unsigned long>(p_nTime - m_nBeginTime));
    m_currTime->setText(elapsedText(elapsed));
    m_slider->setRange(0, int(kWindowSeconds));
    m_slider->setValue(int(elapsed));
}

// Seeks to p_dTime seconds after the window's start. With begin 1000, a click at 300.8 becomes
// offset 300 and position 1300.
void MapAlarmVideoWidget::slot_getTime(const float &p_dTime)
{
    unsigned long now = 0;
    TimeConvert::getInstance()->getLongTime(now, QDateTime::currentDateTime());
    // Marks the moment of the seek; slot_playbackTime drops reports whose system time is not later
    // than this.
    m_nLocateSysTime = now;
    const int offset = int(p_dTime);
    m_slider->setValue(offset);
    // A seek after the end of the file makes reports count again.
    m_bReadFinish = false;
    resetSpeed();
    // Set at once, without waiting for a report, so that the jump check starts at the new
    // position; a long seek forward would otherwise look like a stray time. A negative offset
    // counts as 0.
    m_nCurTime = m_nBeginTime + static_cast<unsigned long>(qMax(0, offset));
    emit locateTime(1, m_nCurTime, m_nBeginTime, m_nEndTime);
}

// Shows the window as fully played, even when the last report fell short of its end.
void MapAlarmVideoWidget::slot_readFileFinish()
{
    m_bReadFinish = true;
    m_slider->setValue(int(kWindowSeconds));
    m_currTime->setText(elapsedText(kWindowSeconds));
}

void MapAlarmVideoWidget::slot_happenError(const int &code)
{
    // The code makes no difference: any error during playback disables the bar's controls, while
    // live view keeps its own.
    Q_UNUSED(code)
    if (m_nPlayType == kPlayback)
        ClipControls::disable(bar());
}

// The stored stream type is read at the first opening only; later the member holds the last
// choice.
void MapAlarmVideoWidget::slot_showStreamTypeWidget()
{
    // Noted before streamMenu, which hands back the radio buttons through the two pointers.
    // Testing m_mainStream after that call would not show whether they are new.
    const bool made = m_mainStream;
    if (!made)
        m_nStreamType = BaseHelper::getDownloadStreamType(1);
    QMenu *menu = ClipControls::streamMenu(this, m_nStreamType, &m_mainStream, &m_secondaryStream);
    if (!made) {
        // Connected once, when the buttons are made; repeating it at each opening would run the
        // slots several times per click.
        connect(m_mainStream, &QRadioButton::clicked, this, &MapAlarmVideoWidget::slot_toMainstream);
        connect(m_secondaryStream, &QRadioButton::clicked, this, &MapAlarmVideoWidget::slot_toSecondarystream);
    }
    ClipControls::popUpAbove(menu, m_stream);
}

// Saved as well as remembered, so the next pop-up starts with this choice.
void MapAlarmVideoWidget::slot_toMainstream()
{
    m_nStreamType = 1;
    BaseHelper::setDownloadStreamType(1, m_nStreamType);
}

void MapAlarmVideoWidget::slot_toSecondarystream()
{
    m_nStreamType = 2;
    BaseHelper::setDownloadStreamType(1, m_nStreamType);
}

// Hands the window shown, as first set by startVideo or moved by the first report, to whoever
// listens to download.
void MapAlarmVideoWidget::slot_download()
{
    setTips(AppLanguageTr::translate("TK_StartDownLoadTip"), 1);
    const QString begin = timeText(m_nBeginTime);
    const QString end = timeText(m_nEndTime);
    // Full screen is left before closing, so that the next opening does not start with the flag
    // still set.
    if (m_player->getFullScrFlag())
        slot_fullScreen();
    // Closing stops the players: nothing plays behind the download.
    close();
    emit download(m_strUid, begin, end, m_nStreamType);
}

// Flips the flag and tells the player. It serves both buttons, the hot key and the player's own
// request, so a caller that wants to leave full screen must check the flag first.
void MapAlarmVideoWidget::slot_fullScreen()
{
    const bool on = !m_player->getFullScrFlag();
    m_player->setFullScrFlag(on);
    // The type cannot be changed in full screen, which would restart the video there.
    m_type->setEnabled(!on);
    const QString tip = AppLanguageTr::translate(on ? "TK_ExitFullScreen" : "TK_FullScreen");
    if (m_nPlayType == kPlayback)
        m_fullScreen->setToolTip(tip);
    else if (m_nPlayType == kLive)
        m_liveFullScreen->setToolTip(tip);
    emit fullScreen(on);
}

// In full screen the bar appears when the mouse reaches the bottom strip and goes when it leaves.
// With a player 1080 high and a bar of 80 the threshold is 1000: 1001 shows it, 1000 hides it.
void MapAlarmVideoWidget::slot_sendMousePos(const int &p_nY)
{
    if (!m_player->getFullScrFlag())
        return;
    const int h = m_ctrl->height();
    const int threshold = m_player->height() - h;
    if (p_nY > threshold && m_ctrl->isHidden()) {
        // As a tool window the bar can float over the full-screen player. Changing the flags hides
        // a widget, so show() has to follow.
        m_ctrl->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
        QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const bool first = screen == QGuiApplication::screens().value(0);
        const QRect area = screen->geometry();
        m_ctrl->setGeometry(first ? 0 : area.width(), threshold, first ? m_player->width() : area.width(), h);
        m_ctrl->show();
    } else if (p_nY <= threshold && m_ctrl->isVisible()) {
        m_ctrl->hide();
    }
}

void MapAlarmVideoWidget::slot_hideWnd()
{
    m_player->hide();
    m_ctrl->hide();
}

void MapAlarmVideoWidget::slot_showWnd()
{
    // Turns player and bar back into parts of the pop-up after full screen. Changing the flags
    // hides them, so each is shown again afterwards.
    m_player->setWindowFlags(Qt::SubWindow);
    m_player->show();
    m_ctrl->setWindowFlags(Qt::SubWindow);
    // Makes the bar visible again along with the controls that belong to the present type.
    setControlsForType(m_nPlayType == kPlayback ? kPlayback : kLive);
}

// Only asks for the opposite state. m_bTalking and the icon follow in ctrlTalkOpenSuccess, so a
// request that fails leaves them as they were.
void MapAlarmVideoWidget::on_pushButtonTalk_clicked()
{
    if (GisMapLiveVideoSubWin *w = subWin())
        w->ctrlTalk(1, !m_bTalking);
}

// Takes the state from the player, both when talk opens and when it ends.
void MapAlarmVideoWidget::ctrlTalkOpenSuccess(bool bTalk)
{
    m_bTalking = bTalk;
    m_talk->setIcon(QIcon(bTalk ? QStringLiteral(":images/home/video/video_interPhone_pressed.png")
                                : QStringLiteral(":images/home/video/video_interPhone.png")));
    m_talk->setProperty("stated", bTalk ? QStringLiteral("on") : QStringLiteral("off"));
}

// Shows or hides the PTZ button by what the camera allows; playback has no steering, so reports
// are ignored there.
void MapAlarmVideoWidget::slot_ptzEnableStatus(const int &p_nWinID, const bool &p_bStatus)
{
    Q_UNUSED(p_nWinID)
    if (m_nPlayType == kPlayback)
        return;
    m_ptz->setVisible(p_bStatus);
    if (GisMapLiveVideoSubWin *w = subWin())
        w->setPtzEnableState(p_bStatus);
    // A camera that can no longer be steered is not steered by the mouse.
    if (!p_bStatus && m_bPtzUsed)
        on_pushButtonPtz_clicked();
}

// A toggle: callers that want steering off check m_bPtzUsed first, or they would switch it on.
// Flag, property, icon and window change together here.
void MapAlarmVideoWidget::on_pushButtonPtz_clicked()
{
    m_bPtzUsed = !m_bPtzUsed;
    m_ptz->setProperty("stated", m_bPtzUsed ? QStringLiteral("on") : QStringLiteral("off"));
    m_ptz->setIcon(QIcon(m_bPtzUsed ? QStringLiteral(":/images/home/video/ptz/ptz_minus.png")
                                    : QStringLiteral(":/images/home/video/ptz/ptz_plus.png")));
    if (GisMapLiveVideoSubWin *w = subWin())
        w->setPtzUsedStatus(m_bPtzUsed);
}

void MapAlarmVideoWidget::slot_ptzUsedStatus(const int &p_nWinID, const bool &p_bStatus)
{
    Q_UNUSED(p_nWinID)
    Q_UNUSED(p_bStatus)
    on_pushButtonPtz_clicked();
}

// Sets the texts again at every start. The full-screen tip depends on the player's flag, so
// m_player must exist before the first call.
void MapAlarmVideoWidget::retranslateUi()
{
    m_close->setToolTip(AppLanguageTr::translate("TK_Close"));
    m_download->setToolTip(AppLanguageTr::translate("TK_DownLoad"));
    m_pauseButton->setToolTip(AppLanguageTr::translate("TK_Pause"));
    m_playButton->setToolTip(AppLanguageTr::translate("TK_Play"));
    m_speedDown->setToolTip(AppLanguageTr::translate("TK_SlowPlay"));
    m_speedUp->setToolTip(AppLanguageTr::translate("TK_FastPlay"));
    const QString full = AppLanguageTr::translate(m_player->getFullScrFlag() ? "TK_ExitFullScreen" : "TK_FullScreen");
    m_fullScreen->setToolTip(full);
    m_liveFullScreen->setToolTip(full);
    m_talk->setToolTip(AppLanguageTr::translate("TK_Talk"));
    m_ptz->setToolTip(AppLanguageTr::translate("TK_PTZ"));
    // The radio buttons are null until the stream menu has been opened once.
    if (m_mainStream)
        m_mainStream->setText(AppLanguageTr::translate("TK_Mainstream"));
    if (m_secondaryStream)
        m_secondaryStream->setText(AppLanguageTr::translate("TK_Secondarystream"));
    // Only the texts change; the item data stays, from which slotTypeChanged reads the type.
    if (m_type->count() == 2) {
        m_type->setItemText(0, AppLanguageTr::translate("TK_PlayReal"));
        m_type->setItemText(1, AppLanguageTr::translate("TK_PlayBack"));
    }
}

// Hot keys are tried before the dialog's own handling, and one that was used goes no further.
bool MapAlarmVideoWidget::event(QEvent *event)
{
    if (ClipControls::runHotKey(
                this, event, [this] { slot_fullScreen(); }, [this] { emit lockscreen(); }, [this] { shortcutClose(); }))
        return true;
    return ZNDialog::event(event);
}

void MapAlarmVideoWidget::shortcutClose()
{
    // Escape leaves full screen and never closes the pop-up.
    if (m_player->getFullScrFlag())
        slot_fullScreen();
}

void MapAlarmVideoWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (GisMapLiveVideoSubWin *w = subWin())
        w->moveTransparentRect();
    ZNDialog::mouseMoveEvent(event);
}

// Closing hides the pop-up, and hideEvent does the stopping.
void MapAlarmVideoWidget::slot_close()
{
    close();
}

void MapAlarmVideoWidget::hideEvent(QHideEvent *event)
{
    // However the pop-up goes (close, download, a failed start), its wait
    // is cancelled, talk ends and its players stop: no stream plays unseen.
    stopPlayers();
    ZNDialog::hideEvent(event);
}

// Undoes what startVideo and the buttons set going. m_bTalking and m_bPtzUsed are tested first,
// since switching steering off is a toggle.
void MapAlarmVideoWidget::stopPlayers()
{
    // A start still waiting would otherwise begin to play in a hidden window.
    m_startDelay.stop();
    m_pendingStart = nullptr;
    if (m_bTalking)
        if (GisMapLiveVideoSubWin *w = subWin())
            w->ctrlTalk(1, false);
    if (m_bPtzUsed)
        on_pushButtonPtz_clicked();
    emit stopAllPlayerVideo(playerKind());
}
