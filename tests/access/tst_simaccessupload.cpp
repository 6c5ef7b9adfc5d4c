// The simulator's uploads to the controllers against the real server: the
// upload list and the clock list a page at a time under their filters, the
// requests it refuses, the tasks that write data and clocks (offline
// controllers failing, the door's marks and the clock changed by what was
// written) and their stop, only by the user who started them.

#include "accesstestsupport.h"

#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "message/accessmessages.h"
#include "message/devicemessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtTest/QtTest>

#include <memory>

namespace {

// What a bad request names.
enum class Bad {
    NoDoor,
    TooManyDoors,
    UnknownDoor,
    DoorTwice,
    NoDataType,
    DataTypeZero,
    DataTypeFive,
    DataTypeTwice,
    CameraChannel,
    OutOfScopeDoor,
    ClockModeTwo,
    ClockOfDoorDevice,
    ClockWrongUid,
    StopUnknownTask,
    StopNamingAnotherUser,
};

} // namespace

Q_DECLARE_METATYPE(Bad)

class tst_SimAccessUpload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void uploadListPages_data();
    void uploadListPages();
    void clockListPages();
    void refusedRequests_data();
    void refusedRequests();
    void uploadWritesOnlineDoorsAndFailsOfflineOnes();
    void clockTaskSetsTheClock();
    void stopEndsTheTaskOnlyForItsUser();

private:
    int handleOf(const QString &user);
    const TelvarDevice *device(const char *name) const;
    std::vector<const TelvarChannel *> doors(const char *name) const;
    void pace(int intervalMs, int batch);
    SimUploadTask task(int id);
    int pendingOf(const std::string &uid);

    std::unique_ptr<SimFixture> m_fixture;
    QHash<QString, int> m_handles;
    std::vector<TelvarDevice> m_devices;
    std::vector<TelvarChannel> m_channels;
};

void tst_SimAccessUpload::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(accesstest::rawDevicesAndChannels(handleOf(QStringLiteral("admin")), m_devices, m_channels));
    QVERIFY(device("Library Door Controller"));
    QVERIFY(device("Warehouse Door Controller"));
}

void tst_SimAccessUpload::cleanupTestCase()
{
    m_fixture.reset();
}

int tst_SimAccessUpload::handleOf(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

const TelvarDevice *tst_SimAccessUpload::device(const char *name) const
{
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_name() == name)
            return &d;
    }
    return nullptr;
}

std::vector<const TelvarChannel *> tst_SimAccessUpload::doors(const char *name) const
{
    std::vector<const TelvarChannel *> out;
    const TelvarDevice *d = device(name);
    for (const TelvarChannel &c : m_channels) {
        if (d && c.get_device_id() == d->get_id())
            out.push_back(&c);
    }
    return out;
}

void tst_SimAccessUpload::pace(int intervalMs, int batch)
{
    TelvarSimControlRequestMessage req;
    req.action = "access_upload_pace";
    req.value = intervalMs;
    req.count = batch;
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
}

SimUploadTask tst_SimAccessUpload::task(int id)
{
    SimUploadTask out;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const SimUploadTask *t = store.table<SimUploadTask>(simcollection::kAccessUploadTask).find(id))
            out = *t;
    });
    return out;
}

int tst_SimAccessUpload::pendingOf(const std::string &uid)
{
    int pending = -1;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimDoorUpload>(simcollection::kAccessDoorUpload).forEach([&](const SimDoorUpload &r) {
            if (r.get_uid() == uid)
                pending = r.get_pending();
        });
    });
    return pending;
}

void tst_SimAccessUpload::uploadListPages_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("pageSize");
    // -1: every access door the admin sees.
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("rows");
    QTest::newRow("every door, first page") << "admin" << "" << 1 << 10 << -1 << 10;
    QTest::newRow("by a part of the device name, any case") << "admin" << "library door" << 1 << 10 << 4 << 4;
    QTest::newRow("a page past the end") << "admin" << "library door" << 3 << 10 << 4 << 0;
    QTest::newRow("no such device") << "admin" << "nothing like it" << 1 << 10 << 0 << 0;
}

