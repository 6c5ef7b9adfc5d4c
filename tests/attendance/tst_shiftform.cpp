// The shift editor's edit state without widgets: what a stored shift shows
// (the default shift's name translated, a cycle the lists do not offer
// shown as their first), a unit chosen, the rules day by day from the time
// rules known, and the shift a state writes.

#include "attendance/shiftform.h"
#include "message/attendancemessages.h"

#include <QtTest/QtTest>

namespace {

// Builds a stored shift with the fixed id 3, which shiftWritten later expects back unchanged. It
// sets no day plans; a test that needs them adds them itself.
ST_MSGAttendanceShift storedShift(const char *name, int unit, int length)
{
    ST_MSGAttendanceShift shift;
    TelvarAttendanceClass head;
    head.set_id(3);
    head.set_attendance_class_name(name);
    head.set_cycle_time_unit(unit);
    head.set_cycle_time_value(length);
    shift.set_attendance_class(head);
    return shift;
}

// The id doubles as the colour. Times go in as given, so a clock-out may be smaller than its
// clock-in, as with 1320 and 360 in dayRules.
TelvarAttendanceTime timeRule(int id, int in, int out)
{
    TelvarAttendanceTime rule;
    rule.set_id(id);
    rule.set_clock_in_time(in);
    rule.set_clock_out_time(out);
    rule.set_show_color(id);
    return rule;
}

// Days count from 1, while the lists of rules per day are indexed from 0, so the plan for day 3 is
// found at index 2.
ShiftDayRules dayPlan(int day, std::vector<int> ids)
{
    ShiftDayRules plan;
    plan.set_day(day);
    plan.set_time_rule_ids(std::move(ids));
    return plan;
}

// Reading and writing must get the same text: shown puts it in place of the stored key, and
// shiftOf compares the name with it to bring the key back.
const QString kShownDefault = QStringLiteral("Default shift");

} // namespace

class tst_ShiftForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot once for each row of the slot with the same name plus _data, so the two
    // must be renamed together.
    void storedShiftShown_data();
    void storedShiftShown();
    void unitChosen();
    void dayRules();
    void shiftWritten_data();
    void shiftWritten();
};

void tst_ShiftForm::storedShiftShown_data()
{
    // The first three columns are what is stored, the last four what the form must show.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("shownUnit");
    QTest::addColumn<int>("shownLength");
    QTest::addColumn<int>("days");
    QTest::newRow("a week") << "Office" << 1 << 1 << "Office" << 1 << 1 << 7;
    QTest::newRow("a week's length is always 1") << "Office" << 1 << 4 << "Office" << 1 << 1 << 7;
    QTest::newRow("four days") << "Rota" << 2 << 4 << "Rota" << 2 << 4 << 4;
    QTest::newRow("ten days") << "Rota" << 2 << 10 << "Rota" << 2 << 10 << 10;
    QTest::newRow("eleven days is no length offered") << "Rota" << 2 << 11 << "Rota" << 2 << 1 << 1;
    // Unit 5 falls back to 1, whose only length is 1, so the stored 3 is dropped too and the cycle
    // has 7 days.
    QTest::newRow("an unknown unit is a week") << "Odd" << 5 << 3 << "Odd" << 1 << 1 << 7;
    QTest::newRow("the default shift") << "TK_DefaultFrequency" << 1 << 1 << "Default shift" << 1 << 1 << 7;
}

void tst_ShiftForm::storedShiftShown()
{
    QFETCH(QString, stored);
    QFETCH(int, unit);
    QFETCH(int, length);
    QFETCH(QString, name);
    QFETCH(int, shownUnit);
    QFETCH(int, shownLength);
    QFETCH(int, days);
    // The bytes from toUtf8 live only until the end of this statement; keeping the pointer in a
    // variable first would leave it dangling.
    const ShiftForm form = shiftform::shown(storedShift(stored.toUtf8().constData(), unit, length), kShownDefault);
    QCOMPARE(QString::fromStdString(form.get_name()), name);
    QCOMPARE(form.get_unit(), shownUnit);
    QCOMPARE(form.get_length(), shownLength);
    QCOMPARE(shiftform::cycleDays(form), days);
}

