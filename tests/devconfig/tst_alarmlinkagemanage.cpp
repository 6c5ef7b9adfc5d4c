// The alarm-linkage page against the real simulator: the demo's strategies,
// a strategy added with a source, a preset row and an IO row, saved,
// renamed, switched and deleted; refusals (the server's and the page's own)
// that keep the operator's edits; the questions before unsaved work is
// dropped; stored actions whose targets are out of reach.

#include "clientlib/ai/daxclientmailstrategymanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/zntreeviewsimplify.h"
#include "devconfig/linkage/alarmlinkagemanage.h"
#include "devconfig/linkage/linkageeventwidget.h"
#include "devconfig/linkage/linkageitemwidget.h"
#include "devconfig/linkage/linkagerules.h"
#include "devconfig/linkage/linkagetargets.h"
#include "devconfig/linkage/triggerconditionwidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/linkagerecords.h"
#include "message/deviceparammessages.h"
#include "message/linkagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/linkage.h"
#include "sim/handlers/user.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/listclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include "clientlib/widgets/scheduletime.h"
#include "common/nvrscheduletime.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QListView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>

#include <memory>
#include <thread>

// Drives the linkage page through its widgets as an operator would, then compares what the page
// shows with what the simulator's tables hold. One signed-in simulator serves the whole run, while
// init() and cleanup() give each case a new page. A typical case opens the page, waits with
// settle() until requests and editors are idle, acts, waits for requestFinished, and reads the
// tables with stored(). The tables are not reset between cases, so a strategy that a case adds or
// renames stays for the later ones unless the case takes it out itself. That is why checks compare
// against counts taken at the start.
class tst_AlarmLinkageManage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void showsTheDemoStrategies();
    void addSaveRenameSwitchDelete();
    void refusedAddKeepsTheRowAndItsEdits();
    void refusalsBeforeSending_data();
    void refusalsBeforeSending();
    void allOffWithOneRefusal();
    void changingRowsAsksAboutEdits();
    void untouchedRowAsksNothing();
    void mailChoiceOutsideTheListIsKept_data();
    void mailChoiceOutsideTheListIsKept();
    void showingAgainAsksAboutUnsavedRows();
    void outOfReachActionsAreKept();
    void offlineTargetKeepsItsStoredPorts();
    void deviceChangesReloadTheLists();
    void childDeviceSourcesAndOutputs();
    void sourcesRaiseTheirAlarm();
    void ptzTargetsAreTheCamerasWithPresets();
    void ioTargetsReadAsATree();
    void outputListOpensAndEscapesUnchanged();
    void failedChildReadKeepsTheStoredChildren();
    void blockingReadsForWorkers();
    void hostChildrenOutliveTheirContext();

private:
    bool openPage();
    bool settle(int timeoutMs = 10000);
    // The page opened, "+" clicked and the new strategy's second step shown.
    bool openNewStrategysActions();
    // The page opened and the stored strategy of that name clicked.
    bool openStored(const char *name);
    template<class T>
    T *child(const char *name) const { return m_page->findChild<T *>(QString::fromLatin1(name)); }
    QListWidget *list() const { return child<QListWidget>("listWidget"); }
    QString rowName(int row) const;
    QPair<QString, int> tip() const;
    std::vector<ST_MSGAlarmLinkageStrategy> stored();
    int logCount(int type);
    std::string channelOf(const char *deviceName);
    std::string deviceUidOf(const char *deviceName);
    void storeDirectly(const ST_MSGAlarmLinkageStrategy &s);

    // Made once in initTestCase() and kept for the run, so faults and table contents are shared by
    // the cases; cleanup() clears the faults but leaves the tables alone.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned by hand. Cases that need a fresh page delete this one and assign a new one at once,
    // with no check in between: a failed QVERIFY returns from the case, and cleanup() would then
    // delete the old pointer a second time. Widget pointers taken from the old page die with it.
    AlarmLinkageManage *m_page = nullptr;
};

// A failure here makes Qt Test skip the cases, so they can take a running simulator and a
// signed-in client for granted. The fixture's own error text is passed on, because the bare result
// would not say why the start or the sign-in failed.
void tst_AlarmLinkageManage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

// The page is built but not yet shown, so a case can still store strategies or inject faults
// before openPage() reads them. Requests sent by the constructor are already out by then; a case
// that wants to disturb those has to build the page again.
void tst_AlarmLinkageManage::init()
{
    m_page = new AlarmLinkageManage;
    m_page->resize(1200, 700);
}

// Qt Test calls this after a failed case too. Clearing the faults keeps one that was never used
// up, or that has no count, from hitting the next case's requests.
void tst_AlarmLinkageManage::cleanup()
{
    delete m_page;
    m_page = nullptr;
    m_fixture->sim().clearFaults();
}

// The last page went in cleanup(), so no page is left that would outlive the simulator it talks
// to.
void tst_AlarmLinkageManage::cleanupTestCase()
{
    m_fixture.reset();
}

// Waits for three things, since no pending request on the page does not yet mean that the editors
// hold their lists: the trigger and action editors report readiness themselves. Returns false when
// the time runs out. Call it after anything that makes an editor load, before reading or comparing
// its contents.
bool tst_AlarmLinkageManage::settle(int timeoutMs)
{
    return KelvaneTest::waitUntil([this] {
        return m_page->pendingRequests() == 0 && m_page->triggerEditor()->isReady()
               && m_page->actionEditor()->isReady();
    }, timeoutMs);
}

// The spy is set up before the page is shown, so a load that finishes early is not missed: a
// signal already recorded counts, otherwise up to ten seconds are spent waiting.
// doAfterWidgetShow() is called by hand because the cases depend on it for loading and for the
// question about unsaved rows. True means loaded and settled.
bool tst_AlarmLinkageManage::openPage()
{
    QSignalSpy loaded(m_page, &AlarmLinkageManage::strategiesLoaded);
    m_page->show();
    m_page->doAfterWidgetShow();
    return (!loaded.isEmpty() || loaded.wait(10000)) && settle();
}

bool tst_AlarmLinkageManage::openStored(const char *name)
{
    if (!openPage())
        return false;
    int row = -1;
    // The loop runs to the end of the list, so among rows of the same name the last one wins;
    // without a match row stays -1 and the click is not tried. The name is compared as shown, so a
    // row with the unsaved mark does not match its plain name.
    for (int i = 0; i < list()->count(); ++i)
        row = rowName(i) == QLatin1String(name) ? i : row;
    return row >= 0 && KelvaneTest::clickListRow(list(), row) && settle();
}

// The name comes from the widget placed on the row, not from the list item's text. It includes the
// trailing '*' of a row with unsaved work, which the cases use to tell "Refused*" from a stored
// "Taken". A row without such a widget gives an empty string.
QString tst_AlarmLinkageManage::rowName(int row) const
{
    auto *w = qobject_cast<LinkageItemWidget *>(list()->itemWidget(list()->item(row)));
    return w ? w->strategyName() : QString();
}

// A hidden tip gives an empty text and kind 0, so text left over from an earlier action is not
// taken for a new message. The cases expect kind 1 after a success and kind 2 after a refusal. The
// page must be shown, because isVisible() is also false under a hidden parent.
QPair<QString, int> tst_AlarmLinkageManage::tip() const
{
    auto *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    return label && label->isVisible() ? qMakePair(label->text(), label->property("tipKind").toInt())
                                       : qMakePair(QString(), 0);
}

// Returns a copy of the table as it stands now, not a view of it: call it again after each
// request. The copy is filled through a captured reference, so this counts on runTables()
// returning only after the lambda has run. Strategies stored later are expected at the back, which
// is why the cases use front() for the first row and back() for the newest.
std::vector<ST_MSGAlarmLinkageStrategy> tst_AlarmLinkageManage::stored()
{
    std::vector<ST_MSGAlarmLinkageStrategy> all;
    m_fixture->sim().runTables([&](SimTables &store) {
        all = store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).all();
    });
    return all;
}

// The log grows over the whole run, so only differences mean anything: the cases take a count
// first and compare with that count plus the entries expected. They do so with QTRY_COMPARE, as an
// entry may be written after the page has its answer.
int tst_AlarmLinkageManage::logCount(int type)
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            n += e.get_log_type() == type ? 1 : 0;
        });
    });
    return n;
}

