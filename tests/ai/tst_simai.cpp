// The simulator's face libraries: what a user sees and may change, the
// guards on deleting libraries, access passwords that never leave it, and
// face pictures that must have been uploaded by the session.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "clientlib/ai/daxclientnvrlibmanager.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/filemessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai/aiparts.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>
#include <set>

// All but one of the tests share one simulator with the demo data, so what a test stores stays for
// those after it. Qt Test calls the slots in the order they are declared, and that order matters:
// listShowsWhatTheUserHoldsRightsOn expects exactly ten libraries and runs before the tests that
// add some.
class tst_SimAi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void listShowsWhatTheUserHoldsRightsOn();
    void olderDemoNamesGiveWayOnce();
    void changesNeedTheLibrarysBit_data();
    void changesNeedTheLibrarysBit();
    void deleteGuards_data();
    void deleteGuards();
    void pagesFilterAndCount_data();
    void pagesFilterAndCount();
    void passwordNeverLeaves();
    void facesMustBeUploadedBySession();
    void libraryCodesFollowTheParent_data();
    void libraryCodesFollowTheParent();
    void importRefusesANumberItsLibraryHolds_data();
    void importRefusesANumberItsLibraryHolds();
    void importLooksNumbersUpWithoutWalkingThePersons();

    void recorderRefusals_data();
    void recorderRefusals();
    void recorderLibraryNames_data();
    void recorderLibraryNames();
    void recorderPersonsArriveInBatches();
    void recorderPersonChecks_data();
    void recorderPersonChecks();
    void recorderPersonsChangeAndDelete();
    void clientTreeAndPushedPersons();

private:
    // Sends a request in the session of the handle and fills resp. 0 is success; other results are
    // compared with the TelvarError codes.
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    TelvarArchive newPerson(int library, const char *name = "Nina Berg");
    // A face picture uploaded by the session, as the editor does it.
    std::string uploadFace(int handle);
    // An import of persons of these numbers into the library, as the
    // import dialog sends it: its code, and the persons it answers.
    int import(int handle, int library, const QStringList &numbers, size_t *answered = nullptr);
    int personsIn(int library);

    // A recorder of the demo by its name.
    int recorderId(const char *name);
    ST_MsgChannelUidInfo recorder(int id) const
    {
        ST_MsgChannelUidInfo info;
        info.device_id = id;
        return info;
    }
    // Without an id the library is sent with lib_id unset, so it is addressed by its name alone.
    ST_MSGFaceDatabaseInfo library(const std::string &name, int id = telvar::kUnsetInt) const
    {
        ST_MSGFaceDatabaseInfo info;
        info.lib_name = name;
        info.lib_id = id;
        return info;
    }
    // The recorder's libraries by name.
    std::map<std::string, int> recorderLibraries(int handle, int device);
    // The persons the query pushes, until the end record; the batch sizes.
    std::vector<ST_MSGNvrPersonIndex> nvrPage(int handle, int device, const std::vector<ST_MSGFaceDatabaseInfo> &libs,
                                              int pageNo, int pageSize, TelvarGetArchiveResponseMessage *answer,
                                              std::vector<int> *batches = nullptr);
    ST_MSGNvrPersonIndex nvrPerson(const std::string &library, const std::string &no);

    std::unique_ptr<SimFixture> m_fixture;
    // Session handles, valid from initTestCase to cleanupTestCase. The admin sees all ten
    // libraries; the clerk holds rights on four of them, with different masks, and the rights
    // tests are built on that difference.
    int m_admin = 0;
    int m_clerk = 0;
    QTemporaryDir m_dir;
};

void tst_SimAi::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_clerk = m_fixture->login(QStringLiteral("clerk"));
    // A login that failed gives a handle below 1. A failed check in initTestCase makes Qt Test
    // skip the test functions, so none of them runs with a bad handle.
    QVERIFY(m_admin >= 1);
    QVERIFY(m_clerk >= 1);
}

void tst_SimAi::cleanupTestCase()
{
    // The sessions are logged out through the fixture, so this has to come before the reset that
    // destroys it.
    m_fixture->logoutAll();
    m_fixture.reset();
}

// A base person that each test alters where its case needs it. The certificate number is the same
// for every person made here, so import replaces it with the number under test.
TelvarArchive tst_SimAi::newPerson(int library, const char *name)
{
    TelvarArchive p;
    p.name = name;
    p.gender = 2;
    p.birthday = "1988-04-02";
    p.certificate_no = "X1234567";
    p.archive_type_code = 2;
    p.archive_group_id = library;
    p.valid_time_begin = "1970-01-01 00:00:00";
    p.valid_time_end = "1970-01-01 00:00:00";
    return p;
}

// Writes a small plain JPEG and uploads it in the session of the handle; the result is the remote
// name to put into a request. The session matters: a picture the asking session did not upload is
// refused, so the request has to be sent with the same handle. The local file is written again at
// each call under one name.
std::string tst_SimAi::uploadFace(int handle)
{
    const QString local = m_dir.filePath(QStringLiteral("face.jpg"));
    QImage image(64, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(local, "JPG");
    return KelvaneTest::uploadFile(handle, "faces", local);
}

void tst_SimAi::olderDemoNamesGiveWayOnce()
{
    // A data folder of the older seed, where names repeated within a library:
    // at the next start each seeded person under its old name takes its new
    // one, once; a person the user renamed keeps that name.
    const std::vector<simai::DemoPersonName> names = simai::demoPersonNames();
    // Holds ids, not indexes. The list of names starts with person 1, so the entry at index 0
    // gives id 1, and the names of a person are read back as names[id - 1]. Persons whose old and
    // new names are equal are left out, as a rename could not be seen on them.
    std::vector<int> repeated;
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].seeded != names[i].name)
            repeated.push_back(int(i) + 1);
    // Two are needed: the last one plays the person renamed by the user, and the first one has to
    // take its new name.
    QVERIFY2(repeated.size() >= 2, "the older seed repeated names");
    const int renamedByUser = repeated.back();
    // A simulator of its own, because the test stops and starts it twice and rewrites its names,
    // while the other tests go on using the shared one.
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const QString marker = QStringLiteral("ai_distinct_person_names");
    // Writes the old names back into the store, except for the last person, who gets the user's
    // own name. With clearMarker it also resets the marker, so the next start renames again;
    // without it the store counts as already renamed.
    const auto setNames = [&](bool clearMarker) {
        bool ok = true;
        fixture.sim().runStore([&](SimStore &store) {
            auto &persons = simai::persons(store);
            for (int id : repeated) {
                SimAiPerson p = *persons.find(id);
                p.person.name = id == renamedByUser ? std::string("Renamed Here") : names[size_t(id) - 1].seeded;
                // update stands before ok in the expression, so it runs for each person even after
                // one has failed.
                ok = persons.update(p) && ok;
            }
            if (clearMarker)
                ok = store.setMeta(marker, QStringLiteral("")) && ok;
        });
        return ok;
    };
    const auto stored = [&] {
        QMap<int, QString> out;
        fixture.sim().runStore([&](SimStore &store) {
            for (int id : repeated)
                out[id] = QString::fromStdString(simai::persons(store).find(id)->get_person().get_name());
        });
        return out;
    };
    QVERIFY(setNames(true));
    // The names are written while the simulator runs. Renaming belongs to the start, so it takes a
    // stop and a start before the result can be read.
    fixture.stop();
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QMap<int, QString> after = stored();
    for (int id : repeated) {
        const QString expected = id == renamedByUser ? QStringLiteral("Renamed Here")
                                                     : QString::fromStdString(names[size_t(id) - 1].name);
        QCOMPARE(after.value(id), expected);
    }
    // Done once: old names written again after it stay.
    QVERIFY(setNames(false));
    fixture.stop();
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    after = stored();
    // The marker was left in place this time, so the first person still has the old name after the
    // restart. If the renaming ran at each start, it would have the new one here.
    QCOMPARE(after.value(repeated.front()), QString::fromStdString(names[size_t(repeated.front()) - 1].seeded));
}

