#pragma once

#include "shell/pageapi/pagedescriptor.h"

// The record downloads have no page of their own: this hands the top-level
// windows the factory of the download window (shell/pageapi/recorddownloads.h).
void registerBackupPages(const PageRegistrar &registrar);
