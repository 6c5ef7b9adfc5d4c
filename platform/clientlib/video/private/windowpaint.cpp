#include "clientlib/video/private/windowpaint_p.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/private/lensview_p.h"
#include "clientlib/video/private/rasterscale_p.h"
#include "clientlib/video/private/videoglsurface_p.h"
#include "clientlib/video/private/windowstream_p.h"

#include <QtCore/QtMath>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

namespace windowpaint {

namespace {

// The whole pixels a picture at target covers, its fractional edges
// rounded: the size the stream scales its frames to.
QRect shownPixels(const QRectF &target)
{
    return QRect(QPoint(qRound(target.left()), qRound(target.top())),
                 QPoint(qRound(target.right()) - 1, qRound(target.bottom()) - 1));
}

// The plain view shows the whole frame in the picture's rectangle: the
// stream scales it down to that size. The lens views take parts of the
// frame of its own size, and a picture larger than the stream is scaled
// up in the paint (scaled up by the stream, the frames would cost its
// conversion more than the paint saves).
void askShownSize(WindowStream &stream, const LensView &lens, const WindowScene &scene)
{
    // Without a player, own is empty and nothing is asked.
    const QSize own = stream.playerFrameSize();
    const QSize pixels = shownPixels(scene.frameRect).size();
    const bool plain = lens.plain(scene.ability) && scene.unitPixels;
    const bool smaller = pixels.width() <= own.width() && pixels.height() <= own.height() && pixels != own;
    stream.setShownSize(plain && !pixels.isEmpty() && smaller ? pixels : QSize());
}

// Draws the picture into target as the lens mode shows it.
void paintPicture(QPainter &painter, LensView &lens, int ability, const QImage &view, const QRectF &target)
{
    if (lens.paint(painter, view, target, ability))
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

// The plain view's picture through the surface's texture: at the whole
// pixels it covers when the stream scaled it to them, else scaled there.
bool drawOnSurface(VideoGlSurface *surface, QPainter &painter, const LensView &lens, int ability, const QImage &view,
                   const QRectF &target)
{
    if (!lens.plain(ability))
        return false;
    const QRect pixels = shownPixels(target);
    return surface->drawPicture(painter, view, view.size() == pixels.size() ? QRectF(pixels) : target);
}

} // namespace

void paint(QPainter &painter, const WindowScene &scene, WindowStream &stream, LensView &lens,
           VideoGlSurface *surface, const std::function<void(QPainter &, const QRectF &)> &overlay)
{
    const QRectF &frameRect = scene.frameRect;
    // Only the bands the picture leaves are filled: a fill under the whole
    // picture cost more than drawing the picture itself, for every frame.
    const QColor background(0x10, 0x12, 0x16);
    if (frameRect.isEmpty()) {
        painter.fillRect(scene.rect, background);
    } else {
        // The whole pixels the picture covers; its fractional edges are filled.
        const QRect covered(QPoint(qCeil(frameRect.left()), qCeil(frameRect.top())),
                            QPoint(qFloor(frameRect.right()) - 1, qFloor(frameRect.bottom()) - 1));
        if (!covered.contains(scene.exposed)) {
            for (const QRect &band : QRegion(scene.rect).subtracted(QRegion(covered)))
                painter.fillRect(band, background);
        }
    }
    if (!frameRect.isEmpty()) {
        askShownSize(stream, lens, scene);
        stream.withPicture([&](const QImage &view) {
            if (!(surface && drawOnSurface(surface, painter, lens, scene.ability, view, frameRect)))
                paintPicture(painter, lens, scene.ability, view, frameRect);
        });
    }
    overlay(painter, frameRect);
    if (!scene.text.isEmpty()) {
        painter.setPen(QColor(0xc8, 0xcc, 0xd4));
        const int flags = frameRect.isEmpty() ? Qt::AlignCenter | Qt::TextWordWrap : Qt::AlignBottom | Qt::AlignHCenter;
        painter.drawText(scene.rect.adjusted(4, 4, -4, -4), flags, scene.text);
    }
    if (scene.recording) {
        painter.setBrush(QColor(0xe0, 0x30, 0x30));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(scene.rect.width() - 16, 6, 10, 10));
    }
    // The frame around the window as four filled rectangles: stroked with a
    // pen, it cost more than the picture under it at every paint. A new
    // picture repaints only what is inside it.
    if (inside(scene.rect, scene.selected).contains(scene.exposed))
        return;
    const QColor frame = scene.selected ? QColor(0x2d, 0x8c, 0xf0) : QColor(0x3a, 0x3e, 0x46);
    const int lead = frameLead(scene.selected);
    const int w = scene.rect.width(), h = scene.rect.height();
    painter.fillRect(QRect(0, 0, w, lead), frame);
    painter.fillRect(QRect(0, h - 1, w, 1), frame);
    painter.fillRect(QRect(0, lead, lead, h - lead - 1), frame);
    painter.fillRect(QRect(w - 1, lead, 1, h - lead - 1), frame);
}

QRectF fitFrame(const QSize &source, const QRectF &area, int proportion)
{
    if (source.isEmpty() || area.isEmpty())
        return QRectF();
    double aspect = double(source.width()) / source.height();
    switch (proportion) {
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

QPointF toVideo(const QRectF &frame, const QSize &source, const QPointF &point)
{
    if (frame.isEmpty())
        return QPointF();
    return QPointF((point.x() - frame.x()) * source.width() / frame.width(),
                   (point.y() - frame.y()) * source.height() / frame.height());
}

QPointF toWidget(const QRectF &frame, const QSize &source, const QPointF &point)
{
    if (frame.isEmpty())
        return QPointF();
    return QPointF(frame.x() + point.x() * frame.width() / source.width(),
                   frame.y() + point.y() * frame.height() / source.height());
}

QString failureText(int code)
{
    const QString failed = AppLanguageTr::translate("TK_VideoPlayFailed");
    if (code < 0)
        return failed + QStringLiteral(": ") + DAXErrorCodeTranslator::translate(code);
    return failed + QStringLiteral(" (%1)").arg(code);
}

QString stateText(const QString &failure, bool noVideo, bool opening, const QString &hostText)
{
    if (!failure.isEmpty())
        return failure;
    if (noVideo)
        return AppLanguageTr::translate("TK_ChannelHasNoVideo");
    if (opening)
        return AppLanguageTr::translate("TK_VideoConnecting");
    if (hostText != QLatin1String("unPlayed") && hostText != QLatin1String("playing"))
        return hostText;
    return QString();
}

} // namespace windowpaint
