// The open-door periods tab's edit state without widgets: each save refusal
// as a row over the state, the generated name and whole week of an Add, and
// the periods kept after each write the server took.

#include "access/settings/accessrules.h"
#include "access/settings/opendoortimeform.h"
#include "accesssegments.h"

#include <QtTest/QtTest>

#include <functional>

using Edit = std::function<void(OpenDoorTimeForm &)>;
using Problem = opendoortime::Problem;

// Lets the test table hold these types in its columns; QFETCH reads them back through QVariant.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(opendoortime::Problem)

using accesstest::segment;

namespace {

// A stored period with one segment, the whole of weekday 0. Times are "HH-MM" text, and "24-00" is
// the end of the day.
ST_MSGACOpenDoorTime period(int id, const char *name)
{
    ST_MSGACOpenDoorTime p;
    p.id = id;
    p.name = name;
    p.segments = {segment(0, "00-00", "24-00")};
    return p;
}

// The list of stored periods the checks run against. The rows below rely on these two names, and
// shownPeriod relies on id 2 being at index 1.
opendoortime::Periods periods()
{
    return {period(1, "All day"), period(2, "Office hours")};
}

// A form that passes the check, returned by value, so each row spoils its own copy.
OpenDoorTimeForm savable()
{
    OpenDoorTimeForm form;
    form.name = "Night";
    form.week = {segment(1, "20-00", "24-00")};
    return form;
}

} // namespace

// Covers the functions the tab relies on: check decides whether a form may be saved, added and
// shown fill a form, periodOf turns it into a record, and the with functions return the list as it
// stands after a write. No server or widget takes part, so server codes are plain arguments here.
class tst_OpenDoorTimeForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveChecks_data();
    void saveChecks();
    void addedPeriod();
    void shownPeriod();
    void periodsAfterWrites();
};

void tst_OpenDoorTimeForm::saveChecks_data()
{
    // Each row gives a change to the savable form, whether the period is pending (not stored yet),
    // and the first problem expected.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<Problem>("problem");
    QTest::newRow("a savable period") << Edit([](OpenDoorTimeForm &) {}) << true << Problem::None;
    QTest::newRow("empty name") << Edit([](OpenDoorTimeForm &f) { f.name.clear(); }) << true << Problem::NameEmpty;
    // Two faults at once: blanks count as an empty name, and the name is reported before the week.
    QTest::newRow("blank name, empty week")
            << Edit([](OpenDoorTimeForm &f) { f.name = "  "; f.week.clear(); }) << false << Problem::NameEmpty;
    QTest::newRow("a stored name") << Edit([](OpenDoorTimeForm &f) { f.name = "Office hours"; }) << true
                                   << Problem::NameTaken;
    // The name is compared as typed, as the server stores it.
    QTest::newRow("a stored name with a blank")
            << Edit([](OpenDoorTimeForm &f) { f.name = "Office hours "; }) << true << Problem::None;
    // Names are not compared for a stored period, as it would clash with its own. A rename to
    // another period's name thus passes here and is left to the server to refuse.
    QTest::newRow("a stored period keeps its name")
            << Edit([](OpenDoorTimeForm &f) { f.name = "Office hours"; }) << false << Problem::None;
    QTest::newRow("a taken name before the week") << Edit([](OpenDoorTimeForm &f) {
        f.name = "All day";
        f.week.clear();
    }) << true << Problem::NameTaken;
    // Eight a day is the limit. The segments are identical, which shows that they are counted per
    // day and not tested for overlap.
    QTest::newRow("eight segments a day")
            << Edit([](OpenDoorTimeForm &f) { f.week.assign(8, segment(6, "01-00", "02-00")); }) << false
            << Problem::None;
    QTest::newRow("nine segments a day")
            << Edit([](OpenDoorTimeForm &f) { f.week.assign(9, segment(6, "01-00", "02-00")); }) << false
            << Problem::TooManySegments;
    QTest::newRow("an empty week") << Edit([](OpenDoorTimeForm &f) { f.week.clear(); }) << false
                                   << Problem::NoPeriod;
}

