// The simulator's maps as a client meets them: who sees which map, what a
// map and a placement must be, who may write them, and the migration of
// maps and placements an older version stored.
//
// Demo data used: organisations 1 (root) to 4, 5 (a site of 2, the
// gatekeeper's); the GIS root 5 ("001") with its areas 6 and 7 (organisation
// 1); the picture maps Overview 1 (organisation 1, below the root) and
// Harbour District 2, Riverside Campus 3, Eastfield 4 below it, each 800 x 600.

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "dm/userrecords.h"
#include "message/devicemessages.h"
#include "message/mapmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// Builds a map that is valid below a parent whose code starts the given one; the rows of
// mapRules_data then spoil one point at a time. x and y place its hot spot on the parent, for a
// picture map in pixels from the picture's middle, so that the 800 x 600 Overview allows -400 to
// 400 and -300 to 300.
TelvarLocalMap pictureBelow(int parentId, const char *code, double x = 0, double y = 0)
{
    TelvarLocalMap m;
    m.map_name = "Floor 2";
    m.map_file = "maps/overview.png";
    m.parent_map_id = parentId;
    m.local_map_code = code;
    m.map_width = 400;
    m.map_height = 300;
    m.local_map_postion_x = x;
    m.local_map_position_y = y;
    return m;
}

// Builds the request that puts a camera on a map. The position may have decimals, the two view
// points must be whole numbers. The name is sent along to show that a placement does not rename
// the channel.
TelvarModifyChannelRequestMessage placement(int channelId, int mapId, const char *position,
                                            const char *point1 = "100,45", const char *point2 = "100,-45")
{
    TelvarModifyChannelRequestMessage req;
    req.setId(channelId);
    req.setMapId(mapId);
    req.setName("renamed by the client");
    req.setPosition(position);
    req.setPoint1(point1);
    req.setPoint2(point2);
    req.setSite("Gate 3");
    return req;
}

} // namespace

// Lets a TelvarLocalMap be a column of mapRules_data. The macro has to stand outside any namespace
// and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(TelvarLocalMap)

class tst_SimMap : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void visibility_data();
    void visibility();
    // Map reads need a page that shows maps; the monitoring screen is one.
    void readsNeedAMapPage_data();
    void readsNeedAMapPage();
    void demoIsMigrated();
    void demoCamerasStandApart();
    void mapRules_data();
    void mapRules();
    void placements_data();
    void placements();
    void placementIsShownAndNoticed();
    void migration();
    void olderDemoFoldersTakeTheSitePlans();
    void planLabelsStandInTheCamerasBand();

private:
    int handle(const QString &user);
    std::map<int, TelvarLocalMap> mapsOf(int handle);
    // A channel of device 1 (site 5, below organisation 2).
    int harbourChannel();

    std::unique_ptr<SimFixture> m_fixture;
    // Handles by user name, valid as long as m_fixture runs.
    QHash<QString, int> m_handles;
};

void tst_SimMap::initTestCase()
{
    // No one is signed in here; each user logs in when a test first asks for the handle.
    m_fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_SimMap::cleanupTestCase()
{
    m_fixture.reset();
}

// Logs a user in on the first call and returns the same handle afterwards, so tests share one
// session per user. A test that changes what a user may do needs a login of its own, as in
// readsNeedAMapPage.
int tst_SimMap::handle(const QString &user)
{
    if (!m_handles.contains(user))
        m_handles.insert(user, m_fixture->login(user));
    return m_handles.value(user);
}

// Returns the maps this user may see, by id. A refused request gives an empty result and no error,
// so a test then fails on its counts or on at(), which throws for a missing id. The ascending
// order of std::map is what visibility compares with.
std::map<int, TelvarLocalMap> tst_SimMap::mapsOf(int h)
{
    TelvarGetMapResponseMessage resp;
    std::map<int, TelvarLocalMap> out;
    if (DAX_SendReqAndRecvResp(h, TelvarGetMapRequestMessage(), resp) == 0)
        for (const TelvarLocalMap &m : resp.getMapList())
            out[m.get_id()] = m;
    return out;
}

// Returns 0 if device 1 has no channel.
int tst_SimMap::harbourChannel()
{
    int id = 0;
    // Only the id is carried out of the lambda, as the pointer leads into the store's own table.
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                [](const TelvarChannel &c) { return c.get_device_id() == 1; });
        id = c ? c->get_id() : 0;
    });
    return id;
}

