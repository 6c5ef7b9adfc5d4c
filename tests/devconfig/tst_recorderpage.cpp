// The recorder page (kind 1) against the real simulator, as the
// device-configuration page hosts it: the tabs it offers, the DDNS chain
// with the request tracker, the save question, the test, and the record
// policy and disk views with their refusals.

#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/widgets/scheduletime.h"
#include "common/nvrscheduletime.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/devconfigpages.h"
#include "devconfig/devconfigwidget.h"
#include "devconfig/formdevconfigwidget.h"
#include "devconfig/recorder/ddnswidget.h"
#include "devconfig/recorder/formnvranddvrconfigsetwidget.h"
#include "devconfig/recorder/newnvrrecordconfigwidget.h"
#include "devconfig/recorder/newnvrstorageconfigwidget.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "devconfig/tabs/ddnstabhost.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/recorderparammessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "sim/handlers/user.h"
#include "sim/store/simtable.h"
#include "tests/support/listclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtTest/QtTest>

// Drives a DevConfigWidget against a simulator started for the test, checking both what the
// operator sees and what the simulator has stored. A test opens a recorder by its tree name,
// clicks tabs, rows and buttons, waits on the page's signals, then looks at the messages, the
// operation log or the stored policies. The tests share no page or simulator, as init() builds
// both and cleanup() destroys them. Order matters within a test: host() is used after open(), a
// spy is created before the action whose signal it waits for, and takeMessages() consumes what it
// returns.
class tst_RecorderPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these four by name. init() and cleanup() also run around each data row, so
    // both rows of saveQuestion() start from a new simulator.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void opensOnMaintenanceThenLoadsDdns();
    void baseModelShowsMaintenanceOnly();
    void staleAnswerLeavesTheTracker();
    void droppedAnswerShowsTheTimeout();
    void unsupportedDisablesTheTabThatAsked();
    // Qt Test pairs a slot ending in _data with the test of the same name and runs that test once
    // per row.
    void saveQuestion_data();
    void saveQuestion();
    void refusedSaveKeepsAsking();
    void testCodes_data();
    void testCodes();
    void recordPolicySavesTheChosenChannel();
    void failedPolicyLoadSendsNothing();
    void tooManyRangesAreRefusedHere();
    void disksShowFirstNormalAndPage();
    void expirationRoundTrip();
    void formatConfirmedAndCancelled();
    void channelTabHostUsesTheDdnsForm();

private:
    bool open(const QString &name);
    FormNvrAndDvrConfigSetWidget *host() const;
    bool clickTab(int index);
    bool showTab(int index);
    // The page's own Apply button, clicked; false when it is not offered.
    bool clickApply();
    NODE nodeNamed(const QString &name) const;
    // The default count of one matters. failedPolicyLoadSendsNothing() lets the page's read fail,
    // then sends the same kind of request through storedPolicies(), which has to get through.
    void inject(const QByteArray &op, SimFault::Kind kind, int value, int count = 1);
    // Each pair is a box's text and its "kind" property. In the checks below, success texts come
    // with 1, refusals and failures with 2.
    QList<QPair<QString, int>> takeMessages();
    int admin();
    // Entries of that kind in the server's operation log.
    int logCount(int type);
    std::vector<ST_MSGRecordPolicy> storedPolicies(const char *recorder);

    // Has to outlive m_page, whose requests go to this simulator.
    std::unique_ptr<SimFixture> m_fixture;
    // Owned here without a parent: created in init(), deleted and set to null in cleanup().
    DevConfigWidget *m_page = nullptr;
    // Login used for requests the test sends itself, past the page. Zero means not logged in yet;
    // admin() fills it on first use.
    int m_handle = 0;
    // Read once after sign-in and passed to setCMUID() in the test's own requests.
    std::string m_loginServer;
};

void tst_RecorderPage::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The callback drops the descriptors it is given, because init() creates the DevConfigWidget
    // directly.
    registerDevconfigPages([](PageDescriptor) {});
}

void tst_RecorderPage::init()
{
    // The steps build on one another: the simulator must run before the sign-in, and the session
    // must exist before its server UID is read and the page is built.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
    m_loginServer = ClientSession::getLoginServerUid();
    m_page = new DevConfigWidget;
    m_page->area()->channelHost()->setPreviewsShown(false);
    // The helpers click at the positions where tabs and rows are drawn, so the window needs a real
    // size and must be exposed before a test begins.
    m_page->resize(1400, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    // nodeNamed() searches the tree as it stands and does not wait, so the first load has to be
    // over here.
    QVERIFY(KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000));
}

