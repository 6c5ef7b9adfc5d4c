// One video window against the simulator's media service: frames really
// arrive and carry the picture, snapshots and local recordings land as
// files, recorded play follows seeks, speed and pauses in the media log, and
// addresses are handed out only with the right to the channel.

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/video/private/framepipeline_p.h"
#include "clientlib/video/private/videoglsurface_p.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simfaults.h"
#include "sim/media/simmedia.h"
#include "sim/media/simoutletview.h"
#include "sim/simscope.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtCore/QThread>
#include <QtTest/QtTest>

#include <functional>

#include <gst/gst.h>

#include <atomic>
#include <memory>

#include <sys/stat.h>

namespace {

constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";
// Opening an RTSP stream and decoding its first frames on a loaded machine.
constexpr int kStreamTimeoutMs = 30000;

// A file's or folder's rights for its owner, group and others (not those of
// the user asking).
int modeOf(const QString &path)
{
    const int user = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    return int(QFileInfo(path).permissions()) & ~user;
}

// A window that paints a marker over the frame through the overlay hook.
class MarkedWin : public VideoSubWin
{
public:
    using VideoSubWin::VideoSubWin;
    QRectF lastFrameRect;

protected:
    void paintOverlay(QPainter &painter, const QRectF &frameRect) override
    {
        lastFrameRect = frameRect;
        if (!frameRect.isEmpty())
            painter.fillRect(QRectF(videoToWidget(QPointF(0, 0)), QSizeF(8, 8)), Qt::magenta);
    }
};

// The stream of a window.
FramePipeline *streamOf(const VideoSubWin *window)
{
    for (QObject *child : window->children()) {
        if (auto *pipeline = dynamic_cast<FramePipeline *>(child))
            return pipeline;
    }
    return nullptr;
}

// The last frame as the stream hands it over.
QImage handedOver(const FramePipeline *pipeline)
{
    QImage copy;
    pipeline->withFrame([&](const QImage &view) { copy = view.copy(); });
    return copy;
}

// The first count channels that stream a picture: of online devices, of a
// kind with video.
QVector<int> streamingChannels(int count)
{
    QVector<int> channels;
    for (const auto &[deviceId, list] : SessionDevices::getCurUserChannels()) {
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
        if (!device || (device->get_device_state() != 1 && device->get_device_state() != 5))
            continue; // offline cameras do not stream
        for (const TelvarChannel &c : list) {
            if (channels.size() < count && DeviceTypeTable::facts(c.get_channel_type_id()).hasAny(DeviceCap::Video))
                channels.append(c.get_id());
        }
    }
    return channels;
}

QString timeText(const QDateTime &t)
{
    return t.toString(QLatin1String(kTimeFormat));
}

} // namespace

class tst_VideoSubWin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void liveFramesArriveWithTheOverlayOnTop();
    void decoderOutletShowsItsWallScreen();
    void frameAroundTheWindowShowsTheSelection();
    void framesComeScaledToTheWindowsPicture();
    void aWindowLargerThanItsStreamShowsThePictureScaledUp();
    void theOpenGLSurfaceDrawsTheWindow();
    void aReplacedStreamIsFreed();
    void openingAndReplacingStreamsLeaveTheGuiThread();
    void decodingDoesNotWaitForABusyGuiThread();
    void windowsHearOfTheirFramesTogether();
    void windowsShowTheirLatestPicturesTogether();
    void snapshotAndLocalRecordingWriteFiles();
    void recordedPlayFollowsSeekSpeedPauseAndEnds();
    void addressNeedsTheRightToTheChannel();
    void addressIsAskedWithoutWaiting();
    void mappingBetweenWidgetAndVideo();
    void serverOnEveryAddressHandsOutTheReachedOne();

private:
    TelvarChannel firstChannel() const;
    QStringList mediaLog();
    PlayCtrlParam live(int channelId, int stream = 2) const;

    std::unique_ptr<SimFixture> m_fixture;
    MarkedWin *m_win = nullptr;
};

void tst_VideoSubWin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_VideoSubWin::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_win = new MarkedWin;
    m_win->resize(400, 300);
    m_win->show();
}

void tst_VideoSubWin::cleanup()
{
    delete m_win;
    m_win = nullptr;
    m_fixture.reset();
}

TelvarChannel tst_VideoSubWin::firstChannel() const
{
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels)
            return c;
    }
    return TelvarChannel();
}

QStringList tst_VideoSubWin::mediaLog()
{
    QStringList out;
    m_fixture->sim().runMedia([&](SimMediaService &media) { out = media.eventSummary(); });
    return out;
}

PlayCtrlParam tst_VideoSubWin::live(int channelId, int stream) const
{
    PlayCtrlParam p;
    p.nChannelId = channelId;
    p.nStreamId = stream;
    p.nPlayType = PlayType_Live;
    return p;
}

void tst_VideoSubWin::liveFramesArriveWithTheOverlayOnTop()
{
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QSignalSpy status(m_win, &VideoSubWin::playStatusChanged);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 10, kStreamTimeoutMs);
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusPlaying));
    QCOMPARE(m_win->videoSize(), QSize(640, 360));
    QCOMPARE(status.first().at(0).toInt(), int(VideoSubWin::StatusOpening));

    // The frame is painted by the window itself: grab() sees the picture
    // (not black) and the overlay drawn in the same paint at video (0, 0).
    const QImage shot = m_win->grab().toImage();
    const QRect frame = m_win->videoFrameRect().toRect();
    QVERIFY(!frame.isEmpty());
    QCOMPARE(m_win->lastFrameRect, m_win->videoFrameRect());
    QCOMPARE(QColor(shot.pixel(frame.topLeft() + QPoint(2, 2))), QColor(Qt::magenta));
    const QColor middle(shot.pixel(frame.center()));
    QVERIFY2(middle.value() > 40, qPrintable(middle.name()));

    m_win->stopStream();
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusStopped));
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("stop %1").arg(channel.get_id())), 10000);
    QCOMPARE(mediaLog().first(), QStringLiteral("open %1").arg(channel.get_id()));
}

