/*
 * Plays one request at a time for a video window and reports to it through callbacks. prepare()
 * stores the request, nextAsk() and ask() fetch its address, and open() starts a new frame
 * pipeline on it, or openStill() the kept still pipeline for a grid request. Pictures come back
 * through onFrame(), whose first call starts the record clock. That clock is computed from elapsed
 * time, speed and direction, so seeking, a speed change or resuming a record opens a new address
 * with a new base. Opens, asks and stops all raise m_asked, which is how a late answer is
 * recognised.
 */
#include "clientlib/video/private/windowstream_p.h"

#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/video/private/framepipeline_p.h"
#include "clientlib/video/private/framesteps_p.h"
#include "clientlib/video/private/playtime_p.h"
#include "clientlib/video/private/stillpipeline_p.h"
#include "clientlib/video/streampipeline.h"
#include "clientlib/video/videosubwin.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

WindowStream::WindowStream(QWidget *owner, Callbacks callbacks) : m_owner(owner), m_callbacks(std::move(callbacks))
{
}

WindowStream::~WindowStream()
{
    close();
}

void WindowStream::close()
{
    delete m_stills; // its callbacks reach into this
    m_stills = nullptr;
    if (m_player) {
        // Silenced first, so that nothing calls back into this object while the player is being
        // destroyed.
        m_player->silence();
        delete m_player;
        m_player = nullptr;
    }
}

void WindowStream::ensureTimer()
{
    // Made once and kept for later opens. Until the first open m_report is null, which is why
    // halt() tests it.
    if (m_report)
        return;
    m_report = new QTimer(m_owner);
    m_report->setInterval(1000);
    QObject::connect(m_report, &QTimer::timeout, m_owner, [this] { reportTime(); });
}

void WindowStream::releasePlayer()
{
    // The still pipeline is only stopped, since openStill() uses it again; the frame pipeline is
    // given up for good.
    if (m_stills)
        m_stills->stop();
    if (m_player) {
        m_player->silence();
        m_player->deleteLater();
        m_player = nullptr;
    }
}

void WindowStream::makePlayer()
{
    releasePlayer();
    ensureTimer();
    // m_counted belongs to one player. Carried over to a new one with a lower count, the unsigned
    // difference in onFrame() would wrap to a huge number.
    m_counted = 0;
    FramePipeline::Callbacks callbacks;
    callbacks.frame = [this] { onFrame(); };
    callbacks.error = [this](const QString &message) { m_callbacks.broken(message); };
    callbacks.end = [this] { onEnd(); };
    m_player = new FramePipeline(callbacks, m_owner);
}

qint64 WindowStream::playedNowMs() const
{
    // The running part counts only after the first frame and outside a pause. With 4000 ms kept
    // from before a pause and the timer restarted 1500 ms ago, the result is 5500.
    return m_playedMs + (m_running.isValid() && !m_paused ? m_running.elapsed() : 0);
}

qint64 WindowStream::playTimeMs() const
{
    if (!m_param.isRecord() || m_playBase == 0)
        return 0;
    // While stepping, the time of the frame stepped to replaces the clock, so the next step, a
    // resume and paramHere() all go on from that frame.
    if (m_stepMs)
        return m_stepMs;
    // Elapsed time becomes record time through the speed. From base 1000 s, 4000 ms at double
    // speed give 1008000 ms forwards and 992000 backwards.
    const qint64 played = qint64(playedNowMs() * VideoSubWin::speedOfIndex(m_speedIndex));
    const qint64 base = qint64(m_playBase) * 1000;
    qint64 t = m_reverse ? base - played : base + played;
    // The extra 999 ms leave the window's last second whole: with an end of 1005 the limit is
    // 1005999, which playTime() still cuts to 1005.
    if (m_windowEnd)
        t = qMin(t, qint64(m_windowEnd) * 1000 + 999);
    return qMax(t, qint64(m_windowStart) * 1000);
}

unsigned long WindowStream::playTime() const
{
    const qint64 ms = playTimeMs();
    return ms > 0 ? static_cast<unsigned long>(ms / 1000) : 0;
}

