// The organisation scope rule of access control, attendance and the video
// wall against the real simulator (demo seed), as users made in one
// organisation try the records of another: the pages the auditor may open
// of these areas, a table of roles and requests against another
// organisation's records, and each bound and narrowing on its own.

#include "dm/accessgrouprecords.h"
#include "dm/accessrecords.h"
#include "dm/attendancerecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/telvarcbor.h"
#include "dm/userrecords.h"
#include "dm/videowallrecords.h"
#include "message/accessmessages.h"
#include "message/accessgroupmessages.h"
#include "message/accessrecordmessages.h"
#include "message/accesserrors.h"
#include "message/accessterminalmessages.h"
#include "message/attendancemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "message/videowallmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/handlers/videowall.h"
#include "sim/handlers/videowall/videowallrows.h"
#include "sim/records/aicollections.h"
#include "sim/records/attendanceholidays.h"
#include "sim/simhandlers.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"
#include "tests/sim/simhardeningsupport.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QDate>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// The demo's organisations the cases use.
constexpr int kRoot = 1;
// The organisation of the user gate, whose requests must not reach the records of the root or of
// the Library. The root sees its records, but not the other way round.
constexpr int kHarbourGate = 5;
// Owner of open-door password 1 and in/out policy 1, which the cases try to reach from the Harbour
// Gate.
constexpr int kLibraryOrga = 7;

// Every page of the three areas.
const std::vector<int> kAreaPages = {FunctionWitnessEntranceGuard, FunctionAttendancePreview,
                                     FunctionAttendanceStatistics, FunctionAttendanceConfig,
                                     FunctionVideoWall,           FunctionAccessControlLive,
                                     FunctionAccessControlSearch, FunctionAccessControlConfig};

// Sends one typed request on a signed-in session and returns its code, 0 for success. The answer
// is written into resp, which the list cases then count.
int call(int handle, const TelvarRequestMessage &req, TelvarResponseMessage &resp)
{
    return DAX_SendReqAndRecvResp(handle, req, resp);
}

// A request of one of the areas as a user of another organisation sends it.
enum class Ask {
    ListPasswords,
    DeletePassword,
    MapPassword,
    ReadPasswordDoors,
    ListPeriods,
    ChangePeriod,
    DeletePeriod,
    ListPolicies,
    ChangePolicy,
    ListAttendanceGroups,
    ListHolidays,
    RenameAttendanceGroup,
    DeleteAttendanceGroup,
    DeleteHoliday,
    ChangeTimeRule,
    ResizeWall,
};

} // namespace

// Lets Ask be a column of the table: Qt Test stores and fetches the values of a row by meta type.
Q_DECLARE_METATYPE(Ask)

class tst_SimOrgScope : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void pageRightsOfTheAuditor_data();
    void pageRightsOfTheAuditor();
    void anotherOrganisationsRecordsAreOutOfReach_data();
    void anotherOrganisationsRecordsAreOutOfReach();
    void everyOpOfTheAreasLeavesOtherOrganisationsAlone();
    // Has to stay behind the two walks above. Qt Test runs the slots in the order of their
    // declaration on one simulator, and this one gives the Harbour Gate two passwords, while the
    // row that lists passwords expects none there.
    void passwordsAreMaskedAndKeptPerOrganisation();
    void passwordAddsAreBoundedPerMinute();
    void uploadTasksAreBoundedAndTheNewestWins();
    void doorRecordsReachOnlyTheirPages_data();
    void doorRecordsReachOnlyTheirPages();
    void permissionGroupsNeedTheEditBitAndKeepUnreadMembers();
    void holidaysBarOnlyTheirOrganisationsDoors();
    // Leaves the Harbour Gate at its limit of periods, so a test that lists or adds periods there
    // has to come before it.
    void periodsAreCountedPerOrganisation();
    void periodsOfAnEarlierFolderKeepTheirContent();
    void accessRecordsNamePersonsOnlyToTheirLibraries();
    void groupSummariesListOnlyDoorsInSight();

private:
    int handleOf(const QString &user);
    int userIdOf(const QString &user);
    // The door channels of a demo device by its name.
    std::vector<std::string> doorsOf(const char *deviceName);
    // The rows of a collection as stored, to compare before and after.
    template<class T>
    QByteArray rowsOf(const QString &collection);
    QByteArray areaRows();

    std::unique_ptr<SimFixture> m_fixture;
    // Handles of the users signed in so far, by user name, so that each user signs in through the
    // SDK once and the tests share the session.
    QHash<QString, int> m_handles;
};

void tst_SimOrgScope::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // A user of the Harbour Gate with every page of the areas and no
    // library right; one of the Library with the door settings page.
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "gate", kHarbourGate, kAreaPages, {}), 0);
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "librarian", kLibraryOrga, {FunctionAccessControlConfig}, {}), 0);
}

void tst_SimOrgScope::cleanupTestCase()
{
    m_fixture.reset();
}

// Signs a user in at the first call and gives the same handle after that. Whatever login returns
// is kept, so a user must have been added before the first call with its name.
int tst_SimOrgScope::handleOf(const QString &user)
{
    if (!m_handles.contains(user)) {
        // These two come with the seed, so no password is passed for them. The other users are
        // made by the simhardening helpers, which give them kOneChannelPassword.
        const bool demo = user == QLatin1String("admin") || user == QLatin1String("auditor");
        m_handles.insert(user, m_fixture->login(user, demo ? QString() : QString::fromLatin1(simhardening::kOneChannelPassword)));
    }
    return m_handles.value(user);
}

// Gives the id stored for a user name, or 0 if there is no such user. The row is read inside
// runStore and just the number leaves it, so no pointer into the table is held afterwards.
int tst_SimOrgScope::userIdOf(const QString &user)
{
    int id = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarUser *u = store.table<TelvarUser>(simcollection::kUser).findFirst(
                    [&](const TelvarUser &x) { return QString::fromStdString(x.get_user_name()) == user; }))
            id = u->get_id();
    });
    return id;
}

// Looks the device up by name and collects the uid of each channel that carries its id, in the
// order of the table. An unknown name gives an empty list, so a caller that takes front() or
// back() relies on the demo holding that controller with at least one door.
std::vector<std::string> tst_SimOrgScope::doorsOf(const char *deviceName)
{
    std::vector<std::string> out;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &x) { return x.get_device_name() == deviceName; });
        store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
            if (d && c.get_device_id() == d->get_id())
                out.push_back(c.get_channel_uid());
        });
    });
    return out;
}

// Joins the CBOR of all rows into one byte string. Two snapshots are equal only if the same rows
// stand in the same order with the same content, so an added, removed or edited row shows as a
// difference. T must be the type the collection is stored with.
template<class T>
QByteArray tst_SimOrgScope::rowsOf(const QString &collection)
{
    QByteArray out;
    m_fixture->sim().runStore([&](SimStore &store) {
        for (const T &row : store.table<T>(collection).all())
            out += row.toCbor();
    });
    return out;
}

