#include "access/accesspages.h"

#include "access/accesscontrolconfig.h"
#include "access/accesscontrolconfigwidget.h"
#include "access/terminal/extfacemanage.h"

#include "shell/pageapi/serviceregistry.h"

void registerAccessPages(const PageRegistrar &registrar)
{
    PageDescriptor config;
    config.id = FunctionAccessControlConfig;
    config.create = [] { return new AccessControlConfig; };
    registrar(std::move(config));
    PageDescriptor terminals;
    terminals.id = FunctionWitnessEntranceGuard;
    terminals.create = [] { return new ExtFaceManage; };
    registrar(std::move(terminals));
    // The access controller's page of the device configuration.
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(4), [](QWidget *parent) { return new AccessControlConfigWidget(parent); });
}
