// The simulator's permission groups against the real server: the bad input
// it refuses with nothing stored, doors held by one group only, what another
// user may not read or name, both permission queries following the stored
// groups and the persons of a library taken whole, and an upload of a group
// through the task engine.

#include "accesstestsupport.h"

#include "dm/accessgrouprecords.h"
#include "dm/accessrecords.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/accessgrouperrors.h"
#include "message/accessgroupmessages.h"
#include "message/accessmessages.h"
#include "message/aimessages.h"
#include "message/aisyncmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/grouprecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/user.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <set>

namespace {

// What a bad group names.
enum class Bad {
    // From here to NoDoor, each value but one spoils a single field of a group that would
    // otherwise be stored, and the group then goes through the normal add. DoorOfAnotherGroup
    // instead adds a held door beside the free one.
    DuplicateName,
    EmptyName,
    NameOver50Bytes,
    TimesOver20,
    TimesNegative,
    ValidityFormat,
    ValidityBefore2000,
    UnknownPeriod,
    DoorOfAnotherGroup,
    UnknownLibrary,
    PersonOfAnotherLibrary,
    NoDoor,
    // From here to SummaryOfAnotherUser the prepared group is left as it is or only given an
    // unknown id, and a request other than the add is sent.
    SetUnknownGroup,
    DeleteWithOneUnknown,
    UploadUnknownGroup,
    PageOver100,
    SummaryOfAnotherUser,
    // The group itself is left valid and goes through the normal add. Only the user sending it
    // makes it bad, so two data rows share this value.
    OutOfScopeDoor,
};

// The demo's first open-door period.
constexpr int kPeriod = 1;

} // namespace

// QtTest carries column values in a QVariant, so Bad needs this declaration before addColumn and
// QFETCH can use it. It has to stand outside the unnamed namespace because it specializes a Qt
// template.
Q_DECLARE_METATYPE(Bad)

class tst_SimAccessGroups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs initTestCase first, then the test slots in the order declared here, then
    // cleanupTestCase. They all share one server and store, so each test has to remove the groups
    // it adds or the next one finds fewer free doors.
    void initTestCase();
    void cleanupTestCase();

    void refusedRequests_data();
    void refusedRequests();
    void saveNameRulesInBytes_data();
    void saveNameRulesInBytes();
    void queriesFollowTheGroups();
    void personAddedToAWholeLibraryJoinsBothQueries();
    void uploadWritesTheDoorsCards();
    void uploadPutsAPanelsPersonsAndCountsTheCards();
    void aDoorsPersonsKeepToTheLibrariesTheUserReads();
    void demoControllersHoldTheCardsTheirGroupsGave();
    void aGroupsDoorsAndMembersGoWithIt();

private:
    // Logs a user in on first use and gives the same handle afterwards.
    int handleOf(const QString &user);
    ST_MSGACGroupInfo group(const std::string &name, std::vector<std::string> doors,
                            ACPersonGroupMap persons = {}) const;
    // Gives the new group's id, or the request's code when it was refused. Callers take a value
    // above zero as stored, so this depends on error codes not being positive.
    int add(const ST_MSGACGroupInfo &info, int saveMode = accessgroup::SaveOnly, int *taskId = nullptr,
            const QString &user = QStringLiteral("admin"));
    int groupCount();
    // May give fewer doors than asked for, and gives none when the request fails, so callers that
    // index the result depend on enough doors being free.
    std::vector<std::string> freeDoors(int count);
    std::vector<int> personsOf(int libraryId);
    // Gives the total the server reports, or the request's code on failure. The uids are added to
    // the set without clearing it, so a set used twice has to be cleared in between.
    int doorsOfPerson(int personId, std::set<std::string> *uids = nullptr);
    int personsOfDoor(const std::string &uid, std::set<int> *ids = nullptr);
    void removeGroups(const std::vector<int> &ids);
    // What the controller's storage says it holds, or the request's code.
    int cardsStored(const TelvarDevice &controller);

    // The running simulator. Tests send requests to it through the SDK and also reach its store
    // directly through sim().runStore.
    std::unique_ptr<SimFixture> m_fixture;
    QHash<QString, int> m_handles;
    // Devices and channels are read once at start and not changed afterwards, so pointers into
    // these vectors stay valid for a whole test.
    std::vector<TelvarDevice> m_devices;
    std::vector<TelvarChannel> m_channels;
    // Two different face libraries with at least three persons each, picked in initTestCase. Zero
    // means not found yet.
    int m_library = 0;
    int m_otherLibrary = 0;
};

void tst_SimAccessGroups::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(accesstest::rawDevicesAndChannels(handleOf(QStringLiteral("admin")), m_devices, m_channels));
    // Two face libraries with persons.
    std::map<int, int> counts;
    // Counts persons per archive group, taking only groups of type 1. A person whose group is not
    // in the store is left out.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (const TelvarArchiveGroup *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(
                        p.person.get_archive_group_id()))
                if (g->get_archive_group_type() == 1)
                    ++counts[g->get_id()];
        });
    });
    // The map runs in ascending id order, so the two lowest ids that qualify are taken. With
    // counts of 5 in library 1, 2 in library 4 and 3 in library 6, the picks are 1 and 6.
    for (const auto &c : counts) {
        // Three persons are the least that works: queriesFollowTheGroups grants two persons of the
        // second library and checks that the third gets nothing.
        if (c.second < 3)
            continue;
        if (!m_library)
            m_library = c.first;
        else if (!m_otherLibrary)
            m_otherLibrary = c.first;
    }
    QVERIFY(m_library > 0 && m_otherLibrary > 0);
    // queriesFollowTheGroups needs three free doors at once. A failure in initTestCase keeps the
    // test slots from running, so too small a demo shows up here and not as an index past the end
    // later.
    QVERIFY(freeDoors(3).size() == 3);
}

