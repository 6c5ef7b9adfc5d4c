// The simulator's access rules against the real server: open-door periods,
// in/out policies and open-door passwords stored, changed and deleted, every
// bad request refused with its own code and nothing stored; a policy's and
// a password map's uploads, and the passwords a door's controller holds
// after one; passwords answered masked only, never audited.

#include "accesstestsupport.h"

#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "message/accesserrors.h"
#include "message/accessmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

ST_MSGACDaySegment segment(int day, const char *start, const char *end)
{
    ST_MSGACDaySegment s;
    s.weekDay = day;
    s.startTime = start;
    s.endTime = end;
    return s;
}

ST_MSGACOpenDoorTime period(const std::string &name, std::vector<ST_MSGACDaySegment> segments = {segment(1, "08-00", "18-00")})
{
    ST_MSGACOpenDoorTime p;
    p.name = name;
    p.segments = std::move(segments);
    return p;
}

// What a bad period request does.
enum class PeriodOp { Add, Set, Delete };

// The doors a policy request names.
enum class Doors { FreeLibraryDoor, HeldLibraryDoor, TurnstileA, None, SameTwice, Unknown, TooMany };

} // namespace

Q_DECLARE_METATYPE(PeriodOp)
Q_DECLARE_METATYPE(ST_MSGACOpenDoorTime)
Q_DECLARE_METATYPE(Doors)

class tst_SimAccessRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void periodsAreStoredRenamedAndDeleted();
    void badPeriodRequests_data();
    void badPeriodRequests();
    void the65thPeriodIsRefused();
    void badPolicyRequests_data();
    void badPolicyRequests();
    void policyUploadMarksAndWritesItsDoors();
    void passwordsAreAnsweredMasked();
    void badPasswordMaps_data();
    void badPasswordMaps();
    void aDoorsControllerHoldsWhatTheLastUploadWrote();
    void aDoorsControllerHoldsThePeriodsAndPolicyLastWritten();

private:
    const TelvarDevice *device(const char *name) const;
    std::vector<std::string> doorsOf(const char *name) const;
    std::vector<ST_MSGDoorAuthStrategy> policies();
    std::vector<ST_MSGACOpenDoorPassword> passwords();
    int addPassword(const std::string &digits, TelvarAddAccessControlOpenDoorPasswordResponseMessage *answer = nullptr);
    int pendingOf(const std::string &uid);
    int taskState(int id);
    SimControllerRules heldRules(const std::string &uid);
    // Uploads the data types to the door and waits for the task's end.
    bool uploadTo(const std::string &uid, const std::vector<int> &dataTypes);
    int handleOf(const QString &user);
    std::vector<ST_MSGACOpenDoorTime> periods(int *code = nullptr);
    int addPeriod(const ST_MSGACOpenDoorTime &p, int *id = nullptr, int userId = 1);
    int auditsNaming(const std::string &action);

    std::unique_ptr<SimFixture> m_fixture;
    QHash<QString, int> m_handles;
    std::vector<TelvarDevice> m_devices;
    std::vector<TelvarChannel> m_channels;
};

void tst_SimAccessRules::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(accesstest::rawDevicesAndChannels(handleOf(QStringLiteral("admin")), m_devices, m_channels));
    QVERIFY(doorsOf("Library Door Controller").size() >= 3);
    // Tasks step quickly.
    TelvarSimControlRequestMessage pace;
    pace.action = "access_upload_pace";
    pace.value = 20;
    pace.count = 100;
    TelvarSimControlResponseMessage paced;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), pace, paced), 0);
}

const TelvarDevice *tst_SimAccessRules::device(const char *name) const
{
    for (const TelvarDevice &d : m_devices) {
        if (d.get_device_name() == name)
            return &d;
    }
    return nullptr;
}

std::vector<std::string> tst_SimAccessRules::doorsOf(const char *name) const
{
    std::vector<std::string> out;
    const TelvarDevice *d = device(name);
    for (const TelvarChannel &c : m_channels) {
        if (d && c.get_device_id() == d->get_id())
            out.push_back(c.get_channel_uid());
    }
    return out;
}

std::vector<ST_MSGDoorAuthStrategy> tst_SimAccessRules::policies()
{
    TelvarGetAccessControlAuthenticationStrategyRequestMessage req;
    TelvarGetAccessControlAuthenticationStrategyResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp) != 0)
        return {};
    return resp.get_strategyList();
}

std::vector<ST_MSGACOpenDoorPassword> tst_SimAccessRules::passwords()
{
    TelvarGetAccessControlOpenDoorPasswordRequestMessage req;
    TelvarGetAccessControlOpenDoorPasswordResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp) != 0)
        return {};
    return resp.get_passwordList();
}