// Snapshot of the passwords, periods, policies, attendance groups, holidays and time rules. The
// rows of the video wall and the permission groups are not part of it; tests that touch the wall
// compare its two collections besides.
QByteArray tst_SimOrgScope::areaRows()
{
    return rowsOf<SimOpenDoorPassword>(simcollection::kAccessPassword)
            + rowsOf<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime)
            + rowsOf<SimInOutPolicy>(simcollection::kAccessPolicy)
            + rowsOf<TelvarAttendanceGroup>(QStringLiteral("attendance_group"))
            + rowsOf<TelvarAttendanceHoliday>(QStringLiteral("attendance_holiday"))
            + rowsOf<TelvarAttendanceTime>(QStringLiteral("attendance_time"));
}

// The auditor may open none of the access and attendance settings pages: each
// request is refused before its body counts; the reads of page 40 answer.
void tst_SimOrgScope::pageRightsOfTheAuditor_data()
{
    // The name of the request's message type. It is sent as a raw frame, so a row needs neither a
    // typed message nor a body of its own.
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("expected");
    const int noRight = TelvarError::NoRight;
    QTest::newRow("read door settings") << QByteArray("TelvarGetAccessControlConfigsRequestMessage") << noRight;
    QTest::newRow("write door settings") << QByteArray("TelvarSetAccessControlConfigsRequestMessage") << noRight;
    QTest::newRow("read controller clocks") << QByteArray("TelvarGetAccessControlTimeRequestMessage") << noRight;
    QTest::newRow("set controller clocks") << QByteArray("TelvarSetAccessControlTimeRequestMessage") << noRight;
    QTest::newRow("read the doors' upload state") << QByteArray("TelvarGetAccessControlUploadStateRequestMessage")
                                                  << noRight;
    QTest::newRow("upload to controllers") << QByteArray("TelvarSetAccessControlUploadDataRequestMessage") << noRight;
    QTest::newRow("stop an upload") << QByteArray("TelvarSetAccessControlUploadUpdateTaskRequestMessage") << noRight;
    QTest::newRow("read open-door periods") << QByteArray("TelvarGetAccessControlOpenDoorTimeRequestMessage") << noRight;
    QTest::newRow("add an open-door period") << QByteArray("TelvarAddAccessControlOpenDoorTimeRequestMessage") << noRight;
    QTest::newRow("set an open-door period") << QByteArray("TelvarSetAccessControlOpenDoorTimeRequestMessage") << noRight;
    QTest::newRow("delete open-door periods") << QByteArray("TelvarDelAccessControlOpenDoorTimeRequestMessage") << noRight;
    QTest::newRow("read in/out policies") << QByteArray("TelvarGetAccessControlAuthenticationStrategyRequestMessage") << noRight;
    QTest::newRow("add an in/out policy") << QByteArray("TelvarAddAccessControlAuthenticationStrategyRequestMessage") << noRight;
    QTest::newRow("set an in/out policy") << QByteArray("TelvarSetAccessControlAuthenticationStrategyRequestMessage") << noRight;
    QTest::newRow("delete in/out policies") << QByteArray("TelvarDelAccessControlAuthenticationStrategyRequestMessage") << noRight;
    QTest::newRow("read open-door passwords") << QByteArray("TelvarGetAccessControlOpenDoorPasswordRequestMessage") << noRight;
    QTest::newRow("add an open-door password") << QByteArray("TelvarAddAccessControlOpenDoorPasswordRequestMessage") << noRight;
    QTest::newRow("delete open-door passwords") << QByteArray("TelvarDelAccessControlOpenDoorPasswordRequestMessage") << noRight;
    QTest::newRow("read a password's doors") << QByteArray("TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage") << noRight;
    QTest::newRow("set passwords' doors") << QByteArray("TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage") << noRight;
    QTest::newRow("read a controller's passwords") << QByteArray("TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage") << noRight;
    QTest::newRow("add a time rule") << QByteArray("TelvarAddAttendanceTimeRuleRequestMessage") << noRight;
    QTest::newRow("set a time rule") << QByteArray("TelvarSetAttendanceTimeRuleRequestMessage") << noRight;
    QTest::newRow("delete time rules") << QByteArray("TelvarDelAttendanceTimeRuleRequestMessage") << noRight;
    // The auditor may open page 40, so reading the rules answers while adding, setting and
    // deleting them is refused in the rows above.
    QTest::newRow("read time rules, page 40") << QByteArray("TelvarGetAttendanceTimeRuleRequestMessage") << 0;
    QTest::newRow("read app push rules") << QByteArray("TelvarGetAttendancePushRulesRequestMessage") << noRight;
    QTest::newRow("add an app push rule") << QByteArray("TelvarAddAttendancePushRulesRequestMessage") << noRight;
    QTest::newRow("set an app push rule") << QByteArray("TelvarSetAttendancePushRulesRequestMessage") << noRight;
    QTest::newRow("delete app push rules") << QByteArray("TelvarDelAttendancePushRulesRequestMessage") << noRight;
    QTest::newRow("read mail push rules") << QByteArray("TelvarGetAttendanceMailRulesRequestMessage") << noRight;
    QTest::newRow("add a mail push rule") << QByteArray("TelvarAddAttendanceMailRulesRequestMessage") << noRight;
    QTest::newRow("set a mail push rule") << QByteArray("TelvarSetAttendanceMailRulesRequestMessage") << noRight;
    QTest::newRow("delete mail push rules") << QByteArray("TelvarDelAttendanceMailRulesRequestMessage") << noRight;
    QTest::newRow("read attendance points, page 40") << QByteArray("TelvarGetAttendanceMapDeviceStrategyRequestMessage") << 0;
    QTest::newRow("add an attendance point") << QByteArray("TelvarAddAttendanceMapDeviceStrategyRequestMessage") << noRight;
    QTest::newRow("set an attendance point") << QByteArray("TelvarSetAttendanceMapDeviceStrategyRequestMessage") << noRight;
    QTest::newRow("delete attendance points") << QByteArray("TelvarDelAttendanceMapDeviceStrategyRequestMessage") << noRight;
    QTest::newRow("add an attendance group") << QByteArray("TelvarAddAttendanceGroupRequestMessage") << noRight;
    QTest::newRow("rename an attendance group") << QByteArray("TelvarSetAttendanceGroupRequestMessage") << noRight;
    QTest::newRow("delete attendance groups") << QByteArray("TelvarDelAttendanceGroupRequestMessage") << noRight;
    QTest::newRow("set a group's members") << QByteArray("TelvarSetAttendanceArchiveRequestMessage") << noRight;
    QTest::newRow("add a holiday") << QByteArray("TelvarAddAttendanceHolidaysRequestMessage") << noRight;
    QTest::newRow("set a holiday") << QByteArray("TelvarSetAttendanceHolidaysRequestMessage") << noRight;
    QTest::newRow("delete holidays") << QByteArray("TelvarDelAttendanceHolidaysRequestMessage") << noRight;
}

// Signs the auditor in on a raw connection for each row and sends the named request with an empty
// body. As the body names no record, a refusal can rest on the page right alone.
void tst_SimOrgScope::pageRightsOfTheAuditor()
{
    QFETCH(QByteArray, op);
    QFETCH(int, expected);
    auto s = simhardening::signedInRaw(*m_fixture, QStringLiteral("auditor"));
    QVERIFY(s);
    const QByteArray before = areaRows();
    // The byte a0 is an empty map in CBOR, the smallest valid body. The length is given so that
    // exactly this one byte is taken.
    const auto env = simhardening::answerOn(*s, simhardening::requestFrame(op, QByteArray("\xa0", 1)));
    QCOMPARE(env.code, expected);
    // Holds for the rows that answer 0 as well, since those are reads.
    QCOMPARE(areaRows(), before);
}

