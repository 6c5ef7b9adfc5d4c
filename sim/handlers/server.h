#pragma once

// The server area: the platform's servers and their domains, each server's
// fixed fields and parameters, what it serves, and database backups. Its
// records, which other areas read, are in sim/records/serverrecords.h.

#include "sim/records/serverrecords.h"
