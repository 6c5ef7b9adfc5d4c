// LAN discovery against the simulator's discovery search: the field checks,
// the countdown with a hand-driven poll, the de-duplication on every tick,
// the filters, and the batch add with its servers, encryption rule,
// follow-ups and failure list.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "device/devdiscoverydialog.h"
#include "device/serverrelatedialog.h"
#include "dm/devicerecords.h"
#include "message/deviceerrors.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Drives a DevDiscoveryDialog through a search and a batch add, with a simulated server that each
// test starts afresh. seedNetwork() puts discoverable devices into the simulator, startSearch()
// fills the form and starts the countdown, and tick() stands in for the poll timer, one step and
// one answered poll at a time. Tests about slow answers call the timer slot directly instead,
// because tick() waits for the reply. Results are read from the table, the labels and
// foundCount(), which counts the devices found whatever the filters show. Devices that fail to be
// added end up in m_failures, lent to the dialog by openDialog().
class tst_DevDiscoveryDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fieldChecks_data();
    void fieldChecks();
    void countdownListsEachDeviceOnce();
    void searchFindingNothingSaysSo();
    void filtersRebuildFromTheFoundDevices();
    void batchAdd();
    void closingWhileSearchingForgets();
    void pollDoesNotWait();
    void failedPollIsAskedAgain();
    void lastPollIsWaitedFor();

private:
    SimDiscoverableDevice found(const char *name, const char *ip, int type, const char *mac) const;
    void seedNetwork();
    void startSearch();
    void tick(int times = 1);
    ZNTableModel *model() const { return table()->tableModel(); }
    ZNTableView *table() const { return m_dialog->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable")); }
    template<class T>
    T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }
    int rowOfName(const QString &name) const;
    // Selects a table row; tick() above is something else, one step of the countdown.
    void tickRow(int row) { model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
    QStringList notes(int kind) const;

    std::unique_ptr<SimFixture> m_fixture;
    QWidget *m_page = nullptr;
    DevDiscoveryDialog *m_dialog = nullptr;
    std::vector<TelvarDevice> m_failures;
};

void tst_DevDiscoveryDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DevDiscoveryDialog::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_page = new QWidget;
    m_page->resize(1300, 700);
    m_dialog = new DevDiscoveryDialog(m_page);
    // The poll runs only when the test says so.
    m_dialog->setPollIntervalMs(3600 * 1000);
    m_failures.clear();
}

void tst_DevDiscoveryDialog::cleanup()
{
    delete m_page;
    m_page = nullptr;
    m_dialog = nullptr;
    // The manager is a process-wide singleton that outlives the dialog. A search left running by
    // one test, such as a fieldChecks() row that is accepted, would otherwise still be on in the
    // next.
    CuDAXClientDeviceManager::instance()->stopSearchDevice();
    m_fixture.reset();
}

SimDiscoverableDevice tst_DevDiscoveryDialog::found(const char *name, const char *ip, int type, const char *mac) const
{
    SimDiscoverableDevice d;
    TelvarSearchDeviceInfo info;
    info.set_device_name(name);
    info.set_device_ip(ip);
    info.set_device_mac(mac);
    info.set_device_type_code(type);
    info.set_device_port(8000);
    // Built from the name, so cam-a gets uid-cam-a. batchAdd() uses this to tell a uid taken from
    // the device from one made up for it.
    info.set_device_uid(std::string("uid-") + name);
    info.set_device_model("KV-X");
    info.set_input_number(1);
    info.set_access_protocol(0);
    d.set_info(info);
    return d;
}

