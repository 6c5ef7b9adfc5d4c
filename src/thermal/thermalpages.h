#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the temperature history page (38).
void registerThermalPages(const PageRegistrar &registrar);