void tst_SimMap::visibility_data()
{
    // seen lists the map ids in ascending order, tops those that are shown without a parent.
    QTest::addColumn<QString>("user");
    QTest::addColumn<QList<int>>("seen");
    QTest::addColumn<QList<int>>("tops");
    QTest::newRow("administrator") << "admin" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{5};
    QTest::newRow("operator, organisation 1") << "operator" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{5};
    // Its region's map, whose parent it does not see, stands at its top; its
    // region's GIS area (6) below the GIS root.
    QTest::newRow("guard, organisation 2") << "guard" << QList<int>{2, 5, 6} << QList<int>{2, 5};
    // Maps are not handed down: the site lies below organisation 2, but its user does not see that
    // organisation's map 2. Only the GIS root remains.
    QTest::newRow("gatekeeper, a site of 2") << "gatekeeper" << QList<int>{5} << QList<int>{5};
    // The searches' pages read maps.
    QTest::newRow("auditor, searches only") << "auditor" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8} << QList<int>{5};
}

void tst_SimMap::visibility()
{
    QFETCH(QString, user);
    QFETCH(QList<int>, seen);
    QFETCH(QList<int>, tops);
    const auto maps = mapsOf(handle(user));
    QList<int> ids, shownTops;
    for (const auto &[id, m] : maps) {
        ids << id;
        // A map at the top names itself as its parent. The store has map 2 below map 1, and the
        // administrator gets it so; the guard, who does not see map 1, gets map 2 with parent 2.
        if (m.get_parent_map_id() == id)
            shownTops << id;
    }
    // The lists are compared in order, so the expected ids have to be written in ascending order.
    QCOMPARE(ids, seen);
    QCOMPARE(shownTops, tops);
}

void tst_SimMap::readsNeedAMapPage_data()
{
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("code");
    // Either of the pages 45 and 7 is enough by itself to read maps; page 40 is not.
    QTest::newRow("the integrated monitoring alone") << QList<int>{45} << 0;
    QTest::newRow("the electronic map alone") << QList<int>{7} << 0;
    QTest::newRow("no page that shows maps") << QList<int>{40} << int(TelvarError::NoRight);
}

void tst_SimMap::readsNeedAMapPage()
{
    QFETCH(QList<int>, pages);
    QFETCH(int, code);
    // The library clerk's role (7), given only these pages.
    std::vector<int> before;
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        // This is a copy of the stored role. Nothing changes until update writes it back.
        TelvarRole clerk = *roles.find(7);
        before = clerk.menu_privilege_ids;
        clerk.menu_privilege_ids = std::vector<int>(pages.cbegin(), pages.cend());
        roles.update(clerk);
    });
    // A fresh login and not handle(): the session has to begin after the role was changed, and it
    // must not be kept for later rows.
    const int h = m_fixture->login(QStringLiteral("clerk"));
    QVERIFY(h >= 1);
    TelvarGetMapResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(h, TelvarGetMapRequestMessage(), resp), code);
    DAX_Logout(h);
    // Gives the role its own pages back, since the store is shared with the tests that follow.
    m_fixture->sim().runStore([&](SimStore &store) {
        auto &roles = store.table<TelvarRole>(simcollection::kRole);
        TelvarRole clerk = *roles.find(7);
        clerk.menu_privilege_ids = before;
        roles.update(clerk);
    });
}

