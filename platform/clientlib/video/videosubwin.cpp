// One video window: a GStreamer pipeline of the players' chain decodes the
// stream and keeps the last frame (FramePipeline); paintEvent draws it
// and then the subclass's overlay in the same paint.

#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/video/videosubwin.h"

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

namespace {

// The elements of the players' chain that come from plug-in libraries.
constexpr const char *kStreamElements[] = {"rtspsrc", "rtph264depay", "h264parse", "avdec_h264", "videoscale",
                                          "videoconvert"};

// Draws picture (RGB32) scaled to the whole pixels of target, picking the
// nearest pixel as the painter's own scaled draw does, straight into the
// raster image the painter paints on; false when the painter paints
// anything else (another engine, a transformed, clipped or translucent
// painter, another format), and then nothing is drawn.
//
// The painter's scaled draw looks up every pixel it writes in the picture
// and stores it alone, each line of the backing store read in before it is
// written; here each row of the picture is stretched once into a row that
// stays in the cache, and the window's rows are whole-row copies of it (540
// copies of 360 stretched rows when a 640x360 picture fills 960x540).
bool drawScaledIntoRaster(QPainter &painter, const QImage &picture, const QRect &target)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver || picture.isNull()
        || picture.format() != QImage::Format_RGB32 || target.isEmpty())
        return false;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_RGB32 || image->devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != qRound(transform.dx())
        || transform.dy() != qRound(transform.dy()))
        return false;
    const QPoint offset(qRound(transform.dx()), qRound(transform.dy()));
    const QRect placed = target.translated(offset);
    // The painter's device is the window's backing store (or a grab's
    // image); what it may paint there is its system clip, in the device's
    // pixels (none: all of it).
    QRegion allowed = engine->systemClip();
    if (allowed.isEmpty())
        allowed = QRegion(image->rect());
    allowed &= QRegion(placed & image->rect());
    if (allowed.isEmpty())
        return true;
    const int sw = picture.width(), sh = picture.height();
    const int tw = target.width(), th = target.height();
    // 16.16 steps through the picture; each pixel takes the picture's pixel
    // under its centre.
    const qint64 stepX = (qint64(sw) << 16) / tw, stepY = (qint64(sh) << 16) / th;
    // The picture's column of each shown column, and the stretched row.
    std::vector<int> columns;
    std::vector<quint32> stretched;
    // The painter's engine holds the same pixels (it took them when it
    // began); a non-const access could detach them from it.
    uchar *const bits = const_cast<uchar *>(image->constBits());
    const qsizetype stride = image->bytesPerLine();
    for (const QRect &part : allowed) {
        const int x0 = part.left() - placed.left(), width = part.width();
        columns.resize(size_t(width));
        stretched.resize(size_t(width));
        for (int i = 0; i < width; ++i)
            columns[size_t(i)] = qMin(sw - 1, int(((x0 + i) * stepX + stepX / 2) >> 16));
        int shownRow = -1;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const int row = qMin(sh - 1, int(((y - placed.top()) * stepY + stepY / 2) >> 16));
            if (row != shownRow) {
                const auto *in = reinterpret_cast<const quint32 *>(picture.constScanLine(row));
                const int *column = columns.data();
                quint32 *line = stretched.data();
                for (int i = 0; i < width; ++i)
                    line[i] = in[column[i]];
                shownRow = row;
            }
            std::memcpy(reinterpret_cast<quint32 *>(bits + y * stride) + part.left(), stretched.data(),
                        size_t(width) * 4);
        }
    }
    return true;
}

} // namespace

class VideoSubWin::Private
{
public:
    explicit Private(VideoSubWin *q) : q(q) {}

    VideoSubWin *q;
    int winId = 1;
    int channelId = -99999;
    int status = VideoSubWin::StatusStopped;
    bool draw = true;
    bool uiUpdate = true;
    bool talking = false;
    bool selected = false;
    int speedIndex = 3;
    QString noVideoText = QStringLiteral("unPlayed");
    int errorCode = 0;
    bool errorShown = false;
    // The channel asked for gives no video: nothing is opened.
    bool noVideo = false;
    PlayCtrlParam param;
    QString url;
    // Counts the opens asked for: an address that comes back after a stop or
    // another open is dropped.
    quint64 asked = 0;
    int proportion = 0;

