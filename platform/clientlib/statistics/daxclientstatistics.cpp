// DaxClient lookups of the statistics charts.

#include "clientlib/core/daxclient.h"
#include "clientlib/core/private/daxclient_p.h"
#include "clientlib/orga/private/orgatreenodes_p.h"
#include "dm/devicerecords.h"

void DaxClient::organizeOrgaNodes(std::list<TelvarGroup> &orgas, std::vector<NODE> &nodes)
{
    std::vector<TelvarGroup *> groups;
    // The tree builder gets pointers into the caller's list, not copies, so orgas must keep its
    // elements in place while it runs.
    for (TelvarGroup &g : orgas)
        groups.push_back(&g);
    nodes = clientlib_private::orgaTreeNodes(std::move(groups));
}

QString DaxClient::getDevNameByChannelID(const std::string &channelUid)
{
    const TelvarChannel *channel = getChannelByUid(QString::fromStdString(channelUid));
    // An unknown channel uid and a channel whose device id finds nothing both end in a null
    // QString, so a caller cannot tell the two apart.
    if (!channel)
        return QString();
    const TelvarDevice *device = getDevicesById(channel->get_device_id());
    return device ? QString::fromStdString(device->get_device_name()) : QString();
}

TelvarDevice *DaxClient::getDevicesByUid(const std::string &deviceUid)
{
    return d->devices.deviceByUid(deviceUid);
}
