#pragma once

// What one PTZ control sends: the channel it steers (UID, device id,
// channel id), the action (TelvarPtzAction, dm/telvarenums.h), the speed
// and the preset of a go-to. It keeps all of them between commands, so a
// changed speed goes out with the last action. DAXClientDeviceParamManager
// sends it (ctrlPTZAsync, getPTZAbility, getPTZAsync); the answers reach
// the sender object as event 2012.

#include "dm/telvardata.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <string>

class QObject;

class ZNPTZCtrlManager
{
public:
    ZNPTZCtrlManager() = default;

    void setSenderObject(QObject *sender) { m_sender = sender; }
    QObject *senderObject() const { return m_sender; }

    void setChannelUId(const QString &uid) { m_channelUid = uid.toStdString(); }
    void setChannelUId(const std::string &uid) { m_channelUid = uid; }
    void setDmid(int deviceId) { m_deviceId = deviceId; }
    void setChannelId(int channelId) { m_channelId = channelId; }
    void setAction(int action) { m_action = action; }
    void setSpeed(int speed) { m_speed = speed; }
    void setPresetID(int preset) { m_presetId = preset; }

    const std::string &channelUid() const { return m_channelUid; }
    int dmid() const { return m_deviceId; }
    int channelId() const { return m_channelId; }
    int action() const { return m_action; }
    int speed() const { return m_speed; }
    int presetId() const { return m_presetId; }

private:
    QPointer<QObject> m_sender;
    std::string m_channelUid;
    int m_deviceId = telvar::kUnsetInt;
    int m_channelId = telvar::kUnsetInt;
    int m_action = telvar::kUnsetInt;
    int m_speed = telvar::kUnsetInt;
    int m_presetId = telvar::kUnsetInt;
};
