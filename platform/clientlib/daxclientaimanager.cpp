#include "clientlib/daxclientaimanager.h"

#include "clientlib/apptranslationhelper.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"

#include <algorithm>

namespace {

QVector<NODE> nodesOf(const std::vector<TelvarArchiveGroup> &groups)
{
    QVector<NODE> nodes;
    nodes.reserve(int(groups.size()));
    for (const TelvarArchiveGroup &g : groups) {
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypeLibrary;
        node.topLevel = g.get_id() == g.get_parent_id();
        node.privilege = g.get_archive_group_privilege();
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace

DAXClientAIManager *DAXClientAIManager::instance()
{
    static DAXClientAIManager *manager = new DAXClientAIManager;
    return manager;
}

bool DAXClientAIManager::getPersonGroupNew(TelvarGetArchiveGroupRequestMessage &request,
                                           TelvarGetArchiveGroupResponseMessage &response)
{
    return send("getPersonGroupNew", request, response);
}

QVector<NODE> DAXClientAIManager::getPersonGroupTreeNodesByIdNew(int roleId, int userId, int groupType)
{
    const bool byRole = roleId > 0;
    TelvarGetArchiveGroupRequestMessage request(byRole || userId <= 0 ? telvar::kUnsetInt : userId,
                                                byRole ? roleId : telvar::kUnsetInt, groupType);
    TelvarGetArchiveGroupResponseMessage response;
    if (!getPersonGroupNew(request, response))
        return {};
    return nodesOf(response.get_groups());
}

QVector<NODE> DAXClientAIManager::getLicensePlateTreeNodes()
{
    TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    TelvarGetArchiveGroupResponseMessage response;
    if (!getPersonGroupNew(request, response))
        return {};
    return nodesOf(response.get_groups());
}

bool DAXClientAIManager::getPersonGroupList(TelvarGetPersonGroupListRequestMessage &request,
                                            TelvarGetPersonGroupListResponseMessage &response)
{
    return send("getPersonGroupList", request, response);
}

bool DAXClientAIManager::getOverTempReason(TelvarGetOverTemperatureReasonRequestMessage &request,
                                           TelvarGetOverTemperatureReasonResponseMessage &response)
{
    return send("getOverTempReason", request, response);
}

std::vector<NODE> DAXClientAIManager::getPersonGroupTreeNodes()
{
    std::vector<NODE> nodes;
    TelvarGetPersonGroupListRequestMessage request;
    TelvarGetPersonGroupListResponseMessage response;
    if (!getPersonGroupList(request, response))
        return nodes;
    m_groups = response.get_person_groups();
    std::stable_sort(m_groups.begin(), m_groups.end(), [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
        return a.get_code().size() < b.get_code().size()
                || (a.get_code().size() == b.get_code().size() && a.get_code() < b.get_code());
    });
    for (TelvarPersonGroup &g : m_groups) {
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypePersonGroup;
        node.topLevel = g.get_id() == g.get_parent_id();
        node.object = &g;
        nodes.push_back(node);
    }
    return nodes;
}