// Cameras on 10.20.0.x: one answering on two interfaces (listed twice), one
// that refuses the password, one already on the platform, one unreachable,
// a thermal camera, and one without a name (the server refuses to add it).
void tst_DevDiscoveryDialog::seedNetwork()
{
    std::vector<SimDiscoverableDevice> list;
    SimDiscoverableDevice twice = found("cam-a", "10.20.0.1", 1, "aa:01");
    // This is a copy, so a change to it has no effect until set_info() puts it back; the same
    // holds for cam-d below.
    TelvarSearchDeviceInfo info = twice.get_info();
    info.set_ssl_port(8443);
    twice.set_info(info);
    list.push_back(twice);
    list.push_back(twice);
    SimDiscoverableDevice pwd = found("cam-b", "10.20.0.2", 1, "aa:02");
    // Differs from the secret1 that startSearch() enters, which is what makes cam-b report a wrong
    // password.
    pwd.set_device_authpassword("other");
    list.push_back(pwd);
    list.push_back(found("cam-c", "10.20.0.3", 1, "aa:03"));
    SimDiscoverableDevice gone = found("cam-d", "10.20.0.4", 1, "aa:04");
    info = gone.get_info();
    info.set_connect_result(TelvarError::SearchConnectFailed);
    gone.set_info(info);
    list.push_back(gone);
    list.push_back(found("thermal-e", "10.20.0.5", 18, "aa:05"));
    list.push_back(found("", "10.20.0.6", 1, "aa:06"));
    // Eight entries are seeded in all. Less the second cam-a and this one, which is outside the
    // searched range, six remain, the number the tests below expect.
    list.push_back(found("outside", "10.30.0.1", 1, "aa:07"));
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimDiscoverableDevice>(simcollection::kDeviceDiscovery);
        for (SimDiscoverableDevice &d : list)
            table.insert(d);
        TelvarDevice added;
        added.set_device_name("cam-c");
        added.set_device_ip("10.20.0.3");
        added.set_device_port(8000);
        added.set_device_type_id(1);
        added.set_group_id(1);
        // Deliberately not the uid-cam-c that discovery reports: the device has to be recognised
        // as already added by its other fields.
        added.set_device_uid("already-here");
        store.table<TelvarDevice>(simcollection::kDevice).insert(added);
    });
}

void tst_DevDiscoveryDialog::startSearch()
{
    // The dialog keeps the address of m_failures for the later batch add, so the vector has to
    // stay in place until the dialog is gone.
    m_dialog->openDialog(&m_failures);
    child<QLineEdit>("lineEditUserName")->setText(QStringLiteral("admin"));
    child<QLineEdit>("lineEditPassword")->setText(QStringLiteral("secret1"));
    child<QLineEdit>("lineEditIpStart")->setText(QStringLiteral("10.20.0.1"));
    child<QLineEdit>("lineEditIpEnd")->setText(QStringLiteral("10.20.0.255"));
    child<QPushButton>("pushButtonDiscovery")->click();
    QVERIFY(m_dialog->isSearching());
}

void tst_DevDiscoveryDialog::tick(int times)
{
    // Each tick's poll is answered before the next tick, as a second apart.
    for (int i = 0; i < times; ++i) {
        m_dialog->slotCheckDeviceDiscoveryedTimer();
        // Requests are counted per owning object, so this waits for the dialog's own poll and runs
        // the event loop meanwhile. Without it the next step would find a poll still out and send
        // none.
        QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(m_dialog) == 0; }));
    }
}

// Looks only at the rows now shown, so a device hidden by a filter gives -1. Tests find rows by
// name so as not to depend on the order in which devices were answered.
int tst_DevDiscoveryDialog::rowOfName(const QString &name) const
{
    for (int r = 0; r < model()->rowCount(); ++r) {
        if (model()->cell(r, 1).text == name)
            return r;
    }
    return -1;
}