// A decoder outlet's live stream draws what its view says: here one
// sub-window over the picture's right half showing a camera.
void tst_VideoSubWin::decoderOutletShowsItsWallScreen()
{
    TelvarChannel outlet;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : channels) {
            if (outlet.get_id() <= 0 && DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput))
                outlet = c;
        }
    }
    QVERIFY(outlet.get_id() > 0);
    const TelvarChannel camera = firstChannel();
    SimOutletPane pane;
    pane.x = 0.5;
    pane.w = 0.5;
    pane.h = 1.0;
    pane.sources = {camera.get_id()};
    pane.decoding = true;
    SimOutletView view;
    view.panes = {pane};
    m_fixture->sim().runMedia([&](SimMediaService &media) { media.outletViews().set(outlet.get_id(), view); });
    QVERIFY(m_win->startStream(live(outlet.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 3, kStreamTimeoutMs);
    const QImage frame = m_win->lastFrame();
    QCOMPARE(frame.size(), QSize(640, 360));
    // Encoded and decoded again: near, not equal.
    auto near = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24
               && std::abs(qBlue(a) - qBlue(b)) <= 24;
    };
    const QRgb shown = frame.pixel(480, 120);
    QVERIFY2(near(shown, simoutlet::sourceColour(camera.get_id())), qPrintable(QColor(shown).name()));
    QVERIFY2(near(frame.pixel(160, 180), qRgb(0, 0, 0)), qPrintable(QColor(frame.pixel(160, 180)).name()));
}

void tst_VideoSubWin::frameAroundTheWindowShowsTheSelection()
{
    // A window of the picture's own size: the picture covers it all, and the
    // frame is drawn over the picture and the overlay.
    m_win->resize(640, 360);
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    QCOMPARE(m_win->videoFrameRect(), QRectF(0, 0, 640, 360));
    const QColor plain(0x3a, 0x3e, 0x46);
    const QColor chosen(0x2d, 0x8c, 0xf0);
    const auto colour = [](const QImage &shot, int x, int y) { return QColor(shot.pixel(x, y)); };
    for (const bool selected : {false, true}) {
        m_win->setSelected(selected);
        const QImage shot = m_win->grab().toImage();
        const QColor frame = selected ? chosen : plain;
        const QString row = selected ? QStringLiteral("selected") : QStringLiteral("not selected");
        // Corners and the middles of the four sides.
        for (const QPoint &p : {QPoint(0, 0), QPoint(639, 0), QPoint(0, 359), QPoint(639, 359), QPoint(320, 0),
                                QPoint(320, 359), QPoint(0, 180), QPoint(639, 180)})
            QVERIFY2(colour(shot, p.x(), p.y()) == frame, qPrintable(row));
        // The selected frame is two pixels wide at the top and the left.
        QCOMPARE(colour(shot, 1, 1), selected ? chosen : QColor(Qt::magenta));
        QCOMPARE(colour(shot, 320, 1) == chosen, selected);
        QCOMPARE(colour(shot, 1, 180) == chosen, selected);
        // Inside the frame: the overlay and the picture.
        QCOMPARE(colour(shot, 2, 2), QColor(Qt::magenta));
        QVERIFY(colour(shot, 638, 358) != frame);
        QVERIFY(colour(shot, 320, 180) != frame);
    }
    m_win->stopStream();
}

