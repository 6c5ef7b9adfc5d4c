// The entry of the areas' module (see main/areamodule.h), run on the GUI
// thread once the module is loaded.

#include "clientlib/video/videosubwin.h"
#include "main/areamodule.h"
#include "main/pages.h"

extern "C" Q_DECL_EXPORT void kelvaneRegisterAreas(const PageRegistrar *registrar)
{
    static_assert(std::is_same<decltype(&kelvaneRegisterAreas), AreaModule::Entry>::value,
                  "the entry's type is AreaModule::Entry");
    registerAllPages(*registrar);
    // The stream decoders' libraries load from now on, on a worker.
    VideoSubWin::loadDecodersInBackground();
}
