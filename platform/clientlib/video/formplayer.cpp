// The multi-window player: windows laid out by BaseHelper::splitForm, the
// requests of the hosts (its own signals, connected to the handlers here),
// and the reports of the selected window.

#include "clientlib/video/formplayer.h"
#include "clientlib/video/private/formplayer_p.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/playerptzcontrol.h"
#include "clientlib/video/playerrecordtimeline.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/telvarenums.h"
#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/playbackvideosubwin.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace {

// A file name part made of a channel's name: no separators or odd characters.
QString fileNamePart(const QString &name)
{
    QString out = name;
    // A whole run of other characters becomes one underscore: "Gate 3 / West" gives "Gate_3_West".
    // The Unicode option makes \w cover letters of other scripts too, so such names are kept
    // instead of shrinking to underscores.
    out.replace(QRegularExpression(QStringLiteral("[^\\w\\-]+"), QRegularExpression::UseUnicodePropertiesOption),
                QStringLiteral("_"));
    out = out.left(48);
    // Reached for an empty name, as when the channel is not found; a name of nothing but odd
    // characters has already become "_".
    return out.isEmpty() ? QStringLiteral("channel") : out;
}

// A configured folder is returned exactly as entered, trimming serves the blank test alone.
// Otherwise the platform's standard folder is taken, or the home folder if there is none, with a
// subfolder added. The path is only put together here, no folder is created.
QString outputFolder(const QString &configured, QStandardPaths::StandardLocation fallback)
{
    if (!configured.trimmed().isEmpty())
        return configured;
    QString base = QStandardPaths::writableLocation(fallback);
    if (base.isEmpty())
        base = QDir::homePath();
    return base + QStringLiteral("/Kelvane");
}

} // namespace


