#pragma once

// The video pop-up of a map page: one camera in one player window, live
// first; its selector switches to the recording of the ten minutes before
// the switch (seek bar, pause, continue, seven speeds, download of the
// window with a choice of stream, full screen). Live offers talk and, for a
// camera the user may steer, PTZ by the mouse on the picture (a press
// toward a direction turns it until the release, the wheel zooms).
//
// Each map page makes one, hidden, and reuses it for every camera. The
// player is driven only through the signals below; its reports come back to
// the slots. The players stop whenever the pop-up hides, and the wait
// before a play request runs on a timer that a close cancels.

#include "clientlib/video/playctrlparam.h"
#include "common/clipcontrols.h"
#include "clientlib/widgets/zndialog.h"

#include <QtCore/QTimer>

#include <functional>

class CustomSlider;
class FormPlayer;
class GisMapLiveVideoSubWin;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class MapAlarmVideoWidget : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kLive = 32;
    static constexpr int kPlayback = 16;
    // The recording shown: the ten minutes before the switch.
    static constexpr unsigned long kWindowSeconds = 600;
    static constexpr int kStartDelayMs = 300;

    explicit MapAlarmVideoWidget(QWidget *parent = nullptr);
    ~MapAlarmVideoWidget() override;

    // Live (32) or the 600 s ending at time ("yyyy-MM-dd hh:mm:ss"); wait
    // puts 300 ms before the play request. False, the pop-up closed, when
    // no channel has the uid.
    bool startVideo(const int &type, const QString &uid, const QString &time, const QString &title, const bool &wait);
    void setIconStyleSheet(const QString &styleSheet);

    // State, for hosts and tests.
    int playType() const { return m_nPlayType; }
    int playState() const { return m_nPlayState; }
    int speedIndex() const { return m_nSpeedIndex; }
    unsigned long windowStart() const { return m_nBeginTime; }
    unsigned long windowEnd() const { return m_nEndTime; }
    QString channelUid() const { return m_strUid; }
    bool isPtzUsed() const { return m_bPtzUsed; }
    bool isTalking() const { return m_bTalking; }
    bool isStartPending() const { return m_startDelay.isActive(); }
    FormPlayer *player() const { return m_player; }

    void retranslateUi() override;
    void initForm() override;
    void shortcutClose() override;

Q_SIGNALS:
    void fullScreen(bool on);
    void pause(const bool &on);
    void speedPlay(const int &index, const bool &on);
    void continuePlay(const bool &on);
    void playWndVideo(const int &wnd, const int &channelId, const int &playType, const QString &startTime,
                      const QString &playTime, const QString &endTime, const int p_nStreamId = 1);
    void stopAllPlayerVideo(const PlayerType &type);
    void locateTime(const int &wnd, const unsigned long &time, const unsigned long &windowStart,
                    const unsigned long &windowEnd);
    // The window's recording: channel uid, start, end, stream (1 main, 2 secondary).
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();

public Q_SLOTS:
    void slot_sendMousePos(const int &p_nY);
    void slot_playbackTime(const unsigned long &p_nTime, const unsigned long &p_nSystem);
    void slot_getTime(const float &p_dTime);
    void slot_hideWnd();
    void slot_showWnd();
    void slot_refreshCtrlState(const int &p_nState);
    void slot_readFileFinish();
    void slot_happenError(const int &code);
    void ctrlTalkOpenSuccess(bool bTalk);
    void slot_ptzEnableStatus(const int &p_nWinID, const bool &p_bStatus);
    void slot_ptzUsedStatus(const int &p_nWinID, const bool &p_bStatus);

private Q_SLOTS:
    void slot_close();
    void slot_download();
    void slot_pause();
    void slot_play();
    void slot_fullScreen();
    void slot_speedDown();
    void slot_speedUp();
    void slotTypeChanged(int index);
    void on_pushButtonTalk_clicked();
    void on_pushButtonPtz_clicked();
    void slot_showStreamTypeWidget();
    void slot_toMainstream();
    void slot_toSecondarystream();

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    GisMapLiveVideoSubWin *subWin() const;
    PlayerType playerKind() const;
    void connectPlayer();
    void setControlsForType(int type);
    void resetPlayState();
    void resetSpeed();
    void resetPtz();
    void setSliderEnabled(bool on);
    void stopPlayers();
    ClipControls::Bar bar() const;

    QWidget *m_title = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_titleText = nullptr;
    QPushButton *m_close = nullptr;
    FormPlayer *m_player = nullptr;
    QWidget *m_ctrl = nullptr;
    CustomSlider *m_slider = nullptr;
    QComboBox *m_type = nullptr;
    QPushButton *m_talk = nullptr;
    QPushButton *m_ptz = nullptr;
    QPushButton *m_playButton = nullptr;
    QPushButton *m_pauseButton = nullptr;
    QPushButton *m_speedDown = nullptr;
    QLabel *m_speed = nullptr;
    QPushButton *m_speedUp = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_stream = nullptr;
    QPushButton *m_fullScreen = nullptr;
    QLabel *m_currTime = nullptr;
    QLabel *m_slash = nullptr;
    QLabel *m_totalTime = nullptr;
    QPushButton *m_liveFullScreen = nullptr;
    QRadioButton *m_mainStream = nullptr;
    QRadioButton *m_secondaryStream = nullptr;

    QString m_strUid;
    int m_nPlayType = 0;
    int m_nPlayState = 1;
    int m_nSpeedIndex = 3;
    unsigned long m_nLocateSysTime = 0;
    unsigned long m_nCurTime = 0;
    unsigned long m_nBeginTime = 0;
    unsigned long m_nEndTime = 0;
    bool m_bFirstTime = true;
    bool m_bReadFinish = false;
    bool m_bTalking = false;
    bool m_bPtzUsed = false;
    int m_nStreamType = 1;
    // The play request waiting out its 300 ms.
    QTimer m_startDelay;
    std::function<void()> m_pendingStart;
};
