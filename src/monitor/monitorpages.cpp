#include "monitor/monitorpages.h"

#include "monitor/integratedmonitoringmainwin.h"
#include "shell/pageapi/pagelinks.h"

void registerMonitorPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionIntegratedMonitoring;
    page.create = [] { return new IntegratedMonitoringMainWin; };
    page.link = [](BaseWidget *widget, PageLinks *links) {
        auto *monitor = static_cast<IntegratedMonitoringMainWin *>(widget);
        // The video pop-up's download lands in the download window; the
        // device tree's configuration entry opens the device's page.
        QObject::connect(monitor, &IntegratedMonitoringMainWin::download, links, &PageLinks::downloadSpan);
        QObject::connect(monitor, &IntegratedMonitoringMainWin::clickDevConfig, links, &PageLinks::clickDevConfig);
    };
    registrar(std::move(page));
}
