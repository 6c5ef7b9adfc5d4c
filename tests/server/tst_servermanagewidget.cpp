// The server management page against the simulator's demo servers: tabs and
// buttons per server type, a form that always shows the clicked server, the
// log level written only when changed, deleting and its refusals.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "message/usermessages.h"
#include "server/servermanagewidget.h"
#include "sim/handlers/server.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtGui/QStandardItem>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

// Drives a ServerManageWidget through its slots, without mouse events, against a simulator started
// anew for each test, and reads the outcome from child widgets found by object name. init() starts
// the simulator, signs in and builds the page; cleanup() takes the page down before the simulator.
// Tests go to a server mainly through click(), which ends in settle(), so that the checks after it
// see a page with no request pending. Where widgets alone can't prove a write, the simulator's
// tables or a fresh parameter request are read. Message boxes pile up on the page until messages()
// collects and removes them.
class tst_ServerManageWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void init();
    void cleanup();
    void firstCentralServerShown();
    void tabsAndButtonsPerType_data();
    void tabsAndButtonsPerType();
    void formStartsEmptyPerServer();
    void logLevelWrittenOnlyWhenChanged();
    void saveRenamesAndChecksFields();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteClearsTheForm();
    void onlyTheLastClickedServerIsShown();
    void closedPageGetsNoAnswer();

private:
    // Waits until neither the page nor a tab of it has a request waiting.
    bool settle();
    // The checks inside return from click() alone: after a failed one the calling test still runs
    // on, already marked as failed.
    void click(const char *uid);
    QStringList messages();
    SimServerParams storedParams(int serverId);
    // Searches the page's whole object tree, so the name must match the object name set on the
    // widget. A wrong name or a wrong type gives null.
    template<class T>
    T *child(const char *name) { return m_page->findChild<T *>(QLatin1String(name)); }
    QStringList tabTitles();

    // Declared before the page, so that even without cleanup() the page would be destroyed first
    // and the simulator last.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<ServerManageWidget> m_page;
};

// Qt Test runs this before each test function and also before each data row, so a row never meets
// tables or tabs changed by the row before.
void tst_ServerManageWidget::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->signIn());
    m_page.reset(new ServerManageWidget);
    // One hour each, in milliseconds. No periodic refresh can then start during a test and add
    // requests that settle() or a pending count would pick up.
    m_page->setTimerPeriods(3600000, 3600000, 3600000);
    // The new page sends its first requests by itself; tests start only when these are answered.
    QVERIFY(settle());
}

// qWaitFor() runs the event loop between its polls, which is what lets the answers come in. After
// ten seconds the result is false, left to the caller's QVERIFY.
bool tst_ServerManageWidget::settle()
{
    return QTest::qWaitFor(
            [this] {
                int pending = ClientRequest::pendingCount(m_page.get());
                // Requests are counted per owning object, so those sent by a tab are missing from
                // the page's own count. The children are listed afresh on each poll, as tabs come
                // and go with the server type.
                for (QObject *child : m_page->findChildren<QObject *>())
                    pending += ClientRequest::pendingCount(child);
                return pending == 0;
            },
            10000);
}

void tst_ServerManageWidget::cleanup()
{
    // The page goes while the simulator behind its requests is still there. After
    // closedPageGetsNoAnswer() the pointer is already empty, and reset() then does nothing.
    m_page.reset();
    m_fixture.reset();
}

void tst_ServerManageWidget::click(const char *uid)
{
    QStandardItem *item = m_page->itemOfServer(QLatin1String(uid));
    // Stops before item->index() when the tree has no such server, with the uid as the failure
    // text.
    QVERIFY2(item, uid);
    m_page->slotServTreeItemClicked(item->index());
    QVERIFY(settle());
}

// Reading also removes: a second call returns only the boxes raised since the first. A test that
// needs two checks on the same boxes must keep the returned list.
QStringList tst_ServerManageWidget::messages()
{
    QStringList texts;
    // findChildren() returns a list of its own, so deleting a box inside the loop doesn't disturb
    // the iteration.
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        texts << box->text();
        delete box;
    }
    return texts;
}

