// A video window's stream (private/videosubwin_p.h): the pipeline opened
// for each address, the frames counted and the first one reported, the
// record clock of a recorded play (speed, pause, backwards, single frames),
// its end and its errors; and the window's open, stop, relocate, pause,
// resume and speed.

#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/video/private/videosubwin_p.h"
#include "clientlib/video/private/playtime_p.h"
#include "clientlib/video/private/framepipeline_p.h"
#include "clientlib/video/private/framesteps_p.h"
#include "clientlib/video/private/localrecorder_p.h"
#include "clientlib/video/private/stillpipeline_p.h"
#include "clientlib/video/private/talksession_p.h"
#include "clientlib/video/private/videoglsurface_p.h"
#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/streampipeline.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicetypetable.h"
#include "dm/telvarenums.h"
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QtMath>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <gst/gst.h>
#include <cstring>
#include <mutex>
#include <vector>

void VideoSubWin::Private::ensureTimer()
{
    if (report)
        return;
    report = new QTimer(q);
    report->setInterval(1000);
    QObject::connect(report, &QTimer::timeout, q, [this] { reportTime(); });
}

void VideoSubWin::Private::releasePlayer()
{
    if (stills)
        stills->stop();
    if (player) {
        player->silence();
        player->deleteLater();
        player = nullptr;
    }
}

void VideoSubWin::Private::makePlayer()
{
    releasePlayer();
    ensureTimer();
    counted = 0;
    FramePipeline::Callbacks callbacks;
    callbacks.frame = [this] { onFrame(); };
    callbacks.error = [this](const QString &message) { onError(message); };
    callbacks.end = [this] { onEnd(); };
    player = new FramePipeline(callbacks, q);
}

qint64 VideoSubWin::Private::playedNowMs() const
{
    return playedMs + (running.isValid() && !paused ? running.elapsed() : 0);
}

qint64 VideoSubWin::Private::playTimeMs() const
{
    if (!param.isRecord() || playBase == 0)
        return 0;
    if (stepMs)
        return stepMs;
    const qint64 played = qint64(playedNowMs() * VideoSubWin::speedOfIndex(speedIndex));
    const qint64 base = qint64(playBase) * 1000;
    qint64 t = reverse ? base - played : base + played;
    if (windowEnd)
        t = qMin(t, qint64(windowEnd) * 1000 + 999);
    return qMax(t, qint64(windowStart) * 1000);
}

unsigned long VideoSubWin::Private::playTime() const
{
    const qint64 ms = playTimeMs();
    return ms > 0 ? static_cast<unsigned long>(ms / 1000) : 0;
}

void VideoSubWin::Private::setStatus(int s, int error)
{
    status = s;
    q->playStatusHook(s, error);
    emit q->playStatusChanged(s, error);
}

void VideoSubWin::Private::onFrame()
{
    if (player) {
        // Frames that came while the notice waited count too.
        const quint64 now = player->frameCount();
        frames += now - counted;
        counted = now;
    } else {
        ++frames;
    }
    if (!gotFrame) {
        gotFrame = true;
        running.start();
        playedMs = 0;
        errorShown = false;
        setStatus(VideoSubWin::StatusPlaying, 0);
        if (param.isRecord())
            report->start();
    }
    emit q->frameArrived();
    // Everything but the frame around the window, which a new picture
    // leaves as it is. A window alone in its round of the frame clock
    // paints at once: a posted repaint would cost the GUI thread one
    // more pass of its event loop for every frame.
    if (draw && uiUpdate) {
        if (gl)
            gl->update();
        else if (player && player->aloneInRound())
            q->repaint(inside());
        else
            q->update(inside());
    }
}

void VideoSubWin::Private::reportTime()
{
    if (!param.isRecord() || finished || paused)
        return;
    emit q->playbackTime(playTime(), static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch()));
}

void VideoSubWin::Private::onEnd()
{
    if (param.isRecord() && !finished) {
        finished = true;
        report->stop();
        // Backwards the play ends at the window's start and stays there.
        emit q->playbackTime(reverse ? windowStart : windowEnd,
                             static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch()));
        setStatus(VideoSubWin::StatusStopped, 0);
        emit q->readFileFinish();
    } else if (!param.isRecord()) {
        fail(VideoSubWin::ErrStream);
    }
}

void VideoSubWin::Private::onError(const QString &message)
{
    qWarning().noquote() << "VideoSubWin" << winId << "channel" << channelId << "stream error:" << message;
    fail(gotFrame ? VideoSubWin::ErrStream : VideoSubWin::ErrOpen);
}

void VideoSubWin::Private::fail(int code)
{
    if (report)
        report->stop();
    releasePlayer();
    recorder.stop();
    errorCode = code;
    errorShown = true;
    setStatus(gotFrame ? VideoSubWin::StatusError : VideoSubWin::StatusOpenFailed, code);
    emit q->happenError(code);
    q->update();
}