// Makes one person per number, each with a face uploaded in the same session, and sends them as
// one request. The result is the code of the whole batch. answered may be null; otherwise it gets
// the number of persons in the response.
int tst_SimAi::import(int handle, int library, const QStringList &numbers, size_t *answered)
{
    std::vector<TelvarArchiveInfo> batch;
    for (const QString &number : numbers) {
        TelvarArchiveInfo info;
        info.archive = newPerson(library, "Imported Person");
        info.archive.certificate_no = number.toStdString();
        info.faces = {uploadFace(handle)};
        batch.push_back(info);
    }
    TelvarAddArchivesRequestMessage req;
    req.setArchiveInfoList(batch);
    TelvarAddArchivesResponseMessage resp;
    const int code = send(handle, req, resp);
    if (answered)
        *answered = resp.get_archives().size();
    return code;
}

// Counts in the store itself, so the result does not depend on what a session may see. Persons of
// sub-libraries are not included, as the library id has to match exactly; each match adds 1.
int tst_SimAi::personsIn(int library)
{
    int count = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            count += p.person.get_archive_group_id() == library;
        });
    });
    return count;
}

void tst_SimAi::listShowsWhatTheUserHoldsRightsOn()
{
    TelvarGetPersonGroupListRequestMessage req;
    TelvarGetPersonGroupListResponseMessage admin, clerk;
    QCOMPARE(send(m_admin, req, admin), 0);
    QCOMPARE(send(m_clerk, req, clerk), 0);
    // The demo has ten libraries. The top one comes first and is its own parent: id 1, parent 1.
    QCOMPARE(int(admin.get_person_groups().size()), 10);
    QCOMPARE(admin.get_person_groups().front().get_id(), 1);
    QCOMPARE(admin.get_person_groups().front().get_parent_id(), 1);
    std::map<int, int> masks;
    for (const TelvarPersonGroup &g : clerk.get_person_groups())
        masks[g.get_id()] = g.get_archive_group_privilege();
    // The whole map is compared, so a library the clerk has no right on must be absent, not listed
    // with an empty mask. The masks are bits: with 8 alone the clerk can only view, 9 adds the 1
    // for adding persons, and 15 holds all four. The rows of changesNeedTheLibrarysBit_data rest
    // on these values.
    QCOMPARE(masks, (std::map<int, int>{{1, 8}, {6, 9}, {9, 15}, {10, 15}}));
    // Persons of a library the clerk does not see are not answered.
    TelvarGetArchiveRequestMessage page;
    page.setListGroupID({2});
    page.set_page_size(50);
    TelvarGetArchiveResponseMessage answer;
    // Asking for an unseen library is no error: the code is 0 and the total is 0, which does not
    // reveal that the library exists.
    QCOMPARE(send(m_clerk, page, answer), 0);
    QCOMPARE(answer.get_total_count(), 0);
}

// Each row picks its library by the clerk's mask on it: 8 on library 1, 9 on 6, 15 on 9 and 10,
// and nothing on 2. Adding a person, for one, is refused on 1 and passes on 6, so the right makes
// the difference and not the request.
void tst_SimAi::changesNeedTheLibrarysBit_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("library");
    QTest::addColumn<int>("expected");
    QTest::newRow("add person, view only") << "addPerson" << 1 << int(TelvarError::NoRight);
    QTest::newRow("add person, add right") << "addPerson" << 6 << 0;
    QTest::newRow("add library under view only") << "addLibrary" << 1 << int(TelvarError::NoRight);
    QTest::newRow("edit library, add only") << "editLibrary" << 6 << int(TelvarError::NoRight);
    QTest::newRow("edit library, all rights") << "editLibrary" << 9 << 0;
    QTest::newRow("delete person, add only") << "deletePerson" << 6 << int(TelvarError::NoRight);
    QTest::newRow("delete person, unseen library") << "deletePerson" << 2 << int(TelvarError::NoRight);
    QTest::newRow("refresh settings, add only") << "setRefresh" << 6 << int(TelvarError::NoRight);
    QTest::newRow("refresh settings, all rights") << "setRefresh" << 10 << 0;
}

void tst_SimAi::changesNeedTheLibrarysBit()
{
    QFETCH(QString, change);
    QFETCH(int, library);
    QFETCH(int, expected);
    // Starts as 1, so a row whose change matches none of the branches cannot pass as a success.
    int code = 1;
    if (change == QLatin1String("addPerson")) {
        TelvarAddPersonRequestMessage req;
        req.setPerson(newPerson(library));
        // The clerk uploads the face itself. A picture of another session is refused with NoRight
        // too, and the row could then not tell a missing right from a foreign picture.
        req.addPersonFace(uploadFace(m_clerk));
        TelvarAddPersonResponseMessage resp;
        code = send(m_clerk, req, resp);
    } else if (change == QLatin1String("addLibrary")) {
        TelvarPersonGroup g;
        g.parent_id = library;
        g.code = "001099";
        g.group_name = "Night staff";
        TelvarAddPersonGroupRequestMessage req;
        req.setPersonGroup(g);
        TelvarAddPersonGroupResponseMessage resp;
        code = send(m_clerk, req, resp);
    } else if (change == QLatin1String("editLibrary")) {
        TelvarPersonGroup g;
        g.id = library;
        g.group_name = "Renamed";
        TelvarModifyPersonGroupRequestMessage req;
        req.setPersonGroup(g);
        TelvarModifyPersonGroupResponseMessage resp;
        code = send(m_clerk, req, resp);
    } else if (change == QLatin1String("deletePerson")) {
        TelvarGetArchiveRequestMessage page;
        page.setListGroupID({library});
        TelvarGetArchiveResponseMessage answer;
        // The id is read by the admin, because the clerk is answered no persons of library 2. The
        // deletion is still sent by the clerk, with an id that exists, so what is left to refuse
        // it is the right.
        QCOMPARE(send(m_admin, page, answer), 0);
        QVERIFY(!answer.get_archives().empty());
        TelvarDelPersonRequestMessage req;
        req.setListID({answer.get_archives().front().get_id()});
        TelvarDelPersonResponseMessage resp;
        code = send(m_clerk, req, resp);
    } else if (change == QLatin1String("setRefresh")) {
        TelvarSetArchiveGroupConfigRequestMessage req;
        ST_MSGArchiveGroupConfig c;
        c.group_id = library;
        c.auto_refresh = 1;
        req.set_config(c);
        TelvarSetArchiveGroupConfigResponseMessage resp;
        code = send(m_clerk, req, resp);
    }
    QCOMPARE(code, expected);
}

