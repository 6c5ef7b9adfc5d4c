// Page 45 under load: a picture map with 2,000 placed cameras and 50 hot
// spots of the maps below it.
// 1. Selecting that map (from one of its sub-maps, through the map tree) to
//    the map shown and painted, beside a bare QGraphicsScene given the same
//    picture and 2,050 pixmap items in the same run.
// 2. 1,000 alarms a second for 60 s (3 s with --ci) pushed by the
//    simulator, each of a camera on the shown map, while the page shows:
//    the longest stall of the GUI thread's event loop.

#include "benchmarks/benchalarmpush.h"
#include "benchmarks/benchreport.h"
#include "benchmarks/benchseed.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "dm/alarmrecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"
#include "map/kit/tree/gismaptreeview.h"
#include "map/mappages.h"
#include "monitor/integratedmonitoringmainwin.h"
#include "sim/handlers/device/device.h"
#include "sim/records/maprecords.h"
#include "sim/store/simtable.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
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
constexpr int kCameras = 2000;
constexpr int kSubMaps = 50;
constexpr int kRatePerSecond = 1000;
constexpr int kSeconds = 60;
constexpr int kCiSeconds = 3;
constexpr double kStallTargetMs = 16;
constexpr double kSelectRatio = 2;
// Selections, each with a baseline beside it (odd: the median is one of them).
constexpr int kSamples = 9;
const QSize kPicture(1600, 1200);
const char *const kPictureName = "bench-monitor.png";

QPointF spot(std::mt19937 &random)
{
    std::uniform_real_distribution<double> x(-kPicture.width() / 2.0 + 20, kPicture.width() / 2.0 - 20);
    std::uniform_real_distribution<double> y(-kPicture.height() / 2.0 + 20, kPicture.height() / 2.0 - 20);
    return QPointF(x(random), y(random));
}

// The picture map (1, the root) with its 50 maps below, and every bench
// channel placed on it.
void placeCameras(SimFixture &fixture)
{
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            std::mt19937 random(11);
            auto &maps = store.table<TelvarLocalMap>(simcollection::kMap);
            TelvarLocalMap root;
            root.set_id(1);
            root.set_parent_map_id(1);
            root.set_local_map_name("Site");
            // The root organisation's, where the bench devices are.
            root.set_group_id(1);
            root.set_local_map_code("001");
            root.set_local_map_type(TelvarLocalMap::kPictureMap);
            root.set_local_map_url(kPictureName);
            root.set_local_map_width(kPicture.width());
            root.set_local_map_height(kPicture.height());
            maps.insert(root);
            for (int i = 0; i < kSubMaps; ++i) {
                TelvarLocalMap sub = root;
                sub.set_id(2 + i);
                sub.set_parent_map_id(1);
                sub.set_local_map_name("Floor " + std::to_string(i + 1));
                sub.set_local_map_code(QStringLiteral("001%1").arg(i + 2, 3, 10, QLatin1Char('0')).toStdString());
                const QPointF at = spot(random);
                sub.set_local_map_postion_x(at.x());
                sub.set_local_map_position_y(at.y());
                maps.insert(sub);
            }
            auto &places = store.table<SimChannelPlace>(simcollection::kChannelPlace);
            std::vector<int> ids;
            store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
                ids.push_back(c.get_id());
            });
            for (int id : ids) {
                SimChannelPlace place;
                place.set_id(id);
                place.set_map_id(1);
                const QPointF at = spot(random);
                const QPoint p = at.toPoint();
                place.set_position(MapRules::pointFToText(at).toStdString());
                place.set_point1(MapRules::pointToText(p + QPoint(100, 45)).toStdString());
                place.set_point2(MapRules::pointToText(p + QPoint(100, -45)).toStdString());
                places.insert(place);
            }
        });
    });
}

// The picture, in the local cache as a fetched one would be.
bool writePicture()
{
    QDir().mkpath(MapUtil::getLocalMapDir());
    QImage picture(kPicture, QImage::Format_RGB32);
    picture.fill(QColor(230, 236, 240));
    QPainter painter(&picture);
    painter.setPen(QColor(120, 130, 140));
    for (int x = 0; x < kPicture.width(); x += 80)
        painter.drawLine(x, 0, x, kPicture.height());
    painter.end();
    return picture.save(MapUtil::getLocalMapPath(QLatin1String(kPictureName)));
}