void tst_SimAccessGroups::cleanupTestCase()
{
    m_fixture.reset();
}

int tst_SimAccessGroups::handleOf(const QString &user)
{
    // The value login gave is kept as it is, so a user is logged in at most once in a run.
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

// Builds a group the server accepts, so a test can change one field and know which one caused the
// answer. The group id is not set here; tests that change a stored group set it themselves.
ST_MSGACGroupInfo tst_SimAccessGroups::group(const std::string &name, std::vector<std::string> doors,
                                             ACPersonGroupMap persons) const
{
    ST_MSGACGroupInfo info;
    info.groupName = name;
    info.openDoorTimeId = kPeriod;
    // Zero is inside the accepted range; the refused rows probe it from both sides with -1 and 21.
    info.openDoorTimes = 0;
    info.validTime = accessgroup::kDefaultValidity;
    info.banOpenDoor = 0;
    info.selectLowerLevel = 0;
    info.doorUidList = std::move(doors);
    info.personGroupMap = std::move(persons);
    return info;
}

// Sends the add request as the given user. With SaveAndUpload the server also starts an upload
// task, whose id comes back through taskId; the caller has to wait for that task itself.
int tst_SimAccessGroups::add(const ST_MSGACGroupInfo &info, int saveMode, int *taskId, const QString &user)
{
    TelvarAddAccessControlGroupInfoRequestMessage req;
    req.setACGroupInfo(info);
    req.setSaveMode(saveMode);
    req.setCmd("add_access_control_group_info");
    TelvarAddAccessControlGroupInfoResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(user), req, resp);
    if (taskId)
        *taskId = resp.get_taskId();
    return code == 0 ? resp.get_groupId() : code;
}

int tst_SimAccessGroups::groupCount()
{
    TelvarGetAccessControlGroupSummaryRequestMessage req;
    req.setPageNum(1);
    req.setPageSize(10);
    // The admin asks for its own summaries. Another user id is refused even for the admin, as the
    // row with user 2 shows.
    req.setUserId(1);
    req.setCmd("get_access_control_group_summary");
    TelvarGetAccessControlGroupSummaryResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp) != 0)
        return -1;
    // The total covers all groups and not just the page of ten, so the small page does not limit
    // the count.
    return resp.get_total_count();
}

// Access doors no group holds yet.
std::vector<std::string> tst_SimAccessGroups::freeDoors(int count)
{
    // Collects the doors of all listed groups, then walks the channels and keeps those not in the
    // set. Nothing is reserved: two calls without an add between them give the same doors.
    std::set<std::string> held;
    TelvarGetAccessControlGroupSummaryRequestMessage req;
    req.setPageNum(1);
    // The largest page the server takes, since 101 is refused. The result is right as long as all
    // groups fit in this one page.
    req.setPageSize(100);
    req.setUserId(1);
    req.setCmd("get_access_control_group_summary");
    TelvarGetAccessControlGroupSummaryResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp) != 0)
        return {};
    for (const ST_MSGACGroupSummary &s : resp.get_groupList())
        held.insert(s.get_doorUidList().begin(), s.get_doorUidList().end());
    std::vector<std::string> out;
    // Channels are taken in their stored order, so the result is repeatable and a smaller count
    // gives the first doors of a larger one. A count above the number of free doors gives them
    // all.
    for (const TelvarChannel &c : m_channels) {
        for (const TelvarDevice &d : m_devices) {
            // Controller doors only: a face panel is its first channel alone.
            if (d.get_id() == c.get_device_id() && d.get_device_type_id() == 124 && !held.count(c.get_channel_uid())
                && int(out.size()) < count)
                out.push_back(c.get_channel_uid());
        }
    }
    return out;
}

// Reads the store directly instead of asking the server, so the tests have an expected value that
// does not depend on the queries they check.
std::vector<int> tst_SimAccessGroups::personsOf(int libraryId)
{
    std::vector<int> ids;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_archive_group_id() == libraryId)
                ids.push_back(p.get_id());
        });
    });
    return ids;
}

// Asks for the doors of one person through the same query that can also list doors by group. Doors
// from the demo's own groups are included, so tests look for certain doors or compare with another
// person.
int tst_SimAccessGroups::doorsOfPerson(int personId, std::set<std::string> *uids)
{
    TelvarGetAccessControlDoorRequestMessage req;
    req.setArchiveId(personId);
    req.setPageNum(1);
    req.setPageSize(100);
    req.setCmd("get_access_control_door");
    TelvarGetAccessControlDoorResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
    if (code != 0)
        return code;
    // Only the first page of 100 doors reaches the set, while the returned total counts all of
    // them.
    if (uids)
        for (const ST_MSGACDoorPermission &d : resp.get_doorList())
            uids->insert(d.get_doorUid());
    return resp.get_total_count();
}

// The opposite view to doorsOfPerson: the persons one door lets in. On a door from freeDoors the
// total comes from the test's own group alone, so tests can compare it exactly.
int tst_SimAccessGroups::personsOfDoor(const std::string &uid, std::set<int> *ids)
{
    TelvarGetAccessControlArchiveRequestMessage req;
    req.setChannelUID(uid);
    req.setPageNum(1);
    req.setPageSize(100);
    req.setCmd("get_access_control_archive");
    TelvarGetAccessControlArchiveResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
    if (code != 0)
        return code;
    // The set gets the first 100 persons only, so comparing it with a whole library works for
    // libraries up to that size.
    if (ids)
        for (const ST_MSGACArchiveInfo &a : resp.get_archiveList())
            ids->insert(a.get_archiveId());
    return resp.get_total_count();
}

// Deletes the groups as admin in one request. A failing QCOMPARE returns from this helper only:
// the test is marked failed, but the caller goes on with its next line.
void tst_SimAccessGroups::removeGroups(const std::vector<int> &ids)
{
    TelvarDelAccessControlGroupInfoRequestMessage req;
    req.setVecGroupIDList(ids);
    req.setCmd("del_access_control_group_info");
    TelvarDelAccessControlGroupInfoResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp), 0);
}

