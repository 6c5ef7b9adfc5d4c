#include "clientlib/core/clientsession.h"

#include "clientlib/core/daxclient.h"

namespace ClientSession {

bool isLoggedIn()
{
    return DaxClient::instance()->isLoggedIn();
}

int getCurClientHandle()
{
    return DaxClient::instance()->getCurClientHandle();
}

int getCurUserId()
{
    return DaxClient::instance()->getCurUserId();
}

bool getCurUserInfo(TelvarUser &user)
{
    return DaxClient::instance()->getCurUserInfo(user);
}

const TelvarRole &getCurUserRole()
{
    return DaxClient::instance()->getCurUserRole();
}

int getCurUserType()
{
    return DaxClient::instance()->m_nUserType;
}

bool hasMenuPrivilege(int pageId)
{
    return DaxClient::instance()->hasMenuPrivilege(pageId);
}

void getCurUserDefaultMenuPrivilege(std::vector<TelvarMenuPrivilege> &out)
{
    DaxClient::instance()->getCurUserDefaultMenuPrivilege(out);
}

std::string getLoginServerUid()
{
    return DaxClient::instance()->getLoginServerUid();
}

} // namespace ClientSession
