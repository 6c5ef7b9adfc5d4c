// The camera layer's picture: the cells each camera reaches, a whole drawing,
// what changed drawn again where it stood and stands, and a crowd's change
// drawn whole between events into a second picture.

#include "map/kit/canvas/gismapcameracache_p.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismappaint_p.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsView>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace gismappaint;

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
    for (int row = rect.top() / Cache::kCell; row <= rect.bottom() / Cache::kCell && row < c.rows; ++row)
        for (int column = rect.left() / Cache::kCell; column <= rect.right() / Cache::kCell && column < c.columns; ++column)
            c.cells[size_t(row * c.columns + column)].push_back(index);
}

void GisMapCameraLayer::removeFromCells(int index, const QRect &rect)
{
    Cache &c = *m_cache;
    if (rect.isEmpty())
        return;
    for (int row = rect.top() / Cache::kCell; row <= rect.bottom() / Cache::kCell && row < c.rows; ++row)
        for (int column = rect.left() / Cache::kCell; column <= rect.right() / Cache::kCell && column < c.columns; ++column) {
            std::vector<int> &cell = c.cells[size_t(row * c.columns + column)];
            cell.erase(std::remove(cell.begin(), cell.end(), index), cell.end());
        }
}

void GisMapCameraLayer::buildCells()
{
    Cache &c = *m_cache;
    c.columns = (c.area.width() + Cache::kCell - 1) / Cache::kCell;
    c.rows = (c.area.height() + Cache::kCell - 1) / Cache::kCell;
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
    c.ink = Cache::Ink();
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
            c.ink = Cache::Ink();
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
    if (dirtyArea * Cache::kChangedShare > qint64(c.area.width()) * c.area.height()) {
        drawWholeLater();
        return;
    }
    std::vector<std::vector<int>> drawn(dirty.size());
    size_t work = 0;
    for (size_t d = 0; d < dirty.size(); ++d) {
        const QRect &rect = dirty[d];
        std::vector<int> &cameras = drawn[d];
        for (int row = rect.top() / Cache::kCell; row <= rect.bottom() / Cache::kCell && row < c.rows; ++row)
            for (int column = rect.left() / Cache::kCell; column <= rect.right() / Cache::kCell && column < c.columns; ++column)
                for (int i : c.cells[size_t(row * c.columns + column)])
                    if (c.rects[size_t(i)].intersects(rect))
                        cameras.push_back(i);
        std::sort(cameras.begin(), cameras.end());
        cameras.erase(std::unique(cameras.begin(), cameras.end()), cameras.end());
        work += cameras.size();
    }
    // Crowded places drawn again camera by camera can cost more than the
    // whole, and more than a paint may take.
    if (work > m_cameras.size() || work > Cache::kPaintedCameras) {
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
    if (m_cameras.size() <= Cache::kPaintedCameras) {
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
            if (c.clearedRows % 64 == 63 && clock.nsecsElapsed() > Cache::kSliceNs) {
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
