#pragma once

// The door tab of the access-control settings page: the access devices on
// the left (door controllers with their doors, face panels), the settings of
// the chosen door on the right. A door is read group by group; Apply writes
// only the groups the operator changed, Copy to hands them to the copy
// dialog. Requests never wait: the buttons stay off until the answer.

#include "access/settings/doorconfiggroups.h"
#include "access/settings/doorcopy.h"

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/treenode.h"

#include <optional>

class DoorParamCopyDialog;
class FieldBinding;
class KeyBoardManageTipDialog;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class ScheduleTimeDialog;
class ZNSwitchControl;
class ZNToolBox;

class DoorParamWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DoorParamWidget(QWidget *parent = nullptr);
    ~DoorParamWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    ZNToolBox *toolBox() const { return m_toolBox; }
    const DoorConfigGroups &groups() const { return m_groups; }
    // A read or a write is on its way.
    bool isBusy() const { return m_busy; }
    // The set request of what the form shows (empty when no door is shown).
    TelvarSetAccessControlConfigsRequestMessage buildSetRequest() const;
    ScheduleTimeDialog *scheduleDialog() const { return m_scheduleDialog; }
    DoorParamCopyDialog *copyDialog() const { return m_copyDialog; }
    KeyBoardManageTipDialog *keyBoardTipDialog() const { return m_tipDialog; }

Q_SIGNALS:
    // After each read (ok: the door is shown) and each Apply's answer.
    void doorLoaded(bool ok);
    void applied(bool ok);

public Q_SLOTS:
    void slot_devTreeItemChanged(const NODE &node);

private:
    void buildForm();
    void buildBindings();
    void fillLists();
    void loadDoor();
    void showDoor(bool shown);
    void fillForm();
    void apply();
    void refresh();
    void copyTo();
    void editSchedule(bool exitSwitch);
    void setBusy(bool busy);
    void applyKeyboardRule();
    void selectFirstDoor();

    ZNToolBox *m_toolBox = nullptr;
    QWidget *m_content = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_doorSection = nullptr;
    QWidget *m_panelSection = nullptr;

    // Controller door.
    QLabel *m_nameTitle = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_relay = nullptr;
    QLineEdit *m_keepTime = nullptr;
    QCheckBox *m_outTimeEnable = nullptr;
    QLineEdit *m_outTimeLimit = nullptr;
    QCheckBox *m_outTimePrompt = nullptr;
    ZNSwitchControl *m_exitSwitch = nullptr;
    QCheckBox *m_normallyOpen = nullptr;
    QPushButton *m_exitSchedule = nullptr;
    QComboBox *m_readerFormat = nullptr;
    QComboBox *m_keyboardManage = nullptr;
    QLineEdit *m_keyboardPassword = nullptr;
    QPushButton *m_keyboardTip = nullptr;
    ZNSwitchControl *m_inKeyboard = nullptr;
    ZNSwitchControl *m_outKeyboard = nullptr;
    ZNSwitchControl *m_unregistered = nullptr;
    ZNSwitchControl *m_magnetic = nullptr;
    QLabel *m_magneticScheduleLabel = nullptr;
    QPushButton *m_magneticSchedule = nullptr;
    ZNSwitchControl *m_duress = nullptr;
    QLabel *m_duressTypeLabel = nullptr;
    QComboBox *m_duressType = nullptr;
    QLabel *m_duressPasswordLabel = nullptr;
    QLineEdit *m_duressPassword = nullptr;

    // Face panel.
    QLabel *m_panelName = nullptr;
    QComboBox *m_hostMode = nullptr;
    QComboBox *m_subCardMode = nullptr;
    QComboBox *m_lockType = nullptr;
    QSpinBox *m_overTimeAlarm = nullptr;
    QSpinBox *m_lockActionTime = nullptr;
    QSpinBox *m_lockOutTime = nullptr;
    QLineEdit *m_version = nullptr;

    QPushButton *m_copy = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_refresh = nullptr;

    // Captions by translation key, relabelled on a language change.
    QVector<QPair<QWidget *, const char *>> m_captions;

    // One binding per group: 5, 6, 7, 8, 9, 10, 11, 12 and 20.
    FieldBinding *m_bindName = nullptr;
    FieldBinding *m_bindRelay = nullptr;
    FieldBinding *m_bindOpen = nullptr;
    FieldBinding *m_bindExit = nullptr;
    FieldBinding *m_bindReader = nullptr;
    FieldBinding *m_bindUnregistered = nullptr;
    FieldBinding *m_bindMagnetic = nullptr;
    FieldBinding *m_bindDuress = nullptr;
    FieldBinding *m_bindPanel = nullptr;

    NODE m_node;
    std::optional<DoorRef> m_door;
    DoorConfigGroups m_groups;
    ScheduleTimeParam m_exitScheduleParam;
    ScheduleTimeParam m_magneticScheduleParam;
    bool m_busy = false;
    // Each read's number: the answer of a read a later click replaced is dropped.
    int m_loadSerial = 0;
    bool m_applying = false;
    bool m_firstSelected = false;

    ScheduleTimeDialog *m_scheduleDialog = nullptr;
    KeyBoardManageTipDialog *m_tipDialog = nullptr;
    DoorParamCopyDialog *m_copyDialog = nullptr;
};
