// The simulator's face-panel groups and detection writes against the real
// server: who may read and write them, which sub-types have which group,
// the ranges and lists a write keeps to, the MQTT password and
// certificate, the detection records' areas, sizes and schedules, the
// terminal settings with their scene files, the unlocking conditions and
// Wiegand, and the names under which terminal files are uploaded.

#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "sdk/daxsdk.h"
#include "message/filemessages.h"
#include "sim/handlers/deviceparam.h"
#include "sim/handlers/user.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"

#include <QtCore/QBuffer>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <atomic>

// Starts one server with the demo data for the whole run and drives it through SDK requests. The
// usual path is to read a group of settings from a terminal, change a few values, write it back
// and read it again, to see that an accepted change is stored and a refused one is not. The tests
// share that server, the device list fetched at the start and cached sessions, so what one test
// stores is there for the next, and several write the earlier values back. Where an answer hides a
// value or a right must change, they go to the server's tables directly.
class tst_SimFacePanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // QtTest calls a slot named x_data before x and then runs x once for each row it added. Slots
    // run in the order declared here, which matters because they share one store: detectionRules,
    // for instance, has already replaced the face camera's areas when demoTerminalsAreSeeded looks
    // at them.
    void readsByRightAndSubType_data();
    void readsByRightAndSubType();
    void writesByRight_data();
    void writesByRight();
    void subscribeRules_data();
    void subscribeRules();
    void mqttPasswordIsNeverAnsweredAndKept();
    void certificateMustBeHeld();
    void doorRules_data();
    void doorRules();
    void systemRules_data();
    void systemRules();
    void captureRules_data();
    void captureRules();
    void detectionRules_data();
    void detectionRules();
    void demoTerminalsAreSeeded();
    void uploadNamesKeepTheFileName_data();
    void uploadNamesKeepTheFileName();
    void settingsByRightAndSubType_data();
    void settingsByRightAndSubType();
    void setupRules_data();
    void setupRules();
    void sceneFiles_data();
    void sceneFiles();
    void sceneCopiesAreTheTerminals();
    void anotherUsersUploadIsNotOnesOwn();
    void wiegandOffersPerType();
    void accessRules_data();
    void accessRules();

private:
    int handleOf(const QString &user);
    // A fresh session of the operator, whose role may open the
    // configuration page while grant is true.
    int configurer(bool grant);
    // Uploads a local file of the given content under the kept name; the
    // remote name or empty.
    QString uploadKept(int handle, const QString &name, const QByteArray &content);
    // Gives the terminal another sub-type (its base record), as a seed may.
    void setSubType(const char *name, int subType);
    // Both lookups return pointers into the vectors below, or null without a match. The pointers
    // hold as long as m_devices and m_channels stay as initTestCase filled them, so nothing may
    // append to those vectors later.
    const TelvarDevice *device(const char *name);
    const TelvarChannel *firstChannel(const TelvarDevice &d);

    // Released in cleanupTestCase after the last test; the handles in m_handles belong to this
    // server and are of no use once it is gone.
    std::unique_ptr<SimFixture> m_fixture;
    // Filled by handleOf at a user's first request. Sessions made by configurer are not entered
    // here.
    QHash<QString, int> m_handles;
    // A snapshot taken once as the administrator. Changes made later in the store, such as those
    // of setSubType, do not show in it.
    std::vector<TelvarDevice> m_devices;
    // The channels of all fetched devices in one flat list, each carrying the id of its device so
    // that firstChannel can search by it.
    std::vector<TelvarChannel> m_channels;
};

void tst_SimFacePanel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    TelvarGetUserChannelRequestMessage request;
    request.set_page_no(1);
    // A single page is fetched and no further one is asked for. A demo set that did not fit on it
    // would be cut short, and device() would return null for the names left out.
    request.set_page_size(1000);
    request.set_flag(1);
    TelvarGetUserChannelResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), request, response), 0);
    m_devices = response.get_devices();
    for (const auto &entry : response.get_channels()) {
        // The loop takes a copy because the device id is only the key of the answer's map here; it
        // has to be written into the channel before the grouping by device is lost.
        for (TelvarChannel c : entry.second) {
            c.set_device_id(entry.first);
            m_channels.push_back(c);
        }
    }
    // When initTestCase fails, QtTest runs none of the tests, so an empty list is reported once
    // here and not as a failed lookup in each of them.
    QVERIFY(!m_devices.empty());
}

void tst_SimFacePanel::cleanupTestCase()
{
    m_fixture.reset();
}

// Logs a user in at the first call and returns the same handle afterwards. Whatever login returned
// is kept, so a failed login is not tried again either.
int tst_SimFacePanel::handleOf(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

// Compares the whole name, upper and lower case included, and takes the first match. Tests check
// the result with QVERIFY before use; setSubType and wiegandOffersPerType dereference it at once
// and so need a name that exists.
const TelvarDevice *tst_SimFacePanel::device(const char *name)
{
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_name() == name)
            return &d;
    }
    return nullptr;
}

// The first channel in the order of the answer stands for the device, which is enough for the
// detection requests, as these name one channel.
const TelvarChannel *tst_SimFacePanel::firstChannel(const TelvarDevice &d)
{
    for (const TelvarChannel &c : m_channels) {
        if (c.get_device_id() == d.get_id())
            return &c;
    }
    return nullptr;
}

namespace {

// What one group read answers: the code.
int readGroup(int handle, const QString &group, int deviceId)
{
    if (group == QLatin1String("push")) {
        TelvarGetFacePanelHttpSubscribeRequestMessage r;
        r.device_id = deviceId;
        TelvarGetFacePanelHttpSubscribeResponseMessage a;
        return DAX_SendReqAndRecvResp(handle, r, a);
    }
    if (group == QLatin1String("door")) {
        TelvarGetFacePanelOpenDoorParamRequestMessage r;
        r.device_id = deviceId;
        TelvarGetFacePanelOpenDoorParamResponseMessage a;
        return DAX_SendReqAndRecvResp(handle, r, a);
    }
    if (group == QLatin1String("system")) {
        TelvarGetFacePanelSystemParamRequestMessage r;
        r.device_id = deviceId;
        TelvarGetFacePanelSystemParamResponseMessage a;
        return DAX_SendReqAndRecvResp(handle, r, a);
    }
    TelvarGetFacePanelSnapConfigRequestMessage r;
    r.device_id = deviceId;
    TelvarGetFacePanelSnapConfigResponseMessage a;
    return DAX_SendReqAndRecvResp(handle, r, a);
}

// The code is not passed on, so a refused read cannot be told from an answer with default values.
// Callers use it with the administrator on terminals where the read is expected to succeed.
TelvarGetFacePanelHttpSubscribeResponseMessage readPush(int handle, int deviceId)
{
    TelvarGetFacePanelHttpSubscribeRequestMessage r;
    r.device_id = deviceId;
    TelvarGetFacePanelHttpSubscribeResponseMessage a;
    DAX_SendReqAndRecvResp(handle, r, a);
    return a;
}

// Copies a read answer field by field into a write request. A test can therefore load, change one
// value and write, and the rest goes back as it was read; a field added to the group has to be
// added here too, or it would be written with the request's default.
int writePush(int handle, int deviceId, const TelvarGetFacePanelHttpSubscribeResponseMessage &from)
{
    TelvarSetFacePanelHttpSubscribeRequestMessage w;
    w.device_id = deviceId;
    w.setSubscribeParam(from.get_subscribe_param());
    w.setMQTTServerConfig(from.get_mqtt_config());
    w.background_image_upload = from.get_background_image_upload();
    w.rgb_image_upload = from.get_rgb_image_upload();
    w.infrared_image_upload = from.get_infrared_image_upload();
    w.registered_face_upload = from.get_registered_face_upload();
    TelvarSetFacePanelHttpSubscribeResponseMessage a;
    return DAX_SendReqAndRecvResp(handle, w, a);
}

} // namespace

