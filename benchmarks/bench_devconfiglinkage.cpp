// The alarm-linkage page's editors on a large platform: 10,000 devices with
// 40,000 channels, 50 of them alarm hosts of 20 children each. Times the GUI
// thread for the trigger tree of a channel alarm and of a child's alarm,
// both action target lists (the IO list with the hosts' output children),
// and a strategy with 16 PTZ and 16 IO rows shown.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchseed.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "devconfig/linkage/linkageeventwidget.h"
#include "devconfig/linkage/linkagerules.h"
#include "devconfig/linkage/linkagetargets.h"
#include "devconfig/linkage/triggerconditionwidget.h"
#include "dm/alarmrecords.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <QtWidgets/QApplication>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
// The seeding loops and the exact counts checked later are built from these constants. The fixed
// device ids used further down reach 9200, so kDevices cannot shrink without changing them too.
constexpr int kDevices = 10000;
constexpr int kChannelsPerDevice = 4;
constexpr double kTargetMs = 300;
constexpr int kHosts = 50;
constexpr int kChildrenPerHost = 20;
// 10000 / 50 = 200, so the hosts are the devices with ids 200, 400 and so on up to 10000. This is
// integer division: keep kDevices a multiple of kHosts, or the loops that step by it may visit a
// different number of hosts than kHosts.
constexpr int kHostEvery = kDevices / kHosts;

