// PrivilegeEditor's libraries: the rights the editor may grant, the edited
// record's shown in the person-group tree, and the groups read back.

#include "users/privilegeeditor.h"

#include "users/persongrouprights.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QDebug>

using namespace privilegerules;

namespace {

constexpr int kUnsetMarker = -99999;

} // namespace

// ---- libraries ----------------------------------------------------------------------

int PrivilegeEditor::getTempLibPrivilege() const
{
    // Without a grantable role there is nothing to grant, and organizePersonGroupTree() then adds
    // no temporary library.
    if (m_grantableRoleId <= 0)
        return -1;
    // Stays -1 when no group has the temporary library's code or its mask lies outside 4 to 15;
    // with several matches the last one decides.
    int result = -1;
    for (const TelvarArchiveGroup &g : m_libraries.grantableTemp) {
        if (QString::fromStdString(g.get_code()) == kTempLibraryCode)
            result = tempLibPrivilege(g.get_archive_group_privilege());
    }
    return result;
}

int PrivilegeEditor::getPersonGroupIdByCode(const QString &code) const
{
    // While ownTempKnown is false the list is not searched and the caller gets kUnsetMarker.
    if (m_libraries.ownTempKnown) {
        for (const TelvarArchiveGroup &g : m_libraries.ownTemp) {
            if (QString::fromStdString(g.get_code()) == code)
                return g.get_id();
        }
    }
    return kUnsetMarker;
}

bool PrivilegeEditor::organizePersonGroupTree()
{
    if (m_grantableRoleId <= 0) {
        m_libraryRights->clear();
        qDebug() << "organizePersonGroupTree with out role info!";
        return false;
    }
    // A copy, because its rights are overwritten below while m_libraries.grantable has to keep the
    // granter's for a later call.
    QVector<NODE> nodes = m_libraries.grantable;
    const int temp = getTempLibPrivilege();
    if (temp != -1) {
        NODE node;
        node.uid = kTempLibraryCode;
        node.name = AppLanguageTr::translate("TK_TempLib");
        node.privilege = temp;
        nodes.push_back(node);
    }
    // Shown while the nodes still carry the grantable rights; applyEditedLibraryRights() then
    // replaces them in the same nodes, so it has to come second.
    m_libraryRights->show(nodes, startsEmpty());
    if (isModify())
        applyEditedLibraryRights(nodes);
    return true;
}

void PrivilegeEditor::applyEditedLibraryRights(QVector<NODE> &nodes)
{
    if (!m_libraries.editedKnown) {
        qWarning() << "PrivilegeEditor: the edited record's libraries are not known";
        return;
    }
    const std::vector<TelvarArchiveGroup> &groups = m_libraries.edited;
    // Zeroed first so that a library the edited record does not hold ends without rights instead
    // of with the granter's: offered 15 and held 3 gives 3, offered 15 and not held gives 0.
    for (NODE &n : nodes)
        n.privilege = 0;
    // Matched by code; a library the record holds but the granter cannot offer has no node and is
    // left out.
    for (const TelvarArchiveGroup &g : groups) {
        for (NODE &n : nodes) {
            if (n.uid == QString::fromStdString(g.get_code()))
                n.privilege = g.get_archive_group_privilege();
        }
    }
    if (getTempLibPrivilege() != -1) {
        const std::vector<TelvarArchiveGroup> &temp = m_libraries.editedTemp;
        if (!temp.empty()) {
            for (NODE &n : nodes) {
                if (n.uid == kTempLibraryCode)
                    n.privilege = temp.front().get_archive_group_privilege();
            }
        }
    }
    m_libraryRights->tick(nodes);
}

std::vector<ST_MSGPersonGroupIDInfo> PrivilegeEditor::readPersonGroups() const
{
    std::vector<ST_MSGPersonGroupIDInfo> list;
    // Remains 0 when the tree has no row for the temporary library.
    int tempMask = 0;
    for (const PersonGroupRights::Row &row : m_libraryRights->rows()) {
        if (row.code == kTempLibraryCode) {
            tempMask = row.mask;
            continue;
        }
        // A library without View is dropped whole, even if other bits are set in its mask.
        if (row.mask & RightView)
            list.emplace_back(row.id, row.mask);
    }
    const int tempId = getPersonGroupIdByCode(kTempLibraryCode);
    if (m_hostKind == Host::Role || tempId > 0)
        list.emplace_back(tempId, tempMask);
    for (const NODE &plate : m_libraries.plates)
        list.emplace_back(plate.id, 15);
    return list;
}
