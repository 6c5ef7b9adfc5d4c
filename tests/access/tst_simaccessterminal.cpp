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
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using Change = std::function<void(ST_MSGNvrPersonIndex &)>;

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
    std::vector<Notice> out;
    for (const QList<QVariant> &args : spy) {
        const auto message = args.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
        if (args.at(0).toInt() != handle)
            continue;
        if (const auto *n = dynamic_cast<const Notice *>(message.data()))
            out.push_back(*n);
    }
    return out;
}

bool logHolds(const QString &text)
{
    QMutexLocker lock(&KelvaneTest::messagelog::mutex());
    for (const QString &line : KelvaneTest::messagelog::lines()) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class tst_SimAccessTerminal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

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
    void cardPictureIsDrawnAndServed();
    void injectedPunchIsStoredAndPushed();

private:
    int terminal(const char *name) const;
    ST_MSGNvrPersonIndex validPerson(const std::string &card);
    int add(int handle, int device, const ST_MSGNvrPersonIndex &person);
    std::vector<ST_MSGNvrPersonIndex> page(int handle, int device, int pageNo, int pageSize, int *code = nullptr);

    std::unique_ptr<SimFixture> m_fixture;
    QTemporaryDir m_dir;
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
        const TelvarUser *op = users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "operator"; });
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        TelvarRole role = *roles.find(op->get_role_id());
        role.menu_privilege_ids = {FunctionWitnessEntranceGuard};
        roles.update(role);
    });
    m_admin = m_fixture->login(QStringLiteral("admin"));
    m_operator = m_fixture->login(QStringLiteral("operator"));
    QVERIFY(m_admin >= 1 && m_operator >= 1);
    m_lobby = terminal("Lobby Face Terminal");
    m_garage = terminal("Garage Face Terminal");
    QVERIFY(m_lobby > 0 && m_garage > 0);
}

void tst_SimAccessTerminal::cleanupTestCase()
{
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
        id = d && d->get_device_type_id() == 104 ? d->get_id() : 0;
    });
    return id;
}

ST_MSGNvrPersonIndex tst_SimAccessTerminal::validPerson(const std::string &card)
{
    ST_MSGNvrPersonIndex p;
    p.person_name = "Test Person";
    p.card_no = card;
    p.work_no = 65535;
    p.valid_begin = "2026-01-01 00:00:00";
    p.valid_end = "2027-01-01 00:00:00";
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
    return response.get_nvr_persons();
}

void tst_SimAccessTerminal::personRefusedForItsField_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("code");
    const auto card = [](std::string c) { return Change([c](ST_MSGNvrPersonIndex &p) { p.card_no = c; }); };
    QTest::newRow("valid, work number 65535") << Change([](ST_MSGNvrPersonIndex &) {}) << 0;
    QTest::newRow("empty card") << card("") << int(TelvarError::TerminalCardInvalid);
    QTest::newRow("card with a letter") << card("12a4") << int(TelvarError::TerminalCardInvalid);
    QTest::newRow("card of 21 digits") << card("123456789012345678901") << int(TelvarError::TerminalCardInvalid);
    QTest::newRow("card of the demo") << card("3300012037") << int(TelvarError::TerminalCardTaken);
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
    QTest::newRow("validity ending first")
            << Change([](ST_MSGNvrPersonIndex &p) { p.valid_end = "2025-01-01 00:00:00"; })
            << int(TelvarError::TerminalValidityInvalid);
    QTest::newRow("no picture") << Change([](ST_MSGNvrPersonIndex &p) { p.pictures.clear(); })
                                << int(TelvarError::TerminalPictureInvalid);
    QTest::newRow("a name never handed out")
            << Change([](ST_MSGNvrPersonIndex &p) { p.pictures = {"terminal/0123456789abcdef.jpg"}; })
            << int(TelvarError::TerminalPictureInvalid);
    QTest::newRow("a path out of the store")
            << Change([](ST_MSGNvrPersonIndex &p) { p.pictures = {"terminal/../../etc/passwd"}; })
            << int(TelvarError::TerminalPictureInvalid);
    QTest::newRow("a demo person's picture")
            << Change([](ST_MSGNvrPersonIndex &p) { p.pictures = {"terminal/face/1-3300012000.jpg"}; })
            << int(TelvarError::TerminalPictureInvalid);
}