    FramePipeline *player = nullptr;
    quint64 frames = 0;
    quint64 counted = 0; // of player's frames, those added to frames
    bool gotFrame = false;

    // Recorded play: the time window and the clock of the record time.
    unsigned long windowStart = 0;
    unsigned long windowEnd = 0;
    unsigned long playBase = 0; // record time at the first frame of the open stream
    QElapsedTimer running;      // since the first frame, or since resumed
    qint64 playedMs = 0;        // played before the last pause
    bool paused = false;
    bool finished = false;
    QTimer *report = nullptr;
    // Recorded play backwards; where its single frames are read; the frame
    // stepped to (ms since the epoch, 0 when not stepping) and its picture.
    bool reverse = false;
    QString frameUrl;
    FrameSteps *steps = nullptr;
    qint64 stepMs = 0;
    QImage stepPicture;

    TalkSession *talk = nullptr;

    // Lens views: the fish-eye's mount and display, the four-eye's mode and tour.
    int fishMount = FishEyeDewarp::Ceiling;
    int fishDisplay = FishEyeDewarp::Original;
    FishEyeDewarp dewarp;
    QImage lensPicture;
    int fourEye = VideoSubWin::FourEyeAll;
    QTimer *tour = nullptr;

    LocalRecorder recorder;
    QImage still;
    // Where the platform offers OpenGL on hardware, the surface that draws
    // the whole window (picture, overlay, frame) over it.
    VideoGlSurface *gl = nullptr;
    // The grid's stream (FlagGrid): one picture per open, from a pipeline
    // kept between opens instead of a player per address.
    StillPipeline *stills = nullptr;

    bool stillMode() const { return param.nFlags & PlayCtrlParam::FlagGrid; }

    void ensureTimer()
    {
        if (report)
            return;
        report = new QTimer(q);
        report->setInterval(1000);
        QObject::connect(report, &QTimer::timeout, q, [this] { reportTime(); });
    }

    // Each opened address gets a pipeline of its own. The old one goes
    // once control is back in the event loop, since this may run inside one
    // of its callbacks; it calls nothing back meanwhile.
    void releasePlayer()
    {
        if (stills)
            stills->stop();
        if (player) {
            player->silence();
            player->deleteLater();
            player = nullptr;
        }
    }

    void makePlayer()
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

    qint64 playedNowMs() const
    {
        return playedMs + (running.isValid() && !paused ? running.elapsed() : 0);
    }

    // The record time reached: from the base at the first frame, on (or
    // back) by the time played at the speed, within the window.
    qint64 playTimeMs() const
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

    unsigned long playTime() const
    {
        const qint64 ms = playTimeMs();
        return ms > 0 ? static_cast<unsigned long>(ms / 1000) : 0;
    }

    void setStatus(int s, int error)
    {
        status = s;
        q->playStatusHook(s, error);
        emit q->playStatusChanged(s, error);
    }

    void onFrame()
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

    // The window less its frame: the selected window's frame is two pixels
    // wide at the top and left, every frame one at the bottom and right.
    int frameLead() const { return selected ? 2 : 1; }
    QRect inside() const { return q->rect().adjusted(frameLead(), frameLead(), -1, -1); }

    void reportTime()
    {
        if (!param.isRecord() || finished || paused)
            return;
        emit q->playbackTime(playTime(), static_cast<unsigned long>(QDateTime::currentSecsSinceEpoch()));
    }

    void onEnd()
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

    void onError(const QString &message)
    {
        qWarning().noquote() << "VideoSubWin" << winId << "channel" << channelId << "stream error:" << message;
        fail(gotFrame ? VideoSubWin::ErrStream : VideoSubWin::ErrOpen);
    }

    void fail(int code)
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

