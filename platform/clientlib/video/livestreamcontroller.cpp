/*
 * Passes the device tree's play, stop and stream requests to whichever live view is set: a player,
 * or else the split windows. The player is driven by emitting its own request signals, which its
 * handlers act on, while the split windows are called through their slots. If both are set, the
 * player takes the requests. Selections travel the other way, from the view through chose to the
 * tree and to listeners.
 */
#include "clientlib/video/livestreamcontroller.h"

#include "clientlib/device/devicewidget.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/video/videosubwinfactory.h"

static_assert(LiveStreamController::kLiveStream == VideoSubWinFactory::kLiveStream,
              "the tree's play opens the split windows' live stream");

LiveStreamController::LiveStreamController(QObject *parent) : QObject(parent) {}

LiveStreamController::~LiveStreamController() = default;

FormVideoPlayer *LiveStreamController::player() const { return m_player; }
VideoSubWinFactory *LiveStreamController::splitWindows() const { return m_split; }
DeviceWidget *LiveStreamController::tree() const { return m_tree; }

void LiveStreamController::setPlayer(FormVideoPlayer *player)
{
    m_player = player;
    connect(player, &FormPlayer::winSelected, this, &LiveStreamController::chose);
    connect(player, &FormVideoPlayer::fullScreenChanged, this, &LiveStreamController::fullScreenChanged);
}

void LiveStreamController::setSplitWindows(VideoSubWinFactory *windows)
{
    m_split = windows;
    connect(windows, &VideoSubWinFactory::winSelected, this, &LiveStreamController::chose);
    connect(windows, &VideoSubWinFactory::close, this, &LiveStreamController::windowClosed);
    connect(windows, &VideoSubWinFactory::closeAll, this, &LiveStreamController::allClosed);
    connect(windows, &VideoSubWinFactory::sendWarning, this, &LiveStreamController::warning);
}

// Each call adds connections, so a tree should be attached once; a second time would run each of
// its requests twice. A null tree is ignored and leaves the former one in place.
void LiveStreamController::attachTree(DeviceWidget *tree)
{
    if (!tree)
        return;
    m_tree = tree;
    connect(tree, &DeviceWidget::startPlay, this, &LiveStreamController::open);
    connect(tree, &DeviceWidget::stopPlay, this, &LiveStreamController::stop);
    connect(tree, &DeviceWidget::doubleClickedPlay, this, &LiveStreamController::replace);
    connect(tree, &DeviceWidget::changeStream, this, &LiveStreamController::changeStream);
}

bool LiveStreamController::isFullScreen() const
{
    return m_player && m_player->getFullScrFlag();
}

void LiveStreamController::open(const QVector<int> &channelIds)
{
    if (m_player)
        emit m_player->startPlay(channelIds, false);
    else if (m_split && !channelIds.isEmpty())
        m_split->slot_devPlay(kLiveStream, channelIds);
}

void LiveStreamController::replace(int channelId)
{
    if (m_player) {
        emit m_player->doubleClickedPlay(channelId, false);
    } else if (m_split) {
        // While the split windows are not shown, the request is handed on as a signal, so that the
        // listener decides what happens with the channel.
        if (m_windowsShown)
            m_split->slot_doubleClickedPlay(kLiveStream, channelId);
        else
            emit replaceWithoutWindow(channelId);
    }
}

void LiveStreamController::stop(const QVector<int> &channelIds)
{
    if (m_player)
        emit m_player->stopPlay(channelIds);
    else if (m_split)
        m_split->slot_stopPlay(channelIds);
}

void LiveStreamController::stopAll()
{
    if (m_player) {
        emit m_player->stopAllPlayer();
    } else if (m_split) {
        // The split windows are stopped by channel, so the channel ids are first collected from
        // the layout's (channel, window) pairs.
        QVector<int> playing;
        for (const auto &[channelId, window] : m_split->getCurrLayoutList())
            playing.append(channelId);
        m_split->slot_stopPlay(playing);
    }
}

void LiveStreamController::changeStream(int streamId, int channelId)
{
    if (m_player)
        emit m_player->changeStream(streamId, channelId, false);
    else if (m_split)
        m_split->slot_devPlay(streamId, {channelId});
}

void LiveStreamController::setFullScreen(bool full)
{
    // Applies to the player; with split windows alone the call has no effect, and isFullScreen()
    // stays false.
    if (m_player)
        m_player->slot_setFullScreen(full);
}

void LiveStreamController::release()
{
    // Unlike the requests above, this reaches both views when both are set, as each holds
    // resources of its own.
    if (m_player)
        m_player->releaseResource();
    if (m_split)
        m_split->releaseResource();
}

void LiveStreamController::chose(const QString &channelUid)
{
    // Stored before the tree and the listeners are told, so code reacting to channelChosen already
    // finds the new choice.
    m_chosen = channelUid;
    if (m_tree)
        m_tree->slot_winSelected(channelUid);
    emit channelChosen(channelUid);
}
