#pragma once

// A player of numbered video windows laid out by a layout mode. Requests
// come in as signals of the player itself (playWndVideo, locateTime,
// speedPlay, ...), so hosts connect their own signals of the same signature
// to them; the player answers with the report signals below.
//
// Layout modes and their window counts: 0 -> 1, 12 -> 2, 1 -> 4, 2 -> 6,
// 5 -> 9, 6 -> 16, 7 -> 32, 8 -> 64 (3 -> 6 and 4 -> 16 as the layout
// editor arranges them).

#include "clientlib/playback/recordlist.h"
#include "clientlib/video/playctrlparam.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/layout/znlayoutinfo.h"

#include <QtCore/QPair>
#include <QtCore/QScopedPointer>
#include <QtCore/QVector>

class QMenu;
class VideoSubWin;
class liveviewOperatorWinWidget;

class FormPlayer : public BaseWidget
{
    Q_OBJECT
public:
    // Control states of refreshCtrlState.
    enum CtrlState
    {
        CtrlStopped = 1,
        CtrlPlaying = 3,
        CtrlPaused = 5,     // paused: play enabled, download and speeds off
        CtrlSingleFrame = 7, // stepping frames: play enabled, speeds on
        CtrlResumed = 8,    // play resumed after a pause or frame steps, at the normal speed
    };
    // The speed index of the normal pace (speedPlay: 0 1/8x ... 3 1x ... 6 8x).
    static constexpr int kNormalSpeedIndex = 3;

    explicit FormPlayer(QWidget *parent = nullptr);
    ~FormPlayer() override;

    // The kind of the windows the player makes: 1 live, 2 playback, 8 the
    // single window of the clip players. Read when windows are made.
    int m_nSubWinKind = 1;

    static int windowCountOfMode(int mode);
    // The smallest layout mode that shows n windows.
    static int modeForWindowCount(int count);

    void setFunctionId(int id);
    int getFunctionId() const;
    // At most this many windows whatever the layout (1 for the clip players).
    void setMaxWndCount(const int &count);
    int getMaxWndCount() const;
    void setCurLayoutMode(int mode);
    // The layout mode in decimal, as the saved tab state keeps it.
    QString getCurLayoutMode() const override;
    int curLayoutMode() const;
    int getWndCount() const;

    VideoSubWin *getPlayVideoSubWin(int wndId) const;
    int getSelectedWndId() const;
    void setSelectedWnd(int wndId);
    // Seconds between two channels of a touring window, 0 when no tour runs.
    int tourInterval() const;
    // The channel a window of the layout holds: the one it plays, or the one
    // it was given before its records came; 0 for none.
    int channelOfWnd(int wndId) const;
    // Pairs of channel id and window number of the windows that play.
    QVector<QPair<int, int>> getCurrLayoutList() const override;

    bool getFullScrFlag() const;
    void setFullScrFlag(bool fullScreen);

    // Snapshot of the selected window into the picture folder (or path);
    // returns the file written, empty on failure.
    QString snapshotWnd(int wndId, const QString &filePath = QString());
    // Local recording of a window into the video folder (or path).
    QString startLocalRecord(int wndId, const QString &filePath = QString());
    void stopLocalRecord(int wndId);

