#pragma once

// The operation-log kinds the analysis pages write (libraries, persons, strategies, recorders) (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(AddMailStrategy, 68, "TK_LogTypeAddMailStrategy", "TK_LogContentAddMailStrategy")
KELVANE_LOG_KIND(DeleteMailStrategy, 69, "TK_LogTypeDeleteMailStrategy", "TK_LogContentDeleteMailStrategy")
KELVANE_LOG_KIND(ModifyMailStrategy, 70, "TK_LogTypeModifyMailStrategy", "TK_LogContentModifyMailStrategy")
KELVANE_LOG_KIND(DeleteFaceStrategy, 73, "TK_LogTypeDeleteFaceStrategy", "TK_LogContentDeleteFaceStrategy")
KELVANE_LOG_KIND(SetTemperatureThresholds, 112, "TK_LogTypeSetTemperatureThresholds", "TK_LogContentSetTemperatureThresholds")
KELVANE_LOG_KIND(SaveVoiceStrategies, 71, "TK_LogTypeSaveVoiceStrategies", "TK_LogContentSaveVoiceStrategies")
KELVANE_LOG_KIND(AddFaceStrategy, 72, "TK_LogTypeAddFaceStrategy", "TK_LogContentAddFaceStrategy")
KELVANE_LOG_KIND(ModifyFaceStrategy, 74, "TK_LogTypeModifyFaceStrategy", "TK_LogContentModifyFaceStrategy")
KELVANE_LOG_KIND(AddPlateStrategy, 78, "TK_LogTypeAddPlateStrategy", "TK_LogContentAddPlateStrategy")
KELVANE_LOG_KIND(DeletePlateStrategy, 79, "TK_LogTypeDeletePlateStrategy", "TK_LogContentDeletePlateStrategy")
KELVANE_LOG_KIND(ModifyPlateStrategy, 80, "TK_LogTypeModifyPlateStrategy", "TK_LogContentModifyPlateStrategy")
KELVANE_LOG_KIND(AddFaceLibrary, 132, "TK_LogTypeAddFaceLibrary", "TK_LogContentAddFaceLibrary")
KELVANE_LOG_KIND(DeleteFaceLibrary, 133, "TK_LogTypeDeleteFaceLibrary", "TK_LogContentDeleteFaceLibrary")
KELVANE_LOG_KIND(ModifyFaceLibrary, 134, "TK_LogTypeModifyFaceLibrary", "TK_LogContentModifyFaceLibrary")
KELVANE_LOG_KIND(ModifyPerson, 149, "TK_LogTypeModifyPerson", "TK_LogContentModifyPerson")
KELVANE_LOG_KIND(ImportPersons, 150, "TK_LogTypeImportPersons", "TK_LogContentImportPersons")
KELVANE_LOG_KIND(AddRecorderLibrary, 151, "TK_LogTypeAddRecorderLibrary", "TK_LogContentAddRecorderLibrary")
KELVANE_LOG_KIND(DeleteRecorderLibrary, 152, "TK_LogTypeDeleteRecorderLibrary", "TK_LogContentDeleteRecorderLibrary")
KELVANE_LOG_KIND(RenameRecorderLibrary, 153, "TK_LogTypeRenameRecorderLibrary", "TK_LogContentRenameRecorderLibrary")
KELVANE_LOG_KIND(DeleteRecorderPersons, 155, "TK_LogTypeDeleteRecorderPersons", "TK_LogContentDeleteRecorderPersons")
KELVANE_LOG_KIND(AddRecorderPerson, 154, "TK_LogTypeAddRecorderPerson", "TK_LogContentAddRecorderPerson")
KELVANE_LOG_KIND(ModifyRecorderPerson, 156, "TK_LogTypeModifyRecorderPerson", "TK_LogContentModifyRecorderPerson")
KELVANE_LOG_KIND(ImportRecorderPersons, 157, "TK_LogTypeImportRecorderPersons", "TK_LogContentImportRecorderPersons")
// The library sync strategies: a strategy added, changed or deleted, a
// device's sync run again, a recorder's target library chosen.
KELVANE_LOG_KIND(AddSyncStrategy, 197, "TK_LogTypeAddSyncStrategy", "TK_LogContentAddSyncStrategy")
KELVANE_LOG_KIND(ModifySyncStrategy, 198, "TK_LogTypeModifySyncStrategy", "TK_LogContentModifySyncStrategy")
KELVANE_LOG_KIND(DeleteSyncStrategy, 199, "TK_LogTypeDeleteSyncStrategy", "TK_LogContentDeleteSyncStrategy")
KELVANE_LOG_KIND(SyncAgain, 200, "TK_LogTypeSyncAgain", "TK_LogContentSyncAgain")
KELVANE_LOG_KIND(SetSyncTarget, 201, "TK_LogTypeSetSyncTarget", "TK_LogContentSetSyncTarget")
} // namespace LogKind
