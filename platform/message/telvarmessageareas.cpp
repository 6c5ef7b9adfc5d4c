// The areas whose messages the registry knows: one line each. A new area
// declares its messages in platform/message/<area>messages.h, names them in
// <area>messages.cpp with TELVAR_REGISTER_MESSAGES(<Area>, ...), and adds
// X(<Area>) here. Because the registry calls every area's function, linking
// the registry links every area's messages: both sides of the wire, the tests
// and the page libraries (through the program) know every class name.

#include "message/telvarmessage.h"

#define TELVAR_MESSAGE_AREAS(X) \
    X(Session)                  \
    X(Device)                   \
    X(File)                     \
    X(SimControl)               \
    X(User)                     \
    X(Orga)                     \
    X(Playback)                 \
    X(Map)                      \
    X(Statistics)               \
    X(Thermal)                  \
    X(Layout)                   \
    X(DeviceParam)              \
    X(DeviceParamWrite)         \
    X(Sensor)                   \
    X(Server)                   \
    X(UserManage)               \
    X(AI)                       \
    X(AIImport)                 \
    X(AIExport)                 \
    X(AIUpdate)                 \
    X(Alarm)                    \
    X(Media)

#define TELVAR_DECLARE_AREA(Area) void telvarRegister##Area##Messages(TelvarMessageRegistry &registry);
TELVAR_MESSAGE_AREAS(TELVAR_DECLARE_AREA)

// Called once, by the registry's constructor.
void telvarRegisterMessageAreas(TelvarMessageRegistry &registry)
{
#define TELVAR_ADD_AREA(Area) telvarRegister##Area##Messages(registry);
    TELVAR_MESSAGE_AREAS(TELVAR_ADD_AREA)
}
