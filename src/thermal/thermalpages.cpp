/*
 * Describes the thermal pages to the registrar, each with a create lambda, so a widget is built
 * when that lambda runs and not here. The screening page adds two hooks: one stamps the request's
 * instance on the widget, the other connects it with the shell's links in both directions.
 */
#include "thermal/thermalpages.h"

#include "thermal/configtab/infraredthermalconfigwidget.h"
#include "thermal/formsnapshotretrieval.h"
#include "thermal/formthermalsnappolicy.h"
#include "thermal/healthrecordswidget.h"
#include "thermal/screening/epidemicpreview.h"
#include "thermal/thermalhistorytemperaturewidget.h"
#include "shell/pageapi/pagelinks.h"

void registerThermalPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionThermalHistory;
    page.create = [] { return new ThermalHistoryTemperatureWidget; };
    // The descriptor is moved from here, so each page below fills a fresh one.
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
    // The instance is the page's window: its configuration and saved layout
    // (and, one more, its strategies).
    screening.prepare = [](BaseWidget *page, const PageRequest &request) {
        // Set by string, so a changed spelling still compiles but sets a different property.
        page->setProperty("priviewWinId", request.instance);
    };
    screening.link = [](BaseWidget *page, PageLinks *links) {
        // Unchecked cast, valid because create above returns an EpidemicPreview; change the two
        // together.
        auto *view = static_cast<EpidemicPreview *>(page);
        // UniqueConnection keeps a repeated link of the same pair from running the slot twice per
        // signal; it does not work with lambdas.
        QObject::connect(links, &PageLinks::fullScreen, view, &EpidemicPreview::slot_fullScreen,
                         Qt::UniqueConnection);
        QObject::connect(view, &EpidemicPreview::clickDevConfig, links, &PageLinks::clickDevConfig,
                         Qt::UniqueConnection);
    };
    registrar(std::move(screening));

    // The thermal tab of the device configuration's channel tab host.
    registerThermalTab(DevConfigTabs::instance());
}
