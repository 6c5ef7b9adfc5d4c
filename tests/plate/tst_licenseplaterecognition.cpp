// The real-time plate recognition page against the demo simulator: which
// notices make rows (plates only, while the page is in front, one row per
// library match, a placeholder for a picture that failed), the row texts
// and buttons by library state, the 50-row cap, the detail pane, the plate
// dialogs from a row, and live plates read by the simulator's cameras and
// pushed only to sessions that may open the page.

#include "dm/devicerecords.h"
#include "plate/addlicenseplateinfo.h"
#include "plate/licenseplatedetails.h"
#include "plate/licenseplaterecognition.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "message/alarmmessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simulator.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

constexpr int kWaitMs = 20000;

TelvarArchiveCompareInfo match(int id, int library, const std::string &begin, const std::string &end)
{
    TelvarArchiveCompareInfo m;
    m.archive_id = id;
    m.archive_group_id = library;
    m.archive.name = "KV-M1000";
    m.archive.valid_time_begin = begin;
    m.archive.valid_time_end = end;
    return m;
}

} // namespace

class tst_LicensePlateRecognition : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void notices_data();
    void notices();
    void hiddenPageTakesNothing();
    void rowCap();
    void sideBarButtonHidesTheTree();
    void rowButtonsOpenTheEditor();
    void livePlatesFromTheCameras();
    void blockedPlateRaisesThePlateAlarm();
    void blockedVehiclesPassRarely();
    void listHoldsStillUnderThePointer();
    void rowsSpeakTheLanguageSwitchedTo();
    void pushedOnlyToWhoMayOpenThePage();

private:
    TelvarCompareNotifyMessage notice(const std::string &picture, int targetType = 3) const;
    int control(const std::string &action, const std::string &target, const std::string &text, int value = 0);
    // The simulator pushes the notices, one after another, to the signed-in
    // client; true once the client has taken each of them.
    bool push(const TelvarCompareNotifyMessageList &notices);
    // True once the client has taken every notice the simulator sent before.
    bool drained();

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<LicensePlateRecognition> m_page;
    int m_handle = 0;
    std::string m_card;
    std::string m_iau;
    std::string m_camera;
};

void tst_LicensePlateRecognition::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_handle = m_fixture->startSignedIn();
    QVERIFY2(m_handle > 0, qPrintable(m_fixture->error()));
    // The demo's cameras read plates of their own: only the cases' come.
    QCOMPARE(control("live_plates", std::string(), std::string(), 0), 0);
    // A stored plate snapshot whose picture the notices name.
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimStructSnap>(simcollection::kStructSnap).forEach([&](const SimStructSnap &s) {
            if (m_card.empty() && s.get_info().get_image_type() == 3) {
                m_card = simStructSnapPicture(s, true);
                m_iau = s.get_info().get_iau_uid();
                m_camera = s.get_info().get_channel_uid();
            }
        });
    });
    QVERIFY(!m_card.empty());
}

void tst_LicensePlateRecognition::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

void tst_LicensePlateRecognition::init()
{
    m_page.reset(new LicensePlateRecognition);
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->doAfterWidgetShow();
}

void tst_LicensePlateRecognition::cleanup()
{
    // The plates a case had the cameras read may still be on their way when
    // it ends; taken now, with no page shown, none lands on the next case's
    // page.
    QCOMPARE(control("live_plates", std::string(), std::string(), 0), 0);
    m_page.reset();
    QVERIFY(drained());
}

int tst_LicensePlateRecognition::control(const std::string &action, const std::string &target, const std::string &text,
                                         int value)
{
    TelvarSimControlRequestMessage req;
    req.action = action;
    req.target_op = target;
    req.notify_op = text;
    req.value = value;
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_handle, req, resp);
}

