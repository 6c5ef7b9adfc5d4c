// The group day schedule's edit state without widgets: a stored schedule
// shown, the date check, the schedule written for the group, and the date
// map between a stored day and a date edit.

#include "attendance/groupscheduleform.h"
#include "clientlib/widgets/fieldbinding.h"
#include "message/attendancemessages.h"

#include <QtCore/QDateTime>
#include <QtTest/QtTest>

// Checks the conversions between a stored schedule record and the form being edited as plain
// function calls, with nothing on screen. A record goes through shown into a form, a field is
// changed, and scheduleOf turns the form back into a record whose flags and ids are compared. The
// date check runs from a table of start and end texts, and the metatype declared here lets its
// expected Problem travel as a column of that table.
Q_DECLARE_METATYPE(groupschedule::Problem)

class tst_GroupScheduleForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shownAndWritten();
    void dateCheck_data();
    void dateCheck();
    void storedDayMap();
};

void tst_GroupScheduleForm::shownAndWritten()
{
    TelvarAttendanceGroupSchedule stored;
    // The three ids differ, so a mix-up of schedule, group and shift would show in the comparisons
    // below.
    stored.set_id(8);
    stored.set_attendance_group_id(2);
    stored.set_attendance_class_id(5);
    stored.set_start_time("2026-03-01 00:00:00");
    stored.set_end_time("2026-03-31 00:00:00");
    stored.set_enable_no_clock_in(2);
    stored.set_enable_no_clock_out(1);
    stored.set_enable_holiday_valid(0); // anything but 2 is off
    GroupScheduleForm form = groupschedule::shown(stored);
    QCOMPARE(form.get_shiftId(), 5);
    QVERIFY(form.get_freeClockIn());
    QVERIFY(!form.get_freeClockOut());
    QVERIFY(!form.get_holidayValid());

    // This is the one field edited. The stored 0 was shown as off and is now written as 2, while
    // the untouched clock-in and clock-out flags have to return from their booleans as 2 and 1.
    form.holidayValid = true;
    const TelvarAttendanceGroupSchedule written = groupschedule::scheduleOf(form, 8, 2);
    QCOMPARE(written.get_id(), 8);
    QCOMPARE(written.get_attendance_group_id(), 2);
    QCOMPARE(written.get_start_time(), std::string("2026-03-01 00:00:00"));
    QCOMPARE(written.get_enable_no_clock_in(), 2);
    QCOMPARE(written.get_enable_no_clock_out(), 1);
    QCOMPARE(written.get_enable_holiday_valid(), 2);
    // Another group's schedule is never named: the id is the one read.
    QCOMPARE(groupschedule::scheduleOf(form, telvar::kUnsetInt, 3).get_id(), telvar::kUnsetInt);
}

void tst_GroupScheduleForm::dateCheck_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<groupschedule::Problem>("problem");
    QTest::newRow("a month") << "2026-03-01 00:00:00" << "2026-03-31 00:00:00" << groupschedule::Problem::None;
    // Equal dates pass: a schedule of a single day is allowed, and only an end earlier than the
    // start is a problem.
    QTest::newRow("one day") << "2026-03-01 00:00:00" << "2026-03-01 00:00:00" << groupschedule::Problem::None;
    QTest::newRow("end before start") << "2026-03-02 00:00:00" << "2026-03-01 00:00:00"
                                      << groupschedule::Problem::EndBeforeStart;
    // Month and day alone would put 01-01 before 12-31, so this row fails if the year is left out
    // of the comparison.
    QTest::newRow("across a year") << "2026-12-31 00:00:00" << "2027-01-01 00:00:00" << groupschedule::Problem::None;
}

void tst_GroupScheduleForm::dateCheck()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(groupschedule::Problem, problem);
    // Only the two dates are set, so the None rows also need the remaining defaults to raise no
    // problem.
    GroupScheduleForm form;
    form.start = start.toStdString();
    form.end = end.toStdString();
    QCOMPARE(groupschedule::check(form), problem);
    // Ties the text key to the result: null for None, and a key for the problem a row expects.
    QCOMPARE(groupschedule::problemKey(problem) == nullptr, problem == groupschedule::Problem::None);
}

void tst_GroupScheduleForm::storedDayMap()
{
    const FieldMap map = groupschedule::storedDayMap();
    QCOMPARE(map.toWidget(QStringLiteral("2026-03-01 00:00:00")).toDateTime().date(), QDate(2026, 3, 1));
    // Text that is no date gives an invalid variant, not some fallback day.
    QVERIFY(!map.toWidget(QStringLiteral("no date")).isValid());
    QCOMPARE(map.toRecord(QDateTime(QDate(2026, 4, 5), QTime(0, 0))).toString(),
             QStringLiteral("2026-04-05 00:00:00"));
}

QTEST_GUILESS_MAIN(tst_GroupScheduleForm)
#include "tst_groupscheduleform.moc"
