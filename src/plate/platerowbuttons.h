#pragma once

// The row buttons of the licence-plate tables (clientlib/widgets/zntabledata.h
// says how a button is declared).

#include "clientlib/widgets/zntabledata.h"

// Add the row's plate to a plate library; see the library's record of it.
KELVANE_ROW_BUTTON(AddPlate, 512, 60, "TK_AddToPlateLib", ":/images/home/common/common_16/add_16.png")
KELVANE_ROW_BUTTON(SeePlate, 1024, 70, "TK_SeeLicensePlateInfo", ":/images/home/common/common_16/file_16.png")