void tst_RecorderPage::cleanup()
{
    if (m_page) {
        for (auto *dialog : m_page->findChildren<ZNMessageDialog *>())
            dialog->close();
        // The page goes before the fixture, so no widget is left working with a simulator that is
        // gone.
        delete m_page;
        m_page = nullptr;
    }
    // The handle came from the fixture being destroyed. Zero makes admin() log in again with the
    // next one.
    m_handle = 0;
    m_fixture.reset();
}

void tst_RecorderPage::cleanupTestCase()
{
}

NODE tst_RecorderPage::nodeNamed(const QString &name) const
{
    // Searches the whole tree from its first row for an exact display name and stops at the first
    // hit. An unknown name gives a default NODE, which is why open() and storedPolicies() look at
    // its object first.
    QStandardItemModel *model = m_page->tree()->treeView()->itemModel();
    const QModelIndexList found =
            model->match(model->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? NODE() : found.first().data(ZNTreeView::NodeRole).value<NODE>();
}

bool tst_RecorderPage::open(const QString &name)
{
    // Calls the tree's double-click slot with no tab name. True means that loading ended within 15
    // s and the recorder host is showing; it does not promise that a tab's data has arrived, which
    // is what showTab() waits for.
    const NODE node = nodeNamed(name);
    if (!node.object)
        return false;
    m_page->treeItemDoubleClickedSlot(node, QString());
    return KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000) && host() && host()->isVisible();
}

FormNvrAndDvrConfigSetWidget *tst_RecorderPage::host() const
{
    // The cast gives null if the host for kind 1 is of another class. open() checks for that, and
    // the other callers rely on open() having succeeded.
    return qobject_cast<FormNvrAndDvrConfigSetWidget *>(m_page->area()->kindHost(1));
}

// Clicks the tab where the tab bar draws it; false when it is not offered
// (disabled or not drawn) or did not become current.
bool tst_RecorderPage::clickTab(int index)
{
    QTabBar *bar = host()->tabWidget()->tabBar();
    // A tab styled to zero width still counts as a tab, so its empty rectangle is what shows that
    // it is not drawn.
    const QRect rect = bar->tabRect(index);
    if (!bar->isVisible() || !bar->isTabEnabled(index) || rect.isEmpty())
        return false;
    // The click is delivered before mouseClick() returns, so the current index can be read
    // straight after it.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
    return host()->tabWidget()->currentIndex() == index;
}

// Makes the tab current and waits for what it loads.
bool tst_RecorderPage::showTab(int index)
{
    // The spy exists before the click, so the answer cannot be missed. False covers three cases:
    // the tab could not be clicked, no signal came in 10 s, or the signal reported a failed load.
    // Tests that expect a failure therefore use clickTab() with a spy of their own.
    if (index == 0) {
        QSignalSpy loaded(host(), &FormNvrAndDvrConfigSetWidget::ddnsLoaded);
        return clickTab(index) && loaded.wait(10000) && loaded.last().first().toBool();
    }
    // The record tab reports through its own view's signal, not through the host's.
    if (index == 1) {
        QSignalSpy loaded(host()->recordView(), &NewNvrRecordConfigWidget::loaded);
        return clickTab(index) && loaded.wait(10000) && loaded.last().first().toBool();
    }
    // Nothing is awaited for the maintenance tab; being current is enough.
    return clickTab(index);
}

bool tst_RecorderPage::clickApply()
{
    // Looked up on the whole page, since one button serves several views: the tests use it to save
    // the DDNS form, a record policy and a disk setting, depending on what is showing.
    auto *apply = m_page->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    if (!apply || !apply->isVisible() || !apply->isEnabled())
        return false;
    QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
    return true;
}

int tst_RecorderPage::logCount(int type)
{
    // The lambda adds to this local by reference, so the count relies on runTables() having run it
    // before returning. Callers compare a count taken before an action with one taken after, so
    // entries already in the log do no harm.
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &e) {
            n += e.get_log_type() == type ? 1 : 0;
        });
    });
    return n;
}

void tst_RecorderPage::inject(const QByteArray &op, SimFault::Kind kind, int value, int count)
{
    // The operation is the name of the request message to disturb. The value depends on the kind:
    // milliseconds for Delay, the code to answer with for ErrorCode, and 0 for DropReply, which
    // needs none.
    SimFault fault;
    fault.op = op;
    fault.kind = kind;
    fault.value = value;
    fault.count = count;
    m_fixture->sim().injectFault(fault);
}

QList<QPair<QString, int>> tst_RecorderPage::takeMessages()
{
    QList<QPair<QString, int>> shown;
    // Boxes are deleted at once, not later, so the next call returns just the messages shown since
    // this one. The loop runs over the list findChildren() returned, which the deletions do not
    // change.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        shown << qMakePair(box->text(), box->property("kind").toInt());
        delete box;
    }
    return shown;
}

