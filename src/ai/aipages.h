#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The AI area's pages: so far the face management page (30) with its
// person library page.
void registerAiPages(const PageRegistrar &registrar);
