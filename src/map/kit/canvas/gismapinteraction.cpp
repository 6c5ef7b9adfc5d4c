// What the user does on the canvas: the edit mode, drops from the device
// tree, the edit menu with its confirmations, the area selection and the
// mouse.

#include "map/kit/canvas/gismapgraphwidget.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gisareaselectobj.h"
#include "map/kit/canvas/gismapitems.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <cmath>

void GisMapGraphWidget::setEditMode(int mode)
{
    setItemsMovable(mode == 1);
    setContextMenuPolicy(mode == 1 ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    m_editMode = mode;
    if (m_pictureMap == 0)
        refreshIpcItemStates();
}

void GisMapGraphWidget::setItemsMovable(bool on)
{
    for (GisMapGraphicSubMapButton *button : qAsConst(m_subMapItems))
        button->setFlag(QGraphicsItem::ItemIsMovable, on);
    for (GisMapItemIpc *item : qAsConst(m_ipcItems))
        item->setMovable(on);
    setAcceptDrops(on);
}

void GisMapGraphWidget::setMapOperable(bool on)
{
    m_handDrag = on ? 1 : 0;
    setDragMode(on ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
    m_operable = on;
}

void GisMapGraphWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptDrops() && event->mimeData() && event->mimeData()->hasColor())
        event->acceptProposedAction();
    else
        QGraphicsView::dragEnterEvent(event);
}

void GisMapGraphWidget::dragMoveEvent(QDragMoveEvent *event)
{
    qDebug() << "GisMapGraphWidget::dragMoveEvent()";
    event->acceptProposedAction();
}

void GisMapGraphWidget::dropEvent(QDropEvent *event)
{
    // Cameras are placed in edit mode only.
    if (m_editMode != 1)
        return;
    const QMimeData *mime = event->mimeData();
    if (!mime) {
        qDebug() << "GisMapGraphWidget::dropEvent mimedata is null";
        return;
    }
    const QVariantList list = mime->colorData().toList();
    if (list.isEmpty())
        return;
    const QPointF d = mapToScene(event->pos());
    const int n = list.size();
    const int cols = std::max(1, int(std::sqrt(double(n))));
    const QPointF origin = n != 1 ? d - QPointF(30 * cols, 30 * cols) : d;
    double rowOffset = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && i % cols == 0)
            rowOffset += 60;
        const QPointF point(origin.x() + (i % cols) * 60, origin.y() + rowOffset);
        const NODE node = list.at(i).value<NODE>();
        if (node.type == 0 || node.type == 1000)
            continue;
        qDebug() << "GisMapGraphWidget::dropEvent() add new dev:" << node.name << "id:" << node.id << "pos:" << point;
        emit signalAddDev(node, positionOut(point));
    }
    event->acceptProposedAction();
}

void GisMapGraphWidget::contextMenuEvent(QContextMenuEvent *event)
{
    m_menuPoint = mapToScene(event->pos());
    qDebug() << "GisMapGraphWidget::contextMenuEvent " << event->pos() << " pos in sence Cartesian " << m_menuPoint;
    QMenu menu(this);
    m_menuId = 0;
    // What the user sees on top under the pointer decides: a hot spot's
    // bounds and the camera layer's reach more than they draw, so the
    // items there are asked in their order for what they draw at the point.
    // A camera's whole name is drawn but takes no click (the map is dragged
    // there), so the layer is asked in its place among the items too.
    QList<QGraphicsItem *> under = items(event->pos());
    if (m_cameraLayer && !under.contains(m_cameraLayer)) {
        auto at = std::find_if(under.begin(), under.end(),
                               [this](const QGraphicsItem *item) { return item->zValue() < m_cameraLayer->zValue(); });
        under.insert(at, m_cameraLayer);
    }
    QAction *action = m_addMapAction;
    for (QGraphicsItem *item : qAsConst(under)) {
        if (item == m_cameraLayer) {
            if (const GisMapItemIpc *camera = m_cameraLayer->cameraSeenAt(m_menuPoint)) {
                m_menuId = camera->channelId();
                action = m_deleteDevAction;
                break;
            }
        } else if (item->type() == GisMapItemType::SubMapButton) {
            auto *spot = static_cast<GisMapGraphicSubMapButton *>(item);
            if (spot->drawsAt(spot->mapFromScene(m_menuPoint))) {
                m_menuId = spot->id();
                action = m_deleteMapAction;
                break;
            }
        }
    }
    menu.addAction(action);
    if ((!m_picturePath.isEmpty() && QFileInfo::exists(m_picturePath)) || m_pictureMap == 0)
        menu.exec(event->globalPos());
}

void GisMapGraphWidget::slotAddMap()
{
    emit signalAddMap(m_pictureMap ? m_menuPoint : positionOut(m_menuPoint));
}

