// The live door page and the access record search against the real
// simulator, driven as an operator does: live records reaching cards,
// counters and the list (type boxes, the 200/201 caps, renumbering after a
// clear), access alarms locking and unlocking the all-door buttons, a door
// opened from its card and audited, a tree refresh filling the shown cards
// again as a fresh page shows them, an all-door operation with failures
// shown as a warning, the door status rows, the search's span rule, card
// check and both result kinds.

#include "accesstestsupport.h"

#include "access/live/accesscontrollivecard.h"
#include "access/live/accesscontrollivedoorstatetipsdlg.h"
#include "access/live/accesscontrollivefilterdlg.h"
#include "common/filtertipslab.h"
#include "access/live/accesscontrollivewidget.h"
#include "access/accessrecordrows.h"
#include "access/search/accesscontrolsearchmainwidget.h"
#include "ai/kit/platformpersontree.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/accessrecordrecords.h"
#include "dm/alarmrecords.h"
#include "message/accessrecordmessages.h"
#include "message/simcontrolmessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Looks the text up in the language set at the moment of the call, so a test that switches
// languages has to fetch each expected text while its language is on. The underscore keeps the
// name apart from QObject::tr, which would hide a free function called tr inside the test class.
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// A live record as the page receives it. Time, person and card number are fixed, so that a test
// varies just the door, the type, the status, the door state and the pass count.
ST_MSGACRealTimeRecord record(const std::string &uid, int type, int status, int state, unsigned passes = 0)
{
    ST_MSGACRealTimeRecord r;
    r.doorUid = uid;
    r.recordType = type;
    r.statusCode = status;
    r.doorState = state;
    r.passCount = passes;
    r.time = "2026-12-01 08:30:05";
    r.personName = "Ana";
    r.cardNumber = "1001";
    return r;
}

// Wraps a record for the page's slot. Tests that call the slot with it bypass the server, so the
// result is there as soon as the call returns and needs no waiting.
TelvarAccessControlRealTimeMsgNotifyMessage notice(const ST_MSGACRealTimeRecord &r)
{
    TelvarAccessControlRealTimeMsgNotifyMessage n;
    n.record = r;
    return n;
}

// Sets only the code and the uid; the other fields keep their defaults.
TelvarAlarmMessage alarm(int code, const std::string &uid)
{
    TelvarAlarmMessage a;
    a.alarm_type_code = code;
    a.uid = uid;
    return a;
}

// Ticks every door of the search page's tree; the doors ticked.
QVector<NODE> tickEveryDoor(AccessControlSearchMainWidget &page)
{
    // The list holds every node of the tree, controllers included. Only nodes with a door uid of
    // their own are ticked and returned, so the size of the result is the number of doors.
    QVector<NODE> all;
    page.tree()->getAllItemData(all);
    QVector<NODE> doors;
    for (const NODE &n : all)
        if (!accessrows::doorUidOf(n).isEmpty())
            doors.push_back(n);
    page.tree()->setChecked(doors);
    return doors;
}

// Collects the texts of the page's message boxes of one kind. The tests below find the success
// text under kind 1 and the warnings under kind 2. Visibility is not looked at, so a box counts
// for as long as it is a child of the page; a box without the property reads as kind 0.
QStringList messagesOf(QWidget *page, int kind)
{
    QStringList out;
    for (auto *m : page->findChildren<ZNMessageBoxFlowDownWidget *>())
        if (m->property("kind").toInt() == kind)
            out << m->text();
    return out;
}

} // namespace

// The tests share one simulator and one signed-in client, and Qt Test runs the slots in the order
// they are declared. What a test changes in the simulator, such as a door's state or a
// controller's, is there for the next one, so checks compare with a value taken at the start or
// put the change back. Pages are not shared: each test builds its own. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once per row.
class tst_AccessControlLive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void liveRecordCountsAs_data();
    void liveRecordCountsAs();
    void recordListTypeBoxesCapsAndClear();
    void accessAlarmsLockAndUnlock();
    void cardOpensItsDoorAndTheAuditShowsIt();
    void cardMenuNamesItsOperations();
    void controllerBoxFollowsItsDoors();
    void cardsTellTheirDoorsApart();
    void engineRecordReachesThePage();
    void keptRecordsFollowTheLanguage();
    void offlineControllersDoorsCountOffline();
    void refreshRefillsTheShownCards();
    void allDoorOperationWithFailuresWarns();
    void filterOkCancelReset();
    void filterChipShowsTheStateAndClearsIt();
    void dayTimerAndCardName();
    void doorStatusRows_data();
    void doorStatusRows();
    void spanRule_data();
    void spanRule();
    void cardCheck_data();
    void cardCheck();
    void detailAndSummaryForTickedDoors();
    void detailDateShownWhole();
    void detailCells_data();
    void detailCells();

private:
    // A shown live page with its doors loaded.
    std::unique_ptr<AccessControlLiveWidget> livePage();
    // A card of the page whose door is online; null when none is.
    static AccessControlLiveCard *onlineCard(const AccessControlLiveWidget &page);
    int control(const std::string &action, const std::string &target, const std::string &notify);
    int auditCount();

    // Owns the simulator and the signed-in client for the whole run.
    std::unique_ptr<SimFixture> m_fixture;
    // The raw handle for requests sent past the pages; above 0 once signing in worked.
    int m_raw = 0;
};

void tst_AccessControlLive::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // English has to be set here because cardMenuNamesItsOperations compares with literal English
    // texts, and tests that switch the language return to it.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    // A failure here makes Qt Test skip all the tests, so they can rely on the handle and the
    // fixture.
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
}

void tst_AccessControlLive::cleanupTestCase()
{
    m_fixture.reset();
}

// Has the simulator itself act, so that a record takes the real way to the page through a
// notification. The result is the code of the request, 0 when it was accepted; the effect on the
// page comes later and has to be waited for.
int tst_AccessControlLive::control(const std::string &action, const std::string &target, const std::string &notify)
{
    TelvarSimControlRequestMessage req;
    req.set_action(action);
    req.set_target_op(target);
    req.set_notify_op(notify);
    TelvarSimControlResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_raw, req, resp);
}

int tst_AccessControlLive::auditCount()
{
    int n = 0;
    // Reads the simulator's own table instead of asking through a message. n is captured by
    // reference, so this counts on the lambda having run when runTables returns.
    m_fixture->sim().runTables([&](SimTables &store) {
        n = store.table<SimAccessAudit>(simcollection::kAccessAudit).count();
    });
    return n;
}

