#include "ai/aipages.h"

#include "ai/facemanagement.h"
#include "ai/facesearch/aifacesearchwidget.h"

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
}
