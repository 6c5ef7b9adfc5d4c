#pragma once

// The alarm-clip and live player widget, as far as the layout page's
// preview needs it: one player window that shows which channel it was asked
// to play, live (play type 32) or a clip around a time (16). The video
// itself comes with the client library's players; until then the window
// names the channel and the stream it would play.

#include "clientlib/widgets/zndialog.h"

class QLabel;

class FormAlarmVideoWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit FormAlarmVideoWidget(QWidget *parent = nullptr);

    // mode 1: a frameless, window-modal tool window; 0: a frameless widget
    // to embed. playType 16 is a recorded clip, anything else live.
    void setShowType(int mode, int playType);
    // 0 the full control bar, 1 the reduced one; both make the play type 16.
    void setControlLayout(int layout);
    void setKeepPlaying(bool keep) { m_keepPlaying = keep; }
    void resetPlayState();
    bool playAlarmVideo(const int &playType, QString channelUid, QString time, QString title, const bool &wait);
    void stopPlay(bool close);

    int playType() const { return m_playType; }
    bool isPlaying() const { return m_playing; }
    QString playingChannelUid() const { return m_channelUid; }

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    // playerType 0 live, 1 recorded.
    void stopAllPlayerVideo(int playerType);
    void playWndVideo(int playType, int window, int streamId, QString channelUid, QString begin, QString end,
                      int p_nStreamId);

private:
    void showState();

    QLabel *m_title = nullptr;
    QLabel *m_player = nullptr;
    int m_mode = 0;
    int m_playType = 32;
    int m_controlLayout = 0;
    bool m_keepPlaying = false;
    bool m_playing = false;
    QString m_channelUid;
    QString m_titleText;
};
