#pragma once

// Requests about users and roles: the signed-in user's password and menu
// order, and managing the users and roles the user is allowed to manage
// (usermanagement.cpp).

#include "clientlib/core/cudaxclientmanager.h"

#include <map>
#include <vector>

class TelvarAddRoleRequestMessage;
class TelvarAddUserRequestMessage;
class TelvarDeviceChannelPrivilege;
class TelvarGetRoleInfoResponseMessage;
class TelvarGetRoleResponseMessage;
class TelvarGetUserInfoResponseMessage;
class TelvarModifyUserPasswordRequestMessage;
class TelvarModifyUserPasswordResponseMessage;
class TelvarRole;
class TelvarSetUserMenuOrderRequestMessage;
class TelvarSetUserMenuOrderResponseMessage;
class TelvarUser;
struct NODE;

class CuDAXClientUserManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static CuDAXClientUserManager *instance();

    // The server checks the old password of the request.
    bool ModifyUserPassword(TelvarModifyUserPasswordRequestMessage &request,
                            TelvarModifyUserPasswordResponseMessage &response);
    bool SetUserMenuOrder(TelvarSetUserMenuOrderRequestMessage &request, TelvarSetUserMenuOrderResponseMessage &response);
    // Whether the signed-in user may open the page (menu privileges fetched at login).
    bool isHaveMenuPrivilege(int pageId) const;
    bool getRoleNameInfo(int roleId, TelvarGetRoleResponseMessage &response);

    // ---- managing users and roles (usermanagement.cpp) ----
    // One page (from 1) of the users the signed-in user manages; the paging
    // figures of the answer stay for getPageInfo.
    bool listUserCreatedByCurUser(int page, int pageSize, std::vector<TelvarUser> &users);
    // Every role the signed-in user manages.
    bool listRoleCreatedByCurUser(std::vector<TelvarRole> &roles);
    bool listUserByRoleId(int roleId, std::vector<TelvarUser> &users);
    bool listUserByGroupId(int groupId, std::vector<TelvarUser> &users);
    bool listRoleByGroupId(int groupId, std::vector<TelvarRole> &roles);
    bool deleteUser(const std::vector<int> &ids);
    bool deleteRole(const std::vector<int> &ids);
    bool addRole(TelvarAddRoleRequestMessage &request);
    bool updateRole(TelvarAddRoleRequestMessage &request);
    bool addUser(TelvarAddUserRequestMessage &request);
    bool updateUser(TelvarAddUserRequestMessage &request);
    // A role's record, pages, channel privileges (resolved from the client's
    // caches: channels the signed-in user does not see are left out) and the
    // organisations its users may be put in (nodes of the cached organisations).
    bool getRoleInfo(int roleId, TelvarGetRoleResponseMessage &response, TelvarDeviceChannelPrivilege &channels,
                     std::vector<NODE> &orgaNodes, bool ownRole = false, bool forAdd = false);
    // A user (without password), the user's pages and channel privileges
    // (moved from the response into channels).
    bool getUserInfo(int userId, TelvarGetUserInfoResponseMessage &response, TelvarDeviceChannelPrivilege &channels);
    // What getRoleInfo and getUserInfo make of their answers, for a page
    // that asked through ClientRequest (TelvarGetRoleInfoRequestMessage,
    // TelvarGetUserInfoRequestMessage); the answer's channel map is moved.
    static void takeRoleInfo(TelvarGetRoleInfoResponseMessage &answer, TelvarGetRoleResponseMessage &response,
                             TelvarDeviceChannelPrivilege &channels, std::vector<NODE> &orgaNodes);
    static void takeUserChannels(TelvarGetUserInfoResponseMessage &answer, TelvarDeviceChannelPrivilege &channels);
    // The answer's channel privileges the client knows, without the devices
    // they group into (an editor that only edits the map).
    static std::map<int, std::vector<int>> takeUserPrivileges(TelvarGetUserInfoResponseMessage &answer);
    void getPageInfo(int &pageNum, int &pageCount, int &pageSize, int &totalCount) const;

    // The users pages call it once the server accepted an add, change or
    // delete of a user; sig_updateUserList follows.
    void userListChanged() { Q_EMIT sig_updateUserList(); }

Q_SIGNALS:
    // The session added, changed or deleted a user (lists of users are stale).
    void sig_updateUserList();

private:
    CuDAXClientUserManager() = default;
    int m_pageNum = 1;
    int m_pageCount = 0;
    int m_pageSize = 20;
    int m_totalCount = 0;
};
