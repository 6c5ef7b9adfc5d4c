#pragma once

// One video window of the client library's players. It plays one stream
// (live or recorded) through a GStreamer pipeline of its own that keeps the
// last frame, and paints that frame itself in paintEvent, so that overlays
// drawn by subclasses (paintOverlay) and screenshots see the picture.
//
// play(PlayCtrlParam) and stop(PlayCtrlParam) are signals: the owner of the
// window (FormPlayer or a VideoSubWinFactory) opens and closes the stream in
// answer, through startStream / stopStream.

#include "clientlib/video/playctrlparam.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QScopedPointer>
#include <QtGui/QImage>

class QPainter;

class VideoSubWin : public BaseWidget
{
    Q_OBJECT
public:
    // Play states reported by the window (getPlayStatus, playStatusChanged).
    enum PlayStatus
    {
        StatusError = 0,
        StatusStopped = 1,
        StatusStopping = 2,
        StatusPlaying = 3,
        StatusOpenFailed = 4,
        StatusOpening = 5,
        StatusPaused = 6,
        StatusStepping = 7, // paused on a frame stepped to
    };

    // Four-sensor pictures: all four (as they come), one sensor, or the
    // four side by side.
    enum FourEyeMode
    {
        FourEyeAll = 0,
        FourEyeSensor1 = 1,
        FourEyeSensor4 = 4,
        FourEyeRow = 5,
    };

    // Error codes of happenError: the stream could not be opened, broke off,
    // the server refused the play address, the channel is unknown, a
    // snapshot or recording could not be written.
    enum ErrorCode
    {
        ErrNone = 0,
        ErrOpen = -9001,
        ErrStream = -9002,
        ErrNoUrl = -9003,
        ErrNoChannel = -9004,
        ErrSnapshot = -9006,
        ErrRecord = -9007,
        ErrNoMicrophone = -9010, // talk: no sound input
        ErrTalk = -9011,         // talk: the endpoint could not be reached
        ErrFrames = -9012,       // a frame step could not be read
    };

    explicit VideoSubWin(QWidget *parent = nullptr);
    ~VideoSubWin() override;

    void setWinID(const int &id);
    int getWinID() const;
    void setChannelID(const int &channelId);
    int getChannelID() const;
    QString getChannelUid() const;
    int getStreamID() const;
    int getPlayType() const;
    PlayCtrlParam currentParam() const;

    void setPlayStatus(const int &status);
    int getPlayStatus() const;
    bool isPlaying() const;

    // Picture shown while no video plays: "unPlayed", "playing" or any text.
    void showNoVideoWidget(const QString &text);
    // The text shown while nothing plays ("unPlayed" and "playing" show none).
    QString noVideoText() const;
    void showErrorShowLabel(const int &code);
    void hideErrorShowLabel();
    // The failure the window shows, empty when none: a server's refusal in
    // words ("Play failed: no recording in the range"), a local one by its code.
    QString errorText() const;
    // What the window says over its picture area while it shows no frame:
    // the failure, "connecting", that its channel has no video (an alarm
    // host's input, a door: nothing is opened for it) or the host's text.
    QString stateText() const;
    // A channel whose kind gives no video was asked to play.
    bool showsNoVideo() const;
    // Off: frames still arrive but are not painted (the picture stays).
    void setDrawVideoFlag(bool draw);
    bool getDrawVideoFlag() const;
    // Off: the window stops repainting for new frames (a still picture).
    void setVidoeUIUpdateState(bool update);
    void playerRefresh(bool refresh, int channelId);

    // Talk (intercom) with the camera of the window's live channel, through
    // talk channel 1: on opens it (talkChanged(true) once open; a refusal
    // shows its reason and reports talkChanged(false)), off ends it. A
    // talk also ends with the stream, the window, or when its connection drops.
    void ctrlTalk(const int &channel, const bool &on);
    bool isTalking() const;
    // Frames of the camera's sound played, and of the operator's sent.
    quint64 talkFramesReceived() const;
    quint64 talkFramesSent() const;

    // Recorded play backwards (true) or forwards. A playing record reopens
    // where it stands; backwards it ends at the window's start
    // (readFileFinish), never going round.
    void setPlayDirection(bool reverse);
    bool isReverse() const;
    // Recorded play: one frame on (delta 1) or back (-1), read from the
    // record service; a playing record pauses first. Each frame shown
    // reports its time (playbackTime, frameStepped) and the status
    // StatusStepping; at the window's start or end the frame stays. False
    // when the window plays no record.
    bool stepFrame(int delta);
    // Milliseconds since the epoch of the record time shown, 0 unknown.
    qint64 currentPlayTimeMs() const;