    // Opens url from the beginning of the stream; the record clock starts
    // at base when the first frame arrives.
    void open(const QString &newUrl, unsigned long base)
    {
        if (stillMode()) {
            openStill(newUrl, base);
            return;
        }
        ++asked;
        makePlayer();
        url = newUrl;
        playBase = base;
        gotFrame = false;
        finished = false;
        paused = false;
        playedMs = 0;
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

    void openStill(const QString &newUrl, unsigned long base)
    {
        ++asked;
        releasePlayer();
        ensureTimer();
        url = newUrl;
        playBase = base;
        gotFrame = false;
        finished = false;
        paused = false;
        playedMs = 0;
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

    QString askUrl(const PlayCtrlParam &p, unsigned long from, int speed, const QString &continueUrl, int *code,
                   const QString &reason = QString())
    {
        return DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(
                p.nChannelId, p.nStreamId, p.nPlayType, p.isRecord() ? p.strStartTime : QString(),
                p.isRecord() ? p.strEndTime : QString(), p.isRecord() && from ? playtime::text(from) : QString(), speed,
                code, continueUrl, reason, reverse, &frameUrl);
    }

    void ensureSteps()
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

    void endTalk(bool report)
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

    QString talkRefusal(int code) const
    {
        if (code == VideoSubWin::ErrNoMicrophone)
            return AppLanguageTr::translate("TK_TalkNoMicrophone");
        if (code == VideoSubWin::ErrTalk)
            return AppLanguageTr::translate("TK_TalkFailed");
        return AppLanguageTr::translate("TK_TalkRefused") + QStringLiteral(": ")
                + DAXErrorCodeTranslator::translate(code) + QStringLiteral(" (%1)").arg(code);
    }

    int ability() const
    {
        const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
        return channel ? channel->get_media_ability() : 0;
    }

    bool fishEyeView() const
    {
        return fishDisplay != FishEyeDewarp::Original && (ability() & TelvarMediaFishEye);
    }

    bool fourEyeView() const
    {
        return fourEye != VideoSubWin::FourEyeAll && (ability() & TelvarMediaFourEye);
    }

    // Draws the picture into target as the lens mode shows it.
    void paintPicture(QPainter &painter, const QImage &view, const QRectF &target)
    {
        if (fishEyeView()) {
            const QSize out = target.size().toSize();
            if (dewarp.configure(view.size(), out, fishMount, fishDisplay)) {
                if (lensPicture.size() != out)
                    lensPicture = QImage(out, QImage::Format_RGB32);
                dewarp.apply(view.constBits(), view.bytesPerLine(), lensPicture.bits(), lensPicture.bytesPerLine());
                painter.drawImage(target, lensPicture);
                return;
            }
        }
        if (fourEyeView()) {
            const int w = view.width() / 2, h = view.height() / 2;
            const auto sensor = [&](int n) { return QRect((n - 1) % 2 * w, (n - 1) / 2 * h, w, h); };
            if (fourEye >= VideoSubWin::FourEyeSensor1 && fourEye <= VideoSubWin::FourEyeSensor4) {
                painter.drawImage(target, view, sensor(fourEye));
                return;
            }
            if (fourEye == VideoSubWin::FourEyeRow) {
                const double part = target.width() / 4;
                for (int n = 1; n <= 4; ++n)
                    painter.drawImage(QRectF(target.x() + (n - 1) * part, target.y(), part, target.height()), view,
                                      sensor(n));
                return;
            }
        }
        // A picture the stream scaled to the window's pixels is copied as
        // it is; one of another size (the first frames after a resize) is
        // scaled here.
        const QRect pixels = shownPixels(target);
        if (view.size() == pixels.size())
            painter.drawImage(pixels.topLeft(), view);
        else if (!drawScaledIntoRaster(painter, view, pixels))
            painter.drawImage(target, view);
    }

    // Paints the window into painter, the exposed part at least: its own
    // paint through the raster backing store, or the OpenGL surface's
    // (which draws the plain picture as a texture).
    void paintWindow(QPainter &painter, const QRect &exposed, VideoGlSurface *gl)
    {
        QRectF frameRect;
        if (draw && ((player && player->hasFrame()) || !still.isNull()))
            frameRect = q->videoFrameRect();
        // Only the bands the picture leaves are filled: a fill under the whole
        // picture cost more than drawing the picture itself, for every frame.
        const QColor background(0x10, 0x12, 0x16);
        if (frameRect.isEmpty()) {
            painter.fillRect(q->rect(), background);
        } else {
            // The whole pixels the picture covers; its fractional edges are filled.
            const QRect covered(QPoint(qCeil(frameRect.left()), qCeil(frameRect.top())),
                                QPoint(qFloor(frameRect.right()) - 1, qFloor(frameRect.bottom()) - 1));
            if (!covered.contains(exposed)) {
                for (const QRect &band : QRegion(q->rect()).subtracted(QRegion(covered)))
                    painter.fillRect(band, background);
            }
        }
        if (!frameRect.isEmpty()) {
            askShownSize(frameRect);
            const auto show = [&](const QImage &view) {
                if (!(gl && drawOnSurface(gl, painter, view, frameRect)))
                    paintPicture(painter, view, frameRect);
            };
            if (stepMs && !stepPicture.isNull())
                show(stepPicture);
            else if (!(player && player->withFrame(show)))
                show(still);
        }
        q->paintOverlay(painter, frameRect);
        const QColor textColour(0xc8, 0xcc, 0xd4);
        if (frameRect.isEmpty()) {
            const QString text = q->stateText();
            if (!text.isEmpty()) {
                painter.setPen(textColour);
                painter.drawText(q->rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, text);
            }
        } else if (errorShown) {
            painter.setPen(textColour);
            painter.drawText(q->rect().adjusted(4, 4, -4, -4), Qt::AlignBottom | Qt::AlignHCenter, q->errorText());
        }
        if (recorder.isRunning()) {
            painter.setBrush(QColor(0xe0, 0x30, 0x30));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(q->width() - 16, 6, 10, 10));
        }
        // The frame around the window as four filled rectangles: stroked with a
        // pen, it cost more than the picture under it at every paint. A new
        // picture repaints only what is inside it.
        if (inside().contains(exposed))
            return;
        const QColor frame = selected ? QColor(0x2d, 0x8c, 0xf0) : QColor(0x3a, 0x3e, 0x46);
        const int lead = frameLead();
        const int w = q->width(), h = q->height();
        painter.fillRect(QRect(0, 0, w, lead), frame);
        painter.fillRect(QRect(0, h - 1, w, 1), frame);
        painter.fillRect(QRect(0, lead, lead, h - lead - 1), frame);
        painter.fillRect(QRect(w - 1, lead, 1, h - lead - 1), frame);
    }

    // The plain view's picture through the surface's texture: at the whole
    // pixels it covers when the stream scaled it to them, else scaled there.
    bool drawOnSurface(VideoGlSurface *surface, QPainter &painter, const QImage &view, const QRectF &target)
    {
        if (fishEyeView() || fourEyeView())
            return false;
        const QRect pixels = shownPixels(target);
        return surface->drawPicture(painter, view, view.size() == pixels.size() ? QRectF(pixels) : target);
    }

    // The whole pixels a picture at target covers, its fractional edges
    // rounded: the size the stream scales its frames to.
    static QRect shownPixels(const QRectF &target)
    {
        return QRect(QPoint(qRound(target.left()), qRound(target.top())),
                     QPoint(qRound(target.right()) - 1, qRound(target.bottom()) - 1));
    }

    // The plain view shows the whole frame in the picture's rectangle: the
    // stream scales it down to that size. The lens views take parts of the
    // frame of its own size, and a picture larger than the stream is scaled
    // up in the paint (scaled up by the stream, the frames would cost its
    // conversion more than the paint saves).
    void askShownSize(const QRectF &target)
    {
        if (!player)
            return;
        const QSize own = player->frameSize();
        const QSize pixels = shownPixels(target).size();
        const bool plain = !fishEyeView() && !fourEyeView() && q->devicePixelRatioF() == 1.0;
        const bool smaller = pixels.width() <= own.width() && pixels.height() <= own.height() && pixels != own;
        player->setShownSize(plain && !pixels.isEmpty() && smaller ? pixels : QSize());
    }
};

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
    delete d->stills; // its callbacks reach into d
    d->stills = nullptr;
    if (d->player) {
        d->player->silence();
        delete d->player;
    }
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
    return d->param.nStreamId;
}

