#pragma once

// The PTZ control of a player's selected window: when the window shows a
// channel's live video, the channel's PTZ ability is asked; the player then
// reports setPZTEnabled(true) for a camera that turns and that the user may
// steer (PTZ privilege). The operation panel's requests that reach the
// player (controlDirection, amplifier, shrink, setPTZSpeedRank) go to that
// camera as "ctrl_ptz"; the panel's directions are its own codes
// (0 stop, 1 up, 2 down, 3 left, 4 right, 5 up-left, 6 up-right, 7 down-left,
// 8 down-right) and its speed ranks 1 to 10. Requests go through
// ClientRequest: the ability of a channel left behind is dropped unseen.

#include "clientlib/device/znptzctrlmanager.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class FormPlayer;

class PlayerPtzControl : public QObject
{
    Q_OBJECT
public:
    explicit PlayerPtzControl(FormPlayer *player);

    // The channel steered, empty for none.
    const QString &channelUid() const { return m_channelUid; }
    bool enabled() const { return m_enabled; }
    // The speed sent with a movement, 1 to the camera's maximum.
    int speed() const;

public Q_SLOTS:
    void selectChannel(const QString &channelUid);
    void direction(const int &direction);
    void zoomIn();
    void zoomOut();
    void speedRank(const int rank);

private:
    void setEnabled(bool enabled);
    void start(int action);
    void send();

    FormPlayer *m_player;
    ZNPTZCtrlManager m_control;
    QString m_channelUid;
    int m_channelId = 0;
    quint64 m_abilityTicket = 0; // the ClientRequest of the ability, 0 when none waits
    bool m_enabled = false;
    int m_rank = 5;
    int m_speedMax = 64;
    // The start action of the movement under way, -1 for none.
    int m_moving = -1;
};
