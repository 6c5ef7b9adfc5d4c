#pragma once

// What the two map pages share: the electronic map (page 7) and the
// integrated monitoring screen (page 45) are this controller over their own
// forms. The tree of maps and the device tree in a side tool box, the shown
// map on the canvas with its tools floating over it (zoom, scale bar, tool
// bar, area selection, map search), the map's path, and for the map editors
// (the map-editing right) the edit mode: hot spots and cameras moved,
// cameras placed from the device tree and taken off, maps added, renamed
// and deleted, GIS areas edited. Edits are sent when the edit mode is left
// and before another map is shown; a switch waits for their answers.
// Alarms light the cameras they concern while the page is visible. The
// video windows beside the map (MapVideoWindows) and the camera's video
// pop-up are both pages' too. What a page does its own way (the cameras an
// alarm lights, a camera clicked, full screen, the tools' places, the tool
// bar, the first show) the page's body in its own area answers through
// MapPageHooks.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "dm/pageids.h"
#include "map/kit/canvas/mapresourcesfilter.h"
#include "map/kit/model/maprules.h"
#include "map/kit/tools/functiontoolwidget.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

#include <functional>
#include <memory>
#include <vector>

class AlarmPopDialog;
class AreaSelectDialog;
class FormAlarmVideoWidget;
class ResourcesSettingDialog;
class DevStateChangeSpecialPro;
class DeviceWidget;
class GisAddFirstMapWidget;
class GisAddNewMapDialog;
class GisMapGraphWidget;
class GisMapNodeUnitWidget;
class GisMapTreeView;
class MapAddition;
class MapEditButtons;
class MapGisAreaEditor;
class MapPageHooks;
class MapPendingEdits;
class MapVideoWindows;
class MapSearchDialog;
class MapUtil;
class QLabel;
class QPushButton;
class ScaleOfMapToolWidget;
class TelvarAlarmMessage;
class ZNMessageDialog;
class ZNToolBox;
class ZoomToolWidget;

class MapPageWidget : public BaseWidget
{
    Q_OBJECT
    // The head's GIS area editor and the additions work on the page's tree,
    // canvas, tools and checks.
    friend class MapGisAreaEditor;
    friend class MapAddition;
public:
    // How a page's form differs from the electronic map's.
    struct Options
    {
        // The page's own canvas (a GisMapGraphWidget subclass), made in the
        // map container; null: a plain canvas.
        std::function<GisMapGraphWidget *(QWidget *container)> makeCanvas;
        // The head with the path and the edit buttons, and the side bar's
        // hide button. Hidden heads keep their buttons and handlers: the
        // page's slots still reach them.
        bool headShown = true;
        bool sideBarToggle = true;
        // The device tree's channel filter and whether it selects rows.
        int deviceFilterType = 8;
        bool deviceRowsSelectable = true;
        const char *titleKey = "TK_ElectronicMap";
        // A map editor meets an empty platform in the edit mode, its add
        // button at hand; a page without a head stays out of it.
        bool editWhenEmpty = true;
        // The page whose video windows play beside the map.
        int functionId = FunctionElectronicMap;
    };

    explicit MapPageWidget(QWidget *parent = nullptr);
    MapPageWidget(const Options &options, QWidget *parent);
    ~MapPageWidget() override;