bool tst_LicensePlateRecognition::push(const TelvarCompareNotifyMessageList &notices)
{
    // The cameras' own plates may come between: each of these is looked for.
    std::vector<std::pair<int, std::string>> taken;
    QObject receiver;
    QObject::connect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived,
                     &receiver, [&taken](const TelvarCompareNotifyMessageList &list, int) {
                         for (const TelvarCompareNotifyMessage &n : list)
                             taken.emplace_back(n.get_snap_id(), n.get_vehicle().get_plate());
                     });
    for (const TelvarCompareNotifyMessage &n : notices) {
        TelvarSimControlRequestMessage req;
        req.set_action("notify");
        req.set_notify_op("TelvarCompareNotifyMessage");
        req.set_notify_body(n.toCbor());
        TelvarSimControlResponseMessage resp;
        if (DAX_SendReqAndRecvResp(m_handle, req, resp) != 0)
            return false;
    }
    const auto arrived = [&] {
        for (const TelvarCompareNotifyMessage &n : notices)
            if (std::find(taken.begin(), taken.end(), std::make_pair(int(n.get_snap_id()), n.get_vehicle().get_plate()))
                == taken.end())
                return false;
        return true;
    };
    return KelvaneTest::waitUntil(arrived, kWaitMs);
}

bool tst_LicensePlateRecognition::drained()
{
    // The simulator pushes in order: this one comes after all the others.
    TelvarCompareNotifyMessage last = notice(m_card, 0);
    last.snap_id = 9999;
    last.vehicle.plate = "KV-LAST";
    return push({last});
}

TelvarCompareNotifyMessage tst_LicensePlateRecognition::notice(const std::string &picture, int targetType) const
{
    TelvarCompareNotifyMessage n;
    n.snap_id = 4711;
    n.snap_target.server_uid = m_iau;
    n.snap_target.snap_url = picture;
    n.snap_target.channel_uid = m_camera;
    n.snap_target.snap_time = "2026-12-18 10:11:12";
    n.snap_target.set_target_type(targetType);
    n.vehicle.plate = "KV-M1000";
    return n;
}

void tst_LicensePlateRecognition::notices_data()
{
    QTest::addColumn<int>("targetType");
    QTest::addColumn<int>("matches");
    QTest::addColumn<bool>("pictureThere");
    QTest::addColumn<int>("rows");
    QTest::newRow("a face") << 0 << 0 << true << 0;
    QTest::newRow("a plate in no library") << 3 << 0 << true << 1;
    QTest::newRow("a plate in three libraries") << 3 << 3 << true << 3;
    QTest::newRow("a picture that failed") << 3 << 0 << false << 1;
}