// QVERIFY returns without a value and cannot be used here, so failure is reported as null and
// every caller checks the result.
std::unique_ptr<AccessControlLiveWidget> tst_AccessControlLive::livePage()
{
    std::unique_ptr<AccessControlLiveWidget> page(new AccessControlLiveWidget);
    // The spy has to exist before show(), which starts the loading; a signal sent before it was
    // attached would be lost and the wait would run its full 15 seconds.
    QSignalSpy reloaded(page.get(), &AccessControlLiveWidget::doorsReloaded);
    page->resize(1400, 900);
    page->show();
    // The signal's first argument is the result code, 0 for success.
    if (!reloaded.wait(15000) || reloaded.last().at(0).toInt() != 0)
        return nullptr;
    return page;
}

// The loop goes on after a match, so the last online card is returned. A door is online when the
// session's cache has its channel with state 1; a door missing from the cache is passed over.
AccessControlLiveCard *tst_AccessControlLive::onlineCard(const AccessControlLiveWidget &page)
{
    AccessControlLiveCard *card = nullptr;
    for (AccessControlLiveCard *c : page.cards()) {
        const TelvarChannel *channel = SessionDevices::getChannelByUid(c->getDoorInfo().doorUid);
        if (channel && channel->get_channel_state() == 1)
            card = c;
    }
    return card;
}

// opened and closed are the expected changes of the two counters, not their values. States 0 and 2
// add to the open count, and 1, 3, 4 and 5 to the closed count. 6, 9 and -1 add to neither,
// although 6 and 9 have pictures of an open and a closed door.
void tst_AccessControlLive::liveRecordCountsAs_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("closed");
    QTest::addColumn<QString>("icon");
    QTest::newRow("open") << 0 << 1 << 0 << "door_open.png";
    QTest::newRow("always open") << 2 << 1 << 0 << "door_openLock.png";
    QTest::newRow("closed") << 1 << 0 << 1 << "door_close.png";
    QTest::newRow("always closed") << 3 << 0 << 1 << "door_close_lock.png";
    QTest::newRow("alarm") << 4 << 0 << 1 << "door_close.png";
    QTest::newRow("5, no state of its own") << 5 << 0 << 1 << "door_close.png";
    QTest::newRow("open, alarm") << 6 << 0 << 0 << "door_open_alarm.png";
    QTest::newRow("always closed, alarm") << 9 << 0 << 0 << "door_closeLock_alarm.png";
    QTest::newRow("no state") << -1 << 0 << 0 << "door_offline_unknown.png";
}

void tst_AccessControlLive::liveRecordCountsAs()
{
    QFETCH(int, state);
    QFETCH(int, opened);
    QFETCH(int, closed);
    QFETCH(QString, icon);
    auto page = livePage();
    QVERIFY(page);
    QVERIFY(!page->cards().isEmpty());
    AccessControlLiveCard *card = page->cards().front();
    // A loaded page already counts its doors, so the test measures differences from here.
    const int open = page->openCount();
    const int close = page->closeCount();
    // 1234567 passes also check the grouping: the card has to show "1,234,567" followed by the
    // unit.
    page->slotAccessControlRealTimeMsgReceived(
            notice(record(card->getDoorInfo().doorUid.toStdString(), 3, 2, state, 1234567)));
    QCOMPARE(page->openCount() - open, opened);
    QCOMPARE(page->closeCount() - close, closed);
    QVERIFY2(card->stateIcon().endsWith(icon), qPrintable(card->stateIcon()));
    // The card keeps the state as it was sent, even one such as 5 that borrows the closed door's
    // picture.
    QCOMPARE(card->getDoorState(), state);
    QCOMPARE(card->shownTimes(), QStringLiteral("1,234,567") + tr_("TK_Times"));
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelOpenDoorValue"))->text(), QString::number(page->openCount()));
    // A record for a door without a card changes no counter, and is listed.
    page->slotAccessControlRealTimeMsgReceived(notice(record("no-such-door", 1, 12, 0)));
    // The state of that record was 0, which would have raised the open count by one had its door a
    // card.
    QCOMPARE(page->openCount() - open, opened);
    QCOMPARE(page->recordTable()->getRowCount(), 2);
    // The newest record is in row 0. It is the second one this page received, hence the number 2.
    QCOMPARE(page->recordTable()->getTableData(0, 0).text, QStringLiteral("2"));
    QCOMPARE(page->recordTable()->getTableData(0, 7).text, tr_("TK_MSG_AC_ReadCardStatus_CardUnregister"));
    // Column 6 holds the type and column 7 the status: type 1 reads as a card reading and its
    // status 12 as an unregistered card.
    QCOMPARE(page->recordTable()->getTableData(0, 6).text, tr_("TK_ReadCard"));
}

void tst_AccessControlLive::recordListTypeBoxesCapsAndClear()
{
    auto page = livePage();
    QVERIFY(page);
    ZNTableView *table = page->recordTable();
    // Types 0 and 5 are kept but never listed.
    page->slotAccessControlRealTimeMsgReceived(notice(record("x", 0, 1, 1)));
    page->slotAccessControlRealTimeMsgReceived(notice(record("x", 5, 1, 1)));
    QCOMPARE(table->getRowCount(), 0);
    QCOMPARE(page->storedRecords(), 2);
    auto *readCard = page->findChild<QCheckBox *>(QStringLiteral("checkBoxStyle1"));
    // Type 1 is switched off before the flood of records below, which alternates between types 1
    // and 4: even i gives type 1 with status 12, odd i gives type 4 with status 1.
    QTest::mouseClick(readCard, Qt::LeftButton);
    QVERIFY(!readCard->isChecked());
    // A cleared type is kept, not shown; ticking it again lists it in its place.
    for (int i = 0; i < 203; ++i)
        page->slotAccessControlRealTimeMsgReceived(notice(record("x", 1 + i % 2 * 3, i % 2 ? 1 : 12, 1)));
    // 2 + 203 = 205 records came in, so the store has dropped its oldest ones.
    QCOMPARE(page->storedRecords(), AccessControlLiveWidget::kKeptRecords);
    // The odd numbers from 1 to 201 make 101 records of type 4. The first of them has left the
    // store by now but stays in the list, as rows are added singly here and not rebuilt.
    QCOMPARE(table->getRowCount(), 101);
    // Row 0 is i = 201, the last record of type 4; i = 202 is of the type that was switched off.
    QCOMPARE(table->getTableData(0, 7).text, tr_("TK_MSG_AC_SoftwareOperateStatus_OpenDoor"));
    QTest::mouseClick(readCard, Qt::LeftButton);
    // The store's size, newest first.
    QCOMPARE(table->getRowCount(), AccessControlLiveWidget::kKeptRecords);
    // Numbers are given on arrival, listed or not: the two unlisted records took 1 and 2, so the
    // last of the 203 has 205. With both types ticked, the row below it is 204.
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("205"));
    QCOMPARE(table->getTableData(1, 0).text, QStringLiteral("204"));
    page->slotAccessControlRealTimeMsgReceived(notice(record("x", 1, 1, 1)));
    // A ticked box rebuilds the list from the store, while a live record is added to the rows
    // already there. The list may therefore hold one row more than the store before it is cut.
    QCOMPARE(table->getRowCount(), AccessControlLiveWidget::kShownRecords);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButtonClearRecord")), Qt::LeftButton);
    QCOMPARE(table->getRowCount(), 0);
    page->slotAccessControlRealTimeMsgReceived(notice(record("x", 2, 1, 0)));
    // Clearing restarts the numbers at 0, whereas a new page starts at 1.
    QCOMPARE(table->getTableData(0, 0).text, QStringLiteral("0"));
    QCOMPARE(table->getTableData(0, 6).text, tr_("TK_OutDoorSwitch"));
}

