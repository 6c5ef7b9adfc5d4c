#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory page 16, device configuration.
void registerDevconfigPages(const PageRegistrar &registrar);
