// The layer that holds and draws every camera of a map.

#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismappaint_p.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QLineF>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtGui/QRadialGradient>
#include <QtCore/QCache>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QStaticText>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <map>


using namespace gismappaint;

// ---- GisMapCameraLayer -----------------------------------------------------

namespace {
constexpr int kCell = 128;
// Changed places over more than one part in this many of the picture: it
// is drawn whole.
constexpr int kChangedShare = 4;
// More changed cameras than this in one turn of the event loop: the view
// draws the layer whole rather than gather their places one by one.
constexpr int kViewRects = 48;
// At most this many cameras drawn again within one paint for what changed
// (a few milliseconds); a layer of at most this many cameras is drawn again
// whole within the paint.
constexpr size_t kPaintedCameras = 128;
// A drawing made in slices gives the event loop back after this long.
constexpr qint64 kSliceNs = 4 * 1000 * 1000;

// Where a picture of the cameras may hold anything but transparent pixels,
// by cells of kCell: the rest is known to be transparent, so it is neither
// cleared before a drawing nor copied over the view (a map whose cameras
// stand in a corner, or none, leaves most of its megabytes untouched). Empty
// cells: nothing is known, the whole picture counts.
struct Ink
{
    int columns = 0;
    int rows = 0;
    std::vector<char> cells;

    bool known(const QImage &image) const
    {
        return !cells.empty() && columns == (image.width() + kCell - 1) / kCell
                && rows == (image.height() + kCell - 1) / kCell;
    }
    // Nothing drawn yet in a transparent picture of that size.
    void setClear(const QImage &image)
    {
        columns = (image.width() + kCell - 1) / kCell;
        rows = (image.height() + kCell - 1) / kCell;
        cells.assign(size_t(columns * rows), 0);
    }
    void mark(const QRect &rect)
    {
        if (rect.isEmpty() || cells.empty())
            return;
        const int top = std::max(0, rect.top() / kCell), bottom = std::min(rows - 1, rect.bottom() / kCell);
        const int left = std::max(0, rect.left() / kCell), right = std::min(columns - 1, rect.right() / kCell);
        for (int row = top; row <= bottom; ++row)
            std::fill_n(cells.begin() + row * columns + left, std::max(0, right - left + 1), char(1));
    }
    // Calls f with each run of marked cells of a row, in pixels of the image.
    template<typename F>
    void forEachRun(const QImage &image, F f) const
    {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns;) {
                if (!cells[size_t(row * columns + column)]) {
                    ++column;
                    continue;
                }
                int end = column;
                while (end < columns && cells[size_t(row * columns + end)])
                    ++end;
                f(QRect(column * kCell, row * kCell, (end - column) * kCell, kCell)
                          .intersected(QRect(QPoint(0, 0), image.size())));
                column = end;
            }
        }
    }
    // Makes the image transparent where it may hold anything (all of it when
    // nothing is known) and marks it clear.
    void clear(QImage &image)
    {
        if (!known(image)) {
            image.fill(Qt::transparent);
        } else {
            forEachRun(image, [&](const QRect &run) {
                for (int y = run.top(); y <= run.bottom(); ++y)
                    std::memset(image.scanLine(y) + run.left() * 4, 0, size_t(run.width()) * 4);
            });
        }
        setClear(image);
    }
};
} // namespace

struct GisMapCameraLayer::Cache
{
    bool full = true;
    bool updateAsked = false;
    QImage picture;
    Ink ink;
    // A picture handed over by the layer before, used when its size fits;
    // transparent.
    QImage spare;
    // The view's transform without its translation, and the translation's
    // fraction of a pixel: a picture pixel is then a device pixel.
    QTransform linear;
    QPointF phase;
    // The picture's rectangle in the view's pixels, the whole translation left out.
    QRect area;
    // Each camera's rectangle in the picture at the last drawing (empty:
    // hidden or outside), and the cells it reaches, made with the first
    // change after a whole drawing.
    std::vector<QRect> rects;
    bool hasCells = false;
    int columns = 0;
    int rows = 0;
    std::vector<std::vector<int>> cells;
    std::vector<char> isChanged;
    std::vector<int> changed;
    // Places to hand to the view at the end of this turn of the event loop
    // (past kViewRects of them the view paints the layer whole).
    std::vector<QRectF> dirty;
    bool flushPosted = false;
    // A crowded change (many blinking cameras at once) is drawn whole into
    // `back` in slices between events while `picture` is still shown, then
    // the two change places and the view paints once.
    bool building = false;
    bool buildPrepared = false;
    int clearedRows = 0;
    QImage back;
    std::vector<int> buildOrder;
    std::vector<QRect> buildRects;
    DrawCursor buildCursor;
    // Scene to picture.
    QTransform toPicture() const
    {
        return linear * QTransform::fromTranslate(phase.x() - area.x(), phase.y() - area.y());
    }
};