// The walker of the rule: a user of the Harbour Gate holding every page of
// the areas asks for the Library's and the platform's records. Lists leave
// them out; every change and delete is refused and changes nothing.
void tst_SimOrgScope::anotherOrganisationsRecordsAreOutOfReach_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<int>("expected");
    // The number of entries a list request must return, or -1 for a request without a list. A list
    // is not refused: it answers 0 and leaves foreign records out, so the Harbour Gate, which has
    // none of its own yet, gets 0 entries.
    QTest::addColumn<int>("listed");
    const int noRight = TelvarError::NoRight;
    QTest::newRow("list the open-door passwords") << Ask::ListPasswords << 0 << 0;
    QTest::newRow("delete the Library's password") << Ask::DeletePassword << noRight << -1;
    QTest::newRow("map the Library's password to a door") << Ask::MapPassword << noRight << -1;
    QTest::newRow("read the Library's password's doors") << Ask::ReadPasswordDoors << noRight << -1;
    QTest::newRow("list the open-door periods") << Ask::ListPeriods << 0 << 0;
    // The quoted names belong to the ids the switch below sends: "Office hours" is period 2 and
    // "Night shift" period 3, "Office" is attendance group 2 and "Workshop shifts" group 3. If the
    // seed numbers them otherwise, the cases aim at other records.
    QTest::newRow("rewrite \"Office hours\"") << Ask::ChangePeriod << noRight << -1;
    QTest::newRow("delete \"Night shift\"") << Ask::DeletePeriod << noRight << -1;
    QTest::newRow("list the in/out policies") << Ask::ListPolicies << 0 << 0;
    QTest::newRow("rewrite the Library's policy") << Ask::ChangePolicy << noRight << -1;
    QTest::newRow("list the attendance groups") << Ask::ListAttendanceGroups << 0 << 0;
    QTest::newRow("list the holidays") << Ask::ListHolidays << 0 << 0;
    QTest::newRow("rename \"Office\"") << Ask::RenameAttendanceGroup << noRight << -1;
    QTest::newRow("delete \"Workshop shifts\"") << Ask::DeleteAttendanceGroup << noRight << -1;
    QTest::newRow("delete a holiday") << Ask::DeleteHoliday << noRight << -1;
    QTest::newRow("move the default time rule") << Ask::ChangeTimeRule << noRight << -1;
    QTest::newRow("resize the video wall") << Ask::ResizeWall << noRight << -1;
}

