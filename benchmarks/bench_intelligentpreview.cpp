// The AI recognition page under live targets: nine windows playing while the
// simulator pushes 20 targets a second for 60 s into the page (page 23 of
// its library, loaded as the program loads it); then, in the same run with
// the same windows playing, a bare receiver takes the same notices for as
// long and only fetches and loads each target's picture from the cache.
// Printed: the GUI thread's time per target (its CPU time over the phase,
// less what the playing windows alone take, per target) beside the bare
// receiver's, the notice-to-card latency at the 99th percentile, the
// longest GUI-thread stall and resident memory growth. --reduced: 15 s.

#include "benchmarks/benchsupport.h"
#include "clientlib/ai/daxclientaitargetmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/pluginmanage.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/platemessages.h"
#include "plugins/pageplugininterface.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/handlers/plate.h"
#include "sim/simserver.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QHash>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstring>
#include <ctime>

using bench::Clock;
using bench::msBetween;

namespace {

constexpr int kRate = 20;
constexpr int kWindows = 9;
constexpr double kRatioTarget = 3;
constexpr double kLatencyTargetMs = 500;
constexpr double kStallTargetMs = 16;
constexpr double kMemoryTargetMiB = 32;

// Runs the event loop until done or ms have passed. The loop sleeps while
// nothing happens, so the GUI thread's CPU time is what its work costs.
void waitFor(const std::function<bool()> &done, int ms)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QElapsedTimer limit;
    limit.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || limit.elapsed() >= ms)
            loop.quit();
    });
    poll.start();
    loop.exec();
}

// CPU time of the calling thread, in ms.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double percentile99(std::vector<double> values)
{
    if (values.empty())
        return 1e9;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
}

