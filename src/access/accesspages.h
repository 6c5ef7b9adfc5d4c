#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the access-control settings page (id 54), and
// provides the access controller's page of the device configuration (kind 4).
void registerAccessPages(const PageRegistrar &registrar);
