#pragma once

// The operation page of the live view's side tool box: PTZ directions, lens
// zoom and the PTZ speed of the selected window's camera, each held while
// its button is (released: controlDirection(Stop)). The player tells it
// which window is selected (slot_winSelected), whether that camera can turn
// (setPZTEnabled) and at which speeds, and whether it is a fish-eye or
// four-sensor camera, whose lens modes the panel's lens part offers
// (LensModePanel).

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

class LensModePanel;
class QAbstractButton;
class liveviewOperatorWinWidget;
class QLabel;
class QSlider;

class OperatorWidget : public BaseWidget
{
    Q_OBJECT
public:
    // Directions of controlDirection; 0 stops the movement.
    enum Direction { Stop = 0, Up, Down, Left, Right, UpLeft, UpRight, DownLeft, DownRight };

    explicit OperatorWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    // 1 live view: every control; 2 playback: recorded video cannot be
    // turned or zoomed, so the PTZ controls give way to a note saying so.
    void setCurrentDisplayMode(int mode);
    int currentDisplayMode() const { return m_displayMode; }

    bool isPtzEnabled() const { return m_ptzEnabled; }
    LensModePanel *lensPanel() const { return m_lens; }
    int ptzSpeed() const;

Q_SIGNALS:
    // The players take the panel this way; ours steer the camera themselves
    // (PlayerPtzControl), so nothing needs to travel and none is sent.
    void sendServer(liveviewOperatorWinWidget *panel);
    void signal_3dPtzEnable(int channelId, bool on);
    void sendFishEyeMountMode(int mode);
    void sendFishEyeDisplayMode(int mount, int display);
    void sendFourEyeMode(int mode);
    void sendFourEyeAutoCurise(bool on);
    void controlDirection(const int &direction);
    void setCruiseSpeedRank(const int rank);
    void setPTZSpeedRank(const int rank);
    void amplifier();
    void shrink();

public Q_SLOTS:
    // The player's selected window's channel (empty: none).
    void slot_winSelected(const QString &channelUid);
    void setPZTEnabled(const bool &enabled);
    void setPTZAndCruiseSpeed(const int ptzSpeed, const int cruiseSpeed);
    void setFishEyeShow(bool show);
    void setCurrentFishEyeMountMode(int mode);
    void setCurrentFishEyeDisplayMode(int mount, int display);
    void setPanoramaShow(bool show);
    void setCurrentFourEyeMode(int mode);
    void setAutoCurise(bool on);

private:
    QAbstractButton *addButton(const QString &objectName, const QString &text);

    QVector<QAbstractButton *> m_buttons;
    QSlider *m_speed = nullptr;
    QLabel *m_speedLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_playbackNote = nullptr;
    LensModePanel *m_lens = nullptr;
    QVector<QWidget *> m_ptzWidgets; // hidden in playback
    int m_displayMode = 1;
    bool m_ptzEnabled = false;
    QString m_channelUid;
    int m_cruiseSpeed = 0;
    int m_fishEyeMount = 0;
    int m_fishEyeDisplay = 0;
    int m_fourEyeMode = 0;
    bool m_autoCruise = false;
};