// Each case builds one request, stores its code and, for a list, the number of entries. The checks
// follow once after the switch, so each kind of request is held to the same rule: the expected
// code and not one stored row changed.
void tst_SimOrgScope::anotherOrganisationsRecordsAreOutOfReach()
{
    QFETCH(Ask, ask);
    QFETCH(int, expected);
    QFETCH(int, listed);
    // This user holds every page of kAreaPages, so a refusal below cannot come from a missing page
    // right. What is left is whose record the request names.
    const int gate = handleOf(QStringLiteral("gate"));
    QVERIFY(gate > 0);
    const std::vector<std::string> libraryDoors = doorsOf("Library Door Controller");
    const QByteArray before = areaRows();
    // The wall and its screens are compared apart, because areaRows does not cover them.
    const QByteArray wallBefore = rowsOf<SimTvwall>(simcollection::kTvwall) + rowsOf<SimTvwallScreen>(simcollection::kTvwallScreen);
    // Neither value can pass for the expected 0 of a list row, should a case fail to set it.
    int code = -1;
    int count = -1;
    switch (ask) {
    case Ask::ListPasswords: {
        TelvarGetAccessControlOpenDoorPasswordRequestMessage req;
        TelvarGetAccessControlOpenDoorPasswordResponseMessage resp;
        code = call(gate, req, resp);
        count = int(resp.get_passwordList().size());
        break;
    }
    case Ask::DeletePassword: {
        TelvarDelAccessControlOpenDoorPasswordRequestMessage req;
        ST_MSGACOpenDoorPassword p;
        // Password 1 is the Library's. Its id is all the request gives.
        p.id = 1;
        req.setOpenDoorPasswordList({p});
        TelvarDelAccessControlOpenDoorPasswordResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::MapPassword: {
        TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage req;
        ST_MSGACOpenDoorPasswordIDByChnUID entry;
        // Names the Library's password and no door, so the question is just whether this user may
        // touch the password.
        entry.passwordId = 1;
        req.setDoorPasswordMapDevList({entry});
        TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::ReadPasswordDoors: {
        TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage req;
        req.setPasswordId(1);
        TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::ListPeriods: {
        TelvarGetAccessControlOpenDoorTimeRequestMessage req;
        TelvarGetAccessControlOpenDoorTimeResponseMessage resp;
        code = call(gate, req, resp);
        count = int(resp.get_openDoorTimeList().size());
        break;
    }
    case Ask::ChangePeriod: {
        TelvarSetAccessControlOpenDoorTimeRequestMessage req;
        ST_MSGACOpenDoorTime p;
        p.id = 2;
        // A name the period does not have, so a rewrite that went through would show in areaRows.
        p.name = "Gate hours";
        req.setACOpenDoorTime(p);
        TelvarSetAccessControlOpenDoorTimeResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::DeletePeriod: {
        TelvarDelAccessControlOpenDoorTimeRequestMessage req;
        req.setVecOpenTimeIDList({3});
        TelvarDelAccessControlOpenDoorTimeResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::ListPolicies: {
        TelvarGetAccessControlAuthenticationStrategyRequestMessage req;
        TelvarGetAccessControlAuthenticationStrategyResponseMessage resp;
        code = call(gate, req, resp);
        count = int(resp.get_strategyList().size());
        break;
    }
    case Ask::ChangePolicy: {
        TelvarSetAccessControlAuthenticationStrategyRequestMessage req;
        ST_MSGDoorAuthStrategy p;
        p.strategyId = 1;
        p.name = "Gate doors";
        p.deviceType = 124;
        p.authType = 1;
        // Both the policy and this door are the Library's. Taking the last door relies on the
        // controller having at least one.
        p.doorList = {libraryDoors.back()};
        req.setStrategy(p);
        TelvarSetAccessControlAuthenticationStrategyResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::ListAttendanceGroups: {
        TelvarGetAttendanceGroupRequestMessage req;
        TelvarGetAttendanceGroupResponseMessage resp;
        code = call(gate, req, resp);
        count = int(resp.get_groups().size());
        break;
    }
    case Ask::ListHolidays: {
        TelvarGetAttendanceHolidaysRequestMessage req;
        TelvarGetAttendanceHolidaysResponseMessage resp;
        code = call(gate, req, resp);
        count = int(resp.get_holidays().size());
        break;
    }
    case Ask::RenameAttendanceGroup: {
        TelvarSetAttendanceGroupRequestMessage req;
        TelvarAttendanceGroup g;
        g.set_id(2);
        g.set_attendance_group_name("Gate office");
        req.set_group(g);
        TelvarSetAttendanceGroupResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::DeleteAttendanceGroup: {
        TelvarDelAttendanceGroupRequestMessage req;
        req.list_id = {3};
        TelvarDelAttendanceGroupResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::DeleteHoliday: {
        TelvarDelAttendanceHolidaysRequestMessage req;
        req.list_id = {1};
        TelvarDelAttendanceHolidaysResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::ChangeTimeRule: {
        TelvarSetAttendanceTimeRuleRequestMessage req;
        // Starts from the stored rule 1 and moves its clock-in time by 30, so the request is a
        // complete rule with one changed field. If it were accepted, the snapshot would differ in
        // that field.
        TelvarAttendanceTime rule;
        m_fixture->sim().runStore([&](SimStore &store) {
            if (const TelvarAttendanceTime *r = store.table<TelvarAttendanceTime>(QStringLiteral("attendance_time")).find(1))
                rule = *r;
        });
        // Makes sure the rule was found. Otherwise an empty rule would be sent, and its refusal
        // would prove nothing about the stored one.
        QCOMPARE(rule.get_id(), 1);
        rule.set_clock_in_time(rule.get_clock_in_time() + 30);
        req.set_time_rule(rule);
        TelvarSetAttendanceTimeRuleResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    case Ask::ResizeWall: {
        TelvarSetTvwallInfoRequestMessage req;
        TelvarTvwallInfo wall;
        // Asks for wall 1 to become one row by one column. An accepted resize would show in the
        // rows of the wall or of its screens.
        wall.set_p_wall_no(1);
        wall.set_wall_row(1);
        wall.set_wall_col(1);
        req.set_wall(wall);
        TelvarSetTvwallInfoResponseMessage resp;
        code = call(gate, req, resp);
        break;
    }
    }
    QCOMPARE(code, expected);
    // Rows with -1 have no list, and their count was never set.
    if (listed >= 0)
        QCOMPARE(count, listed);
    QCOMPARE(areaRows(), before);
    QCOMPARE(rowsOf<SimTvwall>(simcollection::kTvwall) + rowsOf<SimTvwallScreen>(simcollection::kTvwallScreen), wallBefore);
}

// Every request of the three areas (those of their pages), sent by the
// Harbour Gate's user with an empty body and with the ids of the demo's
// records (1 to 3) wherever a request names ids: none changes a record of
// another organisation.
void tst_SimOrgScope::everyOpOfTheAreasLeavesOtherOrganisationsAlone()
{
    // Taken from the simulator's own table of handlers and not from a list kept here, so a request
    // added later to one of these pages is tested without a change to this file.
    std::vector<QByteArray> ops;
    m_fixture->sim().run([&](SimServer &server) {
        const auto &entries = server.handlers().entries();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const auto &pages = it.value().right.pages;
            // One page in common is enough: a request that also serves pages outside the areas is
            // still included.
            if (std::any_of(pages.begin(), pages.end(), [](int page) {
                    return std::find(kAreaPages.begin(), kAreaPages.end(), page) != kAreaPages.end();
                }))
                ops.push_back(it.key());
        }
    });
    // Fixes the order of sending, whatever order the table is walked in, so a failure that depends
    // on earlier requests comes back in the next run.
    std::sort(ops.begin(), ops.end());
    // With an empty or much shorter list the loop below would pass without having tested much.
    QVERIFY(ops.size() >= 90);
    auto s = simhardening::connectRaw(m_fixture->port());
    QVERIFY(s);
    // One raw session serves all requests. It signs in apart from handleOf, because the frames are
    // built from message names and do not go through the SDK.
    QCOMPARE(simhardening::answerOn(*s, simhardening::frameOf(simhardening::loginOf(*m_fixture, QStringLiteral("gate"), QString::fromLatin1(simhardening::kOneChannelPassword)))).code, 0);
    // Bodies: none, and the usual id fields naming the demo's first records.
    QByteArray ids;
    {
        // Writes one map of six entries. The size announced by startMap must equal the number of
        // pairs that follow, hence std::size of the same array the loop walks.
        telvar::cbor::Writer w(ids);
        const char *const names[] = {"id", "list_id", "openTimeIdList", "strategyIdList", "groupIdList", "passwordId"};
        w.startMap(std::size(names));
        for (const char *name : names) {
            w.appendText(name, qstrlen(name));
            // Fields that hold several ids get the array 1, 2, 3, the others the number 1:
            // groupIdList becomes [1, 2, 3] and passwordId becomes 1. list_id is named on its own
            // because it does not end in "List".
            if (QByteArray(name).endsWith("List") || QByteArray(name) == "list_id") {
                w.startArray(3);
                for (int id = 1; id <= 3; ++id)
                    w.appendInt(id);
            } else {
                w.appendInt(1);
            }
        }
    }
    const QByteArray before = areaRows();
    const QByteArray wallBefore = rowsOf<SimTvwall>(simcollection::kTvwall) + rowsOf<SimTvwallScreen>(simcollection::kTvwallScreen);
    for (const QByteArray &op : ops) {
        for (const QByteArray &body : {QByteArray("\xa0", 1), ids}) {
            const auto env = simhardening::answerOn(*s, simhardening::requestFrame(op, body));
            // The code is not judged: a request may be refused or answer 0, as long as the rows
            // stay as they were. The name is passed along so that a failure tells which request it
            // was.
            QVERIFY2(env.kind != -1, op.constData());
        }
        // Compared after each request and not once at the end, so the failure names the request
        // that changed something.
        QVERIFY2(areaRows() == before, op.constData());
        QVERIFY2(rowsOf<SimTvwall>(simcollection::kTvwall) + rowsOf<SimTvwallScreen>(simcollection::kTvwallScreen) == wallBefore,
                 op.constData());
    }
}

// Every digit masked; the Library's user sees its three, not the Warehouse's;
// a clash is told within the organisation only.
void tst_SimOrgScope::passwordsAreMaskedAndKeptPerOrganisation()
{
    // The three passwords counted here are the demo's. The librarian's add below is refused and
    // leaves the number alone; passwordAddsAreBoundedPerMinute does store another one for the
    // Library, so it has to come later.
    const int librarian = handleOf(QStringLiteral("librarian"));
    TelvarGetAccessControlOpenDoorPasswordRequestMessage req;
    TelvarGetAccessControlOpenDoorPasswordResponseMessage resp;
    QCOMPARE(call(librarian, req, resp), 0);
    QCOMPARE(int(resp.get_passwordList().size()), 3);
    for (const ST_MSGACOpenDoorPassword &p : resp.get_passwordList())
        QVERIFY2(p.get_password().find_first_of("0123456789") == std::string::npos, p.get_password().c_str());
    // Adds a password and returns the code. On success the answer must show one star for each
    // digit and nothing else: "46802" comes back as five stars.
    const auto add = [&](int handle, const char *digits) {
        TelvarAddAccessControlOpenDoorPasswordRequestMessage a;
        a.setOpenDoorPassword(digits);
        TelvarAddAccessControlOpenDoorPasswordResponseMessage answer;
        const int code = call(handle, a, answer);
        // QCOMPARE contains a plain return, which does not fit a lambda that returns int, so it
        // sits in a small lambda of its own. A mismatch there still fails the test, but the code
        // is returned all the same.
        if (code == 0)
            [&] { QCOMPARE(answer.get_maskedPassword(), std::string(strlen(digits), '*')); }();
        return code;
    };
    // 2580 is already one of the Library's passwords in the demo, so the Library's own user is
    // told of the clash.
    QCOMPARE(add(librarian, "2580"), int(TelvarError::AccessPasswordTaken));
    // The Library's digits, added at the Harbour Gate: nothing tells them apart.
    QCOMPARE(add(handleOf(QStringLiteral("gate")), "2580"), 0);
    QCOMPARE(add(handleOf(QStringLiteral("gate")), "46802"), 0);
}

void tst_SimOrgScope::passwordAddsAreBoundedPerMinute()
{
    // A new user starts with no adds counted. The Harbour Gate's and the Library's users have
    // already added passwords in the test before.
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "guesser", kHarbourGate, {FunctionAccessControlConfig}, {}), 0);
    const int guesser = handleOf(QStringLiteral("guesser"));
    int busy = 0;
    int answered = 0;
    // Sends "12a" for even and "1111" for odd numbers. The first ten get an answer of some kind,
    // the last two are turned away as busy. The test counts on all twelve falling into the same
    // minute.
    for (int i = 0; i < 12; ++i) {
        TelvarAddAccessControlOpenDoorPasswordRequestMessage a;
        a.setOpenDoorPassword(i % 2 ? "1111" : "12a"); // refused or taken: counted all the same
        TelvarAddAccessControlOpenDoorPasswordResponseMessage answer;
        const int code = call(guesser, a, answer);
        (code == TelvarError::Busy ? busy : answered) += 1;
    }
    QCOMPARE(answered, 10);
    QCOMPARE(busy, 2);
    // Another user's adds are their own.
    TelvarAddAccessControlOpenDoorPasswordRequestMessage a;
    a.setOpenDoorPassword("97531");
    TelvarAddAccessControlOpenDoorPasswordResponseMessage answer;
    // The librarian has added once before and is far from the bound, so Busy here would mean that
    // users share one count.
    QCOMPARE(call(handleOf(QStringLiteral("librarian")), a, answer), 0);
}

// Four running tasks a user; the fifth is refused; a task naming a door and
// data type another runs takes its place, and a task left without items ends.
void tst_SimOrgScope::uploadTasksAreBoundedAndTheNewestWins()
{
    const int admin = handleOf(QStringLiteral("admin"));
    TelvarSimControlRequestMessage hold;
    // Set before the first upload starts. The limit counts running tasks, so the first four must
    // not finish while the test is still starting others.
    hold.action = "access_upload_pace";
    hold.value = 0;
    hold.count = 16;
    TelvarSimControlResponseMessage held;
    QCOMPARE(call(admin, hold, held), 0);
    // Five different doors are needed, and a door used twice would replace a task instead of
    // adding one. The doors of two controllers are therefore joined.
    std::vector<std::string> doors = doorsOf("Library Door Controller");
    const std::vector<std::string> more = doorsOf("Warehouse Door Controller");
    doors.insert(doors.end(), more.begin(), more.end());
    QVERIFY(doors.size() >= 5);
    // Made at the root, so that the doors of both the Library and the Warehouse are in sight. Only
    // the number of tasks can then stand in the way.
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "uploader", kRoot, {FunctionAccessControlConfig}, {}), 0);
    const int uploader = handleOf(QStringLiteral("uploader"));
    // Starts a task for one door and one data type. As the data type is the same each time, two
    // tasks meet exactly when they name the same door. The task pointer may be null where the id
    // is not needed.
    const auto start = [&](const std::string &door, int *task) {
        ST_MSGACUploadData d;
        d.uid = door;
        d.dataTypeList = {accessupload::Passwords};
        TelvarSetAccessControlUploadDataRequestMessage req;
        req.setVecACUploadDataList({d});
        req.setCmd("set_access_control_upload_data");
        TelvarSetAccessControlUploadDataResponseMessage resp;
        const int code = call(uploader, req, resp);
        if (task)
            *task = resp.get_taskId();
        return code;
    };
    std::vector<int> tasks(4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(start(doors[size_t(i)], &tasks[size_t(i)]), 0);
    // doors[0] to doors[3] are running, so a fifth task on a door of its own goes over the limit.
    QCOMPARE(start(doors[4], nullptr), int(TelvarError::Busy));
    int newest = 0;
    // Accepted although four tasks are running: it names the door and data type of tasks[0] and
    // takes over that task's single item. The refused doors[4] shows that it is the replacing that
    // makes room.
    QCOMPARE(start(doors[0], &newest), 0);
    int firstState = -1;
    int firstItem = -1;
    // Reads the first task straight from the store. The item's state stays -1 if the task is
    // missing or has no items, which tells such a case from a real state.
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const SimUploadTask *t = store.table<SimUploadTask>(simcollection::kAccessUploadTask).find(tasks[0])) {
            firstState = t->get_state();
            firstItem = t->items.empty() ? -1 : t->items.front().get_state();
        }
    });
    QCOMPARE(firstState, accessupload::kTaskEnded);
    // The replaced item stays in the old task and is marked failed. As it was the only one, the
    // task has nothing left to run and ends.
    QCOMPARE(firstItem, int(accessupload::Failed));
    // The simulator is shared, so a pace other than 0 is set again for the tests that follow.
    hold.value = 20;
    hold.count = 100;
    QCOMPARE(call(admin, hold, held), 0);
}

// A door's record, with the card, name and ID number of who passed, goes to
// the door live and search pages only; a terminal's punch, with the name
// and card, to the terminal and attendance live pages only; a face compared,
// with the person matched, to the pages that show comparisons.
void tst_SimOrgScope::doorRecordsReachOnlyTheirPages_data()
{
    // Which event the row sets off: 0 a door record, 1 a punch at a terminal, 2 a face comparison.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("page");
    // Whether a user who holds just this page must be sent the event.
    QTest::addColumn<bool>("told");
    QTest::newRow("door record, door live page") << 0 << int(FunctionAccessControlLive) << true;
    QTest::newRow("door record, door search page") << 0 << int(FunctionAccessControlSearch) << true;
    QTest::newRow("door record, live view only") << 0 << int(FunctionLiveView) << false;
    QTest::newRow("door record, log only") << 0 << int(FunctionLog) << false;
    QTest::newRow("punch, terminal page") << 1 << int(FunctionWitnessEntranceGuard) << true;
    QTest::newRow("punch, attendance live page") << 1 << int(FunctionAttendancePreview) << true;
    QTest::newRow("punch, live view only") << 1 << int(FunctionLiveView) << false;
    QTest::newRow("punch, log only") << 1 << int(FunctionLog) << false;
    QTest::newRow("comparison, integrated monitoring") << 2 << int(FunctionIntegratedMonitoring) << true;
    QTest::newRow("comparison, live view only") << 2 << int(FunctionLiveView) << false;
    QTest::newRow("comparison, log only") << 2 << int(FunctionLog) << false;
}

// Uses two users on raw connections. One holds nothing but the page in question, the other a page
// known to show the event. The second proves that the event went out; without it, silence on the
// first could just as well mean that nothing happened.
void tst_SimOrgScope::doorRecordsReachOnlyTheirPages()
{
    QFETCH(int, kind);
    QFETCH(int, page);
    QFETCH(bool, told);
    const bool punch = kind == 1;
    const bool compared = kind == 2;
    // Built from the kind and the page, which no two rows share together, so each row adds users
    // with names of their own to the shared simulator.
    const QByteArray name = QByteArray(compared ? "compared" : punch ? "punched" : "pushed") + QByteArray::number(page);
    const QByteArray witnessName = QByteArray("witness") + name;
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, name.constData(), kRoot, {page}, {}), 0);
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, witnessName.constData(), kRoot,
                            {compared ? FunctionFaceRecognition
                             : punch  ? FunctionWitnessEntranceGuard
                                      : FunctionAccessControlLive},
                            {}),
             0);
    auto s = simhardening::connectRaw(m_fixture->port());
    auto witness = simhardening::connectRaw(m_fixture->port());
    QVERIFY(s && witness);
    // Both sign in before the event is set off; a session opened afterwards would miss it.
    QCOMPARE(simhardening::answerOn(*s, simhardening::frameOf(simhardening::loginOf(*m_fixture, QString::fromLatin1(name), QString::fromLatin1(simhardening::kOneChannelPassword)))).code, 0);
    QCOMPARE(simhardening::answerOn(*witness, simhardening::frameOf(simhardening::loginOf(*m_fixture, QString::fromLatin1(witnessName),
                                                QString::fromLatin1(simhardening::kOneChannelPassword))))
                     .code,
             0);
    if (compared) {
        // Turns the live comparisons on. They go on by themselves, unlike the two single events
        // below, so the end of the test has to stop them.
        TelvarSimControlRequestMessage faces;
        faces.action = "live_compare";
        faces.value = 20;
        faces.count = 1;
        TelvarSimControlResponseMessage paced;
        QCOMPARE(call(handleOf(QStringLiteral("admin")), faces, paced), 0);
    } else if (punch) {
        int terminal = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            // Takes the first device of type 104 with state 1. If the demo has none, the id stays
            // 0 and the check below stops the row before a punch is sent.
            if (const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                        [](const TelvarDevice &x) { return x.get_device_type_id() == 104 && x.get_device_state() == 1; }))
                terminal = d->get_id();
        });
        QVERIFY(terminal > 0);
        TelvarSimTerminalPunchRequestMessage inject;
        inject.device_id = terminal;
        inject.inject = true;
        TelvarSimTerminalPunchResponseMessage injected;
        QCOMPARE(call(handleOf(QStringLiteral("admin")), inject, injected), 0);
    } else {
        TelvarSimControlRequestMessage inject;
        inject.action = "inject_access_event";
        // The control message has no fields of its own for a door event: target_op carries the uid
        // of the door and notify_op the text "card".
        inject.target_op = doorsOf("Library Door Controller").front();
        inject.notify_op = "card";
        TelvarSimControlResponseMessage injected;
        QCOMPARE(call(handleOf(QStringLiteral("admin")), inject, injected), 0);
    }
    // The name is looked for in the raw bytes, without decoding the frames. The three names do not
    // contain one another, so a punch cannot be taken for a comparison.
    const QByteArray op = compared ? "TelvarCompareNotifyMessage"
                          : punch  ? "TelvarEntranceGuardCompareNotifyMessage"
                                   : "TelvarAccessControlRealTimeMsgNotifyMessage";
    // The witness, who may open the page, is told first.
    QByteArray seen;
    // Each round waits up to 50 ms, adds what has arrived and looks again, for at most ten
    // seconds. The bytes are collected because a frame may come in pieces, and a name split
    // between two reads would be missed otherwise.
    QTRY_VERIFY_WITH_TIMEOUT((witness->waitForReadyRead(50), seen += witness->readAll(), seen.contains(op)), 10000);
    QByteArray got;
    if (told) {
        QTRY_VERIFY_WITH_TIMEOUT((s->waitForReadyRead(50), got += s->readAll(), got.contains(op)), 10000);
    } else {
        // The witness already has the event at this point, so a short wait is enough: had the
        // other session been told as well, its message would be under way.
        s->waitForReadyRead(500);
        got += s->readAll();
        QVERIFY(!got.contains(op));
    }
    if (compared) {
        TelvarSimControlRequestMessage faces;
        faces.action = "live_compare";
        // The value 0 stops the comparisons, which would otherwise keep sending notifications
        // during the later tests.
        faces.value = 0;
        TelvarSimControlResponseMessage stopped;
        QCOMPARE(call(handleOf(QStringLiteral("admin")), faces, stopped), 0);
    }
}

