// The simulator's access terminals against the real server: each bad field
// of a person refused with its own code and nothing stored, a batch's
// outcome per card pushed after its answer, pictures only under names the
// server handed the session, page 26 on its own reading no face library,
// cards kept as text, the punch history by its filters, and no card in the
// audit.

#include "dm/accessterminalrecords.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/accessterminalerrors.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/devicemessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/faceengine.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simfilerules.h"
#include "sim/handlers/access/terminalparts.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/user.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/messagelog.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using Change = std::function<void(ST_MSGNvrPersonIndex &)>;

// Encodes a plain square in memory. Calls with the same side encode the same picture, so the tests
// tell persons apart by card and by uploaded name, not by picture content.
QByteArray jpeg(int side = 64)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The notices of one class the spy saw for the handle, in order.
template<class Notice>
std::vector<Notice> noticesOf(const QSignalSpy &spy, int handle)
{
    // The signal carries the handle as its first argument and the shared message as its second.
    // Matches are copied out, so the result doesn't depend on the spy or on the messages staying
    // alive.
    std::vector<Notice> out;
    for (const QList<QVariant> &args : spy) {
        const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
        if (args.at(0).toInt() != handle)
            continue;
        // The cast picks out the class asked for. A notice of another class, or a null message,
        // gives null and is skipped.
        if (const auto *n = dynamic_cast<const Notice *>(message.data()))
            out.push_back(*n);
    }
    return out;
}

bool logHolds(const QString &text)
{
    // Held over the whole scan, because the list of lines is shared and must not change while the
    // loop walks it.
    QMutexLocker lock(&KelvaneTest::messagelog::mutex());
    for (const QString &line : KelvaneTest::messagelog::lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// What the demo's lobby terminal holds, read once the server is up: a card
// and picture it holds, and a punched card with a face matched.
struct Held
{
    std::string card;
    // Names a picture that is really in the store, but that no test session was handed by an
    // upload. One of the refused rows is built on it.
    std::string picture;
    std::string punchedCard;
    // The first word of the punched name in lower case, so that "Anna Berg" gives "anna". A
    // history search for it succeeds only if the server ignores case.
    QString nameFragment;
};
// Filled once by initTestCase, which Qt Test runs before the _data slots. Those slots can
// therefore build their rows from the demo's own cards and pictures.
Held &held()
{
    static Held h;
    return h;
}

} // namespace

// QTest::addColumn and QFETCH pass values by their meta type, so the function type has to be
// declared before it can be a column. The macro must stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(Change)

class tst_SimAccessTerminal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test runs the slots in the order declared here, and all share one server. Persons stored
    // by an earlier test are still there for later ones, so each test uses cards of its own: 77
    // and a serial, 8800.., 9900.., 555.
    void personRefusedForItsField_data();
    void personRefusedForItsField();
    void batchTellsEachCardAfterTheAnswer();
    void batchOverTwentyIsRefused();
    void pagesOfPersonsKeepCardsAsText();
    void deleteByCardAndAuditWithoutCards();
    void terminalPageAloneReadsNoFaceLibrary();
    void offlineAndUnseenTerminalsAreRefused();
    void historyFilters_data();
    void historyFilters();
    void cardPictureIsTheHoldersCopy();
    void faceMatchedSnapshotShowsTheHoldersFace_data();
    void faceMatchedSnapshotShowsTheHoldersFace();
    void injectedPunchIsStoredAndPushed();

private:
    int terminal(const char *name) const;
    // Not const: each call uploads a picture and counts m_uploads up.
    ST_MSGNvrPersonIndex validPerson(const std::string &card);
    int add(int handle, int device, const ST_MSGNvrPersonIndex &person);
    // A refused page is reported through code alone. A caller that passes no pointer can't tell a
    // refusal from an empty page.
    std::vector<ST_MSGNvrPersonIndex> page(int handle, int device, int pageNo, int pageSize, int *code = nullptr);

    std::unique_ptr<SimFixture> m_fixture;
    // Holds the local files that are uploaded from, and is removed together with the test object.
    // It isn't the server's file directory.
    QTemporaryDir m_dir;
    // m_admin and m_operator are the handles of two sessions, while m_lobby and m_garage are
    // device ids. All are plain ints, so the compiler won't notice a swap.
    int m_admin = 0;
    int m_operator = 0;
    int m_lobby = 0;
    int m_garage = 0;
    int m_uploads = 0;
};