// The stream scales its frames down to the size the window shows the picture
// at (on its own thread), and the paint copies that picture as it is; a
// picture larger than the stream is scaled up in the paint. The stream's
// A window that opens another stream frees the old one's pipeline with all
// it holds (decoder, buffers, sockets): a window switched every few seconds
// must not grow.
void tst_VideoSubWin::aReplacedStreamIsFreed()
{
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    FramePipeline *const stream = streamOf(m_win);
    QVERIFY(stream && stream->element());
    // Finalised on the players' worker: the flag outlives the test case.
    static std::atomic<bool> freed;
    freed = false;
    g_object_weak_ref(G_OBJECT(stream->element()), [](gpointer, GObject *) { freed = true; }, nullptr);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(freed.load(), kStreamTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
}

// Building, starting, stopping and freeing a pipeline take the GUI thread up
// to a second (plug-ins, negotiation, joining the streaming threads), so a
// stream does none of it on its owner's thread: open() returns before the
// pipeline exists and the pipeline comes back by a queued call; a replaced
// window's pipeline is stopped and finalised on a worker. Streams let go
// before their pipelines were ready are freed too, and so is the stream of
// a window closed while its address was out.
void tst_VideoSubWin::openingAndReplacingStreamsLeaveTheGuiThread()
{
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QString url;
    DAXClientPlaybackManager::instance()->askPlayUrl(
            this, channel.get_id(), 1, live(channel.get_id(), 1).nPlayType, QString(), QString(), QString(), 3, false,
            [&url](const QString &address, const QString &, int) { url = address; });
    QTRY_VERIFY_WITH_TIMEOUT(!url.isEmpty(), kStreamTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(FramePipeline::pipelinesAlive(), 0, kStreamTimeoutMs);

    int frames = 0;
    FramePipeline::Callbacks callbacks;
    callbacks.frame = [&frames] { ++frames; };
    auto stream = std::make_unique<FramePipeline>(callbacks);
    QVERIFY(stream->open(url, 0));
    QVERIFY(!stream->element()); // not built by the call
    QTRY_VERIFY_WITH_TIMEOUT(frames >= 1, kStreamTimeoutMs);
    QVERIFY(stream->element());
    QCOMPARE(FramePipeline::pipelinesAlive(), 1);

    static std::atomic<QThread *> finalisedOn;
    finalisedOn = nullptr;
    g_object_weak_ref(
            G_OBJECT(stream->element()), [](gpointer, GObject *) { finalisedOn = QThread::currentThread(); }, nullptr);
    stream.reset();
    QTRY_VERIFY_WITH_TIMEOUT(finalisedOn.load() != nullptr, kStreamTimeoutMs);
    QVERIFY(finalisedOn.load() != QThread::currentThread());

    // Opened and let go at once, before their pipelines are ready.
    for (int i = 0; i < 4; ++i) {
        FramePipeline late(callbacks);
        QVERIFY(late.open(url, 0));
    }
    QTRY_COMPARE_WITH_TIMEOUT(FramePipeline::pipelinesAlive(), 0, kStreamTimeoutMs);

    // Let go after its pipeline was handed back but before the owner's
    // thread took it (no event is processed meanwhile): the pipeline goes too.
    {
        int unseen = 0;
        FramePipeline::Callbacks counting;
        counting.frame = [&unseen] { ++unseen; };
        auto handed = std::make_unique<FramePipeline>(counting);
        QVERIFY(handed->open(url, 0));
        QElapsedTimer waited;
        waited.start();
        while (handed->frameCount() < 5 && waited.elapsed() < kStreamTimeoutMs)
            QThread::yieldCurrentThread();
        QVERIFY(handed->frameCount() >= 5);
        QVERIFY(!handed->element());
        handed.reset();
        QCOMPARE(unseen, 0);
    }
    QTRY_COMPARE_WITH_TIMEOUT(FramePipeline::pipelinesAlive(), 0, kStreamTimeoutMs);

    // A window replacing its playing stream, then closed while the next
    // address is out: no pipeline stays.
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusOpening));
    QTRY_COMPARE_WITH_TIMEOUT(m_win->getPlayStatus(), int(VideoSubWin::StatusPlaying), kStreamTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(FramePipeline::pipelinesAlive(), 1, kStreamTimeoutMs);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    delete m_win;
    m_win = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(FramePipeline::pipelinesAlive(), 0, kStreamTimeoutMs);
}

// own size stays what the window reports and snapshots.
void tst_VideoSubWin::framesComeScaledToTheWindowsPicture()
{
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    FramePipeline *const stream = streamOf(m_win);
    QVERIFY(stream);
    struct Case
    {
        QSize window;
        bool scaled; // false: the stream hands over frames of its own size
    };
    const Case cases[] = {{QSize(400, 300), true}, {QSize(203, 151), true}, {QSize(640, 360), false},
                          {QSize(900, 700), false}, {QSize(320, 180), true}};
    for (const Case &c : cases) {
        const QString row = QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height());
        m_win->resize(c.window);
        const QRectF picture = m_win->videoFrameRect();
        const auto handedOverAtItsSize = [&] {
            const QSize size = handedOver(stream).size();
            if (!c.scaled)
                return size == QSize(640, 360);
            return std::abs(size.width() - picture.width()) <= 1 && std::abs(size.height() - picture.height()) <= 1;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(handedOverAtItsSize(), qPrintable(row), kStreamTimeoutMs);
        QCOMPARE(m_win->videoSize(), QSize(640, 360));
        QCOMPARE(m_win->lastFrame().size(), QSize(640, 360));
        const QImage frame = handedOver(stream);
        // The scaled picture is the stream's frame: the colour bars where
        // they are in the frame of its own size.
        const QImage full = m_win->lastFrame();
        for (const int bar : {3, 11}) {
            const QColor small(frame.pixel(frame.width() * bar / 14, frame.height() / 2));
            const QColor large(full.pixel(full.width() * bar / 14, full.height() / 2));
            QVERIFY2(std::abs(small.red() - large.red()) <= 24 && std::abs(small.green() - large.green()) <= 24
                             && std::abs(small.blue() - large.blue()) <= 24,
                     qPrintable(row + QLatin1Char(' ') + small.name() + QLatin1Char(' ') + large.name()));
        }
        if (std::abs(frame.width() - picture.width()) > 1)
            continue; // scaled up in the paint
        // The window's paint shows exactly the frame handed over (asked
        // again until no new frame came during the grab).
        const QPoint origin(qRound(picture.left()), qRound(picture.top()));
        const auto paintedAsHandedOver = [&] {
            const QImage before = handedOver(stream);
            const QImage shot = m_win->grab().toImage();
            if (handedOver(stream) != before)
                return false;
            for (int y = 12; y < before.height() - 2; y += 7) {
                for (int x = 12; x < before.width() - 2; x += 7) {
                    if (shot.pixel(origin + QPoint(x, y)) != before.pixel(x, y))
                        return false;
                }
            }
            return true;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(paintedAsHandedOver(), qPrintable(row), 10000);
    }
    m_win->stopStream();
}

// A window larger than its stream (four windows on a 1920x1080 screen)
// scales the picture up in its paint: what the backing store and a grab
// show is the frame handed over, scaled to the window's picture, at the
// window's place among other widgets, and an opaque widget over it keeps
// its own pixels.
void tst_VideoSubWin::aWindowLargerThanItsStreamShowsThePictureScaledUp()
{
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QWidget host;
    host.resize(1000, 800);
    auto *window = new VideoSubWin(&host);
    window->setGeometry(37, 23, 900, 700);
    // An opaque widget above a part of the picture.
    auto *cover = new QWidget(&host);
    cover->setAutoFillBackground(true);
    QPalette red = cover->palette();
    red.setColor(QPalette::Window, QColor(0xff, 0x00, 0x00));
    cover->setPalette(red);
    cover->setGeometry(300, 300, 60, 40);
    cover->raise();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(window->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(window->decodedFrameCount() >= 2, kStreamTimeoutMs);
    FramePipeline *const stream = streamOf(window);
    QVERIFY(stream);
    QTRY_COMPARE_WITH_TIMEOUT(handedOver(stream).size(), QSize(640, 360), kStreamTimeoutMs);
    const QRectF picture = window->videoFrameRect();
    QVERIFY(picture.width() > 640);
    // Held on its last frame, so that the grabs below see one picture on a
    // loaded machine too.
    window->pauseStream();
    QCOMPARE(window->getPlayStatus(), int(VideoSubWin::StatusPaused));

    // The frame as the painter scales it (the nearest pixel) into the
    // window's picture; a shown pixel may come from a neighbour of the
    // expected one where the two round a picture's edge differently.
    const auto shows = [&](const QImage &shot, const QPoint &origin, const QImage &frame, QString *why) {
        QImage expected(window->size(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        {
            QPainter painter(&expected);
            painter.drawImage(picture, frame);
        }
        const int top = int(std::ceil(picture.top())) + 2, bottom = int(picture.bottom()) - 3;
        for (int y = top; y < bottom; y += 5) {
            for (int x = 2; x < window->width() - 3; x += 5) {
                const QPoint at(x, y);
                if (QRect(cover->geometry().translated(-window->pos())).adjusted(-1, -1, 1, 1).contains(at))
                    continue;
                const QRgb seen = shot.pixel(origin + at) | 0xff000000;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy) {
                    for (int dx = -1; dx <= 1 && !near; ++dx)
                        near = (expected.pixel(at + QPoint(dx, dy)) | 0xff000000) == seen;
                }
                if (!near) {
                    *why = QStringLiteral("at %1,%2: %3, expected %4")
                                   .arg(x)
                                   .arg(y)
                                   .arg(QColor(seen).name(), QColor(expected.pixel(at)).name());
                    return false;
                }
            }
        }
        return true;
    };
    // Asked again until no new frame came during the grabs.
    QString why;
    const auto scaledUp = [&] {
        const QImage before = handedOver(stream);
        window->repaint();
        const QImage stored = host.screen()->grabWindow(host.winId()).toImage();
        const QImage grabbed = window->grab().toImage();
        if (handedOver(stream) != before) {
            why = QStringLiteral("a new frame came");
            return false;
        }
        if (!shows(stored, window->pos(), before, &why)) {
            why.prepend(QStringLiteral("backing store "));
            return false;
        }
        if (!shows(grabbed, QPoint(0, 0), before, &why)) {
            why.prepend(QStringLiteral("grab "));
            return false;
        }
        // The opaque widget over the picture keeps its pixels.
        const QColor covered(stored.pixel(cover->geometry().center()));
        if (covered != QColor(0xff, 0x00, 0x00)) {
            why = QStringLiteral("the covering widget shows ") + covered.name();
            return false;
        }
        return true;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(scaledUp(), qPrintable(why), kStreamTimeoutMs);
    window->stopStream();
}

// Where OpenGL runs (a display with GLX; the headless runs have none and
// skip), a window on the OpenGL surface shows what the raster paint shows:
// the picture as handed over, the overlay over it, the selected frame, and
// after a stop the empty window again.
void tst_VideoSubWin::theOpenGLSurfaceDrawsTheWindow()
{
    QString renderer;
    if (!VideoGlSurface::available(&renderer))
        QSKIP("no OpenGL context on this platform");
    VideoGlSurface::setWanted(true);
    MarkedWin window;
    VideoGlSurface::setWanted(false);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VideoGlSurface *surface = window.findChild<VideoGlSurface *>();
    QVERIFY2(surface, qPrintable(renderer));
    QCOMPARE(surface->geometry(), window.rect());
    QVERIFY(!m_win->findChild<VideoGlSurface *>()); // headless windows paint through the raster path

    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QVERIFY(window.startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(window.decodedFrameCount() >= 5, kStreamTimeoutMs);
    FramePipeline *const stream = streamOf(&window);
    QVERIFY(stream);
    // 400x300 shows the picture at 400x225: the stream scales its frames to it.
    QTRY_VERIFY_WITH_TIMEOUT(handedOver(stream).size() == QSize(400, 225), kStreamTimeoutMs);
    const quint64 uploads = surface->uploads();
    QTRY_VERIFY_WITH_TIMEOUT(surface->uploads() > uploads + 3, kStreamTimeoutMs);

    const QRectF picture = window.videoFrameRect();
    const QPoint origin(qRound(picture.left()), qRound(picture.top()));
    // What the surface renders (the picture as a texture) and what a grab
    // of the window sees (the surface's painter then paints into the grab).
    const std::function<QImage()> views[] = {[&] { return surface->grabFramebuffer(); },
                                             [&] { return window.grab().toImage(); }};
    for (const auto &view : views) {
        const auto shownAsHandedOver = [&] {
            const QImage before = handedOver(stream);
            const QImage shot = view();
            if (handedOver(stream) != before)
                return false;
            for (int y = 12; y < before.height() - 2; y += 7) {
                for (int x = 12; x < before.width() - 2; x += 7) {
                    const QColor a(shot.pixel(origin + QPoint(x, y))), b(before.pixel(x, y));
                    if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2
                        || std::abs(a.blue() - b.blue()) > 2)
                        return false;
                }
            }
            return QColor(shot.pixel(origin + QPoint(2, 2))) == QColor(Qt::magenta);
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownAsHandedOver(), 10000);

        window.setSelected(true);
        QTRY_COMPARE(QColor(view().pixel(1, 150)), QColor(0x2d, 0x8c, 0xf0));
        window.setSelected(false);
        QTRY_COMPARE(QColor(view().pixel(0, 150)), QColor(0x3a, 0x3e, 0x46));
        QVERIFY(QColor(view().pixel(1, 150)) != QColor(0x2d, 0x8c, 0xf0));
    }

    window.stopStream();
    QTRY_COMPARE(QColor(surface->grabFramebuffer().pixel(200, 150)), QColor(0x10, 0x12, 0x16));
}

void tst_VideoSubWin::decodingDoesNotWaitForABusyGuiThread()
{
    const TelvarChannel channel = firstChannel();
    QVERIFY(channel.get_id() > 0);
    QVERIFY(m_win->startStream(live(channel.get_id(), 1)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 3, kStreamTimeoutMs);
    QSignalSpy arrived(m_win, &VideoSubWin::frameArrived);
    const quint64 before = m_win->decodedFrameCount();
    // 1.5 s of a 15 fps stream while the GUI thread is held: the frames are
    // decoded meanwhile, and the window then catches up with few notices
    // (one for all those that came while it was held).
    QThread::msleep(1500);
    QTRY_VERIFY(arrived.count() >= 1);
    const quint64 decoded = m_win->decodedFrameCount() - before;
    QVERIFY2(decoded >= 8, qPrintable(QString::number(decoded)));
    QVERIFY2(quint64(arrived.count()) < decoded, qPrintable(QString::number(arrived.count())));
    m_win->stopStream();
}

void tst_VideoSubWin::windowsHearOfTheirFramesTogether()
{
    // Six windows of 10 frames a second each (the secondary streams): as
    // many frames as the screen refreshes. Their notices come in rounds,
    // each telling every window with a new frame, as many refreshes apart
    // (16 ms each) as fit in half the time between two frames (three), so
    // one pass repaints several windows and no window gets two frames in a
    // round.
    constexpr int kWindows = 6;
    const QVector<int> channels = streamingChannels(kWindows);
    QCOMPARE(channels.size(), kWindows);

    // A round is the notices delivered before control is back in the event
    // loop: a call queued at a round's first notice ends it.
    struct Notice
    {
        int round;
        qint64 us;
    };
    QElapsedTimer clock;
    clock.start();
    QVector<Notice> notices;
    int round = 0;
    bool roundOpen = false;
    QObject roundEnds; // goes first: no queued end outlives the counters
    const auto heard = [&] {
        if (!roundOpen) {
            roundOpen = true;
            QMetaObject::invokeMethod(
                    &roundEnds,
                    [&] {
                        roundOpen = false;
                        ++round;
                    },
                    Qt::QueuedConnection);
        }
        notices.append({round, clock.nsecsElapsed() / 1000});
    };
    std::vector<std::unique_ptr<MarkedWin>> windows;
    for (int channel : channels) {
        windows.emplace_back(new MarkedWin);
        MarkedWin *w = windows.back().get();
        w->resize(320, 180);
        w->show();
        connect(w, &VideoSubWin::frameArrived, this, heard);
        QVERIFY(w->startStream(live(channel)));
    }
    const auto framesOfSlowest = [&] {
        quint64 slowest = ~quint64(0);
        for (const auto &w : windows)
            slowest = qMin(slowest, w->decodedFrameCount());
        return slowest;
    };
    QTRY_VERIFY_WITH_TIMEOUT(framesOfSlowest() >= 3, kStreamTimeoutMs);
    notices.clear();
    const quint64 from = framesOfSlowest();
    QTRY_VERIFY_WITH_TIMEOUT(framesOfSlowest() >= from + 20, kStreamTimeoutMs);
    for (const auto &w : windows)
        w->stopStream();

    QVector<qint64> roundStarts;
    for (int i = 0; i < notices.size(); ++i) {
        if (i == 0 || notices.at(i).round != notices.at(i - 1).round)
            roundStarts.append(notices.at(i).us);
    }
    QVERIFY(roundStarts.size() >= 10);
    QVERIFY2(2 * roundStarts.size() <= notices.size(),
             qPrintable(QStringLiteral("%1 rounds told %2 windows").arg(roundStarts.size()).arg(notices.size())));
    // Two refreshes apart at least (less than the period for the timer's
    // resolution, more on a busy machine).
    for (int i = 1; i < roundStarts.size(); ++i) {
        const qint64 gap = roundStarts.at(i) - roundStarts.at(i - 1);
        QVERIFY2(gap >= 30000, qPrintable(QStringLiteral("round %1 came %2 us after the one before").arg(i).arg(gap)));
    }
}

// Four windows of a 2x2 grid, as a live page shows them, repainted together
// in the frame clock's rounds: the backing store shows each window's latest
// picture, the window's frame and an opaque widget over a picture (the
// layout button of a player) keep their pixels, and a window whose stream
// stopped shows its empty state while the others go on showing their
// latest pictures.
void tst_VideoSubWin::windowsShowTheirLatestPicturesTogether()
{
    constexpr int kWindows = 4;
    const QVector<int> channels = streamingChannels(kWindows);
    QCOMPARE(channels.size(), kWindows);
    QWidget host;
    host.resize(800, 450);
    QVector<VideoSubWin *> windows;
    for (int w = 0; w < kWindows; ++w) {
        auto *window = new VideoSubWin(&host);
        // 16:9 like the streams: the picture covers the window's frame.
        window->setGeometry(w % 2 * 400, w / 2 * 225, 400, 225);
        windows.append(window);
    }
    auto *cover = new QWidget(&host);
    cover->setAutoFillBackground(true);
    QPalette red = cover->palette();
    red.setColor(QPalette::Window, QColor(0xff, 0x00, 0x00));
    cover->setPalette(red);
    cover->setGeometry(760, 4, 30, 20); // over the top right window
    cover->raise();
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    for (int w = 0; w < kWindows; ++w)
        QVERIFY(windows.at(w)->startStream(live(channels.at(w), 1)));
    for (VideoSubWin *window : windows) {
        QTRY_VERIFY_WITH_TIMEOUT(window->decodedFrameCount() >= 2, kStreamTimeoutMs);
        // Scaled to the picture on the streaming thread.
        QTRY_COMPARE_WITH_TIMEOUT(handedOver(streamOf(window)).size(), QSize(400, 225), kStreamTimeoutMs);
    }

    // What the backing store shows of a window: its stream's latest frame
    // (asked again while a newer one has not been painted yet), the frame
    // around it, the covering widget.
    const QColor frameColour(0x3a, 0x3e, 0x46);
    QString why;
    const auto showsItsLatestFrame = [&](VideoSubWin *window) {
        FramePipeline *const stream = streamOf(window);
        const QImage frame = handedOver(stream);
        const QImage stored = host.screen()->grabWindow(host.winId()).toImage();
        if (frame.isNull() || handedOver(stream) != frame) {
            why = QStringLiteral("a new frame came");
            return false;
        }
        const QPoint origin = window->pos();
        const QRect coverInWindow = cover->geometry().translated(-origin).adjusted(-1, -1, 1, 1);
        for (int y = 2; y < window->height() - 2; y += 5) {
            for (int x = 2; x < window->width() - 2; x += 5) {
                if (coverInWindow.contains(x, y))
                    continue;
                if ((stored.pixel(origin + QPoint(x, y)) | 0xff000000) != (frame.pixel(x, y) | 0xff000000)) {
                    why = QStringLiteral("window at %1,%2: at %3,%4 %5, the frame %6")
                                  .arg(origin.x())
                                  .arg(origin.y())
                                  .arg(x)
                                  .arg(y)
                                  .arg(QColor(stored.pixel(origin + QPoint(x, y))).name(),
                                       QColor(frame.pixel(x, y)).name());
                    return false;
                }
            }
        }
        for (const QPoint &edge : {QPoint(0, window->height() / 2), QPoint(window->width() - 1, window->height() / 2),
                                   QPoint(window->width() / 3, 0), QPoint(window->width() / 3, window->height() - 1)}) {
            if (QColor(stored.pixel(origin + edge)) != frameColour) {
                why = QStringLiteral("the frame at %1,%2 of the window at %3,%4 shows %5")
                              .arg(edge.x())
                              .arg(edge.y())
                              .arg(origin.x())
                              .arg(origin.y())
                              .arg(QColor(stored.pixel(origin + edge)).name());
                return false;
            }
        }
        if (QColor(stored.pixel(cover->geometry().center())) != QColor(0xff, 0x00, 0x00)) {
            why = QStringLiteral("the covering widget shows ") + QColor(stored.pixel(cover->geometry().center())).name();
            return false;
        }
        return true;
    };
    for (VideoSubWin *window : windows) {
        const quint64 seen = window->decodedFrameCount();
        QTRY_VERIFY_WITH_TIMEOUT(window->decodedFrameCount() > seen + 2, kStreamTimeoutMs);
        // Seen once is enough: the next frame may come before QTRY looks again.
        bool shown = false;
        QTRY_VERIFY2_WITH_TIMEOUT(shown = shown || showsItsLatestFrame(window), qPrintable(why), kStreamTimeoutMs);
    }

    // One stream stopped: its window shows its empty state, the others go on.
    VideoSubWin *const stopped = windows.at(1);
    stopped->stopStream();
    const auto showsItsState = [&] {
        const QImage stored = host.screen()->grabWindow(host.winId()).toImage();
        const QColor seen(stored.pixel(stopped->pos() + QPoint(20, 20)));
        why = seen.name();
        return seen == QColor(0x10, 0x12, 0x16) && stopped->grab().toImage().pixel(20, 20) == seen.rgb();
    };
    QTRY_VERIFY2_WITH_TIMEOUT(showsItsState(), qPrintable(why), kStreamTimeoutMs);
    for (VideoSubWin *window : windows) {
        if (window == stopped)
            continue;
        const quint64 seen = window->decodedFrameCount();
        QTRY_VERIFY_WITH_TIMEOUT(window->decodedFrameCount() > seen + 2, kStreamTimeoutMs);
        // Seen once is enough: the next frame may come before QTRY looks again.
        bool shown = false;
        QTRY_VERIFY2_WITH_TIMEOUT(shown = shown || showsItsLatestFrame(window), qPrintable(why), kStreamTimeoutMs);
        window->stopStream();
    }
}

void tst_VideoSubWin::snapshotAndLocalRecordingWriteFiles()
{
    const TelvarChannel channel = firstChannel();
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("shots/one.jpg"));
    QSignalSpy errors(m_win, &VideoSubWin::happenError);
    QVERIFY(!m_win->snapshot(picture)); // nothing decoded yet
    QCOMPARE(errors.count(), 1);

    QVERIFY(m_win->startStream(live(channel.get_id())));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 3, kStreamTimeoutMs);
    // Under the usual umask the captures would be open to every user; they
    // are the operator's own whatever it says.
    const mode_t umaskBefore = ::umask(022);
    QVERIFY(m_win->snapshot(picture));
    QCOMPARE(modeOf(picture), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("shots"))),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QImage read(picture);
    QCOMPARE(read.size(), m_win->videoSize());
    // The picture holds the camera's frame: its colour bars, red in the sixth.
    const QColor red(read.pixel(read.width() * 11 / 14, read.height() / 2));
    QVERIFY2(red.red() > 180 && red.green() < 80 && red.blue() < 80, qPrintable(red.name()));
    const QColor yellow(read.pixel(read.width() * 3 / 14, read.height() / 2));
    QVERIFY2(yellow.red() > 180 && yellow.green() > 180 && yellow.blue() < 80, qPrintable(yellow.name()));

    const QString movie = dir.filePath(QStringLiteral("movies/one.mkv"));
    QVERIFY(m_win->startLocalRecord(movie));
    QVERIFY(m_win->isLocalRecording());
    ::umask(umaskBefore);
    QCOMPARE(modeOf(movie), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(modeOf(dir.filePath(QStringLiteral("movies"))),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The recording's own connection opens the stream a second time.
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().count(QStringLiteral("open %1").arg(channel.get_id())) == 2, kStreamTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(movie).size() > 20000, kStreamTimeoutMs);
    QSignalSpy finished(m_win, &VideoSubWin::localRecordFinished);
    m_win->stopLocalRecord();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QFile file(movie);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A Matroska file starts with the EBML magic.
    QCOMPARE(file.read(4), QByteArray("\x1a\x45\xdf\xa3", 4));
}

void tst_VideoSubWin::recordedPlayFollowsSeekSpeedPauseAndEnds()
{
    const TelvarChannel channel = firstChannel();
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    PlayCtrlParam p;
    p.nChannelId = channel.get_id();
    p.nStreamId = 2;
    p.nPlayType = PlayType_Record;
    p.strStartTime = timeText(start);
    p.strPlayTime = p.strStartTime;
    p.strEndTime = timeText(start.addSecs(30));
    QSignalSpy times(m_win, &VideoSubWin::playbackTime);
    QVERIFY(m_win->startStream(p));
    QTRY_VERIFY_WITH_TIMEOUT(times.count() >= 1, kStreamTimeoutMs);
    const unsigned long first = times.first().at(0).value<unsigned long>();
    QVERIFY(qint64(first) >= start.toSecsSinceEpoch() && qint64(first) <= start.toSecsSinceEpoch() + 3);

    // Seek to 20 s in: the clock continues from there.
    QVERIFY(m_win->relocate(start.toSecsSinceEpoch() + 20, 0, 0));
    times.clear();
    QTRY_VERIFY_WITH_TIMEOUT(times.count() >= 1, kStreamTimeoutMs);
    QVERIFY(qint64(times.last().at(0).value<unsigned long>()) >= start.toSecsSinceEpoch() + 20);

    m_win->pauseStream();
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusPaused));
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("pause %1").arg(channel.get_id())), 10000);
    const unsigned long pausedAt = m_win->currentPlayTime();
    m_win->resumeStream();
    QTRY_VERIFY_WITH_TIMEOUT(mediaLog().contains(QStringLiteral("resume %1").arg(channel.get_id())), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(m_win->getPlayStatus(), int(VideoSubWin::StatusPlaying), kStreamTimeoutMs);
    QVERIFY(m_win->currentPlayTime() >= pausedAt);

    // 8x: the last ten seconds go by in little more than one.
    QSignalSpy finished(m_win, &VideoSubWin::readFileFinish);
    m_win->setSpeedIndex(6);
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, kStreamTimeoutMs);
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusStopped));

    const QStringList log = mediaLog();
    const QString id = QString::number(channel.get_id());
    QCOMPARE(log.filter(QRegularExpression(QStringLiteral("^(open|seek|speed) %1$").arg(id))),
             QStringList({QStringLiteral("open ") + id, QStringLiteral("seek ") + id, QStringLiteral("speed ") + id}));
    std::vector<SimMediaEvent> events;
    m_fixture->sim().runMedia([&](SimMediaService &media) { events = media.events(); });
    const auto seek = std::find_if(events.begin(), events.end(), [](const SimMediaEvent &e) { return e.op == "seek"; });
    QVERIFY(seek != events.end());
    QCOMPARE(seek->position, start.toSecsSinceEpoch() + 20);
    QCOMPARE(seek->playType, 16);
}

