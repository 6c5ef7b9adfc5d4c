#pragma once

#include "userrecords.h"

// The signed-in user of one connection. Rights are decided from this, never
// from ids a request carries.
struct SimSession
{
    bool signedIn = false;
    TelvarUser user;
    TelvarRole role;
    std::string token;
    // The client's address as this server sees it, bound to every request.
    std::string peerAddress;

    bool isAdmin() const { return signedIn && role.get_role_type() == 1; }
};
