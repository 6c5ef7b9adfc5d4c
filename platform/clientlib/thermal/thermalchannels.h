#pragma once

// The channels of the signed-in user that measure temperature, from the
// session's device cache (clientlib/device/sessiondevices.h). GUI thread only.

#include <map>
#include <vector>

class TelvarChannel;

namespace ThermalChannels {

// By device id: a thermal camera's first channel and a recorder's channels
// of thermal cameras.
std::map<int, std::vector<TelvarChannel>> getCurUserThermalChannels();

} // namespace ThermalChannels
