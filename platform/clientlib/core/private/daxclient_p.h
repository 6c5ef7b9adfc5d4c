#pragma once

// What DaxClient keeps of the session besides its handle: the user, the
// role and the areas' caches. For DaxClient's own source files only.

#include "clientlib/alarm/alarmtypecache.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/device/devicecache.h"
#include "clientlib/orga/orgacache.h"
#include "clientlib/users/privilegecache.h"
#include "dm/userrecords.h"

class DaxClientPrivate
{
public:
    TelvarUser user;
    TelvarRole role;
    OrgaCache orgas;
    DeviceCache devices;
    AlarmTypeCache alarmTypes;
    PrivilegeCache privileges;
    NoticeRouter router;
};
