#include "devconfig/devconfigpages.h"

#include "devconfig/analysis/intelligentanalysis.h"
#include "devconfig/detection/aimulitobjectdetectionparamwidget.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "devconfig/linkage/alarmlinkagemanage.h"
#include "devconfig/network/deviceipparametersettings.h"
#include "devconfig/recorder/ddnswidget.h"
#include "devconfig/recorder/formnvranddvrconfigsetwidget.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/upgrade/deviceupgradedlg.h"
#include "dm/devicerecords.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/pageapi/pagelinks.h"

void registerDevconfigTabs()
{
    // Each folder registers the tabs it provides; other areas' tabs come from
    // their register<Area>Pages (the thermal tab: registerThermalPages).
    DevConfigTabs &tabs = DevConfigTabs::instance();
    FormConfigSetWidget::registerOwnTabs(tabs);
    registerDdnsTab(tabs);
    registerDeviceIpTab(tabs);
    registerFaceDetectionTab(tabs);
    registerAnalysisTab(tabs);
    registerFacePanelTabs(tabs);
}

void registerDevconfigPages(const PageRegistrar &registrar)
{
    PageDescriptor config;
    config.id = FunctionDeviceConfig;
    config.create = [] { return new DevConfigWidget; };
    config.link = [](BaseWidget *page, PageLinks *links) {
        auto *widget = static_cast<DevConfigWidget *>(page);
        QObject::connect(links, &PageLinks::windowMoved, widget, &DevConfigWidget::moveTransparentRect);
    };
    registrar(std::move(config));

    PageDescriptor linkage;
    linkage.id = FunctionAlarmLinkage;
    linkage.create = [] { return new AlarmLinkageManage; };
    registrar(std::move(linkage));

    registerDevconfigTabs();
    // Recorders, configuration kind 1.
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(1), [](QWidget *parent) { return new FormNvrAndDvrConfigSetWidget(parent); });
    // The device panel shows its upgrade button while a dialog is provided.
    ServiceRegistry::instance().provide<DeviceUpgradeDialog>([](QWidget *parent, const TelvarDevice &device) {
        auto *dialog = new DeviceUpgradeDlg(parent);
        dialog->setDevice(device);
        return static_cast<QWidget *>(dialog);
    });
}
