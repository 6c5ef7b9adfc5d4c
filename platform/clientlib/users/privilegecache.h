#pragma once

// The signed-in user's rights as the client knows them: the menu privileges
// (pages the user may open), read after the sign-in, and the platform's
// channel privileges with the menus that bring them, read on first use in
// each session.

#include "clientlib/core/sessioncache.h"
#include "dm/userrecords.h"

#include <map>
#include <vector>

struct ChannelPrivilegeData
{
    std::vector<TelvarChannelPrivilege> privileges;
    std::map<int, std::vector<int>> byMenu; // privilege ids by menu id
};

// The signed-in user's channel privileges, read with the menu privileges.
struct HeldChannels
{
    bool every = false;
    std::map<int, std::vector<int>> byChannel; // privilege ids by channel id
};

class PrivilegeCache
{
public:
    PrivilegeCache();
    // The menus' loader fills the held channels of this object.
    PrivilegeCache(const PrivilegeCache &) = delete;
    PrivilegeCache &operator=(const PrivilegeCache &) = delete;

    // Read after the sign-in; refreshed whenever the user's own menu
    // privileges are asked again.
    SessionCache<std::vector<TelvarMenuPrivilege>> menus;
    // Read on first use in a session (again while the last read gave none).
    SessionCache<ChannelPrivilegeData> channels;

    bool hasMenu(int pageId) const;
    // Whether the signed-in user holds the channel privilege (1 live, 2 PTZ,
    // 3 playback, 4 download) on the channel, as read with the menus; false
    // before they are read.
    bool holdsChannel(int channelId, int privilegeId) const;
    // The channel privileges a menu privilege brings, in the platform's order.
    void channelPrivilegesOfMenu(int clientHandle, int menuId, std::vector<TelvarChannelPrivilege> &out);
    // Null for an unknown id.
    const TelvarChannelPrivilege *channelPrivilegeById(int clientHandle, int id);

    // The menu privileges of a user (-99999: the signed-in one); 0 or the
    // error code.
    static int readMenus(int clientHandle, int userId, std::vector<TelvarMenuPrivilege> &out,
                         HeldChannels *held = nullptr);

private:
    HeldChannels m_held;
};