void tst_SimFacePanel::readsByRightAndSubType_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("code");
    // Sub-type 12 has push, door and system but no capture; sub-type 13 has push and capture but
    // no door. A group that the sub-type lacks is answered with -13, even to the administrator.
    QTest::newRow("push of sub-type 12") << "admin" << "Office Turnstile A" << "push" << 0;
    QTest::newRow("door of sub-type 12") << "admin" << "Office Turnstile A" << "door" << 0;
    QTest::newRow("system of sub-type 12") << "admin" << "Office Turnstile A" << "system" << 0;
    QTest::newRow("capture not on sub-type 12") << "admin" << "Office Turnstile A" << "capture" << -13;
    QTest::newRow("push of sub-type 13") << "admin" << "Office Turnstile B" << "push" << 0;
    QTest::newRow("capture of sub-type 13") << "admin" << "Office Turnstile B" << "capture" << 0;
    QTest::newRow("door not on sub-type 13") << "admin" << "Office Turnstile B" << "door" << -13;
    QTest::newRow("no push on a face camera panel (15)") << "admin" << "Staff Door Panel" << "push" << -13;
    QTest::newRow("offline terminal") << "admin" << "Dock Turnstile" << "push" << -6010;
    // Seeing the terminal is enough for a read. The same user's write is refused with -12 in
    // writesByRight, and a user who does not see the terminal gets -12 already on the read, as the
    // next row shows.
    QTest::newRow("read without the configuration page") << "operator" << "Office Turnstile A" << "push" << 0;
    QTest::newRow("terminal out of sight") << "gatekeeper" << "Office Turnstile A" << "push" << -12;
}

void tst_SimFacePanel::readsByRightAndSubType()
{
    QFETCH(QString, user);
    QFETCH(QString, device);
    QFETCH(QString, group);
    QFETCH(int, code);
    // The fetched column is also called device and hides the member function, hence the explicit
    // this.
    const TelvarDevice *d = this->device(device.toUtf8().constData());
    QVERIFY2(d, qPrintable(device));
    QCOMPARE(readGroup(handleOf(user), group, d->get_id()), code);
}

void tst_SimFacePanel::writesByRight_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("code");
    QTest::newRow("admin") << "admin" << 0;
    QTest::newRow("without the configuration page") << "operator" << -12;
}

void tst_SimFacePanel::writesByRight()
{
    QFETCH(QString, user);
    QFETCH(int, code);
    const TelvarDevice *d = device("Office Turnstile B");
    QVERIFY(d);
    // Loaded as the administrator whoever writes, so that the row's user is tested on the write
    // alone.
    auto loaded = readPush(handleOf(QStringLiteral("admin")), d->get_id());
    TelvarFacePanelSubscribeParam sub = loaded.get_subscribe_param();
    // The accepted row writes an ending of 3 and the refused row one of 4. With the same value in
    // both, the refused row would find what the administrator's row had stored before it, and the
    // comparison at the end would take that for a write that went through.
    sub.server_address = "10.1.2." + std::to_string(code == 0 ? 3 : 4);
    loaded.set_subscribe_param(sub);
    QCOMPARE(writePush(handleOf(user), d->get_id(), loaded), code);
    const auto after = readPush(handleOf(QStringLiteral("admin")), d->get_id());
    // Compares two booleans: the new value must be there exactly when the write was accepted.
    QCOMPARE(after.get_subscribe_param().get_server_address() == sub.server_address, code == 0);
}

void tst_SimFacePanel::subscribeRules_data()
{
    QTest::addColumn<int>("subscriptions");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("code");
    // The number of subscriptions, not which ones, is under test: three may be on together, a
    // fourth is refused. The interval has its upper bound at 1000, and 0 is accepted as well.
    QTest::newRow("three on") << 3 << 30 << "" << 0;
    QTest::newRow("four on") << 4 << 30 << "" << -8;
    QTest::newRow("interval above 1000") << 1 << 1001 << "" << -8;
    QTest::newRow("interval 0 (protocol 13)") << 0 << 0 << "" << 0;
    QTest::newRow("time joined by T") << 1 << 30 << "2021-03-04T05:06:07" << 0;
    QTest::newRow("time that is no time") << 1 << 30 << "yesterday" << -8;
}

void tst_SimFacePanel::subscribeRules()
{
    QFETCH(int, subscriptions);
    QFETCH(int, interval);
    QFETCH(QString, start);
    QFETCH(int, code);
    const TelvarDevice *d = device("Office Turnstile A");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    auto loaded = readPush(admin, d->get_id());
    TelvarFacePanelSubscribeParam sub = loaded.get_subscribe_param();
    // The count switches the subscriptions on in a fixed order. With 3, verify, stranger and QR
    // code are on and idcard stays off; with 4 it is on too. Those beyond the count are switched
    // off explicitly, as an earlier row may have stored them as on.
    sub.verify_subscription = subscriptions >= 1 ? 2 : 0;
    sub.stranger_subscription = subscriptions >= 2;
    sub.qrcode_subscription = subscriptions >= 3;
    sub.idcard_subscription = subscriptions >= 4;
    sub.heartbeat_interval = interval;
    sub.retransmission_start_time = start.toStdString();
    loaded.set_subscribe_param(sub);
    // The bounds are read off the code alone for refused rows; an accepted row also has to return
    // its interval on the next read.
    QCOMPARE(writePush(admin, d->get_id(), loaded), code);
    if (code == 0)
        QCOMPARE(readPush(admin, d->get_id()).get_subscribe_param().get_heartbeat_interval(), interval);
}

// Works in two writes. The first stores a password, and the read after it must come back without
// one; the second sends that very answer back, password empty, which is what happens when a user
// saves the group without retyping it.
void tst_SimFacePanel::mqttPasswordIsNeverAnsweredAndKept()
{
    const TelvarDevice *d = device("Office Turnstile B");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    auto loaded = readPush(admin, d->get_id());
    TelvarMQTTServerConfig mqtt = loaded.get_mqtt_config();
    mqtt.password = "Broker-Secret-1";
    mqtt.user_name = "panel";
    mqtt.certificate_local_path = "/home/op/client.pem";
    loaded.set_mqtt_config(mqtt);
    QCOMPARE(writePush(admin, d->get_id(), loaded), 0);
    auto answered = readPush(admin, d->get_id());
    QVERIFY(answered.get_mqtt_config().get_password().empty());
    QCOMPARE(answered.get_mqtt_config().get_user_name(), std::string("panel"));
    // The operator's local path is not kept.
    QVERIFY(answered.get_mqtt_config().get_certificate_local_path().empty());
    // An empty password keeps the stored one: the store still holds it.
    QCOMPARE(writePush(admin, d->get_id(), answered), 0);
    // Since a read never shows the password, the store is looked at directly. The lambda fills a
    // local variable by reference, so the test relies on runTables having run it before it
    // returns.
    const int deviceId = d->get_id();
    QString password;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimDeviceParam>(simcollection::kDeviceParam).forEach([&](const SimDeviceParam &p) {
            // A terminal has one record per group, its values kept as a CBOR map; the password
            // lies one level down, under mqtt_config. If no record matched, password would stay
            // empty and the comparison below would fail.
            if (p.get_device_id() == deviceId && p.get_group() == "http_subscribe")
                password = QCborValue::fromCbor(p.get_values())
                                   .toMap()
                                   .value(QStringLiteral("mqtt_config"))
                                   .toMap()
                                   .value(QStringLiteral("password"))
                                   .toString();
        });
    });
    QCOMPARE(password, QStringLiteral("Broker-Secret-1"));
}

