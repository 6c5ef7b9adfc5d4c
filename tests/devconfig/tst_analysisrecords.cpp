// The analysis tab's records against the device's answers: abilities per
// rule type, rules and their carried values in both directions, the arming
// schedule and the direction coding.

#include "devconfig/analysis/intelligentanalysisrecords.h"
#include "dm/analysisrecords.h"

#include <QtTest/QtTest>

namespace {

// Every range built here is marked as supported, which lets the tests tell a range that was copied
// from one left out, going by its support flag alone. The unit is "s" throughout, even for sizes
// and counts.
ST_MSGAnalysisRange range(int min, int max)
{
    ST_MSGAnalysisRange r;
    r.set_support(true);
    r.set_min(min);
    r.set_max(max);
    r.set_unit("s");
    return r;
}

// An answer with every flag on and every range offered.
ST_MSGAnalysisAbility fullAbility()
{
    ST_MSGAnalysisAbility a;
    a.set_enable(true);
    a.set_uploadInfo(true);
    a.set_direction(true);
    a.set_bidirection(true);
    a.set_limitPeoples(true);
    a.set_pathJudgment(true);
    a.set_limitSize(true);
    a.set_humanCount(true);
    a.set_areaNum(range(1, 4));
    a.set_limitType(range(0, 1));
    a.set_targetType(range(0, 2));
    a.set_minSize(range(1, 500));
    a.set_maxSize(range(2, 400)); // a minimum above the other's maximum stays
    a.set_crossingTime(range(1, 10));
    a.set_time(range(1, 600));
    a.set_minPeoples(range(1, 50));
    a.set_maxPeoples(range(1, 60));
    return a;
}

// Times are hour and minute joined by a dash, with or without a leading zero; both "8-30" and
// "07-00" occur in these tests. The text is kept as passed, since the round trip compares it
// literally.
ST_MSGAlarmSchedule segment(int day, const char *start, const char *end)
{
    ST_MSGAlarmSchedule s;
    s.set_weekDay(day);
    s.set_startTime(start);
    s.set_endTime(end);
    return s;
}

// An alarm whose every carried value differs from its default.
template<class Alarm>
Alarm carriedAlarm(bool enable, std::vector<ST_MSGAlarmSchedule> schedule)
{
    Alarm a;
    a.set_enable(enable);
    a.set_ruleFlag(true);
    a.set_ruleValue1(11);
    a.set_ruleValue2(-12);
    a.set_ruleValue3(13);
    a.set_ruleText("device text");
    a.set_scheduleList(schedule);
    ST_MSGAlarmIntPair pair;
    pair.set_first(3);
    pair.set_second(4);
    // The same pair twice: a list that merged duplicates or kept just one element would no longer
    // compare equal.
    a.set_intPairList({pair, pair});
    ST_MSGAlarmEntry entry;
    entry.set_number1(1);
    entry.set_number2(2);
    entry.set_text("e");
    entry.set_number3(3);
    entry.set_number4(4);
    entry.set_number5(5);
    a.set_entryList({entry});
    ST_MSGAlarmTwoTextEntry two;
    two.set_number1(1);
    two.set_number2(2);
    two.set_text1("a");
    two.set_text2("b");
    two.set_number3(3);
    two.set_number4(4);
    two.set_number5(5);
    two.set_number6(6);
    a.set_twoTextEntryList({two});
    ST_MSGAlarmTextEntry text;
    text.set_number1(9);
    text.set_number2(8);
    text.set_text("t");
    text.set_number3(7);
    text.set_number4(6);
    a.set_textEntryList({text});
    return a;
}

// The fractions are sums of powers of two (.25, .5, .75, .125), so a float holds them exactly and
// equality after the round trip is fair. Passing through an integer would turn 10.25 into 10 and
// fail the comparison.
std::vector<ST_MSGAnalysisPoint> corners()
{
    std::vector<ST_MSGAnalysisPoint> points;
    for (const auto &xy : {std::make_pair(10.25f, 20.5f), std::make_pair(1900.75f, 30.f), std::make_pair(800.f, 1070.125f)}) {
        ST_MSGAnalysisPoint p;
        p.set_x(xy.first);
        p.set_y(xy.second);
        points.push_back(p);
    }
    return points;
}

// Builds an answer with two rules that have the same entries but differ in upload flag, alarm
// enable and schedule. Rule must have an areaList member that is a vector of Entry, which is why
// the trip wire answer, with its lineList, is put together by hand in its test.
template<class Info, class Rule, class Entry>
Info rulesWith(const std::vector<Entry> &entries)
{
    Info info;
    info.set_answerFlag(true);
    Rule first;
    first.set_uploadInfo(true);
    first.set_alarm(carriedAlarm<ST_MSGAnalysisAlarm>(true, {segment(1, "8-30", "17-45")}));
    first.areaList = entries;
    // The copy takes the entries along; only the upload flag and the alarm are replaced below.
    // Distinct schedules let a test see which of the two rules a schedule came from.
    Rule second = first;
    second.set_uploadInfo(false);
    second.set_alarm(carriedAlarm<ST_MSGAnalysisAlarm>(false, {segment(6, "00-00", "24-00")}));
    info.set_ruleList({first, second});
    return info;
}

} // namespace

