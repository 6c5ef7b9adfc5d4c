#pragma once

// The common target of the channel tab host's requests, for its .cpp files.

#include "devconfig/tabs/formconfigsetwidget.h"
#include "dm/devicerecords.h"

#include <string>

template<class Req>
bool FormConfigSetWidget::fillTarget(Req &request, const TelvarChannel *ch, const char *cmd)
{
    const TelvarDevice *dev = device();
    if (!ch || !dev)
        return false;
    request.setCMUID(std::to_string(dev->get_cmu_id()));
    request.setChannelUID(ch->get_channel_uid());
    request.device_id = dev->get_id();
    if (cmd)
        request.setCmd(cmd);
    return true;
}
