// The analysis groups of a camera channel against the real simulator: every
// rule type read and written through the analysis request manager, what a
// write stores (carried fields included), the write checks and the rights.

#include "clientlib/device/daxclientdevintmanager.h"
#include "dm/devicerecords.h"
#include "message/analysismessages.h"
#include "message/deviceparammessages.h"
#include "message/devicemessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarmessage.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtTest/QtTest>

namespace {

// One rule type: its classes by name and the key of its rules.
struct RuleType
{
    const char *ability;  // request class base name, "...AbilityRequestMessage"
    const char *get;      // "TelvarGet<get>ParamRequestMessage"
    const char *set;      // "TelvarSet<set>ParamRequestMessage"
    const char *infoKey;  // the rules' key in the answer and the write
    const char *listKey;  // the areas' or lines' key of a rule; empty: none
};

// The position of a row is its identity: WriteCase::type, AnalysisIntrusionRow and the plain
// indexes 1 and 8 in demoWorld refer to it, so a new type belongs at the end. The single and
// multiple forms of tripwire and loiter share their keys and differ only in the class names. The
// key of the last row is spelled as the messages spell it.
const RuleType kTypes[] = {
    {"Invade", "Perimeter", "Perimeter", "perimeterParamInfo", "areaList"},
    {"Tripwire", "TripWire", "TripWire", "tripWireParamInfo", "lineList"},
    {"MultiTripwire", "MultiTripWire", "MultiTripWire", "tripWireParamInfo", "lineList"},
    {"Loiter", "Loiter", "Loiter", "loiterParamInfo", "areaList"},
    {"MultiLoiter", "MultiLoiter", "MultiLoiter", "loiterParamInfo", "areaList"},
    {"ObjLeft", "ObjLeft", "ObjLeft", "objLeftParamInfo", "areaList"},
    {"ObjMoved", "ObjMoved", "ObjMoved", "objMovedParamInfo", "areaList"},
    {"SignalBad", "SignalBad", "SignalBad", "signalBadParamInfo", ""},
    {"HumanCount", "HumanCountConfig", "HumanCountConfig", "humanCountTonfigParamList", ""},
};

// The row of the perimeter rules, at the head of kTypes.
constexpr int AnalysisIntrusionRow = 0;

// Joins the parts of a message class name: "Get", "Perimeter", "Param" and "Request" give
// "TelvarGetPerimeterParamRequestMessage". The leading QByteArray is what makes the plain C
// strings after it concatenate.
QByteArray className(const char *verb, const char *base, const char *what, const char *kind)
{
    return QByteArray("Telvar") + verb + base + what + kind + "Message";
}

// The three values that name a channel in each request. A deviceId of -1 means that where() found
// no such device.
struct Where
{
    std::string cmu;
    std::string channelUid;
    int deviceId = -1;
};

// Sends the class by name with the target and the given fields; the answer's
// fields come back in answer.
int send(int handle, const QByteArray &requestClass, const Where &w, const QCborMap &fields, QCborMap *answer = nullptr)
{
    auto request = TelvarMessageRegistry::instance().create(requestClass);
    QByteArray responseClass = requestClass;
    // The answer's class is derived from the request's name, so a caller names only one of the
    // two.
    responseClass.replace("RequestMessage", "ResponseMessage");
    auto response = TelvarMessageRegistry::instance().create(responseClass);
    // A misspelt or unregistered class gives -9999, and fields the request can't read give -9998
    // below. Both are this helper's own codes, which no test row expects, so a mistake in the test
    // does not pass for a server's answer.
    if (!request || !response)
        return -9999;
    // The target is inserted after the caller's fields and therefore wins over entries with the
    // same keys.
    QCborMap all = fields;
    all.insert(QStringLiteral("cmu_id"), QString::fromStdString(w.cmu));
    all.insert(QStringLiteral("channel_uid"), QString::fromStdString(w.channelUid));
    all.insert(QStringLiteral("device_id"), w.deviceId);
    // The fields pass through encoded CBOR into the typed message, so the request sent is the real
    // class and not a loose map.
    if (!request->fromCbor(all.toCborValue().toCbor()))
        return -9998;
    // The registry hands out a common base type. The casts rest on the names: one ends in
    // RequestMessage, the other in ResponseMessage.
    const int code = DAX_SendReqAndRecvResp(handle, static_cast<TelvarRequestMessage &>(*request),
                                            static_cast<TelvarResponseMessage &>(*response));
    // Filled in whatever the code is, so after a failure it shows the response as it stands;
    // callers have to look at the code first.
    if (answer)
        *answer = QCborValue::fromCbor(response->toCbor()).toMap();
    return code;
}

// Returns the whole answer, from which the caller picks the rules by infoKey. A caller that passes
// no code pointer learns of a failure only because the rules are missing from the map.
QCborMap rulesOf(int handle, const RuleType &t, const Where &w, int *code = nullptr)
{
    QCborMap answer;
    const int c = send(handle, className("Get", t.get, "Param", "Request"), w, {}, &answer);
    if (code)
        *code = c;
    return answer;
}

// The same rules key serves reading and writing, so what rulesOf() answered under infoKey can be
// passed back here as it is.
int writeRules(int handle, const RuleType &t, const Where &w, const QCborValue &info)
{
    QCborMap fields;
    fields.insert(QLatin1String(t.infoKey), info);
    return send(handle, className("Set", t.set, "Param", "Request"), w, fields);
}

// Sets path (keys and list indexes) inside a CBOR value to v.
QCborValue setAt(QCborValue root, const QVariantList &path, const QCborValue &v)
{
    // End of the path: the value takes the place of whatever stood here. Each level above returns
    // a changed copy, so the value the caller passed in stays intact and can be compared with or
    // written back later.
    if (path.isEmpty())
        return v;
    const QVariant head = path.first();
    const QVariantList rest = path.mid(1);
    // A text step goes into a map and any other step is a list index. A key that does not exist
    // yet is created, which is how the "extra" row of writeChecks adds one.
    if (head.type() == QVariant::String) {
        QCborMap m = root.toMap();
        m.insert(head.toString(), setAt(m.value(head.toString()), rest, v));
        return m;
    }
    QCborArray a = root.toArray();
    const int i = head.toInt();
    // A list that is too short grows by copies of its last entry, so the added entries are as
    // complete as the ones the server sent. Index 3 on a list of two areas gives four areas, and
    // only then is the rest of the path applied to the fourth. An empty list starts with an
    // undefined value.
    while (a.size() <= i)
        a.append(a.isEmpty() ? QCborValue() : a.last());
    a[i] = setAt(a.at(i), rest, v);
    return a;
}

// Makes half-hour segments on one day, each starting two hours after the one before: the first
// runs from 00-00 to 00-30, the eighth from 14-00 to 14-30, the ninth from 16-00 to 16-30. They
// never overlap, so a refusal is about their number alone.
QCborArray schedule(int day, int segments)
{
    QCborArray list;
    for (int i = 0; i < segments; ++i) {
        QCborMap s;
        s.insert(QStringLiteral("weekDay"), day);
        s.insert(QStringLiteral("startTime"), QStringLiteral("%1-00").arg(i * 2, 2, 10, QLatin1Char('0')));
        s.insert(QStringLiteral("endTime"), QStringLiteral("%1-30").arg(i * 2, 2, 10, QLatin1Char('0')));
        list.append(s);
    }
    return list;
}

} // namespace