void tst_SimAccessTerminal::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    KelvaneTest::catchMessages();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // The operator's role opens the terminal page and nothing else.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        // The user record leads to the role to change. The result is used without a check, so the
        // demo must have a user named operator.
        const TelvarUser *op = users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "operator"; });
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        // A copy is changed and handed back through update. The role is rewritten before either
        // login, so the operator's session begins with the reduced rights.
        TelvarRole role = *roles.find(op->get_role_id());
        role.menu_privilege_ids = {FunctionWitnessEntranceGuard};
        roles.update(role);
    });
    m_admin = m_fixture->login(QStringLiteral("admin"));
    m_operator = m_fixture->login(QStringLiteral("operator"));
    QVERIFY(m_admin >= 1 && m_operator >= 1);
    // terminal() answers 0 for a name it can't find, hence the check that both ids are above 0
    // before any test uses them.
    m_lobby = terminal("Lobby Face Terminal");
    m_garage = terminal("Garage Face Terminal");
    QVERIFY(m_lobby > 0 && m_garage > 0);
    m_fixture->sim().runTables([&](SimTables &store) {
        const SimTerminalPerson *p = store.table<SimTerminalPerson>(simcollection::kTerminalPerson).findFirst(
                [&](const SimTerminalPerson &t) { return t.get_device_id() == m_lobby; });
        const SimTerminalPunch *punch = store.table<SimTerminalPunch>(simcollection::kTerminalPunch).findFirst(
                [&](const SimTerminalPunch &t) {
                    return t.get_device_id() == m_lobby && t.get_punch().get_punch_type() == punchtype::FaceSuccess;
                });
        // Both records must be found, or held() stays empty and the check after the block stops
        // the setup. The check stands outside because QVERIFY inside the lambda would only leave
        // the lambda.
        if (p && punch)
            held() = {p->get_person().get_card_no(), p->get_person().get_pictures().front(),
                      punch->get_punch().get_card_no(),
                      QString::fromStdString(punch->get_punch().get_name()).section(QLatin1Char(' '), 0, 0).toLower()};
    });
    QVERIFY(!held().card.empty() && !held().punchedCard.empty());
}

void tst_SimAccessTerminal::cleanupTestCase()
{
    // Taken down in the reverse order of initTestCase: sessions first, while the server still
    // runs, then the server, then the catching of messages.
    m_fixture->logoutAll();
    m_fixture.reset();
    KelvaneTest::releaseMessages();
}

int tst_SimAccessTerminal::terminal(const char *name) const
{
    int id = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &dev) { return dev.get_device_name() == name; });
        // A device that bears the name but has another type id counts as not found and gives 0,
        // just as a missing one does.
        id = d && d->get_device_type_id() == 104 ? d->get_id() : 0;
    });
    return id;
}

// Builds a person the server accepts as it stands, provided the card is free. Tests then spoil one
// field. The picture is uploaded by the operator's session, so the person is meant to be sent on
// that handle.
ST_MSGNvrPersonIndex tst_SimAccessTerminal::validPerson(const std::string &card)
{
    ST_MSGNvrPersonIndex p;
    p.person_name = "Test Person";
    p.card_no = card;
    // The highest work number accepted; one more is refused, as the rows of
    // personRefusedForItsField show.
    p.work_no = 65535;
    p.valid_begin = "2026-01-01 00:00:00";
    p.valid_end = "2027-01-01 00:00:00";
    // The counter gives each upload a local file of its own: p1.jpg, p2.jpg and so on. What goes
    // into the person is the name that comes back, not this local one.
    const std::string name = KelvaneTest::uploadBytes(
            m_operator, "terminal", m_dir.filePath(QStringLiteral("p%1.jpg").arg(++m_uploads)), jpeg());
    p.pictures = {name};
    return p;
}

int tst_SimAccessTerminal::add(int handle, int device, const ST_MSGNvrPersonIndex &person)
{
    TelvarAddArchiveRequestMessage request;
    request.nvr_kind = archivekind::Terminal;
    request.device_info.device_id = device;
    request.setNvrArchiveInfo(person);
    TelvarAddArchiveResponseMessage response;
    // The answer's body is dropped. Callers judge by the code, where 0 means stored and anything
    // else is the reason for the refusal.
    return DAX_SendReqAndRecvResp(handle, request, response);
}

