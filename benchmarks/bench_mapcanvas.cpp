// The map canvas under load: 5,000 cameras on the GIS map (its tiles read
// from the disk cache) and on a picture map, panned and zoomed by script,
// then 500 of them blinking; the frame times beside a bare QGraphicsView
// that shows the same tile pixmaps and 5,000 pixmap items in this run. And
// 400 tiles through the tile engine from the simulator's tile service beside
// plain GETs of them on one QNetworkAccessManager.

#include "benchmarks/benchreport.h"
#include "benchmarks/benchsupport.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/map/mapconfig.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/tiles/maptilesource.h"
#include "map/kit/tiles/osmtilesource.h"
#include "map/kit/tiles/tilegeometry.h"
#include "sim/simtileservice.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <memory>
#include <random>

namespace {

constexpr int kCameras = 5000;
constexpr int kBlinking = 500;
// Longitude in x, latitude in y, the order in which geoToScene and the camera positions use it.
const QPointF kCentre(114.2935, 30.5623);

struct Frames
{
    std::vector<double> ms;
    double median() const { return at(0.5); }
    double p99() const { return at(0.99); }
    // Sorts a copy, so ms keeps the order of the frames. For the 64 frames of a script the median
    // is index 32 and the 99th percentile index 63 (63.36 cut off), the slowest frame. The clamp
    // keeps a q of 1 inside the vector, and no frames give 0.
    double at(double q) const
    {
        if (ms.empty())
            return 0;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[std::min(s.size() - 1, size_t(q * s.size()))];
    }
};

// One frame: the viewport painted now, into a picture (an offscreen
// window's repaint paints nothing).
double frame(QWidget *viewport)
{
    // grab() renders synchronously, so the time covers the whole paint along with the creation of
    // the pixmap. Both the canvas and the bare view are measured through here and carry the same
    // overhead.
    QElapsedTimer t;
    t.start();
    const QPixmap shown = viewport->grab();
    Q_UNUSED(shown)
    return t.nsecsElapsed() / 1e6;
}

// The tiles around the centre at zoom 12 to 14, in the disk cache.
void seedTiles(const QString &folder)
{
    for (int z = 12; z <= 14; ++z) {
        const QPointF at = TileGeometry::geoToScene(kCentre, quint8(z));
        // Scene coordinates are pixels at the given zoom and a tile is 256 of them wide, so the
        // division gives the tile holding the centre. Six tiles to either side and five above and
        // below make 13 x 11 = 143 tiles for each zoom.
        const int cx = int(at.x() / 256), cy = int(at.y() / 256);
        for (int x = cx - 6; x <= cx + 6; ++x)
            for (int y = cy - 5; y <= cy + 5; ++y) {
                const QString path = QStringLiteral("%1/%2/%3/%4.png").arg(folder).arg(z).arg(x).arg(y);
                QDir().mkpath(QFileInfo(path).absolutePath());
                QFile f(path);
                if (f.open(QIODevice::WriteOnly))
                    f.write(SimTileService::tilePng(quint32(x), quint32(y), z));
            }
    }
}

// Scripted use: pans around, zooms in and out, always the same steps.
template<class Pan, class Zoom>
Frames script(QWidget *viewport, Pan pan, Zoom zoom)
{
    // Yields 64 frames: 60 pans, and a zoom after i = 14, 29, 44 and 59, which passes steps 0 to
    // 3. The frame after a zoom is timed like the others, so the cost of changing zoom is in the
    // percentiles.
    Frames frames;
    for (int i = 0; i < 60; ++i) {
        pan(i);
        frames.ms.push_back(frame(viewport));
        if (i % 15 == 14) {
            zoom(i / 15);
            frames.ms.push_back(frame(viewport));
        }
    }
    return frames;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is constructed, which is when the platform plugin is
    // chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KelvaneTest::initTestEnvironment();
    bench::showOnlyCriticalMessages();
    const auto started = bench::Clock::now();
    bench::Report report;
    // A fixed seed, so that repeated runs place the cameras at the same spots and their figures
    // can be compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> spread(-0.03, 0.03);

    const QString tiles = MapTileSource::cacheRoot() + QStringLiteral("/OpenStreetMapTiles");
    // Written before the canvas exists, so that its tiles are already on disk when it first asks
    // for them.
    seedTiles(tiles);

    report.section("1. GIS map, 5,000 cameras, tiles from disk");
    // Owns the camera records of both maps, while the lists and the canvas get bare pointers.
    // Growing the vector moves the unique_ptrs and not the records, so those pointers stay valid.
    // It is declared before the canvas and therefore outlives it.
    std::vector<std::unique_ptr<GisMapGraphWidget::IpcItemInfo>> owned;
    QList<GisMapGraphWidget::IpcItemInfo *> gisCameras, pictureCameras;
    for (int i = 0; i < kCameras; ++i) {
        // Ids start at 100000 here and at 200000 for the picture map, so the two sets never share
        // one.
        owned.push_back(std::make_unique<GisMapGraphWidget::IpcItemInfo>(GisMapGraphWidget::IpcItemInfo{
                100000 + i, QStringLiteral("cam %1").arg(i), kCentre + QPointF(spread(random), spread(random)),
                QPoint(100, 45), QPoint(100, -45)}));
        gisCameras << owned.back().get();
    }
    GisMapGraphWidget canvas;
    canvas.setFrameShape(QFrame::NoFrame);
    canvas.resize(1280, 800);
    canvas.show();
    canvas.setGisMapInfo({}, gisCameras, false);
    canvas.setCenterAndZoom(kCentre, 13);
    const QPointF origin = canvas.latLonToScene(kCentre);
    // Pans move the centre by -200 to 160 across and -90 to 90 down. Steps 0 and 2 go to zoom 14,
    // steps 1 and 3 back to 13, so the script ends at the zoom it began with.
    const Frames gis = script(
            canvas.viewport(), [&](int i) { canvas.centerOn(origin + QPointF(40 * (i % 10) - 200, 30 * (i % 7) - 90)); },
            [&](int step) { canvas.setCenterAndZoom(kCentre, step % 2 ? 13 : 14); });
    // Read straight after the script, before the picture map makes the same layer draw again.
    const int gisFullDraws = canvas.cameraLayer()->fullDrawCount();

    // The same tile pictures and 5,000 plain pixmap items in a bare view.
    QGraphicsScene bareScene;
    // Same size and no frame border, as for the canvas, so that both views paint the same number
    // of pixels in each frame.
    QGraphicsView bare(&bareScene);
    bare.setFrameShape(QFrame::NoFrame);
    bare.resize(1280, 800);
    bare.show();
    const QPixmap icon(GisMapCameraIcons::iconsOf(1).normal);
    const QPointF at13 = TileGeometry::geoToScene(kCentre, 13);
    for (int x = -6; x <= 6; ++x)
        for (int y = -5; y <= 5; ++y) {
            const int tx = int(at13.x() / 256) + x, ty = int(at13.y() / 256) + y;
            QPixmap tile;
            tile.loadFromData(SimTileService::tilePng(quint32(tx), quint32(ty), 13));
            bareScene.addPixmap(tile)->setPos(tx * 256, ty * 256);
        }
    // A pixmap item is positioned by its top left corner, so the shift puts the camera's place 24
    // pixels inside the icon in both directions.
    for (const auto *c : gisCameras)
        bareScene.addPixmap(icon)->setPos(TileGeometry::geoToScene(c->position, 13) - QPointF(24, 24));
    // The bare view holds the tiles of zoom 13 only. Where the canvas changes to zoom 14, this one
    // scales its scene by 2, which is the same magnification without other tiles.
    const Frames bareFrames = script(
            bare.viewport(), [&](int i) { bare.centerOn(at13 + QPointF(40 * (i % 10) - 200, 30 * (i % 7) - 90)); },
            [&](int step) { bare.setTransform(QTransform::fromScale(step % 2 ? 1.0 : 2.0, step % 2 ? 1.0 : 2.0)); });
    report.info("GIS canvas: cameras drawn whole (of " + std::to_string(gis.ms.size()) + " frames)", gisFullDraws, "");
    report.info("GIS canvas median frame", gis.median(), "ms");
    report.info("GIS canvas 99th percentile frame", gis.p99(), "ms");
    report.info("bare view median frame", bareFrames.median(), "ms");
    // Two separate limits: one relative to the bare view of this run, which allows for a slow
    // machine, and one absolute in milliseconds.
    report.versus("GIS canvas median frame", gis.median(), bareFrames.median(), "ms", 1.5);
    report.below("GIS canvas median frame", gis.median(), "ms", 16);

    report.section("2. picture map, 5,000 cameras, then 500 blinking");
    QTemporaryDir dir;
    const QString picturePath = dir.filePath(QStringLiteral("map.png"));
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(QColor(0xee, 0xf2, 0xf5));
    picture.save(picturePath);
    // The places span 2,900 by 1,900, which stays 50 short of each edge of a 3,000 x 2,000 picture
    // centred on the origin.
    std::uniform_real_distribution<double> px(-1450, 1450), py(-950, 950);
    for (int i = 0; i < kCameras; ++i) {
        owned.push_back(std::make_unique<GisMapGraphWidget::IpcItemInfo>(GisMapGraphWidget::IpcItemInfo{
                200000 + i, QStringLiteral("cam %1").arg(i), QPointF(px(random), py(random)), QPoint(0, 0), QPoint(0, 0)}));
        // The position is random and known only once the record exists, so the two points are
        // filled in afterwards. On this map they are places 100 to the right and 45 down or up
        // from the camera; the GIS records above hold the bare offsets instead.
        owned.back()->point1 = (owned.back()->position + QPointF(100, 45)).toPoint();
        owned.back()->point2 = (owned.back()->position + QPointF(100, -45)).toPoint();
        pictureCameras << owned.back().get();
    }
    canvas.setMapInfo(picturePath, {}, pictureCameras, false);
    const Frames pictureFrames = script(
            canvas.viewport(), [&](int i) { canvas.centerOn(QPointF(60 * (i % 10) - 300, 40 * (i % 7) - 120)); },
            [&](int step) {
                // Steps 0 and 2 zoom in and steps 1 and 3 zoom out, so each zoom in is followed by
                // a zoom out.
                if (step % 2)
                    canvas.slotZoomOut();
                else
                    canvas.slotZoomIn();
            });
    const int pictureFullDraws = canvas.cameraLayer()->fullDrawCount();
    int blinking = 0;
    for (GisMapItemIpc *item : canvas.ipcItems()) {
        // The count is compared before it is raised: the first item sees 0, the 500th sees 499 and
        // still starts, the 501st sees 500 and ends the loop.
        if (blinking++ >= kBlinking)
            break;
        item->startAlarm(GisMapGraphWidget::kBlinkTicks);
    }
    Frames blinkFrames;
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < 3000) {
        // Blinking needs the event loop, so events are handled between frames, for at most about
        // 20 ms each time. Only the painting is timed, and the number of frames in the 3 seconds
        // depends on the machine.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        blinkFrames.ms.push_back(frame(canvas.viewport()));
    }
    report.info("picture map: cameras drawn whole (of " + std::to_string(pictureFrames.ms.size()) + " frames)",
                pictureFullDraws - 0, "");
    report.info("picture map median frame", pictureFrames.median(), "ms");
    report.info("picture map 99th percentile frame", pictureFrames.p99(), "ms");
    report.info("500 blinking: median frame", blinkFrames.median(), "ms");
    report.info("500 blinking: 99th percentile frame", blinkFrames.p99(), "ms");
    report.versus("picture map median frame", pictureFrames.median(), bareFrames.median(), "ms", 1.5);
    // The bare view has nothing that blinks, so this figure has an absolute limit only.
    report.below("500 blinking: median frame", blinkFrames.median(), "ms", 16);
    // The layer keeps a quarter of the view around it.
    report.info("camera layer's picture at " + std::to_string(canvas.viewport()->width()) + " x "
                        + std::to_string(canvas.viewport()->height()),
                canvas.cameraLayer()->pictureBytes() / (1024.0 * 1024.0), "MiB");