// A library of -1 asks the test to make an empty one. Both such rows delete a library with no
// children and no persons, so being named by a strategy is all that separates LibraryInUse from 0.
void tst_SimAi::deleteGuards_data()
{
    QTest::addColumn<int>("library");
    QTest::addColumn<bool>("dropStrategy");
    QTest::addColumn<int>("expected");
    QTest::newRow("top library") << 1 << true << int(TelvarError::LibraryIsTop);
    QTest::newRow("with child libraries") << 2 << true << int(TelvarError::LibraryNotEmpty);
    QTest::newRow("with persons") << 3 << true << int(TelvarError::LibraryNotEmpty);
    QTest::newRow("named by a strategy") << -1 << false << int(TelvarError::LibraryInUse);
    QTest::newRow("empty leaf") << -1 << true << 0;
}

void tst_SimAi::deleteGuards()
{
    QFETCH(int, library);
    QFETCH(bool, dropStrategy);
    QFETCH(int, expected);
    if (library < 0) {
        // An empty leaf under the watch list, named by the strategy or not.
        TelvarPersonGroup g;
        g.parent_id = 10;
        g.code = "001006001";
        g.group_name = QTest::currentDataTag();
        TelvarAddPersonGroupRequestMessage add;
        add.setPersonGroup(g);
        TelvarAddPersonGroupResponseMessage added;
        // The two rows need different codes. The library of the first is still there after its
        // refused deletion and holds 001006001, so the second row takes 001006002.
        g.code = std::string("001006") + (dropStrategy ? "002" : "001");
        add.setPersonGroup(g);
        QCOMPARE(send(m_admin, add, added), 0);
        library = added.get_id();
        // Changes the strategy with id 1 directly in the store: the new library's id is added
        // under one key of its group_map, or the map is emptied so that it names no library. The
        // record is a copy, so nothing changes until update writes it back.
        m_fixture->sim().runStore([&](SimStore &store) {
            auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
            TelvarArchiveCompareParam p = *table.find(1);
            if (dropStrategy)
                p.group_map.clear();
            else
                p.group_map["fcam-015#1"].push_back(library);
            table.update(p);
        });
    }
    TelvarDelPersonGroupRequestMessage del;
    del.setListID({library});
    TelvarDelPersonGroupResponseMessage resp;
    QCOMPARE(send(m_admin, del, resp), expected);
}

void tst_SimAi::pagesFilterAndCount_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("sub");
    QTest::newRow("library alone") << QString() << false;
    QTest::newRow("with its sub-libraries") << QString() << true;
    QTest::newRow("women") << "gender" << true;
    QTest::newRow("invalid pictures") << "picture" << true;
    QTest::newRow("name part") << "name" << true;
}

// Counts the matches itself in an unfiltered answer, then asks for the second page of ten with the
// filter set and compares the two. The expected numbers come from the stored persons and are not
// written into the test.
void tst_SimAi::pagesFilterAndCount()
{
    QFETCH(QString, filter);
    QFETCH(bool, sub);
    // Every person of library 4 (and its child 7), read whole to compare.
    TelvarGetArchiveRequestMessage all;
    all.setListGroupID({4});
    all.set_include_sub(sub ? 1 : 0);
    // The page has to hold every person of the libraries, since expected is counted from this one
    // answer.
    all.set_page_size(1000);
    TelvarGetArchiveResponseMessage everyone;
    QCOMPARE(send(m_admin, all, everyone), 0);
    int expected = 0;
    for (const TelvarArchive &p : everyone.get_archives()) {
        // When sub-libraries are not asked for, a person of child 7 in the answer is an error.
        QVERIFY(sub || p.get_archive_group_id() == 4);
        if (filter == QLatin1String("gender"))
            expected += p.get_gender() == 2;
        else if (filter == QLatin1String("picture"))
            expected += p.get_picture_valid() == 0;
        else if (filter == QLatin1String("name"))
            expected += QString::fromStdString(p.get_name()).contains(QLatin1String("na"), Qt::CaseInsensitive);
        else
            ++expected;
    }
    // A copy of the first request, so the library and the choice of sub-libraries are the same and
    // only the paging and the filter differ.
    TelvarGetArchiveRequestMessage req = all;
    req.set_page_size(10);
    req.set_page_no(2);
    // The name filter is sent as NA, while the count above looks for na without regard to case;
    // the two agree if the simulator ignores case as well.
    if (filter == QLatin1String("gender"))
        req.set_gender(2);
    else if (filter == QLatin1String("picture"))
        req.set_picture_valid(0);
    else if (filter == QLatin1String("name"))
        req.setArchiveName("NA");
    TelvarGetArchiveResponseMessage page;
    QCOMPARE(send(m_admin, req, page), 0);
    QCOMPARE(page.get_total_count(), expected);
    // The page count is rounded up: 23 matches give (23 + 9) / 10 = 3 pages, and none gives 0. The
    // second page holds what the first ten leave, at most ten: 23 matches give 10 persons, 14 give
    // 4, and 7 give none.
    QCOMPARE(page.get_page_count(), (expected + 9) / 10);
    QCOMPARE(int(page.get_archives().size()), qBound(0, expected - 10, 10));
    for (const TelvarArchive &p : page.get_archives())
        QVERIFY(!page.get_faces().at(p.get_id()).empty());
}

void tst_SimAi::passwordNeverLeaves()
{
    TelvarAddPersonRequestMessage add;
    add.setPerson(newPerson(9, "Pia Lund"));
    add.addPersonFace(uploadFace(m_admin));
    add.access.card_no = "55501";
    add.access.password = "246810";
    TelvarAddPersonResponseMessage added;
    QCOMPARE(send(m_admin, add, added), 0);
    TelvarGetArchiveRequestMessage page;
    page.setListGroupID({9});
    page.set_page_size(1000);
    TelvarGetArchiveResponseMessage answer;
    QCOMPARE(send(m_admin, page, answer), 0);
    // The card number comes back, so the access record is there and just the password is left out.
    // The loop then checks the other persons of the library as well.
    QCOMPARE(answer.get_access().at(added.get_id()).get_card_no(), std::string("55501"));
    for (const auto &a : answer.get_access())
        QVERIFY(a.second.get_password().empty());
    // A modification with an empty password keeps the stored one.
    TelvarModifyPersonRequestMessage modify;
    TelvarArchive p = newPerson(9, "Pia Lund-Berg");
    p.id = added.get_id();
    modify.setPerson(p);
    // The faces are sent back as they were answered, so the request changes the name and the card
    // number and leaves the pictures alone.
    modify.faces = answer.get_faces().at(added.get_id());
    modify.access.card_no = "55502";
    TelvarModifyPersonResponseMessage modified;
    QCOMPARE(send(m_admin, modify, modified), 0);
    std::string stored;
    // Read from the store itself, because by the checks above no answer carries the password.
    m_fixture->sim().runStore([&](SimStore &store) {
        stored = store.table<SimAiPerson>(simcollection::kAiPerson).find(added.get_id())->access.get_password();
    });
    QCOMPARE(stored, std::string("246810"));
}

