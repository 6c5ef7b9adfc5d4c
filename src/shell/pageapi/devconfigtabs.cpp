#include "shell/pageapi/devconfigtabs.h"

#include "clientlib/widgets/treenode.h"

#include <QtCore/QDebug>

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

DevConfigTabs &DevConfigTabs::instance()
{
    static DevConfigTabs tabs;
    return tabs;
}

bool DevConfigTabs::add(DevConfigTab tab)
{
    const auto taken = m_tabs.find(tab.key);
    if (tab.key < 0 || tab.name.isEmpty() || (taken != m_tabs.end() && taken->second.name != tab.name)) {
        qWarning().noquote() << "DevConfigTabs: tab" << tab.name << "refused: key" << tab.key
                             << (taken != m_tabs.end() ? "is " + taken->second.name + "'s" : QString());
        return false;
    }
    for (auto it = m_tabs.begin(); it != m_tabs.end(); ++it) {
        if (it->second.name == tab.name) {
            m_tabs.erase(it);
            break;
        }
    }
    const int key = tab.key;
    m_tabs.emplace(key, std::move(tab));
    return true;
}

bool DevConfigTabs::providePage(const QString &pageName, DevConfigTabPage::Factory factory)
{
    for (auto &entry : m_tabs) {
        if (entry.second.pageName == pageName) {
            entry.second.factory = std::move(factory);
            return true;
        }
    }
    return false;
}

const DevConfigTab *DevConfigTabs::find(const QString &name) const
{
    for (const auto &entry : m_tabs) {
        if (entry.second.name == name)
            return &entry.second;
    }
    return nullptr;
}

std::vector<DevConfigTab> DevConfigTabs::tabs() const
{
    std::vector<DevConfigTab> all;
    all.reserve(m_tabs.size());
    for (const auto &entry : m_tabs)
        all.push_back(entry.second);
    return all;
}

// The slots take nodes by value: their moc code reads treenode.h here.
#include "moc_devconfigtabs.cpp"
