#pragma once

#include "plugins/thermalpluginpage.h"

#include <QtCore/QVector>

class QButtonGroup;
class QCheckBox;
class QListView;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TelvarAlarmMessage;
class ThermalAlarmModel;
class ThermalPreviewWin;

// The thermal preview page (page 55): the user's thermal cameras in a grid
// of 1, 4 or 9 windows, each with its measurement areas and their latest
// figures drawn over the thermal picture (asked every kRefreshMs while the
// page shows), a visible-light picture in picture where the camera has a
// second channel, the over-temperature alarms of the cameras shown, and the
// link to the selected camera's configuration (clickDevConfig, page 16).
//
// Its saved entry: the split ("1", "4", "9") as the layout mode, the
// cameras as (channel id, window from 1), the picture-in-picture switch and
// the small window's place as per-mille fractions of a window (X, Y,
// Width, Height); a new page takes the entry restored at start-up
// (SavedPreviews::get(FunctionThermalPreview, 0)).
class ThermalPreviewWidget : public ThermalPluginPage
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 2000;

    explicit ThermalPreviewWidget(QWidget *parent = nullptr);
    ~ThermalPreviewWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void releaseResource() override;

    QString getCurLayoutMode() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;
    int getPicInPicModel() const override;
    QVector<QString> getPicInPicPos() const override;

    // 1, 4 or 9; anything else is 1.
    void setSplit(int windows);
    int split() const { return m_split; }
    // Shows the thermal channel in window index (from 0); false for a
    // channel that is no thermal camera's or a window out of the split.
    bool showChannel(int window, int channelId);
    ThermalPreviewWin *window(int index) const;
    int selectedWindow() const { return m_selected; }
    void setPicInPic(bool on);
    // Asks the figures of the cameras shown now (the timer's step).
    void refreshFigures();

Q_SIGNALS:
    void clickDevConfig(const int &id, ParamMap params);
    // After each answer of the figures, good or not.
    void figuresRefreshed(bool ok);

private:
    void buildCameraList();
    void selectWindow(int index);
    void layoutWindows();
    void askAreas(ThermalPreviewWin *win);
    void restoreSaved();
    void onAlarm(const TelvarAlarmMessage &alarm);
    void onCameraActivated(QTreeWidgetItem *item);
    void openDeviceConfig();
    QVector<QString> shownChannelUids() const;

    QTreeWidget *m_cameras = nullptr;
    QPushButton *m_devConfig = nullptr;
    QButtonGroup *m_splits = nullptr;
    QCheckBox *m_picInPic = nullptr;
    QWidget *m_grid = nullptr;
    QListView *m_alarmView = nullptr;
    ThermalAlarmModel *m_alarms = nullptr;
    QTimer *m_timer = nullptr;
    QVector<ThermalPreviewWin *> m_windows;
    int m_split = 4;
    int m_selected = 0;
    bool m_asking = false;
    bool m_released = false;
};
