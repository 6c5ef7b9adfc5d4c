#include "devconfig/analysis/intelligentanalysisrecords.h"

#include "dm/analysisrecords.h"

#include <QtCore/QString>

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

// Both alarm kinds have the same fields but the people-counting list.
template<class Payload>
IntelligentAnalysisAlarm alarmFrom(const Payload &a, ScheduleTimeParam &schedule)
{
    IntelligentAnalysisAlarm alarm;
    alarm.enable = a.get_enable();
    alarm.ruleFlag = a.get_ruleFlag();
    alarm.ruleValue1 = a.get_ruleValue1();
    alarm.ruleValue2 = a.get_ruleValue2();
    alarm.ruleValue3 = a.get_ruleValue3();
    alarm.ruleText = a.get_ruleText();
    QVector<ScheduleTime> ranges;
    for (const ST_MSGAlarmSchedule &s : a.get_scheduleList()) {
        alarm.scheduleList.append({s.get_weekDay(), s.get_startTime(), s.get_endTime()});
        ranges.append(ScheduleTime(s.get_weekDay(),
                                   quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(s.get_startTime()))),
                                   quint32(ScheduleTime::timeFormatConvert(QString::fromStdString(s.get_endTime())))));
    }
    schedule.setScheduleTimeList(ranges);
    for (const ST_MSGAlarmIntPair &p : a.get_intPairList())
        alarm.intPairList.append({p.get_first(), p.get_second()});
    for (const ST_MSGAlarmEntry &e : a.get_entryList()) {
        AlarmEntry x;
        x.number1 = e.get_number1();
        x.number2 = e.get_number2();
        x.text = e.get_text();
        x.number3 = e.get_number3();
        x.number4 = e.get_number4();
        x.number5 = e.get_number5();
        alarm.entryList.append(x);
    }
    for (const ST_MSGAlarmTwoTextEntry &e : a.get_twoTextEntryList()) {
        AlarmTwoTextEntry x;
        x.number1 = e.get_number1();
        x.number2 = e.get_number2();
        x.text1 = e.get_text1();
        x.text2 = e.get_text2();
        x.number3 = e.get_number3();
        x.number4 = e.get_number4();
        x.number5 = e.get_number5();
        x.number6 = e.get_number6();
        alarm.twoTextEntryList.append(x);
    }
    for (const ST_MSGAlarmTextEntry &e : a.get_textEntryList()) {
        AlarmTextEntry x;
        x.number1 = e.get_number1();
        x.number2 = e.get_number2();
        x.text = e.get_text();
        x.number3 = e.get_number3();
        x.number4 = e.get_number4();
        alarm.textEntryList.append(x);
    }
    return alarm;
}

template<class Payload>
void alarmTo(const IntelligentAnalysisAlarm &alarm, Payload &a)
{
    a.set_enable(alarm.enable);
    a.set_ruleFlag(alarm.ruleFlag);
    a.set_ruleValue1(alarm.ruleValue1);
    a.set_ruleValue2(alarm.ruleValue2);
    a.set_ruleValue3(alarm.ruleValue3);
    a.set_ruleText(alarm.ruleText);
    std::vector<ST_MSGAlarmSchedule> schedule;
    for (const ScheduleSegmentText &s : alarm.scheduleList) {
        ST_MSGAlarmSchedule x;
        x.set_weekDay(s.weekDay);
        x.set_startTime(s.startTime);
        x.set_endTime(s.endTime);
        schedule.push_back(x);
    }
    a.set_scheduleList(schedule);
    std::vector<ST_MSGAlarmIntPair> pairs;
    for (const AlarmIntPair &p : alarm.intPairList) {
        ST_MSGAlarmIntPair x;
        x.set_first(p.first);
        x.set_second(p.second);
        pairs.push_back(x);
    }
    a.set_intPairList(pairs);
    std::vector<ST_MSGAlarmEntry> entries;
    for (const AlarmEntry &e : alarm.entryList) {
        ST_MSGAlarmEntry x;
        x.set_number1(e.number1);
        x.set_number2(e.number2);
        x.set_text(e.text);
        x.set_number3(e.number3);
        x.set_number4(e.number4);
        x.set_number5(e.number5);
        entries.push_back(x);
    }
    a.set_entryList(entries);
    std::vector<ST_MSGAlarmTwoTextEntry> twoText;
    for (const AlarmTwoTextEntry &e : alarm.twoTextEntryList) {
        ST_MSGAlarmTwoTextEntry x;
        x.set_number1(e.number1);
        x.set_number2(e.number2);
        x.set_text1(e.text1);
        x.set_text2(e.text2);
        x.set_number3(e.number3);
        x.set_number4(e.number4);
        x.set_number5(e.number5);
        x.set_number6(e.number6);
        twoText.push_back(x);
    }
    a.set_twoTextEntryList(twoText);
    std::vector<ST_MSGAlarmTextEntry> text;
    for (const AlarmTextEntry &e : alarm.textEntryList) {
        ST_MSGAlarmTextEntry x;
        x.set_number1(e.number1);
        x.set_number2(e.number2);
        x.set_text(e.text);
        x.set_number3(e.number3);
        x.set_number4(e.number4);
        text.push_back(x);
    }
    a.set_textEntryList(text);
}

IntelligentAnalysisArea areaFrom(const ST_MSGPerimeterArea &e)
{
    IntelligentAnalysisArea a;
    a.areaId = e.get_areaId();
    a.limitType = e.get_limitType();
    a.targetType = e.get_targetType();
    a.value1 = e.get_value1();
    a.value2 = e.get_value2();
    a.value3 = e.get_value3();
    a.limitSize = e.get_limitSize();
    a.minSize = e.get_minSize();
    a.maxSize = e.get_maxSize();
    a.points = pointsOf(e.get_points());
    return a;
}

