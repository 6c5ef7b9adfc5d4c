#pragma once

// The state of a VideoSubWin, for the window's files: videosubwin.cpp (the
// window, talk, lens modes, snapshots and local recordings),
// videosubwinstream.cpp (the stream and its record clock) and
// videosubwinpaint.cpp (the paint and the coordinates' mapping).

#include "clientlib/video/videosubwin.h"

#include "clientlib/video/fisheyedewarp.h"
#include "clientlib/video/playctrlparam.h"
#include "clientlib/video/private/localrecorder_p.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtGui/QImage>

class FramePipeline;
class FrameSteps;
class QPainter;
class QTimer;
class StillPipeline;
class TalkSession;
class VideoGlSurface;

class VideoSubWin::Private
{
public:
    explicit Private(VideoSubWin *q) : q(q) {}

    VideoSubWin *q;
    int winId = 1;
    int channelId = -99999;
    int status = VideoSubWin::StatusStopped;
    bool draw = true;
    bool uiUpdate = true;
    bool talking = false;
    bool selected = false;
    int speedIndex = 3;
    QString noVideoText = QStringLiteral("unPlayed");
    int errorCode = 0;
    bool errorShown = false;
    // The channel asked for gives no video: nothing is opened.
    bool noVideo = false;
    PlayCtrlParam param;
    QString url;
    // Counts the opens asked for: an address that comes back after a stop or
    // another open is dropped.
    quint64 asked = 0;
    int proportion = 0;
    FramePipeline *player = nullptr;
    quint64 frames = 0;
    quint64 counted = 0; // of player's frames, those added to frames
    bool gotFrame = false;
    // Recorded play: the time window and the clock of the record time.
    unsigned long windowStart = 0;
    unsigned long windowEnd = 0;
    unsigned long playBase = 0; // record time at the first frame of the open stream
    QElapsedTimer running;      // since the first frame, or since resumed
    qint64 playedMs = 0;        // played before the last pause
    bool paused = false;
    bool finished = false;
    QTimer *report = nullptr;
    // Recorded play backwards; where its single frames are read; the frame
    // stepped to (ms since the epoch, 0 when not stepping) and its picture.
    bool reverse = false;
    QString frameUrl;
    FrameSteps *steps = nullptr;
    qint64 stepMs = 0;
    QImage stepPicture;
    TalkSession *talk = nullptr;
    // Lens views: the fish-eye's mount and display, the four-eye's mode and tour.
    int fishMount = FishEyeDewarp::Ceiling;
    int fishDisplay = FishEyeDewarp::Original;
    FishEyeDewarp dewarp;
    QImage lensPicture;
    int fourEye = VideoSubWin::FourEyeAll;
    QTimer *tour = nullptr;
    LocalRecorder recorder;
    QImage still;
    // Where the platform offers OpenGL on hardware, the surface that draws
    // the whole window (picture, overlay, frame) over it.
    VideoGlSurface *gl = nullptr;
    // The grid's stream (FlagGrid): one picture per open, from a pipeline
    // kept between opens instead of a player per address.
    StillPipeline *stills = nullptr;
    bool stillMode() const { return param.nFlags & PlayCtrlParam::FlagGrid; }

    void ensureTimer();
    // Each opened address gets a pipeline of its own. The old one goes
    // once control is back in the event loop, since this may run inside one
    // of its callbacks; it calls nothing back meanwhile.
    void releasePlayer();
    void makePlayer();
    qint64 playedNowMs() const;
    // The record time reached: from the base at the first frame, on (or
    // back) by the time played at the speed, within the window.
    qint64 playTimeMs() const;
    unsigned long playTime() const;
    void setStatus(int s, int error);
    void onFrame();
    // The window less its frame: the selected window's frame is two pixels
    // wide at the top and left, every frame one at the bottom and right.
    int frameLead() const { return selected ? 2 : 1; }
    QRect inside() const { return q->rect().adjusted(frameLead(), frameLead(), -1, -1); }
    // A new address from its beginning: the record clock at base, nothing played.
    void restartClock(const QString &newUrl, unsigned long base);

    void reportTime();
    void onEnd();
    void onError(const QString &message);
    void fail(int code);
    // Opens url from the beginning of the stream; the record clock starts
    // at base when the first frame arrives.
    void open(const QString &newUrl, unsigned long base);
    void openStill(const QString &newUrl, unsigned long base);
    QString askUrl(const PlayCtrlParam &p, unsigned long from, int speed, const QString &continueUrl, int *code,
                   const QString &reason = QString());
    void ensureSteps();
    void endTalk(bool report);
    QString talkRefusal(int code) const;
    int ability() const;
    bool fishEyeView() const;
    bool fourEyeView() const;
    // Draws the picture into target as the lens mode shows it.
    void paintPicture(QPainter &painter, const QImage &view, const QRectF &target);
    // Paints the window into painter, the exposed part at least: its own
    // paint through the raster backing store, or the OpenGL surface's
    // (which draws the plain picture as a texture).
    void paintWindow(QPainter &painter, const QRect &exposed, VideoGlSurface *gl);
    // The plain view's picture through the surface's texture: at the whole
    // pixels it covers when the stream scaled it to them, else scaled there.
    bool drawOnSurface(VideoGlSurface *surface, QPainter &painter, const QImage &view, const QRectF &target);
    // The whole pixels a picture at target covers, its fractional edges
    // rounded: the size the stream scales its frames to.
    static QRect shownPixels(const QRectF &target);
    // The plain view shows the whole frame in the picture's rectangle: the
    // stream scales it down to that size. The lens views take parts of the
    // frame of its own size, and a picture larger than the stream is scaled
    // up in the paint (scaled up by the stream, the frames would cost its
    // conversion more than the paint saves).
    void askShownSize(const QRectF &target);
};
