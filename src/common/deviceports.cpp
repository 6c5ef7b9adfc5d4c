#include "common/deviceports.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"

#include <string>

namespace DevicePorts {

ClientRequest::Ticket ask(const TelvarDevice &device, const QString &channelUid, QObject *context,
                          std::function<void(TelvarGetDeviceBaseParamResponseMessage &answer)> answered,
                          ClientRequest::Failed failed)
{
    TelvarGetDeviceBaseParamRequestMessage ask;
    ask.setCmd("get_device_base_param");
    ask.setDeviceUID(device.get_device_uid());
    ask.setCMUID(std::to_string(device.get_cmu_id()));
    ask.device_id = device.get_id();
    QString rest;
    int number = -1;
    if (!channelUid.isEmpty() && SessionDevices::parseChannelUID(channelUid, rest, number))
        ask.channel_id = number;
    return ClientRequest::send<TelvarGetDeviceBaseParamResponseMessage>(ask, context, std::move(answered),
                                                                        std::move(failed));
}

QVector<NODE> nodes(int count, const QVector<int> &ticked)
{
    QVector<NODE> ports;
    ports.reserve(qMax(count, 0));
    for (int n = 1; n <= count; ++n) {
        NODE port;
        port.id = n;
        port.name = QString::number(n);
        port.checked = ticked.contains(n);
        ports.append(port);
    }
    return ports;
}

} // namespace DevicePorts
