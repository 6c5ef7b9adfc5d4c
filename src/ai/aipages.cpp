#include "ai/aipages.h"

#include "ai/aipersonmanage.h"

void registerAiPages(const PageRegistrar &registrar)
{
    // The person library page stands for the face management page until
    // that page exists to host it.
    PageDescriptor descriptor;
    descriptor.id = FunctionFaceLibManage;
    descriptor.create = [] { return new AIPersonManage; };
    registrar(std::move(descriptor));
}
