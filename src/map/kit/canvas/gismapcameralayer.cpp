// The layer that holds and draws every camera of a map.

#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismapcameracache_p.h"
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
#include <cstring>
#include <functional>
#include <map>


using namespace gismappaint;

// ---- GisMapCameraLayer -----------------------------------------------------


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
    if (!dirty.isEmpty() && c.dirty.size() <= size_t(Cache::kViewRects))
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
    if (!c.full && c.changed.size() > Cache::kPaintedCameras && m_cameras.size() > Cache::kPaintedCameras) {
        drawWholeLater();
        return;
    }
    QGraphicsScene *s = scene();
    if (!s || c.full || dirty.size() > size_t(Cache::kViewRects)) {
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
    const auto timeUp = [&](size_t drawn) { return clock && drawn % 16 == 15 && clock->nsecsElapsed() > Cache::kSliceNs; };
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
