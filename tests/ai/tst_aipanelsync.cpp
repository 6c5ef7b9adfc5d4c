// The face-panel person page and the library sync policy page against the
// demo simulator: the side bar, filter chips and the queries they make,
// page clamps and row numbers of the three paged lists, state texts, the
// editor's refusals, deleting strategies, pushed states, sync again and a
// new target library, a panel reset refused, and a whole run through the
// page: its states live, its failed log, a correction and the export read
// back with openpyxl.

#include "ai/ailogkinds.h"
#include "ai/facemanagement.h"
#include "ai/panel/aipanellibtreeview.h"
#include "ai/panel/aipanelpersonmanage.h"
#include "ai/panel/aipanelpersonsearchdlg.h"
#include "ai/panel/daxpanelfacelibmanager.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/sync/aipanelpersonsyncpolicy.h"
#include "ai/sync/formsynctogroup.h"
#include "ai/sync/formviewfailedlog.h"
#include "ai/sync/personsynctableview.h"
#include "ai/sync/syncstatetext.h"
#include "ai/sync/viewfailedlogtableview.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/filtertipslab.h"
#include "common/sidebarwidget.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "dm/devicerecords.h"
#include "message/aisyncmessages.h"
#include "message/usermessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/aisync.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/user.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/buttonclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/pagebar.h"
#include "tests/support/simfixture.h"
#include "tests/support/tablebuttons.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

using KelvaneTest::clickButton;

namespace {

// The interpreter that reads the exported workbook back in the whole-run test. It has to be able
// to import openpyxl; without it the script exits with a code other than 0 and the check there
// fails.
const QString kPython = QStringLiteral("/usr/bin/python3");

// The text is looked up at the moment of the call, in the language then in use, so the same key
// gives different text before and after a language switch. The expected texts below are built with
// it and not written out in English.
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Only a direct child counts: a dialog below the page may have a tip label of the same object
// name, and its text must not pass for the page's. Gives an empty string when there is no such
// label or it is hidden, so a tip that has gone away again reads like none.
QString tipOf(QWidget *w)
{
    const auto *l = w->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return l && l->isVisible() ? l->text() : QString();
}

// Ticks the group's box as a click does (the branch below stays as it is).
bool tickGroup(ZNTreeViewSimplify *tree, int id)
{
    // The groups may still be on their way when the caller gets here, so wait up to ten seconds
    // for a first row. A tree that stays empty gives false instead of a search through nothing.
    if (!KelvaneTest::waitUntil([&] { return tree->model() && tree->model()->rowCount() > 0; }, 10000))
        return false;
    // The toggle goes through the model and not the mouse, so the group need not be scrolled into
    // view or unfolded. An id that no node has ends in false below.
    auto *model = qobject_cast<ZNStandardItemModelSimp *>(tree->model());
    QVector<NODE> all;
    tree->getAllItemData(all);
    for (const NODE &n : all)
        if (n.id == id && model->itemByUid(n.uid)) {
            model->toggleItemCheck(model->itemByUid(n.uid));
            return true;
        }
    return false;
}

// Clicks a tree's node where the tree draws it; false when it is not drawn.
bool clickNode(ZNTreeView *view, const QString &uid)
{
    // An unknown uid gives an invalid index. It is turned away here, before scrollTo and
    // visualRect would work on it.
    const QModelIndex index = view->indexOfUid(uid);
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    // After the scroll the centre of the row has to lie within the viewport. A node under a folded
    // parent has an empty rectangle, and a click there would meet another row or none, so the
    // caller gets false instead.
    if (rect.isEmpty() || !view->viewport()->rect().contains(rect.center()))
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    return true;
}

// Sends straight over the signed-in client's connection, past the pages, and waits for the answer;
// 0 means success. The tests use it to steer the simulator and to change data as somebody other
// than the page under test would.
int send(TelvarRequestMessage &req, TelvarResponseMessage &resp)
{
    return DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp);
}

} // namespace

// Drives the two pages through their widgets and checks the result on both sides: in the tables,
// chips and tips, and in the simulator's own tables through runTables. One simulator serves the
// whole run while the page is built anew for each test, so what a test changes in the store stays
// for the next unless init() or the test itself puts it back. Qt Test runs the slots in the order
// of their declaration, and some rely on it.
class tst_AIPanelSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test knows these four by name: the first two run once around the whole class, init() and
    // cleanup() around each test, and for a data-driven test around each of its rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sideBarShowsThePanelAndSyncPages();
    void treeListsOnlineFacePanels();
    void selectionFollowsItsTerminalAcrossRebuilds();
    void cardModeDownloadsThePictures();
    void languageSwitchRetranslatesTheRows();
    // A slot with the ending _data fills the table for the test of the same name, which then runs
    // once per row and reads its columns with QFETCH.
    void filterChips_data();
    void filterChips();
    void closingOneChipKeepsTheOther();
    void reopenedFilterShowsTheConditionsInEffect();
    void pageClamps_data();
    void pageClamps();
    void stateTexts_data();
    void stateTexts();
    void editorRefusals_data();
    void editorRefusals();
    void otherStrategiesDevicesAreNotOffered();
    void strategyChangedElsewhereShowsWhatItHolds();
    void deleteCurrentLastAndOnly();
    void pushedStateOffThePage();
    void syncAgainAndNewTarget();
    void syncToGroupOkWaitsForTheLibraries();
    // Has to stay ahead of panelResetAfterConfirmation: both use Office Turnstile B, this one
    // needs persons on it, and the other leaves it empty in the simulator.
    void panelResetRefused();
    void panelResetAfterConfirmation();
    void wholeRunThroughThePage();

private:
    void pace(int intervalMs, int batch);
    void fault(const char *op, int code, int count);
    // Null for an unknown name. The pointer leads into m_devices, which is filled once and not
    // changed afterwards, so it holds for the whole run.
    const TelvarDevice *device(const char *name);
    AIPanelPersonManage *panelPage();
    AIPanelPersonSyncPolicy *syncPage();
    // The sync states' first page turned to and loaded.
    bool showFirstStatePage(AIPanelPersonSyncPolicy *page);
    // The state table's row of the device, -1 when it has none.
    int stateRowOf(AIPanelPersonSyncPolicy *page, const char *deviceName);
    void selectPanel(AIPanelPersonManage *page, const char *name);
    // Returns the new strategy's id, or -1 when the server refuses it. The page is not involved
    // and has to be shown again, or opened afterwards, to list the strategy.
    int addStrategy(const char *name, const std::vector<const char *> &devices, const std::vector<int> &groups);
    void pushState(const ST_MSGDeviceArchvieSyncInfo &info);
    // False when the tree has no device node with that id, or when the model does not take the
    // tick.
    bool checkNode(ZNTreeView *tree, int id);
    // Entries of the operation log of that kind whose content is text.
    int logged(int kind, const QString &text);

    // Declared before m_page, so if the class is destroyed with both still set, the page goes
    // first and does not outlive the session it works with.
    std::unique_ptr<SimFixture> m_fixture;
    // Built in init() and dropped in cleanup(), so filters, page numbers and selections of one
    // test do not reach the next.
    std::unique_ptr<FaceManagement> m_page;
    // A copy of the simulator's devices, taken once after signing in. It serves to turn names into
    // ids and uids; later changes of a device's state do not show in it.
    std::vector<TelvarDevice> m_devices;
    // Holds the exported workbook and is removed with its contents when the test object goes.
    QTemporaryDir m_dir;
};

void tst_AIPanelSync::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // Signing in comes before everything that calls send(), which works on the current client's
    // handle.
    QVERIFY(m_fixture->signIn());
    m_fixture->sim().runTables([&](SimTables &store) { m_devices = store.table<TelvarDevice>(simcollection::kDevice).all(); });
}

void tst_AIPanelSync::cleanupTestCase()
{
    // The page uses the signed-in session, so it is destroyed while the fixture is still there.
    m_page.reset();
    m_fixture.reset();
}

void tst_AIPanelSync::init()
{
    // Strategies other than the demo's go, and the engine holds.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &table = store.table<SimSyncStrategy>(simcollection::kSyncStrategy);
        // Strategy 1 is the demo's own, and tests address it by that number. The others are
        // leftovers of an earlier test or of an earlier row; their devices would count as taken
        // and would no longer be offered in the editor.
        for (const SimSyncStrategy &st : table.all())
            if (st.get_id() != 1)
                table.remove(st.get_id());
        // The states are rows of a table of their own and do not go with the strategy, so they are
        // cleared by the same rule.
        auto &states = store.table<SimSyncState>(simcollection::kSyncState);
        for (const SimSyncState &st : states.all())
            if (st.get_strategy_id() != 1)
                states.remove(st.get_id());
    });
    // With an interval of 0 no sync moves on by itself, so a state such as waiting stays long
    // enough to be compared. The whole-run test sets a pace of its own; this line stops the engine
    // again for whatever runs next.
    pace(0, 10);
    m_page.reset(new FaceManagement);
    m_page->resize(1600, 900);
    // Shown for real, because clicks go to the places where trees draw their nodes and tipOf()
    // reads only visible labels.
    m_page->show();
}

