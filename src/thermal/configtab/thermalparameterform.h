#pragma once

#include <QtCore/QHash>

class FieldBinding;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The thermal parameter tab's form, built in code: the base section's rows,
// the advanced panel's, and a refusal line under each checked field. The
// widgets are the host's children, named as the tab's bindings and tests
// find them.
struct ThermalParameterForm
{
    QCheckBox *enableCheckBox;
    QFrame *line;
    QLabel *TemperatureUintText, *AmbientTemperatureText, *IntraTemperatureText, *ConrrectionFactorText,
            *TemperatureDisplayModeText, *WordColorText, *TemperatureMeasureText, *MeasureModeText,
            *RegionAlarmIntervalText, *TempRangeText;
    QComboBox *TemperatureUintBox, *TemperatureDisplayModeBox, *WordColorComboBox, *TempratureMeasureBox,
            *MeasureModeBox, *TempRangeComboBox;
    QLineEdit *AmbientTemperatureEdit, *IntraTemperatureEdit, *ConrrectionFactorEdit, *RegionAlarmIntervalEdit;
    QCheckBox *WordBorderBox, *CustomWordColorBox, *DisplayAlarmBox;
    QPushButton *AdvancePushButton;
    QWidget *widget_Advance;
    QLabel *DimmingModeText, *TempRange1Text, *rangeDash, *TempValueText, *ColorText, *TemperatureMinText,
            *TemperatureMaxText, *ColorText2, *TempValueText2, *ColorText3, *RawDataUploadIntervalText,
            *MixStreamModeText;
    QComboBox *DimmingModeBox, *ColorBox, *ColorBox2, *ColorBox3, *RawDataUploadIntervalBox, *MixStreamModeBox;
    QWidget *widget_TempRange1;
    QLineEdit *MinTemperatureEdit, *MaxTemperatureEdit, *TempValueEdit, *TemperatureMinEdit, *TemperatureMaxEdit,
            *TempValueEdit2;
    QCheckBox *GreaterProminentBox, *SectionProminentBox, *LessProminentBox;
    // Under each checked field (the range's two share one), why Apply
    // refused it; hidden until then and again once the field is typed in.
    QHash<QLineEdit *, QLabel *> refusals;

    // Lays the form out on host.
    void build(QWidget *host);
    // The form's fields bound to the base parameter record, owned by host.
    static FieldBinding *bindBaseParam(QWidget *host);
};