// The steps build on each other: a certificate nobody uploaded and one whose path climbs out of
// its folder are refused, an uploaded one is accepted, and that one is then still accepted after
// its file has gone, because it is already the terminal's value.
void tst_SimFacePanel::certificateMustBeHeld()
{
    const TelvarDevice *d = device("Office Turnstile A");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    auto loaded = readPush(admin, d->get_id());
    TelvarMQTTServerConfig mqtt = loaded.get_mqtt_config();
    mqtt.certificate = "/factory/mqtt/missing.pem";
    loaded.set_mqtt_config(mqtt);
    QCOMPARE(writePush(admin, d->get_id(), loaded), -8);
    mqtt.certificate = "/factory/mqtt/../etc.pem";
    loaded.set_mqtt_config(mqtt);
    QCOMPARE(writePush(admin, d->get_id(), loaded), -8);
    // A file the session uploaded under that name is one the platform holds.
    const QString held = uploadKept(admin, QStringLiteral("held.pem"), "-----BEGIN CERTIFICATE-----\n");
    QVERIFY(!held.isEmpty());
    // The path written differs from the remote name of the upload; the two have only the file name
    // held.pem in common.
    mqtt.certificate = "/factory/mqtt/held.pem";
    loaded.set_mqtt_config(mqtt);
    QCOMPARE(writePush(admin, d->get_id(), loaded), 0);
    // The terminal's current certificate goes back without a file.
    QVERIFY(QFile::remove(m_fixture->dataDir() + QStringLiteral("/files/") + held));
    QCOMPARE(writePush(admin, d->get_id(), readPush(admin, d->get_id())), 0);
}

// One row of doorRules. The fields are filled by position, so their order is part of the table:
// DoorCase{26} changes the verify mode and leaves the defaults, which form an accepted set.
struct DoorCase
{
    int verifyMode = 1;
    int threshold = 90;
    int interfaceType = 1;
    int holdTime = 200;
    int wiegand = 0;
    int code = 0;
};
// Needed for addColumn and QFETCH to carry the struct. The macro must stand at global scope, which
// is why these row structs are not in the unnamed namespaces.
Q_DECLARE_METATYPE(DoorCase)

void tst_SimFacePanel::doorRules_data()
{
    QTest::addColumn<DoorCase>("c");
    QTest::newRow("as loaded") << DoorCase{};
    QTest::newRow("verify mode 26") << DoorCase{26};
    QTest::newRow("verify mode 7") << DoorCase{7, 90, 1, 200, 0, -8};
    QTest::newRow("threshold 49") << DoorCase{1, 49, 1, 200, 0, -8};
    // A hold time of 0 is refused with interface type 1 but accepted with type 0 two rows below,
    // so the check on it depends on the interface type. The Wiegand protocol is tested with type
    // 0, where 8 passes and 9 does not.
    QTest::newRow("relay without hold time") << DoorCase{1, 90, 1, 0, 0, -8};
    // The largest value of a 32-bit int: beyond being positive, the hold time has no upper bound
    // of its own.
    QTest::newRow("largest hold time") << DoorCase{1, 90, 1, 2147483647, 0, 0};
    QTest::newRow("Wiegand without hold time") << DoorCase{1, 90, 0, 0, 8, 0};
    QTest::newRow("Wiegand protocol 9") << DoorCase{1, 90, 0, 0, 9, -8};
}

void tst_SimFacePanel::doorRules()
{
    QFETCH(DoorCase, c);
    const TelvarDevice *d = device("Office Turnstile A");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    TelvarGetFacePanelOpenDoorParamRequestMessage r;
    r.device_id = d->get_id();
    TelvarGetFacePanelOpenDoorParamResponseMessage loaded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, loaded), 0);
    TelvarFacePanelOpenDoorParam door = loaded.get_open_door_param();
    // These five values are set in each row, the first included; the remaining door settings go
    // back as loaded.
    door.verify_mode = c.verifyMode;
    door.list_verify_threshold = c.threshold;
    door.gate_control.interface_type = c.interfaceType;
    door.gate_control.hold_time = c.holdTime;
    door.gate_control.wiegand_protocol = c.wiegand;
    TelvarSetFacePanelOpenDoorParamRequestMessage w;
    w.device_id = d->get_id();
    w.open_door_param = door;
    TelvarSetFacePanelOpenDoorParamResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, w, a), c.code);
    TelvarGetFacePanelOpenDoorParamResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, after), 0);
    // The whole group is compared, not just the five values. An accepted write must come back
    // without any field altered, and a refused one must not have left the rejected set behind.
    QCOMPARE(after.get_open_door_param() == door, c.code == 0);
}

void tst_SimFacePanel::systemRules_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("webTime");
    QTest::addColumn<int>("screenOff");
    QTest::addColumn<QString>("liveStart");
    QTest::addColumn<int>("code");
    // A language of -1 asks for no change, so this row must return the language that was loaded.
    // The refused rows each put one value out of range and leave the others as they are here.
    QTest::newRow("language kept (-1)") << -1 << 5 << 60 << "08:00:00" << 0;
    QTest::newRow("language 3") << 3 << 5 << 60 << "08:00:00" << 0;
    QTest::newRow("language 6") << 6 << 5 << 60 << "08:00:00" << -8;
    QTest::newRow("web time 11") << -1 << 11 << 60 << "08:00:00" << -8;
    QTest::newRow("screen off 5") << -1 << 5 << 5 << "08:00:00" << -8;
    // The time has to carry its seconds: 08:00:00 passes, 08:00 does not.
    QTest::newRow("time without seconds") << -1 << 5 << 60 << "08:00" << -8;
}

void tst_SimFacePanel::systemRules()
{
    QFETCH(int, language);
    QFETCH(int, webTime);
    QFETCH(int, screenOff);
    QFETCH(QString, liveStart);
    QFETCH(int, code);
    const TelvarDevice *d = device("Office Turnstile A");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    TelvarGetFacePanelSystemParamRequestMessage r;
    r.device_id = d->get_id();
    TelvarGetFacePanelSystemParamResponseMessage loaded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, loaded), 0);
    TelvarFacePanelSystemParam s = loaded.get_system_param();
    // Remembered before the field is overwritten, since the row with -1 has to be compared with
    // it.
    const int before = s.language;
    s.language = language;
    s.web_time_delay = webTime;
    s.screen_off_seconds = screenOff;
    s.liveness_start_time = liveStart.toStdString();
    s.vitality_threshold = 0.1f; // the terminal's own: never written
    TelvarSetFacePanelSystemParamRequestMessage w;
    w.device_id = d->get_id();
    w.setSystemParam(s);
    TelvarSetFacePanelSystemParamResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, w, a), code);
    TelvarGetFacePanelSystemParamResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, after), 0);
    // Checked for accepted and refused rows alike: the 0.1 sent above must not arrive in either
    // case, and must not be a reason to refuse the write.
    QCOMPARE(after.get_system_param().get_vitality_threshold(), loaded.get_system_param().get_vitality_threshold());
    if (code == 0) {
        QCOMPARE(after.get_system_param().get_language(), language == -1 ? before : language);
        QCOMPARE(after.get_system_param().get_web_time_delay(), webTime);
    } else {
        // Equality of the whole group shows that a refused write stored nothing, not even the
        // values that were in range.
        QVERIFY(after.get_system_param() == loaded.get_system_param());
    }
}