// Hosts drive the player by emitting its own signals, and the connections made here carry the
// requests out. Most act on the windows d->targets() gives or on the reporting window, and ignore
// a window that does not exist.
FormPlayer::FormPlayer(QWidget *parent) : BaseWidget(parent), d(new Private(this))
{
    setObjectName(QStringLiteral("FormPlayer"));
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // Registered by name so that signals with these argument types can also go through queued
    // connections.
    qRegisterMetaType<PlayCtrlParam>("PlayCtrlParam");
    qRegisterMetaType<PlayerType>("PlayerType");
    // The operation panel's PTZ requests steer the selected window's camera.
    new PlayerPtzControl(this);

    connect(this, &FormPlayer::playWndVideo, this,
            [this](const int &wnd, const int &channelId, const int &playType, const QString &start,
                   const QString &play, const QString &end, const int stream) {
                PlayCtrlParam p;
                p.nWndId = wnd;
                p.nChannelId = channelId;
                // Unknown values fall back to a usable request: any play type but record counts as
                // live, any stream but 2 as stream 1.
                p.nPlayType = playType == PlayType_Record ? PlayType_Record : PlayType_Live;
                p.nStreamId = stream == 2 ? 2 : 1;
                p.strStartTime = start;
                p.strPlayTime = play;
                p.strEndTime = end;
                // A window number outside the layout means "choose one". With four windows, 3 is
                // taken as it is, while 0 or 9 go to pickWindowForPlay().
                const int target = wnd >= 1 && wnd <= getWndCount() ? wnd : pickWindowForPlay();
                p.nWndId = target;
                playInWnd(target, p);
            });
    connect(this, &FormPlayer::locateTime, this,
            [this](const int &wnd, const unsigned long &time, const unsigned long &start, const unsigned long &end) {
                if (VideoSubWin *w = getPlayVideoSubWin(wnd))
                    w->relocate(time, start, end);
            });
    connect(this, &FormPlayer::speedPlay, this, [this](const int &index, const bool &all) {
        for (VideoSubWin *w : d->targets(all)) {
            // Speed is a matter of recorded play; live windows among the targets are passed over.
            if (w->currentParam().isRecord())
                w->setSpeedIndex(index);
        }
    });
    connect(this, &FormPlayer::pause, this, [this](const bool &all) {
        for (VideoSubWin *w : d->targets(all))
            w->pauseStream();
    });
    connect(this, &FormPlayer::continuePlay, this, [this](const bool &all) {
        bool resumed = false;
        for (VideoSubWin *w : d->targets(all)) {
            // Paused, or paused on a frame stepped to.
            const int status = w->getPlayStatus();
            if (status != VideoSubWin::StatusPaused && status != VideoSubWin::StatusStepping)
                continue;
            // The hosts show the normal speed again on play: a recorded play
            // goes on at it (a new speed reopens the play where it stands).
            if (w->currentParam().isRecord())
                w->setSpeedIndex(kNormalSpeedIndex);
            w->resumeStream();
            resumed = true;
        }
        // Sent once after the loop however many windows went on, and not at all if none was
        // paused, so the hosts' controls do not change for nothing.
        if (resumed)
            emit refreshCtrlState(CtrlResumed);
    });
    connect(this, &FormPlayer::frameForward, this, [this](const bool &all) {
        for (VideoSubWin *w : d->targets(all))
            w->stepFrame(1);
    });
    connect(this, &FormPlayer::frameBackward, this, [this](const bool &all) {
        for (VideoSubWin *w : d->targets(all))
            w->stepFrame(-1);
    });
    connect(this, &FormPlayer::playDirection, this, [this](const bool &reverse) {
        // The direction is kept in d as well as handed to the windows, and it goes to all existing
        // windows, not just the selected one.
        d->reverse = reverse;
        for (auto it = d->windows.begin(); it != d->windows.end(); ++it) {
            if (it.value())
                it.value()->setPlayDirection(reverse);
        }
    });
    // The lens modes of the selected window.
    connect(this, &FormPlayer::sendFishEyeMountMode, this, [this](int mount) {
        if (VideoSubWin *w = getPlayVideoSubWin(d->reportingWindow())) {
            // A display the new mount does not offer goes back to the original picture.
            const int display = FishEyeDewarp::offers(mount, w->fishEyeDisplay()) ? w->fishEyeDisplay()
                                                                                   : int(FishEyeDewarp::Original);
            // For example, a ceiling lens (0) showing the 360 panorama (2) that is switched to
            // wall (1) ends at display 0, because offers(1, 2) is false.
            w->setFishEyeMode(mount, display);
        }
        d->reportLens();
    });
    connect(this, &FormPlayer::sendFishEyeDisplayMode, this, [this](int mount, int display) {
        if (VideoSubWin *w = getPlayVideoSubWin(d->reportingWindow()))
            w->setFishEyeMode(mount, display);
        d->reportLens();
    });
    connect(this, &FormPlayer::sendFourEyeMode, this, [this](int mode) {
        if (VideoSubWin *w = getPlayVideoSubWin(d->reportingWindow())) {
            // A mode chosen by hand ends the cruise first, then takes effect.
            w->setFourEyeCruise(false);
            w->setFourEyeMode(mode);
        }
    });
    connect(this, &FormPlayer::sendFourEyeAutoCurise, this, [this](bool on) {
        if (VideoSubWin *w = getPlayVideoSubWin(d->reportingWindow()))
            w->setFourEyeCruise(on);
    });
    connect(this, &FormPlayer::restorePlay, this, [this] {
        for (VideoSubWin *w : d->targets(true)) {
            if (w->currentParam().isRecord())
                w->setSpeedIndex(kNormalSpeedIndex);
        }
        emit resetSpeed();
    });
    // The short form passes itself on to the long overload below with clearWnd false, so the
    // windows keep their assigned channels.
    connect(this, QOverload<const PlayerType &>::of(&FormPlayer::stopAllPlayerVideo), this,
            [this](const PlayerType &type) { emit stopAllPlayerVideo(type, false, true); });
    connect(this, QOverload<const PlayerType &, const bool &, const bool &>::of(&FormPlayer::stopAllPlayerVideo), this,
            [this](const PlayerType &type, const bool &clearWnd, const bool &) {
                const int playType = type == PlayerType_Live ? PlayType_Live : PlayType_Record;
                // The tour goes first: its timer would otherwise go on calling nextTour() after
                // the live windows were stopped.
                if (type == PlayerType_Live)
                    d->stopTour();
                // stopWnd() looks the window up with value(), which adds no entry to the map being
                // walked here. It is called without a report; the hosts get one CtrlStopped after
                // the loop.
                for (auto it = d->windows.begin(); it != d->windows.end(); ++it) {
                    VideoSubWin *w = it.value();
                    if (w && w->getPlayType() == playType && w->getPlayStatus() != VideoSubWin::StatusStopped)
                        stopWnd(it.key(), false);
                }
                if (clearWnd)
                    d->assigned.clear();
                emit refreshCtrlState(CtrlStopped);
            });
    connect(this, &FormPlayer::stop, this, [this](const PlayCtrlParam &p) {
        // A valid window number wins over the channel, and that window keeps its entry in
        // d->assigned. Without one, the windows of the channel are stopped one after another.
        if (p.nWndId >= 1 && getPlayVideoSubWin(p.nWndId)) {
            stopWnd(p.nWndId, true);
            return;
        }
        while (const int wnd = d->windowOfChannel(p.nChannelId)) {
            // The assignment is removed here and stopWnd() resets the window's own channel ID, so
            // the same window is not found again and the loop can end.
            d->assigned.remove(wnd);
            stopWnd(wnd, true);
        }
    });
    connect(this, &FormPlayer::snapshoot, this, [this] { snapshotWnd(d->reportingWindow()); });
    connect(this, &FormPlayer::ctrlRecord, this, [this] {
        VideoSubWin *w = getPlayVideoSubWin(d->reportingWindow());
        // One request serves as a toggle: it ends a running recording and otherwise starts one.
        if (w && w->isLocalRecording())
            stopLocalRecord(w->getWinID());
        else if (w)
            startLocalRecord(w->getWinID());
    });

    // Playback: channels of the timeline, their records and the time.
    new PlayerRecordTimeline(this);
    d->layoutWindows();
}

