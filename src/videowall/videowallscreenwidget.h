#pragma once

// The wall page's canvas: the wall's screens as a grid, each marked when no
// decoder outlet feeds it, and the windows opened on the wall as children
// in stacking order (the last one on top and selected). On its first show it
// reads the screens' outlets and the wall's windows; it keeps the outlets in
// step with the layout dialog's changes through DAXClientVideoWallManager's
// signals, opens a window where cameras are dropped on a screen, and closes,
// raises and lowers the windows they ask it to. Every request is answered
// later; the canvas changes once the server took the change, a refusal is a
// tip with its code.

#include "clientlib/widgets/basewidget.h"
#include "dm/videowallrecords.h"
#include "message/videowallmessages.h"
#include "videowall/screengridlayout.h"
#include "videowall/videowalldata.h"
#include "videowall/wallscreencells.h"
#include "videowall/wallgeometry.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <functional>
#include <vector>

class OpenWindowWidget;
class QMimeData;
class TelvarChannel;
class ZNLoaddingWidget;

class VideoWallScreenWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit VideoWallScreenWidget(QWidget *parent = nullptr);
    ~VideoWallScreenWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Takes the wall and lays its screens out for the canvas's size; a
    // screen number that had an outlet keeps it, and cells beyond the new
    // grid stay until clearScreenCells.
    void setTvwallInfo(TelvarTvwallInfo wall);
    TelvarTvwallInfo getTvwallInfo() const { return m_wall; }
    void clearScreenCells();
    // Asks the server which outlet feeds which screen; answered later, the
    // cells unchanged on a refusal (a tip with the code).
    void loadScreenOutlets();
    // Asks the server for the wall's windows and opens one child each, by
    // level (equal levels by id); a refusal shows none.
    void loadWindows();
    const QHash<int, WallScreenCell> &screenCells() const { return m_cells; }
    const ScreenGridLayout &grid() const { return m_grid; }
    WallGeometry geometry() const { return WallGeometry(m_rows, m_cols, size()); }
    // A request of the canvas or of one of its windows waits.
    bool isLoading() const;

    void setDropEnabled(bool enabled) { m_dropEnabled = enabled; }
    bool isDropEnabled() const { return m_dropEnabled; }

    // The windows, bottom first.
    const QList<OpenWindowWidget *> &windows() const { return m_windows; }
    OpenWindowWidget *findWindowByWinNo(int winNo) const;
    int maxWindowNo() const;
    int topWindowLevel() const;
    int bottomWindowLevel() const;
    bool isAllDecodeStopped() const;

    // The decoders a window covers, one entry per decoder device (the first
    // covered screen in row order wins), each with the window in wall
    // units. Screens without an outlet, or with one the client does not
    // know, count for none.
    std::vector<ST_MSGDecoderWindowInfo> collectDecoderWindows(const QRect &window) const;
    std::vector<ST_MSGDecoderWindowInfo> collectDecoderWindows(OpenWindowWidget *window) const;
    // A rectangle of the canvas in wall units (truncated toward zero).
    QRect wallUnits(const QRect &pixels) const { return geometry().wallUnits(pixels); }

    // A hidden, wired window for drawing one by hand: the highest number and
    // the top level as placeholders, so the next ones follow them.
    OpenWindowWidget *createWindow();
    // Drops a window the server did not open.
    void removeWindow(OpenWindowWidget *window);

    // What a drop of the device tree's nodes at pos does: a window over the
    // screen there, the first usable camera bound to it.
    void handleDrop(const QMimeData *mime, const QPoint &pos);

    // The loading cover over the canvas while a request waits.
    void beginWait();
    void endWait();

Q_SIGNALS:
    void sig_CurSelectSubWinChanged(int subWinId, VideoWallSubWindowData subWinData);
    void sig_OpenDecodeStatusWidget(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage decodeStatusInfo);

public Q_SLOTS:
    // The split bar's layout code for the top window.
    void slot_selectedLayoutMode(int mode);
    void slot_winWidgetClose();
    void slot_winWidgetRaise();
    void slot_winWidgetLower();
    // Screen number to outlet uid (empty: no outlet); numbers without a cell
    // are left alone, an empty map changes nothing.
    void slot_DecoderChannelBindInfoChanged(QHash<int, QString> bindInfo);
    void slot_closeAllWindow(VideoWallWindowData winData);
    void slot_stopAllDecode();
    void slot_startAllDecode();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    OpenWindowWidget *newWindow();
    // The screen grid's cover above every window (and the loading cover above it).
    void keepGridOnTop();
    // Hides every title bar but the hovered window's (none: all).
    void showTitleOf(OpenWindowWidget *hovered);
    void setOutlet(WallScreenCell &cell, const QString &uid);
    void wire(OpenWindowWidget *window, bool on);
    void dropWindow(OpenWindowWidget *window);
    // Marks the top window selected, or no longer selected.
    void setTopSelected(bool selected);
    void setAllPlayStatus(int status);
    // A window's new level, raise 1 or lower 0; moved places it once answered.
    void sendLevel(OpenWindowWidget *w, int level, int raise, const char *failKey,
                   std::function<void(OpenWindowWidget *)> moved);
    void openOnScreen(const WallScreenCell &cell, const TelvarChannel &outlet, const QString &sourceUid);
    // Binds a camera to sub-window 1 of a window just opened and selects it.
    void bindSource(OpenWindowWidget *window, VideoWallSubWindowData sub, const QString &uid);
    bool isBusy() const;

    int m_rows = 2;
    int m_cols = 2;
    ScreenGridLayout m_grid;
    QHash<int, WallScreenCell> m_cells;
    QList<OpenWindowWidget *> m_windows;
    bool m_dropEnabled = true;
    TelvarTvwallInfo m_wall;
    bool m_firstShow = true;
    int m_pending = 0;
    int m_waits = 0;
    // Opens, closes and level changes awaiting their answer.
    int m_ops = 0;
    ZNLoaddingWidget *m_loading = nullptr;
    QWidget *m_gridCover = nullptr;
};