std::vector<ST_MSGNvrPersonIndex> tst_SimAccessTerminal::page(int handle, int device, int pageNo, int pageSize,
                                                              int *code)
{
    TelvarGetArchiveRequestMessage request;
    request.nvr_kind = archivekind::Terminal;
    request.device_info.device_id = device;
    request.page_no = pageNo;
    request.page_size = pageSize;
    TelvarGetArchiveResponseMessage response;
    const int rc = DAX_SendReqAndRecvResp(handle, request, response);
    if (code)
        *code = rc;
    // Returned whatever the code was, so a caller that expects a refusal looks at code and not at
    // the list.
    return response.get_nvr_persons();
}

// Each row spoils one field of an otherwise valid person, so the code that comes back can be put
// down to that field.
void tst_SimAccessTerminal::personRefusedForItsField_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("code");
    // The text is captured by value, because the change runs later in the test, long after this
    // call's argument is gone.
    const auto card = [](std::string c) { return Change([c](ST_MSGNvrPersonIndex &p) { p.card_no = c; }); };
    // The one row that stores a person. It shows that the starting person is acceptable, without
    // which the refusals below would prove little.
    QTest::newRow("valid, work number 65535") << Change([](ST_MSGNvrPersonIndex &) {}) << 0;
    QTest::newRow("empty card") << card("") << int(TelvarError::TerminalCardInvalid);
    QTest::newRow("card with a letter") << card("12a4") << int(TelvarError::TerminalCardInvalid);
    QTest::newRow("card of 21 digits") << card("123456789012345678901") << int(TelvarError::TerminalCardInvalid);
    QTest::newRow("card of the demo") << card(held().card) << int(TelvarError::TerminalCardTaken);
    // Two blanks, not an empty string: a name of nothing but spaces is refused too.
    QTest::newRow("empty name") << Change([](ST_MSGNvrPersonIndex &p) { p.person_name = "  "; })
                                << int(TelvarError::TerminalNameInvalid);
    QTest::newRow("name of 21") << Change([](ST_MSGNvrPersonIndex &p) { p.person_name = std::string(21, 'a'); })
                                << int(TelvarError::TerminalNameInvalid);
    QTest::newRow("name with a quote") << Change([](ST_MSGNvrPersonIndex &p) { p.person_name = "a'b"; })
                                       << int(TelvarError::TerminalNameInvalid);
    QTest::newRow("work number 65536") << Change([](ST_MSGNvrPersonIndex &p) { p.work_no = 65536; })
                                       << int(TelvarError::TerminalWorkNoInvalid);
    QTest::newRow("work number -1") << Change([](ST_MSGNvrPersonIndex &p) { p.work_no = -1; })
                                    << int(TelvarError::TerminalWorkNoInvalid);
    QTest::newRow("validity without seconds")
            << Change([](ST_MSGNvrPersonIndex &p) { p.valid_begin = "2026-01-01 00:00"; })
            << int(TelvarError::TerminalValidityInvalid);
    // The start stays at 2026-01-01, so an end in 2025 lies before it.
    QTest::newRow("validity ending first")
            << Change([](ST_MSGNvrPersonIndex &p) { p.valid_end = "2025-01-01 00:00:00"; })
            << int(TelvarError::TerminalValidityInvalid);
    QTest::newRow("no picture") << Change([](ST_MSGNvrPersonIndex &p) { p.pictures.clear(); })
                                << int(TelvarError::TerminalPictureInvalid);
    // The name has a plausible form and differs from a usable one in that no upload returned it.
    QTest::newRow("a name never handed out")
            << Change([](ST_MSGNvrPersonIndex &p) { p.pictures = {"terminal/0123456789abcdef.jpg"}; })
            << int(TelvarError::TerminalPictureInvalid);
    QTest::newRow("a path out of the store")
            << Change([](ST_MSGNvrPersonIndex &p) { p.pictures = {"terminal/../../etc/passwd"}; })
            << int(TelvarError::TerminalPictureInvalid);
    // This file exists and already serves a person on the same terminal. It is refused all the
    // same, because the session didn't get the name from the server.
    QTest::newRow("a demo person's picture")
            << Change([](ST_MSGNvrPersonIndex &p) { p.pictures = {held().picture}; })
            << int(TelvarError::TerminalPictureInvalid);
}

