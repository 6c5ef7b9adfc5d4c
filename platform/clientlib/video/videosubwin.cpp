// One video window: its stream (WindowStream) decodes the pictures and
// keeps the last frame; paintEvent draws it and then the subclass's overlay
// in the same paint.

#include "clientlib/video/videosubwin.h"
#include "clientlib/video/private/videosubwin_p.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/private/playtime_p.h"
#include "clientlib/video/private/talksession_p.h"
#include "clientlib/video/private/videoglsurface_p.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>

#include <gst/gst.h>

#include <mutex>

namespace {

// The elements of the players' chain that come from plug-in libraries.
constexpr const char *kStreamElements[] = {"rtspsrc", "rtph264depay", "h264parse", "avdec_h264", "videoscale",
                                          "videoconvert"};

} // namespace

void VideoSubWin::Private::endTalk(bool report)
{
    if (talk) {
        talk->stop();
        talk->deleteLater();
        talk = nullptr;
    }
    const bool was = talking;
    talking = false;
    if (report && was)
        emit q->talkChanged(false);
}

QString VideoSubWin::Private::talkRefusal(int code) const
{
    if (code == VideoSubWin::ErrNoMicrophone)
        return AppLanguageTr::translate("TK_TalkNoMicrophone");
    if (code == VideoSubWin::ErrTalk)
        return AppLanguageTr::translate("TK_TalkFailed");
    return AppLanguageTr::translate("TK_TalkRefused") + QStringLiteral(": ")
            + DAXErrorCodeTranslator::translate(code) + QStringLiteral(" (%1)").arg(code);
}

int VideoSubWin::Private::ability() const
{
    const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
    return channel ? channel->get_media_ability() : 0;
}

bool VideoSubWin::Private::fishEyeView() const
{
    return fishDisplay != FishEyeDewarp::Original && (ability() & TelvarMediaFishEye);
}

bool VideoSubWin::Private::fourEyeView() const
{
    return fourEye != VideoSubWin::FourEyeAll && (ability() & TelvarMediaFourEye);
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
    delete d->talk;
    d->talk = nullptr;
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
    if (!d->errorShown)
        return QString();
    const QString failed = AppLanguageTr::translate("TK_VideoPlayFailed");
    // The server's codes are negative and have their words.
    if (d->errorCode < 0)
        return failed + QStringLiteral(": ") + DAXErrorCodeTranslator::translate(d->errorCode);
    return failed + QStringLiteral(" (%1)").arg(d->errorCode);
}

QString VideoSubWin::stateText() const
{
    if (d->errorShown)
        return errorText();
    if (d->noVideo)
        return AppLanguageTr::translate("TK_ChannelHasNoVideo");
    if (d->status == StatusOpening)
        return AppLanguageTr::translate("TK_VideoConnecting");
    if (d->noVideoText != QLatin1String("unPlayed") && d->noVideoText != QLatin1String("playing"))
        return d->noVideoText;
    return QString();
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
    PlayCtrlParam p = d->stream.param();
    if (p.isRecord()) {
        const unsigned long at = currentPlayTime();
        if (at)
            p.strPlayTime = playtime::text(at);
    }
    startStream(p);
}

void VideoSubWin::ctrlTalk(const int &channel, const bool &on)
{
    Q_UNUSED(channel) // the cameras have one talk channel
    if (!on) {
        d->endTalk(false);
        emit talkChanged(false);
        return;
    }
    if (d->talk) {
        if (d->talking)
            emit talkChanged(true);
        return; // opening: its answer reports
    }
    // Talk goes with the live picture of a channel.
    if (d->channelId <= 0 || d->stream.param().isRecord() || !isPlaying()) {
        setTips(AppLanguageTr::translate("TK_TalkNeedsLive"), 2);
        emit talkChanged(false);
        return;
    }
    TalkSession::Callbacks callbacks;
    callbacks.opened = [this](bool ok, int code) {
        d->talking = ok;
        if (!ok) {
            qWarning().noquote() << "VideoSubWin" << d->winId << "channel" << d->channelId << "talk refused, code"
                                 << code;
            setTips(d->talkRefusal(code), 3);
            if (d->talk) {
                d->talk->deleteLater();
                d->talk = nullptr;
            }
        }
        emit talkChanged(ok);
    };
    callbacks.ended = [this] {
        d->endTalk(true);
        setTips(AppLanguageTr::translate("TK_TalkEnded"), 2);
    };
    d->talk = new TalkSession(callbacks, this);
    d->talk->start(d->channelId);
}

