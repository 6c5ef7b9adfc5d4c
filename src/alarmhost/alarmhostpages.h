#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The area has no page of its own: it provides the device configuration's
// host of configuration kind 2, the alarm hosts' page.
void registerAlarmhostPages(const PageRegistrar &registrar);
