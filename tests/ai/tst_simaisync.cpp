// The simulator's face-panel persons and library sync strategies against the
// demo seed: the panel person pages and their filters, the resets, the
// rights of every request, the refusals of a strategy (nothing stored), and
// a whole run of the sync engine with its pushed states, the copies it made
// and the failed persons read back.

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "message/aisyncmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/aisync.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtTest/QtTest>

#include <memory>
#include <set>

Q_DECLARE_METATYPE(ST_MSGDeviceArchvieSyncStrategy)

class tst_SimAiSync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void demoSeed();
    void panelPersons_data();
    void panelPersons();
    void rights_data();
    void rights();
    void strategyRefusals_data();
    void strategyRefusals();
    void strategyIdsAreTheSessionUsers();
    void wholeRun();
    void panelsFollowTheirLibraries();

private:
    template<class Req, class Resp>
    int send(int handle, Req &req, Resp &resp) { return DAX_SendReqAndRecvResp(handle, req, resp); }
    const TelvarDevice *device(const char *name);
    ST_MSGDeviceArchvieSyncStrategy strategyOf(const std::vector<const char *> &devices, const std::vector<int> &groups,
                                               const char *name = "Test strategy");
    int strategyCount();
    void pace(int intervalMs, int batch);

    std::unique_ptr<SimFixture> m_fixture;
    int m_admin = 0;
    int m_operator = 0;
    int m_auditor = 0;
    int m_guard = 0;
    std::vector<TelvarDevice> m_devices;
};

void tst_SimAiSync::initTestCase()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    m_admin = m_fixture->login();
    m_operator = m_fixture->login(QStringLiteral("operator"));
    m_auditor = m_fixture->login(QStringLiteral("auditor"));
    m_guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(m_admin >= 1 && m_operator >= 1 && m_auditor >= 1 && m_guard >= 1);
    m_fixture->sim().runTables([&](SimTables &store) { m_devices = store.table<TelvarDevice>(simcollection::kDevice).all(); });
}

void tst_SimAiSync::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

const TelvarDevice *tst_SimAiSync::device(const char *name)
{
    for (const TelvarDevice &d : m_devices)
        if (d.get_device_name() == name)
            return &d;
    return nullptr;
}

ST_MSGDeviceArchvieSyncStrategy tst_SimAiSync::strategyOf(const std::vector<const char *> &devices,
                                                          const std::vector<int> &groups, const char *name)
{
    ST_MSGDeviceArchvieSyncStrategy s;
    s.syncMode = 2;
    s.strategyName = name;
    for (const char *d : devices)
        if (const TelvarDevice *found = device(d))
            s.deviceUidList.push_back(found->get_device_uid());
    s.personGroupIdList = groups;
    return s;
}

int tst_SimAiSync::strategyCount()
{
    int n = 0;
    m_fixture->sim().runTables([&](SimTables &store) { n = store.table<SimSyncStrategy>(simcollection::kSyncStrategy).count(); });
    return n;
}

void tst_SimAiSync::pace(int intervalMs, int batch)
{
    TelvarSimArchiveSyncPaceRequestMessage req;
    req.interval_ms = intervalMs;
    req.batch_size = batch;
    TelvarSimArchiveSyncPaceResponseMessage resp;
    QCOMPARE(send(m_admin, req, resp), 0);
}

void tst_SimAiSync::demoSeed()
{
    // Every online panel keeps its own persons; the demo strategy ran: the
    // offline dock turnstile failed, every person with reason 1.
    int ownPanels = 0;
    std::map<int, int> stateOf;
    int offlineFails = 0;
    const TelvarDevice *dock = device("Dock Turnstile");
    QVERIFY(dock);
    m_fixture->sim().runTables([&](SimTables &store) {
        std::set<int> panels;
        store.table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
            if (p.get_source_id() == telvar::kUnsetInt)
                panels.insert(p.get_device_id());
        });
        ownPanels = int(panels.size());
        store.table<SimSyncState>(simcollection::kSyncState).forEach([&](const SimSyncState &st) {
            stateOf[st.get_device_id()] = st.info.get_syncState();
        });
        store.table<SimSyncFail>(simcollection::kSyncFail).forEach([&](const SimSyncFail &f) {
            if (f.get_device_id() == dock->get_id())
                offlineFails += f.record.get_failReason() == 1 ? 1 : 1000;
        });
    });
    QVERIFY(ownPanels >= 4);
    QCOMPARE(stateOf[dock->get_id()], 5);
    QVERIFY(offlineFails > 0 && offlineFails < 1000);
    // The terminals with room took every visitor and contractor: finished (6).
    for (const char *name : {"Office Turnstile A", "Office Turnstile B", "Gate Recorder"})
        QVERIFY2(stateOf[device(name)->get_id()] == 6, name);
    // The lobby panel fills up: persons over its capacity failed (7).
    QCOMPARE(stateOf[device("Lobby Temperature Panel")->get_id()], 7);
}