void tst_AccessControlLive::accessAlarmsLockAndUnlock()
{
    auto page = livePage();
    QVERIFY(page);
    auto *openAll = page->findChild<QPushButton *>(QStringLiteral("pushButtonOpenAllDoor"));
    auto *clearAll = page->findChild<QPushButton *>(QStringLiteral("pushButtonClearAlarm"));
    AccessControlLiveCard *card = page->cards().front();
    // Puts the door in state 1, closed, so that the alarm picture expected further down is known.
    page->slotAccessControlRealTimeMsgReceived(notice(record(card->getDoorInfo().doorUid.toStdString(), 3, 2, 1)));
    // The rows build on one another, because enabled is the button's state after all alarms so
    // far. 3150 and 3250 are not counted and leave the button as it was: on before any lock, off
    // after 3151. The others are counted and switch it in turn: 3151, 3160, 3179 and 3181 turn it
    // off, and 3161, 3249, 3180 and 3178 turn it on again. Reordering the rows would change the
    // expected values.
    const struct
    {
        int code;
        bool counted;
        bool enabled;
    } cases[] = {{3150, false, true}, {3151, true, false}, {3250, false, false}, {3161, true, true},
                 {3160, true, false}, {3249, true, true},  {3179, true, false}, {3180, true, true},
                 {3181, true, false}, {3178, true, true}};
    for (const auto &c : cases) {
        const int count = page->alarmCount();
        // The uid belongs to no card: counting and locking do not depend on the door being shown.
        page->slotAlarmNotifyReceived(alarm(c.code, "no-such-uid"), {});
        QCOMPARE(page->alarmCount() - count, c.counted ? 1 : 0);
        QCOMPARE(openAll->isEnabled(), c.enabled);
        // Clearing alarms has to stay possible while the doors are locked.
        QVERIFY(clearAll->isEnabled());
    }
    // An alarm on a card's door shows its alarm icon; the stored state stays.
    page->slotAlarmNotifyReceived(alarm(3165, card->getDoorInfo().doorUid.toStdString()), {});
    QVERIFY(card->stateIcon().endsWith(QLatin1String("door_close_alarm.png")));
    QCOMPARE(card->getDoorState(), 1);
    page->slotAccessControlRealTimeMsgReceived(notice(record(card->getDoorInfo().doorUid.toStdString(), 3, 2, 4)));
    const QString icon = card->stateIcon();
    // State 4 is itself an alarm state, so the same alarm now leaves the picture as it is.
    page->slotAlarmNotifyReceived(alarm(3165, card->getDoorInfo().doorUid.toStdString()), {});
    QCOMPARE(card->stateIcon(), icon);
}

void tst_AccessControlLive::cardOpensItsDoorAndTheAuditShowsIt()
{
    auto page = livePage();
    QVERIFY(page);
    AccessControlLiveCard *card = nullptr;
    for (AccessControlLiveCard *c : page->cards()) {
        const TelvarChannel *ch = SessionDevices::getChannelByUid(c->getDoorInfo().doorUid);
        const TelvarDevice *d = ch ? SessionDevices::getDevicesById(ch->get_device_id()) : nullptr;
        // Takes a door whose controller is of type 124 and online, as an offline one would answer
        // with a failure. Device 'state' is checked here, not the channel's as in onlineCard.
        if (d && d->get_device_type_id() == 124 && d->get_device_state() == 1)
            card = c;
    }
    QVERIFY(card);
    // Exactly five entries; the fire alarm's are not among them.
    QList<QAction *> menu = card->menuActions();
    QCOMPARE(menu.size(), 5);
    QCOMPARE(menu.back()->text(), tr_("TK_ViewDoorStatus"));
    const int audits = auditCount();
    // Attached before the trigger, so that a fast answer is not missed.
    QSignalSpy answered(page.get(), &AccessControlLiveWidget::operationAnswered);
    menu.front()->trigger();
    QVERIFY(answered.wait(5000));
    // The first argument is the result code, the second the number of doors that failed.
    QCOMPARE(answered.last().at(0).toInt(), 0);
    QCOMPARE(answered.last().at(1).toInt(), 0);
    QVERIFY(messagesOf(page.get(), 1).contains(tr_("TK_ProceeSuccess")));
    // The push of the state it caused.
    QTRY_COMPARE(card->getDoorState(), 0);
    QVERIFY(card->stateIcon().endsWith(QLatin1String("door_open.png")));
    // One operation writes exactly one audit entry.
    QCOMPARE(auditCount(), audits + 1);
    // A reload fills every card again; the card shows the stored state.
    const QString uid = card->getDoorInfo().doorUid;
    const int cards = page->cards().size();
    QSignalSpy reloaded(page.get(), &AccessControlLiveWidget::doorsReloaded);
    // Two clicks without the event loop running in between: the second one arrives before the
    // first reload can have been answered. The number of cards must still come out the same, with
    // none doubled or lost.
    page->slot_treeItemClicked(NODE());
    page->slot_treeItemClicked(NODE());
    QVERIFY(reloaded.wait(15000));
    QTRY_VERIFY(!page->reloading());
    QCOMPARE(page->cards().size(), cards);
    // The card is looked up again by its uid, and its menu fetched again, because the reload may
    // have replaced both.
    card = page->card(uid);
    QVERIFY(card);
    QCOMPARE(card->getDoorState(), 0);
    menu = card->menuActions();
    // The door status of the card's door, in its dialog.
    menu.back()->trigger();
    QTRY_VERIFY(card->stateDialog()->isVisible());
    // Row 0 tells the door's state and row 4 the lock: the door opened above shows as open and
    // unlocked.
    QCOMPARE(card->stateDialog()->table()->getRowCount(), 11);
    QCOMPARE(card->stateDialog()->table()->getTableData(0, 2).text, tr_("TK_MSG_AC_DoorCurStatus_OpenDoor"));
    QCOMPARE(card->stateDialog()->table()->getTableData(4, 2).text, tr_("TK_UnLocked"));
    card->stateDialog()->close();
    // Off: open, close and the always states; the door status still works.
    card->setOperateEnabled(false);
    // The first and the last of the four operations stand for all four; entry 4, the door status,
    // is no operation.
    QVERIFY(!menu[0]->isEnabled() && !menu[3]->isEnabled());
    QVERIFY(menu[4]->isEnabled());
    // Entry 1 closes the door. Switched on by hand, it works as before, and the door's new state 1
    // arrives as a push, so it is waited for.
    menu[1]->setEnabled(true);
    menu[1]->trigger();
    QTRY_COMPARE(card->getDoorState(), 1);
}

