/*
 * Describes the electronic map page to the shell as functions that create it, hand it a request's
 * parameters and connect it to the shared links.
 */
#include "map/mappages.h"

#include "map/gismapwidget.h"
#include "map/kit/tree/gismaptreeview.h"
#include "shell/pageapi/maptreepage.h"
#include "shell/pageapi/pagelinks.h"
#include "shell/pageapi/serviceregistry.h"

void provideMapTreePage()
{
    ServiceRegistry::instance().provide<MapTreePage>([](QWidget *parent) -> QWidget * {
        return new GisMapTreeView(parent);
    });
}

void registerMapPages(const PageRegistrar &registrar)
{
    // The tree's factory goes in together with the page, so one call registers both.
    provideMapTreePage();
    PageDescriptor page;
    page.id = FunctionElectronicMap;
    page.create = [] { return new GisMapWidget; };
    // The unchecked casts here and in link hold because create makes a GisMapWidget.
    page.prepare = [](BaseWidget *widget, const PageRequest &request) {
        // The key's presence alone counts; its value is not read.
        if (request.params.contains(QStringLiteral("OpenMapByIntegratedMonitoring")))
            static_cast<GisMapWidget *>(widget)->setOpenByIntegratedMonitoring(true);
    };
    page.link = [](BaseWidget *widget, PageLinks *links) {
        // The video pop-up's download lands in the download window.
        QObject::connect(static_cast<GisMapWidget *>(widget), &GisMapWidget::download, links,
                         &PageLinks::downloadSpan);
    };
    registrar(std::move(page));
}