void tst_LicensePlateRecognition::notices()
{
    QFETCH(int, targetType);
    QFETCH(int, matches);
    QFETCH(bool, pictureThere);
    QFETCH(int, rows);
    TelvarCompareNotifyMessage n = notice(pictureThere ? m_card : "snaps/struct/999999_card.jpg", targetType);
    const std::string permanent = "1970-01-01 00:00:00";
    const std::vector<std::pair<std::string, std::string>> validity = {
            {permanent, permanent}, {"2020-01-01 00:00:00", "2021-01-01 00:00:00"}, {"2020-01-01 00:00:00", "2099-01-01 00:00:00"}};
    for (int i = 0; i < matches; ++i)
        n.list_archive.push_back(match(100 + i, 101, validity[size_t(i)].first, validity[size_t(i)].second));
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    QVERIFY(push({n}));
    if (rows == 0) {
        // Nothing was queued for a face: no download, no row.
        QCOMPARE(m_page->pendingDownloads(), 0);
        QCOMPARE(m_page->table()->getRowCount(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), rows, kWaitMs);
    ZNTableView *table = m_page->table();
    QCOMPARE(table->getRowCount(), rows);
    for (int r = 0; r < rows; ++r) {
        QCOMPARE(table->getTableData(r, 0).text, QStringLiteral("4711"));
        QCOMPARE(table->getTableData(r, 3).text, QStringLiteral("KV-M1000"));
        const QVector<ZNOperatorType> buttons = table->operatorButtons(r);
        QCOMPARE(buttons.contains(ZNOperatorAddPlate), matches == 0);
        QCOMPARE(buttons.contains(ZNOperatorSeePlate), matches > 0);
    }
    if (!pictureThere)
        QCOMPARE(table->getTableData(0, 4).imagePath, LicensePlateRecognition::placeholderPicture());
    // The plate pictures as wide as the plate search shows them.
    QCOMPARE(table->showImageWidth(), 150);
    auto *pane = m_page->details();
    if (matches == 0) {
        QCOMPARE(table->getTableData(0, 5).text, AppLanguageTr::translate("TK_NoEnterLib"));
        QCOMPARE(table->getTableData(0, 6).text, QStringLiteral("---"));
        QCOMPARE(pane->findChild<QLabel *>(QStringLiteral("labelValidTime"))->text(), QStringLiteral("---"));
        QCOMPARE(pane->findChild<QLabel *>(QStringLiteral("labelLicensePlateLib"))->text(),
                 AppLanguageTr::translate("TK_NoEnterLib"));
    } else {
        // Newest on top: the last match is the first row; its range kept as stored.
        QStringList texts;
        for (int r = 0; r < rows; ++r)
            texts << table->getTableData(r, 6).text;
        QVERIFY(texts.contains(AppLanguageTr::translate("TK_PermanentValidity")));
        QVERIFY(texts.contains(AppLanguageTr::translate("TK_HaveExpired")));
        QVERIFY(texts.contains(QStringLiteral("2020-01-01 00:00:00~2099-01-01 00:00:00")));
    }
    QCOMPARE(pane->findChild<QLabel *>(QStringLiteral("labelLicensePlate"))->text(), QStringLiteral("KV-M1000"));
    QVERIFY(!pane->findChild<QLabel *>(QStringLiteral("labelCountry"))->isVisibleTo(pane));
}

void tst_LicensePlateRecognition::hiddenPageTakesNothing()
{
    m_page->hide();
    QVERIFY(push({notice(m_card)}));
    QCOMPARE(m_page->pendingDownloads(), 0);
    m_page->show();
    QCOMPARE(m_page->table()->getRowCount(), 0);
    // A picture asked for while the page was in front still gives its row
    // when the page has gone behind another.
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    m_page->slot_CompareNotifyReceived({notice(m_card)});
    QCOMPARE(m_page->pendingDownloads(), 1);
    m_page->hide();
    QVERIFY(added.wait(kWaitMs));
    QCOMPARE(m_page->table()->getRowCount(), 1);
}

void tst_LicensePlateRecognition::rowCap()
{
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    TelvarCompareNotifyMessageList list;
    for (int i = 0; i < LicensePlateRecognition::kMaxRows + 1; ++i) {
        TelvarCompareNotifyMessage n = notice(m_card);
        n.snap_id = 1000 + i;
        list.push_back(n);
    }
    QVERIFY(push(list));
    // 51 pictures one after another: longer on a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), LicensePlateRecognition::kMaxRows + 1, 3 * kWaitMs);
    QCOMPARE(m_page->table()->getRowCount(), LicensePlateRecognition::kMaxRows);
}

void tst_LicensePlateRecognition::sideBarButtonHidesTheTree()
{
    auto *button = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonHideSideBar"));
    auto *tree = m_page->findChild<QWidget *>(QStringLiteral("toolBox"));
    QVERIFY(button && tree);
    QCOMPARE(button->property("stated").toString(), QStringLiteral("hide"));
    QVERIFY(tree->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!tree->isVisible());
    QCOMPARE(button->property("stated").toString(), QStringLiteral("show"));
    QCOMPARE(m_page->layout()->contentsMargins(), QMargins(0, 9, 9, 9));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(tree->isVisible());
    QCOMPARE(button->property("stated").toString(), QStringLiteral("hide"));
    QCOMPARE(m_page->layout()->contentsMargins(), QMargins(9, 9, 9, 9));
}

void tst_LicensePlateRecognition::rowButtonsOpenTheEditor()
{
    std::string libraryName;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const auto *g = store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).find(101))
            libraryName = g->get_group_name();
    });
    QVERIFY(!libraryName.empty());
    // The library names are read when the page shows.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(m_page.get()), 0, kWaitMs);
    TelvarCompareNotifyMessage unknown = notice(m_card);
    TelvarCompareNotifyMessage known = notice(m_card);
    known.vehicle.plate = "KV-M2000";
    known.list_archive.push_back(match(5, 101, "2020-01-01 00:00:00", "2099-01-01 00:00:00"));
    known.list_archive.back().archive.name = "KV-M2000";
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    ZNTableView *table = m_page->table();
    m_page->slot_CompareNotifyReceived({unknown});
    QVERIFY(added.wait(kWaitMs));
    // A plate in no library offers Add alone; its button opens the editor
    // with the plate read.
    QVERIFY(!KelvaneTest::clickRowButton(table, 0, ZNOperatorSeePlate));
    QVERIFY(KelvaneTest::clickRowButton(table, 0, ZNOperatorAddPlate));
    AddLicensePlateInfo *add = m_page->addDialog();
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), QStringLiteral("KV-M1000"));
    add->close();
    m_page->slot_CompareNotifyReceived({known});
    QVERIFY(added.wait(kWaitMs));
    int row = -1;
    for (int r = 0; r < table->getRowCount(); ++r)
        if (table->getTableData(r, 3).text == QLatin1String("KV-M2000"))
            row = r;
    QVERIFY(row >= 0);
    QCOMPARE(table->getTableData(row, 5).text, QString::fromStdString(libraryName));
    QCOMPARE(table->getTableData(row, 6).text, QStringLiteral("2020-01-01 00:00:00~2099-01-01 00:00:00"));
    // A plate in a library offers See alone; its button shows the record
    // read-only with the library's name.
    QVERIFY(!KelvaneTest::clickRowButton(table, row, ZNOperatorAddPlate));
    QVERIFY(KelvaneTest::clickRowButton(table, row, ZNOperatorSeePlate));
    AddLicensePlateInfo *view = m_page->viewDialog();
    QVERIFY(view && view->isVisible());
    QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), QStringLiteral("KV-M2000"));
    QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QString::fromStdString(libraryName));
    QVERIFY(!view->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->isEnabled());
    view->close();
    // No row carries a key of too few parts, nor a library named with "#"
    // (the demo has none): the table's signal stands in for those rows.
    Q_EMIT table->signalOperatorButtonClicked(ZNOperatorAddPlate, QStringLiteral("KV-M1000#x"));
    QCOMPARE(add->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), QString());
    add->close();
    Q_EMIT table->signalOperatorButtonClicked(
            ZNOperatorSeePlate, QStringLiteral("KV-M1000#1970-01-01 00:00:00#1970-01-01 00:00:00#Lot #2"));
    QVERIFY(view->isVisible());
    QCOMPARE(view->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("Lot #2"));
}

