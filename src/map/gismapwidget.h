#pragma once

// Page 7, the electronic map: the map page of the kit with the head's edit
// buttons and the side bar's hide button, and the video windows beside the
// map (the split buttons in the head: the map alone, with three windows or
// with five). Opened from the monitoring screen's add-first-map button, it
// opens the add-map dialog at once (for map editors only). Its own ways,
// which the kit asks through MapPageHooks: the canvas alone goes full
// screen, an alarm of the device class lights every camera of the device,
// a click opens no video in the edit mode.

#include "map/kit/model/maprules.h"
#include "map/kit/page/mappagehooks.h"
#include "map/kit/page/mappagewidget.h"

class QPushButton;

class GisMapWidget : public MapPageWidget, private MapPageHooks
{
    Q_OBJECT
public:
    explicit GisMapWidget(QWidget *parent = nullptr);
    ~GisMapWidget() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void setOpenByIntegratedMonitoring(bool on) { m_openByMonitoring = on; }
    void releaseResource() override;

public Q_SLOTS:
    void on_mapLayout1_clicked();
    void on_mapLayout2_clicked();
    void on_mapLayout3_clicked();

private:
    // MapPageHooks
    void mapsKnown() override;
    std::vector<int> camerasOfAlarm(const TelvarAlarmMessage &alarm, bool deviceWide) override;
    void cameraClicked(int channelId) override;
    void toggleFullScreen() override;
    void placeMapTools() override;
    void toolMenuClicked(FunctionToolWidget::ClickStatus status) override { Q_UNUSED(status) }

    // The saved split and videos of a restored tab, once.
    void applyPendingMapLayout();
    void setSplitMode(int mode);

    QPushButton *m_splitButtons[3] = {};
    bool m_openByMonitoring = false;
    bool m_layoutApplied = false;
    // The shown cameras' channel and device uids, for the alarms, made at
    // the kit's count of the shown cameras.
    MapRules::AlarmCameraIndex m_alarmCameras;
    int m_alarmCamerasRevision = -1;
};
