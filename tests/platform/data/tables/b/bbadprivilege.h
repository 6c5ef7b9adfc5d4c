// A privilege the grants do not have.
SIM_CHANNEL_USE(Steer, FunctionLiveView, 7)
