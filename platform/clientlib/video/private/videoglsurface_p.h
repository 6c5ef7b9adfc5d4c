#pragma once

// The OpenGL surface of a video window: a child that covers the window and
// draws its picture as a texture (uploaded from the frame as it is, scaled
// by the graphics card), then everything the window draws over it through
// the same QPainter. Used where the platform offers OpenGL on hardware (see
// VideoGlSurface::wanted); elsewhere the window paints through the raster
// backing store.

#include <QtCore/QRectF>
#include <QtCore/QSize>
#include <QtGui/QOpenGLTextureBlitter>
#include <QtWidgets/QOpenGLWidget>

#include <functional>

class QImage;
class QPainter;

class VideoGlSurface : public QOpenGLWidget
{
public:
    // paint draws the whole window into painter (the surface's own
    // QPainter); it calls drawPicture for the picture.
    using Paint = std::function<void(QPainter &painter, VideoGlSurface *surface)>;

    VideoGlSurface(QWidget *window, Paint paint);
    ~VideoGlSurface() override;

    // Draws a picture (RGB32 or ARGB32) into target through a texture of
    // the picture's own size; false when it cannot (the caller draws it
    // with the painter instead).
    bool drawPicture(QPainter &painter, const QImage &picture, const QRectF &target);

    // Pictures uploaded since the surface was made.
    quint64 uploads() const { return m_uploads; }

    // Whether new windows take this surface: KELVANE_VIDEO_SURFACE
    // "raster" or "opengl" decides; otherwise a desktop OpenGL context must
    // be made on a renderer that is not a software rasteriser (llvmpipe,
    // softpipe: there the raster path costs the processor less) and the
    // platform must show windows (not "offscreen" or "minimal"). Decided
    // once; setWanted overrides it (the players' benchmark measures both).
    static bool wanted();
    static void setWanted(bool on);
    // Whether a desktop OpenGL context can be made at all, and its renderer.
    static bool available(QString *renderer = nullptr);

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void releaseGl();

    Paint m_paint;
    QOpenGLTextureBlitter m_blitter;
    unsigned int m_texture = 0;
    QSize m_textureSize;
    bool m_ready = false;
    quint64 m_uploads = 0;
};