void tst_AIPanelSync::cleanup()
{
    m_page.reset();
    // The export test's handler refers to a local variable of that test, so it must not stay
    // installed after the test has returned.
    FileChooser::setHandler({});
    TelvarSimControlRequestMessage req;
    // A fault that was set but not used up, say because its test stopped early, would otherwise
    // hit the same request in the next test.
    req.set_action("clear_faults");
    TelvarSimControlResponseMessage resp;
    send(req, resp);
}

// Counts in the simulator's store, so it sees only entries that have reached the server. Callers
// therefore wait with QTRY for the expected number, and the whole content has to match, not just a
// part.
int tst_AIPanelSync::logged(int kind, const QString &text)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            n += e.get_log_type() == kind && QString::fromStdString(e.get_content()) == text ? 1 : 0;
        });
    });
    return n;
}

void tst_AIPanelSync::pace(int intervalMs, int batch)
{
    // Every interval_ms milliseconds the engine takes up to batch_size entries; an interval of 0
    // holds it. A failed comparison in a helper returns from the helper only: the test is marked
    // failed but its remaining lines still run.
    TelvarSimArchiveSyncPaceRequestMessage req;
    req.interval_ms = intervalMs;
    req.batch_size = batch;
    TelvarSimArchiveSyncPaceResponseMessage resp;
    QCOMPARE(send(req, resp), 0);
}

void tst_AIPanelSync::fault(const char *op, int code, int count)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    // Fault kind 2 makes the named request answer with the given error code, for the next count
    // requests. The delayed answer needed elsewhere is another kind, so that test fills in the
    // request itself.
    req.set_fault(2);
    req.set_value(code);
    req.set_count(count);
    TelvarSimControlResponseMessage resp;
    QCOMPARE(send(req, resp), 0);
}

const TelvarDevice *tst_AIPanelSync::device(const char *name)
{
    for (const TelvarDevice &d : m_devices)
        if (d.get_device_name() == name)
            return &d;
    return nullptr;
}

// Reaches the page the way a user does, through the side bar, so the page's own work on being
// shown takes place. It returns without waiting for the first load; callers wait on isLoading().
AIPanelPersonManage *tst_AIPanelSync::panelPage()
{
    m_page->sideBar()->findChild<QPushButton *>(QStringLiteral("SideBarPanelFaceManage"))->click();
    return m_page->panelPage();
}

AIPanelPersonSyncPolicy *tst_AIPanelSync::syncPage()
{
    AIPanelPersonSyncPolicy *page = m_page->syncPolicyPage();
    // The spy is set up before the click, so an answer that comes while the click is still being
    // handled is counted as well. That is why the wait below is skipped when the spy already holds
    // a signal.
    QSignalSpy loaded(page, &AIPanelPersonSyncPolicy::policiesLoaded);
    m_page->sideBar()->findChild<QPushButton *>(QStringLiteral("SideBarPanelFaceLibSyncPolicy"))->click();
    if (loaded.isEmpty())
        loaded.wait(10000);
    // The strategies being there does not mean that the page is done: its states and trees may
    // still be loading, and tests that click at once would meet a busy page.
    KelvaneTest::waitUntil([&] { return !page->isBusy(); }, 10000);
    return page;
}

bool tst_AIPanelSync::showFirstStatePage(AIPanelPersonSyncPolicy *page)
{
    QSignalSpy loaded(page, &AIPanelPersonSyncPolicy::statesLoaded);
    // wait() counts only signals that come after it was called, so this relies on the answer
    // arriving through the event loop and not within turnToPage() itself.
    return KelvaneTest::turnToPage(page->pageTool(), 1) && loaded.wait(10000);
}

// Meant for the first page, which callers turn to beforehand. The device's name has to exist in
// the demo, since the result of device() is used unchecked.
int tst_AIPanelSync::stateRowOf(AIPanelPersonSyncPolicy *page, const char *deviceName)
{
    const std::string uid = device(deviceName)->get_device_uid();
    // Table rows count from 0, but rowSyncInfo() takes the number shown in the row, from 1: row 0
    // is asked for as 1. On a later page the shown numbers would start higher and this sum would
    // no longer fit.
    for (int r = 0; r < page->stateTable()->getRowCount(); ++r)
        if (page->rowSyncInfo(r + 1)->get_deviceUid() == uid)
            return r;
    return -1;
}

void tst_AIPanelSync::selectPanel(AIPanelPersonManage *page, const char *name)
{
    const TelvarDevice *d = device(name);
    QVERIFY(d);
    QVector<NODE> all;
    page->libTree()->getTreeView()->getAllItemData(all);
    for (const NODE &n : all) {
        // A terminal and the white list below it carry the same device id. The length of the uid
        // tells them apart: three characters for the terminal, six for its list, and the list is
        // what loads persons.
        if (n.id == d->get_id() && n.uid.size() == 6) {
            QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
            QVERIFY(clickNode(page->libTree()->getTreeView(), n.uid));
            // A click on the list that is already current starts no load, and waiting for one
            // would then run into the timeout.
            if (page->isLoading())
                QVERIFY(loaded.wait(10000));
            return;
        }
    }
    QFAIL("panel not in the tree");
}

// Adds over the client connection as another client would. Unknown device names are not caught
// here, so use names the demo has.
int tst_AIPanelSync::addStrategy(const char *name, const std::vector<const char *> &devices,
                                 const std::vector<int> &groups)
{
    ST_MSGDeviceArchvieSyncStrategy s;
    s.syncMode = 2;
    s.strategyName = name;
    for (const char *d : devices)
        s.deviceUidList.push_back(device(d)->get_device_uid());
    s.personGroupIdList = groups;
    TelvarAddDeviceArchiveSyncStrategyRequestMessage req;
    req.setDeviceArchvieSyncStrategy(s);
    TelvarAddDeviceArchiveSyncStrategyResponseMessage resp;
    return send(req, resp) == 0 ? resp.get_strategy_id() : -1;
}

// Has the simulator send the notification to its clients, so the page gets it on the same way as a
// real one. The call returns once the request is accepted; the push itself comes later, and
// callers have to wait for its effect.
void tst_AIPanelSync::pushState(const ST_MSGDeviceArchvieSyncInfo &info)
{
    TelvarSyncDeviceArchiveStateNotificationMessage n;
    n.info = info;
    TelvarSimControlRequestMessage req;
    req.set_action("notify");
    req.set_notify_op("TelvarSyncDeviceArchiveStateNotificationMessage");
    req.set_notify_body(n.toCbor());
    TelvarSimControlResponseMessage resp;
    QCOMPARE(send(req, resp), 0);
}

