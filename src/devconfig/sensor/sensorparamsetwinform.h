/*
 * Holds the pointers through which the sensor page reaches its widgets; no camera value is kept
 * here. The same names appear as strings in the rows that tableRows() in sensortables.cpp returns,
 * where each row pairs a widget with a field of the settings record. The compiler checks the
 * members but not those strings, so a rename has to be made in both places.
 */
#pragma once

// The sensor page's form: every widget by its object name, built in code.

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QSlider;
class QWidget;
class ZNSwitchControl;

// The pointers have no initial values, so setupUi() must run before anything reads them.
class Ui_SensorParamSetWin
{
public:
    void setupUi(QWidget *page);
    // Empties the keyed texts; the page's own retranslateUi sets them.
    void retranslateUi(QWidget *page);

    // Top bar.
    QWidget *widget;
    QComboBox *SensorModeCombox;
    QComboBox *SchemeComboBox;
    QPushButton *SchemeSwitch;
    // Parameter area.
    QWidget *widgetSensorParam;
    QListWidget *listWidget;
    QScrollArea *scrollArea;
    QWidget *scrollAreaWidgetContents;
    QFrame *lines[11];

    QWidget *TimeSwitchWidget;
    QLabel *TimeSwitchText;
    QCheckBox *TimeUse;
    QLabel *StartTimeText, *label, *EndTimeText, *label_2;
    // The hour lists are bound by plain index, while the minute lists go through minutes(): index
    // 3 stands for minute 30.
    QComboBox *StartHour, *StartMinute, *EndHour, *EndMinute;

    QWidget *ImageWidget;
    QLabel *ImageTitle, *BrightnessText, *SharpnessText, *SaturationText, *ContrastText;
    QSlider *BrightnessSlider, *SharpnessSlider, *SaturationSlider, *ContrastSlider;
    QLineEdit *BrightnessValue, *SharpnessValue, *SaturationValue, *ContrastValue;

    QWidget *SceneWidget;
    QLabel *SceneTitle, *SceneText, *MirrorText, *CorridorInfo;
    QComboBox *SceneComboBox, *MirrorComboBox;
    QCheckBox *AisleModeEnable;

    QWidget *PseudoColorWidget;
    QLabel *PseudoColorText, *PseudoColorModeText, *TempShowText, *CorridorInfo_2;
    QComboBox *PseudoColorModeComboBox;
    ZNSwitchControl *TempShowSwitch;

    QWidget *FFCWidget;
    QLabel *FFCTitle, *ControlText, *FFCIntervalTimeText, *FFCIntervalTempText, *CorrectionText;
    QComboBox *ControlComboBox;
    QSlider *FFCIntervalTimeSlider, *FFCIntervalTempSlider;
    // The flat-field table ties these edits to their sliders with FieldBuddy::Shows, which no
    // other table uses.
    QLineEdit *FFCIntervalTimeValue, *FFCIntervalTempValue;
    QPushButton *CorrectionShutterPushButton, *CorrectionBackgroundPushButton;

    QWidget *ExposureWidget;
    QLabel *ExposureTitle, *ExposureText, *MererText, *ShutterText, *GainText, *IrisText, *IrisSpeedText;
    // Metering code 4 sits at index 2 of MererComboBox, so index and code differ there.
    QComboBox *ExposureComboBox, *MererComboBox, *ShutterComboBox, *IrisComboBox;
    QSlider *GainSlider, *IrisSpeedSlider;
    QLineEdit *GainValue, *IrisSpeedValue;

    QWidget *WhiteBalanceWidget;
    QLabel *WhiteBalanceTitle, *WBModeText, *RedGainText, *BlueGainText;
    QComboBox *WBModeComboBox;
    QSlider *RedGainSlider, *BlueGainSlider;
    QLineEdit *RedGainValue, *BlueGainValue;

    QWidget *DayNightWidget;
    QLabel *DayNightTitle, *DNSetText, *TransiDNText, *TransiNDText, *DelayText, *DNTimeText, *DNPunctuation,
            *NDTimeText, *NDPunctuation, *StrengthText;
    QComboBox *DNSetComboBox, *DNTimeHour, *DNTimeMinute, *NDTimeHour, *NDTimeMinute, *IRLEDComboBox;
    QSlider *TransiDNSlider, *TransiNDSlider, *DelaySlider, *StrengthSlider;
    QLineEdit *TransiDNValue, *TransiNDValue, *DelayValue, *StrengthValue;
    // Its record field is written as 0 or 2, not 0 or 1.
    QCheckBox *IRLedCheckBox;

    QWidget *NoiseReductionWidget;
    QLabel *NoiseReductionTitle, *TwoDMaxStrengthText, *TwoDManStrengthText, *ThreeDMaxStrengthText,
            *ThreeDManStrengthText;
    QCheckBox *TwoDCheckBox, *ThreeDCheckBox;
    QComboBox *TwoDComboBox, *ThreeDComboBox;
    QSlider *TwoDMaxStrengthSlider, *TwoDManStrengthSlider, *ThreeDMaxStrengthSlider, *ThreeDManStrengthSlider;
    QLineEdit *TwoDMaxStrengthValue, *TwoDManStrengthValue, *ThreeDMaxStrengthValue, *ThreeDManStrengthValue;

    QWidget *ImageEnhanceWidget;
    QLabel *ImageEnhanceTitle;
    QCheckBox *WDRCheckBox, *HLCCheckBox, *BLCCheckBox, *DeFogCheckBox, *AntiCheckBox;
    QSlider *WDRSlider, *HLCSlider, *BLCSlider, *DeFogSlider;
    QLineEdit *WDRValue, *HLCValue, *BLCValue, *DeFogValue;

    QWidget *ZoomFocusingWidget;
    QLabel *ZoomFocusingTitle;
    // No table in sensortables.cpp names a widget of this group, so a table-driven read or write
    // passes it by.
    QCheckBox *DNAutoFpcusEnable;
    QPushButton *ZoomOut, *ZoomIn, *NearFocus, *FarFocus, *AutoFocusOne, *Init;
};
