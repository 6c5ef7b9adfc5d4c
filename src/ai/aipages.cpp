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
    // The pages built as they are, with no mode and no links.
    const struct
    {
        FunctionWidget id;
        QWidget *(*create)();
    } plainPages[] = {{FunctionFaceLibManage, []() -> QWidget * { return new FaceManagement; }},
                      {FunctionFaceSearch, []() -> QWidget * { return new AIFaceSearchWidget; }},
                      {FunctionCompareSearch, []() -> QWidget * { return new AICompareSearchWidget; }},
                      {FunctionPersonFielded, []() -> QWidget * { return new FormPersonFielded; }}};
    for (const auto &page : plainPages) {
        PageDescriptor plain;
        plain.id = page.id;
        plain.create = page.create;
        registrar(std::move(plain));
    }

    PageDescriptor live;
    live.id = FunctionFaceRecognition;
    live.create = [] { return new AIPreview; };
    live.link = [](BaseWidget *page, PageLinks *links) {
        auto *view = static_cast<AIPreview *>(page);
        QObject::connect(links, &PageLinks::fullScreen, view, &AIPreview::slot_fullScreen);
        QObject::connect(view, &AIPreview::clickDevConfig, links, &PageLinks::clickDevConfig);
    };
    registrar(std::move(live));

    // One class, four pages: each shows one tab.
    registerModePages(registrar, {FunctionFaceStrategy, FunctionPlateStrategy, FunctionTemperatureStrategy, FunctionAlarmMail},
                      [](int mode) {
                          auto *config = new AiStrategyConfig;
                          config->setShowMode(mode);
                          return config;
                      });
}
