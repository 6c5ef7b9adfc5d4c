// The server relation dialog against the simulator's domains and servers.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "device/serverrelatedialog.h"
#include "message/devicemessages.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

// These tests ask the dialog to choose servers and check whether it answers by itself, shows a
// question or gives up. Each one calls start with the servers it needs, which fills the simulator
// before signing in, then creates the dialog under a local owner widget and watches its
// serverChoosed signal. The signal carries the analysis server's id first and the other server's
// id second, with 0 for none. Server lists arrive asynchronously, so tests wait for the pending
// requests, the signal or the window before looking at results.
class tst_ServerRelateDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void cleanup();
    void choosesOrAsks_data();
    void choosesOrAsks();
    void operatorPicksAndConfirms();
    void cancelSendsNothing();
    void failuresAnswerNoServer_data();
    void failuresAnswerNoServer();
    void askingDoesNotWait();
    void newerQuestionReplacesTheFirst();

private:
    // Servers of the user's domain besides the central one: (type code, name).
    bool start(const QVector<QPair<int, QString>> &servers);
    std::unique_ptr<SimFixture> m_fixture;
};

// Runs after the test's local owner widget has been destroyed, and the dialog with it, so no
// dialog is left when the simulator stops.
void tst_ServerRelateDialog::cleanup()
{
    m_fixture.reset();
}

// Begins with the "empty" data, so the lists hold just what the test names. Returns false if the
// simulator does not start or the sign-in fails, and callers must check it.
bool tst_ServerRelateDialog::start(const QVector<QPair<int, QString>> &servers)
{
    m_fixture.reset(new SimFixture(QStringLiteral("empty")));
    if (!m_fixture->start())
        return false;
    // The records are inserted before the sign-in, so the client cannot have fetched an older
    // list. They share domain 1 with the central server; the dialog offers servers of that domain.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarServer>(simcollection::kServer);
        for (const auto &s : servers) {
            TelvarServer record;
            record.set_server_type_code(s.first);
            record.set_server_name(s.second.toStdString());
            record.set_domain_id(1);
            table.insert(record);
        }
    });
    return m_fixture->signIn();
}

using Servers = QVector<QPair<int, QString>>;

// Expected counts include the fixed entries. The second list starts with the automatic choice, so
// two servers of code 3 give 3. The analysis list has a fixed entry only without support or
// without servers: one server gives 1, two servers without support give 3, none gives 1.
void tst_ServerRelateDialog::choosesOrAsks_data()
{
    QTest::addColumn<Servers>("servers");
    QTest::addColumn<bool>("supportsIau");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("iauFirst");
    QTest::addColumn<int>("iauCount");
    QTest::addColumn<int>("mduCount");
    const Servers oneIauTwoMdu{{5, "IAU A"}, {3, "MDU A"}, {3, "MDU B"}};
    const Servers twoIau{{5, "IAU A"}, {5, "IAU B"}, {3, "MDU A"}};
    QTest::newRow("one analysis server: no question") << oneIauTwoMdu << true << false << "IAU A" << 1 << 3;
    QTest::newRow("two analysis servers: asked") << twoIau << true << true << "IAU A" << 2 << 2;
    QTest::newRow("no support: no question") << twoIau << false << false << "{TK_NotSupport}" << 3 << 2;
    QTest::newRow("no analysis server") << Servers{{3, "MDU A"}} << true << false << "{TK_NoIau}" << 1 << 2;
    // Codes 7 and 1 belong in neither list, so both hold their fixed entry alone.
    QTest::newRow("other kinds are no choice") << Servers{{7, "Recorder"}, {1, "Central 2"}} << true << false
                                               << "{TK_NoIau}" << 1 << 1;
}

void tst_ServerRelateDialog::choosesOrAsks()
{
    QFETCH(Servers, servers);
    QFETCH(bool, supportsIau);
    QFETCH(bool, shown);
    QFETCH(QString, iauFirst);
    QFETCH(int, iauCount);
    QFETCH(int, mduCount);
    QVERIFY(start(servers));
    QWidget owner;
    auto *dialog = new ServerRelateDialog(&owner);
    QSignalSpy chosen(dialog, &ServerRelateDialog::serverChoosed);
    dialog->chooseServers(supportsIau);
    // Waits for the requests and not for the window, since most rows expect no window and waiting
    // for one would tell nothing about them.
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(dialog) == 0; }));
    QCOMPARE(dialog->isVisible(), shown);
    auto *iau = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxIau"));
    auto *mdu = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxMdu"));
    // A name in braces is a translation key: "{TK_NoIau}" has 10 characters, and mid(1, 8) leaves
    // "TK_NoIau". Other names are compared as they stand.
    const QString first = iauFirst.startsWith(QLatin1Char('{'))
            ? AppLanguageTr::translate(iauFirst.mid(1, iauFirst.size() - 2).toLatin1().constData())
            : iauFirst;
    QCOMPARE(iau->itemText(0), first);
    QCOMPARE(iau->currentIndex(), 0);
    QCOMPARE(iau->count(), iauCount);
    QCOMPARE(iau->isEnabled(), supportsIau);
    QCOMPARE(mdu->count(), mduCount);
    QCOMPARE(mdu->itemText(0), AppLanguageTr::translate("TK_Auto"));
    // While the question is open nothing has been decided, so no signal may have gone out.
    if (shown) {
        QCOMPARE(chosen.count(), 0);
        return;
    }
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), iau->itemData(0).toInt());
    QCOMPARE(chosen.at(0).at(1).toInt(), 0);
    // A server's id when one is listed first, else 0.
    QCOMPARE(chosen.at(0).at(0).toInt() > 0, iauFirst == QLatin1String("IAU A"));
}

