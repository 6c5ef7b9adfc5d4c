#include "devconfig/analysis/intelligentanalysisrecords.h"
#include "common/scheduleperiods.h"

#include "dm/analysisrecords.h"

#include <QtCore/QString>

#include <utility>

bool IntelligentAnalysisAbility::operator==(const IntelligentAnalysisAbility &o) const
{
    return enable == o.enable && limitSize == o.limitSize && pathJudgment == o.pathJudgment
            && limitPeoples == o.limitPeoples && uploadInfo == o.uploadInfo && direction == o.direction
            && bidirection == o.bidirection && humanCount == o.humanCount && areaNum == o.areaNum
            && targetType == o.targetType && limitType == o.limitType && minSize == o.minSize
            && maxSize == o.maxSize && crossingTime == o.crossingTime && time == o.time
            && minPeoples == o.minPeoples && maxPeoples == o.maxPeoples;
}

bool AlarmEntry::operator==(const AlarmEntry &o) const
{
    return number1 == o.number1 && number2 == o.number2 && number3 == o.number3 && number4 == o.number4
            && number5 == o.number5 && text == o.text;
}

bool AlarmTwoTextEntry::operator==(const AlarmTwoTextEntry &o) const
{
    return number1 == o.number1 && number2 == o.number2 && number3 == o.number3 && number4 == o.number4
            && number5 == o.number5 && number6 == o.number6 && text1 == o.text1 && text2 == o.text2;
}

bool AlarmTextEntry::operator==(const AlarmTextEntry &o) const
{
    return number1 == o.number1 && number2 == o.number2 && number3 == o.number3 && number4 == o.number4
            && text == o.text;
}

bool IntelligentAnalysisAlarm::operator==(const IntelligentAnalysisAlarm &o) const
{
    return enable == o.enable && ruleFlag == o.ruleFlag && ruleValue1 == o.ruleValue1 && ruleValue2 == o.ruleValue2
            && ruleValue3 == o.ruleValue3 && ruleText == o.ruleText && scheduleList == o.scheduleList
            && intPairList == o.intPairList && entryList == o.entryList && twoTextEntryList == o.twoTextEntryList
            && textEntryList == o.textEntryList && intList == o.intList;
}

bool IntelligentAnalysisArea::operator==(const IntelligentAnalysisArea &o) const
{
    return limitType == o.limitType && lineFlag == o.lineFlag && limitPeoples == o.limitPeoples
            && pathJudgment == o.pathJudgment && areaId == o.areaId && targetType == o.targetType
            && value1 == o.value1 && value2 == o.value2 && value3 == o.value3 && time == o.time
            && crossingTime == o.crossingTime && direction == o.direction && direction2 == o.direction2
            && minPeoples == o.minPeoples && maxPeoples == o.maxPeoples && limitSize == o.limitSize
            && minSize == o.minSize && maxSize == o.maxSize && line == o.line && line2 == o.line2
            && points == o.points;
}

bool HumanCountRule::operator==(const HumanCountRule &o) const
{
    return enable == o.enable && osdEnable == o.osdEnable && initSettingEnable == o.initSettingEnable
            && alarmOverstaffedEnable == o.alarmOverstaffedEnable && lineFlag == o.lineFlag
            && clearCountMode == o.clearCountMode && initSettingValue == o.initSettingValue
            && alarmThreshold == o.alarmThreshold && direction == o.direction && regionType == o.regionType
            && text1 == o.text1 && text2 == o.text2 && line == o.line && extraValue == o.extraValue
            && points == o.points && extraCoords == o.extraCoords;
}

bool IntelligentAnalysisParam::operator==(const IntelligentAnalysisParam &o) const
{
    return uploadInfo == o.uploadInfo && humanCountList == o.humanCountList && alarm == o.alarm
            && areaList == o.areaList;
}