// One value changed inside rules the server otherwise accepts, and the code the write must give.
// The path is applied with setAt(), so it may also lengthen a list or add a key.
struct WriteCase
{
    int type;            // index into kTypes
    QVariantList path;   // inside the type's rules (under infoKey)
    QCborValue value;
    int code;
};
Q_DECLARE_METATYPE(WriteCase)

class tst_SimAnalysis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void demoWorld();
    void everyTypeReadsAndRoundTrips_data();
    void everyTypeReadsAndRoundTrips();
    void managerReadsAndWritesTyped();
    void cornerlessAreaOnlyWhenOff();
    void writeChecks_data();
    void writeChecks();
    void rights_data();
    void rights();
    void librariesListTheNineTypes();

private:
    Where where(const std::string &deviceUid, int channel = 1);

    std::unique_ptr<SimFixture> m_fixture;
    std::vector<TelvarDevice> m_devices;
    // The handle of the client manager's own session. Requests sent by class name and calls
    // through the manager therefore act as the same signed-in user.
    int m_admin = -1;
};

void tst_SimAnalysis::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Signs in through the client layer instead of a plain login, because the typed tests call
    // DAXClientDevIntManager, which works on its current session.
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_admin = DAXClientDevIntManager::instance()->getCurClientHandle();
    QVERIFY(m_admin > 0);
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    request.set_page_size(1000);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, request, response), 0);
    m_devices = response.get_devices();
}

