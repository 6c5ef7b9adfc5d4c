#pragma once

// The items the map canvas places in its scene: the draggable button the
// others build on, a sub-map's hot spot, a camera's icon (its state: normal,
// offline, blinking on an alarm, several cameras stacked as one group), the
// view sector between a camera's two view-direction points, and the camera
// item that groups icon, points, sector and name label. The canvas creates,
// shows, hides and deletes them; they report what the user does as signals.

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QStaticText>
#include <QtWidgets/QGraphicsObject>

#include <memory>

class QGraphicsView;

// What the canvas shows of a camera: mode 0 shown, 1 shown with its view
// sector, 2 hidden, 3 as the group icon of count cameras.
struct IpcShowState
{
    int mode = 0;
    int count = 0;
    bool online = true;
};

namespace GisMapItemType {
constexpr int Button = 65537;
constexpr int IpcButton = 65538;
constexpr int SubMapButton = 65539;
constexpr int MonitorArea = 65540;
constexpr int CameraLayer = 65541;
} // namespace GisMapItemType

class GisMapGraphButton : public QGraphicsObject
{
    Q_OBJECT
public:
    GisMapGraphButton(QGraphicsView *view, QPointF position, int id, QString name);

    int id() const { return m_id; }
    QString name() const { return m_name; }
    bool isPressed() const { return m_pressed; }

    virtual void alarmBlinkStep() {}
    virtual void alarmBlinkEnd() {}
    virtual void showAsGroup(int count) { Q_UNUSED(count) }
    virtual void showAsSingle(bool online) { Q_UNUSED(online) }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return GisMapItemType::Button; }

Q_SIGNALS:
    void signalRightButtonDoubleClicked(int buttonId);
    void signalRightButtonClicked(int buttonId);
    void signalPositionChanged(QPointF position);
    void signalButtonPress(int buttonId);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    QGraphicsView *m_view;

private:
    bool m_pressed = false;
    int m_id;
    QString m_name;
};

// A sub-map's hot spot; double click opens it.
class GisMapGraphicSubMapButton : public GisMapGraphButton
{
    Q_OBJECT
public:
    GisMapGraphicSubMapButton(QGraphicsView *view, QPointF position, int mapId, QString name);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return GisMapItemType::SubMapButton; }

Q_SIGNALS:
    void signalSubMapInfoChanged(int mapId, QPointF position);

private:
    void slotPositionChanged(QPointF position);
};

// A camera's icon, by its channel's type.
class GisMapGraphIpcButton : public GisMapGraphButton
{
    Q_OBJECT
public:
    // channelTypeId picks the icons; -1: the channel's own, from the client's cache.
    GisMapGraphIpcButton(QGraphicsView *view, QPointF position, int channelId, QString name, int channelTypeId = -1);

    void alarmBlinkStep() override;
    void alarmBlinkEnd() override;
    void showAsGroup(int count) override;
    void showAsSingle(bool online) override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return GisMapItemType::IpcButton; }

    // The icon set's paths, for tests and the legend.
    struct Icons
    {
        QString normal, disabled, alarm, alarm2;
    };
    static Icons iconsOf(int channelTypeId);
    static const QString kGroupIcon;
    static const QString kGroupAlarmIcon;

    QString currentIcon() const { return m_current; }
    bool isGroup() const { return m_group; }
    int groupCount() const { return m_count; }
    // "99+" from 100 on.
    static QString groupText(int count);

private:
    Icons m_icons;
    QString m_current;
    bool m_group = false;
    int m_count = 0;
};

// The view sector between a camera's two view-direction points; it turns the
// camera's icon to look along its middle. Its bounds are the circle the
// sector is cut from, taken when the camera or a point moves (updateArea).
class GisMapMonitorArea : public QGraphicsItem
{
public:
    GisMapMonitorArea(QGraphicsView *view, QGraphicsItem *icon, QGraphicsItem *first, QGraphicsItem *second);

    void updateArea();
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return GisMapItemType::MonitorArea; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Reads where the icon and the points stand, and turns the icon to look
    // along the sector's middle when they moved.
    void measure();

    QGraphicsView *m_view;
    QGraphicsItem *m_icon;
    QGraphicsItem *m_first;
    QGraphicsItem *m_second;
    QRectF m_bounds;
    QPointF m_lastCentre;
    QPoint m_lastFirst;
    QPoint m_lastSecond;
    QColor m_color{QStringLiteral("blue")};
};

// A camera's name under its icon: plain text laid out once (a full map
// shows thousands of names), its bounds those of the text with a margin of
// four pixels around it, measured when first asked.
class GisMapCameraLabel : public QGraphicsItem
{
public:
    GisMapCameraLabel(const QString &text, const QColor &colour);