namespace analysisrecords {

namespace {

AbilityRange rangeOf(const ST_MSGAnalysisRange &r)
{
    return {r.get_support(), r.get_min(), r.get_max()};
}

QVector<AreaPoint> pointsOf(const std::vector<ST_MSGAnalysisPoint> &points)
{
    QVector<AreaPoint> out;
    for (const ST_MSGAnalysisPoint &p : points)
        out.append({p.get_x(), p.get_y()});
    return out;
}

std::vector<ST_MSGAnalysisPoint> pointsTo(const QVector<AreaPoint> &points)
{
    std::vector<ST_MSGAnalysisPoint> out;
    for (const AreaPoint &p : points) {
        ST_MSGAnalysisPoint q;
        q.set_x(p.x);
        q.set_y(p.y);
        out.push_back(q);
    }
    return out;
}

template<class T, size_t N>
std::array<T, N> arrayOf(const std::vector<T> &v)
{
    std::array<T, N> out{};
    for (size_t i = 0; i < N && i < v.size(); ++i)
        out[i] = v[i];
    return out;
}

template<class T, size_t N>
std::vector<T> vectorOf(const std::array<T, N> &a)
{
    return std::vector<T>(a.begin(), a.end());
}

std::array<int, 4> ints4(const std::vector<int> &v)
{
    return arrayOf<int, 4>(v);
}

std::array<float, 4> floats4(const std::vector<float> &v)
{
    return arrayOf<float, 4>(v);
}

// The fields a plain struct shares with its wire record by name, listed once
// for both directions: X a field copied as it is, C one converted on the way
// (read, write). IA_READ copies from the record, IA_WRITE to it.
#define IA_READ(f) to.f = from.get_##f();
#define IA_WRITE(f) to.set_##f(from.f);
#define IA_READ_C(f, read, write) to.f = read(from.get_##f());
#define IA_WRITE_C(f, read, write) to.set_##f(write(from.f));
#define IA_ALARM_FIELDS(X, C) X(enable) X(ruleFlag) X(ruleValue1) X(ruleValue2) X(ruleValue3) X(ruleText)
#define IA_ENTRY_FIELDS(X, C) X(number1) X(number2) X(text) X(number3) X(number4) X(number5)
#define IA_TWO_TEXT_FIELDS(X, C) X(number1) X(number2) X(text1) X(text2) X(number3) X(number4) X(number5) X(number6)
#define IA_TEXT_FIELDS(X, C) X(number1) X(number2) X(text) X(number3) X(number4)
#define IA_PERIMETER_FIELDS(X, C) \
    X(areaId) X(limitType) X(targetType) X(value1) X(value2) X(value3) X(limitSize) X(minSize) X(maxSize) \
    C(points, pointsOf, pointsTo)
#define IA_TRIPWIRE_FIELDS(X, C) \
    X(limitType) X(targetType) X(limitSize) X(minSize) X(maxSize) X(lineFlag) X(crossingTime) X(direction) \
    X(direction2) C(line, ints4, vectorOf) C(line2, ints4, vectorOf)
#define IA_LOITER_FIELDS(X, C) \
    X(limitType) X(targetType) X(limitSize) X(minSize) X(maxSize) X(time) X(pathJudgment) X(limitPeoples) \
    X(minPeoples) X(maxPeoples) C(points, pointsOf, pointsTo)
#define IA_OBJECT_FIELDS(X, C) X(minSize) X(maxSize) X(time) C(points, pointsOf, pointsTo)
#define IA_HUMAN_COUNT_FIELDS(X, C) \
    X(enable) X(osdEnable) X(initSettingEnable) X(initSettingValue) X(alarmThreshold) X(clearCountMode) \
    X(regionType) X(text1) X(text2) X(extraValue) X(lineFlag) X(direction) C(extraCoords, floats4, vectorOf) \
    C(line, floats4, vectorOf) C(points, pointsOf, pointsTo)

// A plain entry from its wire record (plain) and back (wire).
#define IA_ENTRY_PAIR(Plain, Wire, FIELDS)                                                                   \
    Plain plain(const Wire &from)                                                                          \
    {                                                                                                        \
        Plain to;                                                                                            \
        FIELDS(IA_READ, IA_READ_C)                                                                           \
        return to;                                                                                           \
    }                                                                                                        \
    Wire wire(const Plain &from)                                                                           \
    {                                                                                                        \
        Wire to;                                                                                             \
        FIELDS(IA_WRITE, IA_WRITE_C)                                                                         \
        return to;                                                                                           \
    }

IA_ENTRY_PAIR(AlarmEntry, ST_MSGAlarmEntry, IA_ENTRY_FIELDS)
IA_ENTRY_PAIR(AlarmTwoTextEntry, ST_MSGAlarmTwoTextEntry, IA_TWO_TEXT_FIELDS)
IA_ENTRY_PAIR(AlarmTextEntry, ST_MSGAlarmTextEntry, IA_TEXT_FIELDS)

ScheduleSegmentText plain(const ST_MSGAlarmSchedule &s)
{
    return {s.get_weekDay(), s.get_startTime(), s.get_endTime()};
}

ST_MSGAlarmSchedule wire(const ScheduleSegmentText &s)
{
    ST_MSGAlarmSchedule to;
    to.set_weekDay(s.weekDay);
    to.set_startTime(s.startTime);
    to.set_endTime(s.endTime);
    return to;
}

AlarmIntPair plain(const ST_MSGAlarmIntPair &p)
{
    return {p.get_first(), p.get_second()};
}

ST_MSGAlarmIntPair wire(const AlarmIntPair &p)
{
    ST_MSGAlarmIntPair to;
    to.set_first(p.first);
    to.set_second(p.second);
    return to;
}

template<class Wire>
auto plainList(const std::vector<Wire> &in)
{
    QVector<decltype(plain(std::declval<const Wire &>()))> out;
    for (const Wire &x : in)
        out.append(plain(x));
    return out;
}

template<class Plain>
auto wireList(const QVector<Plain> &in)
{
    std::vector<decltype(wire(std::declval<const Plain &>()))> out;
    for (const Plain &x : in)
        out.push_back(wire(x));
    return out;
}

// Both alarm kinds have the same fields but the people-counting list.
template<class Payload>
IntelligentAnalysisAlarm alarmFrom(const Payload &from, ScheduleTimeParam &schedule)
{
    IntelligentAnalysisAlarm to;
    IA_ALARM_FIELDS(IA_READ, IA_READ_C)
    to.scheduleList = plainList(from.get_scheduleList());
    schedule = scheduleperiods::scheduleOf(to.scheduleList, &ScheduleSegmentText::weekDay, &ScheduleSegmentText::startTime,
                                           &ScheduleSegmentText::endTime);
    to.intPairList = plainList(from.get_intPairList());
    to.entryList = plainList(from.get_entryList());
    to.twoTextEntryList = plainList(from.get_twoTextEntryList());
    to.textEntryList = plainList(from.get_textEntryList());
    return to;
}

template<class Payload>
void alarmTo(const IntelligentAnalysisAlarm &from, Payload &to)
{
    IA_ALARM_FIELDS(IA_WRITE, IA_WRITE_C)
    to.set_scheduleList(wireList(from.scheduleList));
    to.set_intPairList(wireList(from.intPairList));
    to.set_entryList(wireList(from.entryList));
    to.set_twoTextEntryList(wireList(from.twoTextEntryList));
    to.set_textEntryList(wireList(from.textEntryList));
}

// An area or line of a rule from its wire record and back.
#define IA_AREA_PAIR(Wire, FIELDS)                                                                           \
    IntelligentAnalysisArea areaFrom(const Wire &from)                                                     \
    {                                                                                                        \
        IntelligentAnalysisArea to;                                                                          \
        FIELDS(IA_READ, IA_READ_C)                                                                           \
        return to;                                                                                           \
    }                                                                                                        \
    void areaTo(const IntelligentAnalysisArea &from, Wire &to)                                             \
    {                                                                                                        \
        FIELDS(IA_WRITE, IA_WRITE_C)                                                                         \
    }

IA_AREA_PAIR(ST_MSGPerimeterArea, IA_PERIMETER_FIELDS)
IA_AREA_PAIR(ST_MSGTripWireLine, IA_TRIPWIRE_FIELDS)
IA_AREA_PAIR(ST_MSGLoiterArea, IA_LOITER_FIELDS)
IA_AREA_PAIR(ST_MSGObjectArea, IA_OBJECT_FIELDS)

// The areas or lines of a rule entry, whatever the list's name.
const std::vector<ST_MSGPerimeterArea> &entriesOf(const ST_MSGPerimeterRule &r) { return r.areaList; }
const std::vector<ST_MSGTripWireLine> &entriesOf(const ST_MSGTripWireRule &r) { return r.lineList; }
const std::vector<ST_MSGLoiterArea> &entriesOf(const ST_MSGLoiterRule &r) { return r.areaList; }
const std::vector<ST_MSGObjectArea> &entriesOf(const ST_MSGObjectRule &r) { return r.areaList; }
std::vector<ST_MSGPerimeterArea> &entriesOf(ST_MSGPerimeterRule &r) { return r.areaList; }
std::vector<ST_MSGTripWireLine> &entriesOf(ST_MSGTripWireRule &r) { return r.lineList; }
std::vector<ST_MSGLoiterArea> &entriesOf(ST_MSGLoiterRule &r) { return r.areaList; }
std::vector<ST_MSGObjectArea> &entriesOf(ST_MSGObjectRule &r) { return r.areaList; }

template<class Info>
IntelligentAnalysisParamSet setFrom(const Info &answer, ScheduleTimeParam &schedule)
{
    IntelligentAnalysisParamSet set;
    set.answerFlag = answer.get_answerFlag();
    for (const auto &rule : answer.get_ruleList()) {
        IntelligentAnalysisParam param;
        param.uploadInfo = rule.get_uploadInfo();
        param.alarm = alarmFrom(rule.get_alarm(), schedule);
        if constexpr (!std::is_same<std::decay_t<decltype(rule)>, ST_MSGSignalBadRule>::value) {
            for (const auto &entry : entriesOf(rule))
                param.areaList.append(areaFrom(entry));
        }
        set.params.append(param);
    }
    return set;
}

template<class Info>
void setTo(const IntelligentAnalysisParamSet &set, Info &payload)
{
    payload.set_answerFlag(set.answerFlag);
    using Rule = typename std::decay_t<decltype(payload.get_ruleList())>::value_type;
    std::vector<Rule> rules;
    for (const IntelligentAnalysisParam &param : set.params) {
        Rule rule;
        rule.set_uploadInfo(param.uploadInfo);
        ST_MSGAnalysisAlarm alarm;
        alarmTo(param.alarm, alarm);
        rule.set_alarm(alarm);
        if constexpr (!std::is_same<Rule, ST_MSGSignalBadRule>::value) {
            auto &entries = entriesOf(rule);
            for (const IntelligentAnalysisArea &area : param.areaList) {
                typename std::decay_t<decltype(entries)>::value_type entry;
                areaTo(area, entry);
                entries.push_back(entry);
            }
        }
        rules.push_back(rule);
    }
    payload.set_ruleList(rules);
}

} // namespace

IntelligentAnalysisAbility abilityFrom(AnalysisRuleType type, const ST_MSGAnalysisAbility &a)
{
    IntelligentAnalysisAbility out;
    out.enable = a.get_enable();
    if (type == AnalysisPeopleCounting) {
        out.humanCount = out.enable;
        return out;
    }
    out.uploadInfo = a.get_uploadInfo();
    if (type == AnalysisSignalAbnormal)
        return out;
    out.areaNum = rangeOf(a.get_areaNum());
    out.minSize = rangeOf(a.get_minSize());
    out.maxSize = rangeOf(a.get_maxSize());
    const bool sized = type <= AnalysisLingering;
    if (sized)
        out.limitSize = a.get_limitSize();
    if (type <= AnalysisWandering) {
        out.targetType = rangeOf(a.get_targetType());
        out.limitType = rangeOf(a.get_limitType());
    }
    if (type == AnalysisCordon || type == AnalysisDualCordon)
        out.direction = a.get_direction();
    if (type == AnalysisCordon)
        out.bidirection = a.get_bidirection();
    if (type == AnalysisDualCordon)
        out.crossingTime = rangeOf(a.get_crossingTime());
    if (type >= AnalysisWandering)
        out.time = rangeOf(a.get_time());
    if (type == AnalysisWandering || type == AnalysisLingering)
        out.pathJudgment = a.get_pathJudgment();
    if (type == AnalysisLingering) {
        out.limitPeoples = a.get_limitPeoples();
        out.minPeoples = rangeOf(a.get_minPeoples());
        out.maxPeoples = rangeOf(a.get_maxPeoples());
    }
    return out;
}

IntelligentAnalysisParamSet paramsFrom(const ST_MSGPerimeterParamInfo &a, ScheduleTimeParam &s) { return setFrom(a, s); }
IntelligentAnalysisParamSet paramsFrom(const ST_MSGTripWireParamInfo &a, ScheduleTimeParam &s) { return setFrom(a, s); }
IntelligentAnalysisParamSet paramsFrom(const ST_MSGLoiterParamInfo &a, ScheduleTimeParam &s) { return setFrom(a, s); }
IntelligentAnalysisParamSet paramsFrom(const ST_MSGObjLeftParamInfo &a, ScheduleTimeParam &s) { return setFrom(a, s); }
IntelligentAnalysisParamSet paramsFrom(const ST_MSGObjMovedParamInfo &a, ScheduleTimeParam &s) { return setFrom(a, s); }
IntelligentAnalysisParamSet paramsFrom(const ST_MSGSignalBadParamInfo &a, ScheduleTimeParam &s) { return setFrom(a, s); }

IntelligentAnalysisParamSet paramsFrom(const std::vector<ST_MSG1HumanCountTonfigParam> &answer,
                                       ScheduleTimeParam &schedule)
{
    IntelligentAnalysisParamSet set;
    for (const ST_MSG1HumanCountTonfigParam &item : answer) {
        IntelligentAnalysisParam param;
        HumanCountRule rule;
        {
            const ST_MSG1HumanCountTonfigParam &from = item;
            HumanCountRule &to = rule;
            IA_HUMAN_COUNT_FIELDS(IA_READ, IA_READ_C)
        }
        rule.alarmOverstaffedEnable = item.get_alarm().get_enable();
        param.alarm = alarmFrom(item.get_alarm(), schedule);
        param.alarm.intList = QVector<int>(item.get_alarm().get_intList().begin(), item.get_alarm().get_intList().end());
        param.humanCountList.append(rule);
        set.params.append(param);
    }
    return set;
}

void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGPerimeterParamInfo &p) { setTo(set, p); }
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGTripWireParamInfo &p) { setTo(set, p); }
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGLoiterParamInfo &p) { setTo(set, p); }
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGObjLeftParamInfo &p) { setTo(set, p); }
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGObjMovedParamInfo &p) { setTo(set, p); }
void payloadOf(const IntelligentAnalysisParamSet &set, ST_MSGSignalBadParamInfo &p) { setTo(set, p); }