void tst_SimAi::facesMustBeUploadedBySession()
{
    // A picture name never handed to this session, and one handed out but
    // never uploaded, are both refused.
    TelvarAddPersonRequestMessage add;
    add.setPerson(newPerson(9));
    add.addPersonFace("faces/seed_1_0.jpg");
    TelvarAddPersonResponseMessage resp;
    // The three refusals differ in their codes: a name the session was never given is NoRight, a
    // name it was given but with no file behind it is FileMissingOnServer, and no face at all is
    // InvalidParam.
    QCOMPARE(send(m_admin, add, resp), int(TelvarError::NoRight));
    // Asks for an upload name as an upload does, but sends no file after it.
    TelvarFileUploadNameRequestMessage name;
    name.set_folder("faces");
    name.set_suffix("jpg");
    TelvarFileUploadNameResponseMessage named;
    QCOMPARE(send(m_admin, name, named), 0);
    add.faces = {named.get_remote_name()};
    QCOMPARE(send(m_admin, add, resp), int(TelvarError::FileMissingOnServer));
    add.faces.clear();
    QCOMPARE(send(m_admin, add, resp), int(TelvarError::InvalidParam));
}

// The clerk imports into the contractors (library 9, organisation 1); the
// number may already be held there, in the watch list (10, the same
// organisation) or in harbour security (2, organisation 2, which the clerk
// does not see). A number is unique within its library alone, compared as
// stored; a refusal names no record and stores none of the batch.
void tst_SimAi::importRefusesANumberItsLibraryHolds_data()
{
    QTest::addColumn<int>("heldIn");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<int>("expected");
    // Accepted persons stay in library 9 for the rows that follow, so each row uses numbers of its
    // own; a number used twice would be refused as already held.
    QTest::newRow("new numbers") << 0 << QString() << QStringList{"IMP-new-1", "IMP-new-2"} << 0;
    // The free number stands first in the batch. If the persons were stored one after the other,
    // it would be in the library by the time the second is refused, and the count in the test
    // would show it.
    QTest::newRow("held in the library") << 9 << QStringLiteral("IMP-same") << QStringList{"IMP-same-free", "IMP-same"}
                                         << int(TelvarError::AlreadyExists);
    QTest::newRow("held in another library of the organisation") << 10 << QStringLiteral("IMP-org") << QStringList{"IMP-org"} << 0;
    QTest::newRow("held in another organisation's library") << 2 << QStringLiteral("IMP-other") << QStringList{"IMP-other"} << 0;
    QTest::newRow("held in the library in another case") << 9 << QStringLiteral("IMP-case") << QStringList{"imp-CASE"} << 0;
    QTest::newRow("repeated within the batch") << 0 << QString() << QStringList{"IMP-rep", "IMP-rep-free", "IMP-rep"}
                                               << int(TelvarError::AlreadyExists);
}

void tst_SimAi::importRefusesANumberItsLibraryHolds()
{
    QFETCH(int, heldIn);
    QFETCH(QString, held);
    QFETCH(QStringList, batch);
    QFETCH(int, expected);
    // The admin stores the held number, since the clerk has no right on library 2. This comes
    // before the count, so a person put into library 9 here is already part of before.
    if (heldIn)
        QCOMPARE(import(m_admin, heldIn, {held}), 0);
    const int before = personsIn(9);
    size_t answered = 0;
    QCOMPARE(import(m_clerk, 9, batch, &answered), expected);
    // All or nothing: two new numbers answer two persons and add two to the library, while a
    // refusal answers none and leaves the count as it was.
    QCOMPARE(answered, expected ? size_t(0) : size_t(batch.size()));
    QCOMPARE(personsIn(9), before + (expected ? 0 : batch.size()));
}

// An import's check of its numbers reads the batch's numbers in the store's
// index: with hundreds more persons stored, it walks no more rows.
void tst_SimAi::importLooksNumbersUpWithoutWalkingThePersons()
{
    // Returns how many rows the person table walked during one import, as the difference between
    // its running counter before and after. A failed import gives the largest quint64, which
    // cannot be taken for a small count.
    const auto walkedBy = [&](const QStringList &numbers) {
        quint64 walked = 0;
        m_fixture->sim().runStore([&](SimStore &store) {
            walked = store.table<SimAiPerson>(simcollection::kAiPerson).rowsWalked();
        });
        if (import(m_clerk, 9, numbers) != 0)
            return ~quint64(0);
        m_fixture->sim().runStore([&](SimStore &store) {
            walked = store.table<SimAiPerson>(simcollection::kAiPerson).rowsWalked() - walked;
        });
        return walked;
    };
    const quint64 few = walkedBy({"WALK-1", "WALK-2"});
    QVERIFY(few != ~quint64(0));
    bool stored = false;
    // The 500 persons go straight into the store, so they need no requests and no uploaded
    // pictures. They are put into library 10 with numbers of their own and cannot make the import
    // into library 9 clash.
    m_fixture->sim().runStore([&](SimStore &store) {
        std::vector<SimAiPerson> more(500);
        for (size_t i = 0; i < more.size(); ++i) {
            more[i].person = newPerson(10, "Stored Person");
            more[i].person.certificate_no = "STORED-" + std::to_string(i);
            more[i].faces = {"faces/seed_1_0.jpg"};
        }
        stored = store.table<SimAiPerson>(simcollection::kAiPerson).insertAll(more);
    });
    QVERIFY(stored);
    // The numbers are new, because WALK-1 and WALK-2 are held in library 9 by now. The counts must
    // be equal: a check that went through the persons would walk some 500 rows more this time.
    QCOMPARE(walkedBy({"WALK-3", "WALK-4"}), few);
}

// A child's code is its parent's code followed by three digits. Under library 9 the prefix is
// 001005, so 001005007 fits, 001004001 belongs to another parent, and 001005x01 is not all digits.
void tst_SimAi::libraryCodesFollowTheParent_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("free child code") << "001005007" << 0;
    // The row before has stored this code, so this one has to run after it.
    QTest::newRow("taken") << "001005007" << int(TelvarError::AlreadyExists);
    QTest::newRow("another parent's") << "001004001" << int(TelvarError::InvalidParam);
    QTest::newRow("not digits") << "001005x01" << int(TelvarError::InvalidParam);
}

void tst_SimAi::libraryCodesFollowTheParent()
{
    QFETCH(QString, code);
    QFETCH(int, expected);
    TelvarPersonGroup g;
    g.parent_id = 9;
    g.code = code.toStdString();
    g.group_name = "Painters";
    TelvarAddPersonGroupRequestMessage add;
    add.setPersonGroup(g);
    TelvarAddPersonGroupResponseMessage resp;
    QCOMPARE(send(m_admin, add, resp), expected);
}

// The guiless main makes a QCoreApplication, which is enough for the event loop that
// QSignalSpy::wait runs and for QImage, and needs no display. The methods defined below it belong
// to the same class and are run like those above.
QTEST_GUILESS_MAIN(tst_SimAi)
#include "tst_simai.moc"

