// The AI manager's structured snapshot search and licence-plate records.

#include "clientlib/ai/daxclientaimanager.h"

#include "message/aiimportmessages.h"
#include "message/platemessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

bool DAXClientAIManager::searchSnapInfo(long handle, TelvarGetSnapInfoRequestMessage &request,
                                        TelvarGetSnapInfoResponseMessage &response)
{
    if (handle <= 0) {
        m_nLastResult = TelvarError::InvalidHandle;
        return false;
    }
    m_nLastResult = DAX_SendReqAndRecvResp(int(handle), request, response);
    if (m_nLastResult != 0) {
        qWarning().noquote() << "searchSnapInfo failed:" << int(m_nLastResult);
        return false;
    }
    m_snapInfoPage.pageNo = response.get_page_num();
    m_snapInfoPage.pageCount = response.get_page_count();
    m_snapInfoPage.pageSize = response.get_page_size();
    m_snapInfoPage.total = response.get_total_count();
    return true;
}

bool DAXClientAIManager::addArchive(TelvarAddArchiveRequestMessage &request, TelvarAddArchiveResponseMessage &response)
{
    return send("addArchive", request, response);
}

bool DAXClientAIManager::modifyArchive(TelvarModifyArchiveRequestMessage &request)
{
    TelvarModifyArchiveResponseMessage response;
    return send("modifyArchive", request, response);
}

bool DAXClientAIManager::deleteArchive(TelvarDelArchiveRequestMessage &request, QStringList &deleted)
{
    TelvarDelArchiveResponseMessage response;
    if (!send("deleteArchive", request, response))
        return false;
    for (const std::string &name : response.get_names())
        deleted << QString::fromStdString(name);
    return true;
}

bool DAXClientAIManager::initLicensePlateGroup()
{
    TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    TelvarGetArchiveGroupResponseMessage response;
    if (!getPersonGroupNew(request, response))
        return false;
    m_plateGroups = response.get_groups();
    return true;
}

std::vector<TelvarArchiveGroup> DAXClientAIManager::getLicensePlateGroupList() const
{
    return m_plateGroups;
}

QString DAXClientAIManager::getArchiveNodeName(int libraryId) const
{
    for (const TelvarArchiveGroup &g : m_plateGroups)
        if (g.get_id() == libraryId)
            return QString::fromStdString(g.get_group_name());
    return QString();
}
