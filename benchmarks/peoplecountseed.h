/*
 * Fills the simulator's store with numbered counting areas in one transaction. Each pass of the
 * loop inserts a device, its single channel, a region and the record that ties the region to the
 * channel, in an order that lets later records take the ids of earlier ones.
 */
#pragma once

// The people-counting benchmarks' site: areas of one counting camera each,
// stored straight into the simulator's store.

#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/peoplecount.h"
#include "sim/handlers/peoplecount/peoplecountparts.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"

#include <string>

inline void seedCountingAreas(SimFixture &fixture, int areas)
{
    fixture.sim().runTables([areas](SimTables &store) {
        store.transaction([&] {
            // Numbering restarts at 1 on each call, so a second call on the same store repeats the
            // uids; zero areas insert nothing.
            for (int i = 1; i <= areas; ++i) {
                TelvarDevice d;
                d.device_uid = "bench-" + std::to_string(i);
                d.device_name = "Counter " + std::to_string(i);
                d.device_type_id = 1;
                d.device_state = 1;
                d.group_id = 1;
                d.input_number = 1;
                d.capability_code = kSimCapabilityPeopleCounting;
                // No id is set before the insert, and get_id() is read after it for the channel
                // and the region's link, so this order must stay.
                store.table<TelvarDevice>(simcollection::kDevice).insert(d);
                TelvarChannel c;
                c.device_id = d.get_id();
                c.channel_uid = d.device_uid + "#1";
                c.channel_name = d.device_name + "-1";
                c.channel_number = 1;
                c.channel_state = 1;
                c.channel_type_id = 1;
                c.capability_code = kSimCapabilityPeopleCounting;
                store.table<TelvarChannel>(simcollection::kChannel).insert(c);
                TelvarRegion r;
                r.region_name = "Bench " + std::to_string(i);
                store.table<TelvarRegion>(simcollection::kRegion).insert(r);
                // For i = 3 this joins region "Bench 3" to channel "bench-3#1" of device
                // "bench-3".
                SimRegionChannel rc;
                rc.region_id = r.get_id();
                rc.device_id = d.get_id();
                rc.chn_uid = c.get_channel_uid();
                rc.direction_type = 1;
                store.table<SimRegionChannel>(simcollection::kRegionChannel).insert(rc);
            }
        });
    });
}
