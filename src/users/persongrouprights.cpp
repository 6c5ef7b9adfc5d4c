/*
 * Builds a tree with one row per library and a tick box per right, and turns the ticks back into
 * right masks. show() makes the rows and boxes, tick() then sets the boxes from another record's
 * masks, and rows() reads them out. A box that changes runs boxToggled(), which makes the other
 * rights follow View and keeps the select-all box in step. The select-all box's own signal is not
 * connected here: the owner connects it to selectAll().
 */
#include "users/persongrouprights.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "users/privilegerules.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QTreeWidget>

#include <algorithm>

using namespace privilegerules;

namespace persongrouprights {

// Item data role under which show() keeps a row's whole node, so that rows() can take the
// library's id from it.
constexpr int kNodeRole = Qt::UserRole;

QString kindKey(int kind)
{
    // Kind 4 has no case of its own: it falls to the default and gives Edit, here as in kindBit().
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

} // namespace persongrouprights

using namespace persongrouprights;

PersonGroupCheckbox::PersonGroupCheckbox(bool grantable, int kind, QTreeWidgetItem *item, QWidget *parent)
    : QCheckBox(parent), grantable(grantable), kind(kind), item(item)
{
}

PersonGroupRights::PersonGroupRights(QTreeWidget *tree, QCheckBox *selectAll, QObject *parent)
    : QObject(parent), m_tree(tree), m_selectAll(selectAll)
{
}

void PersonGroupRights::clear()
{
    // This deletes the items that both maps point to, so the maps are emptied with it; entries
    // left behind would dangle.
    m_tree->clear();
    m_rowsByCode.clear();
    m_boxesByRow.clear();
}

void PersonGroupRights::show(const QVector<NODE> &nodes, bool startsEmpty)
{
    clear();
    QTreeWidget *tree = m_tree;
    for (const NODE &node : nodes) {
        const QString code = node.uid;
        bool skip = false;
        // The lookup sees the rows made so far, which is why parents have to come before their
        // children in nodes.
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
            // Such a row has entries for kinds 1 and 4 alone, so code that walks the kinds uses
            // find() and accepts a gap.
            if (temp && (kind == 2 || kind == 3))
                continue;
            const bool grantable = (node.privilege & kindBit(kind)) != 0;
            auto *box = new PersonGroupCheckbox(grantable, kind, item, tree);
            box->setObjectName(QStringLiteral("personGroup_%1_%2").arg(code).arg(kind));
            box->setText(AppLanguageTr::translate(kindKey(kind)));
            // Connected before the first setChecked(), so that tick already runs boxToggled(). The
            // row is not in m_boxesByRow yet: the View rule is passed over and the count covers
            // the finished rows.
            connect(box, &QCheckBox::toggled, this, [this, box](bool checked) { boxToggled(box, checked); });
            // Without View the other rights of a library stay off.
            const bool ticked = grantable && !startsEmpty;
            box->setChecked(ticked);
            box->setEnabled(grantable && (kind == 1 || ticked));
            // The kind is also the column, except that the temporary library's Edit moves from
            // column 4 to 2, next to View.
            tree->setItemWidget(item, temp && kind == 4 ? 2 : kind, box);
            boxes[kind] = box;
        }
        m_boxesByRow[item] = boxes;
    }
    if (!nodes.isEmpty()) {
        tree->expandAll();
        tree->setMinimumWidth(70);
        tree->resizeColumnToContents(0);
        if (tree->columnWidth(0) < 150)
            tree->setColumnWidth(0, 150);
    }
}

void PersonGroupRights::tick(const QVector<NODE> &nodes)
{
    for (const auto &row : m_rowsByCode) {
        const auto node = std::find_if(nodes.begin(), nodes.end(), [&](const NODE &n) { return n.uid == row.first; });
        // A row whose code is not among nodes keeps its ticks.
        if (node == nodes.end())
            continue;
        // The map runs in kind order, View first. Unticking View clears the others, so their own
        // ticks have to be set after it.
        for (const auto &b : m_boxesByRow[row.second]) {
            PersonGroupCheckbox *box = b.second;
            box->setChecked(box->grantable && (node->privilege & kindBit(box->kind)));
        }
    }
}

void PersonGroupRights::boxToggled(PersonGroupCheckbox *box, bool checked)
{
    const auto row = m_boxesByRow.find(box->item);
    if (box->kind == 1 && row != m_boxesByRow.end()) {
        for (int kind = 2; kind <= 4; ++kind) {
            const auto other = row->second.find(kind);
            if (other == row->second.end())
                continue;
            if (checked) {
                other->second->setEnabled(other->second->grantable);
            } else {
                // A box that changes here enters boxToggled() again; its kind is not 1, so that
                // call goes straight on to the select-all box.
                other->second->setChecked(false);
                other->second->setEnabled(false);
            }
        }
    }
    // Without the blocker, one unticked box would clear the select-all box, whose signal would run
    // selectAll(0) and untick all the others.
    const QSignalBlocker quiet(m_selectAll);
    if (checked) {
        int checkedCount = 0;
        int grantableCount = 0;
        for (const auto &r : m_boxesByRow) {
            for (const auto &b : r.second) {
                checkedCount += b.second->isChecked();
                grantableCount += b.second->grantable;
            }
        }
        // With two libraries granting four and two rights the total is 6: the fifth tick changes
        // nothing, the sixth sets the select-all box.
        if (checkedCount == grantableCount)
            m_selectAll->setChecked(true);
    } else {
        m_selectAll->setChecked(false);
    }
}

void PersonGroupRights::selectAll(int state)
{
    for (const auto &r : m_boxesByRow) {
        for (int kind = 1; kind <= 4; ++kind) {
            // setChecked() also works on a disabled box, so a right still waiting for its View is
            // reached too.
            const auto b = r.second.find(kind);
            if (b != r.second.end() && b->second->grantable)
                b->second->setChecked(state != 0);
        }
    }
}

std::vector<PersonGroupRights::Row> PersonGroupRights::rows() const
{
    std::vector<Row> out;
    for (const auto &row : m_rowsByCode) {
        const NODE node = row.second->data(0, kNodeRole).value<NODE>();
        // A row without ticks is still returned, with mask 0; View and Edit ticked give RightView
        // | RightEdit.
        int mask = 0;
        const auto boxes = m_boxesByRow.find(row.second);
        if (boxes != m_boxesByRow.end()) {
            for (const auto &b : boxes->second) {
                if (b.second->isChecked())
                    mask |= kindBit(b.first);
            }
        }
        out.push_back({row.first, node.id, mask});
    }
    return out;
}
