/*
 * Registers the user, role, organisation and privilege records in one list.
 */
#include "dm/userrecords.h"

#include "dm/telvarregister.h"

TELVAR_REGISTER_RECORDS(
    TelvarUser, TelvarRole, TelvarGroup, TelvarMenuPrivilege, TelvarUserMenuPrivilege, TelvarChannelPrivilege)