int tst_RecorderPage::admin()
{
    // A login that gave zero or less is not kept as valid; the next call tries again.
    if (m_handle <= 0)
        m_handle = m_fixture->login(QStringLiteral("admin"));
    return m_handle;
}

std::vector<ST_MSGRecordPolicy> tst_RecorderPage::storedPolicies(const char *recorder)
{
    // Asks the simulator directly and waits for the answer, so the result does not depend on what
    // the page shows or has cached. An unknown recorder is asked for as device -1, and a failed
    // request gives an empty list.
    const NODE node = nodeNamed(QString::fromLatin1(recorder));
    TelvarGetRecordPolicyRequestMessage read;
    read.setCMUID(m_loginServer);
    // A device node carries its device.
    read.device_id = node.object ? static_cast<TelvarDevice *>(node.object)->get_id() : -1;
    TelvarGetRecordPolicyResponseMessage answer;
    if (DAX_SendReqAndRecvResp(admin(), read, answer) != 0)
        return {};
    return answer.getRecordPolicyList();
}

void tst_RecorderPage::opensOnMaintenanceThenLoadsDdns()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QTabWidget *tabs = host()->tabWidget();
    // The indexes used throughout are 0 for DDNS, 1 for recording and 2 for maintenance.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("SystemMaintenanceTab"));
    QVERIFY(tabs->isTabEnabled(0) && tabs->isTabEnabled(1));
    auto *apply = m_page->findChild<QPushButton *>(QStringLiteral("ApplyButton"));
    // Maintenance has nothing to apply; the button becomes available once DDNS is current and
    // loaded.
    QVERIFY(!apply->isEnabled());
    QVERIFY(showTab(0));
    QVERIFY(apply->isEnabled());
    // Only the current page shows.
    QVERIFY(tabs->widget(0)->isVisible());
    QVERIFY(!tabs->widget(1)->isVisible());
    QVERIFY(!tabs->widget(2)->isVisible());
    auto *form = host()->ddnsPage();
    QVERIFY(form->findChild<QCheckBox *>(QStringLiteral("DDNS"))->isChecked());
    QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("HostName"))->text(), QStringLiteral("gate-recorder.example.net"));
    QCOMPARE(form->findChild<QComboBox *>(QStringLiteral("ProviderBox"))->count(), 2);
    QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("Password"))->text().isEmpty());
    // Filling the form from the answer must not count as an edit, or leaving the tab would raise
    // the save question for nothing.
    QVERIFY(!form->isParamChanged());
    // Both answers left the tracker: the page's loading cover is gone.
    QTRY_VERIFY(!m_page->isLoading());
    QVERIFY(takeMessages().isEmpty());
}

void tst_RecorderPage::baseModelShowsMaintenanceOnly()
{
    // From the disk view of a full recorder, as an operator goes.
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(1));
    QSignalSpy disks(host()->storageView(), &NewNvrStorageConfigWidget::disksLoaded);
    // In the side list, row 0 is the record policy and row 1 the disks.
    QVERIFY(KelvaneTest::clickListRow(host()->sideList(), 1));
    QVERIFY(disks.wait(10000));
    // Looked up before the clock starts, so the time measured is that of the opening.
    const NODE yard = nodeNamed(QStringLiteral("Yard Recorder"));
    QVERIFY(yard.object);
    QElapsedTimer opening;
    opening.start();
    m_page->treeItemDoubleClickedSlot(yard, QString());
    // Nothing of the page holds the loading cover (the tracker gives up after 9 s).
    QVERIFY(KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000));
    // A request left in the tracker would be dropped after 9 s and still pass the 15 s wait above.
    // The 5 s limit is what catches it.
    QVERIFY2(opening.elapsed() < 5000, QByteArray::number(opening.elapsed()).constData());
    QTabWidget *tabs = host()->tabWidget();
    QVERIFY(!tabs->isTabEnabled(0));
    QVERIFY(!tabs->isTabEnabled(1));
    QVERIFY(tabs->isTabEnabled(2));
    // The tabs that are not offered cannot stay current, so the page has to move to maintenance
    // from the record tab it was on.
    QCOMPARE(tabs->currentIndex(), 2);
    QVERIFY(tabs->styleSheet().contains(QStringLiteral("width: 0")));
    // A full recorder afterwards gets its tabs back.
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    // The same tab widget is checked as before: one host serves both recorders, so what the base
    // model switched off must be switched on again.
    QVERIFY(tabs->isTabEnabled(0) && tabs->isTabEnabled(1));
}

