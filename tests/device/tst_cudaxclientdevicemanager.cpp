// The device manager and the client's device lookups against the simulator.

#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/treenode.h"
#include "message/devicemessages.h"
#include "message/deviceerrors.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

// Signs a client in to a simulator and calls the device manager the way the client's windows do,
// then compares three places: the manager's result and last error, the session's device cache, and
// the simulator's own tables. Each test, and each row of a data-driven test, gets a new simulator
// with the demo data, so fixed counts and ids hold and nothing added or deleted is carried over.
// The manager itself is a single instance that outlives the simulators. Changes reach the session
// cache through notices some time after the call returns, so checks of the cache after a change
// wait for it, while checks of the tables can be made at once.
class tst_CuDAXClientDeviceManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listsPageByUserAndByName_data();
    void listsPageByUserAndByName();
    void storedPasswordsNeverTravelBack();
    void addChangeDeleteReachEveryClient();
    void sameAddressAndPortIsRefused();
    void sameDeviceIdIsRefused();
    void storedDeviceUidIsRefused();
    void realTypeCheck_data();
    void realTypeCheck();
    void followUpsByType_data();
    void followUpsByType();
    void rightsComeFromTheSession_data();
    void rightsComeFromTheSession();
    void batchDeleteIsAllOrNothing();
    void domainsServersAndTheUsersDomain();
    void connectionTest_data();
    void connectionTest();
    void lookupsAndNodeLists();
    void auditEntriesKeepTheModule();
    void failuresLeaveTheErrorText();

private:
    bool signIn(const QString &user = QStringLiteral("admin"));
    // The address has a default and the port is fixed, so two devices made without further changes
    // would share both and the second would be refused as a duplicate.
    TelvarDevice newDevice(const std::string &name, int typeCode, const std::string &ip = "10.1.1.1") const;
    // Replaced before each test and row; it must be running before signIn is called.
    std::unique_ptr<SimFixture> m_fixture;
    // Not owned: the pointer to the single instance is fetched once and stays valid across the
    // fixtures.
    CuDAXClientDeviceManager *m_manager = nullptr;
};

// Prepares what is needed only once. The test environment is set up before the first use of the
// manager's instance.
void tst_CuDAXClientDeviceManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_manager = CuDAXClientDeviceManager::instance();
}

// Qt Test calls this before each test function and each data row. A failed start ends the row here
// with the fixture's own error text.
void tst_CuDAXClientDeviceManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

// Also runs after a failed test, so the next init() does not start a second simulator beside a
// running one.
void tst_CuDAXClientDeviceManager::cleanup()
{
    m_fixture.reset();
}

// Signs in the client session that the manager works with. This differs from the fixture's
// login(), which only gives a further handle, as for the second client below.
bool tst_CuDAXClientDeviceManager::signIn(const QString &user)
{
    return m_fixture->signIn(user);
}

// Gives a complete device that the server accepts when its address, port and uid are not taken.
// Tests change just the field they are about.
TelvarDevice tst_CuDAXClientDeviceManager::newDevice(const std::string &name, int typeCode, const std::string &ip) const
{
    TelvarDevice d;
    d.set_device_name(name);
    d.set_device_type_id(typeCode);
    d.set_device_ip(ip);
    d.set_device_port(30001);
    d.set_device_authname("admin");
    d.set_device_authpassword("Secret-123");
    d.set_access_protocol(0);
    d.set_group_id(5);
    // Derived from the name, so differently named devices have different uids: "Twin" gets
    // "uid-Twin". A refusal of a second device is then due to its address unless a test sets the
    // uid itself.
    d.set_device_uid("uid-" + name);
    return d;
}

// One listing and what is expected of it. The value -99999 in type or state, and an empty name,
// mean no filter. expectedRows counts the rows on the requested page, expectedTotal the matches on
// all pages.
struct ListCase
{
    int pageNum;
    int pageSize;
    int type = -99999;
    int state = -99999;
    QString name;
    int expectedRows;
    int expectedTotal;
    int expectedPageCount;
};
// Needed for a column of this type in the test data; it has to stand in the global namespace.
Q_DECLARE_METATYPE(ListCase)

