#pragma once

// The operation-log kinds the licence-plate pages write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(AddCameraPlate, 75, "TK_LogTypeAddCameraPlate", "TK_LogContentAddCameraPlate")
KELVANE_LOG_KIND(DeleteCameraPlates, 76, "TK_LogTypeDeleteCameraPlates", "TK_LogContentDeleteCameraPlates")
KELVANE_LOG_KIND(AddPlateLibrary, 138, "TK_LogTypeAddPlateLibrary", "TK_LogContentAddPlateLibrary")
KELVANE_LOG_KIND(DeletePlateLibrary, 139, "TK_LogTypeDeletePlateLibrary", "TK_LogContentDeletePlateLibrary")
KELVANE_LOG_KIND(ModifyPlateLibrary, 140, "TK_LogTypeModifyPlateLibrary", "TK_LogContentModifyPlateLibrary")
KELVANE_LOG_KIND(AddPlate, 143, "TK_LogTypeAddPlate", "TK_LogContentAddPlate")
KELVANE_LOG_KIND(DeletePlate, 144, "TK_LogTypeDeletePlate", "TK_LogContentDeletePlate")
KELVANE_LOG_KIND(ModifyPlate, 145, "TK_LogTypeModifyPlate", "TK_LogContentModifyPlate")
KELVANE_LOG_KIND(ImportPlates, 146, "TK_LogTypeImportPlates", "TK_LogContentImportPlates")
} // namespace LogKind
