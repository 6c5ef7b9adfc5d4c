#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the data-statistics pages 12, 34 and 35.
void registerStatisticsPages(const PageRegistrar &registrar);