void tst_SimMap::demoIsMigrated()
{
    // The administrator sees every map of the demo, so at() finds each id used below.
    const auto maps = mapsOf(handle(QStringLiteral("admin")));
    // A code has three digits for each level and begins with its parent's: 001 is the root, 001003
    // a map below it, 001003001 one below that.
    QCOMPARE(maps.at(5).get_local_map_code(), std::string("001"));
    QCOMPARE(maps.at(5).get_local_map_type(), TelvarLocalMap::kGisMap);
    QCOMPARE(maps.at(6).get_local_map_code(), std::string("001001"));
    QCOMPARE(maps.at(1).get_local_map_code(), std::string("001003"));
    QCOMPARE(maps.at(1).get_parent_map_id(), 5);
    for (int id : {2, 3, 4}) {
        QCOMPARE(maps.at(id).get_parent_map_id(), 1);
        // The first six digits are the code of the Overview, map 1.
        QCOMPARE(maps.at(id).get_local_map_code().substr(0, 6), std::string("001003"));
        // Its hot spot inside the Overview's picture.
        QVERIFY(std::abs(maps.at(id).get_local_map_postion_x()) <= 400);
        QVERIFY(std::abs(maps.at(id).get_local_map_position_y()) <= 300);
    }
    // Every camera on a picture map stands inside the picture, centred.
    int onPictures = 0, onGis = 0;
    // A QVERIFY that fails inside the lambda leaves the lambda only. The test goes on after
    // runStore and is reported as failed all the same.
    m_fixture->sim().runStore([&](SimStore &store) {
        for (const SimChannelPlace &p : store.table<SimChannelPlace>(simcollection::kChannelPlace).all()) {
            // A position is stored as the text "x,y".
            const QStringList xy = QString::fromStdString(p.get_position()).split(QLatin1Char(','));
            const double x = xy.value(0).toDouble(), y = xy.value(1).toDouble();
            // On the GIS root the two numbers are longitude and latitude in degrees, not pixels.
            // The demo's cameras stand between 114 and 115 east, 30 and 31 north.
            if (p.get_map_id() == 5) {
                ++onGis;
                QVERIFY(x > 114 && x < 115 && y > 30 && y < 31);
            } else if (p.get_map_id() >= 1 && p.get_map_id() <= 4) {
                ++onPictures;
                const TelvarLocalMap *m = store.table<TelvarLocalMap>(simcollection::kMap).find(p.get_map_id());
                // Counted from the middle, a position reaches half the size each way: on a 1200 x
                // 900 plan x runs from -600 to 600 and y from -450 to 450.
                QVERIFY2(m && std::abs(x) <= m->get_map_width() / 2 && std::abs(y) <= m->get_map_height() / 2,
                         p.get_position().c_str());
            }
        }
    });
    // The checks above are made per camera, so without any camera they would pass unseen; these
    // two counts rule that out.
    QVERIFY(onPictures > 0);
    QVERIFY(onGis > 0);
    // Among the GIS map's cameras: one that turns and one with sound.
    m_fixture->sim().runStore([&](SimStore &store) {
        const auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
        for (const char *name : {"Main Hall Stage", "Reception Desk"}) {
            // rfind with position 0 matches only at the start, so the stored name may go on after
            // the given words.
            const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                    [&](const TelvarChannel &c) { return c.get_channel_name().rfind(name, 0) == 0; });
            QVERIFY2(channel, name);
            // A placement has the id of its channel, so it is looked up directly.
            const SimChannelPlace *place = places.find(channel->get_id());
            QVERIFY2(place && place->get_map_id() == 5, name);
        }
    });
}

void tst_SimMap::demoCamerasStandApart()
{
    // On a picture map two cameras side by side stand at least 125 px
    // apart, rows at least 110 px: closer, their names and views run into
    // each other at the map's first zoom.
    std::map<int, std::vector<std::pair<QPointF, std::string>>> byMap;
    // The positions are gathered by map first and compared afterwards, because only cameras on the
    // same map can get in each other's way. The names are kept for the failure message.
    m_fixture->sim().runStore([&](SimStore &store) {
        for (const SimChannelPlace &p : store.table<SimChannelPlace>(simcollection::kChannelPlace).all()) {
            // Cameras taken off (map 0) have no place to compare, and those on the GIS map are
            // given in degrees.
            if (p.get_map_id() < 1 || p.get_map_id() > 4)
                continue;
            const QStringList xy = QString::fromStdString(p.get_position()).split(QLatin1Char(','));
            const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).find(p.get_id());
            byMap[p.get_map_id()].push_back({QPointF(xy.value(0).toDouble(), xy.value(1).toDouble()),
                                             channel ? channel->get_channel_name() : std::to_string(p.get_id())});
        }
    });
    // With no cameras gathered, the loops below would check nothing and pass.
    QVERIFY(!byMap.empty());
    for (const auto &[map, cameras] : byMap)
        for (size_t i = 0; i < cameras.size(); ++i)
            for (size_t j = i + 1; j < cameras.size(); ++j) {
                // Each pair is looked at once. One direction far enough apart is sufficient:
                // cameras 10 px apart across and 110 px down are in different rows and pass, 60 px
                // across and 50 px down fail. The limits give way by 1 px.
                const QPointF d = cameras[i].first - cameras[j].first;
                QVERIFY2(std::abs(d.x()) >= 125 - 1 || std::abs(d.y()) >= 110 - 1,
                         qPrintable(QStringLiteral("map %1: %2 and %3").arg(map)
                                            .arg(QString::fromStdString(cameras[i].second),
                                                 QString::fromStdString(cameras[j].second))));
            }
}

