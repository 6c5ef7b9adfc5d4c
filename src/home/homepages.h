#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the home page (page 0 and its further ids).
void registerHomePages(const PageRegistrar &registrar);
