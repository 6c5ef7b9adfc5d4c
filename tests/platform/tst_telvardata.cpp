#include "dm/telvarregister.h"
#include "message/devicemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarwire.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborStreamWriter>
#include <QtCore/QCborValue>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

#include <functional>
#include <limits>
#include <vector>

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
TELVAR_REGISTER_RECORDS(SampleRecord)

class tst_TelvarData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldTable();
    void roundTrip_data();
    void roundTrip();
    void unknownFieldsSurvive();
    void containersMoveRecords();
    void wrongKindFails();
    void readsEveryFormOfCbor();
    void hostileLengthsFail_data();
    void hostileLengthsFail();
    void secretsNeverPrinted();
    void messagesByClassName();
    void frameHeads_data();
    void frameHeads();
    void envelopesOfEveryForm_data();
    void envelopesOfEveryForm();
    void framesCutAnyhow_data();
    void framesCutAnyhow();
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

void tst_TelvarData::containersMoveRecords()
{
    // A record moved keeps its own unknown-field map and its text buffers; a
    // copied one gets new ones. std::vector moves on growth only when the move
    // cannot throw, so the addresses tell whether the records were copied.
    QCborMap map = QCborValue::fromCbor(TelvarDevice().toCbor()).toMap();
    map.insert(QStringLiteral("future_field"), 1);
    map.insert(QStringLiteral("device_name"), QString(64, QLatin1Char('n')));
    TelvarDevice device;
    QVERIFY(device.fromCbor(map.toCborValue().toCbor()));

    std::vector<TelvarDevice> devices;
    devices.reserve(1);
    devices.push_back(device);
    const QCborMap *unknown = &devices.front().unknownFields();
    const char *name = devices.front().device_name.data();
    devices.reserve(1024);
    QCOMPARE(&devices.front().unknownFields(), unknown);
    QCOMPARE(static_cast<const void *>(devices.front().device_name.data()), static_cast<const void *>(name));
    QVERIFY(devices.front() == device);

    TelvarDevice moved(std::move(devices.front()));
    QCOMPARE(&moved.unknownFields(), unknown);
    TelvarDevice assigned;
    assigned = std::move(moved);
    QCOMPARE(&assigned.unknownFields(), unknown);
    QVERIFY(assigned == device);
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

void tst_TelvarData::readsEveryFormOfCbor()
{
    // Another writer may use indefinite lengths, chunked strings, tags and
    // half-precision floats; the reader takes them all.
    QByteArray bytes;
    {
        QCborStreamWriter w(&bytes);
        w.startMap(1);
        w.append(QLatin1String("ids"));
        w.startArray(1);
        w.append(QCborTag(1));
        w.append(5);
        w.endArray();
        w.endMap();
    }
    SampleRecord r;
    QVERIFY(!r.fromCbor(bytes)); // a tagged item where an int belongs is the wrong kind

    bytes.clear();
    {
        QCborStreamWriter w(&bytes);
        w.startMap();
        w.append(QLatin1String("ratio"));
        w.append(qfloat16(1.5f));
        w.append(QLatin1String("ids"));
        w.startArray();
        w.append(1);
        w.append(2);
        w.endArray();
        w.append(QLatin1String("extra"));
        w.append(QCborTag(32));
        w.append(QLatin1String("https://example.org"));
        w.append(QLatin1String("flag"));
        w.append(true);
        w.endMap();
    }
    // An indefinite text of two chunks, by hand: 0x7f, "ab", "cd", break.
    bytes.chop(1); // reopen the map
    bytes += QByteArray("\x64text\x7f\x62" "ab" "\x62" "cd" "\xff\xff", 14);
    QVERIFY(r.fromCbor(bytes));
    QCOMPARE(r.get_ratio(), 1.5);
    QCOMPARE(r.get_ids(), (std::vector<int>{1, 2}));
    QCOMPARE(r.get_text(), std::string("abcd"));
    QVERIFY(r.get_flag());
    QCOMPARE(r.unknownFields().value(QStringLiteral("extra")).toUrl(), QUrl(QStringLiteral("https://example.org")));
    // Written back, the tagged value keeps its tag.
    SampleRecord again;
    QVERIFY(again.fromCbor(r.toCbor()));
    QCOMPARE(again, r);
}

void tst_TelvarData::hostileLengthsFail_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("array claiming 2^40 items") << QByteArray("\xa1\x63ids\x9b\x00\x00\x01\x00\x00\x00\x00\x00", 14);
    QTest::newRow("text longer than the buffer") << QByteArray("\xa1\x64text\x7a\x00\x10\x00\x00" "abc", 14);
    QTest::newRow("map claiming more pairs than bytes") << QByteArray("\xbb\x00\x00\x00\x00\x10\x00\x00\x00", 9);
    QTest::newRow("lone break") << QByteArray("\xa1\x65" "extra\xff", 8);
    QTest::newRow("reserved additional info") << QByteArray("\xa1\x62id\x1c", 5);
    QByteArray deep("\xa1\x65" "extra");
    deep += QByteArray(100000, '\x81'); // arrays nested far deeper than any record
    deep += '\x01';
    QTest::newRow("nesting 100000 deep") << deep;
}

