// One video window: its stream (WindowStream) decodes the pictures and
// keeps the last frame; paintEvent draws it and then the subclass's overlay
// in the same paint.

#include "clientlib/video/videosubwin.h"
#include "clientlib/video/private/videosubwin_p.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/private/framepipeline_p.h"
#include "clientlib/video/private/videoglsurface_p.h"
#include "util/atomicfile.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>

WindowTalk::Callbacks VideoSubWin::Private::talkCallbacks()
{
    WindowTalk::Callbacks callbacks;
    callbacks.changed = [this](bool on) { emit q->talkChanged(on); };
    callbacks.tip = [this](const QString &text, int kind) { q->setTips(text, kind); };
    return callbacks;
}

int VideoSubWin::Private::ability() const
{
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    return channel ? channel->get_media_ability() : 0;
}


VideoSubWin::VideoSubWin(QWidget *parent) : BaseWidget(parent), d(new Private(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setMinimumSize(32, 24);
    if (VideoGlSurface::wanted()) {
        d->gl = new VideoGlSurface(this, [this](QPainter &painter, VideoGlSurface *surface) {
            d->paintWindow(painter, rect(), surface);
        });
        d->gl->setGeometry(rect());
    }
}

VideoSubWin::~VideoSubWin()
{
    // The talk's stop goes out before the window is gone.
    d->talk.release();
    d->recorder.stop();
    d->stream.close();
}

void VideoSubWin::setWinID(const int &id)
{
    d->winId = id;
}

int VideoSubWin::getWinID() const
{
    return d->winId;
}

void VideoSubWin::setChannelID(const int &channelId)
{
    d->channelId = channelId;
}

int VideoSubWin::getChannelID() const
{
    return d->channelId;
}

QString VideoSubWin::getChannelUid() const
{
    const TelvarChannel *channel = SessionDevices::getChannelById(d->channelId);
    return channel ? QString::fromStdString(channel->get_channel_uid()) : QString();
}

int VideoSubWin::getStreamID() const
{
    return d->stream.param().nStreamId;
}

int VideoSubWin::getPlayType() const
{
    return d->stream.param().nPlayType;
}

PlayCtrlParam VideoSubWin::currentParam() const
{
    return d->stream.param();
}

void VideoSubWin::setPlayStatus(const int &status)
{
    d->status = status;
}

int VideoSubWin::getPlayStatus() const
{
    return d->status;
}

bool VideoSubWin::isPlaying() const
{
    return d->status == StatusPlaying || d->status == StatusOpening || d->status == StatusPaused;
}

void VideoSubWin::showNoVideoWidget(const QString &text)
{
    d->noVideoText = text;
    update();
}

QString VideoSubWin::noVideoText() const
{
    return d->noVideoText;
}

void VideoSubWin::showErrorShowLabel(const int &code)
{
    d->errorCode = code;
    d->errorShown = true;
    update();
}

QString VideoSubWin::errorText() const
{
    return d->errorShown ? windowpaint::failureText(d->errorCode) : QString();
}

QString VideoSubWin::stateText() const
{
    return windowpaint::stateText(errorText(), d->noVideo, d->status == StatusOpening, d->noVideoText);
}

bool VideoSubWin::showsNoVideo() const
{
    return d->noVideo;
}

void VideoSubWin::hideErrorShowLabel()
{
    d->errorShown = false;
    update();
}

void VideoSubWin::setDrawVideoFlag(bool draw)
{
    d->draw = draw;
    update();
}

bool VideoSubWin::getDrawVideoFlag() const
{
    return d->draw;
}

void VideoSubWin::setVidoeUIUpdateState(bool update)
{
    d->uiUpdate = update;
}

void VideoSubWin::playerRefresh(bool refresh, int channelId)
{
    // A device change may have made the open stream stale: reopen it.
    if (!refresh || channelId != d->channelId || !isPlaying())
        return;
    startStream(d->stream.paramHere());
}

void VideoSubWin::ctrlTalk(const int &channel, const bool &on)
{
    Q_UNUSED(channel) // the cameras have one talk channel
    d->talk.request(on, d->channelId, !d->stream.param().isRecord() && isPlaying(),
                    QStringLiteral("VideoSubWin %1").arg(d->winId));
}

bool VideoSubWin::isTalking() const
{
    return d->talk.isTalking();
}

quint64 VideoSubWin::talkFramesReceived() const
{
    return d->talk.framesReceived();
}

quint64 VideoSubWin::talkFramesSent() const
{
    return d->talk.framesSent();
}

int VideoSubWin::mediaAbility() const
{
    return d->ability();
}

bool VideoSubWin::setFishEyeMode(int mount, int display)
{
    bool changed = false;
    if (!d->lens.setFishEye(mount, display, &changed))
        return false;
    if (changed) {
        emit lensModeChanged();
        update();
    }
    return true;
}

int VideoSubWin::fishEyeMount() const
{
    return d->lens.fishMount();
}

int VideoSubWin::fishEyeDisplay() const
{
    return d->lens.fishDisplay();
}

void VideoSubWin::setFourEyeMode(int mode)
{
    if (!d->lens.setFourEye(mode))
        return;
    emit lensModeChanged();
    update();
}

int VideoSubWin::fourEyeMode() const
{
    return d->lens.fourEye();
}

void VideoSubWin::setFourEyeCruise(bool on)
{
    if (on == fourEyeCruise())
        return;
    if (!on) {
        d->tour->stop();
        emit lensModeChanged();
        return;
    }
    if (!d->tour) {
        d->tour = new QTimer(this);
        d->tour->setInterval(kFourEyeTourMs);
        connect(d->tour, &QTimer::timeout, this, [this] { setFourEyeMode(d->lens.nextTourSensor()); });
    }
    d->tour->start();
    if (!d->lens.showsOneSensor())
        setFourEyeMode(FourEyeSensor1);
    emit lensModeChanged();
}

bool VideoSubWin::fourEyeCruise() const
{
    return d->tour && d->tour->isActive();
}

QSize VideoSubWin::shownSize() const
{
    return d->lens.shownSize(videoSize(), d->ability());
}

void VideoSubWin::setSelected(bool selected)
{
    if (d->selected == selected)
        return;
    d->selected = selected;
    selectionHook(selected);
    update();
}

bool VideoSubWin::isSelected() const
{
    return d->selected;
}

void VideoSubWin::reportPlayStatus(int status, int errorCode)
{
    d->setStatus(status, errorCode);
    update();
}

bool VideoSubWin::snapshot(const QString &filePath)
{
    // The operator's own picture: 0600, in folders made 0700.
    const QImage frame = lastFrame();
    QSaveFile file(filePath);
    const bool ok = !frame.isNull() && OwnerOnly::makeMissingDirs(QFileInfo(filePath).absolutePath())
            && file.open(QIODevice::WriteOnly) && OwnerOnly::restrictFile(file)
            && frame.save(&file, QFileInfo(filePath).suffix().toLatin1().constData()) && file.commit();
    if (!ok) {
        qWarning().noquote() << "VideoSubWin: snapshot not written:" << filePath;
        emit happenError(ErrSnapshot);
    }
    return ok;
}

bool VideoSubWin::startLocalRecord(const QString &filePath)
{
    if (d->stream.address().isEmpty() || !d->stream.hadFrame()) {
        emit happenError(ErrRecord);
        return false;
    }
    if (!d->recorder.start(d->stream.address(), filePath)) {
        emit happenError(ErrRecord);
        return false;
    }
    update();
    return true;
}

void VideoSubWin::stopLocalRecord()
{
    if (!d->recorder.isRunning())
        return;
    const QString path = d->recorder.path();
    const bool ok = d->recorder.stop();
    emit localRecordFinished(path, ok);
    update();
}

bool VideoSubWin::isLocalRecording() const
{
    return d->recorder.isRunning();
}

QString VideoSubWin::localRecordPath() const
{
    return d->recorder.path();
}

void VideoSubWin::slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType type)
{
    Q_UNUSED(type)
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
    for (const TelvarChannel &c : channels) {
        if (c.get_id() == d->channelId) {
            playerRefresh(true, d->channelId);
            return;
        }
    }
}

void VideoSubWin::paintOverlay(QPainter &painter, const QRectF &frameRect)
{
    Q_UNUSED(painter)
    Q_UNUSED(frameRect)
}

bool VideoSubWin::playStatusHook(int status, int errorCode)
{
    Q_UNUSED(status)
    Q_UNUSED(errorCode)
    return true;
}

void VideoSubWin::selectionHook(bool selected)
{
    Q_UNUSED(selected)
}

void VideoSubWin::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
        emit selectItem();
    BaseWidget::mousePressEvent(event);
}

void VideoSubWin::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClick();
    BaseWidget::mouseDoubleClickEvent(event);
}

void VideoSubWin::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    if (d->gl)
        d->gl->setGeometry(rect());
    update();
}

void VideoSubWin::loadDecodersInBackground()
{
    FramePipeline::preloadDecoders();
}
