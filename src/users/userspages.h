#pragma once

#include "shell/pageapi/pagedescriptor.h"

// Page 10 (users and roles) and page 9 (organisations).
void registerUsersPages(const PageRegistrar &registrar);
