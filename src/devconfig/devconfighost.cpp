#include "devconfig/devconfighost.h"

#include <QtCore/QHash>
#include <QtCore/QMap>

DevConfigKindHost::DevConfigKindHost(QWidget *parent) : BaseWidget(parent) {}

void DevConfigKindHost::setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &) {}

void DevConfigKindHost::treeItemDoubleClickedSlot(TelvarChannel *, Node) {}

void DevConfigKindHost::applyChangeSlot(bool) {}

void DevConfigKindHost::copyToClickedSlot(bool) {}

void DevConfigKindHost::slot_RestoreFactorySetting() {}

DevConfigTabPage::DevConfigTabPage(QWidget *parent) : BaseWidget(parent) {}

void DevConfigTabPage::updateConfigParm(TelvarChannel *) {}

void DevConfigTabPage::applyChange(int, int) {}

namespace devconfigregistry {

namespace {

// GUI thread only, filled at start-up by the areas.
QMap<int, KindHostFactory> &kindHosts()
{
    static QMap<int, KindHostFactory> hosts;
    return hosts;
}

QHash<QString, TabPageFactory> &tabPages()
{
    static QHash<QString, TabPageFactory> pages;
    return pages;
}

UpgradeDialogFactory &upgradeDialog()
{
    static UpgradeDialogFactory factory;
    return factory;
}

} // namespace

void registerUpgradeDialog(UpgradeDialogFactory factory)
{
    upgradeDialog() = std::move(factory);
}

QWidget *createUpgradeDialog(QWidget *parent, const TelvarDevice &device)
{
    return upgradeDialog() ? upgradeDialog()(parent, device) : nullptr;
}

bool hasUpgradeDialog()
{
    return bool(upgradeDialog());
}

void registerKindHost(int kind, KindHostFactory factory)
{
    kindHosts().insert(kind, std::move(factory));
}

void registerTabPage(const QString &objectName, TabPageFactory factory)
{
    tabPages().insert(objectName, std::move(factory));
}

DevConfigKindHost *createKindHost(int kind, const QString &objectName, QWidget *parent)
{
    const KindHostFactory factory = kindHosts().value(kind);
    DevConfigKindHost *host = factory ? factory(parent) : nullptr;
    if (!host)
        host = new DevConfigKindHost(parent);
    host->setObjectName(objectName);
    return host;
}

DevConfigTabPage *createTabPage(const QString &objectName, QWidget *parent)
{
    const TabPageFactory factory = tabPages().value(objectName);
    DevConfigTabPage *page = factory ? factory(parent) : nullptr;
    if (!page)
        page = new DevConfigTabPage(parent);
    page->setObjectName(objectName);
    return page;
}

} // namespace devconfigregistry
