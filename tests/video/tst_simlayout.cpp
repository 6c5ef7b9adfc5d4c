// The simulator's layouts: each user's own, checked before they are stored,
// deleted all or nothing, told to every session of the owner and no one
// else; and the record index the demo seeds.

#include "dm/devicerecords.h"
#include "message/layoutmessages.h"
#include "message/playbackmessages.h"
#include "sdk/daxnotifier.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/layout.h"
#include "sim/handlers/playback.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <set>

// Drives the simulator's layout handling through real requests from signed-in sessions, and reads
// its store directly where a test needs a channel id, a removed channel or the seeded record
// index. A fresh demo simulator is started for each test and each data row, so stored layouts
// never carry over. The helpers turn a channel uid into an id, build a layout from channel and
// window pairs, send it and list what the session's user then owns. Most tests follow that path
// and compare the answer's code with what the list shows afterwards.
class tst_SimLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void layoutsBelongToTheirUser();
    void refusedLayouts_data();
    void refusedLayouts();
    void deleteIsAllOrNothing();
    void noticesReachEverySessionOfTheOwnerOnly();
    void channelsGoneFromReachAreLeftOut();
    void demoRecordIndexHasThirtyDays();

private:
    int channelId(const std::string &uid);
    TelvarLayout layout(const std::string &name, const std::vector<std::pair<int, int>> &channels, int model = 1);
    int add(int handle, const TelvarLayout &layout, int *id = nullptr);
    std::vector<TelvarLayout> list(int handle);

    std::unique_ptr<SimFixture> m_fixture;
};

void tst_SimLayout::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// The old fixture is already gone when this runs, as cleanup() drops it after each test. A failed
// start stops the test here with the fixture's own error text.
void tst_SimLayout::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_SimLayout::cleanup()
{
    m_fixture.reset();
}

// Gives -1 when no channel has this uid. The pointer found belongs to the store's table, so only
// the id is taken out of the callback.
int tst_SimLayout::channelId(const std::string &uid)
{
    int id = -1;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &ch) { return ch.get_channel_uid() == uid; }))
            id = c->get_id();
    });
    return id;
}

// Each pair is a channel id and a window number. Nothing is checked here, so a test can build
// layouts that the simulator must refuse, and the owner is left unset.
TelvarLayout tst_SimLayout::layout(const std::string &name, const std::vector<std::pair<int, int>> &channels, int model)
{
    TelvarLayout l;
    l.set_layout_name(name);
    l.set_layout_model(model);
    std::vector<TelvarLayoutChannel> list;
    for (const auto &[channel, window] : channels) {
        TelvarLayoutChannel c;
        c.set_channel_id(channel);
        c.set_window_no(window);
        list.push_back(c);
    }
    l.set_channels(list);
    return l;
}

// Returns the answer's code, 0 for success. The id is written whatever the code is, so it only
// means something after a 0.
int tst_SimLayout::add(int handle, const TelvarLayout &l, int *id)
{
    TelvarAddLayoutRequestMessage request;
    request.set_layout(l);
    request.set_function_id(4);
    TelvarAddLayoutResponseMessage response;
    const int code = DAX_SendReqAndRecvResp(handle, request, response);
    if (id)
        *id = response.get_id();
    return code;
}

// A failed request and a user without layouts both come back as an empty vector. Callers that use
// front() count on at least one layout being there.
std::vector<TelvarLayout> tst_SimLayout::list(int handle)
{
    TelvarGetLayoutRequestMessage request;
    TelvarGetLayoutResponseMessage response;
    if (DAX_SendReqAndRecvResp(handle, request, response) != 0)
        return {};
    return response.get_layouts();
}

// Another user's layout is answered with -15 for both change and delete, the same code an id that
// does not exist gets in deleteIsAllOrNothing(). After each refusal the owner's list shows that
// the layout kept its name.
void tst_SimLayout::layoutsBelongToTheirUser()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    const int op = m_fixture->login(QStringLiteral("operator"));
    QVERIFY(admin > 0 && op > 0);
    const int cam = channelId("ipc-001#1");
    int id = 0;
    QCOMPARE(add(admin, layout("Mine", {{cam, 1}}), &id), 0);
    QCOMPARE(add(admin, layout("Mine", {{cam, 2}})), 0); // names may repeat
    QCOMPARE(list(admin).size(), std::size_t(2));
    QCOMPARE(list(admin).front().get_channels().front().get_channel_name(), std::string("Gate Entrance-1"));
    QVERIFY(list(op).empty());

    TelvarModifyLayoutRequestMessage modify;
    TelvarLayout changed = layout("Taken", {{cam, 1}});
    changed.set_id(id);
    modify.set_layout(changed);
    TelvarModifyLayoutResponseMessage modified;
    QCOMPARE(DAX_SendReqAndRecvResp(op, modify, modified), -15);
    TelvarDelLayoutRequestMessage del;
    del.set_list_id({id});
    TelvarDelLayoutResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(op, del, deleted), -15);
    QCOMPARE(list(admin).front().get_layout_name(), std::string("Mine"));
    // The owner's change keeps the owner, whatever the request says.
    changed.set_user_id(2);
    // The request is filled again so that it carries the changed user id. The layout must then
    // show the new name in the administrator's list and must not turn up in the operator's.
    modify.set_layout(changed);
    QCOMPARE(DAX_SendReqAndRecvResp(admin, modify, modified), 0);
    QCOMPARE(list(admin).front().get_layout_name(), std::string("Taken"));
    QVERIFY(list(op).empty());
}