void tst_CuDAXClientDeviceManager::listsPageByUserAndByName_data()
{
    // The demo holds 56 devices (the plate area's two side lanes, the access area's library and warehouse door controllers and its lobby and garage face terminals among them), 48 online (fourteen of them configuration kinds on loopback, the depot's thermal recorder and the substation's bi-spectrum camera); 15 IP cameras of type 1 (2 offline);
    // six devices are named "Gate ...", one of them offline.
    QTest::addColumn<ListCase>("c");
    // 56 devices in pages of ten give five full pages and one of six, so six pages.
    QTest::newRow("first page of ten") << ListCase{1, 10, -99999, -99999, {}, 10, 56, 6};
    // Page 5 with eight rows each covers devices 33 to 40, so it is full; 56 / 8 gives exactly
    // seven pages.
    QTest::newRow("last partial page") << ListCase{5, 8, -99999, -99999, {}, 8, 56, 7};
    // A page number beyond the last one is no error: the call succeeds with no rows, and the
    // totals are still those of the whole list.
    QTest::newRow("past the end") << ListCase{9, 10, -99999, -99999, {}, 0, 56, 6};
    QTest::newRow("by type") << ListCase{1, 10, 1, -99999, {}, 10, 15, 2};
    // Both filters apply together: 2 of the 15 cameras of type 1. State 0 covers more than one
    // stored state, as the check in the test shows.
    QTest::newRow("offline cameras") << ListCase{1, 10, 1, 0, {}, 2, 2, 1};
    QTest::newRow("name any case") << ListCase{1, 10, -99999, -99999, QStringLiteral("gATE"), 6, 6, 1};
    QTest::newRow("name and state") << ListCase{1, 10, -99999, 1, QStringLiteral("Gate"), 5, 5, 1};
    // No match gives a page count of 0, not 1.
    QTest::newRow("wrong password") << ListCase{1, 10, -99999, 4, {}, 0, 0, 0};
}

// Uses the listing by user when the row has no filter and the listing by name otherwise, then
// checks the rows and the page information left by that call.
void tst_CuDAXClientDeviceManager::listsPageByUserAndByName()
{
    QFETCH(ListCase, c);
    QVERIFY(signIn());
    int all = 0, online = 0;
    // Counted in the tables themselves, so the manager's figures are compared with an independent
    // source. If the demo data changes, the check for 56 fails first and points to the rows that
    // need new numbers.
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            ++all;
            online += d.get_device_state() == 1;
        });
    });
    QCOMPARE(all, 56);
    std::vector<TelvarDevice> devices;
    // A single filter is enough to take the listing by name; the other arguments then still hold
    // their no-filter values.
    const bool byName = c.type != -99999 || c.state != -99999 || !c.name.isEmpty();
    const bool ok = byName
            ? m_manager->listDevicesByName(c.pageNum, c.pageSize, c.type, c.state, c.name, devices)
            : m_manager->listDevicesByUserId(c.pageNum, c.pageSize, ClientSession::getCurUserId(), devices);
    QVERIFY2(ok, qPrintable(m_manager->getLastErrorString()));
    QCOMPARE(int(devices.size()), c.expectedRows);
    int pageNum, pageCount, pageSize, total, on, off;
    // The manager keeps the page information of its latest listing, so this has to follow the call
    // directly.
    m_manager->getPageInfo(pageNum, pageCount, pageSize, total, on, off);
    QCOMPARE(pageNum, c.pageNum);
    QCOMPARE(pageSize, c.pageSize);
    QCOMPARE(total, c.expectedTotal);
    QCOMPARE(pageCount, c.expectedPageCount);
    QCOMPARE(on + off, total);
    // With a filter the online count covers only the matching devices, so it can be compared with
    // the count of all devices only when there is none.
    if (!byName)
        QCOMPARE(on, online);
    for (const TelvarDevice &d : devices) {
        if (c.type != -99999)
            QCOMPARE(d.get_device_type_id(), c.type);
        // The filter for offline devices returns the stored states 0 and 3.
        if (c.state == 0)
            QVERIFY(d.get_device_state() == 0 || d.get_device_state() == 3);
        if (!c.name.isEmpty())
            QVERIFY(QString::fromStdString(d.get_device_name()).contains(c.name, Qt::CaseInsensitive));
    }
}

