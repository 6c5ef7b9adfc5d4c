#pragma once

// The wall page's canvas: the wall's screens as a grid, each marked when no
// decoder outlet feeds it, kept in step with the layout dialog's changes
// through DAXClientVideoWallManager's signals. It converts the page's
// pixels to the wall units the decoders are sent (1920 a screen each way)
// and tells which decoders a rectangle of the wall covers.
//
// The windows opened on the wall are not drawn yet: the canvas relays no
// window's selection, and the split bar's choice has no window to split.

#include "clientlib/widgets/basewidget.h"
#include "dm/videowallrecords.h"
#include "message/videowallmessages.h"
#include "videowall/screengridlayout.h"
#include "videowall/videowalldata.h"

#include <QtCore/QHash>

#include <vector>

struct WallScreenCell
{
    int screenNo = 0;
    int row = 0;
    int col = 0;
    QRect rect;
    // Drawn in the middle of the screen; nothing fills it yet.
    QString label;
    // The outlet channel feeding the screen; empty: none.
    QString outletUid;
};

class VideoWallScreenWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit VideoWallScreenWidget(QWidget *parent = nullptr);

    void initForm() override;

    // Takes the wall and lays its screens out for the canvas's size; a
    // screen number that had an outlet keeps it, and cells beyond the new
    // grid stay until clearScreenCells.
    void setTvwallInfo(TelvarTvwallInfo wall);
    TelvarTvwallInfo getTvwallInfo() const { return m_wall; }
    void clearScreenCells();
    // Asks the server which outlet feeds which screen; answered later, the
    // cells unchanged on a refusal (a tip with the code).
    void loadScreenOutlets();
    const QHash<int, WallScreenCell> &screenCells() const { return m_cells; }
    const ScreenGridLayout &grid() const { return m_grid; }
    bool isLoading() const { return m_pending > 0; }

    void setDropEnabled(bool enabled) { m_dropEnabled = enabled; }
    bool isDropEnabled() const { return m_dropEnabled; }

    // The decoders a rectangle of the canvas covers, one entry per decoder
    // device (the first covered screen in row order wins), each with the
    // rectangle in wall units. Screens without an outlet, or with one the
    // client does not know, count for none.
    std::vector<ST_MSGDecoderWindowInfo> collectDecoderWindows(const QRect &window) const;
    // A rectangle of the canvas in wall units (truncated toward zero).
    QRect wallUnits(const QRect &pixels) const;

Q_SIGNALS:
    void sig_CurSelectSubWinChanged(int subWinId, VideoWallSubWindowData subWinData);
    void sig_OpenDecodeStatusWidget(TelvarGetDecoderWindowDecodeStatusInfoResponseMessage decodeStatusInfo);

public Q_SLOTS:
    // The split bar's choice for the top window (none yet).
    void slot_selectedLayoutMode(int mode);
    // Screen number to outlet uid (empty: no outlet); numbers without a cell
    // are left alone, an empty map changes nothing.
    void slot_DecoderChannelBindInfoChanged(QHash<int, QString> bindInfo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int m_rows = 2;
    int m_cols = 2;
    ScreenGridLayout m_grid;
    QHash<int, WallScreenCell> m_cells;
    bool m_dropEnabled = true;
    TelvarTvwallInfo m_wall;
    int m_pending = 0;
};
