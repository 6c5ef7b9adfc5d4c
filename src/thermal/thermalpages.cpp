#include "thermal/thermalpages.h"

#include "thermal/thermalhistorytemperaturewidget.h"

void registerThermalPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionThermalHistory;
    page.create = [] { return new ThermalHistoryTemperatureWidget; };
    registrar(std::move(page));
}
