#pragma once

// The operation-log kinds the device-configuration pages write (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
KELVANE_LOG_KIND(SetEncoding, 37, "TK_LogTypeSetEncoding", "TK_LogContentSetEncoding")
KELVANE_LOG_KIND(SetSensor, 38, "TK_LogTypeSetSensor", "TK_LogContentSetSensor")
KELVANE_LOG_KIND(SetOsd, 39, "TK_LogTypeSetOsd", "TK_LogContentSetOsd")
KELVANE_LOG_KIND(SetMotionDetection, 40, "TK_LogTypeSetMotionDetection", "TK_LogContentSetMotionDetection")
KELVANE_LOG_KIND(SetDdns, 41, "TK_LogTypeSetDdns", "TK_LogContentSetDdns")
KELVANE_LOG_KIND(SetFaceDetection, 42, "TK_LogTypeSetFaceDetection", "TK_LogContentSetFaceDetection")
KELVANE_LOG_KIND(SetIntelligentAnalysis, 44, "TK_LogTypeSetIntelligentAnalysis", "TK_LogContentSetIntelligentAnalysis")
KELVANE_LOG_KIND(SetFaceAlgorithm, 45, "TK_LogTypeSetFaceAlgorithm", "TK_LogContentSetFaceAlgorithm")
KELVANE_LOG_KIND(SetOpeningConditions, 46, "TK_LogTypeSetOpeningConditions", "TK_LogContentSetOpeningConditions")
KELVANE_LOG_KIND(SetHttpSubscribe, 47, "TK_LogTypeSetHttpSubscribe", "TK_LogContentSetHttpSubscribe")
KELVANE_LOG_KIND(SetFacePanelSystem, 48, "TK_LogTypeSetFacePanelSystem", "TK_LogContentSetFacePanelSystem")
KELVANE_LOG_KIND(SetCaptureConfig, 49, "TK_LogTypeSetCaptureConfig", "TK_LogContentSetCaptureConfig")
KELVANE_LOG_KIND(SetFacePanelTerminal, 50, "TK_LogTypeSetFacePanelTerminal", "TK_LogContentSetFacePanelTerminal")
KELVANE_LOG_KIND(SetNetwork, 51, "TK_LogTypeSetNetwork", "TK_LogContentSetNetwork")
KELVANE_LOG_KIND(AddLinkageStrategy, 55, "TK_LogTypeAddLinkageStrategy", "TK_LogContentAddLinkageStrategy")
KELVANE_LOG_KIND(DeleteLinkageStrategy, 56, "TK_LogTypeDeleteLinkageStrategy", "TK_LogContentDeleteLinkageStrategy")
KELVANE_LOG_KIND(SwitchLinkageStrategy, 57, "TK_LogTypeSwitchLinkageStrategy", "TK_LogContentSwitchLinkageStrategy")
// Written by the server when a strategy runs.
KELVANE_LOG_KIND(RunLinkageStrategy, 59, "TK_LogTypeRunLinkageStrategy", "TK_LogContentRunLinkageStrategy")
// The recorder page's writes: a disk formatted, a disk's expiration, the record policy.
KELVANE_LOG_KIND(FormatDisk, 190, "TK_LogTypeFormatDisk", "TK_LogContentFormatDisk")
KELVANE_LOG_KIND(SetDiskParam, 191, "TK_LogTypeSetDiskParam", "TK_LogContentSetDiskParam")
KELVANE_LOG_KIND(SetRecordPolicy, 192, "TK_LogTypeSetRecordPolicy", "TK_LogContentSetRecordPolicy")
// A device's firmware upgrade started.
KELVANE_LOG_KIND(UpgradeDevice, 195, "TK_LogTypeUpgradeDevice", "TK_LogContentUpgradeDevice")
KELVANE_LOG_KIND(RenameDevice, 141, "TK_LogTypeRenameDevice", "TK_LogContentRenameDevice")
KELVANE_LOG_KIND(RenameChannel, 142, "TK_LogTypeRenameChannel", "TK_LogContentRenameChannel")
KELVANE_LOG_KIND(RestoreSensor, 164, "TK_LogTypeRestoreSensor", "TK_LogContentRestoreSensor")
} // namespace LogKind
