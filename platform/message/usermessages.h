#pragma once

// The signed-in user: menu privileges and their order, password, role, the
// operation log; and the server's parameters.

#include "dm/userrecords.h"
#include "message/telvarmessage.h"

#include <map>
#include <vector>

// Channel id -> channel privilege ids (also in message/usermanagemessages.h).
using TelvarChannelPrivilegeIds = std::map<int, std::vector<int>>;

class TelvarGetUserMenuPrivilegeRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetUserMenuPrivilegeRequestMessage, TelvarRequestMessage)
    // -99999: the signed-in user; another user's only for a role with every right.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetUserMenuPrivilegeResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetUserMenuPrivilegeResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarMenuPrivilege>, menu_privileges)
    // The user's channel privileges (1 live, 2 PTZ, 3 playback, 4 download)
    // by channel id, so that trees offer only what the user may use; a user
    // holding every channel has every_channel set and no map.
    TELVAR_FIELD(bool, every_channel, false)
    TELVAR_FIELD(TelvarChannelPrivilegeIds, channel_privileges)
};

class TelvarSetUserMenuOrderRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetUserMenuOrderRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<TelvarUserMenuPrivilege>, user_menu_list)
public:
    void setUserMenuList(const std::vector<TelvarUserMenuPrivilege> &list) { user_menu_list = list; }
};

class TelvarSetUserMenuOrderResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetUserMenuOrderResponseMessage, TelvarResponseMessage)
};

// Passwords travel enciphered with DAX_TransEncrypt of the sending side's
// installation, or in the clear on loopback; the server checks the old one.
class TelvarModifyUserPasswordRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyUserPasswordRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, old_pwd)
    TELVAR_FIELD(std::string, pwd)
public:
    void setPwd(const std::string &password) { pwd = password; }
    void setOldPwd(const std::string &password) { old_pwd = password; }
};

class TelvarModifyUserPasswordResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyUserPasswordResponseMessage, TelvarResponseMessage)
};

class TelvarGetRoleRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRoleRequestMessage, TelvarRequestMessage)
    // -99999: every role the user may see.
    TELVAR_FIELD(int, role_id, telvar::kUnsetInt)
};

using TelvarMenusByRole = std::map<int, std::vector<TelvarMenuPrivilege>>;

class TelvarGetRoleResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRoleResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarRole>, roles)
    // The menu privileges of each role by role id, where the answer carries them.
    TELVAR_FIELD(TelvarMenusByRole, role_menus)
public:
    const std::vector<TelvarRole> &getRole() const { return roles; }
    void getMenuPrivilege(int roleId, std::vector<TelvarMenuPrivilege> &out) const
    {
        const auto it = role_menus.find(roleId);
        out = it == role_menus.end() ? std::vector<TelvarMenuPrivilege>() : it->second;
    }
};

using TelvarServerParams = std::map<std::string, std::string>;

class TelvarGetServerParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetServerParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, uid)
public:
    void setUID(const std::string &serverUid) { uid = serverUid; }
};

// Parameters by name: "Version", "PasswordLength", ...
class TelvarGetServerParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetServerParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(TelvarServerParams, params)
    // The server's fixed fields. Ports 0 or -99999 are unset.
    TELVAR_FIELD(std::string, server_name)
    TELVAR_FIELD(std::string, remote_ip)
    TELVAR_FIELD(int, remote_port, 0)
    // 0 offline, 1 online.
    TELVAR_FIELD(int, run_state, 0)
    // Seconds since the server started.
    TELVAR_FIELD(int, run_time, 0)
    TELVAR_FIELD(std::string, version)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, startup_time)
    TELVAR_FIELD(std::string, p2p_uuid)
    TELVAR_FIELD(int, dev_register_port, telvar::kUnsetInt)
    TELVAR_FIELD(int, dev_remote_register_port, telvar::kUnsetInt)
public:
    // The parameters as (key, value) pairs, in the server's (key) order.
    void getParamPairList(std::vector<std::pair<std::string, std::string>> &list) const
    {
        list.assign(params.begin(), params.end());
    }
    // The server's version text, compared with the client's built-in version.
    std::string getVersion() const
    {
        const auto it = params.find("Version");
        return it == params.end() ? std::string() : it->second;
    }
};

class TelvarAddLogRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddLogRequestMessage, TelvarRequestMessage)
    // 1 login, 2 logout, others by feature.
    TELVAR_FIELD(int, log_type, 0)
    // What was done, as the feature words it (a name, "Name:x Uid:y", ...).
    TELVAR_FIELD(std::string, content)
    // The feature's untranslated key ("TK_DevManager", "TK_Login", ...).
    TELVAR_FIELD(std::string, module)
};

class TelvarAddLogResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddLogResponseMessage, TelvarResponseMessage)
};

// One entry of the operation log as the server stores it.
class TelvarOperationLog : public TelvarData
{
    TELVAR_RECORD(TelvarOperationLog, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, user_name)
    TELVAR_FIELD(int, log_type, 0)
    TELVAR_FIELD(std::string, module)
    // The client's address as the server saw the connection.
    TELVAR_FIELD(std::string, peer_address)
    TELVAR_FIELD(std::string, content)
    // Seconds since the epoch (UTC).
    TELVAR_FIELD(qint64, log_time, 0)
};

// One page of the operation log within a time range, newest first.
class TelvarQueryLogRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarQueryLogRequestMessage, TelvarRequestMessage)
    // Seconds since the epoch, both ends included; start after end is refused.
    TELVAR_FIELD(qint64, start_time, 0)
    TELVAR_FIELD(qint64, end_time, 0)
    // From 1; a page past the end has no entries but the right counts.
    TELVAR_FIELD(int, page_no, 1)
    // 1 to 1000.
    TELVAR_FIELD(int, page_size, 20)
};

class TelvarQueryLogResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarQueryLogResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarOperationLog>, logs)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 20)
    // Entries in the whole range.
    TELVAR_FIELD(int, total_count, 0)
};
