// LAN discovery of the device area (administrators only). The simulated
// network answers from loopback only: the devices are records of the store,
// nothing is sent anywhere.

#include "sim/handlers/device/device.h"

#include "message/devicemessages.h"
#include "message/deviceerrors.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/deviceparts.h"
#include "sim/simhandlers.h"
#include "sim/store/simstore.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace {

// An IPv4 address as a number; false for anything else.
bool ipv4Number(const std::string &text, quint32 &out)
{
    const QStringList parts = QString::fromStdString(text).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    out = 0;
    for (const QString &p : parts) {
        bool ok = false;
        const uint v = p.toUInt(&ok);
        if (!ok || v > 255)
            return false;
        out = out * 256 + v;
    }
    return true;
}

// Every call answers all devices found so far, as a search that keeps
// running does.
int searchDevices(SimContext &ctx, const TelvarSearchDeviceRequestMessage &req, TelvarSearchDeviceResponseMessage &resp)
{
    const bool wholeNetwork = req.get_start_ip().empty() && req.get_end_ip().empty();
    quint32 from = 0;
    quint32 to = 0;
    if (!wholeNetwork && (!ipv4Number(req.get_start_ip(), from) || !ipv4Number(req.get_end_ip(), to) || to < from))
        return TelvarError::InvalidParam;
    const auto &devices = ctx.store.table<TelvarDevice>(simcollection::kDevice);
    ctx.store.table<SimDiscoverableDevice>(simcollection::kDeviceDiscovery).forEach([&](const SimDiscoverableDevice &d) {
        TelvarSearchDeviceInfo info = d.get_info();
        quint32 ip = 0;
        if (!wholeNetwork && (!ipv4Number(info.get_device_ip(), ip) || ip < from || ip > to))
            return;
        const bool added = devices.findFirst([&](const TelvarDevice &x) {
            return x.get_device_ip() == info.get_device_ip() && x.get_device_port() == info.get_device_port();
        });
        if (added)
            info.set_connect_result(TelvarError::SearchAlreadyAdded);
        else if (info.get_connect_result() != 0)
            ; // the device does not answer the way the record says
        else if (!d.get_device_authname().empty() && d.get_device_authname() != req.get_user_name())
            info.set_connect_result(TelvarError::SearchUserNameError);
        else if (!d.get_device_authpassword().empty() && d.get_device_authpassword() != req.get_password())
            info.set_connect_result(TelvarError::SearchWrongPassword);
        resp.devices.push_back(info);
    });
    return 0;
}

} // namespace

void registerDeviceDiscoveryHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarSearchDeviceRequestMessage, TelvarSearchDeviceResponseMessage>(SimAccess::Admin,
                                                                                      searchDevices);
}
