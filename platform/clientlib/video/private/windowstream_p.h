#pragma once

// The stream of one video window (VideoSubWin): the play request it plays,
// the address asked of the server for it, a pipeline per address (or, for
// the grid, one still pipeline kept between opens), the frames counted,
// and for a recorded play its record clock (speed, pause, backwards),
// single frames and end. The window keeps what it shows of it (status,
// failure, texts) and hears of it through the callbacks, which run on the
// window's thread.

#include "clientlib/video/playctrlparam.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>

class FramePipeline;
class FrameSteps;
class QTimer;
class QWidget;
class StillPipeline;

class WindowStream
{
public:
    struct Callbacks
    {
        std::function<void(int status, int error)> status;
        // The stream failed with this code (VideoSubWin::ErrorCode or the
        // server's); the stream is already let go.
        std::function<void(int code)> failed;
        // The pipeline broke off or could not be opened, in its own words.
        std::function<void(const QString &message)> broken;
        // The first frame of the open address came (its status
        // StatusPlaying follows).
        std::function<void()> firstFrame;
        // One or more frames arrived.
        std::function<void()> frame;
        // The record time reached (seconds).
        std::function<void(unsigned long time)> time;
        // A recorded play reached its end (or backwards its start).
        std::function<void()> finished;
        std::function<void(qint64 timeMs, bool atStart, bool atEnd)> stepped;
        std::function<void(const QString &why)> stepFailed;
    };

    // owner parents the stream's pipelines and timers and receives the
    // server's answers.
    WindowStream(QWidget *owner, Callbacks callbacks);
    ~WindowStream();

    const PlayCtrlParam &param() const { return m_param; }
    // The request that opens the stream again where it stands: a recorded
    // play from the record time reached.
    PlayCtrlParam paramHere() const;
    // The address open now, empty when none.
    const QString &address() const { return m_url; }
    bool hadFrame() const { return m_gotFrame; }
    bool isPaused() const { return m_paused; }
    bool isFinished() const { return m_finished; }
    bool isReverse() const { return m_reverse; }
    int speedIndex() const { return m_speedIndex; }
    quint64 frameCount() const { return m_frames; }

    // Lets the open stream go and takes param at the normal speed; the time
    // a recorded play starts from (seconds, its window's end backwards when
    // param names no place inside it), 0 live.
    unsigned long prepare(const PlayCtrlParam &param);
    // Drops an address still being asked for; returns the number of the
    // next ask, which ask() takes.
    quint64 nextAsk();
    // Asks the server for the prepared request's address without waiting
    // and opens it from `from` when it comes, unless another ask or a stop
    // came first.
    void ask(quint64 number, unsigned long from);
    // Closes the stream and drops an address under way.
    void stop();
    // The pipeline's part of a failure: the report and the player stop.
    void halt();
    // Frees the pipelines at once (the window goes).
    void close();

    bool relocate(unsigned long time, unsigned long windowStart, unsigned long windowEnd);
    void pause();
    void resume();
    void setSpeedIndex(int index);
    // stopped: the window shows no play now.
    void setReverse(bool reverse, bool stopped);
    bool stepFrame(int delta);

    // Milliseconds since the epoch of the record time shown, 0 unknown.
    qint64 playTimeMs() const;
    unsigned long playTime() const;

    // In the frame callback: no other window of the thread hears of a frame
    // in this round, so the window may repaint at once.
    bool aloneInRound() const;
    // A picture to paint: a frame, a single frame stepped to or a still.
    bool hasPicture() const;
    // Calls show with the picture to paint: the frame stepped to, else the
    // last frame as handed over, else the still picture.
    void withPicture(const std::function<void(const QImage &view)> &show) const;
    // The stream's own size of the last frame (empty without a player).
    QSize playerFrameSize() const;
    // The size the player scales its frames to (empty: its own).
    void setShownSize(const QSize &size);
    // The last frame at the stream's own size, or the still picture.
    QImage image() const;
    QSize videoSize() const;
    void setStill(const QImage &picture);

private:
    bool stillMode() const { return m_param.nFlags & PlayCtrlParam::FlagGrid; }
    void ensureTimer();
    // Each opened address gets a pipeline of its own. The old one goes
    // once control is back in the event loop, since this may run inside one
    // of its callbacks; it calls nothing back meanwhile.
    void releasePlayer();
    void makePlayer();
    qint64 playedNowMs() const;
    void onFrame();
    void reportTime();
    void onEnd();
    void fail(int code);
    // A new address from its beginning: the record clock at base, nothing played.
    void restartClock(const QString &newUrl, unsigned long base);
    // Opens url from the beginning of the stream; the record clock starts
    // at base when the first frame arrives.
    void open(const QString &newUrl, unsigned long base);
    void openStill(const QString &newUrl, unsigned long base);
    // The address of the request from a record time, asked and waited for.
    QString askUrl(unsigned long from, int speed, int *code, const QString &reason = QString());
    // Reopens a recorded play at `at` through askUrl, or fails.
    void reopenAt(unsigned long at, int speed, const QString &reason = QString());
    void ensureSteps();

    QWidget *m_owner;
    Callbacks m_callbacks;
    PlayCtrlParam m_param;
    QString m_url;
    // Counts the opens asked for: an address that comes back after a stop or
    // another open is dropped.
    quint64 m_asked = 0;
    int m_speedIndex = 3;
    FramePipeline *m_player = nullptr;
    quint64 m_frames = 0;
    quint64 m_counted = 0; // of the player's frames, those added to m_frames
    bool m_gotFrame = false;
    // Recorded play: the time window and the clock of the record time.
    unsigned long m_windowStart = 0;
    unsigned long m_windowEnd = 0;
    unsigned long m_playBase = 0; // record time at the first frame of the open stream
    QElapsedTimer m_running;      // since the first frame, or since resumed
    qint64 m_playedMs = 0;        // played before the last pause
    bool m_paused = false;
    bool m_finished = false;
    QTimer *m_report = nullptr;
    // Recorded play backwards; where its single frames are read; the frame
    // stepped to (ms since the epoch, 0 when not stepping) and its picture.
    bool m_reverse = false;
    QString m_frameUrl;
    FrameSteps *m_steps = nullptr;
    qint64 m_stepMs = 0;
    QImage m_stepPicture;
    QImage m_still;
    // The grid's stream (FlagGrid): one picture per open, from a pipeline
    // kept between opens instead of a player per address.
    StillPipeline *m_stills = nullptr;
};
