#pragma once

#include <QtCore/QPair>
#include <QtCore/QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;
class ZNSwitchControl;
class ZNToolBox;

// The door tab's form, built in code: the door tree beside the
// controller-door and face-panel sections with their fields, and the tab's
// buttons. The widgets are the host's children, named as the tab's bindings
// and tests find them.
struct DoorParamForm
{
    // Lays the form out on host once.
    void build(QWidget *host);

    ZNToolBox *toolBox = nullptr;
    QWidget *content = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *doorSection = nullptr;
    QWidget *panelSection = nullptr;

    // Controller door.
    QLabel *nameTitle = nullptr;
    QLineEdit *name = nullptr;
    QComboBox *relay = nullptr;
    QLineEdit *keepTime = nullptr;
    QCheckBox *outTimeEnable = nullptr;
    QLineEdit *outTimeLimit = nullptr;
    QCheckBox *outTimePrompt = nullptr;
    ZNSwitchControl *exitSwitch = nullptr;
    QCheckBox *normallyOpen = nullptr;
    QPushButton *exitSchedule = nullptr;
    QComboBox *readerFormat = nullptr;
    QComboBox *keyboardManage = nullptr;
    QLineEdit *keyboardPassword = nullptr;
    QPushButton *keyboardTip = nullptr;
    ZNSwitchControl *inKeyboard = nullptr;
    ZNSwitchControl *outKeyboard = nullptr;
    ZNSwitchControl *unregistered = nullptr;
    ZNSwitchControl *magnetic = nullptr;
    QLabel *magneticScheduleLabel = nullptr;
    QPushButton *magneticSchedule = nullptr;
    ZNSwitchControl *duress = nullptr;
    QLabel *duressTypeLabel = nullptr;
    QComboBox *duressType = nullptr;
    QLabel *duressPasswordLabel = nullptr;
    QLineEdit *duressPassword = nullptr;

    // Face panel.
    QLabel *panelName = nullptr;
    QComboBox *hostMode = nullptr;
    QComboBox *subCardMode = nullptr;
    QComboBox *lockType = nullptr;
    QSpinBox *overTimeAlarm = nullptr;
    QSpinBox *lockActionTime = nullptr;
    QSpinBox *lockOutTime = nullptr;
    QLineEdit *version = nullptr;

    QPushButton *copy = nullptr;
    QPushButton *apply = nullptr;
    QPushButton *refresh = nullptr;

    // Captions by translation key, relabelled on a language change.
    QVector<QPair<QWidget *, const char *>> captions;
};