// Reads what the simulator holds, whatever the page shows. An id without a row gives
// default-constructed parameters, so a check that a key is absent also passes for a wrong id.
SimServerParams tst_ServerManageWidget::storedParams(int serverId)
{
    SimServerParams params;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const SimServerState *st = store.table<SimServerState>(simcollection::kServerState).find(serverId))
            params = st->get_params();
    });
    return params;
}

// Titles in tab order. An empty list means that the tab widget holds no tabs, not merely that it
// is hidden.
QStringList tst_ServerManageWidget::tabTitles()
{
    auto *tabs = child<QTabWidget>("tabWidget");
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

void tst_ServerManageWidget::firstCentralServerShown()
{
    // Nothing was clicked: the page chose this server while init() waited.
    QCOMPARE(m_page->currentServerUid(), QStringLiteral("central-1"));
    QCOMPARE(child<QLineEdit>("lineEditServName")->text(), QStringLiteral("Central Server"));
    QCOMPARE(child<QLabel>("labelRunStaValue")->text(), AppLanguageTr::translate("TK_Online"));
    QCOMPARE(child<QLabel>("labelTypeValue")->text(), AppLanguageTr::translate("TK_CMUServer"));
    QCOMPARE(child<QLineEdit>("lineEditSSLPortValue")->text(), QStringLiteral("8443"));
    // Index 0 is a real choice; a level that the box lacks would give -1, as in
    // logLevelWrittenOnlyWhenChanged().
    QCOMPARE(child<QComboBox>("comboBoxLogLevel")->currentIndex(), 0);
    QVERIFY(!child<QLabel>("labelRunTimeValue")->text().isEmpty());
    QVERIFY(!child<QLineEdit>("lineEditServName")->isEnabled());
    // The running time goes on by itself between the server's answers
    // (the page refreshes hourly here).
    const QString shown = child<QLabel>("labelRunTimeValue")->text();
    // The macro keeps the event loop running while it polls, so the page's own timer can change
    // the text.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>("labelRunTimeValue")->text() != shown, 3000);
    QCOMPARE(ClientRequest::pendingCount(m_page.get()), 0);
}

void tst_ServerManageWidget::tabsAndButtonsPerType_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("iauCaption");
    // Titles are looked up by key, so the rows hold in whichever language is loaded.
    const auto t = [](const char *k) { return AppLanguageTr::translate(k); };
    QTest::newRow("CMU") << "central-1"
                         << QStringList{t("TK_Performance"), t("TK_User"), t("TK_Device"), t("TK_ServerConfig")}
                         << true << false;
    QTest::newRow("MDU") << "mdu-1" << QStringList{t("TK_Performance"), t("TK_DispenseVideo")} << false << false;
    QTest::newRow("IAU") << "iau-1" << QStringList{t("TK_Performance"), t("TK_SnapInfo")} << false << true;
    // With no tabs expected, this row shows that the four tabs of central-1 are removed and not
    // left standing.
    QTest::newRow("CU") << "cu-1" << QStringList{} << false << false;
    QTest::newRow("NRU") << "nru-1" << QStringList{} << false << false;
}

