#pragma once

// The stream of one video window: a GStreamer pipeline of the players' chain
// (streampipeline.h) ending in a sink that keeps a reference to the last
// decoded frame, scaled on the streaming thread to the size the window shows
// it at (setShownSize), so that the window's paint copies it as it is; the
// decoder's picture of the stream's own size is kept beside it for
// snapshots. The streaming thread never waits for the GUI thread: it
// swaps the frame under a lock and marks it new; the windows of a thread
// hear of their new frames together, at most once a screen refresh (a
// frame clock per thread), and paint whatever frame is latest then. Frames
// stay in the decoder's buffers until painted.
//
// The callbacks run on the thread that owns the object, never after the
// object is gone.

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <atomic>
#include <functional>

class FrameClock;
typedef struct _GstElement GstElement;
typedef struct _GstBuffer GstBuffer;
typedef struct _GstCaps GstCaps;

// Makes an RTSP source set up only the video of its address: cameras with
// sound send it as a stream of its own, which the players leave out.
void rtspVideoOnly(GstElement *rtspsrc);

class FramePipeline : public QObject
{
public:
    struct Callbacks
    {
        std::function<void()> frame;                // one or more frames arrived
        std::function<void(const QString &)> error; // the stream failed
        std::function<void()> end;                  // the stream ended
    };

    FramePipeline(const Callbacks &callbacks, QObject *parent = nullptr);
    ~FramePipeline() override;

    bool open(const QString &url, int latencyMs);
    void pause();
    void resume();
    // No callback runs after this (the object may then be deleted later).
    void silence();

    // In the frame callback: no other window of the thread is told of a
    // frame in this round, so the window may repaint at once instead of
    // joining a common pass.
    bool aloneInRound() const;

    // The size the frames are scaled to before they are handed over; empty:
    // the stream's own size. Frames already decoded keep theirs. The
    // window asks only for sizes below the stream's own: scaled up, the
    // frames would cost the conversion more than the paint saves.
    void setShownSize(const QSize &size);
    QSize shownSize() const { return m_shownSize; }

    // Frames decoded since open.
    quint64 frameCount() const { return m_frames.load(); }
    bool hasFrame() const;
    // The stream's own size of the last frame.
    QSize frameSize() const;
    // A deep copy of the last frame at the stream's own size (RGB32).
    QImage image() const;
    // Calls view with the last frame as handed over, scaled to the shown
    // size once the stream has taken it (RGB32, valid only during the call);
    // false when there is none.
    bool withFrame(const std::function<void(const QImage &view)> &view) const;
    void clearFrame();

    // The GStreamer pipeline, null before open; for the players' own tests.
    GstElement *element() const { return m_pipeline; }

private:
    friend struct FramePipelineHooks;
    friend class FrameClock;
    // A reference to the last frame with its size; null when none.
    GstBuffer *takeFrame(QSize *size) const;

    Callbacks m_callbacks;
    GstElement *m_pipeline = nullptr;
    mutable QMutex m_mutex;
    GstBuffer *m_frame = nullptr; // guarded by m_mutex
    QSize m_size;                 // guarded by m_mutex
    // The decoder's last picture, of the stream's own size, and its caps;
    // guarded by m_mutex.
    GstBuffer *m_full = nullptr;
    GstCaps *m_fullCaps = nullptr;
    QSize m_fullSize;
    GstElement *m_shownCaps = nullptr; // the caps filter after the scaler
    QSize m_shownSize;
    FrameClock *m_clock = nullptr;
    std::atomic<bool> m_fresh{false}; // a frame the window has not heard of
    std::atomic<quint64> m_frames{0};
    bool m_silenced = false;
};
