#pragma once

// What the analysis tab keeps of one rule type: the channel's ability and
// its rules, converted from the device's answers and back into the payloads
// of the writes. Values the tab neither shows nor changes are carried from
// the read to the write unchanged.

#include "clientlib/widgets/scheduletime.h"

#include <QtCore/QVector>

#include <array>
#include <string>

class ST_MSGAnalysisAbility;
class ST_MSGAnalysisAlarm;
class ST_MSGHumanCountAlarm;
class ST_MSGPerimeterParamInfo;
class ST_MSGTripWireParamInfo;
class ST_MSGLoiterParamInfo;
class ST_MSGObjLeftParamInfo;
class ST_MSGObjMovedParamInfo;
class ST_MSGSignalBadParamInfo;
class ST_MSG1HumanCountTonfigParam;

// The rule types, in the order of the tab's list.
enum AnalysisRuleType
{
    AnalysisIntrusion = 0,
    AnalysisCordon = 1,
    AnalysisDualCordon = 2,
    AnalysisWandering = 3,
    AnalysisLingering = 4,
    AnalysisLeftObject = 5,
    AnalysisRemovedObject = 6,
    AnalysisSignalAbnormal = 7,
    AnalysisPeopleCounting = 8,
};

struct AbilityRange
{
    bool support = false;
    int min = 0;
    int max = 0; // for areaNum: the most areas or lines
    bool operator==(const AbilityRange &o) const { return support == o.support && min == o.min && max == o.max; }
};

struct IntelligentAnalysisAbility
{
    bool enable = false;
    bool limitSize = false;
    bool pathJudgment = false;
    bool limitPeoples = false;
    bool uploadInfo = false;
    bool direction = false;
    bool bidirection = false;
    bool humanCount = false;
    AbilityRange areaNum;
    AbilityRange targetType;
    AbilityRange limitType;
    AbilityRange minSize;
    AbilityRange maxSize;
    AbilityRange crossingTime;
    AbilityRange time;
    AbilityRange minPeoples;
    AbilityRange maxPeoples;
    bool operator==(const IntelligentAnalysisAbility &o) const;
};

struct ScheduleSegmentText
{
    int weekDay = 0;
    std::string startTime;
    std::string endTime;
    bool operator==(const ScheduleSegmentText &o) const
    {
        return weekDay == o.weekDay && startTime == o.startTime && endTime == o.endTime;
    }
};

struct AlarmIntPair
{
    int first = 0;
    int second = 0;
    bool operator==(const AlarmIntPair &o) const { return first == o.first && second == o.second; }
};

struct AlarmEntry
{
    int number1 = 0, number2 = 0, number3 = 0, number4 = 0, number5 = 0;
    std::string text;
    bool operator==(const AlarmEntry &o) const;
};

struct AlarmTwoTextEntry
{
    int number1 = 0, number2 = 0, number3 = 0, number4 = 0, number5 = 0, number6 = 0;
    std::string text1;
    std::string text2;
    bool operator==(const AlarmTwoTextEntry &o) const;
};

struct AlarmTextEntry
{
    int number1 = 0, number2 = 0, number3 = 0, number4 = 0;
    std::string text;
    bool operator==(const AlarmTextEntry &o) const;
};

struct IntelligentAnalysisAlarm
{
    bool enable = false;
    bool ruleFlag = false;
    int ruleValue1 = 0;
    int ruleValue2 = 0;
    int ruleValue3 = 0;
    std::string ruleText;
    QVector<ScheduleSegmentText> scheduleList;
    QVector<AlarmIntPair> intPairList;
    QVector<AlarmEntry> entryList;
    QVector<AlarmTwoTextEntry> twoTextEntryList;
    QVector<AlarmTextEntry> textEntryList;
    // The people-counting kind's list of integers, kept so that a write
    // sends it back as read.
    QVector<int> intList;
    bool operator==(const IntelligentAnalysisAlarm &o) const;
};

struct AreaPoint
{
    float x = 0;
    float y = 0;
    bool operator==(const AreaPoint &o) const { return x == o.x && y == o.y; }
};