void tst_SimAccessGroups::refusedRequests_data()
{
    QTest::addColumn<Bad>("bad");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("code");
    QTest::newRow("a name another group has") << Bad::DuplicateName << "admin" << TelvarError::AcGroupNameTaken;
    QTest::newRow("an empty name") << Bad::EmptyName << "admin" << TelvarError::AcGroupNameInvalid;
    // 17 characters of three bytes make 51 bytes, one over the limit, although 17 characters look
    // short.
    QTest::newRow("17 three-byte characters") << Bad::NameOver50Bytes << "admin" << TelvarError::AcGroupNameInvalid;
    QTest::newRow("21 openings") << Bad::TimesOver20 << "admin" << TelvarError::AcGroupTimesInvalid;
    QTest::newRow("-1 openings") << Bad::TimesNegative << "admin" << TelvarError::AcGroupTimesInvalid;
    QTest::newRow("a validity of another format") << Bad::ValidityFormat << "admin"
                                                   << TelvarError::AcGroupValidityInvalid;
    // The value is the last second before 2000, so the row tests the exact edge.
    QTest::newRow("a validity in 1999") << Bad::ValidityBefore2000 << "admin" << TelvarError::AcGroupValidityInvalid;
    QTest::newRow("an unknown period") << Bad::UnknownPeriod << "admin" << TelvarError::AcGroupPeriodUnknown;
    QTest::newRow("a door of another group") << Bad::DoorOfAnotherGroup << "admin" << TelvarError::AcGroupDoorTaken;
    QTest::newRow("an unknown library") << Bad::UnknownLibrary << "admin" << TelvarError::AcGroupPersonGroupInvalid;
    QTest::newRow("a person of another library") << Bad::PersonOfAnotherLibrary << "admin"
                                                  << TelvarError::AcGroupPersonInvalid;
    // The casts keep the streamed value an int, because QtTest checks its type against the
    // column's.
    QTest::newRow("no door") << Bad::NoDoor << "admin" << int(TelvarError::InvalidParam);
    QTest::newRow("a change of an unknown group") << Bad::SetUnknownGroup << "admin" << TelvarError::AcGroupUnknown;
    QTest::newRow("a delete with one unknown id") << Bad::DeleteWithOneUnknown << "admin"
                                                  << TelvarError::AcGroupUnknown;
    QTest::newRow("an upload of an unknown group") << Bad::UploadUnknownGroup << "admin"
                                                   << TelvarError::AcGroupUnknown;
    QTest::newRow("a page of 101") << Bad::PageOver100 << "admin" << int(TelvarError::InvalidParam);
    QTest::newRow("the summaries of another user") << Bad::SummaryOfAnotherUser << "admin"
                                                   << int(TelvarError::NoRight);
    // This row and the next send the same valid group and expect the same code for different
    // reasons: the guard does not see the door, and the auditor does not have the page.
    QTest::newRow("a door out of the user's sight") << Bad::OutOfScopeDoor << "guard" << int(TelvarError::NoRight);
    QTest::newRow("without the settings page") << Bad::OutOfScopeDoor << "auditor" << int(TelvarError::NoRight);
}

// Each row stores one good group, sends one bad request, then checks that the code is the expected
// one and that neither the group count nor the persons on the two doors changed.
void tst_SimAccessGroups::refusedRequests()
{
    QFETCH(Bad, bad);
    QFETCH(QString, user);
    QFETCH(int, code);
    const std::vector<std::string> doors = freeDoors(2);
    QCOMPARE(int(doors.size()), 2);
    // One stored group the bad requests run into.
    const int held = add(group("Held", {doors[0]}, {{m_library, {}}}));
    QVERIFY2(held > 0, qPrintable(QString::number(held)));
    // Counted after the held group is stored, so an accepted bad group or a lost held group would
    // both change the number.
    const int before = groupCount();
    // Uses the second, free door and a whole library, so nothing is wrong with it until the switch
    // below changes a field.
    ST_MSGACGroupInfo info = group("Refused", {doors[1]}, {{m_library, {}}});
    int answer = 0;
    const int handle = handleOf(user);
    switch (bad) {
    case Bad::DuplicateName: info.groupName = "Held"; break;
    case Bad::EmptyName: info.groupName.clear(); break;
    // toStdString writes UTF-8, where this character takes three bytes, so the name becomes 51
    // bytes long.
    case Bad::NameOver50Bytes: info.groupName = QString(17, QChar(0x95e8)).toStdString(); break;
    case Bad::TimesOver20: info.openDoorTimes = 21; break;
    case Bad::TimesNegative: info.openDoorTimes = -1; break;
    case Bad::ValidityFormat: info.validTime = "2030/01/01 00:00:00"; break;
    case Bad::ValidityBefore2000: info.validTime = "1999-12-31 23:59:59"; break;
    case Bad::UnknownPeriod: info.openDoorTimeId = 987654; break;
    // The list now holds one free door and one held door. The request has to fail as a whole, and
    // the check at the end makes sure the free door was not taken on the way.
    case Bad::DoorOfAnotherGroup: info.doorUidList.push_back(doors[0]); break;
    case Bad::UnknownLibrary: info.personGroupMap = {{987654, {}}}; break;
    // Names a person who exists but under a library the person is not in, so the pairing is what
    // gets refused.
    case Bad::PersonOfAnotherLibrary: info.personGroupMap = {{m_library, {personsOf(m_otherLibrary).front()}}}; break;
    case Bad::NoDoor: info.doorUidList.clear(); break;
    // The remaining values either send a different request below or are refused because of the
    // user.
    default: break;
    }
    if (bad == Bad::SetUnknownGroup) {
        TelvarSetAccessControlGroupInfoRequestMessage req;
        info.groupId = 987654;
        req.setACGroupInfo(info);
        req.setCmd("set_access_control_group_info");
        TelvarSetAccessControlGroupInfoResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    } else if (bad == Bad::DeleteWithOneUnknown) {
        TelvarDelAccessControlGroupInfoRequestMessage req;
        // The known id comes first, so a delete that worked through the list before checking it
        // would already have removed the held group. The checks at the end would show that.
        req.setVecGroupIDList({held, 987654});
        req.setCmd("del_access_control_group_info");
        TelvarDelAccessControlGroupInfoResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    } else if (bad == Bad::UploadUnknownGroup) {
        TelvarSetAccessControlGroupUploadDataRequestMessage req;
        req.setGroupIDList({held, 987654});
        req.setCmd("set_access_control_group_upload_data");
        TelvarSetAccessControlGroupUploadDataResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    } else if (bad == Bad::PageOver100 || bad == Bad::SummaryOfAnotherUser) {
        TelvarGetAccessControlGroupSummaryRequestMessage req;
        req.setPageNum(1);
        req.setPageSize(bad == Bad::PageOver100 ? 101 : 10);
        // The request is still sent with the admin's handle; only the user id in it belongs to
        // someone else.
        req.setUserId(bad == Bad::SummaryOfAnotherUser ? 2 : 1);
        req.setCmd("get_access_control_group_summary");
        TelvarGetAccessControlGroupSummaryResponseMessage resp;
        answer = DAX_SendReqAndRecvResp(handle, req, resp);
    } else {
        // The row's user sends the add, while the held group and the checks afterwards use the
        // admin. A user without rights therefore cannot make the checks fail.
        answer = add(info, accessgroup::SaveOnly, nullptr, user);
    }
    QCOMPARE(answer, code);
    QCOMPARE(groupCount(), before);
    // The held group is whole: its door and persons are still its own.
    QCOMPARE(personsOfDoor(doors[0]), int(personsOf(m_library).size()));
    // No persons here means that the refused group left nothing behind on its free door.
    QCOMPARE(personsOfDoor(doors[1]), 0);
    // The next row stores a group named Held again, which would be refused as a duplicate name if
    // this one stayed.
    removeGroups({held});
}

