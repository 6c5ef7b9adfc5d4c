#include "plate/platepages.h"

#include "plate/aisearchwidget.h"
#include "plate/licenseplaterecognition.h"
#include "plate/lib/licenseplatelibmanage.h"
#include "plate/personcarsearchwidget.h"
#include "shell/pageapi/pagelinks.h"

void registerPlatePages(const PageRegistrar &registrar)
{
    PageDescriptor page;
    page.id = FunctionPersonCarSearch;
    page.create = [] { return new PersonCarSearchWidget; };
    registrar(std::move(page));

    PageDescriptor plates;
    plates.id = FunctionPlateSearch;
    plates.create = [] { return new AiSearchWidget; };
    plates.link = [](BaseWidget *page, PageLinks *links) {
        auto *search = static_cast<AiSearchWidget *>(page);
        QObject::connect(search, &AiSearchWidget::download, links, &PageLinks::downloadSpan);
        QObject::connect(search, &AiSearchWidget::lockscreen, links, &PageLinks::lockscreen);
    };
    registrar(std::move(plates));

    PageDescriptor recognition;
    recognition.id = FunctionPlateRecognition;
    recognition.create = [] { return new LicensePlateRecognition; };
    recognition.link = [](BaseWidget *page, PageLinks *links) {
        auto *view = static_cast<LicensePlateRecognition *>(page);
        QObject::connect(links, &PageLinks::fullScreen, view, &LicensePlateRecognition::fullScreen);
        QObject::connect(view, &LicensePlateRecognition::clickDevConfig, links, &PageLinks::clickDevConfig);
    };
    registrar(std::move(recognition));

    PageDescriptor libraries;
    libraries.id = FunctionPlateLibManage;
    libraries.create = [] { return new LicensePlateLibManage; };
    registrar(std::move(libraries));
}