void tst_SimAnalysis::cleanupTestCase()
{
    m_fixture.reset();
}

Where tst_SimAnalysis::where(const std::string &deviceUid, int channel)
{
    for (const TelvarDevice &d : m_devices) {
        // Joins the uid and the channel number, so "ipc-008" with channel 9 gives "ipc-008#9". The
        // number is not checked against the device, which the row for an unknown channel makes use
        // of.
        if (d.get_device_uid() == deviceUid)
            return {std::to_string(d.get_cmu_id()), deviceUid + "#" + std::to_string(channel), d.get_id()};
    }
    return {};
}

// Gate Entrance has every type in use, Yard North no people counting,
// Library Lobby no library; what the seed stored passes the write checks.
void tst_SimAnalysis::demoWorld()
{
    const Where gate = where("ipc-001");
    QVERIFY(gate.deviceId > 0);
    // Starts at a value that is not success, so the comparison with 0 holds only if the read has
    // set it.
    int code = -1;
    const QCborMap intrusion = rulesOf(m_admin, kTypes[AnalysisIntrusionRow], gate, &code)
                                       .value(QStringLiteral("perimeterParamInfo")).toMap();
    QCOMPARE(code, 0);
    // Reading past the end of a CBOR list gives an undefined value, and that turns into an empty
    // map. A missing rule thus ends in a failed comparison below instead of a crash.
    const QCborMap firstRule = intrusion.value(QStringLiteral("ruleList")).toArray().at(0).toMap();
    QCOMPARE(firstRule.value(QStringLiteral("areaList")).toArray().size(), 2);
    QVERIFY(firstRule.value(QStringLiteral("alarm")).toMap().value(QStringLiteral("enable")).toBool());
    const QCborMap cordon = rulesOf(m_admin, kTypes[1], gate).value(QStringLiteral("tripWireParamInfo")).toMap();
    QCOMPARE(cordon.value(QStringLiteral("ruleList")).toArray().at(0).toMap().value(QStringLiteral("lineList"))
                     .toArray().at(0).toMap().value(QStringLiteral("direction")).toInteger(), 2);
    // People counting answers a bare list of rules, where the other types answer a map that has
    // them under "ruleList". That is why its path starts at index 0 here and in the tests below.
    const QCborArray counting = rulesOf(m_admin, kTypes[8], gate).value(QStringLiteral("humanCountTonfigParamList")).toArray();
    QCOMPARE(counting.at(0).toMap().value(QStringLiteral("regionType")).toInteger(), 1);
    QVERIFY(counting.at(0).toMap().value(QStringLiteral("enable")).toBool());
    // Writes back exactly what was read. A seeded value that the write checks refuse would fail
    // here, for each of the types.
    for (const RuleType &t : kTypes) {
        const QCborValue info = rulesOf(m_admin, t, gate).value(QLatin1String(t.infoKey));
        QCOMPARE(writeRules(m_admin, t, gate, info), 0);
    }

    // Collects the names of the enabled libraries only, so a library that is listed but switched
    // off does not count. A failed request ends as an empty or short list.
    const auto libraries = [this](const char *uid) {
        const Where w = where(uid);
        TelvarGetIntelligenceLibInfoRequestMessage request;
        request.setCMUID(w.cmu);
        request.setChannelUID(w.channelUid);
        request.device_id = w.deviceId;
        TelvarGetIntelligenceLibInfoResponseMessage response;
        DAXClientDevIntManager::instance()->getIntelligenceLibInfo(request, response);
        QStringList enabled;
        for (const TelvarIntelligenceLib &lib : response.get_libs()) {
            if (lib.get_enabled())
                enabled << QString::fromStdString(lib.get_libName());
        }
        return enabled;
    };
    // This camera has all nine in use. The next one has eight, and the check by name shows that
    // people counting is the one left out.
    QCOMPARE(libraries("ipc-001").size(), 9);
    QCOMPARE(libraries("ipc-007").size(), 8);
    QVERIFY(!libraries("ipc-007").contains(QStringLiteral("People counting")));
    QVERIFY(libraries("ipc-013").isEmpty());
    // The ability request has to agree with the library list: the same camera answers that it
    // can't count people.
    QCborMap yardCounting;
    QCOMPARE(send(m_admin, className("Get", "HumanCount", "Ability", "Request"), where("ipc-007"), {}, &yardCounting), 0);
    QVERIFY(!yardCounting.value(QStringLiteral("ability")).toMap().value(QStringLiteral("humanCount")).toBool());
}

