// The device-type table as both programs read it: the client library's
// predicates and tree filters, the alarms the simulator lets a kind raise,
// the tab sets of the channel tab host, and the IO counts the simulator's
// defaults answer.

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/alarm.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>

#include <algorithm>

namespace {

constexpr int kUnknownType = 999;

TelvarDevice deviceOf(int id, int type, int iau = 0, int aiDetect = 0)
{
    TelvarDevice d;
    d.set_id(id);
    d.set_device_type_id(type);
    d.set_iau_id(iau);
    d.set_ai_detect(aiDetect);
    return d;
}

QList<int> typesOf(const std::vector<TelvarDevice> &devices)
{
    QList<int> types;
    for (const TelvarDevice &d : devices)
        types << d.get_device_type_id();
    return types;
}

} // namespace

class tst_DeviceTypeTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void predicatesByKind_data();
    void predicatesByKind();
    void alarmsByKind_data();
    void alarmsByKind();
    void alarmsFollowWhatTheKindCanDo_data();
    void alarmsFollowWhatTheKindCanDo();
    void treesListByKind_data();
    void treesListByKind();
    void decoderOutletsLeaveVideoChannels();
    void tabSetsByNode_data();
    void tabSetsByNode();
    void ioCountsAreTheSimulatorDefaults();
};

// What the client library's predicates answer per kind (decoder outlets,
// analysed, face search, recorder, multi-object, vehicle, thermal).
void tst_DeviceTypeTable::predicatesByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("answers"); // the seven predicates, 1 or 0
    QTest::newRow("ip camera") << 1 << "0000000";
    QTest::newRow("network recorder") << 2 << "0101000";
    QTest::newRow("digital recorder") << 3 << "0001000";
    QTest::newRow("analysis box") << 5 << "0100100";
    QTest::newRow("decoder outlet") << 8 << "1000000";
    QTest::newRow("thermal camera") << 13 << "0000001";
    QTest::newRow("face terminal") << 15 << "0110000";
    QTest::newRow("plate camera") << 16 << "0100010";
    QTest::newRow("face and plate camera") << 18 << "0110000";
    QTest::newRow("alarm host") << 121 << "0100000";
    QTest::newRow("temperature panel") << 123 << "0100000";
    QTest::newRow("door controller") << 124 << "0000000";
    QTest::newRow("a type no row describes") << kUnknownType << "0000000";
}

void tst_DeviceTypeTable::predicatesByKind()
{
    QFETCH(int, type);
    QFETCH(QString, answers);
    const bool got[] = {DeviceTypes::isDecoderChannel(type),      DeviceTypes::isAIDevice(type),
                        DeviceTypes::isFaceSearchDevice(type),    DeviceTypes::isNVROrDVRDeviceType(type),
                        DeviceTypes::isMultiObjectDevice(type),   DeviceTypes::isVehicleDevice(type),
                        DeviceTypes::isThermoDetectorDevice(type)};
    QString shown;
    for (const bool b : got)
        shown += b ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(shown, answers);
}

void tst_DeviceTypeTable::alarmsByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("raises");
    QTest::newRow("any kind goes offline") << 124 << 101 << true;
    QTest::newRow("a type no row describes goes offline") << kUnknownType << 101 << true;
    QTest::newRow("... and raises nothing else") << kUnknownType << 201 << false;
    QTest::newRow("recorder disk error") << 2 << 102 << true;
    QTest::newRow("no disk on a camera") << 1 << 102 << false;
    QTest::newRow("camera motion") << 1 << 201 << true;
    QTest::newRow("no motion on a face terminal") << 15 << 201 << false;
    QTest::newRow("face terminal fever") << 15 << 401 << true;
    QTest::newRow("no fever from a first-generation panel") << 122 << 401 << false;
    QTest::newRow("door contact of an alarm host") << 121 << 206 << true;
    QTest::newRow("plate camera plate") << 16 << 501 << true;
    QTest::newRow("no mask on a plate camera") << 16 << 601 << false;
    QTest::newRow("no mask on a thermal camera") << 13 << 601 << false;
    QTest::newRow("face camera no mask") << 14 << 601 << true;
    QTest::newRow("thermal area alarm") << 13 << 2031 << true;
    QTest::newRow("thermal area difference alarm") << 13 << 2032 << true;
    QTest::newRow("no area difference on a camera") << 1 << 2032 << false;
    QTest::newRow("server alarms come from no device") << 1 << 1 << false;
}

