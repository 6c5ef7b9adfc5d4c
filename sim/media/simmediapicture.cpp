// The drawn pictures of fish-eye and four-sensor cameras. Each is made once
// per size as I420 planes (a scene drawn with QPainter, shapes only: no
// fonts in the simulator), and every frame copies it into the buffer with a
// part that moves with the frame's time, so the picture is seen to be live.

#include "sim/media/private/simmediapicture_p.h"

#include "dm/telvarenums.h"

#include <QtCore/QMutex>
#include <QtCore/QtMath>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <map>
#include <memory>
#include <vector>

#undef signals
#include <gst/gst.h>

namespace {

// I420 planes of one picture.
struct Planes
{
    int width = 0;
    int height = 0;
    std::vector<quint8> y, u, v; // width x height, and half of both for u and v
};

quint8 clampByte(double value)
{
    return quint8(qBound(0.0, value, 255.0));
}

Planes toPlanes(const QImage &rgb)
{
    Planes p;
    p.width = rgb.width();
    p.height = rgb.height();
    p.y.resize(size_t(p.width * p.height));
    p.u.resize(size_t(p.width / 2 * (p.height / 2)));
    p.v.resize(p.u.size());
    for (int row = 0; row < p.height; ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(row));
        for (int x = 0; x < p.width; ++x) {
            const QRgb c = line[x];
            p.y[size_t(row * p.width + x)] =
                    clampByte(16 + 0.257 * qRed(c) + 0.504 * qGreen(c) + 0.098 * qBlue(c));
            if (row % 2 == 0 && x % 2 == 0) {
                const size_t i = size_t(row / 2 * (p.width / 2) + x / 2);
                p.u[i] = clampByte(128 - 0.148 * qRed(c) - 0.291 * qGreen(c) + 0.439 * qBlue(c));
                p.v[i] = clampByte(128 + 0.439 * qRed(c) - 0.368 * qGreen(c) - 0.071 * qBlue(c));
            }
        }
    }
    return p;
}

// ---- fish-eye ----

// The scene all around a ceiling camera, unrolled: x the direction (360
// degrees over the width), y the angle from the lens axis (straight down at
// the top row, the horizon at the bottom). Coloured sectors every 45
// degrees, grid lines every 30 degrees of direction and 15 of angle.
constexpr int kSceneWidth = 720;
constexpr int kSceneHeight = 180;

QImage fishEyeScene()
{
    QImage scene(kSceneWidth, kSceneHeight, QImage::Format_RGB32);
    QPainter painter(&scene);
    static const QColor sectors[] = {QColor(200, 60, 60), QColor(210, 150, 50), QColor(190, 190, 60),
                                     QColor(70, 170, 80), QColor(60, 160, 170), QColor(60, 90, 200),
                                     QColor(130, 70, 190), QColor(190, 70, 150)};
    for (int i = 0; i < 8; ++i) {
        const int x0 = i * kSceneWidth / 8;
        QLinearGradient shade(0, 0, 0, kSceneHeight);
        shade.setColorAt(0, sectors[i].darker(160));
        shade.setColorAt(1, sectors[i].lighter(130));
        painter.fillRect(QRect(x0, 0, kSceneWidth / 8, kSceneHeight), shade);
    }
    painter.setPen(QPen(QColor(20, 20, 20), 2));
    for (int a = 0; a < 360; a += 30)
        painter.drawLine(a * kSceneWidth / 360, 0, a * kSceneWidth / 360, kSceneHeight);
    for (int t = 15; t < 90; t += 15)
        painter.drawLine(0, t * kSceneHeight / 90, kSceneWidth, t * kSceneHeight / 90);
    // A white band near the horizon and "doors" standing on it.
    painter.fillRect(QRect(0, kSceneHeight - 12, kSceneWidth, 4), QColor(240, 240, 240));
    painter.setBrush(QColor(245, 245, 235));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i)
        painter.drawRect(QRect(i * kSceneWidth / 4 + 30, kSceneHeight - 60, 24, 48));
    return scene;
}

// Which scene pixel each picture pixel shows (-1 outside the circle), for
// the luma plane and for the half-size chroma planes.
struct FishEyeTable
{
    Planes scene;
    int size = 0;
    std::vector<int> luma, chroma;
};