// Looks in the simulator's tables, not in the client's cache, and gives the first channel found
// for the device. An unknown device, or one without a channel, gives an empty string. The uid is
// copied inside the lambda, so no pointer into a table is used after runTables() returns.
std::string tst_AlarmLinkageManage::channelOf(const char *deviceName)
{
    std::string uid;
    m_fixture->sim().runTables([&](SimTables &store) {
        const auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        const TelvarDevice *d = devices.findFirst([&](const TelvarDevice &x) { return x.get_device_name() == deviceName; });
        const TelvarChannel *c = d ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                                             [&](const TelvarChannel &x) { return x.get_device_id() == d->get_id(); })
                                   : nullptr;
        uid = c ? c->get_channel_uid() : std::string();
    });
    return uid;
}

// The device's own uid, where channelOf() gives that of a channel. The two are not interchangeable
// in a strategy: the stage dome is addressed by its channel, the warehouse alarm panel by its
// device.
std::string tst_AlarmLinkageManage::deviceUidOf(const char *deviceName)
{
    std::string uid;
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &x) { return x.get_device_name() == deviceName; });
        uid = d ? d->get_device_uid() : std::string();
    });
    return uid;
}

// Puts a strategy into the table without a request from the client, so the page learns of it only
// when it loads: call this before openPage(). The insert works on a copy, which leaves the
// caller's strategy as it was. A strategy copied from a stored one needs its id unset first, so
// that it goes in as a new one.
void tst_AlarmLinkageManage::storeDirectly(const ST_MSGAlarmLinkageStrategy &s)
{
    m_fixture->sim().runTables([&](SimTables &store) {
        ST_MSGAlarmLinkageStrategy copy = s;
        store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).insert(copy);
    });
}

void tst_AlarmLinkageManage::showsTheDemoStrategies()
{
    // The mail strategies come late: the first row is shown under the
    // cover, which goes once the editors hold their lists.
    delete m_page;
    // Late enough that the strategies are in first on a loaded machine,
    // and within the answer's time-out.
    m_fixture->sim().injectFault({"TelvarGetMailStrategyRequestMessage", SimFault::Delay, 4500, 1});
    // Built after the fault is in place, since the mail list is requested during construction. The
    // page made by init() was too early for that.
    m_page = new AlarmLinkageManage;
    m_page->resize(1200, 700);
    // Until the strategies arrive there is no row to edit: the form stays hidden.
    QSignalSpy loaded(m_page, &AlarmLinkageManage::strategiesLoaded);
    m_page->show();
    m_page->doAfterWidgetShow();
    // Shows that the load has not finished yet, so the check that the form is hidden really looks
    // at the time before the strategies arrive.
    QVERIFY(loaded.isEmpty());
    QVERIFY(m_page->isVisible());
    QVERIFY(!child<QWidget>("widgetLinkageConfig")->isVisible());
    QVERIFY(loaded.wait(10000));
    // Until the late list is in (on a very loaded machine it may come with
    // the strategies), the shown row is covered.
    QCOMPARE(m_page->isCovered(), !m_page->actionEditor()->isReady());
    QVERIFY(settle());
    // The editors can be ready a moment before the cover is taken away, so this is polled and not
    // checked once.
    QTRY_VERIFY(!m_page->isCovered());
    QVERIFY(list()->count() >= 2);
    QCOMPARE(list()->count(), int(stored().size()));
    QVERIFY(child<QWidget>("widgetLinkageConfig")->isVisible());
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(child<QLineEdit>("lineEditStrategyName")->text(), rowName(0));
    // The alarm sources fill the trigger step's height.
    m_page->resize(1200, 1000);
    auto *sources = m_page->triggerEditor()->findChild<QWidget *>(QStringLiteral("treeView"));
    // Polled because the layout follows the resize later. With an editor 600 pixels high the tree
    // has to be higher than 600 * 2 / 3 = 400.
    QTRY_VERIFY(sources->height() > m_page->triggerEditor()->height() * 2 / 3);
    // The demo's event strategy turns the stage dome to its first preset.
    LinkageEventWidget *actions = m_page->actionEditor();
    QTRY_VERIFY(actions->ptzPresetBox(0)->count() == 8);
    // The item data holds the preset's id, not its place in the list.
    QCOMPARE(actions->ptzPresetBox(0)->currentData().toInt(), 1);
    QVERIFY(actions->ptzPresetBox(0)->currentText().contains(QStringLiteral("Stage")));
    // Nothing was touched: nothing to save, once every list the actions
    // editor fills has come (on a loaded machine the last may follow the presets).
    QTRY_VERIFY(!m_page->hasUnsavedChanges());
}