void tst_LicensePlateRecognition::livePlatesFromTheCameras()
{
    // The gate lane compares with the residents: a resident's plate is known
    // there, a plate never seen is not.
    std::string lane;
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Gate Lane In"; });
        if (d)
            if (const auto *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                        [&](const TelvarChannel &c) { return c.get_device_id() == d->get_id(); }))
                lane = c->get_channel_uid();
    });
    QVERIFY(!lane.empty());
    int storedBefore = 0;
    m_fixture->sim().runTables([&](SimTables &store) { storedBefore = store.table<SimStructSnap>(simcollection::kStructSnap).count(); });
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    const QString resident = simplate::demoPlate(0);
    QCOMPARE(control("inject_plate", lane, resident.toStdString()), 0);
    QVERIFY(added.wait(kWaitMs));
    ZNTableView *table = m_page->table();
    QCOMPARE(table->getTableData(0, 3).text, resident);
    QVERIFY(table->operatorButtons(0).contains(ZNOperatorSeePlate));
    QCOMPARE(table->getTableData(0, 6).text, AppLanguageTr::translate("TK_PermanentValidity"));
    QVERIFY(!table->getTableData(0, 5).text.isEmpty());
    QCOMPARE(table->getTableData(0, 1).text,
             QString::fromStdString(SessionDevices::getChannelByUid(QString::fromStdString(lane))->get_channel_name()));
    QCOMPARE(control("inject_plate", lane, "NX-Q1234"), 0);
    QVERIFY(added.wait(kWaitMs));
    QCOMPARE(table->getTableData(0, 3).text, QStringLiteral("NX-Q1234"));
    QVERIFY(table->operatorButtons(0).contains(ZNOperatorAddPlate));
    // Both are stored plate snapshots the searches find, each with the
    // vehicle snapshot of the same pass (the person and vehicle search).
    int storedAfter = 0;
    QStringList passes;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &snaps = store.table<SimStructSnap>(simcollection::kStructSnap);
        storedAfter = snaps.count();
        snaps.forEach([&](const SimStructSnap &snap) {
            const TelvarSnapRetrieval &i = snap.get_info();
            const QString plate = QString::fromStdString(i.get_vehicle().get_plate());
            if (snap.get_id() > 0 && i.get_channel_uid() == lane && (plate == resident || plate == QLatin1String("NX-Q1234")))
                passes << QStringLiteral("%1 %2 %3").arg(plate).arg(i.get_image_type()).arg(
                                  QString::fromStdString(i.get_snap_time()));
        });
    });
    QCOMPARE(storedAfter, storedBefore + 4);
    QStringList kinds;
    for (const QString &p : passes)
        kinds << p.section(QLatin1Char(' '), 0, 1);
    QVERIFY2(kinds.contains(resident + QStringLiteral(" 3")) && kinds.contains(resident + QStringLiteral(" 4"))
                     && kinds.contains(QStringLiteral("NX-Q1234 3")) && kinds.contains(QStringLiteral("NX-Q1234 4")),
             qPrintable(passes.join(QLatin1Char('|'))));
    // The rate: plates keep coming; a camera that reads no plates is refused.
    QCOMPARE(control("live_plates", std::string(), std::string(), 20), 0);
    QTRY_VERIFY_WITH_TIMEOUT(added.size() >= 6, kWaitMs);
    QCOMPARE(control("inject_plate", "no-such#1", "KV-1"), int(TelvarError::NotFound));
    QCOMPARE(control("inject_plate", lane, std::string(21, 'K')), int(TelvarError::InvalidParam));
}