// A view-only library right puts nobody on a door; a rewrite by a user who
// cannot read a library keeps its members, and a delete of them is refused.
void tst_SimOrgScope::permissionGroupsNeedTheEditBitAndKeepUnreadMembers()
{
    int readOnly = 0;
    int editable = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        for (const TelvarArchiveGroup &g : store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).all()) {
            if (g.get_archive_group_type() != 1)
                continue;
            // The first library of type 1 becomes the one that may only be viewed, the second the
            // one that may be edited. Further ones are passed over.
            if (!readOnly)
                readOnly = g.get_id();
            else if (!editable)
                editable = g.get_id();
        }
    });
    QVERIFY(readOnly && editable);
    // The rights are bits: 8 alone lets the user view a library, and 12 is 8 + 4, which adds the
    // edit bit. The viewer therefore differs between the two libraries in that one bit.
    QCOMPARE(simhardening::addLibraryUser(*m_fixture, "viewer", kRoot, {FunctionAccessControlConfig},
                            {ST_MSGPersonGroupIDInfo(readOnly, 8), ST_MSGPersonGroupIDInfo(editable, 12)}),
             0);
    const int viewer = handleOf(QStringLiteral("viewer"));
    const int admin = handleOf(QStringLiteral("admin"));
    const std::vector<std::string> doors = doorsOf("Warehouse Door Controller");
    QVERIFY(!doors.empty());
    int period = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        // A group has to name a period, and any will do here, so the first stored one is taken.
        period = store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime).all().front().get_id();
    });
    // Builds a group that differs from the next only in its name and its libraries. Door, period
    // and validity stay the same, so a different answer comes from the libraries.
    const auto group = [&](const char *name, ACPersonGroupMap map) {
        ST_MSGACGroupInfo g;
        g.groupName = name;
        g.openDoorTimeId = period;
        g.validTime = accessgroup::kDefaultValidity;
        g.openDoorTimes = 0;
        g.banOpenDoor = 0;
        g.selectLowerLevel = 0;
        g.doorUidList = {doors.back()};
        g.personGroupMap = std::move(map);
        return g;
    };
    const auto add = [&](int handle, const ST_MSGACGroupInfo &g, int *id) {
        TelvarAddAccessControlGroupInfoRequestMessage req;
        req.setACGroupInfo(g);
        req.setCmd("add_access_control_group_info");
        TelvarAddAccessControlGroupInfoResponseMessage resp;
        const int code = call(handle, req, resp);
        if (id)
            *id = resp.groupId;
        return code;
    };
    // The viewer holds the settings page and may view this library. What is missing is the edit
    // bit, and that is enough for a refusal.
    QCOMPARE(add(viewer, group("Viewed", {{readOnly, {}}}), nullptr), int(TelvarError::NoRight));
    // The administrator's group of both libraries; the viewer rewrites it
    // with the library it may edit.
    QCOMPARE(simhardening::addLibraryUser(*m_fixture, "editor", kRoot, {FunctionAccessControlConfig},
                            {ST_MSGPersonGroupIDInfo(editable, 12)}),
             0);
    int id = 0;
    QCOMPARE(add(admin, group("Both libraries", {{readOnly, {}}, {editable, {}}}), &id), 0);
    // Counts the members of all groups together. The total covers all matching rows whatever the
    // page size, so a page of one row is enough to read it.
    const auto members = [&] {
        int n = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            SimRowQuery query;
            query.collection = QStringLiteral("access_group_member");
            query.pageSize = 1;
            n = store.queryPage(query).totalCount;
        });
        return n;
    };
    const int before = members();
    TelvarSetAccessControlGroupInfoRequestMessage set;
    // The editor leaves the first library out, because it holds no right on it and cannot know
    // that its members are in the group.
    ST_MSGACGroupInfo changed = group("Both libraries", {{editable, {}}});
    changed.groupId = id;
    set.setACGroupInfo(changed);
    set.setCmd("set_access_control_group_info");
    TelvarSetAccessControlGroupInfoResponseMessage setAnswer;
    QCOMPARE(call(handleOf(QStringLiteral("editor")), set, setAnswer), 0);
    // The same number as before means that the members of the unread library are still there. If
    // the rewrite took the request as the complete list, the count would drop.
    QCOMPARE(members(), before);
    TelvarDelAccessControlGroupInfoRequestMessage del;
    del.setVecGroupIDList({id});
    del.setCmd("del_access_control_group_info");
    TelvarDelAccessControlGroupInfoResponseMessage gone;
    // A delete would take the members of the library the editor cannot read along with the group,
    // so it is refused as a whole.
    QCOMPARE(call(handleOf(QStringLiteral("editor")), del, gone), int(TelvarError::NoRight));
    // The administrator can read both libraries, so the same request goes through. It also clears
    // the group away for the tests that follow.
    QCOMPARE(call(admin, del, gone), 0);
}