void WindowStream::onFrame()
{
    if (m_player) {
        // Frames that came while the notice waited count too.
        const quint64 now = m_player->frameCount();
        // One notice may stand for several frames: with 10 counted and the player now at 13, 3 are
        // added.
        m_frames += now - m_counted;
        m_counted = now;
    } else {
        // Still pictures come without a player, and each one counts as a frame.
        ++m_frames;
    }
    // Runs once per opened address, as restartClock() clears the flag. The clock starts here and
    // not at the open, so the time spent connecting does not count as played.
    if (!m_gotFrame) {
        m_gotFrame = true;
        m_running.start();
        m_playedMs = 0;
        m_callbacks.firstFrame();
        m_callbacks.status(VideoSubWin::StatusPlaying, 0);
        if (m_param.isRecord())
            m_report->start();
    }
    m_callbacks.frame();
}

void WindowStream::reportTime()
{
    // pause() leaves the timer running, so the ticks during a pause are dropped here.
    if (!m_param.isRecord() || m_finished || m_paused)
        return;
    m_callbacks.time(playTime());
}

void WindowStream::onEnd()
{
    // Only a recorded play has a regular end, and it is reported once; a live stream that ends
    // counts as a failure.
    if (m_param.isRecord() && !m_finished) {
        m_finished = true;
        m_report->stop();
        // Backwards the play ends at the window's start and stays there.
        m_callbacks.time(m_reverse ? m_windowStart : m_windowEnd);
        m_callbacks.status(VideoSubWin::StatusStopped, 0);
        m_callbacks.finished();
    } else if (!m_param.isRecord()) {
        fail(VideoSubWin::ErrStream);
    }
}

void WindowStream::fail(int code)
{
    m_callbacks.failed(code);
}

void WindowStream::halt()
{
    if (m_report)
        m_report->stop();
    releasePlayer();
}

// Leaves m_running to the callers, which invalidate it. Until the first frame the record time then
// stands at base. Speed and direction are kept.
void WindowStream::restartClock(const QString &newUrl, unsigned long base)
{
    m_url = newUrl;
    m_playBase = base;
    m_gotFrame = false;
    m_finished = false;
    m_paused = false;
    m_playedMs = 0;
}

void WindowStream::open(const QString &newUrl, unsigned long base)
{
    if (stillMode()) {
        openStill(newUrl, base);
        return;
    }
    // An address still being asked for must not replace the one opened here. The answer that leads
    // here has already passed its own number check.
    ++m_asked;
    // Also makes sure that m_report exists, which is used without a test below and in onFrame().
    makePlayer();
    restartClock(newUrl, base);
    // Stepping ends with the new address; otherwise playTimeMs() and withPicture() would stay at
    // the frame stepped to.
    m_stepMs = 0;
    m_stepPicture = QImage();
    if (m_steps)
        m_steps->reset(m_param.isRecord() ? m_frameUrl : QString(), 0, qint64(m_windowStart), qint64(m_windowEnd));
    m_running.invalidate();
    m_report->stop();
    m_callbacks.status(VideoSubWin::StatusOpening, 0);
    if (!m_player->open(m_url, streampipeline::kLatencyMs))
        fail(VideoSubWin::ErrOpen);
}

void WindowStream::openStill(const QString &newUrl, unsigned long base)
{
    ++m_asked;
    releasePlayer();
    ensureTimer();
    restartClock(newUrl, base);
    m_running.invalidate();
    m_report->stop();
    m_still = QImage();
    if (!m_stills) {
        m_stills = new StillPipeline(
                [this](const QImage &picture) {
                    // Stored before onFrame() runs, because the window may paint from within the
                    // frame callback.
                    m_still = picture;
                    onFrame();
                },
                [this](const QString &message) { m_callbacks.broken(message); }, m_owner);
    }
    m_callbacks.status(VideoSubWin::StatusOpening, 0);
    if (!m_stills->open(m_url))
        fail(VideoSubWin::ErrOpen);
}

QString WindowStream::askUrl(unsigned long from, int speed, int *code, const QString &reason)
{
    const PlayCtrlParam &p = m_param;
    // Waits for the answer, unlike ask(). m_url still holds the address being left, and m_frameUrl
    // is handed over to be filled for single frames. Live requests pass empty times.
    return DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(
            p.nChannelId, p.nStreamId, p.nPlayType, p.isRecord() ? p.strStartTime : QString(),
            p.isRecord() ? p.strEndTime : QString(), p.isRecord() && from ? playtime::text(from) : QString(), speed,
            code, m_url, reason, m_reverse, &m_frameUrl);
}