void payloadOf(const IntelligentAnalysisParamSet &set, std::vector<ST_MSG1HumanCountTonfigParam> &payload)
{
    payload.clear();
    for (const IntelligentAnalysisParam &param : set.params) {
        for (const HumanCountRule &rule : param.humanCountList) {
            ST_MSG1HumanCountTonfigParam item;
            {
                const HumanCountRule &from = rule;
                ST_MSG1HumanCountTonfigParam &to = item;
                IA_HUMAN_COUNT_FIELDS(IA_WRITE, IA_WRITE_C)
            }
            ST_MSGHumanCountAlarm alarm;
            alarmTo(param.alarm, alarm);
            alarm.set_intList(std::vector<int>(param.alarm.intList.begin(), param.alarm.intList.end()));
            // The over-staffing switch is the alarm's on/off: a read gives it
            // from there, a write puts it back.
            alarm.set_enable(rule.alarmOverstaffedEnable);
            item.set_alarm(alarm);
            payload.push_back(item);
        }
    }
}

int drawingDirection(int deviceDirection)
{
    switch (deviceDirection) {
    case 1: return 0;
    case 3: return 2;
    default: return 1;
    }
}

int deviceDirection(int drawingDirection)
{
    switch (drawingDirection) {
    case 0: return 1;
    case 2: return 3;
    default: return 2;
    }
}

} // namespace analysisrecords

#undef IA_AREA_PAIR
#undef IA_ENTRY_PAIR
#undef IA_HUMAN_COUNT_FIELDS
#undef IA_OBJECT_FIELDS
#undef IA_LOITER_FIELDS
#undef IA_TRIPWIRE_FIELDS
#undef IA_PERIMETER_FIELDS
#undef IA_TEXT_FIELDS
#undef IA_TWO_TEXT_FIELDS
#undef IA_ENTRY_FIELDS
#undef IA_ALARM_FIELDS
#undef IA_WRITE_C
#undef IA_READ_C
#undef IA_WRITE
#undef IA_READ