GisMapCameraLayer::GisMapCameraLayer()
    : m_cache(std::make_unique<Cache>())
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    // Above the tiles and the picture, below the hot spots.
    setZValue(3);
}

GisMapCameraLayer::~GisMapCameraLayer() = default;

GisMapItemIpc *GisMapCameraLayer::add(std::unique_ptr<GisMapItemIpc> camera, const QString &name, int channelTypeId)
{
    int type = channelTypeId;
    if (type < 0) {
        const TelvarChannel *channel = SessionDevices::getChannelById(camera->m_channelId);
        type = channel ? channel->get_channel_type_id() : 0;
    }
    camera->m_layer = this;
    camera->m_index = int(m_cameras.size());
    camera->m_name = name;
    camera->m_shownName = name;
    camera->m_icons = &GisMapCameraIcons::sharedIconsOf(type);
    GisMapItemIpc *added = camera.get();
    m_cameras.push_back(std::move(camera));
    noteLabelsChanged();
    invalidate();
    return added;
}

GisMapItemIpc *GisMapCameraLayer::addCamera(QPointF position, int channelId, const QString &name, int channelTypeId)
{
    std::unique_ptr<GisMapItemIpc> camera(new GisMapItemIpc);
    camera->m_channelId = channelId;
    camera->m_centre = position;
    camera->m_labelAt = QPointF(position.x() - 24, position.y() + 24);
    return add(std::move(camera), name, channelTypeId);
}

GisMapItemIpc *GisMapCameraLayer::addCamera(QPointF position, QPoint point1, QPoint point2, int channelId,
                                            const QString &name, int channelTypeId)
{
    std::unique_ptr<GisMapItemIpc> camera(new GisMapItemIpc);
    camera->m_channelId = channelId;
    camera->m_centre = position;
    camera->m_labelAt = QPointF(position.x() - 24, position.y() + 24);
    camera->m_first = point1;
    camera->m_second = point2;
    camera->m_sector = true;
    camera->measure();
    return add(std::move(camera), name, channelTypeId);
}

void GisMapCameraLayer::removeCamera(GisMapItemIpc *camera)
{
    if (!camera || camera->m_layer != this)
        return;
    const int index = camera->m_index;
    if (m_pressed == camera)
        m_pressed = nullptr;
    m_blinking.erase(std::remove(m_blinking.begin(), m_blinking.end(), camera), m_blinking.end());
    m_cameras.erase(m_cameras.begin() + index);
    for (size_t i = size_t(index); i < m_cameras.size(); ++i)
        m_cameras[i]->m_index = int(i);
    noteLabelsChanged();
    invalidate();
}