// A holiday bars door passes only when stored by a user who may open the
// door settings, and only at doors its organisation sees.
void tst_SimOrgScope::holidaysBarOnlyTheirOrganisationsDoors()
{
    // Three users separate the two conditions. This one lacks the door settings page and does not
    // see the Library, rootclerk sees the Library but lacks the page, and rootdoors has both, so
    // its holiday alone may bar the Library's doors.
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "gateclerk", kHarbourGate, {FunctionAttendanceConfig}, {}), 0);
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "rootclerk", kRoot, {FunctionAttendanceConfig}, {}), 0);
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "rootdoors", kRoot, {FunctionAttendanceConfig, FunctionAccessControlConfig}, {}),
             0);
    const QDate day(2031, 3, 4);
    // Asks the rule itself whether the Library's doors are barred on that day. No door event is
    // needed, and the answer follows the stored holidays at each call.
    const auto bars = [&] {
        bool out = false;
        m_fixture->sim().runStore([&](SimStore &store) { out = simDoorHolidays()->barsDoorsOf(store, day, kLibraryOrga); });
        return out;
    };
    // Shows that the day is free at first, so a bar found later must come from a holiday added
    // here.
    QVERIFY(!bars());
    // Stores a holiday over the whole of the day that bars() asks about. The id is written to the
    // caller in any case and is needed to delete the holiday again.
    const auto holiday = [&](const char *user, int *id) {
        TelvarAddAttendanceHolidaysRequestMessage req;
        TelvarAttendanceHoliday h;
        h.set_holiday_name("Closed");
        h.set_start_time("2031-03-04 00:00:00");
        h.set_end_time("2031-03-04 23:59:59");
        req.set_holiday(h);
        TelvarAddAttendanceHolidaysResponseMessage resp;
        const int code = call(handleOf(QString::fromLatin1(user)), req, resp);
        *id = resp.get_id();
        return code;
    };
    // Deletes a holiday as the named user and returns the code, so it serves both to clear up and
    // to test who may delete.
    const auto drop = [&](const char *user, int id) {
        TelvarDelAttendanceHolidaysRequestMessage req;
        req.list_id = {id};
        TelvarDelAttendanceHolidaysResponseMessage resp;
        return call(handleOf(QString::fromLatin1(user)), req, resp);
    };
    int id = 0;
    QCOMPARE(holiday("gateclerk", &id), 0);
    QVERIFY(!bars());
    QCOMPARE(drop("rootclerk", id), 0); // the root sees the Harbour Gate's
    QCOMPARE(holiday("rootclerk", &id), 0);
    // The holiday belongs to the root, which sees the Library, and still bars nothing, because its
    // author may not open the door settings.
    QVERIFY(!bars());
    // The Harbour Gate lies below the root and cannot delete the root's holiday, although the
    // reverse worked above.
    QCOMPARE(drop("gateclerk", id), int(TelvarError::NoRight));
    QCOMPARE(drop("rootclerk", id), 0);
    QCOMPARE(holiday("rootdoors", &id), 0);
    // The same holiday of the same organisation now bars the doors. The author's right to the door
    // settings is the only difference from rootclerk.
    QVERIFY(bars());
    QCOMPARE(drop("rootdoors", id), 0);
    // The bar goes with the holiday; nothing of it stays behind for later tests.
    QVERIFY(!bars());
}