void tst_SimFacePanel::captureRules_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("identification");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<int>("code");
    QTest::newRow("custom") << "custom" << 500 << "usb" << 0;
    QTest::newRow("unknown range") << "face" << 500 << "usb" << -8;
    // One above the largest accepted interval; range and reader are both changed from the first
    // row but are not the reason for the refusal by themselves in this table's terms of code
    // alone.
    QTest::newRow("interval beyond the slider") << "head" << 10001 << "none" << -8;
    QTest::newRow("unknown reader") << "head" << 500 << "bluetooth" << -8;
}

void tst_SimFacePanel::captureRules()
{
    QFETCH(QString, range);
    QFETCH(int, identification);
    QFETCH(QString, reader);
    QFETCH(int, code);
    const TelvarDevice *d = device("Office Turnstile B");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    TelvarGetFacePanelSnapConfigRequestMessage r;
    r.device_id = d->get_id();
    TelvarGetFacePanelSnapConfigResponseMessage loaded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, loaded), 0);
    FacePanelSnapConfig c = loaded.get_snap_config();
    c.captureRange = range.toStdString();
    c.identificationInterval = identification;
    c.idCardReadingMode = reader.toStdString();
    TelvarSetFacePanelSnapConfigRequestMessage w;
    w.device_id = d->get_id();
    w.snap_config = c;
    TelvarSetFacePanelSnapConfigResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, w, a), code);
    TelvarGetFacePanelSnapConfigResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, after), 0);
    // The three values are checked together with the rest of the group, so a refusal for one of
    // them must also keep out the other two.
    QCOMPARE(after.get_snap_config() == c, code == 0);
}

// One row of detectionRules, filled by position; a row names the device and then only as many
// values as it needs to change. The defaults describe a write that the face camera accepts.
struct DetectCase
{
    const char *device;
    int faceMin = 40;
    int areaId = 1;
    int corners = 4;
    // Hours and minutes joined by a hyphen, two digits each. 24-00 is accepted as the end of the
    // day, while 24-01 and the short form 8-5 are refused.
    const char *end = "24-00";
    int code = 0;
};
Q_DECLARE_METATYPE(DetectCase)

void tst_SimFacePanel::detectionRules_data()
{
    QTest::addColumn<DetectCase>("c");
    QTest::newRow("face camera as loaded") << DetectCase{"Canteen Face Camera"};
    QTest::newRow("face camera area 8") << DetectCase{"Canteen Face Camera", 40, 8};
    QTest::newRow("face camera area 9") << DetectCase{"Canteen Face Camera", 40, 9, 4, "24-00", -8};
    // The lower bound of the smallest face depends on the device: the face camera takes 1, while
    // the thermal camera refuses 20 and takes 100. The row with 2001 tests the upper end on the
    // face camera.
    QTest::newRow("face camera smallest face 1") << DetectCase{"Canteen Face Camera", 1};
    QTest::newRow("face camera smallest face 2001") << DetectCase{"Canteen Face Camera", 2001, 1, 4, "24-00", -8};
    QTest::newRow("thermal smallest face 20") << DetectCase{"Office Roof Thermal", 20, 1, 4, "24-00", -8};
    QTest::newRow("thermal smallest face 100") << DetectCase{"Office Roof Thermal", 100};
    QTest::newRow("region of two corners") << DetectCase{"Canteen Face Camera", 40, 1, 2, "24-00", -8};
    QTest::newRow("schedule ending 24-01") << DetectCase{"Canteen Face Camera", 40, 1, 4, "24-01", -8};
    QTest::newRow("schedule ending 8-5") << DetectCase{"Canteen Face Camera", 40, 1, 4, "8-5", -8};
}

void tst_SimFacePanel::detectionRules()
{
    QFETCH(DetectCase, c);
    const TelvarDevice *d = device(c.device);
    QVERIFY2(d, c.device);
    const TelvarChannel *ch = firstChannel(*d);
    QVERIFY(ch);
    const int admin = handleOf(QStringLiteral("admin"));
    TelvarGetAIMultilObjectDetectParamsRequestMessage r;
    r.setCMUID(std::to_string(d->get_cmu_id()));
    r.setChannelUID(ch->get_channel_uid());
    r.device_id = d->get_id();
    TelvarGetAIMultilObjectDetectParamsResponseMessage loaded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, loaded), 0);
    ST_AIMultilObjectParam p = loaded.get_param();
    p.faceMinPixel = c.faceMin;
    ST_DetectRegion region;
    // Places the corners in a zigzag, so that they differ and do not lie on one line: four give
    // (100,100), (150,130), (200,100) and (250,130). With two, only a line is left, and the write
    // is refused.
    for (int i = 0; i < c.corners; ++i) {
        ST_DetectPoint point;
        point.x = float(100 + 50 * i);
        point.y = float(100 + 30 * (i % 2));
        region.points.push_back(point);
    }
    ST_DetectAreaLimit limit;
    limit.areaId = c.areaId;
    limit.minPixel = 40;
    limit.maxPixel = 300;
    limit.region = region;
    // Replaces whatever areas the channel had by this single one, as the schedules are replaced
    // below. The channel keeps it after the last accepted row, since this test does not write the
    // loaded record back.
    p.areaLimits = {limit};
    ST_DetectSchedule s;
    s.weekDay = 2;
    s.startTime = "08-00";
    s.endTime = c.end;
    p.schedules = {s};
    TelvarSetAIMultilObjectDetectParamsRequestMessage w;
    w.setCMUID(std::to_string(d->get_cmu_id()));
    w.setChannelUID(ch->get_channel_uid());
    w.device_id = d->get_id();
    w.setMultilObjectDetectParam(p);
    TelvarSetAIMultilObjectDetectParamsResponseMessage a;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, w, a), c.code);
    TelvarGetAIMultilObjectDetectParamsResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, after), 0);
    // A refused record must differ from what is read afterwards, so each refused row has to
    // contain at least one value that no accepted row has stored.
    QCOMPARE(after.get_param() == p, c.code == 0);
}

void tst_SimFacePanel::demoTerminalsAreSeeded()
{
    const int admin = handleOf(QStringLiteral("admin"));
    // A sub-type-12 terminal on access protocol 12, and one of type 123.
    const TelvarDevice *http = device("Office Turnstile C");
    QVERIFY(http);
    QCOMPARE(http->get_access_protocol(), 12);
    QCOMPARE(readGroup(admin, QStringLiteral("system"), http->get_id()), 0);
    const TelvarDevice *temp = device("Lobby Temperature Panel");
    QVERIFY(temp);
    QCOMPARE(temp->get_device_type_id(), 123);
    QCOMPARE(readGroup(admin, QStringLiteral("door"), temp->get_id()), 0);
    // The face camera has its eight numbered areas.
    const TelvarDevice *cam = device("Canteen Face Camera");
    QVERIFY(cam);
    const TelvarChannel *ch = firstChannel(*cam);
    QVERIFY(ch);
    TelvarGetAIMultilObjectDetectParamsRequestMessage r;
    r.setCMUID(std::to_string(cam->get_cmu_id()));
    r.setChannelUID(ch->get_channel_uid());
    r.device_id = cam->get_id();
    TelvarGetAIMultilObjectDetectParamsResponseMessage p;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, r, p), 0);
    // (The rules test may have rewritten them; the seed's count is checked on
    // a fresh store by the demo test of the channel tabs.)
    QVERIFY(!p.get_param().get_areaLimits().empty());
}