void tst_RecorderPage::staleAnswerLeavesTheTracker()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(0));
    // Two loads at once: the first chain's answer is stale when it comes.
    inject("TelvarGetDDNSProviderRequestMessage", SimFault::Delay, 600);
    // Both spies start after the first showTab(0), so that load is not in their counts. The
    // injected delay is used up by a single provider request.
    QSignalSpy loaded(host(), &FormNvrAndDvrConfigSetWidget::ddnsLoaded);
    QSignalSpy done(AsyncHandleManager::instance(), &AsyncHandleManager::asyncHandleDone);
    QVERIFY(clickTab(2));
    QVERIFY(clickTab(0));
    // Each entry to the DDNS tab starts a load with a new handle. Answers need the event loop,
    // which does not run between these clicks, so the first load is still open when the second
    // begins.
    const quint64 first = host()->pendingHandle();
    QVERIFY(clickTab(2));
    QVERIFY(clickTab(0));
    QVERIFY(host()->pendingHandle() != first);
    QElapsedTimer sent;
    sent.start();
    QVERIFY(loaded.wait(10000));
    // Two loads were started but one is reported, the one that is still wanted.
    QCOMPARE(loaded.count(), 1);
    // The stale answer (the last to come) leaves the tracker as it comes:
    // its bucket empties then, not at the tracker's expiry (9 s).
    QTRY_VERIFY_WITH_TIMEOUT(!done.isEmpty() && sent.elapsed() >= 600, 5000);
    QVERIFY2(sent.elapsed() < 5000, QByteArray::number(sent.elapsed()).constData());
    // Checked again now that the late answer is in: it must neither report a second load nor touch
    // the form.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(host()->ddnsPage()->findChild<QLineEdit *>(QStringLiteral("HostName"))->text(),
             QStringLiteral("gate-recorder.example.net"));
}

void tst_RecorderPage::droppedAnswerShowsTheTimeout()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    inject("TelvarGetDDNSRequestMessage", SimFault::DropReply, 0);
    QSignalSpy loaded(host(), &FormNvrAndDvrConfigSetWidget::ddnsLoaded);
    QVERIFY(clickTab(0));
    // Longer than the tracker's 9 s, so a failure reported at its expiry still falls inside the
    // wait.
    QVERIFY(loaded.wait(15000));
    QVERIFY(!loaded.last().first().toBool());
    QVERIFY(takeMessages().contains(qMakePair(AppLanguageTr::translate("TK_SDKTimeout"), 2)));
    // The failed load must also release the loading cover, or the page would stay blocked.
    QVERIFY(KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 4000));
}

void tst_RecorderPage::unsupportedDisablesTheTabThatAsked()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    inject("TelvarGetDDNSProviderRequestMessage", SimFault::ErrorCode, -13);
    QSignalSpy loaded(host(), &FormNvrAndDvrConfigSetWidget::ddnsLoaded);
    QVERIFY(clickTab(0));
    // The operator moves on before the answer comes (answers wait for the
    // event loop).
    QVERIFY(clickTab(2));
    QVERIFY(loaded.wait(10000));
    // The answer arrives while maintenance is current. It has to disable the tab that sent the
    // request, not the one showing, so both are checked.
    QVERIFY(!host()->tabWidget()->widget(0)->isEnabled());
    QVERIFY(host()->tabWidget()->widget(2)->isEnabled());
    QVERIFY(!takeMessages().isEmpty());
}

void tst_RecorderPage::saveQuestion_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void tst_RecorderPage::saveQuestion()
{
    QFETCH(bool, confirm);
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(0));
    auto *hostName = host()->ddnsPage()->findChild<QLineEdit *>(QStringLiteral("HostName"));
    // Setting the text makes the form differ from its reference values, which is what the save
    // question depends on.
    hostName->setText(QStringLiteral("gate-new.example.net"));
    // Entering a tab never asks; leaving DDNS with edits does, after the new tab loaded.
    QVERIFY(showTab(1));
    ZNMessageDialog *dialog = host()->messageDialog();
    QTRY_VERIFY(dialog->isVisible());
    // Created once the question is up, because the write starts with the confirmation.
    QSignalSpy saved(host(), &FormNvrAndDvrConfigSetWidget::ddnsSaved);
    if (confirm) {
        QVERIFY(KelvaneTest::confirmDialog(dialog));
        QVERIFY(saved.wait(10000));
        QVERIFY(saved.last().first().toBool());
        QVERIFY(takeMessages().contains(qMakePair(AppLanguageTr::translate("TK_ModifySuccess"), 1)));
        // An accepted write turns the edited values into the new reference.
        QVERIFY(!host()->ddnsPage()->isParamChanged());
    } else {
        QVERIFY(KelvaneTest::cancelDialog(dialog));
        // Cancelling puts the loaded host name back at once, without asking the recorder.
        QCOMPARE(hostName->text(), QStringLiteral("gate-recorder.example.net"));
        // No signal is expected, so the wait runs its full 300 ms as the window in which a wrongly
        // sent save would show up.
        QVERIFY(!saved.wait(300));
    }
    dialog->close();
    // Returning reloads from the recorder.
    QVERIFY(showTab(0));
    // The text now comes from the recorder, which proves that the confirmed name was stored and
    // the cancelled one was not.
    QCOMPARE(hostName->text(), confirm ? QStringLiteral("gate-new.example.net") : QStringLiteral("gate-recorder.example.net"));
}