// A gate lane alarms on the blocked vehicles: the alarm names the plate the
// lane read, the library record it matched and the read's own picture; a
// resident passing raises none.
void tst_LicensePlateRecognition::blockedPlateRaisesThePlateAlarm()
{
    constexpr int kBlocked = 102;
    std::string lane, blocked;
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Gate Lane In"; });
        if (d)
            if (const auto *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                        [&](const TelvarChannel &c) { return c.get_device_id() == d->get_id(); }))
                lane = c->get_channel_uid();
        if (const auto *p = store.table<SimAiPerson>(simcollection::kAiPerson).findFirst(
                    [](const SimAiPerson &p) { return p.person.get_archive_group_id() == kBlocked; }))
            blocked = p->person.get_name();
    });
    QVERIFY(!lane.empty() && !blocked.empty());
    const auto plateAlarms = [&] {
        std::vector<SimAlarmDetail> found;
        m_fixture->sim().runTables([&](SimTables &store) {
            const auto &details = store.table<SimAlarmDetail>(simcollection::kAlarmDetail);
            store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
                if (a.get_alarm_type_code() == 501 && a.get_uid() == lane)
                    if (const SimAlarmDetail *d = details.find(a.get_id()))
                        found.push_back(*d);
            });
        });
        return found;
    };
    const size_t before = plateAlarms().size();
    QCOMPARE(control("inject_plate", lane, simplate::demoPlate(0).toStdString()), 0);
    QCOMPARE(control("inject_plate", lane, blocked), 0);
    QTRY_COMPARE_WITH_TIMEOUT(plateAlarms().size(), before + 1, kWaitMs);
    const SimAlarmDetail alarm = plateAlarms().back();
    QCOMPARE(alarm.get_target().get_plate_number(), blocked);
    QCOMPARE(alarm.get_archive().get_name(), blocked);
    QCOMPARE(alarm.get_archive().get_group_id(), kBlocked);
    // The card of the snapshot the lane stored with the read.
    QVERIFY2(QString::fromStdString(alarm.get_target().get_picture_url()).endsWith(QLatin1String("_card.jpg")),
             alarm.get_target().get_picture_url().c_str());
}

