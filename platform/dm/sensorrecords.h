#pragma once

// The image sensor of a camera channel: one whole record per scheme, in
// groups. A range is a value with its bounds (x, xMin, xMax); a choice is a
// value with the values the device supports (x, xList). -1 in the fields
// that say so: the device lacks the feature.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

#include <vector>

#define TELVAR_SENSOR_RANGE(x)                                                                  \
    TELVAR_FIELD(int, x, 0)                                                                     \
    TELVAR_FIELD(int, x##Min, 0)                                                                \
    TELVAR_FIELD(int, x##Max, 0)

#define TELVAR_SENSOR_CHOICE(x)                                                                 \
    TELVAR_FIELD(int, x, 0)                                                                     \
    TELVAR_FIELD(std::vector<int>, x##List)

// The daily time in which a scheme is used; minutes are multiples of 10.
class TelvarTimeSegmentParam : public TelvarData
{
    TELVAR_RECORD(TelvarTimeSegmentParam, TelvarData)
    TELVAR_FIELD(int, enable, 0)
    TELVAR_FIELD(int, startHour, 0)
    TELVAR_FIELD(int, startMinute, 0)
    TELVAR_FIELD(int, endHour, 0)
    TELVAR_FIELD(int, endMinute, 0)
};

class TelvarImageParam : public TelvarData
{
    TELVAR_RECORD(TelvarImageParam, TelvarData)
    TELVAR_SENSOR_RANGE(brightness)
    TELVAR_SENSOR_RANGE(saturation)
    TELVAR_SENSOR_RANGE(contrast)
    TELVAR_SENSOR_RANGE(sharpness)
};

class TelvarSceneParam : public TelvarData
{
    TELVAR_RECORD(TelvarSceneParam, TelvarData)
    // 0 indoor, 1 outdoor
    TELVAR_SENSOR_CHOICE(scene)
    // 0 normal, 1 horizontal, 2 vertical, 3 both
    TELVAR_SENSOR_CHOICE(mirror)
    // -1 none, 0 off, 1 on
    TELVAR_FIELD(int, corridorMode, -1)
};

class TelvarDayNightParam : public TelvarData
{
    TELVAR_RECORD(TelvarDayNightParam, TelvarData)
    // 0 auto, 1 day, 2 night, 3 timing
    TELVAR_SENSOR_CHOICE(dayNightMode)
    TELVAR_SENSOR_CHOICE(dnHour)
    TELVAR_SENSOR_CHOICE(dnMinute)
    TELVAR_SENSOR_CHOICE(ndHour)
    TELVAR_SENSOR_CHOICE(ndMinute)
    TELVAR_SENSOR_RANGE(delay)
    TELVAR_SENSOR_RANGE(transiDN)
    TELVAR_SENSOR_RANGE(transiND)
    // -1 no IR LED, 0 off, other on
    TELVAR_FIELD(int, irLedEnable, -1)
    // 1 auto, 2 manual
    TELVAR_SENSOR_CHOICE(irLedMode)
    TELVAR_SENSOR_RANGE(irLedStrength)
};

class TelvarEnhanceImageParam : public TelvarData
{
    TELVAR_RECORD(TelvarEnhanceImageParam, TelvarData)
    TELVAR_FIELD(int, wdrEnable, 0)
    TELVAR_SENSOR_RANGE(wdrLevel)
    TELVAR_FIELD(int, hlcEnable, 0)
    TELVAR_SENSOR_RANGE(hlcLevel)
    TELVAR_FIELD(int, blcEnable, 0)
    TELVAR_SENSOR_RANGE(blcLevel)
    TELVAR_FIELD(int, antiShakeEnable, 0)
    TELVAR_FIELD(int, defogEnable, 0)
    TELVAR_SENSOR_RANGE(defogLevel)
};

class TelvarExposureParam : public TelvarData
{
    TELVAR_RECORD(TelvarExposureParam, TelvarData)
    // 0 centre point, 1 centre area, 4 overall
    TELVAR_SENSOR_CHOICE(meteringMode)
    // 0 auto, 1 manual, 2 shutter priority
    TELVAR_SENSOR_CHOICE(exposureMode)
    // Indices into the shutter table ("1/1" ... "1/200000").
    TELVAR_FIELD(int, maxShutter, 0)
    TELVAR_FIELD(std::vector<int>, shutterList)
    TELVAR_FIELD(int, fixShutter, 0)
    TELVAR_SENSOR_RANGE(maxGain)
    TELVAR_SENSOR_RANGE(fixGain)
    // -1 no iris, 0 fully open, 1 auto
    TELVAR_FIELD(int, irisMode, -1)
    TELVAR_FIELD(std::vector<int>, irisModeList)
    TELVAR_SENSOR_RANGE(irisSpeed)
};

class TelvarNoiseReductionParam : public TelvarData
{
    TELVAR_RECORD(TelvarNoiseReductionParam, TelvarData)
    TELVAR_FIELD(int, nr2dEnable, 0)
    // 1 auto, 2 manual
    TELVAR_SENSOR_CHOICE(nr2dMode)
    TELVAR_SENSOR_RANGE(nr2dMaxStrength)
    TELVAR_SENSOR_RANGE(nr2dManStrength)
    TELVAR_FIELD(int, nr3dEnable, 0)
    TELVAR_SENSOR_CHOICE(nr3dMode)
    TELVAR_SENSOR_RANGE(nr3dMaxStrength)
    TELVAR_SENSOR_RANGE(nr3dManStrength)
};

class TelvarWhiteBalanceParam : public TelvarData
{
    TELVAR_RECORD(TelvarWhiteBalanceParam, TelvarData)
    // 0 auto, 1 tungsten, 2 fluorescent, 3 daylight, 4 shadow, 9 manual
    TELVAR_SENSOR_CHOICE(wbMode)
    TELVAR_SENSOR_RANGE(redGain)
    TELVAR_SENSOR_RANGE(blueGain)
};

// The pseudo-colour palette of a thermal channel.
class TelvarNodeColorModeParam : public TelvarData
{
    TELVAR_RECORD(TelvarNodeColorModeParam, TelvarData)
    // palette id 0 to 16; -1 no pseudo colour
    TELVAR_FIELD(int, colorMode, -1)
    TELVAR_FIELD(std::vector<int>, colorModeList)
    // 1 temperature strip shown, 2 hidden
    TELVAR_FIELD(int, tempShow, 2)
};

// Flat-field correction of a thermal channel.
class TelvarFFCControlParam : public TelvarData
{
    TELVAR_RECORD(TelvarFFCControlParam, TelvarData)
    // -1 none, 0 auto, 1 manual
    TELVAR_FIELD(int, controlMode, -1)
    TELVAR_SENSOR_RANGE(intervalTime)
    TELVAR_SENSOR_RANGE(intervalTemp)
    // -1 not offered; otherwise a trigger counter
    TELVAR_FIELD(int, shutterCorrection, -1)
    TELVAR_FIELD(int, backgroundCorrection, -1)
};

Q_DECLARE_METATYPE(TelvarTimeSegmentParam)
Q_DECLARE_METATYPE(TelvarNodeColorModeParam)
Q_DECLARE_METATYPE(TelvarFFCControlParam)
