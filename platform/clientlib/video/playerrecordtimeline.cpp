#include "clientlib/video/playerrecordtimeline.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/private/formplayer_p.h"
#include "clientlib/video/private/playtime_p.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

PlayerRecordTimeline::PlayerRecordTimeline(FormPlayer *player) : QObject(player), m_player(player)
{
    connect(player, &FormPlayer::addUsedChannel, this, &PlayerRecordTimeline::addChannels);
    connect(player, &FormPlayer::deleteChannel, this, &PlayerRecordTimeline::removeChannels);
    connect(player, &FormPlayer::addRecordData, this, &PlayerRecordTimeline::playRecords);
    connect(player, &FormPlayer::updateCurTime, this, &PlayerRecordTimeline::moveTime);
    connect(player, &FormPlayer::queryError, this, &PlayerRecordTimeline::showQueryError);
}

void PlayerRecordTimeline::addChannels(const QVector<int> &ids)
{
    FormPlayer::Private &d = *m_player->d;
    for (int id : ids) {
        if (d.windowOfChannel(id))
            continue;
        int free = 0;
        for (int w = 1; w <= m_player->getWndCount() && !free; ++w) {
            VideoSubWin *window = m_player->getPlayVideoSubWin(w);
            if (!d.assigned.contains(w) && !(window && window->isPlaying()))
                free = w;
        }
        if (!free)
            break;
        d.assigned.insert(free, id);
        if (VideoSubWin *w = m_player->getPlayVideoSubWin(free)) {
            w->setChannelID(id);
            w->showNoVideoWidget(QString());
        }
    }
}

void PlayerRecordTimeline::removeChannels(const QVector<int> &ids)
{
    FormPlayer::Private &d = *m_player->d;
    for (int id : ids) {
        while (const int wnd = d.windowOfChannel(id)) {
            d.assigned.remove(wnd);
            m_player->stopWnd(wnd, false);
        }
    }
}

void PlayerRecordTimeline::playRecords(unsigned long time, const QVector<RecordList> &records)
{
    if (records.isEmpty())
        return;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(records.first().strFileName);
    if (!channel)
        return;
    const int wnd = m_player->d->windowOfChannel(channel->get_id());
    if (!wnd)
        return;
    unsigned long first = ~0ul, last = 0;
    for (const RecordList &r : records) {
        first = qMin(first, playtime::parse(r.strBeginTime));
        last = qMax(last, playtime::parse(r.strEndTime));
    }
    if (!first || last <= first)
        return;
    VideoSubWin *w = m_player->getPlayVideoSubWin(wnd);
    const unsigned long at = qBound(first, time, last);
    PlayCtrlParam p;
    p.nWndId = wnd;
    p.nChannelId = channel->get_id();
    p.nPlayType = PlayType_Record;
    p.nStreamId = 1;
    p.strStartTime = playtime::text(first);
    p.strPlayTime = playtime::text(at);
    p.strEndTime = playtime::text(last);
    if (w && w->isPlaying() && w->currentParam().isRecord() && w->getChannelID() == p.nChannelId)
        w->relocate(at, first, last);
    else
        m_player->playInWnd(wnd, p);
}

void PlayerRecordTimeline::moveTime(bool byOperator, int time)
{
    if (!byOperator)
        return;
    for (VideoSubWin *w : m_player->d->targets(true)) {
        if (w->currentParam().isRecord() && w->getPlayStatus() != VideoSubWin::StatusStopped)
            w->relocate(static_cast<unsigned long>(time), 0, 0);
    }
}

void PlayerRecordTimeline::showQueryError(const QString &text, const QString &uid)
{
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (const int wnd = channel ? m_player->d->windowOfChannel(channel->get_id()) : 0)
        m_player->getPlayVideoSubWin(wnd)->showNoVideoWidget(text);
}