// Most of the plates the lanes read are residents' and staff's: a blocked
// vehicle, which alarms, passes now and then, not every minute or two.
void tst_LicensePlateRecognition::blockedVehiclesPassRarely()
{
    m_page.reset(); // only the reads and the alarms are counted
    const auto counts = [&] {
        std::pair<int, int> n{0, 0};
        m_fixture->sim().runTables([&](SimTables &store) {
            n.first = store.table<SimStructSnap>(simcollection::kStructSnap).count();
            store.table<TelvarAlarmMessage>(simcollection::kAlarm).forEach([&](const TelvarAlarmMessage &a) {
                n.second += a.get_alarm_type_code() == 501 ? 1 : 0;
            });
        });
        return n;
    };
    const std::pair<int, int> before = counts();
    QCOMPARE(control("live_plates", std::string(), std::string(), 400), 0);
    constexpr int kReads = 800;
    QTRY_VERIFY_WITH_TIMEOUT(counts().first - before.first >= kReads, 30000);
    QCOMPARE(control("live_plates", std::string(), std::string(), 0), 0);
    const std::pair<int, int> after = counts();
    const int reads = after.first - before.first;
    const int alarms = after.second - before.second;
    QVERIFY2(alarms * 100 <= reads, qPrintable(QStringLiteral("%1 alarms in %2 reads").arg(alarms).arg(reads)));
}