// Takes one strategy through its whole life, each stage building on the one before. The
// simulator's table is read after each request, so that a page that merely looks right does not
// pass.
void tst_AlarmLinkageManage::addSaveRenameSwitchDelete()
{
    QVERIFY(openPage());
    // Serves as the old row count and as the new row's index: with four strategies listed, rows 0
    // to 3 exist and the new one becomes row 4. It holds until the strategy is deleted, when the
    // count must be back at this value.
    const int before = list()->count();
    const int adds = logCount(LogKind::AddLinkageStrategy);
    // Left on the last step of the strategy shown, "+" opens the new one on its first.
    child<QTabWidget>("tabWidget")->setCurrentIndex(2);
    child<QPushButton>("pushButtonAddStrategy")->click();
    QCOMPARE(child<QTabWidget>("tabWidget")->currentIndex(), 0);
    QCOMPARE(list()->count(), before + 1);
    QCOMPARE(list()->currentRow(), before);
    QVERIFY(rowName(before).endsWith(QLatin1Char('*')));
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Foyer motion"));

    // Trigger: motion of the foyer camera.
    auto *events = child<QComboBox>("comboBoxTriggerEvent");
    // The event is found by the alarm code in the item's data, so neither the order nor the
    // language of the list matters. It stays -1 when the list does not offer the alarm.
    int motion = -1;
    for (int i = 0; i < events->count(); ++i)
        motion = events->itemData(i).value<TelvarAlarmType>().get_alarm_type_code() == 201 ? i : motion;
    QVERIFY(motion >= 0);
    events->setCurrentIndex(motion);
    auto *tree = child<ZNTreeViewSimplify>("treeView");
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    const std::string foyer = channelOf("Main Hall Foyer");
    bool ticked = false;
    // The nodes are copies: ticking n changes nothing in the tree until updateNode() gets it back.
    // The type is compared besides the name, so that only a camera node of that name is ticked.
    // The flag catches the case where no node matched and the loop did nothing.
    for (NODE n : nodes) {
        if (n.type == NodeTypeCamera && n.name == QLatin1String("Main Hall Foyer")) {
            n.checked = true;
            tree->updateNode({n});
            ticked = true;
        }
    }
    QVERIFY(ticked);

    // Actions: the stage dome to preset 3, the warehouse panel's outputs 1 and 3 for 20 s.
    LinkageEventWidget *actions = m_page->actionEditor();
    child<QCheckBox>("checkBoxPtz")->setChecked(true);
    child<QCheckBox>("checkBoxIO")->setChecked(true);
    const std::string stage = channelOf("Main Hall Stage");
    // The first argument picks the kind of row, true for PTZ and false for IO; the second is the
    // row's number from 0. Choosing a target makes the editor fetch its presets or outputs, so the
    // counts that follow are polled before anything is picked.
    actions->chooseTarget(true, 0, QString::fromStdString(stage));
    QTRY_COMPARE(actions->ptzPresetBox(0)->count(), 8);
    // findData() turns preset id 3 into its position. Passing 3 directly would select the fourth
    // entry, whichever preset that is.
    actions->ptzPresetBox(0)->setCurrentIndex(actions->ptzPresetBox(0)->findData(3));
    const std::string panel = deviceUidOf("Warehouse Alarm Panel");
    actions->chooseTarget(false, 0, QString::fromStdString(panel));
    QTRY_COMPARE(actions->ioPortBox(0)->count(), 8);
    QCOMPARE(actions->ioIntervalEdit(0)->text(), QStringLiteral("3")); // the proposal
    // Items count from 0 and outputs from 1, so items 0 and 2 are outputs 1 and 3.
    actions->ioPortBox(0)->setItemChecked(0, true);
    actions->ioPortBox(0)->setItemChecked(2, true);
    actions->ioIntervalEdit(0)->setText(QStringLiteral("20"));

    // Defence: only the grid's Monday, 08-00 to 18-00.
    ScheduleTimeParam week;
    // The times are seconds since midnight: 8 * 3600 = 28800 is stored as "08-00" and 18 * 3600 =
    // 64800 as "18-00", which the checks on the stored strategy confirm.
    week.setScheduleTimeList({ScheduleTime(1, 8 * 3600, 18 * 3600)});
    m_page->scheduleEditor()->setScheduleTimeParam(week);

    auto *next = child<QPushButton>("pushButtonNextStep");
    next->click();
    next->click();
    QCOMPARE(child<QTabWidget>("tabWidget")->currentIndex(), 2);
    // Set up before the click that sends the save. QSignalSpy::wait() returns true only for a
    // signal that arrives during the wait, so the same spy can be used for each later request
    // without being cleared, as long as each wait directly follows its trigger.
    QSignalSpy finished(m_page, &AlarmLinkageManage::requestFinished);
    // The first two clicks moved from step 0 to step 2; on the last step the same button saves the
    // strategy.
    next->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().second, 1);
    QCOMPARE(rowName(before), QStringLiteral("Foyer motion"));
    QTRY_COMPARE(logCount(LogKind::AddLinkageStrategy), adds + 1);

    auto all = stored();
    const auto it = std::find_if(all.begin(), all.end(), [](const auto &s) { return s.get_strategy_name() == "Foyer motion"; });
    QVERIFY(it != all.end());
    // Kept because the name changes next: from here on the id is what identifies the strategy.
    const int id = it->get_id();
    QCOMPARE(it->get_alarm_type(), 201);
    QCOMPARE(int(it->get_trigger_devices().size()), 1);
    QCOMPARE(it->get_trigger_devices().front().get_channel_uid(), foyer);
    QCOMPARE(it->get_ptz_actions().front().get_channel_uid(), stage);
    QCOMPARE(it->get_ptz_actions().front().get_ptz_action_id(), 3);
    QCOMPARE(it->get_io_actions().front().get_channel_uid(), panel);
    // The outputs are stored as one bit mask, output n being bit n - 1. Outputs 1 and 3 give 1 + 4
    // = 5, in a single action with one duration.
    QCOMPARE(it->get_io_actions().front().get_io_port(), 5);
    QCOMPARE(it->get_io_actions().front().get_io_interval_time(), 20);
    QCOMPARE(int(it->get_defence_times().size()), 1);
    QCOMPARE(it->get_defence_times().front().get_week_day(), 1);
    QCOMPARE(it->get_defence_times().front().get_start_time(), std::string("08-00"));
    QCOMPARE(it->get_defence_times().front().get_end_time(), std::string("18-00"));
    QCOMPARE(it->get_user_id(), ClientSession::getCurUserId());
    QVERIFY(!m_page->hasUnsavedChanges());

    // Renamed.
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Foyer watch"));
    child<QPushButton>("pushButtonSaveName")->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().first, AppLanguageTr::translate("TK_ModifyAlarmLinkageStrategyNameSuccess"));
    // The list names the strategy as stored, without the unsaved mark.
    QCOMPARE(rowName(before), QStringLiteral("Foyer watch"));
    all = stored();
    QVERIFY(std::any_of(all.begin(), all.end(), [&](const auto &s) {
        return s.get_id() == id && s.get_strategy_name() == "Foyer watch";
    }));

    // All off: every saved strategy, each logged.
    const int switches = logCount(LogKind::SwitchLinkageStrategy);
    child<QPushButton>("pushButtonAllColse")->click();
    QVERIFY(finished.wait(10000));
    // In the enable field 1 means off and 2 means on, so off is not 0.
    for (const auto &s : stored())
        QCOMPARE(s.get_enable_strategy(), 1);
    QVERIFY(!child<ZNSwitchControl>("checkEnableStrategy")->isToggled());
    QTRY_COMPARE(logCount(LogKind::SwitchLinkageStrategy), switches + int(stored().size()));

    // Deleted after the question.
    const int deletes = logCount(LogKind::DeleteLinkageStrategy);
    QVERIFY(KelvaneTest::clickListRow(list(), before));
    child<QPushButton>("pushButtonDelete")->click();
    QVERIFY(m_page->messageDialog()->isVisible());
    // Deleting sends nothing until the question is confirmed; the wait that follows is for the
    // request this confirmation starts.
    QVERIFY(KelvaneTest::confirmDialog(m_page->messageDialog()));
    QVERIFY(finished.wait(10000));
    all = stored();
    QVERIFY(std::none_of(all.begin(), all.end(), [&](const auto &s) { return s.get_id() == id; }));
    QCOMPARE(list()->count(), before);
    QTRY_COMPARE(logCount(LogKind::DeleteLinkageStrategy), deletes + 1);

    // What the server holds after a reopen.
    delete m_page;
    // A new page has no memory of the old one's rows, so what it lists comes from the simulator.
    m_page = new AlarmLinkageManage;
    QVERIFY(openPage());
    QCOMPARE(list()->count(), before);
}

// A refused add must not cost the operator the work: the row stays in the list with its edits and
// its mark, and can be saved again. The second attempt uses "save name", which for a strategy the
// server does not have yet stores it as a new one.
void tst_AlarmLinkageManage::refusedAddKeepsTheRowAndItsEdits()
{
    QVERIFY(openPage());
    const size_t before = stored().size();
    child<QPushButton>("pushButtonAddStrategy")->click();
    QVERIFY(settle());
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Refused"));
    SimFault fault;
    fault.op = "TelvarAddAlarmLinkageStrategyRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -8;
    // One refusal only, so the second attempt later in this case goes through without the fault
    // being cleared.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    child<QTabWidget>("tabWidget")->setCurrentIndex(2);
    QSignalSpy finished(m_page, &AlarmLinkageManage::requestFinished);
    child<QPushButton>("pushButtonNextStep")->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().second, 2);
    QVERIFY(tip().first.startsWith(AppLanguageTr::translate("TK_AddAlarmLinkageStrategyFailed")));
    // The tip has to be longer than the general failure text, so it must say something more than
    // that the add failed.
    QVERIFY(tip().first.size() > AppLanguageTr::translate("TK_AddAlarmLinkageStrategyFailed").size());
    QCOMPARE(stored().size(), before);
    const int row = list()->currentRow();
    QCOMPARE(rowName(row), QStringLiteral("Refused*"));
    QCOMPARE(child<QLineEdit>("lineEditStrategyName")->text(), QStringLiteral("Refused"));
    QVERIFY(m_page->hasUnsavedChanges());
    // "Save name" then stores it: the list names it without the mark.
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Taken"));
    child<QPushButton>("pushButtonSaveName")->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().second, 1);
    QCOMPARE(stored().size(), before + 1);
    QCOMPARE(rowName(row), QStringLiteral("Taken"));
    QVERIFY(!m_page->hasUnsavedChanges());
}

// An empty "shown" means that only the kind of tip is checked and not its wording. The repeated
// rows put the kind of action in front of the shared text.
void tst_AlarmLinkageManage::refusalsBeforeSending_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty name") << "empty name" << AppLanguageTr::translate("TK_NameEmpty");
    QTest::newRow("name of 21") << "long name" << QString();
    QTest::newRow("repeated PTZ rows") << "repeated ptz"
                                       << QStringLiteral("Ptz") + AppLanguageTr::translate("TK_ActionRepeatedCheck");
    QTest::newRow("repeated IO rows") << "repeated io"
                                      << QStringLiteral("IO") + AppLanguageTr::translate("TK_ActionRepeatedCheck");
}

// Each refusal has to happen on the page itself: no request pending, an error tip shown, and the
// table byte for byte as before. The edits are made on the first strategy, which is shown after
// loading, so a save that slipped through would change a stored record.
void tst_AlarmLinkageManage::refusalsBeforeSending()
{
    QFETCH(QString, what);
    QFETCH(QString, shown);
    QVERIFY(openPage());
    const auto before = stored();
    LinkageEventWidget *actions = m_page->actionEditor();
    if (what == QLatin1String("empty name")) {
        child<QLineEdit>("lineEditStrategyName")->clear();
    } else if (what == QLatin1String("long name")) {
        child<QLineEdit>("lineEditStrategyName")->setText(QString(21, QLatin1Char('n')));
    } else if (what == QLatin1String("repeated ptz")) {
        actions->findChild<QPushButton *>(QStringLiteral("pushButtonAddPtz"))->click();
        const QString stage = QString::fromStdString(channelOf("Main Hall Stage"));
        actions->chooseTarget(true, 0, stage);
        actions->chooseTarget(true, 1, stage);
        QVERIFY(settle());
        // Makes sure that the two rows really are repeats. With the same camera but different
        // presets the refusal below would not be the one this case is about.
        QCOMPARE(actions->ptzPresetBox(1)->currentData(), actions->ptzPresetBox(0)->currentData());
    } else {
        actions->findChild<QPushButton *>(QStringLiteral("pushButtonAddIO"))->click();
        const QString panel = QString::fromStdString(deviceUidOf("Warehouse Alarm Panel"));
        actions->chooseTarget(false, 0, panel);
        actions->chooseTarget(false, 1, panel);
        QVERIFY(settle());
        // Item 1 is output 2, ticked in both rows, so the two actions drive the same output of the
        // same panel.
        actions->ioPortBox(0)->setItemChecked(1, true);
        actions->ioPortBox(1)->setItemChecked(1, true);
        actions->ioIntervalEdit(1)->setText(QStringLiteral("9")); // the duration makes no difference
    }
    child<QTabWidget>("tabWidget")->setCurrentIndex(2);
    child<QPushButton>("pushButtonNextStep")->click();
    // Refused at the click: nothing it posted sends a request either.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(m_page->pendingRequests(), 0);
    QCOMPARE(tip().second, 2);
    if (!shown.isEmpty())
        QVERIFY2(tip().first.contains(shown), qPrintable(tip().first));
    // The sizes are compared first; a mismatch ends the case, so before[i] stays in range in the
    // loop. Comparing the encoded form covers each encoded field without naming them one by one.
    const auto after = stored();
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        QCOMPARE(after[i].toCbor(), before[i].toCbor());
}

