#pragma once

// Page 45, the integrated monitoring screen: the map kit's map page with
// the statistics map view as its canvas, the head bar hidden (editing is
// reached through the page's slots and the trees' and canvas's menus, for
// map editors only), the map area split with live video windows (modes 0,
// 9 and 3) with live video windows and the line from a camera to the window
// that plays it (the kit's MapVideoWindows, as on page 7), and the view kept
// between two openings of the page in the same run. Its own ways, which the
// kit asks through MapPageHooks: the map container with its panels goes
// full screen, every alarm type lights the camera of its channel uid, a
// click plays in the edit mode too.

#include "map/kit/page/mappagehooks.h"
#include "map/kit/page/mappagewidget.h"

#include <QtCore/QMap>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtCore/QVector>

#include <string>
#include <unordered_map>

class FormPlayer;
class IntegratedMonitoringMapWidget;
class MapVideoWindows;
class QLabel;
class QTimer;

class IntegratedMonitoringMainWin : public MapPageWidget, private MapPageHooks
{
    Q_OBJECT
public:
    explicit IntegratedMonitoringMainWin(QWidget *parent = nullptr);
    ~IntegratedMonitoringMainWin() override;

    void doAfterWidgetShow() override;
    void releaseResource() override;
    void retranslateUi() override;

    IntegratedMonitoringMapWidget *mapView() const;
    // The shown map's cameras by channel id, ascending (records in the client's cache).
    const QVector<int> &getMapChannels() const { return shownCameras(); }
    // The map of that id, or an empty record.
    TelvarLocalMap getLocalMapById(int mapId) const;
    int layoutMode() const;
    // Window number to its rectangle in the map container, the map's cell left out.
    QMap<int, QRect> windowRects() const;
    FormPlayer *windowPlayer(int window) const;
    // The channel a window plays; 0 for none.
    int windowChannel(int window) const;
    int selectedWindow() const;
    bool isLineDrawn() const;
    // In the map view's coordinates.
    QPoint lineEnd() const;
    QPointF lineStart() const;
    QLabel *noMapLabel() const { return m_noMapLabel; }

Q_SIGNALS:
    void sigFullScreen(bool state);
    void toolWidgetDisplay(bool state);
    void sigResizeWidget();

public Q_SLOTS:
    void on_mapLayout1_clicked();
    void on_mapLayout2_clicked();
    void on_mapLayout3_clicked();
    void slot_startPlay(QVector<int> channelIds);
    void slot_close(int channelId);
    void slot_closeAll();
    void slotClearDrawLine();
    void slot_sendWarning(QString text);
    // Shows where an alarm's camera stands: its map, and on the GIS map its
    // place at zoom level 18.
    void locateAlarm(const TelvarAlarmMessage &message);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MapPageHooks
    void mapsKnown() override;
    std::vector<int> camerasOfAlarm(const TelvarAlarmMessage &alarm, bool deviceWide) override;
    void cameraClicked(int channelId) override;
    void toggleFullScreen() override;
    void placeMapTools() override;
    void toolMenuClicked(FunctionToolWidget::ClickStatus status) override;

    // The zoom strip in the map's bottom right corner clear of the panels.
    void placeZoomTool();
    void toggleContainer(QWidget *container);
    void setLayoutMode(int mode);
    void restoreSavedLayout();
    void updateNoMapPicture();
    // The pointer over the add button: its picture and the ground's lit one.
    void setNoMapHovered(bool hovered);
    // A picture map as shown, not zoomed, outside the edit mode: fitted
    // again to the map between the panels once a resize has settled.
    void refitPictureMap();

    bool m_shownOnce = false;
    // The resizes of a drag or a maximise coming one after another.
    QTimer *m_refit = nullptr;
    QLabel *m_noMapLabel = nullptr;
    bool m_noMapHovered = false;
    // Channel uid to camera of the shown map, for the alarms.
    std::unordered_map<std::string, int> m_alarmIndex;
    // The kit's count of the shown cameras the index was made at.
    int m_alarmIndexRevision = -1;
};
