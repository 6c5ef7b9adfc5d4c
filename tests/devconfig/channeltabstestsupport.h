#pragma once

// The channel tab host's tabs as the program registers them
// (registerDevconfigTabs), with the pages of the area's folders left out:
// each of those tabs stands in as a page that is not part of this version
// unless the test provides one (DevConfigTabs::providePage). The host's own
// tabs keep their pages.

#include "devconfig/devconfigpages.h"
#include "shell/pageapi/devconfigtabs.h"

namespace devconfigtest {

inline void registerTabsWithoutPages()
{
    DevConfigTabs &tabs = DevConfigTabs::instance();
    tabs.clear();
    registerDevconfigTabs();
    for (const DevConfigTab &tab : tabs.tabs()) {
        if (tab.factory)
            tabs.providePage(tab.pageName, nullptr);
    }
}

} // namespace devconfigtest
