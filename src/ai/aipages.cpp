#include "ai/aipages.h"

#include "ai/facemanagement.h"

void registerAiPages(const PageRegistrar &registrar)
{
    PageDescriptor descriptor;
    descriptor.id = FunctionFaceLibManage;
    descriptor.create = [] { return new FaceManagement; };
    registrar(std::move(descriptor));
}