void tst_SimMap::mapRules_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<TelvarLocalMap>("map");
    QTest::addColumn<int>("expected");
    // The column is declared as int, and the rows must supply exactly that type; hence also the
    // int() around NoRight.
    const int invalid = TelvarError::InvalidParam;
    // The code 001003009 is free and fits below map 1, as the accepted row further down shows, so
    // each map built with it is refused for its own defect alone.
    TelvarLocalMap noName = pictureBelow(1, "001003009");
    noName.map_name.clear();
    TelvarLocalMap noPicture = pictureBelow(1, "001003009");
    noPicture.map_file.clear();
    // The picture is cleared because a GIS map needs none, as gisArea shows. What is left to
    // refuse is the parent, a picture map.
    TelvarLocalMap gisBelowPicture = pictureBelow(1, "001003009");
    gisBelowPicture.local_map_type = TelvarLocalMap::kGisMap;
    gisBelowPicture.map_file.clear();
    // Its parent is the GIS root, so the hot spot is given in degrees.
    TelvarLocalMap gisArea = pictureBelow(5, "001009", 114.3, 30.6);
    gisArea.local_map_type = TelvarLocalMap::kGisMap;
    gisArea.map_file.clear();
    // Parent 0 means none, and the root, map 5, already has the code 001.
    TelvarLocalMap secondRoot = pictureBelow(0, "001");
    QTest::newRow("no name") << "admin" << noName << invalid;
    QTest::newRow("a picture map without its picture") << "admin" << noPicture << invalid;
    // Map 1 has the code 001003, so the codes of its children must begin with that, not with
    // 001004.
    QTest::newRow("a code not below its parent's") << "admin" << pictureBelow(1, "001004001") << invalid;
    QTest::newRow("a code taken") << "admin" << pictureBelow(1, "001003001") << invalid;
    // Seven groups of three digits, 21 in all.
    QTest::newRow("a code too long") << "admin" << pictureBelow(1, "001003001001001001001") << invalid;
    QTest::newRow("a second root") << "admin" << secondRoot << invalid;
    QTest::newRow("a GIS map below a picture map") << "admin" << gisBelowPicture << invalid;
    // The Overview is 800 px wide, so x ends at 400 and 401 is the first whole pixel outside.
    QTest::newRow("a hot spot off its parent's picture") << "admin" << pictureBelow(1, "001003009", 401, 0) << invalid;
    // The guard sees map 2, and the code fits below it. Only the missing right is left as a
    // reason.
    QTest::newRow("the guard, without the map-editing right")
            << "guard" << pictureBelow(2, "001003001009") << int(TelvarError::NoRight);
    // The limits themselves belong to the picture: this is its corner, half the width and half the
    // height from the middle.
    QTest::newRow("a hot spot on the picture's edge") << "admin" << pictureBelow(1, "001003009", 400, -300) << 0;
    QTest::newRow("a GIS area below the root") << "admin" << gisArea << 0;
}

// Sends one map to be added. A refused map must leave the number of maps as it was; an accepted
// one must appear under the id the response names and is deleted again.
void tst_SimMap::mapRules()
{
    QFETCH(QString, user);
    QFETCH(TelvarLocalMap, map);
    QFETCH(int, expected);
    const int h = handle(user);
    // Counted through the administrator, who sees all maps, whoever sends the request. A map
    // stored in spite of a refusal would not escape the count.
    const auto before = mapsOf(handle(QStringLiteral("admin")));
    TelvarAddMapRequestMessage req;
    req.setMap(map);
    TelvarAddMapResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(h, req, resp), expected);
    const auto after = mapsOf(handle(QStringLiteral("admin")));
    if (expected != 0) {
        QCOMPARE(after.size(), before.size());
        return;
    }
    QCOMPARE(after.size(), before.size() + 1);
    const TelvarLocalMap &added = after.at(resp.get_id());
    // A new map takes its parent's organisation; below the GIS root, which
    // has none, its editor's (the administrator's, 1).
    const int parentGroup = after.at(map.get_parent_map_id()).get_group_id();
    QCOMPARE(added.get_group_id(), parentGroup == telvar::kUnsetInt ? 1 : parentGroup);
    // Leaves the demo as it was: the next tests find the same maps, and the code is free again.
    TelvarDelMapRequestMessage del;
    del.setListID({resp.get_id()});
    TelvarDelMapResponseMessage deleted;
    QCOMPARE(DAX_SendReqAndRecvResp(h, del, deleted), 0);
}

