#pragma once

// What the map canvas places in its scene: the draggable button a sub-map's
// hot spot builds on, and the layer of cameras. A camera is a row of plain
// data in its layer (where it stands and looks, its icon's state: normal,
// offline, blinking on an alarm, several cameras stacked as one group), and
// the layer draws, hit-tests, drags and explains them all as one item. The
// canvas creates, shows, hides and deletes them; they report what the user
// does as signals.

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QStaticText>
#include <QtWidgets/QGraphicsObject>

#include <memory>
#include <vector>

class QElapsedTimer;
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
    // Whether it draws anything at the point of its own coordinates (its
    // icon or its name): elsewhere in its bounds what lies below shows.
    bool drawsAt(const QPointF &pos) const;

Q_SIGNALS:
    void signalSubMapInfoChanged(int mapId, QPointF position);

private:
    void slotPositionChanged(QPointF position);
};

// A camera icon's rules: its four pictures by channel type, the group's
// two, the group's count as shown.
class GisMapCameraIcons
{
public:
    struct Icons
    {
        QString normal, disabled, alarm, alarm2;
    };
    static Icons iconsOf(int channelTypeId);
    // The same, kept per type: thousands of cameras share a few sets.
    static const Icons &sharedIconsOf(int channelTypeId);
    static const QString kGroupIcon;
    static const QString kGroupAlarmIcon;
    // "99+" from 100 on.
    static QString groupText(int count);
};

class GisMapCameraLayer;

// One camera on the map, a row of its layer. On a picture map it has two
// view-direction points and the sector between them, which turns its icon to
// look along the sector's middle; on the GIS map only its icon and name. The
// layer owns it; what it shows is drawn by the layer.
class GisMapItemIpc
{
public:
    enum Part { NoPart, IconPart, FirstPointPart, SecondPointPart };

    int channelId() const { return m_channelId; }
    QString name() const { return m_name; }
    void currentPosition(int &channelId, QPointF &scenePos) const;
    QPointF centre() const { return m_centre; }
    bool hasSector() const { return m_sector; }
    QPointF firstPoint() const { return m_first; }
    QPointF secondPoint() const { return m_second; }
    // The name's top left corner.
    QPointF labelPos() const { return m_labelAt; }
    // The name as drawn: shortened with an ellipsis (or left out) where the
    // next name on its row begins, so that no two names overlap; the whole
    // name is the tool tip over it. Fitted when the layer is next drawn.
    const QString &shownName() const { return m_shownName; }
    // Where the drawn name stands in the scene (empty when none is drawn).
    QRectF labelRect() const;
    // The icon's turn in degrees, clockwise.
    double rotation() const { return m_rotation; }
    QString currentIcon() const;
    bool isGroup() const { return m_icon >= kGroup; }
    int groupCount() const { return m_count; }
    QColor sectorColor() const;
    bool isBlinking() const { return m_blinking; }
    bool isMovable() const { return m_movable == 1; }
    // What the layer draws of the camera.
    bool iconShown() const;
    bool labelShown() const;
    bool sectorShown() const;
    bool pointsShown() const;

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
    // As a drag moves them, each reported through the layer: the icon takes
    // the points and the name along; a point takes the other along its
    // circle around the camera.
    void moveCentre(QPointF position);
    void moveFirstPoint(QPointF position);
    void moveSecondPoint(QPointF position);

    static constexpr int kBlinkMs = 500;

private:
    friend class GisMapCameraLayer;
    enum Icon { kNormal, kDisabled, kAlarm, kAlarm2, kGroup, kGroupAlarm };

    GisMapItemIpc() = default;
    void changed();
    void report();
    // Turns the icon to look along the sector's middle.
    void measure();
    void blinkStep();
    // The scene rectangle it may draw in (a name's width bounded, not measured).
    QRectF drawnRect() const;
    Part partAt(const QPointF &scenePos) const;

    GisMapCameraLayer *m_layer = nullptr;
    int m_index = -1;
    // The scene rectangle last handed to the view to be drawn again.
    QRectF m_announced;
    int m_channelId = 0;
    QString m_name;
    QString m_shownName;
    // The whole name's width in the labels' font (below 0: not measured yet).
    double m_nameWidth = -1;
    const GisMapCameraIcons::Icons *m_icons = nullptr;
    QPointF m_centre;
    QPointF m_first;
    QPointF m_second;
    QPointF m_labelAt;
    double m_rotation = 0;
    bool m_sector = false;
    Icon m_icon = kNormal;
    int m_count = 0;
    // What was last applied: the canvas refreshes the states every frame.
    IpcShowState m_shown;
    bool m_stateApplied = false;
    bool m_detail = true;
    int m_movable = -1;
    bool m_blinking = false;
    bool m_red = false;
    int m_blinkCount = 0;
};

// Every camera of a canvas, drawn as one item. The layer keeps their
// drawing in a picture at the view's scale, the view with a quarter of it
// more on each side, copied whole while the view pans. Where a camera that
// changed stood and stands is drawn again with the cameras reaching there
// (found through cells of 128 px), and only there is the view drawn again;
// a new scale, a view beyond the picture or changes over a large share of
// it draw it all again. Clicks, drags, double clicks, the cursor
// and the tool tip go to the camera part under the mouse, found by the
// layer itself; elsewhere the press is left to the view (its hand drag).
class GisMapCameraLayer : public QGraphicsObject
{
    Q_OBJECT
public:
    GisMapCameraLayer();
    ~GisMapCameraLayer() override;