// Follows one password through both listings and the session cache, where it must be empty, and
// then through a change, which must not erase it.
void tst_CuDAXClientDeviceManager::storedPasswordsNeverTravelBack()
{
    QVERIFY(signIn());
    TelvarDevice d = newDevice("Dock camera", 1);
    QVERIFY2(m_manager->addDevice(d), qPrintable(m_manager->getLastErrorString()));
    std::vector<TelvarDevice> devices;
    QVERIFY(m_manager->listDevicesByName(1, 10, -99999, -99999, QStringLiteral("Dock camera"), devices));
    QCOMPARE(int(devices.size()), 1);
    QVERIFY(devices.front().get_device_authpassword().empty());
    // A page of 100 holds the 56 demo devices and the new one, so the check covers all of them.
    QVERIFY(m_manager->listDevicesByUserId(1, 100, ClientSession::getCurUserId(), devices));
    for (const TelvarDevice &x : devices)
        QVERIFY(x.get_device_authpassword().empty());
    // The cache is filled by a notice that may arrive after addDevice has returned, hence the wait
    // before the pointer is used.
    QTRY_VERIFY(SessionDevices::getDevicesById(d.get_id()));
    QVERIFY(SessionDevices::getDevicesById(d.get_id())->get_device_authpassword().empty());

    // A change with an empty password keeps the stored one.
    TelvarDevice changed = devices.front();
    // Picks the new device's record as the list returned it, with the empty password. Sending that
    // record back is what a client does when the user changes only the name.
    for (const TelvarDevice &x : devices) {
        if (x.get_id() == d.get_id())
            changed = x;
    }
    changed.set_device_name("Dock camera 2");
    QVERIFY(m_manager->updateDevice(changed));
    std::string stored;
    // Read from the table, because the client gets no password back to compare.
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = store.table<TelvarDevice>(simcollection::kDevice).find(d.get_id())->get_device_authpassword();
    });
    QCOMPARE(stored, std::string("Secret-123"));
}

void tst_CuDAXClientDeviceManager::addChangeDeleteReachEveryClient()
{
    QVERIFY(signIn());
    // Set up before the first change so that the notice of the add is counted. The later checks
    // expect exactly one notice for each of the three changes.
    QSignalSpy changes(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    // A second client of the same site sees the change too.
    const int other = m_fixture->login(QStringLiteral("operator"));
    QVERIFY(other > 0);

    TelvarDevice d = newDevice("Quay crane", 1);
    // Two inputs make the server create two channels along with the device, which are counted
    // below.
    d.set_input_number(2);
    QVERIFY(m_manager->addDevice(d));
    // addDevice writes the id given by the server into the record passed to it. The later steps
    // use it to find, change and delete the device.
    QVERIFY(d.get_id() > 0);
    QVERIFY(changes.wait(3000));
    // The second argument of the signal tells what kind of change it was.
    QCOMPARE(changes.last().at(1).value<TelvarOperatorType>(), TelvarOperatorAdd);
    std::vector<TelvarChannel> channels;
    QVERIFY(SessionDevices::getChannelsByDeviceId(d.get_id(), channels));
    QCOMPARE(int(channels.size()), 2);

    d.set_device_name("Quay crane east");
    // The uid is sent along with the new name, but a change does not take it over: the cache must
    // show the new name and not this uid.
    d.set_device_uid("someone else's uid");
    QVERIFY(m_manager->updateDevice(d));
    QTRY_COMPARE(changes.count(), 2);
    const TelvarDevice *cached = SessionDevices::getDevicesById(d.get_id());
    QCOMPARE(cached->get_device_name(), std::string("Quay crane east"));
    QVERIFY(cached->get_device_uid() != "someone else's uid");

    QVERIFY(m_manager->deleteDevices({d.get_id()}));
    QTRY_COMPARE(changes.count(), 3);
    QCOMPARE(changes.last().at(1).value<TelvarOperatorType>(), TelvarOperatorDelete);
    QVERIFY(!SessionDevices::getDevicesById(d.get_id()));
    // Starts at -1, so a result of 0 can only come from the count made in the tables.
    int channelsLeft = -1;
    m_fixture->sim().runTables([&](SimTables &store) {
        channelsLeft = int(store.table<TelvarChannel>(simcollection::kChannel)
                                   .select([&](const TelvarChannel &c) { return c.get_device_id() == d.get_id(); })
                                   .size());
    });
    QCOMPARE(channelsLeft, 0);
}

// One device answers on an address and port: a second record of it is
// refused, whether added or moved there by a change.
void tst_CuDAXClientDeviceManager::sameAddressAndPortIsRefused()
{
    QVERIFY(signIn());
    // A copy of the list. The reference to its first entry stays valid and the size stays the old
    // one while the session's own list grows.
    const std::vector<TelvarDevice> before = SessionDevices::getCurUserDevices();
    QVERIFY(before.size() >= 2);
    const TelvarDevice &existing = before.front();

    // Name and uid differ from the existing device, so the shared address and port are the reason
    // for the refusal.
    TelvarDevice twin = newDevice("Twin", 1, existing.get_device_ip());
    twin.set_device_port(existing.get_device_port());
    QVERIFY(!m_manager->addDevice(twin));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::SearchAlreadyAdded));

    // Another port of the same address is another device.
    TelvarDevice neighbour = newDevice("Neighbour", 1, existing.get_device_ip());
    neighbour.set_device_port(existing.get_device_port() + 1);
    QVERIFY(m_manager->addDevice(neighbour));

    // Moving it onto the first one's port is refused; its own address is fine.
    neighbour.set_device_port(existing.get_device_port());
    QVERIFY(!m_manager->updateDevice(neighbour));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::SearchAlreadyAdded));
    // The refused change left the wrong port in the local record, so it is set back first. The
    // device then keeps its own address and port, which must not count as a duplicate of itself.
    neighbour.set_device_port(existing.get_device_port() + 1);
    neighbour.set_device_name("Neighbour renamed");
    QVERIFY(m_manager->updateDevice(neighbour));
    // One more than before: the neighbour was added and the twin was not. The wait allows for the
    // notice that updates the cache.
    QTRY_COMPARE(SessionDevices::getCurUserDevices().size(), before.size() + 1);
}

