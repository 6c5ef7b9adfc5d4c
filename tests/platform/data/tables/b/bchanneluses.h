// Another area asks for a purpose of the same name.
SIM_CHANNEL_USE(Watch, FunctionVideoWall, 1)
