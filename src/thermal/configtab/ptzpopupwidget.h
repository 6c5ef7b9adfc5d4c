#pragma once

// The small PTZ panel of the thermal tab, over the area video window: the
// direction ball, zoom, focus and north buttons, the speed and the presets
// of the channel's camera. The camera's ability is read through
// ClientRequest (the channel set last counts); commands and the presets of
// its ZNPTZCtrlManager go out through ClientRequest too, a failure shown as
// a tip. A child of the video window, placed and dragged inside it.

#include "clientlib/device/znptzctrlmanager.h"
#include "clientlib/widgets/zndialog.h"

#include <QtCore/QVector>

#include <utility>

class FormPTZBallWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TelvarChannel;
class TelvarResponseMessage;

class PTZPopupWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit PTZPopupWidget(QWidget *owner);
    ~PTZPopupWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutClose() override;

    void setChannel(TelvarChannel *channel);
    // The page's preset-mode flag: the preset row shows in preset mode when
    // the camera keeps presets (they are read either way).
    void setPresetMode(bool presetMode);
    // Places the pop-up at the owner's lower right corner.
    void placeInOwner();

    // What the pop-up holds (tests).
    const ZNPTZCtrlManager &control() const { return m_control; }
    int pendingStop() const { return m_pendingStop; }
    const QVector<std::pair<int, QString>> &presets() const { return m_presets; }
    bool controlsEnabled() const;

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void slot_controlDirection(const int &action);
    void slot_amplifier();
    void slot_shrink();
    void slot_perifocus();
    void slot_afocal();
    void slot_focus();
    void slot_north();
    void slot_ringPlus();
    void slot_ringReduce();
    void slot_allEndCommand();
    void slot_changeSlider(int value);
    void slot_changeLineEdit();
    void slot_reply();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    void send(int action, int stopCode);
    // The control as it stands now, and the camera's presets, without waiting.
    void sendControl();
    void askPresets();
    // Shows a missing answer or the refusal (failKey's text); true when the
    // request succeeded.
    bool answered(int code, const TelvarResponseMessage *response, const char *request, const char *failKey);
    void resendWithSpeed();
    void getPTZAbilityData(int directionControl, int preset, int speedMin, int speedMax);
    void setControlsEnabled(bool enabled);
    void fillChannel();

    QWidget *m_owner;
    ZNPTZCtrlManager m_control;
    int m_channelId = 0;
    // The ability read on its way (0: none).
    quint64 m_abilityTicket = 0;
    int m_pendingStop = -1;
    bool m_dragging = false;
    QPoint m_dragOffset;
    int m_directionControl = 0;
    int m_presetFlag = 0;
    bool m_presetMode = false;
    int m_speedMin = 0;
    int m_speedMax = 0;
    QVector<std::pair<int, QString>> m_presets;
    // The presets the camera gave no name: they are named by the program.
    QVector<int> m_unnamed;

    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    FormPTZBallWidget *m_ball = nullptr;
    QSlider *m_slider = nullptr;
    QLineEdit *m_speedEdit = nullptr;
    QVector<QPushButton *> m_buttons;
    QWidget *m_presetRow = nullptr;
    QLabel *m_presetLabel = nullptr;
    QComboBox *m_presetBox = nullptr;
    QPushButton *m_reply = nullptr;
};