// Switches everything on first, so that the strategies still on at the end can only be those whose
// switching off was refused.
void tst_AlarmLinkageManage::allOffWithOneRefusal()
{
    QVERIFY(openPage());
    QSignalSpy finished(m_page, &AlarmLinkageManage::requestFinished);
    child<QPushButton>("pushButtonAllOpen")->click();
    QVERIFY(finished.wait(10000));
    SimFault fault;
    fault.op = "TelvarModifyAlarmLinkageStrategyRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -1;
    // Each strategy is expected to go in its own modify request, so one refusal leaves exactly one
    // behind. With five strategies four go off and one stays on, and the list must show one dot to
    // match.
    fault.count = 1;
    m_fixture->sim().injectFault(fault);
    child<QPushButton>("pushButtonAllColse")->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().second, 2);
    QVERIFY(tip().first.startsWith(AppLanguageTr::translate("TK_SwitchAlarmLinkageStrategyFailed")));
    int on = 0;
    for (const auto &s : stored())
        on += s.get_enable_strategy() == 2 ? 1 : 0;
    QCOMPARE(on, 1);
    // The refused row keeps its dot; the others went off.
    int dots = 0;
    for (int i = 0; i < list()->count(); ++i)
        dots += qobject_cast<LinkageItemWidget *>(list()->itemWidget(list()->item(i)))->enableState() ? 1 : 0;
    QCOMPARE(dots, 1);
}

// The question about unsaved edits has two ways out and both end on the row that was clicked:
// cancelling drops the edits, confirming saves them to the row being left. Both are checked
// against the table, since the name in the editor changes either way.
void tst_AlarmLinkageManage::changingRowsAsksAboutEdits()
{
    QVERIFY(openPage());
    QVERIFY(list()->count() >= 2);
    const std::string firstName = stored().front().get_strategy_name();
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Edited"));
    QVERIFY(m_page->hasUnsavedChanges());
    QVERIFY(KelvaneTest::clickListRow(list(), 1));
    QVERIFY(m_page->messageDialog()->isVisible());
    QCOMPARE(m_page->messageDialog()->text(), AppLanguageTr::translate("TK_IsSaveSensorConfiguration"));
    // While the question is open, the list takes no other row.
    QVERIFY(!list()->isEnabled());
    // The editor now shows row 1, and the name stored for the first strategy is still the old one.
    QVERIFY(KelvaneTest::cancelDialog(m_page->messageDialog()));
    QVERIFY(list()->isEnabled());
    QCOMPARE(child<QLineEdit>("lineEditStrategyName")->text(), rowName(1));
    QVERIFY(settle());
    QCOMPARE(stored().front().get_strategy_name(), firstName);

    // Confirmed: the previous row is saved with its edits.
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Second edited"));
    // Created after the cancelled round, so the wait can only be met by the save that the
    // confirmation starts.
    QSignalSpy finished(m_page, &AlarmLinkageManage::requestFinished);
    QVERIFY(KelvaneTest::clickListRow(list(), 0));
    QVERIFY(m_page->messageDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(m_page->messageDialog()));
    QVERIFY(finished.wait(10000));
    QCOMPARE(rowName(1), QStringLiteral("Second edited"));
    const auto all = stored();
    QVERIFY(std::any_of(all.begin(), all.end(), [](const auto &s) { return s.get_strategy_name() == "Second edited"; }));
    QCOMPARE(child<QLineEdit>("lineEditStrategyName")->text(), rowName(0));
}

void tst_AlarmLinkageManage::untouchedRowAsksNothing()
{
    // A stored strategy whose hidden switches differ from what the editor
    // would give back is not changed by being shown.
    auto s = stored().front();
    // Without this the copy would carry the id of the strategy it was made from.
    s.id = telvar::kUnsetInt;
    s.strategy_name = "Hidden switches";
    s.enable_trigger_alarm = 2;
    s.enable_app_push_strategy = 2;
    storeDirectly(s);
    QVERIFY(openPage());
    // A strategy stored last is listed last. Showing it must not count as an edit; otherwise
    // moving on to another row would raise a question about changes the operator never made.
    QVERIFY(KelvaneTest::clickListRow(list(), list()->count() - 1));
    QVERIFY(settle());
    QVERIFY(!m_page->hasUnsavedChanges());
    QVERIFY(KelvaneTest::clickListRow(list(), 0));
    QVERIFY(!m_page->messageDialog()->isVisible());
    // And an edit keeps client alarm on.
    QVERIFY(KelvaneTest::clickListRow(list(), list()->count() - 1));
    QVERIFY(settle());
    // Asks the editor for what it would save: the switch stored as 2 has to come back as 2.
    QCOMPARE(m_page->actionEditor()->getLinkageEvent().get_enable_trigger_alarm(), 2);
}

// Two rows keep the list from arriving, by a refusal and by a lost answer, so that even mail
// strategy 1 cannot be offered. The third lets the list arrive and uses id 999, which is not in
// it.
void tst_AlarmLinkageManage::mailChoiceOutsideTheListIsKept_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("mailId");
    QTest::newRow("list refused") << int(SimFault::ErrorCode) << 1;
    QTest::newRow("list timed out") << int(SimFault::DropReply) << 1;
    QTest::newRow("not in the list") << int(SimFault::None) << 999;
}