void tst_ServerManageWidget::tabsAndButtonsPerType()
{
    QFETCH(QString, uid);
    QFETCH(QStringList, tabs);
    QFETCH(bool, backup);
    QFETCH(bool, iauCaption);
    // Set up before both clicks, because the last check depends on the signal from the first one.
    QSignalSpy announced(m_page.get(), QOverload<QString>::of(&ServerManageWidget::serverUIDChanged));
    // From the central server, whose four tabs would otherwise stay.
    click("central-1");
    click(uid.toLatin1().constData());
    QCOMPARE(tabTitles(), tabs);
    // The test never shows the page, so isVisible() would be false for every button. isHidden()
    // tells whether the button itself was hidden.
    QCOMPARE(!child<QPushButton>("pushButtonBack")->isHidden(), backup);
    QCOMPARE(!child<QPushButton>("pushButtonRecover")->isHidden(), backup);
    QCOMPARE(!child<QLabel>("labelIauRunEnv")->text().isEmpty(), iauCaption);
    QVERIFY(!child<QPushButton>("pushButtonEdit")->isHidden());
    QVERIFY(!child<QPushButton>("pushButtonDelete")->isHidden());
    // The form is the clicked server's, whatever its type.
    const QString name = child<QLineEdit>("lineEditServName")->text();
    QCOMPARE(m_page->itemOfServer(uid)->text(), name);
    // A server without tabs announces nothing, so the last signal is still the one from the first
    // click. For cu-1 that is central-1, while mdu-1 must announce itself. The isEmpty() test
    // keeps last() from being called on an empty list.
    QCOMPARE(announced.isEmpty() ? QString() : announced.last().at(0).toString(),
             tabs.isEmpty() ? QStringLiteral("central-1") : uid);
}

void tst_ServerManageWidget::formStartsEmptyPerServer()
{
    // The media server reports no log level, no SSL port, no registration ports.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &states = store.table<SimServerState>(simcollection::kServerState);
        // Works on a copy that update() writes back. The dereference relies on the demo data
        // having a row 4, the media server that the tree knows as mdu-1.
        SimServerState st = *states.find(4);
        st.params.clear();
        states.update(st);
    });
    click("central-1");
    // Makes sure there is a value that could be left behind; otherwise the empty fields below
    // would prove nothing.
    QVERIFY(!child<QLineEdit>("lineEditSSLPortValue")->text().isEmpty());
    click("mdu-1");
    QVERIFY(child<QLineEdit>("lineEditSSLPortValue")->text().isEmpty());
    // -1 is a box with no choice. Index 0 would show a level that this server never reported.
    QCOMPARE(child<QComboBox>("comboBoxLogLevel")->currentIndex(), -1);
    QVERIFY(child<QLineEdit>("lineEditDevRegisterPort")->text().isEmpty());

    m_page->on_pushButtonEdit_clicked();
    // The seeded name holds blanks, which a saved name may not.
    child<QLineEdit>("lineEditServName")->setText(QStringLiteral("Media1"));
    m_page->on_pushButtonSave_clicked();
    QVERIFY(settle());
    QVERIFY(messages().contains(AppLanguageTr::translate("TK_ModifySuccess")));
    // Nothing of the central server reached the media server.
    const SimServerParams params = storedParams(4);
    // count() asks for the key itself, so even an empty value written by the save would fail here.
    QVERIFY(!params.count("LogLevel"));
    QVERIFY(!params.count("SSLPORT"));
}

void tst_ServerManageWidget::logLevelWrittenOnlyWhenChanged()
{
    m_fixture->sim().runTables([](SimTables &store) {
        auto &states = store.table<SimServerState>(simcollection::kServerState);
        SimServerState st = *states.find(1);
        // The first entry decides what the box shows. Its level 5 is not among the choices, so the
        // index is -1 although b's 7 would have one.
        st.params["LogLevel"] = "a:5,b:7";
        states.update(st);
    });
    click("central-1");
    auto *level = child<QComboBox>("comboBoxLogLevel");
    QCOMPARE(level->currentIndex(), -1);
    m_page->on_pushButtonEdit_clicked();
    QVERIFY(level->isEnabled());
    // The seeded name, Central Server, holds a blank and would stop the save before the log level
    // mattered.
    child<QLineEdit>("lineEditServName")->setText(QStringLiteral("Central"));
    m_page->on_pushButtonSave_clicked();
    QVERIFY(settle());
    QVERIFY(messages().contains(AppLanguageTr::translate("TK_ModifySuccess")));
    // With the box left alone the stored text comes through unchanged, two different levels
    // included.
    QCOMPARE(storedParams(1).at("LogLevel"), std::string("a:5,b:7"));

    m_page->on_pushButtonEdit_clicked();
    level->setCurrentIndex(2); // TK_Warning
    m_page->on_pushButtonSave_clicked();
    QVERIFY(settle());
    // Index 2 stands for level 4, and each entry takes it: a:5,b:7 becomes a:4,b:4 with the names
    // kept.
    QCOMPARE(storedParams(1).at("LogLevel"), std::string("a:4,b:4"));
    QCOMPARE(level->currentIndex(), 2);
}