void tst_SimAccessTerminal::personRefusedForItsField()
{
    QFETCH(Change, change);
    QFETCH(int, code);
    // Static, so it keeps counting from row to row: 771, 772 and on. A repeated card would be
    // refused as taken and hide the code the row is about.
    static int serial = 0;
    ST_MSGNvrPersonIndex person = validPerson("77" + std::to_string(++serial));
    change(person);
    int before = 0;
    // Counts the persons of all terminals, so one stored under the wrong device would show up as
    // well.
    m_fixture->sim().runTables([&](SimTables &store) {
        before = int(store.table<SimTerminalPerson>(simcollection::kTerminalPerson).all().size());
    });
    QCOMPARE(add(m_operator, m_lobby, person), code);
    int after = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        after = int(store.table<SimTerminalPerson>(simcollection::kTerminalPerson).all().size());
    });
    // A refusal must leave the count as it was; the accepted row must raise it by exactly one.
    QCOMPARE(after, before + (code == 0 ? 1 : 0));
}

void tst_SimAccessTerminal::batchTellsEachCardAfterTheAnswer()
{
    TelvarAddArchivesRequestMessage request;
    request.nvr_kind = archivekind::Terminal;
    request.device_info.device_id = m_lobby;
    ST_MSGNvrPersonIndex good = validPerson("880001");
    // The same card again within one batch, with an uploaded picture of its own, so that the card
    // is the one thing wrong with it.
    ST_MSGNvrPersonIndex twice = validPerson("880001");
    ST_MSGNvrPersonIndex badPicture = validPerson("880002");
    badPicture.pictures = {"terminal/ffffffffffffffff.jpg"};
    ST_MSGNvrPersonIndex other = validPerson("0880003");
    request.setNvrArchiveInfoList({good, twice, badPicture, other});

    // Set up before the request is sent, since the notice may come in right behind the answer and
    // would otherwise be missed.
    QSignalSpy spy(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarAddArchivesResponseMessage response;
    // The batch is answered with 0 although two of its four persons fail. The failures are told in
    // the notice alone.
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY(KelvaneTest::settle(m_operator));
    const auto pushed = noticesOf<TelvarNvrArchivesUploadingNotifyMessage>(spy, m_operator);
    // One notice covers the whole batch, with an entry for each person sent.
    QCOMPARE(pushed.size(), size_t(1));
    std::vector<std::pair<std::string, int>> outcome;
    for (const ST_MSGNvrUploadNotifyInfo &info : pushed.front().get_infos())
        outcome.emplace_back(info.get_person_uid(), info.get_result());
    // The entries keep the order of the request. The first 880001 is stored and makes the second
    // one taken, and a bad entry doesn't stop those after it: 0880003 still goes in, its leading
    // zero kept.
    const std::vector<std::pair<std::string, int>> expected{{"880001", 0},
                                                            {"880001", int(TelvarError::TerminalCardTaken)},
                                                            {"880002", int(TelvarError::TerminalPictureInvalid)},
                                                            {"0880003", 0}};
    QCOMPARE(outcome, expected);
}

void tst_SimAccessTerminal::batchOverTwentyIsRefused()
{
    TelvarAddArchivesRequestMessage request;
    request.nvr_kind = archivekind::Terminal;
    request.device_info.device_id = m_lobby;
    // One upload shared by 21 copies, one person above the limit. The shared picture is no matter,
    // as the size of the batch is what gets it refused.
    std::vector<ST_MSGNvrPersonIndex> persons(21, validPerson("990000"));
    // Gives each copy its own card, from 990010 for the first to 990030 for the last, so that no
    // duplicate plays a part.
    for (size_t i = 0; i < persons.size(); ++i)
        persons[i].card_no = "9900" + std::to_string(10 + i);
    request.setNvrArchiveInfoList(persons);
    TelvarAddArchivesResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), int(TelvarError::TerminalBatchTooLarge));
    int stored = 0;
    // Here stored receives the code of the call, not a count. The page must hold persons, or the
    // loop below would pass for want of anything to look at.
    QCOMPARE(page(m_operator, m_lobby, 1, 10, &stored).empty(), false);
    QCOMPARE(stored, 0);
    // Not even the first twenty may be stored: the batch is refused whole. Searching backwards
    // from position 0 finds the prefix only at the start of the card.
    for (const auto &p : page(m_operator, m_lobby, 1, 100))
        QVERIFY(p.get_card_no().rfind("9900", 0) != 0);
}