void GisMapGraphWidget::slotDelteDev()
{
    m_deleteDevDialog->showDialog(AppLanguageTr::translate(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::translate(QStringLiteral("TK_DevDeleteConfim")), 1, QVariant());
}

void GisMapGraphWidget::slotDelteMap()
{
    m_deleteMapDialog->showDialog(AppLanguageTr::translate(QStringLiteral("TK_ElectronicMap")),
                                  AppLanguageTr::translate(QStringLiteral("TK_MapDeleteConfim")), 1, QVariant());
}

void GisMapGraphWidget::slotConfirmDelDev()
{
    if (m_menuId)
        emit signalDelDevice(m_menuId);
}

void GisMapGraphWidget::slotConfirmDelMap()
{
    if (m_menuId)
        emit signalDelMap(m_menuId);
}

void GisMapGraphWidget::slotIpcInfoChanged(int channelId, QPointF center, QPoint first, QPoint second)
{
    emit signalIpcInfoChanged(channelId, positionOut(center), first, second);
}

void GisMapGraphWidget::slotMapInfoChanged(int mapId, QPointF position)
{
    emit signalMapInfoChanged(mapId, m_pictureMap ? position : positionOut(position));
}

// ---- mouse ----------------------------------------------------------------------

void GisMapGraphWidget::startAreaSelect()
{
    setCursor(Qt::CrossCursor);
    m_handDrag = 0;
    setDragMode(QGraphicsView::NoDrag);
    if (!m_areaSelect) {
        m_areaSelect = new GisAreaSelectObj(this);
        connect(m_areaSelect, &GisAreaSelectObj::signalSelectFinished, this, &GisMapGraphWidget::slotSelectFinished);
    }
    m_areaSelect->setMapType(m_pictureMap);
    m_areaSelecting = true;
}

void GisMapGraphWidget::slotSelectFinished(QRectF rect)
{
    QList<AreaSelectUnitWidget::Param> list;
    for (GisMapItemIpc *item : qAsConst(m_ipcItems)) {
        int id = 0;
        QPointF p;
        item->currentPosition(id, p);
        if (p.x() < rect.x() || p.x() > rect.x() + rect.width() || p.y() < rect.y() || p.y() > rect.y() + rect.height())
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelById(id);
        if (!channel)
            continue;
        AreaSelectUnitWidget::Param param;
        param.typeId = channel->get_channel_type_id();
        param.name = QString::fromStdString(channel->get_channel_name());
        const int state = channel->get_channel_recordState();
        param.recordState = state == 0   ? AppLanguageTr::translate(QStringLiteral("TK_RecordStop"))
                            : state == 1 ? AppLanguageTr::translate(QStringLiteral("TK_Recording"))
                                         : QString();
        param.number = list.size() + 1;
        param.channelId = id;
        list << param;
    }
    if (!list.isEmpty())
        emit signalOpenSelectDialog(list);
}

void GisMapGraphWidget::slotRecoveryDrag()
{
    m_handDrag = 1;
    setDragMode(QGraphicsView::ScrollHandDrag);
    m_areaSelecting = false;
}

void GisMapGraphWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_areaSelecting && event->button() == Qt::LeftButton && m_areaSelect)
        m_areaSelect->setSelectPoints(mapToScene(event->pos()), QPointF(), true);
    QGraphicsView::mousePressEvent(event);
}

void GisMapGraphWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_areaSelecting && m_areaSelect)
        m_areaSelect->setSelectPoints(QPointF(), mapToScene(event->pos()), true);
    if (m_centerTracking)
        emit centerPointChanged(getCenterLatLon(), m_zoomLevel);
    QGraphicsView::mouseMoveEvent(event);
}

void GisMapGraphWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_areaSelecting && event->button() == Qt::LeftButton && m_areaSelect) {
        m_areaSelecting = false;
        m_areaSelect->setSelectPoints(QPointF(), mapToScene(event->pos()), false);
        m_handDrag = 1;
        setDragMode(QGraphicsView::ScrollHandDrag);
        setCursor(Qt::ArrowCursor);
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void GisMapGraphWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_operable)
        QGraphicsView::mouseDoubleClickEvent(event);
}

void GisMapGraphWidget::wheelEvent(QWheelEvent *event)
{
    if (!m_operable)
        return;
    if (m_pictureMap) {
        if (!QFileInfo::exists(m_picturePath)) {
            qDebug() << "GisMapGraphWidget::wheelEvent failed, file not exist" << m_picturePath;
            return;
        }
        scalePictureView(std::pow(2.0, event->angleDelta().y() / 240.0));
        QGraphicsView::wheelEvent(event);
        return;
    }
    if (!m_pTileSource)
        return;
    QGraphicsView::wheelEvent(event);
}