// What the bare receiver does with a target: its picture into the cache and
// read back, nothing shown.
class BareReceiver : public QObject
{
public:
    int loaded = 0;
    void take(const TelvarSnapRetrieval &snap)
    {
        const QString remote = QString::fromStdString(snap.get_card_url());
        const QString local = SnapCache::localPath(remote);
        const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(snap.get_iau_uid());
        if (local.isEmpty() || handle <= 0)
            return;
        FileRequest::download(FileTask::file(local, remote, int(handle)), this, [this, local] {
            QImage picture;
            if (ImageFile::tryLoad(local, picture))
                ++loaded;
        });
    }
};

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-intelligentpreview-bench");
    bool reduced = false;
    for (int i = 1; i < argc; ++i)
        reduced |= std::strcmp(argv[i], "--reduced") == 0;
    const int seconds = reduced ? 15 : 60;
    program.header("%d windows playing, %d targets/s for %d s into page 23, then into a bare receiver", kWindows,
                   kRate, seconds);
    PluginManage::instance()->setPagePluginDir(QStringLiteral(KELVANE_PAGE_PLUGIN_DIR));
    if (!program.startSimulator(QStringLiteral("demo")) || !program.signIn())
        return bench::kNotStarted;
    bench::Report &report = program.report();
    const auto rate = [&](int value) {
        bool ok = false;
        program.fixture().sim().run([&](SimServer &server) { ok = simplate::setLiveTargetRate(server, value); });
        return ok;
    };
    rate(0);

    // Nine of the user's video channels, replayed into the page as its saved entry.
    PREVIEWCONFIGPARAM entry;
    entry.uuid = QStringLiteral("-4");
    entry.functionId = FunctionAIRecognition;
    entry.layoutMode = QString::number(FormPlayer::modeForWindowCount(kWindows));
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_state() != 1 || !DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Video))
            continue;
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(d.get_id(), channels);
        for (const TelvarChannel &c : channels)
            if (entry.layoutInfo.size() < kWindows)
                entry.layoutInfo.append(qMakePair(c.get_id(), entry.layoutInfo.size() + 1));
    }
    if (entry.layoutInfo.size() < kWindows)
        return program.fail("fewer than %d video channels", kWindows);
    SavedPreviews::set(FunctionAIRecognition, 0, entry);

    PagePluginFactory *factory = PluginManage::instance()->pagePlugin(QLatin1String(PagePluginLibrary::kIntelligentPreview));
    QWidget owner;
    PagePlugin *plugin = factory ? factory->create(&owner) : nullptr;
    const int number = plugin ? plugin->init(nullptr) : 0;
    BaseWidget *page = number > 0 ? plugin->getWidget(number) : nullptr;
    if (!page)
        return program.fail("the page library gave no page");
    page->resize(1600, 1000);
    page->show();
    bool serversKnown = false;
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(page, [&] { serversKnown = true; });
    waitFor([&] { return serversKnown; }, 10000);
    auto *player = page->findChild<FormVideoPlayer *>(QStringLiteral("videoPlayWidget"));
    waitFor([&] { return page->getCurrLayoutList().size() == kWindows; }, 15000);
    // The windows settle into playing.
    waitFor([] { return false; }, 3000);

    report.section("setup:");
    report.exactly("windows playing", double(page->getCurrLayoutList().size()), "windows", kWindows);

    // The stall meter's pulse runs in every phase, so that each phase's CPU
    // time holds it alike.
    bench::StallMeter stalls;
    stalls.start();

    // 0. The windows alone: what the GUI thread spends on them a second.
    const double idleSeconds = reduced ? 5 : 10;
    double cpu = threadCpuMs();
    const auto idleStart = Clock::now();
    waitFor([&] { return msBetween(idleStart, Clock::now()) >= idleSeconds * 1000; }, int(idleSeconds * 1000) + 500);
    const double idlePerSecond = (threadCpuMs() - cpu) / (msBetween(idleStart, Clock::now()) / 1000.0);
    report.info("GUI thread with the windows alone", idlePerSecond, "ms/s");

    // 1. The page.
    report.section("1. live targets into page 23");
    QHash<int, Clock::time_point> arrived;
    std::vector<double> latencies;
    auto *manager = DAXClientAITargetManager::instance();
    auto *cards = page->findChild<QAbstractItemView *>(QStringLiteral("listViewTargets"))->model();
    const int recordRole = cards->roleNames().key("recordId");
    const auto c1 = QObject::connect(manager, &DAXClientAITargetManager::signalStructSnapNotifyReceived,
                                     [&](const TelvarSnapRetrieval &s) { arrived.insert(s.get_id(), Clock::now()); });
    int added = 0;
    const auto c3 = QObject::connect(cards, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        const auto now = Clock::now();
        for (int row = first; row <= last; ++row) {
            ++added;
            const auto it = arrived.find(cards->index(row, 0).data(recordRole).toInt());
            if (it != arrived.end()) {
                latencies.push_back(msBetween(it.value(), now));
                arrived.erase(it);
            }
        }
    });
    const double memoryStart = bench::residentMiB();
    stalls.start();
    cpu = threadCpuMs();
    auto start = Clock::now();
    rate(kRate);
    waitFor([&] { return msBetween(start, Clock::now()) >= seconds * 1000.0; }, seconds * 1000 + 1000);
    rate(0);
    int pending = 0;
    QMetaObject::invokeMethod(page, "pendingPictures", Qt::DirectConnection, Q_RETURN_ARG(int, pending));
    waitFor([&] {
        QMetaObject::invokeMethod(page, "pendingPictures", Qt::DirectConnection, Q_RETURN_ARG(int, pending));
        return pending == 0;
    }, 10000);
    double phaseMs = msBetween(start, Clock::now());
    const double pageCpu = threadCpuMs() - cpu - idlePerSecond * phaseMs / 1000.0;
    const double longestStall = stalls.longestGapMs();
    QObject::disconnect(c1);
    QObject::disconnect(c3);
    const double memoryEnd = bench::residentMiB();
    const double pagePerTarget = added > 0 ? std::max(pageCpu, 0.0) / added : 1e9;
    report.info("GUI thread in the phase, less the windows'", pageCpu, "ms");
    report.info("cards added per second", added / (phaseMs / 1000.0), "cards/s");
    std::vector<double> sorted = latencies;
    std::sort(sorted.begin(), sorted.end());
    report.info("notice to card, median", sorted.empty() ? 0 : sorted[sorted.size() / 2], "ms");
    report.below("notice to card, 99th percentile", percentile99(latencies), "ms", kLatencyTargetMs);
    report.below("longest GUI-thread stall", longestStall, "ms", kStallTargetMs);
    report.info("resident memory at the start", memoryStart, "MiB");
    report.info("resident memory at the end", memoryEnd, "MiB");
    report.below("memory growth", memoryEnd - memoryStart, "MiB", kMemoryTargetMiB);

    // 2. The same notices into a bare receiver, the page no longer taking them.
    report.section("2. the bare receiver");
    QObject::disconnect(manager, nullptr, page, nullptr);
    BareReceiver bare;
    const auto c4 = QObject::connect(manager, &DAXClientAITargetManager::signalStructSnapNotifyReceived, &bare,
                                     [&](const TelvarSnapRetrieval &s) { bare.take(s); });
    cpu = threadCpuMs();
    start = Clock::now();
    rate(kRate);
    waitFor([&] { return msBetween(start, Clock::now()) >= seconds * 1000.0; }, seconds * 1000 + 1000);
    rate(0);
    waitFor([&] { return FileRequest::pendingCount(&bare) == 0; }, 10000);
    phaseMs = msBetween(start, Clock::now());
    const double bareCpu = threadCpuMs() - cpu - idlePerSecond * phaseMs / 1000.0;
    QObject::disconnect(c4);
    stalls.stop();
    // A floor of 10 us a target keeps the ratio meaningful when the bare
    // receiver's share vanishes in the windows' noise.
    const double barePerTarget = bare.loaded > 0 ? std::max(bareCpu / bare.loaded, 0.01) : 0;
    report.info("pictures loaded", bare.loaded, "pictures");
    report.info("GUI thread in the phase, less the windows'", bareCpu, "ms");
    report.versus("GUI time per target", pagePerTarget, barePerTarget, "ms", kRatioTarget);
    page->releaseResource();
    delete page;
    return program.finish();
}