    QString text() const { return m_text.text(); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QStaticText m_text;
    QColor m_colour;
    QFont m_font;
    mutable QRectF m_bounds;
};

// Every camera of a canvas drawn as one layer. The cameras' items are its
// children and draw nothing themselves (the scene then visits one item
// where it visited five per camera); the layer keeps their drawing in a
// picture at the view's scale, a viewport larger on each side than the
// view, copied whole while the view pans. Where a part that changed stood
// and stands is drawn again with the parts reaching there (found through
// cells of 128 px); a new scale, a view beyond the picture or many changes
// draw it all again. The parts still
// take their clicks, drags and tool tips as items of the scene.
class GisMapCameraLayer : public QGraphicsItem
{
public:
    GisMapCameraLayer();
    ~GisMapCameraLayer() override;

    // Makes a camera's item one of the layer's parts.
    void adopt(QGraphicsItem *part);
    // The layer of a part, or null for an item that draws itself.
    static GisMapCameraLayer *of(const QGraphicsItem *part);
    // A part changed where it stands or how it looks.
    void partChanged(QGraphicsItem *part);
    // The whole picture is drawn again at the next paint.
    void invalidate();
    // The layer's bounds: the scene's rectangle, where the parts stand.
    void setBounds(const QRectF &bounds);
    // Full drawings of the picture so far (for tests and benchmarks).
    int fullDrawCount() const { return m_fullDraws; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return GisMapItemType::CameraLayer; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    struct Cache;
    void paintDirect(QPainter *painter);
    void drawAll();
    void applyChanges();
    QTransform partTransform(const QGraphicsItem *part) const;
    QRect partRect(int index) const;
    void placeInCells(int index, const QRect &rect);
    void removeFromCells(int index, const QRect &rect);

    void drawPart(QPainter &painter, int index);

    std::unique_ptr<Cache> m_cache;
    QRectF m_bounds;
    int m_fullDraws = 0;
};

// One camera on the map. On a picture map it has two view-direction points
// and the sector between them; on the GIS map only its icon and label.
class GisMapItemIpc : public QObject
{
    Q_OBJECT
public:
    // The GIS map. channelTypeId as the icon's.
    GisMapItemIpc(QGraphicsView *view, QPointF position, int channelId, QString name, int channelTypeId = -1);
    // A picture map.
    GisMapItemIpc(QGraphicsView *view, QPointF position, QPoint point1, QPoint point2, int channelId, QString name,
                  int channelTypeId = -1);
    ~GisMapItemIpc() override;

    void currentPosition(int &channelId, QPointF &scenePos);
    GisMapGraphIpcButton *iconItem() const { return m_icon; }
    GisMapGraphButton *firstPoint() const { return m_first; }
    GisMapGraphButton *secondPoint() const { return m_second; }
    GisMapMonitorArea *area() const { return m_area; }
    GisMapCameraLabel *label() const { return m_label; }
    int channelId() const { return m_channelId; }
    bool isBlinking() const { return m_blinkTimer != 0; }

    void setGisPosition(QPointF scenePos);
    void setMovable(bool on);
    void setShowState(const IpcShowState &state);
    const IpcShowState &showState() const { return m_shown; }
    // Whether the name and the view points are drawn besides what the show
    // state asks: the canvas leaves them out where the map is zoomed out so
    // far that they would be a few pixels large.
    void setDetailShown(bool on);
    bool isDetailShown() const { return m_detail; }
    void startAlarm(int blinkCount);
    void stopAlarm();
    // Takes every scene item of the camera out of the scene and deletes it.
    void removeFromScene();
    // Lets go of its scene items without deleting them: the layer that holds
    // them is deleted with them.
    void forgetItems();

    static constexpr int kBlinkMs = 500;

Q_SIGNALS:
    void signalIpcDoubleClicked(int channelId);
    void signalIpcInfoChanged(int channelId, QPointF position, QPoint point1, QPoint point2);
    void signalIpcButtonPress(int channelId);

public Q_SLOTS:
    void slotCenterPositionChanged(QPointF position);
    void slotFirstPointPositionChanged(QPointF position);
    void slotSecondPointPositionChanged(QPointF position);
    void slotRightButtonDoubleClicked(int);
    void slotButtonPress(int channelId);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void build(QPointF position, QString name, int channelTypeId);
    // The canvas's layer of cameras; null in a plain view.
    GisMapCameraLayer *cameraLayer() const;
    void report();
    void applyVisibility();

    QGraphicsView *m_view;
    GisMapGraphIpcButton *m_icon = nullptr;
    GisMapGraphButton *m_first = nullptr;
    GisMapGraphButton *m_second = nullptr;
    GisMapMonitorArea *m_area = nullptr;
    GisMapCameraLabel *m_label = nullptr;
    QPointF m_centre;
    QPointF m_firstPos;
    QPointF m_secondPos;
    int m_channelId;
    // What was last applied: the canvas refreshes the states every frame.
    IpcShowState m_shown;
    bool m_stateApplied = false;
    bool m_detail = true;
    int m_movable = -1;
    int m_blinkTimer = 0;
    int m_blinkCount = 0;
};