int tst_SimAccessRules::addPassword(const std::string &digits, TelvarAddAccessControlOpenDoorPasswordResponseMessage *answer)
{
    TelvarAddAccessControlOpenDoorPasswordRequestMessage req;
    req.setOpenDoorPassword(digits);
    TelvarAddAccessControlOpenDoorPasswordResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
    if (answer)
        *answer = resp;
    return code;
}

int tst_SimAccessRules::pendingOf(const std::string &uid)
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

int tst_SimAccessRules::taskState(int id)
{
    int state = -1;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const SimUploadTask *t = store.table<SimUploadTask>(simcollection::kAccessUploadTask).find(id))
            state = t->get_state();
    });
    return state;
}

SimControllerRules tst_SimAccessRules::heldRules(const std::string &uid)
{
    SimControllerRules rules;
    m_fixture->sim().runStore([&](SimStore &store) { rules = simaccess::controllerRulesOf(store, uid); });
    return rules;
}

bool tst_SimAccessRules::uploadTo(const std::string &uid, const std::vector<int> &dataTypes)
{
    ST_MSGACUploadData upload;
    upload.uid = uid;
    upload.dataTypeList = dataTypes;
    TelvarSetAccessControlUploadDataRequestMessage req;
    req.setVecACUploadDataList({upload});
    req.setCmd("set_access_control_upload_data");
    TelvarSetAccessControlUploadDataResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp) != 0)
        return false;
    return QTest::qWaitFor([&] { return taskState(resp.get_taskId()) == accessupload::kTaskEnded; }, 10000);
}

void tst_SimAccessRules::cleanupTestCase()
{
    m_fixture.reset();
}

int tst_SimAccessRules::handleOf(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

std::vector<ST_MSGACOpenDoorTime> tst_SimAccessRules::periods(int *code)
{
    TelvarGetAccessControlOpenDoorTimeRequestMessage req;
    req.setUserId(1);
    TelvarGetAccessControlOpenDoorTimeResponseMessage resp;
    const int c = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
    if (code)
        *code = c;
    return resp.get_openDoorTimeList();
}

int tst_SimAccessRules::addPeriod(const ST_MSGACOpenDoorTime &p, int *id, int userId)
{
    TelvarAddAccessControlOpenDoorTimeRequestMessage req;
    req.setUserId(userId);
    req.setACOpenDoorTime(p);
    TelvarAddAccessControlOpenDoorTimeResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

int tst_SimAccessRules::auditsNaming(const std::string &action)
{
    int n = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAccessAudit>(simcollection::kAccessAudit).forEach([&](const SimAccessAudit &a) {
            if (a.get_action() == action)
                ++n;
        });
    });
    return n;
}

void tst_SimAccessRules::periodsAreStoredRenamedAndDeleted()
{
    int code = -1;
    const std::vector<ST_MSGACOpenDoorTime> demo = periods(&code);
    QCOMPARE(code, 0);
    QCOMPARE(int(demo.size()), 3);
    QCOMPARE(demo.front().get_name(), std::string("All week"));
    QCOMPARE(int(demo.front().get_segments().size()), 7);
    QCOMPARE(demo.front().get_segments().front().get_endTime(), std::string("24-00"));

    const int added = auditsNaming("add open-door time");
    int id = -1;
    QCOMPARE(addPeriod(period("Cleaners", {segment(0, "06-00", "07-30"), segment(6, "06-00", "07-30")}), &id), 0);
    QVERIFY(id > 0);
    QCOMPARE(auditsNaming("add open-door time"), added + 1);

    // A rename keeps the id; the week is replaced, not merged.
    TelvarSetAccessControlOpenDoorTimeRequestMessage set;
    set.setUserId(1);
    ST_MSGACOpenDoorTime renamed = period("Cleaners early", {segment(3, "05-00", "06-00")});
    renamed.id = id;
    set.setACOpenDoorTime(renamed);
    TelvarSetAccessControlOpenDoorTimeResponseMessage setAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), set, setAnswer), 0);
    const std::vector<ST_MSGACOpenDoorTime> after = periods();
    const auto it = std::find_if(after.begin(), after.end(), [&](const ST_MSGACOpenDoorTime &p) { return p.get_id() == id; });
    QVERIFY(it != after.end());
    QCOMPARE(it->get_name(), std::string("Cleaners early"));
    QCOMPARE(int(it->get_segments().size()), 1);
    QCOMPARE(it->get_segments().front().get_weekDay(), 3);

    TelvarDelAccessControlOpenDoorTimeRequestMessage del;
    del.setUserId(1);
    del.setVecOpenTimeIDList({id});
    TelvarDelAccessControlOpenDoorTimeResponseMessage delAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, delAnswer), 0);
    QCOMPARE(periods().size(), demo.size());
}

