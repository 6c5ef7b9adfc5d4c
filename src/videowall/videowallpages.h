#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Provides the device configuration's host of configuration kind 3, the
// decoders' page.
void registerVideowallPages(const PageRegistrar &registrar);
