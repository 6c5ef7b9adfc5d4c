#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Page 45, the integrated monitoring screen.
void registerMonitorPages(const PageRegistrar &registrar);