bool GisMapCameraLayer::fitLabels()
{
    const quint64 key = m_placeMoves + m_labelChanges;
    if (key == m_labelsFittedAt)
        return false;
    m_labelsFittedAt = key;
    const LabelFont &font = labelFont();
    const QFontMetricsF metrics(font.font);
    std::vector<GisMapItemIpc *> named;
    for (const auto &camera : m_cameras)
        if (camera->labelShown() && !camera->m_name.isEmpty())
            named.push_back(camera.get());
    std::sort(named.begin(), named.end(), [](const GisMapItemIpc *a, const GisMapItemIpc *b) {
        return a->m_labelAt.x() < b->m_labelAt.x() || (a->m_labelAt.x() == b->m_labelAt.x() && a->m_index < b->m_index);
    });
    // A name ends a margin before the next name to its right that shares
    // part of its row; the one further right is cut by its own next.
    bool changed = false;
    for (size_t i = 0; i < named.size(); ++i) {
        GisMapItemIpc &camera = *named[i];
        if (camera.m_nameWidth < 0)
            camera.m_nameWidth = metrics.horizontalAdvance(camera.m_name);
        const double whole = camera.m_nameWidth;
        double room = whole;
        for (size_t j = i + 1; j < named.size(); ++j) {
            const QPointF gap = named[j]->m_labelAt - camera.m_labelAt;
            if (gap.x() - kLabelMargin >= room)
                break;
            if (std::abs(gap.y()) < font.height)
                room = std::min(room, gap.x() - kLabelMargin);
        }
        QString shown = camera.m_name;
        if (room < whole)
            shown = room > 0 ? metrics.elidedText(camera.m_name, Qt::ElideRight, room) : QString();
        // Too narrow for even the ellipsis: the name is left out.
        if (!shown.isEmpty() && metrics.horizontalAdvance(shown) > room)
            shown.clear();
        if (shown != camera.m_shownName) {
            camera.m_shownName = shown;
            changed = true;
        }
    }
    // A name no longer drawn keeps none fitted for when it shows again.
    for (const auto &camera : m_cameras)
        if (!camera->labelShown() && camera->m_shownName != camera->m_name)
            camera->m_shownName = camera->m_name;
    return changed;
}

GisMapCameraLayer::Hit GisMapCameraLayer::partAt(const QPointF &scenePos) const
{
    // The last made stands on top, its points above its icon.
    for (auto it = m_cameras.rbegin(); it != m_cameras.rend(); ++it) {
        const GisMapItemIpc::Part part = (*it)->partAt(scenePos);
        if (part != GisMapItemIpc::NoPart)
            return {it->get(), part};
    }
    return {};
}

const GisMapItemIpc *GisMapCameraLayer::shortenedNameAt(const QPointF &scenePos) const
{
    for (auto it = m_cameras.rbegin(); it != m_cameras.rend(); ++it) {
        const GisMapItemIpc &camera = **it;
        if (camera.m_shownName == camera.m_name)
            continue;
        const QRectF drawn = camera.labelRect();
        if (!drawn.isEmpty() && drawn.adjusted(-kLabelMargin, -kLabelMargin, kLabelMargin, kLabelMargin).contains(scenePos))
            return &camera;
    }
    return nullptr;
}

bool GisMapCameraLayer::contains(const QPointF &point) const
{
    // A shortened name is under the mouse too: its tool tip tells it whole.
    return partAt(point).camera != nullptr || shortenedNameAt(point);
}

bool GisMapCameraLayer::collidesWithPath(const QPainterPath &path, Qt::ItemSelectionMode mode) const
{
    Q_UNUSED(mode)
    // A click's search is a pixel's rectangle: its middle decides.
    const QRectF r = path.boundingRect();
    if (r.width() <= 4 && r.height() <= 4)
        return contains(r.center());
    for (const auto &camera : m_cameras)
        if (camera->iconShown() && r.contains(camera->m_centre))
            return true;
    return false;
}

void GisMapCameraLayer::setBounds(const QRectF &bounds)
{
    if (bounds == m_bounds)
        return;
    prepareGeometryChange();
    m_bounds = bounds;
}

QRectF GisMapCameraLayer::boundingRect() const
{
    return m_bounds;
}

QPainterPath GisMapCameraLayer::shape() const
{
    // Searches by point ask contains(), by area collidesWithPath().
    return {};
}

qint64 GisMapCameraLayer::pictureBytes() const
{
    return m_cache->picture.sizeInBytes();
}

void GisMapCameraLayer::invalidate()
{
    m_cache->full = true;
    stopBuild();
    if (!m_cache->updateAsked) {
        m_cache->updateAsked = true;
        update();
    }
}

void GisMapCameraLayer::cameraChanged(GisMapItemIpc *camera)
{
    Cache &c = *m_cache;
    if (!c.full) {
        const size_t i = size_t(camera->m_index);
        if (i >= c.isChanged.size())
            c.full = true;
        else if (!c.isChanged[i]) {
            c.isChanged[i] = 1;
            c.changed.push_back(int(i));
        }
    }
    // Where the camera stood and stands is drawn again, not the whole view
    // (a blinking camera would otherwise redraw the map and everything laid
    // over it twice a second).
    const QRectF now = camera->drawnRect();
    const QRectF dirty = camera->m_announced | now;
    camera->m_announced = now;
    // The picture shown stays as it is until the drawing in slices is done,
    // which paints the view then.
    if (c.updateAsked || c.building)
        return;
    if (!dirty.isEmpty() && c.dirty.size() <= size_t(kViewRects))
        c.dirty.push_back(dirty);
    // What changes within one turn of the event loop (every blinking camera
    // on one tick) goes to the view at once.
    if (!c.flushPosted) {
        c.flushPosted = true;
        QMetaObject::invokeMethod(this, [this] { flushChanges(); }, Qt::QueuedConnection);
    }
}

