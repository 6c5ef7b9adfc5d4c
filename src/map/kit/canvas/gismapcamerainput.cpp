// The camera layer under the user's hand: presses, drags of icons and view
// points in the edit mode, double clicks, the pointing hand and the tool
// tips.

#include "map/kit/canvas/gismapcameracache_p.h"
#include "map/kit/canvas/gismapitems.h"
#include "map/kit/canvas/gismappaint_p.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QLineF>
#include <QtGui/QTextDocument>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneMouseEvent>
#include <QtWidgets/QGraphicsView>

using namespace gismappaint;

// ---- the user's hand --------------------------------------------------------

void GisMapCameraLayer::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const Hit hit = partAt(event->scenePos());
    if (!hit.camera || event->button() != Qt::LeftButton) {
        // Not a camera's: the view drags the map.
        event->ignore();
        return;
    }
    // Kept until the release; removeCamera clears it when this camera goes, so a drag never
    // reaches a deleted one.
    m_pressed = hit.camera;
    m_pressedPart = hit.part;
    // Where the grabbed part stood at the press; mouseMoveEvent adds the pointer's whole travel to
    // it.
    m_pressedFrom = hit.part == GisMapItemIpc::IconPart          ? hit.camera->m_centre
                    : hit.part == GisMapItemIpc::FirstPointPart ? hit.camera->m_first
                                                                : hit.camera->m_second;
    // Accepting makes the layer the mouse grabber, so the moves and the release come here.
    event->accept();
    if (hit.part == GisMapItemIpc::IconPart)
        emit cameraPressed(hit.camera->m_channelId);
}

void GisMapCameraLayer::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    GisMapItemIpc *camera = m_pressed;
    // A press is accepted on a fixed camera too, so whether it may move is decided here.
    if (!camera || !(event->buttons() & Qt::LeftButton) || !camera->isMovable())
        return;
    // Measured from the press, not from the last move, so no error builds up and the part keeps
    // its distance to the pointer: a centre at (100, 50) pressed at (103, 52) and dragged to (113,
    // 52) goes to (110, 50).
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

// The second press of a double click arrives here instead of in mousePressEvent, so it starts no
// drag. On a view point it is accepted but emits nothing.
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
    // A negative m_movable gives neither hand nor icon tip; 0 gives the hand with the "cannot
    // move" tip, above 0 the hand alone.
    if (hit.part == GisMapItemIpc::IconPart && hit.camera->m_movable >= 0) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(hit.camera->m_movable ? QString() : AppLanguageTr::translate(QStringLiteral("TK_CannotMoveIPC")));
        return;
    }
    unsetCursor();
    // Over a shortened name, the whole name (the server's text, shown as typed).
    if (const GisMapItemIpc *camera = shortenedNameAt(scenePos)) {
        // Tool tips render text that looks like HTML, so a name such as "<b>Gate</b>" is escaped
        // first to keep its tags visible.
        setToolTip(Qt::mightBeRichText(camera->m_name) ? Qt::convertFromPlainText(camera->m_name) : camera->m_name);
        return;
    }
    // Otherwise the tip of the camera left last would stay.
    setToolTip(QString());
}

void GisMapCameraLayer::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    explain(event->scenePos());
}

void GisMapCameraLayer::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // All cameras share this one item, so passing from one to its neighbour may bring no new enter
    // event.
    explain(event->scenePos());
}

void GisMapCameraLayer::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    Q_UNUSED(event)
    unsetCursor();
    setToolTip(QString());
}

// Two passes: an icon or point of any camera wins over a name, even the name of a camera added
// later.
GisMapItemIpc *GisMapCameraLayer::cameraSeenAt(const QPointF &scenePos) const
{
    // The icons and their points are drawn over every name.
    if (GisMapItemIpc *camera = partAt(scenePos).camera)
        return camera;
    // Backwards, as in partAt: of overlapping names the last added wins.
    for (auto it = m_cameras.rbegin(); it != m_cameras.rend(); ++it)
        if ((*it)->labelRect().contains(scenePos))
            return it->get();
    return nullptr;
}