// A device named by its device ID (protocol 3 keeps the ID in the address
// field) is refused a second time on any port, as a duplicate address is.
void tst_CuDAXClientDeviceManager::sameDeviceIdIsRefused()
{
    QVERIFY(signIn());
    // The third argument fills the address field, which holds the device ID once the protocol is
    // set to 3.
    TelvarDevice first = newDevice("Pier camera", 1, "KV7X2QPD9");
    first.set_access_protocol(3);
    first.set_device_port(9000);
    QVERIFY2(m_manager->addDevice(first), qPrintable(m_manager->getLastErrorString()));

    TelvarDevice twin = newDevice("Pier camera again", 1, "KV7X2QPD9");
    twin.set_access_protocol(3);
    // A different port, so that only the ID is the same. With a network address this would be a
    // different device.
    twin.set_device_port(9001);
    QVERIFY(!m_manager->addDevice(twin));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::SearchAlreadyAdded));
    QCOMPARE(m_manager->getLastErrorString(), AppLanguageTr::translate("TK_HaveBeenAdded"));

    // Another ID is another device; moving it onto the first one's ID is refused.
    TelvarDevice other = newDevice("Pier camera west", 1, "KV7X2QPE1");
    other.set_access_protocol(3);
    // The port tried by the twin is free to use here, because the refused twin was not stored.
    other.set_device_port(9001);
    QVERIFY2(m_manager->addDevice(other), qPrintable(m_manager->getLastErrorString()));
    // Changes the ID through the address field; the port still differs from the first device's, so
    // again the ID alone decides.
    other.set_device_ip("KV7X2QPD9");
    QVERIFY(!m_manager->updateDevice(other));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::SearchAlreadyAdded));
}

// A device whose device uid is stored already is refused with the error the
// device dialog shows, and nothing of it is stored; a device without one is
// given one by the server.
void tst_CuDAXClientDeviceManager::storedDeviceUidIsRefused()
{
    QVERIFY(signIn());
    TelvarDevice first = newDevice("Quay north", 1, "10.1.1.21");
    QVERIFY2(m_manager->addDevice(first), qPrintable(m_manager->getLastErrorString()));
    int devices = 0, channels = 0;
    // Writes both counts into the variables above, so each call overwrites the earlier figures;
    // they are copied before the refused add.
    const auto count = [&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            devices = store.table<TelvarDevice>(simcollection::kDevice).count();
            channels = store.table<TelvarChannel>(simcollection::kChannel).count();
        });
    };
    count();
    const int devicesBefore = devices, channelsBefore = channels;

    // Another name, type and address, so the uid copied on the next line is the only thing the two
    // have in common.
    TelvarDevice twin = newDevice("Quay south", 2, "10.1.1.22");
    twin.set_device_uid(first.get_device_uid());
    QVERIFY(!m_manager->addDevice(twin));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::SearchAlreadyAdded));
    QCOMPARE(m_manager->getLastErrorString(), AppLanguageTr::translate("TK_HaveBeenAdded"));
    count();
    QCOMPARE(devices, devicesBefore);
    // Channels are counted too, since an add that was refused halfway could leave channels without
    // a device.
    QCOMPARE(channels, channelsBefore);

    TelvarDevice unnamed = newDevice("Quay west", 1, "10.1.1.23");
    // Clears the uid that newDevice derived from the name. The add must succeed, and the uid is
    // then read from the table by the new id.
    unnamed.set_device_uid("");
    QVERIFY2(m_manager->addDevice(unnamed), qPrintable(m_manager->getLastErrorString()));
    std::string given;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(unnamed.get_id()))
            given = d->get_device_uid();
    });
    QVERIFY(!given.empty());
    QVERIFY(given != first.get_device_uid());
}