// Rewrites the privilege list of role 2, which must exist in the demo data, and then logs in anew
// past the cache of handleOf. The change outlives the session, so a test that grants the page
// calls this again with false at its end; otherwise later tests would find the operator with the
// right.
int tst_SimFacePanel::configurer(bool grant)
{
    m_fixture->sim().runTables([grant](SimTables &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        TelvarRole role = *roles.find(2);
        // The whole list is replaced, so false leaves the role with no menu privilege at all and
        // not just without the configuration page.
        role.menu_privilege_ids = grant ? std::vector<int>{FunctionLiveView, FunctionDeviceConfig} : std::vector<int>{};
        roles.update(role);
    });
    return m_fixture->login(QStringLiteral("operator"));
}

namespace {

// Moves one file and waits for the end. The result is the code of the open call if that fails,
// such as -12 for a path the user may not touch, 0 when the file is done, and -1 if the transfer
// fails or takes longer than ten seconds.
int transfer(int handle, const QString &local, const QString &remote, bool upload)
{
    // Static so that the callback can reach it without a capture, and atomic because the callback
    // may run on another thread than the waiting test. It is shared by all calls, so two transfers
    // must not run at the same time.
    static std::atomic<int> state;
    // Reset before the open call; a reset after it could wipe out an end that the callback had
    // already reported. The wait below takes any value from 0 up as ended.
    state = -1;
    long long file = 0;
    const auto callback = [](int, long long, DAXFileTransferState s, qint64, void *) {
        if (s == DAX_FILE_DONE || s == DAX_FILE_FAILED)
            state = s;
        return 0;
    };
    qint64 size = 0;
    const int opened = upload ? DAX_uploadFileOpen(handle, local.toStdString(), remote.toStdString(), callback, nullptr, &file)
                              : DAX_downloadFileOpen(handle, local.toStdString(), remote.toStdString(), callback, nullptr,
                                                     &file, &size);
    if (opened != 0)
        return opened;
    const bool ended = KelvaneTest::waitUntil([] { return state >= 0; }, 10000);
    // Closed after a timeout as well, so the SDK does not keep a transfer the test has given up.
    // The file number comes from the open call and needs the close function of the same direction.
    upload ? DAX_uploadFileClose(file) : DAX_downloadFileClose(file);
    return ended && state == DAX_FILE_DONE ? 0 : -1;
}

// Encodes a plain one-colour image in memory. The single colour keeps the encoded size small, so
// that a row about dimensions does not run into the limit on bytes.
QByteArray picture(const char *format, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out;
}

// Builds the 16 leading bytes of a WAV file, RIFF, four size bytes and the WAVE and fmt marks,
// followed by zero bytes. The default gives 2016 bytes; tone(300 * 1024) gives 307216, which is 16
// over 300 KB.
QByteArray tone(int bytes = 2000)
{
    QByteArray wav("RIFF");
    wav += QByteArray(4, '\x10') + "WAVEfmt " + QByteArray(bytes, '\0');
    return wav;
}

// The code goes to the caller only if a pointer is given. Without it the answer is returned
// whatever happened, which suits reads by the administrator that are expected to work.
TelvarGetFacePanelSetUpResponseMessage readSetup(int handle, int deviceId, int *code = nullptr)
{
    TelvarGetFacePanelSetUpRequestMessage r;
    r.device_id = deviceId;
    TelvarGetFacePanelSetUpResponseMessage a;
    const int c = DAX_SendReqAndRecvResp(handle, r, a);
    if (code)
        *code = c;
    return a;
}

int writeSetup(int handle, int deviceId, const TelvarFacePanelSetUpParam &p)
{
    TelvarSetFacePanelSetUpRequestMessage w;
    w.device_id = deviceId;
    w.setup_param = p;
    TelvarSetFacePanelSetUpResponseMessage a;
    return DAX_SendReqAndRecvResp(handle, w, a);
}

// These requests name the terminal by its device id together with the CMU id as text, unlike the
// setup requests, which take the device id alone.
TelvarGetFacePanelAccessControlConfigResponseMessage readAccess(int handle, const TelvarDevice &d, int *code = nullptr)
{
    TelvarGetFacePanelAccessControlConfigRequestMessage r;
    r.setCMUID(std::to_string(d.get_cmu_id()));
    r.deviceId = d.get_id();
    TelvarGetFacePanelAccessControlConfigResponseMessage a;
    const int c = DAX_SendReqAndRecvResp(handle, r, a);
    if (code)
        *code = c;
    return a;
}

// An empty cmu means the terminal's own CMU id; a test passes another one to see the write
// refused. The mask mode is sent as true each time and is not part of what the callers compare.
int writeAccess(int handle, const TelvarDevice &d, const TelvarFacePanelWeigandConfig &config,
                const std::string &cmu = std::string())
{
    TelvarSetFacePanelAccessControlConfigRequestMessage w;
    w.setCMUID(cmu.empty() ? std::to_string(d.get_cmu_id()) : cmu);
    w.deviceId = d.get_id();
    w.openMaskMode = true;
    w.setWeigandConfig(config);
    TelvarSetFacePanelAccessControlConfigResponseMessage a;
    return DAX_SendReqAndRecvResp(handle, w, a);
}

} // namespace

void tst_SimFacePanel::setSubType(const char *name, int subType)
{
    const int deviceId = device(name)->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDeviceParam>(simcollection::kDeviceParam);
        // The sub-type lies inside the CBOR values of the terminal's base record. The record is
        // copied, one key is replaced and the rest of the map goes back unchanged; the terminal
        // must have such a record, as the search result is dereferenced directly.
        SimDeviceParam row = *table.findFirst(
                [&](const SimDeviceParam &p) { return p.get_device_id() == deviceId && p.get_group() == "base"; });
        QCborMap values = QCborValue::fromCbor(row.get_values()).toMap();
        values.insert(QStringLiteral("device_sub_type"), subType);
        row.set_values(values.toCborValue().toCbor());
        table.update(row);
    });
}

// Goes through the two steps a user's upload takes: first ask the server for a remote name, then
// transfer the file to it. An empty result means that the name was refused, the local file could
// not be written or the transfer failed.
QString tst_SimFacePanel::uploadKept(int handle, const QString &name, const QByteArray &content)
{
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("face-panel");
    ask.set_file_name(name.toStdString());
    TelvarFileUploadNameResponseMessage named;
    if (DAX_SendReqAndRecvResp(handle, ask, named) != 0)
        return {};
    // Static, so the folder lasts until the program ends and is shared by all calls. Uploading a
    // second content under the same name, as with welcome.png, truncates the local file and writes
    // it anew.
    static QTemporaryDir dir;
    const QString local = dir.filePath(name);
    QFile f(local);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(content);
    // Closing flushes the content to disk; the transfer opens the file by its path and could
    // otherwise find it incomplete.
    f.close();
    const QString remote = QString::fromStdString(named.get_remote_name());
    return transfer(handle, local, remote, true) == 0 ? remote : QString();
}