// The card's menu, as the operator opens it on the card: the operations it
// runs, not door states.
void tst_AccessControlLive::cardMenuNamesItsOperations()
{
    auto page = livePage();
    QVERIFY(page);
    AccessControlLiveCard *card = onlineCard(*page);
    QVERIFY(card);
    const QPoint at = card->rect().center();
    // Sent straight to the card, with the position in the card's and in the screen's coordinates,
    // as a right click would bring it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, card->mapToGlobal(at));
    QApplication::sendEvent(card, &click);
    QMenu *menu = card->findChild<QMenu *>();
    QTRY_VERIFY(menu && menu->isVisible());
    QStringList shown;
    for (QAction *a : menu->actions())
        shown << a->text();
    // Literal texts instead of keys: a translation that names a state, such as "Always open",
    // would pass a comparison by key but fails here. The order matters too, as other tests pick
    // entries by position.
    QCOMPARE(shown, QStringList({QStringLiteral("Open door"), QStringLiteral("Close door"),
                                 QStringLiteral("Set always open"), QStringLiteral("Set always closed"),
                                 QStringLiteral("View door status")}));
    menu->close();
}

// A controller's box in the device tree stands for its doors: ticked when
// all of them are (as the first opening ticks them), half ticked when some
// are, and a tick on it ticks or clears them all.
void tst_AccessControlLive::controllerBoxFollowsItsDoors()
{
    auto page = livePage();
    QVERIFY(page);
    ZNTreeView *tree = page->tree();
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    QModelIndex controller;
    QList<QModelIndex> doors;
    for (const NODE &n : nodes) {
        // Picks the first node with exactly one '#' in its uid and at least two doors under it.
        // With a single door, the half ticked state could not come up.
        if (n.uid.count(QLatin1Char('#')) != 1 || accessrows::doorUidsOf(n).size() < 2)
            continue;
        controller = tree->indexOfUid(n.uid);
        break;
    }
    QVERIFY(controller.isValid());
    for (int row = 0; row < tree->itemModel()->rowCount(controller); ++row)
        doors << tree->itemModel()->index(row, 0, controller);
    QVERIFY(doors.size() >= 2);
    // Reads the box from the model, as the view draws it.
    const auto state = [](const QModelIndex &i) { return Qt::CheckState(i.data(Qt::CheckStateRole).toInt()); };
    // Ticks as an operator does with the keyboard: the space bar acts on the current index, so
    // that has to be set first.
    const auto toggle = [&](const QModelIndex &i) {
        tree->setCurrentIndex(i);
        QTest::keyClick(tree, Qt::Key_Space);
    };
    // Its doors ticked, the controller shows ticked.
    for (const QModelIndex &door : doors)
        if (state(door) != Qt::Checked)
            toggle(door);
    // Nobody ticked the controller itself; its state follows from its doors.
    QCOMPARE(state(controller), Qt::Checked);
    // One door cleared while at least one other is still ticked makes the controller half ticked.
    toggle(doors.front());
    QCOMPARE(state(doors.front()), Qt::Unchecked);
    QCOMPARE(state(controller), Qt::PartiallyChecked);
    // From half ticked, a tick on the controller goes to all doors ticked, and only the next one
    // clears them.
    toggle(controller);
    for (const QModelIndex &door : doors)
        QCOMPARE(state(door), Qt::Checked);
    toggle(controller);
    for (const QModelIndex &door : doors)
        QCOMPARE(state(door), Qt::Unchecked);
    QCOMPARE(state(controller), Qt::Unchecked);
    // Ticks everything again and lets the reloads this started come to an end before the page goes
    // away.
    toggle(controller);
    QTRY_VERIFY(!page->reloading());
}

// The demo's doors differ within what a card shows of their names.
void tst_AccessControlLive::cardsTellTheirDoorsApart()
{
    auto page = livePage();
    QVERIFY(page);
    // With only a few cards the comparison would prove little, so the demo has to supply at least
    // four.
    QVERIFY(page->cards().size() >= 4);
    QStringList shown;
    for (AccessControlLiveCard *c : page->cards()) {
        // Compares the shortened names that the cards show. Two doors that differ only in the cut
        // part would look the same to an operator; the message names the repeated one.
        QVERIFY2(!shown.contains(c->shownName()), qPrintable(c->shownName()));
        shown << c->shownName();
    }
}

void tst_AccessControlLive::engineRecordReachesThePage()
{
    auto page = livePage();
    QVERIFY(page);
    AccessControlLiveCard *card = onlineCard(*page);
    QVERIFY(card);
    const int passes = card->getDoorInfo().passCount;
    const int rows = page->recordTable()->getRowCount();
    // The record comes from the simulator this time, so this covers the whole way from the
    // server's notification through the client to the page, which the tests calling the slot
    // directly leave out.
    QCOMPARE(control("inject_access_event", card->getDoorInfo().doorUid.toStdString(), "exit"), 0);
    QTRY_COMPARE(page->recordTable()->getRowCount(), rows + 1);
    // Checked without waiting: once the row is listed, the card must already have counted the
    // pass.
    QCOMPARE(card->getDoorInfo().passCount, passes + 1);
    QCOMPARE(page->recordTable()->getTableData(0, 7).text, tr_("TK_MSG_AC_DoorOutSwitchStatus_OpenDoorLegally"));
}

void tst_AccessControlLive::allDoorOperationWithFailuresWarns()
{
    auto page = livePage();
    QVERIFY(page);
    // One ticked controller goes offline: its doors fail.
    int offlineDevice = 0;
    // The first controller of type 124 is enough. Its id is kept, and 0 means that none was found.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices())
        if (d.get_device_type_id() == 124 && !offlineDevice)
            offlineDevice = d.get_id();
    QVERIFY(offlineDevice);
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        // Works on a copy and stores it with update, so the change goes through the table like any
        // other.
        TelvarDevice d = *devices.find(offlineDevice);
        d.device_state = 2;
        devices.update(d);
    });
    QSignalSpy answered(page.get(), &AccessControlLiveWidget::operationAnswered);
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButtonCloseAllDoor")), Qt::LeftButton);
    QVERIFY(answered.wait(5000));
    // Only "more than none" is fixed, as the number of failing doors depends on the demo's data;
    // the message has to name the very number that the signal gave.
    const int failures = answered.last().at(1).toInt();
    QVERIFY(failures > 0);
    QVERIFY(messagesOf(page.get(), 2).contains(tr_("TK_ProcessingCompleteFailNum") + QStringLiteral(": ")
                                               + QString::number(failures)));
    // Puts the controller back online, as the simulator is shared with the tests that follow.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        TelvarDevice d = *devices.find(offlineDevice);
        d.device_state = 1;
        devices.update(d);
    });
    // Without a ticked controller door nothing is sent.
    DAXClientAccessControlManager::instance()->setAccessControlLiveWidgetSelectNodes({});
    answered.clear();
    // The page takes the doors to operate from the manager's selection, which was emptied above,
    // so the click must end in the warning.
    QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pushButtonOpenAllDoor")), Qt::LeftButton);
    QVERIFY(messagesOf(page.get(), 2).contains(tr_("TK_NoSelectedDevices")));
    // Here the wait has to run out: an answer within 200 ms would mean that an operation was sent
    // after all.
    QVERIFY(!answered.wait(200));
}

