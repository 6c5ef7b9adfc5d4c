/*
 * Keeps pointers to the form's controls in one struct, so that the widget's members reach them
 * through f. The widgets belong to their Qt parents, not to this struct, so destroying it deletes
 * none of them. The hash leads from a line edit to the label that explains its refusal.
 */
#pragma once

// The thermal parameter tab's form, shared by its files.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "message/thermalmessages.h"
#include <QtCore/QHash>
#include <QtGui/QColor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>
#include <cmath>

// No pointer has a default initialiser, so read one only after buildForm has assigned it.
struct ThermalParameterWidget::Form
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
    // MinTemperatureEdit and MaxTemperatureEdit hold the manual range of the dimming part;
    // TemperatureMinEdit and TemperatureMaxEdit hold the bounds of the section highlight. The
    // names are easily swapped.
    QLineEdit *MinTemperatureEdit, *MaxTemperatureEdit, *TempValueEdit, *TemperatureMinEdit, *TemperatureMaxEdit,
            *TempValueEdit2;
    QCheckBox *GreaterProminentBox, *SectionProminentBox, *LessProminentBox;
    // Under each checked field (the range's two share one), why Apply
    // refused it; hidden until then and again once the field is typed in.
    QHash<QLineEdit *, QLabel *> refusals;
};
