#include "access/accesspages.h"

#include "access/accesscontrolconfig.h"

void registerAccessPages(const PageRegistrar &registrar)
{
    PageDescriptor config;
    config.id = FunctionAccessControlConfig;
    config.create = [] { return new AccessControlConfig; };
    registrar(std::move(config));
}
