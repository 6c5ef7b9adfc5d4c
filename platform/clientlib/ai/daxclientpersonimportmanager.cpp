#include "clientlib/ai/daxclientpersonimportmanager.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <algorithm>
#include <set>

namespace {

bool nameMatches(const TelvarPersonGroup &g, const QString &name)
{
    const QString stored = QString::fromStdString(g.get_group_name());
    return stored == name || AppTranslationHelper::getStringAfterTranslation(g.get_group_name()) == name;
}

} // namespace

DAXClientPersonImportManager::DAXClientPersonImportManager()
{
    m_nLastResult.setPerThread(true);
}

DAXClientPersonImportManager *DAXClientPersonImportManager::instance()
{
    static DAXClientPersonImportManager *manager = new DAXClientPersonImportManager;
    return manager;
}

bool DAXClientPersonImportManager::addArchiveList(TelvarAddArchivesRequestMessage &request,
                                        TelvarAddArchivesResponseMessage &response)
{
    return send("addArchiveList", request, response);
}

bool DAXClientPersonImportManager::addNvrArchiveType(TelvarAddArchiveTypeRequestMessage &request,
                                           TelvarAddArchiveTypeResponseMessage &response)
{
    return send("addNvrArchiveType", request, response);
}

bool DAXClientPersonImportManager::fetchPersonGroups(std::vector<TelvarPersonGroup> &groups)
{
    TelvarGetPersonGroupListRequestMessage request;
    TelvarGetPersonGroupListResponseMessage response;
    if (!send("getPersonGroupList", request, response))
        return false;
    groups = response.get_person_groups();
    std::stable_sort(groups.begin(), groups.end(), [](const TelvarPersonGroup &a, const TelvarPersonGroup &b) {
        return a.get_code().size() != b.get_code().size() ? a.get_code().size() < b.get_code().size()
                                                          : a.get_code() < b.get_code();
    });
    return true;
}

int DAXClientPersonImportManager::proLibGroupNameOrg(const QString &path, int &id, const QString &separator)
{
    id = telvar::kUnsetInt;
    QStringList names;
    for (const QString &part : path.split(separator.isEmpty() ? QStringLiteral("/") : separator))
        names << part.trimmed();
    if (names.isEmpty() || names.first().isEmpty())
        return m_nLastResult = TelvarError::InvalidParam;
    std::vector<TelvarPersonGroup> groups;
    if (!fetchPersonGroups(groups))
        return m_nLastResult;
    const TelvarPersonGroup *current = nullptr;
    for (const TelvarPersonGroup &g : groups) {
        if (g.get_id() == g.get_parent_id() && nameMatches(g, names.first())) {
            current = &g;
            break;
        }
    }
    if (!current)
        return m_nLastResult = TelvarError::NotFound;
    int currentId = current->get_id();
    for (int i = 1; i < names.size(); ++i) {
        const QString &name = names.at(i);
        if (name.isEmpty())
            return m_nLastResult = TelvarError::InvalidParam;
        const auto child = std::find_if(groups.begin(), groups.end(), [&](const TelvarPersonGroup &g) {
            return g.get_parent_id() == currentId && g.get_id() != currentId && nameMatches(g, name);
        });
        if (child != groups.end()) {
            currentId = child->get_id();
            continue;
        }
        // A missing library is made where the user may add (bit 0 of the
        // parent's privilege value); the server checks the same right.
        const auto parent = std::find_if(groups.begin(), groups.end(),
                                         [&](const TelvarPersonGroup &g) { return g.get_id() == currentId; });
        if (parent == groups.end() || (parent->get_archive_group_privilege() & 1) == 0)
            return m_nLastResult = TelvarError::NoRight;
        TelvarPersonGroup made;
        made.parent_id = currentId;
        made.code = DAXClientPersonLibManager::organizeLibCode(currentId, groups).toStdString();
        made.group_name = name.toStdString();
        if (made.code.empty())
            return m_nLastResult = TelvarError::Failed;
        TelvarAddPersonGroupRequestMessage add;
        add.setPersonGroup(made);
        TelvarAddPersonGroupResponseMessage added;
        if (!send("addPersonGroup", add, added))
            return m_nLastResult;
        made.id = added.get_id();
        made.archive_group_privilege = parent->get_archive_group_privilege();
        qInfo().noquote() << "DAXClientPersonImportManager::proLibGroupNameOrg made library" << made.id;
        groups.push_back(made);
        currentId = made.id;
    }
    id = currentId;
    m_nLastResult = 0;
    return 0;
}

QString DAXClientPersonImportManager::getNodeName(int id, const std::vector<TelvarPersonGroup> &groups)
{
    for (const TelvarPersonGroup &g : groups)
        if (g.get_id() == id)
            return AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
    return QString();
}

int DAXClientPersonImportManager::getParentId(int id, const std::vector<TelvarPersonGroup> &groups)
{
    for (const TelvarPersonGroup &g : groups)
        if (g.get_id() == id)
            return g.get_parent_id();
    return telvar::kUnsetInt;
}

int DAXClientPersonImportManager::getRootName(const std::vector<TelvarPersonGroup> &groups)
{
    for (const TelvarPersonGroup &g : groups)
        if (g.get_id() == g.get_parent_id())
            return g.get_id();
    return telvar::kUnsetInt;
}

QString DAXClientPersonImportManager::getComboNodeName(int id, int topId, const std::vector<TelvarPersonGroup> &groups,
                                             const QString &separator)
{
    QStringList names;
    std::set<int> seen;
    int current = id;
    while (seen.insert(current).second) {
        const QString name = getNodeName(current, groups);
        if (name.isEmpty())
            return QString();
        names.prepend(name);
        if (current == topId)
            return names.join(separator);
        const int parent = getParentId(current, groups);
        if (parent == current)
            return QString(); // another top library
        current = parent;
    }
    return QString(); // the parents loop
}

int DAXClientPersonImportManager::getNVRLibGroupName(int deviceId, std::vector<std::string> &names)
{
    TelvarGetNvrLibGroupRequestMessage request;
    request.device_id = deviceId;
    TelvarGetNvrLibGroupResponseMessage response;
    if (!send("getNVRLibGroupName", request, response))
        return m_nLastResult;
    names = response.get_lib_names();
    return 0;
}

int DAXClientPersonImportManager::proNVRLibGroupNameOrg(const QString &name, int deviceId, std::vector<std::string> &names)
{
    const std::string wanted = name.toStdString();
    if (names.empty()) {
        if (const int failed = getNVRLibGroupName(deviceId, names))
            return failed;
    }
    if (std::find(names.begin(), names.end(), wanted) != names.end())
        return 0;
    return m_nLastResult = TelvarError::NotFound;
}

bool DAXClientPersonImportManager::addNvrPersonInfo(TelvarAddArchiveRequestMessage &request,
                                          TelvarAddArchiveResponseMessage &response)
{
    return send("addNvrPersonInfo", request, response);
}