bool tst_AIPanelSync::checkNode(ZNTreeView *tree, int id)
{
    QVector<NODE> all;
    tree->getAllItemData(all);
    for (const NODE &n : all) {
        // The type is compared as well, since a node of another kind may have the same number as
        // the device.
        if (n.id == id && n.type == NodeTypeDevice) {
            const QModelIndex index = tree->indexOfUid(n.uid);
            // Set through the model with the check role, as the tree itself does on a tick, so the
            // node need not be visible.
            return tree->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------

void tst_AIPanelSync::sideBarShowsThePanelAndSyncPages()
{
    // The stack and the side bar count differently: the sync page is index 3 in the stack but
    // entry 4 in the side bar. A page put in between moves one number and perhaps not the other.
    QCOMPARE(m_page->stack()->currentIndex(), 0);
    panelPage();
    QCOMPARE(m_page->stack()->currentWidget(), m_page->panelPage());
    QCOMPARE(m_page->stack()->currentIndex(), 2);
    syncPage();
    QCOMPARE(m_page->stack()->currentIndex(), 3);
    QCOMPARE(m_page->sideBar()->currentIndex(), 4);
    QCOMPARE(m_page->syncPolicyPage()->objectName(), QStringLiteral("widgetAiPersonSyncPolicy"));
}

void tst_AIPanelSync::treeListsOnlineFacePanels()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    QVector<NODE> all;
    page->libTree()->getTreeView()->getAllItemData(all);
    QStringList terminals;
    for (const NODE &n : all) {
        // Three characters are a terminal, anything else has to be a white list. The lists share
        // one name, so only uid and device id tell them apart.
        if (n.uid.size() == 3)
            terminals << n.name;
        else
            QCOMPARE(n.name, tr_("TK_WhiteName"));
    }
    // The offline dock turnstile is left out.
    QVERIFY(terminals.contains(QStringLiteral("Office Turnstile A")));
    QVERIFY(terminals.contains(QStringLiteral("Lobby Temperature Panel")));
    QVERIFY(!terminals.contains(QStringLiteral("Dock Turnstile")));
    // The first terminal was selected and its persons shown.
    QVERIFY(page->currentNode().isValid());
    QVERIFY(page->table()->getRowCount() > 0);
    // Every white list is a node of its own: another terminal's, of the
    // same name, loads that terminal's persons.
    QVector<NODE> lists;
    for (const NODE &n : all)
        if (n.uid.size() == 6)
            lists.append(n);
    // Two lists are needed to show that a click moves from one terminal to another.
    QVERIFY(lists.size() >= 2);
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    QVERIFY(clickNode(page->libTree()->getTreeView(), lists.at(0).uid));
    // The first list may be the one already selected, and then nothing loads. The click on the
    // second does change the terminal, so there a load is required.
    if (page->isLoading())
        QVERIFY(loaded.wait(10000));
    QVERIFY(clickNode(page->libTree()->getTreeView(), lists.at(1).uid));
    QVERIFY(page->isLoading() || loaded.wait(10000));
    QTRY_VERIFY(!page->isLoading());
    // The page's current node and the request it sent are compared separately: a page that marks
    // the new terminal but still asks for the old one's persons fails on the second line.
    QCOMPARE(page->currentNode().deviceId, lists.at(1).id);
    QCOMPARE(page->currentRequest().get_device_info().get_device_id(), lists.at(1).id);
    // A rebuild keeps the selection without a new report.
    const QString uid = page->libTree()->rememberedUid();
    // The spy comes after the clicks above, so a count of 0 speaks for the rebuild alone.
    QSignalSpy selected(page->libTree(), &AIPanelLibTreeView::signalLibSelected);
    page->slot_refreshTree();
    QCOMPARE(selected.count(), 0);
    QCOMPARE(page->libTree()->rememberedUid(), uid);
}

void tst_AIPanelSync::cardModeDownloadsThePictures()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    selectPanel(page, "Office Turnstile C");
    // The page starts in list mode; cards appear only after the button below is pressed.
    QVERIFY(page->cards().isEmpty());
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    page->findChild<QPushButton *>(QStringLiteral("marginPushButton"))->click();
    // Longer than the usual ten seconds, as the page is reported only after the faces are
    // downloaded too.
    QVERIFY(loaded.wait(20000));
    // One card per person of the page, each with its downloaded face.
    QCOMPARE(page->cards().size(), page->table()->getRowCount());
    QVERIFY(page->currentRequest().get_with_picture() == 1);
    // Back in list mode: no picture is asked for.
    page->findChild<QPushButton *>(QStringLiteral("listPushButton"))->click();
    // The same spy is used again: wait() needs a further signal and does not accept the one from
    // the switch to cards.
    QVERIFY(loaded.wait(20000));
    QVERIFY(page->cards().isEmpty());
    QCOMPARE(page->currentRequest().get_with_picture(), 0);
}

void tst_AIPanelSync::languageSwitchRetranslatesTheRows()
{
    AIPanelPersonManage *persons = panelPage();
    QTRY_VERIFY(!persons->isLoading());
    AIPanelPersonSyncPolicy *sync = syncPage();
    // Both tables need a row before the switch, since the test compares texts in row 0, and those
    // must already be there to be translated anew.
    QVERIFY(sync->stateTable()->getRowCount() > 0);
    QVERIFY(persons->table()->getRowCount() > 0);
    const QString englishList = tr_("TK_WhiteName");
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    const QString chineseList = tr_("TK_WhiteName");
    // Guards the comparisons after it: if both languages gave the same text, a table that was
    // never translated would pass.
    QVERIFY(chineseList != englishList);
    // Column 6 of the persons and column 2 of the states both show the white list's name for row
    // 0. QTRY is used because the tables may follow the switch only after a new load.
    QTRY_COMPARE(persons->table()->getTableData(0, 6).text, chineseList);
    QTRY_COMPARE(sync->stateTable()->getTableData(0, 2).text, chineseList);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(persons->table()->getTableData(0, 6).text, englishList);
    QTRY_COMPARE(sync->stateTable()->getTableData(0, 2).text, englishList);
    // The switch may have started loads on both pages. They have to end before the editor is
    // opened, or a late answer could change it in the middle of the check.
    QTRY_VERIFY(!sync->isBusy() && !persons->isLoading());
    // A refused name says why in the language switched to, and back.
    QVERIFY(clickButton(sync, "pushButtonAddPolicy"));
    QTRY_VERIFY(!sync->isBusy());
    // An empty name makes the apply button refuse, and the reason goes into the name field's tool
    // tip. That tip is set once by the refusal, so without translating it again it would stay in
    // the old language.
    sync->nameEdit()->clear();
    QTest::mouseClick(sync->findChild<QPushButton *>(QStringLiteral("pushButtonApply")), Qt::LeftButton);
    const QString englishEmpty = tr_("TK_NameEmpty");
    QCOMPARE(sync->nameEdit()->toolTip(), englishEmpty);
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    QVERIFY(tr_("TK_NameEmpty") != englishEmpty);
    QTRY_COMPARE(sync->nameEdit()->toolTip(), tr_("TK_NameEmpty"));
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(sync->nameEdit()->toolTip(), englishEmpty);
    QTRY_VERIFY(!sync->isBusy() && !persons->isLoading());
}

void tst_AIPanelSync::selectionFollowsItsTerminalAcrossRebuilds()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    ZNTreeView *view = page->libTree()->getTreeView();
    const auto lists = [view] {
        QVector<NODE> all, found;
        view->getAllItemData(all);
        for (const NODE &n : all)
            if (n.uid.size() == 6)
                found.append(n);
        // Sorted by uid, so that the position in the list tells how a rebuild numbers the
        // terminals. The uids here have the same length, so comparing them as text gives a steady
        // order.
        std::sort(found.begin(), found.end(), [](const NODE &a, const NODE &b) { return a.uid < b.uid; });
        return found;
    };
    // Clicked where the tree draws it.
    const auto click = [view](const QString &uid) {
        const QModelIndex index = view->indexOfUid(uid);
        view->scrollTo(index);
        const QRect rect = view->visualRect(index);
        if (!index.isValid() || rect.isEmpty())
            return false;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        return true;
    };
    const QVector<NODE> before = lists();
    // With the first gone two must remain: the one that was shown and the one that moves to its
    // old uid.
    QVERIFY(before.size() >= 3);
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    // The second list is chosen, not the first, so that a rebuild without the first terminal has
    // to give it a new uid.
    QVERIFY(click(before.at(1).uid));
    QVERIFY(loaded.wait(10000));
    const int shown = before.at(1).id;
    QCOMPARE(page->currentNode().deviceId, shown);
    // The first terminal goes offline, so the uids of a rebuild shift by one.
    const TelvarDevice *first = SessionDevices::getDevicesById(before.at(0).id);
    QVERIFY(first);
    // Both copies are made before the update, because the pointer leads to the session's own
    // record and may no longer show the former state afterwards.
    TelvarDevice offline = *first;
    const TelvarDevice online = *first;
    offline.set_device_state(3);
    QVERIFY(SessionDevices::updateDeviceOfCurUser(offline));
    // Runs on every way out of the test, also when a check fails and returns early, so the
    // terminal is online again for the tests that follow.
    const auto restore = qScopeGuard([online] { SessionDevices::updateDeviceOfCurUser(online); });
    QSignalSpy selected(page->libTree(), &AIPanelLibTreeView::signalLibSelected);
    // Away and back: the page rebuilds its tree when it shows.
    m_page->sideBar()->findChild<QPushButton *>(QStringLiteral("SideBarFaceManage"))->click();
    panelPage();
    QTRY_VERIFY(!page->isLoading());
    const QVector<NODE> after = lists();
    // With terminals A, B and C in that order and B shown, the rebuild without A leaves B and C. B
    // now has the uid that A had and C the one that B had, which is why the selection must follow
    // the device id and not the uid.
    QCOMPARE(after.size(), before.size() - 1);
    QCOMPARE(after.at(0).id, shown);
    // The terminal shown stays current, under its new uid, and nothing is reported.
    QCOMPARE(selected.count(), 0);
    QCOMPARE(page->currentNode().deviceId, shown);
    QCOMPARE(page->libTree()->rememberedUid(), after.at(0).uid);
    QCOMPARE(view->currentIndex().data(ZNTreeView::NodeRole).value<NODE>().id, shown);
    // The terminal now under the old uid loads when clicked.
    QCOMPARE(after.at(1).uid, before.at(1).uid);
    loaded.clear();
    QVERIFY(click(after.at(1).uid));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(page->currentNode().deviceId, after.at(1).id);
    QCOMPARE(page->currentRequest().get_device_info().get_device_id(), after.at(1).id);
}

