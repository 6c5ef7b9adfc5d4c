#pragma once

// Page 7, the electronic map: the map page of the kit with the head's edit
// buttons and the side bar's hide button, and the video windows beside the
// map (the split buttons in the head: the map alone, with three windows or
// with five). Opened from the monitoring screen's add-first-map button, it
// opens the add-map dialog at once (for map editors only).

#include "map/kit/page/mappagewidget.h"

class MapVideoWindows;
class QPushButton;

class GisMapWidget : public MapPageWidget
{
    Q_OBJECT
public:
    explicit GisMapWidget(QWidget *parent = nullptr);
    ~GisMapWidget() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void setOpenByIntegratedMonitoring(bool on) { m_openByMonitoring = on; }
    void releaseResource() override;
    // The split mode and the windows playing, for the saved tabs.
    QString getCurLayoutMode() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;
    MapVideoWindows *videoWindows() const { return m_windows; }

public Q_SLOTS:
    void slotIpcButtonClicked(int channelId) override;
    void slotIpcButtonPress(int channelId);
    void slot_winSelected(const QString &channelUid);
    void on_mapLayout1_clicked();
    void on_mapLayout2_clicked();
    void on_mapLayout3_clicked();

protected:
    void afterMapsKnown() override;
    void afterMapDeleted(int mapId) override;
    void toggleFullScreen() override;

private:
    // The saved split and videos of a restored tab, once.
    void applyPendingMapLayout();
    void setSplitMode(int mode);

    MapVideoWindows *m_windows = nullptr;
    QPushButton *m_splitButtons[3] = {};
    bool m_openByMonitoring = false;
    bool m_layoutApplied = false;
};