void tst_SimAiSync::panelPersons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("withPicture");
    QTest::newRow("all, no pictures") << QString() << int(telvar::kUnsetInt) << 0;
    QTest::newRow("all, pictures") << QString() << int(telvar::kUnsetInt) << 1;
    QTest::newRow("name in another case") << QStringLiteral("aMIr") << int(telvar::kUnsetInt) << 0;
    QTest::newRow("women") << QString() << 2 << 1;
    QTest::newRow("name and gender") << QStringLiteral("berg") << 1 << 0;
}

void tst_SimAiSync::panelPersons()
{
    QFETCH(QString, name);
    QFETCH(int, gender);
    QFETCH(int, withPicture);
    const TelvarDevice *panel = device("Office Turnstile C");
    QVERIFY(panel);
    std::vector<SimPanelPerson> all;
    m_fixture->sim().runTables([&](SimTables &store) {
        all = store.table<SimPanelPerson>(simcollection::kPanelPerson).select(
                [&](const SimPanelPerson &p) { return p.get_device_id() == panel->get_id(); });
    });
    int expected = 0;
    for (const SimPanelPerson &p : all)
        if (QString::fromStdString(p.person.get_name()).contains(name, Qt::CaseInsensitive)
            && (gender == telvar::kUnsetInt || p.person.get_gender() == gender))
            ++expected;
    QVERIFY(expected > 0);
    TelvarGetFacePanelArchivesRequestMessage req;
    req.setName(name.toStdString());
    req.gender = gender;
    ST_MsgChannelUidInfo info;
    info.device_id = panel->get_id();
    req.setDeviceInfo(info);
    req.page_size = 7;
    req.with_picture = withPicture;
    int seen = 0;
    for (int page = 1;; ++page) {
        req.page_no = page;
        TelvarGetFacePanelArchivesResponseMessage resp;
        QCOMPARE(send(m_admin, req, resp), 0);
        QCOMPARE(resp.get_total_count(), expected);
        QCOMPARE(resp.get_page_size(), 7);
        for (const ST_MSGFacePanelArchive &p : resp.get_archives()) {
            QVERIFY(QString::fromStdString(p.get_name()).contains(name, Qt::CaseInsensitive));
            QCOMPARE(p.get_pictures().empty(), withPicture == 0);
        }
        seen += int(resp.get_archives().size());
        if (page >= resp.get_page_count())
            break;
    }
    QCOMPARE(seen, expected);
}

void tst_SimAiSync::rights_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("code");
    QTest::newRow("reset, no page 30") << "auditor" << "reset" << "Office Turnstile C" << int(TelvarError::NoRight);
    QTest::newRow("persons, no page 30") << "auditor" << "persons" << "Office Turnstile C" << int(TelvarError::NoRight);
    QTest::newRow("reset, unseen panel") << "guard" << "reset" << "Office Turnstile C" << int(TelvarError::NoRight);
    QTest::newRow("persons, unseen panel") << "guard" << "persons" << "Office Turnstile C" << int(TelvarError::NoRight);
    QTest::newRow("persons, offline panel") << "admin" << "persons" << "Dock Turnstile"
                                            << int(TelvarError::DeviceUnreachable);
    QTest::newRow("persons, not a panel") << "admin" << "persons" << "Main Hall Recorder" << int(TelvarError::NotFound);
    QTest::newRow("another user's strategy") << "operator" << "strategy" << "" << int(TelvarError::NotFound);
    QTest::newRow("another user's states") << "operator" << "states" << "" << int(TelvarError::NotFound);
    QTest::newRow("another user's failures") << "operator" << "failures" << "Dock Turnstile" << int(TelvarError::NotFound);
    QTest::newRow("another user's delete") << "operator" << "delete" << "" << int(TelvarError::NotFound);
}