// Keeps this thread's event loop running until done() holds or the time is up. The condition is
// evaluated once more at the end, so one that came true in the last round of events still counts
// as met.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 30000)
{
    const Clock::time_point start = Clock::now();
    // The condition is tested before the clock, so one that already holds returns without
    // processing an event.
    while (!done() && msBetween(start, Clock::now()) < timeoutMs)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}
} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-devconfiglinkage-bench");
    program.header("%d devices with %d channels, alarm-linkage editors", kDevices, kDevices * kChannelsPerDevice);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kDevices, kChannelsPerDevice);
    // The alarm types and hosts go into the tables before sign-in, because signing in is what
    // loads the client's caches.
    fixture.sim().runTables([](SimTables &store) {
        auto &types = store.table<TelvarAlarmType>(simcollection::kAlarmType);
        TelvarAlarmType motion;
        motion.alarm_type_code = 201;
        motion.alarm_type_name = "TK_MotionDetection";
        motion.type_flag = 3;
        types.insert(motion);
        // Any child's alarm: every child of every host is a source.
        TelvarAlarmType child;
        // The child strategy in section 3 names this same code, as the channel strategy in section
        // 2 names 201.
        child.alarm_type_code = 2532;
        child.alarm_type_name = "TK_ChildDeviceOffline";
        child.type_flag = 3;
        types.insert(child);
        // Every 200th device an alarm host of 20 children, one of them an
        // output module (type 14).
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        auto &children = store.table<SimDeviceChild>(simcollection::kDeviceChild);
        for (int id = kHostEvery; id <= kDevices; id += kHostEvery) {
            // The row is dereferenced without a test, so the seeding above must have made a device
            // for every id up to kDevices. The copy is changed here and takes effect in the table
            // with the update below.
            TelvarDevice d = *devices.find(id);
            d.set_device_type_id(121);
            d.set_device_name("Alarm host " + std::to_string(id));
            // Online: an offline host's children cannot be read.
            d.set_device_state(1);
            devices.update(d);
            for (int n = 1; n <= kChildrenPerHost; ++n) {
                SimDeviceChild row;
                row.host_id = id;
                row.host_uid = d.get_device_uid();
                ST_MSGFSIoTDeviceInfo &c = row.child;
                c.index = n;
                c.online = true;
                // Host 200 and child 7 give "H00200007": five digits of host id, three of child
                // number. Section 3 builds the same string to name its sources, so both places
                // must change together.
                c.devID = QStringLiteral("H%1%2").arg(id, 5, 10, QLatin1Char('0')).arg(n, 3, 10, QLatin1Char('0')).toStdString();
                c.devName = "Zone " + std::to_string(n);
                // Children 1 to 15 get types 1 to 15, and 16 to 20 start again at 1 to 5. Type 14
                // therefore occurs once per host; from 29 children on it would occur twice and the
                // count of output children below would no longer match.
                c.devType = (n - 1) % 15 + 1;
                c.commType = 3;
                // The four outputs still count as one entry in the later check, which expects one
                // offered target per output child and not one per output.
                c.outputNum = c.devType == 14 ? 4 : 0;
                children.insert(row);
            }
        }
    });
    Report &report = program.report();
    report.section("setup: sign in and load the caches");
    if (!program.signIn())
        return bench::kNotStarted;
    // An exact count, so the simulator's starting data may not hold devices of its own.
    report.exactly("devices cached", double(SessionDevices::getCurUserDevices().size()), "", kDevices);

    report.section("1. action target lists");
    Clock::time_point t = Clock::now();
    const auto ptz = LinkageTargets::build(LinkageTargets::Ptz);
    report.below("PTZ targets built", msBetween(t, Clock::now()), "ms", kTargetMs);
    t = Clock::now();
    // Built without children, this list is also the base that the larger list is compared with
    // below.
    const auto io = LinkageTargets::build(LinkageTargets::Io);
    report.below("IO targets built", msBetween(t, Clock::now()), "ms", kTargetMs);
    report.info("entries per list", ptz.size(), "");
    QObject context;
    LinkageHostChildren children;
    bool childrenRead = false;
    // The answer is waited for before the next timing starts, so the list build is measured
    // without the reads.
    children.read(&context, [&] { childrenRead = true; });
    if (!waitFor([&] { return childrenRead; }))
        report.fail("the hosts' children did not arrive");
    t = Clock::now();
    const auto ioWithChildren = LinkageTargets::build(LinkageTargets::Io, &children);
    report.below("IO targets built with the hosts' output children", msBetween(t, Clock::now()), "ms", kTargetMs);
    // The difference leaves just the entries the children added: 50 hosts with one type 14 child
    // each give 50.
    report.exactly("output children offered", double(ioWithChildren.size() - io.size()), "", kHosts);

    report.section("2. trigger tree of a channel alarm");
    auto *trigger = new TriggerConditionWidget;
    if (!waitFor([&] { return trigger->isReady(); }))
        report.fail("the alarm types did not arrive");
    ST_MSGAlarmLinkageStrategy event = linkage::newStrategy(QStringLiteral("Bench"));
    event.alarm_type = 201;
    // The ids run 37, 74 and so on to 3700. They are all different and spread over many devices,
    // so 100 sources must come back.
    for (int i = 1; i <= 100; ++i) {
        TelvarAlarmLinkageTriggerDevice d;
        d.channel_uid = "bench-" + std::to_string(i * 37) + "#1";
        event.trigger_devices.push_back(d);
    }
    // Another type first, so that showing the strategy builds the tree.
    ST_MSGAlarmLinkageStrategy timer = event;
    timer.trigger_type = 1;
    trigger->setTriggerCondition(timer);
    t = Clock::now();
    trigger->setTriggerCondition(event);
    report.below("tree built and 100 sources ticked", msBetween(t, Clock::now()), "ms", kTargetMs);
    t = Clock::now();
    // Read from the widget and not from the strategy passed in, so the count shows that the
    // sources went through the tree.
    const auto produced = trigger->getTriggerCondition();
    report.below("sources read back", msBetween(t, Clock::now()), "ms", kTargetMs);
    report.exactly("sources read back", double(produced.get_trigger_devices().size()), "", 100);

    report.section("3. trigger tree of a child's alarm (50 hosts of 20 children)");
    ST_MSGAlarmLinkageStrategy childEvent = linkage::newStrategy(QStringLiteral("Bench children"));
    childEvent.alarm_type = 2532;
    // The step is 200 * 5 = 1000, which gives hosts 200, 1200 and so on to 9200: ten sources, each
    // the seventh child of its host.
    for (int id = kHostEvery; id <= kDevices; id += kHostEvery * 5) {
        TelvarAlarmLinkageTriggerDevice d;
        d.channel_uid = "bench-" + std::to_string(id);
        d.sub_channel_uid = QStringLiteral("H%1%2").arg(id, 5, 10, QLatin1Char('0')).arg(7, 3, 10, QLatin1Char('0')).toStdString();
        childEvent.trigger_devices.push_back(d);
    }
    // Switching to the timer strategy first makes the next call a change of type again, as in
    // section 2.
    trigger->setTriggerCondition(timer);
    t = Clock::now();
    trigger->setTriggerCondition(childEvent);
    report.below("child reads sent", msBetween(t, Clock::now()), "ms", kTargetMs);
    if (!waitFor([&] { return trigger->isReady(); }))
        report.fail("the hosts' children did not arrive");
    // The clock was not restarted after the reads were sent, so this figure includes the time to
    // send them.
    report.info("until every host answered", msBetween(t, Clock::now()), "ms");
    // Children known: what the answers' arrival costs the GUI thread.
    trigger->setTriggerCondition(timer);
    t = Clock::now();
    trigger->setTriggerCondition(childEvent);
    report.below("tree of 1,000 children built and 10 sources ticked", msBetween(t, Clock::now()), "ms", kTargetMs);
    const auto childSources = trigger->getTriggerCondition();
    report.exactly("child sources read back", double(childSources.get_trigger_devices().size()), "",
                   double(childEvent.get_trigger_devices().size()));
    // Ten sources could be read back even if the tree had no row for some of them; this check
    // tells the two cases apart.
    report.exactly("sources not shown", double(trigger->hiddenSourceCount()), "", 0);

    report.section("4. a strategy with 16 PTZ and 16 IO rows");
    t = Clock::now();
    auto *actions = new LinkageEventWidget;
    report.below("action editor made (both lists installed)", msBetween(t, Clock::now()), "ms", kTargetMs);
    // A copy of the channel strategy, so its 100 trigger sources come along with the added
    // actions.
    ST_MSGAlarmLinkageStrategy full = event;
    // PTZ rows use channel 2 of devices 100, 111 and so on to 265. IO rows name the devices
    // themselves, 200, 213 and so on to 395, the first of which is an alarm host.
    for (int i = 0; i < linkage::kMaxRows; ++i) {
        TelvarAlarmLinkageAction p;
        p.channel_uid = "bench-" + std::to_string(100 + i * 11) + "#2";
        p.ptz_operate_type = linkage::kPtzGoToPreset;
        p.ptz_action_id = 1 + i;
        full.ptz_actions.push_back(p);
        TelvarAlarmLinkageAction o;
        o.channel_uid = "bench-" + std::to_string(200 + i * 13);
        o.io_port = 1;
        o.io_interval_time = 5;
        full.io_actions.push_back(o);
    }
    t = Clock::now();
    actions->setLinkageEvent(full);
    report.below("strategy shown (rows made and filled, reads sent)", msBetween(t, Clock::now()), "ms", kTargetMs);
    report.exactly("PTZ rows", actions->ptzRowCount(), "", linkage::kMaxRows);
    report.exactly("IO rows", actions->ioRowCount(), "", linkage::kMaxRows);
    // Lets the answers to the rows' reads arrive first, so that handling them does not fall into
    // the next timing.
    waitFor([&] { return actions->pendingReads() == 0; });
    t = Clock::now();
    const auto collected = actions->getLinkageEvent();
    report.below("actions read back", msBetween(t, Clock::now()), "ms", kTargetMs);
    report.exactly("actions read back", double(collected.get_ptz_actions().size() + collected.get_io_actions().size()),
                   "", 2 * linkage::kMaxRows);

    // Neither widget was given a parent, so both are deleted by hand, while the session and the
    // simulator are still up.
    delete actions;
    delete trigger;
    DaxClient::instance()->logout();
    fixture.stop();
    return program.finish();
}
