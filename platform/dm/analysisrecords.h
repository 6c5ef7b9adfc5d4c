#pragma once

// The intelligent video analysis of a camera channel as the device carries
// it: what it can do for each rule type (one ability record), and its rules
// (a parameter record per rule type: a leading answer flag and the rule
// entries; each entry an upload flag, an alarm part and its areas or lines).
// Values the client neither shows nor changes travel back as read.

#include "dm/telvardata.h"

#include <vector>

// A capability with limits: whether it is offered and its smallest and
// largest values; unit is a text some ranges carry and nobody reads.
class ST_MSGAnalysisRange : public TelvarData
{
    TELVAR_RECORD(ST_MSGAnalysisRange, TelvarData)
    TELVAR_FIELD(bool, support, false)
    TELVAR_FIELD(int, min, 0)
    TELVAR_FIELD(int, max, 0)
    TELVAR_FIELD(std::string, unit)
};

// What a channel offers for one rule type. An answer fills the fields its
// type has (the rest stay false or 0).
class ST_MSGAnalysisAbility : public TelvarData
{
    TELVAR_RECORD(ST_MSGAnalysisAbility, TelvarData)
    TELVAR_FIELD(int, abilityType, 0)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(bool, uploadInfo, false)
    TELVAR_FIELD(bool, direction, false)
    TELVAR_FIELD(bool, bidirection, false)
    TELVAR_FIELD(bool, limitPeoples, false)
    TELVAR_FIELD(bool, pathJudgment, false)
    TELVAR_FIELD(bool, limitSize, false)
    TELVAR_FIELD(bool, humanCount, false)
    TELVAR_FIELD(ST_MSGAnalysisRange, areaNum)
    TELVAR_FIELD(ST_MSGAnalysisRange, limitType)
    TELVAR_FIELD(ST_MSGAnalysisRange, targetType)
    TELVAR_FIELD(ST_MSGAnalysisRange, minSize)
    TELVAR_FIELD(ST_MSGAnalysisRange, maxSize)
    TELVAR_FIELD(ST_MSGAnalysisRange, crossingTime)
    TELVAR_FIELD(ST_MSGAnalysisRange, time)
    TELVAR_FIELD(ST_MSGAnalysisRange, minPeoples)
    TELVAR_FIELD(ST_MSGAnalysisRange, maxPeoples)
};

// One arming-schedule segment: times as "HH-MM" texts, 00-00 to 24-00.
class ST_MSGAlarmSchedule : public TelvarData
{
    TELVAR_RECORD(ST_MSGAlarmSchedule, TelvarData)
    TELVAR_FIELD(int, weekDay, 0)
    TELVAR_FIELD(std::string, startTime)
    TELVAR_FIELD(std::string, endTime)
};

class ST_MSGAlarmIntPair : public TelvarData
{
    TELVAR_RECORD(ST_MSGAlarmIntPair, TelvarData)
    TELVAR_FIELD(int, first, 0)
    TELVAR_FIELD(int, second, 0)
};

class ST_MSGAlarmEntry : public TelvarData
{
    TELVAR_RECORD(ST_MSGAlarmEntry, TelvarData)
    TELVAR_FIELD(int, number1, 0)
    TELVAR_FIELD(int, number2, 0)
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(int, number3, 0)
    TELVAR_FIELD(int, number4, 0)
    TELVAR_FIELD(int, number5, 0)
};

class ST_MSGAlarmTwoTextEntry : public TelvarData
{
    TELVAR_RECORD(ST_MSGAlarmTwoTextEntry, TelvarData)
    TELVAR_FIELD(int, number1, 0)
    TELVAR_FIELD(int, number2, 0)
    TELVAR_FIELD(std::string, text1)
    TELVAR_FIELD(std::string, text2)
    TELVAR_FIELD(int, number3, 0)
    TELVAR_FIELD(int, number4, 0)
    TELVAR_FIELD(int, number5, 0)
    TELVAR_FIELD(int, number6, 0)
};

class ST_MSGAlarmTextEntry : public TelvarData
{
    TELVAR_RECORD(ST_MSGAlarmTextEntry, TelvarData)
    TELVAR_FIELD(int, number1, 0)
    TELVAR_FIELD(int, number2, 0)
    TELVAR_FIELD(std::string, text)
    TELVAR_FIELD(int, number3, 0)
    TELVAR_FIELD(int, number4, 0)
};

