#pragma once

// The playback control bar between the players and the record timeline:
// stop, play and pause, speed, backward play, frame steps on and back, jumps, the window layout, the
// span of the timeline, cutting records for download with the stream to
// download, and full screen. It only emits requests; the playback video area
// wires them to the players and the timeline.

#include "clientlib/playback/recordqueryinfo.h"

#include <QtCore/QVector>
#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class WindowCountButtons;

class widgetCtrlPlay : public QWidget
{
    Q_OBJECT
public:
    explicit widgetCtrlPlay(QWidget *parent = nullptr);

    // Resets the speed and the control states to "stopped".
    void initForm();
    void setFullScreenTip(bool fullScreen);
    // The layout buttons are hidden while the bar floats over a full-screen player.
    void showLayoutButton(const bool &show);
    WindowCountButtons *layoutButtons() const { return m_layoutBox; }
    // Forward play (true) or reverse play: the bar's backward-play button,
    // for every playback bar (the timeline follows it).
    static bool getNormalPlay();
    int speedIndex() const { return m_speedIndex; }
    int playState() const { return m_playState; }
    bool backPlayAllowed() const { return m_backPlayAllowed; }

public Q_SLOTS:
    void slot_restoreSpeed();
    // 1 stopped, 3 playing, 5 and 7 paused states, 8 playing after a step.
    void slot_refreshCtrlState(const int &state);
    void slot_resetState();
    void slotUpdateBackPlayState(bool state);

Q_SIGNALS:
    void selectedLayoutMode(int mode);
    void speedPlay(const int &speedIndex, const bool &all);
    void frameForward(const bool &all);
    void frameBackward(const bool &all);
    // The backward-play button: recorded video plays backwards (true) or forwards.
    void playDirection(const bool &reverse);
    void continuePlay(const bool &all);
    void pause(const bool &all);
    void restorePlay();
    void spantime(const unsigned long &seconds);
    void cutRecord();
    void clearhotvideo();
    void startDownload(const int &streamId);
    void locateTime(const long &seconds);
    void stop();
    void download(const QVector<RecordInfoBySegment> &request);
    void fullScreen();

protected:
    void changeEvent(QEvent *event) override;

private:
    QPushButton *addButton(const QString &objectName, const QString &glyph);
    void retranslateUi();
    void showSpeed();
    void setPlayControlsEnabled(bool enabled);
    void setReverse(bool reverse);

    QPushButton *m_stop = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_pause = nullptr;
    QPushButton *m_speedDown = nullptr;
    QPushButton *m_speedUp = nullptr;
    QPushButton *m_speedNormal = nullptr;
    QPushButton *m_frame = nullptr;
    QPushButton *m_frameBack = nullptr;
    QPushButton *m_backPlay = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_forward = nullptr;
    QComboBox *m_span = nullptr;
    WindowCountButtons *m_layoutBox = nullptr;
    QPushButton *m_cut = nullptr;
    QPushButton *m_clear = nullptr;
    QComboBox *m_stream = nullptr;
    QPushButton *m_download = nullptr;
    QPushButton *m_fullScreen = nullptr;
    int m_speedIndex = 3;
    int m_playState = 1;
    bool m_backPlayAllowed = true;
    bool m_fullScreenTip = false;
};
