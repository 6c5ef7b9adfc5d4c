#pragma once

// The text rules live with the person dialog they serve in src/common;
// the area's forms include them from here.
#include "common/aitextcheck.h"