void tst_TelvarData::hostileLengthsFail()
{
    QFETCH(QByteArray, bytes);
    SampleRecord r;
    QVERIFY(!r.fromCbor(bytes));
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

// A frame's head is written by hand: every width of every head must read back
// as standard CBOR and through the envelope reader alike.
void tst_TelvarData::frameHeads_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("cmdLength");
    QTest::newRow("smallest") << int(telvar::wire::Request) << quint32(0) << 0 << 0;
    QTest::newRow("one-byte values") << int(telvar::wire::Response) << quint32(23) << -24 << 23;
    QTest::newRow("two-byte heads") << int(telvar::wire::Notification) << quint32(24) << -25 << 24;
    QTest::newRow("three-byte heads") << int(telvar::wire::Response) << quint32(256) << -300 << 300;
    QTest::newRow("five-byte heads") << int(telvar::wire::Response) << quint32(65536) << 100000 << 70000;
    QTest::newRow("largest id, lowest code") << int(telvar::wire::Request) << quint32(0xffffffffu)
                                             << std::numeric_limits<int>::min() << 1;
}

void tst_TelvarData::frameHeads()
{
    QFETCH(int, kind);
    QFETCH(quint32, id);
    QFETCH(int, code);
    QFETCH(int, cmdLength);
    TelvarLoginRequestMessage message;
    message.set_user_name("operator");
    const std::string cmd(size_t(cmdLength), 'c');
    message.setCmd(cmd);
    const QByteArray frame = telvar::wire::encodeMessage(telvar::wire::Kind(kind), id, message, code);
    QVERIFY(frame.size() > 4);
    QCOMPARE(qFromBigEndian<quint32>(frame.constData()), quint32(frame.size() - 4));
    const QByteArray payload = frame.mid(4);

    QCborParserError error;
    const QCborMap map = QCborValue::fromCbor(payload, &error).toMap();
    QCOMPARE(error.error, QCborError::NoError);
    QCOMPARE(map.size(), 6);
    QCOMPARE(map.value(QLatin1String("k")).toInteger(), qint64(kind));
    QCOMPARE(map.value(QLatin1String("id")).toInteger(), qint64(id));
    QCOMPARE(map.value(QLatin1String("op")).toString(), QStringLiteral("TelvarLoginRequestMessage"));
    QCOMPARE(map.value(QLatin1String("cmd")).toString(), QString::fromStdString(cmd));
    QCOMPARE(map.value(QLatin1String("code")).toInteger(), qint64(code));

    telvar::wire::Envelope env;
    QVERIFY(telvar::wire::decodeEnvelope(payload, env));
    QCOMPARE(env.kind, kind);
    QCOMPARE(env.id, id);
    QCOMPARE(env.op, QByteArray("TelvarLoginRequestMessage"));
    QCOMPARE(env.cmd, QByteArray::fromStdString(cmd));
    QCOMPARE(env.code, code);
    QCOMPARE(env.body, map.value(QLatin1String("body")).toByteArray());
    TelvarLoginRequestMessage back;
    QVERIFY(back.fromCbor(env.body));
    QCOMPARE(back.get_user_name(), std::string("operator"));

    // The general frame writer (its body's head at its shortest) reads back too.
    const QByteArray again = telvar::wire::encodeFrame(env);
    QCOMPARE(qFromBigEndian<quint32>(again.constData()), quint32(again.size() - 4));
    telvar::wire::Envelope reread;
    QVERIFY(telvar::wire::decodeEnvelope(again.mid(4), reread));
    QCOMPARE(reread.op, env.op);
    QCOMPARE(reread.cmd, env.cmd);
    QCOMPARE(reread.id, id);
    QCOMPARE(reread.code, code);
    QCOMPARE(reread.body, env.body);
}

