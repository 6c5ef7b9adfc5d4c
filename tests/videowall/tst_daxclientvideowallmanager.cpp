// The video wall manager against the simulator: each operation answers
// whether the server accepted it and keeps the server's code for the caller
// to show, a success setting it back to 0.

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/videowall/daxclientvideowallmanager.h"
#include "dm/devicetypetable.h"
#include "dm/devicerecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <memory>

// Sends video wall requests through DAXClientVideoWallManager to a simulator loaded with the
// "demo" data, and checks the return value, the kept error code and what can be read back. init
// starts and signs in a fixture for each test and cleanup drops it, so a test can resize wall 1 or
// add an association without the next one depending on it. The last test leaves the manager aside
// and checks the device and channel filters that pick out decoders and their outlets from the
// session's lists.
class tst_DAXClientVideoWallManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void failureKeepsTheCodeUntilTheNextSuccess();
    void associationReadsBackByScreen();
    void decoderTreeListsDecodersAndOutlets();

private:
    // Returns a copy of the channel, or a default one when the decoder or the number is not found.
    // Callers can tell by the empty channel uid.
    TelvarChannel outlet(const char *decoder, int number);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_DAXClientVideoWallManager::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DAXClientVideoWallManager::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // When the start or the sign-in fails, Qt Test does not run the test body, so the tests can
    // take a signed-in session for granted.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY2(m_fixture->signIn(), qPrintable(m_fixture->error()));
}

void tst_DAXClientVideoWallManager::cleanup()
{
    m_fixture.reset();
}

TelvarChannel tst_DAXClientVideoWallManager::outlet(const char *decoder, int number)
{
    TelvarChannel out;
    // Reads the simulator's own tables, not the client's lists. The record is copied out inside
    // the callback, so no pointer into a table is used after runTables returns.
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [&](const TelvarDevice &d) { return d.get_device_name() == decoder; });
        // The channel table is searched only when the device was found. Otherwise the pointer is
        // null and the result stays a default channel.
        if (const TelvarChannel *c = d ? store.table<TelvarChannel>(simcollection::kChannel).findFirst(
                                                 [&](const TelvarChannel &c) {
                                                     return c.get_device_id() == d->get_id()
                                                            && c.get_channel_number() == number;
                                                 })
                                       : nullptr)
            out = *c;
    });
    return out;
}

void tst_DAXClientVideoWallManager::failureKeepsTheCodeUntilTheNextSuccess()
{
    DAXClientVideoWallManager *manager = DAXClientVideoWallManager::instance();
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    // Zero rows with four columns is the size the server refuses. The same wall with three rows is
    // accepted further down, so the row count alone makes the difference.
    wall.set_wall_row(0);
    wall.set_wall_col(4);
    TelvarSetTvwallInfoRequestMessage set;
    set.setwallInfo(wall);
    TelvarSetTvwallInfoResponseMessage setResp;
    QVERIFY(!manager->SetTvWallInfo(set, setResp));
    QCOMPARE(manager->getLastErrorCode(), -8);
    QVERIFY(!manager->getLastErrorString().isEmpty());
    wall.set_wall_row(3);
    set.setwallInfo(wall);
    QVERIFY(manager->SetTvWallInfo(set, setResp));
    // The -8 of the refused call has to be gone now: a caller that reads the code after a success
    // must not see an old failure.
    QCOMPARE(manager->getLastErrorCode(), 0);
    TelvarGetTvwallInfoRequestMessage get;
    TelvarGetTvwallInfoResponseMessage got;
    QVERIFY(manager->GetTvWallInfo(get, got));
    // The request names no wall, and the first one in the answer is expected to be the wall just
    // resized.
    QCOMPARE(got.get_walls().front().get_wall_row(), 3);
    QCOMPARE(got.get_walls().front().get_wall_col(), 4);
}

