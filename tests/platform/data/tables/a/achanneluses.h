/*
 * Two channel uses; the name Watch also occurs in another area.
 */
namespace simuse {
SIM_CHANNEL_USE(Unlock, FunctionDoors, 0)
SIM_CHANNEL_USE(Watch, kSimLivePages, 1)
} // namespace simuse