void tst_SimAccessTerminal::pagesOfPersonsKeepCardsAsText()
{
    int code = 0;
    const auto first = page(m_operator, m_lobby, 1, 50, &code);
    QCOMPARE(code, 0);
    QCOMPARE(first.size(), size_t(50));
    // held().card came from the first lobby person in the table, so this also fixes the order of
    // the pages: the table's own, from page 1.
    QCOMPARE(first.front().get_card_no(), held().card);
    // The cards of persons without a platform card are their identity
    // numbers' digits, the leading zeros kept.
    QVERIFY(std::any_of(first.begin(), first.end(), [](const ST_MSGNvrPersonIndex &p) {
        return p.get_card_no().size() == 8 && p.get_card_no().front() == '0';
    }));
    const auto second = page(m_operator, m_lobby, 2, 50);
    QVERIFY(!second.empty());
    QVERIFY(second.front().get_card_no() != first.front().get_card_no());
    // 100 is the largest page accepted, as batchOverTwentyIsRefused reads one. 101 is refused and
    // not cut down to 100.
    page(m_operator, m_lobby, 1, 101, &code);
    QCOMPARE(code, int(TelvarError::InvalidParam));
}

void tst_SimAccessTerminal::deleteByCardAndAuditWithoutCards()
{
    // As numbers both cards would be 555 and the second would be taken. Both are accepted because
    // cards are compared as text.
    QCOMPARE(add(m_operator, m_lobby, validPerson("00555")), 0);
    QCOMPARE(add(m_operator, m_lobby, validPerson("555")), 0);
    TelvarDelArchiveRequestMessage request;
    request.nvr_kind = archivekind::Terminal;
    request.device_info.device_id = m_lobby;
    ST_MSGDelNvrPersonIndex entry;
    entry.person_uid = "00555";
    request.setDelInfoNvrIndexList({entry});
    TelvarDelArchiveResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QCOMPARE(response.get_deleted(), 1);
    // 555 is another card and stays; a card not on the terminal is not found.
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), int(TelvarError::NotFound));
    entry.person_uid = "555";
    request.setDelInfoNvrIndexList({entry});
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    // Who deleted how many on which terminal; no card is kept in the audit.
    std::vector<SimTerminalAudit> deletes;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const SimTerminalAudit &a : store.table<SimTerminalAudit>(simcollection::kTerminalAudit).all()) {
            if (a.get_action() == "delete terminal persons")
                deletes.push_back(a);
        }
    });
    // Three delete requests were sent but two are recorded: the one answered with NotFound leaves
    // no entry.
    QCOMPARE(deletes.size(), size_t(2));
    QCOMPARE(deletes.back().get_device_id(), m_lobby);
    // For a delete, this field holds how many persons were removed, here one.
    QCOMPARE(deletes.back().get_stored(), 1);
    QVERIFY(deletes.back().get_user_id() > 0);
    // The deleted card must not show in the captured log lines either.
    QVERIFY(!logHolds(QStringLiteral("00555")));
}

void tst_SimAccessTerminal::terminalPageAloneReadsNoFaceLibrary()
{
    TelvarGetArchiveRequestMessage faces;
    // nvr_kind is left at its default, which makes this a query of the face library and not of a
    // terminal.
    faces.list_group_id = {1, 2, 3, 4, 5, 6};
    faces.page_size = 50;
    TelvarGetArchiveResponseMessage answer;
    // The missing right shows as an empty result with code 0, not as a refusal. The registrations
    // further down are refused with NoRight instead.
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, faces, answer), 0);
    QCOMPARE(answer.get_total_count(), 0);
    QVERIFY(answer.get_archives().empty());
    // The admin's same query sees persons: the operator's empty answer is the right's.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, faces, answer), 0);
    QVERIFY(answer.get_total_count() > 0);
    // Nor adds a plate or a platform person through the terminal's registrations.
    TelvarAddArchiveRequestMessage plate;
    plate.archive.name = "AB123";
    TelvarAddArchiveResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, plate, added), int(TelvarError::NoRight));
    TelvarAddArchivesRequestMessage persons;
    // A single blank entry is enough, because the answer is about the right and not about what the
    // entry holds.
    persons.archive_info_list.resize(1);
    TelvarAddArchivesResponseMessage stored;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, persons, stored), int(TelvarError::NoRight));
}

