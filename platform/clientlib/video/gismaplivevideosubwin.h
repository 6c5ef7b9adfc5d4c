#pragma once

// The live window of a map's video pop-up (a player's sub-window kind 7):
// with PTZ switched on, the mouse steers the camera on the picture. A press
// turns it toward the press point's direction from the centre (eight
// sectors) until the release; the wheel zooms in or out for a moment. The
// requests leave as the player's own PTZ requests (controlDirection,
// amplifier, shrink), which its PTZ control sends when the camera turns
// and the user may steer it.

#include "clientlib/video/videosubwin.h"

#include <QtCore/QTimer>

class GisMapLiveVideoSubWin : public VideoSubWin
{
    Q_OBJECT
public:
    static constexpr int kKind = 7;
    // How long a wheel step zooms.
    static constexpr int kZoomStepMs = 300;

    explicit GisMapLiveVideoSubWin(QWidget *parent = nullptr);
    ~GisMapLiveVideoSubWin() override;

    void setPtzUsedStatus(const bool &used);
    bool ptzUsed() const { return m_ptzUsed; }
    void setPtzEnableState(const bool &enabled);
    bool ptzEnabled() const { return m_ptzEnabled; }
    void setSupportZoomState(const bool &supported) { m_zoomSupported = supported; }
    // The digital zoom's navigation rectangle follows the picture; this
    // window has none, so it only repaints.
    void moveTransparentRect();

    // The panel's direction code (1 up, 2 down, 3 left, 4 right, 5 up-left,
    // 6 up-right, 7 down-left, 8 down-right) of a point seen from the
    // centre of a rectangle; 0 near the centre.
    static int directionOf(const QPointF &point, const QRectF &area);

Q_SIGNALS:
    void ptzDirection(const int &direction);
    void ptzZoom(bool in);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void stopMoving();

    bool m_ptzUsed = false;
    bool m_ptzEnabled = false;
    bool m_zoomSupported = false;
    bool m_moving = false;
    QTimer m_zoomStop;
};