// The gender index is the position in the combo box: 0 sets no condition, 1 is male and 2 is
// female. The chips are listed in the order the page shows them, name before gender.
void tst_AIPanelSync::filterChips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("genderIndex");
    QTest::addColumn<QStringList>("chips");
    const QString name = tr_("TK_Name") + QLatin1Char(':');
    const QString gender = tr_("TK_Gender") + QLatin1Char(':');
    QTest::newRow("name") << QStringLiteral("amir") << 0 << QStringList{name + QStringLiteral("amir")};
    QTest::newRow("gender") << QString() << 2 << QStringList{gender + tr_("TK_female")};
    QTest::newRow("both") << QStringLiteral("Berg") << 1 << QStringList{name + QStringLiteral("Berg"), gender + tr_("TK_Male")};
    QTest::newRow("no condition, no chip") << QString() << 0 << QStringList();
}

void tst_AIPanelSync::filterChips()
{
    QFETCH(QString, name);
    QFETCH(int, genderIndex);
    QFETCH(QStringList, chips);
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    selectPanel(page, "Office Turnstile C");
    AiPanelPersonSearchDlg *dlg = page->filterDialog();
    page->findChild<QPushButton *>(QStringLiteral("pushButtonFilter"))->click();
    QTRY_VERIFY(dlg->isVisible());
    dlg->nameEdit()->setText(name);
    dlg->genderBox()->setCurrentIndex(genderIndex);
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QVERIFY(!dlg->isVisible());
    // OK asks the server even when no condition is set, so a load is expected for the last row of
    // the data as well.
    QVERIFY(loaded.wait(10000));
    QStringList texts;
    for (FilterTipsLab *chip : page->chips())
        texts << chip->findChild<QLabel *>()->text().trimmed();
    QCOMPARE(texts, chips);
    const TelvarGetFacePanelArchivesRequestMessage &sent = page->currentRequest();
    QCOMPARE(QString::fromStdString(sent.get_name()), name);
    // Index 0 must not go out as the number 0: it is sent as the unset value, so that the server
    // does not filter by gender. The other indexes are sent as they are.
    QCOMPARE(sent.get_gender(), genderIndex == 0 ? int(telvar::kUnsetInt) : genderIndex);
    // The table shows what the server counts for these conditions.
    int expectedRows = 0;
    const int deviceId = device("Office Turnstile C")->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
            if (p.get_device_id() == deviceId
                && QString::fromStdString(p.person.get_name()).contains(name, Qt::CaseInsensitive)
                && (genderIndex == 0 || p.person.get_gender() == genderIndex))
                ++expectedRows;
        });
    });
    QCOMPARE(page->pageTool()->getTotalCount(), expectedRows);
    // The total counts all matches, but the table holds one page of at most 50: 73 matches would
    // give a total of 73 and 50 rows.
    QCOMPARE(page->table()->getRowCount(), qMin(expectedRows, 50));
}

void tst_AIPanelSync::closingOneChipKeepsTheOther()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    AiPanelPersonSearchDlg *dlg = page->filterDialog();
    auto *filter = page->findChild<QPushButton *>(QStringLiteral("pushButtonFilter"));
    filter->click();
    QTRY_VERIFY(dlg->isVisible());
    dlg->nameEdit()->setText(QStringLiteral("a"));
    dlg->genderBox()->setCurrentIndex(1);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QTRY_VERIFY(!page->isLoading());
    QCOMPARE(page->chips().size(), 2);
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    // The first chip is the name's, and its only button closes it. Closing sends a new query at
    // once, without the dialog.
    page->chips().first()->findChild<QPushButton *>()->click();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(page->chips().size(), 1);
    QVERIFY(page->chips().first()->findChild<QLabel *>()->text().contains(tr_("TK_Gender")));
    QCOMPARE(page->currentRequest().get_name(), std::string());
    QCOMPARE(page->currentRequest().get_gender(), 1);
    // The list without the name condition can be longer or shorter, so the query has to start
    // again at page 1.
    QCOMPARE(page->currentRequest().get_page_no(), 1);
    // Opened again, the dialog shows what the chip left: no name, the gender.
    filter->click();
    QTRY_VERIFY(dlg->isVisible());
    QCOMPARE(dlg->nameEdit()->text(), QString());
    QCOMPARE(dlg->genderBox()->currentIndex(), 1);
    dlg->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(!dlg->isVisible());
}

// Three rounds through the same dialog: confirm, cancel, confirm. The dialog has to take its
// fields from the filter in effect each time it opens, not from what was last typed into it.
void tst_AIPanelSync::reopenedFilterShowsTheConditionsInEffect()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    selectPanel(page, "Office Turnstile C");
    AiPanelPersonSearchDlg *dlg = page->filterDialog();
    auto *filter = page->findChild<QPushButton *>(QStringLiteral("pushButtonFilter"));
    auto *ok = dlg->findChild<QPushButton *>(QStringLiteral("pushButtonOk"));
    auto *cancel = dlg->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"));
    filter->click();
    QTRY_VERIFY(dlg->isVisible());
    dlg->nameEdit()->setText(QStringLiteral("Berg"));
    dlg->genderBox()->setCurrentIndex(2);
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    ok->click();
    QVERIFY(loaded.wait(10000));
    const QStringList chips{tr_("TK_Name") + QStringLiteral(":Berg"), tr_("TK_Gender") + QLatin1Char(':') + tr_("TK_female")};
    const auto chipTexts = [page] {
        QStringList texts;
        for (FilterTipsLab *chip : page->chips())
            texts << chip->findChild<QLabel *>()->text().trimmed();
        return texts;
    };
    QCOMPARE(chipTexts(), chips);
    // Opened again it shows that filter, and Cancel keeps it.
    filter->click();
    QTRY_VERIFY(dlg->isVisible());
    QCOMPARE(dlg->nameEdit()->text(), QStringLiteral("Berg"));
    QCOMPARE(dlg->genderBox()->currentIndex(), 2);
    // Typed only to be thrown away: if Cancel kept it, the next opening would show this text in
    // place of Berg.
    dlg->nameEdit()->setText(QStringLiteral("typed, then cancelled"));
    cancel->click();
    QVERIFY(!dlg->isVisible());
    // Opened once more and confirmed as it shows: the same query, the same chips.
    filter->click();
    QTRY_VERIFY(dlg->isVisible());
    QCOMPARE(dlg->nameEdit()->text(), QStringLiteral("Berg"));
    QCOMPARE(dlg->genderBox()->currentIndex(), 2);
    // The earlier signals are dropped, and the wait asks for a new one: confirming an unchanged
    // filter still queries.
    loaded.clear();
    ok->click();
    QVERIFY(loaded.wait(10000));
    QCOMPARE(page->currentRequest().get_name(), std::string("Berg"));
    QCOMPARE(page->currentRequest().get_gender(), 2);
    QCOMPARE(chipTexts(), chips);
}

// The page and size columns go into the slot, the sent ones are what must come out. Page 0 falls
// back to page 1 with the list's default size, 50 for persons and 20 for the other two, even when
// the size was allowed: persons turn 0 of 20 into 1 of 50 but keep 3 of 20. The first row is (page
// - 1) * size + 1, so page 3 of 20 begins at 41.
void tst_AIPanelSync::pageClamps_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("sentPage");
    QTest::addColumn<int>("sentSize");
    QTest::addColumn<int>("firstRow");
    QTest::newRow("persons: page 0") << "persons" << 0 << 20 << 1 << 50 << 1;
    QTest::newRow("persons: page 3 of 20") << "persons" << 3 << 20 << 3 << 20 << 41;
    QTest::newRow("persons: 100 a page") << "persons" << 1 << 100 << 1 << 50 << 1;
    QTest::newRow("states: page 0 of 10") << "states" << 0 << 10 << 1 << 20 << 1;
    QTest::newRow("failed: page 0 of 10") << "failed" << 0 << 10 << 1 << 20 << 1;
    QTest::newRow("failed: page 3 of 20") << "failed" << 3 << 20 << 3 << 20 << 41;
    QTest::newRow("failed: page 2 of 50") << "failed" << 2 << 50 << 2 << 50 << 51;
}

