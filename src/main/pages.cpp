#include "main/pages.h"

#include "device/devicepages.h"
#include "shell/tabs/pageregistry.h"

// The one place where the program learns its pages: each area library offers
// `register<Area>Pages(registrar)` (declared in its <area>pages.h), which
// hands the factories of its page ids to the registrar, and each area adds
// its one line here when its first page exists. The areas do not depend on
// the shell's registry itself.
void registerAllPages()
{
    const auto registry = [](int pageId, std::function<QWidget *()> factory) {
        PageRegistry::instance().registerPage(pageId, std::move(factory));
    };
    registerDevicePages(registry);
}
