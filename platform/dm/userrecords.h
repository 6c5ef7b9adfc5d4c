#pragma once

// Users, roles and organisations.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

class TelvarUser : public TelvarData
{
    TELVAR_RECORD(TelvarUser, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, user_name)
    // Never filled by the server: passwords are checked on the server side.
    TELVAR_FIELD(std::string, user_pwd)
    TELVAR_FIELD(int, role_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    // 0 platform account, 1 local system account, 2 domain account.
    TELVAR_FIELD(int, authentication_type, 0)
    TELVAR_FIELD(std::string, user_note)
    // Set by the server: who made the account, and the account's level.
    TELVAR_FIELD(int, create_user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, level_id, telvar::kUnsetInt)
};

class TelvarRole : public TelvarData
{
    TELVAR_RECORD(TelvarRole, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, role_name)
    // 1: every right of the platform.
    TELVAR_FIELD(int, role_type, 0)
    // The pages (menu privilege ids) the role may open; empty: every page its
    // role type allows.
    TELVAR_FIELD(std::vector<int>, menu_privilege_ids)
    // The organisation the role belongs to: what its users may be given.
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, role_note)
    // Set by the server: who made the role, and its code, the code of the
    // role it was made under followed by its own id in three digits.
    TELVAR_FIELD(int, create_user_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, code)
    // 1: devices added later are granted to the role as well.
    TELVAR_FIELD(int, auto_channel_privilege, 0)
};

// What a role or user may do with a channel (live view, playback, ...).
class TelvarChannelPrivilege : public TelvarData
{
    TELVAR_RECORD(TelvarChannelPrivilege, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
};

// An organisation. The root is the one whose id equals its parent id; codes
// grow by three digits per level below the root.
class TelvarGroup : public TelvarData
{
    TELVAR_RECORD(TelvarGroup, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, parent_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, group_name)
    TELVAR_FIELD(std::string, group_code)
    TELVAR_FIELD(std::string, note)
    TELVAR_FIELD(std::string, address)
    TELVAR_FIELD(std::string, contact_name)
    TELVAR_FIELD(std::string, contact_phone)
};
Q_DECLARE_METATYPE(TelvarGroup)

// A page the user may open (its id is the page id) and how its home card shows.
class TelvarMenuPrivilege : public TelvarData
{
    TELVAR_RECORD(TelvarMenuPrivilege, TelvarData)
    TELVAR_FIELD(int, menu_privilege_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, menu_privilege_name)
    TELVAR_FIELD(std::string, menu_privilege_note)
    // 1 among the user's common functions, 2 not chosen, 3 no card.
    TELVAR_FIELD(int, menu_privilege_type, 2)
    TELVAR_FIELD(int, menu_privilege_order, 0)
};

// One user's choice and order of a menu privilege, as the client saves it.
class TelvarUserMenuPrivilege : public TelvarData
{
    TELVAR_RECORD(TelvarUserMenuPrivilege, TelvarData)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, menu_privilege_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, menu_privilege_order, 0)
    TELVAR_FIELD(int, menu_privilege_type, 2)
};
