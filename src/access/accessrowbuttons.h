#pragma once

// The row buttons of the access pages' tables (clientlib/widgets/zntabledata.h
// says how a button is declared).

#include "clientlib/widgets/zntabledata.h"

// Shows the row's record: the access terminals' persons and punches.
KELVANE_ROW_BUTTON(View, 1, 10, "TK_View", ":/images/home/common/common_16/autoSearch_16.png")