FormPlayer::~FormPlayer() = default;

// Counts by trial: the split is laid out on a throwaway square and its rectangles are counted. A
// code that yields no rectangle counts as one window, which slot_setLayout() uses to spot unknown
// codes.
int FormPlayer::windowCountOfMode(int mode)
{
    QMap<int, QRect> rects;
    BaseHelper::getInstance()->splitForm(mode, QRect(0, 0, 1600, 1600), rects);
    return rects.isEmpty() ? 1 : rects.size();
}

// Gives a layout with at least the wanted number of windows, up to 64; larger counts get the 64
// split too. Not every split is used: 3 gives code 1 (four windows), 7 or 8 give code 5 (nine), 17
// gives code 7 (32).
int FormPlayer::modeForWindowCount(int count)
{
    if (count <= 1)
        return 0;
    if (count == 2)
        return 12;
    if (count <= 4)
        return 1;
    if (count <= 6)
        return 2;
    if (count <= 9)
        return 5;
    if (count <= 16)
        return 6;
    if (count <= 32)
        return 7;
    return 8;
}

void FormPlayer::setFunctionId(int id)
{
    d->functionId = id;
}

int FormPlayer::getFunctionId() const
{
    return d->functionId;
}

void FormPlayer::setMaxWndCount(const int &count)
{
    d->maxWnd = qBound(1, count, formplayer::kMaxWindows);
    // The current layout is applied again under the new limit. This also ends a maximized window
    // and emits layoutModeChanged, even if the code stays the same.
    slot_setLayout(d->mode);
}

int FormPlayer::getMaxWndCount() const
{
    return d->maxWnd;
}

void FormPlayer::setCurLayoutMode(int mode)
{
    slot_setLayout(mode);
}

QString FormPlayer::getCurLayoutMode() const
{
    return QString::number(d->mode);
}

int FormPlayer::curLayoutMode() const
{
    return d->mode;
}

int FormPlayer::getWndCount() const
{
    return d->count();
}