void tst_ServerRelateDialog::operatorPicksAndConfirms()
{
    QVERIFY(start({{5, "IAU A"}, {5, "IAU B"}, {3, "MDU A"}}));
    QWidget owner;
    auto *dialog = new ServerRelateDialog(&owner);
    QSignalSpy chosen(dialog, &ServerRelateDialog::serverChoosed);
    dialog->chooseServers(true);
    QTRY_VERIFY(dialog->isVisible());
    auto *iau = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxIau"));
    auto *mdu = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxMdu"));
    // Index 1 is the second analysis server, but the first real server in the other list, where
    // index 0 is the automatic choice.
    iau->setCurrentIndex(1);
    mdu->setCurrentIndex(1);
    QTest::keyClick(dialog, Qt::Key_Return);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), iau->itemData(1).toInt());
    QCOMPARE(chosen.at(0).at(1).toInt(), mdu->itemData(1).toInt());
    // Missing item data converts to 0 and would make the two comparisons above pass with nothing
    // chosen, so both ids must also be positive.
    QVERIFY(chosen.at(0).at(0).toInt() > 0 && chosen.at(0).at(1).toInt() > 0);
    QVERIFY(!dialog->isVisible());
}

void tst_ServerRelateDialog::cancelSendsNothing()
{
    QVERIFY(start({{5, "IAU A"}, {5, "IAU B"}}));
    QWidget owner;
    auto *dialog = new ServerRelateDialog(&owner);
    QSignalSpy chosen(dialog, &ServerRelateDialog::serverChoosed);
    dialog->chooseServers(true);
    QTRY_VERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // Cancelling gives no answer at all, unlike a failure, which answers with 0 and 0.
    QCOMPARE(chosen.count(), 0);
}

// Both cases answer with no server. Only the refused request also puts an error note on the owner.
void tst_ServerRelateDialog::failuresAnswerNoServer_data()
{
    QTest::addColumn<bool>("listFails");
    QTest::addColumn<bool>("note");
    QTest::newRow("domain list refused") << true << true;
    QTest::newRow("login server in no domain") << false << false;
}

void tst_ServerRelateDialog::failuresAnswerNoServer()
{
    QFETCH(bool, listFails);
    QFETCH(bool, note);
    QVERIFY(start({{5, "IAU A"}, {5, "IAU B"}}));
    if (listFails) {
        m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::ErrorCode, -1, 1});
    } else {
        m_fixture->sim().runTables([](SimTables &store) {
            auto &table = store.table<TelvarServer>(simcollection::kServer);
            // Moves the central server, id 1, to domain 99 while the analysis servers stay in
            // domain 1. The list still arrives, but the login server's domain is not found in it.
            TelvarServer central = *table.find(1);
            central.set_domain_id(99);
            table.update(central);
        });
    }
    QWidget owner;
    auto *dialog = new ServerRelateDialog(&owner);
    QSignalSpy chosen(dialog, &ServerRelateDialog::serverChoosed);
    dialog->chooseServers(true);
    QVERIFY(chosen.wait(5000));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 0);
    QCOMPARE(chosen.at(0).at(1).toInt(), 0);
    QStringList errors;
    // The note is looked for under the owner, because the dialog itself stays hidden.
    for (auto *box : owner.findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == 3)
            errors << box->text();
    }
    QCOMPARE(!errors.isEmpty(), note);
    if (note)
        QCOMPARE(errors, QStringList{ClientRequestError(-1).text()});
}

void tst_ServerRelateDialog::askingDoesNotWait()
{
    QVERIFY(start({{5, "IAU A"}, {5, "IAU B"}, {3, "MDU A"}}));
    QWidget owner;
    auto *dialog = new ServerRelateDialog(&owner);
    QSignalSpy chosen(dialog, &ServerRelateDialog::serverChoosed);
    // Holds the answer back for 400, long enough to look at the state between the question and its
    // answer.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Delay, 400, 1});
    dialog->chooseServers(true);
    // Back at once, nothing asked or answered yet.
    QVERIFY(ClientRequest::pendingCount(dialog) > 0);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(chosen.count(), 0);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("comboBoxIau"))->count(), 2);
    QCOMPARE(chosen.count(), 0);
}

void tst_ServerRelateDialog::newerQuestionReplacesTheFirst()
{
    // One analysis server: a question about analysis devices answers at once
    // with it, one about others with none.
    QVERIFY(start({{5, "IAU A"}, {3, "MDU A"}}));
    QWidget owner;
    auto *dialog = new ServerRelateDialog(&owner);
    QSignalSpy chosen(dialog, &ServerRelateDialog::serverChoosed);
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Delay, 300, 1});
    // The two answers can be told apart: the first question would give 0, as it is not about
    // analysis devices, and the second the id of "IAU A". A positive id therefore belongs to the
    // second.
    dialog->chooseServers(false);
    dialog->chooseServers(true);
    QVERIFY(chosen.wait(5000));
    QVERIFY(chosen.at(0).at(0).toInt() > 0);
    // A probe answered as late, asked after the first: once it is in, so is
    // the first question's answer, which must have been dropped.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Delay, 300, 1});
    // A separate context object, so its pending count does not mix with the dialog's requests.
    QObject probe;
    ClientRequest::send<TelvarGetDomainServerResponseMessage>(TelvarGetDomainServerRequestMessage(), &probe,
                                                              [](TelvarGetDomainServerResponseMessage &) {});
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(&probe) == 0; }));
    // Still one signal after the late answer has arrived: it neither replaced the given answer nor
    // added a second.
    QCOMPARE(chosen.count(), 1);
}

QTEST_MAIN(tst_ServerRelateDialog)
#include "tst_serverrelatedialog.moc"