    void releaseResource() override;

Q_SIGNALS:
    // Requests (connect a signal of the same signature, or call them).
    void playWndVideo(const int &wndId, const int &channelId, const int &playType, const QString &startTime,
                      const QString &playTime, const QString &endTime, const int p_nStreamId = 1);
    void locateTime(const int &wndId, const unsigned long &time, const unsigned long &windowStart,
                    const unsigned long &windowEnd);
    void speedPlay(const int &speedIndex, const bool &allWnd);
    void pause(const bool &allWnd);
    // Paused or frame-stepped windows play on; recorded ones at the normal speed.
    void continuePlay(const bool &allWnd);
    // Recorded windows: a frame on or back (pausing first).
    void frameForward(const bool &allWnd);
    void frameBackward(const bool &allWnd);
    // Recorded windows play backwards (true) or forwards from where they stand.
    void playDirection(const bool &reverse);
    void restorePlay();
    void stopAllPlayerVideo(const PlayerType &type);
    void stopAllPlayerVideo(const PlayerType &type, const bool &clearWnd, const bool &writeLog);
    void stop(const PlayCtrlParam &param);
    void snapshoot();
    void ctrlRecord();
    // Playback: channels of the timeline and their records.
    void addUsedChannel(const QVector<int> &channelIds);
    void deleteChannel(const QVector<int> &channelIds);
    void addRecordData(const unsigned long &time, const QVector<RecordList> &records);
    void queryError(const QString &errorText, const QString &channelUid);
    void updateCurTime(const bool &byOperator, const int &time);
    void mouseMoveTitle();
    // Operation panel requests. The PTZ ones steer the selected window's
    // camera (PlayerPtzControl). The lens modes apply to the selected
    // window's fish-eye or four-sensor channel; the player reports that
    // window's modes back (setFishEyeShow ... setAutoCurise) whenever the
    // selection or its channel changes.
    void sendFishEyeMountMode(int mode);
    void sendFishEyeDisplayMode(int mount, int display);
    void sendFourEyeMode(int mode);
    void sendFourEyeAutoCurise(bool on);
    void controlDirection(const int &direction);
    void setCruiseSpeedRank(const int rank);
    void setPTZSpeedRank(const int rank);
    void amplifier();
    void shrink();
    void signal_3dPtzEnable(int channelId, bool on);

    // Reports.
    void playbackTime(const unsigned long &time, const unsigned long &system);
    void refreshCtrlState(const int &state);
    void readFileFinish();
    void happenError(const int &code);
    void hideWnd();
    void showWnd();
    void sendMousePos(const int &y);
    void fullScreen();
    void lockscreen();
    void ctrlTalkOpenSuccess(bool on);
    void winSelected(const QString &channelUid);
    void close(const int &channelId);
    void closeAll();
    void resetSpeed();
    void layoutModeChanged(int mode);
    void snapshotSaved(const QString &filePath);
    void localRecordSaved(const QString &filePath, bool ok);
    void setPZTEnabled(const bool &enabled);
    // The same, with the window it concerns; sendPtzUsedStatus asks the
    // host to switch the window's mouse steering.
    void sendPtzEnableStatus(const int &wndId, const bool &enabled);
    void sendPtzUsedStatus(const int &wndId, const bool &used);
    void setPTZAndCruiseSpeed(const int ptzSpeed, const int cruiseSpeed);
    void setFishEyeShow(bool show);
    void setCurrentFishEyeMountMode(int mode);
    void setCurrentFishEyeDisplayMode(int mount, int display);
    void setPanoramaShow(bool show);
    void setCurrentFourEyeMode(int mode);
    void setAutoCurise(bool on);

public Q_SLOTS:
    void slot_setLayout(int mode);
    void slot_setFullScreen(bool fullScreen);
    void slot_setCurWndPos();
    void slot_fullScreen();
    void slot_browseRecord(const unsigned long &time);
    // Plays a saved layout; a window with several channels shows them in
    // turn every interval (seconds, or the layout's code 1..4: 5, 10, 30,
    // 60 s; 0 no tour).
    void slot_sendSelectedLayout(QVector<LayoutinfoStruct> channels, const int &layoutMode, const int &interval);
    void slot_receiveServer(liveviewOperatorWinWidget *panel);
    void slot_moveNavigatiomWidget();

protected:
    // Makes the window of a number; subclasses give their own window kinds.
    virtual VideoSubWin *createSubWin(int wndId);
    // Entries a subclass adds to a window's context menu, before Close; each
    // acts through its own triggered() connection.
    virtual void addWindowActions(QMenu &menu, VideoSubWin *window) { Q_UNUSED(menu) Q_UNUSED(window) }
    // First window to take a new channel: the selected one when free, else
    // the first free one, else the selected one.
    int pickWindowForPlay() const;
    bool playInWnd(int wndId, const PlayCtrlParam &param);
    void stopWnd(int wndId, bool report);

    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class Private;
    QScopedPointer<Private> d;
    friend class Private;
    // The record timeline's requests place channels in the windows.
    friend class PlayerRecordTimeline;
};
