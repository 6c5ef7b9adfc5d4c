/*
 * Builds the single registry on first use; every caller shares it.
 */
#include "shell/pageapi/serviceregistry.h"

ServiceRegistry &ServiceRegistry::instance()
{
    static ServiceRegistry registry;
    return registry;
}
