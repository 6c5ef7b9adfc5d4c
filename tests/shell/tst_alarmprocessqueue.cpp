// The alarms waiting for processing: each alarm id once, at most 999 with the
// oldest giving way, and only items that hold an alarm.

#include "dm/alarmrecords.h"
#include "shell/titlebar/alarmprocessqueue.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

namespace {
// The type code is the same for all alarms here; the tests vary the id and the kind. The alarm
// travels in a QVariant, which is why itemWithoutAnAlarmIsRefused can put a number in its place.
ProcessAlarmItem item(int id, int kind = 3)
{
    TelvarAlarmMessage alarm;
    alarm.set_id(id);
    alarm.set_alarm_type_code(201);
    return ProcessAlarmItem(kind, QVariant::fromValue(alarm));
}
} // namespace

class tst_AlarmProcessQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachAlarmIdOnce();
    void atMost999WaitOldestGoesFirst();
    void itemWithoutAnAlarmIsRefused();
    void removedAlarmMayComeAgain();
};

void tst_AlarmProcessQueue::eachAlarmIdOnce()
{
    AlarmProcessQueue queue;
    QSignalSpy added(&queue, &AlarmProcessQueue::signalAlarmAdded);
    QVERIFY(queue.addAlarm(item(7), true));
    // A second alarm 7 is refused although its kind and flag differ: the id alone decides. The
    // first entry keeps kind 3 and its flag, and no signal is sent.
    QVERIFY(!queue.addAlarm(item(7, 5), false));
    QVERIFY(queue.addAlarm(item(8), true));
    QCOMPARE(queue.count(), 2);
    QCOMPARE(added.count(), 2);
    QCOMPARE(queue.entries().at(0).item.kind, 3);
    QVERIFY(queue.entries().at(0).flag);
}

void tst_AlarmProcessQueue::atMost999WaitOldestGoesFirst()
{
    AlarmProcessQueue queue;
    for (int id = 1; id <= AlarmProcessQueue::kMaxPending; ++id)
        QVERIFY(queue.addAlarm(item(id), true));
    QCOMPARE(queue.count(), 999);
    // Ids 1 to 999 fill the queue, so 1000 pushes out 1 and leaves 2 to 1000.
    QVERIFY(queue.addAlarm(item(1000), true));
    QCOMPARE(queue.count(), 999);
    QVERIFY(!queue.contains(1));
    QCOMPARE(queue.entries().first().item.alarmId(), 2);
    QCOMPARE(queue.entries().last().item.alarmId(), 1000);
    // The alarm that gave way is no longer a duplicate.
    QVERIFY(queue.addAlarm(item(1), true));
    // Adding 1 again pushed out 2, now the oldest; 3 to 1000 and then 1 make 999.
    QVERIFY(!queue.contains(2));
    QCOMPARE(queue.count(), 999);
}

void tst_AlarmProcessQueue::itemWithoutAnAlarmIsRefused()
{
    AlarmProcessQueue queue;
    // The 42 is a bare number and is not taken for an alarm id.
    QVERIFY(!queue.addAlarm(ProcessAlarmItem(3, QVariant(42)), true));
    QVERIFY(!queue.addAlarm(ProcessAlarmItem(), true));
    QCOMPARE(queue.count(), 0);
}

void tst_AlarmProcessQueue::removedAlarmMayComeAgain()
{
    AlarmProcessQueue queue;
    QVERIFY(queue.addAlarm(item(5), true));
    QVERIFY(queue.removeAlarm(5));
    QVERIFY(!queue.removeAlarm(5));
    QVERIFY(queue.addAlarm(item(5), true));
    QCOMPARE(queue.count(), 1);
}

QTEST_GUILESS_MAIN(tst_AlarmProcessQueue)
#include "tst_alarmprocessqueue.moc"
