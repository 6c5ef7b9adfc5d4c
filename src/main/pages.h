#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page descriptors of every area to registrar. Start-up calls it
// once with PageRegistry's registrar, before the first window can open a page.
void registerAllPages(const PageRegistrar &registrar);
