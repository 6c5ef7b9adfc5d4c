#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The alarm area's part of the program: so far the processing dialog that
// the main window's title bar queues pushed alarms into.
void registerAlarmPages(const PageRegistrar &registrar);
