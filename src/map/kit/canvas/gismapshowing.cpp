// Showing a map on the canvas: a picture map's picture read once and the
// part around the view scaled once per zoom, the GIS map set up, and the
// detail a zoomed-out picture leaves out.

#include "map/kit/canvas/gismapgraphwidget.h"

#include "clientlib/core/imagefile.h"
#include "map/kit/canvas/gismapitems.h"

#include <QtCore/QCache>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsScene>

#include <algorithm>

// ---- showing a map ----------------------------------------------------------

namespace {

// The pictures of the maps shown lately, decoded: going back to a map reads
// its file again only when the file changed. At most 64 MiB of pixels.
QImage readPicture(const QString &path)
{
    static QCache<QString, QImage> decoded(64 * 1024);
    const QFileInfo info(path);
    if (!info.exists())
        return QImage();
    const QString key = QStringLiteral("%1|%2|%3")
                                .arg(info.absoluteFilePath())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(info.size());
    if (const QImage *kept = decoded.object(key))
        return *kept;
    QImage picture;
    ImageFile::tryLoad(path, picture);
    // Of 32 bits a pixel, as it is scaled and drawn.
    if (!picture.isNull() && picture.depth() != 32)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                     : QImage::Format_RGB32);
    if (!picture.isNull())
        decoded.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

} // namespace

void GisMapGraphWidget::setMapInfo(const QString &path, const QList<SubMapItemInfo *> &subMaps,
                                   const QList<IpcItemInfo *> &ipcs, bool applyFilter)
{
    clearMapItems();
    m_picturePath = path;
    m_pictureMap = 1;
    m_picture = readPicture(path);
    m_pictureView = {};
    const QImage &picture = m_picture;
    const int w = picture.width(), h = picture.height();
    const QRectF rect(-(w / 2), -(h / 2), w, h);
    scene()->setSceneRect(rect);
    fitPicture(rect);
    // The percentage is the picture's zoom from its fitted view: a picture
    // shown anew (another map, the same one after a language switch or a
    // restart) reads 100 again, and only the zoom steps applied to it
    // change that.
    m_pictureZoom = 100.0;
    emit scaled(m_pictureZoom);
    qDebug() << "GisMapGraphWidget::setMapInfo() mapPath " << path << "mapSize " << picture.size();
    applyDetailLevel();
    placeSubMapItems(subMaps);
    placeIpcItems(ipcs, applyFilter);
    resetCachedContent();
    update();
}

namespace {
// Below this scale a picture map's camera names and view points would be a
// few pixels large: they are left out, and so are their thousands of items
// from every frame.
constexpr double kDetailScale = 0.6;
} // namespace

QRect GisMapGraphWidget::pictureArea() const
{
    return viewport()->rect();
}

void GisMapGraphWidget::fitPicture(const QRectF &picture)
{
    const QRect port = viewport()->rect();
    const QRect area = pictureArea() & port;
    setSceneRect(picture);
    if (area == port || area.isEmpty() || picture.isEmpty()) {
        fitInView(picture, Qt::KeepAspectRatio);
        return;
    }
    // An area too small to show the picture with its cameras' names and view
    // points shows it at the smallest scale that does, centred on the area
    // (its edges under what lies around it); a viewport too small for that
    // too shows it whole.
    const double whole = std::min(port.width() / picture.width(), port.height() / picture.height());
    const double fitted = std::min(area.width() / picture.width(), area.height() / picture.height());
    const double s = whole < kDetailScale ? whole : std::max(fitted, kDetailScale);
    const QSizeF size = picture.size() * s;
    QRectF shown(QPointF(area.center()) - QPointF(size.width() / 2, size.height() / 2), size);
    // Never past the viewport, which holds the picture at that scale.
    shown.moveLeft(std::clamp(shown.left(), qreal(port.left()), port.left() + port.width() - size.width()));
    shown.moveTop(std::clamp(shown.top(), qreal(port.top()), port.top() + port.height() - size.height()));
    // The view's scene reaches past the picture as far as the viewport
    // does around the picture's place, so the view can hold it there (a
    // view never scrolls a scene smaller than itself off its centre).
    const QRectF reach = picture.adjusted(-(shown.left() - port.left()) / s, -(shown.top() - port.top()) / s,
                                          (port.left() + port.width() - shown.right()) / s,
                                          (port.top() + port.height() - shown.bottom()) / s);
    setSceneRect(reach);
    setTransform(QTransform::fromScale(s, s));
    centerOn(reach.center());
}

