#pragma once

// The row buttons of the face pages' tables (clientlib/widgets/zntabledata.h
// says how a button is declared).

#include "clientlib/widgets/zntabledata.h"

// The library sync list's button that synchronises a device again.
KELVANE_ROW_BUTTON(SyncAgain, 32768, 120, "TK_SyncAgainButton", ":/images/home/common/common_16/syn_16.png")
// The stranger library's button that enrols a stranger into a face library.
KELVANE_ROW_BUTTON(Enroll, 2048, 130, "TK_Enroll", ":/images/home/common/common_16/import_16.png")