// The reference values change only when the recorder accepted the write.
void tst_RecorderPage::refusedSaveKeepsAsking()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(0));
    auto *hostName = host()->ddnsPage()->findChild<QLineEdit *>(QStringLiteral("HostName"));
    hostName->setText(QStringLiteral("refused.example.net"));
    inject("TelvarSetDDNSRequestMessage", SimFault::ErrorCode, -8);
    QSignalSpy saved(host(), &FormNvrAndDvrConfigSetWidget::ddnsSaved);
    // Apply writes straight away; the question belongs to leaving the tab.
    QVERIFY(clickApply());
    QVERIFY(saved.wait(10000));
    QVERIFY(!saved.last().first().toBool());
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    QVERIFY(host()->ddnsPage()->isParamChanged());
    QCOMPARE(hostName->text(), QStringLiteral("refused.example.net"));
    // An unchecked form is not sent and keeps the edits too.
    hostName->clear();
    QVERIFY(clickApply());
    // The empty host name is refused before anything is sent, so the second signal is there
    // without a wait: one from the refused write, one from this check.
    QCOMPARE(saved.count(), 2);
    QVERIFY(takeMessages().first().first.contains(AppLanguageTr::translate("TK_HostNameEmpty")));
    QCOMPARE(ClientRequest::pendingCount(host()), 0);
    QVERIFY(host()->ddnsPage()->isParamChanged());
    // The edits are still unsaved after both refusals, so leaving the tab must ask again.
    QVERIFY(clickTab(2));
    QTRY_VERIFY(host()->messageDialog()->isVisible());
    host()->messageDialog()->close();
}

void tst_RecorderPage::testCodes_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // Fault 0 means that none is injected and the simulator answers normally.
    QTest::newRow("passed") << 0 << AppLanguageTr::translate("TK_TestDDNSOK") << 1;
    QTest::newRow("provider refused") << -1 << AppLanguageTr::translate("TK_TestDDNSFail") << 2;
    QTest::newRow("no right") << -12 << AppLanguageTr::translate("TK_TestDDNSFail") << 2;
}

void tst_RecorderPage::testCodes()
{
    QFETCH(int, fault);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(0));
    if (fault)
        inject("TelvarTestDDNSRequestMessage", SimFault::ErrorCode, fault);
    QSignalSpy tested(host(), &FormNvrAndDvrConfigSetWidget::ddnsTested);
    host()->ddnsPage()->findChild<QPushButton *>(QStringLiteral("TestDDNSButton"))->click();
    QVERIFY(tested.wait(10000));
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    // Just the start is compared, which leaves room for a detail after the translated text.
    QVERIFY2(shown.first().first.startsWith(text), qPrintable(shown.first().first));
    QCOMPARE(shown.first().second, kind);
    // A test leaves the reference values alone.
    QVERIFY(!host()->ddnsPage()->isParamChanged());
}

