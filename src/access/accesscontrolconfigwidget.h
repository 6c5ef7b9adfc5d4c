#pragma once

// The access controller's page of the device configuration (configuration
// kind 4): its system tab and its alarm tab. The controller the operator
// opens in the device tree is read tab by tab; Apply stays off until the
// shown tab was read for that controller, writes that tab, and is off
// again until the answer. The system tab's initialisation resets the
// controller and reads the system tab again.

#include "clientlib/widgets/treenode.h"
#include "shell/pageapi/devconfigtabs.h"

class AccessControlAlarmSettingWidget;
class AccessControlSystemParamWidget;
class ControllerTab;
class QTabWidget;

class AccessControlConfigWidget : public DevConfigKindHost
{
    Q_OBJECT
public:
    explicit AccessControlConfigWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    QTabWidget *tabWidget() const { return m_tabs; }
    AccessControlSystemParamWidget *systemTab() const { return m_system; }
    AccessControlAlarmSettingWidget *alarmTab() const { return m_alarm; }
    // The controller shown, -1 none.
    int deviceId() const { return m_deviceId; }

Q_SIGNALS:
    // After each reset's answer (ok: the controller took it).
    void resetFinished(bool ok);

public Q_SLOTS:
    void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node) override;
    void applyChangeSlot(bool checked) override;
    void tabChangeSlot(int index);
    void slotResetDevice();

private:
    ControllerTab *currentTab() const;
    void queryCurrentTab();

    QTabWidget *m_tabs = nullptr;
    AccessControlSystemParamWidget *m_system = nullptr;
    AccessControlAlarmSettingWidget *m_alarm = nullptr;
    int m_deviceId = -1;
    bool m_resetting = false;
};