void tst_VideoSubWin::addressNeedsTheRightToTheChannel()
{
    // The guard sees the Harbour District only: one channel inside, one outside.
    int seen = 0, unseen = 0;
    m_fixture->sim().runStore([&](SimStore &store) {
        const TelvarUser *guard = store.table<TelvarUser>(QStringLiteral("user")).findFirst(
                [](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        QVERIFY(guard);
        const SimScope scope = SimScope::ofUser(store, *guard);
        store.table<TelvarChannel>(QStringLiteral("channel")).forEach([&](const TelvarChannel &c) {
            int &slot = scope.seesChannel(c.get_id()) ? seen : unseen;
            if (!slot)
                slot = c.get_id();
        });
    });
    QVERIFY(seen > 0 && unseen > 0);
    QVERIFY(m_fixture->signIn(QStringLiteral("guard")));

    int code = 0;
    const QString url = DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(seen, 2, 32, {}, {}, {}, 3, &code);
    QCOMPARE(code, 0);
    QVERIFY(url.startsWith(QLatin1String("rtsp://127.0.0.1:")));
    QVERIFY(DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(unseen, 2, 32, {}, {}, {}, 3, &code).isEmpty());
    QCOMPARE(code, int(TelvarError::NoRight));
    QVERIFY(DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(999999, 1, 32, {}, {}, {}, 3, &code).isEmpty());
    QCOMPARE(code, int(TelvarError::NotFound));

    // The token binds the address to the user and channel; one never handed
    // out opens nothing and is logged as refused.
    SimPlayGrant grant;
    m_fixture->sim().runMedia([&](SimMediaService &media) {
        QVERIFY(media.findGrant(url.section(QLatin1Char('/'), -1).toStdString(), &grant));
    });
    QCOMPARE(grant.channelId, seen);
    QCOMPARE(grant.user, std::string("guard"));
    PlayCtrlParam p = live(seen);
    QSignalSpy errors(m_win, &VideoSubWin::happenError);
    QVERIFY(m_win->startStream(p));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    QCOMPARE(errors.count(), 0);

    // A window asked to play a channel the user does not see shows the error.
    p.nChannelId = unseen;
    QVERIFY(!m_win->startStream(p));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusOpenFailed));

    // Signed out: nothing.
    DaxClient::instance()->logout();
    QVERIFY(DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(seen, 1, 32, {}, {}, {}, 3, &code).isEmpty());
    QVERIFY(code != 0);
}