void tst_RecorderPage::recordPolicySavesTheChosenChannel()
{
    QVERIFY(open(QStringLiteral("Main Hall Recorder")));
    const std::vector<ST_MSGRecordPolicy> before = storedPolicies("Main Hall Recorder");
    QCOMPARE(int(before.size()), 8);
    QVERIFY(showTab(1));
    NewNvrRecordConfigWidget *view = host()->recordView();
    auto *channels = view->findChild<QComboBox *>(QStringLiteral("comboBoxChannel"));
    QCOMPARE(channels->count(), 8);
    QCOMPARE(channels->currentData().toInt(), 1);
    // Channel numbers start at 1 and the list index at 0, so index 2 is channel 3, the one looked
    // for in the stored policies below.
    channels->setCurrentIndex(2);
    auto *record = view->findChild<ZNSwitchControl *>(QStringLiteral("widgetRecord"));
    QVERIFY(!record->isToggled());
    // The schedule editor is hidden while recording is off and appears once the switch is on.
    QVERIFY(!view->scheduleEditor()->isVisibleTo(view));
    QTest::mouseRelease(record, Qt::LeftButton);
    QTRY_VERIFY(record->isToggled());
    QVERIFY(view->scheduleEditor()->isVisibleTo(view));
    ScheduleTimeParam week;
    // Times are seconds from midnight: day 1 from 28800 to 43200, which is 08:00 to 12:00, and day
    // 3 from 0 to 86400, the whole day.
    week.setScheduleTimeList({ScheduleTime(1, 8 * 3600, 12 * 3600), ScheduleTime(3, 0, 86400)});
    view->scheduleEditor()->setScheduleTimeParam(week);
    QSignalSpy applied(view, &NewNvrRecordConfigWidget::applied);
    const int policyLogs = logCount(LogKind::SetRecordPolicy);
    QVERIFY(clickApply());
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.last().first().toBool());
    // Retried, because the log entry need not be there yet when the answer reaches the page.
    QTRY_COMPARE(logCount(LogKind::SetRecordPolicy), policyLogs + 1);
    QVERIFY(takeMessages().contains(qMakePair(AppLanguageTr::translate("TK_SaveSuccess"), 1)));
    const std::vector<ST_MSGRecordPolicy> after = storedPolicies("Main Hall Recorder");
    QCOMPARE(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        // Saving one channel must leave the others exactly as they were. Entries are compared by
        // position, so the recorder also has to keep their order.
        if (after[i].get_channelNo() != 3) {
            QCOMPARE(after[i], before[i]);
            continue;
        }
        QVERIFY(after[i].get_recordEnable());
        QCOMPARE(after[i].get_schedules().size(), size_t(2));
        QCOMPARE(after[i].get_schedules()[0].get_startTime(), std::string("08-00"));
        // The end of a whole day, 86400 s, is written as hour 24. As 00-00 it would read as the
        // start of the day.
        QCOMPARE(after[i].get_schedules()[1].get_endTime(), std::string("24-00"));
        // The record types are not edited here, so the save has to carry over the loaded ones.
        QCOMPARE(after[i].get_recordTypes(), before[i].get_recordTypes());
    }
    // Another channel and back: the saved policy shows.
    channels->setCurrentIndex(0);
    QVERIFY(!record->isToggled());
    channels->setCurrentIndex(2);
    QVERIFY(record->isToggled());
}

void tst_RecorderPage::failedPolicyLoadSendsNothing()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    // Read before the fault is set, since this read sends the same kind of request and would use
    // the fault up.
    const std::vector<ST_MSGRecordPolicy> before = storedPolicies("Gate Recorder");
    inject("TelvarGetRecordPolicyRequestMessage", SimFault::ErrorCode, -6010);
    QSignalSpy loaded(host()->recordView(), &NewNvrRecordConfigWidget::loaded);
    // Not showTab(), which returns false for the failed load this test is after.
    QVERIFY(clickTab(1));
    QVERIFY(loaded.wait(10000));
    QVERIFY(!loaded.last().first().toBool());
    const auto shown = takeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().second, 2);
    // Apply stays clickable after the failed load. The refusal comes from the view, so that
    // policies it does not hold cannot overwrite the recorder's.
    QVERIFY(clickApply());
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{{AppLanguageTr::translate("TK_RecordPolicyNotLoaded"), 2}}));
    QCOMPARE(ClientRequest::pendingCount(host()->recordView()), 0);
    QCOMPARE(storedPolicies("Gate Recorder"), before);
}

void tst_RecorderPage::tooManyRangesAreRefusedHere()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(1));
    NewNvrRecordConfigWidget *view = host()->recordView();
    // Nine half-hour ranges on day 2, starting two hours apart: 00:00 to 00:30, 02:00 to 02:30, up
    // to 16:00 to 16:30. They do not overlap, so their number is the one thing to refuse.
    QVector<ScheduleTime> nine;
    for (int i = 0; i < 9; ++i)
        nine.push_back(ScheduleTime(2, quint32(i * 7200), quint32(i * 7200 + 1800)));
    ScheduleTimeParam crowded;
    crowded.setScheduleTimeList(nine);
    view->scheduleEditor()->setScheduleTimeParam(crowded);
    QVERIFY(clickApply());
    QCOMPARE(takeMessages(), (QList<QPair<QString, int>>{{AppLanguageTr::translate("TK_RecordScheduleTooManyRanges"), 2}}));
    // The message is already there after the click and nothing is pending: the page refuses by
    // itself, without asking the recorder.
    QCOMPARE(ClientRequest::pendingCount(view), 0);
    // The edits stay for the operator to mend.
    ScheduleTimeParam shown;
    view->scheduleEditor()->getScheduleTimeParam(shown);
    QCOMPARE(shown.getScheduleTimeList().size(), 9);
}