QStringList tst_DevDiscoveryDialog::notes(int kind) const
{
    QStringList out;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

void tst_DevDiscoveryDialog::fieldChecks_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("field");  // the one field that fails; empty: none
    QTest::addColumn<QString>("key");    // its text's key; empty: the validator's own
    // Leaving out the whole range is allowed and starts a search; the next two rows show that one
    // address without the other is refused.
    QTest::newRow("both addresses empty") << "admin" << "pw" << "" << "" << "" << "";
    QTest::newRow("start empty") << "admin" << "pw" << "" << "10.0.0.1" << "lineEditIpStart" << "TK_IpStartEmpty";
    QTest::newRow("end empty") << "admin" << "pw" << "10.0.0.1" << "" << "lineEditIpEnd" << "TK_IpEndEmpty";
    QTest::newRow("across a byte") << "admin" << "pw" << "127.255.255.255" << "128.0.0.0" << "" << "";
    // A range of a single address is valid; only an end below the start is an error, as in the
    // next row.
    QTest::newRow("end equal") << "admin" << "pw" << "10.0.0.2" << "10.0.0.2" << "" << "";
    QTest::newRow("end below") << "admin" << "pw" << "10.0.0.2" << "10.0.0.1" << "lineEditIpEnd"
                               << "TK_IpEndLessThanStart";
    // The end is a valid address, yet only the start may be marked: 256 does not fit in a byte,
    // and the order of the two is not judged against a start that cannot be read.
    QTest::newRow("bad start") << "admin" << "pw" << "10.0.0.256" << "10.0.0.1" << "lineEditIpStart"
                               << "TK_IpStartInvalidate";
    QTest::newRow("no user") << "" << "pw" << "" << "" << "lineEditUserName" << "TK_UserNameEmpty";
    QTest::newRow("no password") << "admin" << "" << "" << "" << "lineEditPassword" << "TK_PasswordEmpty";
    // Too long by the field's own validator, whose wording is not fixed here; the empty key makes
    // fieldChecks() ask just for some text. The password row below works the same way.
    QTest::newRow("user of 24") << QString(24, QLatin1Char('u')) << "pw" << "" << "" << "lineEditUserName" << "";
    QTest::newRow("password of 21") << "admin" << QString(21, QLatin1Char('p')) << "" << "" << "lineEditPassword"
                                    << "";
}

void tst_DevDiscoveryDialog::fieldChecks()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, field);
    QFETCH(QString, key);
    m_dialog->openDialog(&m_failures);
    child<QLineEdit>("lineEditUserName")->setText(user);
    child<QLineEdit>("lineEditPassword")->setText(password);
    child<QLineEdit>("lineEditIpStart")->setText(start);
    child<QLineEdit>("lineEditIpEnd")->setText(end);
    child<QPushButton>("pushButtonDiscovery")->click();
    // The search has to start exactly when no field is at fault, and the state is known directly
    // after the click, without running the event loop.
    QCOMPARE(m_dialog->isSearching(), field.isEmpty());
    // Goes through all four fields, not just the expected one, so an error mark on a field that is
    // fine fails the test too.
    for (const char *name : {"lineEditUserName", "lineEditPassword", "lineEditIpStart", "lineEditIpEnd"}) {
        auto *edit = child<QLineEdit>(name);
        const bool failed = edit->property("verifyFailed").toBool();
        QCOMPARE(failed, field == QLatin1String(name));
        if (failed && !key.isEmpty())
            QCOMPARE(edit->property("verifyText").toString(), AppLanguageTr::translate(key));
        if (failed)
            QVERIFY(!edit->property("verifyText").toString().isEmpty());
    }
}

void tst_DevDiscoveryDialog::countdownListsEachDeviceOnce()
{
    seedNetwork();
    startSearch();
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(20s)"));
    QCOMPARE(child<QPushButton>("pushButtonDiscovery")->text(), AppLanguageTr::translate("TK_StopSearch"));
    QVERIFY(!child<QLineEdit>("lineEditUserName")->isEnabled());

    tick();
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(19s)"));
    // cam-a answered twice, 10.30.0.1 lies outside the range.
    QCOMPARE(model()->rowCount(), 6);
    QCOMPARE(m_dialog->foundCount(), 6);
    QCOMPARE(model()->cell(0, 0).text, QStringLiteral("1"));
    const int already = rowOfName(QStringLiteral("cam-c"));
    QCOMPARE(model()->cell(already, 7).text, AppLanguageTr::translate("TK_HaveBeenAdded"));
    QCOMPARE(model()->cell(rowOfName(QStringLiteral("cam-b")), 7).text, AppLanguageTr::translate("TK_WrongPwd"));
    QCOMPARE(model()->cell(rowOfName(QStringLiteral("cam-a")), 7).text, AppLanguageTr::translate("TK_ConnectSuccess"));
    // Six listed less cam-c, which is on the platform already. The wrong password and the failed
    // connection still count as devices that can be added.
    QCOMPARE(child<QLabel>("labelDeviceValidate")->text(), QStringLiteral("5"));
    // Ticking a device that is already added must leave the selection at zero; cam-a then shows
    // that the counter does move for an ordinary row.
    tickRow(already);
    QCOMPARE(child<QLabel>("labelDeviceSelected")->text(), QStringLiteral("0"));
    tickRow(rowOfName(QStringLiteral("cam-a")));
    QCOMPARE(child<QLabel>("labelDeviceSelected")->text(), QStringLiteral("1"));

    // The same devices on every later tick are not listed again.
    tick(3);
    QCOMPARE(model()->rowCount(), 6);
    QCOMPARE(m_dialog->foundCount(), 6);
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(16s)"));

    // The steps add up: 20 less 1, less 3, less 16 gives 0. Reaching zero does not end the search
    // by itself; the step after it does, so a full search takes 21.
    tick(16);
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(0s)"));
    QVERIFY(m_dialog->isSearching());
    tick();
    QVERIFY(!m_dialog->isSearching());
    QVERIFY(child<QLabel>("labelTimeCount")->text().isEmpty());
    QCOMPARE(child<QPushButton>("pushButtonDiscovery")->text(), AppLanguageTr::translate("TK_StartSearch"));
    QVERIFY(notes(1).contains(AppLanguageTr::translate("TK_SearchFinished")));
    QVERIFY(child<QLineEdit>("lineEditUserName")->isEnabled());
}

