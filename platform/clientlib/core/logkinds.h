#pragma once

// Every kind of operation-log entry the client writes, in one table: its
// number on the wire, the name the log page shows and the sentence its
// content goes into ("%1" the stored text). Writers name a kind by its
// constant (LogKind::AddDevice), never by a number, so the log page has a
// name for every entry this client makes (tst_logtablemodel scans the
// sources for bare numbers).

#define KELVANE_LOG_KINDS(X)                                                                                  \
    X(Login, 1, "TK_Login", "TK_LogContentLogin")                                                             \
    X(Logout, 2, "TK_Logout", "TK_LogContentLogout")                                                          \
    X(DeleteOrganisation, 3, "TK_LogTypeDeleteOrga", "TK_LogContentDeleteOrga")                               \
    X(AddOrganisation, 4, "TK_LogTypeAddOrga", "TK_LogContentAddOrga")                                        \
    X(ModifyOrganisation, 5, "TK_LogTypeModifyOrga", "TK_LogContentModifyOrga")                               \
    X(DeleteUser, 6, "TK_LogTypeDeleteUser", "TK_LogContentDeleteUser")                                       \
    X(AddUser, 7, "TK_LogTypeAddUser", "TK_LogContentAddUser")                                                \
    X(ModifyUser, 8, "TK_LogTypeModifyUser", "TK_LogContentModifyUser")                                       \
    X(DeleteRole, 9, "TK_LogTypeDeleteRole", "TK_LogContentDeleteRole")                                       \
    X(AddRole, 10, "TK_LogTypeAddRole", "TK_LogContentAddRole")                                               \
    X(ModifyRole, 11, "TK_LogTypeModifyRole", "TK_LogContentModifyRole")                                      \
    X(DeleteDevice, 12, "TK_LogTypeDeleteDevice", "TK_LogContentDeleteDevice")                                \
    X(AddDevice, 13, "TK_AddDevice", "TK_LogContentAddDevice")                                                \
    X(ModifyDevice, 14, "TK_ModifyDevice", "TK_LogContentModifyDevice")                                       \
    X(DeleteOverTempReason, 31, "TK_LogTypeDeleteOverTempReason", "TK_LogContentDeleteOverTempReason")        \
    X(SetEncoding, 37, "TK_LogTypeSetEncoding", "TK_LogContentSetEncoding")                                   \
    X(SetSensor, 38, "TK_LogTypeSetSensor", "TK_LogContentSetSensor")                                         \
    X(SetOsd, 39, "TK_LogTypeSetOsd", "TK_LogContentSetOsd")                                                  \
    X(SetMotionDetection, 40, "TK_LogTypeSetMotionDetection", "TK_LogContentSetMotionDetection")              \
    X(SetDdns, 41, "TK_LogTypeSetDdns", "TK_LogContentSetDdns")                                               \
    X(SetFaceDetection, 42, "TK_LogTypeSetFaceDetection", "TK_LogContentSetFaceDetection")                    \
    X(SetThermal, 43, "TK_LogTypeSetThermal", "TK_LogContentSetThermal")                                      \
    X(SetIntelligentAnalysis, 44, "TK_LogTypeSetIntelligentAnalysis", "TK_LogContentSetIntelligentAnalysis") \
    X(SetFaceAlgorithm, 45, "TK_LogTypeSetFaceAlgorithm", "TK_LogContentSetFaceAlgorithm")                    \
    X(SetOpeningConditions, 46, "TK_LogTypeSetOpeningConditions", "TK_LogContentSetOpeningConditions")        \
    X(SetHttpSubscribe, 47, "TK_LogTypeSetHttpSubscribe", "TK_LogContentSetHttpSubscribe")                    \
    X(SetFacePanelSystem, 48, "TK_LogTypeSetFacePanelSystem", "TK_LogContentSetFacePanelSystem")              \
    X(SetCaptureConfig, 49, "TK_LogTypeSetCaptureConfig", "TK_LogContentSetCaptureConfig")                    \
    X(SetFacePanelTerminal, 50, "TK_LogTypeSetFacePanelTerminal", "TK_LogContentSetFacePanelTerminal")        \
    X(SetNetwork, 51, "TK_LogTypeSetNetwork", "TK_LogContentSetNetwork")                                      \
    X(AddLayout, 52, "TK_LogTypeAddLayout", "TK_LogContentAddLayout")                                         \
    X(DeleteLayout, 53, "TK_LogTypeDeleteLayout", "TK_LogContentDeleteLayout")                                \
    X(ModifyLayout, 54, "TK_LogTypeModifyLayout", "TK_LogContentModifyLayout")                                \
    X(AddLinkageStrategy, 55, "TK_LogTypeAddLinkageStrategy", "TK_LogContentAddLinkageStrategy")             \
    X(DeleteLinkageStrategy, 56, "TK_LogTypeDeleteLinkageStrategy", "TK_LogContentDeleteLinkageStrategy")    \
    X(SwitchLinkageStrategy, 57, "TK_LogTypeSwitchLinkageStrategy", "TK_LogContentSwitchLinkageStrategy")    \
    X(DeleteServer, 60, "TK_LogTypeDeleteServer", "TK_LogContentDeleteServer")                                \
    X(ModifyServer, 61, "TK_LogTypeModifyServer", "TK_LogContentModifyServer")                                \
    X(BackupServer, 62, "TK_LogTypeBackupServer", "TK_LogContentBackupServer")                                \
    X(RestoreServer, 63, "TK_LogTypeRestoreServer", "TK_LogContentRestoreServer")                             \
    X(SetServerBase, 64, "TK_LogTypeSetServerBase", "TK_LogContentSetServerBase")                             \
    X(SetStorageTime, 65, "TK_LogTypeSetStorageTime", "TK_LogContentSetStorageTime")                          \
    X(SetCaptureParams, 66, "TK_LogTypeSetCaptureParams", "TK_LogContentSetCaptureParams")                    \
    X(SetSnapFilter, 67, "TK_LogTypeSetSnapFilter", "TK_LogContentSetSnapFilter")                             \
    X(SetPreviewDisplayMode, 81, "TK_LogTypeSetPreviewDisplayMode", "TK_LogContentSetPreviewDisplayMode")    \
    X(AddRegion, 82, "TK_LogTypeAddRegion", "TK_LogContentAddRegion")                                         \
    X(DeleteRegion, 83, "TK_LogTypeDeleteRegion", "TK_LogContentDeleteRegion")                                \
    X(RenameRegion, 84, "TK_LogTypeRenameRegion", "TK_LogContentRenameRegion")                                \
    X(AddRegionChannels, 85, "TK_LogTypeAddRegionChannels", "TK_LogContentAddRegionChannels")                 \
    X(RemoveRegionChannels, 86, "TK_LogTypeRemoveRegionChannels", "TK_LogContentRemoveRegionChannels")        \
    X(SetRegionDirection, 87, "TK_LogTypeSetRegionDirection", "TK_LogContentSetRegionDirection")              \
    X(SetRegionFlowStrategy, 88, "TK_LogTypeSetRegionFlowStrategy", "TK_LogContentSetRegionFlowStrategy")     \
    X(SetRegionAdvancedParam, 89, "TK_LogTypeSetRegionAdvancedParam", "TK_LogContentSetRegionAdvancedParam")  \
    X(AddMailStrategy, 68, "TK_LogTypeAddMailStrategy", "TK_LogContentAddMailStrategy")                      \
    X(DeleteMailStrategy, 69, "TK_LogTypeDeleteMailStrategy", "TK_LogContentDeleteMailStrategy")             \
    X(ModifyMailStrategy, 70, "TK_LogTypeModifyMailStrategy", "TK_LogContentModifyMailStrategy")             \
    X(DeleteFaceStrategy, 73, "TK_LogTypeDeleteFaceStrategy", "TK_LogContentDeleteFaceStrategy")             \
    X(SetTemperatureThresholds, 112, "TK_LogTypeSetTemperatureThresholds", "TK_LogContentSetTemperatureThresholds") \
    X(CopyThermalSnapPolicy, 113, "TK_LogTypeCopyThermalSnapPolicy", "TK_LogContentCopyThermalSnapPolicy")    \
    X(SetThermalSnapPolicy, 114, "TK_LogTypeSetThermalSnapPolicy", "TK_LogContentSetThermalSnapPolicy")       \
    X(SaveVoiceStrategies, 71, "TK_LogTypeSaveVoiceStrategies", "TK_LogContentSaveVoiceStrategies")       \
    X(AddFaceStrategy, 72, "TK_LogTypeAddFaceStrategy", "TK_LogContentAddFaceStrategy")                      \
    X(ModifyFaceStrategy, 74, "TK_LogTypeModifyFaceStrategy", "TK_LogContentModifyFaceStrategy")             \
    X(AddCameraPlate, 75, "TK_LogTypeAddCameraPlate", "TK_LogContentAddCameraPlate")                          \
    X(DeleteCameraPlates, 76, "TK_LogTypeDeleteCameraPlates", "TK_LogContentDeleteCameraPlates")              \
    X(AddPlateStrategy, 78, "TK_LogTypeAddPlateStrategy", "TK_LogContentAddPlateStrategy")                   \
    X(DeletePlateStrategy, 79, "TK_LogTypeDeletePlateStrategy", "TK_LogContentDeletePlateStrategy")          \
    X(ModifyPlateStrategy, 80, "TK_LogTypeModifyPlateStrategy", "TK_LogContentModifyPlateStrategy")          \
    X(AddFaceLibrary, 132, "TK_LogTypeAddFaceLibrary", "TK_LogContentAddFaceLibrary")                         \
    X(DeleteFaceLibrary, 133, "TK_LogTypeDeleteFaceLibrary", "TK_LogContentDeleteFaceLibrary")                \
    X(ModifyFaceLibrary, 134, "TK_LogTypeModifyFaceLibrary", "TK_LogContentModifyFaceLibrary")                \
    X(AddPlateLibrary, 138, "TK_LogTypeAddPlateLibrary", "TK_LogContentAddPlateLibrary")                      \
    X(DeletePlateLibrary, 139, "TK_LogTypeDeletePlateLibrary", "TK_LogContentDeletePlateLibrary")             \
    X(ModifyPlateLibrary, 140, "TK_LogTypeModifyPlateLibrary", "TK_LogContentModifyPlateLibrary")             \
    X(RenameDevice, 141, "TK_LogTypeRenameDevice", "TK_LogContentRenameDevice")                               \
    X(RenameChannel, 142, "TK_LogTypeRenameChannel", "TK_LogContentRenameChannel")                            \
    X(AddPlate, 143, "TK_LogTypeAddPlate", "TK_LogContentAddPlate")                                           \
    X(DeletePlate, 144, "TK_LogTypeDeletePlate", "TK_LogContentDeletePlate")                                  \
    X(ModifyPlate, 145, "TK_LogTypeModifyPlate", "TK_LogContentModifyPlate")                                  \
    X(ImportPlates, 146, "TK_LogTypeImportPlates", "TK_LogContentImportPlates")                               \
    X(AddPerson, 147, "TK_LogTypeAddPerson", "TK_LogContentAddPerson")                                        \
    X(DeletePersons, 148, "TK_LogTypeDeletePersons", "TK_LogContentDeletePersons")                            \
    X(ModifyPerson, 149, "TK_LogTypeModifyPerson", "TK_LogContentModifyPerson")                               \
    X(ImportPersons, 150, "TK_LogTypeImportPersons", "TK_LogContentImportPersons")                            \
    X(AddRecorderLibrary, 151, "TK_LogTypeAddRecorderLibrary", "TK_LogContentAddRecorderLibrary")             \
    X(DeleteRecorderLibrary, 152, "TK_LogTypeDeleteRecorderLibrary", "TK_LogContentDeleteRecorderLibrary")    \
    X(RenameRecorderLibrary, 153, "TK_LogTypeRenameRecorderLibrary", "TK_LogContentRenameRecorderLibrary")    \
    X(DeleteRecorderPersons, 155, "TK_LogTypeDeleteRecorderPersons", "TK_LogContentDeleteRecorderPersons")    \
    X(ImportRecorderPersons, 157, "TK_LogTypeImportRecorderPersons", "TK_LogContentImportRecorderPersons")    \
    X(RestoreSensor, 164, "TK_LogTypeRestoreSensor", "TK_LogContentRestoreSensor")

namespace LogKind {
#define KELVANE_LOG_KIND_CONSTANT(name, number, nameKey, contentKey) constexpr int name = number;
KELVANE_LOG_KINDS(KELVANE_LOG_KIND_CONSTANT)
#undef KELVANE_LOG_KIND_CONSTANT
} // namespace LogKind

struct LogKindInfo
{
    int type;
    const char *nameKey;
    const char *contentKey;
};

inline constexpr LogKindInfo kLogKinds[] = {
#define KELVANE_LOG_KIND_ENTRY(name, number, nameKey, contentKey) {number, nameKey, contentKey},
        KELVANE_LOG_KINDS(KELVANE_LOG_KIND_ENTRY)
#undef KELVANE_LOG_KIND_ENTRY
};

// Null for a number this client never writes (another client's, or an older one's).
inline const LogKindInfo *logKindOf(int type)
{
    for (const LogKindInfo &kind : kLogKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}