void tst_SimAiSync::rights()
{
    QFETCH(QString, user);
    QFETCH(QString, op);
    QFETCH(QString, panel);
    QFETCH(int, code);
    const int handle = user == QLatin1String("admin") ? m_admin
            : user == QLatin1String("operator")        ? m_operator
            : user == QLatin1String("auditor")         ? m_auditor
                                                       : m_guard;
    const TelvarDevice *d = panel.isEmpty() ? nullptr : device(panel.toUtf8().constData());
    QVERIFY(panel.isEmpty() || d);
    const int before = strategyCount();
    int got = 0;
    if (op == QLatin1String("reset")) {
        TelvarSetFacePanelResetFaceArchivesRequestMessage req;
        req.device_id = d->get_id();
        TelvarSetFacePanelResetFaceArchivesResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("persons")) {
        TelvarGetFacePanelArchivesRequestMessage req;
        ST_MsgChannelUidInfo info;
        info.device_id = d->get_id();
        req.setDeviceInfo(info);
        TelvarGetFacePanelArchivesResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("strategy")) {
        // The demo's strategy 1 is the administrator's.
        TelvarGetDeviceArchiveSyncStrategyRequestMessage req;
        req.setStrategyIDList({1});
        TelvarGetDeviceArchiveSyncStrategyResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("states")) {
        TelvarGetDeviceArchiveSyncInfoRequestMessage req;
        req.strategyId = 1;
        TelvarGetDeviceArchiveSyncInfoResponseMessage resp;
        got = send(handle, req, resp);
    } else if (op == QLatin1String("failures")) {
        TelvarGetDeviceArchiveSyncFailArchiveRequestMessage req;
        req.strategyId = 1;
        req.setDeviceUID(d->get_device_uid());
        TelvarGetDeviceArchiveSyncFailArchiveResponseMessage resp;
        got = send(handle, req, resp);
    } else {
        TelvarDelDeviceArchiveSyncStrategyRequestMessage req;
        req.setStrategyIDList({1});
        TelvarDelDeviceArchiveSyncStrategyResponseMessage resp;
        got = send(handle, req, resp);
    }
    QCOMPARE(got, code);
    QCOMPARE(strategyCount(), before);
    // Nothing was wiped either.
    if (op == QLatin1String("reset")) {
        int left = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            left = int(store.table<SimPanelPerson>(simcollection::kPanelPerson).select(
                    [&](const SimPanelPerson &p) { return p.get_device_id() == d->get_id(); }).size());
        });
        QVERIFY(left > 0);
    }
}

void tst_SimAiSync::strategyRefusals_data()
{
    QTest::addColumn<ST_MSGDeviceArchvieSyncStrategy>("strategy");
    QTest::addColumn<int>("code");
    QTest::newRow("empty name") << strategyOf({"Office Turnstile C"}, {1}, "  ") << int(TelvarError::InvalidParam);
    QTest::newRow("over-long name") << strategyOf({"Office Turnstile C"}, {1}, "A name of far more than thirty-two letters")
                                    << int(TelvarError::InvalidParam);
    QTest::newRow("no device") << strategyOf({}, {1}) << int(TelvarError::InvalidParam);
    QTest::newRow("no group") << strategyOf({"Office Turnstile C"}, {}) << int(TelvarError::InvalidParam);
    QTest::newRow("device of another strategy") << strategyOf({"Office Turnstile C", "Office Turnstile A"}, {1})
                                                << int(TelvarError::AlreadyExists);
    QTest::newRow("offline device") << strategyOf({"Warehouse Recorder"}, {1}) << int(TelvarError::DeviceUnreachable);
    QTest::newRow("not a sync target") << strategyOf({"Canteen Face Camera"}, {1}) << int(TelvarError::InvalidParam);
    QTest::newRow("unknown library") << strategyOf({"Office Turnstile C"}, {4242}) << int(TelvarError::NotFound);
    QTest::newRow("plate library") << strategyOf({"Office Turnstile C"}, {101}) << int(TelvarError::NotFound);
    ST_MSGDeviceArchvieSyncStrategy mode = strategyOf({"Office Turnstile C"}, {1});
    mode.syncMode = 3;
    QTest::newRow("mode 3") << mode << int(TelvarError::InvalidParam);
}

