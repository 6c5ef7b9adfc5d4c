#include "plate/platepages.h"

#include "plate/lib/licenseplatelibmanage.h"
#include "plate/personcarsearchwidget.h"

void registerPlatePages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionPersonCarSearch;
    page.create = [] { return new PersonCarSearchWidget; };
    registrar(std::move(page));

    PageDescriptor libraries;
    libraries.id = FunctionPlateLibManage;
    libraries.create = [] { return new LicensePlateLibManage; };
    registrar(std::move(libraries));
}
