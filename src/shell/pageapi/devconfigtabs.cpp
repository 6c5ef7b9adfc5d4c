#include "shell/pageapi/devconfigtabs.h"

DevConfigKindHost::DevConfigKindHost(QWidget *parent) : BaseWidget(parent) {}

void DevConfigKindHost::setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &) {}

void DevConfigKindHost::treeItemDoubleClickedSlot(TelvarChannel *, Node) {}

void DevConfigKindHost::applyChangeSlot(bool) {}

void DevConfigKindHost::copyToClickedSlot(bool) {}

void DevConfigKindHost::slot_RestoreFactorySetting() {}

DevConfigTabPage::DevConfigTabPage(QWidget *parent) : BaseWidget(parent) {}

void DevConfigTabPage::updateConfigParm(TelvarChannel *) {}

void DevConfigTabPage::applyChange(int, int) {}

DevConfigTabPage::ApplyOutcome DevConfigTabPage::applyTo(int copyType, int deviceId)
{
    m_applyOutcome = ApplyOutcome::Written;
    applyChange(copyType, deviceId);
    return m_applyOutcome;
}
