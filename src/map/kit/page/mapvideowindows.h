#pragma once

// The video windows beside a map page's canvas. The map container is split
// by the split mode (MonitorSplit: 0 the map alone, 9 the map and three
// windows, 3 the map and five): the first cell holds the canvas, the others
// one-window players. A camera pressed on the map, or a window selected, is
// joined to its partner by a dotted line for three seconds, painted on an
// overlay over the canvas.

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QVector>

class FormPlayer;
class GisMapGraphWidget;
class QTimer;
class QWidget;

class MapVideoWindows : public QObject
{
    Q_OBJECT
public:
    // The live stream the windows play.
    static constexpr int kPlayStream = 2;
    static constexpr int kLineMs = 3000;

    // Takes over the container's geometry: the canvas and the players are
    // placed by the split, on every resize of the container.
    MapVideoWindows(QWidget *container, GisMapGraphWidget *canvas, int functionId, QObject *parent = nullptr);
    ~MapVideoWindows() override;

    int mode() const { return m_mode; }
    // Lays the container out again; the line goes off.
    void setMode(int mode);
    void layout();
    // The video windows' cells in the container (the canvas's taken out).
    const QMap<int, QRect> &windowRects() const { return m_windowRects; }
    FormPlayer *player(int window) const { return m_players.value(window); }
    int selectedWindow() const { return m_selected; }
    int windowChannel(int window) const;
    // The first window in number order showing the channel, else 0.
    int windowOfChannel(int channelId) const;
    // (channel, window) of every window playing, in window order.
    QVector<QPair<int, int>> layoutList() const;

    // Each channel into the selected window when it is free, else the first
    // free one, else the selected one.
    void playInWindows(int stream, const QVector<int> &channelIds);
    void playInWindow(int window, int stream, int channelId);
    void stopChannel(int channelId);
    void releaseResource();

    // The line from a point of the canvas to the window's anchor.
    void drawLineTo(int window, const QPointF &from);
    void clearLine();
    bool isLineShown() const { return m_line; }
    QPointF lineStart() const { return m_lineStart; }
    // In the canvas's coordinates.
    QPoint lineEnd() const { return m_lineEnd; }
    QWidget *lineOverlay() const { return m_overlay; }

Q_SIGNALS:
    // A window was clicked: its number and the uid of its channel.
    void windowSelected(int window, const QString &channelUid);
    // A window's video or every video was closed.
    void videoClosed();
    // The canvas and the windows were placed again.
    void laidOut();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_container;
    GisMapGraphWidget *m_canvas;
    QMap<int, FormPlayer *> m_players;
    QMap<int, QRect> m_windowRects;
    int m_mode = 0;
    int m_selected = 2;
    QWidget *m_overlay = nullptr;
    QTimer *m_lineTimer = nullptr;
    bool m_line = false;
    QPointF m_lineStart;
    QPoint m_lineEnd;
};
