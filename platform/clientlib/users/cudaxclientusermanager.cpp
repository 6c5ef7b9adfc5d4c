// CuDAXClientUserManager: the signed-in user's own requests (managing users
// and roles is in usermanagement.cpp).

#include "clientlib/users/cudaxclientusermanager.h"

#include "clientlib/core/clientsession.h"
#include "message/usermessages.h"

// Made on the first call and never deleted, so the pointer stays good until the process ends.
CuDAXClientUserManager *CuDAXClientUserManager::instance()
{
    static CuDAXClientUserManager *manager = new CuDAXClientUserManager;
    return manager;
}

bool CuDAXClientUserManager::ModifyUserPassword(TelvarModifyUserPasswordRequestMessage &request,
                                                TelvarModifyUserPasswordResponseMessage &response)
{
    return send("ModifyUserPassword", request, response);
}

bool CuDAXClientUserManager::SetUserMenuOrder(TelvarSetUserMenuOrderRequestMessage &request,
                                              TelvarSetUserMenuOrderResponseMessage &response)
{
    return send("SetUserMenuOrder", request, response);
}

// Unlike its neighbours this sends no request of its own; ClientSession gives the answer.
bool CuDAXClientUserManager::isHaveMenuPrivilege(int pageId) const
{
    return ClientSession::hasMenuPrivilege(pageId);
}

// Asks for the role alone, without the channel privileges and organisations that getRoleInfo
// resolves. The response is the caller's, to be read only after true is returned.
bool CuDAXClientUserManager::getRoleNameInfo(int roleId, TelvarGetRoleResponseMessage &response)
{
    TelvarGetRoleRequestMessage request;
    request.set_role_id(roleId);
    return send("getRoleNameInfo", request, response);
}