struct IntelligentAnalysisArea
{
    bool limitType = false;
    bool lineFlag = false;
    bool limitPeoples = false;
    bool pathJudgment = false;
    int areaId = 0;
    int targetType = 0; // 0 person or car, 1 person, 2 car
    int value1 = 0, value2 = 0, value3 = 0;
    int time = 0;
    int crossingTime = 0;
    int direction = 0;  // device coding, 1 or 2
    int direction2 = 0;
    int minPeoples = 0, maxPeoples = 0;
    bool limitSize = false;
    int minSize = 0, maxSize = 0;
    std::array<int, 4> line{};
    std::array<int, 4> line2{};
    QVector<AreaPoint> points;
    bool operator==(const IntelligentAnalysisArea &o) const;
};

struct HumanCountRule
{
    bool enable = false;
    bool osdEnable = false;
    bool initSettingEnable = false;
    bool alarmOverstaffedEnable = false;
    bool lineFlag = false;
    int clearCountMode = 0; // 1 ten minutes ... 5 a day
    int initSettingValue = 0;
    int alarmThreshold = 0;
    int direction = 0;
    int regionType = 0; // 0 none, 1 line, 2 area
    std::string text1;
    std::string text2;
    std::array<float, 4> line{};
    int extraValue = 0;
    QVector<AreaPoint> points;
    std::array<float, 4> extraCoords{};
    bool operator==(const HumanCountRule &o) const;
};

struct IntelligentAnalysisParam
{
    bool uploadInfo = false;
    QVector<HumanCountRule> humanCountList;
    IntelligentAnalysisAlarm alarm;
    QVector<IntelligentAnalysisArea> areaList;
    bool operator==(const IntelligentAnalysisParam &o) const;
};

struct IntelligentAnalysisParamSet
{
    bool answerFlag = false;
    QVector<IntelligentAnalysisParam> params;
    bool operator==(const IntelligentAnalysisParamSet &o) const
    {
        return answerFlag == o.answerFlag && params == o.params;
    }
};

namespace analysisrecords {

// The fields the answer of the type carries, copied one to one; the rest
// reset. People counting's one flag gives enable and humanCount.
IntelligentAnalysisAbility abilityFrom(AnalysisRuleType type, const ST_MSGAnalysisAbility &answer);

// The rules of an answer. schedule becomes the arming schedule of the last
// rule converted (empty when it has no segment); texts split at "-".
IntelligentAnalysisParamSet paramsFrom(const ST_MSGPerimeterParamInfo &answer, ScheduleTimeParam &schedule);
IntelligentAnalysisParamSet paramsFrom(const ST_MSGTripWireParamInfo &answer, ScheduleTimeParam &schedule);
IntelligentAnalysisParamSet paramsFrom(const ST_MSGLoiterParamInfo &answer, ScheduleTimeParam &schedule);
IntelligentAnalysisParamSet paramsFrom(const ST_MSGObjLeftParamInfo &answer, ScheduleTimeParam &schedule);
IntelligentAnalysisParamSet paramsFrom(const ST_MSGObjMovedParamInfo &answer, ScheduleTimeParam &schedule);
IntelligentAnalysisParamSet paramsFrom(const ST_MSGSignalBadParamInfo &answer, ScheduleTimeParam &schedule);
IntelligentAnalysisParamSet paramsFrom(const std::vector<ST_MSG1HumanCountTonfigParam> &answer,
                                       ScheduleTimeParam &schedule);

// The write payloads of the rules: every kept field, carried ones included.
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGPerimeterParamInfo &payload);
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGTripWireParamInfo &payload);
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGLoiterParamInfo &payload);
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGObjLeftParamInfo &payload);
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGObjMovedParamInfo &payload);
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGSignalBadParamInfo &payload);
// People counting: each rule's item. The read keeps the counting line, its
// flag and direction and the point list too, so that a write the drawing
// does not change sends them back as read.
void payloadOf(const IntelligentAnalysisParamSet &set, std::vector<ST_MSG1HumanCountTonfigParam> &payload);

// A line's direction: the device codes 1 or 2, and 3 for both ways where
// the rule's ability allows it; the drawing 0, 1 or 2 (both ways).
int drawingDirection(int deviceDirection);
int deviceDirection(int drawingDirection);

} // namespace analysisrecords
