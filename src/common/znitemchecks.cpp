// ZNStandardItemModelSimp's check states: a node ticked, a branch ticked or
// cleared whole, a parent's state from its children, and the ticks counted.

#include "common/znstandarditemmodelsimp.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>
#include <QtCore/QStringView>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

// Walks the whole uid map, so the cost grows with the tree. Parents count like leaves; partially
// checked items do not count.
int ZNStandardItemModelSimp::countCheckedItems() const
{
    int count = 0;
    for (QStandardItem *item : m_uidItems)
        count += item->checkState() == Qt::Checked;
    return count;
}

// One partial child settles the result, as does the first mix: for checked, checked, unchecked the
// third row returns partial. A parent without children gives unchecked.
Qt::CheckState ZNStandardItemModelSimp::combinedChildState(const QStandardItem *parent)
{
    bool anyChecked = false, anyUnchecked = false;
    for (int r = 0; r < parent->rowCount(); ++r) {
        switch (parent->child(r)->checkState()) {
        case Qt::PartiallyChecked:
            return Qt::PartiallyChecked;
        case Qt::Checked:
            anyChecked = true;
            break;
        case Qt::Unchecked:
            anyUnchecked = true;
            break;
        }
        if (anyChecked && anyUnchecked)
            return Qt::PartiallyChecked;
    }
    return anyChecked ? Qt::Checked : Qt::Unchecked;
}

// Children first, every one of them even after a failure; then the item
// itself. False when the item or anything below it could not take target.
bool ZNStandardItemModelSimp::applyToBranch(QStandardItem *item, Qt::CheckState target)
{
    bool complete = true;
    const int rows = item->rowCount();
    // The recursive call stands left of &&, otherwise the first failure would skip the remaining
    // children.
    for (int r = 0; r < rows; ++r)
        complete = applyToBranch(item->child(r), target) && complete;
    // An item without a check box reports failure even when its children took the state, which
    // leaves the toggled item partial.
    if (!item->isCheckable())
        return false;
    if (target == Qt::Checked) {
        // Only ticking is capped. With a maximum of 5 and a count of 4, this item is still ticked
        // and the next is refused; children use up the allowance before their parent.
        if (m_checkedCount >= m_maxChecked)
            return false;
        ++m_checkedCount;
    }
    if (item->isEnabled())
        item->setCheckState(target);
    return complete;
}

// A partially checked item becomes checked, not cleared. The toggled item itself is not held to
// the cap, only the branch below it.
void ZNStandardItemModelSimp::toggleItemCheck(QStandardItem *item)
{
    if (!item || !item->isEnabled())
        return;
    m_checkedCount = 0;
    Qt::CheckState target;
    if (item->checkState() == Qt::Checked) {
        target = Qt::Unchecked;
    } else {
        // Counted before the item is ticked, so the item is not in the count yet and the 1 stands
        // for it.
        m_checkedCount = countCheckedItems() + 1;
        target = Qt::Checked;
    }
    item->setCheckState(target);
    if (!m_linkage)
        return;

    bool complete = true;
    for (int r = 0; r < item->rowCount(); ++r) {
        complete = applyToBranch(item->child(r), target) && complete;
    }
    item->setCheckState(complete ? target : Qt::PartiallyChecked);

    // Goes upwards, since each parent's state is read from children that must already be settled.
    // It ends at a top-level item, whose parent() is null.
    for (QStandardItem *child = item; QStandardItem *parent = child->parent(); child = parent) {
        if (parent->isCheckable())
            parent->setCheckState(combinedChildState(parent));
    }
}

void ZNStandardItemModelSimp::setNodeTreeCheckState(const NODE &node, bool checked)
{
    QStandardItem *root = m_uidItems.value(node.uid, nullptr);
    if (!root)
        return;
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    // An explicit stack replaces recursion. Neither the cap nor the linkage setting plays a part
    // here, and the states of the ancestors are left alone.
    QVector<QStandardItem *> pending{root};
    while (!pending.isEmpty()) {
        QStandardItem *item = pending.takeLast();
        // A tree without check boxes must not grow them through the menu.
        if (item->isCheckable() && item->isEnabled())
            item->setCheckState(state);
        for (int r = 0; r < item->rowCount(); ++r)
            pending.append(item->child(r));
    }
}

bool ZNStandardItemModelSimp::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Check states change through the items, which do not pass here, so an edit coming from a view
    // cannot get round toggleItemCheck.
    if (!index.isValid() || role == Qt::CheckStateRole)
        return false;
    if (role != Qt::EditRole)
        return true;
    const QString text = value.toString();
    QString message;
    const bool accepted = !text.isEmpty() && !text.contains(QLatin1Char(' '))
        && !APPTextValidator::isStringWithSpecialChar(text, message)
        && APPTextValidator::isStringLengthValid(text, message, 0, 20);
    if (accepted) {
        if (QStandardItem *item = itemFromIndex(index))
            item->setText(text);
    }
    // A refused text leaves the old name on the item, yet the signal still carries what was typed.
    emit nameChanged(index, text);
    return true;
}
