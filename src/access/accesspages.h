#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the access-control settings page (id 54).
void registerAccessPages(const PageRegistrar &registrar);
