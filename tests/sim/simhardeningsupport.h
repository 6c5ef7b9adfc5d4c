#pragma once

// What the simulator's hardening tests share: raw signed-in connections,
// request frames of any body, and users the administrator adds with only
// the pages, channel privileges and library rights a case needs.

#include "dm/userrecords.h"
#include "message/telvarwire.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/rawwire.h"
#include "tests/support/simfixture.h"

#include <QtNetwork/QTcpSocket>

#include <memory>
#include <vector>

namespace simhardening {

using KelvaneTest::answerOn;
using KelvaneTest::connectRaw;
using KelvaneTest::frameOf;
using KelvaneTest::loginOf;

inline constexpr const char *kOneChannelUser = "liveone";
inline constexpr const char *kOneChannelPassword = "Harbour#2024x";

// A signed-in raw connection.
inline std::unique_ptr<QTcpSocket> signedInRaw(SimFixture &f, const QString &user = QStringLiteral("admin"))
{
    auto s = connectRaw(f.port());
    if (!s || answerOn(*s, frameOf(loginOf(f, user))).code != 0)
        return nullptr;
    return s;
}

inline QByteArray requestFrame(const QByteArray &op, const QByteArray &body)
{
    telvar::wire::Envelope env;
    env.kind = telvar::wire::Request;
    env.id = 9;
    env.op = op;
    env.body = body;
    return telvar::wire::encodeFrame(env);
}

inline std::vector<TelvarUserMenuPrivilege> menusOf(const std::vector<int> &pages)
{
    std::vector<TelvarUserMenuPrivilege> out;
    for (int page : pages) {
        TelvarUserMenuPrivilege m;
        m.menu_privilege_id = page;
        m.menu_privilege_order = int(out.size()) + 1;
        m.menu_privilege_type = 1;
        out.push_back(m);
    }
    return out;
}

// Adds, as the administrator, a user of the role (the operator's: every page
// that is not an administrator's) holding only the pages and channel
// privileges given.
inline int addGrantedUser(SimFixture &f, const char *name, int groupId, const std::vector<int> &pages,
                   const TelvarChannelPrivilegeIds &channels, int *id = nullptr, int roleId = 2)
{
    const int admin = f.login(QStringLiteral("admin"));
    if (admin < 1)
        return admin;
    TelvarUser u;
    u.user_name = name;
    u.user_pwd = kOneChannelPassword;
    u.role_id = roleId;
    u.group_id = groupId;
    TelvarAddUserRequestMessage req;
    req.setUser(u);
    req.set_user_menus(menusOf(pages));
    req.set_channel_privileges(channels);
    TelvarAddUserResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(admin, req, resp);
    if (id)
        *id = resp.get_id();
    return code;
}

// Adds, as the administrator, a role of the root organisation with the pages
// and library rights given and a user of it holding them all; 0 or the code.
inline int addLibraryUser(SimFixture &f, const char *name, int groupId, const std::vector<int> &pages,
                   const std::vector<ST_MSGPersonGroupIDInfo> &libraries)
{
    const int admin = f.login(QStringLiteral("admin"));
    if (admin < 1)
        return admin;
    TelvarRole role;
    role.role_name = std::string(name) + " role";
    role.group_id = 1;
    role.menu_privilege_ids = pages;
    TelvarAddRoleRequestMessage addRole;
    addRole.setRole(role);
    addRole.set_person_groups(libraries);
    TelvarAddRoleResponseMessage added;
    if (const int code = DAX_SendReqAndRecvResp(admin, addRole, added))
        return code;
    TelvarUser u;
    u.user_name = name;
    u.user_pwd = kOneChannelPassword;
    u.role_id = added.get_id();
    u.group_id = groupId;
    TelvarAddUserRequestMessage req;
    req.setUser(u);
    req.set_user_menus(menusOf(pages));
    req.set_person_groups(libraries);
    TelvarAddUserResponseMessage resp;
    return DAX_SendReqAndRecvResp(admin, req, resp);
}

} // namespace simhardening
