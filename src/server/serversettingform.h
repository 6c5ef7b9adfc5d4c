#pragma once

// The server parameter tab's widgets as laid out in code: the four groups
// (base, save times, capture, filter) with their fields, sliders, help
// buttons and Apply buttons, named as the tab and its binding tables find
// them. The tab owns them (all are its children) and gives them their
// lists, validators and connections.

#include <utility>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QWidget;
class ZNSwitchControl;

struct ServerSettingForm
{
    ZNSwitchControl *synDevTime = nullptr;
    ZNSwitchControl *ssl = nullptr;
    ZNSwitchControl *snapRecognition = nullptr;
    ZNSwitchControl *maskRecognition = nullptr;
    ZNSwitchControl *noMaskAlarm = nullptr;
    QComboBox *serverLanguage = nullptr;
    QComboBox *temperatureType = nullptr;
    QComboBox *devRegisterProtocol = nullptr;
    QComboBox *logSaveDay = nullptr;
    QComboBox *bigPicSaveMode = nullptr;
    QComboBox *snapMode = nullptr;
    QComboBox *removeRepeat = nullptr;
    QComboBox *faceAlgoMode = nullptr;
    QLineEdit *dataSaveDay = nullptr;
    QLineEdit *overTempSaveTime = nullptr;
    QLineEdit *normalTempSaveTime = nullptr;
    QLineEdit *snapDesPath = nullptr;
    QLineEdit *snapDefault = nullptr;
    QSlider *vague = nullptr;
    QSlider *zhixindu = nullptr;
    QSlider *faceHeight = nullptr;
    QSlider *faceWidth = nullptr;
    QLineEdit *vagueEdit = nullptr;
    QLineEdit *zhixinduEdit = nullptr;
    QLineEdit *faceHeightEdit = nullptr;
    QLineEdit *faceWidthEdit = nullptr;
    QPushButton *tipsButton = nullptr;
    // Each group's Apply.
    QPushButton *baseApply = nullptr;
    QPushButton *saveTimeApply = nullptr;
    QPushButton *captureApply = nullptr;
    QPushButton *filterApply = nullptr;
    // Labels and buttons with the text key the tab gives them.
    std::vector<std::pair<QWidget *, const char *>> texts;
};

// Lays the widgets out on page, which must have no layout yet.
ServerSettingForm buildServerSettingForm(QWidget *page);
