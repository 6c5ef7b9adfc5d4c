// Page 7 under load: 5,000 cameras placed on the GIS map of the simulator.
// 1. The page's first show until the map is placed, then the switch to that
//    map from a click on the map tree to the last item placed (the tree's
//    reported pick), from another GIS map (the same cameras at one zoom: the
//    icons' stacking is kept) and from a picture map (the stacking worked out
//    again), each beside the same 5,000 items placed on a bare
//    QGraphicsScene from a channel list at hand.
// 2. 1,000 alarms a second for 10 s pushed by the simulator, 500 of the
//    placed cameras concerned, while the page shows: the longest stall of the
//    GUI thread's event loop.

#include "benchmarks/benchalarmpush.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchseed.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/alarmrecords.h"
#include "map/gismapwidget.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"
#include "map/kit/tiles/tilegeometry.h"
#include "map/kit/tree/gismaptreeview.h"
#include "map/mappages.h"
#include "sim/handlers/device/device.h"
#include "sim/records/maprecords.h"
#include "sim/store/simtable.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <random>

using bench::Clock;
using bench::msBetween;
using bench::Report;

namespace {
constexpr int kCameras = 5000;
constexpr int kConcerned = 500;
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 10;
constexpr int kCiSeconds = 3;
constexpr double kStallTargetMs = 50;
constexpr double kSwitchRatio = 1.5;
// Switches, each with a baseline beside it (odd: the median is one of them).
constexpr int kSamples = 9;
const QPointF kCentre(114.2935, 30.5623);
const QSize kPicture(1600, 1200);
const char *const kPictureName = "bench-mappage.png";

// The picture map's picture, in the local cache as a fetched one would be.
bool cachePicture()
{
    QDir().mkpath(MapUtil::getLocalMapDir());
    QImage picture(kPicture, QImage::Format_RGB32);
    picture.fill(QColor(226, 232, 236));
    return picture.save(MapUtil::getLocalMapPath(QLatin1String(kPictureName)));
}

// The GIS root (1) with an area (2), and every bench channel placed on the root.
void placeCameras(SimFixture &fixture)
{
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
            TelvarLocalMap root;
            root.set_id(1);
            root.set_parent_map_id(1);
            root.set_local_map_name("GIS Map");
            root.set_local_map_code("001");
            root.set_local_map_type(TelvarLocalMap::kGisMap);
            root.set_local_map_postion_x(kCentre.x());
            root.set_local_map_position_y(kCentre.y());
            root.set_local_map_zoomlevel(13);
            // The root organisation's, as the area below it takes it: a map
            // of no organisation is seen by nobody but the GIS root itself.
            root.set_group_id(1);
            maps.insert(root);
            TelvarLocalMap area = root;
            area.set_id(2);
            area.set_local_map_name("Area");
            area.set_local_map_code("001001");
            maps.insert(area);
            // A picture map below the root, with no camera of its own.
            TelvarLocalMap picture = root;
            picture.set_id(3);
            picture.set_local_map_name("Plant");
            picture.set_local_map_code("001002");
            picture.set_local_map_type(TelvarLocalMap::kPictureMap);
            picture.set_local_map_url(kPictureName);
            picture.set_local_map_width(kPicture.width());
            picture.set_local_map_height(kPicture.height());
            maps.insert(picture);
            std::mt19937 random(7);
            std::uniform_real_distribution<double> spread(-0.03, 0.03);
            auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
            std::vector<int> ids;
            store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                ids.push_back(c.get_id());
            });
            for (int id : ids) {
                SimChannelPlace place;
                place.set_id(id);
                place.set_map_id(1);
                place.set_position(MapRules::pointFToText(kCentre + QPointF(spread(random), spread(random)))
                                           .toStdString());
                places.insert(place);
            }
        });
    });
}