void tst_AlarmLinkageManage::mailChoiceOutsideTheListIsKept()
{
    // A strategy whose mail strategy the page cannot offer (the list was
    // not read, or does not hold it) is shown untouched and saved with it.
    QFETCH(int, fault);
    QFETCH(int, mailId);
    auto s = stored().front();
    s.id = telvar::kUnsetInt;
    s.strategy_name = "Mail kept";
    s.enable_email_strategy = linkage::kOn;
    s.email_strategy_id = mailId;
    storeDirectly(s);
    delete m_page;
    if (fault == SimFault::ErrorCode)
        m_fixture->sim().injectFault({"TelvarGetMailStrategyRequestMessage", SimFault::ErrorCode, -12, 1});
    if (fault == SimFault::DropReply) {
        m_fixture->sim().injectFault({"TelvarGetMailStrategyRequestMessage", SimFault::DropReply, 0, 1});
        // A dropped reply ends only with the client's time-out, so it is shortened before the page
        // sends the request. Once the page is built it is set to 6000 ms, so that the later
        // requests are not held to the short limit.
        DAX_SetAsyncTimeoutMs(1500);
    }
    // The mail list is asked for as the page is built.
    m_page = new AlarmLinkageManage;
    DAX_SetAsyncTimeoutMs(6000);
    m_page->resize(1200, 700);
    QVERIFY(openPage());
    const int row = list()->count() - 1;
    QCOMPARE(rowName(row), QStringLiteral("Mail kept"));
    QVERIFY(KelvaneTest::clickListRow(list(), row));
    QVERIFY(settle());
    auto *box = child<QComboBox>("comboBoxMail");
    QCOMPARE(box->currentData().toInt(), mailId);
    // With a list to choose from the operator can replace the missing mail strategy. When the list
    // was not read, the box is locked on the stored choice, its single entry.
    QCOMPARE(box->isEnabled(), fault == SimFault::None);
    if (fault != SimFault::None)
        QCOMPARE(box->count(), 1);
    QCOMPARE(box->currentText(), AppLanguageTr::translate("TK_LinkageTargetUnavailable").arg(mailId));
    QVERIFY(!m_page->hasUnsavedChanges());
    QVERIFY(KelvaneTest::clickListRow(list(), 0));
    QVERIFY(!m_page->messageDialog()->isVisible());
    QVERIFY(settle());
    // Another strategy shows its own choice, not the one kept before.
    QCOMPARE(box->currentData().toInt(), stored().front().get_email_strategy_id());
    // The demo's first strategy may name the same mail id. With the list unread its entry would
    // then carry this very text rightly, so the check for a leftover is made only when the ids
    // differ.
    if (mailId != stored().front().get_email_strategy_id())
        QVERIFY(box->findText(AppLanguageTr::translate("TK_LinkageTargetUnavailable").arg(mailId)) < 0);
    // A mail strategy that is gone is not the server's to keep: its save is
    // refused, which the page's other tests cover.
    if (fault == SimFault::None) {
        // The strategy inserted by this row of data is still the last in the table. Removing it
        // keeps it out of the later cases, which share the table.
        const int kept = stored().back().get_id();
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).remove(kept);
        });
        return;
    }

    // Renamed and applied, it still names its mail strategy.
    QVERIFY(KelvaneTest::clickListRow(list(), row));
    QVERIFY(settle());
    child<QLineEdit>("lineEditStrategyName")->setText(QStringLiteral("Mail still kept"));
    QSignalSpy finished(m_page, &AlarmLinkageManage::requestFinished);
    auto *next = child<QPushButton>("pushButtonNextStep");
    child<QTabWidget>("tabWidget")->setCurrentIndex(2);
    next->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().second, 1);
    // it points into this copy and not into the simulator's table, so it remains valid inside the
    // lambda below that removes the record.
    const auto all = stored();
    const auto it = std::find_if(all.begin(), all.end(), [](const auto &x) { return x.get_strategy_name() == "Mail still kept"; });
    QVERIFY(it != all.end());
    QCOMPARE(it->get_enable_email_strategy(), int(linkage::kOn));
    QCOMPARE(it->get_email_strategy_id(), mailId);
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).remove(it->get_id());
    });
}

// Showing the page again would reload the list and lose rows not yet saved, so it asks first. Here
// confirming means to drop them and reload, while in the question on changing rows confirming
// saves. Cancelling leaves the new row in place and sends nothing.
void tst_AlarmLinkageManage::showingAgainAsksAboutUnsavedRows()
{
    QVERIFY(openPage());
    const int count = list()->count();
    child<QPushButton>("pushButtonAddStrategy")->click();
    m_page->hide();
    m_page->show();
    m_page->doAfterWidgetShow();
    QVERIFY(m_page->messageDialog()->isVisible());
    QVERIFY(KelvaneTest::cancelDialog(m_page->messageDialog()));
    QCOMPARE(list()->count(), count + 1);
    QCOMPARE(m_page->pendingRequests(), 0);
    // The cancelled question is not remembered: the next showing asks again, and this time it is
    // confirmed.
    m_page->doAfterWidgetShow();
    QSignalSpy loaded(m_page, &AlarmLinkageManage::strategiesLoaded);
    QVERIFY(KelvaneTest::confirmDialog(m_page->messageDialog()));
    QVERIFY(loaded.wait(10000));
    QCOMPARE(list()->count(), count);
}

void tst_AlarmLinkageManage::outOfReachActionsAreKept()
{
    // Stands for a strategy whose camera this client cannot see: no node or target has the uid
    // "ghost#1". Opening and collecting it must return the source and the action as they were,
    // since a save would otherwise delete them unnoticed.
    ST_MSGAlarmLinkageStrategy s = linkage::newStrategy(QStringLiteral("Ghost targets"));
    s.trigger_type = 2;
    s.alarm_type = 201;
    TelvarAlarmLinkageTriggerDevice ghostSource;
    ghostSource.channel_uid = "ghost#1";
    s.trigger_devices.push_back(ghostSource);
    TelvarAlarmLinkageAction ptz;
    ptz.channel_uid = "ghost#1";
    ptz.ptz_operate_type = 33;
    ptz.ptz_action_id = 4;
    s.ptz_actions.push_back(ptz);
    storeDirectly(s);
    QVERIFY(openPage());
    QVERIFY(KelvaneTest::clickListRow(list(), list()->count() - 1));
    QVERIFY(settle());
    QVERIFY(!m_page->messageDialog()->isVisible());
    QCOMPARE(child<QLineEdit>("lineEditStrategyName")->text(), QStringLiteral("Ghost targets"));
    // The source no node stands for is counted and kept.
    QCOMPARE(m_page->triggerEditor()->hiddenSourceCount(), 1);
    const auto trigger = m_page->triggerEditor()->getTriggerCondition();
    QCOMPARE(int(trigger.get_trigger_devices().size()), 1);
    QCOMPARE(trigger.get_trigger_devices().front().get_channel_uid(), std::string("ghost#1"));
    // The action is shown as unavailable, its preset kept and not to be changed.
    LinkageEventWidget *actions = m_page->actionEditor();
    // Index -1 means that no entry of the list fits, so the box shows its placeholder text with
    // the stored uid. It differs from index 0, the entry for a row without a target, which the row
    // must return to when the next strategy is shown.
    QCOMPARE(actions->ptzTargetBox(0)->currentIndex(), -1);
    QVERIFY(actions->ptzTargetBox(0)->placeholderText().contains(QStringLiteral("ghost#1")));
    QVERIFY(!actions->ptzPresetBox(0)->isEnabled());
    const auto collected = actions->getLinkageEvent();
    QCOMPARE(int(collected.get_ptz_actions().size()), 1);
    // Comparing the encoded form also covers fields this case does not read one by one, such as
    // the operate type 33.
    QCOMPARE(collected.get_ptz_actions().front().toCbor(), ptz.toCbor());
    QVERIFY(!m_page->hasUnsavedChanges());

    // Another strategy after it: the row goes back to its placeholder.
    QVERIFY(KelvaneTest::clickListRow(list(), 1));
    QVERIFY(settle());
    QCOMPARE(actions->ptzTargetBox(0)->currentIndex(), 0);
}

void tst_AlarmLinkageManage::offlineTargetKeepsItsStoredPorts()
{
    // "Crane Row" is an offline camera.
    ST_MSGAlarmLinkageStrategy s = linkage::newStrategy(QStringLiteral("Offline output"));
    s.trigger_type = 1;
    s.timer_trigger_time = "06-00";
    s.timer_weekday = 127;
    TelvarAlarmLinkageAction io;
    io.channel_uid = deviceUidOf("Crane Row");
    io.io_port = 1;
    io.io_interval_time = 7;
    s.io_actions.push_back(io);
    storeDirectly(s);
    QVERIFY(openPage());
    QVERIFY(KelvaneTest::clickListRow(list(), list()->count() - 1));
    QVERIFY(settle());
    LinkageEventWidget *actions = m_page->actionEditor();
    QVERIFY(!actions->ioPortBox(0)->isEnabled());
    // The stored mask 1 has only its lowest bit set, which is output 1. The boxes are locked for
    // the offline device, yet getLinkageEvent() must still return what they hold: mask 1 and 7
    // seconds.
    QCOMPARE(actions->ioPortBox(0)->checkedData(), QVariantList{1});
    QVERIFY(!actions->ioIntervalEdit(0)->isEnabled());
    const auto collected = actions->getLinkageEvent();
    QCOMPARE(int(collected.get_io_actions().size()), 1);
    QCOMPARE(collected.get_io_actions().front().get_io_port(), 1);
    QCOMPARE(collected.get_io_actions().front().get_io_interval_time(), 7);
    // Timer strategies offer no alarm source.
    QCOMPARE(m_page->triggerEditor()->getTriggerCondition().get_timer_weekday(), 127);
}

