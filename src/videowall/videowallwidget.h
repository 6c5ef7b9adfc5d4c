#pragma once

// The video wall page: the device column beside the wall, the wall's canvas
// with the split bar above the details of the selected sub-window (its
// sources in tour order, their interval and stream), from which the
// operator starts or stops the tour, removes sources, edits the interval or
// the stream and opens the layout dialog. Every change is a request
// answered later; the kept sub-window changes only once the server took it.

#include "clientlib/widgets/basewidget.h"
#include "dm/videowallrecords.h"
#include "message/videowallmessages.h"
#include "videowall/videowalldata.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QPointer>

class FormCtrlPlay;
class OpenWindowWidget;
class QLabel;
class QPushButton;
class TableContentSettingWidget;
class VideoWallDetailsModel;
class VideoWallLayoutWidget;
class VideoWallScreenWidget;
class WindowDecodeStatusWidget;
class ZNTableView;
class ZNToolBox;

class VideoWallWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit VideoWallWidget(QWidget *parent = nullptr);
    ~VideoWallWidget() override;

    void initForm() override;
    void retranslateUi() override;

    VideoWallScreenWidget *screenWidget() const { return m_screen; }
    ZNToolBox *toolBox() const { return m_toolBox; }
    VideoWallLayoutWidget *layoutWidget() const { return m_layoutWidget; }
    TableContentSettingWidget *settingsWidget() const { return m_settings; }
    WindowDecodeStatusWidget *decodeStatusWidget() const { return m_decodeStatus; }
    const TelvarTvwallInfo &tvwallInfo() const { return m_tvwallInfo; }
    const VideoWallSubWindowData &selectedSubWindow() const { return m_subWinData; }
    // The wall as the server had it has arrived (or its request failed).
    bool isWallLoaded() const { return m_wallLoaded; }

Q_SIGNALS:
    void clickDevConfig(const int &type, ParamMap params);

public Q_SLOTS:
    void on_pushButtonVideoWallLayout_clicked();
    // Shows the cover to draw a window on, or hides it.
    void on_pushButtonQuickOpenWin_clicked();
    void on_pushButtonRefresh_clicked() {}
    void slot_intervalTimePushButtonClicked(bool);
    void slot_streamPushButtonClicked(bool);
    void slot_curSelectSubWinChanged(int subWinId, VideoWallSubWindowData data);
    void slot_OpenDecodeStatusWidget(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage answer);
    void slotOperatorButtonClicked(ZNOperatorType type, QString dataId);
    void slot_StreamPolicyChanged(VideoWallSubWindowData data);
    void on_pushButtonStartRoundTour_clicked();
    void on_pushButtonStopRoundTour_clicked();
    void on_pushButtonClearList_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadWall();
    void sizeCanvas();
    void placeEditButtons();
    void applyWallSize(int rows, int cols);
    void setEditButtonsEnabled(bool on);
    void setTour(int playStatus);
    void unbindSources(const std::vector<ST_MSGWallWindowStrategyStreamInfo> &sources, bool all);
    bool isBusy() const;
    void openDrawnWindow(OpenWindowWidget *window);

    QLabel *m_title = nullptr;
    QLabel *m_detailsTitle = nullptr;
    QLabel *m_cover = nullptr;
    QPushButton *m_layoutButton = nullptr;
    QPushButton *m_quickOpen = nullptr;
    QPushButton *m_displayWinId = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_startTour = nullptr;
    QPushButton *m_stopTour = nullptr;
    QPushButton *m_clearList = nullptr;
    QPushButton *m_intervalEdit = nullptr;
    QPushButton *m_streamEdit = nullptr;
    ZNToolBox *m_toolBox = nullptr;
    VideoWallScreenWidget *m_screen = nullptr;
    FormCtrlPlay *m_splitBar = nullptr;
    ZNTableView *m_table = nullptr;
    VideoWallDetailsModel *m_model = nullptr;
    VideoWallLayoutWidget *m_layoutWidget = nullptr;
    TableContentSettingWidget *m_settings = nullptr;
    WindowDecodeStatusWidget *m_decodeStatus = nullptr;
    int m_rows = 2;
    int m_cols = 2;
    TelvarTvwallInfo m_tvwallInfo;
    VideoWallSubWindowData m_subWinData;
    int m_selectedSubWin = telvar::kUnsetInt;
    bool m_wallLoaded = false;
    // Drawing a window on the cover.
    bool m_drawing = false;
    QPoint m_pressPoint;
    QPointer<OpenWindowWidget> m_drawn;
};