void tst_SimAnalysis::everyTypeReadsAndRoundTrips_data()
{
    QTest::addColumn<int>("type");
    // The rows come from the table itself, so a type added to kTypes is tested without touching
    // this function.
    for (int i = 0; i < int(std::size(kTypes)); ++i)
        QTest::addRow("%s", kTypes[i].ability) << i;
}

// Every field travels: what the write carries (the device's own values
// too) is what the next read answers.
void tst_SimAnalysis::everyTypeReadsAndRoundTrips()
{
    QFETCH(int, type);
    const RuleType &t = kTypes[type];
    const Where w = where("ipc-008");
    QCborMap ability;
    // Asked first, because a type that is not enabled on this camera would make the rest of the
    // row meaningless.
    QCOMPARE(send(m_admin, className("Get", t.ability, "Ability", "Request"), w, {}, &ability), 0);
    QVERIFY(ability.value(QStringLiteral("ability")).toMap().value(QStringLiteral("enable")).toBool());
    int code = -1;
    const QCborMap before = rulesOf(m_admin, t, w, &code);
    QCOMPARE(code, 0);
    // The same rules on a second camera, kept to show at the end that the write went to one
    // channel only.
    const QCborValue otherBefore = rulesOf(m_admin, t, where("ipc-002")).value(QLatin1String(t.infoKey));
    QCborValue info = before.value(QLatin1String(t.infoKey));
    const bool humanCount = info.isArray();
    // The path to the first rule: index 0 of the bare list for people counting, "ruleList" and
    // then 0 for the others. The settings below append to it and so work for both shapes.
    const QVariantList rule = humanCount ? QVariantList{0} : QVariantList{QStringLiteral("ruleList"), 0};
    // setAt() would build a missing rule out of nothing, and the write would then carry a fragment
    // instead of a changed rule.
    QVERIFY(!(humanCount ? info.toArray() : info.toMap().value(QStringLiteral("ruleList")).toArray()).isEmpty());
    info = setAt(info, rule + QVariantList{QStringLiteral("alarm"), QStringLiteral("enable")}, true);
    // This and the next few values are ones a write could easily lose or reset to a default on the
    // way. They are set to distinct values so that a loss shows up in the comparison.
    info = setAt(info, rule + QVariantList{QStringLiteral("alarm"), QStringLiteral("ruleText")}, QStringLiteral("kept"));
    info = setAt(info, rule + QVariantList{QStringLiteral("alarm"), QStringLiteral("ruleValue3")}, 77);
    info = setAt(info, rule + QVariantList{QStringLiteral("alarm"), QStringLiteral("intPairList"), 0, QStringLiteral("second")}, 9);
    // Eight segments on one day is the most the server accepts, as the rows of writeChecks show,
    // so the largest schedule makes the trip too.
    info = setAt(info, rule + QVariantList{QStringLiteral("alarm"), QStringLiteral("scheduleList")}, schedule(3, 8));
    if (humanCount) {
        info = setAt(info, rule + QVariantList{QStringLiteral("extraCoords")}, QCborArray{1.5, 2.5, 3.5, 4.5});
        info = setAt(info, rule + QVariantList{QStringLiteral("direction")}, 2);
        info = setAt(info, rule + QVariantList{QStringLiteral("alarm"), QStringLiteral("intList")}, QCborArray{4, 5});
    } else {
        info = setAt(info, {QStringLiteral("answerFlag")}, false);
        if (*t.listKey) {
            // A second area or line, a copy of the first.
            QCborArray entries = info.toMap().value(QStringLiteral("ruleList")).toArray().at(0).toMap()
                                         .value(QLatin1String(t.listKey)).toArray();
            entries.append(entries.first());
            // Puts the longer list back into the rule, so the round trip also covers a second
            // entry and not just the first.
            info = setAt(info, rule + QVariantList{QLatin1String(t.listKey)}, entries);
        }
    }
    QCOMPARE(writeRules(m_admin, t, w, info), 0);
    const QCborMap after = rulesOf(m_admin, t, w, &code);
    QCOMPARE(code, 0);
    // Compares everything under the key at once: a field dropped, reset or added by the server
    // makes the two values differ. The camera keeps what was written; the write checks use
    // ipc-002, which this test only reads.
    QCOMPARE(after.value(QLatin1String(t.infoKey)), info);
    // Another channel's rules stay as they were.
    QCOMPARE(rulesOf(m_admin, t, where("ipc-002")).value(QLatin1String(t.infoKey)), otherBefore);
}

