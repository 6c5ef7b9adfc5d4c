// A video window's paint (private/windowpaint_p.h): what it shows now,
// gathered for windowpaint::paint; the picture's rectangle and the mapping
// between the widget's and the video's coordinates.

#include "clientlib/video/videosubwin.h"
#include "clientlib/video/private/videosubwin_p.h"

#include "clientlib/video/private/windowpaint_p.h"

#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>

void VideoSubWin::Private::paintWindow(QPainter &painter, const QRect &exposed, VideoGlSurface *surface)
{
    WindowScene scene;
    scene.rect = q->rect();
    scene.exposed = exposed;
    if (draw && stream.hasPicture())
        scene.frameRect = q->videoFrameRect();
    // Over a picture only a failure is written.
    scene.text = scene.frameRect.isEmpty() ? q->stateText() : q->errorText();
    scene.recording = recorder.isRunning();
    scene.selected = selected;
    scene.unitPixels = q->devicePixelRatioF() == 1.0;
    scene.ability = ability();
    windowpaint::paint(painter, scene, stream, lens, surface,
                       [this](QPainter &p, const QRectF &frameRect) { q->paintOverlay(p, frameRect); });
}

QRectF VideoSubWin::videoFrameRect() const
{
    return windowpaint::fitFrame(shownSize(), QRectF(rect()), d->proportion);
}

QPointF VideoSubWin::widgetToVideo(const QPointF &widgetPoint) const
{
    return windowpaint::toVideo(videoFrameRect(), videoSize(), widgetPoint);
}

QPointF VideoSubWin::videoToWidget(const QPointF &videoPoint) const
{
    return windowpaint::toWidget(videoFrameRect(), videoSize(), videoPoint);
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