void tst_SimAiSync::strategyRefusals()
{
    QFETCH(ST_MSGDeviceArchvieSyncStrategy, strategy);
    QFETCH(int, code);
    const int before = strategyCount();
    TelvarAddDeviceArchiveSyncStrategyRequestMessage add;
    add.setDeviceArchvieSyncStrategy(strategy);
    TelvarAddDeviceArchiveSyncStrategyResponseMessage added;
    QCOMPARE(send(m_admin, add, added), code);
    QCOMPARE(strategyCount(), before);
    // A change of the demo's strategy to the same is refused alike.
    if (code != int(TelvarError::AlreadyExists)) {
        strategy.strategyId = 1;
        TelvarSetDeviceArchiveSyncStrategyRequestMessage set;
        set.setDeviceArchvieSyncStrategy(strategy);
        TelvarSetDeviceArchiveSyncStrategyResponseMessage changed;
        QCOMPARE(send(m_admin, set, changed), code);
    }
}

void tst_SimAiSync::strategyIdsAreTheSessionUsers()
{
    // The operator names the administrator: the answer is the operator's (none).
    TelvarGetDeviceArchiveSyncStrategyIDRequestMessage req;
    req.user_id = 1;
    TelvarGetDeviceArchiveSyncStrategyIDResponseMessage resp;
    QCOMPARE(send(m_operator, req, resp), 0);
    QCOMPARE(resp.get_total_count(), 0);
    QCOMPARE(send(m_admin, req, resp), 0);
    QVERIFY(resp.get_total_count() >= 1);
}