void areaTo(const IntelligentAnalysisArea &a, ST_MSGPerimeterArea &e)
{
    e.set_areaId(a.areaId);
    e.set_limitType(a.limitType);
    e.set_targetType(a.targetType);
    e.set_value1(a.value1);
    e.set_value2(a.value2);
    e.set_value3(a.value3);
    e.set_limitSize(a.limitSize);
    e.set_minSize(a.minSize);
    e.set_maxSize(a.maxSize);
    e.set_points(pointsTo(a.points));
}

IntelligentAnalysisArea areaFrom(const ST_MSGTripWireLine &e)
{
    IntelligentAnalysisArea a;
    a.limitType = e.get_limitType();
    a.targetType = e.get_targetType();
    a.limitSize = e.get_limitSize();
    a.minSize = e.get_minSize();
    a.maxSize = e.get_maxSize();
    a.lineFlag = e.get_lineFlag();
    a.crossingTime = e.get_crossingTime();
    a.direction = e.get_direction();
    a.direction2 = e.get_direction2();
    a.line = arrayOf<int, 4>(e.get_line());
    a.line2 = arrayOf<int, 4>(e.get_line2());
    return a;
}

void areaTo(const IntelligentAnalysisArea &a, ST_MSGTripWireLine &e)
{
    e.set_limitType(a.limitType);
    e.set_targetType(a.targetType);
    e.set_limitSize(a.limitSize);
    e.set_minSize(a.minSize);
    e.set_maxSize(a.maxSize);
    e.set_lineFlag(a.lineFlag);
    e.set_crossingTime(a.crossingTime);
    e.set_direction(a.direction);
    e.set_direction2(a.direction2);
    e.set_line(vectorOf(a.line));
    e.set_line2(vectorOf(a.line2));
}

IntelligentAnalysisArea areaFrom(const ST_MSGLoiterArea &e)
{
    IntelligentAnalysisArea a;
    a.limitType = e.get_limitType();
    a.targetType = e.get_targetType();
    a.limitSize = e.get_limitSize();
    a.minSize = e.get_minSize();
    a.maxSize = e.get_maxSize();
    a.time = e.get_time();
    a.pathJudgment = e.get_pathJudgment();
    a.limitPeoples = e.get_limitPeoples();
    a.minPeoples = e.get_minPeoples();
    a.maxPeoples = e.get_maxPeoples();
    a.points = pointsOf(e.get_points());
    return a;
}

void areaTo(const IntelligentAnalysisArea &a, ST_MSGLoiterArea &e)
{
    e.set_limitType(a.limitType);
    e.set_targetType(a.targetType);
    e.set_limitSize(a.limitSize);
    e.set_minSize(a.minSize);
    e.set_maxSize(a.maxSize);
    e.set_time(a.time);
    e.set_pathJudgment(a.pathJudgment);
    e.set_limitPeoples(a.limitPeoples);
    e.set_minPeoples(a.minPeoples);
    e.set_maxPeoples(a.maxPeoples);
    e.set_points(pointsTo(a.points));
}

IntelligentAnalysisArea areaFrom(const ST_MSGObjectArea &e)
{
    IntelligentAnalysisArea a;
    a.minSize = e.get_minSize();
    a.maxSize = e.get_maxSize();
    a.time = e.get_time();
    a.points = pointsOf(e.get_points());
    return a;
}

void areaTo(const IntelligentAnalysisArea &a, ST_MSGObjectArea &e)
{
    e.set_minSize(a.minSize);
    e.set_maxSize(a.maxSize);
    e.set_time(a.time);
    e.set_points(pointsTo(a.points));
}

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
        rule.enable = item.get_enable();
        rule.osdEnable = item.get_osdEnable();
        rule.initSettingEnable = item.get_initSettingEnable();
        rule.initSettingValue = item.get_initSettingValue();
        rule.alarmThreshold = item.get_alarmThreshold();
        rule.clearCountMode = item.get_clearCountMode();
        rule.regionType = item.get_regionType();
        rule.text1 = item.get_text1();
        rule.text2 = item.get_text2();
        rule.extraValue = item.get_extraValue();
        rule.extraCoords = arrayOf<float, 4>(item.get_extraCoords());
        rule.alarmOverstaffedEnable = item.get_alarm().get_enable();
        rule.lineFlag = item.get_lineFlag();
        rule.direction = item.get_direction();
        rule.line = arrayOf<float, 4>(item.get_line());
        rule.points = pointsOf(item.get_points());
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
            item.set_initSettingEnable(rule.initSettingEnable);
            item.set_initSettingValue(rule.initSettingValue);
            item.set_alarmThreshold(rule.alarmThreshold);
            ST_MSGHumanCountAlarm alarm;
            alarmTo(param.alarm, alarm);
            alarm.set_intList(std::vector<int>(param.alarm.intList.begin(), param.alarm.intList.end()));
            // The over-staffing switch is the alarm's on/off: a read gives it
            // from there, a write puts it back.
            alarm.set_enable(rule.alarmOverstaffedEnable);
            item.set_alarm(alarm);
            item.set_enable(rule.enable);
            item.set_osdEnable(rule.osdEnable);
            item.set_text1(rule.text1);
            item.set_text2(rule.text2);
            item.set_lineFlag(rule.lineFlag);
            item.set_direction(rule.direction);
            item.set_clearCountMode(rule.clearCountMode);
            item.set_regionType(rule.regionType);
            item.set_line(vectorOf(rule.line));
            item.set_extraValue(rule.extraValue);
            item.set_points(pointsTo(rule.points));
            item.set_extraCoords(vectorOf(rule.extraCoords));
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