void GisMapCameraLayer::flushChanges()
{
    Cache &c = *m_cache;
    c.flushPosted = false;
    std::vector<QRectF> dirty;
    dirty.swap(c.dirty);
    if (c.updateAsked || c.building)
        return;
    // A crowd changed (many cameras blinking at once): the picture is drawn
    // whole in slices while the view keeps the one it shows, and the view
    // paints once when it is done.
    if (!c.full && c.changed.size() > kPaintedCameras && m_cameras.size() > kPaintedCameras) {
        drawWholeLater();
        return;
    }
    QGraphicsScene *s = scene();
    if (!s || c.full || dirty.size() > size_t(kViewRects)) {
        c.updateAsked = true;
        update();
        return;
    }
    // One region of them all: the view paints once.
    for (const QRectF &rect : dirty)
        s->update(mapRectToScene(rect));
}

void GisMapCameraLayer::blinkStarted(GisMapItemIpc *camera)
{
    m_blinking.push_back(camera);
    if (!m_blinkTimer)
        m_blinkTimer = startTimer(GisMapItemIpc::kBlinkMs, Qt::CoarseTimer);
}

void GisMapCameraLayer::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_buildTimer && m_buildTimer) {
        buildStep();
        return;
    }
    if (event->timerId() != m_blinkTimer)
        return QGraphicsObject::timerEvent(event);
    // Every blinking camera steps on one tick: one drawing for all of them.
    std::vector<GisMapItemIpc *> still;
    still.reserve(m_blinking.size());
    for (GisMapItemIpc *camera : m_blinking) {
        if (!camera->m_blinking)
            continue;
        camera->blinkStep();
        if (camera->m_blinking)
            still.push_back(camera);
    }
    m_blinking.swap(still);
    if (m_blinking.empty()) {
        killTimer(m_blinkTimer);
        m_blinkTimer = 0;
    }
}

// ---- the user's hand --------------------------------------------------------

void GisMapCameraLayer::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const Hit hit = partAt(event->scenePos());
    if (!hit.camera || event->button() != Qt::LeftButton) {
        // Not a camera's: the view drags the map.
        event->ignore();
        return;
    }
    m_pressed = hit.camera;
    m_pressedPart = hit.part;
    m_pressedFrom = hit.part == GisMapItemIpc::IconPart          ? hit.camera->m_centre
                    : hit.part == GisMapItemIpc::FirstPointPart ? hit.camera->m_first
                                                                : hit.camera->m_second;
    event->accept();
    if (hit.part == GisMapItemIpc::IconPart)
        emit cameraPressed(hit.camera->m_channelId);
}

void GisMapCameraLayer::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GisMapItemIpc *camera = m_pressed;
    if (!camera || !(event->buttons() & Qt::LeftButton) || !camera->isMovable())
        return;
    const QPointF to = m_pressedFrom + event->scenePos() - event->buttonDownScenePos(Qt::LeftButton);
    if (m_pressedPart == GisMapItemIpc::IconPart)
        camera->moveCentre(to);
    else if (m_pressedPart == GisMapItemIpc::FirstPointPart)
        camera->moveFirstPoint(to);
    else if (m_pressedPart == GisMapItemIpc::SecondPointPart)
        camera->moveSecondPoint(to);
}

void GisMapCameraLayer::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    Q_UNUSED(event)
    m_pressed = nullptr;
    m_pressedPart = GisMapItemIpc::NoPart;
}

void GisMapCameraLayer::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    const Hit hit = partAt(event->scenePos());
    if (!hit.camera) {
        event->ignore();
        return;
    }
    event->accept();
    if (hit.part == GisMapItemIpc::IconPart)
        emit cameraDoubleClicked(hit.camera->m_channelId);
}