void tst_AIPanelSync::pageClamps()
{
    QFETCH(QString, list);
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(int, sentPage);
    QFETCH(int, sentSize);
    QFETCH(int, firstRow);
    ZNTableView *table = nullptr;
    ZNPageToolView *pager = nullptr;
    if (list == QLatin1String("persons")) {
        AIPanelPersonManage *p = panelPage();
        QTRY_VERIFY(!p->isLoading());
        // The demo's fullest panel.
        selectPanel(p, "Lobby Temperature Panel");
        QSignalSpy loaded(p, &AIPanelPersonManage::pageLoaded);
        // The slot is called directly, since the pager's own controls would not offer a page 0 or
        // a size of 100.
        p->slotGoToPage(page, size);
        QVERIFY(loaded.wait(10000));
        QCOMPARE(p->currentRequest().get_page_no(), sentPage);
        QCOMPARE(p->currentRequest().get_page_size(), sentSize);
        table = p->table();
        pager = p->pageTool();
    } else if (list == QLatin1String("states")) {
        AIPanelPersonSyncPolicy *p = syncPage();
        QCOMPARE(p->currentPolicyId(), QStringLiteral("1"));
        QSignalSpy loaded(p, &AIPanelPersonSyncPolicy::statesLoaded);
        p->slot_goToPage(page, size);
        QVERIFY(loaded.wait(10000));
        table = p->stateTable();
        pager = p->pageTool();
        // The records behind the rows go by the shown number, so the first row of the page must be
        // found under it.
        QVERIFY(p->rowSyncInfo(firstRow));
    } else {
        AIPanelPersonSyncPolicy *p = syncPage();
        // On the stack with the page as its parent: it is destroyed on leaving this branch, before
        // the page, and takes itself off the page's list of children.
        FormViewFailedLog log(p);
        log.setSyncDevice(1, QString::fromStdString(device("Dock Turnstile")->get_device_uid()),
                          QStringLiteral("Dock Turnstile"));
        QSignalSpy loaded(&log, &FormViewFailedLog::pageLoaded);
        log.slot_goToPage(page, size);
        QVERIFY(loaded.wait(10000));
        QVERIFY(log.rowIds().contains(QString::number(firstRow)));
        // A last page holds only what is left. With 55 failures, page 2 of 50 starts at 51 and
        // shows min(50, 55 - 51 + 1) = 5 rows.
        QCOMPARE(log.table()->getRowCount(), qMin(sentSize, log.pageTool()->getTotalCount() - firstRow + 1));
        QCOMPARE(log.pageTool()->getCurPageSize(), sentSize);
        QCOMPARE(log.table()->getTableData(0, 0).text, QString::number(firstRow));
        return;
    }
    QVERIFY(table->getRowCount() > 0);
    QCOMPARE(table->getTableData(0, 0).text, QString::number(firstRow));
    // The pager counts as the answer served the page.
    QCOMPARE(pager->getCurPageSize(), sentSize);
    // The pager counts pages from 0, the request from 1.
    QCOMPARE(pager->getCurPageNum() + 1, sentPage);
}

// The failed column decides whether the table offers the link to the failed log. State 4 looks
// like a failure and has the same icon but counts as not failed, so it gets no link. States 2 and
// 99 give no text at all, and an unknown number is therefore shown as an empty cell.
void tst_AIPanelSync::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("icon");
    QTest::newRow("1 waiting") << 1 << "" << tr_("TK_SyncWaiting") << false << "deviceState_02";
    QTest::newRow("2 nothing") << 2 << "" << "" << false << "";
    QTest::newRow("3 syncing") << 3 << "45" << tr_("TK_Syncing") + "(45%)..." << false << "deviceState_01";
    // The detail comes from the server and is put into the text as it is. The plain form must keep
    // the markup unchanged, while the rich form, which a label would interpret, has to escape it.
    QTest::newRow("3 syncing, markup in the detail") << 3 << "<b>4</b>" << tr_("TK_Syncing") + "(<b>4</b>%)..."
                                                     << false << "deviceState_01";
    QTest::newRow("4 abnormal") << 4 << " (\"X\")" << tr_("TK_SyncAbnormal") + " (\"X\")" + tr_("TK_SyncAgain")
                                << false << "deviceState_03";
    QTest::newRow("5 offline") << 5 << "" << tr_("TK_SyncFail") + "(" + tr_("TK_DcviceOffline") + ")" << true
                               << "deviceState_03";
    QTest::newRow("6 finished") << 6 << "" << tr_("TK_SyncFinish") << false << "deviceState_04";
    QTest::newRow("7 failed") << 7 << "" << tr_("TK_SyncFail") << true << "deviceState_03";
    QTest::newRow("8 unclear") << 8 << "" << tr_("TK_SyncFail") + "(" + tr_("TK_UnclearPicture") + ")" << true
                               << "deviceState_03";
    QTest::newRow("99 unknown") << 99 << "" << "" << false << "";
}

void tst_AIPanelSync::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, detail);
    QFETCH(QString, text);
    QFETCH(bool, failed);
    QFETCH(QString, icon);
    // The last argument chooses between plain text and the rich form with the icon in front.
    const syncstate::StateText plain = syncstate::syncStateText(state, detail, false);
    QCOMPARE(plain.text, text);
    QCOMPARE(plain.failed, failed);
    const syncstate::StateText rich = syncstate::syncStateText(state, detail, true);
    // Without a text there must be no icon either, so the rich form has to be wholly empty. There
    // is nothing to put in the table then.
    if (text.isEmpty()) {
        QVERIFY(rich.text.isEmpty());
        return;
    }
    QVERIFY(rich.text.startsWith(QStringLiteral("<html><img src=:/images/home/charts/deviceState/") + icon));
    // The server's detail stays text: its markup is escaped.
    QVERIFY(rich.text.contains(text.toHtmlEscaped()));
    // For the row with markup, the detail must arrive as &lt;b&gt; and so on. The tag itself may
    // not occur anywhere in the rich text.
    QVERIFY(!rich.text.contains(QStringLiteral("<b>")));
    // In the table: the label, and the link exactly for failures.
    PersonSyncTableView table;
    table.initTableView({{"a", 0.5, 1}, {"b", 0.5, 4}}, false, 0, false);
    ZNTableData key;
    // The key cell names the row: the view signal passes this key, 21, and not the row's position
    // 0, and the page finds the device by it.
    key.isKey = true;
    key.text = QStringLiteral("21");
    key.key = key.text;
    ZNTableData cell;
    cell.labelText = rich.text;
    cell.viewLink = rich.failed;
    table.updateDatas({{key, cell}});
    QCOMPARE(table.cellLabelText(0, 1), rich.text);
    QWidget *link = table.viewLinkAt(0, 1);
    QCOMPARE(link != nullptr, failed);
    if (link) {
        QSignalSpy view(&table, &PersonSyncTableView::view);
        static_cast<QPushButton *>(link)->click();
        QCOMPARE(view.count(), 1);
        QCOMPARE(view.first().at(0).toString(), QStringLiteral("21"));
    }
    // An empty text leaves the cell without a widget.
    table.setStateCell(0, 1, QString(), false);
    QVERIFY(table.cellLabelText(0, 1).isEmpty());
}

// One thing is wrong per row and the rest is valid, so the tip shows which check refused. A name
// of two spaces counts as empty. An empty device leaves the tree unticked, and -1 leaves the
// groups unticked.
void tst_AIPanelSync::editorRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("group");
    QTest::addColumn<QString>("tip");
    QTest::newRow("empty name") << "  " << "Office Turnstile C" << 1 << "TK_NameEmpty";
    QTest::newRow("repeated name") << "Entrance panels" << "Office Turnstile C" << 1 << "TK_SamePolicyName";
    QTest::newRow("nothing checked") << "Fresh" << "" << 1 << "TK_NoSelectedDevices";
    // The recorder is in the tree and can be ticked, yet it does not count as a chosen device: the
    // refusal is the same as with nothing ticked.
    QTest::newRow("only an unusable device") << "Fresh" << "Warehouse Recorder" << 1 << "TK_NoSelectedDevices";
    QTest::newRow("no group") << "Fresh" << "Office Turnstile C" << -1 << "TK_NoSelectedGroup";
}

