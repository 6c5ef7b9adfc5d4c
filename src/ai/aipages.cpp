#include "ai/aipages.h"

#include "ai/compare/aicomparesearchwidget.h"
#include "ai/facemanagement.h"
#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/strategy/facestrategycameras.h"
#include "ai/strategy/licenseplatecomparison.h"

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

    PageDescriptor compare;
    compare.id = FunctionCompareSearch;
    compare.create = [] { return new AICompareSearchWidget; };
    registrar(std::move(compare));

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
