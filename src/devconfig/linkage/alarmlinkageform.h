#pragma once

// The alarm-linkage page's widgets as laid out in code: the strategy list
// with its switches on the left, the chosen strategy's title, switch, name
// and three step tabs on the right. The page owns them (all are its
// children) and gives them their texts, styles and connections.

class LinkageEventWidget;
class NVRScheduleTime;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QWidget;
class TriggerConditionWidget;
class ZNSwitchControl;

struct AlarmLinkageForm
{
    QWidget *config = nullptr;  //< The right side, hidden until a row is chosen.
    QListWidget *list = nullptr;
    QLabel *title = nullptr;
    QLabel *listTitle = nullptr;
    QLabel *useLabel = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
    ZNSwitchControl *enable = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *saveName = nullptr;
    QPushButton *allOn = nullptr;
    QPushButton *allOff = nullptr;
    QPushButton *last = nullptr;
    QPushButton *next = nullptr;
    QTabWidget *tabs = nullptr;
    TriggerConditionWidget *trigger = nullptr;
    LinkageEventWidget *actions = nullptr;
    NVRScheduleTime *schedule = nullptr;
};

// Lays the page's widgets out on page, which must have no layout yet.
AlarmLinkageForm buildAlarmLinkageForm(QWidget *page);