int tst_SimAi::recorderId(const char *name)
{
    // Stays 0 when no device has the name. Devices of all kinds are searched, so recorderRefusals
    // can also get the id of a camera here.
    int id = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                    [&](const TelvarDevice &d) { return d.get_device_name() == name; }))
            id = d->get_id();
    });
    return id;
}

// Asks as the session does and not in the store, so the result is what a user would be shown. A
// name occurs once on a recorder, which lets it be the key. A failed request gives an empty map.
std::map<std::string, int> tst_SimAi::recorderLibraries(int handle, int device)
{
    TelvarGetNvrLibGroupRequestMessage req;
    req.device_id = device;
    TelvarGetNvrLibGroupResponseMessage resp;
    std::map<std::string, int> out;
    if (send(handle, req, resp) == 0)
        for (const ST_MSGFaceDatabaseInfo &l : resp.get_libraries())
            out[l.get_lib_name()] = l.get_lib_id();
    return out;
}

// Sends the query and collects the persons, which arrive after the response as pushed batches. The
// response gives the total and the page count. The list is empty after a refusal, with a total of
// 0, and also when the end record did not come in time, so a partly received page is never
// returned. batches gets the size of each batch, the end record included.
std::vector<ST_MSGNvrPersonIndex> tst_SimAi::nvrPage(int handle, int device,
                                                      const std::vector<ST_MSGFaceDatabaseInfo> &libs, int pageNo,
                                                      int pageSize, TelvarGetArchiveResponseMessage *answer,
                                                      std::vector<int> *batches)
{
    // The spy exists before the request is sent, so a batch pushed before send returns is not
    // lost.
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarGetArchiveRequestMessage req;
    req.nvr_kind = 2;
    req.page_no = pageNo;
    req.page_size = pageSize;
    req.setDeviceInfo(recorder(device));
    req.setNvrGroupInfoList(libs);
    if (send(handle, req, *answer) != 0 || answer->get_total_count() == 0)
        return {};
    std::vector<ST_MSGNvrPersonIndex> persons;
    bool ended = false;
    QElapsedTimer timer;
    timer.start();
    int seen = 0;
    // Gives up after 2 seconds without a new notification or 10 seconds in all. It waits only when
    // the recorded ones have been read, because wait returns for a new signal and not for one
    // already in the list.
    while (!ended && timer.elapsed() < 10000) {
        if (pushes.size() == seen && !pushes.wait(2000))
            break;
        for (; seen < pushes.size(); ++seen) {
            // The notifier's signal also brings messages of other kinds and of other sessions.
            // Argument 0 is the session handle and argument 1 the message; what is not a batch for
            // this handle is passed over.
            const auto message = pushes.at(seen).at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            const auto *batch = dynamic_cast<TelvarNvrArchivesDownloadNotifyMessage *>(message.data());
            if (!batch || pushes.at(seen).at(0).toInt() != handle)
                continue;
            if (batches)
                batches->push_back(int(batch->get_persons().size()));
            for (const ST_MSGNvrPersonIndex &p : batch->get_persons()) {
                // Status 2 marks the end record, which closes the page and is not a person.
                if (p.get_notify_status() == 2)
                    ended = true;
                else
                    persons.push_back(p);
            }
        }
    }
    return ended ? persons : std::vector<ST_MSGNvrPersonIndex>{};
}

// A person that is valid but for the picture, which the caller has to add. recorderRefusals leaves
// it out: the codes it expects show that the user and the recorder are checked before the person
// is.
ST_MSGNvrPersonIndex tst_SimAi::nvrPerson(const std::string &library, const std::string &no)
{
    ST_MSGNvrPersonIndex p;
    p.lib_name = library;
    p.person_name = "Rui Costa";
    p.person_no = no;
    p.gender = 1;
    p.birthday = "1979-03-04";
    p.type_name = "Staff";
    p.valid_begin = "2024-01-01 00:00:00";
    p.valid_end = "2030-01-01 00:00:00";
    return p;
}

void tst_SimAi::recorderRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("code");
    const QString gate = QStringLiteral("Gate Recorder");
    const QString hall = QStringLiteral("Main Hall Recorder");
    const QString yard = QStringLiteral("Yard Recorder");
    const QString offline = QStringLiteral("Warehouse Recorder");
    const QString camera = QStringLiteral("Gate Entrance");
    const QString admin = QStringLiteral("admin");
    const QString auditor = QStringLiteral("auditor");
    const QString guard = QStringLiteral("guard");
    // Eight operations with five refusals each, so all of them are held to the same checks. The
    // single row after the loop lets guard through on a recorder that user sees, which shows that
    // the refusal on the other one is about the recorder and not the user.
    for (const char *op : {"libraries", "add library", "rename library", "delete library", "persons", "add person",
                           "delete persons", "types"}) {
        const QString o = QString::fromLatin1(op);
        QTest::newRow(qPrintable(o + ": no page 30")) << auditor << o << gate << int(TelvarError::NoRight);
        QTest::newRow(qPrintable(o + ": unseen recorder")) << guard << o << hall << int(TelvarError::NoRight);
        QTest::newRow(qPrintable(o + ": offline recorder")) << admin << o << offline << int(TelvarError::DeviceUnreachable);
        QTest::newRow(qPrintable(o + ": no face analysis")) << admin << o << yard << int(TelvarError::Unsupported);
        QTest::newRow(qPrintable(o + ": not a recorder")) << admin << o << camera << int(TelvarError::NotFound);
    }
    QTest::newRow("libraries: seen recorder") << guard << QStringLiteral("libraries") << gate << 0;
}

