/*
 * Turns mouse input on a live picture into PTZ requests, which leave as signals. A left press away
 * from the centre emits a direction and the release emits direction 0, the stop; a wheel step
 * emits a zoom request, and a single-shot timer later emits the same stop. Switching PTZ off or
 * disabling it goes through the same stop path, so a running movement does not outlast the mode.
 */
#include "clientlib/video/gismaplivevideosubwin.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>

#include <cmath>

GisMapLiveVideoSubWin::GisMapLiveVideoSubWin(QWidget *parent) : VideoSubWin(parent)
{
    m_zoomStop.setSingleShot(true);
    m_zoomStop.setInterval(kZoomStepMs);
    connect(&m_zoomStop, &QTimer::timeout, this, [this] { Q_EMIT ptzDirection(0); });
}

GisMapLiveVideoSubWin::~GisMapLiveVideoSubWin() = default;

void GisMapLiveVideoSubWin::setPtzUsedStatus(const bool &used)
{
    if (!used)
        stopMoving();
    m_ptzUsed = used;
    setCursor(used ? Qt::CrossCursor : Qt::ArrowCursor);
}

void GisMapLiveVideoSubWin::setPtzEnableState(const bool &enabled)
{
    if (!enabled)
        stopMoving();
    m_ptzEnabled = enabled;
}

void GisMapLiveVideoSubWin::moveTransparentRect()
{
    update();
}

int GisMapLiveVideoSubWin::directionOf(const QPointF &point, const QRectF &area)
{
    // In a 200 by 100 area the dead zone has a radius of 10. The point (100, 10) lies 40 above the
    // centre: its angle is 90, the sector 10 % 8 = 2, and the code 1, up.
    const QPointF d = point - area.center();
    // A press near the centre names no direction.
    if (std::hypot(d.x(), d.y()) < qMin(area.width(), area.height()) / 10.0)
        return 0;
    // Eight sectors of 45 degrees, y pointing up.
    const double angle = std::atan2(-d.y(), d.x()) * 180.0 / M_PI;
    // Adding 22.5 centres each sector on its direction; adding 360 keeps the value positive, so
    // the remainder is a valid index.
    const int sector = int(std::floor((angle + 22.5 + 360.0) / 45.0)) % 8;
    // Sectors counter-clockwise from the right.
    static const int kCodes[] = {4, 6, 1, 5, 3, 7, 2, 8};
    return kCodes[sector];
}

void GisMapLiveVideoSubWin::mousePressEvent(QMouseEvent *event)
{
    VideoSubWin::mousePressEvent(event);
    if (!m_ptzUsed || event->button() != Qt::LeftButton)
        return;
    const int direction = directionOf(event->localPos(), rect());
    if (direction == 0)
        return;
    m_moving = true;
    Q_EMIT ptzDirection(direction);
}

void GisMapLiveVideoSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    VideoSubWin::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        stopMoving();
}

void GisMapLiveVideoSubWin::wheelEvent(QWheelEvent *event)
{
    if (!m_ptzUsed || event->angleDelta().y() == 0) {
        VideoSubWin::wheelEvent(event);
        return;
    }
    event->accept();
    Q_EMIT ptzZoom(event->angleDelta().y() > 0);
    // Each further wheel step restarts the timer, so continuous scrolling zooms on and is followed
    // by one stop.
    m_zoomStop.start();
}

void GisMapLiveVideoSubWin::stopMoving()
{
    // Emits the stop only if a press or a wheel step started something, so ordinary clicks send no
    // request.
    if (m_moving || m_zoomStop.isActive()) {
        m_moving = false;
        m_zoomStop.stop();
        Q_EMIT ptzDirection(0);
    }
}