// QtTest runs each private slot as a test and pairs a slot with the one of the same name plus
// _data, which supplies its rows. Renaming one of a pair without the other leaves the test without
// its data.
class tst_AnalysisRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void abilityFillsOnlyItsTypesFields_data();
    void abilityFillsOnlyItsTypesFields();
    void rulesRoundTripWithEveryCarriedField();
    void scheduleIsTheLastRulesAndKeepsItsTexts();
    void peopleCountingKeepsWhatItReads();
    void directionCoding_data();
    void directionCoding();
};

void tst_AnalysisRecords::abilityFillsOnlyItsTypesFields_data()
{
    // The rule type travels as an int and is cast back in the test, so the enum needs no metatype
    // registration. Column names and types must match the QFETCH lines there.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("direction");
    QTest::addColumn<bool>("pathJudgment");
    QTest::addColumn<bool>("targetType");
    QTest::addColumn<bool>("time");
    QTest::addColumn<bool>("peoples");
    QTest::addColumn<bool>("areaNum");
    QTest::newRow("intrusion") << int(AnalysisIntrusion) << false << false << true << false << false << true;
    QTest::newRow("cordon") << int(AnalysisCordon) << true << false << true << false << false << true;
    QTest::newRow("dual cordon") << int(AnalysisDualCordon) << true << false << true << false << false << true;
    QTest::newRow("wandering") << int(AnalysisWandering) << false << true << true << true << false << true;
    // The one row with people limits, and one of two with path judgment. Unlike wandering, it
    // expects no target type although the answer offers one.
    QTest::newRow("lingering") << int(AnalysisLingering) << false << true << false << true << true << true;
    QTest::newRow("left object") << int(AnalysisLeftObject) << false << false << false << true << false << true;
    QTest::newRow("removed object") << int(AnalysisRemovedObject) << false << false << false << true << false << true;
    QTest::newRow("signal abnormality") << int(AnalysisSignalAbnormal) << false << false << false << false << false << false;
    QTest::newRow("people counting") << int(AnalysisPeopleCounting) << false << false << false << false << false << false;
}

