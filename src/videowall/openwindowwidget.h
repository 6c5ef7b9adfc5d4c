#pragma once

// One window opened on the wall canvas: a frameless child of the canvas
// standing for the window the decoders show across the wall's screens,
// split into sub-windows that each show one channel or tour through
// several. The operator moves and resizes it inside the canvas, selects a
// sub-window, drops a camera onto one and works on it from the context
// menu. Every request is answered later; while one waits the window takes
// no further drag, drop or menu action, and it changes only once the server
// took the change (a refused move puts it back where it was).

#include "clientlib/core/clientrequest.h"
#include "dm/videowallrecords.h"
#include "message/videowallmessages.h"
#include "videowall/videowalldata.h"
#include "videowall/wallwindowframe.h"

#include <QtCore/QMap>

#include <functional>
#include <QtWidgets/QWidget>

class QAction;
class QMimeData;
class QLabel;
class QMenu;
class QPushButton;
class VideoWallScreenWidget;

class OpenWindowWidget : public QWidget
{
    Q_OBJECT
public:
    using WindowWidgetData = VideoWallWindowData;
    using SubWindowData = VideoWallSubWindowData;

    // The context menu's entries, in menu order.
    enum MenuEntry {
        StartDecode,
        StopDecode,
        StartAllDecode,
        StopAllDecode,
        CloseWindow,
        CloseAllWindow,
        DecodeState,
        StartRoundTour,
        StopRoundTour,
        BottomOfRear,
        MenuEntryCount
    };

    explicit OpenWindowWidget(QWidget *parent = nullptr);
    ~OpenWindowWidget() override;

    WindowWidgetData getWindowWidgetData() const { return m_data; }
    void setWindowWidgetData(const WindowWidgetData &data) { m_data = data; }
    // The default record for a sub-window without data.
    SubWindowData getSubWindowData(int n) const { return m_subData.value(n); }
    void setSubWindowData(int n, const SubWindowData &data);
    QList<SubWindowData> getAllSubWindowData() const { return m_subData.values(); }
    const QMap<int, QRect> &subWindowRects() const { return m_subRects; }
    int selectedSubWindow() const { return m_selected; }

    void setCurSelectSubWin(int n);
    void clearSelection();
    // Start-all shown and stop-all hidden when every sub-window of the wall
    // is stopped, the reverse otherwise.
    void setAllDecodeAction(bool allStopped);
    void retranslateMenu();
    QAction *menuAction(MenuEntry entry) const { return m_actions[entry]; }
    QMenu *menu() const { return m_menu; }

    // Splits into the layout of a split code; the same number of sub-windows
    // sends nothing. Sub-windows keep their data where they still exist.
    void split(int layoutCode);
    // Tells the server the window's place (on a release after a move or a
    // resize); a refusal puts the window back where the press found it.
    void commitGeometry();
    // A camera of the device tree's nodes dropped at pos: bound to the
    // sub-window there, after the ones it shows.
    void handleDrop(const QMimeData *mime, const QPoint &pos);
    // A request of this window waits for its answer.
    bool isBusy() const;

Q_SIGNALS:
    void sig_OpenWindowWidgetClose();
    void sig_OpenWindowWidgetRaise();
    void sig_OpenWindowWidgetLower();
    void sig_CurSelectSubWinChanged(int subWinId, VideoWallSubWindowData subWinData);
    void sig_OpenDecodeStatusWidget(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage decodeStatusInfo);
    void sig_closeAllWindow(VideoWallWindowData winData);
    void sig_stopAllDecode();
    void sig_startAllDecode();
    // The mouse came over the window: no other window shows its title bar.
    void sig_hovered();

public:
    // The title bar with the window's number and close button.
    void setTitleShown(bool shown);

public Q_SLOTS:
    void setPadding(int padding) { m_padding = padding; }
    void setMoveEnable(bool moveEnable) { m_moveEnable = moveEnable; }
    void setResizeEnable(bool resizeEnable) { m_resizeEnable = resizeEnable; }
    void slot_decodeStateActionTiggered();
    void on_ClosePushButton_clicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void press(QMouseEvent *event);
    void release(QMouseEvent *event);
    void drag(const QPoint &pos);
    void paint(const QRect &exposed);
    void setSubWindowActions(const SubWindowData &d);
    void startDecode();
    void stopDecode(int scope);
    void startAllDecode();
    void startRoundTour();
    void stopRoundTour();
    // The selected sub-window's strategy with another play status; done
    // changes the kept data once the server took it.
    void sendStrategy(int playStatus, int scope, bool windowNumbers, const char *failKey,
                      std::function<void(SubWindowData &)> done);
    // Takes the new layout; the sub-windows' decoder windows from the
    // re-read when there is one.
    void applySplit(int layoutCode, const TelvarGetTvwallWindowInfoResponseMessage *answer);
    void takeDecoderPairs(const TelvarGetTvwallWindowInfoResponseMessage *answer);
    // Each sub-window of the split takes the window's wall and window numbers.
    void numberSubWindows();
    // This window as the server has it now, with its sub-windows' strategies.
    void rereadWindow(std::function<void(TelvarGetTvwallWindowInfoResponseMessage &)> answered,
                      ClientRequest::Failed failed);
    // Asks the decode status of the sub-window's own decoder windows.
    void askDecodeStatus(int subNo);
    void showError(const char *key, int code, int kind);
    VideoWallScreenWidget *canvas() const;
    QSize minimumWindowSize() const;

    QWidget *m_title = nullptr;
    QLabel *m_winId = nullptr;
    QPushButton *m_close = nullptr;
    int m_padding = 8;
    bool m_moveEnable = true;
    bool m_resizeEnable = true;
    wallwindowframe::Zone m_pressed = wallwindowframe::NoZone;
    QRect m_pressGeometry;
    QPoint m_pressPoint;
    QPoint m_pressCanvasPoint;
    QMap<int, QRect> m_subRects;
    WindowWidgetData m_data;
    int m_selected = 0;
    QRect m_selection;
    QMenu *m_menu = nullptr;
    QAction *m_actions[MenuEntryCount] = {};
    QMap<int, SubWindowData> m_subData;
};
