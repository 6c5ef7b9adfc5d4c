#pragma once

// The temperature screening page's requests (sim/handlers/thermal/screening.cpp):
// today's totals of an organisation, counted from the face snapshots' keys
// (from the day's start, or from the last manual clear of today),
// and IO outputs switched by hand. An output's state is kept in the IO
// output store alone (simSwitchIoOutput, sim/records/linkagerecords.h),
// where the linkage strategies switch outputs too; the device-parameter
// store keeps only which outputs never switch.

class SimHandlerRegistry;
class SimSeedPlan;

namespace simthermal {

// The device-parameter group of a device's outputs that never switch
// ("broken", a list of numbers; the demo's broken one).
inline constexpr char kIoOutputGroup[] = "io_output_state";

void registerScreeningHandlers(SimHandlerRegistry &registry);
// The demo's screening cameras: Yard Fence East with 2 outputs, Yard Fence
// West with 4, the last of which never switches.
void seedScreeningDemo(SimSeedPlan &plan);

} // namespace simthermal
