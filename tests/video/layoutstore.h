#pragma once

// Saves a layout through the signed-in client and waits for the server's
// add notice to come back, so that a page built afterwards does not take it
// for a new layout. Returns the layout's id, or -1. Window 0 places the
// channels in windows 1, 2, ... in order.

#include "clientlib/device/sessiondevices.h"
#include "clientlib/layout/znlayoutmanager.h"
#include "dm/devicerecords.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <vector>

inline int storeTestLayout(const QString &name, const std::vector<TelvarChannel> &channels, int window = 1,
                           int model = 1, int pollingCode = 0)
{
    ZNLayoutInfo layout;
    layout.setLayoutName(name.toStdString());
    layout.setLayoutModel(model);
    layout.setPollingTime(pollingCode);
    QVector<LayoutinfoStruct> list;
    for (const TelvarChannel &c : channels)
        list.append({c.get_id(), window > 0 ? window : list.size() + 1, QString()});
    layout.setLayoutChannelList(list);
    int notices = 0;
    const auto counter = QObject::connect(DAXClientLayoutManager::instance(), &DAXClientLayoutManager::addLayoutInfo,
                                          [&](ZNLayoutInfo &, const int &) { ++notices; });
    const int code = ZNLayoutManager::getInstance()->addLayout(layout, 1);
    const bool noticed = code == 0 && KelvaneTest::waitUntil([&] { return notices == 1; });
    QObject::disconnect(counter);
    return noticed ? layout.getLayoutId() : -1;
}

// The first count channels the signed-in user sees on online devices (an
// offline device streams nothing), device by device.
inline std::vector<TelvarChannel> someTestChannels(int count)
{
    std::vector<TelvarChannel> out;
    for (const auto &[deviceId, channels] : SessionDevices::getCurUserChannels()) {
        const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
        if (!device || (device->get_device_state() != 1 && device->get_device_state() != 5))
            continue;
        for (const TelvarChannel &c : channels) {
            if (int(out.size()) < count)
                out.push_back(c);
        }
    }
    return out;
}