void WindowStream::reopenAt(unsigned long at, int speed, const QString &reason)
{
    m_param.strPlayTime = playtime::text(at);
    int code = 0;
    const QString url = askUrl(at, speed, &code, reason);
    if (url.isEmpty()) {
        // A code of 0 gives no cause, so the window's own ErrNoUrl stands in for it.
        fail(code ? code : VideoSubWin::ErrNoUrl);
        return;
    }
    open(url, at);
}

void WindowStream::ensureSteps()
{
    if (m_steps)
        return;
    m_steps = new FrameSteps(
            [this](const FrameSteps::Result &r) {
                if (!m_paused)
                    return; // played on meanwhile
                // Becomes the starting point of the next step, since playTimeMs() returns it while
                // it is not 0.
                m_stepMs = r.timeMs;
                m_stepPicture = r.frame;
                m_callbacks.status(VideoSubWin::StatusStepping, 0);
                m_callbacks.time(static_cast<unsigned long>(m_stepMs / 1000));
                m_callbacks.stepped(m_stepMs, r.atStart, r.atEnd);
            },
            [this](const QString &why) { m_callbacks.stepFailed(why); }, m_owner);
    // open() resets the steps only if they already exist, so steps made later get the current
    // address and window here.
    m_steps->reset(m_frameUrl, 0, qint64(m_windowStart), qint64(m_windowEnd));
}

unsigned long WindowStream::prepare(const PlayCtrlParam &param)
{
    releasePlayer();
    m_gotFrame = false;
    m_param = param;
    m_speedIndex = 3;
    if (param.isRecord()) {
        m_windowStart = playtime::parse(param.strStartTime);
        m_windowEnd = playtime::parse(param.strEndTime);
    } else {
        m_windowStart = m_windowEnd = 0;
    }
    // For a window from 1000 to 1600, a place of 1200 is kept, while 0 or 1700 becomes 1000
    // forwards and 1600 backwards. m_reverse is kept from the previous play.
    unsigned long from = param.isRecord() ? playtime::parse(param.strPlayTime) : 0;
    // Backwards a play without a place in its window starts at its end.
    if (param.isRecord() && (from < m_windowStart || from > m_windowEnd))
        from = m_reverse ? m_windowEnd : m_windowStart;
    return from;
}

PlayCtrlParam WindowStream::paramHere() const
{
    PlayCtrlParam p = m_param;
    if (p.isRecord()) {
        const unsigned long at = playTime();
        // A time of 0 means unknown, and the place originally asked for then stays in the request.
        if (at)
            p.strPlayTime = playtime::text(at);
    }
    return p;
}

quint64 WindowStream::nextAsk()
{
    return ++m_asked;
}

void WindowStream::ask(quint64 number, unsigned long from)
{
    const PlayCtrlParam &p = m_param;
    DAXClientPlaybackManager::instance()->askPlayUrl(
            m_owner, p.nChannelId, p.nStreamId, p.nPlayType, p.isRecord() ? p.strStartTime : QString(),
            p.isRecord() ? p.strEndTime : QString(), p.isRecord() && from ? playtime::text(from) : QString(), 3,
            m_reverse, [this, number, from, channel = p.nChannelId](const QString &url, const QString &frameUrl, int code) {
                // A newer ask, an open or a stop has raised m_asked since, so this answer is out
                // of date.
                if (number != m_asked)
                    return;
                // Set before open(), which passes it on to the frame steps.
                m_frameUrl = frameUrl;
                if (url.isEmpty()) {
                    qWarning().noquote() << "VideoSubWin: no play address for channel" << channel << "code" << code;
                    fail(code ? code : VideoSubWin::ErrNoUrl);
                    return;
                }
                open(url, from);
            });
}

void WindowStream::stop()
{
    ++m_asked;
    halt();
    // An empty address tells setSpeedIndex(), setReverse() and stepFrame() that there is nothing
    // to reopen or step.
    m_url.clear();
    m_gotFrame = false;
    m_paused = false;
    m_running.invalidate();
}

