#pragma once

// One picture per address, for the thumbnail grid's cells: a GStreamer
// pipeline (rtspsrc, depayloader, parser, decoder, conversion to RGB) built
// once and kept between cells. Opening another address replaces only the
// network source; the decoder and everything after it stay, and get only the
// first key frame of each stream: the rest is dropped before the decoder,
// since a cell shows one picture. No Qt Multimedia player, no widget.
//
// Pictures and errors are handed to the owner's callbacks on the thread that
// owns the object (the GUI thread), never after stop() or destruction. The
// pipeline is stopped and freed on the players' worker pool
// (FramePipeline::pipelineWorkers): its hooks point at a shared state the
// pipeline holds, not at this object.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <atomic>
#include <functional>
#include <memory>

struct StillStream;

typedef struct _GstElement GstElement;
typedef struct _GstPad GstPad;
typedef void *gpointer;

class StillPipeline : public QObject
{
public:
    StillPipeline(std::function<void(const QImage &)> picture, std::function<void(const QString &)> error,
                  QObject *parent = nullptr);
    ~StillPipeline() override;

    // Opens the address; its first picture comes through the callback.
    bool open(const QString &url);
    // Closes the network source (the rest of the pipeline is kept).
    void stop();
    // Pictures decoded since the pipeline was built.
    int decodedPictures() const;

private:
    bool build();
    void closeSource();
    void delivered(quint64 generation, const QImage &picture);
    void failed(quint64 generation, const QString &message);

    static void onPadAdded(GstElement *source, GstPad *pad, gpointer stream);

    std::function<void(const QImage &)> m_picture;
    std::function<void(const QString &)> m_error;
    GstElement *m_pipeline = nullptr;
    GstElement *m_source = nullptr; // in m_pipeline while a stream is open
    GstElement *m_depay = nullptr;
    GstElement *m_sink = nullptr;
    // What the streaming threads touch: the open stream's generation (the
    // pictures and errors of an earlier one are dropped), whether its key
    // frame has gone to the decoder, the pictures decoded.
    std::shared_ptr<StillStream> m_stream;

    friend struct StillPipelineHooks;
};
