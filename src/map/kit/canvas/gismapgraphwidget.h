#pragma once

// The map canvas: a QGraphicsView showing one map at a time, a picture map
// (its picture stretched over a scene centred on it) or the GIS map (tiles of
// the Web Mercator world at one zoom level, laid out from the view's centre
// outward and reused as the view moves), with cameras and sub-map hot spots
// on it. Positions that leave the canvas are scene points on a picture map
// and longitude, latitude on the GIS map.
//
// The canvas owns its tile source (a composite over the online source), in a
// thread of its own; its tile items go before it, so closing a GIS canvas
// never waits on them. It stores nothing on the server: what the user does
// to the items is reported as signals.

#include "map/kit/canvas/mapresourcesfilter.h"
#include "map/kit/widgets/areaselectunitwidget.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QGraphicsView>

#include <memory>

class GisAreaSelectObj;
class TelvarChannel;
class GisMapGraphButton;
class GisMapGraphicSubMapButton;
class GisMapCameraLayer;
class GisMapItemIpc;
struct IpcShowState;
class MapTileGraphicsObject;
class MapTileSource;
class QAction;
class QGraphicsProxyWidget;
class QLabel;
class QSvgWidget;
class ZNMessageDialog;

class GisMapGraphWidget : public QGraphicsView
{
    Q_OBJECT
public:
    struct IpcItemInfo
    {
        int channelId = 0;
        QString channelName;
        QPointF position;
        QPoint point1; // picture maps only
        QPoint point2;
    };
    struct SubMapItemInfo
    {
        int mapId = 0;
        QString mapName;
        QPointF position;
    };

    // A part of a picture map's picture scaled to a view's zoom.
    struct PictureView
    {
        QPixmap pixmap;
        QRectF scene;
        double scaleX = 0;
        double scaleY = 0;
    };

    // The GIS map's default view.
    static const QPointF kDefaultCentre;
    static constexpr int kDefaultZoom = 4;
    static constexpr int kBlinkTicks = 10;

    explicit GisMapGraphWidget(QWidget *parent = nullptr);
    ~GisMapGraphWidget() override;

    void setMapInfo(const QString &path, const QList<SubMapItemInfo *> &subMaps, const QList<IpcItemInfo *> &ipcs,
                    bool applyFilter = true);
    void setGisMapInfo(const QList<SubMapItemInfo *> &subMaps, const QList<IpcItemInfo *> &ipcs,
                       bool applyFilter = true);
    void setTileSource(const QSharedPointer<MapTileSource> &source);
    QSharedPointer<MapTileSource> tileSource() const { return m_pTileSource; }
    QPointF latLonToScene(const QPointF &geo) const;
    void saveTileCacheExpirations();
    void doTileLayout();
    void updateGisSceneRect();

    // Items.
    void addIpcItems(const QList<IpcItemInfo *> &ipcs);
    void placeIpcItems(const QList<IpcItemInfo *> &ipcs, bool applyFilter);
    void placeSubMapItems(const QList<SubMapItemInfo *> &subMaps);
    void addTrackIpcItems(const QList<IpcItemInfo *> &ipcs);
    void removeIpcItems(const QList<int> &channelIds);
    void removeSubMapItems(const QList<int> &mapIds);
    void clearMapItems();
    bool devIsContained(int channelId, int &state) const;
    void applyResourceFilter();
    void setItemFilteringEnabled(bool on);
    void refreshIpcItemStates();
    bool getDeviceViewPos(int channelId, QPointF &viewPos);
    void startAlarm(int channelId);
    void stopAlarm(int channelId);
    void setEditMode(int mode);
    int editMode() const { return m_editMode; }
    void setItemsMovable(bool on);
    void setMapOperable(bool on);

    // Zoom and centre.
    void setZoomLevel(int zoom, int anchorMode);
    quint8 zoomLevel() const { return m_zoomLevel; }
    void zoomGisOneLevel(bool in, int anchorMode);
    int scaleGisView(double factor);
    void scalePictureView(double factor);
    double pictureZoomFactor() const { return m_pictureZoom; }
    void getAllGisItemll(QMap<int, QPointF> &cameras, QMap<int, QPointF> &hotSpots);
    void moveItemsToGeo(const QMap<int, QPointF> &cameras, const QMap<int, QPointF> &hotSpots, quint8 zoom);
    void setCenterAndZoom(const QPointF &geo, int zoom);
    void saveGisViewState();
    void getCenterAndZoom(QPointF &geo, int &zoom) const;
    QPointF getCenterLatLon() const;
    quint8 fitZoomLevel(const QPointF &geoA, const QPointF &geoB, bool horizontal) const;
    void setCenterPointTracking(bool on) { m_centerTracking = on; }
    void startAreaSelect();
    // The picture bubble of a track replay over a scene point: kind 1 the
    // wide form (a plate's picture), else the square form (a face).
    void showBubble(const QString &picturePath, QPointF scenePos, int kind);
    QWidget *bubble() const;
    QLabel *bubbleLabel() const { return m_bubbleLabel; }