void tst_DevDiscoveryDialog::searchFindingNothingSaysSo()
{
    // No device answers in the range: the dialog says so and keeps saying it.
    startSearch();
    // Twenty steps bring the countdown to zero and the twenty-first ends the search.
    tick(21);
    QVERIFY(!m_dialog->isSearching());
    QCOMPARE(model()->rowCount(), 0);
    const QString nothing = AppLanguageTr::translate("TK_SearchFoundNothing");
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), nothing);
    QVERIFY(notes(1).contains(nothing));
    // A new search counts down again.
    child<QPushButton>("pushButtonDiscovery")->click();
    QVERIFY(m_dialog->isSearching());
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(20s)"));
}

void tst_DevDiscoveryDialog::filtersRebuildFromTheFoundDevices()
{
    seedNetwork();
    startSearch();
    auto *types = child<ZNCheckboxComboBox>("comboBoxType");
    int cameraEntry = -1;
    for (int i = 0; i < types->count(); ++i) {
        // Entries carry a NODE whose object may be null, for an entry that stands for no single
        // type, so the pointer is tested before each use.
        const auto *t = static_cast<const TelvarDeviceType *>(types->itemData(i).value<NODE>().object);
        if (t && t->get_device_type_code() == 1)
            cameraEntry = i;
        // Neither 122 nor decoder types are offered.
        QVERIFY(!t || (t->get_device_type_code() != 122 && !DeviceTypes::isDecoderChannel(t->get_device_type_code())));
    }
    QVERIFY(cameraEntry >= 0);
    // The filters stay usable in a test that drives them directly.
    types->setItemChecked(cameraEntry, false);
    tick();
    QCOMPARE(model()->rowCount(), 1); // the thermal camera
    // While cameras are filtered out, later ticks must not add them to the
    // found list again.
    tick(3);
    // Four polls have reported the same devices, yet six are kept although the table shows one
    // row.
    QCOMPARE(m_dialog->foundCount(), 6);
    types->setItemChecked(cameraEntry, true);
    // No step is taken in between: the rows come back from the devices already found, without
    // asking the server again.
    QCOMPARE(model()->rowCount(), 6);
    QStringList ids;
    for (int r = 0; r < model()->rowCount(); ++r)
        ids << model()->cell(r, 0).text;
    // Numbers follow the position in the table, so a rebuild must count from 1 without gaps or
    // repeats.
    QCOMPARE(ids, (QStringList{"1", "2", "3", "4", "5", "6"}));

    auto *results = child<QComboBox>("comboBoxResult");
    results->setCurrentIndex(results->findData(int(TelvarError::SearchConnectFailed)));
    QCOMPARE(model()->rowCount(), 1);
    QCOMPARE(model()->cell(0, 1).text, QStringLiteral("cam-d"));
    QCOMPARE(model()->cell(0, 0).text, QStringLiteral("1"));
    QCOMPARE(child<QLabel>("labelDeviceSelected")->text(), QStringLiteral("0"));
}