void tst_AnalysisRecords::abilityFillsOnlyItsTypesFields()
{
    QFETCH(int, type);
    QFETCH(bool, direction);
    QFETCH(bool, pathJudgment);
    QFETCH(bool, targetType);
    QFETCH(bool, time);
    QFETCH(bool, peoples);
    QFETCH(bool, areaNum);
    // The same full answer goes in for every row, so the differences checked below come from the
    // type alone.
    const IntelligentAnalysisAbility a = analysisrecords::abilityFrom(AnalysisRuleType(type), fullAbility());
    QVERIFY(a.enable);
    QCOMPARE(a.direction, direction);
    // Narrower than direction: a dual cordon has a direction but no bidirection, so this is tied
    // to the single type instead of a column.
    QCOMPARE(a.bidirection, type == AnalysisCordon);
    QCOMPARE(a.pathJudgment, pathJudgment);
    QCOMPARE(a.targetType.support, targetType);
    // The switch for limiting by type is expected exactly where the target type is, so both share
    // one column.
    QCOMPARE(a.limitType.support, targetType);
    QCOMPARE(a.time.support, time);
    QCOMPARE(a.minPeoples.support, peoples);
    QCOMPARE(a.limitPeoples, peoples);
    QCOMPARE(a.crossingTime.support, type == AnalysisDualCordon);
    QCOMPARE(a.areaNum.support, areaNum);
    QCOMPARE(a.humanCount, type == AnalysisPeopleCounting);
    QCOMPARE(a.uploadInfo, type != AnalysisPeopleCounting);
    // Values are compared only for types that have areas; for signal abnormality and people
    // counting the ranges are expected to stay unsupported.
    if (areaNum) {
        QCOMPARE(a.areaNum.max, 4);
        // 400 lies below the 500 offered as the upper end of minSize, so this shows that the two
        // ranges are not adjusted to each other. The extra parentheses keep the commas in the
        // braces from splitting the macro's arguments.
        QCOMPARE(a.maxSize, (AbilityRange{true, 2, 400}));
    }
}

