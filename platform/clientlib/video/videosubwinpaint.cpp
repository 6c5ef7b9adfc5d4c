// A video window's paint (private/videosubwin_p.h): the last frame drawn
// into the window as the lens mode shows it, on the raster backing store or
// the OpenGL surface, the bands it leaves, the overlay, the state's text and
// the window's frame; the picture's rectangle and the mapping between the
// widget's and the video's coordinates.

#include "clientlib/video/videosubwin.h"
#include "clientlib/video/private/videosubwin_p.h"

#include "clientlib/video/private/rasterscale_p.h"
#include "clientlib/video/private/videoglsurface_p.h"

#include <QtCore/QtMath>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

void VideoSubWin::Private::paintPicture(QPainter &painter, const QImage &view, const QRectF &target)
{
    if (lens.paint(painter, view, target, ability()))
        return;
    // A picture the stream scaled to the window's pixels is copied as
    // it is; one of another size (the first frames after a resize) is
    // scaled here.
    const QRect pixels = shownPixels(target);
    if (view.size() == pixels.size())
        painter.drawImage(pixels.topLeft(), view);
    else if (!rasterscale::drawScaled(painter, view, pixels))
        painter.drawImage(target, view);
}

void VideoSubWin::Private::paintWindow(QPainter &painter, const QRect &exposed, VideoGlSurface *gl)
{
    QRectF frameRect;
    if (draw && stream.hasPicture())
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
        stream.withPicture(show);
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
    if (!lens.plain(ability()))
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
    // Without a player, own is empty and nothing is asked.
    const QSize own = stream.playerFrameSize();
    const QSize pixels = shownPixels(target).size();
    const bool plain = lens.plain(ability()) && q->devicePixelRatioF() == 1.0;
    const bool smaller = pixels.width() <= own.width() && pixels.height() <= own.height() && pixels != own;
    stream.setShownSize(plain && !pixels.isEmpty() && smaller ? pixels : QSize());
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