void tst_SimAccessTerminal::personRefusedForItsField()
{
    QFETCH(Change, change);
    QFETCH(int, code);
    static int serial = 0;
    ST_MSGNvrPersonIndex person = validPerson("77" + std::to_string(++serial));
    change(person);
    int before = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        before = int(store.table<SimTerminalPerson>(simcollection::kTerminalPerson).all().size());
    });
    QCOMPARE(add(m_operator, m_lobby, person), code);
    int after = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        after = int(store.table<SimTerminalPerson>(simcollection::kTerminalPerson).all().size());
    });
    QCOMPARE(after, before + (code == 0 ? 1 : 0));
}

void tst_SimAccessTerminal::batchTellsEachCardAfterTheAnswer()
{
    TelvarAddArchivesRequestMessage request;
    request.nvr_kind = archivekind::Terminal;
    request.device_info.device_id = m_lobby;
    ST_MSGNvrPersonIndex good = validPerson("880001");
    ST_MSGNvrPersonIndex twice = validPerson("880001");
    ST_MSGNvrPersonIndex badPicture = validPerson("880002");
    badPicture.pictures = {"terminal/ffffffffffffffff.jpg"};
    ST_MSGNvrPersonIndex other = validPerson("0880003");
    request.setNvrArchiveInfoList({good, twice, badPicture, other});

    QSignalSpy spy(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarAddArchivesResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY(KelvaneTest::settle(m_operator));
    const auto pushed = noticesOf<TelvarNvrArchivesUploadingNotifyMessage>(spy, m_operator);
    QCOMPARE(pushed.size(), size_t(1));
    std::vector<std::pair<std::string, int>> outcome;
    for (const ST_MSGNvrUploadNotifyInfo &info : pushed.front().get_infos())
        outcome.emplace_back(info.get_person_uid(), info.get_result());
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
    std::vector<ST_MSGNvrPersonIndex> persons(21, validPerson("990000"));
    for (size_t i = 0; i < persons.size(); ++i)
        persons[i].card_no = "9900" + std::to_string(10 + i);
    request.setNvrArchiveInfoList(persons);
    TelvarAddArchivesResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), int(TelvarError::TerminalBatchTooLarge));
    int stored = 0;
    QCOMPARE(page(m_operator, m_lobby, 1, 10, &stored).empty(), false);
    QCOMPARE(stored, 0);
    for (const auto &p : page(m_operator, m_lobby, 1, 100))
        QVERIFY(p.get_card_no().rfind("9900", 0) != 0);
}

void tst_SimAccessTerminal::pagesOfPersonsKeepCardsAsText()
{
    int code = 0;
    const auto first = page(m_operator, m_lobby, 1, 100, &code);
    QCOMPARE(code, 0);
    QCOMPARE(first.size(), size_t(100));
    // Ten-digit cards, the leading zeros kept.
    QCOMPARE(first.front().get_card_no(), std::string("0000004200"));
    QCOMPARE(first[1].get_card_no().size(), size_t(10));
    const auto second = page(m_operator, m_lobby, 2, 100);
    QVERIFY(!second.empty());
    QVERIFY(second.front().get_card_no() != first.front().get_card_no());
    page(m_operator, m_lobby, 1, 101, &code);
    QCOMPARE(code, int(TelvarError::InvalidParam));
}

void tst_SimAccessTerminal::deleteByCardAndAuditWithoutCards()
{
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
    QCOMPARE(deletes.size(), size_t(2));
    QCOMPARE(deletes.back().get_device_id(), m_lobby);
    QCOMPARE(deletes.back().get_stored(), 1);
    QVERIFY(deletes.back().get_user_id() > 0);
    QVERIFY(!logHolds(QStringLiteral("00555")));
}

void tst_SimAccessTerminal::terminalPageAloneReadsNoFaceLibrary()
{
    TelvarGetArchiveRequestMessage faces;
    faces.list_group_id = {1, 2, 3, 4, 5, 6};
    faces.page_size = 50;
    TelvarGetArchiveResponseMessage answer;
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
    persons.archive_info_list.resize(1);
    TelvarAddArchivesResponseMessage stored;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, persons, stored), int(TelvarError::NoRight));
}

