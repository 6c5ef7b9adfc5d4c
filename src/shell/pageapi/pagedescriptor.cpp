/*
 * Builds one descriptor per id, each holding its own copy of make and the mode looked up at
 * registration.
 */
#include "shell/pageapi/pagedescriptor.h"

#include "dm/pagetable.h"

void registerModePages(const PageRegistrar &registrar, std::initializer_list<FunctionWidget> ids,
                       const std::function<QWidget *(int mode)> &make)
{
    for (FunctionWidget id : ids) {
        const PageFacts *facts = PageTable::find(id);
        // An id without a table row gets -1.
        const int mode = facts ? facts->mode : -1;
        PageDescriptor descriptor;
        descriptor.id = id;
        descriptor.create = [make, mode] { return make(mode); };
        registrar(std::move(descriptor));
    }
}