int VideoSubWin::getPlayType() const
{
    return d->param.nPlayType;
}

PlayCtrlParam VideoSubWin::currentParam() const
{
    return d->param;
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
    PlayCtrlParam p = d->param;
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
    if (d->channelId <= 0 || d->param.isRecord() || !isPlaying()) {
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

void VideoSubWin::setPlayDirection(bool reverse)
{
    if (reverse == d->reverse)
        return;
    d->reverse = reverse;
    // A record played to its end (or start) turns round from there.
    if (!d->param.isRecord() || d->url.isEmpty() || (getPlayStatus() == StatusStopped && !d->finished))
        return;
    // Reopened where the play stands, in the new direction.
    const unsigned long at = d->finished ? (reverse ? d->windowEnd : d->windowStart) : currentPlayTime();
    relocate(at, 0, 0);
}

bool VideoSubWin::isReverse() const
{
    return d->reverse;
}

bool VideoSubWin::stepFrame(int delta)
{
    if (!d->param.isRecord() || d->url.isEmpty() || !d->gotFrame || d->frameUrl.isEmpty() || delta == 0)
        return false;
    if (!d->paused)
        pauseStream();
    if (!d->paused)
        return false;
    d->ensureSteps();
    d->steps->step(currentPlayTimeMs(), delta);
    return true;
}

qint64 VideoSubWin::currentPlayTimeMs() const
{
    return d->playTimeMs();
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

QImage VideoSubWin::lastFrame() const
{
    if (d->player && d->player->hasFrame())
        return d->player->image();
    return d->still;
}

QSize VideoSubWin::videoSize() const
{
    if (d->player && d->player->hasFrame())
        return d->player->frameSize();
    return d->still.size();
}

void VideoSubWin::showStillPicture(const QImage &picture)
{
    d->still = picture;
    update();
}

void VideoSubWin::reportPlayStatus(int status, int errorCode)
{
    d->setStatus(status, errorCode);
    update();
}

QRectF VideoSubWin::videoFrameRect() const
{
    const QSize source = shownSize();
    const QRectF area(rect());
    if (source.isEmpty() || area.isEmpty())
        return QRectF();
    double aspect = double(source.width()) / source.height();
    switch (d->proportion) {
    case 1: return area; // fill the window
    case 2: aspect = 4.0 / 3.0; break;
    case 3: aspect = 5.0 / 4.0; break;
    case 4: aspect = 16.0 / 9.0; break;
    default: break;
    }
    QSizeF size(area.width(), area.width() / aspect);
    if (size.height() > area.height())
        size = QSizeF(area.height() * aspect, area.height());
    return QRectF(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(),
                  size.height());
}

QPointF VideoSubWin::widgetToVideo(const QPointF &widgetPoint) const
{
    const QRectF frame = videoFrameRect();
    const QSize source = videoSize();
    if (frame.isEmpty())
        return QPointF();
    return QPointF((widgetPoint.x() - frame.x()) * source.width() / frame.width(),
                   (widgetPoint.y() - frame.y()) * source.height() / frame.height());
}

QPointF VideoSubWin::videoToWidget(const QPointF &videoPoint) const
{
    const QRectF frame = videoFrameRect();
    const QSize source = videoSize();
    if (frame.isEmpty())
        return QPointF();
    return QPointF(frame.x() + videoPoint.x() * frame.width() / source.width(),
                   frame.y() + videoPoint.y() * frame.height() / source.height());
}

QRectF VideoSubWin::videoToWidget(const QRectF &videoRect) const
{
    return QRectF(videoToWidget(videoRect.topLeft()), videoToWidget(videoRect.bottomRight()));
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
    if (d->url.isEmpty() || !d->gotFrame) {
        emit happenError(ErrRecord);
        return false;
    }
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    if (!d->recorder.start(d->url, filePath)) {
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

void VideoSubWin::paintEvent(QPaintEvent *event)
{
    // With an OpenGL surface the surface paints the window: a repaint of
    // the window repaints the surface over it.
    if (d->gl)
        return;
    QPainter painter(this);
    d->paintWindow(painter, event->rect(), nullptr);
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
