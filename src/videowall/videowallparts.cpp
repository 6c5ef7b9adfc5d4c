#include "videowall/videowallparts.h"

#include "dm/devicerecords.h"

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

QHBoxLayout *titleRow(QWidget *dialog, bool withIcon, QLabel **title)
{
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

} // namespace videowall
