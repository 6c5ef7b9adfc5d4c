// The detection records: field order on the wire, the conversions between
// face detection and multi-object detection, and the fixed ability of
// face-detection channels.

#include "dm/deviceparamrecords.h"

#include <QtTest/QtTest>

// Checks the detection records in memory, with no device: their default values, the conversion in
// both directions between ST_AIMultilObjectParam and ST_FaceDetectParam, the CBOR round trip and
// the order of the field tables. The face record holds fewer members, so a trip from multi-object
// to face and back loses some of them and narrows the trace mode to on or off. The unset integers
// checked here mostly hold -99999, and the expected records are built around that value.
class tst_DetectionRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsAreUnset();
    void defaultFaceRecordConvertsToUnsetMultiObject();
    void traceModeBecomesAFlagAndBack_data();
    void traceModeBecomesAFlagAndBack();
    void roundTripKeepsSharedMembersAndDropsTheRest();
    void auxRecordsTravelWholeOnTheWire();
    void pointsAreAppendedUnscaled();
    void faceChannelsHaveAFixedAbility();
    void fieldOrderIsTheDevicesOrder();
};

namespace {

// Corners are appended in the order given, and without an id the region gets -99999, the value
// that unset integers hold.
ST_DetectRegion region(std::initializer_list<std::pair<float, float>> corners, int id = -99999)
{
    ST_DetectRegion r;
    r.regionId = id;
    for (const auto &c : corners) {
        ST_DetectPoint p;
        p.x = c.first;
        p.y = c.second;
        r.points.push_back(p);
    }
    return r;
}

ST_DetectSchedule schedule(int day, const char *start, const char *end)
{
    ST_DetectSchedule s;
    s.weekDay = day;
    s.startTime = start;
    s.endTime = end;
    return s;
}

} // namespace

void tst_DetectionRecords::defaultsAreUnset()
{
    const ST_AIMultilObjectParam m;
    QCOMPARE(m.get_faceEnable(), false);
    QCOMPARE(m.get_yawDegree(), -99999);
    QCOMPARE(m.get_vehicleMaxPixel(), -99999);
    // The target attribute starts at 0, unlike the two integers above.
    QCOMPARE(int(m.get_targetAttribute()), 0);
    QVERIFY(m.get_areaLimits().empty() && m.get_auxRecords().empty());
    const ST_FaceDetectParam f;
    QCOMPARE(f.get_traceEnable(), false);
    QCOMPARE(f.get_mattingInterval(), -99999);
}

void tst_DetectionRecords::defaultFaceRecordConvertsToUnsetMultiObject()
{
    ST_AIMultilObjectParam m;
    QVERIFY(convertFaceDetectToMultiObjectParam(ST_FaceDetectParam(), m));
    QCOMPARE(m.get_traceMode(), 0);
    ST_AIMultilObjectParam expected;
    // The face record's trace flag is a bool and has no unset state: false converts to 0, so the
    // trace mode is the one member that differs from a new record.
    expected.traceMode = 0;
    QVERIFY(m == expected);
}

void tst_DetectionRecords::traceModeBecomesAFlagAndBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("back");
    QTest::newRow("off") << 0 << false << 0;
    QTest::newRow("mode 1") << 1 << true << 1;
    QTest::newRow("mode 3 comes back as 1") << 3 << true << 1;
    // -99999 is not 0, so the flag becomes true, and true converts back to 1.
    QTest::newRow("unset counts as on") << -99999 << true << 1;
}

void tst_DetectionRecords::traceModeBecomesAFlagAndBack()
{
    QFETCH(int, mode);
    QFETCH(bool, flag);
    QFETCH(int, back);
    ST_AIMultilObjectParam m;
    m.traceMode = mode;
    ST_FaceDetectParam f;
    QVERIFY(convertMultiObjectToFaceDetectParam(m, f));
    QCOMPARE(f.get_traceEnable(), flag);
    // The target is a new record, so the mode read back comes from the flag and cannot be left
    // over from m.
    ST_AIMultilObjectParam again;
    QVERIFY(convertFaceDetectToMultiObjectParam(f, again));
    QCOMPARE(again.get_traceMode(), back);
}

