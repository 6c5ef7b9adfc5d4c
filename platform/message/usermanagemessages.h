#pragma once

// Managing users, roles and their privileges (menu pages, channel privileges,
// library rights), the libraries those rights name, and the devices of one
// organisation.
//
// User names and passwords travel as typed: the session's connection is the
// only place they pass, as with the password dialog. A password never comes
// back in an answer.

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/devicepagemessages.h"
#include "message/telvarmessage.h"

#include <algorithm>
#include <map>
#include <vector>

// Channel id -> the ids of its channel privileges.
using TelvarChannelPrivilegeIds = std::map<int, std::vector<int>>;

// One library right of a role or user: the library id and its right mask.
class ST_MSGPersonGroupIDInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGPersonGroupIDInfo, TelvarData)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, privilege, 0)
public:
    ST_MSGPersonGroupIDInfo() = default;
    ST_MSGPersonGroupIDInfo(int groupId, int mask)
    {
        group_id = groupId;
        privilege = mask;
    }
};

// Channel privileges as a request carries them: a later list for a channel
// replaces the earlier one; an empty list takes every privilege of that
// channel away. Channels not named keep what they have.
class TelvarChannelPrivilegeRequestBase : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarChannelPrivilegeRequestBase, TelvarRequestMessage)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channel_privileges)
    TELVAR_FIELD(std::vector<ST_MSGPersonGroupIDInfo>, person_groups)
public:
    void addChannelPrivilegeID(int channelId, const std::vector<int> &privilegeIds)
    {
        channel_privileges[channelId] = privilegeIds;
    }
    bool getChannelPrivilegeID(int channelId, std::vector<int> &out) const
    {
        const auto it = channel_privileges.find(channelId);
        if (it == channel_privileges.end())
            return false;
        out = it->second;
        return true;
    }
    void removeChannelPrivilegeByID(int channelId) { channel_privileges.erase(channelId); }
    void setPersonGroupList(const std::vector<ST_MSGPersonGroupIDInfo> &list) { person_groups = list; }
};

// Adds a role (id unset) with the pages, channels and libraries it holds.
class TelvarAddRoleRequestMessage : public TelvarChannelPrivilegeRequestBase
{
    TELVAR_MESSAGE(TelvarAddRoleRequestMessage, TelvarChannelPrivilegeRequestBase)
    TELVAR_FIELD(TelvarRole, role)
public:
    void setRole(const TelvarRole &r) { role = r; }
    void addMenuPrivilegeID(int id) { role.menu_privilege_ids.push_back(id); }
};

class TelvarAddRoleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddRoleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// Changes a role: name, note, organisation, flag, pages; the channels and
// libraries named. Creator and code stay the server's.
class TelvarModifyRoleRequestMessage : public TelvarAddRoleRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyRoleRequestMessage, TelvarAddRoleRequestMessage)
};

class TelvarModifyRoleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyRoleResponseMessage, TelvarResponseMessage)
};

// Adds a user (id unset) with a password, a role and the user's own share of
// the role's privileges.
class TelvarAddUserRequestMessage : public TelvarChannelPrivilegeRequestBase
{
    TELVAR_MESSAGE(TelvarAddUserRequestMessage, TelvarChannelPrivilegeRequestBase)
    TELVAR_FIELD(TelvarUser, user)
    // Type 3 grants nothing; 1 and 2 grant the page (with or without a home card).
    TELVAR_FIELD(std::vector<TelvarUserMenuPrivilege>, user_menus)
public:
    void setUser(const TelvarUser &u) { user = u; }
    void addUserMenuPrivilege(const std::vector<TelvarUserMenuPrivilege> &list)
    {
        user_menus.insert(user_menus.end(), list.begin(), list.end());
    }
};

class TelvarAddUserResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddUserResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

// An empty password keeps the stored one.
class TelvarModifyUserRequestMessage : public TelvarAddUserRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyUserRequestMessage, TelvarAddUserRequestMessage)
};

class TelvarModifyUserResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyUserResponseMessage, TelvarResponseMessage)
};

class TelvarDelUserRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelUserRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
};

class TelvarDelUserResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelUserResponseMessage, TelvarResponseMessage)
};

class TelvarDelRoleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelRoleRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
};

class TelvarDelRoleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelRoleResponseMessage, TelvarResponseMessage)
};

// Users: made by the signed-in user (a page of them), holding a role, or of
// an organisation. Only users the signed-in user may manage are listed.
class TelvarListUserRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarListUserRequestMessage, TelvarRequestMessage)
    // 1 made by the signed-in user, 2 holding role_id, 3 of organisation group_id.
    TELVAR_FIELD(int, kind, 1)
    TELVAR_FIELD(int, role_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // From 1; a size of 0 or less lists everything.
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 0)
};

class TelvarListUserResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarListUserResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarUser>, users)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 0)
    TELVAR_FIELD(int, total_count, 0)
};

// Roles: made by the signed-in user's role and below it, or of an organisation.
class TelvarListRoleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarListRoleRequestMessage, TelvarRequestMessage)
    // 1 below the signed-in user's role, 3 of organisation group_id.
    TELVAR_FIELD(int, kind, 1)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
};

class TelvarListRoleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarListRoleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarRole>, roles)
};

// What a role holds: its record, pages, channel privileges and the
// organisations its users may be put in.
class TelvarGetRoleInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRoleInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, role_id, telvar::kUnsetInt)
};

class TelvarGetRoleInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRoleInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarRole, role)
    TELVAR_FIELD(std::vector<TelvarMenuPrivilege>, menu_privileges)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channel_privileges)
    TELVAR_FIELD(std::vector<TelvarGroup>, groups)
};

// A user as the editor needs it: the record (no password), the user's pages
// with order and type, and channel privileges.
class TelvarGetUserInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetUserInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetUserInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetUserInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarUser>, users)
    TELVAR_FIELD(std::vector<TelvarUserMenuPrivilege>, user_menus)
    TELVAR_FIELD(std::vector<TelvarMenuPrivilege>, menus)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channel_privileges)
public:
    const std::vector<TelvarUser> &getUser() const { return users; }
};

// The platform's channel privileges and which menu privilege brings which.
class TelvarGetChannelPrivilegeListRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetChannelPrivilegeListRequestMessage, TelvarRequestMessage)
};

class TelvarGetChannelPrivilegeListResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetChannelPrivilegeListResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarChannelPrivilege>, privileges)
    // Menu privilege id -> the channel privilege ids it brings.
    TELVAR_FIELD(TelvarChannelPrivilegeIds, by_menu)
};

// Libraries with a side's rights on them. Kind 1: the face libraries of the
// role (role_id) or user (user_id); 2: every licence-plate library; 3: the
// temporary library, with the role's or user's right on it.
class TelvarGetArchiveGroupRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveGroupRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, role_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, type, 1)
public:
    TelvarGetArchiveGroupRequestMessage() = default;
    TelvarGetArchiveGroupRequestMessage(int userId, int roleId, int kind)
    {
        user_id = userId;
        role_id = roleId;
        type = kind;
    }
};

class TelvarGetArchiveGroupResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetArchiveGroupResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarArchiveGroup>, groups)
};

// One page of the devices of an organisation (and, when asked, of the
// organisations below it).
class TelvarGetDevicesByOrgRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDevicesByOrgRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(bool, include_sub, false)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 10)
};

class TelvarGetDevicesByOrgResponseMessage : public TelvarDevicePageResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDevicesByOrgResponseMessage, TelvarDevicePageResponseMessage)
};

// Not on the wire: the devices of a privilege set with their channels and
// each channel's privileges, as the client library resolves them from its
// caches. Ids only: a grant names tens of thousands of channels, and copies
// of their records cost more than everything else the editors do with them;
// the records are looked up in the caches where they are used.
class TelvarDeviceChannelPrivilege
{
public:
    // In the order the grant first names a channel of each.
    std::vector<int> deviceIds;
    // Device id -> the granted channels' ids known to the client.
    std::map<int, std::vector<int>> channelIdsByDevice;
    // Channel id -> the ids of its privileges known to the client.
    std::map<int, std::vector<int>> privilegesByChannel;

    void clear()
    {
        deviceIds.clear();
        channelIdsByDevice.clear();
        privilegesByChannel.clear();
    }
};
