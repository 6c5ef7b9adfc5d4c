#pragma once

// The door tab of the access-control settings page: the access devices on
// the left (door controllers with their doors, face panels), the settings of
// the chosen door on the right. A door is read group by group; Apply writes
// only the groups the operator changed, Copy to hands them to the copy
// dialog. Requests never wait: the buttons stay off until the answer.

#include "access/settings/doorconfiggroups.h"
#include "access/settings/doorcopy.h"
#include "access/settings/doorparamform.h"

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/treenode.h"

#include <optional>

class DoorParamCopyDialog;
class FieldBinding;
class KeyBoardManageTipDialog;
class ScheduleTimeDialog;

class DoorParamWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DoorParamWidget(QWidget *parent = nullptr);
    ~DoorParamWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    ZNToolBox *toolBox() const { return f.toolBox; }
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

    DoorParamForm f;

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
