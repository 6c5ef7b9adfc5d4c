#pragma once

// One tile of the GIS map in the canvas's scene, centred on its origin: asks
// its source for the tile, fades the picture in when it arrives (20 steps of
// 10 ms), asks again when the source declares every tile stale, and turns a
// double click or a wheel turn over it into a zoom request. A tile its source
// delivers again while it is shown (a download that replaced an expired one)
// takes the old one's place.

#include <QtCore/QElapsedTimer>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsObject>

class MapTileSource;

class MapTileGraphicsObject : public QGraphicsObject
{
    Q_OBJECT
public:
    // How long a tile that has not come is left before showing it again
    // asks for it again.
    static constexpr int kRetryMs = 2000;

    explicit MapTileGraphicsObject(quint16 tileSize = 256);
    ~MapTileGraphicsObject() override;

    void attachSource(const QSharedPointer<MapTileSource> &source);
    void showTile(quint32 x, quint32 y, quint8 z, bool force = false);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    bool hasTile() const { return !m_pixmap.isNull(); }
    bool isWaiting() const { return m_waiting; }
    quint32 tileX() const { return m_x; }
    quint32 tileY() const { return m_y; }
    quint8 tileZoom() const { return m_z; }
    float fadeLevel() const { return m_fade; }

Q_SIGNALS:
    void zoomIn();
    void zoomOut();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void handleTileRetrieved(quint32 x, quint32 y, quint8 z);
    void handleTileInvalidation();
    void fadeStep();

    quint16 m_size;
    QPixmap m_pixmap;
    quint32 m_x = 0;
    quint32 m_y = 0;
    quint8 m_z = 0;
    bool m_tileSet = false;
    bool m_waiting = false;
    QElapsedTimer m_asked;
    QSharedPointer<MapTileSource> m_source;
    QTimer m_fadeTimer;
    float m_fade = 1.0f;
};
