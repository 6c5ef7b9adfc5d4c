#pragma once

// Error codes of the device parameters (firmware upgrades) (message/telvarerrorcode.h says
// how a code is declared).

#include "message/telvarerrorcode.h"

namespace TelvarError {
TELVAR_ERROR(UpgradePackageMissing, -6020, "TK_UpgradePackageNotExist")  // no package stored under that name
TELVAR_ERROR(DeviceNotUpgradable, -6021, "TK_CmuCapabilityInsufficient")  // the device's type takes no upgrade
TELVAR_ERROR(UpgradeNotStoppable, -6022, "TK_UpgradeCancellationFailed")  // the device is installing, or no upgrade runs
TELVAR_ERROR(UpgradeSuffixWrong, -6085, "TK_UpgradeFileSuffixFormatErrorrror")  // the device's type takes no package of that kind
} // namespace TelvarError
