#pragma once

// The lens part of the operation panel: the fish-eye's mount (ceiling, wall,
// desk) and display (original, half and full panorama, four PTZ views), and
// the four-sensor camera's modes (all four, one sensor, the four in a row)
// with its tour. The player says which apply to the selected window
// (setFishEyeShow, setPanoramaShow) and which modes it shows; the rest is
// disabled. A choice is sent as a request; the panel shows it once the
// player reports it back.

#include <QtWidgets/QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;

class LensModePanel : public QWidget
{
    Q_OBJECT
public:
    explicit LensModePanel(QWidget *parent = nullptr);

    void retranslateUi();
    bool fishEyeShown() const { return m_fishEye; }
    bool fourEyeShown() const { return m_fourEye; }

Q_SIGNALS:
    void sendFishEyeMountMode(int mode);
    void sendFishEyeDisplayMode(int mount, int display);
    void sendFourEyeMode(int mode);
    void sendFourEyeAutoCurise(bool on);

public Q_SLOTS:
    void setFishEyeShow(bool show);
    void setCurrentFishEyeMountMode(int mode);
    void setCurrentFishEyeDisplayMode(int mount, int display);
    void setPanoramaShow(bool show);
    void setCurrentFourEyeMode(int mode);
    void setAutoCurise(bool on);

private:
    QAbstractButton *addModeButton(QButtonGroup *group, int id, const QString &objectName);
    void updateEnabled();

    QLabel *m_fishEyeLabel = nullptr;
    QComboBox *m_mount = nullptr;
    QButtonGroup *m_display = nullptr;
    QLabel *m_fourEyeLabel = nullptr;
    QButtonGroup *m_fourEyeModes = nullptr;
    QCheckBox *m_cruise = nullptr;
    bool m_fishEye = false;
    bool m_fourEye = false;
};
