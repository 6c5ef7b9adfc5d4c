/*
 * Turns a request to play a recording into a PlayCtrlParam and emits it through play(), with the
 * grid and reconnect flags set beforehand carried as bits. Finished grid relocates arrive as
 * events and go to a virtual hook.
 */
#include "clientlib/video/playbackvideosubwin.h"

#include "clientlib/video/private/playtime_p.h"

#include "clientlib/video/videosubwinfactory.h"

#include <QtCore/QDateTime>

PlayBackVideoSubWin::PlayBackVideoSubWin(QWidget *parent) : VideoSubWin(parent) {}

PlayBackVideoSubWin::~PlayBackVideoSubWin() = default;

void PlayBackVideoSubWin::setGridFlag(bool grid)
{
    m_grid = grid;
}

bool PlayBackVideoSubWin::getGridFlag() const
{
    return m_grid;
}

void PlayBackVideoSubWin::setReconnectFlag(bool reconnect)
{
    m_reconnect = reconnect;
}

bool PlayBackVideoSubWin::getReconnectFlag() const
{
    return m_reconnect;
}

void PlayBackVideoSubWin::slot_play(const unsigned long &time, const unsigned long &begin, const unsigned long &end,
                                    const bool &writeLog)
{
    // An empty or reversed range is refused, which also gives qBound below a valid range.
    if (getChannelID() <= 0 || end <= begin)
        return;
    PlayCtrlParam p;
    p.nWndId = getWinID();
    p.nChannelId = getChannelID();
    p.nPlayType = PlayType_Record;
    p.nStreamId = 1;
    p.strStartTime = playtime::text(begin);
    // A time outside the range moves to its nearer end: 250 in [100, 200] plays from 200.
    p.strPlayTime = playtime::text(qBound(begin, time, end));
    p.strEndTime = playtime::text(end);
    // writeLog is inverted, as the bit means no log. The reconnect flag stays set until
    // setReconnectFlag clears it.
    p.nFlags = (m_grid ? PlayCtrlParam::FlagGrid : 0) | (writeLog ? 0 : PlayCtrlParam::FlagNoLog)
            | (m_reconnect ? PlayCtrlParam::FlagReconnect : 0);
    emit play(p);
}

void PlayBackVideoSubWin::slot_stop()
{
    emit stop(currentParam());
}

void PlayBackVideoSubWin::managerGridLocateSuccess(QEvent *event)
{
    Q_UNUSED(event)
}

bool PlayBackVideoSubWin::event(QEvent *event)
{
    if (event->type() == GridLocateSuccessEvent::eventType()) {
        managerGridLocateSuccess(event);
        return true;
    }
    return VideoSubWin::event(event);
}