void tst_SimAccessRules::badPeriodRequests_data()
{
    QTest::addColumn<PeriodOp>("op");
    QTest::addColumn<ST_MSGACOpenDoorTime>("record");
    // For Set and Delete: the demo period whose id the request names (-1:
    // an id nobody has).
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("userId");
    QTest::addColumn<int>("code");

    const auto nineADay = [] {
        std::vector<ST_MSGACDaySegment> s;
        for (int h = 0; h < 9; ++h)
            s.push_back(segment(2, QStringLiteral("%1-00").arg(2 * h, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                                QStringLiteral("%1-30").arg(2 * h, 2, 10, QLatin1Char('0')).toLatin1().constData()));
        return s;
    }();
    const auto eightADay = std::vector<ST_MSGACDaySegment>(nineADay.begin(), nineADay.end() - 1);
    using E = int;
    QTest::newRow("empty name") << PeriodOp::Add << period("") << 0 << 1 << E(TelvarError::AccessNameEmpty);
    QTest::newRow("blank name") << PeriodOp::Add << period("  \t ") << 0 << 1 << E(TelvarError::AccessNameEmpty);
    QTest::newRow("name of 129 characters") << PeriodOp::Add << period(std::string(129, 'x')) << 0 << 1
                                            << E(TelvarError::AccessNameEmpty);
    QTest::newRow("a stored name") << PeriodOp::Add << period("Office hours") << 0 << 1
                                   << E(TelvarError::AccessPeriodNameTaken);
    QTest::newRow("renamed to a stored name") << PeriodOp::Set << period("Office hours") << 2 << 1
                                              << E(TelvarError::AccessPeriodNameTaken);
    QTest::newRow("nine segments a day") << PeriodOp::Add << period("Nine", nineADay) << 0 << 1
                                         << E(TelvarError::AccessTooManySegments);
    QTest::newRow("past the end of the day") << PeriodOp::Add << period("Late", {segment(1, "20-00", "24-30")}) << 0
                                             << 1 << E(TelvarError::AccessSegmentInvalid);
    QTest::newRow("ending as it starts") << PeriodOp::Add << period("Nil", {segment(1, "07-00", "07-00")}) << 0 << 1
                                         << E(TelvarError::AccessSegmentInvalid);
    QTest::newRow("ending before it starts") << PeriodOp::Add << period("Back", {segment(1, "09-00", "08-00")}) << 0
                                             << 1 << E(TelvarError::AccessSegmentInvalid);
    QTest::newRow("minute 60") << PeriodOp::Add << period("Odd", {segment(1, "08-60", "09-00")}) << 0 << 1
                               << E(TelvarError::AccessSegmentInvalid);
    QTest::newRow("not hh-mm") << PeriodOp::Add << period("Text", {segment(1, "8:00", "09-00")}) << 0 << 1
                               << E(TelvarError::AccessSegmentInvalid);
    QTest::newRow("weekday 7") << PeriodOp::Add << period("Day", {segment(7, "08-00", "09-00")}) << 0 << 1
                               << E(TelvarError::AccessSegmentInvalid);
    QTest::newRow("a bad week in a change") << PeriodOp::Set << period("Office hours", nineADay) << 1 << 1
                                            << E(TelvarError::AccessTooManySegments);
    QTest::newRow("another user named") << PeriodOp::Add << period("Theirs") << 0 << 2 << E(TelvarError::NoRight);
    QTest::newRow("change of an unknown id") << PeriodOp::Set << period("Gone") << -1 << 1
                                             << E(TelvarError::NotFound);
    QTest::newRow("delete of an unknown id") << PeriodOp::Delete << period("") << -1 << 1
                                             << E(TelvarError::NotFound);
    QTest::newRow("delete naming another user") << PeriodOp::Delete << period("") << 1 << 2
                                                << E(TelvarError::NoRight);
    // The limits are inclusive: eight a day and a whole day pass.
    QTest::newRow("eight a day passes") << PeriodOp::Add << period("Eight", eightADay) << 0 << 1 << 0;
    QTest::newRow("the whole day passes") << PeriodOp::Add << period("Whole", {segment(0, "00-00", "24-00")}) << 0
                                          << 1 << 0;
}

void tst_SimAccessRules::badPeriodRequests()
{
    QFETCH(PeriodOp, op);
    QFETCH(ST_MSGACOpenDoorTime, record);
    QFETCH(int, target);
    QFETCH(int, userId);
    QFETCH(int, code);
    const std::vector<ST_MSGACOpenDoorTime> before = periods();
    QVERIFY(before.size() >= 3);
    const int id = target < 0 ? 99999 : before[size_t(target)].get_id();
    const int handle = handleOf(QStringLiteral("admin"));
    int answered = -1;
    if (op == PeriodOp::Add) {
        int newId = -1;
        answered = addPeriod(record, &newId, userId);
        if (answered == 0) {
            // Taken out again, so the table's rows do not meet.
            TelvarDelAccessControlOpenDoorTimeRequestMessage del;
            del.setVecOpenTimeIDList({newId});
            TelvarDelAccessControlOpenDoorTimeResponseMessage gone;
            QCOMPARE(DAX_SendReqAndRecvResp(handle, del, gone), 0);
        }
    } else if (op == PeriodOp::Set) {
        TelvarSetAccessControlOpenDoorTimeRequestMessage req;
        req.setUserId(userId);
        record.id = id;
        req.setACOpenDoorTime(record);
        TelvarSetAccessControlOpenDoorTimeResponseMessage resp;
        answered = DAX_SendReqAndRecvResp(handle, req, resp);
    } else {
        TelvarDelAccessControlOpenDoorTimeRequestMessage req;
        req.setUserId(userId);
        req.setVecOpenTimeIDList({id});
        TelvarDelAccessControlOpenDoorTimeResponseMessage resp;
        answered = DAX_SendReqAndRecvResp(handle, req, resp);
    }
    QCOMPARE(answered, code);
    const std::vector<ST_MSGACOpenDoorTime> after = periods();
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].get_name(), before[i].get_name());
        QCOMPARE(after[i].get_segments().size(), before[i].get_segments().size());
    }
}