void GisMapCameraLayer::explain(const QPointF &scenePos)
{
    const Hit hit = partAt(scenePos);
    if (hit.part == GisMapItemIpc::IconPart && hit.camera->m_movable >= 0) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(hit.camera->m_movable ? QString() : AppLanguageTr::translate(QStringLiteral("TK_CannotMoveIPC")));
        return;
    }
    unsetCursor();
    // Over a shortened name, the whole name (the server's text, shown as typed).
    if (const GisMapItemIpc *camera = shortenedNameAt(scenePos)) {
        setToolTip(Qt::mightBeRichText(camera->m_name) ? Qt::convertFromPlainText(camera->m_name) : camera->m_name);
        return;
    }
    setToolTip(QString());
}

void GisMapCameraLayer::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    explain(event->scenePos());
}

void GisMapCameraLayer::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    explain(event->scenePos());
}

void GisMapCameraLayer::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    Q_UNUSED(event)
    unsetCursor();
    setToolTip(QString());
}

// ---- drawing ----------------------------------------------------------------

void GisMapCameraLayer::drawCameras(QPainter &painter, const QTransform &toDevice, const std::vector<int> &indices)
{
    DrawCursor whole;
    drawCameras(painter, toDevice, indices, whole, nullptr);
}

bool GisMapCameraLayer::drawCameras(QPainter &painter, const QTransform &toDevice, const std::vector<int> &indices,
                                    DrawCursor &cursor, const QElapsedTimer *clock)
{
    const LabelFont &font = labelFont();
    // Whether a slice's time is up, asked every few cameras.
    const auto timeUp = [&](size_t drawn) { return clock && drawn % 16 == 15 && clock->nsecsElapsed() > kSliceNs; };
    const size_t n = indices.size();
    // Ready pictures are copied in device pixels.
    painter.setTransform(QTransform());
    // Sectors under everything.
    if (cursor.pass == 0) {
        for (size_t k = cursor.next; k < n; ++k) {
            const GisMapItemIpc &camera = *m_cameras[size_t(indices[k])];
            if (camera.sectorShown()) {
                const QPointF o = camera.m_centre;
                const QLineF line1(o, camera.m_first.toPoint()), line2(o, camera.m_second.toPoint());
                const QColor colour = camera.sectorColor();
                if (!drawKeptSector(&painter, toDevice, o, line1, line2, colour)) {
                    painter.save();
                    painter.setTransform(toDevice);
                    drawSector(&painter, o, line1, line2, colour);
                    painter.restore();
                }
            }
            if (timeUp(k)) {
                cursor.next = k + 1;
                return false;
            }
        }
        cursor = {1, 0};
    }
    // Names above the sectors. Maps are light: the theme's light text would
    // vanish on them.
    if (cursor.pass == 1) {
        painter.setFont(font.font);
        painter.setPen(QColor(0x1f, 0x2a, 0x37));
        painter.setTransform(toDevice);
        for (size_t k = cursor.next; k < n; ++k) {
            const GisMapItemIpc &camera = *m_cameras[size_t(indices[k])];
            if (camera.labelShown() && !camera.m_shownName.isEmpty())
                painter.drawStaticText(camera.m_labelAt + QPointF(kLabelMargin, kLabelMargin),
                                       laidOutName(camera.m_shownName));
            if (timeUp(k)) {
                cursor.next = k + 1;
                return false;
            }
        }
        cursor = {2, 0};
        painter.setTransform(QTransform());
    }
    // Each camera's icon, then its points.
    for (size_t k = cursor.next; k < n; ++k) {
        const GisMapItemIpc &camera = *m_cameras[size_t(indices[k])];
        if (camera.iconShown()) {
            const QTransform iconToDevice = QTransform().rotate(camera.m_rotation)
                    * QTransform::fromTranslate(camera.m_centre.x(), camera.m_centre.y()) * toDevice;
            const QString icon = camera.currentIcon();
            if (camera.isGroup() || !drawTurnedIcon(&painter, iconToDevice, icon)) {
                painter.save();
                painter.setTransform(iconToDevice);
                painter.setPen(QPen(Qt::black, 0));
                painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                drawIcon(&painter, icon);
                if (camera.isGroup()) {
                    QFont bold = painter.font();
                    bold.setPointSize(10);
                    bold.setWeight(75);
                    painter.setFont(bold);
                    painter.setPen(QColor(255, 255, 255, 255));
                    painter.drawText(QRectF(-24, -24, 36, 36), Qt::AlignCenter,
                                     GisMapCameraIcons::groupText(camera.m_count));
                }
                painter.restore();
            }
        }
        if (camera.pointsShown()) {
            for (const QPointF &p : {camera.m_first, camera.m_second}) {
                if (drawKeptBall(&painter, toDevice, p))
                    continue;
                painter.save();
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.setTransform(QTransform::fromTranslate(p.x(), p.y()) * toDevice);
                painter.drawImage(QRectF(-6, -6, 12, 12), ballImage(false));
                painter.restore();
            }
        }
        if (timeUp(k) && k + 1 < n) {
            cursor.next = k + 1;
            return false;
        }
    }
    cursor = {3, 0};
    return true;
}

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