void tst_SimAnalysis::managerReadsAndWritesTyped()
{
    const Where w = where("ipc-008");
    DAXClientDevIntManager *m = DAXClientDevIntManager::instance();
    TelvarGetMultiTripWireParamRequestMessage read;
    read.setCMUID(w.cmu);
    read.setChannelUID(w.channelUid);
    read.device_id = w.deviceId;
    TelvarGetMultiTripWireParamResponseMessage rules;
    int error = -1;
    // The call's result says whether it worked, and the code comes back separately in error.
    // Starting that at -1 shows that the call sets it on success as well.
    QVERIFY(m->getMultiTripwireParam(read, rules, error));
    QCOMPARE(error, 0);
    ST_MSGTripWireParamInfo info = rules.get_tripWireParamInfo();
    // Checked before the rule is indexed below, which needs it to exist.
    QCOMPARE(int(info.get_ruleList().size()), 1);
    // Changes one field in the typed structure. The second direction is a good probe because the
    // single cordon, read further down, must still have 0 there.
    info.ruleList[0].lineList[0].direction2 = 2;
    TelvarSetMultiTripWireParamRequestMessage write;
    write.setCMUID(w.cmu);
    write.setChannelUID(w.channelUid);
    write.device_id = w.deviceId;
    write.setTripWireParamInfo(info);
    TelvarSetMultiTripWireParamResponseMessage written;
    QVERIFY(m->setMultiTripwireParam(write, written, error));
    QVERIFY(m->getMultiTripwireParam(read, rules, error));
    // Compares the whole structure, so the write may not have altered anything beside the changed
    // direction.
    QCOMPARE(rules.get_tripWireParamInfo(), info);
    // The single cordon is a group of its own.
    TelvarGetTripWireParamRequestMessage single;
    single.setCMUID(w.cmu);
    single.setChannelUID(w.channelUid);
    single.device_id = w.deviceId;
    TelvarGetTripWireParamResponseMessage singleRules;
    QVERIFY(m->getTripwireParam(single, singleRules, error));
    // Both groups keep their rules under the same key in the messages, so a server that mixed them
    // up would answer with the 2 just written to the multiple one.
    QCOMPARE(singleRules.get_tripWireParamInfo().get_ruleList().at(0).get_lineList().at(0).get_direction2(), 0);

    // A failure: the code comes back and the last result is left alone.
    const int lastBefore = m->getLastErrorCode();
    TelvarGetObjLeftParamRequestMessage unknown;
    unknown.setCMUID(w.cmu);
    // Turns "ipc-008#1" into "ipc-008#19", a channel the device does not have, while the device id
    // stays valid.
    unknown.setChannelUID(w.channelUid + "9");
    unknown.device_id = w.deviceId;
    TelvarGetObjLeftParamResponseMessage none;
    QVERIFY(!m->getLegacyParam(unknown, none, error));
    QCOMPARE(error, int(TelvarError::NotFound));
    // The failure is reported through the error argument alone. Whoever reads the manager's last
    // error code still sees the one from before this call.
    QCOMPARE(m->getLastErrorCode(), lastBefore);

    // The people-counting ability answers one flag for both fields.
    TelvarGetHumanCountAbilityRequestMessage hc;
    hc.setCMUID(w.cmu);
    hc.setChannelUID(w.channelUid);
    hc.device_id = w.deviceId;
    TelvarGetHumanCountAbilityResponseMessage hcAbility;
    QVERIFY(m->getHumanCNTConfigAbility(hc, hcAbility, error));
    QVERIFY(hcAbility.get_ability().get_humanCount());
}