void tst_SimAccessRules::the65thPeriodIsRefused()
{
    const int stored = int(periods().size());
    std::vector<int> ids;
    for (int n = stored; n < accessrules::kMaxOpenDoorTimes; ++n) {
        int id = -1;
        QCOMPARE(addPeriod(period("Filler " + std::to_string(n)), &id), 0);
        ids.push_back(id);
    }
    QCOMPARE(int(periods().size()), accessrules::kMaxOpenDoorTimes);
    QCOMPARE(addPeriod(period("One too many")), int(TelvarError::AccessTooManyPeriods));
    // At the limit a change still passes; a deletion makes room again.
    TelvarSetAccessControlOpenDoorTimeRequestMessage set;
    ST_MSGACOpenDoorTime changed = period("Filler renamed");
    changed.id = ids.back();
    set.setACOpenDoorTime(changed);
    TelvarSetAccessControlOpenDoorTimeResponseMessage setAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), set, setAnswer), 0);
    TelvarDelAccessControlOpenDoorTimeRequestMessage del;
    del.setUserId(1);
    del.setVecOpenTimeIDList(ids);
    TelvarDelAccessControlOpenDoorTimeResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, gone), 0);
    QCOMPARE(int(periods().size()), stored);
}

void tst_SimAccessRules::badPolicyRequests_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("authType");
    QTest::addColumn<Doors>("doors");
    QTest::addColumn<int>("userId");
    QTest::addColumn<int>("code");
    const QString a = QStringLiteral("admin");
    const QString n = QStringLiteral("Side door");
    QTest::newRow("card and typed input pass") << a << n << 124 << 9 << Doors::FreeLibraryDoor << 1 << 0;
    QTest::newRow("a door another policy holds") << a << n << 124 << 1 << Doors::HeldLibraryDoor << 1
                                                 << int(TelvarError::AccessDoorHeld);
    QTest::newRow("no controller bit") << a << n << 124 << 0 << Doors::FreeLibraryDoor << 1
                                       << int(TelvarError::AccessAuthNotOffered);
    QTest::newRow("a fifth controller bit") << a << n << 124 << 16 << Doors::FreeLibraryDoor << 1
                                            << int(TelvarError::AccessAuthNotOffered);
    QTest::newRow("two face-panel codes") << a << n << 122 << (1024 | 2048) << Doors::TurnstileA << 1
                                          << int(TelvarError::AccessAuthNotOffered);
    QTest::newRow("a code below the face panel's") << a << n << 122 << 512 << Doors::TurnstileA << 1
                                                   << int(TelvarError::AccessAuthNotOffered);
    QTest::newRow("a temperature panel's other code") << a << n << 123 << 1024 << Doors::TurnstileA << 1
                                                      << int(TelvarError::AccessAuthNotOffered);
    QTest::newRow("a door of another device type") << a << n << 122 << 1024 << Doors::FreeLibraryDoor << 1
                                                   << int(TelvarError::InvalidParam);
    QTest::newRow("a blank name") << a << QStringLiteral("  ") << 124 << 1 << Doors::FreeLibraryDoor << 1
                                  << int(TelvarError::AccessNameEmpty);
    QTest::newRow("an unknown device type") << a << n << 14 << 1 << Doors::FreeLibraryDoor << 1
                                            << int(TelvarError::InvalidParam);
    QTest::newRow("no door") << a << n << 124 << 1 << Doors::None << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("a door twice") << a << n << 124 << 1 << Doors::SameTwice << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("an unknown door") << a << n << 124 << 1 << Doors::Unknown << 1 << int(TelvarError::NotFound);
    QTest::newRow("1,025 doors") << a << n << 124 << 1 << Doors::TooMany << 1 << int(TelvarError::InvalidParam);
    QTest::newRow("a door out of the user's sight") << QStringLiteral("guard") << n << 124 << 1
                                                    << Doors::FreeLibraryDoor << telvar::kUnsetInt
                                                    << int(TelvarError::NoRight);
    QTest::newRow("naming another user") << a << n << 124 << 1 << Doors::FreeLibraryDoor << 2
                                         << int(TelvarError::NoRight);
}