// The rows lie close to the limits: a tour code of 4 passes and 5 fails, five channels share a
// window and six do not. Each refused row breaks a single rule, so its code can be traced to that
// rule.
void tst_SimLayout::refusedLayouts_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("polling");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("channels"); // "uid@window,uid@window"
    QTest::addColumn<int>("code");
    const QString one = QStringLiteral("ipc-001#1@1");
    QTest::newRow("fine") << "admin" << 1 << 4 << "A" << one << 0;
    QTest::newRow("unknown model") << "admin" << 9 << 0 << "A" << one << -8;
    QTest::newRow("tour code") << "admin" << 1 << 5 << "A" << one << -8;
    QTest::newRow("empty name") << "admin" << 1 << 0 << "" << one << -8;
    QTest::newRow("long name") << "admin" << 1 << 0 << QString(129, QLatin1Char('n')) << one << -8;
    QTest::newRow("window outside the model") << "admin" << 1 << 0 << "A" << "ipc-001#1@5" << -8;
    QTest::newRow("six in one window") << "admin" << 1 << 0 << "A"
                                       << "nvr-005#1@1,nvr-005#2@1,nvr-005#3@1,nvr-005#4@1,nvr-005#5@1,nvr-005#6@1"
                                       << -8;
    QTest::newRow("five in one window") << "admin" << 1 << 0 << "A"
                                        << "nvr-005#1@1,nvr-005#2@1,nvr-005#3@1,nvr-005#4@1,nvr-005#5@1" << 0;
    // A channel that does not exist and one that the user may not reach get different codes, -15
    // here and -12 in the next row.
    QTest::newRow("unknown channel") << "admin" << 1 << 0 << "A" << "none#1@1" << -15;
    QTest::newRow("channel out of reach") << "guard" << 1 << 0 << "A" << "ipc-013#1@1" << -12;
}

// Beyond the code, this checks that a refused layout leaves no trace: the user's list holds one
// layout after a 0 and none after anything else.
void tst_SimLayout::refusedLayouts()
{
    QFETCH(QString, user);
    QFETCH(int, model);
    QFETCH(int, polling);
    QFETCH(QString, name);
    QFETCH(QString, channels);
    QFETCH(int, code);
    const int handle = m_fixture->login(user);
    QVERIFY(handle > 0);
    std::vector<std::pair<int, int>> placed;
    // Channel uids contain '#', so ',' and '@' do the separating. "ipc-001#1@5" becomes the uid
    // "ipc-001#1" and window 5.
    for (const QString &entry : channels.split(QLatin1Char(','))) {
        const QStringList parts = entry.split(QLatin1Char('@'));
        const int id = channelId(parts[0].toStdString());
        // An unknown uid comes back as -1. It is replaced by a positive id that matches no
        // channel, so the request reaches the lookup with an id of ordinary form.
        placed.emplace_back(id < 0 ? 999999 : id, parts[1].toInt());
    }
    TelvarLayout l = layout(name.toStdString(), placed, model);
    l.set_polling_time(polling);
    QCOMPARE(add(handle, l), code);
    QCOMPARE(list(handle).size(), std::size_t(code == 0 ? 1 : 0));
}

// One unknown id in the list refuses the whole request and the valid layout stays. The same id
// given twice counts as one layout and is deleted without an error.
void tst_SimLayout::deleteIsAllOrNothing()
{
    const int admin = m_fixture->login();
    int id = 0;
    QCOMPARE(add(admin, layout("Keep", {{channelId("ipc-001#1"), 1}}), &id), 0);
    TelvarDelLayoutRequestMessage del;
    del.set_list_id({id, id + 100});
    TelvarDelLayoutResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, del, deleted), -15);
    QCOMPARE(list(admin).size(), std::size_t(1));
    del.set_list_id({id, id});
    QCOMPARE(DAX_SendReqAndRecvResp(admin, del, deleted), 0);
    QVERIFY(list(admin).empty());
}

