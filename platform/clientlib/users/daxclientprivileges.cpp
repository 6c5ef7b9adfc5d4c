// DaxClient: channel privileges, and the nodes of privilege and
// organisation trees (the rest of the client singleton is in daxclient.cpp).

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"

#include <algorithm>

void DaxClient::getChannelPrivilegeByMenuPrivilege(int menuId, std::vector<TelvarChannelPrivilege> &out)
{
    out.clear();
    if (m_channelPrivilegesHandle != m_clientHandle || m_channelPrivileges.empty()) {
        TelvarGetChannelPrivilegeListRequestMessage request;
        TelvarGetChannelPrivilegeListResponseMessage response;
        if (DAX_SendReqAndRecvResp(m_clientHandle, request, response) != 0)
            return;
        m_channelPrivileges = response.get_privileges();
        m_channelPrivilegesByMenu = response.get_by_menu();
        m_channelPrivilegesHandle = m_clientHandle;
    }
    const auto it = m_channelPrivilegesByMenu.find(menuId);
    if (it == m_channelPrivilegesByMenu.end())
        return;
    for (int id : it->second) {
        if (const TelvarChannelPrivilege *p = getChannelPrivilegeById(id))
            out.push_back(*p);
    }
}

const TelvarChannelPrivilege *DaxClient::getChannelPrivilegeById(int id)
{
    if (m_channelPrivilegesHandle != m_clientHandle || m_channelPrivileges.empty()) {
        std::vector<TelvarChannelPrivilege> ignored;
        getChannelPrivilegeByMenuPrivilege(0, ignored);
    }
    for (const TelvarChannelPrivilege &p : m_channelPrivileges) {
        if (p.get_id() == id)
            return &p;
    }
    return nullptr;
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