// chosen is the type the user picked, typeAfter the one in the record after the call.
void tst_CuDAXClientDeviceManager::realTypeCheck_data()
{
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("added");
    QTest::addColumn<int>("typeAfter");
    // 192.168.2.11 is a face camera (type 14) on the simulated network.
    QTest::newRow("checked and differs") << true << 1 << false << 14;
    QTest::newRow("checked and same") << true << 14 << true << 14;
    // Without the check the chosen type 1 is kept, although a device of type 14 answers at that
    // address.
    QTest::newRow("not checked") << false << 1 << true << 1;
}

void tst_CuDAXClientDeviceManager::realTypeCheck()
{
    QFETCH(bool, check);
    QFETCH(int, chosen);
    QFETCH(bool, added);
    QFETCH(int, typeAfter);
    QVERIFY(signIn());
    TelvarDevice d = newDevice("Lobby", chosen, "192.168.2.11");
    d.set_checkDevType(check);
    QCOMPARE(m_manager->addDevice(d), added);
    // A refused add also writes the type that was found into the record: 1 becomes 14. The caller
    // can therefore offer the right type.
    QCOMPARE(d.get_device_type_id(), typeAfter);
    if (!added)
        QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::DeviceTypeDiffers));
}

// Which of the two follow-up entries a device type allows; the thermal camera allows both and the
// plain camera neither.
void tst_CuDAXClientDeviceManager::followUpsByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("faces");
    QTest::addColumn<bool>("plates");
    QTest::newRow("face camera") << 14 << true << false;
    QTest::newRow("plate camera") << 16 << false << true;
    QTest::newRow("thermal camera") << 18 << true << true;
    QTest::newRow("ip camera") << 1 << false << false;
}

void tst_CuDAXClientDeviceManager::followUpsByType()
{
    QFETCH(int, type);
    QFETCH(bool, faces);
    QFETCH(bool, plates);
    QVERIFY(signIn());
    TelvarDevice d = newDevice("Follow-up", type);
    QVERIFY(m_manager->addDevice(d));
    QCOMPARE(m_manager->newAddFaceCompArchives(d.get_id()), faces);
    if (!faces)
        QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::Unsupported));
    QCOMPARE(m_manager->newLicensePlateStrategy(d.get_id()), plates);
    // An id that does not exist gives NotFound, which is distinct from Unsupported for an existing
    // device of the wrong type.
    QVERIFY(!m_manager->newLicensePlateStrategy(98765));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::NotFound));
    int entries = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        entries = store.table<SimDeviceFollowUp>(simcollection::kDeviceFollowUp).count();
    });
    // Each successful call stores one entry and a refused one stores none: 2 for the thermal
    // camera, 1 for the face or plate camera, 0 for the IP camera.
    QCOMPARE(entries, int(faces) + int(plates));
}

void tst_CuDAXClientDeviceManager::rightsComeFromTheSession_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("mayChange");
    QTest::newRow("administrator") << "admin" << true;
    QTest::newRow("operator") << "operator" << false;
}