void tst_AlarmLinkageManage::deviceChangesReloadTheLists()
{
    QVERIFY(openPage());
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    LinkageEventWidget *actions = m_page->actionEditor();
    const QString stage = QString::fromStdString(channelOf("Main Hall Stage"));
    // Looks the camera up by uid in the editor's current targets at each call, so a reloaded list
    // is seen. An empty name means that the uid is not among them.
    const auto nameOf = [&](const QString &uid) {
        const int i = LinkageTargets::indexOf(actions->ptzTargets(), uid);
        return i < 0 ? QString() : actions->ptzTargets().at(i).name;
    };
    QCOMPARE(nameOf(stage), QStringLiteral("Main Hall Stage"));
    TelvarChannel *channel = SessionDevices::getChannelByUid(stage);
    QVERIFY(channel);
    // A copy, so that the name can be changed without touching the cached device before
    // updateDeviceOfCurUser() gets it.
    TelvarDevice device = *SessionDevices::getDevicesById(channel->get_device_id());
    // Hidden: the change is taken at the next show.
    m_page->hide();
    device.set_device_name("Stage dome");
    QVERIFY(SessionDevices::updateDeviceOfCurUser(device));
    QCOMPARE(nameOf(stage), QStringLiteral("Main Hall Stage"));
    m_page->show();
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(stage), QStringLiteral("Stage dome"), 5000);
    // Shown: two seconds after the change.
    device.set_device_name("Main Hall Stage");
    // Checks the delayed reload on a visible page and also puts the old name back, which the case
    // on PTZ targets expects to find in its list.
    QVERIFY(SessionDevices::updateDeviceOfCurUser(device));
    QTRY_COMPARE_WITH_TIMEOUT(nameOf(stage), QStringLiteral("Main Hall Stage"), 5000);
}

// Covers alarm hosts, whose contacts and output modules are not devices of their own: a strategy
// names the host and, in the sub channel uid, the child. Goes from the stored demo strategy
// through an added source and output to a save, a reopening, and the restoring of the record.
void tst_AlarmLinkageManage::childDeviceSourcesAndOutputs()
{
    QVERIFY(openStored("Reading room door"));
    QVERIFY(!m_page->messageDialog()->isVisible());
    const std::string library = deviceUidOf("Library Alarm Host");
    const std::string warehouse = deviceUidOf("Warehouse Alarm Host");

    // The hosts head the children a door contact's alarm names.
    auto *tree = child<ZNTreeViewSimplify>("treeView");
    QVector<NODE> nodes;
    tree->getAllItemData(nodes);
    // Returns a pointer into nodes, or null. It stays valid because nodes is not filled again; the
    // loop further down works on copies.
    const auto named = [&](const char *name) -> const NODE * {
        for (const NODE &n : nodes) {
            if (n.name == QLatin1String(name))
                return &n;
        }
        return nullptr;
    };
    const NODE *door = named("Reading Room Door");
    const NODE *host = named("Library Alarm Host");
    QVERIFY(door && host);
    QVERIFY(door->checked);
    QCOMPARE(door->uid, linkage::childNodeUid(host->uid, 1));
    QVERIFY(door->toolTip.endsWith(QStringLiteral(":A10000001")));
    QVERIFY(named("Loading Door"));
    // Infrared detectors raise no door contact's alarm.
    QVERIFY(!named("Stacks PIR"));
    QCOMPARE(m_page->triggerEditor()->hiddenSourceCount(), 0);
    auto trigger = m_page->triggerEditor()->getTriggerCondition();
    QCOMPARE(int(trigger.get_trigger_devices().size()), 1);
    // A trigger source names its host by the device uid, with the child beside it. The IO actions
    // below name the host by its channel uid, so dockChannel comes from channelOf() while this
    // comes from deviceUidOf().
    QCOMPARE(trigger.get_trigger_devices().front().get_channel_uid(), library);
    QCOMPARE(trigger.get_trigger_devices().front().get_sub_channel_uid(), std::string("A10000001"));

    // The IO row drives the hall's output module: its four outputs, 1 and 2 ticked.
    LinkageEventWidget *actions = m_page->actionEditor();
    QCOMPARE(actions->ioTargetBox(0)->currentText().trimmed(), QStringLiteral("Hall Output Module"));
    QCOMPARE(actions->ioPortBox(0)->count(), 4);
    QVERIFY(actions->ioPortBox(0)->isEnabled());
    QCOMPARE(actions->ioPortBox(0)->checkedData(), (QVariantList{1, 2}));
    QCOMPARE(actions->ioIntervalEdit(0)->text(), QStringLiteral("60"));
    QVERIFY(!m_page->hasUnsavedChanges());

    // The warehouse's loading door too, the dock's output module on a second row.
    for (NODE n : nodes) {
        if (n.name == QLatin1String("Loading Door")) {
            n.checked = true;
            tree->updateNode({n});
        }
    }
    child<QPushButton>("pushButtonAddIO")->click();
    QCOMPARE(actions->ioRowCount(), 2);
    const QString dockChannel = QString::fromStdString(channelOf("Warehouse Alarm Host"));
    // The host's channel alone does not single out one output module, since several children can
    // stand behind it. The child's uid is passed as well to get the dock's module and its two
    // outputs.
    const int dock = LinkageTargets::indexOf(actions->ioTargets(), dockChannel, QStringLiteral("W10000014"));
    QVERIFY(dock >= 0);
    QCOMPARE(actions->ioTargets().at(dock).ports, 2);
    actions->chooseTarget(false, 1, dockChannel, QStringLiteral("W10000014"));
    QCOMPARE(actions->ioPortBox(1)->count(), 2);
    actions->ioPortBox(1)->setItemChecked(1, true);
    QVERIFY(m_page->hasUnsavedChanges());

    child<QTabWidget>("tabWidget")->setCurrentIndex(2);
    QSignalSpy finished(m_page, &AlarmLinkageManage::requestFinished);
    child<QPushButton>("pushButtonNextStep")->click();
    QVERIFY(finished.wait(10000));
    QCOMPARE(tip().second, 1);
    const auto all = stored();
    const auto it = std::find_if(all.begin(), all.end(), [](const auto &x) { return x.get_strategy_name() == "Reading room door"; });
    QVERIFY(it != all.end());
    QCOMPARE(int(it->get_trigger_devices().size()), 2);
    QCOMPARE(it->get_trigger_devices()[1].get_channel_uid(), warehouse);
    QCOMPARE(it->get_trigger_devices()[1].get_sub_channel_uid(), std::string("W10000001"));
    QCOMPARE(int(it->get_io_actions().size()), 2);
    QCOMPARE(it->get_io_actions()[1].get_channel_uid(), dockChannel.toStdString());
    QCOMPARE(it->get_io_actions()[1].get_sub_channel_uid(), std::string("W10000014"));
    // Item 1 was ticked, which is output 2, stored as 1 << 1 = 2. It is a mask here as well, not
    // the output's number.
    QCOMPARE(it->get_io_actions()[1].get_io_port(), 2);
    QCOMPARE(it->get_io_actions()[1].get_io_interval_time(), 3); // the proposal

    // Reopened: what the simulator holds, shown as saved.
    delete m_page;
    m_page = new AlarmLinkageManage;
    QVERIFY(openStored("Reading room door"));
    QCOMPARE(m_page->triggerEditor()->getTriggerCondition().get_trigger_devices().size(), size_t(2));
    QCOMPARE(m_page->actionEditor()->ioPortBox(1)->checkedData(), QVariantList{2});
    QVERIFY(!m_page->hasUnsavedChanges());

    // Put the demo's strategy back for the other cases.
    ST_MSGAlarmLinkageStrategy back = *it;
    back.trigger_devices.resize(1);
    back.io_actions.resize(1);
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).update(back);
    });
}