void tst_VideoSubWin::addressIsAskedWithoutWaiting()
{
    const int channel = firstChannel().get_id();
    QVERIFY(channel > 0);
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::Delay, 300, -1});
    QSignalSpy errors(m_win, &VideoSubWin::happenError);

    // Stopped before the address came: the late address opens nothing.
    QVERIFY(m_win->startStream(live(channel)));
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusOpening));
    QVERIFY(ClientRequest::pendingCount(m_win) > 0);
    m_win->stopStream();
    QTRY_COMPARE(ClientRequest::pendingCount(m_win), 0);
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusStopped));

    // A second start while the first is asked for: the window plays the second.
    const int other = [&] {
        for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
            for (const TelvarChannel &c : channels) {
                if (c.get_id() != channel)
                    return c.get_id();
            }
        }
        return 0;
    }();
    QVERIFY(other > 0);
    QVERIFY(m_win->startStream(live(channel)));
    QVERIFY(m_win->startStream(live(other)));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    QTRY_COMPARE(ClientRequest::pendingCount(m_win), 0);
    // The media service saw only the second channel opened.
    QVERIFY(mediaLog().contains(QStringLiteral("open %1").arg(other)));
    QVERIFY(!mediaLog().contains(QStringLiteral("open %1").arg(channel)));
    QCOMPARE(errors.count(), 0);

    // A refusal comes as the answer does.
    m_fixture->sim().clearFaults();
    m_fixture->sim().injectFault({"TelvarGetPlayUrlRequestMessage", SimFault::ErrorCode, int(TelvarError::NoRight), 1});
    QVERIFY(m_win->startStream(live(channel)));
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(m_win->getPlayStatus(), int(VideoSubWin::StatusOpenFailed));
}

