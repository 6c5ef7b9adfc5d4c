// What a video window shows of its stream (private/videosubwin_p.h,
// private/windowstream_p.h): the status and failures the WindowStream
// reports, the repaint of each frame, and the window's open, stop,
// relocate, pause, resume, speed, direction and single frames.

#include "clientlib/video/videosubwin.h"
#include "clientlib/video/private/videosubwin_p.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/private/videoglsurface_p.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>

namespace {

unsigned long secondsNow()
{
    return static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch());
}

} // namespace

WindowStream::Callbacks VideoSubWin::Private::streamCallbacks()
{
    WindowStream::Callbacks callbacks;
    callbacks.status = [this](int s, int error) { setStatus(s, error); };
    callbacks.failed = [this](int code) { fail(code); };
    callbacks.broken = [this](const QString &message) { onError(message); };
    callbacks.firstFrame = [this] { errorShown = false; };
    callbacks.frame = [this] { onFrame(); };
    callbacks.time = [this](unsigned long time) { emit q->playbackTime(time, secondsNow()); };
    callbacks.finished = [this] { emit q->readFileFinish(); };
    callbacks.stepped = [this](qint64 timeMs, bool atStart, bool atEnd) {
        emit q->frameStepped(timeMs, atStart, atEnd);
        q->update();
    };
    callbacks.stepFailed = [this](const QString &why) {
        qWarning().noquote() << "VideoSubWin" << winId << "channel" << channelId << "frame step failed:" << why;
        q->setTips(AppLanguageTr::translate("TK_FrameStepFailed"), 3);
        emit q->happenError(VideoSubWin::ErrFrames);
    };
    return callbacks;
}

void VideoSubWin::Private::setStatus(int s, int error)
{
    status = s;
    q->playStatusHook(s, error);
    emit q->playStatusChanged(s, error);
}

void VideoSubWin::Private::onFrame()
{
    emit q->frameArrived();
    // Everything but the frame around the window, which a new picture
    // leaves as it is. A window alone in its round of the frame clock
    // paints at once: a posted repaint would cost the GUI thread one
    // more pass of its event loop for every frame.
    if (draw && uiUpdate) {
        if (gl)
            gl->update();
        else if (stream.aloneInRound())
            q->repaint(inside());
        else
            q->update(inside());
    }
}

void VideoSubWin::Private::onError(const QString &message)
{
    qWarning().noquote() << "VideoSubWin" << winId << "channel" << channelId << "stream error:" << message;
    fail(stream.hadFrame() ? VideoSubWin::ErrStream : VideoSubWin::ErrOpen);
}

void VideoSubWin::Private::fail(int code)
{
    stream.halt();
    recorder.stop();
    errorCode = code;
    errorShown = true;
    setStatus(stream.hadFrame() ? VideoSubWin::StatusError : VideoSubWin::StatusOpenFailed, code);
    emit q->happenError(code);
    q->update();
}

bool VideoSubWin::startStream(const PlayCtrlParam &param)
{
    d->recorder.stop();
    const unsigned long from = d->stream.prepare(param);
    if (param.nChannelId != d->channelId) {
        // Another camera starts with its picture as it comes.
        d->lens.reset();
        if (d->tour)
            d->tour->stop();
    }
    d->channelId = param.nChannelId;
    d->proportion = AppConfigHelper::instance()->getLiveStreamConfig().VideoProportion;
    if (d->talk.hasSession())
        d->talk.end(true);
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
        d->stream.nextAsk();
        d->errorShown = false;
        d->noVideo = true;
        d->setStatus(StatusStopped, 0);
        update();
        return false;
    }
    // The window shows it is opening while the server hands out the address.
    const quint64 ask = d->stream.nextAsk();
    d->errorShown = false;
    d->setStatus(StatusOpening, 0);
    update();
    d->stream.ask(ask, from);
    return true;
}

void VideoSubWin::stopStream()
{
    d->stream.stop();
    d->talk.end(true);
    d->recorder.stop();
    d->errorShown = false;
    d->noVideo = false;
    d->setStatus(StatusStopped, 0);
    update();
}

bool VideoSubWin::relocate(unsigned long time, unsigned long windowStart, unsigned long windowEnd)
{
    return d->channelId > 0 && d->stream.relocate(time, windowStart, windowEnd);
}

void VideoSubWin::pauseStream()
{
    d->stream.pause();
}

void VideoSubWin::resumeStream()
{
    d->stream.resume();
}

void VideoSubWin::setSpeedIndex(int index)
{
    d->stream.setSpeedIndex(index);
}

int VideoSubWin::getSpeedIndex() const
{
    return d->stream.speedIndex();
}

double VideoSubWin::speedOfIndex(int index)
{
    index = qBound(0, index, 6);
    return index >= 3 ? double(1 << (index - 3)) : 1.0 / double(1 << (3 - index));
}

unsigned long VideoSubWin::currentPlayTime() const
{
    return d->stream.playTime();
}

qint64 VideoSubWin::currentPlayTimeMs() const
{
    return d->stream.playTimeMs();
}

quint64 VideoSubWin::decodedFrameCount() const
{
    return d->stream.frameCount();
}

void VideoSubWin::setPlayDirection(bool reverse)
{
    d->stream.setReverse(reverse, getPlayStatus() == StatusStopped);
}

bool VideoSubWin::isReverse() const
{
    return d->stream.isReverse();
}

bool VideoSubWin::stepFrame(int delta)
{
    return d->stream.stepFrame(delta);
}

QImage VideoSubWin::lastFrame() const
{
    return d->stream.image();
}

QSize VideoSubWin::videoSize() const
{
    return d->stream.videoSize();
}

void VideoSubWin::showStillPicture(const QImage &picture)
{
    d->stream.setStill(picture);
    update();
}
