#pragma once

// The devices and channels the signed-in user sees, and the platform's
// device types and access protocols: read after the sign-in (devices page by
// page), kept current by TelvarDeviceChangeNotifyMessage and by the
// configuration pages' own changes (through clientlib/device/sessiondevices.h,
// whose SessionDevices::notices() announces each as signalDeviceInfoChanged).
// Pointers into it stay valid until the next change of that device; lookups
// of unknown ids give null.

#include "clientlib/core/sessioncache.h"
#include "dm/devicerecords.h"

#include <map>
#include <string>
#include <vector>

class NoticeRouter;
class QObject;
class QString;
class TelvarDeviceChangeNotifyMessage;
struct NODE;

struct DeviceCacheData
{
    std::map<int, TelvarDevice> devices;
    std::map<int, std::vector<TelvarChannel>> channels; // by device id
    std::vector<TelvarDeviceType> types;                // server order
    std::vector<TelvarDeviceProvider> protocols;        // server order
};

class DeviceCache : public SessionCache<DeviceCacheData>
{
public:
    DeviceCache();

    TelvarDevice *deviceById(int id);
    TelvarDevice *deviceByUid(const std::string &uid);
    std::vector<TelvarDevice> deviceList() const;
    TelvarChannel *channelById(int id);
    TelvarChannel *channelByUid(const QString &uid);
    bool channelsOf(int deviceId, std::vector<TelvarChannel> &out) const;
    // Channels by device id; a refresh replaces the map.
    const std::map<int, std::vector<TelvarChannel>> &channels() const { return data().channels; }
    std::map<int, std::vector<TelvarChannel>> &channels() { return data().channels; }

    // A device's device_type_id is a type code; the lookup goes by that code.
    TelvarDeviceType *typeByCode(int typeCode);
    TelvarDeviceProvider *protocolByAccess(int accessProtocol);
    // One node per type (object the cached type) and per protocol (object
    // the cached protocol), in the server's order, names translated.
    void typeNodes(std::vector<NODE> &nodes);
    void protocolNodes(std::vector<NODE> &nodes);

    // Applies a change notice: a deleted device goes with its channels, an
    // added or modified one replaces the cached device and channels.
    void apply(const TelvarDeviceChangeNotifyMessage &notice);
    // Follows the server's device notices for the client's session.
    void follow(NoticeRouter &router, QObject *context);
};
