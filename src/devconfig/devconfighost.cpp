#include "devconfig/devconfighost.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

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

DevConfigTabPage *createTabPage(const DevConfigTab &tab, QWidget *parent)
{
    DevConfigTabPage *page = tab.factory ? tab.factory(parent) : nullptr;
    if (!page) {
        // No area provides the page in this build: say so rather than show a
        // blank tab (the host offers no apply for it).
        page = new DevConfigTabPage(parent);
        auto *layout = new QVBoxLayout(page);
        auto *why = new QLabel(AppLanguageTr::translate("TK_DevConfigPageNotBuilt"), page);
        why->setObjectName(QStringLiteral("labelPageUnavailable"));
        why->setWordWrap(true);
        why->setAlignment(Qt::AlignCenter);
        layout->addWidget(why);
    }
    page->setObjectName(tab.pageName);
    return page;
}

} // namespace devconfigregistry

namespace devconfig {

bool onRecorder(const DevConfigTabContext &context)
{
    return context.device && DeviceTypes::isNVROrDVRDeviceType(context.device->get_device_type_id());
}

bool hasOwnAddress(const DevConfigTabContext &context)
{
    if (!context.device)
        return false;
    const int protocol = context.device->get_access_protocol();
    return (protocol == 0 || protocol == 3 || protocol == 9) && !onRecorder(context);
}

} // namespace devconfig