// An organisation's 64 periods leave the others' room.
void tst_SimOrgScope::periodsAreCountedPerOrganisation()
{
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "filler", kHarbourGate, {FunctionAccessControlConfig}, {}), 0);
    // Adds a period that has nothing but a name, so a refusal comes from the name or from the
    // number of periods.
    const auto add = [&](const QString &user, const std::string &name) {
        TelvarAddAccessControlOpenDoorTimeRequestMessage req;
        ST_MSGACOpenDoorTime p;
        p.name = name;
        req.setACOpenDoorTime(p);
        TelvarAddAccessControlOpenDoorTimeResponseMessage resp;
        return call(handleOf(user), req, resp);
    };
    // The platform's names are free at the Harbour Gate.
    QCOMPARE(add(QStringLiteral("filler"), "Office hours"), 0);
    // Starts at 1 because "Office hours" already takes one place. With a limit of 64 the loop adds
    // 63 more and fills the organisation exactly, provided that it had no period before.
    for (int i = 1; i < accessrules::kMaxOpenDoorTimes; ++i)
        QCOMPARE(add(QStringLiteral("filler"), "Filled " + std::to_string(i)), 0);
    QCOMPARE(add(QStringLiteral("filler"), "One more"), int(TelvarError::AccessTooManyPeriods));
    // The administrator belongs to another organisation, so the full count of the Harbour Gate
    // must not touch this add.
    QCOMPARE(add(QStringLiteral("admin"), "The administrator's"), 0);
}

