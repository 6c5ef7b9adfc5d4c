// The factory's configuration windows: one overlay window per rectangle,
// played, stretched and drawn on through the factory (ConfigVideoWin).

#include "clientlib/video/formplayer.h"
#include "clientlib/video/gismaplivevideosubwin.h"
#include "clientlib/video/overlaysubwin.h"
#include "clientlib/video/videosubwinfactory.h"

#include <QtWidgets/QWidget>

// An unknown id, a deleted window and a registered window of another class all come back as null,
// so the callers below test the result and otherwise do nothing.
OverlaySubWin *VideoSubWinFactory::overlayWindow(int id) const
{
    return qobject_cast<OverlaySubWin *>(m_windows.value(id));
}

void VideoSubWinFactory::createAllSubWin(int &layout, int count, int number)
{
    // The windows need a widget to stand in: with any other parent, or none, nothing is made.
    auto *host = qobject_cast<QWidget *>(parent());
    if (!host)
        return;
    m_layout = layout;
    // For this kind number is the last window's number and count the windows inside one player,
    // unlike the loop below, where number is the first id.
    if (layout == GisMapLiveVideoSubWin::kKind) {
        makeSplitWindows(layout, count, number);
        return;
    }
    // Ids run from number to number + count - 1, and existing windows are kept: after (count 4,
    // number 1) a call with count 6 makes just 5 and 6. A smaller count removes nothing.
    for (int id = number; id < number + count; ++id) {
        if (overlayWindow(id))
            continue;
        auto *window = new OverlaySubWin(host);
        window->setObjectName(QStringLiteral("OverlaySubWin%1").arg(id));
        window->setWinID(id);
        // Signal to signal: the line's index is passed on without the number of the window it was
        // drawn in.
        connect(window, &OverlaySubWin::selectLine, this, &VideoSubWinFactory::selectLine);
        addWindowWidget(id, window);
        window->show();
    }
}

void VideoSubWinFactory::setSubWinPosition(QMap<int, QRect> rects)
{
    // A rectangle without an overlay window is skipped, and an overlay window without a rectangle
    // keeps its place.
    for (auto it = rects.cbegin(); it != rects.cend(); ++it) {
        if (OverlaySubWin *w = overlayWindow(it.key()))
            w->setGeometry(it.value());
    }
    if (m_splitWins.isEmpty())
        return;
    // A map split's windows: those in the cells show there, the others stop
    // what they play and stay hidden.
    m_splitCells.clear();
    for (auto it = m_splitWins.cbegin(); it != m_splitWins.cend(); ++it) {
        FormPlayer *player = it.value();
        if (!player)
            continue;
        // Players are numbered from 2, so the map's cell 1 in rects matches none of them and stays
        // out of m_splitCells.
        if (rects.contains(it.key())) {
            m_splitCells.insert(it.key(), rects.value(it.key()));
            player->setGeometry(rects.value(it.key()));
            player->show();
        } else {
            // A player whose window 1 has no channel is not asked to stop.
            if (getChannelId(it.key()) != 0)
                player->stopAllPlayerVideo(PlayerType_Live);
            player->hide();
        }
    }
    // The selection has to name a placed window: going from six cells to four with window 5
    // selected moves it to 2. With the map alone there is nothing to move to and the old number
    // stays. winSelected is not emitted for this.
    if (!m_splitCells.contains(m_selected) && !m_splitCells.isEmpty())
        m_selected = m_splitCells.firstKey();
}

void VideoSubWinFactory::resizeWindow(QMap<int, QRect> &rects)
{
    setSubWinPosition(rects);
}

void VideoSubWinFactory::moveTransparentRect()
{
    // The overlay is painted with the frame; a repaint puts it over the video again.
    for (const QPointer<VideoSubWin> &w : qAsConst(m_windows)) {
        if (w)
            w->update();
    }
}

void VideoSubWinFactory::createDetectionTransparent(int kind)
{
    // Like the other drawing calls, this is dropped while window 1 does not exist, so
    // createAllSubWin has to come first; nothing is remembered for later.
    if (OverlaySubWin *w = overlayWindow(1))
        w->setOverlayKind(kind);
}

void VideoSubWinFactory::setDrawType(DrawType type)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setDrawType(type);
}

void VideoSubWinFactory::setDirect(int line, Direct direction)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setDirect(line, direction);
}

void VideoSubWinFactory::setMaxAreasNum(unsigned count)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setMaxAreasNum(count);
}

void VideoSubWinFactory::setCoordinateExtent(const QSizeF &extent)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setCoordinateExtent(extent);
}

void VideoSubWinFactory::setMaxPointsNum(unsigned count)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setMaxPointsNum(count);
}

void VideoSubWinFactory::clearDraw(bool all)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->clearDraw(all);
}

void VideoSubWinFactory::setTargetArea(std::vector<MultiTripWireRegion> &pairs)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setTargetArea(pairs);
}

void VideoSubWinFactory::setTargetArea(std::vector<TripWireRegion> &lines)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setTargetArea(lines);
}

void VideoSubWinFactory::setTargetArea(std::vector<QPolygonF> &areas)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setTargetArea(areas);
}

void VideoSubWinFactory::getTargetArea(std::vector<MultiTripWireRegion> &pairs)
{
    // Without window 1 the caller's vector stays as it was passed in; the other getters do the
    // same.
    if (OverlaySubWin *w = overlayWindow(1))
        w->getTargetArea(pairs);
}

void VideoSubWinFactory::getTargetArea(std::vector<TripWireRegion> &lines)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->getTargetArea(lines);
}

void VideoSubWinFactory::getTargetArea(std::vector<QPolygonF> &areas)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->getTargetArea(areas);
}

void VideoSubWinFactory::setCellNoList(std::vector<int> cells)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->setCellNoList(cells);
}

void VideoSubWinFactory::getCellNoList(std::vector<int> &cells)
{
    if (OverlaySubWin *w = overlayWindow(1))
        w->getCellNoList(cells);
}

void VideoSubWinFactory::slot_changeStream(const PlayCtrlParam &param)
{
    // Window 0 of a request means the factory's only (first) window.
    const int id = param.nWndId > 0 ? param.nWndId : 1;
    OverlaySubWin *w = overlayWindow(id);
    if (!w)
        return;
    // A copy, because the request is const and a window number of 0 has to be replaced by the
    // resolved id.
    PlayCtrlParam play = param;
    play.nWndId = id;
    w->setChannelID(param.nChannelId);
    // The factory's stream: slot_stopVideo and the destructor close it.
    m_stream = w;
    // The result is not needed here: a channel that cannot be found shows in the window's status
    // and its happenError signal.
    w->startStream(play);
}

void VideoSubWinFactory::slot_videoStretch(const int &window, const int &mode)
{
    // The number is taken as given; 0 does not stand for window 1 here.
    if (OverlaySubWin *w = overlayWindow(window)) {
        w->setProperty("stretchMode", mode);
        w->update();
    }
}
