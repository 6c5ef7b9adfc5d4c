#pragma once

// The parts of the device area, for its own files only.

#include <string>
#include <vector>

class SimHandlerRegistry;
class SimSeedPlan;
class SimStore;
class TelvarChannel;
class TelvarDevice;

// devices.cpp: how many channels the server keeps for a device (at least
// one, at most 256).
int simChannelCount(const TelvarDevice &device);

// deviceindex.cpp: a device's stored channels in id order, with their places
// on the maps; a channel by its uid (null when none has it).
std::vector<TelvarChannel> simShownChannelsOf(SimStore &store, int deviceId);
const TelvarChannel *simChannelByUid(SimStore &store, const std::string &uid);

// discovery.cpp: the LAN search.
void registerDeviceDiscoveryHandlers(SimHandlerRegistry &registry);

// deviceseed.cpp
// The protocols the platform speaks.
void seedDeviceBase(SimSeedPlan &plan);
// Device types, devices on the simulated network, about thirty devices with
// their channels in the demo's sites.
void seedDeviceDemo(SimSeedPlan &plan);