void tst_RecorderPage::disksShowFirstNormalAndPage()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(1));
    NewNvrStorageConfigWidget *disks = host()->storageView();
    QSignalSpy loaded(disks, &NewNvrStorageConfigWidget::disksLoaded);
    QListWidget *side = host()->sideList();
    QVERIFY(KelvaneTest::clickListRow(side, 1));
    QVERIFY(loaded.wait(10000));
    QVERIFY(disks->isVisibleTo(host()));
    QVERIFY(!host()->recordView()->isVisibleTo(host()));
    QListWidget *strip = disks->strip();
    QCOMPARE(strip->count(), 3);
    QCOMPARE(disks->currentDiskNo(), 1);
    auto *status = disks->findChild<QLabel *>(QStringLiteral("labelStatusValue"));
    QCOMPARE(status->text(), AppLanguageTr::translate("TK_Normal"));
    QCOMPARE(disks->findChild<QLabel *>(QStringLiteral("labelUsedSizeValue"))->text(), QStringLiteral("954.0GB"));
    auto *last = disks->findChild<QPushButton *>(QStringLiteral("pushButtonNvrLast"));
    auto *next = disks->findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
    last->click();
    // At the first disk the selection stays where it is.
    QCOMPARE(disks->currentDiskNo(), 1);
    next->click();
    QCOMPARE(status->text(), AppLanguageTr::translate("TK_TELVAR_DISK_STATUS_ERROR"));
    next->click();
    QCOMPARE(disks->currentDiskNo(), 3);
    // A status without a text of its own is shown as the unknown-error text followed by its
    // number, here 9.
    QCOMPARE(status->text(), AppLanguageTr::translate("TK_UnknownError") + QStringLiteral("9"));
    next->click();
    // Going past the third and last disk stays there instead of wrapping round to the first.
    QCOMPARE(disks->currentDiskNo(), 3);
    // Clicking the record row shows the policies without reloading them.
    QSignalSpy policies(host()->recordView(), &NewNvrRecordConfigWidget::loaded);
    QVERIFY(KelvaneTest::clickListRow(side, 0));
    QVERIFY(host()->recordView()->isVisibleTo(host()));
    // The wait is meant to run out: a signal within 300 ms would mean that the policies were
    // loaded again.
    QVERIFY(!policies.wait(300));
}

void tst_RecorderPage::expirationRoundTrip()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(1));
    NewNvrStorageConfigWidget *disks = host()->storageView();
    // One spy serves the whole test, as each wait() waits for the next signal after it is called.
    QSignalSpy param(disks, &NewNvrStorageConfigWidget::diskParamLoaded);
    QListWidget *side = host()->sideList();
    QVERIFY(KelvaneTest::clickListRow(side, 1));
    QVERIFY(param.wait(10000));
    auto *expiration = disks->findChild<QComboBox *>(QStringLiteral("comboBoxRecordStrategy"));
    QCOMPARE(expiration->currentData().toInt(), 30);
    // Chosen by the stored number of days rather than by position, so the order of the list does
    // not matter.
    expiration->setCurrentIndex(expiration->findData(7));
    QSignalSpy applied(disks, &NewNvrStorageConfigWidget::applied);
    const int diskLogs = logCount(LogKind::SetDiskParam);
    QVERIFY(clickApply());
    QVERIFY(applied.wait(10000));
    QVERIFY(applied.last().first().toBool());
    QTRY_COMPARE(logCount(LogKind::SetDiskParam), diskLogs + 1);
    QVERIFY(takeMessages().contains(qMakePair(AppLanguageTr::translate("TK_SaveSuccess"), 1)));
    // Read back after a reopen.
    QVERIFY(open(QStringLiteral("Main Hall Recorder")));
    // Going through another recorder makes the page load this one again, so the 7 checked below
    // comes from the recorder and not from the combo box left as it was.
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(KelvaneTest::clickListRow(side, 1));
    QVERIFY(param.wait(10000));
    QTRY_COMPARE(expiration->currentData().toInt(), 7);
    // A value the list lacks is offered as it is.
    TelvarGetDiskParamRequestMessage read;
    read.setCMUID(m_loginServer);
    read.device_id = static_cast<TelvarDevice *>(nodeNamed(QStringLiteral("Gate Recorder")).object)->get_id();
    read.set_diskNo(1);
    TelvarGetDiskParamResponseMessage stored;
    QCOMPARE(DAX_SendReqAndRecvResp(admin(), read, stored), 0);
    // Changes one field of the setting just read, so the write keeps the other values. It goes
    // past the page because the list offers no 45 to choose.
    ST_MSGDiskParam p = stored.getDiskParamList().at(0);
    p.set_expirationDays(45);
    TelvarSetDiskParamRequestMessage write;
    write.setCMUID(m_loginServer);
    write.device_id = read.device_id;
    write.setDiskParam(p);
    TelvarSetDiskParamResponseMessage done;
    QCOMPARE(DAX_SendReqAndRecvResp(admin(), write, done), 0);
    // Clicking the row that is already chosen loads the setting again, which is how the page
    // learns of the value written behind it.
    QVERIFY(KelvaneTest::clickListRow(side, 1));
    QVERIFY(param.wait(10000));
    QTRY_COMPARE(expiration->currentData().toInt(), 45);
    QCOMPARE(expiration->currentText(), QStringLiteral("45 days"));
}

