// The processing dialog's queue: each alarm once, notices told apart by
// their target alarm, at most 999 with the shown entry followed when the
// oldest goes.

#include "alarm/process/processalarmqueue.h"
#include "clientlib/alarm/alarmmetatypes.h"

#include <QtTest/QtTest>

namespace {

// The kind is a parameter of its own, so a test can offer one alarm id under two kinds and see
// that the id alone decides.
ProcessAlarmItem alarm(int id, int kind = 3)
{
    TelvarAlarmMessage a;
    a.id = id;
    return ProcessAlarmItem(kind, QVariant::fromValue(a));
}

// Fills in just the target's alarm id, the field by which these tests expect two notices to be
// told apart.
ProcessAlarmItem notice(int targetAlarmId)
{
    TelvarCompareNotifyMessage n;
    n.snap_target.alarm_id = targetAlarmId;
    return ProcessAlarmItem(5, QVariant::fromValue(n));
}

} // namespace

class tst_ProcessAlarmQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachAlarmOnce();
    void noticesComparedByTheirTarget();
    void limitDropsOldestAndFollowsShownEntry_data();
    void limitDropsOldestAndFollowsShownEntry();
    void removalKeepsIndexOnAnEntry();
};

void tst_ProcessAlarmQueue::eachAlarmOnce()
{
    ProcessAlarmQueue queue;
    QVERIFY(queue.add(alarm(1), true));
    QVERIFY(queue.add(alarm(2), false));
    // Id 1 comes back under kind 4 instead of 3 and is still refused, so a different kind does not
    // make a new entry.
    QVERIFY(!queue.add(alarm(1, 4), true));
    QCOMPARE(queue.size(), 2);
    QCOMPARE(queue.at(0).realTime, true);
    QCOMPARE(queue.at(1).realTime, false);
    // An alarm and a notice about that same alarm are one alarm.
    QVERIFY(!queue.add(notice(2), true));
}

void tst_ProcessAlarmQueue::noticesComparedByTheirTarget()
{
    ProcessAlarmQueue queue;
    QVERIFY(queue.add(notice(10), true));
    QVERIFY(queue.add(notice(11), true));
    QVERIFY(!queue.add(notice(10), true));
    // Notices without an alarm are never taken for one another.
    QVERIFY(queue.add(notice(telvar::kUnsetInt), true));
    // Both notices hold the same unset id, so a plain comparison of ids would refuse this one. The
    // four entries are 10, 11 and the two unset notices.
    QVERIFY(queue.add(notice(telvar::kUnsetInt), true));
    QCOMPARE(queue.size(), 4);
}

void tst_ProcessAlarmQueue::limitDropsOldestAndFollowsShownEntry_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<int>("shownIdAfter");
    // Ids are index + 1: entry 0 holds alarm 1.
    QTest::newRow("shows the oldest: the next one takes its place") << 0 << 0 << 2;
    // Index 500 holds alarm 501. When entry 0 goes, that alarm moves to index 499, so the index
    // must drop by one to keep showing it.
    QTest::newRow("shows a middle entry: it stays shown") << 500 << 499 << 501;
    QTest::newRow("shows the newest: it stays shown") << 998 << 997 << 999;
}

void tst_ProcessAlarmQueue::limitDropsOldestAndFollowsShownEntry()
{
    QFETCH(int, shown);
    QFETCH(int, shownAfter);
    QFETCH(int, shownIdAfter);
    ProcessAlarmQueue queue;
    // Fills the queue exactly to its limit, so the next add is the first that has to drop an
    // entry.
    for (int id = 1; id <= ProcessAlarmQueue::kMaxPending; ++id)
        QVERIFY(queue.add(alarm(id), true));
    queue.setCurrentIndex(shown);
    // Id 5000 lies outside the ids added above; one of those would be refused as a duplicate and
    // would push nothing out.
    QVERIFY(queue.add(alarm(5000), true));
    QCOMPARE(queue.size(), ProcessAlarmQueue::kMaxPending);
    QCOMPARE(queue.at(0).alarmId, 2);
    QCOMPARE(queue.at(queue.size() - 1).alarmId, 5000);
    QCOMPARE(queue.currentIndex(), shownAfter);
    QCOMPARE(queue.current()->alarmId, shownIdAfter);
    // The dropped alarm may come again.
    QVERIFY(queue.add(alarm(1), true));
}

void tst_ProcessAlarmQueue::removalKeepsIndexOnAnEntry()
{
    ProcessAlarmQueue queue;
    for (int id = 1; id <= 3; ++id)
        queue.add(alarm(id), true);
    queue.setCurrentIndex(2);
    // The shown entry is the last one, so nothing moves up to index 2 and the index falls back to
    // 1.
    QVERIFY(queue.removeAt(2));
    QCOMPARE(queue.currentIndex(), 1);
    QCOMPARE(queue.current()->alarmId, 2);
    // An entry before the shown one goes: the index moves from 1 to 0 while alarm 2 stays shown.
    QVERIFY(queue.removeAt(0));
    QCOMPARE(queue.currentIndex(), 0);
    QCOMPARE(queue.current()->alarmId, 2);
    // One entry is left, so index 5 is out of range: the call returns false and removes nothing.
    QVERIFY(!queue.removeAt(5));
    QVERIFY(queue.removeAt(0));
    QVERIFY(queue.isEmpty());
    // An empty queue has no shown entry and current() is null, so callers must test it before
    // reading from it.
    QVERIFY(!queue.current());
}

QTEST_GUILESS_MAIN(tst_ProcessAlarmQueue)
#include "tst_processalarmqueue.moc"