void tst_AccessControlLive::keptRecordsFollowTheLanguage()
{
    auto page = livePage();
    QVERIFY(page);
    AccessControlLiveCard *card = onlineCard(*page);
    QVERIFY(card);
    const int rows = page->recordTable()->getRowCount();
    // A record from the simulator with a known text; the row's text is then followed through two
    // changes of language.
    QCOMPARE(control("inject_access_event", card->getDoorInfo().doorUid.toStdString(), "exit"), 0);
    QTRY_COMPARE(page->recordTable()->getRowCount(), rows + 1);
    // Fetched while English is on, for the comparison after the switch.
    const QString english = tr_("TK_MSG_AC_DoorOutSwitchStatus_OpenDoorLegally");
    QCOMPARE(page->recordTable()->getTableData(0, 7).text, english);
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    page->retranslateUi();
    const QString chinese = tr_("TK_MSG_AC_DoorOutSwitchStatus_OpenDoorLegally");
    // English comes back before the first check that could fail, since a failing check leaves the
    // function and would hand Chinese on to the next tests. The page is not told yet, so its rows
    // must still be Chinese below.
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    // If both languages had the same text, the comparisons below would prove nothing.
    QVERIFY(chinese != english);
    QCOMPARE(page->recordTable()->getRowCount(), rows + 1);
    QCOMPARE(page->recordTable()->getTableData(0, 7).text, chinese);
    // Only this call brings the rows back to English: a kept record is put into words again from
    // its codes, not from its old text.
    page->retranslateUi();
    QCOMPARE(page->recordTable()->getTableData(0, 7).text, english);
}

void tst_AccessControlLive::offlineControllersDoorsCountOffline()
{
    // The demo's warehouse controller cannot be reached (state 3, its doors
    // state 3 with no door state): only a channel state of 0 is offline, so
    // each of its doors shows the unknown picture and none counts offline.
    const TelvarDevice *warehouse = nullptr;
    // Found by its name, as ids are given by the demo's data.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices())
        if (d.get_device_name() == "Warehouse Door Controller")
            warehouse = &d;
    QVERIFY(warehouse);
    QCOMPARE(warehouse->get_device_state(), 3);
    const int warehouseId = warehouse->get_id();
    auto page = livePage();
    QVERIFY(page);
    int warehouseDoors = 0;
    int offlineCards = 0;
    for (AccessControlLiveCard *c : page->cards()) {
        // The slash in front pins the whole file name, which keeps this picture apart from others
        // with a similar ending.
        const bool shownOffline = c->stateIcon().endsWith(QLatin1String("/door_offline.png"));
        offlineCards += shownOffline ? 1 : 0;
        const TelvarChannel *channel = SessionDevices::getChannelByUid(c->getDoorInfo().doorUid);
        QVERIFY(channel);
        // Holds in both directions: state 0 must show the offline picture, and any other state
        // must not.
        QCOMPARE(shownOffline, channel->get_channel_state() == 0);
        if (channel->get_device_id() == warehouseId) {
            ++warehouseDoors;
            QCOMPARE(channel->get_channel_state(), 3);
            QVERIFY2(c->stateIcon().endsWith(QLatin1String("/door_offline_unknown.png")), qPrintable(c->stateIcon()));
        }
    }
    // Makes sure that the warehouse's doors really were among the cards; without it the loop could
    // pass having checked none.
    QCOMPARE(warehouseDoors, 4);
    // The counter has to agree with the pictures, whatever number of doors is offline.
    QCOMPARE(page->findChild<QLabel *>(QStringLiteral("labelOffLineValue"))->text(), QString::number(offlineCards));
}

void tst_AccessControlLive::refreshRefillsTheShownCards()
{
    // A tree refresh keeps the cards of the same doors and fills them again:
    // each then shows what a page opened afresh shows, whatever it showed.
    auto page = livePage();
    QVERIFY(page);
    const QList<AccessControlLiveCard *> before = page->cards();
    QVERIFY(before.size() > 4);
    // Spoils each thing a card shows with a value that no door has, so that a field the refresh
    // forgets is noticed.
    for (AccessControlLiveCard *c : before) {
        c->setDoorName(QStringLiteral("stale"));
        c->setTimes(QStringLiteral("999"));
        c->setDoorState(accessrecord::OpenAlarm);
        c->setStateIcon(QStringLiteral(":/nothing.png"));
        c->setOperateEnabled(false);
    }
    // The counter's label is spoilt as well; the comparison at the end finds it if it is not
    // written again.
    page->findChild<QLabel *>(QStringLiteral("labelOpenDoorValue"))->setText(QStringLiteral("-"));
    QSignalSpy reloaded(page.get(), &AccessControlLiveWidget::doorsReloaded);
    page->slotRefreshDevTree();
    QVERIFY(reloaded.wait(15000));
    QCOMPARE(reloaded.last().at(0).toInt(), 0);
    // A second page, opened against the same simulator, supplies the expected values, so none have
    // to be written down here.
    auto fresh = livePage();
    QVERIFY(fresh);
    QCOMPARE(page->cards().size(), fresh->cards().size());
    for (AccessControlLiveCard *c : page->cards()) {
        // The refresh has to reuse the card objects and not build new ones for the same doors.
        QVERIFY(before.contains(c));
        const AccessControlLiveCard *f = fresh->card(c->getDoorInfo().doorUid);
        QVERIFY(f);
        QCOMPARE(c->shownName(), f->shownName());
        QVERIFY(c->shownName() != QLatin1String("stale"));
        QCOMPARE(c->shownTimes(), f->shownTimes());
        QCOMPARE(c->getDoorState(), f->getDoorState());
        QCOMPARE(c->stateIcon(), f->stateIcon());
        // The operations were switched off above; the refresh must switch them on again.
        QVERIFY(c->menuActions().front()->isEnabled());
    }
    for (const char *name : {"labelOpenDoorValue", "labelCloseDoorValue", "labelOffLineValue"})
        QCOMPARE(page->findChild<QLabel *>(QLatin1String(name))->text(),
                 fresh->findChild<QLabel *>(QLatin1String(name))->text());
}