void tst_DetectionRecords::roundTripKeepsSharedMembersAndDropsTheRest()
{
    ST_AIMultilObjectParam m;
    m.faceEnable = true;
    m.fullbodyEnable = true;
    m.plateEnable = true;
    m.vehicleEnable = true;
    m.yawDegree = 40;
    m.tiltDegree = 20;
    m.pitchDegree = 10;
    m.snapshotMode = 1;
    m.auxValue1 = 5;
    m.auxValue2 = 6;
    m.mattingInterval = 4;
    // The flag can bring back only 0 or 1, so a mode of 3 would return as 1 and break the
    // comparison below.
    m.traceMode = 1;
    m.showArea = true;
    m.ftpUploadWholeImage = true;
    m.confidence = 90;
    m.faceMinPixel = 50;
    m.faceMaxPixel = 400;
    m.mattingQuality = 97;
    m.vehicleMinPixel = 70;
    m.schedules = {schedule(1, "08-05", "24-00")};
    m.regions = {region({{1.5f, 2.5f}, {100, 2}, {100, 80}})};
    ST_DetectAreaLimit limit;
    limit.areaId = 3;
    limit.region = region({{0, 0}, {10, 0}, {10, 10}});
    m.areaLimits = {limit};
    ST_FaceDetectParam f;
    convertMultiObjectToFaceDetectParam(m, f);
    ST_AIMultilObjectParam back;
    convertFaceDetectToMultiObjectParam(f, back);
    // What the face record carries comes back; plate, vehicle and the numbered
    // areas have no place in it.
    ST_AIMultilObjectParam expected = m;
    expected.plateEnable = false;
    expected.vehicleEnable = false;
    // A number the face record cannot carry comes back as unset, which is -99999 and not 0.
    expected.vehicleMinPixel = -99999;
    expected.areaLimits.clear();
    QVERIFY(back == expected);
    QCOMPARE(back.get_schedules().front().get_endTime(), std::string("24-00"));
    QCOMPARE(back.get_regions().front().get_points().front().get_x(), 1.5f);
}

void tst_DetectionRecords::auxRecordsTravelWholeOnTheWire()
{
    ST_DetectAuxRecord aux;
    aux.flag = true;
    aux.value3 = 9;
    ST_DetectAuxItemA a;
    a.text2 = "lane";
    a.value6 = 4;
    aux.itemsA = {a};
    ST_DetectAuxPair pair;
    pair.first = 1;
    pair.second = -2;
    aux.pairs = {pair};
    aux.schedules = {schedule(0, "00-00", "24-00")};
    ST_AIMultilObjectParam m;
    // The second record holds nothing but defaults and must still arrive as an entry of its own,
    // not be left out as empty.
    m.auxRecords = {aux, ST_DetectAuxRecord()};
    m.auxText = "device text";
    ST_AIMultilObjectParam decoded;
    QVERIFY(decoded.fromCbor(m.toCbor()));
    QVERIFY(decoded == m);
    QCOMPARE(decoded.get_auxRecords().front().get_itemsA().front().get_text2(), std::string("lane"));
}

void tst_DetectionRecords::pointsAreAppendedUnscaled()
{
    std::vector<ST_DetectPoint> pairs(1);
    // An empty list counts as success and leaves the vector at its one point.
    QVERIFY(convertPointsToFloatPairs({}, pairs));
    QCOMPARE(pairs.size(), size_t(1));
    QVERIFY(convertPointsToFloatPairs({QPointF(1.25, 2), QPointF(1919.5, 1079), QPointF(0, 0)}, pairs));
    QCOMPARE(pairs.size(), size_t(4));
    // Index 0 is the point that was there before, so the converted ones start at 1. The 1919.5
    // comes through as it is, neither rounded nor divided by a picture size.
    QCOMPARE(pairs[1].get_x(), 1.25f);
    QCOMPARE(pairs[2].get_x(), 1919.5f);
    QCOMPARE(pairs[2].get_y(), 1079.0f);
}

void tst_DetectionRecords::faceChannelsHaveAFixedAbility()
{
    const ST_AIMultilObjectAbility a = faceDetectFixedAbility();
    QVERIFY(a.supportFace && a.supportUpbody && a.supportFullbody && a.supportYaw && a.supportTilt
            && a.supportFaceMinPixel);
    QVERIFY(!a.supportPlate && !a.supportVehicle && !a.supportPitch && !a.supportTraceModes && !a.supportShowArea
            && !a.supportFaceMaxPixel && !a.supportTargetAttribute && !a.supportOsdOverlay);
    QCOMPARE(a.get_snapshotModes(), (std::vector<int>{0, 1}));
    // The empty list has to agree with supportTraceModes being false above.
    QVERIFY(a.get_traceModes().empty());
}

void tst_DetectionRecords::fieldOrderIsTheDevicesOrder()
{
    // Names are collected in table order, so a position in the list is the field's position in the
    // table.
    auto names = [](const telvar::FieldTable &table) {
        QStringList list;
        for (const telvar::FieldInfo *f : table.fields())
            list << QString::fromLatin1(f->name());
        return list;
    };
    const QStringList multi = names(ST_AIMultilObjectParam::staticFieldTable());
    QCOMPARE(multi.size(), 39);
    QCOMPARE(multi.first(), QStringLiteral("faceEnable"));
    // With 39 fields the last index is 38, so three fields lie between auxText at 34 and
    // auxRecords. Adding or removing a field changes the count, and moving one across auxText
    // shifts its index.
    QCOMPARE(multi.indexOf(QStringLiteral("auxText")), 34);
    QCOMPARE(multi.last(), QStringLiteral("auxRecords"));
    const QStringList ability = names(ST_AIMultilObjectAbility::staticFieldTable());
    QCOMPARE(ability.size(), 25);
    QCOMPARE(ability.at(22), QStringLiteral("auxAbility3"));
    QCOMPARE(names(ST_FaceDetectParam::staticFieldTable()).size(), 20);
}

// The guiless main sets up only a core application, which is enough because no widget is created,
// and the test needs no display.
QTEST_GUILESS_MAIN(tst_DetectionRecords)
#include "tst_detectionrecords.moc"
