#include "alarmhost/alarmhostlog.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "dm/deviceparamrecords.h"

namespace alarmhost {

void logWrite(int logType, const ST_MsgChannelUidInfo &host, const std::string &childName, const std::string &childId)
{
    const TelvarDevice *device = SessionDevices::getDevicesById(host.get_device_id());
    QString text = device ? QString::fromStdString(device->get_device_name()) : QString::number(host.get_device_id());
    if (!childName.empty() || !childId.empty())
        text += QStringLiteral("_%1(%2)").arg(QString::fromStdString(childName), QString::fromStdString(childId));
    CuDAXClientLogManager::instance()->addLog(logType, text, QStringLiteral("TK_DeviceConfig"));
}

} // namespace alarmhost