void tst_AccessControlLive::filterOkCancelReset()
{
    AccessControlLiveFilterDlg dialog;
    QSignalSpy applied(&dialog, &AccessControlLiveFilterDlg::startFilterSearch);
    dialog.show();
    dialog.stateBox()->setCurrentIndex(5);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
    QCOMPARE(applied.count(), 0);
    // Cancel drops the choice: the box returns to the type last applied, here 0, and nothing is
    // sent.
    QCOMPARE(dialog.stateBox()->currentIndex(), 0);
    dialog.show();
    dialog.stateBox()->setCurrentIndex(5);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // The position in the box is the filter type, so entry 5 applies type 5.
    QCOMPARE(applied.last().at(0).value<EN_MSGACDoorFilterType>(), EN_MSGACDoorFilterType(5));
    QVERIFY(!dialog.isVisible());
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonReset")), Qt::LeftButton);
    // Reset only sets the choice back and leaves the dialog open; OK is still needed to apply it.
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QCOMPARE(applied.last().at(0).value<EN_MSGACDoorFilterType>(), EN_MSGACDoorFilterType(0));
    dialog.setFilterType(42);
    // 42 is no type of the box. Whether or not it is announced again, the last type applied has to
    // be 0.
    QCOMPARE(applied.last().at(0).value<EN_MSGACDoorFilterType>(), EN_MSGACDoorFilterType(0));
}

void tst_AccessControlLive::filterChipShowsTheStateAndClearsIt()
{
    std::unique_ptr<AccessControlLiveWidget> page = livePage();
    QVERIFY(page);
    auto *filterButton = page->findChild<QPushButton *>(QStringLiteral("pushButtonFilter"));
    QTest::mouseClick(filterButton, Qt::LeftButton);
    // The dialog is a child of the page and open after the click on the filter button.
    auto *dialog = page->findChild<AccessControlLiveFilterDlg *>();
    QVERIFY(dialog && dialog->isVisible());
    dialog->stateBox()->setCurrentIndex(5);
    const QString state = dialog->stateBox()->currentText();
    // Attached before OK, which starts the reload that is waited for.
    QSignalSpy reloaded(page.get(), &AccessControlLiveWidget::doorsReloaded);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    QVERIFY(reloaded.wait(15000));
    QCOMPARE(page->filterType(), 5);
    // Counts visible chips only, as the page may keep hidden ones. It is a lambda because the
    // chips have to be looked up again after each change.
    const auto shownChips = [&page] {
        QList<FilterTipsLab *> shown;
        for (FilterTipsLab *chip : page->findChildren<FilterTipsLab *>())
            if (chip->isVisible())
                shown << chip;
        return shown;
    };
    QCOMPARE(shownChips().size(), 1);
    FilterTipsLab *chip = shownChips().front();
    QVERIFY2(chip->findChild<QLabel *>()->text().endsWith(state), qPrintable(chip->findChild<QLabel *>()->text()));
    // Right of the filter button, on its row.
    const QRect button(filterButton->mapTo(page.get(), QPoint(0, 0)), filterButton->size());
    const QRect shown(chip->mapTo(page.get(), QPoint(0, 0)), chip->size());
    QVERIFY(shown.left() > button.right());
    // Overlapping in height is enough for "on one row"; equal tops would fail for widgets of
    // different heights.
    QVERIFY(shown.top() < button.bottom() && shown.bottom() > button.top());

    QTest::mouseClick(chip->findChild<QPushButton *>(QStringLiteral("pushButtonDelTip")), Qt::LeftButton);
    // Removing the chip sets the filter back to type 0, and the chip goes with it; both may take a
    // moment.
    QTRY_COMPARE(page->filterType(), 0);
    QTRY_VERIFY(shownChips().isEmpty());
}

void tst_AccessControlLive::dayTimerAndCardName()
{
    AccessControlLiveWidget page;
    // Milliseconds to 23:59:59 today, not seconds.
    const QDateTime now = QDateTime::currentDateTime();
    // At 22:59:59 this is 3,600,000; an interval set in seconds would be 3600 and far outside the
    // tolerance.
    qint64 expected = now.msecsTo(QDateTime(now.date(), QTime(23, 59, 59)));
    // In the day's last second the difference is zero or negative, and the next end of day is
    // meant.
    if (expected <= 0)
        expected += 24LL * 3600 * 1000;
    // Two seconds allow for the time between building the page and taking now.
    QVERIFY(qAbs(page.dayTimerInterval() - expected) < 2000);
    // A long name is shortened, and the whole of it is in the tool tip as text.
    AccessControlLiveCard card(&page);
    const QString name = QStringLiteral("<b>North</b> entrance door of the old library building");
    card.setDoorName(name);
    card.setTimes(QStringLiteral("-3"));
    // A negative count is taken as 0, both in the stored value and in the text.
    QCOMPARE(card.getDoorInfo().passCount, 0);
    QCOMPARE(card.shownTimes(), QStringLiteral("0") + tr_("TK_Times"));
    QVERIFY(card.shownName() != name);
    QEvent enter(QEvent::Enter);
    // The tool tip is looked at after the mouse has entered the card, so the event is sent by
    // hand.
    QApplication::sendEvent(&card, &enter);
    // The name holds markup on purpose: the tip must contain it escaped, as "&lt;b&gt;North...",
    // and not show North in bold.
    QVERIFY(card.toolTip().contains(name.toHtmlEscaped()));
    QVERIFY(!card.toolTip().contains(QLatin1String("<b>")));
    card.setDoorName(QStringLiteral("Gate"));
    // A name that fits is shown unchanged.
    QCOMPARE(card.shownName(), QStringLiteral("Gate"));
}

