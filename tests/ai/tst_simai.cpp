// The simulator's face libraries: what a user sees and may change, the
// guards on deleting libraries, access passwords that never leave it, and
// face pictures that must have been uploaded by the session.

#include "dm/userrecords.h"
#include "message/aimessages.h"
#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/ai.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

class tst_SimAi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void listShowsWhatTheUserHoldsRightsOn();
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

private:
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    TelvarArchive newPerson(int library, const char *name = "Nina Berg");
    // A face picture uploaded by the session, as the editor does it.
    std::string uploadFace(int handle);

    std::unique_ptr<SimFixture> m_fixture;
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
    QVERIFY(m_admin >= 1);
    QVERIFY(m_clerk >= 1);
}

void tst_SimAi::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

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

std::string tst_SimAi::uploadFace(int handle)
{
    TelvarFileUploadNameRequestMessage name;
    name.set_folder("faces");
    name.set_suffix("jpg");
    TelvarFileUploadNameResponseMessage named;
    if (send(handle, name, named) != 0)
        return {};
    const QString local = m_dir.filePath(QStringLiteral("face.jpg"));
    QImage image(64, 80, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(local, "JPG");
    static std::atomic<int> state;
    state = -1;
    long long file = 0;
    const auto callback = [](int, long long, DAXFileTransferState s, qint64, void *) {
        if (s == DAX_FILE_DONE || s == DAX_FILE_FAILED)
            state = s;
        return 0;
    };
    if (DAX_uploadFileOpen(handle, local.toStdString(), named.get_remote_name(), callback, nullptr, &file) != 0)
        return {};
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000 && state < 0)
        QTest::qWait(5);
    DAX_uploadFileClose(file);
    if (state != DAX_FILE_DONE)
        return {};
    return named.get_remote_name();
}

void tst_SimAi::listShowsWhatTheUserHoldsRightsOn()
{
    TelvarGetPersonGroupListRequestMessage req;
    TelvarGetPersonGroupListResponseMessage admin, clerk;
    QCOMPARE(send(m_admin, req, admin), 0);
    QCOMPARE(send(m_clerk, req, clerk), 0);
    QCOMPARE(int(admin.get_person_groups().size()), 10);
    QCOMPARE(admin.get_person_groups().front().get_id(), 1);
    QCOMPARE(admin.get_person_groups().front().get_parent_id(), 1);
    std::map<int, int> masks;
    for (const TelvarPersonGroup &g : clerk.get_person_groups())
        masks[g.get_id()] = g.get_archive_group_privilege();
    QCOMPARE(masks, (std::map<int, int>{{1, 8}, {6, 9}, {9, 15}, {10, 15}}));
    // Persons of a library the clerk does not see are not answered.
    TelvarGetArchiveRequestMessage page;
    page.setListGroupID({2});
    page.set_page_size(50);
    TelvarGetArchiveResponseMessage answer;
    QCOMPARE(send(m_clerk, page, answer), 0);
    QCOMPARE(answer.get_total_count(), 0);
}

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
    int code = 1;
    if (change == QLatin1String("addPerson")) {
        TelvarAddPersonRequestMessage req;
        req.setPerson(newPerson(library));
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
        g.code = std::string("001006") + (dropStrategy ? "002" : "001");
        add.setPersonGroup(g);
        QCOMPARE(send(m_admin, add, added), 0);
        library = added.get_id();
        m_fixture->sim().run([&](SimServer &s) {
            auto &table = s.store().table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
            TelvarArchiveCompareParam p = *table.find(1);
            if (dropStrategy)
                p.channel_libraries.clear();
            else
                p.channel_libraries["channel-entrance-1"].push_back(library);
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

void tst_SimAi::pagesFilterAndCount()
{
    QFETCH(QString, filter);
    QFETCH(bool, sub);
    // Every person of library 4 (and its child 7), read whole to compare.
    TelvarGetArchiveRequestMessage all;
    all.setListGroupID({4});
    all.set_include_sub(sub ? 1 : 0);
    all.set_page_size(1000);
    TelvarGetArchiveResponseMessage everyone;
    QCOMPARE(send(m_admin, all, everyone), 0);
    int expected = 0;
    for (const TelvarArchive &p : everyone.get_archives()) {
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
    TelvarGetArchiveRequestMessage req = all;
    req.set_page_size(10);
    req.set_page_no(2);
    if (filter == QLatin1String("gender"))
        req.set_gender(2);
    else if (filter == QLatin1String("picture"))
        req.set_picture_valid(0);
    else if (filter == QLatin1String("name"))
        req.setArchiveName("NA");
    TelvarGetArchiveResponseMessage page;
    QCOMPARE(send(m_admin, req, page), 0);
    QCOMPARE(page.get_total_count(), expected);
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
    QCOMPARE(answer.get_access().at(added.get_id()).get_card_no(), std::string("55501"));
    for (const auto &a : answer.get_access())
        QVERIFY(a.second.get_password().empty());
    // A modification with an empty password keeps the stored one.
    TelvarModifyPersonRequestMessage modify;
    TelvarArchive p = newPerson(9, "Pia Lund-Berg");
    p.id = added.get_id();
    modify.setPerson(p);
    modify.faces = answer.get_faces().at(added.get_id());
    modify.access.card_no = "55502";
    TelvarModifyPersonResponseMessage modified;
    QCOMPARE(send(m_admin, modify, modified), 0);
    std::string stored;
    m_fixture->sim().run([&](SimServer &s) {
        stored = s.store().table<SimAiPerson>(simcollection::kAiPerson).find(added.get_id())->access.get_password();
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
    QCOMPARE(send(m_admin, add, resp), int(TelvarError::NoRight));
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

void tst_SimAi::libraryCodesFollowTheParent_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("expected");
    QTest::newRow("free child code") << "001005007" << 0;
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

QTEST_GUILESS_MAIN(tst_SimAi)
#include "tst_simai.moc"