void tst_SimAccessTerminal::offlineAndUnseenTerminalsAreRefused()
{
    int code = 0;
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
    QTest::newRow("everything") << QString() << QString() << 0;
    QTest::newRow("face matched") << QString() << QString() << int(punchtype::FaceSuccess);
    QTest::newRow("one card") << QStringLiteral("3300012037") << QString() << 0;
    QTest::newRow("one card, face matched") << QStringLiteral("3300012037") << QString()
                                            << int(punchtype::FaceSuccess);
    QTest::newRow("a name, fingerprint") << QString() << QStringLiteral("a") << int(punchtype::FingerprintSuccess);
    QTest::newRow("a name") << QString() << QStringLiteral("ada") << 0;
}

void tst_SimAccessTerminal::historyFilters()
{
    QFETCH(QString, card);
    QFETCH(QString, name);
    QFETCH(int, type);
    TelvarGetDeviceHistoryAlarmsRequestMessage request;
    request.device_info.device_id = m_lobby;
    request.query_info.start_time = QDateTime::currentDateTime().addDays(-40).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    request.query_info.end_time = QDateTime::currentDateTime().addDays(1).toString("yyyy-MM-dd hh:mm:ss").toStdString();
    request.query_info.card_no = card.toStdString();
    request.query_info.name = name.toStdString();
    request.query_info.punch_type = type;
    request.page_size = 100;
    TelvarGetDeviceHistoryAlarmsResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY2(!response.get_records().empty(), "the demo's month of punches");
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
    request.page_size = 101;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), int(TelvarError::InvalidParam));
}

void tst_SimAccessTerminal::cardPictureIsDrawnAndServed()
{
    TelvarGetHKFaceCardImageUrlRequestMessage request;
    request.device_info.device_id = m_lobby;
    ST_MSGFaceCardInfo card;
    card.card_no = "0000004200";
    request.setCardInfoList({card});
    TelvarGetHKFaceCardImageUrlResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QCOMPARE(response.get_images().size(), size_t(1));
    const std::string path = response.get_images().front().get_image_url();
    QVERIFY(QString::fromStdString(path).startsWith("terminal/"));
    // Drawn from its record when first fetched.
    QByteArray drawn;
    m_fixture->sim().run([&](SimServer &server) {
        const SimFileRule *rule = server.handlers().fileRule(QStringLiteral("terminal"));
        drawn = rule && rule->draw ? rule->draw(server.store(), QString::fromStdString(path)) : QByteArray();
    });
    QVERIFY(!QImage::fromData(drawn).isNull());
    // 4200 is no card of the terminal: no picture, not 0000004200's.
    card.card_no = "4200";
    request.setCardInfoList({card});
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY(response.get_images().empty());
}

void tst_SimAccessTerminal::injectedPunchIsStoredAndPushed()
{
    TelvarSimTerminalPunchRequestMessage inject;
    inject.device_id = m_lobby;
    inject.inject = true;
    inject.punch_type = punchtype::FingerprintFailure;
    TelvarSimTerminalPunchResponseMessage made;
    QSignalSpy spy(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    QCOMPARE(DAX_SendReqAndRecvResp(m_admin, inject, made), 0);
    QTRY_VERIFY(!noticesOf<TelvarEntranceGuardCompareNotifyMessage>(spy, m_operator).empty());
    const auto pushed = noticesOf<TelvarEntranceGuardCompareNotifyMessage>(spy, m_operator).back();
    QCOMPARE(pushed.get_notices().size(), size_t(1));
    const TelvarCompareNotifyMessage &event = pushed.get_notices().front();
    QCOMPARE(event.get_snap_target().get_attr6(), int(punchtype::FingerprintFailure));
    QCOMPARE(event.get_snap_target().get_extra_text(), std::string("Lobby Face Terminal"));
    TelvarGetDeviceHistoryAlarmsRequestMessage request;
    request.device_info.device_id = m_lobby;
    request.query_info.punch_type = punchtype::FingerprintFailure;
    request.query_info.card_no = event.get_list_archive().front().get_archive().get_certificate_no();
    request.page_size = 10;
    TelvarGetDeviceHistoryAlarmsResponseMessage response;
    QCOMPARE(DAX_SendReqAndRecvResp(m_operator, request, response), 0);
    QVERIFY(!response.get_records().empty());
    QCOMPARE(response.get_records().front().get_punch_time(), event.get_snap_target().get_snap_time());
}

QTEST_GUILESS_MAIN(tst_SimAccessTerminal)
#include "tst_simaccessterminal.moc"
