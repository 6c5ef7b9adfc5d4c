#include "devicemessages.h"
#include "sessionmessages.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtTest/QtTest>

// A record with one field of every supported kind.
class SampleRecord : public TelvarData
{
    TELVAR_RECORD(SampleRecord, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(qint64, big, 0)
    TELVAR_FIELD(bool, flag, false)
    TELVAR_FIELD(double, ratio, 0.0)
    TELVAR_FIELD(std::string, text, telvar::kUnsetText)
    TELVAR_FIELD(QString, label)
    TELVAR_FIELD(QByteArray, picture)
    TELVAR_FIELD(std::vector<int>, ids)
    TELVAR_FIELD(std::vector<std::string>, names)
    TELVAR_FIELD(TelvarUser, user)
    TELVAR_FIELD(std::vector<TelvarChannel>, channels)
    TELVAR_FIELD(TelvarChannelsByDevice, channelMap)
    TELVAR_FIELD(std::string, admin_pwd)
};

class tst_TelvarData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldTable();
    void roundTrip_data();
    void roundTrip();
    void unknownFieldsSurvive();
    void wrongKindFails();
    void secretsNeverPrinted();
    void messagesByClassName();
};

void tst_TelvarData::fieldTable()
{
    // Every declared field registers once, in declaration order, parents first.
    const auto &fields = SampleRecord::staticFieldTable().fields();
    QCOMPARE(int(fields.size()), 13);
    QCOMPARE(QByteArray(fields.front()->name()), QByteArray("id"));
    QCOMPARE(SampleRecord().getClassName(), QStringLiteral("SampleRecord"));
    const auto &loginFields = TelvarLoginResponseMessage::staticFieldTable().fields();
    QCOMPARE(int(loginFields.size()), 5);
}

Q_DECLARE_METATYPE(SampleRecord)

void tst_TelvarData::roundTrip_data()
{
    QTest::addColumn<SampleRecord>("record");

    QTest::newRow("defaults keep the unset marker") << SampleRecord();

    SampleRecord full;
    full.set_id(42);
    full.set_big(Q_INT64_C(1) << 40);
    full.set_flag(true);
    full.set_ratio(36.6);
    full.set_text("Überwachung 监控");
    full.set_label(QStringLiteral("Étiquette"));
    full.set_picture(QByteArray("\x00\x01\xff", 3));
    full.set_ids({1, -2, 3});
    full.set_names({"a", "", "c"});
    full.user.set_user_name("operator");
    TelvarChannel ch;
    ch.set_id(7);
    ch.set_channel_name("Gate");
    full.set_channels({ch, TelvarChannel()});
    full.channelMap[3] = {ch};
    full.channelMap[-99999] = {};
    QTest::newRow("every kind filled") << full;

    SampleRecord extremes;
    extremes.set_id(std::numeric_limits<int>::min());
    extremes.set_big(std::numeric_limits<qint64>::max());
    extremes.set_ratio(-0.0);
    extremes.set_text(std::string(100000, 'x'));
    QTest::newRow("extremes and long text") << extremes;
}

void tst_TelvarData::roundTrip()
{
    QFETCH(SampleRecord, record);
    SampleRecord decoded;
    decoded.set_id(1); // overwritten by the decode
    QVERIFY(decoded.fromCbor(record.toCbor()));
    QCOMPARE(decoded, record);
    QCOMPARE(decoded.get_text(), record.get_text());
}

void tst_TelvarData::unknownFieldsSurvive()
{
    // A newer peer sends a field this side does not declare, and a non-text key.
    QCborMap map = QCborValue::fromCbor(TelvarDevice().toCbor()).toMap();
    map.insert(QStringLiteral("future_field"), QCborArray{1, QStringLiteral("two")});
    map.insert(QCborValue(17), QStringLiteral("numeric key"));
    map.insert(QStringLiteral("device_name"), QStringLiteral("Lobby"));

    TelvarDevice device;
    QVERIFY(device.fromCbor(map.toCborValue().toCbor()));
    QCOMPARE(device.get_device_name(), std::string("Lobby"));
    QCOMPARE(device.unknownFields().size(), 2);

    device.set_device_port(8000);
    const QCborMap again = QCborValue::fromCbor(device.toCbor()).toMap();
    QCOMPARE(again.value(QStringLiteral("future_field")), map.value(QStringLiteral("future_field")));
    QCOMPARE(again.value(17).toString(), QStringLiteral("numeric key"));
    QCOMPARE(again.value(QStringLiteral("device_port")).toInteger(), 8000);
}

void tst_TelvarData::wrongKindFails()
{
    struct Case { const char *name; const char *field; QCborValue value; };
    const Case cases[] = {
        {"text for an int", "id", QStringLiteral("12")},
        {"fraction for an int", "id", 1.5},
        {"map for a text", "device_name", QCborMap{{1, 2}}},
    };
    for (const Case &c : cases) {
        QCborMap map;
        map.insert(QString::fromLatin1(c.field), c.value);
        TelvarDevice device;
        QVERIFY2(!device.fromCbor(map.toCborValue().toCbor()), c.name);
    }
    TelvarDevice device;
    QVERIFY(!device.fromCbor(QByteArray("\xa2\x61", 2)));      // truncated
    QVERIFY(!device.fromCbor(QByteArray("\x83\x01\x02\x03"))); // an array, not a map
    QVERIFY(!device.fromCbor(QByteArray()));
    QCborMap whole;
    whole.insert(QStringLiteral("id"), 2.0); // whole doubles, as JSON seeds give them
    QVERIFY(device.fromCbor(whole.toCborValue().toCbor()));
    QCOMPARE(device.get_id(), 2);
}

void tst_TelvarData::secretsNeverPrinted()
{
    TelvarLoginRequestMessage login;
    login.set_user_name("admin");
    login.set_user_pwd("hunter2");
    SampleRecord r;
    r.set_admin_pwd("s3cret");
    r.user.set_user_pwd("nested-secret");
    const QString text = login.toDebugString() + r.toDebugString();
    QVERIFY(text.contains(QStringLiteral("admin")));
    QVERIFY(!text.contains(QStringLiteral("hunter2")));
    QVERIFY(!text.contains(QStringLiteral("s3cret")));
    QVERIFY(!text.contains(QStringLiteral("nested-secret")));
}

void tst_TelvarData::messagesByClassName()
{
    auto msg = TelvarMessageRegistry::instance().create("TelvarGetUserChannelResponseMessage");
    QVERIFY(msg);
    QCOMPARE(msg->getClassName(), QStringLiteral("TelvarGetUserChannelResponseMessage"));
    QVERIFY(dynamic_cast<TelvarGetUserChannelResponseMessage *>(msg.get()));
    QVERIFY(!TelvarMessageRegistry::instance().create("TelvarNoSuchMessage"));
    QVERIFY(!TelvarMessageRegistry::instance().create("TelvarDevice")); // a record, not a message

    TelvarLoginRequestMessage req;
    req.setCmd("get_sensor_param");
    QCOMPARE(req.getCmd(), std::string("get_sensor_param"));
}

QTEST_GUILESS_MAIN(tst_TelvarData)
#include "tst_telvardata.moc"
