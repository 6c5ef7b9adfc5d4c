#include "pages.h"

#include "devicepages.h"

// The one place where the program learns its pages: each area library offers
// `void register<Area>Pages()` (declared in its <area>pages.h), which calls
// PageRegistry::registerPage for the ids of its pages, and each area adds its
// one line here when its first page exists, e.g.
//     registerDevicePages();
void registerAllPages()
{
    const auto registry = [](int pageId, std::function<QWidget *()> factory) {
        PageRegistry::instance().registerPage(pageId, std::move(factory));
    };
    registerDevicePages(registry);
}
