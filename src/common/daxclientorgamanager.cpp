#include "common/daxclientorgamanager.h"

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/sessiondevices.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxorga.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

#include <set>

namespace {

constexpr int kCodeDigits = 3;
constexpr int kMaxChildIndex = 999;

} // namespace

DaxClientOrgaManager *DaxClientOrgaManager::instance()
{
    static DaxClientOrgaManager *manager = new DaxClientOrgaManager;
    return manager;
}

bool DaxClientOrgaManager::addOrga(TelvarGroup &org)
{
    TelvarAddOrgaRequestMessage request;
    request.setOrga(org);
    TelvarAddOrgaResponseMessage response;
    m_nLastResult = DAX_AddOrga(getCurClientHandle(), request, response);
    if (m_nLastResult != 0) {
        qDebug().noquote() << "addOrga error " << m_nLastResult;
        return false;
    }
    if (response.get_id() < 0) {
        m_nLastResult = response.get_id();
        qDebug().noquote() << "addOrga failed " << response.get_id();
        return false;
    }
    org.set_id(response.get_id());
    org.set_group_code(response.get_group_code());
    SessionDevices::addOrgaToCurUser(org);
    qDebug().noquote() << "addOrga ok " << org.get_id();
    return true;
}

bool DaxClientOrgaManager::updateOrga(TelvarGroup &org)
{
    TelvarModifyOrgaRequestMessage request;
    request.setOrga(org);
    TelvarModifyOrgaResponseMessage response;
    m_nLastResult = DAX_ModifyOrga(getCurClientHandle(), request, response);
    if (m_nLastResult != 0) {
        qDebug().noquote() << "updateOrga error " << m_nLastResult;
        return false;
    }
    SessionDevices::updateOrgaOfCurUser(org);
    qDebug().noquote() << "updateOrga ok " << m_nLastResult;
    return true;
}

bool DaxClientOrgaManager::deleteOrga(int id)
{
    TelvarDelOrgaRequestMessage request;
    request.setListID({id});
    TelvarDelOrgaResponseMessage response;
    m_nLastResult = DAX_DeleteOrgas(getCurClientHandle(), request, response);
    if (m_nLastResult != 0) {
        qDebug().noquote() << "deleteOrga error " << m_nLastResult;
        return false;
    }
    SessionDevices::deleteOrgaOfCurUser(id);
    qDebug().noquote() << "deleteOrga ok " << m_nLastResult;
    return true;
}

void DaxClientOrgaManager::getRootOrga(QString &name, int &id)
{
    for (const TelvarGroup &g : SessionDevices::getOrgaList()) {
        if (g.get_id() == g.get_parent_id()) {
            name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
            id = g.get_id();
            return;
        }
    }
}

void DaxClientOrgaManager::getChildOrgas(const TelvarGroup &org, QMap<int, QString> &out)
{
    out.clear();
    std::vector<TelvarGroup> below;
    SessionDevices::getSubOrgaList(org.get_group_code(), below);
    for (const TelvarGroup &g : below) {
        // The root is its own parent, not its own child.
        if (g.get_parent_id() == org.get_id() && g.get_id() != org.get_id())
            out.insert(g.get_id(), QString::fromStdString(g.get_group_name()));
    }
}

QString DaxClientOrgaManager::makeChildOrgaCode(int parentId)
{
    const TelvarGroup *parent = SessionDevices::getOrgaInfoById(parentId);
    if (!parent)
        return QString();
    const QString parentCode = QString::fromStdString(parent->get_group_code());
    // getSubOrgaList also gives the parent and deeper levels; only direct
    // children's indexes can clash with the new code.
    QMap<int, QString> children;
    getChildOrgas(*parent, children);
    std::set<int> taken;
    for (int id : children.keys()) {
        const TelvarGroup *child = SessionDevices::getOrgaInfoById(id);
        const QString code = child ? QString::fromStdString(child->get_group_code()) : QString();
        if (code.size() >= kCodeDigits)
            taken.insert(code.right(kCodeDigits).toInt());
    }
    int index = 1;
    if (!taken.empty()) {
        // Children so far get numbers from 2 on; 1 stays the first child's
        // and is taken only when everything above it is.
        index = 2;
        while (index <= kMaxChildIndex && taken.count(index))
            ++index;
        if (index > kMaxChildIndex)
            index = taken.count(1) ? 0 : 1;
    }
    if (index == 0)
        return QString();
    return QStringLiteral("%1%2").arg(parentCode).arg(index, kCodeDigits, 10, QLatin1Char('0'));
}

QString DaxClientOrgaManager::getOrgaFullPath(int id)
{
    QString rootName;
    int rootId = telvar::kUnsetInt;
    getRootOrga(rootName, rootId);
    if (rootId == telvar::kUnsetInt)
        return QString();
    if (id == rootId)
        return rootName;
    const TelvarGroup *org = SessionDevices::getOrgaInfoById(id);
    if (!org)
        return QString();
    QStringList names;
    names.prepend(AppTranslationHelper::getStringAfterTranslation(org->get_group_name()));
    std::set<int> seen{id};
    int parentId = org->get_parent_id();
    while (parentId != rootId) {
        const TelvarGroup *parent = SessionDevices::getOrgaInfoById(parentId);
        // A cycle in damaged data would otherwise loop for ever.
        if (!parent || !seen.insert(parentId).second)
            return QString();
        names.prepend(AppTranslationHelper::getStringAfterTranslation(parent->get_group_name()));
        parentId = parent->get_parent_id();
    }
    names.prepend(rootName);
    return names.join(QLatin1Char('/'));
}

bool DaxClientOrgaManager::addChildOrga(const QString &name, int parentId, int &newId)
{
    TelvarGroup org;
    org.set_parent_id(parentId);
    org.set_group_name(name.toStdString());
    org.set_note("import auto add");
    const QString code = makeChildOrgaCode(parentId);
    if (code.isEmpty()) {
        m_nLastResult = TelvarError::InvalidParam;
        qDebug().noquote() << "addChildOrga: no free child code under" << parentId;
        return false;
    }
    org.set_group_code(code.toStdString());
    if (!addOrga(org))
        return false;
    newId = org.get_id();
    return true;
}

int DaxClientOrgaManager::importAutoAddOrga(const QString &path, int &id)
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        if (part.isEmpty())
            return -1;
    }
    if (SessionDevices::getOrgaList().empty())
        return -2;
    QString rootName;
    int current = telvar::kUnsetInt;
    getRootOrga(rootName, current);
    if (current == telvar::kUnsetInt || parts.first() != rootName)
        return -3;
    bool creating = false;
    for (int i = 1; i < parts.size(); ++i) {
        if (!creating) {
            const TelvarGroup *org = SessionDevices::getOrgaInfoById(current);
            QMap<int, QString> children;
            if (org)
                getChildOrgas(*org, children);
            int match = telvar::kUnsetInt;
            for (auto it = children.cbegin(); it != children.cend(); ++it) {
                if (it.value() == parts.at(i)) {
                    match = it.key();
                    break;
                }
            }
            if (match != telvar::kUnsetInt) {
                current = match;
                continue;
            }
            creating = true;
        }
        int created = telvar::kUnsetInt;
        if (!addChildOrga(parts.at(i), current, created))
            return -4;
        current = created;
    }
    id = current;
    return 0;
}
