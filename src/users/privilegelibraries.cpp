// PrivilegeEditor's libraries: the person-group tree with a check box per
// right, the rights the editor may grant, and the groups read back.

#include "users/privilegeeditor.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/users/channelprivileges.h"
#include "clientlib/device/devicenodes.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/pagetable.h"
#include "message/usermessages.h"

#include <QtCore/QDebug>
#include <QtCore/QSignalBlocker>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>

using namespace privilegerules;

namespace {

constexpr int kNodeRole = Qt::UserRole;
constexpr int kUnsetMarker = -99999;

QString kindKey(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("TK_View");
    case 2: return QStringLiteral("TK_Add");
    case 3: return QStringLiteral("TK_Delete");
    default: return QStringLiteral("TK_Edit");
    }
}

int kindBit(int kind)
{
    switch (kind) {
    case 1: return RightView;
    case 2: return RightAdd;
    case 3: return RightDelete;
    default: return RightEdit;
    }
}

} // namespace

// ---- libraries ----------------------------------------------------------------------

int PrivilegeEditor::getTempLibPrivilege() const
{
    if (m_grantableRoleId <= 0)
        return -1;
    int result = -1;
    for (const TelvarArchiveGroup &g : m_libraries.grantableTemp) {
        if (QString::fromStdString(g.get_code()) == kTempLibraryCode)
            result = tempLibPrivilege(g.get_archive_group_privilege());
    }
    return result;
}

int PrivilegeEditor::getPersonGroupIdByCode(const QString &code) const
{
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
    m_w.personTree->clear();
    m_rowsByCode.clear();
    m_boxesByRow.clear();
    m_personNodes.clear();
    if (m_grantableRoleId <= 0) {
        qDebug() << "organizePersonGroupTree with out role info!";
        return false;
    }
    QVector<NODE> nodes = m_libraries.grantable;
    const int temp = getTempLibPrivilege();
    if (temp != -1) {
        NODE node;
        node.uid = kTempLibraryCode;
        node.name = AppLanguageTr::translate("TK_TempLib");
        node.privilege = temp;
        nodes.push_back(node);
    }
    m_personNodes = nodes;
    buildPersonGroupRows(nodes);
    if (isModify())
        applyEditedLibraryRights(nodes);
    if (!nodes.isEmpty()) {
        m_w.personTree->expandAll();
        m_w.personTree->setMinimumWidth(70);
        m_w.personTree->resizeColumnToContents(0);
        if (m_w.personTree->columnWidth(0) < 150)
            m_w.personTree->setColumnWidth(0, 150);
    }
    return true;
}

void PrivilegeEditor::applyEditedLibraryRights(QVector<NODE> &nodes)
{
    if (!m_libraries.editedKnown) {
        qWarning() << "PrivilegeEditor: the edited record's libraries are not known";
        return;
    }
    const std::vector<TelvarArchiveGroup> &groups = m_libraries.edited;
    for (NODE &n : nodes)
        n.privilege = 0;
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
    for (const auto &row : m_rowsByCode) {
        const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const NODE &n) { return n.uid == row.first; });
        if (node == nodes.end())
            continue;
        const std::map<int, PersonGroupCheckbox *> &boxes = m_boxesByRow[row.second];
        for (const auto &b : boxes) {
            PersonGroupCheckbox *box = b.second;
            box->setChecked(box->grantable && (node->privilege & kindBit(box->kind)));
        }
    }
}