// While the pointer is over the list, new plates wait: the row under it
// stays the one the operator aims at, and its button opens that plate.
// Once the pointer leaves, the waiting plates come in, newest on top.
void tst_LicensePlateRecognition::listHoldsStillUnderThePointer()
{
    // The cameras' own plates stop: only this test's come.
    QCOMPARE(control("live_plates", std::string(), std::string(), 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->pendingDownloads(), 0, kWaitMs);
    ZNTableView *table = m_page->table();
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    TelvarCompareNotifyMessage first = notice(m_card);
    first.vehicle.plate = "KV-H0001";
    QVERIFY(push({first}));
    QTRY_COMPARE_WITH_TIMEOUT(table->getTableData(0, 3).text, QStringLiteral("KV-H0001"), kWaitMs);
    const int rows = table->getRowCount();

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(table->viewport(), &enter);
    TelvarCompareNotifyMessage second = notice(m_card);
    second.snap_id = 4712;
    second.vehicle.plate = "KV-H0002";
    added.clear();
    QVERIFY(push({second}));
    QVERIFY(added.wait(kWaitMs));
    QCOMPARE(table->getRowCount(), rows);
    QCOMPARE(table->getTableData(0, 3).text, QStringLiteral("KV-H0001"));
    // A click on the row's button opens the plate of that row.
    const QRect button = table->operatorButtonRect(0, ZNOperatorAddPlate);
    QVERIFY(button.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, button.center());
    AddLicensePlateInfo *add = m_page->addDialog();
    QVERIFY(add && add->isVisible());
    QCOMPARE(add->findChild<QLineEdit *>(QStringLiteral("lineEditLibName"))->text(), QStringLiteral("KV-H0001"));
    add->close();

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(table->viewport(), &leave);
    QCOMPARE(table->getRowCount(), rows + 1);
    QCOMPARE(table->getTableData(0, 3).text, QStringLiteral("KV-H0002"));
    QCOMPARE(table->getTableData(1, 3).text, QStringLiteral("KV-H0001"));
}

void tst_LicensePlateRecognition::rowsSpeakTheLanguageSwitchedTo()
{
    // Rows that came in English, shown and held under the pointer, read
    // Chinese after a switch, and English again after the switch back.
    QCOMPARE(control("live_plates", std::string(), std::string(), 0), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->pendingDownloads(), 0, kWaitMs);
    ZNTableView *table = m_page->table();
    const std::string permanent = "1970-01-01 00:00:00";
    TelvarCompareNotifyMessage listed = notice(m_card);
    listed.list_archive.push_back(match(100, 101, permanent, permanent));
    listed.list_archive.push_back(match(101, 101, "2020-01-01 00:00:00", "2021-01-01 00:00:00"));
    TelvarCompareNotifyMessage stranger = notice(m_card);
    stranger.snap_id = 4712;
    stranger.vehicle.plate = "KV-L0002";
    QSignalSpy added(m_page.get(), &LicensePlateRecognition::rowAdded);
    QVERIFY(push({listed, stranger}));
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 3, kWaitMs);
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(table->viewport(), &enter);
    TelvarCompareNotifyMessage held = notice(m_card);
    held.snap_id = 4713;
    held.vehicle.plate = "KV-L0003";
    QVERIFY(push({held}));
    QTRY_COMPARE_WITH_TIMEOUT(added.size(), 4, kWaitMs);
    QCOMPARE(table->getRowCount(), 3);

    // Column 5 and 6 of each plate: (library, validity) in the language shown.
    const auto texts = [&] {
        QStringList out;
        for (int r = 0; r < table->getRowCount(); ++r)
            out << table->getTableData(r, 3).text + QLatin1Char(' ') + table->getTableData(r, 5).text
                            + QLatin1Char(' ') + table->getTableData(r, 6).text;
        return out;
    };
    const QString noneEnglish = AppLanguageTr::translate("TK_NoEnterLib");
    const QString permanentEnglish = AppLanguageTr::translate("TK_PermanentValidity");
    const QString expiredEnglish = AppLanguageTr::translate("TK_HaveExpired");
    const QStringList english = texts();
    QVERIFY2(english.contains(QStringLiteral("KV-L0002 ") + noneEnglish + QStringLiteral(" ---")),
             qPrintable(english.join(QLatin1Char('|'))));

    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    const auto back = qScopeGuard([] { AppLanguageTr::setLanguage(QStringLiteral("en")); });
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_page.get(), &change);
    const QString none = AppLanguageTr::translate("TK_NoEnterLib");
    QVERIFY(none != noneEnglish);
    const QStringList chinese = texts();
    QCOMPARE(chinese.size(), 3);
    QVERIFY2(chinese.contains(QStringLiteral("KV-L0002 ") + none + QStringLiteral(" ---")),
             qPrintable(chinese.join(QLatin1Char('|'))));
    int permanentRows = 0;
    int expiredRows = 0;
    for (const QString &row : chinese) {
        QVERIFY2(!row.contains(noneEnglish) && !row.contains(permanentEnglish) && !row.contains(expiredEnglish),
                 qPrintable(row));
        permanentRows += row.endsWith(AppLanguageTr::translate("TK_PermanentValidity")) ? 1 : 0;
        expiredRows += row.endsWith(AppLanguageTr::translate("TK_HaveExpired")) ? 1 : 0;
    }
    QCOMPARE(permanentRows, 1);
    QCOMPARE(expiredRows, 1);
    // The detail pane names the last plate's library state in Chinese too.
    QCOMPARE(m_page->details()->findChild<QLabel *>(QStringLiteral("labelLicensePlateLib"))->text(), none);
    // The row held under the pointer comes in Chinese.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(table->viewport(), &leave);
    QCOMPARE(table->getRowCount(), 4);
    QCOMPARE(table->getTableData(0, 3).text, QStringLiteral("KV-L0003"));
    QCOMPARE(table->getTableData(0, 5).text, none);

    AppLanguageTr::setLanguage(QStringLiteral("en"));
    QCoreApplication::sendEvent(m_page.get(), &change);
    QStringList again = texts();
    again.removeFirst();
    QCOMPARE(again, english);
}

void tst_LicensePlateRecognition::pushedOnlyToWhoMayOpenThePage()
{
    // The auditor searches plates but does not open the recognition page.
    m_page.reset();
    QVERIFY(m_fixture->signIn(QStringLiteral("auditor")));
    m_page.reset(new LicensePlateRecognition);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    int notices = 0;
    QMetaObject::Connection counted = connect(DAXClientAILiveManager::instance(), &DAXClientAILiveManager::signalCompareNotifyReceived, this,
                                              [&](const TelvarCompareNotifyMessageList &list, int) {
                                                  for (const auto &n : list)
                                                      notices += n.get_snap_target().get_target_type() == 3;
                                              });
    QCOMPARE(control("inject_plate", m_camera, "KV-A1111"), 0);
    // A request on the page's own connection is answered after anything the
    // server sent it before: no plate came.
    TelvarGetArchiveGroupRequestMessage probe(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    TelvarGetArchiveGroupResponseMessage answer;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), probe, answer), 0);
    QCoreApplication::processEvents();
    QCOMPARE(notices, 0);
    disconnect(counted);
    QVERIFY(m_fixture->signIn());
}

QTEST_MAIN(tst_LicensePlateRecognition)
#include "tst_licenseplaterecognition.moc"
