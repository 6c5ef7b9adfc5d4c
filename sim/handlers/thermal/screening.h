#pragma once

// The temperature screening page's requests (sim/handlers/thermal/screening.cpp):
// today's totals of an organisation, counted from the face snapshots' keys
// (from the day's start, or from the last manual clear of today),
// and IO outputs switched by hand, their states kept per device in the
// device-parameter store.

class SimHandlerRegistry;
class SimSeedPlan;

namespace simthermal {

// The device-parameter group of a device's output states ("1": on), and
// its outputs that never switch (a list of numbers; the demo's broken one).
inline constexpr char kIoOutputGroup[] = "io_output_state";

void registerScreeningHandlers(SimHandlerRegistry &registry);
// The demo's screening cameras: Yard Fence East with 2 outputs, Yard Fence
// West with 4, the last of which never switches.
void seedScreeningDemo(SimSeedPlan &plan);

} // namespace simthermal