void tst_AlarmLinkageManage::sourcesRaiseTheirAlarm()
{
    // Whatever alarm the operator picks, the tree offers only the devices
    // (and a recorder's channels) of kinds that raise it.
    QVERIFY(openPage());
    // Works on a new strategy that is never saved, so going through the alarms changes nothing in
    // the table.
    child<QPushButton>("pushButtonAddStrategy")->click();
    QVERIFY(settle());
    auto *type = child<QComboBox>("comboBoxTriggerType");
    type->setCurrentIndex(type->findData(linkage::kAlarmTrigger));
    auto *events = child<QComboBox>("comboBoxTriggerEvent");
    auto *tree = child<ZNTreeViewSimplify>("treeView");
    int narrowed = 0;
    int offeredSomewhere = 0;
    for (int i = 0; i < events->count(); ++i) {
        const TelvarAlarmType alarm = events->itemData(i).value<TelvarAlarmType>();
        const int code = alarm.get_alarm_type_code();
        if (linkage::childDeviceTypeOf(code) != -1)
            continue; // the hosts' children, which the child test covers
        events->setCurrentIndex(i);
        QVector<NODE> nodes;
        tree->getAllItemData(nodes);
        int devices = 0;
        for (const NODE &n : nodes) {
            // In a node's uid the parts are separated by '#' and the second is the device id:
            // "x#12" stands for device 12 and "x#12#3" for something below it. A uid with a single
            // part names no device and is skipped.
            const QStringList parts = n.uid.split(QLatin1Char('#'));
            if (parts.size() < 2)
                continue;
            const TelvarDevice *device = SessionDevices::getDevicesById(parts.at(1).toInt());
            QVERIFY2(device, qPrintable(n.uid));
            ++devices;
            int kind = device->get_device_type_id();
            // The device's own kind is tried first. Only when it does not raise the alarm, and the
            // device is one that carries channels of different kinds, is the channel's kind judged
            // in its place.
            if (!DeviceTypeTable::raises(kind, code) && DeviceTypeTable::has(kind, DeviceCap::ChannelKinds)) {
                // A recorder stands for its channels: a channel's node, or the
                // recorder's one node for its only channel, names a camera's kind;
                // the recorder heading several has their nodes below it.
                const auto *channel = n.type == NodeTypeCamera || parts.size() == 3
                        ? static_cast<const TelvarChannel *>(n.object)
                        : nullptr;
                if (channel) {
                    kind = channel->get_channel_type_id();
                } else {
                    // The '#' is added before comparing, so that "x#1" does not take the nodes of
                    // "x#12" for its own. A recorder that heads channels is not judged further, as
                    // its channels' nodes go through this loop themselves; one without any has no
                    // reason to be offered.
                    const bool heads = std::any_of(nodes.begin(), nodes.end(), [&](const NODE &c) {
                        return c.uid.startsWith(n.uid + QLatin1Char('#'));
                    });
                    QVERIFY2(heads, qPrintable(QStringLiteral("%1 offered without channels for alarm %2").arg(n.name).arg(code)));
                    continue;
                }
            }
            QVERIFY2(DeviceTypeTable::raises(kind, code),
                     qPrintable(QStringLiteral("%1 offered for alarm %2").arg(n.name).arg(code)));
        }
        offeredSomewhere += devices > 0 ? 1 : 0;
        // Counts nodes, so a recorder with several channels counts more than once. It is enough
        // that some alarm offers fewer nodes than the client has devices.
        narrowed += devices < int(SessionDevices::getCurUserDevices().size()) ? 1 : 0;
    }
    // These two keep the case from passing for nothing: an empty tree would meet each check in the
    // loop, and so might a tree that was never narrowed.
    QVERIFY(offeredSomewhere > 0);
    QVERIFY(narrowed > 0);
}

// Goes to the second step by setting the tab directly instead of clicking "next". Stops at the
// first step that fails and returns false, so callers wrap it in QVERIFY. The new strategy exists
// only on the page and goes with it.
bool tst_AlarmLinkageManage::openNewStrategysActions()
{
    if (!openPage())
        return false;
    child<QPushButton>("pushButtonAddStrategy")->click();
    if (!settle())
        return false;
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    return true;
}

// The output list reads as the device tree: every organisation shown is
// followed by what is below it (its devices, then its own organisations,
// indented one step more) before the next one of its level.
void tst_AlarmLinkageManage::ioTargetsReadAsATree()
{
    QVERIFY(openNewStrategysActions());
    LinkageEventWidget *actions = m_page->actionEditor();
    QComboBox *box = actions->ioTargetBox(0);
    QVERIFY(box);
    const QVector<LinkageTarget> &targets = actions->ioTargets();
    QStringList shownOrgas;
    // Starts at 1, since entry 0 is the placeholder of a row without a target. Each entry's data
    // is an index into ioTargets(), and its text is indented, hence the trimming before the
    // comparison.
    for (int i = 1; i < box->count(); ++i) {
        const LinkageTarget t = targets.value(box->itemData(i).toInt());
        // The entry for the alarm's own source stands for no fixed device and belongs to no
        // organisation, so it has no place in the tree.
        if (t.uid == linkage::oneself())
            continue;
        QCOMPARE(box->itemText(i).trimmed(), t.name);
        if (t.type == NodeTypeOrganisation)
            shownOrgas << t.orga;
        else // a device stands under the organisation shown last
            QVERIFY2(!shownOrgas.isEmpty() && shownOrgas.last() == t.orga, qPrintable(t.name));
    }
    // The demo's districts hold sites of their own, so the order shows the
    // nesting: an organisation below the top one that holds another.
    const auto holdsAnother = [&](const QString &code) {
        // An organisation's code begins with the code of the one above it: "01" holds "0102",
        // which is longer and starts with it. The length is compared so that an organisation does
        // not count as holding itself.
        return std::any_of(shownOrgas.begin(), shownOrgas.end(),
                           [&](const QString &o) { return o.size() > code.size() && o.startsWith(code); });
    };
    QVERIFY(std::count_if(shownOrgas.begin() + 1, shownOrgas.end(), holdsAnother) >= 2);
    // Since a parent's code is the beginning of its children's, sorting by text gives the order of
    // a tree: 01, 0101, 0102, 02. If the list showed 02 before 0102, it would differ from the
    // sorted copy.
    QStringList sorted = shownOrgas;
    sorted.sort();
    QCOMPARE(shownOrgas, sorted);
}

// A stored strategy's outputs: a click on the box opens the list without
// ticking anything; an output ticked in it is an edit, and Escape closes
// the list with the stored outputs again and nothing left to save.
void tst_AlarmLinkageManage::outputListOpensAndEscapesUnchanged()
{
    QVERIFY(openStored("Reading room door"));
    child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    ZNCheckboxComboBox *outputs = m_page->actionEditor()->ioPortBox(0);
    QTRY_COMPARE(outputs->count(), 4);
    QTRY_VERIFY(outputs->isVisible());
    QCOMPARE(outputs->shownText(), QStringLiteral("1,2"));
    QVERIFY(!m_page->hasUnsavedChanges());

    QTest::mouseClick(outputs, Qt::LeftButton);
    QAbstractItemView *view = outputs->view();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(outputs->shownText(), QStringLiteral("1,2"));
    // Row 3 is output 4, so the text goes from "1,2" to "1,2,4". The click goes to the viewport,
    // because visualRect() gives positions in the viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(outputs->model()->index(3, 0)).center());
    QCOMPARE(outputs->shownText(), QStringLiteral("1,2,4"));
    QVERIFY(m_page->hasUnsavedChanges());
    // Sent to the open list and not to the box. Closing it this way must undo the tick made since
    // it was opened, so the unsaved state goes as well.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(outputs->shownText(), QStringLiteral("1,2"));
    QVERIFY(!m_page->hasUnsavedChanges());
}