void tst_SimAccessGroups::saveNameRulesInBytes_data()
{
    // The rows sit on both sides of the 50-byte limit: 16 times 3 is 48 and passes, 50 passes, and
    // 51 is refused. Blanks count as characters, so a name of three blanks is not taken as empty.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stored");
    QTest::newRow("16 three-byte characters (48 bytes)") << QString(16, QChar(0x95e8)) << true;
    QTest::newRow("50 ASCII letters") << QString(50, QLatin1Char('a')) << true;
    QTest::newRow("51 ASCII letters") << QString(51, QLatin1Char('a')) << false;
    QTest::newRow("blanks only") << QStringLiteral("   ") << true;
}

void tst_SimAccessGroups::saveNameRulesInBytes()
{
    QFETCH(QString, name);
    QFETCH(bool, stored);
    // The group has a door but no persons, which the server accepts, so only the name decides the
    // outcome.
    const int id = add(group(name.toStdString(), freeDoors(1)));
    QCOMPARE(id > 0, stored);
    if (id > 0)
        removeGroups({id});
}

// Checks the permissions from both sides, by door and by person, after an add, after a change and
// after a delete.
void tst_SimAccessGroups::queriesFollowTheGroups()
{
    const std::vector<std::string> doors = freeDoors(3);
    const std::vector<int> whole = personsOf(m_library);
    const std::vector<int> other = personsOf(m_otherLibrary);
    // One library whole on two doors, two persons of another on the third.
    const int first = add(group("Whole library", {doors[0], doors[1]}, {{m_library, {}}}));
    const int second = add(group("Two persons", {doors[2]}, {{m_otherLibrary, {other[0], other[1]}}}));
    QVERIFY(first > 0 && second > 0);
    std::set<int> ids;
    QCOMPARE(personsOfDoor(doors[0], &ids), int(whole.size()));
    // The ids are compared as well as the total, because the right number of wrong persons would
    // pass the count alone.
    QCOMPARE(ids, std::set<int>(whole.begin(), whole.end()));
    ids.clear();
    QCOMPARE(personsOfDoor(doors[2], &ids), 2);
    QCOMPARE(ids, (std::set<int>{other[0], other[1]}));
    std::set<std::string> uids;
    // At least two, not exactly two, because the demo's own groups may already open doors to this
    // person.
    QVERIFY(doorsOfPerson(whole.front(), &uids) >= 2);
    QVERIFY(uids.count(doors[0]) && uids.count(doors[1]) && !uids.count(doors[2]));
    uids.clear();
    QVERIFY(doorsOfPerson(other[0], &uids) >= 1);
    QVERIFY(uids.count(doors[2]));
    uids.clear();
    // The third person is in the same library as the two chosen ones but was not named, so the
    // door must not appear. The total is not used, since other groups may give this person doors.
    doorsOfPerson(other[2], &uids);
    QVERIFY(!uids.count(doors[2]));

    // The door list by group, and the person list by name.
    TelvarGetAccessControlDoorRequestMessage byGroup;
    // No person is set here, so the answer lists the doors of the group, each with the group's
    // name.
    byGroup.setAccessControlGroupIDList({second});
    byGroup.setPageNum(1);
    byGroup.setPageSize(10);
    byGroup.setCmd("get_access_control_door");
    TelvarGetAccessControlDoorResponseMessage doorPage;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), byGroup, doorPage), 0);
    QCOMPARE(doorPage.get_total_count(), 1);
    QCOMPARE(doorPage.get_doorList().front().get_doorUid(), doors[2]);
    QCOMPARE(doorPage.get_doorList().front().get_groupName(), std::string("Two persons"));
    // A change moves the door: the first group gives up its second door.
    TelvarSetAccessControlGroupInfoRequestMessage change;
    // A change sends the whole group and not a difference: the door missing from the new list is
    // the one taken away.
    ST_MSGACGroupInfo changed = group("Whole library", {doors[0]}, {{m_library, {}}});
    changed.groupId = first;
    change.setACGroupInfo(changed);
    change.setCmd("set_access_control_group_info");
    TelvarSetAccessControlGroupInfoResponseMessage changeResp;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), change, changeResp), 0);
    QCOMPARE(personsOfDoor(doors[1]), 0);
    // Deleting both leaves no permissions behind.
    removeGroups({first, second});
    QCOMPARE(personsOfDoor(doors[0]), 0);
    uids.clear();
    doorsOfPerson(other[0], &uids);
    QVERIFY(!uids.count(doors[2]));
}