    // The page's body: what the kit asks of the page (see MapPageHooks).
    void setHooks(MapPageHooks *hooks) { m_hooks = hooks; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;
    void appQuitProcess() override;
    // The GIS area editor: Enter saves, Escape closes it.
    void shortcutEnter() override;
    void shortcutClose() override;

    // The map shown; an unset id before the maps are known.
    int currentMapId() const { return m_current.get_id(); }
    int editMode() const { return m_editMode; }
    bool canEditMaps() const;
    void setEditMode(int mode);
    GisMapGraphWidget *canvas() const { return m_canvas; }
    GisMapTreeView *mapTree() const { return m_tree; }
    GisAddNewMapDialog *addMapDialog() const;
    ZNToolBox *toolBox() const { return m_toolBox; }
    DeviceWidget *deviceTree() const;
    MapPendingEdits *pendingEdits() const { return m_edits; }
    AreaSelectDialog *areaSelectDialog() const { return m_areaDialog; }
    MapSearchDialog *mapSearchDialog() const { return m_searchDialog; }
    FunctionToolWidget *functionTool() const { return m_functionTool; }
    ScaleOfMapToolWidget *scaleBar() const { return m_scaleBar; }
    ZoomToolWidget *zoomTool() const { return m_zoomTool; }
    AlarmPopDialog *alarmList() const { return m_alarmList; }
    QPushButton *alarmButton() const { return m_alarmButton; }
    ResourcesSettingDialog *filterPanel() const { return m_filterPanel; }
    FormAlarmVideoWidget *videoPopup() const { return m_videoPopup; }
    QWidget *mapContainer() const { return m_container; }
    MapVideoWindows *videoWindows() const { return m_windows; }
    // The split mode and the windows playing, for the saved tabs.
    QString getCurLayoutMode() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;

Q_SIGNALS:
    // A map is on the canvas (its picture loaded, or the GIS map laid out).
    void mapShown(int mapId);
    // An addition ended: the new map's id, or 0 when it was refused.
    void mapAdded(int mapId);
    // The GIS area editor's save was answered (ok: all of it taken).
    void gisNodeSaved(bool ok);
    // The edits of the edit mode were sent and answered.
    void editsSaved(bool ok);
    void clickDevConfig(const int &id, ParamMap params);
    // A recording to download: channel uid, start, end, stream.
    void download(const QString &channelUid, const QString &beginTime, const QString &endTime, const int &stream);

public Q_SLOTS:
    void slotMapSelected(int mapId);
    void slotSubMapButtonClicked(int mapId);
    void slotAddDev(Node node, QPointF position);
    void slotDevInfoChanged(int channelId, QPointF position, QPoint point1, QPoint point2);
    void slotDelDevClicked(int channelId);
    void slotMapInfoChanged(int mapId, QPointF position);
    void slotDelMapClicked(int mapId);
    void slotRenameMapClicked(int mapId, QString newName);
    void slotAlarmNotifyReceived(const TelvarAlarmMessage &alarm);
    // A camera clicked on the map: its alarm stops blinking, the page
    // opens its video.
    void slotIpcButtonClicked(int channelId);
    // A camera pressed: the line to the window that plays it.
    void slotIpcButtonPress(int channelId);
    // A video window chosen: the line from its camera (on its map).
    void slot_winSelected(const QString &channelUid);
    void slotResourceFilter(const MapResourcesFilter &filter);
    void slotToolMenuClicked(FunctionToolWidget::ClickStatus status);
    void slotStartLiveview(QList<int> channelIds);
    void slotStartPlayBack(QList<int> channelIds);
    void slotStartAlarmSearch(QList<int> channelIds);
    void slot_signalDeviceInfoChanged();
    void slotDragStarted();
    // An addition starts: the new map's hot spot at position on the map shown.
    void slotAddButtonClicked(QPointF position);
    // A picture map chosen in the add dialog.
    void slotMapSelectFinished(QString mapName, QString mapPath);
    void slotGisMapModeSelected();
    // The GIS area editor, for a new area below the map shown or for the
    // map shown itself (its name, parent and view).
    void openGisNodeEditor(bool add);
    void saveGisNode();
    void closeGisNodeEditor();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The page's full screen and tool places, through its hooks.
    void toggleFullScreen();
    void placeMapTools();
    bool isFullScreen() const { return m_fullScreen; }
    GisAddFirstMapWidget *addFirstMapWidget() const { return m_addFirst; }
    GisMapNodeUnitWidget *centreMarker() const { return m_centreMarker; }
    QLabel *pathLabel() const { return m_path; }
    const TelvarLocalMap &shownMap() const { return m_current; }
    // Shows that map as its tree item does: its picture fitted anew, its
    // cameras and hot spots laid out again.
    void showMap(int mapId);
    // The shown map's cameras by channel id, ascending. Their records stay in
    // the client's cache (5,000 copies cost more than the rest of a switch).
    const QVector<int> &shownCameras() const { return m_shownCameras; }
    // Counts every change of the shown cameras (a map shown, a camera
    // placed or taken off, the devices changed): an index of them made at
    // one count holds while the count stays.
    int shownCamerasRevision() const { return m_shownRevision; }
    bool cameraShown(int channelId) const;
    // The camera's point in the canvas's view. A camera placed on another
    // map opens that map first, as its hot spot would; false when it stands
    // on no map the user sees.
    bool cameraViewPosShowingItsMap(int channelId, QPointF &at);
    // The camera's live video in the pop-up.
    void openLivePopup(int channelId);
    // A camera's live video: in the windows beside the map while they show
    // (and the page is not full screen), else in the pop-up.
    void playCamera(int channelId);
    void message(const QString &text, int kind);
    static constexpr int kMessageSuccess = 1;
    static constexpr int kMessageWarning = 2;
    static constexpr int kMessageError = 3;
    const Options m_options;
    bool m_fullScreen = false;

private:
    void mapsKnown();
    // The tools over the canvas, made once with the page.
    void createMapTools();
    void loadMapItems();
    void updatePathLabel();
    void savePendingChanges();
    void editButtonClicked();
    void deleteButtonClicked();
    void confirmDeleteCurrent();
    void deleteMap(int mapId);
    void showNoMapState();
    void toggleSideBar();
    // The refusal of a map name, or empty when it may be sent.
    QString checkMapName(const QString &name, int parentId, int mapId) const;

    MapPageHooks *m_hooks = nullptr;
    MapVideoWindows *m_windows = nullptr;
    ZNToolBox *m_toolBox = nullptr;
    GisMapTreeView *m_tree = nullptr;
    QWidget *m_sideBar = nullptr;
    QPushButton *m_hideSideBar = nullptr;
    QLabel *m_path = nullptr;
    MapEditButtons *m_buttons = nullptr;
    QWidget *m_container = nullptr;
    GisMapGraphWidget *m_canvas = nullptr;
    ZoomToolWidget *m_zoomTool = nullptr;
    ScaleOfMapToolWidget *m_scaleBar = nullptr;
    FunctionToolWidget *m_functionTool = nullptr;
    AreaSelectDialog *m_areaDialog = nullptr;
    MapSearchDialog *m_searchDialog = nullptr;
    GisAddFirstMapWidget *m_addFirst = nullptr;
    QPushButton *m_alarmButton = nullptr;
    AlarmPopDialog *m_alarmList = nullptr;
    ResourcesSettingDialog *m_filterPanel = nullptr;
    FormAlarmVideoWidget *m_videoPopup = nullptr;
    GisMapNodeUnitWidget *m_centreMarker = nullptr;
    DevStateChangeSpecialPro *m_deviceChanges = nullptr;
    ZNMessageDialog *m_deleteDialog = nullptr;
    MapUtil *m_pictures = nullptr;
    MapPendingEdits *m_edits = nullptr;
    MapAddition *m_addition = nullptr;
    MapGisAreaEditor *m_areaEditor = nullptr;

    TelvarLocalMap m_current;
    QMap<int, TelvarLocalMap> m_shownSubMaps;
    QVector<int> m_shownCameras; // ascending
    // The map to show once the edits of the map left are answered.
    int m_switchTo = 0;
    int m_shownRevision = 0;
    int m_editMode = 0;
    bool m_firstShow = true;
    // The Edit button's save reports its success.
    bool m_tellSaved = false;
    bool m_sideBarHidden = false;
};