void tst_SimAccessUpload::uploadListPages()
{
    QFETCH(QString, user);
    QFETCH(QString, name);
    QFETCH(int, pageNo);
    QFETCH(int, pageSize);
    QFETCH(int, total);
    QFETCH(int, rows);
    int accessDoors = 0;
    for (const TelvarChannel &c : m_channels) {
        for (const TelvarDevice &d : m_devices) {
            const int type = d.get_device_type_id();
            if (d.get_id() == c.get_device_id() && (type == 124 || type == 122 || type == 123))
                ++accessDoors;
        }
    }
    QVERIFY(accessDoors > 10);
    TelvarGetAccessControlUploadStateRequestMessage req;
    req.setPageNum(pageNo);
    req.setPageSize(pageSize);
    req.setDeviceName(name.toStdString());
    req.setCmd("get_access_control_upload_state");
    TelvarGetAccessControlUploadStateResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(user), req, resp), 0);
    QCOMPARE(resp.get_total_count(), total < 0 ? accessDoors : total);
    QCOMPARE(int(resp.get_doorStateList().size()), rows);
    for (const ST_MSGACDoorUploadState &s : resp.get_doorStateList()) {
        QVERIFY(!s.get_doorName().empty());
        if (!name.isEmpty())
            QCOMPARE(s.get_deviceName(), std::string("Library Door Controller"));
    }
}

void tst_SimAccessUpload::clockListPages()
{
    TelvarGetAccessControlTimeRequestMessage req;
    req.setQueryMode(accessconfig::kTimePage);
    req.setPageNum(1);
    req.setPageSize(10);
    req.setCmd("get_access_control_time");
    TelvarGetAccessControlTimeResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QCOMPARE(resp.get_total_count(), 3);
    for (const ST_MSGACDeviceTimeInfo &t : resp.get_timeInfoList()) {
        const bool offline = t.get_deviceName() == "Warehouse Door Controller";
        // An offline controller answers no clock; the others drift.
        QCOMPARE(t.get_deviceTime().empty(), offline);
        QVERIFY(!t.get_serverTime().empty());
        QVERIFY(t.get_dailyError() != 0);
    }
    req.setDeviceName("warehouse");
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QCOMPARE(resp.get_total_count(), 1);
    // Without the access-control settings page, no list.
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("auditor")), req, resp), -12);
}

void tst_SimAccessUpload::refusedRequests_data()
{
    QTest::addColumn<Bad>("bad");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("code");
    QTest::newRow("no door") << Bad::NoDoor << "admin" << -8;
    QTest::newRow("1,025 doors") << Bad::TooManyDoors << "admin" << -8;
    QTest::newRow("an unknown door") << Bad::UnknownDoor << "admin" << -15;
    QTest::newRow("a door twice") << Bad::DoorTwice << "admin" << -8;
    QTest::newRow("no data type") << Bad::NoDataType << "admin" << -8;
    QTest::newRow("data type 0") << Bad::DataTypeZero << "admin" << -8;
    QTest::newRow("data type 5") << Bad::DataTypeFive << "admin" << -8;
    QTest::newRow("a data type twice") << Bad::DataTypeTwice << "admin" << -8;
    QTest::newRow("a camera's channel") << Bad::CameraChannel << "admin" << -8;
    QTest::newRow("a door out of the user's sight") << Bad::OutOfScopeDoor << "guard" << -12;
    QTest::newRow("without the settings page") << Bad::UnknownDoor << "auditor" << -12;
    QTest::newRow("clock mode 2 is a read") << Bad::ClockModeTwo << "admin" << -8;
    QTest::newRow("clock of a face panel") << Bad::ClockOfDoorDevice << "admin" << -15;
    QTest::newRow("clock under another uid") << Bad::ClockWrongUid << "admin" << -15;
    QTest::newRow("stop of an unknown task") << Bad::StopUnknownTask << "admin" << -15;
    QTest::newRow("stop naming another user") << Bad::StopNamingAnotherUser << "admin" << -12;
}