void tst_SimFacePanel::uploadNamesKeepTheFileName_data()
{
    QTest::addColumn<bool>("page16");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("kept under Tmp") << true << "face-panel" << "client.pem" << 0;
    QTest::newRow("a blank") << true << "face-panel" << "my cert.pem" << -8;
    QTest::newRow("a path") << true << "face-panel" << "../x.pem" << -8;
    QTest::newRow("hidden") << true << "face-panel" << ".pem" << -8;
    // A pattern that ends in a dollar sign also matches just before a final newline. These two
    // rows make sure that neither the file name nor the folder gets through that way.
    QTest::newRow("a trailing newline") << true << "face-panel" << "client.pem\n" << -8;
    QTest::newRow("a folder with a trailing newline") << true << "face-panel\n" << "client.pem" << -8;
    QTest::newRow("a folder that names its files itself") << true << "maps" << "own.png" << -8;
    // A name that is accepted in the first row is refused here with -12, so the missing right is
    // what decides and not the name.
    QTest::newRow("without the configuration page") << false << "face-panel" << "client.pem" << -12;
}

// A user with the configuration page who is not an administrator uploads
// terminal files only to the names handed out, which keep the file's name.
void tst_SimFacePanel::uploadNamesKeepTheFileName()
{
    QFETCH(bool, page16);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(int, code);
    // The role is set anew for each row, since the rows alternate between users with and without
    // the page.
    const int handle = configurer(page16);
    QVERIFY(handle > 0);
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder(folder.toStdString());
    ask.set_file_name(name.toStdString());
    TelvarFileUploadNameResponseMessage named;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, ask, named), code);
    if (code == 0) {
        // Under the user's own folder: another user's file of that name is another file.
        const QString remote = QString::fromStdString(named.get_remote_name());
        // For client.pem the pattern asks for face-panel/Tmp/u, some digits, a slash and the name.
        // The name is escaped so that its dot matches only a dot, and \z rules out a trailing
        // newline that a dollar sign would let pass.
        QVERIFY2(QRegularExpression(QStringLiteral("^face-panel/Tmp/u\\d+/") + QRegularExpression::escape(name) + QStringLiteral("\\z"))
                         .match(remote).hasMatch(),
                 qPrintable(remote));
        TelvarFileUploadNameResponseMessage admins;
        // The identical request from the administrator must lead to another remote name, which
        // shows that the folder depends on the user.
        QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), ask, admins), 0);
        QVERIFY(admins.get_remote_name() != named.get_remote_name());
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("c.pem"));
        QFile f(local);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN CERTIFICATE-----\n");
        f.close();
        QCOMPARE(transfer(handle, local, QString::fromStdString(named.get_remote_name()), true), 0);
        // A name not handed out stays closed.
        QCOMPARE(transfer(handle, local, QStringLiteral("face-panel/Tmp/other.pem"), true), -12);
    }
    // Takes the page away again after refused rows too, since the rows before them may have
    // granted it.
    configurer(false);
}

void tst_SimFacePanel::settingsByRightAndSubType_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("code");
    QTest::newRow("read") << "admin" << "Office Turnstile B" << false << 0;
    QTest::newRow("read without the configuration page") << "operator" << "Office Turnstile B" << false << 0;
    QTest::newRow("read out of sight") << "gatekeeper" << "Office Turnstile B" << false << -12;
    QTest::newRow("not on sub-type 12") << "admin" << "Office Turnstile A" << false << -13;
    QTest::newRow("offline") << "admin" << "Dock Turnstile" << false << -6010;
    QTest::newRow("write without the configuration page") << "operator" << "Office Turnstile B" << true << -12;
    // Turnstile D takes the writes of the terminal settings in this and the following tests, while
    // B is used where the demo's own scenes are needed.
    QTest::newRow("write") << "admin" << "Office Turnstile D" << true << 0;
}

void tst_SimFacePanel::settingsByRightAndSubType()
{
    QFETCH(QString, user);
    QFETCH(QString, device);
    QFETCH(bool, write);
    QFETCH(int, code);
    const TelvarDevice *d = this->device(device.toUtf8().constData());
    QVERIFY2(d, qPrintable(device));
    const int admin = handleOf(QStringLiteral("admin"));
    const int handle = handleOf(user);
    int setupCode = 0;
    int accessCode = 0;
    // The setup and the access settings follow the same rules, so both are asked in each row and
    // must give the same code.
    if (!write) {
        readSetup(handle, d->get_id(), &setupCode);
        readAccess(handle, *d, &accessCode);
    } else {
        // The administrator reads what is to be written, so a refusal can only come from the row's
        // user writing. The values go back as read, and an accepted write changes nothing.
        setupCode = writeSetup(handle, d->get_id(), readSetup(admin, d->get_id()).get_setup_param());
        accessCode = writeAccess(handle, *d, readAccess(admin, *d).get_weigandConfig());
    }
    QCOMPARE(setupCode, code);
    QCOMPARE(accessCode, code);
}

// One row of setupRules: edit changes a copy of the settings just read, so that a row states only
// the values it is about and the rest is known to be accepted, as the first row shows.
struct SetupCase
{
    std::function<void(TelvarFacePanelSetUpParam &)> edit;
    int code = 0;
};
Q_DECLARE_METATYPE(SetupCase)

void tst_SimFacePanel::setupRules_data()
{
    QTest::addColumn<SetupCase>("c");
    using P = TelvarFacePanelSetUpParam;
    QTest::newRow("as read") << SetupCase{[](P &) {}, 0};
    QTest::newRow("language 13") << SetupCase{[](P &p) { p.language = 13; }, 0};
    QTest::newRow("language 14") << SetupCase{[](P &p) { p.language = 14; }, -8};
    QTest::newRow("volume 101") << SetupCase{[](P &p) { p.volume = 101; }, -8};
    QTest::newRow("screen mode 1") << SetupCase{[](P &p) { p.display_screen_mode = 1; }, -8};
    QTest::newRow("screen mode 2") << SetupCase{[](P &p) { p.display_screen_mode = 2; }, 0};
    QTest::newRow("style 0") << SetupCase{[](P &p) { p.ui_style = 0; }, -8};
    QTest::newRow("Celsius at the bounds") << SetupCase{[](P &p) {
        p.temperature_unit = 1;
        p.temperature_lower_limit = 30.0f;
        p.temperature_upper_limit = 45.0f;
    }, 0};
    QTest::newRow("Celsius 45.5") << SetupCase{[](P &p) { p.temperature_unit = 1; p.temperature_upper_limit = 45.5f; }, -8};
    // Only the unit changes, so the thresholds stay as they are for Celsius. They lie below 86 and
    // are therefore out of range when taken as Fahrenheit.
    QTest::newRow("Fahrenheit with Celsius thresholds") << SetupCase{[](P &p) { p.temperature_unit = 0; }, -8};
    // The same bounds as in the Celsius row, converted: 30 * 9 / 5 + 32 is 86, and 45 * 9 / 5 + 32
    // is 113.
    QTest::newRow("Fahrenheit at the bounds") << SetupCase{[](P &p) {
        p.temperature_unit = 0;
        p.temperature_lower_limit = 86.0f;
        p.temperature_upper_limit = 113.0f;
    }, 0};
    QTest::newRow("calibration -0.5") << SetupCase{[](P &p) { p.temperature_calibration = -0.5f; }, 0};
    QTest::newRow("calibration 0.6") << SetupCase{[](P &p) { p.temperature_calibration = 0.6f; }, -8};
    // Appends a copy of the first scene, so two entries have the same scene type. This and the
    // next row need at least one scene in the terminal's settings.
    QTest::newRow("a scene twice") << SetupCase{[](P &p) { p.scenes.push_back(p.scenes.front()); }, -8};
    QTest::newRow("scene type 5") << SetupCase{[](P &p) { p.scenes.front().scene_type = 5; }, -8};
}