void tst_SimAnalysis::writeChecks_data()
{
    QTest::addColumn<WriteCase>("c");
    const QString rules = QStringLiteral("ruleList");
    const QVariantList rule{rules, 0};
    const QVariantList alarm = rule + QVariantList{QStringLiteral("alarm")};
    // The helper paths build on each other: this one is "ruleList", 0, "areaList", 0, the first
    // area of the first rule. A row appends only the field it changes.
    const QVariantList area = rule + QVariantList{QStringLiteral("areaList"), 0};
    const QVariantList line = rule + QVariantList{QStringLiteral("lineList"), 0};
    // People counting has no "ruleList" around its rules, so its path is the index alone.
    const QVariantList hc{0};
    // Index 3 makes setAt() fill the list up to four areas, index 4 in the next row to five. Four
    // are accepted and five refused, so the pair fixes the limit.
    QTest::newRow("four areas") << WriteCase{0, rule + QVariantList{QStringLiteral("areaList"), 3, QStringLiteral("areaId")}, 4, 0};
    QTest::newRow("five areas") << WriteCase{0, rule + QVariantList{QStringLiteral("areaList"), 4, QStringLiteral("areaId")}, 5, -8};
    QTest::newRow("corner outside the picture") << WriteCase{0, area + QVariantList{QStringLiteral("points"), 1, QStringLiteral("x")}, 1921.0, -8};
    QTest::newRow("negative corner") << WriteCase{3, area + QVariantList{QStringLiteral("points"), 0, QStringLiteral("y")}, -1.0, -8};
    // Replaces the whole list of corners, because setAt() can lengthen a list but not shorten it.
    // Both corners lie inside the picture, so their number is the only thing wrong.
    QTest::newRow("two corners") << WriteCase{0, area + QVariantList{QStringLiteral("points")}, QCborArray{QCborMap{{QStringLiteral("x"), 1.0}, {QStringLiteral("y"), 1.0}}, QCborMap{{QStringLiteral("x"), 2.0}, {QStringLiteral("y"), 2.0}}}, -8};
    // Index 10 fills the list up to eleven corners by repeating the last one; only the count goes
    // past what is allowed.
    QTest::newRow("eleven corners") << WriteCase{5, area + QVariantList{QStringLiteral("points"), 10, QStringLiteral("x")}, 5.0, -8};
    QTest::newRow("target type 2") << WriteCase{0, area + QVariantList{QStringLiteral("targetType")}, 2, 0};
    // Differs from the accepted row above by one, which places the upper end of the range at 2.
    QTest::newRow("target type 3") << WriteCase{0, area + QVariantList{QStringLiteral("targetType")}, 3, -8};
    QTest::newRow("size above its range") << WriteCase{1, line + QVariantList{QStringLiteral("maxSize")}, 501, -8};
    QTest::newRow("direction 2") << WriteCase{1, line + QVariantList{QStringLiteral("direction")}, 2, 0};
    QTest::newRow("direction 0") << WriteCase{1, line + QVariantList{QStringLiteral("direction")}, 0, -8};
    QTest::newRow("second direction 3") << WriteCase{2, line + QVariantList{QStringLiteral("direction2")}, 3, -8};
    // Index 3 is the last of a line's four numbers. The next row sends only three and is refused
    // for the missing one.
    QTest::newRow("line end outside") << WriteCase{1, line + QVariantList{QStringLiteral("line"), 3}, 1081, -8};
    QTest::newRow("line of three numbers") << WriteCase{1, line + QVariantList{QStringLiteral("line")}, QCborArray{1, 2, 3}, -8};
    QTest::newRow("crossing time above range") << WriteCase{2, line + QVariantList{QStringLiteral("crossingTime")}, 11, -8};
    QTest::newRow("wandering time 0") << WriteCase{3, area + QVariantList{QStringLiteral("time")}, 0, -8};
    QTest::newRow("lingering people 51") << WriteCase{4, area + QVariantList{QStringLiteral("maxPeoples")}, 51, -8};
    QTest::newRow("left time 600") << WriteCase{5, area + QVariantList{QStringLiteral("time")}, 600, 0};
    QTest::newRow("schedule to 23-30") << WriteCase{7, alarm + QVariantList{QStringLiteral("scheduleList"), 0, QStringLiteral("endTime")}, QStringLiteral("23-30"), 0};
    // An hour without its leading zero is accepted, so the format is read as numbers around a dash
    // and not as a fixed width. The rows after it show what is still refused: 24-30, minute 60 and
    // a text without the dash.
    QTest::newRow("schedule 8-30") << WriteCase{7, alarm + QVariantList{QStringLiteral("scheduleList"), 0, QStringLiteral("startTime")}, QStringLiteral("8-30"), 0};
    QTest::newRow("schedule 24-30") << WriteCase{7, alarm + QVariantList{QStringLiteral("scheduleList"), 0, QStringLiteral("endTime")}, QStringLiteral("24-30"), -8};
    QTest::newRow("schedule 08-60") << WriteCase{7, alarm + QVariantList{QStringLiteral("scheduleList"), 0, QStringLiteral("startTime")}, QStringLiteral("08-60"), -8};
    QTest::newRow("schedule without dash") << WriteCase{7, alarm + QVariantList{QStringLiteral("scheduleList"), 0, QStringLiteral("startTime")}, QStringLiteral("0830"), -8};
    // With 24-00 as its start, the segment can't end later than it begins, whatever its stored end
    // is.
    QTest::newRow("schedule ending before it starts") << WriteCase{6, alarm + QVariantList{QStringLiteral("scheduleList"), 0, QStringLiteral("startTime")}, QStringLiteral("24-00"), -8};
    // Eight segments on one day pass and nine do not. Both rows use the same day and spacing, so
    // the number is the only difference.
    QTest::newRow("eight segments a day") << WriteCase{0, alarm + QVariantList{QStringLiteral("scheduleList")}, schedule(2, 8), 0};
    QTest::newRow("nine segments a day") << WriteCase{0, alarm + QVariantList{QStringLiteral("scheduleList")}, schedule(2, 9), -8};
    // An unknown key is refused outright instead of being dropped in silence, so a write never
    // reports success for something that was not stored.
    QTest::newRow("an added key") << WriteCase{0, alarm + QVariantList{QStringLiteral("extra")}, 1, -8};
    QTest::newRow("people counting, direction 0 on a line") << WriteCase{8, hc + QVariantList{QStringLiteral("direction")}, 0, -8};
    // Only the region type changes here. A direction is demanded of a line, as the row above
    // shows, and the area form is accepted without one.
    QTest::newRow("people counting, area without direction") << WriteCase{8, hc + QVariantList{QStringLiteral("regionType")}, 2, 0};
    QTest::newRow("people counting, clear mode 6") << WriteCase{8, hc + QVariantList{QStringLiteral("clearCountMode")}, 6, -8};
    QTest::newRow("people counting, nine segments") << WriteCase{8, hc + QVariantList{QStringLiteral("alarm"), QStringLiteral("scheduleList")}, schedule(0, 9), -8};
}