void tst_AIPanelSync::editorRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, device);
    QFETCH(int, group);
    QFETCH(QString, tip);
    AIPanelPersonSyncPolicy *page = syncPage();
    QVERIFY(clickButton(page, "pushButtonAddPolicy"));
    QTRY_VERIFY(!page->isBusy());
    page->nameEdit()->setText(name);
    if (!device.isEmpty())
        QVERIFY(checkNode(page->deviceTree(), this->device(device.toUtf8().constData())->get_id()));
    if (group > 0) {
        QVERIFY(tickGroup(page->groupTree(), group));
    }
    const int before = int(page->policyNames().size());
    QVERIFY(clickButton(page, "pushButtonApply"));
    QTRY_VERIFY(!page->isBusy());
    QVERIFY2(tipOf(page).contains(tr_(tip.toUtf8().constData())), qPrintable(tipOf(page)));
    // The input stays, nothing was added.
    QCOMPARE(page->nameEdit()->text(), name);
    QVERIFY(page->isAdding());
    QCOMPARE(int(page->policyNames().size()), before);
}

void tst_AIPanelSync::otherStrategiesDevicesAreNotOffered()
{
    AIPanelPersonSyncPolicy *page = syncPage();
    // Reads the device tree afresh at each call. Only device nodes are collected, since the tree's
    // other nodes have ids of their own that could equal a device's.
    auto offered = [&] {
        QSet<int> ids;
        QVector<NODE> all;
        page->deviceTree()->getAllItemData(all);
        for (const NODE &n : all)
            if (n.type == NodeTypeDevice)
                ids.insert(n.id);
        return ids;
    };
    // Editing the demo's strategy: its own devices are offered (ticked),
    // and only eligible ones.
    QSet<int> mine = offered();
    // The three devices stand for three cases: a panel the strategy already has, a camera that
    // cannot take a library, and a recorder that no strategy has and that is therefore free.
    QVERIFY(mine.contains(device("Office Turnstile A")->get_id()));
    QVERIFY(!mine.contains(device("Canteen Face Camera")->get_id()));
    QVERIFY(mine.contains(device("Main Hall Recorder")->get_id()));
    // While adding, no device of any strategy is.
    QVERIFY(clickButton(page, "pushButtonAddPolicy"));
    // Read directly after the click with no wait, so the page has to have rebuilt the tree by the
    // time the click returns.
    const QSet<int> adding = offered();
    QVERIFY(!adding.contains(device("Office Turnstile A")->get_id()));
    QVERIFY(!adding.contains(device("Gate Recorder")->get_id()));
    QVERIFY(adding.contains(device("Office Turnstile C")->get_id()));
}

void tst_AIPanelSync::strategyChangedElsewhereShowsWhatItHolds()
{
    AIPanelPersonSyncPolicy *page = syncPage();
    // The map goes by strategy id, so at(1) is the demo's strategy and not the second entry.
    QCOMPARE(page->policyGroups().at(1), (std::vector<int>{6, 9}));
    // Another client changes the demo strategy's libraries and adds one.
    TelvarGetDeviceArchiveSyncStrategyRequestMessage get;
    get.setStrategyIDList({1});
    TelvarGetDeviceArchiveSyncStrategyResponseMessage got;
    QCOMPARE(send(get, got), 0);
    // A copy, because got is filled again further down. It keeps the full device list as it was
    // before the page applied its own, and the clean-up at the end depends on that.
    ST_MSGDeviceArchvieSyncStrategy changed = got.get_strategies().front();
    changed.personGroupIdList = {6, 9, 10};
    TelvarSetDeviceArchiveSyncStrategyRequestMessage set;
    set.setDeviceArchvieSyncStrategy(changed);
    TelvarSetDeviceArchiveSyncStrategyResponseMessage setResp;
    QCOMPARE(send(set, setResp), 0);
    const int other = addStrategy("Elsewhere", {"Office Turnstile C"}, {10});
    QVERIFY(other > 0);
    // Shown again: the names, devices and groups are read anew.
    page->doAfterWidgetShow();
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->policyGroups().at(1), (std::vector<int>{6, 9, 10}));
    QCOMPARE(page->policyDevices().at(other).size(), size_t(1));
    QVERIFY(page->policyNames().count(other));
    // The other strategy's device is not offered for the demo strategy.
    QVector<NODE> all;
    page->deviceTree()->getAllItemData(all);
    for (const NODE &n : all)
        QVERIFY(n.type != NodeTypeDevice || n.id != device("Office Turnstile C")->get_id());
    // Applying the demo strategy keeps its real lists.
    QSignalSpy answered(page, &AIPanelPersonSyncPolicy::changeAnswered);
    // Counted before the click, because the log keeps entries of earlier tests and only the
    // increase by one belongs to this one.
    const int modifiesLogged = logged(LogKind::ModifySyncStrategy, QStringLiteral("Entrance panels"));
    QVERIFY(clickButton(page, "pushButtonApply"));
    QVERIFY(answered.wait(10000));
    // Read back from the server and not from the page, since the page's own map would also look
    // right if it had sent something else.
    QCOMPARE(send(get, got), 0);
    QCOMPARE(got.get_strategies().front().get_personGroupIdList(), (std::vector<int>{6, 9, 10}));
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::ModifySyncStrategy, QStringLiteral("Entrance panels")),
                              modifiesLogged + 1, 10000);
    // The page leaves the offline dock turnstile out, as it leaves out every
    // device in state 3 or 14.
    QCOMPARE(got.get_strategies().front().get_deviceUidList().size(), changed.get_deviceUidList().size() - 1);
    // The demo's strategy as it was, for the tests that follow.
    changed.personGroupIdList = {6, 9};
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimSyncStrategy>(simcollection::kSyncStrategy);
        SimSyncStrategy row = *table.find(1);
        row.strategy = changed;
        table.update(row);
    });
}

void tst_AIPanelSync::deleteCurrentLastAndOnly()
{
    const int second = addStrategy("Second", {"Office Turnstile C"}, {10});
    const int third = addStrategy("Third", {"Main Hall Recorder"}, {10});
    // The order in the tree matters here: the demo's strategy first, then Second, then Third, each
    // deletion choosing its follower from it.
    QVERIFY(second > 0 && third > 0);
    AIPanelPersonSyncPolicy *page = syncPage();
    QCOMPARE(int(page->policyNames().size()), 3);
    // The current one in the middle: its follower becomes current.
    QVERIFY(clickNode(page->policyTree(), QString::number(second)));
    QTRY_VERIFY(!page->isBusy());
    QSignalSpy answered(page, &AIPanelPersonSyncPolicy::changeAnswered);
    QVERIFY(clickButton(page, "pushButtonDelete"));
    QVERIFY(answered.wait(10000));
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->currentPolicyId(), QString::number(third));
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::DeleteSyncStrategy, QStringLiteral("Second")), 1, 10000);
    // The last: the first becomes current.
    QVERIFY(clickButton(page, "pushButtonDelete"));
    QVERIFY(answered.wait(10000));
    QTRY_VERIFY(!page->isBusy());
    QCOMPARE(page->currentPolicyId(), QStringLiteral("1"));
    // The only one left: the tree empties, the editor hides.
    QVERIFY(clickButton(page, "pushButtonDelete"));
    QVERIFY(answered.wait(10000));
    QVERIFY(page->currentPolicyId().isEmpty());
    QVector<NODE> all;
    page->policyTree()->getAllItemData(all);
    QVERIFY(all.isEmpty());
    QVERIFY(!page->findChild<QWidget *>(QStringLiteral("widgetSyncPolicy"))->isVisible());
    // Shown again, the tree is empty still (cleared, not kept).
    page->doAfterWidgetShow();
    QTRY_VERIFY(!page->isBusy());
    page->policyTree()->getAllItemData(all);
    QVERIFY(all.isEmpty());
    // Put the demo strategy back for the tests that follow.
    m_page.reset();
    m_fixture->sim().runTables([](SimTables &) {});
    // The server gives the new strategy an id of its own, while the other tests and init() know
    // the demo's as 1. So it is added under the new id and then renumbered in the store.
    QVERIFY(addStrategy("Entrance panels", {"Office Turnstile A", "Office Turnstile B", "Lobby Temperature Panel",
                                            "Gate Recorder"},
                        {6, 9}) > 0);
    m_fixture->sim().runTables([](SimTables &store) {
        auto &table = store.table<SimSyncStrategy>(simcollection::kSyncStrategy);
        auto &states = store.table<SimSyncState>(simcollection::kSyncState);
        // All strategies were deleted above, so the one just added is the only one here and a
        // single pass gives it the number 1.
        for (SimSyncStrategy st : table.all()) {
            const int old = st.id;
            table.remove(old);
            st.id = 1;
            // The id stands twice in the record, as the table's key and inside the strategy that
            // is sent to clients. Both have to agree.
            st.strategy.strategyId = 1;
            table.insert(st);
            // The sync states belong to the strategy through its id, so they are moved along,
            // again in both places. Left behind, they would count as another strategy's and be
            // removed by the next init().
            for (SimSyncState state : states.all())
                if (state.get_strategy_id() == old) {
                    state.strategy_id = 1;
                    state.info.strategyId = 1;
                    states.update(state);
                }
        }
    });
}