namespace {
// An envelope written item by item, in any order and form.
QByteArray envelopeOf(const std::function<void(QCborStreamWriter &)> &items)
{
    QByteArray out;
    QCborStreamWriter w(&out);
    items(w);
    return out;
}

QByteArray usualPayload(int kind, quint32 id, int code)
{
    TelvarLoginRequestMessage message;
    message.set_user_name("operator");
    message.setCmd("get_x");
    return telvar::wire::encodeMessage(telvar::wire::Kind(kind), id, message, code).mid(4);
}

// What the envelope holds, worked out by Qt's own reader: the fields a
// reader must give, or "refused".
QString expectedFields(const QByteArray &payload)
{
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(payload, &error);
    if (error.error != QCborError::NoError || !value.isMap())
        return QStringLiteral("refused");
    const QCborMap map = value.toMap();
    const QCborValue kind = map.value(QLatin1String("k"));
    if (!kind.isInteger() || kind.toInteger() < 0 || kind.toInteger() > 3)
        return QStringLiteral("refused");
    const auto text = [&](const char *key) {
        const QCborValue v = map.value(QLatin1String(key));
        return v.isByteArray() ? v.toByteArray() : v.toString().toUtf8();
    };
    return QStringLiteral("%1 %2 %3 [%4] %5 %6")
            .arg(kind.toInteger())
            .arg(quint32(map.value(QLatin1String("id")).toInteger()))
            .arg(QString::fromUtf8(text("op")), QString::fromUtf8(text("cmd")))
            .arg(int(map.value(QLatin1String("code")).toInteger()))
            .arg(QString::fromLatin1(text("body").toHex()));
}

QString decodedFields(const QByteArray &payload)
{
    telvar::wire::Envelope env;
    if (!telvar::wire::decodeEnvelope(payload, env))
        return QStringLiteral("refused");
    return QStringLiteral("%1 %2 %3 [%4] %5 %6")
            .arg(env.kind)
            .arg(env.id)
            .arg(QString::fromUtf8(env.op), QString::fromUtf8(env.cmd))
            .arg(env.code)
            .arg(QString::fromLatin1(env.body.toHex()));
}
} // namespace