    // A GIS camera; channelTypeId picks the icons, -1: the channel's own,
    // from the client's cache.
    GisMapItemIpc *addCamera(QPointF position, int channelId, const QString &name, int channelTypeId = -1);
    // A picture map's camera with its two view-direction points.
    GisMapItemIpc *addCamera(QPointF position, QPoint point1, QPoint point2, int channelId, const QString &name,
                             int channelTypeId = -1);
    void removeCamera(GisMapItemIpc *camera);
    int cameraCount() const { return int(m_cameras.size()); }
    // The picture the cameras are drawn into, handed from a layer left to
    // the next one: a map switch reuses its memory rather than mapping and
    // touching megabytes again.
    QImage takePicture();
    void reusePicture(QImage picture);

    struct Hit
    {
        GisMapItemIpc *camera = nullptr;
        GisMapItemIpc::Part part = GisMapItemIpc::NoPart;
    };
    // The camera part a click at the scene point lands on.
    Hit partAt(const QPointF &scenePos) const;
    // The camera a user sees at the scene point: its icon or points, else
    // its name as drawn (the last made on top); null where the layer shows
    // none (its view sector is see-through).
    GisMapItemIpc *cameraSeenAt(const QPointF &scenePos) const;

    // A camera changed where it stands or how it looks.
    void cameraChanged(GisMapItemIpc *camera);
    // A camera's centre moved; how many times that happened on this layer
    // (what depends on the places alone is worked out again only then).
    void notePlaceMoved() { ++m_placeMoves; }
    // A camera's name came, went or changed whether it is drawn: the names
    // are fitted again.
    void noteLabelsChanged() { ++m_labelChanges; }
    quint64 placeMoves() const { return m_placeMoves; }
    // The whole picture is drawn again at the next paint.
    void invalidate();
    // The layer's bounds: the scene's rectangle, where the cameras stand.
    void setBounds(const QRectF &bounds);
    // Full drawings of the picture within a paint so far, and those made in
    // slices between events (for tests and benchmarks).
    int fullDrawCount() const { return m_fullDraws; }
    int slicedDrawCount() const { return m_slicedDraws; }
    // Of the full drawings, those made in bands on several threads.
    int bandedDrawCount() const { return m_bandedDraws; }
    // The picture's size in bytes.
    qint64 pictureBytes() const;
    // How many bands a whole drawing of many cameras is split into, each
    // drawn on its own thread (1: all on the GUI thread; for tests).
    static void setDrawingBands(int bands);
    static int drawingBands();

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    bool collidesWithPath(const QPainterPath &path, Qt::ItemSelectionMode mode) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    int type() const override { return GisMapItemType::CameraLayer; }

Q_SIGNALS:
    void cameraPressed(int channelId);
    void cameraDoubleClicked(int channelId);
    // Moved by the user: its place and its two points.
    void cameraMoved(int channelId, QPointF position, QPoint point1, QPoint point2);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    friend class GisMapItemIpc;
    struct Cache;
    GisMapItemIpc *add(std::unique_ptr<GisMapItemIpc> camera, const QString &name, int channelTypeId);
    void blinkStarted(GisMapItemIpc *camera);
    void explain(const QPointF &scenePos);
    // The camera whose shortened name is drawn at the scene point (none: null).
    const GisMapItemIpc *shortenedNameAt(const QPointF &scenePos) const;
    void paintDirect(QPainter *painter);
    void drawAll();
    // The cameras given drawn whole into the picture in bands of rows, each
    // on a thread of its own; false (nothing drawn) where a camera needs
    // more than the ready pictures and its name.
    bool drawInBands(const std::vector<int> &indices);
    void applyChanges();
    // The whole picture drawn again in slices, the old one shown meanwhile.
    void drawWholeLater();
    // Hands what changed in this turn of the event loop to the view.
    void flushChanges();
    void buildStep();
    void stopBuild();
    // Shortens the names that would reach into the next name on their row;
    // true when a shown name changed.
    bool fitLabels();
    void buildCells();
    QRect cameraRect(int index) const;
    void placeInCells(int index, const QRect &rect);
    void removeFromCells(int index, const QRect &rect);
    // The cameras given, in three passes as they stack: sectors, names, then
    // each one's icon and points.
    void drawCameras(QPainter &painter, const QTransform &toDevice, const std::vector<int> &indices);
    // The same from the cursor on, stopping when the clock passes a slice's
    // time (none: to the end); true when every pass is done.
    struct DrawCursor
    {
        int pass = 0;
        size_t next = 0;
    };
    bool drawCameras(QPainter &painter, const QTransform &toDevice, const std::vector<int> &indices,
                     DrawCursor &cursor, const QElapsedTimer *clock);

    std::vector<std::unique_ptr<GisMapItemIpc>> m_cameras;
    std::vector<GisMapItemIpc *> m_blinking;
    int m_blinkTimer = 0;
    int m_buildTimer = 0;
    std::unique_ptr<Cache> m_cache;
    QRectF m_bounds;
    int m_fullDraws = 0;
    quint64 m_placeMoves = 0;
    quint64 m_labelChanges = 0;
    // m_placeMoves + m_labelChanges when the names were last fitted.
    quint64 m_labelsFittedAt = ~quint64(0);
    int m_slicedDraws = 0;
    int m_bandedDraws = 0;
    // The press being dragged.
    GisMapItemIpc *m_pressed = nullptr;
    GisMapItemIpc::Part m_pressedPart = GisMapItemIpc::NoPart;
    QPointF m_pressedFrom;
};