// Checks that a group naming a library without listing persons follows that library: a person
// added later is let in, and one removed is let out, without touching the group.
void tst_SimAccessGroups::personAddedToAWholeLibraryJoinsBothQueries()
{
    const std::vector<std::string> doors = freeDoors(1);
    const int id = add(group("Followers", doors, {{m_library, {}}}));
    QVERIFY(id > 0);
    const int before = personsOfDoor(doors[0]);
    QCOMPARE(before, int(personsOf(m_library).size()));
    // A person added through the face library's own request.
    const int admin = handleOf(QStringLiteral("admin"));
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("face.jpg"));
    // A small picture in one colour, saved as a real JPEG, gives the request a file that can be
    // uploaded.
    QImage image(64, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(local, "JPG"));
    TelvarAddPersonRequestMessage req;
    TelvarArchive person;
    person.name = "Newcomer";
    person.gender = 1;
    person.certificate_type = 1;
    person.certificate_no = "N7654321";
    person.archive_type_code = 2;
    person.archive_group_id = m_library;
    person.valid_time_begin = "1970-01-01 00:00:00";
    person.valid_time_end = "1970-01-01 00:00:00";
    req.setPerson(person);
    // The picture is uploaded first, because the person request carries what uploadFile returns
    // and not the picture itself.
    req.addPersonFace(KelvaneTest::uploadFile(admin, "faces", local));
    // The card is kept in the access part of the request, apart from the person's own fields. The
    // search by card below has to find it there.
    req.access.card_no = "77001";
    TelvarAddPersonResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, req, added), 0);
    std::set<int> ids;
    QCOMPARE(personsOfDoor(doors[0], &ids), before + 1);
    QVERIFY(ids.count(added.get_id()));
    // As many doors as a person of the library had before: the groups that
    // take it whole (the new one and the demo's).
    std::set<std::string> uids;
    // Comparing with another member avoids a fixed number, which would depend on how many demo
    // groups take this library whole.
    QCOMPARE(doorsOfPerson(added.get_id(), &uids), doorsOfPerson(personsOf(m_library).front()));
    QVERIFY(uids.count(doors[0]));
    // The person list finds the newcomer by card and by identity number.
    TelvarGetAccessControlArchiveRequestMessage byCard;
    byCard.setCardNo("77001");
    byCard.setPageNum(1);
    byCard.setPageSize(10);
    byCard.setCmd("get_access_control_archive");
    TelvarGetAccessControlArchiveResponseMessage found;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, byCard, found), 0);
    QCOMPARE(found.get_total_count(), 1);
    QCOMPARE(found.get_archiveList().front().get_archiveId(), added.get_id());
    byCard.setCardNo(std::string());
    byCard.setCertificateNo("N7654321");
    QCOMPARE(DAX_SendReqAndRecvResp(admin, byCard, found), 0);
    QCOMPARE(found.get_total_count(), 1);
    // Removed from the library, the person leaves both queries.
    TelvarDelPersonRequestMessage del;
    del.setListID({added.get_id()});
    TelvarDelPersonResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, del, deleted), 0);
    QCOMPARE(personsOfDoor(doors[0]), before);
    // A person who no longer exists is answered with NotFound, not with a total of zero.
    QCOMPARE(doorsOfPerson(added.get_id()), int(TelvarError::NotFound));
    removeGroups({id});
}

// Saves a group with an upload and waits for the task, then checks that neither door still waits
// for its permissions.
void tst_SimAccessGroups::uploadWritesTheDoorsCards()
{
    const std::vector<std::string> doors = freeDoors(2);
    int task = 0;
    const int id = add(group("Uploaded", doors, {{m_library, {}}}), accessgroup::SaveAndUpload, &task);
    QVERIFY(id > 0);
    QVERIFY(task > 0);
    // The add answers while the task may still be running, so the state is polled for up to 20
    // seconds. The lambda turns the store lookup into the single expression the macro evaluates
    // again on each try.
    QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // Stays false when the task is not in the store, so an unknown task id ends in a
                // timeout and not in a pass.
                bool ended = false;
                m_fixture->sim().runStore([&](SimStore &store) {
                    if (const SimUploadTask *t = store.table<SimUploadTask>(simcollection::kAccessUploadTask).find(task))
                        ended = t->get_state() == accessupload::kTaskEnded;
                });
                return ended;
            }(),
            20000);
    for (const std::string &uid : doors) {
        // All bits of -1 are set, so if the store call did not write the value, the check below
        // would fail and not pass by chance.
        int pending = -1;
        m_fixture->sim().runStore([&](SimStore &store) { pending = simaccess::pendingUploadOf(store, uid); });
        // The value is a set of flags and Permissions is the position of one bit. Only that bit
        // has to be clear; other kinds of upload may still be pending.
        QCOMPARE(pending & (1 << accessupload::Permissions), 0);
    }
    removeGroups({id});
}

