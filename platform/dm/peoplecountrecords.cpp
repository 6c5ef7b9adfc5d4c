#include "dm/peoplecountrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarRegion, TelvarTargetFlowControlStrategy, TelvarTargetFlowControlStrategyLinkDevice)
