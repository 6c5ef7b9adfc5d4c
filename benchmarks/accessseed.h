/*
 * Fills the simulator's store with one device type row, then a device row per controller and a
 * channel row per door, all inside a single transaction run through the fixture. Devices take
 * their ids from the loop counter, and channels point back to them by that id. The callback runs
 * inside the same transaction, so it can add rows of its own that belong to the door just stored.
 */
#pragma once

// Door controllers for the access benchmarks, written straight into the
// simulator's store: count controllers of doors doors each, online, in the
// root organisation; perDoor sees each door as it is stored.

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"

#include <functional>
#include <string>

namespace bench {

inline void seedDoorControllers(SimFixture &fixture, int count, int doors,
                                const std::function<void(SimStore &, const TelvarDevice &, const TelvarChannel &)> &perDoor = {})
{
    fixture.sim().runStore([&](SimStore &store) {
        store.transaction([&] {
            TelvarDeviceType type;
            type.set_id(124);
            type.set_device_type_code(124);
            type.set_device_type_name("TK_DoorController");
            store.table<TelvarDeviceType>(simcollection::kDeviceType).insert(type);
            auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
            auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
            // A zero channel code in the type table means none is given, and the device type's own
            // code is used instead.
            const int channelType = DeviceTypeTable::facts(124).channelCode ? DeviceTypeTable::facts(124).channelCode
                                                                            : 124;
            for (int i = 1; i <= count; ++i) {
                TelvarDevice d;
                d.set_id(i);
                d.set_device_uid("door-" + std::to_string(i));
                d.set_device_name("Door controller " + std::to_string(i));
                d.set_device_type_id(124);
                // The counter is split over the last two octets: controller 300 gets 1 and 44.
                // This holds up to controller 65535.
                d.set_device_ip("10.9." + std::to_string(i / 256) + "." + std::to_string(i % 256));
                d.set_device_port(30001);
                d.set_group_id(1);
                d.set_cmu_id(1);
                d.set_device_state(1);
                d.set_input_number(doors);
                devices.insert(d);
                for (int n = 1; n <= doors; ++n) {
                    TelvarChannel c;
                    c.set_device_id(i);
                    c.set_channel_uid(d.get_device_uid() + "#" + std::to_string(n));
                    c.set_channel_name(d.get_device_name() + " door " + std::to_string(n));
                    c.set_channel_number(n);
                    c.set_channel_type_id(channelType);
                    c.set_channel_state(1);
                    // The insert returns the channel's id, which is kept in c so that perDoor
                    // receives a channel it can refer to.
                    c.set_id(channels.insert(c));
                    // Calling an empty std::function would throw, so the default argument is
                    // tested first.
                    if (perDoor)
                        perDoor(store, d, c);
                }
            }
        });
    });
}

} // namespace bench
