#pragma once

// The image sensor of a camera channel: reading a scheme, writing one group
// of it, and restoring all schemes to the device's defaults.

#include "dm/sensorrecords.h"
#include "message/deviceparammessages.h"

// "get_sensor_param": the record of one scheme.
class TelvarGetSensorParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetSensorParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    // -1: the scheme in use.
    TELVAR_FIELD(int, schemeIndex, -1)
    TELVAR_FIELD(int, segmentIndex, 0)
};

class TelvarGetSensorParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetSensorParamResponseMessage, TelvarResponseMessage)
    // 0 to 3
    TELVAR_FIELD(int, schemeIndex, 0)
    // 0 debug (editable), 1 normal
    TELVAR_FIELD(int, sensorMode, 0)
    TELVAR_FIELD(TelvarTimeSegmentParam, timeSegmentParam)
    TELVAR_FIELD(TelvarImageParam, imageParam)
    TELVAR_FIELD(TelvarSceneParam, sceneParam)
    TELVAR_FIELD(TelvarDayNightParam, dayNightParam)
    TELVAR_FIELD(TelvarEnhanceImageParam, enhanceImageParam)
    TELVAR_FIELD(TelvarExposureParam, exposureParam)
    TELVAR_FIELD(TelvarNoiseReductionParam, noiseReductionParam)
    TELVAR_FIELD(TelvarWhiteBalanceParam, whiteBalanceParam)
    TELVAR_FIELD(TelvarNodeColorModeParam, nodeColorModeParam)
    TELVAR_FIELD(TelvarFFCControlParam, ffcControlParam)
public:
    void setFFCControlParam(const TelvarFFCControlParam &p) { ffcControlParam = p; }
    void setNodeColorModeParam(const TelvarNodeColorModeParam &p) { nodeColorModeParam = p; }
};

// "set_sensor_param": one group (paramType) of one scheme, with the sensor
// mode. paramType 0 carries no group: only the mode and the scheme.
class TelvarSetSensorParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetSensorParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(int, schemeIndex, 0)
    TELVAR_FIELD(int, sensorMode, 0)
    // 1 time segment, 2 image, 3 scene, 4 day/night, 5 enhancement,
    // 6 exposure, 7 noise reduction, 8 white balance, 10 pseudo colour, 11 FFC
    TELVAR_FIELD(int, paramType, 0)
    TELVAR_FIELD(TelvarTimeSegmentParam, timeSegmentParam)
    TELVAR_FIELD(TelvarImageParam, imageParam)
    TELVAR_FIELD(TelvarSceneParam, sceneParam)
    TELVAR_FIELD(TelvarDayNightParam, dayNightParam)
    TELVAR_FIELD(TelvarEnhanceImageParam, enhanceImageParam)
    TELVAR_FIELD(TelvarExposureParam, exposureParam)
    TELVAR_FIELD(TelvarNoiseReductionParam, noiseReductionParam)
    TELVAR_FIELD(TelvarWhiteBalanceParam, whiteBalanceParam)
    TELVAR_FIELD(TelvarNodeColorModeParam, nodeColorModeParam)
    TELVAR_FIELD(TelvarFFCControlParam, ffcControlParam)
public:
    void setTimeSegmentParam(const TelvarTimeSegmentParam &p) { timeSegmentParam = p; }
    void setSceneParam(const TelvarSceneParam &p) { sceneParam = p; }
    void setDayNightParam(const TelvarDayNightParam &p) { dayNightParam = p; }
    void setEnhanceImageParam(const TelvarEnhanceImageParam &p) { enhanceImageParam = p; }
    void setExposureParam(const TelvarExposureParam &p) { exposureParam = p; }
    void setNoiseReductionParam(const TelvarNoiseReductionParam &p) { noiseReductionParam = p; }
    void setWhiteBalanceParam(const TelvarWhiteBalanceParam &p) { whiteBalanceParam = p; }
    void setNodeColorModeParam(const TelvarNodeColorModeParam &p) { nodeColorModeParam = p; }
    void setFFCControlParam(const TelvarFFCControlParam &p) { ffcControlParam = p; }
};

class TelvarSetSensorParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetSensorParamResponseMessage, TelvarResponseMessage)
};

// "restore_sensor_param": all four schemes back to the device's defaults.
class TelvarRestoreSensorParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarRestoreSensorParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
};

class TelvarRestoreSensorParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarRestoreSensorParamResponseMessage, TelvarResponseMessage)
};
