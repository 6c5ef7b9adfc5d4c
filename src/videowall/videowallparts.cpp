/*
 * Builds the small records and widgets that the wall's dialogs and its canvas need, and turns a
 * device tree drag into the channels a wall window can show. The functions keep no state. On a
 * drop droppedSources comes first, and the uid of a channel it returned goes to droppedSource when
 * the source is bound.
 */
#include "dm/devicetypetable.h"
#include "videowall/videowallparts.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"

#include <QtCore/QMimeData>

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace videowall {

ST_MsgChannelUidInfo outletIdentity(const TelvarChannel &outlet)
{
    ST_MsgChannelUidInfo info;
    info.set_channel_uid(outlet.get_channel_uid());
    info.set_device_id(outlet.get_device_id());
    return info;
}

ST_MSVideoWallDisplayPosition outletPosition(int wallNo, const TelvarChannel &outlet)
{
    ST_MSVideoWallDisplayPosition position;
    position.set_video_wall_no(wallNo);
    position.set_display_no(outlet.get_channel_number());
    return position;
}

QHBoxLayout *titleRow(QWidget *dialog, bool withIcon, QLabel **title)
{
    // The row is returned without a parent, so the caller has to place it in a layout; the labels
    // and the button belong to dialog. The button is not handed back and is found by its object
    // name.
    auto *row = new QHBoxLayout;
    if (withIcon) {
        auto *icon = new QLabel(dialog);
        icon->setObjectName(QStringLiteral("labelIcon"));
        icon->setMinimumSize(16, 16);
        icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/set_16.png")));
        row->addWidget(icon);
    }
    *title = new QLabel(dialog);
    (*title)->setObjectName(QStringLiteral("labelTitle"));
    auto *close = new QPushButton(dialog);
    close->setObjectName(QStringLiteral("pushButtonClose"));
    close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/close_16.png")));
    row->addWidget(*title);
    row->addStretch();
    row->addWidget(close);
    return row;
}

std::vector<const TelvarChannel *> droppedSources(const QMimeData *mime)
{
    // The pointers collected here are the nodes' own objects, not copies, so the caller must not
    // delete them.
    std::vector<const TelvarChannel *> out;
    if (!mime || !mime->hasColor())
        return out;
    // The drag carries its tree nodes as a list of NODE values in the color slot of the mime data.
    const QVariant data = mime->colorData();
    if (!data.isValid())
        return out;
    for (const QVariant &item : data.toList()) {
        if (!item.isValid())
            continue;
        const NODE node = qvariant_cast<NODE>(item);
        if (!DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount) || !node.object)
            continue;
        // The cast below relies on this test: only channel and camera nodes are taken to point at
        // a TelvarChannel.
        if (node.type != NodeTypeChannel && node.type != NodeTypeCamera)
            continue;
        const auto *channel = static_cast<const TelvarChannel *>(node.object);
        if (DeviceTypes::isDecoderChannel(channel->get_channel_type_id()))
            continue;
        const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
        if (device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel))
            continue;
        if (channel->get_channel_state() == 2 || channel->get_channel_state() == 7)
            continue;
        out.push_back(channel);
    }
    return out;
}

ST_MSGWallWindowStrategyStreamInfo droppedSource(const std::string &channelUid)
{
    ST_MSGWallWindowStrategyStreamInfo source;
    source.set_channel_uid(channelUid);
    source.set_stream_type(2);
    return source;
}

} // namespace videowall