// Asks the controller for its storage settings alone and returns the number of cards in use. A
// refused request returns its code, so a comparison with an expected count fails and prints that
// code.
int tst_SimAccessGroups::cardsStored(const TelvarDevice &controller)
{
    TelvarGetAccessControlConfigsRequestMessage req;
    req.setCmd("get_access_control_configs");
    req.setCMUID("1");
    req.setDeviceId(controller.get_id());
    req.setUid(controller.get_device_uid());
    req.setDevAttr(accessconfig::kTerminal);
    req.setConfigsTypeList({accessconfig::Storage});
    TelvarGetAccessControlConfigsResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), req, resp);
    return code ? code : resp.get_storageParam().get_cardUsedSize();
}

// The demo's groups were uploaded: the office controller holds the cards of
// the members of its doors' groups. A folder seeded when those uploads left
// nothing on the doors takes the cards once at start.
void tst_SimAccessGroups::demoControllersHoldTheCardsTheirGroupsGave()
{
    const auto office = std::find_if(m_devices.begin(), m_devices.end(), [](const TelvarDevice &d) {
        return d.get_device_name() == "Office Door Controller";
    });
    QVERIFY(office != m_devices.end());
    // The number from the untouched demo is the reference that the repaired store has to reach
    // again.
    const int held = cardsStored(*office);
    QVERIFY2(held > 0, qPrintable(QString::number(held)));

    int mended = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &cards = store.table<SimAcDoorCard>(simcollection::kAccessDoorCard);
        // The ids are collected first and removed in one call afterwards, so the table is not
        // changed while it is being walked.
        std::vector<int> ids;
        cards.forEach([&](const SimAcDoorCard &c) { ids.push_back(c.get_id()); });
        cards.removeAll(ids);
        // Resetting this entry lets holdUploadedDemoCards work again. The second removal below
        // leaves the entry alone, and the same call then returns 0.
        store.setMeta(QStringLiteral("access_uploaded_cards"), QStringLiteral(""));
    });
    QCOMPARE(cardsStored(*office), 0);
    m_fixture->sim().runStore([&](SimStore &store) { mended = simaccess::holdUploadedDemoCards(store); });
    QVERIFY(mended >= 2);
    // The count has to match the original exactly; cards put on too many or too few doors could
    // otherwise go unseen.
    QCOMPARE(cardsStored(*office), held);
    // Once: what is taken away later stays away.
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &cards = store.table<SimAcDoorCard>(simcollection::kAccessDoorCard);
        std::vector<int> ids;
        cards.forEach([&](const SimAcDoorCard &c) { ids.push_back(c.get_id()); });
        cards.removeAll(ids);
        mended = simaccess::holdUploadedDemoCards(store);
    });
    QCOMPARE(mended, 0);
    QCOMPARE(cardsStored(*office), 0);
    // Puts the demo's cards back, so tests that run after this one do not find empty controllers.
    m_fixture->sim().runStore([&](SimStore &store) {
        store.setMeta(QStringLiteral("access_uploaded_cards"), QStringLiteral(""));
        simaccess::holdUploadedDemoCards(store);
    });
}