void tst_SimFacePanel::setupRules()
{
    QFETCH(SetupCase, c);
    const TelvarDevice *d = device("Office Turnstile D");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    const TelvarFacePanelSetUpParam before = readSetup(admin, d->get_id()).get_setup_param();
    TelvarFacePanelSetUpParam p = before;
    c.edit(p);
    QCOMPARE(writeSetup(admin, d->get_id(), p), c.code);
    const TelvarFacePanelSetUpParam after = readSetup(admin, d->get_id()).get_setup_param();
    // Refused: nothing stored.
    if (c.code != 0)
        QVERIFY(after == before);
    // The write stands on the left so that it runs in every row and puts the settings back; on the
    // right it would be skipped for refused rows. Its result counts only where the row's own write
    // had been accepted.
    QVERIFY(writeSetup(admin, d->get_id(), before) == 0 || c.code != 0);
}

// One row of sceneFiles. An empty name leaves that part of the scene as it was; a picture name
// with empty content makes the scene point at a file that is never uploaded.
struct SceneCase
{
    QByteArray picture;
    QString pictureName;
    // In these rows 1 goes with JPG and 2 with PNG. The value is checked against the file's
    // content: a PNG sent with 1 is refused even though its name ends in .jpg.
    int format = 2;
    QByteArray tone;
    QString toneName;
    int code = 0;
};
Q_DECLARE_METATYPE(SceneCase)

void tst_SimFacePanel::sceneFiles_data()
{
    QTest::addColumn<SceneCase>("c");
    const QByteArray png = picture("PNG", 200, 100);
    QTest::newRow("png and wav") << SceneCase{png, "a.png", 2, tone(), "a.wav", 0};
    // The widest picture that passes is 1020 pixels; the row with 1021 is refused although its
    // height is much smaller.
    QTest::newRow("jpg") << SceneCase{picture("JPG", 1020, 600), "b.jpg", 1, {}, {}, 0};
    QTest::newRow("png said to be jpg") << SceneCase{png, "c.jpg", 1, {}, {}, -8};
    QTest::newRow("too wide") << SceneCase{picture("PNG", 1021, 100), "d.png", 2, {}, {}, -8};
    // The zeros come after a complete PNG, so the picture's header and dimensions are unchanged
    // and the number of bytes is what the row tests.
    QTest::newRow("over 300 KB") << SceneCase{png + QByteArray(300 * 1024, '\0'), "e.png", 2, {}, {}, -8};
    QTest::newRow("not a picture") << SceneCase{"GIF89a...", "f.png", 2, {}, {}, -8};
    QTest::newRow("not a tone") << SceneCase{{}, {}, 2, "MThd", "g.wav", -8};
    QTest::newRow("tone over 300 KB") << SceneCase{{}, {}, 2, tone(300 * 1024), "h.wav", -8};
    QTest::newRow("no file uploaded") << SceneCase{{}, "never.png", 2, {}, {}, -8};
}

// Scene files must be uploads of the right kind; a good write keeps the
// terminal's own copies, which a read names.
void tst_SimFacePanel::sceneFiles()
{
    QFETCH(SceneCase, c);
    const TelvarDevice *d = device("Office Turnstile D");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    const TelvarFacePanelSetUpParam before = readSetup(admin, d->get_id()).get_setup_param();
    TelvarFacePanelSetUpParam p = before;
    // A reference into p, so the changes below go into what is written. The first scene must
    // exist.
    TelvarFacePanelSceneParam &scene = p.scenes.front();
    if (!c.pictureName.isEmpty()) {
        if (!c.picture.isEmpty())
            QVERIFY(!uploadKept(admin, c.pictureName, c.picture).isEmpty());
        scene.picture_state = 1;
        // The path leaves out the user's folder: the upload itself lies under face-panel/Tmp/u and
        // digits, and the server finds the writer's own file from this shorter form.
        scene.picture_path = "face-panel/Tmp/" + c.pictureName.toStdString();
        scene.picture_format = c.format;
    }
    if (!c.toneName.isEmpty()) {
        QVERIFY(!uploadKept(admin, c.toneName, c.tone).isEmpty());
        scene.audio_state = 1;
        scene.audio_path = "face-panel/Tmp/" + c.toneName.toStdString();
    }
    QCOMPARE(writeSetup(admin, d->get_id(), p), c.code);
    const TelvarFacePanelSetUpParam after = readSetup(admin, d->get_id()).get_setup_param();
    // Nothing was stored, so there is nothing to put back and the row ends here.
    if (c.code != 0) {
        QVERIFY(after == before);
        return;
    }
    // The copy lies in a folder named by the device id, T and the number, with the file name kept.
    // For a terminal with id 7, a.png would be face-panel/T7/a.png.
    const std::string copies = "face-panel/T" + std::to_string(d->get_id()) + "/";
    const TelvarFacePanelSceneParam &kept = after.get_scenes().front();
    if (!c.pictureName.isEmpty()) {
        QCOMPARE(kept.get_picture_path(), copies + c.pictureName.toStdString());
        QVERIFY(QFile::exists(m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(kept.get_picture_path())));
    }
    if (!c.toneName.isEmpty())
        QCOMPARE(kept.get_audio_path(), copies + c.toneName.toStdString());
    // Sent back as read, the copies stand.
    QCOMPARE(writeSetup(admin, d->get_id(), after), 0);
    // Puts the first settings back, so that the next row starts from the same scenes and not from
    // this row's copies.
    QVERIFY(writeSetup(admin, d->get_id(), before) == 0);
}

// A copy may be fetched by whoever sees the terminal and may configure;
// an upload under Tmp by nobody but an administrator; a path outside the
// store never.
void tst_SimFacePanel::sceneCopiesAreTheTerminals()
{
    const TelvarDevice *d = device("Office Turnstile B");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    const TelvarFacePanelSetUpParam seeded = readSetup(admin, d->get_id()).get_setup_param();
    QString copy;
    int named = 0;
    for (const TelvarFacePanelSceneParam &s : seeded.get_scenes()) {
        // Counts the scenes with a picture and keeps the path of the last one, which the downloads
        // below use.
        if (s.get_picture_state() == 1) {
            copy = QString::fromStdString(s.get_picture_path());
            ++named;
        }
    }
    // The demo's two scenes with a drawn picture each.
    QCOMPARE(named, 2);
    QVERIFY(copy.startsWith(QStringLiteral("face-panel/T%1/").arg(d->get_id())));
    QTemporaryDir dir;
    const int configuring = configurer(true);
    // The download is also decoded as an image, because a transfer can end well and still bring
    // the wrong bytes.
    QCOMPARE(transfer(configuring, dir.filePath(QStringLiteral("a.png")), copy, false), 0);
    QVERIFY(!QImage(dir.filePath(QStringLiteral("a.png"))).isNull());
    QCOMPARE(transfer(handleOf(QStringLiteral("gatekeeper")), dir.filePath(QStringLiteral("b.png")), copy, false), -12);
    QVERIFY(!uploadKept(admin, QStringLiteral("loose.png"), picture("PNG", 10, 10)).isEmpty());
    // The same session that has just fetched the terminal's copy is refused here, so the
    // difference lies in the path and not in the user.
    QCOMPARE(transfer(configuring, dir.filePath(QStringLiteral("c.png")), QStringLiteral("face-panel/Tmp/loose.png"),
                      false), -12);
    configurer(false);
    // The operator still sees the terminal, but the page has just been withdrawn; seeing it is not
    // enough to fetch its files.
    QCOMPARE(transfer(handleOf(QStringLiteral("operator")), dir.filePath(QStringLiteral("e.png")), copy, false), -12);
    QVERIFY(transfer(admin, dir.filePath(QStringLiteral("d.png")), QStringLiteral("face-panel/T1/../../x"), false) != 0);
}