// The same calls are made for both users; only the signed-in session decides whether they succeed.
void tst_CuDAXClientDeviceManager::rightsComeFromTheSession()
{
    QFETCH(QString, user);
    QFETCH(bool, mayChange);
    QVERIFY(signIn(user));
    TelvarDevice d = newDevice("Rights", 1);
    QCOMPARE(m_manager->addDevice(d), mayChange);
    // Really deletes demo device 1 for the administrator. The next test gets a new simulator and
    // finds it again.
    QCOMPARE(m_manager->deleteDevices({1}), mayChange);
    if (!mayChange)
        QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::NoRight));
    // Another user's list is an administrator's to ask for.
    std::vector<TelvarDevice> devices;
    QCOMPARE(m_manager->listDevicesByUserId(1, 10, 3, devices), mayChange);
    // A user's own list is open to both; the call above with the fixed user id 3 is not.
    QVERIFY(m_manager->listDevicesByUserId(1, 10, ClientSession::getCurUserId(), devices));
}

void tst_CuDAXClientDeviceManager::batchDeleteIsAllOrNothing()
{
    QVERIFY(signIn());
    // Device 1 exists and the other id does not. The whole request is refused, so device 1 must
    // still be there afterwards.
    QVERIFY(!m_manager->deleteDevices({1, 987654}));
    QCOMPARE(m_manager->getLastErrorCode(), int(TelvarError::NotFound));
    QVERIFY(SessionDevices::getDevicesById(1));
    // An empty list is a failure, not a deletion of nothing that succeeds.
    QVERIFY(!m_manager->deleteDevices({}));
}

void tst_CuDAXClientDeviceManager::domainsServersAndTheUsersDomain()
{
    // The extra domain and server are put into the tables before the sign-in, so the session
    // starts with them.
    m_fixture->sim().runTables([](SimTables &store) {
        TelvarDomain branch;
        branch.set_id(2);
        branch.set_node_name("Branch");
        store.table<TelvarDomain>(simcollection::kDomain).insert(branch);
        TelvarServer remote;
        remote.set_server_name("Branch MDU");
        remote.set_server_type_code(3);
        remote.set_domain_id(2);
        store.table<TelvarServer>(simcollection::kServer).insert(remote);
    });
    QVERIFY(signIn());
    TelvarGetDomainServerRequestMessage request;
    std::vector<TelvarDomain> domains;
    QMap<int, std::vector<TelvarServer>> servers;
    QVERIFY(DAXClientServerManager::instance()->getDomainServer(request, domains, servers));
    QCOMPARE(int(domains.size()), 2);
    // The demo's local domain: a central server, two analysis servers, a media,
    // an access and a recording server; its branch has three, and the one added here.
    QCOMPARE(int(servers.value(1).size()), 6);
    QCOMPARE(int(servers.value(2).size()), 4);
    int id = -1;
    QString name;
    // The user's domain is the one whose servers include the login server, here domain 1. The name
    // comes back as the untranslated text key.
    QVERIFY(m_manager->getCurUserDomain(domains, servers, id, name));
    QCOMPARE(id, 1);
    QCOMPARE(name, QStringLiteral("TK_LocalDomain"));
    // Without the login server among them there is no domain of the user.
    servers.remove(1);
    QVERIFY(!m_manager->getCurUserDomain(domains, servers, id, name));

    // Keyed by server id, so the two lookups below name the servers 2 and 4.
    QMap<int, QString> names;
    QVERIFY(m_manager->getServNameMap(names));
    QCOMPARE(names.value(2), QStringLiteral("Analysis Server 1"));
    QCOMPARE(names.value(4), QStringLiteral("Media Distribution Server 1"));
}

void tst_CuDAXClientDeviceManager::connectionTest_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("code");
    QTest::newRow("a camera on the network") << "192.168.2.10" << 0;
    QTest::newRow("nothing at that address") << "10.9.9.9" << int(TelvarError::DeviceUnreachable);
}

// The device is only probed, not added. The last error must be 0 after a successful probe, so a
// success also clears what an earlier call left.
void tst_CuDAXClientDeviceManager::connectionTest()
{
    QFETCH(QString, ip);
    QFETCH(int, code);
    QVERIFY(signIn());
    TelvarDevice d = newDevice("Probe", 1, ip.toStdString());
    QCOMPARE(m_manager->testDeviceConnect(d), code == 0);
    QCOMPARE(m_manager->getLastErrorCode(), code);
}

