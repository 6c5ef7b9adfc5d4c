/*
 * Steers the camera of the player's selected window from the signals of the player. Choosing a
 * channel stops any movement, fills m_control for the new camera and asks for its PTZ ability; the
 * answer decides whether steering is enabled. Movements and zooms then go through start, which
 * records the action in m_moving so that direction 0 can send the matching stop.
 */
#include "clientlib/video/playerptzcontrol.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/video/formplayer.h"
#include "clientlib/video/videosubwin.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"
#include "message/linkagemessages.h"

#include <QtCore/QDebug>

namespace {

// The panel's directions 1 to 8 as PTZ start actions.
constexpr int kDirections[] = {PtzUp, PtzDown, PtzLeft, PtzRight, PtzUpLeft, PtzUpRight, PtzDownLeft, PtzDownRight};
constexpr int kMaxRank = 10;

} // namespace

// The player is also the parent and deletes this object with itself.
PlayerPtzControl::PlayerPtzControl(FormPlayer *player) : QObject(player), m_player(player)
{
    connect(player, &FormPlayer::winSelected, this, &PlayerPtzControl::selectChannel);
    connect(player, &FormPlayer::controlDirection, this, &PlayerPtzControl::direction);
    connect(player, &FormPlayer::amplifier, this, &PlayerPtzControl::zoomIn);
    connect(player, &FormPlayer::shrink, this, &PlayerPtzControl::zoomOut);
    connect(player, &FormPlayer::setPTZSpeedRank, this, &PlayerPtzControl::speedRank);
}

// Scales the rank to the camera's range, rounding up so that a low rank never gives 0: rank 5 of a
// maximum of 64 gives 329 / 10 = 32, and rank 1 of a maximum of 5 gives 1.
int PlayerPtzControl::speed() const
{
    return qBound(1, (m_rank * m_speedMax + kMaxRank - 1) / kMaxRank, m_speedMax);
}

void PlayerPtzControl::setEnabled(bool enabled)
{
    m_enabled = enabled;
    Q_EMIT m_player->setPZTEnabled(enabled);
    Q_EMIT m_player->sendPtzEnableStatus(m_player->getSelectedWndId(), enabled);
}

void PlayerPtzControl::selectChannel(const QString &channelUid)
{
    if (channelUid == m_channelUid)
        return;
    // A movement of the camera left behind stops.
    if (m_moving >= 0)
        direction(0);
    m_channelUid = channelUid;
    ClientRequest::cancel(m_abilityTicket);
    m_abilityTicket = 0;
    const TelvarChannel *channel = channelUid.isEmpty() ? nullptr : SessionDevices::getChannelByUid(channelUid);
    const VideoSubWin *window = m_player->getPlayVideoSubWin(m_player->getSelectedWndId());
    // Recorded video is not steered.
    if (!channel || (window && window->currentParam().isRecord())) {
        m_channelId = 0;
        setEnabled(false);
        return;
    }
    m_channelId = channel->get_id();
    m_control.setChannelUId(channel->get_channel_uid());
    m_control.setDmid(channel->get_device_id());
    m_control.setChannelId(channel->get_id());
    // Steering stays off until the ability answer allows it, and also when the request fails.
    setEnabled(false);
    TelvarPTZAbilityRequestMessage request;
    DAXClientDeviceParamManager::fillPTZAbilityRequest(m_control, request);
    m_abilityTicket = ClientRequest::send<TelvarPTZAbilityResponseMessage>(
            request, this,
            [this](TelvarPTZAbilityResponseMessage &answer) {
                m_abilityTicket = 0;
                const TelvarPTZAbility &a = answer.get_ability();
                // An unset or non-positive maximum is not taken over, which keeps the upper bound
                // in speed() at 1 or more.
                if (a.get_speed_max() > 0 && a.get_speed_max() != telvar::kUnsetInt)
                    m_speedMax = a.get_speed_max();
                // The camera must be able to turn and the user must hold the PTZ privilege for
                // this channel.
                setEnabled(a.get_direction_control() == 1
                           && ChannelPrivileges::hasChannelPrivilege(m_channelId, kTelvarPtzChannelPrivilege));
            },
            [this](const ClientRequestError &error) {
                m_abilityTicket = 0;
                qDebug() << "PlayerPtzControl: no PTZ ability, code" << error.code();
            });
}

void PlayerPtzControl::send()
{
    // Command answers are not reported: the camera's own picture shows the
    // result.
    TelvarPTZCtrlRequestMessage request;
    DAXClientDeviceParamManager::fillPTZCtrlRequest(m_control, request);
    ClientRequest::sendRaw(request, this, [](int, TelvarResponseMessage *) {});
}

// Does nothing while steering is disabled. A start during another movement replaces it in
// m_moving, so a later stop belongs to the newer action.
void PlayerPtzControl::start(int action)
{
    if (!m_enabled)
        return;
    m_moving = action;
    m_control.setAction(action);
    m_control.setSpeed(speed());
    send();
}

// Codes 1 to 8 index the table from 0, so 3 starts PtzLeft. Code 0 stops what is under way, a zoom
// included, and sends nothing when nothing moves; other codes are ignored.
void PlayerPtzControl::direction(const int &direction)
{
    if (direction >= 1 && direction <= int(std::size(kDirections))) {
        start(kDirections[direction - 1]);
        return;
    }
    if (direction != 0 || m_moving < 0)
        return;
    // Every start action's stop follows it.
    m_control.setAction(m_moving + 1);
    m_moving = -1;
    send();
}

void PlayerPtzControl::zoomIn()
{
    start(PtzZoomIn);
}

void PlayerPtzControl::zoomOut()
{
    start(PtzZoomOut);
}

// Sends nothing itself: the new rank counts from the next start.
void PlayerPtzControl::speedRank(const int rank)
{
    m_rank = qBound(1, rank, kMaxRank);
}
