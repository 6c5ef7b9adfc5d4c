// Structured snapshots and the platform's licence-plate libraries.

#include "clientlib/ai/daxclientaiplatemanager.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ai/libcode.h"

#include "message/aiimportmessages.h"
#include "message/platemessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <set>

DAXClientAIPlateManager::DAXClientAIPlateManager()
{
    // Exports search from their own threads.
    m_nLastResult.setPerThread(true);
}

DAXClientAIPlateManager::~DAXClientAIPlateManager() = default;

DAXClientAIPlateManager *DAXClientAIPlateManager::instance()
{
    static DAXClientAIPlateManager *manager = new DAXClientAIPlateManager;
    return manager;
}

bool DAXClientAIPlateManager::searchSnapInfo(long handle, TelvarGetSnapInfoRequestMessage &request,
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

bool DAXClientAIPlateManager::addArchive(TelvarAddArchiveRequestMessage &request, TelvarAddArchiveResponseMessage &response)
{
    return send("addArchive", request, response);
}

bool DAXClientAIPlateManager::modifyArchive(TelvarModifyArchiveRequestMessage &request)
{
    TelvarModifyArchiveResponseMessage response;
    return send("modifyArchive", request, response);
}

bool DAXClientAIPlateManager::deleteArchive(TelvarDelArchiveRequestMessage &request, QStringList &deleted)
{
    TelvarDelArchiveResponseMessage response;
    if (!send("deleteArchive", request, response))
        return false;
    for (const std::string &name : response.get_names())
        deleted << QString::fromStdString(name);
    return true;
}

bool DAXClientAIPlateManager::initLicensePlateGroup()
{
    TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    TelvarGetArchiveGroupResponseMessage response;
    DAXClientPersonLibManager *libraries = DAXClientPersonLibManager::instance();
    const bool ok = libraries->getPersonGroupNew(request, response);
    m_nLastResult = libraries->getLastErrorCode();
    if (!ok)
        return false;
    m_plateGroups = response.get_groups();
    return true;
}

std::vector<TelvarArchiveGroup> DAXClientAIPlateManager::getLicensePlateGroupList() const
{
    return m_plateGroups;
}

QString DAXClientAIPlateManager::getArchiveNodeName(int libraryId) const
{
    for (const TelvarArchiveGroup &g : m_plateGroups)
        if (g.get_id() == libraryId)
            return QString::fromStdString(g.get_group_name());
    return QString();
}

bool DAXClientAIPlateManager::addLicensePlateLibrary(TelvarAddArchiveGroupRequestMessage &request)
{
    request.archive_group.archive_group_type = 2;
    TelvarAddArchiveGroupResponseMessage response;
    return send("addLicensePlateLibrary", request, response);
}

bool DAXClientAIPlateManager::modifyLicensePlateLibrary(TelvarModifyArchiveGroupRequestMessage &request)
{
    request.archive_group.archive_group_type = 2;
    TelvarModifyArchiveGroupResponseMessage response;
    return send("modifyLicensePlateLibrary", request, response);
}

bool DAXClientAIPlateManager::deleteLicensePlateLibrary(TelvarDelArchiveGroupRequestMessage &request)
{
    TelvarDelArchiveGroupResponseMessage response;
    return send("deleteLicensePlateLibrary", request, response);
}

QString DAXClientAIPlateManager::archiveLibCode(int parentId, const std::vector<TelvarArchiveGroup> &libraries)
{
    return childLibraryCode(parentId, libraries);
}

namespace {

const TelvarArchiveGroup *plateLibraryById(int id, const std::vector<TelvarArchiveGroup> &libraries)
{
    for (const TelvarArchiveGroup &g : libraries)
        if (g.get_id() == id)
            return &g;
    return nullptr;
}

} // namespace

QString DAXClientAIPlateManager::plateLibraryPath(int libraryId, const std::vector<TelvarArchiveGroup> &libraries,
                                             const QString &separator)
{
    QStringList names;
    std::set<int> seen;
    // A loop in the parents ends the walk where it repeats.
    for (const TelvarArchiveGroup *g = plateLibraryById(libraryId, libraries); g && seen.insert(g->get_id()).second;
         g = g->get_parent_id() == g->get_id() ? nullptr : plateLibraryById(g->get_parent_id(), libraries))
        names.prepend(QString::fromStdString(g->get_group_name()));
    return names.join(separator);
}

int DAXClientAIPlateManager::plateGroupNameOrg(const QString &path, const std::vector<TelvarArchiveGroup> &libraries,
                                          const QString &separator)
{
    const QString wanted = path.trimmed();
    if (wanted.isEmpty())
        return 0;
    for (const TelvarArchiveGroup &g : libraries)
        if (plateLibraryPath(g.get_id(), libraries, separator) == wanted)
            return g.get_id();
    return 0;
}