// relay, lock and the six alarm codes go in; expected lists the keys of nine rows. Across the
// rows, relay 0, 1 and 2 have texts of their own and 7 is unknown; lock 0 is unlocked, 1 locked
// and -1 unknown. An alarm code says which row shows "have", whatever field it stands in, and -1
// stands for no alarm.
void tst_AccessControlLive::doorStatusRows_data()
{
    QTest::addColumn<int>("relay");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QVector<int>>("alarms");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<QStringList>("expected"); // rows 1, 3, 5, then 6 to 11
    // Code 3 in the first field marks row 9, the seventh entry of the list, and no other.
    QTest::newRow("timeout alarm only") << 1 << 0 << QVector<int>{3, -1, -1, -1, -1, -1} << 0 << false
                                        << QStringList{"TK_MSG_AC_DoorCurStatus_OpenDoor", "TK_COMAndNONormallyClosed",
                                                       "TK_UnLocked", "TK_No", "TK_No", "TK_No", "TK_Have", "TK_No",
                                                       "TK_No"};
    // Six times code 0 still marks just row 7: zero is a code of its own here, not "no alarm", and
    // a repeated code marks its row once.
    QTest::newRow("six zeros: illegal card only")
            << 2 << 1 << QVector<int>{0, 0, 0, 0, 0, 0} << 4 << false
            << QStringList{"TK_MSG_AC_DoorCurStatus_Alarm", "TK_RelayAnomaly", "TK_Locked", "TK_No", "TK_Have",
                           "TK_No", "TK_No", "TK_No", "TK_No"};
    // State 5 has no text of its own, so the door reads as unknown, like the relay and the lock.
    QTest::newRow("unknown values, state 5") << 7 << -1 << QVector<int>{-1, -1, -1, -1, -1, -1} << 5 << false
                                             << QStringList{"TK_Unknown", "TK_Unknown", "TK_Unknown", "TK_No", "TK_No",
                                                            "TK_No", "TK_No", "TK_No", "TK_No"};
    // The state is 0, open, but the door being offline replaces its text; the other rows still
    // follow their values. Codes 1, 2, 4 and 5 mark rows 6, 8, 10 and 11, leaving 7 and 9 at "no".
    QTest::newRow("offline overrides") << 0 << 1 << QVector<int>{1, 2, 4, 5, -1, -1} << 0 << true
                                       << QStringList{"TK_Offline", "TK_COMAndNCNormallyClosed", "TK_Locked", "TK_Have",
                                                      "TK_No", "TK_Have", "TK_No", "TK_Have", "TK_Have"};
}

void tst_AccessControlLive::doorStatusRows()
{
    QFETCH(int, relay);
    QFETCH(int, lock);
    QFETCH(QVector<int>, alarms);
    QFETCH(int, state);
    QFETCH(bool, offline);
    QFETCH(QStringList, expected);
    ST_MSGACDoorStatus s;
    s.relayState = relay;
    s.lockState = lock;
    // Lets the loop reach the six separate fields by index.
    int *codes[] = {&s.alarmCode1, &s.alarmCode2, &s.alarmCode3, &s.alarmCode4, &s.alarmCode5, &s.alarmCode6};
    for (int i = 0; i < 6; ++i)
        *codes[i] = alarms[i];
    const QVector<ZNTableRow> rows = accessrows::doorStatusRows(s, state, offline);
    QCOMPARE(rows.size(), 11);
    // Turns a place in expected into a row counted from 0: expected[1] is rows[2], the third row,
    // and expected[3] is rows[5], the sixth. Rows 2 and 4 are not compared.
    const int shown[] = {0, 2, 4, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(rows[shown[i]][2].text, tr_(qPrintable(expected[i])));
    // The first column numbers the rows from 1, so the last of eleven shows 11.
    QCOMPARE(rows[10][0].text, QStringLiteral("11"));
}

// Each row moves one edit by a number of days from a common base and tells whether the other one
// has to follow. 28 days are still allowed, 40 are too long, and an end before its start is
// corrected whichever of the two was moved.
void tst_AccessControlLive::spanRule_data()
{
    QTest::addColumn<bool>("moveStart");
    QTest::addColumn<int>("days");       // the moved edit's offset from the other
    QTest::addColumn<bool>("corrected"); // the other edit follows
    QTest::newRow("start 40 days before the end") << true << -40 << true;
    QTest::newRow("start 28 days before the end") << true << -28 << false;
    QTest::newRow("start after the end") << true << 1 << true;
    QTest::newRow("end before the start") << false << -1 << true;
    QTest::newRow("end 20 days after the start") << false << 20 << false;
}

void tst_AccessControlLive::spanRule()
{
    QFETCH(bool, moveStart);
    QFETCH(int, days);
    QFETCH(bool, corrected);
    AccessControlSearchMainWidget page;
    // 40 days back, so that even the largest move forward, 20 days, stays in the past.
    const QDateTime base(QDate::currentDate().addDays(-40), QTime(10, 0));
    // Brings both edits to base in steps that keep to the rule: the start goes back first, the end
    // then comes 10 days after it, and the start finally meets the end. The check below proves
    // that nothing was corrected on the last step.
    page.startEdit()->setDateTime(base.addDays(-10));
    page.endEdit()->setDateTime(base);
    page.startEdit()->setDateTime(base);
    QCOMPARE(page.endEdit()->dateTime(), base);
    QDateTimeEdit *moved = moveStart ? page.startEdit() : page.endEdit();
    QDateTimeEdit *other = moveStart ? page.endEdit() : page.startEdit();
    // Kept to show that an allowed move leaves the other edit exactly as it was.
    const QDateTime was = other->dateTime();
    moved->setDateTime(base.addDays(days));
    if (!corrected) {
        QCOMPARE(other->dateTime(), was);
        return;
    }
    const qint64 span = page.startEdit()->dateTime().daysTo(page.endEdit()->dateTime());
    // A corrected range is one month long, so its days depend on the calendar: 28 to 31. With the
    // start moved 40 days before base, the end has to come back to about a month after it.
    QVERIFY2(span >= 28 && span <= 31, qPrintable(QString::number(span)));
    // The operator's own entry is never changed; only the other edit gives way.
    QCOMPARE(moved->dateTime(), base.addDays(days));
}

// Nine digits are the most that is taken and ten are refused, as is anything but digits. An empty
// field is valid and means no card was asked for.
void tst_AccessControlLive::cardCheck_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("searched");
    QTest::newRow("nine digits") << "123456789" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("ten digits") << "1234567890" << false;
    QTest::newRow("a letter") << "12a4" << false;
}

void tst_AccessControlLive::cardCheck()
{
    QFETCH(QString, card);
    QFETCH(bool, searched);
    AccessControlSearchMainWidget page;
    page.show();
    QSignalSpy loaded(&page, &AccessControlSearchMainWidget::pageLoaded);
    page.cardEdit()->setText(card);
    QTest::mouseClick(page.queryButton(), Qt::LeftButton);
    // pageLoaded also comes when nothing was sent, so one signal ends the wait in either case.
    QTRY_COMPARE(loaded.count(), 1);
    if (searched) {
        // Nothing ticked yet: the tree's message, the card kept.
        QCOMPARE(page.cardEdit()->text(), card);
        // This message proves that the card passed: the search went on to the next check, the one
        // for ticked doors.
        QVERIFY(messagesOf(&page, 2).contains(tr_("TK_NoDeviceSelected")));
    } else {
        // A refused card is removed and the hint takes its place in the empty field. No message
        // may appear, as the search stops before it looks at the doors.
        QVERIFY(page.cardEdit()->text().isEmpty());
        QCOMPARE(page.cardEdit()->placeholderText(), tr_("TK_OnlyInputNumber"));
        QVERIFY(messagesOf(&page, 2).isEmpty());
    }
}

