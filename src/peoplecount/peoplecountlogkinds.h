/*
 * Declares the log kinds for area and preview operations, each with a number and two text keys.
 */
#pragma once

// The operation-log kinds people counting writes (clientlib/core/logkind.h).

#include "clientlib/core/logkind.h"

namespace LogKind {
// The numbers run from 81 to 89 without a gap or repeat. The keys follow the name: AddRegion,
// number 82, goes with TK_LogTypeAddRegion and TK_LogContentAddRegion. Keep name and keys in step
// when adding a kind.
KELVANE_LOG_KIND(SetPreviewDisplayMode, 81, "TK_LogTypeSetPreviewDisplayMode", "TK_LogContentSetPreviewDisplayMode")
KELVANE_LOG_KIND(AddRegion, 82, "TK_LogTypeAddRegion", "TK_LogContentAddRegion")
KELVANE_LOG_KIND(DeleteRegion, 83, "TK_LogTypeDeleteRegion", "TK_LogContentDeleteRegion")
KELVANE_LOG_KIND(RenameRegion, 84, "TK_LogTypeRenameRegion", "TK_LogContentRenameRegion")
KELVANE_LOG_KIND(AddRegionChannels, 85, "TK_LogTypeAddRegionChannels", "TK_LogContentAddRegionChannels")
KELVANE_LOG_KIND(RemoveRegionChannels, 86, "TK_LogTypeRemoveRegionChannels", "TK_LogContentRemoveRegionChannels")
KELVANE_LOG_KIND(SetRegionDirection, 87, "TK_LogTypeSetRegionDirection", "TK_LogContentSetRegionDirection")
KELVANE_LOG_KIND(SetRegionFlowStrategy, 88, "TK_LogTypeSetRegionFlowStrategy", "TK_LogContentSetRegionFlowStrategy")
KELVANE_LOG_KIND(SetRegionAdvancedParam, 89, "TK_LogTypeSetRegionAdvancedParam", "TK_LogContentSetRegionAdvancedParam")
} // namespace LogKind
