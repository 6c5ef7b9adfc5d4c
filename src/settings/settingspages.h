#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The local settings have no page of their own: this hands the top-level
// windows the factory of the settings dialog (shell/pageapi/localsettings.h).
void registerSettingsPages(const PageRegistrar &registrar);
