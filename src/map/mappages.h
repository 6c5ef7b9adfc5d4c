#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Page 7, the electronic map.
void registerMapPages(const PageRegistrar &registrar);
