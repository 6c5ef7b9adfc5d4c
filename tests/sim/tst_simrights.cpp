// Rights come from the store: a role, page list, channel grant or
// organisation changed while a session is open counts from that session's
// next request, on the same connection, without signing in again.

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "dm/pageids.h"
#include "dm/userrecords.h"
#include "message/mapmessages.h"
#include "message/orgamessages.h"
#include "message/playbackmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/user.h"
#include "sim/handlers/user/userparts.h"
#include "sim/handlers/usermanage.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Send = std::function<int(int handle)>;
using Change = std::function<void(SimStore &)>;

// A new organisation below the root: an administrator's request. Each call
// names another one, so that a second success is not refused as a duplicate.
Send addOrga()
{
    auto calls = std::make_shared<int>(0);
    return [calls](int handle) {
        TelvarAddOrgaRequestMessage req;
        TelvarGroup g;
        g.parent_id = 1;
        g.group_name = "Depot " + std::to_string(++*calls);
        req.set_orga(g);
        TelvarAddOrgaResponseMessage resp;
        return DAX_SendReqAndRecvResp(handle, req, resp);
    };
}

// The operation log: the log page's request.
Send queryLog()
{
    return [](int handle) {
        TelvarQueryLogRequestMessage req;
        req.set_end_time(QDateTime::currentSecsSinceEpoch());
        TelvarQueryLogResponseMessage resp;
        return DAX_SendReqAndRecvResp(handle, req, resp);
    };
}

// Sets the demo's thermal snapshot policy 1 of tcam-010#1 (site 6, below
// Harbour District, the guard's region).
Send setHarbourStrategy()
{
    return [](int handle) {
        ST_MSGThermalStrategyParamsInfo s;
        s.strategyId = 1;
        s.channelUID = "tcam-010#1";
        s.enable = 1;
        s.snapInterval = 1;
        s.snapCount = 1;
        TelvarSetThermalStrategyRequestMessage req;
        req.set_thermal_strategy_params_info(s);
        TelvarSetThermalStrategyResponseMessage resp;
        return DAX_SendReqAndRecvResp(handle, req, resp);
    };
}

Change changeUser(const char *name, const std::function<void(TelvarUser &)> &edit)
{
    return [name, edit](SimStore &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        TelvarUser user = *users.findFirst([&](const TelvarUser &u) { return u.user_name == name; });
        edit(user);
        QVERIFY(users.update(user));
    };
}

Change changeRole(int id, const std::function<void(TelvarRole &)> &edit)
{
    return [id, edit](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        TelvarRole role = *roles.find(id);
        edit(role);
        QVERIFY(roles.update(role));
    };
}

} // namespace

Q_DECLARE_METATYPE(Send)
Q_DECLARE_METATYPE(Change)

class tst_SimRights : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void changeCountsFromTheNextRequest_data();
    void changeCountsFromTheNextRequest();
    void channelGrantCountsFromTheNextRequest();
    void pageRightsNameMenuPages();
};

void tst_SimRights::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimRights::changeCountsFromTheNextRequest_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<Send>("send");
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    const int noRight = TelvarError::NoRight;

    QTest::newRow("user moved to the administrator role")
            << "operator" << addOrga() << changeUser("operator", [](TelvarUser &u) { u.role_id = 1; }) << noRight << 0;
    QTest::newRow("role given every right")
            << "guard" << addOrga() << changeRole(3, [](TelvarRole &r) { r.role_type = 1; }) << noRight << 0;
    QTest::newRow("role losing every right")
            << "admin" << addOrga() << changeRole(1, [](TelvarRole &r) { r.role_type = 0; }) << 0 << noRight;
    QTest::newRow("user's role gone")
            << "admin" << addOrga() << changeUser("admin", [](TelvarUser &u) { u.role_id = 77; }) << 0 << noRight;
    QTest::newRow("page list losing the log page")
            << "auditor" << queryLog() << changeRole(4, [](TelvarRole &r) { r.menu_privilege_ids = {11, 12}; })
            << 0 << noRight;
    QTest::newRow("page list given where there was none")
            << "operator" << queryLog() << changeRole(2, [](TelvarRole &r) { r.menu_privilege_ids = {1, 2}; })
            << 0 << noRight;
    QTest::newRow("user moved to another organisation")
            << "guard" << setHarbourStrategy() << changeUser("guard", [](TelvarUser &u) { u.group_id = 3; })
            << 0 << int(TelvarError::NotFound);
}