void VideoSubWin::Private::restartClock(const QString &newUrl, unsigned long base)
{
    url = newUrl;
    playBase = base;
    gotFrame = false;
    finished = false;
    paused = false;
    playedMs = 0;
}

void VideoSubWin::Private::open(const QString &newUrl, unsigned long base)
{
    if (stillMode()) {
        openStill(newUrl, base);
        return;
    }
    ++asked;
    makePlayer();
    restartClock(newUrl, base);
    stepMs = 0;
    stepPicture = QImage();
    if (steps)
        steps->reset(param.isRecord() ? frameUrl : QString(), 0, qint64(windowStart), qint64(windowEnd));
    running.invalidate();
    report->stop();
    setStatus(VideoSubWin::StatusOpening, 0);
    if (!player->open(url, streampipeline::kLatencyMs))
        fail(VideoSubWin::ErrOpen);
}

void VideoSubWin::Private::openStill(const QString &newUrl, unsigned long base)
{
    ++asked;
    releasePlayer();
    ensureTimer();
    restartClock(newUrl, base);
    running.invalidate();
    report->stop();
    still = QImage();
    if (!stills) {
        stills = new StillPipeline(
                [this](const QImage &picture) {
                    still = picture;
                    onFrame();
                },
                [this](const QString &message) {
                    qWarning().noquote() << "VideoSubWin" << winId << "channel" << channelId
                                         << "stream error:" << message;
                    fail(gotFrame ? VideoSubWin::ErrStream : VideoSubWin::ErrOpen);
                },
                q);
    }
    setStatus(VideoSubWin::StatusOpening, 0);
    if (!stills->open(url))
        fail(VideoSubWin::ErrOpen);
}

QString VideoSubWin::Private::askUrl(const PlayCtrlParam &p, unsigned long from, int speed, const QString &continueUrl, int *code,
               const QString &reason)
{
    return DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(
            p.nChannelId, p.nStreamId, p.nPlayType, p.isRecord() ? p.strStartTime : QString(),
            p.isRecord() ? p.strEndTime : QString(), p.isRecord() && from ? playtime::text(from) : QString(), speed,
            code, continueUrl, reason, reverse, &frameUrl);
}

void VideoSubWin::Private::ensureSteps()
{
    if (steps)
        return;
    steps = new FrameSteps(
            [this](const FrameSteps::Result &r) {
                if (!paused)
                    return; // played on meanwhile
                stepMs = r.timeMs;
                stepPicture = r.frame;
                setStatus(VideoSubWin::StatusStepping, 0);
                emit q->playbackTime(static_cast<unsigned long>(stepMs / 1000),
                                     static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch()));
                emit q->frameStepped(stepMs, r.atStart, r.atEnd);
                q->update();
            },
            [this](const QString &why) {
                qWarning().noquote() << "VideoSubWin" << winId << "channel" << channelId
                                     << "frame step failed:" << why;
                q->setTips(AppLanguageTr::translate("TK_FrameStepFailed"), 3);
                emit q->happenError(VideoSubWin::ErrFrames);
            },
            q);
    steps->reset(frameUrl, 0, qint64(windowStart), qint64(windowEnd));
}

bool VideoSubWin::startStream(const PlayCtrlParam &param)
{
    d->recorder.stop();
    d->releasePlayer();
    d->gotFrame = false;
    d->param = param;
    if (param.nChannelId != d->channelId) {
        // Another camera starts with its picture as it comes.
        d->fishDisplay = FishEyeDewarp::Original;
        d->fourEye = FourEyeAll;
        if (d->tour)
            d->tour->stop();
    }
    d->channelId = param.nChannelId;
    d->speedIndex = 3;
    d->proportion = AppConfigHelper::instance()->getLiveStreamConfig().VideoProportion;
    if (param.isRecord()) {
        d->windowStart = playtime::parse(param.strStartTime);
        d->windowEnd = playtime::parse(param.strEndTime);
    } else {
        d->windowStart = d->windowEnd = 0;
    }
    unsigned long from = param.isRecord() ? playtime::parse(param.strPlayTime) : 0;
    // Backwards a play without a place in its window starts at its end.
    if (param.isRecord() && (from < d->windowStart || from > d->windowEnd))
        from = d->reverse ? d->windowEnd : d->windowStart;
    if (d->talk)
        d->endTalk(true);
    d->noVideo = false;
    const TelvarChannel *channel = SessionDevices::getChannelById(param.nChannelId);
    if (!channel) {
        d->fail(ErrNoChannel);
        return false;
    }
    // An alarm host's input or a door has no picture: the window says so
    // rather than asking the server for a stream of it. (A decoder's outlet
    // shows the picture of its wall screen.)
    if (!DeviceTypeTable::facts(channel->get_channel_type_id()).hasAny(DeviceCap::Video | DeviceCap::DecoderOutput)) {
        ++d->asked;
        d->errorShown = false;
        d->noVideo = true;
        d->setStatus(StatusStopped, 0);
        update();
        return false;
    }
    // The window shows it is opening while the server hands out the address.
    const quint64 ask = ++d->asked;
    d->errorShown = false;
    d->setStatus(StatusOpening, 0);
    update();
    DAXClientPlaybackManager::instance()->askPlayUrl(
            this, param.nChannelId, param.nStreamId, param.nPlayType,
            param.isRecord() ? param.strStartTime : QString(), param.isRecord() ? param.strEndTime : QString(),
            param.isRecord() && from ? playtime::text(from) : QString(), 3, d->reverse,
            [this, ask, from, channel = param.nChannelId](const QString &url, const QString &frameUrl, int code) {
                if (ask != d->asked)
                    return;
                d->frameUrl = frameUrl;
                if (url.isEmpty()) {
                    qWarning().noquote() << "VideoSubWin: no play address for channel" << channel << "code" << code;
                    d->fail(code ? code : ErrNoUrl);
                    return;
                }
                d->open(url, from);
            });
    return true;
}