// The baseline: the channels' places read from the list at hand and one
// pixmap item each on a bare scene in a shown view.
double bareSceneMs(const std::map<int, TelvarChannel> &channels, bool exposed)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(1280, 800);
    view.show();
    // Exposed first, as the page's view is when it is picked, the repaint
    // paints what was placed. Not exposed, the repaint is dropped and the
    // figure leaves the painting out (info only).
    if (exposed && !QTest::qWaitForWindowExposed(&view))
        return -1;
    const QPixmap icon(QStringLiteral(":/images/home/charts/map/map_device.png"));
    const auto from = Clock::now();
    for (const auto &entry : channels) {
        const QPointF geo = MapRules::textToPointF(QString::fromStdString(entry.second.get_position()));
        auto *item = scene.addPixmap(icon);
        item->setOffset(-icon.width() / 2.0, -icon.height() / 2.0);
        item->setPos(TileGeometry::geoToScene(geo, 13));
    }
    view.centerOn(TileGeometry::geoToScene(kCentre, 13));
    view.viewport()->repaint();
    return msBetween(from, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-mappage-bench");
    QCoreApplication &app = program.app();
    const int seconds = QCoreApplication::arguments().contains(QStringLiteral("--ci")) ? kCiSeconds : kSeconds;
    program.header("page 7 on a GIS map with %d cameras; %d alarms/s for %d s, %d cameras concerned", kCameras,
                   kRatePerSecond, seconds, kConcerned);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kCameras, 1);
    bench::giveChannelsTheirDevices(fixture);
    placeCameras(fixture);
    if (!program.signIn())
        return bench::kNotStarted;
    QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 60000);
    provideMapTreePage();

    Report &report = program.report();
    if (!cachePicture())
        return program.fail("the picture map's picture was not written");
    std::map<int, TelvarChannel> placed;
    DAXClientMapManager::getChannelsByMapId(1, placed);
    report.section("1. the first show and the switches to the map of 5,000 cameras");
    GisMapWidget page;
    page.resize(1600, 900);
    QSignalSpy shown(&page, &GisMapWidget::mapShown);
    const auto showFrom = Clock::now();
    page.show();
    page.doAfterWidgetShow();
    if (!shown.wait(60000))
        return program.fail("page 7 showed no map");
    page.canvas()->viewport()->repaint();
    const double firstShow = msBetween(showFrom, Clock::now());
    report.versus("first show, until the map's last item is placed and painted (once)", firstShow,
                  bareSceneMs(placed, true), "ms", kSwitchRatio);
    report.exactly("cameras on the canvas", page.canvas()->ipcItems().size(), "", kCameras);
    // The switch's time, or a negative one when the tree has no such map or
    // no map was shown.
    auto clickTree = [&](const QString &code) {
        shown.clear();
        const auto from = Clock::now();
        // The tree reports the pick as a click does.
        if (!page.mapTree()->setCurrentItemTo(code))
            return -1.0;
        if (shown.isEmpty() && !shown.wait(60000))
            return -2.0;
        page.canvas()->viewport()->repaint();
        return msBetween(from, Clock::now());
    };
    auto pick = [&](const QString &code, std::vector<double> *times) {
        const double ms = clickTree(code);
        if (ms < 0) {
            program.fail(ms == -1.0 ? "the map tree has no map %s" : "no map shown after a pick of %s",
                         qPrintable(code));
            return false;
        }
        if (times)
            times->push_back(ms);
        return true;
    };
    // The area, then the root again: each the whole GIS map with its cameras.
    // Each switch is followed by the baseline's figure, so that both see the
    // machine as it is at that moment (on a shared machine the load moves
    // within seconds). The page's figure ends with its canvas painted in an
    // exposed view, and so does the baseline's.
    std::vector<double> switches;
    std::vector<double> bare;
    for (int i = 0; i < kSamples; ++i) {
        if (!pick(i % 2 ? QStringLiteral("001") : QStringLiteral("001001"), &switches))
            return bench::kNotStarted;
        bare.push_back(bareSceneMs(placed, true));
        QCoreApplication::processEvents();
    }
    std::sort(switches.begin(), switches.end());
    std::sort(bare.begin(), bare.end());
    // What the page drew: icons the filter and the stacking leave shown.
    int iconsShown = 0;
    for (GisMapItemIpc *item : page.canvas()->ipcItems())
        iconsShown += item->iconShown() ? 1 : 0;
    report.info("camera icons shown after the switch", iconsShown, "");
    report.versus("switch from a GIS map, tree click to the last item placed (median of 9, each beside a baseline)",
                  switches[kSamples / 2], bare[kSamples / 2], "ms", kSwitchRatio);
    // From the picture map (no camera) back to the root: every icon comes
    // again and the stacking is worked out anew.
    std::vector<double> fromPicture;
    std::vector<double> barePicture;
    for (int i = 0; i < kSamples; ++i) {
        if (!pick(QStringLiteral("001002"), nullptr))
            return bench::kNotStarted;
        if (!page.canvas()->ipcItems().isEmpty())
            return program.fail("the picture map shows %d cameras", int(page.canvas()->ipcItems().size()));
        if (!pick(QStringLiteral("001"), &fromPicture))
            return bench::kNotStarted;
        barePicture.push_back(bareSceneMs(placed, true));
        QCoreApplication::processEvents();
    }
    std::sort(fromPicture.begin(), fromPicture.end());
    std::sort(barePicture.begin(), barePicture.end());
    report.exactly("cameras on the canvas after the switch from the picture map", page.canvas()->ipcItems().size(),
                   "", kCameras);
    report.versus("switch from a picture map, tree click to the last item placed (median of 9, each beside a "
                  "baseline)",
                  fromPicture[kSamples / 2], barePicture[kSamples / 2], "ms", kSwitchRatio);
    std::vector<double> unpainted;
    for (int i = 0; i < kSamples; ++i)
        unpainted.push_back(bareSceneMs(placed, false));
    std::sort(unpainted.begin(), unpainted.end());
    report.info("bare scene repainted before its view is exposed, nothing painted (median of 9)",
                unpainted[kSamples / 2], "ms");

    report.section("2. alarms on the shown map");
    std::vector<std::string> uids;
    for (const auto &entry : placed) {
        if (int(uids.size()) == kConcerned)
            break;
        uids.push_back(entry.second.get_channel_uid());
    }
    bench::AlarmPushLoad load;
    load.rate = kRatePerSecond;
    load.seconds = seconds;
    load.cameraAlarmsOver(uids);
    QObject::connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, &app,
                     [&] { load.received.fetch_add(1, std::memory_order_relaxed); });
    load.run(app, fixture);
    int blinking = 0;
    for (GisMapItemIpc *item : page.canvas()->ipcItems())
        blinking += item->isBlinking() ? 1 : 0;
    report.exactly("alarms received", load.received.load(), "", kRatePerSecond * seconds);
    report.info("cameras blinking at the end", blinking, "");
    report.info("longest stall in the warm-up second", load.longestWarmUpMs, "ms");
    load.reportLongestGaps(report);
    report.below("longest GUI-thread stall", load.longestGapMs, "ms", kStallTargetMs);
    return program.finish();
}