bool WindowStream::relocate(unsigned long time, unsigned long windowStart, unsigned long windowEnd)
{
    if (!m_param.isRecord() || m_param.nChannelId <= 0)
        return false;
    // Zeros or a reversed range keep the present window, and the time is then bounded by that one.
    if (windowStart && windowEnd > windowStart) {
        m_windowStart = windowStart;
        m_windowEnd = windowEnd;
        m_param.strStartTime = playtime::text(windowStart);
        m_param.strEndTime = playtime::text(windowEnd);
    }
    const unsigned long at = qBound(m_windowStart, time, m_windowEnd);
    m_param.strPlayTime = playtime::text(at);
    int code = 0;
    const QString url = askUrl(at, m_speedIndex, &code);
    if (url.isEmpty()) {
        fail(code ? code : VideoSubWin::ErrNoUrl);
        return false;
    }
    open(url, at);
    return true;
}

void WindowStream::pause()
{
    if (!m_player || m_paused || !m_gotFrame)
        return;
    // Taken before m_paused is set: playedNowMs() leaves out the running part during a pause, so
    // the time since the last start would be lost.
    m_playedMs = playedNowMs();
    m_paused = true;
    m_player->pause();
    m_callbacks.status(VideoSubWin::StatusPaused, 0);
}

void WindowStream::resume()
{
    if (!m_player || !m_paused)
        return;
    if (!m_param.isRecord()) {
        m_paused = false;
        // Starts again from zero, as m_playedMs already holds what was played before the pause.
        m_running.start();
        m_player->resume();
        m_callbacks.status(VideoSubWin::StatusPlaying, 0);
        return;
    }
    // A paused RTSP session does not always take up playing again, so a
    // recorded play reopens where it stood.
    reopenAt(playTime(), m_speedIndex, QStringLiteral("resume"));
}

void WindowStream::setSpeedIndex(int index)
{
    index = qBound(0, index, 6);
    if (index == m_speedIndex)
        return;
    // With nothing to reopen the index is only stored; relocate() uses it later, while prepare()
    // puts it back to 3.
    if (!m_param.isRecord() || m_url.isEmpty() || m_finished) {
        m_speedIndex = index;
        return;
    }
    // The server draws the record time at the new pace from where we are.
    const unsigned long at = playTime();
    // Changed only after the time is read, because playTimeMs() applies the present speed to all
    // the time played. Ten seconds played at normal speed would otherwise count as twenty after a
    // change to double.
    m_speedIndex = index;
    reopenAt(at, index);
}

void WindowStream::setReverse(bool reverse, bool stopped)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    // A record played to its end (or start) turns round from there.
    if (!m_param.isRecord() || m_url.isEmpty() || (stopped && !m_finished))
        return;
    // Reopened where the play stands, in the new direction.
    const unsigned long at = m_finished ? (reverse ? m_windowEnd : m_windowStart) : playTime();
    // The two zeros keep the record window as it is.
    relocate(at, 0, 0);
}

bool WindowStream::stepFrame(int delta)
{
    if (!m_param.isRecord() || m_url.isEmpty() || !m_gotFrame || m_frameUrl.isEmpty() || delta == 0)
        return false;
    if (!m_paused)
        pause();
    // pause() does nothing without a player, so the state is tested again before a step is asked
    // for.
    if (!m_paused)
        return false;
    ensureSteps();
    m_steps->step(playTimeMs(), delta);
    return true;
}

bool WindowStream::aloneInRound() const
{
    return m_player && m_player->aloneInRound();
}

bool WindowStream::hasPicture() const
{
    return (m_player && m_player->hasFrame()) || !m_still.isNull();
}

void WindowStream::withPicture(const std::function<void(const QImage &view)> &show) const
{
    // The stepped picture goes first because the paused player may still hold its last frame.
    // Without any frame show gets m_still, which may be a null image.
    if (m_stepMs && !m_stepPicture.isNull())
        show(m_stepPicture);
    else if (!(m_player && m_player->withFrame(show)))
        show(m_still);
}

QSize WindowStream::playerFrameSize() const
{
    return m_player ? m_player->frameSize() : QSize();
}

void WindowStream::setShownSize(const QSize &size)
{
    if (m_player)
        m_player->setShownSize(size);
}

QImage WindowStream::image() const
{
    if (m_player && m_player->hasFrame())
        return m_player->image();
    return m_still;
}

QSize WindowStream::videoSize() const
{
    // Unlike playerFrameSize(), falls back to the still picture's size when the player has no
    // frame.
    if (m_player && m_player->hasFrame())
        return m_player->frameSize();
    return m_still.size();
}

void WindowStream::setStill(const QImage &picture)
{
    m_still = picture;
}