void tst_AIPanelSync::pushedStateOffThePage()
{
    AIPanelPersonSyncPolicy *page = syncPage();
    QSignalSpy loaded(page, &AIPanelPersonSyncPolicy::statesLoaded);
    QVERIFY(KelvaneTest::turnToPage(page->pageTool(), 1));
    QVERIFY(loaded.wait(10000));
    PersonSyncTableView *table = page->stateTable();
    const int rows = table->getRowCount();
    // At least one row besides the first, so that the loop at the end has something to compare.
    QVERIFY(rows >= 2);
    QStringList before;
    for (int r = 0; r < rows; ++r)
        before << table->cellLabelText(r, 3);
    // A device not on the page: nothing changes.
    ST_MSGDeviceArchvieSyncInfo other;
    other.strategyId = 1;
    // The push names the strategy shown, but a device that is not part of it, so the strategy id
    // alone must not be enough to change a row.
    other.deviceUid = device("Office Turnstile C")->get_device_uid();
    other.syncState = 3;
    other.stateDetail = "12";
    pushState(other);
    // A shown device: its state cell, at once.
    ST_MSGDeviceArchvieSyncInfo shown = *page->rowSyncInfo(1);
    shown.syncState = 3;
    shown.stateDetail = "45";
    pushState(shown);
    const QString expected = syncstate::syncStateText(3, QStringLiteral("45"), true).text;
    // Only this push has a visible effect to wait for. The wait gives the one before it time to
    // arrive too, and the loop then shows that neither touched another row.
    QTRY_COMPARE(table->cellLabelText(0, 3), expected);
    for (int r = 1; r < rows; ++r)
        QCOMPARE(table->cellLabelText(r, 3), before.at(r));
}

void tst_AIPanelSync::syncAgainAndNewTarget()
{
    AIPanelPersonSyncPolicy *page = syncPage();
    QVERIFY(showFirstStatePage(page));
    PersonSyncTableView *table = page->stateTable();
    const int recorderRow = stateRowOf(page, "Gate Recorder");
    const int panelRow = stateRowOf(page, "Office Turnstile A");
    QVERIFY(recorderRow >= 0 && panelRow >= 0);
    // Sync again: waiting at once, before any push.
    QSignalSpy answered(page, &AIPanelPersonSyncPolicy::changeAnswered);
    QVERIFY(KelvaneTest::clickRowButton(table, panelRow, ZNOperatorSyncAgain));
    QVERIFY(answered.wait(10000));
    QCOMPARE(answered.last().at(0).toBool(), true);
    // Holds because init() stopped the engine: a running one could already have pushed a later
    // state into the cell.
    QCOMPARE(table->cellLabelText(panelRow, 3), syncstate::syncStateText(1, QString(), true).text);
    // The entry names strategy and device, joined by an underscore; a new target adds the library
    // as a third part.
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::SyncAgain, QStringLiteral("Entrance panels_Office Turnstile A")), 1, 10000);
    // The panel's dialog offers its white list only and cannot be confirmed.
    QVERIFY(KelvaneTest::clickRowButton(table, panelRow, ZNOperatorEdit));
    // The page keeps one dialog and shows it again for the next row, so this pointer and the
    // cancel button below serve the whole test. What it shows must be set anew for every device.
    FormSyncToGroup *dlg = page->syncToGroupDialog();
    QVERIFY(dlg && dlg->isVisible());
    QVERIFY(dlg->isFacePanelDevice());
    QCOMPARE(dlg->groupBox()->count(), 1);
    QCOMPARE(dlg->groupBox()->itemText(0), tr_("TK_WhiteName"));
    QVERIFY(!dlg->okButton()->isEnabled());
    // findChild compares the object name letter by letter, so the spelling has to be the one the
    // form uses. Another one gives null.
    auto *cancel = dlg->findChild<QPushButton *>(QStringLiteral("pushButtonCanel"));
    cancel->click();
    QVERIFY(!dlg->isVisible());
    // A row without a record opens nothing.
    page->slot_operatorButtonClicked(ZNOperatorEdit, QStringLiteral("999"));
    QVERIFY(!dlg->isVisible());
    // The recorder: the list into one chosen library.
    QVERIFY(KelvaneTest::clickRowButton(table, recorderRow, ZNOperatorEdit));
    QVERIFY(dlg->isVisible());
    // A recorder's libraries are asked from the server, unlike the panel's single fixed entry, so
    // the checks wait until they are there.
    QTRY_VERIFY(!dlg->isLoading());
    QVERIFY(!dlg->isFacePanelDevice());
    QVERIFY(dlg->okButton()->isEnabled());
    // The box is of use only for the choice of one library; until that radio button is chosen, it
    // stays off.
    QVERIFY(!dlg->groupBox()->isEnabled());
    dlg->findChild<QAbstractButton *>(QStringLiteral("radioButtonSyncSpecifiedGroup"))->click();
    QVERIFY(dlg->groupBox()->isEnabled());
    const int at = dlg->groupBox()->findText(QStringLiteral("Gate staff"));
    QVERIFY(at >= 0);
    dlg->groupBox()->setCurrentIndex(at);
    dlg->okButton()->click();
    QVERIFY(answered.wait(10000));
    QCOMPARE(answered.last().at(0).toBool(), true);
    QCOMPARE(table->getTableData(recorderRow, 2).text, QStringLiteral("Gate staff"));
    // Choosing a single library sets the mode to 2. The page's own record has to follow at once,
    // since the dialog takes its current target from it when it is opened again.
    QCOMPARE(page->rowSyncInfo(recorderRow + 1)->get_groupMode(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::SetSyncTarget, QStringLiteral("Entrance panels_Gate Recorder_Gate staff")), 1,
                              10000);
    // Starting values that cannot match: if the store had no state for the recorder, the
    // comparisons below would fail and not pass by chance.
    int mode = 0;
    std::string target;
    const int gate = device("Gate Recorder")->get_id();
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimSyncState>(simcollection::kSyncState).forEach([&](const SimSyncState &st) {
            if (st.get_device_id() == gate) {
                mode = st.info.get_groupMode();
                target = st.info.get_groupName();
            }
        });
    });
    QCOMPARE(mode, 2);
    QCOMPARE(target, std::string("Gate staff"));
    // The same library again is refused in the dialog.
    QVERIFY(KelvaneTest::clickRowButton(table, recorderRow, ZNOperatorEdit));
    QTRY_VERIFY(!dlg->isLoading());
    QCOMPARE(dlg->groupBox()->currentText(), QStringLiteral("Gate staff"));
    dlg->okButton()->click();
    QVERIFY(dlg->isVisible());
    QCOMPARE(tipOf(dlg), tr_("TK_SameGroup"));
    cancel->click();
    QVERIFY(!dlg->isVisible());
}

void tst_AIPanelSync::syncToGroupOkWaitsForTheLibraries()
{
    AIPanelPersonSyncPolicy *page = syncPage();
    QVERIFY(showFirstStatePage(page));
    PersonSyncTableView *table = page->stateTable();
    const int recorderRow = stateRowOf(page, "Gate Recorder");
    QVERIFY(recorderRow >= 0);
    // The recorder's libraries come late: OK waits for them.
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op("TelvarGetNvrLibGroupRequestMessage");
    // Filled in by hand because fault() makes a request fail. Here it must succeed but answer only
    // after 1500 ms, long enough to look at the dialog while it is still waiting.
    req.set_fault(1);
    req.set_value(1500);
    req.set_count(1);
    TelvarSimControlResponseMessage resp;
    QCOMPARE(send(req, resp), 0);
    QVERIFY(KelvaneTest::clickRowButton(table, recorderRow, ZNOperatorEdit));
    FormSyncToGroup *dlg = page->syncToGroupDialog();
    QVERIFY(dlg && dlg->isVisible());
    // Checked right after the opening, within the delay. An OK that was on already could confirm
    // with no library chosen.
    QVERIFY(dlg->isLoading());
    QCOMPARE(dlg->groupBox()->count(), 0);
    QVERIFY(!dlg->okButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->isLoading(), 10000);
    QVERIFY(dlg->groupBox()->count() > 0);
    QVERIFY(dlg->okButton()->isEnabled());
    auto *cancel = dlg->findChild<QPushButton *>(QStringLiteral("pushButtonCanel"));
    cancel->click();
    // A read that fails leaves the box empty, and OK off, though it was on.
    fault("TelvarGetNvrLibGroupRequestMessage", TelvarError::NoRight, 1);
    QVERIFY(KelvaneTest::clickRowButton(table, recorderRow, ZNOperatorEdit));
    QTRY_VERIFY_WITH_TIMEOUT(!dlg->isLoading(), 10000);
    QCOMPARE(dlg->groupBox()->count(), 0);
    QVERIFY(!dlg->okButton()->isEnabled());
    cancel->click();
    QVERIFY(!dlg->isVisible());
}

