#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the server management pages (ids 5 and 17).
void registerServerPages(const PageRegistrar &registrar);
