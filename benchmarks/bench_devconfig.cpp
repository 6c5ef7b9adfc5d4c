// The device configuration page's tree on a large platform: 10,000 devices
// with 40,000 channels. Times the GUI thread for the tree built and shown,
// and rebuilt after a pushed device addition.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "benchmarks/benchseed.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "devconfig/tree/formdevtreewidget.h"
#include "dm/devicerecords.h"
#include "message/devicemessages.h"
#include "message/orgamessages.h"
#include "tests/support/simfixture.h"
#include "util/allocatortuning.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// The counts give 10,000 devices and 40,000 channels. The time limit below applies both to the
// first showing and to the rebuild.
constexpr int kDevices = 10000;
constexpr int kChannelsPerDevice = 4;
constexpr double kTargetMs = 200;
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-devconfig-bench");
    QCoreApplication &app = program.app();
    program.header("%d devices with %d channels, device configuration tree", kDevices,
                   kDevices * kChannelsPerDevice);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    // Seeded before the sign-in, which is when the client loads its device cache; the count check
    // after it confirms that the tree is measured at full size.
    bench::seedDevices(fixture, kDevices, kChannelsPerDevice);
    Report &report = program.report();
    report.section("setup: sign in and load the caches");
    if (!program.signIn())
        return bench::kNotStarted;
    report.exactly("devices cached", double(SessionDevices::getCurUserDevices().size()), "", kDevices);
    {
        // Qt's first window is the program's start-up cost, not the tree's.
        ZNTreeView warmUp;
        warmUp.show();
        QApplication::processEvents();
    }

    report.section("1. tree built and shown");
    // Stamps around the tree's own slot: the first connection runs before
    // it, the one made after the tree is shown runs after it.
    Clock::time_point pushStart;
    Clock::time_point pushEnd;
    // Connected before the tree exists, since Qt calls the slots of a signal in the order of their
    // connection. The app object is the context that bounds the connection's life.
    QObject::connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, &app,
                     [&](TelvarDevice, TelvarOperatorType) { pushStart = Clock::now(); });
    const Clock::time_point showStart = Clock::now();
    auto *tree = new FormDevTreeWidget;
    tree->resize(320, 900);
    tree->show();
    // The first paint is still pending after show(); running the events here brings it into the
    // measured time.
    QApplication::processEvents();
    report.below("tree of every device and channel, built and shown", msBetween(showStart, Clock::now()), "ms", kTargetMs);
    // A lambda called on the spot, so the copied node list is released at once and only its size
    // is kept for the check at the end.
    const int rows = [&] {
        QVector<NODE> all;
        tree->treeView()->getAllItemData(all);
        return all.size();
    }();
    report.info("nodes in the tree", rows, "");
    {
        const Clock::time_point t = Clock::now();
        // Builds the tree a second time to get a figure for the building alone; it is a separate
        // run and not a part cut out of the time above.
        tree->initTree();
        report.info("of which building the nodes and the model", msBetween(t, Clock::now()), "ms");
        const Clock::time_point p = Clock::now();
        tree->repaint();
        report.info("of which one paint", msBetween(p, Clock::now()), "ms");
    }

    report.section("2. rebuilt after a pushed addition");
    QObject::connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, &app,
                     [&](TelvarDevice, TelvarOperatorType) { pushEnd = Clock::now(); });
    // A copy of a cached device, so the fields not replaced below hold plausible values. Its id
    // becomes 10,100 and the channel's 40,100, both beyond the number of seeded records.
    TelvarDevice added = SessionDevices::getCurUserDevices().front();
    added.set_id(kDevices + 100);
    added.set_device_uid("bench-added");
    added.set_device_name("Added camera");
    TelvarChannel channel;
    channel.set_id(kDevices * kChannelsPerDevice + 100);
    channel.set_device_id(added.get_id());
    channel.set_channel_uid("bench-added#1");
    channel.set_channel_name("Added camera");
    channel.set_channel_number(1);
    TelvarDeviceChangeNotifyMessage notice;
    notice.set_operator_type(TelvarOperatorAdd);
    notice.set_device(added);
    notice.set_channels({channel});
    // The default time point means "not arrived yet". It is set again right before the push, so an
    // earlier notice cannot be taken for this one.
    pushEnd = Clock::time_point();
    fixture.sim().notify(notice);
    const Clock::time_point waitStart = Clock::now();
    // Ends as soon as the second stamp is set, or after 30 seconds, so a lost notice shows up as a
    // failure and not as a hang.
    while (pushEnd == Clock::time_point() && msBetween(waitStart, Clock::now()) < 30000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (pushEnd == Clock::time_point())
        report.fail("the pushed addition did not arrive");
    else
        report.below("tree rebuilt with the pushed device", msBetween(pushStart, pushEnd), "ms", kTargetMs);
    QVector<NODE> all;
    tree->treeView()->getAllItemData(all);
    // The added device and its single channel are expected to appear as one node together, hence
    // one more and not two.
    report.exactly("nodes after the addition", all.size(), "", rows + 1);

    // The tree goes first, while the session and the simulator it shows are still there; then the
    // client logs out before its server stops.
    delete tree;
    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}