    bool isPictureMap() const { return m_pictureMap != 0; }
    const QMap<int, GisMapItemIpc *> &ipcItems() const { return m_ipcItems; }
    // The one item that draws every camera of the map (made with the first).
    GisMapCameraLayer *cameraLayer();
    const QMap<int, GisMapGraphicSubMapButton *> &subMapItems() const { return m_subMapItems; }
    int tileItemCount() const { return m_tiles.size(); }
    QList<MapTileGraphicsObject *> tileItems() const { return m_tiles.values(); }
    bool isZoomPending() const { return m_zoomTimer.isActive(); }
    int pendingZoomLevels() const { return m_zoomLevelChange; }
    MapResourcesFilter resourceFilter() const { return m_filter; }

Q_SIGNALS:
    void signalAddMap(QPointF pos);
    void signalDelMap(int mapId);
    void signalSubMapButtonClicked(int mapId);
    void signalMapInfoChanged(int channelId, QPointF position);
    void signalAddDev(Node node, QPointF position);
    void signalDelDevice(int devId);
    void signalIpcButtonClicked(int ipcId);
    void signalIpcButtonPress(int ipcId);
    void signalIpcInfoChanged(int channelId, QPointF position, QPoint point1, QPoint point2);
    void scaled(double percent);
    void zoomLevelChanged(quint8 nZoom);
    void centerPointChanged(QPointF centre, int zoom);
    void signalOpenSelectDialog(QList<AreaSelectUnitWidget::Param> list);

public Q_SLOTS:
    void slotZoomIn();
    void slotZoomOut();
    void slotZoomInGisMap();
    void slotZoomOutGisMap();
    void slotTimeout();
    void reset();
    void slotResourceFilter(const MapResourcesFilter &filter);
    void slotSelectFinished(QRectF rect);
    void slotRecoveryDrag();
    void slotAddMap();
    void slotDelteMap();
    void slotDelteDev();
    void slotConfirmDelDev();
    void slotConfirmDelMap();
    void slotIpcInfoChanged(int channelId, QPointF center, QPoint first, QPoint second);
    void slotMapInfoChanged(int mapId, QPointF position);

protected:
    // The part of the viewport a picture map is fitted into when shown: the
    // whole viewport here; a view with panels over the map leaves them out
    // (where that part is too small to show the cameras' names, the picture
    // is shown at the scale that does, centred on it).
    virtual QRect pictureArea() const;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    QPointF viewCentreScene() const;
    QPointF positionOut(const QPointF &scene) const;
    void clearTiles();
    void drawPicture(QPainter *painter, const QRectF &exposed);
    // Scales the picture of that scene rectangle to fit pictureArea(), in
    // its centre.
    void fitPicture(const QRectF &picture);
    bool detailWanted() const;
    // Whether the filter shows the channel (null: not in the client's cache).
    bool channelShown(const TelvarChannel *channel, int &state) const;
    // A single camera's icon as the filter shows the channel.
    IpcShowState filteredShowState(const TelvarChannel *channel) const;
    void applyDetailLevel();

    QString m_picturePath;
    QImage m_picture;
    PictureView m_pictureView;
    QMap<int, GisMapGraphicSubMapButton *> m_subMapItems;
    QMap<int, GisMapItemIpc *> m_ipcItems;
    GisMapCameraLayer *m_cameraLayer = nullptr;
    QAction *m_addMapAction;
    QAction *m_deleteMapAction;
    QAction *m_deleteDevAction;
    // The camera or hot spot the menu was opened on.
    int m_menuId = 0;
    QPointF m_menuPoint;
    int m_editMode = 0;
    bool m_operable = true;
    ZNMessageDialog *m_deleteDevDialog = nullptr;
    ZNMessageDialog *m_deleteMapDialog = nullptr;
    double m_pictureZoom = 100.0;
    QSharedPointer<MapTileSource> m_pTileSource;
    // One pass over the cameras with the client's channels by id: the
    // filter's states (with the stacking on a GIS map, in the same pass).
    class ChannelTable;
    void applyResourceFilter(const ChannelTable &channels);
    void refreshStates(const ChannelTable &channels);
    // The GIS map's last stacking of its camera icons.
    struct Stacking;
    std::shared_ptr<Stacking> m_stacking;
    // Centres the view far from where it stood (see the definition).
    void jumpViewTo(const QPointF &scenePoint);
    QSet<MapTileGraphicsObject *> m_tiles;
    quint8 m_zoomLevel = kDefaultZoom;
    // The camera layer's picture kept from the map left for the next one.
    QImage m_sparePicture;
    int m_handDrag = 1;
    int m_pictureMap = 1;
    QPointF m_gisCentre = kDefaultCentre;
    int m_gisZoom = kDefaultZoom;
    bool m_filtering = true;
    // What the cameras' states were last worked out from: the refresh at
    // each frame of the GIS map is skipped while none of it changed.
    struct StatesBasis
    {
        int zoom = -1;
        int editMode = -1;
        int cameras = -1;
        quint64 epoch = 0;
        // The camera layer and how many of its cameras' centres moved.
        const void *layer = nullptr;
        quint64 moves = 0;
        bool operator==(const StatesBasis &o) const
        {
            return zoom == o.zoom && editMode == o.editMode && cameras == o.cameras && epoch == o.epoch
                    && layer == o.layer && moves == o.moves;
        }
    } m_statesBasis;
    StatesBasis statesBasis() const;
    // Raised by what changes the cameras, the filter or the channels' states.
    quint64 m_statesEpoch = 1;
    GisAreaSelectObj *m_areaSelect = nullptr;
    bool m_areaSelecting = false;
    MapResourcesFilter m_filter;
    bool m_centerTracking = false;
    QTimer m_zoomTimer;
    int m_zoomLevelChange = 0;
    QImage m_viewportSnapshot;
    QSvgWidget *m_bubble = nullptr;
    QLabel *m_bubbleLabel = nullptr;
    QGraphicsProxyWidget *m_bubbleProxy = nullptr;
    QString m_bubblePath;
    // Whether the cameras' names and view points are shown at this zoom.
    bool m_detailShown = true;
};