std::vector<int> fishEyeLookup(int size, int sceneWidth, int sceneHeight)
{
    std::vector<int> table(size_t(size * size), -1);
    const double centre = (size - 1) / 2.0;
    const double radius = size / 2.0 - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = x - centre, dy = y - centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > radius)
                continue;
            const double theta = r / radius * 90.0; // degrees from the axis
            double azimuth = qRadiansToDegrees(std::atan2(dy, dx));
            if (azimuth < 0)
                azimuth += 360.0;
            const int u = qMin(sceneWidth - 1, int(azimuth / 360.0 * sceneWidth));
            const int v = qMin(sceneHeight - 1, int(theta / 90.0 * sceneHeight));
            table[size_t(y * size + x)] = v * sceneWidth + u;
        }
    }
    return table;
}

const FishEyeTable &fishEyeTable(int size)
{
    static QMutex mutex;
    static std::map<int, std::unique_ptr<FishEyeTable>> tables;
    QMutexLocker lock(&mutex);
    std::unique_ptr<FishEyeTable> &t = tables[size];
    if (!t) {
        t.reset(new FishEyeTable);
        t->scene = toPlanes(fishEyeScene());
        t->size = size;
        t->luma = fishEyeLookup(size, kSceneWidth, kSceneHeight);
        t->chroma = fishEyeLookup(size / 2, kSceneWidth / 2, kSceneHeight / 2);
    }
    return *t;
}

// The scene turns a degree a second.
void drawFishEye(quint8 *data, int size, qint64 seconds)
{
    const FishEyeTable &t = fishEyeTable(size);
    const int shift = int(seconds % 360) * kSceneWidth / 360;
    quint8 *y = data;
    quint8 *u = y + size * size;
    quint8 *v = u + (size / 2) * (size / 2);
    for (int i = 0; i < size * size; ++i) {
        const int at = t.luma[size_t(i)];
        if (at < 0) {
            y[i] = 16;
            continue;
        }
        const int row = at / kSceneWidth, column = (at % kSceneWidth + shift) % kSceneWidth;
        y[i] = t.scene.y[size_t(row * kSceneWidth + column)];
    }
    const int half = size / 2, sceneHalf = kSceneWidth / 2;
    for (int i = 0; i < half * half; ++i) {
        const int at = t.chroma[size_t(i)];
        if (at < 0) {
            u[i] = v[i] = 128;
            continue;
        }
        const int row = at / sceneHalf, column = (at % sceneHalf + shift / 2) % sceneHalf;
        u[i] = t.scene.u[size_t(row * sceneHalf + column)];
        v[i] = t.scene.v[size_t(row * sceneHalf + column)];
    }
}

// ---- four sensors ----