void tst_RecorderPage::formatConfirmedAndCancelled()
{
    QVERIFY(open(QStringLiteral("Gate Recorder")));
    QVERIFY(showTab(1));
    NewNvrStorageConfigWidget *disks = host()->storageView();
    QSignalSpy param(disks, &NewNvrStorageConfigWidget::diskParamLoaded);
    QListWidget *side = host()->sideList();
    QVERIFY(KelvaneTest::clickListRow(side, 1));
    QVERIFY(param.wait(10000));
    auto *format = disks->findChild<QPushButton *>(QStringLiteral("pushButtonFormat"));
    QSignalSpy answered(disks, &NewNvrStorageConfigWidget::formatAnswered);
    format->click();
    QTRY_VERIFY(disks->formatDialog()->isVisible());
    QVERIFY(KelvaneTest::cancelDialog(disks->formatDialog()));
    // Cancelling the question must leave no request on its way.
    QCOMPARE(ClientRequest::pendingCount(disks), 0);
    QVERIFY(!answered.wait(300));
    const int formatLogs = logCount(LogKind::FormatDisk);
    format->click();
    QTRY_VERIFY(disks->formatDialog()->isVisible());
    QVERIFY(KelvaneTest::confirmDialog(disks->formatDialog()));
    QVERIFY(answered.wait(10000));
    QVERIFY(answered.last().first().toBool());
    // The confirmed format is logged; the cancelled one was not.
    QTRY_COMPARE(logCount(LogKind::FormatDisk), formatLogs + 1);
    auto *status = disks->findChild<QLabel *>(QStringLiteral("labelStatusValue"));
    // The status changes with the accepted request, while the format itself is still running.
    QCOMPARE(status->text(), AppLanguageTr::translate("TK_TELVAR_DISK_STATUS_FORMATTING"));
    // The page follows the format to its end on its own: the disk normal and empty.
    QSignalSpy ended(disks, &NewNvrStorageConfigWidget::formatEnded);
    QVERIFY(ended.wait(20000));
    // The signal carries the number of the disk whose format ended, here the one still selected.
    QCOMPARE(ended.first().first().toInt(), disks->currentDiskNo());
    QCOMPARE(status->text(), AppLanguageTr::translate("TK_Normal"));
    // An emptied disk shows dashes for its used size, not a zero.
    QCOMPARE(disks->findChild<QLabel *>(QStringLiteral("labelUsedSizeValue"))->text(), QStringLiteral("---"));
}

// The channel tab host's DDNS tab shows the same form.
void tst_RecorderPage::channelTabHostUsesTheDdnsForm()
{
    const NODE node = nodeNamed(QStringLiteral("Gate Entrance"));
    QVERIFY(node.object);
    // Naming the tab opens the channel's page directly on DDNS. This goes through the channel
    // host, not the recorder host that host() returns.
    m_page->treeItemDoubleClickedSlot(node, QStringLiteral("DDNSTab"));
    QVERIFY(KelvaneTest::waitUntil([this] { return !m_page->isLoading(); }, 15000));
    FormConfigSetWidget *tabs = m_page->area()->channelHost();
    auto *form = qobject_cast<ddnsWidget *>(tabs->ddnsHost()->page());
    QVERIFY(form);
    // Retried, since the lists are filled by answers that may come after the loading cover has
    // gone.
    QTRY_COMPARE(form->findChild<QComboBox *>(QStringLiteral("ProviderBox"))->count(), 2);
    QTRY_COMPARE(form->findChild<QComboBox *>(QStringLiteral("NetworkCardBox"))->count(), 1);
}

// Supplies main() with a QApplication and runs the slots. The moc output is included below it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(tst_RecorderPage)
#include "tst_recorderpage.moc"