// Null for a number outside 1 to getWndCount(), so callers can pass on a host's number unchecked
// and test the result.
VideoSubWin *FormPlayer::getPlayVideoSubWin(int wndId) const
{
    return wndId >= 1 && wndId <= d->count() ? d->window(wndId) : nullptr;
}

int FormPlayer::getSelectedWndId() const
{
    return d->selected;
}

// Moves the selection and reports the state of the window: its channel, talk and lens. The reports
// go out even if the window was selected already, which slot_setLayout() uses to refresh the
// hosts. A number outside the layout changes nothing.
void FormPlayer::setSelectedWnd(int wndId)
{
    if (wndId < 1 || wndId > d->count())
        return;
    d->selected = wndId;
    for (auto it = d->windows.begin(); it != d->windows.end(); ++it) {
        // With a single window there is nothing to tell apart, so it is not marked as selected.
        if (it.value())
            it.value()->setSelected(it.key() == wndId && d->count() > 1);
    }
    VideoSubWin *w = getPlayVideoSubWin(wndId);
    emit winSelected(w && w->getChannelID() > 0 ? w->getChannelUid() : QString());
    emit ctrlTalkOpenSuccess(w && w->isTalking());
    d->reportLens();
}

int FormPlayer::channelOfWnd(int wndId) const
{
    if (wndId < 1 || wndId > d->count())
        return 0;
    // An assigned channel comes before the one being played, so a window that is assigned but idle
    // still reports its channel. 0 means neither.
    if (const int assigned = d->assigned.value(wndId))
        return assigned;
    VideoSubWin *w = d->windows.value(wndId);
    return w && w->isPlaying() && w->getChannelID() > 0 ? w->getChannelID() : 0;
}

// Pairs of channel and window, in that order, sorted by window. Unlike channelOfWnd(), assigned
// windows that are not playing are left out.
QVector<QPair<int, int>> FormPlayer::getCurrLayoutList() const
{
    QVector<QPair<int, int>> out;
    for (int id = 1; id <= d->count(); ++id) {
        VideoSubWin *w = d->windows.value(id);
        if (w && w->isPlaying() && w->getChannelID() > 0)
            out.append(qMakePair(w->getChannelID(), id));
    }
    return out;
}

bool FormPlayer::getFullScrFlag() const
{
    return d->fullScreen;
}

// Only notes the state and switches nothing. The mouse and key handlers go by this flag, while
// slot_setFullScreen() compares with shownFullScreen, so a flag set here beforehand does not keep
// the real switch from happening.
void FormPlayer::setFullScrFlag(bool fullScreen)
{
    d->fullScreen = fullScreen;
}