void tst_SimMap::placements_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("mapId");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("point1");
    QTest::addColumn<int>("expected");
    const int invalid = TelvarError::InvalidParam;
    // Seeing a map is not enough to place cameras on it; the guard's own map 2 shows that.
    QTest::newRow("the guard, on its region's map") << "guard" << 2 << "0,0" << "100,45" << int(TelvarError::NoRight);
    // The harbour's plan is 1200 x 900.
    QTest::newRow("off the picture") << "admin" << 2 << "600.5,0" << "100,45" << invalid;
    // A position is exactly two numbers separated by a comma.
    QTest::newRow("one number") << "admin" << 2 << "12.5" << "100,45" << invalid;
    QTest::newRow("three numbers") << "admin" << 2 << "1,2,3" << "100,45" << invalid;
    QTest::newRow("not numbers") << "admin" << 2 << "a,b" << "100,45" << invalid;
    QTest::newRow("a view point not whole") << "admin" << 2 << "0,0" << "1.5,2" << invalid;
    QTest::newRow("an unknown map") << "admin" << 999 << "0,0" << "100,45" << invalid;
    // Cameras stand on the GIS root itself. Its areas are maps of their own and take none.
    QTest::newRow("a GIS area, not its root") << "admin" << 6 << "114.3,30.6" << "100,45" << invalid;
    // On the GIS root the first number is a longitude, which ends at 180.
    QTest::newRow("off the world") << "admin" << 5 << "181,30" << "100,45" << invalid;
    // Negative numbers and decimals are fine within the picture, here up to 600 and 450 from the
    // middle.
    QTest::newRow("on the picture") << "admin" << 2 << "-399.5,299.25" << "-300,344" << 0;
    QTest::newRow("on the GIS root") << "admin" << 5 << "114.300000,30.560000" << "100,45" << 0;
    // Map 0 takes the camera off its map. The position and the view points sent with it are stored
    // all the same.
    QTest::newRow("taken off") << "admin" << 0 << "0,0" << "0,100" << 0;
}

// All rows place the same channel, one after the other, so the state to compare with is read anew
// for each row and not taken from the demo.
void tst_SimMap::placements()
{
    QFETCH(QString, user);
    QFETCH(int, mapId);
    QFETCH(QString, position);
    QFETCH(QString, point1);
    QFETCH(int, expected);
    const int channel = harbourChannel();
    QVERIFY(channel > 0);
    // Stays at its defaults if the channel has no placement yet. The same holds for after, so the
    // two still compare equal when a refused request stored nothing.
    SimChannelPlace before;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const SimChannelPlace *p = store.table<SimChannelPlace>(simcollection::kChannelPlace).find(channel))
            before = *p;
    });
    TelvarModifyChannelResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle(user), placement(channel, mapId, qPrintable(position), qPrintable(point1)), resp),
             expected);
    SimChannelPlace after;
    m_fixture->sim().runStore([&](SimStore &store) {
        if (const SimChannelPlace *p = store.table<SimChannelPlace>(simcollection::kChannelPlace).find(channel))
            after = *p;
    });
    if (expected != 0) {
        // The whole record is compared, so a request refused for one value must not have stored
        // the others either.
        QVERIFY(after == before);
        return;
    }
    QCOMPARE(after.get_map_id(), mapId);
    // Compared as text: 114.300000 must come back with its zeros, not as 114.3.
    QCOMPARE(QString::fromStdString(after.get_position()), position);
    QCOMPARE(QString::fromStdString(after.get_point1()), point1);
    QCOMPARE(after.get_site(), std::string("Gate 3"));
    // The channel keeps its own name.
    m_fixture->sim().runStore([&](SimStore &store) {
        QVERIFY(store.table<TelvarChannel>(simcollection::kChannel).find(channel)->get_channel_name()
                != "renamed by the client");
    });
}

// The administrator writes a placement and the guard reads it back in the channel list, which
// shows that the list carries the map, the position and the site of each channel.
void tst_SimMap::placementIsShownAndNoticed()
{
    const int channel = harbourChannel();
    // The guard sees device 1 and is told of the change.
    const int guard = handle(QStringLiteral("guard"));
    TelvarModifyChannelResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle(QStringLiteral("admin")), placement(channel, 2, "10.000000,-20.000000"), resp), 0);
    TelvarGetUserChannelRequestMessage list;
    list.flag = 1;
    // Large enough for the channel to be on the first page; no further page is asked for.
    list.page_size = 1000;
    TelvarGetUserChannelResponseMessage channels;
    QCOMPARE(DAX_SendReqAndRecvResp(guard, list, channels), 0);
    // The comparisons below run only for the channel looked for. Without this flag, a list that
    // lacks it would pass.
    bool found = false;
    for (const auto &[device, rows] : channels.get_channels())
        for (const TelvarChannel &c : rows)
            if (c.get_id() == channel) {
                found = true;
                QCOMPARE(c.get_map_id(), 2);
                QCOMPARE(c.get_position(), std::string("10.000000,-20.000000"));
                QCOMPARE(c.get_site(), std::string("Gate 3"));
            }
    QVERIFY(found);
}