void tst_AccessControlLive::detailAndSummaryForTickedDoors()
{
    AccessControlSearchMainWidget page;
    page.resize(1400, 900);
    page.show();
    const QVector<NODE> doors = tickEveryDoor(page);
    QVERIFY(!doors.isEmpty());
    // Two days of the demo's records have to fill more than two pages, as page 3 is asked for
    // below.
    page.startEdit()->setDateTime(QDateTime::currentDateTime().addDays(-2));
    QSignalSpy loaded(&page, &AccessControlSearchMainWidget::pageLoaded);
    QTest::mouseClick(page.queryButton(), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(loaded.last().at(0).toInt(), 0);
    // A full page has 50 rows.
    QCOMPARE(page.table()->getRowCount(), 50);
    QCOMPARE(page.table()->getTableData(0, 0).text, QStringLiteral("1"));
    // The first cell shows the row's number and carries the record's id as its key.
    QVERIFY(page.table()->getTableData(0, 0).key.toInt() > 0);
    // Page 3 numbers its rows from 101.
    page.slotGoToPage(3, 50);
    QTRY_COMPARE(loaded.count(), 2);
    // (3 - 1) * 50 + 1 = 101: numbers go on over the pages.
    QCOMPARE(page.table()->getTableData(0, 0).text, QStringLiteral("101"));
    // The summary: one row per door and day.
    page.searchTypeBox()->setCurrentIndex(1);
    QTest::mouseClick(page.queryButton(), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 3);
    QCOMPARE(loaded.last().at(0).toInt(), 0);
    // Every ticked door has at least one day in the range, so there cannot be fewer rows than
    // doors.
    QVERIFY(page.table()->getRowCount() >= doors.size());
    int reads = 0;
    for (int r = 0; r < page.table()->getRowCount(); ++r)
        reads += page.table()->getTableData(r, 4).text.toInt();
    QVERIFY(reads > 0);
    // A summary row stands for many records and has no record id to carry.
    QVERIFY(page.table()->getTableData(0, 0).key.isEmpty());
    // Chosen persons without one ticked: nothing is sent.
    page.searchTypeBox()->setCurrentIndex(0);
    page.personTypeBox()->setCurrentIndex(1);
    // The person tree builds in the background; it is waited for before the reload and again after
    // it, so that the query meets a finished tree with nobody ticked.
    QTRY_VERIFY(!page.personTree()->isBuilding());
    page.personTree()->reload(false);
    QTRY_VERIFY(!page.personTree()->isBuilding());
    QTest::mouseClick(page.queryButton(), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 4);
    // The code is 1, not 0: the query ended before anything was sent, and the message tells why.
    QCOMPARE(loaded.last().at(0).toInt(), 1);
    QVERIFY(messagesOf(&page, 2).contains(tr_("TK_SelectPersonFirst")));
}

// At the page's usual width the detail list shows each record's whole
// date: the column's share alone cut "2026-12-31" to "2026-12...".
void tst_AccessControlLive::detailDateShownWhole()
{
    AccessControlSearchMainWidget page;
    // The desktop's font (the test platform's own is larger).
    QFont font = page.font();
    // The width needed depends on the font, so the size is fixed to get the same result on every
    // machine.
    font.setPixelSize(13);
    page.setFont(font);
    page.resize(1400, 900);
    page.show();
    const QVector<NODE> doors = tickEveryDoor(page);
    QVERIFY(!doors.isEmpty());
    QSignalSpy loaded(&page, &AccessControlSearchMainWidget::pageLoaded);
    QTest::mouseClick(page.queryButton(), Qt::LeftButton);
    QTRY_COMPARE(loaded.count(), 1);
    QCOMPARE(loaded.last().at(0).toInt(), 0);
    ZNTableView *table = page.table();
    QVERIFY(table->getRowCount() > 0);
    constexpr int kDateColumn = 5;
    // Makes sure that column 5 still is the date, should the columns be rearranged.
    QCOMPARE(table->model()->headerData(kDateColumn, Qt::Horizontal).toString(), tr_("TK_Date"));
    const QString date = table->getTableData(0, kDateColumn).text;
    // Ten characters as in "2026-12-31": the cell's text itself is whole, so what follows is about
    // the width alone.
    QCOMPARE(date.size(), 10);
    // The text and the cell's margins on both sides.
    const int needed = table->fontMetrics().horizontalAdvance(date) + 8;
    QVERIFY2(table->columnWidth(kDateColumn) >= needed,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(table->columnWidth(kDateColumn)).arg(needed)));
}

// -99999 stands for "not measured" and gives an empty cell. The other temperatures can be held
// exactly by a float, so their texts show no rounding: 37.25 stays "37.25" and 36.0 becomes "36".
// Mask state 1 is worn and 2 not worn; 7, like 0, reads as undetected.
void tst_AccessControlLive::detailCells_data()
{
    QTest::addColumn<float>("temperature");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("temperatureCell");
    QTest::addColumn<QString>("maskKey");
    QTest::newRow("none measured") << -99999.0f << 0 << "" << "TK_MaskUndetected";
    QTest::newRow("36.5, worn") << 36.5f << 1 << "36.5" << "TK_WearMask";
    QTest::newRow("37.25, not worn") << 37.25f << 2 << "37.25" << "TK_MaskUncovered";
    QTest::newRow("other mask state") << 36.0f << 7 << "36" << "TK_MaskUndetected";
}

void tst_AccessControlLive::detailCells()
{
    QFETCH(float, temperature);
    QFETCH(int, mask);
    QFETCH(QString, temperatureCell);
    QFETCH(QString, maskKey);
    ST_MSGACAccessControlRecordDetail r;
    r.recordId = 77;
    // One text for date and time, which the row splits into cells 5 and 6.
    r.recordTime = "2026-11-30 07:05:09";
    r.recordType = 1;
    // 60 is not among the statuses of type 1; the check on cell 11 relies on that.
    r.statusCode = 60;
    r.temperature = temperature;
    r.maskState = mask;
    // The row's number is handed in, so it can continue from earlier pages, while the key comes
    // from the record's id.
    const ZNTableRow row = accessrows::detailRow(r, 101);
    QCOMPARE(row[0].text, QStringLiteral("101"));
    QCOMPARE(row[0].key, QStringLiteral("77"));
    QCOMPARE(row[5].text, QStringLiteral("2026-11-30"));
    QCOMPARE(row[6].text, QStringLiteral("07:05:09"));
    QCOMPARE(row[9].text, temperatureCell);
    QCOMPARE(row[10].text, tr_(qPrintable(maskKey)));
    // A status outside its type's list has no text.
    QVERIFY(row[11].text.isEmpty());
}

QTEST_MAIN(tst_AccessControlLive)
#include "tst_accesscontrollive.moc"
