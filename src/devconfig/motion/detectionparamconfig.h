#pragma once

// The motion-detection tab's panel: on or off, sensitivity (1 to 10), the
// alarm interval, the armed week schedule (edited in a popup) and a button
// that clears the detection area drawn on the host's motion window.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/scheduletimewidget.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TelvarGetVideoMotionResponseMessage;

class DetectionParamConfig : public BaseWidget
{
    Q_OBJECT
public:
    explicit DetectionParamConfig(QWidget *parent = nullptr);
    ~DetectionParamConfig() override;

    void showMotionParam(const TelvarGetVideoMotionResponseMessage &param);
    void setMotionSchedule(const ScheduleTimeParam &schedule);
    // The popup's current schedule while it exists, else the stored one.
    void getMotionSchedule(ScheduleTimeParam &schedule) const;
    bool isMotionEnabled() const;
    int currentAlarmInterval() const;
    int currentSensitivity() const;
    ScheduleTimeWidget *schedulePopup() const { return m_popup; }

    void retranslateUi() override;

Q_SIGNALS:
    void signal_ClearArea(bool checked);

public Q_SLOTS:
    void scheduleTimeSlot(bool checked);
    void slot_SaveTime(ScheduleTimeParam param);
    void sensitivitySliderChangeSlot(int value);
    void slot_SensitivityTextEdit();

protected:
    void initForm() override;

private:
    ScheduleTimeWidget *m_popup = nullptr;
    ScheduleTimeParam m_schedule;
    QCheckBox *m_using = nullptr;
    QLabel *m_intervalLabel = nullptr;
    QLineEdit *m_interval = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_sensitivityLabel = nullptr;
    QSlider *m_slider = nullptr;
    QLineEdit *m_sensitivity = nullptr;
    QPushButton *m_clear = nullptr;
    QPushButton *m_schedule_button = nullptr;
    QFrame *m_lines[2] = {nullptr, nullptr};
};