// Stores maps with neither a parent nor a code, lets simMigrateMaps arrange them, and then runs it
// again to see that nothing moves twice. It works in a simulator of its own, as the shared one
// holds the demo's maps.
void tst_SimMap::migration()
{
    // As an older version stored them: top maps of organisations 1 and 2, a
    // camera in the second's pixels from the top-left corner.
    SimFixture fixture(QStringLiteral("empty"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    fixture.sim().runStore([&](SimStore &store) {
        auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
        // Added only if the empty seed does not bring organisation 2 itself.
        if (!groups.find(2)) {
            TelvarGroup region;
            region.id = 2;
            region.parent_id = 1;
            region.group_name = "Region";
            // insert returns the id of the stored record; the comparison makes sure that the id
            // given was kept, as the maps below refer to it.
            QVERIFY(groups.insert(region) == 2);
        }
        auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
        // Parent and code are left unset, for the migration to fill in. The groups 1 and 2 are
        // what it has to go by.
        for (const auto &[id, group] : {std::pair<int, int>{31, 1}, {32, 2}}) {
            TelvarLocalMap m;
            m.id = id;
            m.group_id = group;
            m.map_name = "old";
            m.map_file = "maps/old.png";
            m.map_width = 800;
            m.map_height = 600;
            QVERIFY(maps.insert(m) == id);
        }
        SimChannelPlace place;
        // Placements go by the id of their channel. No channel 77 is created for this test.
        place.id = 77;
        place.map_id = 32;
        place.position = "80.000000,70.000000";
        place.point1 = "180,115";
        place.point2 = "180,25";
        QVERIFY(store.table<SimChannelPlace>(simcollection::kChannelPlace).insert(place) == 77);
        // Takes the store back to schema 0, so that simMigrateMaps has something to do.
        QVERIFY(store.setMeta(QStringLiteral("map.schema"), QStringLiteral("0")));
        simMigrateMaps(store);
        const TelvarLocalMap *root = maps.findFirst([](const TelvarLocalMap &m) { return m.get_local_map_code() == "001"; });
        QVERIFY(root);
        // No map of the store was the GIS root, so the migration has made one, which is its own
        // parent.
        QCOMPARE(root->get_parent_map_id(), root->get_id());
        QCOMPARE(root->get_local_map_type(), TelvarLocalMap::kGisMap);
        QCOMPARE(maps.find(31)->get_local_map_code(), std::string("001001"));
        QCOMPARE(maps.find(31)->get_parent_map_id(), root->get_id());
        // Organisation 2 lies below organisation 1, so its map goes below map 31 and not directly
        // below the root. The code grows with it: 001, 001001, 001001001.
        QCOMPARE(maps.find(32)->get_local_map_code(), std::string("001001001"));
        QCOMPARE(maps.find(32)->get_parent_map_id(), 31);
        const SimChannelPlace *moved = store.table<SimChannelPlace>(simcollection::kChannelPlace).find(77);
        // From the corner to the middle of an 800 x 600 picture means 400 less across and 300 less
        // down: 80 - 400 = -320 and 70 - 300 = -230.
        QCOMPARE(moved->get_position(), std::string("-320.000000,-230.000000"));
        // The view points move by the same amounts and stay whole: 180 - 400 = -220, then 115 -
        // 300 = -185 and 25 - 300 = -275.
        QCOMPARE(moved->get_point1(), std::string("-220,-185"));
        QCOMPARE(moved->get_point2(), std::string("-220,-275"));
        // Once only.
        simMigrateMaps(store);
        QCOMPARE(store.table<SimChannelPlace>(simcollection::kChannelPlace).find(77)->get_position(),
                 std::string("-320.000000,-230.000000"));
        // Maps 31 and 32 and the new root. The second run has not added another root.
        QCOMPARE(maps.count(), 3);
    });
}

// Runs without a GUI application, so that no display is needed. The QImage used in the tests below
// works without one.
QTEST_GUILESS_MAIN(tst_SimMap)
void tst_SimMap::olderDemoFoldersTakeTheSitePlans()
{
    // A folder the demo seeded before its sites had plans of their own: the
    // harbour's map showing the first 800 x 600 plan, its cameras on the
    // seed's grid but one a user moved and turned. At the next start the map
    // shows its own plan at its own size under a name no client has cached,
    // the seed's cameras leave the grid for the plan, the user's stays.
    SimFixture fixture(QStringLiteral("demo"));
    // This simulator belongs to the test alone, so the rewritten map and cameras do not reach the
    // shared demo.
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    fixture.sim().runStore([&](SimStore &store) {
        auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
        // A copy, which the store takes over only with update.
        TelvarLocalMap harbour = *maps.find(2);
        harbour.map_file = "maps/harbour-district.png";
        harbour.map_width = 800;
        harbour.map_height = 600;
        QVERIFY(maps.update(harbour));
        auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
        std::vector<SimChannelPlace> before;
        places.forEach([&](const SimChannelPlace &p) {
            if (p.get_map_id() == 2)
                before.push_back(p);
        });
        // Sorting by id settles which camera plays the user's, the first, and in which order the
        // others fill the grid.
        std::sort(before.begin(), before.end(), [](const auto &a, const auto &b) { return a.get_id() < b.get_id(); });
        // Apart from the user's camera, at least two have to stand on the grid.
        QVERIFY(before.size() > 2);
        int n = 0;
        for (SimChannelPlace &p : before) {
            // This camera stands for the one the user moved. It takes no place on the grid, as n
            // is not raised for it.
            if (&p == &before.front()) {
                p.position = "12.500000,40.250000";
                p.point1 = "90,110";
                p.point2 = "130,20";
            } else {
                // Six to a row, every other row 10 px further right, from the
                // picture's middle.
                const int x = 65 + (n % 6) * 125 + ((n / 6) % 2) * 10 - 400, y = 70 + (n / 6) * 110 - 300;
                ++n;
                // The first camera on the grid (n = 0) gets -335, -230. The seventh (n = 6) opens
                // the second row, 10 px further right and 110 px lower, at -325, -120.
                p.position = QStringLiteral("%1,%2").arg(double(x), 0, 'f', 6).arg(double(y), 0, 'f', 6).toStdString();
                // Each camera of the grid looks to the right: its view points lie 100 px beside
                // it, 45 px to either side. For the first one they are -235,-185 and -235,-275.
                p.point1 = QStringLiteral("%1,%2").arg(x + 100).arg(y + 45).toStdString();
                p.point2 = QStringLiteral("%1,%2").arg(x + 100).arg(y - 45).toStdString();
            }
            QVERIFY(places.update(p));
        }
        // Clears the mark the start has set, so that the store counts as one that has yet to take
        // the plans.
        QVERIFY(store.setMeta(QStringLiteral("map_site_plans"), QStringLiteral("")));

        // The result is the number of cameras moved: all on this map but the user's.
        QCOMPARE(simPlaceDemoCamerasOnPlans(store, fixture.sim().filesDir()), int(before.size()) - 1);
        const TelvarLocalMap *planned = maps.find(2);
        QVERIFY(planned->get_map_file() != "maps/harbour-district.png");
        const QImage picture(QDir(fixture.sim().filesDir()).filePath(QString::fromStdString(planned->get_map_file())));
        // The stored size has to be that of the picture itself, since positions are counted from
        // the middle it gives.
        QCOMPARE(picture.size(), QSize(planned->get_map_width(), planned->get_map_height()));
        QVERIFY(picture.width() > 800 && picture.height() > 600);
        const SimChannelPlace *user = places.find(before.front().get_id());
        // Position and both view points must stay, or a camera the user turned would look
        // elsewhere.
        QCOMPARE(user->get_position(), before.front().get_position());
        QCOMPARE(user->get_point1(), before.front().get_point1());
        QCOMPARE(user->get_point2(), before.front().get_point2());
        // Starts at 1 to leave out the user's camera, which comes first.
        for (size_t i = 1; i < before.size(); ++i)
            QVERIFY2(places.find(before[i].get_id())->get_position() != before[i].get_position(),
                     before[i].get_position().c_str());
        // Once.
        QCOMPARE(simPlaceDemoCamerasOnPlans(store, fixture.sim().filesDir()), 0);
    });
}

// Measures the plans as they are, then renames them to look like an older folder's, lets
// simPlaceDemoCamerasOnPlans run again, and checks that names, files and camera positions are as
// before.
void tst_SimMap::planLabelsStandInTheCamerasBand()
{
    // The places' names drawn into a site's plan (white letters) start no
    // further left than the names of its cameras: left of them the
    // monitoring screen's panels cover the picture at its smallest window.
    // A folder whose maps show the plans as first drawn takes them again at
    // the next start, under new names, its cameras where they stood.
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const QDir files(fixture.sim().filesDir());
    // Returns two counts of white dots in a map's plan: those left of where the cameras' names
    // begin, and those from there on.
    const auto labelsLeftOfCameras = [&](SimStore &store, int map) {
        const TelvarLocalMap *m = store.table<TelvarLocalMap>(simcollection::kMap).find(map);
        // One fixed pixel format, so that the colours are read alike however the file stores them.
        const QImage picture = QImage(files.filePath(QString::fromStdString(m->get_map_file())))
                                       .convertToFormat(QImage::Format_RGB32);
        // Begins at the right edge and moves left with each camera further left. Positions count
        // from the middle, so half the width is added: on a plan 1200 px wide, -320 is 280 px from
        // the left edge and the band begins at 260.
        double left = m->get_map_width();
        store.table<SimChannelPlace>(simcollection::kChannelPlace).forEach([&](const SimChannelPlace &p) {
            if (p.get_map_id() == map)
                left = std::min(left, QString::fromStdString(p.get_position()).split(QLatin1Char(',')).value(0)
                                                      .toDouble() + m->get_map_width() / 2);
        });
        // A camera's name starts 20 px left of it.
        const int band = int(left) - 20;
        // White means above 245 in red, green and blue alike. Dimmer dots, such as the smoothed
        // rims of letters, are not counted.
        int white = 0, whiteInBand = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qRed(picture.pixel(x, y)) > 245 && qGreen(picture.pixel(x, y)) > 245
                    && qBlue(picture.pixel(x, y)) > 245)
                    ++(x < band ? white : whiteInBand);
        return std::make_pair(white, whiteInBand);
    };
    fixture.sim().runStore([&](SimStore &store) {
        auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
        std::map<int, std::string> shown;
        std::map<int, std::vector<SimChannelPlace>> placed;
        for (int id : {2, 3, 4}) {
            const auto [left, inBand] = labelsLeftOfCameras(store, id);
            // Shows that there are white letters to find. Without any, the next check would pass
            // for the wrong reason.
            QVERIFY2(inBand > 0, qPrintable(QString::number(id)));
            QVERIFY2(left == 0, qPrintable(QStringLiteral("map %1: %2 label dots left of its cameras").arg(id).arg(left)));
            TelvarLocalMap map = *maps.find(id);
            // The name and the cameras are noted before the map is changed, to compare with after
            // the second run.
            shown[id] = map.get_map_file();
            store.table<SimChannelPlace>(simcollection::kChannelPlace).forEach([&](const SimChannelPlace &p) {
                if (p.get_map_id() == id)
                    placed[id].push_back(p);
            });
            // As an older folder left it: the plan as first drawn.
            const QString earlier = QString::fromStdString(map.get_map_file()).remove(QStringLiteral("-2.png"))
                                    + QStringLiteral(".png");
            // A picture named maps/x-2.png is copied to maps/x.png, and the map is then pointed at
            // the copy. QFile::copy does not overwrite, so this also fails if the earlier name is
            // still in use.
            QVERIFY(QFile::copy(files.filePath(QString::fromStdString(map.get_map_file())), files.filePath(earlier)));
            map.map_file = earlier.toStdString();
            QVERIFY(maps.update(map));
        }
        // Clears the mark for the labels only. The one for the site plans stays, so the cameras
        // are not due to be moved again.
        QVERIFY(store.setMeta(QStringLiteral("map_site_plan_labels"), QStringLiteral("")));
        // Counts cameras, not maps: all three maps change their picture here, and the result is
        // still 0.
        QCOMPARE(simPlaceDemoCamerasOnPlans(store, fixture.sim().filesDir()), 0);
        for (int id : {2, 3, 4}) {
            QCOMPARE(maps.find(id)->get_map_file(), shown[id]);
            QVERIFY(QFile::exists(files.filePath(QString::fromStdString(shown[id]))));
            // The picture under the earlier name is gone once no map shows it.
            QVERIFY(!QFile::exists(files.filePath(QString::fromStdString(shown[id]).remove(QStringLiteral("-2")))));
            // Compared as stored text, so a camera must not have shifted by even a fraction of a
            // pixel.
            for (const SimChannelPlace &p : placed[id])
                QCOMPARE(store.table<SimChannelPlace>(simcollection::kChannelPlace).find(p.get_id())->get_position(),
                         p.get_position());
        }
    });
}

#include "tst_simmap.moc"
