#include "devconfig/devconfigpages.h"

#include "devconfig/alarmhost/formotherconfigsetwidget.h"
#include "devconfig/analysis/intelligentanalysis.h"
#include "devconfig/detection/aimulitobjectdetectionparamwidget.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/facepanel/accesscontrolconditions.h"
#include "devconfig/facepanel/captureconfig.h"
#include "devconfig/facepanel/httpsubscribe.h"
#include "devconfig/facepanel/openingconditions.h"
#include "devconfig/facepanel/panelmachinesetting.h"
#include "devconfig/facepanel/systemparametersetting.h"
#include "devconfig/linkage/alarmlinkagemanage.h"
#include "devconfig/network/deviceipparametersettings.h"
#include "devconfig/recorder/ddnswidget.h"
#include "devconfig/recorder/formnvranddvrconfigsetwidget.h"
#include "devconfig/thermal/infraredthermalconfigwidget.h"
#include "devconfig/upgrade/deviceupgradedlg.h"
#include "dm/devicerecords.h"
#include "shell/pageapi/serviceregistry.h"
#include "shell/pageapi/pagelinks.h"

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

    // The area's own pages of the channel tab host, provided like those of
    // other areas so that the host names none of them.
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("DeviceIPParameterSettingsTabWidget"),
            [](QWidget *parent) { return new DeviceIPParameterSettings(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("intelligentAnalysisWidget"), [](QWidget *parent) { return new IntelligentAnalysis(parent); });
    // The detection tab, which the host reads and writes itself.
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("faceDetectionParamWidget"),
            [](QWidget *parent) { return new AIMulitObjectDetectionParamWidget(parent); });
    // The thermal tab of thermal cameras.
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("infraredThermalConfigWidget"),
            [](QWidget *parent) { return new InfraredThermalConfigWidget(parent); });
    // The face-panel terminals' tabs.
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("HttpSubscribeTabWidget"), [](QWidget *parent) { return new HttpSubscribe(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("OpeningConditionsTabWidget"), [](QWidget *parent) { return new OpeningConditions(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("SystemParameterSettingTabWidget"),
            [](QWidget *parent) { return new SystemParameterSetting(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("CaptureConfigTabWidget"), [](QWidget *parent) { return new CaptureConfig(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("PanelMachineSettingTabWidget"),
            [](QWidget *parent) { return new PanelMachineSetting(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(
            QStringLiteral("AccessControlConditionsTabWidget"),
            [](QWidget *parent) { return new AccessControlConditions(parent); });
    // Recorders (kind 1), and the DDNS form that the channel tab host's
    // DDNS tab shows as well.
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(1), [](QWidget *parent) { return new FormNvrAndDvrConfigSetWidget(parent); });
    ServiceRegistry::instance().provideNamed<DevConfigTabPage>(QStringLiteral("ddnswidget"),
                                                               [](QWidget *parent) { return new ddnsWidget(parent); });
    // The alarm hosts' page, configuration kind 2.
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(2), [](QWidget *parent) { return new FormOtherConfigSetWidget(parent); });
    // The device panel shows its upgrade button while a dialog is provided.
    ServiceRegistry::instance().provide<DeviceUpgradeDialog>([](QWidget *parent, const TelvarDevice &device) {
        auto *dialog = new DeviceUpgradeDlg(parent);
        dialog->setDevice(device);
        return static_cast<QWidget *>(dialog);
    });
}
