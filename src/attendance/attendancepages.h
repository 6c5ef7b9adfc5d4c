#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Hands the page factory the attendance configuration page (id 41).
void registerAttendancePages(const PageRegistrar &registrar);