void tst_SimAiSync::wholeRun()
{
    pace(5, 7);
    const TelvarDevice *panel = device("Office Turnstile C");
    const TelvarDevice *recorder = device("Main Hall Recorder");
    QVERIFY(panel && recorder);
    // The watch list and the warehouse crew, with a person without a
    // usable picture and one without any.
    std::vector<int> persons;
    int unclear = 0;
    int missing = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimAiPerson>(simcollection::kAiPerson);
        for (SimAiPerson p : table.all()) {
            const int g = p.person.get_archive_group_id();
            if (g != 10 && g != 5)
                continue;
            persons.push_back(p.get_id());
            if (persons.size() == 1) {
                p.person.picture_valid = 0;
                table.update(p);
            } else if (persons.size() == 2) {
                p.faces.clear();
                table.update(p);
            }
        }
        for (int id : persons) {
            const SimAiPerson *p = table.find(id);
            if (p->faces.empty())
                ++missing;
            else if (p->person.get_picture_valid() != 1)
                ++unclear;
        }
    });
    QVERIFY(persons.size() > 20);
    QSignalSpy pushes(DaxNotifier::instance(), &DaxNotifier::notificationReceived);
    TelvarAddDeviceArchiveSyncStrategyRequestMessage add;
    add.setDeviceArchvieSyncStrategy(strategyOf({"Office Turnstile C", "Main Hall Recorder"}, {10, 5}, "Whole run"));
    TelvarAddDeviceArchiveSyncStrategyResponseMessage added;
    QCOMPARE(send(m_admin, add, added), 0);
    const int id = added.get_strategy_id();
    std::map<std::string, std::vector<int>> states;
    auto finished = [&] {
        for (const QList<QVariant> &push : pushes) {
            const auto message = push.at(1).value<QSharedPointer<TelvarNotifyMessage>>();
            if (push.at(0).toInt() != m_admin)
                continue;
            if (auto *n = dynamic_cast<TelvarSyncDeviceArchiveStateNotificationMessage *>(message.data()))
                if (n->info.get_strategyId() == id) {
                    auto &list = states[n->info.get_deviceUid()];
                    if (list.empty() || list.back() != n->info.get_syncState() || n->info.get_syncState() == 3)
                        list.push_back(n->info.get_syncState());
                }
        }
        pushes.clear();
        for (const TelvarDevice *d : {panel, recorder}) {
            const auto &list = states[d->get_device_uid()];
            if (list.empty() || list.back() < 6)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 60000);
    for (const TelvarDevice *d : {panel, recorder}) {
        const auto &list = states[d->get_device_uid()];
        QCOMPARE(list.front(), 1);
        QVERIFY(std::count(list.begin(), list.end(), 3) >= 2);
        // A missing picture makes it "finished with failures".
        QCOMPARE(list.back(), 7);
    }
    // The failures read back, by reason.
    for (const TelvarDevice *d : {panel, recorder}) {
        TelvarGetDeviceArchiveSyncFailArchiveRequestMessage req;
        req.strategyId = id;
        req.setDeviceUID(d->get_device_uid());
        req.page_size = 100;
        TelvarGetDeviceArchiveSyncFailArchiveResponseMessage resp;
        QCOMPARE(send(m_admin, req, resp), 0);
        QCOMPARE(resp.get_total_count(), unclear + missing);
        int reason2 = 0, reason3 = 0;
        for (const ST_MSGDeviceArchiveSyncFailArchive &f : resp.get_archives()) {
            reason2 += f.get_failReason() == 2;
            reason3 += f.get_failReason() == 3;
            QVERIFY(!f.get_personName().empty());
            QVERIFY(!f.get_faceLibName().empty());
        }
        QCOMPARE(reason2, unclear);
        QCOMPARE(reason3, missing);
    }
    // The copies: attached panel persons, and one recorder library per group.
    int attached = 0;
    std::set<std::string> libraries;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
            if (p.get_device_id() == panel->get_id() && p.person.get_attached_to_platform() == 1)
                ++attached;
        });
        store.table<SimNvrLibrary>(simcollection::kNvrLibrary).forEach([&](const SimNvrLibrary &l) {
            if (l.get_device_id() == recorder->get_id())
                libraries.insert(l.get_name());
        });
    });
    QCOMPARE(attached, int(persons.size()) - unclear - missing);
    QVERIFY(libraries.count("Watch list") && libraries.count("Warehouse crew"));

    // A new target library that the recorder lacks is refused; an existing one runs again.
    TelvarSetDeviceArchiveSyncInfoRequestMessage set;
    set.strategyId = id;
    set.syncOperation = 1;
    ST_MSGDeviceArchvieSyncInfo info;
    info.deviceUid = recorder->get_device_uid();
    info.groupMode = 2;
    info.vecDevArchiveGroupNameList = {"No such library"};
    set.setDeviceArchvieSyncInfo(info);
    TelvarSetDeviceArchiveSyncInfoResponseMessage setResp;
    QCOMPARE(send(m_admin, set, setResp), int(TelvarError::NotFound));
    info.vecDevArchiveGroupNameList = {"Watch list"};
    set.setDeviceArchvieSyncInfo(info);
    QCOMPARE(send(m_admin, set, setResp), 0);
    TelvarGetDeviceArchiveSyncInfoRequestMessage get;
    get.strategyId = id;
    TelvarGetDeviceArchiveSyncInfoResponseMessage got;
    QTRY_VERIFY_WITH_TIMEOUT(send(m_admin, get, got) == 0 && got.get_infos().size() == 2
                                     && got.get_infos().back().get_syncState() >= 6,
                             60000);
    QCOMPARE(got.get_infos().back().get_groupName(), std::string("Watch list"));
    QCOMPARE(got.get_infos().back().get_groupMode(), 2);

    // Deleting the strategy drops its states and failures.
    TelvarDelDeviceArchiveSyncStrategyRequestMessage del;
    del.setStrategyIDList({id});
    TelvarDelDeviceArchiveSyncStrategyResponseMessage deleted;
    QCOMPARE(send(m_admin, del, deleted), 0);
    int left = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimSyncFail>(simcollection::kSyncFail).forEach([&](const SimSyncFail &f) { left += f.get_strategy_id() == id; });
        store.table<SimSyncState>(simcollection::kSyncState).forEach([&](const SimSyncState &st) { left += st.get_strategy_id() == id; });
    });
    QCOMPARE(left, 0);
}

