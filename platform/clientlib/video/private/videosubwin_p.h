#pragma once

// The state of a VideoSubWin, for the window's files: videosubwin.cpp (the
// window, talk, lens modes, snapshots and local recordings),
// videosubwinstream.cpp (what the window shows of its stream, a
// WindowStream) and videosubwinpaint.cpp (the paint and the coordinates'
// mapping).

#include "clientlib/video/videosubwin.h"

#include "clientlib/video/private/lensview_p.h"
#include "clientlib/video/private/localrecorder_p.h"
#include "clientlib/video/private/windowpaint_p.h"
#include "clientlib/video/private/windowstream_p.h"
#include "clientlib/video/private/windowtalk_p.h"

#include <QtCore/QString>

class QPainter;
class QTimer;
class VideoGlSurface;

class VideoSubWin::Private
{
public:
    explicit Private(VideoSubWin *q) : q(q), talk(q, talkCallbacks()), stream(q, streamCallbacks()) {}

    VideoSubWin *q;
    int winId = 1;
    int channelId = -99999;
    int status = VideoSubWin::StatusStopped;
    bool draw = true;
    bool uiUpdate = true;
    bool selected = false;
    QString noVideoText = QStringLiteral("unPlayed");
    int errorCode = 0;
    bool errorShown = false;
    // The channel asked for gives no video: nothing is opened.
    bool noVideo = false;
    int proportion = 0;
    WindowTalk talk;
    // The lens views and the four-eye tour.
    LensView lens;
    QTimer *tour = nullptr;
    LocalRecorder recorder;
    // Where the platform offers OpenGL on hardware, the surface that draws
    // the whole window (picture, overlay, frame) over it.
    VideoGlSurface *gl = nullptr;
    WindowStream stream;

    WindowStream::Callbacks streamCallbacks();
    WindowTalk::Callbacks talkCallbacks();
    void setStatus(int s, int error);
    void onFrame();
    // The window less its frame.
    QRect inside() const { return windowpaint::inside(q->rect(), selected); }
    // The stream's failure as the window shows it.
    void fail(int code);
    void onError(const QString &message);
    // The channel's media ability (TelvarMediaAbility bits), 0 for none.
    int ability() const;
    // Paints the window into painter, the exposed part at least: its own
    // paint through the raster backing store, or the OpenGL surface's
    // (which draws the plain picture as a texture).
    void paintWindow(QPainter &painter, const QRect &exposed, VideoGlSurface *surface);
};