void tst_SimAccessUpload::refusedRequests()
{
    QFETCH(Bad, bad);
    QFETCH(QString, user);
    QFETCH(int, code);
    const int handle = handleOf(user);
    int tasksBefore = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        tasksBefore = store.table<SimUploadTask>(simcollection::kAccessUploadTask).count();
    });
    const TelvarChannel *door = doors("Library Door Controller").front();
    const TelvarDevice *controller = device("Library Door Controller");
    ST_MSGACUploadData one;
    one.id = 1;
    one.uid = door->get_channel_uid();
    one.dataTypeList = {accessupload::Passwords};
    std::vector<ST_MSGACUploadData> list{one};
    int answer = 0;
    if (bad >= Bad::ClockModeTwo && bad <= Bad::ClockWrongUid) {
        TelvarSetAccessControlTimeRequestMessage req;
        req.setTimeMode(bad == Bad::ClockModeTwo ? accessconfig::kTimePage : accessconfig::kTimeSet);
        ST_MSGACTimeDevice d;
        const TelvarDevice *named = bad == Bad::ClockOfDoorDevice ? device("Office Turnstile A") : controller;
        d.deviceId = named->get_id();
        d.uid = bad == Bad::ClockWrongUid ? "no-such-uid" : named->get_device_uid();
        req.setACTimeDeviceList({d});
        req.setCmd("set_access_control_time");
        TelvarSetAccessControlTimeResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    } else if (bad >= Bad::StopUnknownTask) {
        TelvarSetAccessControlUploadUpdateTaskRequestMessage req;
        req.setUserId(bad == Bad::StopNamingAnotherUser ? 2 : 1);
        req.setTaskId(bad == Bad::StopUnknownTask ? 987654 : 1);
        req.setCmd("set_access_control_upload_update_task");
        TelvarSetAccessControlUploadUpdateTaskResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    } else {
        switch (bad) {
        case Bad::NoDoor: list.clear(); break;
        case Bad::TooManyDoors:
            list.clear();
            for (int i = 0; i < accessupload::kMaxDoors + 1; ++i) {
                ST_MSGACUploadData d = one;
                d.uid = "door-" + std::to_string(i);
                list.push_back(d);
            }
            break;
        case Bad::UnknownDoor: list.front().uid = "no-such-door"; break;
        case Bad::DoorTwice: list.push_back(one); break;
        case Bad::NoDataType: list.front().dataTypeList.clear(); break;
        case Bad::DataTypeZero: list.front().dataTypeList = {0}; break;
        case Bad::DataTypeFive: list.front().dataTypeList = {5}; break;
        case Bad::DataTypeTwice: list.front().dataTypeList = {2, 2}; break;
        case Bad::CameraChannel:
            for (const TelvarChannel &c : m_channels) {
                for (const TelvarDevice &d : m_devices) {
                    if (d.get_id() == c.get_device_id() && d.get_device_type_id() == 1)
                        list.front().uid = c.get_channel_uid();
                }
            }
            break;
        case Bad::OutOfScopeDoor: break;
        default: break;
        }
        TelvarSetAccessControlUploadDataRequestMessage req;
        req.setVecACUploadDataList(list);
        req.setCmd("set_access_control_upload_data");
        TelvarSetAccessControlUploadDataResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    }
    QCOMPARE(answer, code);
    int tasksAfter = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        tasksAfter = store.table<SimUploadTask>(simcollection::kAccessUploadTask).count();
    });
    QCOMPARE(tasksAfter, tasksBefore);
}

void tst_SimAccessUpload::uploadWritesOnlineDoorsAndFailsOfflineOnes()
{
    pace(10, 100);
    const TelvarChannel *online = doors("Library Door Controller").at(1);
    const TelvarChannel *offline = doors("Warehouse Door Controller").at(1);
    std::vector<ST_MSGACUploadData> list;
    for (const TelvarChannel *c : {online, offline}) {
        ST_MSGACUploadData d;
        d.id = 1;
        d.uid = c->get_channel_uid();
        d.dataTypeList = {accessupload::Passwords, accessupload::DeviceParams};
        list.push_back(d);
    }
    // The demo leaves these doors' data not uploaded.
    m_fixture->sim().runStore([&](SimStore &store) {
        for (const std::string &uid : {online->get_channel_uid(), offline->get_channel_uid()}) {
            simaccess::markNotUploaded(store, uid, accessupload::Passwords);
            simaccess::markNotUploaded(store, uid, accessupload::DeviceParams);
        }
    });
    TelvarSetAccessControlUploadDataRequestMessage req;
    req.setVecACUploadDataList(list);
    req.setCmd("set_access_control_upload_data");
    TelvarSetAccessControlUploadDataResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QVERIFY(resp.get_taskId() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(task(resp.get_taskId()).get_state(), accessupload::kTaskEnded, 15000);
    const SimUploadTask done = task(resp.get_taskId());
    QCOMPARE(int(done.items.size()), 8);
    const QMap<int, int> written{{accessupload::Passwords, accessupload::PasswordsWritten}, {accessupload::Clock, accessupload::ClockSet},
                                 {accessupload::InOutPolicies, accessupload::PoliciesWritten}, {accessupload::Holidays, accessupload::HolidaysWritten}};
    QMap<int, int> seen;
    for (const SimUploadItem &i : done.items) {
        QVERIFY(!i.get_open());
        if (i.get_uid() == offline->get_channel_uid()) {
            QCOMPARE(i.get_state(), int(accessupload::DeviceOffline));
        } else {
            QCOMPARE(i.get_state(), written.value(i.get_data_type()));
            ++seen[i.get_data_type()];
        }
    }
    QCOMPARE(seen.keys(), written.keys());
    // What was written is the controller's now; the offline door still waits.
    QCOMPARE(pendingOf(online->get_channel_uid()) & ((1 << accessupload::Passwords) | (1 << accessupload::DeviceParams)), 0);
    QCOMPARE(pendingOf(offline->get_channel_uid()) & ((1 << accessupload::Passwords) | (1 << accessupload::DeviceParams)),
             (1 << accessupload::Passwords) | (1 << accessupload::DeviceParams));
    // The task is audited by id, naming its doors.
    bool audited = false;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAccessAudit>(simcollection::kAccessAudit).forEach([&](const SimAccessAudit &a) {
            audited = audited || a.get_action() == "upload task " + std::to_string(resp.get_taskId());
        });
    });
    QVERIFY(audited);
}