// An upload leaves a face panel its group's persons in the panel's own
// person list, and a controller counts the cards its doors hold, each card
// once however many doors it opens.
void tst_SimAccessGroups::uploadPutsAPanelsPersonsAndCountsTheCards()
{
    const int admin = handleOf(QStringLiteral("admin"));
    // Reads the panel's list page by page and returns all person uids on it. A failed request
    // returns a set holding only the word failed, which can't be mistaken for an empty panel.
    const auto panelPersons = [&](const TelvarDevice &panel) {
        std::set<std::string> uids;
        TelvarGetFacePanelArchivesRequestMessage req;
        req.setCmd("get_face_panel_archives");
        ST_MsgChannelUidInfo info;
        info.device_id = panel.get_id();
        req.setDeviceInfo(info);
        req.page_size = 100;
        for (int page = 1;; ++page) {
            req.page_no = page;
            TelvarGetFacePanelArchivesResponseMessage resp;
            if (DAX_SendReqAndRecvResp(admin, req, resp) != 0)
                return std::set<std::string>{"failed"};
            for (const ST_MSGFacePanelArchive &p : resp.get_archives())
                uids.insert(p.get_person_uid());
            // Also ends the loop when the list is empty, because page 1 is already past a page
            // count of 0. With three pages, the loop ends after page 3 is read.
            if (page >= resp.get_page_count())
                return uids;
        }
    };
    // Every free door of a controller (those an earlier upload left cards
    // on among them; its other doors' groups were never uploaded).
    std::set<std::string> held;
    // A count far above the number of doors gives every free one.
    for (const std::string &uid : freeDoors(1000))
        held.insert(uid);
    std::vector<std::string> doors;
    const TelvarDevice *controller = nullptr;
    const TelvarDevice *panel = nullptr;
    for (const TelvarDevice &d : m_devices) {
        std::vector<std::string> free;
        for (const TelvarChannel &c : m_channels)
            if (c.get_device_id() == d.get_id() && held.count(c.get_channel_uid()))
                free.push_back(c.get_channel_uid());
        // Takes the first controller that is online and has at least two free doors. With a single
        // door, counting a card once and counting it once per door would give the same number.
        if (!controller && d.get_device_type_id() == 124 && d.get_device_state() == 1 && free.size() >= 2) {
            controller = &d;
            doors = free;
        }
    }
    // A face panel online and the demo group that holds it: uploading that
    // group puts its persons on the panel.
    std::map<std::string, int> groupOfDoor;
    {
        TelvarGetAccessControlGroupSummaryRequestMessage req;
        req.setPageNum(1);
        req.setPageSize(100);
        req.setUserId(1);
        req.setCmd("get_access_control_group_summary");
        TelvarGetAccessControlGroupSummaryResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(admin, req, resp), 0);
        for (const ST_MSGACGroupSummary &g : resp.get_groupList())
            for (const std::string &uid : g.get_doorUidList())
                groupOfDoor[uid] = g.get_groupId();
    }
    int panelGroup = 0;
    for (const TelvarDevice &d : m_devices) {
        // Once a panel is chosen, the remaining devices are skipped. Before that, only devices of
        // the two panel types that are online are considered.
        if (panel || (d.get_device_type_id() != 122 && d.get_device_type_id() != 123) || d.get_device_state() != 1)
            continue;
        for (const TelvarChannel &c : m_channels) {
            if (c.get_device_id() == d.get_id()) {
                // When no group holds the panel's first channel, this panel is passed over and the
                // search goes on with the next device.
                if (groupOfDoor.count(c.get_channel_uid())) {
                    panel = &d;
                    panelGroup = groupOfDoor[c.get_channel_uid()];
                }
                break; // a face panel is its first channel
            }
        }
    }
    QVERIFY(controller);
    QVERIFY(panel);
    TelvarGetAccessControlGroupInfoRequestMessage infoReq;
    infoReq.setVecGroupIDList({panelGroup});
    infoReq.setCmd("get_access_control_group_info");
    TelvarGetAccessControlGroupInfoResponseMessage infoResp;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, infoReq, infoResp), 0);
    QCOMPARE(int(infoResp.get_groupList().size()), 1);
    std::vector<int> granted;
    for (const auto &[library, chosen] : infoResp.get_groupList().front().get_personGroupMap()) {
        // An empty list stands for the whole library. A map of {5: {}, 8: {12}} therefore gives
        // every person of library 5 and person 12.
        const std::vector<int> all = chosen.empty() ? personsOf(library) : chosen;
        granted.insert(granted.end(), all.begin(), all.end());
    }
    QVERIFY(!granted.empty());
    // The distinct cards the library's persons hold.
    const auto cardsOf = [&](const std::vector<int> &persons) {
        // A set, because a card number shared by several persons is expected to count once.
        // Persons without a card add nothing.
        std::set<std::string> cards;
        m_fixture->sim().runStore([&](SimStore &store) {
            const auto &people = store.table<SimAiPerson>(simcollection::kAiPerson);
            for (int id : persons)
                if (const SimAiPerson *p = people.find(id))
                    if (!p->access.get_card_no().empty())
                        cards.insert(p->access.get_card_no());
        });
        return cards;
    };
    const std::set<std::string> cards = cardsOf(personsOf(m_library));
    QVERIFY(!cards.empty());
    // Gives a bool, so the QVERIFY around each call ends the test itself when the task has not
    // ended within 20 seconds.
    const auto uploadEnds = [&](int task) {
        return QTest::qWaitFor(
                [&] {
                    bool ended = false;
                    m_fixture->sim().runStore([&](SimStore &store) {
                        if (const SimUploadTask *t
                            = store.table<SimUploadTask>(simcollection::kAccessUploadTask).find(task))
                            ended = t->get_state() == accessupload::kTaskEnded;
                    });
                    return ended;
                },
                20000);
    };
    int task = 0;
    const int id = add(group("Cards counted", doors, {{m_library, {}}}), accessgroup::SaveAndUpload, &task);
    QVERIFY(id > 0);
    QVERIFY(uploadEnds(task));
    // The expected number does not grow with the doors: ten cards on two doors count as 10, not
    // 20.
    QCOMPARE(cardsStored(*controller), int(cards.size()));
    // Uploaded again with another library: the controller's cards follow.
    const std::set<std::string> otherCards = cardsOf(personsOf(m_otherLibrary));
    TelvarSetAccessControlGroupInfoRequestMessage set;
    set.setCmd("set_access_control_group_info");
    // Same name and doors but another library, so the only difference the controller can show is
    // whose cards it holds.
    ST_MSGACGroupInfo info = group("Cards counted", doors, {{m_otherLibrary, {}}});
    info.groupId = id;
    set.setACGroupInfo(info);
    set.setSaveMode(accessgroup::SaveAndUpload);
    TelvarSetAccessControlGroupInfoResponseMessage setAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, set, setAnswer), 0);
    QVERIFY(setAnswer.get_taskId() > 0);
    QVERIFY(uploadEnds(setAnswer.get_taskId()));
    // Cards of the first library that stayed behind would push the number above this one.
    QCOMPARE(cardsStored(*controller), int(otherCards.size()));
    // Read before the upload, to tell the persons the upload brings from those already on the
    // panel.
    const std::set<std::string> beforeUpload = panelPersons(*panel);
    QVERIFY(!beforeUpload.count("failed"));
    // The panel names a person by a prefix and the id, so person 12 is looked up as cmu-12.
    const int absent = int(std::count_if(granted.begin(), granted.end(), [&](int person) {
        return !beforeUpload.count("cmu-" + std::to_string(person));
    }));
    // At least one person has to be missing beforehand; otherwise the check after the upload would
    // pass even if the upload did nothing.
    QVERIFY(absent > 0);
    TelvarSetAccessControlGroupUploadDataRequestMessage upload;
    upload.setGroupIDList({panelGroup});
    upload.setCmd("set_access_control_group_upload_data");
    TelvarSetAccessControlGroupUploadDataResponseMessage uploaded;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, upload, uploaded), 0);
    QVERIFY(uploadEnds(uploaded.get_taskId()));
    const std::set<std::string> onPanel = panelPersons(*panel);
    // Each granted person has to be there, but others are allowed, since the panel may have held
    // persons before.
    for (int person : granted)
        QVERIFY2(onPanel.count("cmu-" + std::to_string(person)), qPrintable(QString::number(person)));
    // Removes only the group added here. The panel's group belongs to the demo and stays.
    removeGroups({id});
}

