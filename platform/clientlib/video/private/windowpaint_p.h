#pragma once

// The paint of a video window (VideoSubWin), on the raster backing store or
// its OpenGL surface: the background the picture leaves, the picture as
// the lens shows it (copied as the stream scaled it, else scaled here),
// the overlay, the window's text, the recording mark and the frame; and
// where the picture lies in the window.

#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <functional>

class LensView;
class QPainter;
class VideoGlSurface;
class WindowStream;

// What one paint of a window shows.
struct WindowScene
{
    QRect rect;       // the window
    QRect exposed;    // what is to be painted at least
    QRectF frameRect; // where the picture lies; empty when none shows
    // Centred while no picture shows, else at the bottom (a failure).
    QString text;
    bool recording = false;
    bool selected = false;
    // One device pixel a pixel: the stream may scale the plain view's frames.
    bool unitPixels = true;
    int ability = 0; // the channel's media ability (TelvarMediaAbility bits)
};

namespace windowpaint {

// Paints the window into painter, the exposed part at least, with the
// stream's picture through surface's texture where there is a surface;
// overlay draws after the picture, before the texts and the frame.
void paint(QPainter &painter, const WindowScene &scene, WindowStream &stream, LensView &lens,
           VideoGlSurface *surface, const std::function<void(QPainter &, const QRectF &)> &overlay);
// The width of the frame at the top and left: the selected window's is two
// pixels, every frame one at the bottom and right.
inline int frameLead(bool selected)
{
    return selected ? 2 : 1;
}
// The window less its frame.
inline QRect inside(const QRect &rect, bool selected)
{
    return rect.adjusted(frameLead(selected), frameLead(selected), -1, -1);
}
// Where a picture of source's size lies in area: centred at its aspect, or
// at the proportion's (1 fills the area, 2 4:3, 3 5:4, 4 16:9).
QRectF fitFrame(const QSize &source, const QRectF &area, int proportion);
// Between the window's coordinates and the video's pixels, for a picture of
// source's size painted at frame (a null point when none is painted).
QPointF toVideo(const QRectF &frame, const QSize &source, const QPointF &point);
QPointF toWidget(const QRectF &frame, const QSize &source, const QPointF &point);
// A failure in words: the server's codes (negative) by their text, the
// window's own by their number.
QString failureText(int code);
// What a window says while it shows no frame: its failure, that its channel
// has no video, that it is connecting, else the host's text ("unPlayed"
// and "playing" say nothing).
QString stateText(const QString &failure, bool noVideo, bool opening, const QString &hostText);

} // namespace windowpaint
