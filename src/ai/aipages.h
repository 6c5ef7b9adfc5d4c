#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The AI area's pages: the face management page (30) with its person
// library page, and the face search page (27).
void registerAiPages(const PageRegistrar &registrar);
