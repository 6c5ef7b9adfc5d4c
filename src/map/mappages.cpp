#include "map/mappages.h"

#include "map/gismapwidget.h"

void registerMapPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionElectronicMap;
    page.create = [] { return new GisMapWidget; };
    registrar(std::move(page));
}
