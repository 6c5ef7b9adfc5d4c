#pragma once

// The stream of one video window: a GStreamer pipeline of the players' chain
// (streampipeline.h) ending in a sink that keeps a reference to the last
// decoded frame, scaled on the streaming thread to the size the window shows
// it at (setShownSize), so that the window's paint copies it as it is; the
// decoder's picture of the stream's own size is kept beside it for
// snapshots. The streaming thread never waits for the GUI thread: it
// swaps the frame under a lock and marks it new; the windows of a thread
// hear of their new frames together (a frame clock per thread, its rounds
// whole screen refreshes apart, up to half the time between two frames of
// the thread's fastest stream), and paint whatever frame is latest then. Frames
// stay in the decoder's buffers until painted.
//
// The pipeline is built, started and, once the window lets it go, stopped
// and freed on a worker of the players (pipelineWorkers): parsing the chain,
// loading its plug-ins, negotiating and joining the streaming threads take
// up to a second, which the GUI thread never waits for. open() returns at
// once; the pipeline is handed back to the owner's thread by a queued call
// (element() is null until then). A pipeline whose window is gone or opened
// another stream before it was ready is stopped and freed by the worker that
// built it.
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
#include <memory>

class FrameClock;
class QThreadPool;
struct FrameStream;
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

    // Starts building the pipeline on a worker; false only when a stream was
    // already opened. A pipeline that cannot be built or started reports
    // through the error callback.
    bool open(const QString &url, int latencyMs);
    // Before the pipeline is ready, the last of these is applied when it is.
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
    quint64 frameCount() const;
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

    // The GStreamer pipeline, null until it is built and handed back; for
    // the players' own tests.
    GstElement *element() const { return m_pipeline; }

    // The pool that builds, starts, stops and frees the pipelines.
    static QThreadPool *pipelineWorkers();
    // Pipelines built and not yet finalised, of every window.
    static int pipelinesAlive();
    // Loads the chain's plug-in libraries on a worker, once per process, so
    // that the first pipeline does not load them on the GUI thread.
    static void preloadDecoders();

private:
    friend struct FramePipelineHooks;
    friend class FrameClock;
    // A reference to the last frame with its size; null when none.
    GstBuffer *takeFrame(QSize *size) const;
    // On the owner's thread: takes the worker's pipeline, or reports why
    // there is none.
    void ready(bool started, const QString &why);

    Callbacks m_callbacks;
    // What the streaming threads and the workers touch; it lives on with
    // the pipeline after this object is gone.
    std::shared_ptr<FrameStream> m_stream;
    GstElement *m_pipeline = nullptr;  // owned by m_stream's worker until ready
    GstElement *m_shownCaps = nullptr; // the caps filter after the scaler
    QSize m_shownSize;
    QSize m_builtSize; // the shown size the pipeline was built for
    FrameClock *m_clock = nullptr;
    bool m_opened = false;
    bool m_paused = false;
    bool m_silenced = false;
};
