#pragma once

// The row buttons of the alarm tables (clientlib/widgets/zntabledata.h says
// how a button is declared).

#include "clientlib/widgets/zntabledata.h"

// The alarm search's button that resets the row's alarm.
KELVANE_ROW_BUTTON(Reset, 16384, 110, "TK_Reset", ":/images/home/common/common_16/recover_16.png")