// Read, then written back: the payload equals the answer, field by field.
void tst_AnalysisRecords::rulesRoundTripWithEveryCarriedField()
{
    // Needed as an output argument by every paramsFrom call here; its content is checked in the
    // tests further down.
    ScheduleTimeParam schedule;
    ST_MSGPerimeterArea area;
    area.set_areaId(7);
    area.set_limitType(true);
    area.set_targetType(2);
    area.set_value1(-1);
    area.set_value2(2);
    area.set_value3(3);
    area.set_limitSize(true);
    area.set_minSize(5);
    area.set_maxSize(50);
    area.set_points(corners());
    ST_MSGPerimeterArea second = area;
    second.set_areaId(8);
    // Two areas in each of two rules, with ids 7 and 8, so the nesting and the order of both lists
    // have to survive.
    const auto perimeter = rulesWith<ST_MSGPerimeterParamInfo, ST_MSGPerimeterRule>(std::vector<ST_MSGPerimeterArea>{area, second});
    const IntelligentAnalysisParamSet perimeterSet = analysisrecords::paramsFrom(perimeter, schedule);
    QCOMPARE(perimeterSet.params.size(), 2);
    QCOMPARE(perimeterSet.params.at(0).areaList.size(), 2);
    ST_MSGPerimeterParamInfo perimeterBack;
    // The overload is chosen by the type of the payload passed in, which is filled in place.
    // Starting from a default one means that a field the writer skips stays at its default and
    // breaks the comparison.
    analysisrecords::payloadOf(perimeterSet, perimeterBack);
    QCOMPARE(perimeterBack, perimeter);

    ST_MSGTripWireLine line;
    line.set_limitType(true);
    line.set_targetType(1);
    line.set_limitSize(true);
    line.set_minSize(3);
    line.set_maxSize(30);
    line.set_lineFlag(true);
    line.set_crossingTime(4);
    line.set_direction(2);
    // Differs from the first direction, as line2 differs from line, so mixing up the two lines of
    // a dual cordon would be noticed.
    line.set_direction2(1);
    line.set_line({1, 2, 3, 4});
    line.set_line2({5, 6, 7, 8});
    ST_MSGTripWireParamInfo wires;
    wires.set_answerFlag(true);
    ST_MSGTripWireRule wireRule;
    wireRule.set_uploadInfo(true);
    // An empty schedule has to come back empty too, without a default segment being added.
    wireRule.set_alarm(carriedAlarm<ST_MSGAnalysisAlarm>(true, {}));
    wireRule.set_lineList({line});
    wires.set_ruleList({wireRule});
    const IntelligentAnalysisParamSet wireSet = analysisrecords::paramsFrom(wires, schedule);
    QCOMPARE(wireSet.params.at(0).areaList.at(0).line2, (std::array<int, 4>{5, 6, 7, 8}));
    QCOMPARE(wireSet.params.at(0).areaList.at(0).direction2, 1);
    // A wire's coordinates stay in the integer line arrays; the point list is left for area
    // shapes.
    QVERIFY(wireSet.params.at(0).areaList.at(0).points.isEmpty());
    ST_MSGTripWireParamInfo wiresBack;
    analysisrecords::payloadOf(wireSet, wiresBack);
    QCOMPARE(wiresBack, wires);

    ST_MSGLoiterArea loiter;
    loiter.set_limitType(true);
    loiter.set_targetType(1);
    loiter.set_limitSize(true);
    loiter.set_minSize(2);
    loiter.set_maxSize(20);
    loiter.set_time(30);
    loiter.set_pathJudgment(true);
    loiter.set_limitPeoples(true);
    loiter.set_minPeoples(2);
    loiter.set_maxPeoples(9);
    loiter.set_points(corners());
    const auto loiters = rulesWith<ST_MSGLoiterParamInfo, ST_MSGLoiterRule>(std::vector<ST_MSGLoiterArea>{loiter});
    ST_MSGLoiterParamInfo loitersBack;
    analysisrecords::payloadOf(analysisrecords::paramsFrom(loiters, schedule), loitersBack);
    QCOMPARE(loitersBack, loiters);

    ST_MSGObjectArea object;
    object.set_minSize(4);
    object.set_maxSize(40);
    object.set_time(120);
    object.set_points(corners());
    const auto left = rulesWith<ST_MSGObjLeftParamInfo, ST_MSGObjectRule>(std::vector<ST_MSGObjectArea>{object});
    ST_MSGObjLeftParamInfo leftBack;
    analysisrecords::payloadOf(analysisrecords::paramsFrom(left, schedule), leftBack);
    QCOMPARE(leftBack, left);
    // Left and moved objects share rule and area types, and only the outer payload type tells them
    // apart when an overload is picked.
    const auto moved = rulesWith<ST_MSGObjMovedParamInfo, ST_MSGObjectRule>(std::vector<ST_MSGObjectArea>{object});
    ST_MSGObjMovedParamInfo movedBack;
    analysisrecords::payloadOf(analysisrecords::paramsFrom(moved, schedule), movedBack);
    QCOMPARE(movedBack, moved);

    ST_MSGSignalBadParamInfo signal;
    // The other answers here carry true, so a conversion that simply set the flag would fail on
    // this one.
    signal.set_answerFlag(false);
    ST_MSGSignalBadRule signalRule;
    signalRule.set_uploadInfo(true);
    signalRule.set_alarm(carriedAlarm<ST_MSGAnalysisAlarm>(true, {segment(0, "07-00", "19-00")}));
    signal.set_ruleList({signalRule});
    const IntelligentAnalysisParamSet signalSet = analysisrecords::paramsFrom(signal, schedule);
    QVERIFY(signalSet.params.at(0).areaList.isEmpty());
    ST_MSGSignalBadParamInfo signalBack;
    analysisrecords::payloadOf(signalSet, signalBack);
    QCOMPARE(signalBack, signal);
}

// One ScheduleTimeParam is passed to three conversions in a row, so each step also checks that the
// result of the step before is replaced, not added to. The order of the calls matters for that
// reason.
void tst_AnalysisRecords::scheduleIsTheLastRulesAndKeepsItsTexts()
{
    ST_MSGObjectArea object;
    object.set_points(corners());
    ScheduleTimeParam schedule;
    const auto info = rulesWith<ST_MSGObjLeftParamInfo, ST_MSGObjectRule>(std::vector<ST_MSGObjectArea>{object});
    const IntelligentAnalysisParamSet set = analysisrecords::paramsFrom(info, schedule);
    // The first rule keeps its texts as given ...
    QCOMPARE(set.params.at(0).alarm.scheduleList.size(), 1);
    QCOMPARE(set.params.at(0).alarm.scheduleList.at(0), (ScheduleSegmentText{1, "8-30", "17-45"}));
    // ... and the schedule is the second rule's.
    QCOMPARE(schedule.getScheduleTimeList(), (QVector<ScheduleTime>{ScheduleTime(6, 0, 86400)}));
    ST_MSGObjLeftParamInfo one = info;
    // With the second rule gone the first one is also the last. "8-30" gives 8 * 3600 + 30 * 60 =
    // 30600 and "17-45" gives 63900.
    one.ruleList.pop_back();
    analysisrecords::paramsFrom(one, schedule);
    QCOMPARE(schedule.getScheduleTimeList(), (QVector<ScheduleTime>{ScheduleTime(1, 30600, 63900)}));
    // The segment from the previous call is still in the schedule at this point, so an empty
    // result proves that a last rule without segments clears it.
    one.ruleList[0].alarm.scheduleList.clear();
    analysisrecords::paramsFrom(one, schedule);
    QVERIFY(schedule.getScheduleTimeList().isEmpty());
}

