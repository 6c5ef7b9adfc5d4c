/*
 * Registers two pages by moving a descriptor for each into the registrar; the create lambdas build
 * a new widget when called, not at registration.
 */
#include "users/userspages.h"

#include "users/organizationwidget.h"
#include "users/userandrolemanager.h"

void registerUsersPages(const PageRegistrar &registrar)
{
    PageDescriptor users;
    users.id = FunctionUserManage;
    users.create = [] { return new UserAndRoleManager; };
    registrar(std::move(users));
    PageDescriptor organisations;
    organisations.id = FunctionOrganization;
    organisations.create = [] { return new OrganizationWidget; };
    registrar(std::move(organisations));
}
