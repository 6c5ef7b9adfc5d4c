#pragma once

// The video windows beside a map page's canvas. The map container is split
// by the split mode (0 the map alone, 9 the map and three windows, 3 the map
// and five) through the client library's VideoSubWinFactory: the first cell
// holds the canvas, the others the factory's players, which the page plays
// and stops through the factory. A camera pressed on the map, or a window
// selected, is joined to its partner by a dotted line for three seconds,
// painted on an overlay over the canvas. The streams of the windows are the
// video kit's LiveStreamController over the factory (streams()): the page's
// device tree is attached there, and while the map stands alone a replace
// asks the page (replaceWithoutWindow), which plays it in its pop-up.

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QVector>

class GisMapGraphWidget;
class LiveStreamController;
class VideoSubWinFactory;
class QTimer;
class QWidget;

class MapVideoWindows : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLineMs = 3000;

    // Takes over the container's geometry: the canvas and the players are
    // placed by the split, on every resize of the container.
    MapVideoWindows(QWidget *container, GisMapGraphWidget *canvas, int functionId, QObject *parent = nullptr);
    ~MapVideoWindows() override;

    VideoSubWinFactory *factory() const { return m_factory; }
    LiveStreamController *streams() const { return m_streams; }
    int mode() const { return m_mode; }
    // Lays the container out again; the line goes off.
    void setMode(int mode);
    void layout();
    // The video windows' cells in the container (the canvas's taken out).
    QMap<int, QRect> windowRects() const;
    // The first window in number order showing the channel, else 0.
    int windowOfChannel(int channelId) const;
    // The line's timer stops, the windows' players go.
    void releaseResource();

    // The line from a point of the canvas to the window's anchor.
    void drawLineTo(int window, const QPointF &from);
    // The line from a camera of the canvas to the first window playing it
    // (nothing where none plays it or the canvas does not show it).
    void drawLineFromCamera(int channelId);
    // A deleted map's cameras stop playing in the windows.
    void stopCamerasOfMap(int mapId);
    void clearLine();
    bool isLineShown() const { return m_line; }
    QPointF lineStart() const { return m_lineStart; }
    // In the canvas's coordinates.
    QPoint lineEnd() const { return m_lineEnd; }
    QWidget *lineOverlay() const { return m_overlay; }

Q_SIGNALS:
    // The canvas and the windows were placed again.
    void laidOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_container;
    GisMapGraphWidget *m_canvas;
    VideoSubWinFactory *m_factory;
    LiveStreamController *m_streams;
    int m_mode = 0;
    QWidget *m_overlay = nullptr;
    QTimer *m_lineTimer = nullptr;
    bool m_line = false;
    QPointF m_lineStart;
    QPoint m_lineEnd;
};