// The PTZ rows offer the alarm's own source and the cameras that have
// presets to turn to (the demo's two domes), each camera asked as the page
// opens; a row added later offers the same.
void tst_AlarmLinkageManage::ptzTargetsAreTheCamerasWithPresets()
{
    QVERIFY(openNewStrategysActions());
    LinkageEventWidget *actions = m_page->actionEditor();
    // The cameras are asked one by one whether they have presets, and until the answers are in the
    // list may still offer cameras without any. Hence the longer limit before anything is read.
    QTRY_VERIFY_WITH_TIMEOUT(actions->ptzTargetsProbed(), 15000);
    // An entry counts as offered when its row is not hidden in the view and is enabled in the
    // model; looking at the box's count alone would include headings and cameras that were ruled
    // out. If the view or the model is not of the expected class, the result is empty and the
    // comparison fails.
    const auto offered = [](QComboBox *box) {
        QStringList names;
        auto *view = qobject_cast<QListView *>(box->view());
        auto *model = qobject_cast<QStandardItemModel *>(box->model());
        for (int i = 0; view && model && i < box->count(); ++i) {
            if (!view->isRowHidden(i) && model->item(i)->isEnabled())
                names << box->itemText(i).trimmed();
        }
        return names;
    };
    const QStringList domes{AppLanguageTr::translate("TK_AlarmSourceDeivce"), QStringLiteral("Main Hall Stage"),
                            QStringLiteral("Car Park Thermal Dome")};
    QStringList first = offered(actions->ptzTargetBox(0));
    first.sort();
    QStringList expected = domes;
    expected.sort();
    QCOMPARE(first, expected);
    // Beside them only greyed headings stay, each heading an offered dome
    // (an organisation above it, its recorder): one without is not left.
    QComboBox *box = actions->ptzTargetBox(0);
    auto *view = qobject_cast<QListView *>(box->view());
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    const QVector<LinkageTarget> &targets = actions->ptzTargets();
    const auto targetAt = [&](int row) { return targets.value(box->itemData(row).toInt()); };
    QStringList headings;
    for (int i = 1; i < box->count(); ++i) {
        if (view->isRowHidden(i) || model->item(i)->isEnabled())
            continue;
        const LinkageTarget head = targetAt(i);
        headings << head.name;
        bool headsADome = false;
        for (int j = 1; j < box->count() && !headsADome; ++j) {
            const LinkageTarget t = targetAt(j);
            // A heading is itself disabled, so it cannot vouch for itself. An organisation heads a
            // dome whose organisation code starts with its own, any other heading one with the
            // same device id, and the alarm's own source does not count.
            headsADome = !view->isRowHidden(j) && model->item(j)->isEnabled() && t.uid != linkage::oneself()
                         && (head.type == NodeTypeOrganisation ? t.orga.startsWith(head.orga) : t.deviceId == head.deviceId);
        }
        QVERIFY2(headsADome, qPrintable(head.name));
    }
    // The domes are in the main hall and the logistics office: the harbour
    // has none.
    QVERIFY2(headings.contains(QStringLiteral("Main Hall")) && headings.contains(QStringLiteral("Logistics Office")),
             qPrintable(headings.join(QLatin1Char(','))));
    QVERIFY2(!headings.contains(QStringLiteral("Harbour District")), qPrintable(headings.join(QLatin1Char(','))));
    child<QPushButton>("pushButtonAddPtz")->click();
    QCOMPARE(actions->ptzRowCount(), 2);
    QStringList second = offered(actions->ptzTargetBox(1));
    second.sort();
    QCOMPARE(second, expected);
    // A dome chosen offers its presets.
    actions->chooseTarget(true, 1, QString::fromStdString(channelOf("Car Park Thermal Dome")));
    QTRY_COMPARE(actions->ptzPresetBox(1)->count(), 16);
    // A change of language renames the alarm source in every list.
    const QString was = AppLanguageTr::language();
    // The lists are read in the other language first and judged only after the language is set
    // back: a failed check returns from the case at once and would leave the remaining ones in
    // Chinese. The event is sent straight to the editor, which handles it before sendEvent()
    // returns.
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(actions, &change);
    const QString source = AppLanguageTr::translate("TK_AlarmSourceDeivce");
    const QStringList chinese = offered(actions->ptzTargetBox(1));
    const QStringList io = offered(actions->ioTargetBox(0));
    AppLanguageTr::setLanguage(was);
    QCoreApplication::sendEvent(actions, &change);
    // If both languages had the same text, finding it in the lists would prove nothing about the
    // renaming.
    QVERIFY(source != AppLanguageTr::translate("TK_AlarmSourceDeivce"));
    QVERIFY2(chinese.contains(source), qPrintable(chinese.join(QLatin1Char(','))));
    QVERIFY2(io.contains(source), qPrintable(io.join(QLatin1Char(','))));
    QVERIFY(offered(actions->ptzTargetBox(0)).contains(AppLanguageTr::translate("TK_AlarmSourceDeivce")));
}

void tst_AlarmLinkageManage::failedChildReadKeepsTheStoredChildren()
{
    // No host answers its child read.
    SimFault fault;
    // No count is set here, unlike in the other cases, as the reads of several hosts have to fail;
    // cleanup() takes the fault away again.
    fault.op = "TelvarGetFSIotDeviceRequestMessage";
    fault.kind = SimFault::ErrorCode;
    fault.value = -8;
    m_fixture->sim().injectFault(fault);
    // A page made now: the action editor reads the children as it is made.
    delete m_page;
    m_page = new AlarmLinkageManage;
    QVERIFY(openStored("Reading room door"));
    // The hosts are not offered; the stored source is counted and kept.
    QVector<NODE> nodes;
    child<ZNTreeViewSimplify>("treeView")->getAllItemData(nodes);
    QVERIFY(std::none_of(nodes.begin(), nodes.end(), [](const NODE &n) { return n.name == QLatin1String("Library Alarm Host"); }));
    QCOMPARE(m_page->triggerEditor()->hiddenSourceCount(), 1);
    const auto trigger = m_page->triggerEditor()->getTriggerCondition();
    QCOMPARE(int(trigger.get_trigger_devices().size()), 1);
    QCOMPARE(trigger.get_trigger_devices().front().get_sub_channel_uid(), std::string("A10000001"));
    // The output module's action stays as stored, not to be changed.
    LinkageEventWidget *actions = m_page->actionEditor();
    QCOMPARE(actions->ioTargetBox(0)->currentIndex(), -1);
    QVERIFY(!actions->ioPortBox(0)->isEnabled());
    const auto collected = actions->getLinkageEvent();
    QCOMPARE(int(collected.get_io_actions().size()), 1);
    QCOMPARE(collected.get_io_actions().front().get_sub_channel_uid(), std::string("A10000014"));
    // The mask for outputs 1 and 2, 1 + 2 = 3, as in the case where the module can be read. It has
    // to come through although the box has no target to show.
    QCOMPARE(collected.get_io_actions().front().get_io_port(), 3);
    QVERIFY(!m_page->hasUnsavedChanges());
}

void tst_AlarmLinkageManage::blockingReadsForWorkers()
{
    const std::string stage = channelOf("Main Hall Stage");
    const TelvarDevice *panel = SessionDevices::getDevicesByUid(deviceUidOf("Warehouse Alarm Panel"));
    QVERIFY(panel);
    // Copied on the GUI thread, as is the stage dome's uid, so the worker does not have to look
    // into the session's device cache.
    const TelvarDevice device = *panel;
    bool mailRead = false;
    bool abilityRead = false;
    bool presetsRead = false;
    bool baseRead = false;
    TelvarGetMailStrategyResponseMessage mails;
    TelvarPTZAbilityResponseMessage ability;
    TelvarGetPTZPresetResponseMessage presets;
    TelvarGetDeviceBaseParamResponseMessage base;
    // Off the GUI thread, as the workers that use them.
    std::thread worker([&] {
        mailRead = DAXClientMailStrategyManager::instance()->getEmailStrategy(mails);
        TelvarPTZAbilityRequestMessage askAbility;
        askAbility.setChannelUID(stage);
        abilityRead = DAXClientDeviceParamManager::instance()->getPTZAbility(askAbility, ability);
        TelvarGetPTZPresetRequestMessage askPresets;
        askPresets.setChannelUID(stage);
        presetsRead = DAXClientDeviceParamManager::instance()->getPTZPreset(askPresets, presets);
        TelvarGetDeviceBaseParamRequestMessage askBase;
        askBase.setDeviceUID(device.get_device_uid());
        askBase.setCMUID(std::to_string(device.get_cmu_id()));
        askBase.device_id = device.get_id();
        baseRead = DAXClientDeviceParamManager::instance()->getBaseParam(askBase, base);
    });
    // Blocks the GUI thread, whose event loop stands still until the reads are done. The blocking
    // calls must therefore finish without it, or this line would never return.
    worker.join();
    QVERIFY(mailRead);
    QCOMPARE(int(mails.get_strategies().size()), 2);
    QCOMPARE(mails.get_strategies().front().get_strategy().get_strategy_name(), std::string("Duty desk"));
    QVERIFY(abilityRead);
    QCOMPARE(ability.get_ability().get_preset_max(), 8);
    QVERIFY(presetsRead);
    QCOMPARE(presets.get_presets().front().get_preset_name(), std::string("Stage"));
    QVERIFY(baseRead);
    QCOMPARE(base.get_alarm_out_num(), 8);
}

// Checks who owns a read: the context passed to read() does. When it is destroyed, its callback
// must not run, while the reader itself stays usable for another read.
void tst_AlarmLinkageManage::hostChildrenOutliveTheirContext()
{
    LinkageHostChildren children;
    bool done = false;
    {
        // Destroyed at the end of this block, right after the reads are started. done is declared
        // outside, so a callback that did come late would show up in it.
        QObject context;
        children.read(&context, [&] { done = true; });
        QVERIFY(children.isReading());
    }
    // The context took the reads along, nothing is left to free twice.
    bool again = false;
    QObject context;
    children.read(&context, [&] { again = true; });
    QTRY_VERIFY(again);
    // The first reads were answered before these: their answers went nowhere.
    QVERIFY(!done);
    QVERIFY(children.isKnown());
    const TelvarDevice *host = SessionDevices::getDevicesByUid(deviceUidOf("Library Alarm Host"));
    QVERIFY(host);
    QVERIFY(children.childrenOf(host->get_id()));
}

// With Qt Widgets in use this creates a QApplication, which the page needs, and then runs the
// slots in the order of their declaration. The .moc file is included because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(tst_AlarmLinkageManage)
#include "tst_alarmlinkagemanage.moc"