void tst_ShiftForm::unitChosen()
{
    QCOMPARE(shiftform::lengthsOf(1), std::vector<int>{1});
    QCOMPARE(shiftform::lengthsOf(2), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ShiftForm form = shiftform::shown(storedShift("Rota", 2, 6), kShownDefault);
    form = shiftform::withUnit(form, 1);
    QCOMPARE(form.get_length(), 1);
    QCOMPARE(shiftform::cycleDays(form), 7);
    // The earlier 6 does not come back: changing the unit resets the length to the first one
    // offered, giving a cycle of one day.
    form = shiftform::withUnit(form, 2);
    QCOMPARE(form.get_length(), 1);
    QCOMPARE(shiftform::cycleDays(form), 1);
    QCOMPARE(form.get_name(), std::string("Rota"));
}

void tst_ShiftForm::dayRules()
{
    ST_MSGAttendanceShift shift = storedShift("Rota", 2, 3);
    shift.set_day_time_rules({dayPlan(1, {10, 11}), dayPlan(2, {}), dayPlan(3, {12, 99})});
    const ScheduleTimeRuleVec days =
            shiftform::dayRulesOf(shift, {timeRule(10, 480, 720), timeRule(11, 780, 1080), timeRule(12, 1320, 360)});
    QCOMPARE(days.size(), size_t(3));
    QCOMPARE(days[0].size(), size_t(2));
    QCOMPARE(days[0][1].id, 11);
    QCOMPARE(days[0][1].day, 1);
    QCOMPARE(days[0][1].clock_in_time, 780);
    // A day without rules keeps its empty slot, otherwise day 3 would move to index 1.
    QVERIFY(days[1].empty());
    // A rule id no time rule has is left out.
    QCOMPARE(days[2].size(), size_t(1));
    QCOMPARE(days[2][0].clock_out_time, 360);
}

void tst_ShiftForm::shiftWritten_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("renamed") << "Office" << "Office 2" << "Office 2";
    QTest::newRow("the default keeps its key") << "TK_DefaultFrequency" << "Default shift" << "TK_DefaultFrequency";
    QTest::newRow("the default renamed") << "TK_DefaultFrequency" << "Early" << "Early";
    // The text alone does not bring the key back; the stored name must have been the key as well.
    QTest::newRow("another shift named as the default's text")
            << "Office" << "Default shift" << "Default shift";
}

void tst_ShiftForm::shiftWritten()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const ST_MSGAttendanceShift shift = storedShift(stored.toUtf8().constData(), 2, 3);
    ShiftForm form = shiftform::shown(shift, kShownDefault);
    form.name = typed.toStdString();
    // One less than the three days of rules below, so the third must be cut on writing.
    form.length = 2;
    ScheduleTimeRuleVec rules(3);
    rules[0] = {{1, 10, 480, 720, 0, 1}};
    rules[2] = {{3, 12, 480, 720, 0, 1}};
    // The form holds the edits, while the stored shift supplies the id and tells whether its name
    // was the default's key.
    const ST_MSGAttendanceShift out = shiftform::shiftOf(form, shift, rules, kShownDefault);
    QCOMPARE(QString::fromStdString(out.get_attendance_class().get_attendance_class_name()), written);
    QCOMPARE(out.get_attendance_class().get_id(), 3);
    QCOMPARE(out.get_attendance_class().get_cycle_time_unit(), 2);
    QCOMPARE(out.get_attendance_class().get_cycle_time_value(), 2);
    // No day beyond the two-day cycle.
    QCOMPARE(out.get_day_time_rules().size(), size_t(2));
    QCOMPARE(out.get_day_time_rules()[0].get_time_rule_ids(), std::vector<int>{10});
    // Day 2 has no rules but is still written, with its number taken from its position.
    QCOMPARE(out.get_day_time_rules()[1].get_day(), 2);

    // A week writes its length as 1 and keeps seven days.
    form = shiftform::withUnit(form, 1);
    const ST_MSGAttendanceShift week = shiftform::shiftOf(form, shift, rules, kShownDefault);
    QCOMPARE(week.get_attendance_class().get_cycle_time_value(), 1);
    // Seven is an upper limit here: the three days given are all kept, and none are added to fill
    // the week.
    QCOMPARE(week.get_day_time_rules().size(), size_t(3));

    const ST_MSGAttendanceShift fresh = shiftform::added(QStringLiteral("New shift1"));
    // A new shift has no id yet, unlike an edited one, which keeps its own.
    QCOMPARE(fresh.get_attendance_class().get_id(), telvar::kUnsetInt);
    QCOMPARE(fresh.get_attendance_class().get_cycle_time_unit(), 1);
    QVERIFY(fresh.get_day_time_rules().empty());
}

// Starts a core application without a GUI, so the test needs no display.
QTEST_GUILESS_MAIN(tst_ShiftForm)
#include "tst_shiftform.moc"
