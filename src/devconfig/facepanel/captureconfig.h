#pragma once

// The capture settings tab of face-panel terminals of sub-type 13
// ("CaptureConfigTab"): target image, uploads, attendance records, attribute
// analysis, identification interval, ID-card reading and switches. The
// loaded record is the base of every write, so hidden rows and the member no
// form shows go back as they came; an interval the operator did not touch
// goes back in the milliseconds loaded, even beyond its slider; a log level
// the list lacks leaves the list's choice, which the write names. Also
// copied to other terminals.

#include "devconfig/facepanel/facepaneltab.h"

#include <memory>

class FacePanelSnapConfig;
class FieldBinding;
class QComboBox;
class QLineEdit;
class QSlider;
class TelvarChannel;

class CaptureConfig : public FacePanelTab
{
    Q_OBJECT
public:
    explicit CaptureConfig(QWidget *parent = nullptr);
    ~CaptureConfig() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void retranslateUi() override;

    // The record Apply would send.
    FacePanelSnapConfig formRecord() const;
    // The validator patterns of the three multiples (width, face height,
    // shoulder height).
    static QString widthPattern();
    static QString faceHeightPattern();
    static QString shoulderHeightPattern();

public Q_SLOTS:
    void slots_setwidgetSaveAttendanceRecordVisible(bool visible);
    void slots_setwidgetAttributeAnalysisVisible(bool visible);
    void slots_setTargetImageSizeEnabled(int index);
    void slots_setFixedPixelsEnabled(bool enabled);

protected:
    void initForm() override;

private:
    struct Interval
    {
        QSlider *slider = nullptr;
        QLineEdit *edit = nullptr;
        // The operator moved or typed it since the load.
        bool touched = false;
    };
    void buildForm();
    void addInterval(Interval &interval, int maximum);

    FieldBinding *m_binding = nullptr;
    QComboBox *m_range = nullptr;
    QComboBox *m_reader = nullptr;
    QComboBox *m_logType = nullptr;
    Interval m_attendance;
    Interval m_attribute;
    Interval m_identification;
    std::unique_ptr<FacePanelSnapConfig> m_loaded;
};