void tst_SimRights::changeCountsFromTheNextRequest()
{
    QFETCH(QString, user);
    QFETCH(Send, send);
    QFETCH(Change, change);
    QFETCH(int, before);
    QFETCH(int, after);

    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login(user);
    QVERIFY(handle >= 1);
    QCOMPARE(send(handle), before);
    fixture.sim().runStore([&](SimStore &store) { change(store); });
    QCOMPARE(send(handle), after);
    // Still the same session: a plain signed-in request passes.
    TelvarGetRoleResponseMessage roles;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), roles), 0);
}

// A channel's privileges taken away from a user and given back, between two
// requests of one session on that channel: each counts from the next one,
// the same request answered from what the session read before otherwise.
void tst_SimRights::channelGrantCountsFromTheNextRequest()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login(QStringLiteral("operator"));
    QVERIFY(handle >= 1);
    const auto recordDates = [handle](const std::string &uid) {
        TelvarQueryRecordDateRequestMessage req;
        req.set_channel_uid(uid);
        req.set_stream_id(1);
        req.set_year(QDate::currentDate().year());
        req.set_month(QDate::currentDate().month());
        TelvarQueryRecordDateResponseMessage resp;
        return DAX_SendReqAndRecvResp(handle, req, resp);
    };
    std::vector<TelvarChannel> channels;
    int userId = 0;
    fixture.sim().runStore([&](SimStore &store) {
        channels = store.table<TelvarChannel>(simcollection::kChannel).all();
        userId = store.table<TelvarUser>(simcollection::kUser).findFirst([](const TelvarUser &u) {
            return u.user_name == "operator";
        })->get_id();
    });
    // A channel the operator plays back, holding every privilege of it.
    const auto played = std::find_if(channels.begin(), channels.end(),
                                     [&](const TelvarChannel &c) { return recordDates(c.get_channel_uid()) == 0; });
    QVERIFY(played != channels.end());
    const std::string uid = played->get_channel_uid();
    const int channelId = played->get_id();
    QCOMPARE(recordDates(uid), 0);

    const auto grant = [&](const TelvarChannelPrivilegeIds &held) {
        fixture.sim().runStore([&](SimStore &store) {
            SimUserGrant g;
            g.id = userId;
            TelvarUserMenuPrivilege playback;
            playback.menu_privilege_id = FunctionPlayback;
            g.menus = {playback};
            g.channels = held;
            auto &grants = store.table<SimUserGrant>(simcollection::kUserGrant);
            QVERIFY(grants.find(userId) ? grants.update(g) : grants.insert(g) == userId);
        });
    };
    grant({{channelId, {1}}}); // live only: no playback
    QCOMPARE(recordDates(uid), int(TelvarError::NoRight));
    QCOMPARE(recordDates(uid), int(TelvarError::NoRight));
    grant({{channelId, {1, 3}}});
    QCOMPARE(recordDates(uid), 0);
    QCOMPARE(recordDates(uid), 0);
}

// A page a registration asks for is a page of the menu: a wrong id would
// refuse every user.
void tst_SimRights::pageRightsNameMenuPages()
{
    SimFixture fixture(QStringLiteral("empty"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QStringList unknown;
    int withPage = 0;
    fixture.sim().run([&](SimServer &server) {
        const auto &entries = server.handlers().entries();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            for (const int page : it.value().right.pages) {
                ++withPage;
                const auto &pages = PageTable::menuPages();
                if (std::none_of(pages.begin(), pages.end(), [&](const PageFacts &p) { return p.id == page; }))
                    unknown << QString::fromLatin1(it.key());
            }
        }
    });
    // So is the page of each purpose asked of a channel.
    const auto &menu = PageTable::menuPages();
    for (const SimChannelUse &use : kSimChannelUses) {
        if (use.page != kSimLivePages
            && std::none_of(menu.begin(), menu.end(), [&](const PageFacts &p) { return p.id == use.page; }))
            unknown << QString::fromLatin1(use.name);
    }
    QVERIFY(withPage > 0);
    QVERIFY(kSimChannelUses.count >= 10);
    QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QLatin1Char(' '))));
}

QTEST_GUILESS_MAIN(tst_SimRights)
#include "tst_simrights.moc"