    report.section("3. 400 tiles from the tile service");
    SimTileService service;
    QString error;
    // Port 0 lets the system choose a free one, so the address has to be read from baseUrl() after
    // the start.
    if (!service.start(QStringLiteral("127.0.0.1"), 0, &error)) {
        std::printf("tile service: %s\n", qPrintable(error));
        return 1;
    }
    AppConfigMapSettings settings;
    settings.TileServerUrl = service.baseUrl();
    // Stored before the tile source below is created, so that the source finds the local service
    // in the settings.
    AppConfigHelper::instance()->setRecord(settings);
    // Tiles left on disk could be delivered without a request, and the comparison with plain GETs
    // would then set disk against network.
    QDir(tiles).removeRecursively();
    QList<QPair<quint32, quint32>> keys;
    // 20 x 20 = 400 tiles, x from 3000 to 3019 and y from 1600 to 1619, all requested at zoom 12
    // by both sides.
    for (quint32 x = 0; x < 20; ++x)
        for (quint32 y = 0; y < 20; ++y)
            keys << qMakePair(3000 + x, 1600 + y);
    double engineMs = 0;
    {
        // The inner block destroys the engine before the plain GETs are timed, so the two never
        // work at the same time.
        OSMTileSource source;
        int delivered = 0;
        QObject::connect(&source, &MapTileSource::tileRetrieved, [&](quint32 x, quint32 y, quint8 z) {
            // Only a tile with a picture counts. If one comes back null, the loop below runs into
            // its 60 second limit and the exact count reports the shortfall.
            if (!source.getFinishedTile(x, y, z).isNull())
                ++delivered;
        });
        QElapsedTimer t;
        t.start();
        for (const auto &k : keys)
            emit source.tileRequested(k.first, k.second, 12);
        while (delivered < keys.size() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        engineMs = t.nsecsElapsed() / 1e6;
        report.exactly("tiles delivered by the engine", delivered, "", keys.size());
    }
    double rawMs = 0;
    {
        QNetworkAccessManager network;
        int done = 0;
        QElapsedTimer t;
        t.start();
        for (const auto &k : keys) {
            QNetworkReply *reply =
                    network.get(QNetworkRequest(QUrl(service.baseUrl() + QStringLiteral("/12/%1/%2.png").arg(k.first).arg(k.second))));
            // The picture is decoded and thrown away so that decoding is part of this time too.
            // The reply is emitting the signal at this point, hence deleteLater and not delete. A
            // failed request also finishes, so done counts answers and the wait still ends.
            QObject::connect(reply, &QNetworkReply::finished, [&done, reply] {
                QImage::fromData(reply->readAll());
                reply->deleteLater();
                ++done;
            });
        }
        while (done < keys.size() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        rawMs = t.nsecsElapsed() / 1e6;
    }
    report.info("engine: 400 tiles", engineMs, "ms");
    report.info("plain GETs: 400 tiles", rawMs, "ms");
    report.versus("400 tiles through the engine", engineMs, rawMs, "ms", 1.5);
    // Removes what the engine fetched, so the next run does not start with these tiles in its
    // cache.
    QDir(tiles).removeRecursively();
    return report.finish(bench::msBetween(started, bench::Clock::now()));
}