QRect GisMapCameraLayer::cameraRect(int index) const
{
    const Cache &c = *m_cache;
    const QRectF drawn = m_cameras[size_t(index)]->drawnRect();
    if (drawn.isEmpty())
        return {};
    const QRect r = c.toPicture().mapRect(drawn).toAlignedRect().adjusted(-2, -2, 2, 2);
    return r.intersected(QRect(QPoint(0, 0), c.area.size()));
}

void GisMapCameraLayer::placeInCells(int index, const QRect &rect)
{
    Cache &c = *m_cache;
    if (rect.isEmpty())
        return;
    for (int row = rect.top() / kCell; row <= rect.bottom() / kCell && row < c.rows; ++row)
        for (int column = rect.left() / kCell; column <= rect.right() / kCell && column < c.columns; ++column)
            c.cells[size_t(row * c.columns + column)].push_back(index);
}

void GisMapCameraLayer::removeFromCells(int index, const QRect &rect)
{
    Cache &c = *m_cache;
    if (rect.isEmpty())
        return;
    for (int row = rect.top() / kCell; row <= rect.bottom() / kCell && row < c.rows; ++row)
        for (int column = rect.left() / kCell; column <= rect.right() / kCell && column < c.columns; ++column) {
            std::vector<int> &cell = c.cells[size_t(row * c.columns + column)];
            cell.erase(std::remove(cell.begin(), cell.end(), index), cell.end());
        }
}

void GisMapCameraLayer::buildCells()
{
    Cache &c = *m_cache;
    c.columns = (c.area.width() + kCell - 1) / kCell;
    c.rows = (c.area.height() + kCell - 1) / kCell;
    c.cells.assign(size_t(c.columns * c.rows), {});
    for (size_t i = 0; i < c.rects.size(); ++i)
        placeInCells(int(i), c.rects[i]);
    c.hasCells = true;
}

QImage GisMapCameraLayer::takePicture()
{
    Cache &c = *m_cache;
    c.full = true;
    stopBuild();
    if (c.picture.isNull())
        return std::move(c.spare);
    // Handed over transparent: only where this layer drew is cleared.
    c.ink.clear(c.picture);
    c.ink = Ink();
    return std::move(c.picture);
}

void GisMapCameraLayer::reusePicture(QImage picture)
{
    if (picture.format() == QImage::Format_ARGB32_Premultiplied)
        m_cache->spare = std::move(picture);
}

void GisMapCameraLayer::drawAll()
{
    Cache &c = *m_cache;
    c.full = false;
    ++m_fullDraws;
    const size_t n = m_cameras.size();
    c.rects.assign(n, QRect());
    c.isChanged.assign(n, 0);
    c.changed.clear();
    c.hasCells = false;
    c.cells.clear();
    if (c.picture.size() != c.area.size()) {
        if (c.spare.size() == c.area.size()) {
            c.picture = std::move(c.spare);
            c.ink.setClear(c.picture);
        } else {
            c.picture = QImage(c.area.size(), QImage::Format_ARGB32_Premultiplied);
            c.ink = Ink();
        }
        c.spare = QImage();
    }
    c.ink.clear(c.picture);
    std::vector<int> drawn;
    drawn.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        c.rects[i] = cameraRect(int(i));
        if (!c.rects[i].isEmpty()) {
            drawn.push_back(int(i));
            c.ink.mark(c.rects[i]);
        }
    }
    if (drawn.empty() || drawInBands(drawn))
        return;
    QPainter painter(&c.picture);
    drawCameras(painter, c.toPicture(), drawn);
}

