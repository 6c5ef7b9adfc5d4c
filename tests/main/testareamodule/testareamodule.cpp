// A stand-in for the areas' module that tst_areamodule loads: its entry
// registers the alarm search page and takes nothing from its host.

#include "shell/pageapi/pagedescriptor.h"

extern "C" Q_DECL_EXPORT void kelvaneRegisterAreas(const PageRegistrar *registrar)
{
    PageDescriptor descriptor;
    descriptor.id = FunctionAlarmSearch;
    (*registrar)(descriptor);
}