// The baseline: the picture and one pixmap item per camera and hot spot on
// a bare scene in a shown view. The picture is at hand decoded, as the page
// keeps a picture it showed lately: its decoding is not the scene's work
// (it is timed apart, as info).
double bareSceneMs(const std::map<int, TelvarChannel> &channels, const QPixmap &picture, bool exposed)
{
    QGraphicsScene scene;
    QGraphicsView view(&scene);
    view.resize(1600, 900);
    view.show();
    // Exposed first, as the page's view is when it is picked, the repaint
    // paints what was placed. Not exposed, the repaint is dropped and the
    // figure leaves the painting out (info only).
    if (exposed && !QTest::qWaitForWindowExposed(&view))
        return -1;
    const QPixmap icon(QStringLiteral(":/images/home/charts/map/map_device.png"));
    const auto from = Clock::now();
    auto *background = scene.addPixmap(picture);
    background->setOffset(-picture.width() / 2.0, -picture.height() / 2.0);
    std::mt19937 random(11);
    for (int i = 0; i < kSubMaps; ++i)
        scene.addPixmap(icon)->setPos(spot(random));
    for (const auto &entry : channels) {
        auto *item = scene.addPixmap(icon);
        item->setOffset(-icon.width() / 2.0, -icon.height() / 2.0);
        item->setPos(MapRules::textToPointF(QString::fromStdString(entry.second.get_position())));
    }
    view.fitInView(background, Qt::KeepAspectRatio);
    view.viewport()->repaint();
    return msBetween(from, Clock::now());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Program program(argc, argv, "kelvane-monitormap-bench");
    QCoreApplication &app = program.app();
    const int seconds = QCoreApplication::arguments().contains(QStringLiteral("--ci")) ? kCiSeconds : kSeconds;
    program.header("page 45 on a picture map with %d cameras and %d hot spots; %d alarms/s for %d s", kCameras,
                   kSubMaps, kRatePerSecond, seconds);
    if (!program.startSimulator(QStringLiteral("empty")))
        return bench::kNotStarted;
    SimFixture &fixture = program.fixture();
    bench::seedDevices(fixture, kCameras, 1);
    bench::giveChannelsTheirDevices(fixture);
    placeCameras(fixture);
    if (!writePicture())
        return program.fail("the map picture could not be written");
    if (!program.signIn())
        return bench::kNotStarted;
    QTest::qWaitFor([] { return !SessionDevices::curUserChannels().empty(); }, 60000);
    provideMapTreePage();

    Report &report = program.report();
    report.section("1. selecting the map of 2,000 cameras and 50 hot spots");
    IntegratedMonitoringMainWin page;
    page.resize(1600, 900);
    QSignalSpy shown(&page, &MapPageWidget::mapShown);
    page.show();
    page.doAfterWidgetShow();
    if (!shown.wait(60000))
        return program.fail("page 45 showed no map (%d maps known)",
                            int(DAXClientMapManager::instance()->cachedMaps().size()));
    report.exactly("cameras on the canvas", page.canvas()->ipcItems().size(), "", kCameras);
    report.exactly("hot spots on the canvas", page.canvas()->subMapItems().size(), "", kSubMaps);
    auto select = [&](const QString &code) {
        shown.clear();
        const auto from = Clock::now();
        page.mapTree()->setCurrentItemTo(code);
        if (shown.isEmpty())
            shown.wait(60000);
        page.canvas()->viewport()->repaint();
        return msBetween(from, Clock::now());
    };
    std::map<int, TelvarChannel> placed;
    DAXClientMapManager::getChannelsByMapId(1, placed);
    const auto decodeFrom = Clock::now();
    const QPixmap picture(MapUtil::getLocalMapPath(QLatin1String(kPictureName)));
    const double decodeMs = msBetween(decodeFrom, Clock::now());
    // Each selection is followed by the baseline's figure, so that both see
    // the machine as it is at that moment (on a shared machine the load moves
    // within seconds). The page's figure ends with its canvas painted in an
    // exposed view, and so does the baseline's.
    std::vector<double> selections;
    std::vector<double> bare;
    for (int i = 0; i < kSamples; ++i) {
        select(QStringLiteral("001002"));
        selections.push_back(select(QStringLiteral("001")));
        bare.push_back(bareSceneMs(placed, picture, true));
        QCoreApplication::processEvents();
    }
    std::sort(selections.begin(), selections.end());
    std::sort(bare.begin(), bare.end());
    // What the page drew: icons the filter and the stacking leave shown.
    int iconsShown = 0;
    for (GisMapItemIpc *item : page.canvas()->ipcItems())
        iconsShown += item->iconShown() ? 1 : 0;
    report.info("camera icons shown after the switch", iconsShown, "");
    report.versus("selection, tree pick to the map painted (median of 9, each beside a baseline)",
                  selections[kSamples / 2], bare[kSamples / 2], "ms", kSelectRatio);
    report.info("the picture's decoding, not in the baseline", decodeMs, "ms");
    std::vector<double> unpainted;
    for (int i = 0; i < kSamples; ++i)
        unpainted.push_back(bareSceneMs(placed, picture, false));
    std::sort(unpainted.begin(), unpainted.end());
    report.info("bare scene repainted before its view is exposed, nothing painted (median of 9)",
                unpainted[kSamples / 2], "ms");

    report.section("2. alarms on the shown map");
    std::vector<std::string> uids;
    for (const auto &entry : placed)
        uids.push_back(entry.second.get_channel_uid());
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
    QDir(MapUtil::getLocalMapDir()).removeRecursively();
    return program.finish();
}