void tst_SimAccessTerminal::offlineAndUnseenTerminalsAreRefused()
{
    int code = 0;
    // The garage terminal is in the device table, as initTestCase found its id there, so the code
    // speaks of a device that can't be reached and not of an unknown one.
    page(m_operator, m_garage, 1, 10, &code);
    QCOMPARE(code, int(TelvarError::DeviceUnreachable));
    // A device that is no terminal is unknown to these requests.
    page(m_operator, 1, 1, 10, &code);
    QCOMPARE(code, int(TelvarError::NotFound));
}

void tst_SimAccessTerminal::historyFilters_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    // Type 0 stands for no filter, as an empty card or name does. The test skips the matching
    // check for each.
    QTest::newRow("everything") << QString() << QString() << 0;
    QTest::newRow("face matched") << QString() << QString() << int(punchtype::FaceSuccess);
    const QString card = QString::fromStdString(held().punchedCard);
    QTest::newRow("one card") << card << QString() << 0;
    QTest::newRow("one card, face matched") << card << QString() << int(punchtype::FaceSuccess);
    QTest::newRow("a name, fingerprint") << QString() << QStringLiteral("a") << int(punchtype::FingerprintSuccess);
    QTest::newRow("a name") << QString() << held().nameFragment << 0;
}

void tst_SimAccessTerminal::historyFilters()
{
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(int, type);
    TelvarGetDeviceHistoryAlarmsRequestMessage request;
    request.device_info.device_id = m_lobby;
    // Forty days back takes in the demo's month of punches, and an end of tomorrow leaves room for
    // punches made while the tests run.
    request.query_info.start_time = QDateTime::currentDateTime().addDays(-40).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    request.query_info.end_time = QDateTime::currentDateTime().addDays(1).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    request.query_info.card_no = card.toStdString();
    request.query_info.name = name.toStdString();
    request.query_info.punch_type = type;
    request.page_size = 100;
    TelvarGetDeviceHistoryAlarmsResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY2(!response.get_records().empty(), "the demo's month of punches");
    // Sorts after any time of the form 2026-01-01 00:00:00, so the first record passes. Times of
    // this form sort as text in time order, and two equal ones are allowed.
    QString last = QStringLiteral("9999");
    for (const ST_MSGHistoryAlarmInfo &r : response.get_records()) {
        const QString time = QString::fromStdString(r.get_punch_time());
        QVERIFY2(time <= last, "newest first");
        last = time;
        if (!card.isEmpty())
            QCOMPARE(QString::fromStdString(r.get_card_no()), card);
        if (!name.isEmpty())
            QVERIFY(QString::fromStdString(r.get_name()).contains(name, Qt::CaseInsensitive));
        if (type)
            QCOMPARE(r.get_punch_type(), type);
    }
    // The same query, accepted with 100 a page, is refused with one more.
    request.page_size = 101;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), int(TelvarError::InvalidParam));
}

