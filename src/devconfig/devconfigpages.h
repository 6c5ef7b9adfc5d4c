#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory page 16, device configuration, and the alarm-linkage
// page; registers the area's tabs of the channel tab host and provides its
// hosts of configuration kinds 1 and 2 and the upgrade dialog.
void registerDevconfigPages(const PageRegistrar &registrar);

// The area's tabs of the channel tab host (DevConfigTabs), each registered
// by the folder that provides it; registerDevconfigPages calls it.
void registerDevconfigTabs();
