#pragma once

// What DaxClient keeps of the session besides its handle: the user, the
// role and the router of its notices. The areas' caches are their own
// (SessionParts). For DaxClient's own source files only.

#include "clientlib/core/noticerouter.h"
#include "dm/userrecords.h"

class DaxClientPrivate
{
public:
    TelvarUser user;
    TelvarRole role;
    NoticeRouter router;
};