// A card's picture is the terminal's own copy of its holder's library
// picture, read with the terminal page's right alone.
void tst_SimAccessTerminal::cardPictureIsTheHoldersCopy()
{
    std::string card, library;
    m_fixture->sim().runTables([&](SimTables &store) {
        const SimTerminalPerson *p = store.table<SimTerminalPerson>(simcollection::kTerminalPerson).findFirst(
                [&](const SimTerminalPerson &t) {
                    // A leading zero marks a card taken from identity digits, and the last step of
                    // this test needs one: without the zeros it becomes a different card.
                    return t.get_device_id() == m_lobby && t.get_person().get_card_no().front() == '0';
                });
        // The terminal person and the library person are separate records, joined by the
        // terminal's person number and the library's certificate number.
        const SimAiPerson *a = p ? store.table<SimAiPerson>(simcollection::kAiPerson).findFirst([&](const SimAiPerson &x) {
            return x.get_person().get_certificate_no() == p->get_person().get_person_no();
        }) : nullptr;
        // If any link is missing, card stays empty and the check after the block fails, so the
        // test can't pass without having compared anything.
        if (a && !a->get_faces().empty()) {
            card = p->get_person().get_card_no();
            library = a->get_faces().front();
        }
    });
    QVERIFY(!card.empty());
    TelvarGetHKFaceCardImageUrlRequestMessage request;
    request.device_info.device_id = m_lobby;
    ST_MSGFaceCardInfo asked;
    asked.card_no = card;
    request.setCardInfoList({asked});
    TelvarGetHKFaceCardImageUrlResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QCOMPARE(response.get_images().size(), size_t(1));
    const std::string path = response.get_images().front().get_image_url();
    QVERIFY(QString::fromStdString(path).startsWith("terminal/"));
    QByteArray copy, original;
    m_fixture->sim().run([&](SimServer &server) {
        QFile c(QDir(server.filesDir()).filePath(QString::fromStdString(path)));
        QFile o(QDir(server.filesDir()).filePath(QString::fromStdString(library)));
        // Both files are read or neither is. If one doesn't open, both arrays stay empty.
        if (c.open(QIODevice::ReadOnly) && o.open(QIODevice::ReadOnly)) {
            copy = c.readAll();
            original = o.readAll();
        }
    });
    // Comes before the comparison because two empty arrays would be equal. Only a picture that
    // decodes gives the next line its meaning.
    QVERIFY(!QImage::fromData(copy).isNull());
    QCOMPARE(copy, original);
    // The card without its leading zeros is no card of the terminal: no
    // picture, not the holder's.
    asked.card_no = QString::number(QString::fromStdString(card).toULongLong()).toStdString();
    // The earlier list held a copy of asked, so the changed card has to be set again. A card
    // 00012345 is now sent as 12345.
    request.setCardInfoList({asked});
    // An unknown card is no error for this request: the code is 0 and the list simply has no
    // picture.
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY(response.get_images().empty());
}

void tst_SimAccessTerminal::faceMatchedSnapshotShowsTheHoldersFace_data()
{
    QTest::addColumn<bool>("drawn");
    QTest::newRow("a drawn face") << true;
    QTest::newRow("a photograph") << false;
}

