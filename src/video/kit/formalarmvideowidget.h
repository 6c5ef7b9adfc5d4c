#pragma once

// The clip player of the alarm and search pages and the map pages' video
// pop-up: one window of the client library's FormPlayer with a title row, a
// bar for recorded clips (progress over the 30 seconds around an alarm,
// play, pause, speeds, download with a stream choice, full screen) and a
// bar for live video (talk, full screen). It drives the player only through
// the signals below, connected to the player's requests of the same
// signature by initForm.
//
// As a map page's pop-up (setMapPopup, once, before the first play) the
// recording is the ten minutes that end at the time given, a selector in
// one bar switches between live and that recording, a camera the user may
// steer offers PTZ by the mouse on the picture (the player's sub-window
// kind 7), and hiding the pop-up, however it goes, cancels the wait, ends
// talk and stops its players.

#include "clientlib/video/playctrlparam.h"
#include "common/clipcontrols.h"
#include "shell/pageapi/alarmclipplayer.h"

#include "video/kit/clipwindow.h"
#include "video/kit/delayedstart.h"

#include <QtCore/QScopedPointer>

class DownloadStreamChoice;
class FormPlayer;
class MapPopupBar;
class VideoSubWin;
namespace Ui { class FormAlarmVideoWidget; }

class FormAlarmVideoWidget : public AlarmClipPlayer
{
    Q_OBJECT
public:
    static constexpr int kLive = 32;
    static constexpr int kPlayback = 16;
    // A map pop-up's recording: the ten minutes before the time given.
    static constexpr unsigned long kMapWindowSeconds = 600;

    explicit FormAlarmVideoWidget(QWidget *parent = nullptr);
    ~FormAlarmVideoWidget() override;

    // The map pages' pop-up (see above).
    void setMapPopup();
    bool isMapPopup() const { return m_mapPopup; }
    // The map pop-up's play: live (32) or the 600 s ending at time
    // ("yyyy-MM-dd hh:mm:ss"); wait puts 300 ms before the play request.
    // False, the pop-up closed, when no channel has the uid; a pop-up opened
    // while hidden starts on live.
    bool startVideo(const int &type, const QString &uid, const QString &time, const QString &title,
                    const bool &wait);
    void setIconStyleSheet(const QString &styleSheet);

    // Live (32) or the clip from 15 s before to 15 s after alarmTime (16);
    // false when the channel is unknown (the widget closes).
    bool playAlarmVideo(const int &playType, const QString &channelUid, const QString &alarmTime,
                        const QString &title, const bool &waitBeforePlay) override;
    void resetPlayState() override;
    void stopPlay(bool close);
    // windowMode 1 a pop-up, 0 embedded; which bar shows follows playType.
    void setShowType(int windowMode, int playType);
    // 0 the full clip bar, 1 the reduced one; both make the play type 16.
    void setControlLayout(int layout);
    void setKeepPlaying(bool keep);
    void setSmallMode() override;
    void playWndVideoDefaultStream(const int &wnd, const int &channelId, const int &playType,
                                   const QString &startTime, const QString &playTime,
                                   const QString &endTime) override;
    void setTitle(const QString &text) override;

    // State, for hosts and tests.
    int playType() const { return m_playType; }
    int playState() const { return m_playState; }
    int speedIndex() const { return m_speedIndex; }
    unsigned long windowStart() const { return m_clip.start(); }
    unsigned long windowEnd() const { return m_clip.end(); }
    QString channelUid() const { return m_channelUid; }
    bool keepPlaying() const { return m_keepPlaying; }
    bool isTalking() const { return m_talking; }
    bool isPtzUsed() const;
    FormPlayer *player() const;
    bool isPlaying() const;
    QString playingChannelUid() const { return isPlaying() ? m_channelUid : QString(); }
    // A play asked with its wait and not yet sent.
    bool isStartPending() const { return m_start.isPending(); }
    // A start a hide interrupted, for slot_play to take up again.
    bool isStartParked() const { return m_start.isParked(); }
    static constexpr int kStartDelayMs = 300;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override {}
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

public Q_SLOTS:
    void slot_close() override;
    void slot_play() override;
    // The player's reports of a steerable camera and of PTZ switched by it.
    void slot_ptzEnableStatus(const int &p_nWinID, const bool &p_bStatus);
    void slot_ptzUsedStatus(const int &p_nWinID, const bool &p_bStatus);

private Q_SLOTS:
    void slot_sendMousePos(const int &p_nY);
    void slot_playbackTime(const unsigned long &p_nTime, const unsigned long &p_nSystem);
    void slot_hideWnd();
    void slot_showWnd();
    void slot_refreshCtrlState(const int &p_nState);
    void slot_readFileFinish();
    void slot_happenError(const int &code);
    void ctrlTalkOpenSuccess(bool bTalk);
    void slot_fullScreen();
    void slot_download();
    void slot_pause();
    void slot_speedDown();
    void slot_speedUp();
    void slot_getTime(const float &p_dTime);
    void slot_showStreamTypeWidget();
    void on_pushButtonTalk_clicked();
    void slotTypeChanged(int type);

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    PlayerType playerKind() const;
    int configuredStream() const;
    ClipControls::Bar bar() const;
    void resetSpeed();
    void applyCtrlState(int state);
    void disableClipControls();
    void setSliderSeek(bool on);

    QScopedPointer<Ui::FormAlarmVideoWidget> ui;
    int m_windowMode = 1;
    int m_playType = 0;
    bool m_smallMode = false;
    bool m_keepPlaying = true;
    int m_playState = 1;
    int m_speedIndex = 3;
    ClipWindow m_clip;
    QString m_channelUid;
    VideoSubWin *m_talkWin = nullptr;
    bool m_talking = false;
    DownloadStreamChoice *m_downloadStream = nullptr;
    // The wait before a play request; stopping the player cancels it.
    // Hiding it parks the start: a host that hides its window for a while
    // (a panel over a map too low for it) resumes it with slot_play, which
    // waits again.
    DelayedStart m_start{kStartDelayMs};
    bool m_mapPopup = false;
    MapPopupBar *m_bar = nullptr;
};
