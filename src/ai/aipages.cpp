#include "ai/aipages.h"

#include "ai/compare/aicomparesearchwidget.h"
#include "ai/facemanagement.h"
#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/strategy/aistrategyconfig.h"

void registerAiPages(const PageRegistrar &registrar)
{
    PageDescriptor descriptor;
    descriptor.id = FunctionFaceLibManage;
    descriptor.create = [] { return new FaceManagement; };
    registrar(std::move(descriptor));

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
}