void GisMapGraphWidget::setGisMapInfo(const QList<SubMapItemInfo *> &subMaps, const QList<IpcItemInfo *> &ipcs,
                                      bool applyFilter)
{
    clearMapItems();
    m_picturePath.clear();
    m_pictureMap = 0;
    setZoomLevel(m_gisZoom, 0);
    applyDetailLevel();
    placeSubMapItems(subMaps);
    placeIpcItems(ipcs, applyFilter);
    updateGisSceneRect();
    if (m_pTileSource)
        jumpViewTo(QPointF(m_pTileSource->geoToScene(m_gisCentre, m_zoomLevel)));
    reset();
    resetCachedContent();
    update();
}

bool GisMapGraphWidget::detailWanted() const
{
    return !m_pictureMap || transform().m11() >= kDetailScale;
}

void GisMapGraphWidget::applyDetailLevel()
{
    const bool wanted = detailWanted();
    if (wanted == m_detailShown)
        return;
    m_detailShown = wanted;
    for (GisMapItemIpc *item : qAsConst(m_ipcItems))
        item->setDetailShown(wanted);
}

void GisMapGraphWidget::drawBackground(QPainter *painter, const QRectF &exposed)
{
    applyDetailLevel();
    if (!m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath)) {
        if (m_editMode == 1 && !acceptDrops())
            setItemsMovable(false);
        drawPicture(painter, exposed);
        return;
    }
    if (m_pictureMap == 1) {
        setItemsMovable(false);
        return;
    }
    painter->setPen(QColor(220, 220, 220));
    painter->setBrush(QColor(220, 220, 220));
    painter->drawRect(sceneRect());
    if (!m_viewportSnapshot.isNull()) {
        painter->drawImage(mapToScene(viewport()->contentsRect()).boundingRect(), m_viewportSnapshot);
        m_viewportSnapshot = QImage();
    }
    doTileLayout();
    refreshIpcItemStates();
}

namespace {

// The part of a map's picture scaled for a view, kept for the last few
// pictures and scales: going back to a map, or to another on the same
// picture, scales nothing again.
GisMapGraphWidget::PictureView scaledPictureView(const QString &path, const QImage &picture, const QRect &source,
                                                 double scaleX, double scaleY)
{
    static QCache<QString, GisMapGraphWidget::PictureView> kept(64 * 1024);
    const QFileInfo info(path);
    const QString key = QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8|%9")
                                .arg(info.absoluteFilePath())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(info.size())
                                .arg(source.x())
                                .arg(source.y())
                                .arg(source.width())
                                .arg(source.height())
                                .arg(scaleX, 0, 'g', 17)
                                .arg(scaleY, 0, 'g', 17);
    if (const GisMapGraphWidget::PictureView *view = kept.object(key))
        return *view;
    const QSize size(std::max(1, qRound(source.width() * scaleX)), std::max(1, qRound(source.height() * scaleY)));
    // Scaled from the picture's own pixels: no copy of the part first.
    const QImage part = picture.depth() == 32 ? QImage(picture.constScanLine(source.y()) + source.x() * 4, source.width(),
                                                       source.height(), picture.bytesPerLine(), picture.format())
                                              : picture.copy(source);
    GisMapGraphWidget::PictureView view;
    view.pixmap = QPixmap::fromImage(part.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    view.scaleX = scaleX;
    view.scaleY = scaleY;
    kept.insert(key, new GisMapGraphWidget::PictureView(view), std::max(1, size.width() * size.height() * 4 / 1024));
    return view;
}

} // namespace

void GisMapGraphWidget::drawPicture(QPainter *painter, const QRectF &exposed)
{
    if (m_picture.isNull())
        m_picture = readPicture(m_picturePath);
    if (m_picture.isNull())
        return;
    const QRectF whole = scene()->sceneRect();
    const QTransform toDevice = painter->worldTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) {
        painter->drawImage(whole, m_picture);
        return;
    }
    const QRectF needed = exposed & whole;
    if (needed.isEmpty())
        return;
    // The part of the picture around the view, scaled once for this zoom and
    // then only copied while the view moves: a frame never scales the
    // picture, and what is kept is a few views large whatever the zoom.
    if (m_pictureView.scene.isNull() || m_pictureView.scaleX != toDevice.m11() || m_pictureView.scaleY != toDevice.m22()
        || !m_pictureView.scene.contains(needed)) {
        const QRectF view = mapToScene(viewport()->rect()).boundingRect();
        const QRectF around = view.adjusted(-view.width() / 2, -view.height() / 2, view.width() / 2, view.height() / 2);
        const QPointF origin = whole.topLeft();
        const QRect source = (around | needed).translated(-origin).toAlignedRect() & m_picture.rect();
        m_pictureView = scaledPictureView(m_picturePath, m_picture, source, toDevice.m11(), toDevice.m22());
        m_pictureView.scene = QRectF(source).translated(origin);
    }
    painter->save();
    painter->setWorldTransform(QTransform());
    painter->drawPixmap(toDevice.map(m_pictureView.scene.topLeft()).toPoint(), m_pictureView.pixmap);
    painter->restore();
}
