/*
 * Takes decoded frames from a media player and draws the latest on demand. start() turns down
 * formats that QImage cannot show, present() replaces m_frame and then signals frameReady(), and
 * paint() maps the frame just for the drawing. m_frame has no lock, so these calls have to run on
 * one thread.
 */
#include "clientlib/video/private/framesurface_p.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtMultimedia/QVideoSurfaceFormat>

FrameSurface::FrameSurface(QObject *parent) : QAbstractVideoSurface(parent) {}

QList<QVideoFrame::PixelFormat> FrameSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const
{
    if (type != QAbstractVideoBuffer::NoHandle)
        return {};
    // The formats offered to the source; isFormatSupported() is wider and takes any that has a
    // QImage equivalent.
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32};
}

bool FrameSurface::isFormatSupported(const QVideoSurfaceFormat &format) const
{
    return format.handleType() == QAbstractVideoBuffer::NoHandle
            && QVideoFrame::imageFormatFromPixelFormat(format.pixelFormat()) != QImage::Format_Invalid
            && !format.frameSize().isEmpty();
}

bool FrameSurface::start(const QVideoSurfaceFormat &format)
{
    if (!isFormatSupported(format))
        return false;
    return QAbstractVideoSurface::start(format);
}

void FrameSurface::stop()
{
    // m_frame stays, so the last picture can still be painted until clearFrame().
    QAbstractVideoSurface::stop();
}

bool FrameSurface::present(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return false;
    // Keeps a reference to the decoded buffer; mapped only when painted.
    m_frame = frame;
    emit frameReady();
    return true;
}

QImage FrameSurface::image() const
{
    // map() is not const, so a second handle to the same buffer is mapped.
    QVideoFrame frame(m_frame);
    if (!frame.isValid() || !frame.map(QAbstractVideoBuffer::ReadOnly))
        return QImage();
    const QImage view(frame.bits(), frame.width(), frame.height(), frame.bytesPerLine(),
                      QVideoFrame::imageFormatFromPixelFormat(frame.pixelFormat()));
    // RGB32 so that every picture format can store it.
    QImage copy = view.convertToFormat(QImage::Format_RGB32);
    frame.unmap();
    return copy;
}

void FrameSurface::paint(QPainter &painter, const QRectF &target)
{
    if (!m_frame.isValid() || !m_frame.map(QAbstractVideoBuffer::ReadOnly))
        return;
    const QImage view(m_frame.bits(), m_frame.width(), m_frame.height(), m_frame.bytesPerLine(),
                      QVideoFrame::imageFormatFromPixelFormat(m_frame.pixelFormat()));
    // view borrows the mapped memory, so the drawing has to come before unmap().
    painter.drawImage(target, view);
    m_frame.unmap();
}

void FrameSurface::clearFrame()
{
    m_frame = QVideoFrame();
}
