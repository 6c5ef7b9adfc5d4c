#include "plate/platepages.h"

#include "plate/personcarsearchwidget.h"

void registerPlatePages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionPersonCarSearch;
    page.create = [] { return new PersonCarSearchWidget; };
    registrar(std::move(page));
}