void tst_SimAiSync::panelsFollowTheirLibraries()
{
    // A strategy keeps its panel in step: a person moved into the library,
    // renamed or removed reaches the panel without "sync again".
    pace(5, 50);
    std::string panelUid;
    int panelId = 0;
    std::vector<SimAiPerson> crew, others;
    m_fixture->sim().runTables([&](SimTables &store) {
        std::set<std::string> named;
        store.table<SimSyncStrategy>(simcollection::kSyncStrategy).forEach([&](const SimSyncStrategy &st) {
            for (const std::string &uid : st.get_strategy().get_deviceUidList())
                named.insert(uid);
        });
        // A panel no strategy copied to yet.
        std::set<int> copiedTo;
        store.table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
            if (p.get_source_id() != telvar::kUnsetInt)
                copiedTo.insert(p.get_device_id());
        });
        for (const TelvarDevice &d : store.table<TelvarDevice>(simcollection::kDevice).all())
            if (panelUid.empty() && DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::FacePanel)
                && d.get_device_state() == 1 && !named.count(d.get_device_uid()) && !copiedTo.count(d.get_id())) {
                panelUid = d.get_device_uid();
                panelId = d.get_id();
            }
        for (const SimAiPerson &p : store.table<SimAiPerson>(simcollection::kAiPerson).all()) {
            if (p.faces.empty() || p.person.get_picture_valid() != 1)
                continue;
            if (p.person.get_archive_group_id() == 5)
                crew.push_back(p);
            else if (p.person.get_archive_group_id() == 10)
                others.push_back(p);
        }
    });
    QVERIFY(!panelUid.empty());
    QVERIFY(crew.size() >= 2 && !others.empty());
    const auto copyOf = [&](int personId) {
        std::string name = "-";
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
                if (p.get_device_id() == panelId && p.get_source_id() == personId)
                    name = p.person.get_name();
            });
        });
        return name;
    };
    ST_MSGDeviceArchvieSyncStrategy strategy;
    strategy.syncMode = 2;
    strategy.strategyName = "Follows the crew";
    strategy.deviceUidList = {panelUid};
    strategy.personGroupIdList = {5};
    TelvarAddDeviceArchiveSyncStrategyRequestMessage add;
    add.setDeviceArchvieSyncStrategy(strategy);
    TelvarAddDeviceArchiveSyncStrategyResponseMessage added;
    QCOMPARE(send(m_admin, add, added), 0);
    QTRY_VERIFY_WITH_TIMEOUT(copyOf(crew.front().get_id()) != "-", 30000);
    QCOMPARE(copyOf(others.front().get_id()), std::string("-"));

    // Moved into the library.
    TelvarModifyPersonRequestMessage move;
    TelvarArchive moved = others.front().person;
    moved.id = others.front().get_id();
    moved.archive_group_id = 5;
    move.person = moved;
    move.faces = others.front().faces;
    TelvarModifyPersonResponseMessage answer;
    QCOMPARE(send(m_admin, move, answer), 0);
    QTRY_VERIFY_WITH_TIMEOUT(copyOf(moved.get_id()) == moved.get_name(), 30000);

    // Renamed.
    TelvarModifyPersonRequestMessage rename;
    TelvarArchive renamed = crew.front().person;
    renamed.id = crew.front().get_id();
    renamed.name = "Renamed";
    rename.person = renamed;
    rename.faces = crew.front().faces;
    QCOMPARE(send(m_admin, rename, answer), 0);
    QTRY_VERIFY_WITH_TIMEOUT(copyOf(renamed.get_id()) == "Renamed", 30000);

    // Removed.
    TelvarDelPersonRequestMessage remove;
    remove.list_id = {crew.back().get_id()};
    TelvarDelPersonResponseMessage removedAnswer;
    QCOMPARE(send(m_admin, remove, removedAnswer), 0);
    QTRY_COMPARE_WITH_TIMEOUT(copyOf(crew.back().get_id()), std::string("-"), 30000);

    // Each change ran the strategy to its end again (finished, or finished
    // with the persons whose pictures are unclear or missing failed).
    TelvarGetDeviceArchiveSyncInfoRequestMessage get;
    get.strategyId = added.get_strategy_id();
    TelvarGetDeviceArchiveSyncInfoResponseMessage got;
    QTRY_VERIFY_WITH_TIMEOUT(send(m_admin, get, got) == 0 && got.get_infos().size() == 1
                                     && got.get_infos().front().get_syncState() >= 6,
                             30000);
}

QTEST_GUILESS_MAIN(tst_SimAiSync)
#include "tst_simaisync.moc"