// The alarm part of a rule: enable and schedule are the operator's, the
// rest is the device's and travels back unchanged.
class ST_MSGAnalysisAlarm : public TelvarData
{
    TELVAR_RECORD(ST_MSGAnalysisAlarm, TelvarData)
    TELVAR_FIELD(int, ruleValue1, 0)
    TELVAR_FIELD(int, ruleValue2, 0)
    TELVAR_FIELD(std::string, ruleText)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(int, ruleValue3, 0)
    TELVAR_FIELD(bool, ruleFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGAlarmSchedule>, scheduleList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmIntPair>, intPairList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmEntry>, entryList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmTwoTextEntry>, twoTextEntryList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmTextEntry>, textEntryList)
};

// The people-counting kind: one more list, of integers.
class ST_MSGHumanCountAlarm : public TelvarData
{
    TELVAR_RECORD(ST_MSGHumanCountAlarm, TelvarData)
    TELVAR_FIELD(int, ruleValue1, 0)
    TELVAR_FIELD(int, ruleValue2, 0)
    TELVAR_FIELD(std::string, ruleText)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(int, ruleValue3, 0)
    TELVAR_FIELD(bool, ruleFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGAlarmSchedule>, scheduleList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmIntPair>, intPairList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmEntry>, entryList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmTwoTextEntry>, twoTextEntryList)
    TELVAR_FIELD(std::vector<int>, intList)
    TELVAR_FIELD(std::vector<ST_MSGAlarmTextEntry>, textEntryList)
};

// A corner of an area, in the device's picture coordinates.
class ST_MSGAnalysisPoint : public TelvarData
{
    TELVAR_RECORD(ST_MSGAnalysisPoint, TelvarData)
    TELVAR_FIELD(float, x, 0.0f)
    TELVAR_FIELD(float, y, 0.0f)
};

// An intrusion area.
class ST_MSGPerimeterArea : public TelvarData
{
    TELVAR_RECORD(ST_MSGPerimeterArea, TelvarData)
    TELVAR_FIELD(int, areaId, 0)
    TELVAR_FIELD(bool, limitType, false)
    TELVAR_FIELD(int, targetType, 0)
    TELVAR_FIELD(int, value1, 0)
    TELVAR_FIELD(int, value2, 0)
    TELVAR_FIELD(int, value3, 0)
    TELVAR_FIELD(bool, limitSize, false)
    TELVAR_FIELD(int, minSize, 0)
    TELVAR_FIELD(int, maxSize, 0)
    TELVAR_FIELD(std::vector<ST_MSGAnalysisPoint>, points)
};

// A cordon line, or the line pair of a dual cordon (line2, direction2).
// Lines are x1, y1, x2, y2; directions 1 or 2.
class ST_MSGTripWireLine : public TelvarData
{
    TELVAR_RECORD(ST_MSGTripWireLine, TelvarData)
    TELVAR_FIELD(bool, limitType, false)
    TELVAR_FIELD(int, targetType, 0)
    TELVAR_FIELD(bool, limitSize, false)
    TELVAR_FIELD(int, minSize, 0)
    TELVAR_FIELD(int, maxSize, 0)
    TELVAR_FIELD(bool, lineFlag, false)
    TELVAR_FIELD(int, crossingTime, 0)
    TELVAR_FIELD(int, direction, 0)
    TELVAR_FIELD(int, direction2, 0)
    TELVAR_FIELD(std::vector<int>, line)
    TELVAR_FIELD(std::vector<int>, line2)
};

// A wandering or lingering area.
class ST_MSGLoiterArea : public TelvarData
{
    TELVAR_RECORD(ST_MSGLoiterArea, TelvarData)
    TELVAR_FIELD(bool, limitType, false)
    TELVAR_FIELD(int, targetType, 0)
    TELVAR_FIELD(bool, limitSize, false)
    TELVAR_FIELD(int, minSize, 0)
    TELVAR_FIELD(int, maxSize, 0)
    TELVAR_FIELD(int, time, 0)
    TELVAR_FIELD(bool, pathJudgment, false)
    TELVAR_FIELD(bool, limitPeoples, false)
    TELVAR_FIELD(int, minPeoples, 0)
    TELVAR_FIELD(int, maxPeoples, 0)
    TELVAR_FIELD(std::vector<ST_MSGAnalysisPoint>, points)
};

// A left-object or removed-object area.
class ST_MSGObjectArea : public TelvarData
{
    TELVAR_RECORD(ST_MSGObjectArea, TelvarData)
    TELVAR_FIELD(int, minSize, 0)
    TELVAR_FIELD(int, maxSize, 0)
    TELVAR_FIELD(int, time, 0)
    TELVAR_FIELD(std::vector<ST_MSGAnalysisPoint>, points)
};

