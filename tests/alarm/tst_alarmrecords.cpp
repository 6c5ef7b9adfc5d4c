// The alarm records: targets made from a search snapshot and from an
// over-temperature row, and a target that travels through a QVariant and a
// queued signal unchanged.

#include "alarm/alarmrecords.h"
#include "clientlib/alarm/alarmmetatypes.h"

#include <QtTest/QtTest>

namespace {
// Gives the queued connection in targetTravelsUnchanged() a sender. Q_OBJECT in a .cpp file needs
// the "tst_alarmrecords.moc" include at the end, or the signal has no body to link to.
class Relay : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void targets(QVector<TelvarSnapTargetSource> snapSourceVec);
};
} // namespace

class tst_AlarmRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void targetOfSearchSnapshot_data();
    void targetOfSearchSnapshot();
    void targetOfOverTemperatureRow();
    void targetTravelsUnchanged();
};

void tst_AlarmRecords::defaults()
{
    const TelvarSnapTargetSource t;
    QCOMPARE(t.get_alarm_id(), telvar::kUnsetInt);
    QCOMPARE(t.get_device_type(), telvar::kUnsetInt);
    // Unlike the two ids above, attr4 starts at 1 and not at kUnsetInt.
    QCOMPARE(t.get_attr4(), 1);
    const TelvarProcessOverTemperatureAlarm reset;
    QCOMPARE(reset.get_reason_id(), telvar::kUnsetInt);
    QCOMPARE(reset.get_actual_temperature(), 0.0);
    QVERIFY(reset.get_process_time().empty());
}

void tst_AlarmRecords::targetOfSearchSnapshot_data()
{
    QTest::addColumn<double>("temperature");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("flag");
    QTest::newRow("measured") << 37.4 << true << 1;
    // Only the temperature goes into the snapshot, so targetOf() has to derive the other two from
    // it: 37.4 gives true and 1, while 0.0 counts as no measurement and gives false and 0.
    QTest::newRow("not measured") << 0.0 << false << 0;
}

void tst_AlarmRecords::targetOfSearchSnapshot()
{
    QFETCH(double, temperature);
    QFETCH(bool, valid);
    QFETCH(int, flag);
    SnapTargetDetail d;
    d.server_uid = "iau-1";
    d.snap_url = "alarmpics/iau-1/snap_1.bmp";
    // The device type check at the end relies on this uid matching no cached channel.
    d.channel_uid = "no-such-channel";
    d.snap_time = "2026-12-17 10:00:00";
    d.attr0 = 9;
    d.attr3 = 7;
    d.alarm_id = 42;
    d.temperature = temperature;
    d.extra_text2 = "x";
    const TelvarSnapTargetSource t = alarmrecords::targetOf(d);
    QCOMPARE(t.get_server_uid(), d.server_uid);
    QCOMPARE(t.get_snap_url(), d.snap_url);
    QCOMPARE(t.get_snap_time(), d.snap_time);
    // The test sets neither attr1 nor attr7 on the snapshot, yet the target must hold 0 and 1
    // there; attr3 has to carry its 7 across.
    QCOMPARE(t.get_attr1(), 0);
    QCOMPARE(t.get_attr3(), 7);
    QCOMPARE(t.get_attr7(), 1);
    QCOMPARE(t.get_alarm_id(), 42);
    QCOMPARE(t.get_temperature_valid(), valid);
    QCOMPARE(t.get_temperature_flag(), flag);
    QCOMPARE(t.get_extra_text2(), std::string("x"));
    // No cached channel: the device type stays unset.
    QCOMPARE(t.get_device_type(), telvar::kUnsetInt);
}

void tst_AlarmRecords::targetOfOverTemperatureRow()
{
    // The target is gathered from several parts of the row: the server uid from the row itself,
    // the id, channel uid and time from its alarm, and the temperature values from its snap.
    OverTemperatureAlarmRecord row;
    row.server_uid = "iau-2";
    row.alarm.id = 7;
    row.alarm.uid = "ch-1";
    row.alarm.alarm_time = "2026-12-17 10:00:00";
    row.snap.snap_url = "alarmpics/iau-2/snap_2.bmp";
    row.snap.temperature = 38.1;
    row.snap.temperature_flag = 1;
    row.snap.temperature_state = 1;
    row.snap.temperature_valid = true;
    row.person.person_id = 3;
    const TelvarSnapTargetSource t = alarmrecords::targetOf(row);
    QCOMPARE(t.get_server_uid(), std::string("iau-2"));
    QCOMPARE(t.get_alarm_id(), 7);
    QCOMPARE(t.get_channel_uid(), std::string("ch-1"));
    QCOMPARE(t.get_snap_time(), std::string("2026-12-17 10:00:00"));
    QCOMPARE(t.get_temperature(), 38.1);
    QCOMPARE(t.get_temperature_state(), 1);
    QVERIFY(t.get_temperature_valid());
    QCOMPARE(t.get_attr2(), 0);
}

void tst_AlarmRecords::targetTravelsUnchanged()
{
    alarmmetatypes::registerOnce();
    TelvarSnapTargetSource t;
    t.alarm_id = 5;
    t.attr6 = 66;
    t.extra_text = "carried";
    t.temperature = 37.9;
    const QVariant v = QVariant::fromValue(t);
    QCOMPARE(v.value<TelvarSnapTargetSource>(), t);
    // Looking up a name the metatype system does not know gives 0, which would match no registered
    // id.
    QCOMPARE(QMetaType::type("QVector<TelvarSnapTargetSource>"), qMetaTypeId<QVector<TelvarSnapTargetSource>>());

    Relay relay;
    QVector<TelvarSnapTargetSource> received;
    // The lambda writes to a local by reference, so delivery has to happen before the function
    // ends.
    connect(&relay, &Relay::targets, this, [&](QVector<TelvarSnapTargetSource> v) { received = v; },
            Qt::QueuedConnection);
    // The emit only posts a copy of the vector to the event loop. received is still empty here and
    // fills once QTRY_COMPARE runs the loop.
    Q_EMIT relay.targets({t});
    QTRY_COMPARE(received.size(), 1);
    QCOMPARE(received.front(), t);
}

QTEST_GUILESS_MAIN(tst_AlarmRecords)
#include "tst_alarmrecords.moc"
