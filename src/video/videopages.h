#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the pages of live view, layouts and playback.
void registerVideoPages(const PageRegistrar &registrar);