void tst_SimAccessRules::badPolicyRequests()
{
    QFETCH(QString, user);
    QFETCH(QString, name);
    QFETCH(int, deviceType);
    QFETCH(int, authType);
    QFETCH(Doors, doors);
    QFETCH(int, userId);
    QFETCH(int, code);
    const std::vector<std::string> library = doorsOf("Library Door Controller");
    const std::vector<std::string> turnstile = doorsOf("Office Turnstile A");
    QVERIFY(!turnstile.empty());
    ST_MSGDoorAuthStrategy p;
    p.name = name.toStdString();
    p.deviceType = deviceType;
    p.authType = authType;
    p.timePeriods = {segment(1, "07-00", "19-00")};
    switch (doors) {
    case Doors::FreeLibraryDoor: p.doorList = {library[2]}; break;
    case Doors::HeldLibraryDoor: p.doorList = {library[0]}; break;
    case Doors::TurnstileA: p.doorList = {turnstile.front()}; break;
    case Doors::None: break;
    case Doors::SameTwice: p.doorList = {library[2], library[2]}; break;
    case Doors::Unknown: p.doorList = {"no-such-door"}; break;
    case Doors::TooMany:
        for (int i = 0; i <= accessupload::kMaxDoors; ++i)
            p.doorList.push_back("door-" + std::to_string(i));
        break;
    }
    const size_t before = policies().size();
    TelvarAddAccessControlAuthenticationStrategyRequestMessage req;
    req.setUserId(userId);
    req.setStrategy(p);
    TelvarAddAccessControlAuthenticationStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(user), req, resp), code);
    if (code != 0) {
        QCOMPARE(policies().size(), before);
        return;
    }
    const std::vector<ST_MSGDoorAuthStrategy> after = policies();
    QCOMPARE(after.size(), before + 1);
    QCOMPARE(after.back().get_strategyId(), resp.get_strategyId());
    QCOMPARE(after.back().get_authType(), authType);
    TelvarDelAccessControlAuthenticationStrategyRequestMessage del;
    del.setStrategyIDList({resp.get_strategyId()});
    TelvarDelAccessControlAuthenticationStrategyResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, gone), 0);
}

