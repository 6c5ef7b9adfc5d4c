#include "thermal/thermalpages.h"

#include "thermal/configtab/infraredthermalconfigwidget.h"
#include "thermal/formsnapshotretrieval.h"
#include "thermal/formthermalsnappolicy.h"
#include "thermal/healthrecordswidget.h"
#include "thermal/screening/epidemicpreview.h"
#include "thermal/thermalhistorytemperaturewidget.h"

void registerThermalPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionThermalHistory;
    page.create = [] { return new ThermalHistoryTemperatureWidget; };
    registrar(std::move(page));

    PageDescriptor policy;
    policy.id = FunctionThermalSnapPolicy;
    policy.create = [] { return new FormThermalSnapPolicy; };
    registrar(std::move(policy));

    PageDescriptor health;
    health.id = FunctionHealthArchive;
    health.create = [] { return new HealthRecordsWidget; };
    registrar(std::move(health));

    PageDescriptor snapshots;
    snapshots.id = FunctionThermalSnapSearch;
    snapshots.create = [] { return new FormSnapshotRetrieval; };
    registrar(std::move(snapshots));

    PageDescriptor screening;
    screening.id = FunctionTempScreening;
    screening.create = [] { return new EpidemicPreview; };
    registrar(std::move(screening));

    // The thermal tab of the device configuration's channel tab host.
    registerThermalTab(DevConfigTabs::instance());
}
