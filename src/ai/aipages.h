#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The AI area's pages: so far the face library page (30).
void registerAiPages(const PageRegistrar &registrar);