// Uploads keep their names in a folder of each user's own: a scene naming
// "welcome.png" takes the writer's own upload, never another user's.
void tst_SimFacePanel::anotherUsersUploadIsNotOnesOwn()
{
    const TelvarDevice *d = device("Office Turnstile D");
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    const TelvarFacePanelSetUpParam before = readSetup(admin, d->get_id()).get_setup_param();
    // The administrator's upload comes first and has other dimensions than the operator's below,
    // so that the size of the stored copy tells whose file was used.
    QVERIFY(!uploadKept(admin, QStringLiteral("welcome.png"), picture("PNG", 200, 100)).isEmpty());
    const int configuring = configurer(true);
    QVERIFY(configuring > 0);
    TelvarFacePanelSetUpParam p = before;
    TelvarFacePanelSceneParam &scene = p.scenes.front();
    scene.picture_state = 1;
    scene.picture_path = "face-panel/Tmp/welcome.png";
    scene.picture_format = 2;
    // Must come before the operator uploads a file of that name: at this point only the
    // administrator's exists, and the scene may not fall back to it.
    QCOMPARE(writeSetup(configuring, d->get_id(), p), -8);
    // The same name, the user's own file: now it is taken.
    QVERIFY(!uploadKept(configuring, QStringLiteral("welcome.png"), picture("PNG", 120, 80)).isEmpty());
    QCOMPARE(writeSetup(configuring, d->get_id(), p), 0);
    const std::string copy = readSetup(admin, d->get_id()).get_setup_param().get_scenes().front().get_picture_path();
    // 120 by 80 is the operator's picture; 200 by 100 here would mean that the administrator's had
    // been copied.
    QCOMPARE(QImage(m_fixture->dataDir() + QStringLiteral("/files/") + QString::fromStdString(copy)).size(), QSize(120, 80));
    QCOMPARE(writeSetup(admin, d->get_id(), before), 0);
    configurer(false);
}

void tst_SimFacePanel::wiegandOffersPerType()
{
    const int admin = handleOf(QStringLiteral("admin"));
    // Turns each offer into a text of model, digits and format, such as 1:66:WG66, so that an
    // offer can be looked up in the list in one comparison.
    const auto offered = [&](const char *name) {
        QStringList offers;
        for (const FacePanelWeigandAbility &a : readAccess(admin, *device(name)).get_weigandAbilities())
            offers << QStringLiteral("%1:%2:%3").arg(a.get_model()).arg(a.get_digits()).arg(QString::fromStdString(a.get_format()));
        return offers;
    };
    // A terminal of type 122 with the sub-type of these settings.
    setSubType("Office Turnstile A", 13);
    QVERIFY(offered("Office Turnstile B").contains(QStringLiteral("1:66:WG66")));
    QVERIFY(!offered("Office Turnstile A").contains(QStringLiteral("1:66:WG66")));
    QVERIFY(offered("Office Turnstile A").contains(QStringLiteral("3:26:WG26")));
    TelvarFacePanelWeigandConfig w = readAccess(admin, *device("Office Turnstile A")).get_weigandConfig();
    // 66 digits are not among this terminal's offers and must be refused on writing too; Turnstile
    // B, which offers them, accepts the same value in accessRules.
    w.outputDigits = 66;
    QCOMPARE(writeAccess(admin, *device("Office Turnstile A"), w), -8);
    w.outputDigits = 26;
    QCOMPARE(writeAccess(admin, *device("Office Turnstile A"), w), 0);
    // Gives the terminal its seeded sub-type back, so that the store again agrees with what the
    // rows above say about it.
    setSubType("Office Turnstile A", 12);
}

// One row of accessRules, filled by position: the terminal, the change to the configuration just
// read, the expected code and, where needed, a CMU id.
struct AccessCase
{
    const char *device = "Office Turnstile B";
    std::function<void(TelvarFacePanelWeigandConfig &)> edit;
    int code = 0;
    // Left empty, writeAccess sends the terminal's own CMU id.
    std::string cmu;
};
Q_DECLARE_METATYPE(AccessCase)

void tst_SimFacePanel::accessRules_data()
{
    QTest::addColumn<AccessCase>("c");
    using W = TelvarFacePanelWeigandConfig;
    QTest::newRow("as read") << AccessCase{"Office Turnstile B", [](W &) {}, 0};
    QTest::newRow("model 2") << AccessCase{"Office Turnstile B", [](W &w) { w.model = 2; }, -8};
    QTest::newRow("input") << AccessCase{"Office Turnstile B", [](W &w) { w.model = 3; w.inputFormat = "WG26-HID"; }, 0};
    QTest::newRow("66 bits on 123") << AccessCase{"Office Turnstile B", [](W &w) { w.outputDigits = 66; }, 0};
    QTest::newRow("a format not offered") << AccessCase{"Office Turnstile B", [](W &w) { w.outputFormat = "WG99"; }, -8};
    QTest::newRow("type 2") << AccessCase{"Office Turnstile B", [](W &w) { w.outputType = 2; }, -8};
    // The pairs of rows mark the upper bounds, which are themselves allowed: 10000 for the pulse
    // width and 100000 for the interval, with one more refused in each case.
    QTest::newRow("pulse width 10000") << AccessCase{"Office Turnstile B", [](W &w) { w.pulseWidth = 10000; }, 0};
    QTest::newRow("pulse width 10001") << AccessCase{"Office Turnstile B", [](W &w) { w.pulseWidth = 10001; }, -8};
    QTest::newRow("interval 100000") << AccessCase{"Office Turnstile B", [](W &w) { w.pulseInterval = 100000; }, 0};
    QTest::newRow("interval 100001") << AccessCase{"Office Turnstile B", [](W &w) { w.pulseInterval = 100001; }, -8};
    // The configuration is unchanged and would be accepted, so the CMU id alone causes the
    // refusal.
    QTest::newRow("another server's CMU id") << AccessCase{"Office Turnstile B", [](W &) {}, -8, "777"};
}

void tst_SimFacePanel::accessRules()
{
    QFETCH(AccessCase, c);
    const TelvarDevice *d = device(c.device);
    QVERIFY(d);
    const int admin = handleOf(QStringLiteral("admin"));
    const TelvarFacePanelWeigandConfig before = readAccess(admin, *d).get_weigandConfig();
    TelvarFacePanelWeigandConfig w = before;
    c.edit(w);
    QCOMPARE(writeAccess(admin, *d, w, c.cmu), c.code);
    const TelvarFacePanelWeigandConfig after = readAccess(admin, *d).get_weigandConfig();
    // An accepted configuration must be read back exactly as sent; after a refusal the one from
    // before the write must still stand.
    QVERIFY(after == (c.code == 0 ? w : before));
    // Runs after refused rows as well and must itself be accepted, so each row starts from the
    // same configuration.
    QCOMPARE(writeAccess(admin, *d, before), 0);
}

// The class is declared in a .cpp file, so the moc file has to be included after it; without that
// the functions promised by Q_OBJECT would be undefined when linking.
QTEST_MAIN(tst_SimFacePanel)
#include "tst_simfacepanel.moc"