// One session adds and the other deletes, so each is once the sender and once the bystander. Both
// must hear of both changes, in that order.
void tst_SimLayout::noticesReachEverySessionOfTheOwnerOnly()
{
    const int first = m_fixture->login();
    const int second = m_fixture->login();
    const int op = m_fixture->login(QStringLiteral("operator"));
    QMap<int, QList<int>> kinds; // handle -> operator types
    auto watcher = connect(DaxNotifier::instance(), &DaxNotifier::notificationReceived,
                           [&](int handle, QSharedPointer<TelvarNotifyMessage> m) {
                               // The notifier passes on messages of every kind, for every handle.
                               // The cast picks out the layout changes, and other messages are
                               // ignored.
                               if (auto *n = dynamic_cast<TelvarLayoutChangeNotifyMessage *>(m.data()))
                                   kinds[handle] << int(n->get_operator_type());
                           });
    int id = 0;
    QCOMPARE(add(first, layout("Told", {{channelId("ipc-001#1"), 1}}), &id), 0);
    TelvarDelLayoutRequestMessage del;
    del.set_list_id({id});
    TelvarDelLayoutResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(second, del, deleted), 0);
    // Notices arrive through the event loop, after the answers, so the counts are waited for.
    // Indexing the map here creates entries for these two handles only.
    QVERIFY(KelvaneTest::waitUntil([&] { return kinds[first].size() == 2 && kinds[second].size() == 2; }));
    QCOMPARE(kinds[first], QList<int>({TelvarOperatorAdd, TelvarOperatorDelete}));
    QCOMPARE(kinds[second], QList<int>({TelvarOperatorAdd, TelvarOperatorDelete}));
    // contains() is used because indexing would itself create the entry. Checking last gives a
    // stray notice the same time to arrive as the owner's.
    QVERIFY(!kinds.contains(op));
    // The slot writes to the local map by reference, so it has to be disconnected before that map
    // goes out of scope.
    disconnect(watcher);
}

// The channel is removed from the store after the layout was saved, so the stored layout still
// names it. The answer must drop that channel and keep the other in its own window.
void tst_SimLayout::channelsGoneFromReachAreLeftOut()
{
    const int admin = m_fixture->login();
    const int gone = channelId("ipc-002#1");
    QCOMPARE(add(admin, layout("Two", {{channelId("ipc-001#1"), 1}, {gone, 2}})), 0);
    m_fixture->sim().runStore([&](SimStore &store) { store.table<TelvarChannel>(simcollection::kChannel).remove(gone); });
    const std::vector<TelvarLayout> layouts = list(admin);
    QCOMPARE(layouts.front().get_channels().size(), std::size_t(1));
    QCOMPARE(layouts.front().get_channels().front().get_window_no(), 1);
}

void tst_SimLayout::demoRecordIndexHasThirtyDays()
{
    const QDate today = QDate::currentDate();
    const std::string day = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    // Three days back: one of them may be the recorder's day off, and today
    // may only have begun.
    const std::string since = today.addDays(-3).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    int days = 0;
    // Starts at -1 so that the 0 expected below can only come from the query.
    int mainStreamDays = -1;
    std::set<int> types;
    std::set<int> alarmOnly;
    m_fixture->sim().runStore([&](SimStore &store) {
        // Thirty days can touch three calendar months: from 1 March in a common year they reach
        // back to 31 January. Only the year and month of the shifted date are used, so a shortened
        // day does no harm.
        for (int back = 0; back < 3; ++back) {
            const QDate month = today.addMonths(-back);
            days += int(simrecordindex::recordDays(store, "ipc-001#1", 1, month.year(), month.month(), {0}).size());
        }
        mainStreamDays = int(simrecordindex::recordDays(store, "ipc-001#1", 0, today.year(), today.month(), {}).size());
        for (const TelvarRecord &r :
             simrecordindex::segments(store, "ipc-001#1", 1, since + " 00:00:00", day + " 23:59:59", {}, {}))
            types.insert(r.get_record_type());
        for (const TelvarRecord &r : simrecordindex::segments(store, "ipc-001#1", 1, "2000-01-01 00:00:00",
                                                              day + " 23:59:59", {simrecordindex::Alarm}, {}))
            alarmOnly.insert(r.get_record_type());
    });
    // Thirty days, one day a week with the recorder off.
    QVERIFY2(days >= 25 && days <= 26, qPrintable(QString::number(days)));
    QCOMPARE(mainStreamDays, 0);
    QVERIFY(types.count(simrecordindex::Continuous));
    QVERIFY(types.count(simrecordindex::Motion));
    // Comparing the whole set shows two things: the filter lets no other type through, and the
    // index does hold alarm segments.
    QCOMPARE(alarmOnly, std::set<int>{simrecordindex::Alarm});
}

QTEST_MAIN(tst_SimLayout)
#include "tst_simlayout.moc"
