/*
 * Registers the three people counting pages with the shell, each as a descriptor with an id and a
 * function that creates the page. Only the preview page also has a link function, which joins its
 * signals to the shell's.
 */
#include "peoplecount/peoplecountpages.h"

#include "peoplecount/peoplestatisticsareaconfig.h"
#include "peoplecount/preview/mainpreviewwidget.h"
#include "peoplecount/statistics/areapeoplestatistics.h"
#include "shell/pageapi/pagelinks.h"

void registerPeopleCountPages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionAreaPeopleConfig;
    page.create = [] { return new PeopleStatisticsAreaConfig; };
    registrar(std::move(page));

    // The shell hands a restored layout to BaseHelper before it opens the
    // page, which replays it once.
    PageDescriptor preview;
    preview.id = FunctionAreaPeoplePreview;
    preview.create = [] { return new MainPreviewWidget; };
    preview.link = [](BaseWidget *page, PageLinks *links) {
        // The cast is unchecked; it holds because create in the same descriptor makes a
        // MainPreviewWidget. Change both together.
        auto *view = static_cast<MainPreviewWidget *>(page);
        QObject::connect(links, &PageLinks::fullScreen, view, &MainPreviewWidget::fullScreen);
        QObject::connect(view, &MainPreviewWidget::clickDevConfig, links, &PageLinks::clickDevConfig);
    };
    registrar(std::move(preview));

    PageDescriptor statistics;
    statistics.id = FunctionAreaPeopleStatistics;
    statistics.create = [] { return new AreaPeopleStatistics; };
    registrar(std::move(statistics));
}