// A rule switched off may keep an area without corners (what the tab writes
// when nothing is drawn); a rule switched on may not.
void tst_SimAnalysis::cornerlessAreaOnlyWhenOff()
{
    const RuleType &t = kTypes[0];
    const Where w = where("ipc-002");
    int code = -1;
    const QCborValue before = rulesOf(m_admin, t, w, &code).value(QLatin1String(t.infoKey));
    QCOMPARE(code, 0);
    const QVariantList points{QStringLiteral("ruleList"), 0, QStringLiteral("areaList"), 0, QStringLiteral("points")};
    // The switch sits in the rule's alarm part while the corners sit in its area, so the two paths
    // part after the rule's index.
    const QVariantList enable{QStringLiteral("ruleList"), 0, QStringLiteral("alarm"), QStringLiteral("enable")};
    // Switches the rule off and empties its first area in one write, because an enabled rule with
    // an empty area would be refused.
    const QCborValue off = setAt(setAt(before, enable, false), points, QCborArray());
    QCOMPARE(writeRules(m_admin, t, w, off), 0);
    QCOMPARE(rulesOf(m_admin, t, w, &code).value(QLatin1String(t.infoKey)), off);
    // The stored rules already have no corners, so switching the rule on is the only change, and
    // it is enough to make the write fail.
    QCOMPARE(writeRules(m_admin, t, w, setAt(off, enable, true)), -8);
    // Puts the camera back to its first state, which writeChecks takes as its starting point.
    QCOMPARE(writeRules(m_admin, t, w, before), 0);
}

