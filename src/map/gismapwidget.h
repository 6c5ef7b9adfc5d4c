#pragma once

// Page 7, the electronic map: the tree of maps and the device tree in a
// side tool box, the shown map on the canvas with its tools floating over
// it (zoom, scale bar, tool bar, area selection, map search), the map's
// path, and for the map editors (the map-editing right) the edit mode:
// hot spots and cameras moved, cameras placed from the device tree and
// taken off, maps renamed and deleted. Edits are sent when the edit mode is
// left and before another map is shown; a switch waits for their answers.
// Alarms light the cameras they concern while the page is visible.

#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "map/kit/canvas/mapresourcesfilter.h"
#include "map/kit/model/maprules.h"
#include "map/kit/tools/functiontoolwidget.h"

#include <QtCore/QMap>

#include <functional>
#include <vector>

class AlarmPopDialog;
class AreaSelectDialog;
class MapAlarmVideoWidget;
class ResourcesSettingDialog;
class DevStateChangeSpecialPro;
class DeviceWidget;
class GisAddFirstMapWidget;
class GisAddNewMapDialog;
class GisMapGraphWidget;
class GisMapNodeUnitWidget;
class GisMapTreeView;
class MapPendingEdits;
class MapSearchDialog;
class MapUtil;
class QLabel;
class QPushButton;
class QLineEdit;
class QStackedWidget;
class ZNComboBoxWithTree;
class ZNTreeView;
class ScaleOfMapToolWidget;
class TelvarAlarmMessage;
class ZNMessageDialog;
class ZNToolBox;
class ZoomToolWidget;

class GisMapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit GisMapWidget(QWidget *parent = nullptr);
    ~GisMapWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;
    void appQuitProcess() override;
    // The GIS area editor: Enter saves, Escape closes it.
    void shortcutEnter() override;
    void shortcutClose() override;

    void setOpenByIntegratedMonitoring(bool on) { m_openByMonitoring = on; }
    // The map shown; an unset id before the maps are known.
    int currentMapId() const { return m_current.get_id(); }
    int editMode() const { return m_editMode; }
    bool canEditMaps() const;
    void setEditMode(int mode);
    GisMapGraphWidget *canvas() const { return m_canvas; }
    GisMapTreeView *mapTree() const { return m_tree; }
    GisAddNewMapDialog *addMapDialog() const { return m_addDialog; }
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
    MapAlarmVideoWidget *videoPopup() const { return m_videoPopup; }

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
    // A camera clicked on the map: its alarm stops blinking, its video opens.
    void slotIpcButtonClicked(int channelId);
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

private:
    void mapsKnown();
    void showMap(int mapId);
    void loadMapItems();
    void placeMapTools();
    void updatePathLabel();
    void savePendingChanges();
    void editButtonClicked();
    void deleteButtonClicked();
    void confirmDeleteCurrent();
    void deleteMap(int mapId);
    void showNoMapState();
    void toggleFullScreen();
    void toggleSideBar();
    // The refusal of a map name, or empty when it may be sent.
    QString checkMapName(const QString &name, int parentId, int mapId) const;
    void message(const QString &text, int kind);
    void addMapAndSelect(const TelvarLocalMap &map);
    void pictureUploaded(int state);
    void reloadParentChooser();
    // Sends maps one after another; the first refusal stops the rest and
    // the list is read again.
    void sendInOrder(std::vector<TelvarLocalMap> maps, std::function<void(bool ok)> done);

    ZNToolBox *m_toolBox = nullptr;
    GisMapTreeView *m_tree = nullptr;
    QWidget *m_sideBar = nullptr;
    QPushButton *m_hideSideBar = nullptr;
    QLabel *m_path = nullptr;
    QStackedWidget *m_head = nullptr;
    QPushButton *m_setting = nullptr;
    QPushButton *m_addGisNode = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_edit = nullptr;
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
    MapAlarmVideoWidget *m_videoPopup = nullptr;
    GisMapNodeUnitWidget *m_centreMarker = nullptr;
    DevStateChangeSpecialPro *m_deviceChanges = nullptr;
    ZNMessageDialog *m_deleteDialog = nullptr;
    MapUtil *m_pictures = nullptr;
    MapPendingEdits *m_edits = nullptr;
    GisAddNewMapDialog *m_addDialog = nullptr;
    QLabel *m_parentLabel = nullptr;
    ZNComboBoxWithTree *m_parentChooser = nullptr;
    ZNTreeView *m_parentTree = nullptr;
    QLineEdit *m_nodeName = nullptr;
    QPushButton *m_nodeCancel = nullptr;
    QPushButton *m_nodeSave = nullptr;
    // "add" or "update".
    std::string m_nodeMode;
    // The map being added: its hot spot's place, then the rest.
    TelvarLocalMap m_adding;
    bool m_addingBusy = false;

    TelvarLocalMap m_current;
    QMap<int, TelvarLocalMap> m_shownSubMaps;
    QMap<int, TelvarChannel> m_shownCameras;
    // The map to show once the edits of the map left are answered.
    int m_switchTo = 0;
    // The shown cameras' channel and device uids, for the alarms.
    std::vector<MapRules::AlarmCamera> m_alarmCameras;
    bool m_alarmCamerasStale = true;
    int m_editMode = 0;
    bool m_firstShow = true;
    // The Edit button's save reports its success.
    bool m_tellSaved = false;
    bool m_openByMonitoring = false;
    bool m_fullScreen = false;
    bool m_sideBarHidden = false;
};