void tst_SimAccessRules::policyUploadMarksAndWritesItsDoors()
{
    const std::string door = doorsOf("Library Door Controller")[3];
    const int marked = 1 << accessupload::DeviceParams;
    ST_MSGDoorAuthStrategy p;
    // A name another policy has: policy names may repeat.
    p.name = "Library doors";
    p.deviceType = 124;
    p.authType = 4;
    p.doorList = {door};
    p.timePeriods = {segment(2, "09-00", "17-00")};
    TelvarAddAccessControlAuthenticationStrategyRequestMessage req;
    req.setSaveMode(accessrules::kStoreAndUpload);
    req.setStrategy(p);
    TelvarAddAccessControlAuthenticationStrategyResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QVERIFY(resp.get_strategyId() > 0);
    QVERIFY(resp.get_taskId() > 0);
    QVERIFY(pendingOf(door) & marked);
    SimUploadTask task;
    m_fixture->sim().runStore([&](SimStore &store) {
        task = *store.table<SimUploadTask>(simcollection::kAccessUploadTask).find(resp.get_taskId());
    });
    QCOMPARE(task.get_type(), int(accessupload::TaskPolicyAdded));
    QCOMPARE(int(task.get_items().size()), 1);
    QCOMPARE(task.get_items().front().get_uid(), door);
    QCOMPARE(task.get_items().front().get_data_type(), int(accessupload::InOutPolicies));
    QTRY_COMPARE_WITH_TIMEOUT(taskState(resp.get_taskId()), accessupload::kTaskEnded, 10000);
    // The door's controller holds the policy as written.
    QCOMPARE(heldRules(door).get_policy().get_strategyId(), resp.get_strategyId());
    QCOMPARE(heldRules(door).get_policy().get_authType(), 4);
    QCOMPARE(int(heldRules(door).get_policy().get_timePeriods().size()), 1);
    QCOMPARE(heldRules(door).get_policy().get_timePeriods().front().get_startTime(), std::string("09-00"));

    // A change of store mode alone starts no task; the deletion frees the door.
    TelvarSetAccessControlAuthenticationStrategyRequestMessage set;
    p.strategyId = resp.get_strategyId();
    p.authType = 2;
    set.setStrategy(p);
    TelvarSetAccessControlAuthenticationStrategyResponseMessage setAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), set, setAnswer), 0);
    QCOMPARE(setAnswer.get_taskId(), int(telvar::kUnsetInt));
    // Stored only: the controller keeps what the upload wrote.
    QCOMPARE(heldRules(door).get_policy().get_authType(), 4);
    TelvarDelAccessControlAuthenticationStrategyRequestMessage del;
    del.setStrategyIDList({resp.get_strategyId()});
    TelvarDelAccessControlAuthenticationStrategyResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, gone), 0);
    p.strategyId = telvar::kUnsetInt;
    req.setSaveMode(accessrules::kStore);
    req.setStrategy(p);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    del.setStrategyIDList({resp.get_strategyId()});
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, gone), 0);
}

void tst_SimAccessRules::passwordsAreAnsweredMasked()
{
    const std::vector<ST_MSGACOpenDoorPassword> demo = passwords();
    QCOMPARE(int(demo.size()), 4);
    QCOMPARE(demo[1].get_password(), std::string("*****"));
    const struct { const char *digits; int code; const char *masked; } cases[] = {
            {"00123", 0, "*****"},
            {"0123", 0, "****"},
            {"7", 0, "*"},
            {"00123", int(TelvarError::AccessPasswordTaken), ""},
            // The Library's digits: another organisation's, which an add
            // never tells of.
            {"2580", 0, "****"},
            {"123456789", int(TelvarError::AccessPasswordInvalid), ""},
            {"12a4", int(TelvarError::AccessPasswordInvalid), ""},
            {"", int(TelvarError::AccessPasswordInvalid), ""},
            {" 123", int(TelvarError::AccessPasswordInvalid), ""},
    };
    std::vector<ST_MSGACOpenDoorPassword> added;
    for (const auto &c : cases) {
        TelvarAddAccessControlOpenDoorPasswordResponseMessage answer;
        QCOMPARE(addPassword(c.digits, &answer), c.code);
        if (c.code != 0)
            continue;
        QCOMPARE(answer.get_maskedPassword(), std::string(c.masked));
        ST_MSGACOpenDoorPassword p;
        p.id = answer.get_id();
        added.push_back(p);
    }
    const std::vector<ST_MSGACOpenDoorPassword> listed = passwords();
    QCOMPARE(listed.size(), demo.size() + added.size());
    for (const ST_MSGACOpenDoorPassword &p : listed) {
        QVERIFY(p.get_password().find_first_of("0123456789") == std::string::npos);
    }
    // The audit names ids only.
    std::vector<std::string> audited;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAccessAudit>(simcollection::kAccessAudit).forEach([&](const SimAccessAudit &a) {
            audited.push_back(a.get_action() + "|" + a.get_doors() + "|" + a.get_groups());
        });
    });
    QVERIFY(!audited.empty());
    for (const std::string &text : audited)
        QVERIFY2(text.find("0123") == std::string::npos, text.c_str());
    TelvarDelAccessControlOpenDoorPasswordRequestMessage del;
    del.setOpenDoorPasswordList(added);
    TelvarDelAccessControlOpenDoorPasswordResponseMessage gone;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, gone), 0);
    QCOMPARE(passwords().size(), demo.size());
}

