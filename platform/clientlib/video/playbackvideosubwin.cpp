#include "clientlib/video/playbackvideosubwin.h"

#include "clientlib/video/videosubwinfactory.h"

#include <QtCore/QDateTime>

namespace {

QString timeText(unsigned long seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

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
    if (getChannelID() <= 0 || end <= begin)
        return;
    PlayCtrlParam p;
    p.nWndId = getWinID();
    p.nChannelId = getChannelID();
    p.nPlayType = PlayType_Record;
    p.nStreamId = 1;
    p.strStartTime = timeText(begin);
    p.strPlayTime = timeText(qBound(begin, time, end));
    p.strEndTime = timeText(end);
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