void tst_DeviceTypeTable::alarmsByKind()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(bool, raises);
    QCOMPARE(simDeviceRaises(type, code), raises);
}

void tst_DeviceTypeTable::alarmsFollowWhatTheKindCanDo_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<uint>("needs"); // any of these capabilities
    QTest::newRow("no mask: tells masks") << 601 << uint(DeviceCap::Mask);
    QTest::newRow("over temperature: measures") << 401 << uint(DeviceCap::BodyTemperature | DeviceCap::Thermal);
    QTest::newRow("blacklist match: compares faces") << 301 << uint(DeviceCap::Face);
    QTest::newRow("stranger: compares faces") << 302 << uint(DeviceCap::Face);
    QTest::newRow("blacklisted plate: reads plates") << 501 << uint(DeviceCap::Plate);
    QTest::newRow("thermal area: a thermal camera") << 2031 << uint(DeviceCap::Thermal);
}

void tst_DeviceTypeTable::alarmsFollowWhatTheKindCanDo()
{
    // Every kind that raises the alarm can do what the alarm reports.
    QFETCH(int, code);
    QFETCH(uint, needs);
    int raisers = 0;
    for (int type = 0; type < 256; ++type) {
        if (!DeviceTypeTable::raises(type, code))
            continue;
        ++raisers;
        bool any = false;
        for (unsigned bit = 1; bit != 0; bit <<= 1)
            any = any || ((needs & bit) && DeviceTypeTable::has(type, bit));
        QVERIFY2(any, qPrintable(QStringLiteral("type %1 raises %2").arg(type).arg(code)));
    }
    QVERIFY(raisers > 0);
}

struct TreeCase
{
    int showType;
    QList<int> kept; // type codes, in the devices' order
};
Q_DECLARE_METATYPE(TreeCase)

void tst_DeviceTypeTable::treesListByKind_data()
{
    QTest::addColumn<TreeCase>("c");
    // The devices: camera, recorder with face analysis, plain recorder,
    // decoder, thermal camera, face camera with its analysis server,
    // access controller, alarm panel, alarm host, face panel, door
    // controller, an access terminal, a type no row describes.
    QTest::newRow("video: no decoder, door or alarm host")
            << TreeCase{14, {1, 2, 2, 13, 14, 122, kUnknownType}};
    QTest::newRow("video with an analysis server") << TreeCase{10, {14}};
    QTest::newRow("recorders with face analysis") << TreeCase{12, {2}};
    QTest::newRow("alarm outputs: no decoder")
            << TreeCase{13, {1, 2, 2, 13, 14, 30, 40, 121, 122, 124, kUnknownType}};
    QTest::newRow("thermal cameras") << TreeCase{4, {13}};
    QTest::newRow("face panels") << TreeCase{16, {122}};
    QTest::newRow("access devices: door controllers and face panels, no other door") << TreeCase{18, {122, 124}};
    QTest::newRow("access devices of the door tab") << TreeCase{19, {122, 124}};
    QTest::newRow("access terminals") << TreeCase{20, {104}};
    QTest::newRow("a show type without a rule keeps all")
            << TreeCase{1, {1, 2, 2, 7, 13, 14, 30, 40, 121, 122, 124, kUnknownType, 104}};
}

void tst_DeviceTypeTable::treesListByKind()
{
    QFETCH(TreeCase, c);
    std::vector<TelvarDevice> devices = {
            deviceOf(1, 1),   deviceOf(2, 2, 0, 1), deviceOf(3, 2),   deviceOf(4, 7),
            deviceOf(5, 13),  deviceOf(6, 14, 2),   deviceOf(7, 30),  deviceOf(8, 40),
            deviceOf(9, 121), deviceOf(10, 122),    deviceOf(11, 124), deviceOf(12, kUnknownType),
            deviceOf(13, 104),
    };
    DeviceTreeNodes::filtDeviceByShowType(devices, c.showType);
    QCOMPARE(typesOf(devices), c.kept);
}