void tst_AIPanelSync::panelResetRefused()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    selectPanel(page, "Office Turnstile B");
    const int rows = page->pageTool()->getTotalCount();
    QVERIFY(rows > 0);
    // Set for one request only, so the reset is refused once and nothing needs to be cleared for
    // later.
    fault("TelvarSetFacePanelResetFaceArchivesRequestMessage", TelvarError::NoRight, 1);
    page->findChild<QPushButton *>(QStringLiteral("pushButtonClean"))->click();
    // The button only asks; the request goes out after the confirmation.
    QVERIFY(page->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    // Only the beginning is compared, since the reason for the refusal may follow the text.
    QTRY_VERIFY(tipOf(page).startsWith(tr_("TK_CleanPersonDataFailed")));
    // Nothing reloaded, nothing wiped.
    QCOMPARE(page->pageTool()->getTotalCount(), rows);
}

void tst_AIPanelSync::panelResetAfterConfirmation()
{
    AIPanelPersonManage *page = panelPage();
    QTRY_VERIFY(!page->isLoading());
    selectPanel(page, "Office Turnstile B");
    QVERIFY(page->pageTool()->getTotalCount() > 0);
    QSignalSpy loaded(page, &AIPanelPersonManage::pageLoaded);
    page->findChild<QPushButton *>(QStringLiteral("pushButtonClean"))->click();
    QVERIFY(page->confirmDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(page->confirmDialog()));
    // A reset that succeeded loads the list again by itself, and the empty result comes from the
    // server, not from clearing the table. The persons stay gone from this panel for the rest of
    // the run.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(page->pageTool()->getTotalCount(), 0);
    QCOMPARE(page->table()->getRowCount(), 0);
}

void tst_AIPanelSync::wholeRunThroughThePage()
{
    // The engine runs here: five entries every five milliseconds, slow enough for several states
    // to be pushed and quick enough for the timeouts below.
    pace(5, 5);
    // Two persons of the watch list fail for their pictures.
    std::vector<int> watch;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (SimAiPerson p : table.all()) {
            if (p.person.get_archive_group_id() != 10)
                continue;
            watch.push_back(p.get_id());
            // Only the first person found in group 10 gets an invalid picture, so the failed log
            // must have exactly one row later. The others show that the rest of the run goes
            // through.
            if (watch.size() == 1) {
                p.person.picture_valid = 0;
                table.update(p);
            }
        }
    });
    // The first entry is needed again at the end, to restore the person.
    QVERIFY(watch.size() >= 3);
    AIPanelPersonSyncPolicy *page = syncPage();
    QVERIFY(clickButton(page, "pushButtonAddPolicy"));
    QTRY_VERIFY(!page->isBusy());
    page->nameEdit()->setText(QStringLiteral("Watch list to the turnstile"));
    QVERIFY(checkNode(page->deviceTree(), device("Office Turnstile C")->get_id()));
    QVERIFY(tickGroup(page->groupTree(), 10));
    QSignalSpy answered(page, &AIPanelPersonSyncPolicy::changeAnswered);
    QVERIFY(clickButton(page, "pushButtonApply"));
    // On a timeout the page's tip is printed, which tells why the editor refused if no request was
    // sent.
    QVERIFY2(answered.wait(10000), qPrintable(tipOf(page)));
    QCOMPARE(answered.last().at(0).toBool(), true);
    QVERIFY(!page->isAdding());
    QVERIFY(!page->currentPolicyId().isEmpty());
    QCOMPARE(tipOf(page), tr_("TK_AddPolicySuccess"));
    QTRY_COMPARE_WITH_TIMEOUT(logged(LogKind::AddSyncStrategy, QStringLiteral("Watch list to the turnstile")), 1, 10000);
    // The run goes through its states live, up to unclear pictures (8).
    PersonSyncTableView *table = page->stateTable();
    // Row 0 is enough, as the new strategy has a single device. The state gets there through
    // pushes alone, with nothing clicked in between, and 8 also proves that the link to the log is
    // offered.
    QTRY_COMPARE_WITH_TIMEOUT(table->cellLabelText(0, 3), syncstate::syncStateText(8, QString(), true).text, 30000);
    QWidget *link = table->viewLinkAt(0, 3);
    QVERIFY(link);
    static_cast<QPushButton *>(link)->click();
    FormViewFailedLog *log = page->failedLogDialog();
    QVERIFY(log && log->isVisible());
    QTRY_VERIFY(!log->isBusy());
    QCOMPARE(log->table()->getRowCount(), 1);
    QCOMPARE(log->table()->getTableData(0, 5).text, tr_("TK_UnclearPicture"));
    QCOMPARE(log->table()->getTableData(0, 4).text, tr_("TK_WhiteName"));
    // Only a picture failure offers the correction, which opens the person.
    QCOMPARE(log->table()->operatorButtons(0), QVector<ZNOperatorType>{ZNOperatorEdit});
    // The export: every failed person, cells as text.
    const QString target = m_dir.filePath(QStringLiteral("failed.xlsx"));
    // Answers in place of the file dialog, which would block the test. It refers to the local
    // target, and cleanup() removes it after the test.
    FileChooser::setHandler([&](FileChooser::Mode, const QString &, const QString &, const QString &) { return target; });
    QSignalSpy exported(log, &FormViewFailedLog::exportFinished);
    log->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->click();
    QVERIFY(exported.wait(20000));
    QCOMPARE(exported.first().at(0).toBool(), true);
    QProcess p;
    // With -c the script is not in a file, so the path that follows becomes sys.argv[1]. It prints
    // one line per sheet row with each cell as type:value; openpyxl gives s for text and n for a
    // number.
    p.start(kPython, {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    print("|".join("%s:%s" % (c.data_type, c.value) for c in row))
)PY"),
                      target});
    QVERIFY(p.waitForFinished(60000));
    // The script leaves with another code when openpyxl is missing or the file cannot be read, so
    // this fails before the lines are compared.
    QCOMPARE(p.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The heading and the one failed person.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("s:%1|s:%2|s:%3|s:%4|s:%5|s:%6")
                                  .arg(tr_("TK_Id"), tr_("TK_Device"), tr_("TK_Name"), tr_("TK_FaceDatabase"),
                                       tr_("TK_SyncToGroup"), tr_("TK_FailReason")));
    // The row number has to read s:1 and not n:1, for the export writes numbers as text as well.
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("s:1|s:Office Turnstile C|s:")), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("|s:Watch list|s:%1|s:%2").arg(tr_("TK_WhiteName"), tr_("TK_UnclearPicture"))));
    // The row's correction opens the person; saved from the form, the log says so.
    QSignalSpy looked(log, &FormViewFailedLog::personLooked);
    QVERIFY(KelvaneTest::clickRowButton(log->table(), 0, ZNOperatorEdit));
    QVERIFY(looked.wait(10000));
    QVERIFY(log->personEditor() && log->personEditor()->isVisible());
    // The editor asks for the libraries and chooses the person's, the one the row names.
    QTRY_VERIFY(!log->personEditor()->isWaiting());
    QCOMPARE(log->personEditor()->findChild<QComboBox *>(QStringLiteral("libComboBox"))->currentText(),
             log->table()->getTableData(0, 3).text);
    QTest::mouseClick(log->personEditor()->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
    // The success tip belongs to the log and not to the editor, so the editor has to report back
    // to the dialog that opened it.
    QTRY_COMPARE_WITH_TIMEOUT(tipOf(log), tr_("TK_ModifySuccess"), 10000);
    log->personEditor()->close();
    // Put the person back.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        // The same person whose picture was made invalid above, read anew from the store so that
        // what the editor saved is kept and only the flag changes.
        SimAiPerson p = *table.find(watch.front());
        p.person.picture_valid = 1;
        table.update(p);
    });
}

// Supplies main() with a QApplication, which the widgets need. The test class is declared in this
// source and not in a header, so its moc output has to be included after it.
QTEST_MAIN(tst_AIPanelSync)
#include "tst_aipanelsync.moc"