void tst_SimAi::recorderRefusals()
{
    QFETCH(QString, user);
    QFETCH(QString, op);
    QFETCH(QString, device);
    QFETCH(int, code);
    const int id = recorderId(device.toLatin1().constData());
    QVERIFY(id > 0);
    // The admin's session is shared and stays open. Another user logs in for this row alone and is
    // logged out at its end.
    const int handle = user == QLatin1String("admin") ? m_admin : m_fixture->login(user);
    QVERIFY(handle > 0);
    int audits = 0;
    int nvrRows = 0;
    // Reads the numbers of recorder libraries and recorder persons from the store. Called before
    // and after the request, it shows that the row has neither added nor removed anything.
    const auto count = [&] {
        m_fixture->sim().runStore([&](SimStore &store) {
            audits = store.table<SimNvrLibrary>(simcollection::kNvrLibrary).count();
            nvrRows = store.table<SimNvrPerson>(simcollection::kNvrPerson).count();
        });
    };
    count();
    const int librariesBefore = audits;
    const int personsBefore = nvrRows;
    int got = 1;
    if (op == QLatin1String("libraries")) {
        TelvarGetNvrLibGroupRequestMessage req;
        req.device_id = id;
        TelvarGetNvrLibGroupResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("add library")) {
        TelvarAddArchiveGroupRequestMessage req;
        req.setDeviceInfo(recorder(id));
        req.setNvrGroupList({library("Refused")});
        TelvarAddArchiveGroupResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("rename library")) {
        TelvarModifyArchiveGroupRequestMessage req;
        req.setDeviceInfo(recorder(id));
        // lib_name says which library is meant and lib_text is the name it should get.
        ST_MSGFaceDatabaseInfo l = library("Gate staff");
        l.lib_text = "Renamed";
        req.setNvrGroupList({l});
        TelvarModifyArchiveGroupResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("delete library")) {
        TelvarDelArchiveGroupRequestMessage req;
        req.setDeviceInfo(recorder(id));
        req.setNvrGroupList({library("Gate staff")});
        TelvarDelArchiveGroupResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("persons")) {
        TelvarGetArchiveRequestMessage req;
        req.nvr_kind = 2;
        req.page_size = 20;
        req.setDeviceInfo(recorder(id));
        req.setNvrGroupInfoList({library("Gate staff")});
        TelvarGetArchiveResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("add person")) {
        TelvarAddArchiveRequestMessage req;
        req.setDeviceInfo(recorder(id));
        req.setNvrArchiveInfo(nvrPerson("Gate staff", "R1"));
        TelvarAddArchiveResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("delete persons")) {
        TelvarDelArchiveRequestMessage req;
        req.setDeviceInfo(recorder(id));
        // Here the person is named by library and number; recorderPersonsChangeAndDelete also
        // deletes by the person's key.
        ST_MSGDelNvrPersonIndex e;
        e.lib_name = "Gate staff";
        e.person_no = "N00001";
        req.setDelInfoNvrIndexList({e});
        TelvarDelArchiveResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("types")) {
        TelvarGetArchiveTypeRequestMessage req;
        req.kind = 2;
        req.device_id = id;
        TelvarGetArchiveTypeResponseMessage resp;
        got = send(handle, req, resp);
    }
    QCOMPARE(got, code);
    count();
    QCOMPARE(audits, librariesBefore);
    QCOMPARE(nvrRows, personsBefore);
    if (handle != m_admin)
        DAX_Logout(handle);
}

void tst_SimAi::recorderLibraryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("plain") << QStringLiteral("Night shift") << 0;
    QTest::newRow("with hash") << QStringLiteral("Crew #3") << 0;
    // Twenty characters are still accepted; the row with 21 is refused.
    QTest::newRow("twenty characters") << QStringLiteral("A").repeated(20) << 0;
    QTest::newRow("empty") << QString() << int(TelvarError::InvalidParam);
    QTest::newRow("blank") << QStringLiteral("   ") << int(TelvarError::InvalidParam);
    QTest::newRow("over twenty") << QStringLiteral("A").repeated(21) << int(TelvarError::InvalidParam);
    QTest::newRow("slash") << QStringLiteral("a/b") << int(TelvarError::InvalidParam);
    QTest::newRow("dot dot backslash") << QStringLiteral("..\\up") << int(TelvarError::InvalidParam);
    QTest::newRow("quote") << QStringLiteral("it's") << int(TelvarError::InvalidParam);
    QTest::newRow("control") << QStringLiteral("a\tb") << int(TelvarError::InvalidParam);
    // The name is a valid one, but the Gate Recorder already has a library called so.
    QTest::newRow("repeated on the recorder") << QStringLiteral("Gate visitors") << int(TelvarError::AlreadyExists);
}

// Adding, renaming to and deleting by a name: the same rules on both sides.
void tst_SimAi::recorderLibraryNames()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    const int gate = recorderId("Gate Recorder");
    const std::string text = name.toStdString();
    // The names with their ids, kept to compare with at the end. Each row has to leave the
    // recorder as it was, since the next one starts from it.
    const auto before = recorderLibraries(m_admin, gate);
    TelvarAddArchiveGroupRequestMessage add;
    add.setDeviceInfo(recorder(gate));
    add.setNvrGroupList({library(text)});
    TelvarAddArchiveGroupResponseMessage added;
    QCOMPARE(send(m_admin, add, added), code);
    if (code != 0) {
        QCOMPARE(recorderLibraries(m_admin, gate), before);
        // A rename to the name is refused alike; the library keeps its name.
        TelvarModifyArchiveGroupRequestMessage rename;
        rename.setDeviceInfo(recorder(gate));
        ST_MSGFaceDatabaseInfo l = library("Gate staff");
        l.lib_text = text;
        rename.setNvrGroupList({l});
        TelvarModifyArchiveGroupResponseMessage renamed;
        QCOMPARE(send(m_admin, rename, renamed), code);
        QCOMPARE(recorderLibraries(m_admin, gate), before);
        return;
    }
    auto after = recorderLibraries(m_admin, gate);
    QCOMPARE(after.count(text), size_t(1));
    const int id = added.get_id();
    // The id in the response has to be the one under which the recorder then lists the library.
    QCOMPARE(after.at(text), id);
    // The same name again, on another recorder it is free.
    TelvarAddArchiveGroupResponseMessage again;
    QCOMPARE(send(m_admin, add, again), int(TelvarError::AlreadyExists));
    const int hall = recorderId("Main Hall Recorder");
    TelvarAddArchiveGroupRequestMessage other = add;
    other.setDeviceInfo(recorder(hall));
    TelvarAddArchiveGroupResponseMessage otherAdded;
    QCOMPARE(send(m_admin, other, otherAdded), 0);
    // An unchanged rename is no change; a rename by id to a free name is.
    TelvarModifyArchiveGroupRequestMessage rename;
    rename.setDeviceInfo(recorder(gate));
    ST_MSGFaceDatabaseInfo l = library(text, after.at(text));
    l.lib_text = text;
    rename.setNvrGroupList({l});
    TelvarModifyArchiveGroupResponseMessage renamed;
    // A library asking for the name it already has must not be refused as a clash with itself.
    QCOMPARE(send(m_admin, rename, renamed), 0);
    l.lib_text = "Renamed once";
    rename.setNvrGroupList({l});
    QCOMPARE(send(m_admin, rename, renamed), 0);
    // The rename keeps the id: the old name is gone, and the new one leads to the same library.
    after = recorderLibraries(m_admin, gate);
    QCOMPARE(after.count(text), size_t(0));
    QCOMPARE(after.at("Renamed once"), id);
    // Deleting by name, as the page does (id not given).
    for (const auto &[device, n] : {std::make_pair(gate, std::string("Renamed once")), std::make_pair(hall, text)}) {
        TelvarDelArchiveGroupRequestMessage del;
        del.setDeviceInfo(recorder(device));
        del.setNvrGroupList({library(n)});
        TelvarDelArchiveGroupResponseMessage deleted;
        QCOMPARE(send(m_admin, del, deleted), 0);
    }
    QCOMPARE(recorderLibraries(m_admin, gate), before);
}