void tst_SimAccessRules::badPasswordMaps_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("operation");
    // 0 the first demo password, -1 an unknown one.
    QTest::addColumn<int>("password");
    // A Library door, a turnstile's door, a Library door twice.
    QTest::addColumn<QString>("doors");
    QTest::addColumn<int>("code");
    const QString a = QStringLiteral("admin");
    QTest::newRow("operation 3") << a << 3 << 0 << "library" << int(TelvarError::InvalidParam);
    QTest::newRow("an unknown password") << a << 1 << -1 << "library" << int(TelvarError::NotFound);
    QTest::newRow("a face panel's door") << a << 1 << 0 << "turnstile" << int(TelvarError::InvalidParam);
    QTest::newRow("a door twice") << a << 1 << 0 << "twice" << int(TelvarError::InvalidParam);
    QTest::newRow("a door out of the user's sight") << QStringLiteral("guard") << 1 << 0 << "library"
                                                    << int(TelvarError::NoRight);
}

void tst_SimAccessRules::badPasswordMaps()
{
    QFETCH(QString, user);
    QFETCH(int, operation);
    QFETCH(int, password);
    QFETCH(QString, doors);
    QFETCH(int, code);
    const std::vector<ST_MSGACOpenDoorPassword> all = passwords();
    ST_MSGACOpenDoorPasswordIDByChnUID entry;
    entry.passwordId = password < 0 ? 98765 : all.front().get_id();
    const auto info = [](const std::string &uid) {
        ST_MSG1ChannelUidInfo i;
        i.channelUid = uid;
        return i;
    };
    const std::string library = doorsOf("Library Door Controller")[3];
    if (doors == QLatin1String("library"))
        entry.doors = {info(library)};
    else if (doors == QLatin1String("turnstile"))
        entry.doors = {info(doorsOf("Office Turnstile A").front())};
    else
        entry.doors = {info(library), info(library)};
    TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage map;
    map.setPasswordId(all.front().get_id());
    TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage before;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), map, before), 0);
    TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage req;
    req.setOperation(operation);
    req.setDoorPasswordMapDevList({entry});
    TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(user), req, resp), code);
    TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage after;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), map, after), 0);
    QCOMPARE(after.get_channelUidList(), before.get_channelUidList());
}

void tst_SimAccessRules::aDoorsControllerHoldsWhatTheLastUploadWrote()
{
    const std::string door = doorsOf("Library Door Controller")[2];
    TelvarAddAccessControlOpenDoorPasswordResponseMessage added;
    QCOMPARE(addPassword("000042", &added), 0);
    const auto held = [&] {
        TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage req;
        ST_MSG1ChannelUidInfo info;
        info.channelUid = door;
        req.setDevChnInfo(info);
        TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage resp;
        const int code = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
        return code == 0 ? resp.get_passwordList() : std::vector<ST_MSGACOpenDoorPassword>();
    };
    const auto holds = [&](int id) {
        const auto list = held();
        return std::any_of(list.begin(), list.end(), [id](const ST_MSGACOpenDoorPassword &p) { return p.get_id() == id; });
    };
    QVERIFY(!holds(added.get_id()));

    // Stored only: the door is marked, its controller unchanged.
    ST_MSGACOpenDoorPasswordIDByChnUID entry;
    entry.passwordId = added.get_id();
    ST_MSG1ChannelUidInfo info;
    info.channelUid = door;
    entry.doors = {info};
    TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage req;
    req.setOperation(accessrules::kMapStore);
    req.setDoorPasswordMapDevList({entry});
    TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QCOMPARE(resp.get_taskId(), int(telvar::kUnsetInt));
    QVERIFY(pendingOf(door) & (1 << accessupload::Passwords));
    QVERIFY(!holds(added.get_id()));
    TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage map;
    map.setPasswordId(added.get_id());
    TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage mapped;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), map, mapped), 0);
    QCOMPARE(mapped.get_channelUidList(), std::vector<std::string>{door});

    // Uploaded: the controller holds it, masked, and the mark is gone.
    req.setOperation(accessrules::kMapStoreAndUpload);
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
    QVERIFY(resp.get_taskId() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(taskState(resp.get_taskId()), accessupload::kTaskEnded, 10000);
    QVERIFY(holds(added.get_id()));
    for (const ST_MSGACOpenDoorPassword &p : held()) {
        if (p.get_id() == added.get_id())
            QCOMPARE(p.get_password(), std::string("******"));
    }
    QVERIFY(!(pendingOf(door) & (1 << accessupload::Passwords)));

    // Deleted and uploaded again: the controller no longer holds it.
    TelvarDelAccessControlOpenDoorPasswordRequestMessage del;
    ST_MSGACOpenDoorPassword gone;
    gone.id = added.get_id();
    del.setOpenDoorPasswordList({gone});
    TelvarDelAccessControlOpenDoorPasswordResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, deleted), 0);
    QVERIFY(pendingOf(door) & (1 << accessupload::Passwords));
    ST_MSGACUploadData upload;
    upload.uid = door;
    upload.dataTypeList = {accessupload::Passwords};
    TelvarSetAccessControlUploadDataRequestMessage uploadReq;
    uploadReq.setVecACUploadDataList({upload});
    uploadReq.setCmd("set_access_control_upload_data");
    TelvarSetAccessControlUploadDataResponseMessage uploadResp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), uploadReq, uploadResp), 0);
    QTRY_COMPARE_WITH_TIMEOUT(taskState(uploadResp.get_taskId()), accessupload::kTaskEnded, 10000);
    QVERIFY(!holds(added.get_id()));
}

