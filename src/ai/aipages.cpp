#include "ai/aipages.h"

#include "ai/facemanagement.h"
#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/live/aipreview.h"
#include "ai/strategy/facestrategycameras.h"
#include "ai/strategy/licenseplatecomparison.h"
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

    // Until the strategy configuration page hosts them.
    PageDescriptor faceStrategies;
    faceStrategies.id = FunctionFaceStrategy;
    faceStrategies.create = [] { return new FaceStrategyCameras; };
    registrar(std::move(faceStrategies));
    PageDescriptor plateStrategies;
    plateStrategies.id = FunctionPlateStrategy;
    plateStrategies.create = [] { return new LicensePlateComparison; };
    registrar(std::move(plateStrategies));
}
