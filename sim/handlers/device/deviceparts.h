#pragma once

// The parts of the device area, for its own files only.

#include <vector>

class SimHandlerRegistry;
class SimSeedPlan;
class TelvarChannel;
class TelvarDevice;

// devices.cpp: the channels the server keeps for a device, input_number of
// them (at least one, at most 256), named, numbered and typed as an add makes
// them; ids are left to the store. The demo seed makes its channels here too,
// so the device list, the status dialog and the events agree.
std::vector<TelvarChannel> simDeviceChannels(const TelvarDevice &device);
int simChannelCount(const TelvarDevice &device);

// discovery.cpp: the LAN search.
void registerDeviceDiscoveryHandlers(SimHandlerRegistry &registry);

// deviceseed.cpp
// The protocols the platform speaks.
void seedDeviceBase(SimSeedPlan &plan);
// Device types, devices on the simulated network, about thirty devices with
// their channels in the demo's sites.
void seedDeviceDemo(SimSeedPlan &plan);