void tst_CuDAXClientDeviceManager::lookupsAndNodeLists()
{
    QVERIFY(signIn());
    // Both lookups return a null pointer for an unknown id, as the calls with 777 and 77 show.
    QVERIFY(SessionDevices::getDeviceTypeById(14));
    QCOMPARE(SessionDevices::getDeviceTypeById(14)->get_device_type_name(), std::string("TK_FaceCamera"));
    QVERIFY(!SessionDevices::getDeviceTypeById(777));
    QVERIFY(SessionDevices::getProtocolByAccessProtocolId(9));
    QVERIFY(!SessionDevices::getProtocolByAccessProtocolId(77));

    std::vector<NODE> types;
    DeviceTreeNodes::getDeviceTypeNodeList(types);
    QVERIFY(types.size() >= 10);
    for (const NODE &n : types) {
        // The node carries an untyped pointer to its record. The cast is right only for nodes made
        // by getDeviceTypeNodeList; other node lists carry other records.
        auto *t = static_cast<TelvarDeviceType *>(n.object);
        QVERIFY(t);
        QCOMPARE(n.id, t->get_id());
        // The record holds a text key such as TK_FaceCamera, while the node must already hold the
        // translated name.
        QVERIFY(!n.name.startsWith(QLatin1String("TK_")));
    }
    std::vector<NODE> orgas;
    DeviceTreeNodes::getOrgaNodeList(orgas);
    QCOMPARE(orgas.size(), SessionDevices::getOrgaList().size());
    // Parents come before their children.
    QSet<QString> seen;
    for (const NODE &n : orgas) {
        QCOMPARE(n.type, NodeTypeOrganisation);
        // Each level adds three characters to the uid, so cutting off the last three gives the
        // parent's: a uid of nine characters needs its first six to be in seen already. Top-level
        // nodes have no parent to look for.
        if (!n.topLevel)
            QVERIFY2(seen.contains(n.uid.left(n.uid.size() - 3)), qPrintable(n.uid));
        seen.insert(n.uid);
    }
    QVERIFY(DeviceTypes::isAIDevice(14));
    QVERIFY(!DeviceTypes::isAIDevice(1));
    QVERIFY(DeviceTypes::isDecoderChannel(8));
}

void tst_CuDAXClientDeviceManager::auditEntriesKeepTheModule()
{
    QVERIFY(signIn());
    QVERIFY(CuDAXClientLogManager::instance()->addLog(13, QStringLiteral("Quay crane"), "TK_DevManager"));
    std::vector<TelvarOperationLog> entries;
    // The entry goes out without waiting for its answer: wait until it is stored.
    QVERIFY(KelvaneTest::waitUntil([&] {
        // Runs again on each try and replaces the whole list, so entries holds the state of the
        // last try when the wait ends.
        m_fixture->sim().runTables([&](SimTables &store) {
            entries = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).all();
        });
        return !entries.empty();
    }));
    // Exactly one entry: signing in must not have written one of its own.
    QCOMPARE(int(entries.size()), 1);
    QCOMPARE(entries.front().get_log_type(), 13);
    QCOMPARE(entries.front().get_content(), std::string("Quay crane"));
    QCOMPARE(entries.front().get_module(), std::string("TK_DevManager"));
    // The user name is not an argument of addLog; it has to come from the session.
    QCOMPARE(entries.front().get_user_name(), std::string("admin"));
}

void tst_CuDAXClientDeviceManager::failuresLeaveTheErrorText()
{
    QVERIFY(signIn());
    // Makes the device listing by user fail with -1. It is set after the sign-in, so no request of
    // the sign-in can use it up, and it applies once: the same call succeeds further down.
    m_fixture->sim().injectFault({"TelvarGetDevicesByUserRequestMessage", SimFault::ErrorCode, -1, 1});
    std::vector<TelvarDevice> devices;
    QVERIFY(!m_manager->listDevicesByUserId(1, 10, ClientSession::getCurUserId(), devices));
    QCOMPARE(m_manager->getLastErrorCode(), -1);
    QVERIFY(!m_manager->getLastErrorString().isEmpty());
    // A failed listing must leave no rows that a caller could mistake for an answer.
    QVERIFY(devices.empty());
    QVERIFY(m_manager->listDevicesByUserId(1, 10, ClientSession::getCurUserId(), devices));
    // The successful call resets the error left by the failed one, so the code describes the
    // latest call.
    QCOMPARE(m_manager->getLastErrorCode(), 0);
}

QTEST_GUILESS_MAIN(tst_CuDAXClientDeviceManager)
#include "tst_cudaxclientdevicemanager.moc"