void GisMapCameraLayer::applyChanges()
{
    Cache &c = *m_cache;
    if (c.changed.empty())
        return;
    if (!c.hasCells)
        buildCells();
    // The rectangles the changed cameras left and entered, each drawn again
    // with the cameras that reach into it (found through the cells).
    std::vector<QRect> dirty;
    for (int i : c.changed) {
        c.isChanged[size_t(i)] = 0;
        const QRect before = c.rects[size_t(i)];
        const QRect now = cameraRect(i);
        if (before != now) {
            removeFromCells(i, before);
            placeInCells(i, now);
            c.rects[size_t(i)] = now;
        }
        if (!before.isEmpty())
            dirty.push_back(before);
        if (!now.isEmpty() && now != before)
            dirty.push_back(now);
    }
    c.changed.clear();
    qint64 dirtyArea = 0;
    for (const QRect &rect : dirty)
        dirtyArea += qint64(rect.width()) * rect.height();
    if (dirtyArea * kChangedShare > qint64(c.area.width()) * c.area.height()) {
        drawWholeLater();
        return;
    }
    std::vector<std::vector<int>> drawn(dirty.size());
    size_t work = 0;
    for (size_t d = 0; d < dirty.size(); ++d) {
        const QRect &rect = dirty[d];
        std::vector<int> &cameras = drawn[d];
        for (int row = rect.top() / kCell; row <= rect.bottom() / kCell && row < c.rows; ++row)
            for (int column = rect.left() / kCell; column <= rect.right() / kCell && column < c.columns; ++column)
                for (int i : c.cells[size_t(row * c.columns + column)])
                    if (c.rects[size_t(i)].intersects(rect))
                        cameras.push_back(i);
        std::sort(cameras.begin(), cameras.end());
        cameras.erase(std::unique(cameras.begin(), cameras.end()), cameras.end());
        work += cameras.size();
    }
    // Crowded places drawn again camera by camera can cost more than the
    // whole, and more than a paint may take.
    if (work > m_cameras.size() || work > kPaintedCameras) {
        drawWholeLater();
        return;
    }
    QPainter painter(&c.picture);
    const QTransform toPicture = c.toPicture();
    for (size_t d = 0; d < dirty.size(); ++d) {
        const QRect &rect = dirty[d];
        painter.setTransform(QTransform());
        painter.setClipRect(rect);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (!drawn[d].empty()) {
            c.ink.mark(rect);
            drawCameras(painter, toPicture, drawn[d]);
        }
    }
}

void GisMapCameraLayer::drawWholeLater()
{
    Cache &c = *m_cache;
    // A small layer is drawn whole at once.
    if (m_cameras.size() <= kPaintedCameras) {
        c.full = true;
        return;
    }
    // What changed so far is in the whole drawing; what changes while it is
    // made is drawn again after it.
    for (int i : c.changed)
        c.isChanged[size_t(i)] = 0;
    c.changed.clear();
    c.building = true;
    c.buildPrepared = false;
    c.clearedRows = 0;
    if (!m_buildTimer)
        m_buildTimer = startTimer(0);
}

void GisMapCameraLayer::stopBuild()
{
    Cache &c = *m_cache;
    c.building = false;
    c.buildOrder.clear();
    c.buildRects.clear();
    if (m_buildTimer) {
        killTimer(m_buildTimer);
        m_buildTimer = 0;
    }
}