// The envelope as both ends write it is read by a short path, any other
// form by the general reader: each reads what a standard CBOR reader sees.
void tst_TelvarData::envelopesOfEveryForm_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("as written, a request") << usualPayload(telvar::wire::Request, 7, 0);
    QTest::newRow("as written, wide values") << usualPayload(telvar::wire::Response, 0xfffffff0u, -70000);
    QTest::newRow("kind out of range") << usualPayload(4, 1, 0);
    const auto items = [](bool keysReversed, bool textBody, bool extraKey) {
        return envelopeOf([=](QCborStreamWriter &w) {
            w.startMap(extraKey ? 7 : 6);
            const auto pairs = std::vector<std::function<void()>>{
                [&] { w.append(QLatin1String("k")); w.append(1); },
                [&] { w.append(QLatin1String("id")); w.append(quint64(99)); },
                [&] { w.append(QLatin1String("op")); w.append(QLatin1String("TelvarOp")); },
                [&] { w.append(QLatin1String("cmd")); w.append(QByteArray("c")); },
                [&] { w.append(QLatin1String("code")); w.append(-5); },
                [&] {
                    w.append(QLatin1String("body"));
                    if (textBody)
                        w.append(QLatin1String("text"));
                    else
                        w.append(QByteArray::fromHex("a0"));
                },
            };
            if (extraKey) {
                w.append(QLatin1String("later"));
                w.append(true);
            }
            if (keysReversed) {
                for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
                    (*it)();
            } else {
                for (const auto &pair : pairs)
                    pair();
            }
            w.endMap();
        });
    };
    QTest::newRow("keys in another order") << items(true, false, false);
    QTest::newRow("a chunked class name")
            << items(false, false, false).replace(QByteArray("\x68TelvarOp"), QByteArray("\x7f\x66Telvar\x62Op\xff"));
    QTest::newRow("a body as text") << items(false, true, false);
    QTest::newRow("a key more, first") << items(false, false, true);
    QTest::newRow("the usual order by another writer") << items(false, false, false);
    QTest::newRow("an id as a float") << envelopeOf([](QCborStreamWriter &w) {
        w.startMap(6);
        w.append(QLatin1String("k")); w.append(0);
        w.append(QLatin1String("id")); w.append(3.0);
        w.append(QLatin1String("op")); w.append(QLatin1String("TelvarOp"));
        w.append(QLatin1String("cmd")); w.append(QLatin1String(""));
        w.append(QLatin1String("code")); w.append(0);
        w.append(QLatin1String("body")); w.append(QByteArray());
        w.endMap();
    });
    QTest::newRow("not a map") << envelopeOf([](QCborStreamWriter &w) { w.append(1); });
    // Cut short anywhere, the usual form reads as the general reader reads it.
    const QByteArray whole = usualPayload(telvar::wire::Response, 300, -2);
    for (int size = 0; size < whole.size(); size += 3)
        QTest::addRow("cut at byte %d", size) << whole.left(size);
}

void tst_TelvarData::envelopesOfEveryForm()
{
    QFETCH(QByteArray, payload);
    QCOMPARE(decodedFields(payload), expectedFields(payload));
}

// A reader fed in any cuts hands over the same payloads in their order,
// and counts what it holds.
void tst_TelvarData::framesCutAnyhow_data()
{
    QTest::addColumn<QList<int>>("cuts"); // sizes of the appends, over three frames of 20, 30 and 40 bytes
    QTest::addColumn<bool>("readBetween"); // the payloads taken after every append, or only at the end
    QTest::newRow("a frame an append") << QList<int>{24, 34, 44} << true;
    QTest::newRow("a frame an append, none taken between") << QList<int>{24, 34, 44} << false;
    QTest::newRow("all at once") << QList<int>{102} << true;
    QTest::newRow("a frame, then the next in pieces") << QList<int>{24, 1, 3, 30, 44} << true;
    QTest::newRow("a frame and a piece of the next") << QList<int>{24, 10, 24, 44} << false;
    QList<int> bytes;
    for (int i = 0; i < 102; ++i)
        bytes << 1;
    QTest::newRow("byte by byte") << bytes << true;
}

void tst_TelvarData::framesCutAnyhow()
{
    QFETCH(QList<int>, cuts);
    QFETCH(bool, readBetween);
    QByteArray stream;
    QList<QByteArray> sent;
    for (int size : {20, 30, 40}) {
        const QByteArray payload(size, char('a' + sent.size()));
        char length[4];
        qToBigEndian(quint32(size), length);
        stream += QByteArray(length, 4) + payload;
        sent << payload;
    }
    telvar::wire::FrameReader reader;
    QList<QByteArray> got;
    qsizetype appended = 0;
    qsizetype taken = 0;
    const auto take = [&] {
        QByteArray payload;
        while (reader.next(payload)) {
            got << payload;
            taken += payload.size() + 4;
        }
    };
    for (int size : cuts) {
        reader.append(stream.constData() + appended, size);
        appended += size;
        QCOMPARE(reader.buffered(), appended - taken);
        if (readBetween)
            take();
    }
    take();
    QCOMPARE(got, sent);
    QCOMPARE(reader.buffered(), qsizetype(0));
    QVERIFY(!reader.hasError());
}

QTEST_GUILESS_MAIN(tst_TelvarData)
#include "tst_telvardata.moc"