bool VideoSubWin::isTalking() const
{
    return d->talking;
}

quint64 VideoSubWin::talkFramesReceived() const
{
    return d->talk ? d->talk->framesReceived() : 0;
}

quint64 VideoSubWin::talkFramesSent() const
{
    return d->talk ? d->talk->framesSent() : 0;
}

int VideoSubWin::mediaAbility() const
{
    return d->ability();
}

bool VideoSubWin::setFishEyeMode(int mount, int display)
{
    if (!FishEyeDewarp::offers(mount, display))
        return false;
    if (mount == d->fishMount && display == d->fishDisplay)
        return true;
    d->fishMount = mount;
    d->fishDisplay = display;
    emit lensModeChanged();
    update();
    return true;
}

int VideoSubWin::fishEyeMount() const
{
    return d->fishMount;
}

int VideoSubWin::fishEyeDisplay() const
{
    return d->fishDisplay;
}

void VideoSubWin::setFourEyeMode(int mode)
{
    mode = qBound(int(FourEyeAll), mode, int(FourEyeRow));
    if (mode == d->fourEye)
        return;
    d->fourEye = mode;
    emit lensModeChanged();
    update();
}

int VideoSubWin::fourEyeMode() const
{
    return d->fourEye;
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
        connect(d->tour, &QTimer::timeout, this, [this] {
            setFourEyeMode(d->fourEye >= FourEyeSensor1 && d->fourEye < FourEyeSensor4 ? d->fourEye + 1
                                                                                       : int(FourEyeSensor1));
        });
    }
    d->tour->start();
    if (d->fourEye < FourEyeSensor1 || d->fourEye > FourEyeSensor4)
        setFourEyeMode(FourEyeSensor1);
    emit lensModeChanged();
}

bool VideoSubWin::fourEyeCruise() const
{
    return d->tour && d->tour->isActive();
}

QSize VideoSubWin::shownSize() const
{
    const QSize source = videoSize();
    if (source.isEmpty())
        return source;
    if (d->fishEyeView())
        return QSize(qMax(1, qRound(source.height() * FishEyeDewarp::aspect(d->fishDisplay))), source.height());
    if (d->fourEyeView())
        return d->fourEye == FourEyeRow ? QSize(source.width() * 2, source.height() / 2) : source / 2;
    return source;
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
    const QImage frame = lastFrame();
    bool ok = !frame.isNull();
    if (ok) {
        QDir().mkpath(QFileInfo(filePath).absolutePath());
        ok = frame.save(filePath);
    }
    if (!ok) {
        qWarning().noquote() << "VideoSubWin: snapshot not written:" << filePath;
        emit happenError(ErrSnapshot);
    }
    return ok;
}

bool VideoSubWin::startLocalRecord(const QString &filePath)
{
    if (d->stream.url().isEmpty() || !d->stream.hadFrame()) {
        emit happenError(ErrRecord);
        return false;
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    if (!d->recorder.start(d->stream.url(), filePath)) {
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
    static std::once_flag once;
    std::call_once(once, [] {
        QThreadPool::globalInstance()->start([] {
            // Safe beside Qt Multimedia's own gst_init on the GUI thread.
            gst_init(nullptr, nullptr);
            for (const char *name : kStreamElements) {
                GstElementFactory *factory = gst_element_factory_find(name);
                if (!factory)
                    continue;
                if (GstPluginFeature *loaded = gst_plugin_feature_load(GST_PLUGIN_FEATURE(factory)))
                    gst_object_unref(loaded);
                gst_object_unref(factory);
            }
        });
    });
}