// The snapshot of a face matched is the face of the holder's stored
// picture seen again: a drawn face scores as that face, a photograph keeps
// its colours.
void tst_SimAccessTerminal::faceMatchedSnapshotShowsTheHoldersFace()
{
    QFETCH(bool, drawn);
    // Inside this test the local held hides the function of that name.
    QByteArray held, snapshot;
    m_fixture->sim().run([&](SimServer &server) {
        SimStore &store = server.store();
        auto &persons = store.table<SimTerminalPerson>(simcollection::kTerminalPerson);
        const QDir files(server.filesDir());
        const auto pictureOf = [&](const std::string &name) {
            QFile f(files.filePath(QString::fromStdString(name)));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // forEach has no early end, so the lambda returns at once when a snapshot has been made.
        // The first punch that fits is the one used.
        store.table<SimTerminalPunch>(simcollection::kTerminalPunch).forEach([&](const SimTerminalPunch &punch) {
            if (!snapshot.isEmpty() || punch.get_punch().get_punch_type() != punchtype::FaceSuccess)
                return;
            // Looked up by device and card together, because the same card may be held on another
            // terminal by somebody else.
            const SimTerminalPerson *holder = persons.findFirst([&](const SimTerminalPerson &p) {
                return p.get_device_id() == punch.get_device_id()
                       && p.get_person().get_card_no() == punch.get_punch().get_card_no();
            });
            const QByteArray picture = holder ? pictureOf(holder->get_person().get_pictures().front()) : QByteArray();
            // Features can be read from a drawn face and not from a photograph. That tells the two
            // kinds apart, and holders of the other kind are passed over.
            if (picture.isEmpty() || simface::readFeatures(picture).has_value() != drawn)
                return;
            // The snapshot isn't read from disk. The rule for terminal files draws it from the
            // store when given its name, which is why this block needs the store and the handlers.
            const SimFileRule *rule = server.handlers().fileRule(QStringLiteral("terminal"));
            held = picture;
            snapshot = rule->draw(store, QString::fromStdString(punch.get_snapshot()));
        });
    });
    QVERIFY2(!held.isEmpty(), "a face matched of such a holder");
    QVERIFY(!QImage::fromData(snapshot).isNull());
    // It has to be a new picture of the face, not the stored file handed back.
    QVERIFY(snapshot != held);
    if (drawn) {
        QVERIFY(simface::similarity(*simface::readFeatures(snapshot), *simface::readFeatures(held)) > 90.0);
        return;
    }
    // The middle of the face, where skin, eyes and mouth are.
    const auto middle = [](const QByteArray &bytes) {
        // Both pictures are stretched to 160 by 200 whatever their own size or proportions, so
        // that the same coordinates mean the same part of the face.
        const QImage picture = QImage::fromData(bytes).scaled(160, 200).convertToFormat(QImage::Format_RGB32);
        long r = 0, g = 0, b = 0, n = 0;
        // Every second pixel of the area: 40 rows of 30, so n ends at 1200 and the divisions below
        // have something to divide by.
        for (int y = 70; y < 150; y += 2)
            for (int x = 50; x < 110; x += 2, ++n) {
                const QRgb c = picture.pixel(x, y);
                r += qRed(c);
                g += qGreen(c);
                b += qBlue(c);
            }
        return std::array<long, 3>{r / n, g / n, b / n};
    };
    const auto a = middle(held);
    const auto b = middle(snapshot);
    // Each colour channel may differ by at most 23 of 255. An average of 120 against 143 passes,
    // and against 144 it fails.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(a[size_t(i)] - b[size_t(i)]) < 24, qPrintable(QStringLiteral("%1 against %2").arg(a[size_t(i)]).arg(b[size_t(i)])));
}

void tst_SimAccessTerminal::injectedPunchIsStoredAndPushed()
{
    TelvarSimTerminalPunchRequestMessage inject;
    inject.device_id = m_lobby;
    inject.inject = true;
    // No card or person is given, so the test takes the card from the notice afterwards.
    inject.punch_type = punchtype::FingerprintFailure;
    TelvarSimTerminalPunchResponseMessage made;
    QSignalSpy spy(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    // The admin injects the punch, but the notice is looked for on the operator's handle: it must
    // reach another session than the one that caused it.
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, inject, made), 0);
    // The notice comes on its own time, so this keeps trying while events are handled, and fails
    // if none arrives before the time limit.
    QTRY_VERIFY(!noticesOf<TelvarEntranceGuardCompareNotifyMessage>(spy, m_operator).empty());
    const auto pushed = noticesOf<TelvarEntranceGuardCompareNotifyMessage>(spy, m_operator).back();
    QCOMPARE(pushed.get_notices().size(), size_t(1));
    const TelvarCompareNotifyMessage &event = pushed.get_notices().front();
    // The notice reuses general fields: attr6 carries the kind of punch and extra_text the
    // terminal's name.
    QCOMPARE(event.get_snap_target().get_attr6(), int(punchtype::FingerprintFailure));
    QCOMPARE(event.get_snap_target().get_extra_text(), std::string("Lobby Face Terminal"));
    TelvarGetDeviceHistoryAlarmsRequestMessage request;
    request.device_info.device_id = m_lobby;
    request.query_info.punch_type = punchtype::FingerprintFailure;
    // The card travels as the certificate number of the first archive in the notice. It narrows
    // the history to the person who was just punched.
    request.query_info.card_no = event.get_list_archive().front().get_archive().get_certificate_no();
    request.page_size = 10;
    TelvarGetDeviceHistoryAlarmsResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY(!response.get_records().empty());
    // Records come newest first, so the first one is the injected punch. Equal times show that the
    // stored record and the notice tell of the same event.
    QCOMPARE(response.get_records().front().get_punch_time(), event.get_snap_target().get_snap_time());
}

// The tests run on a core application without a display; QImage, the one graphics class used,
// doesn't need one.
QTEST_GUILESS_MAIN(tst_SimAccessTerminal)
#include "tst_simaccessterminal.moc"
