#pragma once

// Plays windows that live in a host's own layout (the thumbnail grid): the
// windows are registered by id, their play()/stop() signals come here, and a
// drag relocates the one open stream into another window, which then gets a
// GridLocateSuccessEvent.

#include "clientlib/video/playctrlparam.h"
#include "clientlib/video/videooverlaytypes.h"

#include <QtCore/QEvent>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSizeF>
#include <QtCore/QVector>

#include <vector>

class QWidget;
class FormPlayer;
class OverlaySubWin;
class VideoSubWin;

// Posted to a window after slot_dragTime relocated the stream into it.
class GridLocateSuccessEvent : public QEvent
{
public:
    static QEvent::Type eventType();
    explicit GridLocateSuccessEvent(bool success);
    bool getSuccessFlag() const { return m_success; }

private:
    bool m_success;
};

class VideoSubWinFactory : public QObject
{
    Q_OBJECT
public:
    explicit VideoSubWinFactory(QWidget *parent = nullptr);
    ~VideoSubWinFactory() override;

    void addWindowWidget(const int &id, VideoSubWin *window);
    VideoSubWin *windowWidget(int id) const;
    // The window whose stream is open (the others show still pictures).
    VideoSubWin *streamWindow() const;

    // The windows of a kind, children of the factory's parent widget:
    // - 16, configuration windows (videosubwinfactoryconfig.cpp): count
    //   windows that draw over their video, numbered from number. The
    //   drawing calls go to window 1 and take and give shapes in the
    //   video's own coordinates.
    // - 7 (GisMapLiveVideoSubWin::kKind), the live windows beside a map
    //   (videosubwinfactorysplit.cpp): a player of count windows in each
    //   cell of the split from 2 to number (at most kSplitWindows), whose
    //   windows the mouse steers, each with a PTZ button in its top right
    //   corner while its camera turns and the user may steer it.
    void createAllSubWin(int &layout, int count, int number);
    OverlaySubWin *overlayWindow(int id) const;
    void setSubWinPosition(QMap<int, QRect> rects);
    void resizeWindow(QMap<int, QRect> &rects);
    // Puts the drawing over the video again (after a move or resize).
    void moveTransparentRect();
    // 0 the 22 x 18 motion grid, 1 shapes.
    void createDetectionTransparent(int kind);
    void setDrawType(DrawType type);
    void setDirect(int line, Direct direction);
    void setMaxAreasNum(unsigned count);
    void setMaxPointsNum(unsigned count);
    void setCoordinateExtent(const QSizeF &extent);
    void clearDraw(bool all);
    void setTargetArea(std::vector<MultiTripWireRegion> &pairs);
    void setTargetArea(std::vector<TripWireRegion> &lines);
    void setTargetArea(std::vector<QPolygonF> &areas);
    void getTargetArea(std::vector<MultiTripWireRegion> &pairs);
    void getTargetArea(std::vector<TripWireRegion> &lines);
    void getTargetArea(std::vector<QPolygonF> &areas);
    void setCellNoList(std::vector<int> cells);
    void getCellNoList(std::vector<int> &cells);

    // The video windows beside a map (videosubwinfactorysplit.cpp). A split
    // mode cuts the host into cells numbered from 1, the map's cell: 0 the
    // map alone (no cells); 9 the map on the left two thirds and windows 2
    // to 4 in a column at its right; 3 the map over two rows and columns,
    // windows 2 and 3 down the right, 4 to 6 along the bottom. Windows 2 to
    // 6 are one-window live players, children of the factory's parent.
    enum MapSplitMode
    {
        SplitMapOnly = 0,
        SplitFour = 9,
        SplitSix = 3,
    };
    static constexpr int kSplitWindows = 6;
    // The live stream a click on the map plays.
    static constexpr int kLiveStream = 2;
    static void splitForm(int mode, const QRect &rect, QMap<int, QRect> &cells);
    // Makes the split's windows (once) for the page's function id: plain
    // one-window live players.
    void createSplitSubWin(int functionId);
    // The page whose windows createAllSubWin makes.
    void setFunctionId(int functionId) { m_functionId = functionId; }
    void hideAllSubWin();
    // The window's channel, 0 for none or no such window.
    int getChannelId(int window) const;
    FormPlayer *getVideoSubWin(int window) const;
    int getSelectWinID() const { return m_selected; }
    // The window's rectangle in the host; false when it is not in the split.
    bool getSubWinRealPosition(int window, QRect &rect) const;
    // The split's windows now placed (the map's cell not among them).
    QList<int> splitWindows() const { return m_splitCells.keys(); }
    // (channel, window) of every window playing, in window order.
    QVector<QPair<int, int>> getCurrLayoutList() const;
    // Stops the windows' videos and lets their players go.
    void releaseResource();

Q_SIGNALS:
    // A drawn line was selected (its index).
    void selectLine(int index);
    // A window beside the map was selected: its channel's uid (empty for
    // none), after getSelectWinID names it.
    void winSelected(const QString &channelUid);
    // A window's video was closed (the window's number), or every video.
    void close(const int &window);
    void closeAll();
    // A window could not play: the reason, for the page to show.
    void sendWarning(const QString &text);

public Q_SLOTS:
    // Plays a request in its window (0: window 1).
    void slot_changeStream(const PlayCtrlParam &param);
    void slot_videoStretch(const int &window, const int &mode);
    void slot_playChannelId(const PlayCtrlParam &param);
    void slot_playerRefresh(bool refresh, int channelId);
    void slot_stopVideo(const PlayCtrlParam &param);
    // Relocate the open stream to time and show it in window id; cell start
    // and end bound the relocation (seconds).
    void slot_dragTime(const int &id, const unsigned long &time, const unsigned long &cellStart,
                       const unsigned long &cellEnd);
    // The split's windows: each channel into the selected window when it is
    // free, else the first free one, else the selected one.
    void slot_devPlay(const int &streamType, const QVector<int> &channelIds);
    // Into the selected window, whatever it shows.
    void slot_doubleClickedPlay(const int &streamType, const int &channelId);
    // Closes every window showing one of the channels.
    void slot_stopPlay(const QVector<int> &channelIds);
    // A saved set of (channel, window): each into its window of the split.
    void slot_sendSelectedLayout(const QVector<QPair<int, int>> &layout);

private:
    void onFrame(VideoSubWin *source);

    QMap<int, QPointer<VideoSubWin>> m_windows;
    QPointer<VideoSubWin> m_stream;    // the window playing the stream
    QPointer<VideoSubWin> m_target;    // the window waiting for the next picture
    bool m_relocating = false;        // the target waits for a relocated picture
    QPointer<VideoSubWin> m_opened;   // got the first picture of the last open
    unsigned long m_openedAt = 0;     // where that open started (seconds)
    int m_layout = 0;                 // of createAllSubWin
    // The map split's players by window number, the cells they stand in
    // now and the selected one.
    QMap<int, QPointer<FormPlayer>> m_splitWins;
    QMap<int, QRect> m_splitCells;
    int m_selected = 2;

    void playInSplitWin(int window, int streamType, int channelId);
    // The split's players (once): kind and count of their windows, the
    // last window number.
    void makeSplitWindows(int kind, int count, int last);
    int m_functionId = 0;
};
