#pragma once

// The frame surface QMediaPlayer renders into: it accepts RGB32 frames (the
// GStreamer backend converts), keeps the last one without copying it and
// paints it on request. Qt's backend presents frames in the GUI thread.

#include <QtMultimedia/QAbstractVideoSurface>
#include <QtMultimedia/QVideoFrame>

class QPainter;
class QRectF;

class FrameSurface : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    explicit FrameSurface(QObject *parent = nullptr);

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
            QAbstractVideoBuffer::HandleType type = QAbstractVideoBuffer::NoHandle) const override;
    bool isFormatSupported(const QVideoSurfaceFormat &format) const override;
    bool start(const QVideoSurfaceFormat &format) override;
    void stop() override;
    bool present(const QVideoFrame &frame) override;

    bool hasFrame() const { return m_frame.isValid(); }
    QSize frameSize() const { return m_frame.isValid() ? m_frame.size() : QSize(); }
    // A deep copy of the last frame.
    QImage image() const;
    void paint(QPainter &painter, const QRectF &target);
    void clearFrame();

Q_SIGNALS:
    void frameReady();

private:
    QVideoFrame m_frame;
};
