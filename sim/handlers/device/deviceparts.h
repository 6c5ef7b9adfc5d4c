#pragma once

// The parts of the device area, for its own files only.

class SimHandlerRegistry;
class SimSeedPlan;

// discovery.cpp: the LAN search.
void registerDeviceDiscoveryHandlers(SimHandlerRegistry &registry);

// deviceseed.cpp
// The protocols the platform speaks.
void seedDeviceBase(SimSeedPlan &plan);
// Device types, devices on the simulated network, about thirty devices with
// their channels in the demo's sites.
void seedDeviceDemo(SimSeedPlan &plan);
