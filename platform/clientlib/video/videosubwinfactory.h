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
#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QSizeF>

#include <vector>

class QWidget;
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

    // Configuration windows (videosubwinfactoryconfig.cpp): count windows
    // that draw over their video, numbered from first, children of the
    // factory's parent widget. The drawing calls go to window 1 and take and
    // give shapes in the video's own coordinates.
    void createAllSubWin(int &layout, int count, int first);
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

Q_SIGNALS:
    // A drawn line was selected (its index).
    void selectLine(int index);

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

private:
    void onFrame(VideoSubWin *source);

    QMap<int, QPointer<VideoSubWin>> m_windows;
    QPointer<VideoSubWin> m_stream;    // the window playing the stream
    QPointer<VideoSubWin> m_target;    // the window waiting for the next picture
    bool m_relocating = false;        // the target waits for a relocated picture
    QPointer<VideoSubWin> m_opened;   // got the first picture of the last open
    unsigned long m_openedAt = 0;     // where that open started (seconds)
    int m_layout = 0;                 // of createAllSubWin
};
