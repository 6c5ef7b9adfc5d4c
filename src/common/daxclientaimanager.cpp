#include "common/daxclientaimanager.h"

#include "clientlib/apptranslationhelper.h"
#include "message/aimessages.h"

#include <algorithm>

DAXClientAIManager *DAXClientAIManager::instance()
{
    static DAXClientAIManager *manager = new DAXClientAIManager;
    return manager;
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