void GisMapCameraLayer::buildStep()
{
    Cache &c = *m_cache;
    if (!c.building) {
        stopBuild();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    if (c.back.size() != c.area.size()) {
        c.back = QImage(c.area.size(), QImage::Format_ARGB32_Premultiplied);
        c.buildPrepared = false;
        c.clearedRows = 0;
    }
    if (!c.buildPrepared && c.clearedRows < c.back.height()) {
        // Cleared row by row over as many slices as it takes: megabytes, the
        // first time mapped and touched as well.
        const qsizetype width = c.back.width() * 4;
        for (; c.clearedRows < c.back.height(); ++c.clearedRows) {
            std::memset(c.back.scanLine(c.clearedRows), 0, size_t(width));
            if (c.clearedRows % 64 == 63 && clock.nsecsElapsed() > kSliceNs) {
                ++c.clearedRows;
                return;
            }
        }
    }
    if (!c.buildPrepared) {
        const size_t n = m_cameras.size();
        c.buildRects.assign(n, QRect());
        c.buildOrder.clear();
        c.buildOrder.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            c.buildRects[i] = cameraRect(int(i));
            if (!c.buildRects[i].isEmpty())
                c.buildOrder.push_back(int(i));
        }
        c.buildCursor = DrawCursor();
        c.buildPrepared = true;
        c.clearedRows = 0;
    }
    QPainter painter(&c.back);
    const bool done = drawCameras(painter, c.toPicture(), c.buildOrder, c.buildCursor, &clock);
    painter.end();
    if (!done)
        return;
    std::swap(c.picture, c.back);
    // The new picture was cleared whole and drawn where its cameras stand.
    c.ink.setClear(c.picture);
    for (const QRect &rect : c.buildRects)
        c.ink.mark(rect);
    c.rects = std::move(c.buildRects);
    c.hasCells = false;
    c.cells.clear();
    ++m_slicedDraws;
    stopBuild();
    // The picture left is kept for the next crowded change while cameras blink.
    if (m_blinking.empty())
        c.back = QImage();
    QGraphicsScene *s = scene();
    if (!s) {
        c.updateAsked = true;
        update();
        return;
    }
    // Shown in two halves a turn of the event loop apart: the view and the
    // panels laid over it are painted in two shorter steps.
    const QRectF area = c.toPicture().inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(c.area.size())));
    const QRectF top(area.topLeft(), QSizeF(area.width(), area.height() / 2));
    const QRectF bottom(QPointF(area.left(), top.bottom()), QSizeF(area.width(), area.height() - top.height()));
    s->update(mapRectToScene(top));
    QTimer::singleShot(1, this, [this, bottom] {
        if (scene())
            scene()->update(mapRectToScene(bottom));
    });
}

void GisMapCameraLayer::paintDirect(QPainter *painter)
{
    fitLabels();
    // Printing, a scaled device or a picture of the scene: each camera drawn
    // as the scene would.
    std::vector<int> all(m_cameras.size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = int(i);
    const QTransform world = painter->worldTransform();
    painter->save();
    drawCameras(*painter, world, all);
    painter->restore();
}

void GisMapCameraLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *widget)
{
    Cache &c = *m_cache;
    c.updateAsked = false;
    const QTransform world = painter->worldTransform();
    if (!widget || painter->device()->devicePixelRatioF() != 1.0) {
        paintDirect(painter);
        return;
    }
    // Names shortened or given back reach places no camera's change
    // marked: the picture is drawn whole.
    if (fitLabels())
        c.full = true;
    const QTransform linear(world.m11(), world.m12(), world.m21(), world.m22(), 0, 0);
    const QRect widgetRect(QPoint(0, 0), widget->size());
    // The view's move since the picture was drawn, to the nearest pixel: a
    // scaled view pans by fractions of one.
    QPoint whole(int(std::lround(world.dx() - c.phase.x())), int(std::lround(world.dy() - c.phase.y())));
    if (!c.full && (!sameLinear(linear, c.linear) || !c.area.contains(widgetRect.translated(-whole))))
        c.full = true;
    if (c.full)
        stopBuild();
    else if (!c.building)
        applyChanges();
    if (c.full) {
        whole = QPoint(int(std::floor(world.dx())), int(std::floor(world.dy())));
        c.linear = linear;
        c.phase = QPointF(world.dx() - whole.x(), world.dy() - whole.y());
        const QRect view = widgetRect.translated(-whole);
        // A quarter of the view more on each side: a pan that far is a copy.
        c.area = view.adjusted(-view.width() / 4, -view.height() / 4, view.width() / 4, view.height() / 4);
        drawAll();
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    const QPoint at = c.area.topLeft() + whole;
    if (c.ink.known(c.picture))
        c.ink.forEachRun(c.picture, [&](const QRect &run) { painter->drawImage(at + run.topLeft(), c.picture, run); });
    else
        painter->drawImage(at, c.picture);
    painter->restore();
}
