#pragma once

// Registers an area's messages. Included only by platform/message/<area>messages.cpp:
//
//   #include "message/devicemessages.h"
//   #include "message/telvarmessageregister.h"
//
//   TELVAR_REGISTER_MESSAGES(Device,
//       TelvarGetDeviceTypeListRequestMessage, TelvarGetDeviceTypeListResponseMessage)
//
// builds the field tables of the classes named (as TELVAR_REGISTER_RECORDS
// does) and defines telvarRegisterDeviceMessages(), which the registry calls
// from the list of areas in telvarmessageareas.cpp. Records declared in the
// messages header (not messages themselves) are registered beside them with
// TELVAR_REGISTER_RECORDS. Up to 64 messages per area.

#include "dm/telvarregister.h"
#include "message/telvarmessage.h"

#include <type_traits>

namespace telvar {

template<class... Messages>
void addMessages(TelvarMessageRegistry &registry)
{
    static_assert((std::is_base_of_v<TelvarMessage, Messages> && ...),
                  "TELVAR_REGISTER_MESSAGES names a class that is no message");
    (registry.add(Messages::staticFieldTable()), ...);
}

} // namespace telvar

#define TELVAR_REGISTER_MESSAGES(Area, ...)                                                     \
    TELVAR_REGISTER_RECORDS(__VA_ARGS__)                                                        \
    void telvarRegister##Area##Messages(TelvarMessageRegistry &registry)                        \
    {                                                                                           \
        ::telvar::addMessages<__VA_ARGS__>(registry);                                           \
    }
