// DaxClient: channel privileges, and the nodes of privilege and
// organisation trees (the rest of the client singleton is in daxclient.cpp).

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/private/daxclient_p.h"

#include <algorithm>

void DaxClient::getChannelPrivilegeByMenuPrivilege(int menuId, std::vector<TelvarChannelPrivilege> &out)
{
    d->privileges.channelPrivilegesOfMenu(m_clientHandle, menuId, out);
}

const TelvarChannelPrivilege *DaxClient::getChannelPrivilegeById(int id)
{
    return d->privileges.channelPrivilegeById(m_clientHandle, id);
}

void DaxClient::organizeOrgaNodes(std::vector<NODE> &out, const std::vector<TelvarGroup> &groups)
{
    out.clear();
    std::vector<TelvarGroup> sorted = groups;
    // Shorter codes first, so that a tree meets parents before children.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TelvarGroup &a, const TelvarGroup &b) {
        return a.get_group_code().size() < b.get_group_code().size()
               || (a.get_group_code().size() == b.get_group_code().size() && a.get_group_code() < b.get_group_code());
    });
    for (const TelvarGroup &g : sorted) {
        TelvarGroup *cached = getOrgaInfoById(g.get_id());
        if (!cached)
            continue;
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_group_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypeOrganisation;
        node.topLevel = out.empty();
        node.object = cached;
        out.push_back(node);
    }
}