// Sensor n's picture: its own colour, a grid, and n white dots.
QImage sensorScene(int n, int width, int height)
{
    static const QColor colours[] = {QColor(40, 90, 160), QColor(40, 140, 80), QColor(150, 90, 40),
                                     QColor(120, 50, 130)};
    QImage scene(width, height, QImage::Format_RGB32);
    QPainter painter(&scene);
    QLinearGradient shade(0, 0, width, height);
    shade.setColorAt(0, colours[n - 1].darker(130));
    shade.setColorAt(1, colours[n - 1].lighter(150));
    painter.fillRect(scene.rect(), shade);
    painter.setPen(QPen(QColor(230, 230, 230, 90), 1));
    for (int x = 0; x < width; x += width / 8)
        painter.drawLine(x, 0, x, height);
    for (int y = 0; y < height; y += height / 6)
        painter.drawLine(0, y, width, y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const int dot = qMax(6, height / 8);
    for (int i = 0; i < n; ++i)
        painter.drawEllipse(QRect(width / 2 - n * dot + i * 2 * dot, height / 2 - dot / 2, dot, dot));
    // A frame line where the sensors' pictures meet.
    painter.setPen(QPen(QColor(10, 10, 10), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(scene.rect().adjusted(1, 1, -1, -1));
    return scene;
}

const Planes &fourEyePicture(int width, int height)
{
    static QMutex mutex;
    static std::map<std::pair<int, int>, std::unique_ptr<Planes>> pictures;
    QMutexLocker lock(&mutex);
    std::unique_ptr<Planes> &p = pictures[{width, height}];
    if (!p) {
        QImage whole(width, height, QImage::Format_RGB32);
        QPainter painter(&whole);
        for (int n = 1; n <= 4; ++n)
            painter.drawImage((n - 1) % 2 * width / 2, (n - 1) / 2 * height / 2,
                              sensorScene(n, width / 2, height / 2));
        painter.end();
        p.reset(new Planes(toPlanes(whole)));
    }
    return *p;
}

// A bright bar crosses every sensor's picture, a quarter of a width a second.
void drawFourEye(quint8 *data, int width, int height, qint64 milliseconds)
{
    const Planes &p = fourEyePicture(width, height);
    quint8 *y = data;
    quint8 *u = y + width * height;
    quint8 *v = u + (width / 2) * (height / 2);
    std::copy(p.y.begin(), p.y.end(), y);
    std::copy(p.u.begin(), p.u.end(), u);
    std::copy(p.v.begin(), p.v.end(), v);
    const int quarter = width / 2;
    const int bar = int(milliseconds * quarter / 4000 % quarter);
    for (int row = 0; row < height; ++row) {
        for (int half = 0; half < 2; ++half) {
            const int x = half * quarter + bar;
            for (int k = 0; k < 4 && x + k < width; ++k)
                y[row * width + x + k] = 235;
        }
    }
}

struct LensState
{
    SimPicture picture;
    QSize size;
};

GstPadProbeReturn drawLens(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    const auto *lens = static_cast<const LensState *>(data);
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    if (!buffer)
        return GST_PAD_PROBE_OK;
    buffer = gst_buffer_make_writable(buffer);
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    const int w = lens->size.width(), h = lens->size.height();
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_WRITE))
        return GST_PAD_PROBE_OK;
    // Every size here is a multiple of 4: the planes lie without padding.
    if (map.size >= gsize(w * h * 3 / 2)) {
        const GstClockTime pts = GST_BUFFER_PTS(buffer);
        const qint64 ms = GST_CLOCK_TIME_IS_VALID(pts) ? qint64(pts / GST_MSECOND) : 0;
        if (lens->picture == SimPicture::FishEye)
            drawFishEye(map.data, w, ms / 1000);
        else
            drawFourEye(map.data, w, h, ms);
    }
    gst_buffer_unmap(buffer, &map);
    return GST_PAD_PROBE_OK;
}

} // namespace

SimPicture simMediaPictureOf(int mediaAbility)
{
    if (mediaAbility & TelvarMediaFishEye)
        return SimPicture::FishEye;
    if (mediaAbility & TelvarMediaFourEye)
        return SimPicture::FourEye;
    return SimPicture::Plain;
}

QSize simMediaPictureSize(SimPicture picture, int streamId)
{
    const bool sub = streamId == 2;
    switch (picture) {
    case SimPicture::FishEye: return sub ? QSize(360, 360) : QSize(720, 720);
    case SimPicture::FourEye:
    case SimPicture::Plain: break;
    }
    return sub ? QSize(320, 180) : QSize(640, 360);
}

QString simMediaPictureSource(SimPicture picture, int streamId, const QString &sourceProperties)
{
    const QSize size = simMediaPictureSize(picture, streamId);
    const int fps = streamId == 2 ? 10 : 15;
    const QString caps = QStringLiteral("video/x-raw,format=I420,width=%1,height=%2,framerate=%3/1")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(fps);
    if (picture == SimPicture::Plain)
        return QStringLiteral("videotestsrc name=src pattern=smpte %1 ! %2").arg(sourceProperties, caps);
    // The drawn pictures overwrite every pixel: the cheapest source will do.
    return QStringLiteral("videotestsrc name=src pattern=black %1 ! %2 ! identity name=lens")
            .arg(sourceProperties, caps);
}

void simMediaAttachPicture(GstElement *pipeline, SimPicture picture, int streamId)
{
    if (picture == SimPicture::Plain)
        return;
    GstElement *lens = gst_bin_get_by_name(GST_BIN(pipeline), "lens");
    if (!lens)
        return;
    GstPad *pad = gst_element_get_static_pad(lens, "src");
    auto *state = new LensState{picture, simMediaPictureSize(picture, streamId)};
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, drawLens, state,
                      [](gpointer data) { delete static_cast<LensState *>(data); });
    gst_object_unref(pad);
    gst_object_unref(lens);
}

QString simMediaAudioBranch()
{
    return QStringLiteral("audiotestsrc is-live=true wave=sine freq=440 volume=0.3 ! "
                          "audio/x-raw,rate=8000,channels=1 ! alawenc ! rtppcmapay name=pay1 pt=8");
}
