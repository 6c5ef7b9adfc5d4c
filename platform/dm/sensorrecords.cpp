#include "dm/sensorrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(TelvarTimeSegmentParam, TelvarImageParam, TelvarSceneParam, TelvarDayNightParam,
                        TelvarEnhanceImageParam, TelvarExposureParam, TelvarNoiseReductionParam,
                        TelvarWhiteBalanceParam, TelvarNodeColorModeParam, TelvarFFCControlParam)
