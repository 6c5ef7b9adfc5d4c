#pragma once

// A large platform for the benchmarks: device types 1 and 14, and devices
// of the root organisation with their channels, written straight into the
// simulator's store.

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <map>
#include <string>
#include <vector>

namespace bench {

inline void seedDevices(SimFixture &fixture, int deviceCount, int channelsPerDevice)
{
    fixture.sim().runTables([&](SimTables &store) {
        store.transaction([&] {
            auto &types = store.table<TelvarDeviceType>(simcollection::kDeviceType);
            for (int code : {1, 14}) {
                TelvarDeviceType t;
                t.set_id(code);
                t.set_device_type_code(code);
                t.set_device_type_name(code == 1 ? "TK_IPCamera" : "TK_FaceCamera");
                types.insert(t);
            }
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
            for (int i = 1; i <= deviceCount; ++i) {
                TelvarDevice d;
                d.set_id(i);
                d.set_device_uid("bench-" + std::to_string(i));
                d.set_device_name((i % 10 == 0 ? "Dock camera " : "Yard camera ") + std::to_string(i));
                d.set_device_type_id(i % 3 == 0 ? 14 : 1);
                d.set_device_ip("10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "."
                                + std::to_string(i % 256));
                d.set_device_port(30001);
                d.set_group_id(1);
                d.set_access_protocol(0);
                d.set_device_state(i % 7 == 0 ? 3 : 1);
                d.set_input_number(channelsPerDevice);
                devices.insert(d);
                for (int n = 1; n <= channelsPerDevice; ++n) {
                    TelvarChannel c;
                    c.set_device_id(i);
                    c.set_channel_uid(d.get_device_uid() + "#" + std::to_string(n));
                    c.set_channel_name(d.get_device_name() + "-" + std::to_string(n));
                    c.set_channel_number(n);
                    channels.insert(c);
                }
            }
        });
    });
}

// The channels' type and state as the server gives a new device's channels
// (its kind's channel code, else the device's type; the device's state):
// seedDevices leaves them unset, and a map's default filter hides a camera
// of no known type.
inline void giveChannelsTheirDevices(SimFixture &fixture)
{
    fixture.sim().runTables([](SimTables &store) {
        store.transaction([&] {
            std::map<int, TelvarDevice> devices;
            store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
                devices.emplace(d.get_id(), d);
            });
            auto &table = store.table<TelvarChannel>(simcollection::kChannel);
            std::vector<TelvarChannel> channels;
            table.forEach([&](const TelvarChannel &c) { channels.push_back(c); });
            for (TelvarChannel &c : channels) {
                const auto device = devices.find(c.get_device_id());
                if (device == devices.end())
                    continue;
                const int type = device->second.get_device_type_id();
                const int code = DeviceTypeTable::facts(type).channelCode;
                c.set_channel_type_id(code ? code : type);
                c.set_channel_state(device->second.get_device_state());
            }
            table.updateAll(channels);
        });
    });
}

} // namespace bench
