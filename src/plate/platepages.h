#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the person and vehicle snapshot search (id 29).
void registerPlatePages(const PageRegistrar &registrar);