void tst_ServerManageWidget::saveRenamesAndChecksFields()
{
    click("iau-2");
    m_page->on_pushButtonEdit_clicked();
    QVERIFY(!child<QPushButton>("pushButtonSave")->isHidden());
    QVERIFY(child<QPushButton>("pushButtonEdit")->isHidden());
    auto *name = child<QLineEdit>("lineEditServName");
    // A refused field is emptied and gives the reason in its placeholder, and the page stays in
    // edit mode, so the next attempt needs no new click on Edit.
    name->setText(QStringLiteral("has blank"));
    m_page->on_pushButtonSave_clicked();
    QVERIFY(settle());
    QVERIFY(name->text().isEmpty());
    QCOMPARE(name->placeholderText(), AppLanguageTr::translate("TK_IllegalCharacters"));
    QVERIFY(!child<QPushButton>("pushButtonSave")->isHidden());

    name->setText(QStringLiteral("Analysis2"));
    // The name is valid now, so the address alone stops this save: 300 is above 255, the largest
    // value one part of an IPv4 address can have.
    child<QLineEdit>("lineEditRemoteIp")->setText(QStringLiteral("10.1.1.300"));
    m_page->on_pushButtonSave_clicked();
    QVERIFY(settle());
    QVERIFY(child<QLineEdit>("lineEditRemoteIp")->text().isEmpty());

    child<QLineEdit>("lineEditRemoteIp")->setText(QStringLiteral("10.1.1.30"));
    child<QLineEdit>("lineEditRemotePort")->setText(QStringLiteral("9000"));
    child<QLineEdit>("lineEditP2PUuid")->setText(QStringLiteral("abc123"));
    m_page->on_pushButtonSave_clicked();
    QVERIFY(settle());
    // Kept in a variable because messages() deletes the boxes; a second call would not find the
    // other text. This one save raises two: the success and the notice about the changed UUID.
    const QStringList shown = messages();
    QVERIFY(shown.contains(AppLanguageTr::translate("TK_ModifySuccess")));
    QVERIFY(shown.contains(AppLanguageTr::translate("TK_ChangedUUIDThanRestart")));
    QCOMPARE(m_page->itemOfServer(QStringLiteral("iau-2"))->text(), QStringLiteral("Analysis2"));
    QVERIFY(child<QPushButton>("pushButtonSave")->isHidden());
    // Asks the server anew, so the name and port are shown to be stored there and not just left in
    // the widgets.
    TelvarGetServerParamRequestMessage req;
    req.setUID("iau-2");
    TelvarGetServerParamResponseMessage resp;
    QVERIFY(DAXClientServerManager::instance()->getServerParam(req, resp));
    QCOMPARE(resp.get_server_name(), std::string("Analysis2"));
    QCOMPARE(resp.get_remote_port(), 9000);
}

void tst_ServerManageWidget::deleteRefusals_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("message");
    // This server is online as well, yet its own message is expected: the check for the login
    // server must come before the one for online servers.
    QTest::newRow("login server") << "central-1" << AppLanguageTr::translate("TK_CurCmuCanNotDelete");
    QTest::newRow("online") << "cu-1" << AppLanguageTr::translate("TK_OnlineServCanNotDelete");
}

