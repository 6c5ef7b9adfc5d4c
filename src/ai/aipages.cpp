#include "ai/aipages.h"

#include "ai/compare/aicomparesearchwidget.h"
#include "ai/facemanagement.h"
#include "ai/fielded/formpersonfielded.h"
#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/live/aipreview.h"
#include "ai/strategy/aistrategyconfig.h"
#include "shell/pageapi/pagelinks.h"

void registerAiPages(const PageRegistrar &registrar)
{
    PageDescriptor descriptor;
    descriptor.id = FunctionFaceLibManage;
    descriptor.create = [] { return new FaceManagement; };
    registrar(std::move(descriptor));

    PageDescriptor live;
    live.id = FunctionFaceRecognition;
    live.create = [] { return new AIPreview; };
    live.link = [](BaseWidget *page, PageLinks *links) {
        auto *view = static_cast<AIPreview *>(page);
        QObject::connect(links, &PageLinks::fullScreen, view, &AIPreview::slot_fullScreen);
        QObject::connect(view, &AIPreview::clickDevConfig, links, &PageLinks::clickDevConfig);
    };
    registrar(std::move(live));

    PageDescriptor search;
    search.id = FunctionFaceSearch;
    search.create = [] { return new AIFaceSearchWidget; };
    registrar(std::move(search));

    // One class, four pages: each shows one tab.
    const struct
    {
        FunctionWidget id;
        int mode;
    } strategyPages[] = {{FunctionFaceStrategy, 0}, {FunctionPlateStrategy, 1}, {FunctionTemperatureStrategy, 2},
                         {FunctionAlarmMail, 3}};
    for (const auto &page : strategyPages) {
        PageDescriptor strategies;
        strategies.id = page.id;
        const int mode = page.mode;
        strategies.create = [mode] {
            auto *config = new AiStrategyConfig;
            config->setShowMode(mode);
            return config;
        };
        registrar(std::move(strategies));
    }

    PageDescriptor compare;
    compare.id = FunctionCompareSearch;
    compare.create = [] { return new AICompareSearchWidget; };
    registrar(std::move(compare));

    PageDescriptor fielded;
    fielded.id = FunctionPersonFielded;
    fielded.create = [] { return new FormPersonFielded; };
    registrar(std::move(fielded));
}
