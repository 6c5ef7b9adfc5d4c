#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Registers the video wall page (48) and provides the device
// configuration's host of configuration kind 3, the decoders' page.
void registerVideowallPages(const PageRegistrar &registrar);
