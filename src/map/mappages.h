#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Page 7, the electronic map.
void registerMapPages(const PageRegistrar &registrar);

// The maps' tree as the side tool box's map page (MapTreePage); done by
// registerMapPages, and by tests that build tool boxes without the shell.
void provideMapTreePage();
