#include "server/serverpages.h"

#include "server/servermanagewidget.h"

void registerServerPages(const PageRegistrar &registrar)
{
    // The two ids open the same page; the factory sets the id.
    for (FunctionWidget id : {FunctionServerManage, FunctionServerManage17}) {
        PageDescriptor page;
        page.id = id;
        page.create = [] { return new ServerManageWidget; };
        registrar(std::move(page));
    }
}