void tst_SimAccessGroups::aDoorsPersonsKeepToTheLibrariesTheUserReads()
{
    // The clerk reads libraries 1, 6, 9 and 10 only; here it also opens the
    // access-control settings page.
    constexpr int kClerkRole = 7;
    int unread = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        // The role is copied out, changed and written back with update. The same steps at the end
        // undo it.
        TelvarRole role = *roles.find(kClerkRole);
        role.menu_privilege_ids.push_back(FunctionAccessControlConfig);
        roles.update(role);
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
            const int id = g.get_id();
            // Keeps the first face library outside the four the clerk reads, in the order the
            // store lists them.
            if (!unread && g.get_archive_group_type() == 1 && id != 1 && id != 6 && id != 9 && id != 10)
                unread = id;
        });
    });
    QVERIFY(unread > 0);
    const std::vector<int> readable = personsOf(1);
    const std::vector<int> hidden = personsOf(unread);
    QVERIFY(!readable.empty());
    QVERIFY(!hidden.empty());
    const std::vector<std::string> door = freeDoors(1);
    QCOMPARE(int(door.size()), 1);
    // The admin adds the group, because it has to contain a library the clerk cannot read.
    const int id = add(group("Two libraries", door, {{1, {}}, {unread, {}}}), accessgroup::SaveOnly);
    QVERIFY2(id > 0, qPrintable(QString::number(id)));
    // Asks for the door's persons as the given user, collects the libraries they come from and
    // returns the total or the code.
    const auto persons = [&](const QString &user, std::set<int> *libraries) {
        TelvarGetAccessControlArchiveRequestMessage req;
        req.setChannelUID(door.front());
        req.setPageNum(1);
        req.setPageSize(100);
        req.setCmd("get_access_control_archive");
        TelvarGetAccessControlArchiveResponseMessage resp;
        const int code = DAX_SendReqAndRecvResp(handleOf(user), req, resp);
        for (const ST_MSGACArchiveInfo &a : resp.get_archiveList())
            libraries->insert(a.get_archiveGroupId());
        return code == 0 ? resp.get_total_count() : code;
    };
    // Whoever reads every face library sees both; the clerk only its own.
    std::set<int> adminLibraries;
    std::set<int> clerkLibraries;
    QCOMPARE(persons(QStringLiteral("admin"), &adminLibraries), int(readable.size() + hidden.size()));
    QCOMPARE(adminLibraries, (std::set<int>{1, unread}));
    // The total has to shrink along with the list. With 5 readable and 4 hidden persons the admin
    // gets 9 and the clerk 5; a 9 for the clerk would give away that others exist.
    QCOMPARE(persons(QStringLiteral("clerk"), &clerkLibraries), int(readable.size()));
    QCOMPARE(clerkLibraries, std::set<int>{1});
    removeGroups({id});
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        TelvarRole role = *roles.find(kClerkRole);
        // Takes off the last entry, which is the page added at the start as long as nothing else
        // was appended to the role in between.
        role.menu_privilege_ids.pop_back();
        roles.update(role);
    });
}

// A group's doors and members are rows under it: a change rewrites them, a
// delete takes them all, and the name and doors are free again.
void tst_SimAccessGroups::aGroupsDoorsAndMembersGoWithIt()
{
    const std::vector<std::string> doors = freeDoors(2);
    QCOMPARE(int(doors.size()), 2);
    const int id = add(group("Rows under it", doors, {{m_library, {}}}));
    QVERIFY2(id > 0, qPrintable(QString::number(id)));
    // (doors, members) stored under a group.
    auto rowsOf = [&](int groupId) {
        std::pair<int, int> n{0, 0};
        m_fixture->sim().runStore([&](SimStore &store) {
            store.table<SimAcGroupDoor>(simcollection::kAccessGroupDoor).forEach([&](const SimAcGroupDoor &d) {
                // The comparison counts as 1 or 0, so this adds up the matching rows.
                n.first += d.get_group_id() == groupId;
            });
            store.table<SimAcMember>(simcollection::kAccessGroupMember).forEach([&](const SimAcMember &m) {
                n.second += m.get_group_id() == groupId;
            });
        });
        return n;
    };
    const int persons = int(personsOf(m_library).size());
    // A library taken whole is stored as one row per person, and not as a single row for the
    // library.
    QCOMPARE(rowsOf(id), std::make_pair(2, persons));
    // Drops one door and narrows the library to a single person, so both kinds of rows have to
    // shrink in the same change.
    ST_MSGACGroupInfo changed = group("Rows under it", {doors[1]}, {{m_library, {personsOf(m_library).front()}}});
    changed.groupId = id;
    TelvarSetAccessControlGroupInfoRequestMessage set;
    set.setACGroupInfo(changed);
    set.setSaveMode(accessgroup::SaveOnly);
    set.setCmd("set_access_control_group_info");
    TelvarSetAccessControlGroupInfoResponseMessage setAnswer;
    QCOMPARE(DAX_SendReqAndRecvResp(handleOf(QStringLiteral("admin")), set, setAnswer), 0);
    // Rows left over from the earlier version would show here as more than one door or one member.
    QCOMPARE(rowsOf(id), std::make_pair(1, 1));
    QCOMPARE(personsOfDoor(doors[0]), 0);
    removeGroups({id});
    QCOMPARE(rowsOf(id), std::make_pair(0, 0));
    QCOMPARE(personsOfDoor(doors[1]), 0);
    // Uses the same name and both doors again. A leftover of either would get the add refused, as
    // a taken name or a taken door.
    const int again = add(group("Rows under it", doors));
    QVERIFY2(again > 0, qPrintable(QString::number(again)));
    // With no library in the group there are doors but no member rows.
    QCOMPARE(rowsOf(again), std::make_pair(2, 0));
    removeGroups({again});
}

// Runs on a QCoreApplication without a window system. That is enough here, since QImage can draw
// and save without one.
QTEST_GUILESS_MAIN(tst_SimAccessGroups)
#include "tst_simaccessgroups.moc"