void tst_ServerManageWidget::deleteRefusals()
{
    QFETCH(QString, uid);
    QFETCH(QString, message);
    click(uid.toLatin1().constData());
    m_page->on_pushButtonDelete_clicked();
    // Comparing whole lists also rules out a second box beside the refusal.
    QCOMPARE(messages(), QStringList{message});
    // The dialog may not have been created yet or may exist hidden; either way nobody was asked to
    // confirm.
    QVERIFY(!m_page->deleteDialog() || m_page->deleteDialog()->isHidden());
}

void tst_ServerManageWidget::deleteClearsTheForm()
{
    click("mdu-branch");
    // A precondition: an online server would be refused, as in deleteRefusals(), and no dialog
    // would open.
    QCOMPARE(child<QLabel>("labelRunStaValue")->text(), AppLanguageTr::translate("TK_Offline"));
    m_page->on_pushButtonDelete_clicked();
    // The delete slot returns with its dialog still open, which lets the test answer it here.
    QVERIFY(KelvaneTest::confirmDialog(m_page->deleteDialog()));
    QVERIFY(settle());
    QVERIFY(messages().contains(AppLanguageTr::translate("TK_DeleteSuccess")));
    QVERIFY(!m_page->itemOfServer(QStringLiteral("mdu-branch")));
    QVERIFY(child<QLineEdit>("lineEditServName")->text().isEmpty());
    QVERIFY(child<QPushButton>("pushButtonEdit")->isHidden());
    QVERIFY(child<QPushButton>("pushButtonDelete")->isHidden());
    // Delete and Edit on the domain item now do nothing.
    m_page->on_pushButtonDelete_clicked();
    // The success box was already taken by the earlier messages() call, so a box found here could
    // only come from this second delete.
    QVERIFY(messages().isEmpty());
    // A server click brings them back.
    click("mdu-1");
    QVERIFY(!child<QPushButton>("pushButtonEdit")->isHidden());
}

// With slow answers, three servers clicked in a row leave the form showing
// the last one: its name and type, whatever answered before.
void tst_ServerManageWidget::onlyTheLastClickedServerIsShown()
{
    // Injected after init() has settled, so the delay meets the clicks below and not the page's
    // first load.
    m_fixture->sim().injectFault({"*", SimFault::Delay, 150, -1});
    // Calls the slot directly, since click() would wait for each answer and the requests would
    // never overlap.
    for (const char *uid : {"central-1", "iau-1", "mdu-1"})
        m_page->slotServTreeItemClicked(m_page->itemOfServer(QLatin1String(uid))->index());
    QVERIFY(settle());
    QCOMPARE(m_page->currentServerUid(), QStringLiteral("mdu-1"));
    QCOMPARE(child<QLineEdit>("lineEditServName")->text(), m_page->itemOfServer(QStringLiteral("mdu-1"))->text());
    // The other two servers are of other types, so a late answer from either would show in this
    // label.
    QCOMPARE(child<QLabel>("labelTypeValue")->text(), AppLanguageTr::translate("TK_MDUServer"));
}

// A page closed while its requests wait gets none of their answers.
void tst_ServerManageWidget::closedPageGetsNoAnswer()
{
    m_fixture->sim().injectFault({"*", SimFault::Delay, 150, -1});
    m_page->slotServTreeItemClicked(m_page->itemOfServer(QStringLiteral("central-1"))->index());
    m_page->on_pushButtonRefresh_clicked();
    // Without a waiting request, closing the page would test nothing.
    QVERIFY(ClientRequest::pendingCount(m_page.get()) > 0);
    m_page.reset();
    // The connection answers in order: once a later request is answered,
    // theirs have come back, to nobody.
    TelvarGetServerParamRequestMessage req;
    req.setUID("central-1");
    TelvarGetServerParamResponseMessage resp;
    QVERIFY(DAXClientServerManager::instance()->getServerParam(req, resp));
    // Delivers whatever is still posted, so that a late call into the closed page would surface
    // inside this test.
    QCoreApplication::sendPostedEvents();
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_ServerManageWidget)
#include "tst_servermanagewidget.moc"