void tst_SimAccessRules::aDoorsControllerHoldsThePeriodsAndPolicyLastWritten()
{
    const std::string door = doorsOf("Library Door Controller")[1];
    const auto periodNamed = [](const SimControllerRules &rules, const std::string &name) {
        const auto &list = rules.get_periods();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const ST_MSGACOpenDoorTime &p) { return p.get_name() == name; });
        return it == list.end() ? ST_MSGACOpenDoorTime() : *it;
    };
    int id = -1;
    QCOMPARE(addPeriod(period("Controller check", {segment(4, "07-00", "09-30")}), &id), 0);
    // Stored only: the controller has not received it.
    QCOMPARE(periodNamed(heldRules(door), "Controller check").get_id(), int(telvar::kUnsetInt));

    // Open-door times and device parameters: every period, and the policy
    // that holds the door, as stored now.
    QVERIFY(uploadTo(door, {accessupload::OpenDoorTimes, accessupload::DeviceParams}));
    SimControllerRules held = heldRules(door);
    QCOMPARE(held.get_periods().size(), periods().size());
    const ST_MSGACOpenDoorTime written = periodNamed(held, "Controller check");
    QCOMPARE(written.get_id(), id);
    QCOMPARE(int(written.get_segments().size()), 1);
    QCOMPARE(written.get_segments().front().get_startTime(), std::string("07-00"));
    const std::vector<ST_MSGDoorAuthStrategy> stored = policies();
    const auto holder = std::find_if(stored.begin(), stored.end(), [&](const ST_MSGDoorAuthStrategy &p) {
        return std::find(p.get_doorList().begin(), p.get_doorList().end(), door) != p.get_doorList().end();
    });
    QVERIFY(holder != stored.end());
    QCOMPARE(held.get_policy().get_strategyId(), holder->get_strategyId());
    QCOMPARE(held.get_policy().get_authType(), holder->get_authType());
    QCOMPARE(held.get_policy().get_timePeriods().size(), holder->get_timePeriods().size());

    // A rename stored only leaves the controller's copy; the next upload of
    // open-door times takes it, and leaves the policy as it was.
    TelvarSetAccessControlOpenDoorTimeRequestMessage set;
    set.setUserId(1);
    ST_MSGACOpenDoorTime renamed = period("Controller check late", {segment(4, "10-00", "11-00")});
    renamed.id = id;
    set.setACOpenDoorTime(renamed);
    TelvarSetAccessControlOpenDoorTimeResponseMessage setAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), set, setAnswer), 0);
    QCOMPARE(periodNamed(heldRules(door), "Controller check").get_id(), id);
    QVERIFY(uploadTo(door, {accessupload::OpenDoorTimes}));
    held = heldRules(door);
    QCOMPARE(periodNamed(held, "Controller check").get_id(), int(telvar::kUnsetInt));
    QCOMPARE(periodNamed(held, "Controller check late").get_segments().front().get_startTime(), std::string("10-00"));
    QCOMPARE(held.get_policy().get_strategyId(), holder->get_strategyId());

    TelvarDelAccessControlOpenDoorTimeRequestMessage del;
    del.setUserId(1);
    del.setVecOpenTimeIDList({id});
    TelvarDelAccessControlOpenDoorTimeResponseMessage delAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), del, delAnswer), 0);
    QVERIFY(uploadTo(door, {accessupload::OpenDoorTimes}));
    QCOMPARE(periodNamed(heldRules(door), "Controller check late").get_id(), int(telvar::kUnsetInt));
}

QTEST_GUILESS_MAIN(tst_SimAccessRules)
#include "tst_simaccessrules.moc"