void tst_SimAi::recorderPersonsArriveInBatches()
{
    const int hall = recorderId("Main Hall Recorder");
    const auto libs = recorderLibraries(m_admin, hall);
    QVERIFY(libs.count("Guests #2"));
    std::vector<ST_MSGFaceDatabaseInfo> all;
    for (const auto &[name, id] : libs)
        all.push_back(library(name, id));
    TelvarGetArchiveResponseMessage first;
    std::vector<int> batches;
    const auto page1 = nvrPage(m_admin, hall, all, 1, 20, &first, &batches);
    // At least 30 persons make sure that there is a second page. The page count is rounded up: 34
    // persons would give (34 + 19) / 20 = 2.
    QVERIFY(first.get_total_count() >= 30);
    QCOMPARE(first.get_page_count(), (first.get_total_count() + 19) / 20);
    QCOMPARE(int(page1.size()), 20);
    // The page of twenty comes as two batches of ten, and the end record follows alone in a third
    // one.
    QCOMPARE(batches, (std::vector<int>{10, 10, 1}));
    // The last page holds the rest; all pages together every person once.
    std::set<std::string> keys;
    for (int page = 1; page <= first.get_page_count(); ++page) {
        TelvarGetArchiveResponseMessage answer;
        const auto persons = nvrPage(m_admin, hall, all, page, 20, &answer);
        // Each page but the last is full. With 34 persons, page 2 has to hold 34 - 20 * 1 = 14.
        QCOMPARE(int(persons.size()), page < first.get_page_count() ? 20 : first.get_total_count() - 20 * (page - 1));
        for (const ST_MSGNvrPersonIndex &p : persons) {
            QVERIFY(libs.count(p.get_lib_name()));
            QCOMPARE(p.get_lib_id(), libs.at(p.get_lib_name()));
            keys.insert(p.get_person_uid());
        }
    }
    // A set drops repeats, so its size equals the total only if no person came on two pages; with
    // the page sizes checked above, none is missing either.
    QCOMPARE(int(keys.size()), first.get_total_count());
    // A name holding "#" is queried by its name alone.
    TelvarGetArchiveResponseMessage hashed;
    const auto guests = nvrPage(m_admin, hall, {library("Guests #2")}, 1, 20, &hashed);
    QVERIFY(!guests.empty());
    for (const ST_MSGNvrPersonIndex &p : guests)
        QCOMPARE(p.get_lib_name(), std::string("Guests #2"));
    // A library the recorder lacks is refused, no push follows.
    TelvarGetArchiveRequestMessage req;
    req.nvr_kind = 2;
    req.page_size = 20;
    req.setDeviceInfo(recorder(hall));
    // Gate staff is a library of the Gate Recorder, not of this one.
    req.setNvrGroupInfoList({library("Gate staff")});
    TelvarGetArchiveResponseMessage refused;
    QCOMPARE(send(m_admin, req, refused), int(TelvarError::NotFound));
}

// Each row changes one thing in an otherwise valid person, whose validity runs from 2024-01-01 to
// 2030-01-01. field says what is changed and value is put there.
void tst_SimAi::recorderPersonChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("code");
    QTest::newRow("valid") << QString() << QString() << 0;
    // With both ends empty the validity has no limit. An end without a begin is refused in a row
    // further down.
    QTest::newRow("valid for ever") << QStringLiteral("forever") << QString() << 0;
    QTest::newRow("validity does not parse") << QStringLiteral("begin") << QStringLiteral("2024-13-01 00:00:00")
                                             << int(TelvarError::InvalidParam);
    QTest::newRow("validity ends before it begins") << QStringLiteral("end") << QStringLiteral("2023-01-01 00:00:00")
                                                    << int(TelvarError::InvalidParam);
    QTest::newRow("only an end") << QStringLiteral("begin") << QString() << int(TelvarError::InvalidParam);
    // Both ends get the same date without a time. The row is accepted, so an end equal to the
    // begin does not count as lying before it.
    QTest::newRow("bare dates") << QStringLiteral("dates") << QString() << 0;
    QTest::newRow("number repeated in the library") << QStringLiteral("no") << QStringLiteral("N00001")
                                                    << int(TelvarError::AlreadyExists);
    QTest::newRow("unknown type") << QStringLiteral("type") << QStringLiteral("Pilot") << int(TelvarError::InvalidParam);
    QTest::newRow("picture not uploaded") << QStringLiteral("picture") << QStringLiteral("faces/seed_1_0.jpg")
                                          << int(TelvarError::NoRight);
    QTest::newRow("no picture") << QStringLiteral("picture") << QString() << int(TelvarError::InvalidParam);
}

void tst_SimAi::recorderPersonChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, code);
    const int gate = recorderId("Gate Recorder");
    // The number is T and the character code of the row name's first letter: v is 118, so the row
    // valid gives T118. Other rows that begin with v give the same number, which works because an
    // accepted person is deleted again at the end of its row.
    ST_MSGNvrPersonIndex p = nvrPerson("Gate staff", "T" + std::to_string(QTest::currentDataTag()[0]));
    p.pictures = {uploadFace(m_admin)};
    // Checked here so that a failed upload is not taken for the refusal of a picture.
    QVERIFY(!p.get_pictures().front().empty());
    const std::string v = value.toStdString();
    if (field == QLatin1String("forever")) {
        p.valid_begin.clear();
        p.valid_end.clear();
    } else if (field == QLatin1String("dates")) {
        p.valid_begin = "2024-01-01";
        p.valid_end = "2024-01-01";
    } else if (field == QLatin1String("begin")) {
        p.valid_begin = v;
    } else if (field == QLatin1String("end")) {
        p.valid_end = v;
    } else if (field == QLatin1String("no")) {
        p.person_no = v;
    } else if (field == QLatin1String("type")) {
        p.type_name = v;
    } else if (field == QLatin1String("picture")) {
        // An empty value stands for no picture at all: the list is empty instead of holding one
        // empty name.
        p.pictures = v.empty() ? std::vector<std::string>{} : std::vector<std::string>{v};
    }
    int before = 0;
    m_fixture->sim().runStore([&](SimStore &store) { before = store.table<SimNvrPerson>(simcollection::kNvrPerson).count(); });
    TelvarAddArchiveRequestMessage req;
    req.setDeviceInfo(recorder(gate));
    req.setNvrArchiveInfo(p);
    TelvarAddArchiveResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), code);
    int after = 0;
    m_fixture->sim().runStore([&](SimStore &store) { after = store.table<SimNvrPerson>(simcollection::kNvrPerson).count(); });
    // Only an accepted person may add a row; a refusal leaves the table as it was.
    QCOMPARE(after, before + (code == 0 ? 1 : 0));
    if (code == 0) {
        TelvarDelArchiveRequestMessage del;
        del.setDeviceInfo(recorder(gate));
        ST_MSGDelNvrPersonIndex e;
        // The key from the response is enough to delete the person; library and number are not
        // given.
        e.person_uid = resp.get_person_uid();
        del.setDelInfoNvrIndexList({e});
        TelvarDelArchiveResponseMessage deleted;
        QCOMPARE(send(m_admin, del, deleted), 0);
        QCOMPARE(deleted.get_deleted(), 1);
    }
}

