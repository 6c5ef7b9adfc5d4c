#include "access/accesspages.h"

#include "access/accesscontrolconfig.h"
#include "access/accesscontrolconfigwidget.h"
#include "access/live/accesscontrollivewidget.h"
#include "access/search/accesscontrolsearchmainwidget.h"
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
    PageDescriptor live;
    live.id = FunctionAccessControlLive;
    live.create = [] { return new AccessControlLiveWidget; };
    registrar(std::move(live));
    PageDescriptor search;
    search.id = FunctionAccessControlSearch;
    search.create = [] { return new AccessControlSearchMainWidget; };
    registrar(std::move(search));
    // The access controller's page of the device configuration.
    ServiceRegistry::instance().provideNamed<DevConfigKindHost>(
            DevConfigKindHost::serviceName(4), [](QWidget *parent) { return new AccessControlConfigWidget(parent); });
}