void tst_VideoSubWin::mappingBetweenWidgetAndVideo()
{
    const TelvarChannel channel = firstChannel();
    m_win->resize(640, 480); // wider picture than the window's aspect: bars above and below
    QVERIFY(m_win->startStream(live(channel.get_id())));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    const QRectF frame = m_win->videoFrameRect();
    QCOMPARE(frame.width(), 640.0);
    QCOMPARE(frame.height(), 360.0);
    QCOMPARE(frame.top(), 60.0);
    QCOMPARE(m_win->widgetToVideo(QPointF(320, 240)), QPointF(160, 90));
    QCOMPARE(m_win->videoToWidget(QPointF(160, 90)), QPointF(320, 240));
    QCOMPARE(m_win->videoToWidget(QRectF(0, 0, 320, 180)), QRectF(0, 60, 640, 360));
}

void tst_VideoSubWin::serverOnEveryAddressHandsOutTheReachedOne()
{
    DaxClient::instance()->logout();
    SimFixture wide(QStringLiteral("demo"));
    wide.options().listenAddress = QStringLiteral("0.0.0.0");
    QVERIFY2(wide.start(), qPrintable(wide.error()));
    QVERIFY(wide.signIn());
    const QString url = DAXClientPlaybackManager::instance()->organizePlayUrlByChannelId(firstChannel().get_id(), 2, 32);
    QVERIFY2(url.startsWith(QLatin1String("rtsp://127.0.0.1:")), qPrintable(url));
    QVERIFY(m_win->startStream(live(firstChannel().get_id())));
    QTRY_VERIFY_WITH_TIMEOUT(m_win->decodedFrameCount() >= 1, kStreamTimeoutMs);
    m_win->stopStream();
}

QTEST_MAIN(tst_VideoSubWin)
#include "tst_videosubwin.moc"
