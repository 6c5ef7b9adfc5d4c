#pragma once

// The channel tab host's tabs as the program registers them (the area's,
// registerDevconfigTabs, and the thermal area's), with the tabs' pages left out:
// each of those tabs stands in as a page that is not part of this version
// unless the test provides one (DevConfigTabs::providePage). The host's own
// tabs keep their pages.

#include "devconfig/devconfigpages.h"
#include "thermal/configtab/infraredthermalconfigwidget.h"
#include "shell/pageapi/devconfigtabs.h"

namespace devconfigtest {

inline void registerTabsWithoutPages()
{
    DevConfigTabs &tabs = DevConfigTabs::instance();
    tabs.clear();
    registerDevconfigTabs();
    registerThermalTab(tabs);
    for (const DevConfigTab &tab : tabs.tabs()) {
        if (tab.factory)
            tabs.providePage(tab.pageName, nullptr);
    }
}

} // namespace devconfigtest