void tst_SimAi::recorderPersonsChangeAndDelete()
{
    const int gate = recorderId("Gate Recorder");
    TelvarGetArchiveResponseMessage answer;
    auto persons = nvrPage(m_admin, gate, {library("Gate visitors")}, 1, 20, &answer);
    // Two of them are deleted below, and the third keeps the library from being empty for the last
    // query.
    QVERIFY(persons.size() >= 3);
    // A change keeps the number's uniqueness and the person's own picture.
    ST_MSGNvrPersonIndex changed = persons.at(0);
    changed.person_name = "Changed Name";
    // The number belongs to another person of the same library, so the change is refused, new name
    // and all.
    changed.person_no = persons.at(1).get_person_no();
    TelvarModifyArchiveRequestMessage modify;
    modify.setDeviceInfo(recorder(gate));
    modify.setNvrArchiveInfo(changed);
    TelvarModifyArchiveResponseMessage modified;
    QCOMPARE(send(m_admin, modify, modified), int(TelvarError::AlreadyExists));
    // With its own number back, the person does not clash with itself. The pictures are still
    // those that came with the query; this session did not upload them, and they pass because they
    // are the person's own.
    changed.person_no = persons.at(0).get_person_no();
    modify.setNvrArchiveInfo(changed);
    QCOMPARE(send(m_admin, modify, modified), 0);
    // This picture is neither the person's own nor uploaded by the session, so the change is
    // refused.
    changed.pictures = {"faces/seed_1_0.jpg"};
    modify.setNvrArchiveInfo(changed);
    QCOMPARE(send(m_admin, modify, modified), int(TelvarError::NoRight));
    // Deleting by entries: all or none.
    TelvarDelArchiveRequestMessage del;
    del.setDeviceInfo(recorder(gate));
    // An entry can name a person in two ways: by the key alone, or by the library's name together
    // with the number.
    ST_MSGDelNvrPersonIndex byKey;
    byKey.person_uid = persons.at(0).get_person_uid();
    ST_MSGDelNvrPersonIndex byNumber;
    byNumber.lib_name = "Gate visitors";
    byNumber.person_no = persons.at(1).get_person_no();
    ST_MSGDelNvrPersonIndex missing;
    missing.lib_name = "Gate visitors";
    missing.person_no = "NOBODY";
    // The missing entry stands last. If entries were deleted one by one, the two good ones would
    // be gone before the error; the query below shows that both are still there.
    del.setDelInfoNvrIndexList({byKey, byNumber, missing});
    TelvarDelArchiveResponseMessage deleted;
    QCOMPARE(send(m_admin, del, deleted), int(TelvarError::NotFound));
    TelvarGetArchiveResponseMessage again;
    QCOMPARE(int(nvrPage(m_admin, gate, {library("Gate visitors")}, 1, 20, &again).size()), int(persons.size()));
    QCOMPARE(again.get_total_count(), answer.get_total_count());
    del.setDelInfoNvrIndexList({byKey, byNumber});
    QCOMPARE(send(m_admin, del, deleted), 0);
    QCOMPARE(deleted.get_deleted(), 2);
    const auto rest = nvrPage(m_admin, gate, {library("Gate visitors")}, 1, 20, &again);
    QCOMPARE(again.get_total_count(), answer.get_total_count() - 2);
    for (const ST_MSGNvrPersonIndex &p : rest) {
        QVERIFY(p.get_person_uid() != byKey.get_person_uid());
        QVERIFY(p.get_person_no() != byNumber.get_person_no());
    }
    // A key of another recorder's person is not this recorder's.
    const int hall = recorderId("Main Hall Recorder");
    TelvarGetArchiveResponseMessage hallAnswer;
    // One person is enough here, as the test needs a key that exists on another recorder.
    const auto hallPersons = nvrPage(m_admin, hall, {library("Hall staff")}, 1, 5, &hallAnswer);
    QVERIFY(!hallPersons.empty());
    ST_MSGDelNvrPersonIndex foreign;
    foreign.person_uid = hallPersons.front().get_person_uid();
    del.setDelInfoNvrIndexList({foreign});
    QCOMPARE(send(m_admin, del, deleted), int(TelvarError::NotFound));
}

// The client library: the tree holds the online recorders with face
// analysis only, a library name with "#" stays one library, and the query's
// persons come through the client singleton's signal up to the end record.
void tst_SimAi::clientTreeAndPushedPersons()
{
    // The manager's calls take no session handle, so the client is signed in for this test and
    // signed out at its end.
    QVERIFY(m_fixture->signIn());
    const QVector<NODE> nodes = DAXClientNvrLibManager::instance()->getAINvrFaceDataTreeNodes(true);
    QStringList recorders;
    QStringList hallLibraries;
    // The nodes form a flat list in which the libraries follow their recorder, so the last
    // recorder seen is the one a library belongs to.
    QString current;
    for (const NODE &n : nodes) {
        if (n.type == NodeTypeRecorder) {
            recorders << n.name;
            current = n.name;
            // A uid grows by three characters with each level: three for a recorder, six for a
            // library under it.
            QCOMPARE(n.uid.size(), 3);
        } else if (current == QLatin1String("Main Hall Recorder")) {
            QCOMPARE(n.type, NodeTypeLibrary);
            QCOMPARE(n.uid.size(), 6);
            hallLibraries << n.name;
        }
    }
    // Sorted, so the order of the recorders does not matter. Warehouse Recorder is missing because
    // it is offline, and Yard Recorder because it has no face analysis.
    recorders.sort();
    QCOMPARE(recorders, (QStringList{QStringLiteral("Gate Recorder"), QStringLiteral("Main Hall Recorder")}));
    QVERIFY(hallLibraries.contains(QStringLiteral("Guests #2")));

    // Set up before the query, so the first batch cannot be missed.
    QSignalSpy batches(DAXClientNvrLibManager::instance(), &DAXClientNvrLibManager::signalNvrArchivesDownloadNotifyMessage);
    TelvarGetArchiveRequestMessage req;
    req.page_no = 2;
    req.page_size = 20;
    req.setDeviceInfo(recorder(recorderId("Main Hall Recorder")));
    req.setNvrGroupInfoList({library("Guests #2")});
    TelvarGetArchiveResponseMessage resp;
    QVERIFY2(DAXClientNvrLibManager::instance()->getNvrPersonInfo(req, resp),
             qPrintable(DAXClientNvrLibManager::instance()->getLastErrorString()));
    // The manager keeps the page it asked for and the total from the answer, so that a view can
    // show both.
    const AlarmPageInfo page = DAXClientNvrLibManager::instance()->lastPageInfo();
    QCOMPARE(page.pageNo, 2);
    QCOMPARE(page.total, resp.get_total_count());
    // Page 2 holds what the first twenty leave, at most twenty: a total of 34 gives 14. The check
    // after it makes sure that the library is larger than one page.
    const int expected = std::min(20, page.total - 20);
    QVERIFY(expected > 0);
    int persons = 0;
    bool ended = false;
    // QTRY_VERIFY evaluates the lambda again and again and runs the event loop in between. Each
    // batch is removed from the spy once it is read, and the counters live outside the lambda, so
    // no person is counted twice.
    QTRY_VERIFY([&] {
        for (; !batches.isEmpty(); batches.removeFirst()) {
            for (const ST_MSGNvrPersonIndex &p :
                 batches.first().at(0).value<TelvarNvrArchivesDownloadNotifyMessage>().get_persons()) {
                if (p.get_notify_status() == 2)
                    ended = true;
                else
                    ++persons;
            }
        }
        return ended;
    }());
    QCOMPARE(persons, expected);
    m_fixture->signOut();
}
