#pragma once

// What a copy of door settings needs without widgets: which tree nodes are
// doors of the source's kind (told by the cached channel and device, not by
// the node), the targets and groups of the request, and the doors whose
// result says they were not stored.

#include "access/settings/doorconfiggroups.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

struct NODE;
class TelvarChannel;
class TelvarDevice;

// The client's cache, as the copy reads it (DeviceCache in the program).
struct DoorLookup
{
    std::function<const TelvarChannel *(int channelId)> channel;
    std::function<const TelvarDevice *(int deviceId)> device;
};

struct DoorRef
{
    DoorKind kind = DoorKind::ControllerDoor;
    int deviceId = -1;
    // The door channel's uid, or the terminal's device uid.
    std::string uid;
};

namespace doorcopy {

// The signed-in client's cache (DaxClient), as a lookup.
DoorLookup clientCache();
// The same for many lookups: the cached channels hashed by id, pointing
// into the cache itself (no copy of it). Valid until the cache changes: for
// one pass that does not let the event loop run.
DoorLookup indexedClientCache();

// The door a tree node stands for: a channel of a door controller, or a
// face-panel terminal (its device node, or the camera node of its one
// channel); nothing for every other node or one the cache does not know.
std::optional<DoorRef> doorOf(const NODE &node, const DoorLookup &lookup);

// The groups a copy sends, in this order: open door 7, relay mode 6, exit
// switch 8, card reader 9, the three alarms 10, 11, 12; or the terminal's 20.
struct Groups
{
    bool openDoor = false;
    bool relayWorkMode = false;
    bool exitSwitch = false;
    bool cardReader = false;
    bool alarms = false;
    bool facePanel = false;
};
std::vector<int> typesOf(const Groups &groups, DoorKind kind);

// The target entries of the ticked doors of the kind, in their order.
std::vector<ST_MSGACConfigsDevice> targetsOf(const std::vector<DoorRef> &doors, DoorKind kind);

// The names of the sent targets the answer does not say were stored (a
// result other than 0, or no result at all), names in the targets' order.
QStringList failedDoors(const std::vector<ST_MSGACConfigsDevice> &sent, const QStringList &names,
                        const TelvarSetAccessControlConfigsResponseMessage &answer);

} // namespace doorcopy