void PrivilegeEditor::buildPersonGroupRows(const QVector<NODE> &nodes)
{
    m_rowsByCode.clear();
    m_boxesByRow.clear();
    QTreeWidget *tree = m_w.personTree;
    for (const NODE &node : nodes) {
        const QString code = node.uid;
        bool skip = false;
        const QString parentCode = personGroupParentCode(code, node.topLevel, [this](const QString &c) {
            return m_rowsByCode.count(c) > 0;
        }, &skip);
        if (skip)
            continue;
        QTreeWidgetItem *parent = parentCode.isEmpty() ? nullptr : m_rowsByCode[parentCode];
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.name);
        item->setData(0, kNodeRole, QVariant::fromValue(node));
        m_rowsByCode[code] = item;
        std::map<int, PersonGroupCheckbox *> boxes;
        const bool temp = code == kTempLibraryCode;
        for (int kind = 1; kind <= 4; ++kind) {
            if (temp && (kind == 2 || kind == 3))
                continue;
            const bool grantable = (node.privilege & kindBit(kind)) != 0;
            auto *box = new PersonGroupCheckbox(grantable, kind, item, tree);
            box->setObjectName(QStringLiteral("personGroup_%1_%2").arg(code).arg(kind));
            box->setText(AppLanguageTr::translate(kindKey(kind)));
            connect(box, &QCheckBox::toggled, this, &PrivilegeEditor::slotPersonGroupStateChanged);
            // Without View the other rights of a library stay off.
            const bool ticked = grantable && !startsEmpty();
            box->setChecked(ticked);
            box->setEnabled(grantable && (kind == 1 || ticked));
            tree->setItemWidget(item, temp && kind == 4 ? 2 : kind, box);
            boxes[kind] = box;
        }
        m_boxesByRow[item] = boxes;
    }
}

void PrivilegeEditor::slotPersonGroupStateChanged(bool checked)
{
    auto *box = qobject_cast<PersonGroupCheckbox *>(sender());
    if (!box)
        return;
    const auto row = m_boxesByRow.find(box->item);
    if (box->kind == 1 && row != m_boxesByRow.end()) {
        for (int kind = 2; kind <= 4; ++kind) {
            const auto other = row->second.find(kind);
            if (other == row->second.end())
                continue;
            if (checked) {
                other->second->setEnabled(other->second->grantable);
            } else {
                other->second->setChecked(false);
                other->second->setEnabled(false);
            }
        }
    }
    const QSignalBlocker quiet(m_w.personSelectAll);
    if (checked) {
        int checkedCount = 0;
        int grantableCount = 0;
        for (const auto &r : m_boxesByRow) {
            for (const auto &b : r.second) {
                checkedCount += b.second->isChecked();
                grantableCount += b.second->grantable;
            }
        }
        if (checkedCount == grantableCount)
            m_w.personSelectAll->setChecked(true);
    } else {
        m_w.personSelectAll->setChecked(false);
    }
}

void PrivilegeEditor::PerGroupCheckBoxChanged(int state)
{
    for (const auto &r : m_boxesByRow) {
        for (int kind = 1; kind <= 4; ++kind) {
            const auto b = r.second.find(kind);
            if (b != r.second.end() && b->second->grantable)
                b->second->setChecked(state != 0);
        }
    }
}

int PrivilegeEditor::getGroupPrivilegeFlags(const std::map<int, PersonGroupCheckbox *> &boxes) const
{
    int mask = 0;
    for (const auto &b : boxes) {
        if (b.second->isChecked())
            mask |= kindBit(b.first);
    }
    return mask;
}

std::vector<ST_MSGPersonGroupIDInfo> PrivilegeEditor::readPersonGroups() const
{
    std::vector<ST_MSGPersonGroupIDInfo> list;
    int tempMask = 0;
    for (const auto &row : m_rowsByCode) {
        const NODE node = row.second->data(0, kNodeRole).value<NODE>();
        const auto boxes = m_boxesByRow.find(row.second);
        const int mask = boxes == m_boxesByRow.end() ? 0 : getGroupPrivilegeFlags(boxes->second);
        if (row.first == kTempLibraryCode) {
            tempMask = mask;
            continue;
        }
        if (mask & RightView)
            list.emplace_back(node.id, mask);
    }
    const int tempId = getPersonGroupIdByCode(kTempLibraryCode);
    if (m_hostKind == Host::Role || tempId > 0)
        list.emplace_back(tempId, tempMask);
    for (const NODE &plate : m_libraries.plates)
        list.emplace_back(plate.id, 15);
    return list;
}