    // The channel's media ability (TelvarMediaAbility bits), 0 for none.
    int mediaAbility() const;
    // Fish-eye channels: mount and display mode (FishEyeDewarp); a pair the
    // mount does not offer is refused.
    bool setFishEyeMode(int mount, int display);
    int fishEyeMount() const;
    int fishEyeDisplay() const;
    // Four-sensor channels (FourEyeMode); the tour shows the sensors in
    // turn, one every kFourEyeTourMs.
    void setFourEyeMode(int mode);
    int fourEyeMode() const;
    void setFourEyeCruise(bool on);
    bool fourEyeCruise() const;
    static constexpr int kFourEyeTourMs = 5000;
    // The size of the picture as shown: a lens mode's, else the video's.
    QSize shownSize() const;

    void setSelected(bool selected);
    bool isSelected() const;

    // Opens the stream a play request names; false when the user holds no
    // such channel (happenError then follows). The address is asked without
    // waiting (status StatusOpening meanwhile); a refusal shows as
    // StatusOpenFailed and happenError once the answer is in.
    bool startStream(const PlayCtrlParam &param);
    // Closes the stream and any local recording.
    void stopStream();
    // Moves a recorded stream to a time (seconds) inside [start, end].
    bool relocate(unsigned long time, unsigned long windowStart, unsigned long windowEnd);
    void pauseStream();
    void resumeStream();
    // 0 .. 6, 3 normal speed (1/8x .. 8x).
    void setSpeedIndex(int index);
    int getSpeedIndex() const;
    static double speedOfIndex(int index);
    // Loads the stream decoders' libraries on a worker, once per process, so
    // that the first window to open a stream does not load them on the GUI
    // thread (a few hundred milliseconds on a cold start). The program calls
    // it at start-up.
    static void loadDecodersInBackground();
    // Recorded time (seconds) shown now, 0 when unknown.
    unsigned long currentPlayTime() const;

    // Frames decoded since the stream opened.
    quint64 decodedFrameCount() const;
    // The last decoded frame (null image when none).
    QImage lastFrame() const;
    QSize videoSize() const;
    // The rectangle the frame is painted in, in widget coordinates.
    QRectF videoFrameRect() const;
    // Between widget and video (pixel) coordinates of the painted frame.
    QPointF widgetToVideo(const QPointF &widgetPoint) const;
    QPointF videoToWidget(const QPointF &videoPoint) const;
    QRectF videoToWidget(const QRectF &videoRect) const;

    // A still picture shown while the window plays no stream (the grid's
    // cells get theirs from their factory); a null image clears it.
    void showStillPicture(const QImage &picture);
    // Reports a play state as if the window's own stream had reached it
    // (the status hook runs, playStatusChanged is emitted).
    void reportPlayStatus(int status, int errorCode);

    // Writes the last frame as a picture; the path's suffix gives the format.
    // The picture and the recording below are the operator's own: 0600, in
    // the folders they need made 0700.
    bool snapshot(const QString &filePath);
    // Records the stream as it arrives (no re-encoding) into a Matroska file.
    bool startLocalRecord(const QString &filePath);
    void stopLocalRecord();
    bool isLocalRecording() const;
    QString localRecordPath() const;

Q_SIGNALS:
    void play(const PlayCtrlParam &param);
    void stop(const PlayCtrlParam &param);
    void happenError(const int &code);
    void playStatusChanged(int status, int errorCode);
    // Recorded time reached (seconds) and the local time of the report.
    void playbackTime(const unsigned long &time, const unsigned long &system);
    void readFileFinish();
    void frameArrived();
    void selectItem();
    void doubleClick();
    void talkChanged(bool on);
    // A frame step landed on the frame of this time (ms since the epoch).
    void frameStepped(qint64 timeMs, bool atStart, bool atEnd);
    // The fish-eye or four-eye mode changed (the four-eye tour moves on).
    void lensModeChanged();
    void localRecordFinished(const QString &filePath, bool ok);

public Q_SLOTS:
    void slot_signalDeviceInfoChanged(TelvarDevice device, TelvarOperatorType type);

protected:
    // Drawn in the same paint as the frame, after it: frameRect is where the
    // frame lies (empty when no frame is shown).
    virtual void paintOverlay(QPainter &painter, const QRectF &frameRect);
    // Hooks for subclasses; the base returns true for handled.
    virtual bool playStatusHook(int status, int errorCode);
    virtual void selectionHook(bool selected);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    QScopedPointer<Private> d;
    friend class Private;
};
