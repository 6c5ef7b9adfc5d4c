// DaxClient's menu privileges, beside the cache that holds them: the
// session reads its menus at the sign-in, its channel privileges on first use.

#include "clientlib/core/daxclient.h"
#include "clientlib/core/sessionparts.h"
#include "clientlib/users/privilegecache.h"
#include "dm/userrecords.h"

PrivilegeCache &DaxClient::privilegeCache()
{
    static PrivilegeCache cache;
    return cache;
}

bool DaxClient::getCurUserMenuPrivilege(std::vector<TelvarMenuPrivilege> &list, long userId)
{
    m_lastError = PrivilegeCache::readMenus(m_clientHandle, int(userId), list);
    if (m_lastError != 0)
        return false;
    if (userId == telvar::kUnsetInt || userId == m_userId)
        privilegeCache().menus.data() = list;
    return true;
}

bool DaxClient::hasMenuPrivilege(int pageId) const
{
    return privilegeCache().hasMenu(pageId);
}

void DaxClient::getCurUserDefaultMenuPrivilege(std::vector<TelvarMenuPrivilege> &out) const
{
    out = privilegeCache().menus.data();
}

namespace {
const bool kMenusAreAPartOfTheSession = SessionParts::add(
        {40, [](int clientHandle) { return DaxClient::privilegeCache().menus.load(clientHandle); },
         [] {
             PrivilegeCache &cache = DaxClient::privilegeCache();
             cache.menus.clear();
             cache.channels.clear();
         },
         {}});
} // namespace