void VideoSubWin::stopStream()
{
    ++d->asked;
    d->endTalk(true);
    d->recorder.stop();
    if (d->report)
        d->report->stop();
    d->releasePlayer();
    d->url.clear();
    d->gotFrame = false;
    d->paused = false;
    d->errorShown = false;
    d->noVideo = false;
    d->running.invalidate();
    d->setStatus(StatusStopped, 0);
    update();
}

bool VideoSubWin::relocate(unsigned long time, unsigned long windowStart, unsigned long windowEnd)
{
    if (!d->param.isRecord() || d->channelId <= 0)
        return false;
    if (windowStart && windowEnd > windowStart) {
        d->windowStart = windowStart;
        d->windowEnd = windowEnd;
        d->param.strStartTime = playtime::text(windowStart);
        d->param.strEndTime = playtime::text(windowEnd);
    }
    const unsigned long at = qBound(d->windowStart, time, d->windowEnd);
    d->param.strPlayTime = playtime::text(at);
    int code = 0;
    const QString url = d->askUrl(d->param, at, d->speedIndex, d->url, &code);
    if (url.isEmpty()) {
        d->fail(code ? code : ErrNoUrl);
        return false;
    }
    d->open(url, at);
    return true;
}

void VideoSubWin::pauseStream()
{
    if (!d->player || d->paused || !d->gotFrame)
        return;
    d->playedMs = d->playedNowMs();
    d->paused = true;
    d->player->pause();
    d->setStatus(StatusPaused, 0);
}

void VideoSubWin::resumeStream()
{
    if (!d->player || !d->paused)
        return;
    if (!d->param.isRecord()) {
        d->paused = false;
        d->running.start();
        d->player->resume();
        d->setStatus(StatusPlaying, 0);
        return;
    }
    // A paused RTSP session does not always take up playing again, so a
    // recorded play reopens where it stood.
    const unsigned long at = currentPlayTime();
    d->param.strPlayTime = playtime::text(at);
    int code = 0;
    const QString url = d->askUrl(d->param, at, d->speedIndex, d->url, &code, QStringLiteral("resume"));
    if (url.isEmpty()) {
        d->fail(code ? code : ErrNoUrl);
        return;
    }
    d->open(url, at);
}

void VideoSubWin::setSpeedIndex(int index)
{
    index = qBound(0, index, 6);
    if (index == d->speedIndex)
        return;
    if (!d->param.isRecord() || d->url.isEmpty() || d->finished) {
        d->speedIndex = index;
        return;
    }
    // The server draws the record time at the new pace from where we are.
    const unsigned long at = currentPlayTime();
    d->speedIndex = index;
    d->param.strPlayTime = playtime::text(at);
    int code = 0;
    const QString url = d->askUrl(d->param, at, index, d->url, &code);
    if (url.isEmpty()) {
        d->fail(code ? code : ErrNoUrl);
        return;
    }
    d->open(url, at);
}

int VideoSubWin::getSpeedIndex() const
{
    return d->speedIndex;
}

double VideoSubWin::speedOfIndex(int index)
{
    index = qBound(0, index, 6);
    return index >= 3 ? double(1 << (index - 3)) : 1.0 / double(1 << (3 - index));
}

unsigned long VideoSubWin::currentPlayTime() const
{
    return d->playTime();
}

quint64 VideoSubWin::decodedFrameCount() const
{
    return d->frames;
}
