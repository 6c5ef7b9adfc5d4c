#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the area configuration page (id 50).
void registerPeopleCountPages(const PageRegistrar &registrar);