void tst_DeviceTypeTable::decoderOutletsLeaveVideoChannels()
{
    TelvarChannel camera;
    camera.set_channel_type_id(1);
    TelvarChannel outlet;
    outlet.set_channel_type_id(8);
    const std::map<int, std::vector<TelvarChannel>> channels = {{1, {camera, outlet}}};
    const auto video = DeviceTreeNodes::filtChannelByShowType(channels, 8);
    QCOMPARE(int(video.at(1).size()), 1);
    QCOMPARE(video.at(1).front().get_channel_type_id(), 1);
    QCOMPARE(int(DeviceTreeNodes::filtChannelByShowType(channels, 5).at(1).size()), 2);
}

void tst_DeviceTypeTable::tabSetsByNode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("node");
    QTest::addColumn<QString>("firstAndLast"); // first and last tab of the set, or "-" for none
    const int channel = int(DeviceTabNode::Channel);
    const int camera = int(DeviceTabNode::Camera);
    const int device = int(DeviceTabNode::Device);
    QTest::newRow("camera") << 1 << 0 << camera << "VideoCodeTab SystemMaintenanceTab";
    QTest::newRow("camera's device node: the camera's tabs") << 1 << 0 << device << "VideoCodeTab SystemMaintenanceTab";
    QTest::newRow("thermal device node") << 13 << 0 << device << "DDNSTab SystemMaintenanceTab";
    QTest::newRow("thermal channel") << 13 << 0 << channel << "VideoCodeTab IntelligentAnalysisTab";
    QTest::newRow("one-channel thermal camera") << 13 << 0 << camera << "VideoCodeTab SystemMaintenanceTab";
    QTest::newRow("face camera") << 14 << 0 << camera << "VideoCodeTab IntelligentAnalysisTab";
    QTest::newRow("door panel") << 123 << 12 << camera << "OpeningConditionsTab SystemParameterSettingTab";
    QTest::newRow("capture panel's device node") << 122 << 13 << device << "CaptureConfigTab AccessControlConditionsTab";
    QTest::newRow("panel of another sub-type") << 122 << 4 << camera << "-";
    QTest::newRow("face box") << 21 << 0 << channel << "FaceAlgorithmTab FaceAlgorithmTab";
    QTest::newRow("a type no row describes") << kUnknownType << 0 << camera << "VideoCodeTab SystemMaintenanceTab";
}

void tst_DeviceTypeTable::tabSetsByNode()
{
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, node);
    QFETCH(QString, firstAndLast);
    QStringList tabs = QString::fromLatin1(DeviceTypeTable::facts(type).tabSet(subType, DeviceTabNode(node)))
                               .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(tabs.isEmpty() ? QStringLiteral("-") : tabs.first() + QLatin1Char(' ') + tabs.last(), firstAndLast);
    QCOMPARE(tabs.removeDuplicates(), 0);
}

// The IO counts of the table are those the simulator's base parameters
// answer for the kinds of each defaults file.
void tst_DeviceTypeTable::ioCountsAreTheSimulatorDefaults()
{
    Q_INIT_RESOURCE(defaults);
    const QDir dir(QStringLiteral(":/sim/defaults"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    int checked = 0;
    for (const QString &name : files) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
        const QJsonObject base = o.value(QStringLiteral("base")).toObject();
        for (const QJsonValue type : o.value(QStringLiteral("types")).toArray()) {
            const DeviceTypeFacts *row = DeviceTypeTable::find(type.toInt());
            QVERIFY2(row, qPrintable(name + QLatin1Char(' ') + QString::number(type.toInt())));
            QCOMPARE(row->ioInputs, base.value(QStringLiteral("alarm_in_num")).toInt());
            QCOMPARE(row->ioOutputs, base.value(QStringLiteral("alarm_out_num")).toInt());
            ++checked;
        }
    }
    QVERIFY(checked >= 10);
}

QTEST_GUILESS_MAIN(tst_DeviceTypeTable)
#include "tst_devicetypetable.moc"