// What every rule entry carries: its upload flag and its alarm part; each
// kind adds its areas or lines after them.
class ST_MSGAnalysisRule : public TelvarData
{
    TELVAR_RECORD(ST_MSGAnalysisRule, TelvarData)
    TELVAR_FIELD(bool, uploadInfo, false)
    TELVAR_FIELD(ST_MSGAnalysisAlarm, alarm)
};

class ST_MSGPerimeterRule : public ST_MSGAnalysisRule
{
    TELVAR_RECORD(ST_MSGPerimeterRule, ST_MSGAnalysisRule)
    TELVAR_FIELD(std::vector<ST_MSGPerimeterArea>, areaList)
};

class ST_MSGTripWireRule : public ST_MSGAnalysisRule
{
    TELVAR_RECORD(ST_MSGTripWireRule, ST_MSGAnalysisRule)
    TELVAR_FIELD(std::vector<ST_MSGTripWireLine>, lineList)
};

class ST_MSGLoiterRule : public ST_MSGAnalysisRule
{
    TELVAR_RECORD(ST_MSGLoiterRule, ST_MSGAnalysisRule)
    TELVAR_FIELD(std::vector<ST_MSGLoiterArea>, areaList)
};

class ST_MSGObjectRule : public ST_MSGAnalysisRule
{
    TELVAR_RECORD(ST_MSGObjectRule, ST_MSGAnalysisRule)
    TELVAR_FIELD(std::vector<ST_MSGObjectArea>, areaList)
};

// A video-signal rule has no areas.
class ST_MSGSignalBadRule : public ST_MSGAnalysisRule
{
    TELVAR_RECORD(ST_MSGSignalBadRule, ST_MSGAnalysisRule)
};

// Intrusion rules.
class ST_MSGPerimeterParamInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGPerimeterParamInfo, TelvarData)
    TELVAR_FIELD(bool, answerFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGPerimeterRule>, ruleList)
};

// Cordon and dual-cordon rules.
class ST_MSGTripWireParamInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGTripWireParamInfo, TelvarData)
    TELVAR_FIELD(bool, answerFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGTripWireRule>, ruleList)
};

// Wandering and lingering rules.
class ST_MSGLoiterParamInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGLoiterParamInfo, TelvarData)
    TELVAR_FIELD(bool, answerFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGLoiterRule>, ruleList)
};

class ST_MSGObjLeftParamInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGObjLeftParamInfo, TelvarData)
    TELVAR_FIELD(bool, answerFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGObjectRule>, ruleList)
};

// A removed object's rules are a left object's.
class ST_MSGObjMovedParamInfo : public ST_MSGObjLeftParamInfo
{
    TELVAR_RECORD(ST_MSGObjMovedParamInfo, ST_MSGObjLeftParamInfo)
};

class ST_MSGSignalBadParamInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGSignalBadParamInfo, TelvarData)
    TELVAR_FIELD(bool, answerFlag, false)
    TELVAR_FIELD(std::vector<ST_MSGSignalBadRule>, ruleList)
};

// One people-counting rule with its counting line (x1, y1, x2, y2) or area.
class ST_MSG1HumanCountTonfigParam : public TelvarData
{
    TELVAR_RECORD(ST_MSG1HumanCountTonfigParam, TelvarData)
    TELVAR_FIELD(bool, initSettingEnable, false)
    TELVAR_FIELD(int, initSettingValue, 0)
    TELVAR_FIELD(int, alarmThreshold, 0)
    TELVAR_FIELD(ST_MSGHumanCountAlarm, alarm)
    TELVAR_FIELD(bool, enable, false)
    TELVAR_FIELD(bool, osdEnable, false)
    TELVAR_FIELD(std::string, text1)
    TELVAR_FIELD(std::string, text2)
    TELVAR_FIELD(bool, lineFlag, false)
    TELVAR_FIELD(int, direction, 0)
    // 1 ten minutes, 2 thirty minutes, 3 an hour, 4 twelve hours, 5 a day
    TELVAR_FIELD(int, clearCountMode, 0)
    // 0 none, 1 line, 2 area
    TELVAR_FIELD(int, regionType, 0)
    TELVAR_FIELD(std::vector<float>, line)
    TELVAR_FIELD(int, extraValue, 0)
    TELVAR_FIELD(std::vector<ST_MSGAnalysisPoint>, points)
    TELVAR_FIELD(std::vector<float>, extraCoords)
};