void tst_AnalysisRecords::peopleCountingKeepsWhatItReads()
{
    ST_MSG1HumanCountTonfigParam item;
    item.set_initSettingEnable(true);
    item.set_initSettingValue(12);
    item.set_alarmThreshold(40);
    ST_MSGHumanCountAlarm alarm = carriedAlarm<ST_MSGHumanCountAlarm>(true, {segment(2, "09-00", "10-30")});
    // Set separately because carriedAlarm fills only what both alarm types have in common.
    alarm.set_intList({4, 5, 6});
    item.set_alarm(alarm);
    item.set_enable(true);
    item.set_osdEnable(true);
    item.set_text1("x");
    item.set_text2("y");
    item.set_lineFlag(true);
    item.set_direction(2);
    item.set_clearCountMode(3);
    item.set_regionType(1);
    item.set_line({1.5f, 2.5f, 300.25f, 400.f});
    item.set_extraValue(77);
    item.set_points(corners());
    item.set_extraCoords({0.5f, 1.5f, 2.5f, 3.5f});
    ScheduleTimeParam schedule;
    const IntelligentAnalysisParamSet set = analysisrecords::paramsFrom(std::vector<ST_MSG1HumanCountTonfigParam>{item}, schedule);
    // This input is a bare vector with no answer flag or upload flag around it, so both are
    // expected to read as false.
    QVERIFY(!set.answerFlag);
    QCOMPARE(set.params.size(), 1);
    const IntelligentAnalysisParam &p = set.params.first();
    QVERIFY(!p.uploadInfo);
    QVERIFY(p.areaList.isEmpty());
    QCOMPARE(p.humanCountList.size(), 1);
    QVERIFY(p.humanCountList.first().alarmOverstaffedEnable);
    QCOMPARE(schedule.getScheduleTimeList(), (QVector<ScheduleTime>{ScheduleTime(2, 32400, 37800)}));
    std::vector<ST_MSG1HumanCountTonfigParam> back;
    analysisrecords::payloadOf(set, back);
    // A failing QCOMPARE returns from the test, so front() below is not reached with an empty
    // vector.
    QCOMPARE(int(back.size()), 1);
    QCOMPARE(back.front(), item);
}

// Known device values 1, 2 and 3 map to drawing values 0, 1 and 2 and return unchanged.
void tst_AnalysisRecords::directionCoding_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("drawing");
    QTest::addColumn<int>("deviceAgain");
    QTest::newRow("device 1") << 1 << 0 << 1;
    QTest::newRow("device 2") << 2 << 1 << 2;
    // The one row that does not return to its start: 0 is drawn as 1, the same as device value 2,
    // and is therefore written back as 2.
    QTest::newRow("unset device value") << 0 << 1 << 2;
    // Both ways reads back as both ways, not as one of them.
    QTest::newRow("both ways") << 3 << 2 << 3;
}

void tst_AnalysisRecords::directionCoding()
{
    QFETCH(int, device);
    QFETCH(int, drawing);
    QFETCH(int, deviceAgain);
    QCOMPARE(analysisrecords::drawingDirection(device), drawing);
    QCOMPARE(analysisrecords::deviceDirection(drawing), deviceAgain);
}

// Generates main() for the class. As the class with Q_OBJECT is declared in a source file and not
// in a header, the moc output has to be included after it.
QTEST_MAIN(tst_AnalysisRecords)
#include "tst_analysisrecords.moc"