// A refused write stores nothing; an accepted one stores what was sent.
void tst_SimAnalysis::writeChecks()
{
    QFETCH(WriteCase, c);
    const RuleType &t = kTypes[c.type];
    const Where w = where("ipc-002");
    int code = -1;
    // Read for each row, since it is both the base of the change and the expected result of a
    // refusal.
    const QCborValue before = rulesOf(m_admin, t, w, &code).value(QLatin1String(t.infoKey));
    QCOMPARE(code, 0);
    const QCborValue changed = setAt(before, c.path, c.value);
    // A row whose value is already stored would prove nothing, as the read after it would match
    // either way. This check makes such a row fail.
    QVERIFY(changed != before);
    QCOMPARE(writeRules(m_admin, t, w, changed), c.code);
    const QCborValue after = rulesOf(m_admin, t, w, &code).value(QLatin1String(t.infoKey));
    // One comparison covers both outcomes: an accepted write must be stored exactly as sent, a
    // refused one must leave no trace, not even in part.
    QCOMPARE(after, c.code == 0 ? changed : before);
    if (c.code == 0) // the next row starts from the defaults again
        QCOMPARE(writeRules(m_admin, t, w, before), 0);
}

// Who asks, for which channel, whether by reading or writing, and the one code that all types of
// kTypes must answer. Rights are thus the same for each of them.
struct RightCase
{
    QString user;
    std::string device;
    int channel = 1;
    bool write = false;
    int code = 0;
};
Q_DECLARE_METATYPE(RightCase)

void tst_SimAnalysis::rights_data()
{
    QTest::addColumn<RightCase>("c");
    QTest::newRow("read by an operator") << RightCase{QStringLiteral("operator"), "ipc-001", 1, false, 0};
    QTest::newRow("write by an operator") << RightCase{QStringLiteral("operator"), "ipc-001", 1, true, -12};
    // A device the user can't see gives the same code as a missing right to write.
    QTest::newRow("device out of sight") << RightCase{QStringLiteral("gatekeeper"), "ipc-007", 1, false, -12};
    // The device exists and only its channel 9 does not, which is answered with a code of its own.
    QTest::newRow("unknown channel") << RightCase{QStringLiteral("admin"), "ipc-008", 9, false, -15};
    // The administrator has the right to write, so the refusal comes from the device being offline
    // and not from the user.
    QTest::newRow("offline device") << RightCase{QStringLiteral("admin"), "lpr-004", 1, true, -6010};
    QTest::newRow("type without analysis, read") << RightCase{QStringLiteral("admin"), "dec-021", 1, false, -13};
    QTest::newRow("type without analysis, write") << RightCase{QStringLiteral("admin"), "dec-021", 1, true, -13};
}

void tst_SimAnalysis::rights()
{
    QFETCH(RightCase, c);
    // The administrator goes on with the session signed in at the start; any other user gets a new
    // login for the row.
    const int handle = c.user == QLatin1String("admin") ? m_admin : m_fixture->login(c.user);
    QVERIFY(handle > 0);
    for (const RuleType &t : kTypes) {
        const Where w = where(c.device, c.channel);
        // Holds for the unknown channel as well, because where() looks only for the device. It
        // fails if a row names a device that the demo does not have.
        QVERIFY(w.deviceId > 0);
        if (!c.write) {
            // The question whether a type is available is held to the same rule as reading its
            // rules, so neither tells more than the other.
            QCOMPARE(send(handle, className("Get", t.ability, "Ability", "Request"), w, {}), c.code);
            QCOMPARE(send(handle, className("Get", t.get, "Param", "Request"), w, {}), c.code);
            continue;
        }
        // The write carries the admin's read of a camera that has the group.
        const QCborValue info = rulesOf(m_admin, t, where("ipc-001")).value(QLatin1String(t.infoKey));
        // The rules sent are valid ones, so the code shows the refusal by right, device state or
        // type and not a failed field check.
        QCOMPARE(writeRules(handle, t, w, info), c.code);
    }
}

void tst_SimAnalysis::librariesListTheNineTypes()
{
    const Where w = where("ipc-008");
    TelvarGetIntelligenceLibInfoRequestMessage request;
    request.setCMUID(w.cmu);
    request.setChannelUID(w.channelUid);
    request.device_id = w.deviceId;
    TelvarGetIntelligenceLibInfoResponseMessage response;
    QCOMPARE(DAXClientDevIntManager::instance()->getIntelligenceLibInfo(request, response), 0);
    // Counts each library in the answer, enabled or not, in contrast to the helper in demoWorld.
    // Nine is also the number of rows in kTypes.
    QCOMPARE(int(response.get_libs().size()), 9);
}

QTEST_MAIN(tst_SimAnalysis)
#include "tst_simanalysis.moc"