// A data folder of an earlier version holds each period as the bare record:
// at the start it is read again as the root's period with its name and
// segments, and then lists as it did.
void tst_SimOrgScope::periodsOfAnEarlierFolderKeepTheirContent()
{
    int id = 0;
    // The row is written and upgraded within one runStore call. The checks inside leave just this
    // lambda when they fail; Qt Test marks the test as failed all the same.
    m_fixture->sim().runStore([&](SimStore &store) {
        ST_MSGACOpenDoorTime bare;
        bare.name = "Kept from before";
        ST_MSGACDaySegment segment;
        segment.weekDay = 2;
        segment.startTime = "07-00";
        segment.endTime = "09-30";
        bare.segments.push_back(segment);
        // As an earlier version's row reads today: its fields unknown.
        SimOpenDoorPeriod earlier;
        // Reading succeeds although the bytes are those of the bare period: fields the row does
        // not know are kept aside and do not make it fail.
        QVERIFY(earlier.fromCbor(bare.toCbor()));
        // The name is not found where the row expects it. This shows that the upgrade has
        // something to do, and that the checks after it do not pass by themselves.
        QVERIFY(earlier.get_period().get_name().empty());
        id = store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime).insert(earlier);
        QVERIFY(id > 0);
        // Called directly in place of a restart, on a store that also holds periods in today's
        // form.
        simaccess::upgradeStoredPeriods(store);
        // Fetched anew by its id, because the upgrade works on the stored row and not on the local
        // copy.
        const SimOpenDoorPeriod *row = store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime).find(id);
        QVERIFY(row);
        QCOMPARE(row->get_period().get_name(), std::string("Kept from before"));
        QCOMPARE(row->get_period().get_segments().size(), size_t(1));
        QCOMPARE(row->get_period().get_segments().front().get_endTime(), std::string("09-30"));
        // The bare record names no organisation, so the row goes to the root, which has the id 1.
        QCOMPARE(row->get_organisation_id(), 1);
        // Nothing of the old form may be left over beside the fields it was moved into.
        QVERIFY(row->unknownFields().isEmpty());
    });
    TelvarGetAccessControlOpenDoorTimeRequestMessage req;
    TelvarGetAccessControlOpenDoorTimeResponseMessage resp;
    // The list over the network must show the period too, under the id it had in the store.
    QCOMPARE(call(handleOf(QStringLiteral("admin")), req, resp), 0);
    bool listed = false;
    for (const ST_MSGACOpenDoorTime &p : resp.get_openDoorTimeList())
        listed = listed || (p.get_id() == id && p.get_name() == "Kept from before");
    QVERIFY(listed);
}

// Access records of persons whose library the user holds no right on show
// neither name nor ID number, as attendance lists leave such persons out.
void tst_SimOrgScope::accessRecordsNamePersonsOnlyToTheirLibraries()
{
    // Made at the root, so the Library's doors and their records are in sight, but without a right
    // on any library. Only the persons' details may then be missing.
    QCOMPARE(simhardening::addGrantedUser(*m_fixture, "searcher", kRoot, {FunctionAccessControlSearch}, {}), 0);
    const std::vector<std::string> doors = doorsOf("Library Door Controller");
    // Runs the same search for any user, so the two results below differ by the user's rights
    // alone.
    const auto search = [&](const QString &user) {
        TelvarGetAccessControlRecordDetailRequestMessage req;
        ST_MSGACAccessControlRecordDetailReq q;
        // From twenty days ago until tomorrow, so that today's records are inside the range
        // whatever the hour.
        q.startTime = QDateTime::currentDateTime().addDays(-20).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        q.endTime = QDateTime::currentDateTime().addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        q.doorUids = doors;
        q.userId = userIdOf(user);
        req.queryInfo = q;
        req.page_size = 100;
        req.setCmd("get_access_control_record_detail");
        TelvarGetAccessControlRecordDetailResponseMessage resp;
        // Wrapped in a lambda because QCOMPARE returns nothing, while the search returns the
        // records. After a failure the list is still handed back and the test goes on, already
        // marked as failed.
        [&] { QCOMPARE(call(handleOf(user), req, resp), 0); }();
        return resp.recordList;
    };
    int named = 0;
    for (const ST_MSGACAccessControlRecordDetail &r : search(QStringLiteral("admin")))
        named += r.get_personId() > 0 && !r.get_personName().empty() ? 1 : 0;
    // Proves that the range holds records with a name. Without it, the empty names of the other
    // user could simply be the demo's data.
    QVERIFY(named > 0);
    int persons = 0;
    for (const ST_MSGACAccessControlRecordDetail &r : search(QStringLiteral("searcher"))) {
        // A record without a person has no name to hide, so it proves nothing and is not counted.
        if (r.get_personId() <= 0)
            continue;
        ++persons;
        QVERIFY(r.get_personName().empty());
        QVERIFY(r.get_idCardNumber().empty());
    }
    // At least one record must have a person, or the loop would have checked nothing. It also
    // shows that such records stay in the list with their person id, and lose just the name and
    // the ID number.
    QVERIFY(persons > 0);
}

// A group's summary names only the doors the user sees: the Library's user
// reads a group of a Library and a Warehouse door.
void tst_SimOrgScope::groupSummariesListOnlyDoorsInSight()
{
    // The doors of the two controllers are fetched apart, because the Warehouse's serve below as
    // the list of uids that must not appear.
    const std::vector<std::string> library = doorsOf("Library Door Controller");
    const std::vector<std::string> warehouse = doorsOf("Warehouse Door Controller");
    QVERIFY(!library.empty() && !warehouse.empty());
    int period = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        period = store.table<SimOpenDoorPeriod>(simcollection::kAccessOpenDoorTime).all().front().get_id();
    });
    ST_MSGACGroupInfo g;
    g.groupName = "Two sites";
    g.openDoorTimeId = period;
    g.validTime = accessgroup::kDefaultValidity;
    g.openDoorTimes = 0;
    g.banOpenDoor = 0;
    g.selectLowerLevel = 0;
    // One door from each site. The administrator sees both and can store the group, while the
    // librarian sees the first one only.
    g.doorUidList = {library.back(), warehouse.back()};
    TelvarAddAccessControlGroupInfoRequestMessage add;
    add.setACGroupInfo(g);
    add.setCmd("add_access_control_group_info");
    TelvarAddAccessControlGroupInfoResponseMessage added;
    QCOMPARE(call(handleOf(QStringLiteral("admin")), add, added), 0);
    TelvarGetAccessControlGroupSummaryRequestMessage req;
    // The request names its user besides the session it is sent on, and both are the librarian
    // here.
    req.setUserId(userIdOf(QStringLiteral("librarian")));
    req.setPageNum(1);
    req.setPageSize(100);
    req.setCmd("get_access_control_group_summary");
    TelvarGetAccessControlGroupSummaryResponseMessage resp;
    QCOMPARE(call(handleOf(QStringLiteral("librarian")), req, resp), 0);
    bool found = false;
    for (const ST_MSGACGroupSummary &s : resp.groupList) {
        // Checked for each group in the answer, not just for the new one: no Warehouse door may
        // appear anywhere.
        for (const std::string &uid : s.get_doorUidList())
            QVERIFY2(std::find(warehouse.begin(), warehouse.end(), uid) == warehouse.end(), uid.c_str());
        found = found || s.get_groupName() == "Two sites";
    }
    // The group must still be listed with the door that is in sight. Leaving it out completely
    // would pass the check in the loop, but hide a group that concerns the Library.
    QVERIFY(found);
}

// Runs the tests with a core application and an event loop, which the sockets need, but without a
// window system.
QTEST_GUILESS_MAIN(tst_SimOrgScope)
#include "tst_simorgscope.moc"