void tst_OpenDoorTimeForm::saveChecks()
{
    QFETCH(Edit, edit);
    QFETCH(bool, pending);
    QFETCH(Problem, problem);
    OpenDoorTimeForm form = savable();
    edit(form);
    QCOMPARE(opendoortime::check(form, pending, periods()), problem);
    // Holds in both directions: None has no message key, and each problem in the table has one.
    QCOMPARE(opendoortime::problemKey(problem) == nullptr, problem == Problem::None);
}

void tst_OpenDoorTimeForm::addedPeriod()
{
    // The lowest free number is taken: 1 is in use, 2 is not, so the result is Period2 and not
    // Period4. "All day" lacks the prefix and plays no part.
    const OpenDoorTimeForm form = opendoortime::added(QStringLiteral("Period"), {"Period1", "Period3", "All day"});
    QCOMPARE(form.get_name(), std::string("Period2"));
    // The whole week, each day once from midnight to midnight, as the grid shows it.
    QCOMPARE(form.get_week().size(), size_t(7));
    for (int day = 0; day < 7; ++day) {
        QCOMPARE(form.get_week()[size_t(day)].get_weekDay(), day);
        QCOMPARE(form.get_week()[size_t(day)].get_startTime(), std::string("00-00"));
        QCOMPARE(form.get_week()[size_t(day)].get_endTime(), std::string("24-00"));
    }
    // The same week once more, now compared in the form the grid works with.
    QVERIFY(accessrules::scheduleOf(form.get_week()) == accessrules::wholeWeek());
    // A new period can be saved untouched: its name is free and its week is neither empty nor over
    // the limit.
    QCOMPARE(opendoortime::check(form, true, periods()), Problem::None);
}

void tst_OpenDoorTimeForm::shownPeriod()
{
    const opendoortime::Periods kept = periods();
    const OpenDoorTimeForm form = opendoortime::shown(opendoortime::find(kept, 2));
    QCOMPARE(form.get_name(), std::string("Office hours"));
    QVERIFY(form.get_week() == kept[1].get_segments());
    // An unknown id gives null, and shown turns null into an empty form, so the result of find can
    // be passed on unchecked.
    QVERIFY(opendoortime::find(kept, 9) == nullptr);
    const OpenDoorTimeForm none = opendoortime::shown(nullptr);
    QVERIFY(none.get_name().empty() && none.get_week().empty());
    QVERIFY(opendoortime::isReadOnly(0));
    QVERIFY(!opendoortime::isReadOnly(1));
}

void tst_OpenDoorTimeForm::periodsAfterWrites()
{
    // The server has not given an id yet, so the record carries the unset value; withAdded puts in
    // the id from the answer, here 7.
    const ST_MSGACOpenDoorTime sent = opendoortime::periodOf(savable(), telvar::kUnsetInt);
    opendoortime::Periods kept = opendoortime::withAdded(periods(), sent, 7);
    QCOMPARE(kept.size(), size_t(3));
    QCOMPARE(kept.back().get_id(), 7);
    QCOMPARE(kept.back().get_name(), std::string("Night"));

    OpenDoorTimeForm edited = opendoortime::shown(opendoortime::find(kept, 2));
    edited.name = "Office";
    // The second segment, after the one the period came with, so the changed record has to have
    // two.
    edited.week.push_back(segment(3, "12-00", "13-00"));
    // The record is matched by id, which is why it is found again although its name has changed.
    kept = opendoortime::withChanged(kept, opendoortime::periodOf(edited, 2));
    QCOMPARE(opendoortime::find(kept, 2)->get_name(), std::string("Office"));
    QCOMPARE(opendoortime::find(kept, 2)->get_segments().size(), size_t(2));
    QCOMPARE(opendoortime::find(kept, 1)->get_name(), std::string("All day"));

    kept = opendoortime::withoutPeriod(kept, 2);
    QCOMPARE(kept.size(), size_t(2));
    QVERIFY(opendoortime::find(kept, 2) == nullptr);
    // Removing an id that is not listed leaves the list as it was, here with ids 1 and 7.
    QCOMPARE(opendoortime::withoutPeriod(kept, 42).size(), size_t(2));
}

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_OpenDoorTimeForm)
#include "tst_opendoortimeform.moc"