void tst_SimAccessUpload::clockTaskSetsTheClock()
{
    pace(10, 100);
    const TelvarDevice *library = device("Library Door Controller");
    const TelvarDevice *warehouse = device("Warehouse Door Controller");
    TelvarSetAccessControlTimeRequestMessage req;
    req.setTimeMode(accessconfig::kTimeSetAndAdjust);
    std::vector<ST_MSGACTimeDevice> list;
    for (const TelvarDevice *d : {library, warehouse}) {
        ST_MSGACTimeDevice t;
        t.deviceId = d->get_id();
        t.uid = d->get_device_uid();
        t.dailyError = 6;
        list.push_back(t);
    }
    req.setACTimeDeviceList(list);
    req.setCmd("set_access_control_time");
    TelvarSetAccessControlTimeResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QCOMPARE(int(resp.get_acTimeDeviceList().size()), 2);
    QTRY_COMPARE_WITH_TIMEOUT(task(resp.get_taskId()).get_state(), accessupload::kTaskEnded, 15000);
    for (const SimUploadItem &i : task(resp.get_taskId()).items)
        QCOMPARE(i.get_state(), int(i.get_device_id() == library->get_id() ? accessupload::ClockAdjusted : accessupload::DeviceOffline));

    TelvarGetAccessControlTimeRequestMessage read;
    read.setQueryMode(accessconfig::kTimePage);
    read.setPageSize(10);
    read.setCmd("get_access_control_time");
    TelvarGetAccessControlTimeResponseMessage clocks;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), read, clocks), 0);
    bool checked = false;
    for (const ST_MSGACDeviceTimeInfo &t : clocks.get_timeInfoList()) {
        if (t.get_deviceId() == library->get_id()) {
            const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
            const QDateTime device = QDateTime::fromString(QString::fromStdString(t.get_deviceTime()), format);
            const QDateTime server = QDateTime::fromString(QString::fromStdString(t.get_serverTime()), format);
            QVERIFY(qAbs(device.secsTo(server)) <= 1);
            QCOMPARE(t.get_dailyError(), 0);
            QVERIFY(!t.get_lastCorrectTime().empty());
            checked = true;
        } else if (t.get_deviceId() == warehouse->get_id()) {
            QVERIFY(t.get_dailyError() != 0);
            QVERIFY(t.get_lastCorrectTime().empty());
        }
    }
    QVERIFY(checked);
}

void tst_SimAccessUpload::stopEndsTheTaskOnlyForItsUser()
{
    pace(0, 1);
    ST_MSGACUploadData d;
    d.id = 1;
    d.uid = doors("Library Door Controller").front()->get_channel_uid();
    d.dataTypeList = {accessupload::Permissions, accessupload::OpenDoorTimes};
    TelvarSetAccessControlUploadDataRequestMessage req;
    req.setVecACUploadDataList({d});
    req.setCmd("set_access_control_upload_data");
    TelvarSetAccessControlUploadDataResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);

    TelvarSetAccessControlUploadUpdateTaskRequestMessage stop;
    stop.setTaskId(resp.get_taskId());
    stop.setCmd("set_access_control_upload_update_task");
    TelvarSetAccessControlUploadUpdateTaskResponseMessage stopped;
    // Another user's stop, even naming the starter, is refused.
    stop.setUserId(1);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("operator")), stop, stopped), -12);
    stop.setUserId(2);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("operator")), stop, stopped), -12);
    QCOMPARE(task(resp.get_taskId()).get_state(), 1);

    stop.setUserId(1);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), stop, stopped), 0);
    const SimUploadTask ended = task(resp.get_taskId());
    QCOMPARE(ended.get_state(), accessupload::kTaskEnded);
    for (const SimUploadItem &i : ended.items) {
        QVERIFY(!i.get_open());
        QCOMPARE(i.get_state(), int(accessupload::Failed));
    }
    pace(10, 100);
}

QTEST_GUILESS_MAIN(tst_SimAccessUpload)
#include "tst_simaccessupload.moc"
