// A whole drawing of many cameras split into bands of rows, each drawn on a
// thread of its own kept for that band.

#include "map/kit/canvas/gismapcameracache_p.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismappaint_p.h"

#include <QtCore/QThread>
#include <QtGui/QPainter>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

using namespace gismappaint;

namespace {

// Below this many cameras a whole drawing stays on the GUI thread: handing
// bands to threads would cost about what it saves.
constexpr size_t kBandedCameras = 256;
int g_bands = -1;

// The threads that draw the bands but the first (the GUI thread's), one
// per band, each kept for the program's life and given the same band every
// time: the names it laid out are those it draws again.
class BandThreads
{
public:
    static BandThreads &instance()
    {
        static BandThreads *threads = new BandThreads;
        return *threads;
    }
    // work(0) on the calling thread and work(b) on band b's thread, for b
    // below count; returns when all are done. A band whose thread could not
    // be started is drawn on the calling thread.
    void run(int count, const std::function<void(int)> &work)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        try {
            while (m_started < count - 1) {
                const int band = m_started + 1;
                std::thread([this, band] { loop(band); }).detach();
                ++m_started;
            }
        } catch (const std::system_error &) {
        }
        const int threaded = std::min(count, m_started + 1);
        m_work = &work;
        m_count = threaded;
        m_pending = threaded - 1;
        ++m_generation;
        lock.unlock();
        m_wake.notify_all();
        work(0);
        for (int band = threaded; band < count; ++band)
            work(band);
        lock.lock();
        m_done.wait(lock, [this] { return m_pending == 0; });
        m_work = nullptr;
    }

private:
    void loop(int band)
    {
        quint64 seen = 0;
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_generation != seen; });
            seen = m_generation;
            if (band >= m_count)
                continue;
            const std::function<void(int)> *work = m_work;
            lock.unlock();
            (*work)(band);
            lock.lock();
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    int m_started = 0; // the band threads running, for bands 1 to m_started
    const std::function<void(int)> *m_work = nullptr;
    int m_count = 0;
    int m_pending = 0;
    quint64 m_generation = 0;
};

// What one camera draws, worked out on the GUI thread (the ready pictures'
// caches are the GUI thread's), in the picture's pixels.
struct PlannedCamera
{
    // The picture's rows it reaches.
    int top = 0;
    int bottom = -1;
    QImage sector;
    QPoint sectorAt;
    const QString *name = nullptr;
    QPointF nameAt; // in the scene
    QImage icon;
    QPoint iconAt;
    QImage ball;
    QPoint firstAt;
    QPoint secondAt;
};

} // namespace

void GisMapCameraLayer::setDrawingBands(int bands)
{
    g_bands = std::max(1, bands);
}

int GisMapCameraLayer::drawingBands()
{
    if (g_bands < 0)
        g_bands = std::clamp(QThread::idealThreadCount(), 1, 4);
    return g_bands;
}

bool GisMapCameraLayer::drawInBands(const std::vector<int> &indices)
{
    Cache &c = *m_cache;
    const int bands = drawingBands();
    const size_t n = indices.size();
    if (bands < 2 || n < kBandedCameras)
        return false;
    const QTransform toDevice = c.toPicture();
    std::vector<PlannedCamera> plan(n);
    std::vector<int> middles(n);
    for (size_t k = 0; k < n; ++k) {
        const GisMapItemIpc &camera = *m_cameras[size_t(indices[k])];
        PlannedCamera &p = plan[k];
        const QRect &rect = c.rects[size_t(indices[k])];
        p.top = rect.top();
        p.bottom = rect.bottom();
        middles[k] = (p.top + p.bottom) / 2;
        if (camera.sectorShown()) {
            const QPointF o = camera.m_centre;
            const QLineF line1(o, camera.m_first.toPoint()), line2(o, camera.m_second.toPoint());
            if (!keptSector(toDevice, o, line1, line2, camera.sectorColor(), p.sector, p.sectorAt))
                return false;
        }
        if (camera.labelShown() && !camera.m_shownName.isEmpty()) {
            p.name = &camera.m_shownName;
            p.nameAt = camera.m_labelAt + QPointF(kLabelMargin, kLabelMargin);
        }
        if (camera.iconShown()) {
            if (camera.isGroup())
                return false;
            const QTransform iconToDevice = QTransform().rotate(camera.m_rotation)
                    * QTransform::fromTranslate(camera.m_centre.x(), camera.m_centre.y()) * toDevice;
            if (!keptTurnedIcon(iconToDevice, camera.currentIcon(), p.icon, p.iconAt))
                return false;
        }
        if (camera.pointsShown()
            && (!keptBall(toDevice, camera.m_first, p.ball, p.firstAt)
                || !keptBall(toDevice, camera.m_second, p.ball, p.secondAt)))
            return false;
    }
    // Bands of about as many cameras each; a camera reaching over an edge
    // is drawn in both bands, each clipped to its own rows, so every pixel
    // is drawn by one thread in the order the GUI thread would draw it.
    const int height = c.picture.height(), width = c.picture.width();
    std::vector<int> edges{0};
    for (int b = 1; b < bands; ++b) {
        auto at = middles.begin() + std::ptrdiff_t(n * size_t(b) / size_t(bands));
        std::nth_element(middles.begin(), at, middles.end());
        edges.push_back(std::clamp(*at, edges.back(), height));
    }
    edges.push_back(height);
    std::vector<std::vector<int>> members(static_cast<size_t>(bands));
    for (size_t k = 0; k < n; ++k)
        for (int b = 0; b < bands; ++b)
            if (plan[k].top < edges[size_t(b) + 1] && plan[k].bottom >= edges[size_t(b)])
                members[size_t(b)].push_back(int(k));
    uchar *bits = c.picture.bits();
    const int bytesPerLine = int(c.picture.bytesPerLine());
    const QFont font = labelFont().font;
    const auto drawBand = [&](int b) {
        QImage target(bits, width, height, bytesPerLine, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        painter.setClipRect(QRect(0, edges[size_t(b)], width, edges[size_t(b) + 1] - edges[size_t(b)]));
        const std::vector<int> &mine = members[size_t(b)];
        for (int k : mine)
            if (!plan[size_t(k)].sector.isNull())
                painter.drawImage(plan[size_t(k)].sectorAt, plan[size_t(k)].sector);
        painter.setFont(font);
        painter.setPen(QColor(0x1f, 0x2a, 0x37));
        painter.setTransform(toDevice);
        for (int k : mine)
            if (const QString *name = plan[size_t(k)].name)
                painter.drawStaticText(plan[size_t(k)].nameAt, b == 0 ? laidOutName(*name) : laidOutNameOfBand(*name));
        painter.setTransform(QTransform());
        for (int k : mine) {
            const PlannedCamera &p = plan[size_t(k)];
            if (!p.icon.isNull())
                painter.drawImage(p.iconAt, p.icon);
            if (!p.ball.isNull()) {
                painter.drawImage(p.firstAt, p.ball);
                painter.drawImage(p.secondAt, p.ball);
            }
        }
    };
    BandThreads::instance().run(bands, drawBand);
    ++m_bandedDraws;
    return true;
}
