/*
 * Paints a video window through OpenGL: paintGL() opens a painter and hands it to the window's
 * callback, which calls drawPicture() to upload the frame into one reused texture and blit it,
 * then goes on with the same painter. The texture and the blitter belong to the widget's current
 * context, so initializeGL() starts them afresh and releaseGl() frees them with that context
 * current. Separately, wanted() decides once per process whether windows should use this surface,
 * and keeps the answer in g_wanted.
 */
#include "clientlib/video/private/videoglsurface_p.h"

#include <QtCore/QByteArray>
#include <QtCore/QDebug>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/QPaintEngine>
#include <QtGui/QPainter>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

namespace {

// -1 undecided, 0 raster, 1 OpenGL.
int g_wanted = -1;

// Compares in lower case, so a name such as "Software Rasterizer" matches too.
bool softwareRenderer(const QString &renderer)
{
    const QString r = renderer.toLower();
    return r.contains(QLatin1String("llvmpipe")) || r.contains(QLatin1String("softpipe"))
            || r.contains(QLatin1String("swrast")) || r.contains(QLatin1String("software"));
}

} // namespace

VideoGlSurface::VideoGlSurface(QWidget *window, Paint paint) : QOpenGLWidget(window), m_paint(std::move(paint))
{
    // The window under it takes the mouse, the keys and the context menu.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

VideoGlSurface::~VideoGlSurface()
{
    // A widget that was never shown has no context, and without m_ready drawPicture() has made no
    // texture to free.
    if (m_ready && context()) {
        makeCurrent();
        releaseGl();
        doneCurrent();
    }
}

void VideoGlSurface::initializeGL()
{
    // A move to another top-level window makes a new context: what the old
    // one held goes with it.
    m_ready = false;
    // Only forgotten, not deleted: the number names a texture of the old context and could mean
    // another one in the new.
    m_texture = 0;
    m_textureSize = QSize();
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this,
            [this] {
                makeCurrent();
                releaseGl();
                doneCurrent();
            },
            Qt::UniqueConnection);
    // While this is false drawPicture() refuses every picture, and the caller's fallback does the
    // drawing.
    m_ready = !context()->isOpenGLES() && m_blitter.create();
}

// Needs the context current, as both callers make it. The members are reset, so a second call does
// nothing.
void VideoGlSurface::releaseGl()
{
    if (m_texture)
        context()->functions()->glDeleteTextures(1, &m_texture);
    m_texture = 0;
    m_textureSize = QSize();
    if (m_blitter.isCreated())
        m_blitter.destroy();
    m_ready = false;
}

void VideoGlSurface::paintGL()
{
    QPainter painter(this);
    m_paint(painter, this);
}

bool VideoGlSurface::drawPicture(QPainter &painter, const QImage &picture, const QRectF &target)
{
    // A grab of the window redirects the surface's painter to a picture of
    // its own: the picture is then painted as the raster path does.
    const QPaintEngine *engine = painter.paintEngine();
    // All refusals come before the first OpenGL call, so on false the painter is untouched and the
    // caller can draw with it. The accepted formats all have 4 bytes per pixel, which the row
    // arithmetic below relies on.
    if (!m_ready || !engine || engine->type() != QPaintEngine::OpenGL2 || picture.isNull() || target.isEmpty()
        || (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32
            && picture.format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    // Flushes what the painter has queued and lets plain OpenGL calls run; endNativePainting()
    // must follow before the painter is used again.
    painter.beginNativePainting();
    QOpenGLFunctions *gl = context()->functions();
    if (!m_texture) {
        gl->glGenTextures(1, &m_texture);
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
        // The default filter for shrinking expects mipmaps, which this texture does not have;
        // without this line it could not be sampled.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without clamping, linear filtering would mix the opposite edge into the picture's
        // border.
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        gl->glBindTexture(GL_TEXTURE_2D, m_texture);
    }
    // RGB32 is B, G, R, A in memory on this byte order: the frame goes up
    // as it is, without a conversion on this side.
    gl->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const int rowPixels = picture.bytesPerLine() / 4;
    // OpenGL is told of no row padding here, so only gapless rows can go up in one call. A
    // 640-pixel row of 2560 bytes is packed; one of 2816 bytes gives 704 and is uploaded line by
    // line.
    const bool packed = rowPixels == picture.width();
    // Storage is made anew only when the size changes; frames of the same size overwrite the
    // pixels in place.
    if (m_textureSize != picture.size()) {
        m_textureSize = picture.size();
        gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width(), picture.height(), 0, GL_BGRA,
                         GL_UNSIGNED_BYTE, nullptr);
    }
    if (packed) {
        gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture.width(), picture.height(), GL_BGRA, GL_UNSIGNED_BYTE,
                            picture.constBits());
    } else {
        for (int y = 0; y < picture.height(); ++y)
            gl->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, picture.width(), 1, GL_BGRA, GL_UNSIGNED_BYTE,
                                picture.constScanLine(y));
    }
    ++m_uploads;
    // The painter may have left these on; blending would mix the picture with what lies below, and
    // the tests could cut parts away.
    gl->glDisable(GL_BLEND);
    gl->glDisable(GL_SCISSOR_TEST);
    gl->glDisable(GL_DEPTH_TEST);
    gl->glDisable(GL_STENCIL_TEST);
    const qreal ratio = devicePixelRatioF();
    // The viewport counts device pixels: a 960x540 widget at ratio 1.5 needs 1440x810. The blit's
    // target and rect() both stay in widget units.
    gl->glViewport(0, 0, qRound(width() * ratio), qRound(height() * ratio));
    m_blitter.bind();
    // The image's top row was uploaded first, hence the top-left origin; the other one would show
    // it upside down.
    m_blitter.blit(m_texture, QOpenGLTextureBlitter::targetTransform(target, rect()),
                   QOpenGLTextureBlitter::OriginTopLeft);
    m_blitter.release();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    painter.endNativePainting();
    return true;
}

bool VideoGlSurface::available(QString *renderer)
{
    QOpenGLContext context;
    if (!context.create() || context.isOpenGLES())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    // The renderer's name can be asked only with a context current, and the offscreen surface
    // allows that without a window.
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return false;
    if (renderer) {
        const auto *text = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
        *renderer = QString::fromLatin1(text ? text : "");
    }
    context.doneCurrent();
    return true;
}

bool VideoGlSurface::wanted()
{
    if (g_wanted >= 0)
        return g_wanted == 1;
    const QByteArray asked = qgetenv("KELVANE_VIDEO_SURFACE");
    QString renderer;
    if (asked == "raster") {
        g_wanted = 0;
    } else if (asked == "opengl") {
        // An explicit request skips the software renderer check but still needs a context that can
        // be made.
        g_wanted = available(&renderer) ? 1 : 0;
    } else {
        const QString platform = QGuiApplication::platformName();
        const bool shows = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
        // The platform is tested first, so no context is tried where no windows are shown.
        g_wanted = shows && available(&renderer) && !softwareRenderer(renderer) ? 1 : 0;
    }
    qInfo().noquote() << "Video windows paint through" << (g_wanted ? "OpenGL" : "the raster backing store")
                      << (renderer.isEmpty() ? QString() : QStringLiteral("(renderer %1)").arg(renderer));
    return g_wanted == 1;
}

void VideoGlSurface::setWanted(bool on)
{
    // Replaces the stored answer, so wanted() returns it without probing or reading the
    // environment.
    g_wanted = on ? 1 : 0;
}
