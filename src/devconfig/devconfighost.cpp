#include "devconfig/devconfighost.h"

#include "shell/pageapi/serviceregistry.h"

namespace devconfigregistry {

QWidget *createUpgradeDialog(QWidget *parent, const TelvarDevice &device)
{
    return ServiceRegistry::instance().make<DeviceUpgradeDialog>(parent, device);
}

bool hasUpgradeDialog()
{
    return ServiceRegistry::instance().provides<DeviceUpgradeDialog>();
}

DevConfigKindHost *createKindHost(int kind, const QString &objectName, QWidget *parent)
{
    DevConfigKindHost *host =
            ServiceRegistry::instance().makeNamed<DevConfigKindHost>(DevConfigKindHost::serviceName(kind), parent);
    if (!host)
        host = new DevConfigKindHost(parent);
    host->setObjectName(objectName);
    return host;
}

DevConfigTabPage *createTabPage(const QString &objectName, QWidget *parent)
{
    DevConfigTabPage *page = ServiceRegistry::instance().makeNamed<DevConfigTabPage>(objectName, parent);
    if (!page)
        page = new DevConfigTabPage(parent);
    page->setObjectName(objectName);
    return page;
}

} // namespace devconfigregistry