void tst_DevDiscoveryDialog::batchAdd()
{
    seedNetwork();
    startSearch();
    tick();
    auto *ssl = child<QComboBox>("comboBoxSSL");
    // Selects by the stored value, not by position or text. The 9 is the access protocol that
    // cam-a is expected to be saved with further down.
    ssl->setCurrentIndex(ssl->findData(9));
    // Four devices are ticked: one with an SSL port, one with a refused login, one with
    // follow-ups, and the nameless one that the server turns down.
    for (const char *name : {"cam-a", "cam-b", "thermal-e", ""})
        tickRow(rowOfName(QLatin1String(name)));
    // Attached before the click, so a signal sent while the dialogs are being handled is not
    // missed.
    QSignalSpy finished(m_dialog, &DevDiscoveryDialog::signalAddDeviceFinised);
    child<QPushButton>("pushButtonAdd")->click();
    // With analysis servers to choose from, the relation dialog asks, once
    // it has the servers.
    QVERIFY(KelvaneTest::waitUntil(
            [this] { return ClientRequest::pendingCount(m_dialog->serverRelateDialog()) == 0; }));
    // Both outcomes are allowed for: if the relation dialog is up, nothing goes on until it is
    // confirmed; if it is not, the adds are already under way.
    if (m_dialog->serverRelateDialog()->isVisible())
        m_dialog->serverRelateDialog()->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    // The adds are answered while the event loop runs.
    QTRY_COMPARE(finished.count(), 1);
    // One of the four adds was refused, and the signal then carries false.
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(!m_dialog->isSearching());
    QVERIFY(!m_dialog->isVisible());

    // The nameless one failed and waits in the failure list with its code.
    QCOMPARE(m_failures.size(), size_t(1));
    QCOMPARE(m_failures[0].get_device_ip(), std::string("10.20.0.6"));
    QCOMPARE(m_failures[0].get_device_state(), int(TelvarError::InvalidParam));

    std::vector<TelvarDevice> stored;
    std::vector<SimDeviceFollowUp> followUps;
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = store.table<TelvarDevice>(simcollection::kDevice).select(
                [](const TelvarDevice &d) { return d.get_device_ip().rfind("10.20.0.", 0) == 0; });
        followUps = store.table<SimDeviceFollowUp>(simcollection::kDeviceFollowUp).all();
    });
    auto byName = [&](const char *name) {
        for (const TelvarDevice &d : stored) {
            if (d.get_device_name() == name)
                return d;
        }
        // A device that was not stored yields a default record, so the comparisons below fail with
        // readable values instead of reading past the end.
        return TelvarDevice();
    };
    // Encrypted on the SSL port where the device has one.
    QCOMPARE(byName("cam-a").get_access_protocol(), 9);
    QCOMPARE(byName("cam-a").get_device_port(), 8443);
    QCOMPARE(byName("cam-a").get_device_uid(), std::string("uid-cam-a"));
    QCOMPARE(byName("cam-a").get_device_authname(), std::string("admin"));
    // The refused login still adds the device, with a numeric uid.
    QCOMPARE(byName("cam-b").get_access_protocol(), 0);
    QCOMPARE(byName("cam-b").get_device_port(), 8000);
    bool numeric = false;
    // The uid-cam-b from discovery would not parse as a number, so success here shows that a
    // different uid was generated.
    QString::fromStdString(byName("cam-b").get_device_uid()).toLongLong(&numeric);
    QVERIFY(numeric);
    // The thermal camera (type 18) got both follow-ups.
    const int thermal = byName("thermal-e").get_id();
    QStringList kinds;
    for (const SimDeviceFollowUp &f : followUps) {
        // Matched by the stored id, because the other devices of the batch share this table.
        if (f.get_device_id() == thermal)
            kinds << QString::fromStdString(f.get_kind());
    }
    kinds.sort();
    QCOMPARE(kinds, (QStringList{QStringLiteral("face_archives"), QStringLiteral("plate_strategy")}));
}