// Returns the path written, or an empty string after showing a failure tip. A path given by the
// caller is used as it is; otherwise one is made from the configured picture folder, the channel's
// name and the time.
QString FormPlayer::snapshotWnd(int wndId, const QString &filePath)
{
    VideoSubWin *w = getPlayVideoSubWin(wndId);
    if (!w || w->getChannelID() <= 0 || w->lastFrame().isNull()) {
        setTips(AppLanguageTr::translate("TK_SnapshotFailed"), 3);
        return QString();
    }
    QString path = filePath;
    if (path.isEmpty()) {
        const TelvarChannel *channel = SessionDevices::getChannelById(w->getChannelID());
        const QString folder = outputFolder(AppConfigHelper::instance()->getFilePathConfig().PictureSavePath,
                                            QStandardPaths::PicturesLocation);
        // The milliseconds keep two pictures of one channel taken within the same second apart.
        path = QStringLiteral("%1/%2_%3.jpg")
                       .arg(folder, fileNamePart(channel ? QString::fromStdString(channel->get_channel_name()) : QString()),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    }
    if (!w->snapshot(path)) {
        setTips(AppLanguageTr::translate("TK_SnapshotFailed"), 3);
        return QString();
    }
    setTips(AppLanguageTr::translate("TK_SnapshotSaved") + QLatin1Char(' ') + path, 1);
    emit snapshotSaved(path);
    return path;
}

QString FormPlayer::startLocalRecord(int wndId, const QString &filePath)
{
    VideoSubWin *w = getPlayVideoSubWin(wndId);
    // Recording needs a running play, where a snapshot needs a last frame.
    if (!w || w->getChannelID() <= 0 || !w->isPlaying()) {
        setTips(AppLanguageTr::translate("TK_RecordFailed"), 3);
        return QString();
    }
    QString path = filePath;
    if (path.isEmpty()) {
        const TelvarChannel *channel = SessionDevices::getChannelById(w->getChannelID());
        const QString folder = outputFolder(AppConfigHelper::instance()->getFilePathConfig().VideoSavePath,
                                            QStandardPaths::MoviesLocation);
        path = QStringLiteral("%1/%2_%3.mkv")
                       .arg(folder, fileNamePart(channel ? QString::fromStdString(channel->get_channel_name()) : QString()),
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    }
    if (!w->startLocalRecord(path)) {
        setTips(AppLanguageTr::translate("TK_RecordFailed"), 3);
        return QString();
    }
    setTips(AppLanguageTr::translate("TK_RecordStarted"), 1);
    return path;
}

void FormPlayer::stopLocalRecord(int wndId)
{
    if (VideoSubWin *w = getPlayVideoSubWin(wndId))
        w->stopLocalRecord();
}

// Stops the tour first, so that it starts nothing new, then every window that is not stopped,
// including those outside the current layout. It calls stopStream() directly, so unlike stopWnd()
// it leaves the channel IDs to the windows.
void FormPlayer::releaseResource()
{
    d->stopTour();
    for (auto it = d->windows.begin(); it != d->windows.end(); ++it) {
        if (it.value() && it.value()->getPlayStatus() != VideoSubWin::StatusStopped)
            it.value()->stopStream();
    }
    d->assigned.clear();
    if (d->fullScreen)
        slot_setFullScreen(false);
}

// Switches the layout in a fixed order: stop the windows that drop out, repair the selection,
// place the windows, then report.
void FormPlayer::slot_setLayout(int mode)
{
    if (windowCountOfMode(mode) == 1 && mode != 0)
        mode = 0; // unknown codes show one window
    // Counted on both sides of the change of d->mode. Going from 16 windows to 4, the loop below
    // covers 5 to 16; when the layout grows it does not run.
    const int before = d->count();
    d->mode = mode;
    const int after = d->count();
    // Windows that leave the layout stop playing.
    for (int id = after + 1; id <= before; ++id) {
        if (VideoSubWin *w = d->windows.value(id)) {
            if (w->getPlayStatus() != VideoSubWin::StatusStopped)
                w->stopStream();
        }
        d->assigned.remove(id);
    }
    d->maximized = 0;
    // The selection must stay inside the layout, or setSelectedWnd() below would ignore it and
    // send no reports.
    if (d->selected > after)
        d->selected = 1;
    d->layoutWindows();
    setSelectedWnd(d->selected);
    // Carries the corrected code: after an unknown one the hosts hear 0.
    emit layoutModeChanged(mode);
}

void FormPlayer::slot_setFullScreen(bool fullScreen)
{
    d->fullScreen = fullScreen;
    if (fullScreen == d->shownFullScreen)
        return;
    d->shownFullScreen = fullScreen;
    if (fullScreen) {
        // Remembers whether the player was embedded. Only then are the window flags added, and
        // only then taken off again on the way back.
        d->madeWindow = !isWindow();
        // The screen the player is on; without a window manager (or with one
        // that ignores the full-screen state) the geometry alone places it.
        QScreen *screen = QGuiApplication::screenAt(mapToGlobal(rect().center()));
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        emit hideWnd();
        if (d->madeWindow)
            setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
        if (screen)
            setGeometry(screen->geometry());
        // Changing the window flags hides a widget in Qt, so it has to be shown again afterwards,
        // here and on the way back.
        showFullScreen();
        raise();
        activateWindow();
    } else {
        if (d->madeWindow)
            setWindowFlags(windowFlags() & ~(Qt::Window | Qt::FramelessWindowHint));
        showNormal();
        show();
        emit showWnd();
    }
    // The player's size and perhaps its parent window have changed, so the windows are placed anew
    // in both directions.
    d->layoutWindows();
}

void FormPlayer::slot_setCurWndPos()
{
    d->layoutWindows();
}

// Asks the host through the signal; the switch itself is done by slot_setFullScreen().
void FormPlayer::slot_fullScreen()
{
    emit fullScreen();
}

void FormPlayer::slot_browseRecord(const unsigned long &time)
{
    VideoSubWin *w = getPlayVideoSubWin(d->reportingWindow());
    // Live or stopped windows have no place in a recording to move to.
    if (w && w->currentParam().isRecord() && w->getPlayStatus() != VideoSubWin::StatusStopped)
        w->relocate(time, 0, 0);
}

// Starts a saved layout: the old tour ends, the layout is set, all windows are stopped and each
// listed window plays its first channel. Several channels for one window form its tour, so 7 and 9
// for window 2 take turns there.
void FormPlayer::slot_sendSelectedLayout(QVector<LayoutinfoStruct> channels, const int &layoutMode, const int &interval)
{
    d->stopTour();
    slot_setLayout(layoutMode);
    for (int id = 1; id <= d->count(); ++id)
        stopWnd(id, false);
    for (const LayoutinfoStruct &c : channels) {
        // Entries for windows outside the layout or without a channel are dropped, so each list in
        // d->tour holds at least one channel and first() below is valid.
        if (c.windowId >= 1 && c.windowId <= d->count() && c.channelId > 0)
            d->tour[c.windowId].append(c.channelId);
    }
    for (auto it = d->tour.begin(); it != d->tour.end(); ++it) {
        d->tourPos[it.key()] = 0;
        emit playWndVideo(it.key(), it.value().first(), PlayType_Live, QString(), QString(), QString(), 1);
    }
    static const int kCodes[] = {0, 5, 10, 30, 60};
    // Values 1 to 4 are codes and others are seconds: 3 gives 30 seconds, 45 stays 45, and 0 or
    // less means no tour.
    const int seconds = interval >= 1 && interval <= 4 ? kCodes[interval] : qMax(0, interval);
    bool touring = false;
    for (const QVector<int> &list : qAsConst(d->tour))
        touring = touring || list.size() > 1;
    if (seconds > 0 && touring) {
        // Made and connected once, then reused: connecting again at each call would move the tour
        // several steps per tick.
        if (!d->tourTimer) {
            d->tourTimer = new QTimer(this);
            connect(d->tourTimer, &QTimer::timeout, this, [this] { d->nextTour(); });
        }
        d->tourTimer->start(seconds * 1000);
    } else {
        // With no interval or no window holding two channels there is nothing to rotate. The lists
        // go, the plays just started run on.
        d->tour.clear();
    }
}

int FormPlayer::tourInterval() const
{
    return d->tourTimer && d->tourTimer->isActive() ? d->tourTimer->interval() / 1000 : 0;
}

void FormPlayer::slot_receiveServer(liveviewOperatorWinWidget *panel)
{
    Q_UNUSED(panel)
}

void FormPlayer::slot_moveNavigatiomWidget()
{
    d->layoutWindows();
}

// m_nSubWinKind chooses the class; any value but the playback and map kinds gives a plain
// VideoSubWin. The player is the parent and so deletes the window.
VideoSubWin *FormPlayer::createSubWin(int wndId)
{
    VideoSubWin *w = nullptr;
    if (m_nSubWinKind == 2) {
        w = new PlayBackVideoSubWin(this);
    } else if (m_nSubWinKind == GisMapLiveVideoSubWin::kKind) {
        // A map pop-up's window: the mouse steers its camera.
        auto *map = new GisMapLiveVideoSubWin(this);
        // Mouse steering is passed on as the player's own signals, so it takes the same way as the
        // requests of the operation panel.
        connect(map, &GisMapLiveVideoSubWin::ptzDirection, this, &FormPlayer::controlDirection);
        connect(map, &GisMapLiveVideoSubWin::ptzZoom, this, [this](bool in) {
            if (in)
                emit amplifier();
            else
                emit shrink();
        });
        w = map;
    } else {
        w = new VideoSubWin(this);
    }
    w->setObjectName(QStringLiteral("VideoSubWin_%1").arg(wndId));
    return w;
}

// Prefers the selected window if free, then the lowest free one. With four windows, 2 selected and
// playing and 1 assigned, the result is 3.
int FormPlayer::pickWindowForPlay() const
{
    const int n = d->count();
    const auto busy = [this](int id) {
        VideoSubWin *w = d->windows.value(id);
        // An assigned window counts as taken even while it plays nothing.
        return (w && w->isPlaying()) || d->assigned.contains(id);
    };
    if (!busy(d->selected) && d->selected <= n)
        return d->selected;
    for (int id = 1; id <= n; ++id) {
        if (!busy(id))
            return id;
    }
    // All are taken: the selected window is given, and its play makes way for the new one.
    return d->selected <= n ? d->selected : 1;
}

bool FormPlayer::playInWnd(int wndId, const PlayCtrlParam &param)
{
    VideoSubWin *w = wndId >= 1 && wndId <= d->count() ? d->window(wndId) : nullptr;
    if (!w)
        return false;
    PlayCtrlParam p = param;
    // The copy carries the window really used, whatever number the caller's parameters hold.
    p.nWndId = wndId;
    const bool ok = w->startStream(p);
    // A failed start reports an empty channel, so the hosts do not go on showing the previous one.
    if (wndId == d->reportingWindow())
        emit winSelected(ok ? w->getChannelUid() : QString());
    return ok;
}

// Looks in d->windows without the range test of getPlayVideoSubWin(), so a window outside the
// layout can be stopped too. With report set, winSelected goes out empty, but only if the
// reporting window was really playing.
void FormPlayer::stopWnd(int wndId, bool report)
{
    VideoSubWin *w = d->windows.value(wndId);
    if (!w)
        return;
    const bool wasPlaying = w->getPlayStatus() != VideoSubWin::StatusStopped;
    if (wasPlaying)
        w->stopStream();
    // Below zero, so the tests for a channel ID above 0 elsewhere take the window as empty.
    w->setChannelID(-99999);
    if (report && wasPlaying && wndId == d->reportingWindow())
        emit winSelected(QString());
    if (wndId == d->reportingWindow())
        d->reportLens();
}

void FormPlayer::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    d->layoutWindows();
}

void FormPlayer::mouseMoveEvent(QMouseEvent *event)
{
    if (d->fullScreen)
        emit sendMousePos(event->pos().y());
    BaseWidget::mouseMoveEvent(event);
}

bool FormPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse moves over a sub-window reach that widget, not the player. The position is turned into
    // the player's coordinates to match what mouseMoveEvent() sends, and the event still goes on
    // to the widget.
    if (event->type() == QEvent::MouseMove && d->fullScreen) {
        if (auto *w = qobject_cast<QWidget *>(watched))
            emit sendMousePos(w->mapTo(this, static_cast<QMouseEvent *>(event)->pos()).y());
    }
    return BaseWidget::eventFilter(watched, event);
}

void FormPlayer::keyPressEvent(QKeyEvent *event)
{
    // Full screen makes the player a window of its own: its keys come here.
    if (d->fullScreen) {
        if (event->key() == Qt::Key_Escape) {
            // Escape too only asks the host to switch; the flag is left as it is here.
            emit fullScreen();
            return;
        }
        const QString key = BaseHelper::getHotKeyValue(event);
        // A blank key value is not compared, so it cannot match a shortcut that is blank as well.
        if (!key.trimmed().isEmpty()) {
            BaseHelper::getHotKey();
            if (key == BaseHelper::getFullScreenKey()) {
                emit fullScreen();
                return;
            }
            if (key == BaseHelper::getLockKey()) {
                emit lockscreen();
                return;
            }
        }
    }
    // Keys not handled above, and all keys outside full screen, keep their usual handling.
    BaseWidget::keyPressEvent(event);
}
