// The live player: the live-view page's requests on top of FormPlayer.

#include "clientlib/video/formvideoplayer.h"

#include "clientlib/ailive/pictureflow.h"
#include "clientlib/video/videosubwin.h"

#include "clientlib/core/daxclient.h"
#include "dm/devicerecords.h"

#include <QtCore/QTimer>

class FormVideoPlayer::Private
{
public:
    bool notify = false;
    QTimer *notifyTimer = nullptr;
    PictureFlow *flow = nullptr;
    bool saveHidden = false;
    bool screenDisabled = false;
    bool mouseDisabled = false;

    void placeFlow(FormVideoPlayer *player)
    {
        if (!flow)
            return;
        const bool show = player->getFullScrFlag() && flow->slideCount() > 0;
        if (show) {
            flow->setGeometry(player->rect());
            flow->raise();
        }
        flow->setVisible(show);
    }
};

FormVideoPlayer::FormVideoPlayer(QWidget *parent) : FormPlayer(parent), d(new Private)
{
    setObjectName(QStringLiteral("FormVideoPlayer"));
    setFunctionId(1);
    m_nSubWinKind = 1;
    connect(this, &FormVideoPlayer::startPlay, this, [this](const QVector<int> &ids, const bool &) { onStartPlay(ids); });
    connect(this, &FormVideoPlayer::stopPlay, this, [this](const QVector<int> &ids) { onStopPlay(ids); });
    connect(this, &FormVideoPlayer::doubleClickedPlay, this,
            [this](const int &id, const bool &) { onDoubleClickedPlay(id); });
    connect(this, &FormVideoPlayer::changeStream, this,
            [this](const int &stream, const int &id, const bool &) { onChangeStream(stream, id); });
    connect(this, &FormVideoPlayer::sendSelectedLayout, this, &FormPlayer::slot_sendSelectedLayout);
    connect(this, &FormVideoPlayer::stopAllPlayer, this, [this] {
        emit stopAllPlayerVideo(PlayerType_Live);
        emit closeAll();
    });
    d->notifyTimer = new QTimer(this);
    d->notifyTimer->setSingleShot(true);
    connect(d->notifyTimer, &QTimer::timeout, this, [this] { endUserNotify(); });
    connect(this, &FormPlayer::hideWnd, this, [this] {
        d->placeFlow(this);
        emit fullScreenChanged(true);
    });
    connect(this, &FormPlayer::showWnd, this, [this] {
        d->placeFlow(this);
        emit fullScreenChanged(false);
    });
}

PictureFlow *FormVideoPlayer::createPictureFlow()
{
    if (!d->flow) {
        d->flow = new PictureFlow(this);
        d->flow->hide();
        connect(d->flow, &PictureFlow::slidesChanged, this, [this] { d->placeFlow(this); });
    }
    return d->flow;
}

void FormVideoPlayer::hideSaveButton()
{
    d->saveHidden = true;
}

bool FormVideoPlayer::isSaveButtonHidden() const
{
    return d->saveHidden;
}

void FormVideoPlayer::disableScreenSignalSlots(bool disable)
{
    d->screenDisabled = disable;
}

void FormVideoPlayer::disableSendMousePos(bool disable)
{
    d->mouseDisabled = disable;
}

bool FormVideoPlayer::screenSignalSlotsDisabled() const
{
    return d->screenDisabled;
}

bool FormVideoPlayer::sendMousePosDisabled() const
{
    return d->mouseDisabled;
}

FormVideoPlayer::~FormVideoPlayer() = default;

void FormVideoPlayer::playLastLayoutList(int mode, const QVector<QPair<int, int>> &list)
{
    setCurLayoutMode(mode);
    emit stopAllPlayerVideo(PlayerType_Live);
    for (const QPair<int, int> &entry : list) {
        if (entry.first > 0 && entry.second >= 1 && entry.second <= getWndCount())
            emit playWndVideo(entry.second, entry.first, PlayType_Live, QString(), QString(), QString(), 1);
    }
}

void FormVideoPlayer::playUserNotifyLayoutList(int mode, const QVector<QPair<int, int>> &list, bool flag, int value)
{
    Q_UNUSED(flag)
    d->notify = true;
    playLastLayoutList(mode, list);
    if (value > 0)
        d->notifyTimer->start(value * 1000);
    else
        d->notifyTimer->stop();
}

bool FormVideoPlayer::isUserNotifyActive() const
{
    return d->notify;
}

void FormVideoPlayer::releaseResource()
{
    d->notifyTimer->stop();
    d->notify = false;
    FormPlayer::releaseResource();
}

void FormVideoPlayer::onStartPlay(const QVector<int> &channelIds)
{
    QVector<int> toPlay;
    for (int id : channelIds) {
        if (id > 0 && !toPlay.contains(id))
            toPlay.append(id);
    }
    if (toPlay.isEmpty())
        return;
    // Grow the layout so that every channel gets a window.
    int busy = 0;
    for (int w = 1; w <= getWndCount(); ++w) {
        VideoSubWin *win = getPlayVideoSubWin(w);
        if (win && win->isPlaying())
            ++busy;
    }
    const int needed = busy + toPlay.size();
    if (needed > getWndCount() && needed <= getMaxWndCount()) {
        const int mode = modeForWindowCount(needed);
        if (windowCountOfMode(mode) > getWndCount())
            setCurLayoutMode(mode);
    }
    for (int id : toPlay)
        emit playWndVideo(0, id, PlayType_Live, QString(), QString(), QString(), 1);
    askTemperatureCurve(toPlay);
}

void FormVideoPlayer::onStopPlay(const QVector<int> &channelIds)
{
    for (int id : channelIds) {
        PlayCtrlParam p;
        p.nWndId = 0;
        p.nChannelId = id;
        emit stop(p);
    }
}

void FormVideoPlayer::onDoubleClickedPlay(int channelId)
{
    if (channelId <= 0)
        return;
    emit playWndVideo(pickWindowForPlay(), channelId, PlayType_Live, QString(), QString(), QString(), 1);
    askTemperatureCurve({channelId});
}

void FormVideoPlayer::askTemperatureCurve(const QVector<int> &channelIds)
{
    // A thermal channel opened in the live view shows its temperature curve.
    for (int id : channelIds) {
        const TelvarChannel *channel = DaxClient::instance()->getChannelById(id);
        if (channel && channel->get_channel_type_id() == 13) {
            emit openTemperatureCurve(id);
            return;
        }
    }
}

void FormVideoPlayer::onChangeStream(int streamId, int channelId)
{
    for (int w = 1; w <= getWndCount(); ++w) {
        VideoSubWin *win = getPlayVideoSubWin(w);
        if (win && win->isPlaying() && win->getChannelID() == channelId && win->getStreamID() != streamId)
            emit playWndVideo(w, channelId, PlayType_Live, QString(), QString(), QString(), streamId);
    }
}

void FormVideoPlayer::endUserNotify()
{
    if (!d->notify)
        return;
    d->notify = false;
    emit sendUserNotifyEnd();
}