void tst_DevDiscoveryDialog::closingWhileSearchingForgets()
{
    seedNetwork();
    startSearch();
    tick();
    QVERIFY(model()->rowCount() > 0);
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QVERIFY(!m_dialog->isSearching());
    // Closing has to stop the search in the shared manager as well, not just the countdown of the
    // dialog.
    QVERIFY(!CuDAXClientDeviceManager::instance()->isSearching());
    QCOMPARE(m_dialog->foundCount(), 0);
    m_dialog->openDialog(&m_failures);
    QCOMPARE(model()->rowCount(), 0);
    QCOMPARE(child<QLabel>("labelDeviceValidate")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>("labelDeviceSelected")->text(), QStringLiteral("0"));
}

void tst_DevDiscoveryDialog::pollDoesNotWait()
{
    seedNetwork();
    startSearch();
    // Holds back the answer to one poll; later polls are answered normally. The slot is then
    // called directly, since tick() would sit out the delay and hide what is tested.
    m_fixture->sim().injectFault({"TelvarSearchDeviceRequestMessage", SimFault::Delay, 400, 1});
    m_dialog->slotCheckDeviceDiscoveryedTimer();
    // Back at once: the countdown moved, the poll is on its way, nothing listed yet.
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(19s)"));
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    QCOMPARE(model()->rowCount(), 0);
    // A tick while the poll is out counts down and sends no second one.
    m_dialog->slotCheckDeviceDiscoveryedTimer();
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(18s)"));
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    // Runs the event loop until the delayed answer has filled the table.
    QTRY_COMPARE(model()->rowCount(), 6);
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 0);
    QCOMPARE(m_dialog->foundCount(), 6);
    // Stopping drops a poll still on its way.
    m_fixture->sim().injectFault({"TelvarSearchDeviceRequestMessage", SimFault::Delay, 300, 1});
    m_dialog->slotCheckDeviceDiscoveryedTimer();
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    child<QPushButton>("pushButtonDiscovery")->click();
    QVERIFY(!m_dialog->isSearching());
    // Read straight after the click with no event loop in between, so the request was dropped by
    // stopping and not answered in the meantime.
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 0);
}

void tst_DevDiscoveryDialog::failedPollIsAskedAgain()
{
    seedNetwork();
    startSearch();
    // One poll is answered with an error. It must neither end the search nor show a note, and the
    // next step simply polls again and gets all six devices.
    m_fixture->sim().injectFault({"TelvarSearchDeviceRequestMessage", SimFault::ErrorCode, -1, 1});
    tick();
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY(m_dialog->isSearching());
    QVERIFY(notes(1).isEmpty());
    tick();
    QCOMPARE(model()->rowCount(), 6);
}

void tst_DevDiscoveryDialog::lastPollIsWaitedFor()
{
    // Nothing answers until the last poll, which comes back after the
    // countdown has run out: its finds still count.
    startSearch();
    tick(19);
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(1s)"));
    QCOMPARE(model()->rowCount(), 0);
    // Seeded only now, after nineteen empty polls, so whatever is found can come from the last
    // poll alone.
    seedNetwork();
    m_fixture->sim().injectFault({"TelvarSearchDeviceRequestMessage", SimFault::Delay, 400, 1});
    m_dialog->slotCheckDeviceDiscoveryedTimer();
    QCOMPARE(child<QLabel>("labelTimeCount")->text(), QStringLiteral("(0s)"));
    // With the countdown at zero this step would normally end the search. The poll is still out,
    // so the dialog stays in the search until the answer arrives and then finishes by itself.
    m_dialog->slotCheckDeviceDiscoveryedTimer();
    QVERIFY(m_dialog->isSearching());
    QTRY_VERIFY(!m_dialog->isSearching());
    QCOMPARE(m_dialog->foundCount(), 6);
    QVERIFY(notes(1).contains(AppLanguageTr::translate("TK_SearchFinished")));
    // The closing note must be chosen after the late answer is counted; chosen when the countdown
    // ran out, it would claim that nothing was found.
    QVERIFY(!notes(1).contains(AppLanguageTr::translate("TK_SearchFoundNothing")));
}

QTEST_MAIN(tst_DevDiscoveryDialog)
#include "tst_devdiscoverydialog.moc"
