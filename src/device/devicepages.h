#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the device management pages.
void registerDevicePages(const PageRegistrar &registrar);
