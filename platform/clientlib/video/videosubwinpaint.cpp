// A video window's paint (private/videosubwin_p.h): the last frame drawn
// into the window as the lens mode shows it, on the raster backing store or
// the OpenGL surface, the bands it leaves, the overlay, the state's text and
// the window's frame; the picture's rectangle and the mapping between the
// widget's and the video's coordinates.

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

namespace {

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

void VideoSubWin::Private::paintPicture(QPainter &painter, const QImage &view, const QRectF &target)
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

void VideoSubWin::Private::paintWindow(QPainter &painter, const QRect &exposed, VideoGlSurface *gl)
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

bool VideoSubWin::Private::drawOnSurface(VideoGlSurface *surface, QPainter &painter, const QImage &view, const QRectF &target)
{
    if (fishEyeView() || fourEyeView())
        return false;
    const QRect pixels = shownPixels(target);
    return surface->drawPicture(painter, view, view.size() == pixels.size() ? QRectF(pixels) : target);
}

QRect VideoSubWin::Private::shownPixels(const QRectF &target)
{
    return QRect(QPoint(qRound(target.left()), qRound(target.top())),
                 QPoint(qRound(target.right()) - 1, qRound(target.bottom()) - 1));
}

void VideoSubWin::Private::askShownSize(const QRectF &target)
{
    if (!player)
        return;
    const QSize own = player->frameSize();
    const QSize pixels = shownPixels(target).size();
    const bool plain = !fishEyeView() && !fourEyeView() && q->devicePixelRatioF() == 1.0;
    const bool smaller = pixels.width() <= own.width() && pixels.height() <= own.height() && pixels != own;
    player->setShownSize(plain && !pixels.isEmpty() && smaller ? pixels : QSize());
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

void VideoSubWin::paintEvent(QPaintEvent *event)
{
    // With an OpenGL surface the surface paints the window: a repaint of
    // the window repaints the surface over it.
    if (d->gl)
        return;
    QPainter painter(this);
    d->paintWindow(painter, event->rect(), nullptr);
}