// Screen 2k + 1 of a wall of k columns starts the third row (the demo feeds
// the first two).
void tst_DAXClientVideoWallManager::associationReadsBackByScreen()
{
    DAXClientVideoWallManager *manager = DAXClientVideoWallManager::instance();
    TelvarTvwallInfo wall;
    wall.set_p_wall_no(1);
    wall.set_wall_row(3);
    wall.set_wall_col(3);
    TelvarSetTvwallInfoRequestMessage set;
    set.setwallInfo(wall);
    TelvarSetTvwallInfoResponseMessage setResp;
    // The wall gets its third row first, so that screen 7 exists before an outlet is put on it.
    QVERIFY(manager->SetTvWallInfo(set, setResp));
    const TelvarChannel c = outlet("Lecture Hall Decoder", 2);
    QVERIFY(!c.get_channel_uid().empty());
    TelvarAddHKDecoderDisplayPositionRequestMessage add;
    ST_MsgChannelUidInfo info;
    info.set_channel_uid(c.get_channel_uid());
    info.set_device_id(c.get_device_id());
    add.setDeviceInfo(info);
    ST_MSVideoWallDisplayPosition position;
    position.set_video_wall_no(1);
    position.set_display_no(c.get_channel_number());
    // Screens count from 1 along the rows. With three columns, screen 7 has (7 - 1) / 3 = 2 rows
    // above it and (7 - 1) % 3 = 0 screens to its left.
    const QRect units = videowall::screenUnits(7, 3);
    position.set_x(units.x());
    position.set_y(units.y());
    position.set_w(units.width());
    position.set_h(units.height());
    add.set_position(position);
    TelvarTvwallScreenInfo screen;
    screen.set_p_wall_no(1);
    screen.set_screen_no(7);
    add.setPScreenInfo(screen);
    TelvarAddHKDecoderDisplayPositionResponseMessage added;
    QVERIFY(manager->addHKDecoderDisplayPosition(add, added));
    QVERIFY(added.get_id() > 0);
    TelvarGetTvwallScreenInfoRequestMessage get;
    get.set_wall_no(1);
    TelvarGetTvwallScreenInfoResponseMessage got;
    QVERIFY(manager->getTvwallScreenInfo(get, got));
    // Six associations come with the demo data and the seventh is the one just added, expected at
    // the end of the list.
    QCOMPARE(got.get_screens().size(), std::size_t(7));
    const TelvarTvwallScreenInfo &s = got.get_screens().back();
    QCOMPARE(s.get_id(), added.get_id());
    QCOMPARE(s.get_screen_no(), 7);
    QCOMPARE(s.get_screen_scale_x(), 0.0);
    // The units come back as shares of the wall: two of three rows down gives 2/3. QCOMPARE allows
    // a small relative error between doubles, which a third needs, while the 0.0 above has to
    // match exactly.
    QCOMPARE(s.get_screen_scale_y(), 2.0 / 3);
    QCOMPARE(s.get_channel_uid(), c.get_channel_uid());
    // The same outlet on a second screen is refused and the code kept.
    screen.set_screen_no(8);
    add.setPScreenInfo(screen);
    // The message still carries the same channel, so it is the outlet's second use that has to be
    // refused.
    QVERIFY(!manager->addHKDecoderDisplayPosition(add, added));
    QCOMPARE(manager->getLastErrorCode(), -16);
}

// Show type 15 lists the decoders alone, channel filter 6 their outlets alone.
void tst_DAXClientVideoWallManager::decoderTreeListsDecodersAndOutlets()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    // Taken before the filter, which shortens the vector in place. The later comparison shows that
    // the demo session has other devices and that they were removed.
    const std::size_t all = devices.size();
    DeviceTreeNodes::filtDeviceByShowType(devices, 15);
    QStringList names;
    for (const TelvarDevice &d : devices)
        names << QString::fromStdString(d.get_device_name());
    // Sorted so that the check does not depend on the order in which the session lists its
    // devices.
    names.sort();
    QCOMPARE(names, QStringList({"Control Room Decoder", "Lecture Hall Decoder", "Video Wall Decoder"}));
    QVERIFY(all > devices.size());
    const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 6);
    int outlets = 0;
    for (const auto &entry : channels) {
        for (const TelvarChannel &c : entry.second) {
            // This check alone would pass on an empty result, which is why the outlets are also
            // counted and compared below.
            QVERIFY(DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput));
            ++outlets;
        }
    }
    QCOMPARE(outlets, 12); // four on each decoder
    // The live view's filter keeps none of them.
    const auto live = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8);
    for (const auto &entry : live) {
        for (const TelvarChannel &c : entry.second)
            QVERIFY(!DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput));
    }
}

QTEST_MAIN(tst_DAXClientVideoWallManager)
#include "tst_daxclientvideowallmanager.moc"
