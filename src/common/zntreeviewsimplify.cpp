/*
 * Shows NODE trees in a one-column view and turns mouse input into check changes and signals
 * carrying a NODE. Filling, removing and updating are passed on to the model, which finds items by
 * uid; the view adds click handling, column fitting and a context menu. A click on a checkable
 * item first saves the check states of its branch and ancestors, then toggles, then reports the
 * node. A double click puts the saved states back. The context menu remembers the node under the
 * cursor, and its two actions later set that node's whole branch.
 */
#include "common/zntreeviewsimplify.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/treenode.h"
#include "common/znstandarditemmodelsimp.h"

#include <QtCore/QDebug>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace {
// Default of the view: the limit is reached by visits during one toggle, not
// by distinct checked items.
constexpr int kViewMaxChecked = 50000;
} // namespace

ZNTreeViewSimplify::ZNTreeViewSimplify(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    setAcceptDrops(false);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    header()->setStretchLastSection(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    m_model = new ZNStandardItemModelSimp(this);
    setModel(m_model);
    connect(m_model, &ZNStandardItemModelSimp::stateChangedItems, this, &ZNTreeViewSimplify::stateChangedItems);
    connect(m_model, &ZNStandardItemModelSimp::checkedCountIsFull, this, &ZNTreeViewSimplify::checkedCountIsFull);
    connect(m_model, &ZNStandardItemModelSimp::nameChanged, this, &ZNTreeViewSimplify::nameChanged);
    // Replaces the model's own default of 1, with which a linked toggle would use up its visits at
    // the first checkable item.
    m_model->setMaxCheckedNumber(kViewMaxChecked);

    // Connected before the column fit, so the toggle has run by the time a click resizes the
    // column. The handle is kept so that setSelectedRowsFlag can drop this one connection alone.
    m_clickConnection = connect(this, &QAbstractItemView::clicked, this, &ZNTreeViewSimplify::slotTreeItemClicked);
    fitColumnOnExpand(true);
    connect(this, &QTreeView::collapsed, this, &ZNTreeViewSimplify::slot_resetHorizontalScroll);
    connect(this, &QAbstractItemView::clicked, this, &ZNTreeViewSimplify::slot_resetHorizontalScroll);
    connect(this, &QAbstractItemView::doubleClicked, this, &ZNTreeViewSimplify::slot_resetHorizontalScroll);
    connect(this, &QAbstractItemView::doubleClicked, this, &ZNTreeViewSimplify::restoreChecksOnDoubleClick);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("menuTreeSelect"));
    m_selectAll = m_menu->addAction(AppLanguageTr::translate("TK_SelectAll"));
    m_selectAll->setObjectName(QStringLiteral("actionSelectAll"));
    m_selectNone = m_menu->addAction(AppLanguageTr::translate("TK_UNSelectAll"));
    m_selectNone->setObjectName(QStringLiteral("actionUNSelectAll"));
    connect(m_selectAll, &QAction::triggered, this, &ZNTreeViewSimplify::slot_AllSelect);
    connect(m_selectNone, &QAction::triggered, this, &ZNTreeViewSimplify::slot_AllNoSelect);
}

// The layout installs itself on owner, which should therefore have none yet. The returned tree is
// a child of owner and is deleted with it.
ZNTreeViewSimplify *ZNTreeViewSimplify::fillWithTicks(QWidget *owner)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *tree = new ZNTreeViewSimplify(owner);
    tree->setObjectName(QStringLiteral("treeView"));
    tree->setCheckable(true);
    tree->setLinkageCheck(true);
    layout->addWidget(tree);
    return tree;
}

void ZNTreeViewSimplify::fitColumnOnExpand(bool on)
{
    // The unique connection keeps repeated calls from stacking up, so a single disconnect is
    // enough to turn the fitting off.
    if (on)
        connect(this, &QTreeView::expanded, this, &ZNTreeViewSimplify::slot_resetHorizontalScroll, Qt::UniqueConnection);
    else
        disconnect(this, &QTreeView::expanded, this, &ZNTreeViewSimplify::slot_resetHorizontalScroll);
}

bool ZNTreeViewSimplify::appendItemData(const QVector<NODE> &nodes, bool thirdLevel)
{
    // False for an empty vector as well as for no model; vectors holding only known uids still
    // give true.
    return m_model && m_model->appendItemData(nodes, thirdLevel);
}

void ZNTreeViewSimplify::addNode(const QVector<NODE> &nodes)
{
    appendItemData(nodes, true);
}

void ZNTreeViewSimplify::removeNode(const QVector<NODE> &nodes)
{
    if (m_model)
        m_model->removeItemData(nodes);
}

void ZNTreeViewSimplify::updateNode(const QVector<NODE> &nodes)
{
    if (m_model)
        m_model->updateItemData(nodes);
}

void ZNTreeViewSimplify::updateNodeEnable(const QVector<NODE> &nodes)
{
    if (m_model)
        m_model->updateItemEnbaleData(nodes);
}

void ZNTreeViewSimplify::clearItemData()
{
    if (m_model)
        m_model->clearItems();
}

void ZNTreeViewSimplify::getAllItemData(QVector<NODE> &out)
{
    if (m_model)
        m_model->getAllItemData(out);
}

void ZNTreeViewSimplify::getItemDataChecked(QVector<NODE> &out)
{
    if (m_model)
        m_model->getItemDataChecked(out);
}

// New items take this option from the model when they are made, so set it before filling the tree.
void ZNTreeViewSimplify::setCheckable(const bool &checkable)
{
    m_checkable = checkable;
    if (m_model)
        m_model->setCheckable(checkable);
}

void ZNTreeViewSimplify::showToolTip(bool show)
{
    if (m_model)
        m_model->setShowToolTip(show);
}

void ZNTreeViewSimplify::setLinkageCheck(const bool &linkage)
{
    if (m_model)
        m_model->setLinkageCheck(linkage);
}

void ZNTreeViewSimplify::setDropFlag(const bool &drag)
{
    setDragDropMode(drag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void ZNTreeViewSimplify::setSelectedRowsFlag(const bool &rows)
{
    if (rows) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        // From here a click neither toggles a check box nor emits treeItemClicked; the column fit
        // on the same signal stays connected.
        disconnect(m_clickConnection);
    } else {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }
}

void ZNTreeViewSimplify::expandAll()
{
    if (!m_model)
        return;
    // Detached so that expanded() signals during the call cannot cost one resize per branch; the
    // single fit below measures the finished tree.
    fitColumnOnExpand(false);
    QTreeView::expandAll();
    resizeColumnToContents(0);
    fitColumnOnExpand(true);
}

void ZNTreeViewSimplify::expandTopLevel()
{
    if (!m_model)
        return;
    fitColumnOnExpand(false);
    // Depth 0 opens the top-level items only: "001" shows its child "001002", but "001002" itself
    // stays closed.
    expandToDepth(0);
    resizeColumnToContents(0);
    fitColumnOnExpand(true);
}

// Unknown uids are skipped. Expanding an item does not open its ancestors, so a nested item comes
// into view only if those are open or listed too.
void ZNTreeViewSimplify::expandTreeNodes(QStringList &uids)
{
    if (!m_model)
        return;
    for (const QString &uid : uids) {
        QModelIndex index;
        if (m_model->findIndexByUid(uid, index))
            expand(index);
    }
}

// Works by simulating a click on the first top-level row, so it runs the full click path with its
// signals and needs the click handler connected. With the row Unchecked (0) and state Checked (2)
// the click goes out; with equal values nothing happens.
void ZNTreeViewSimplify::selectAllNode(Qt::CheckState state)
{
    if (!m_model)
        return;
    const QModelIndex first = m_model->index(0, 0);
    if (first.isValid() && first.data(Qt::CheckStateRole).toInt() != state)
        emit clicked(first);
}

bool ZNTreeViewSimplify::setRootAsCurrentItem()
{
    if (!m_model)
        return false;
    const QModelIndex first = m_model->index(0, 0);
    if (!first.isValid()) {
        qCritical() << "setRootAsCurrentItem root index is invalidate!";
        return false;
    }
    setCurrentIndex(first);
    // The node goes out as the model stores it; checked and enabled are not refreshed from the
    // item as they are after a click.
    emit treeItemClicked(first.data(ZNStandardItemModelSimp::NodeRole).value<NODE>());
    return true;
}

// Takes pos in viewport coordinates, as indexAt expects. On false, node is left untouched.
bool ZNTreeViewSimplify::getNodeAt(const QPoint &pos, NODE &node)
{
    if (!m_model)
        return false;
    const QModelIndex index = indexAt(pos);
    if (!index.isValid()) {
        qCritical() << "getNodeAt indexAt " << pos << " isValid";
        return false;
    }
    const QVariant data = index.data(ZNStandardItemModelSimp::NodeRole);
    if (!data.canConvert<NODE>()) {
        qCritical() << "getNodeAt node at " << data << " isValid!";
        return false;
    }
    node = data.value<NODE>();
    return true;
}

void ZNTreeViewSimplify::slotTreeItemClicked(QModelIndex p_nIndex)
{
    if (!p_nIndex.isValid() || !m_model)
        return;
    setCurrentIndex(p_nIndex);
    QStandardItem *item = m_model->itemFromIndex(p_nIndex);
    if (!item)
        return;
    if (item->isCheckable()) {
        // The toggle yields to the event loop; a page may remove the item
        // meanwhile, and then there is nothing left to report.
        const QPersistentModelIndex guard(p_nIndex);
        // Sent before the toggle, so receivers still see the old check state.
        emit clieckCurrentItem(ZNStandardItemModelSimp::nodeOf(item));
        if (!guard.isValid())
            return;
        // Must come before the toggle, since it records the states that a double click restores.
        keepChecksBeforeToggle(item);
        m_model->toggleItemCheck(item);
        if (!guard.isValid())
            return;
    }
    // Built after the toggle, with the live state laid over the stored node. PartiallyChecked
    // counts as not checked.
    NODE node = ZNStandardItemModelSimp::nodeOf(item);
    node.checked = item->checkState() == Qt::Checked;
    node.enabled = item->isEnabled();
    emit treeItemClicked(node);
}

void ZNTreeViewSimplify::keepChecksBeforeToggle(QStandardItem *item)
{
    // Dropped first, so that clicking a childless item leaves no older snapshot to restore. A
    // double click on such an item therefore keeps the toggle of its first click.
    m_toggled = QPersistentModelIndex();
    m_checksBefore.clear();
    if (!item->hasChildren())
        return;
    m_toggled = item->index();
    // The item's branch and the items above it: all a toggle can change.
    QVector<QStandardItem *> pending{item};
    // Walks the branch with an explicit stack instead of recursion. Toggling "001002" with one
    // child "001002#7" records both here, and the loop after it adds "001".
    while (!pending.isEmpty()) {
        QStandardItem *at = pending.takeLast();
        m_checksBefore.append({QPersistentModelIndex(at->index()), at->checkState()});
        for (int r = 0; r < at->rowCount(); ++r)
            if (QStandardItem *child = at->child(r))
                pending.append(child);
    }
    for (QStandardItem *parent = item->parent(); parent; parent = parent->parent())
        m_checksBefore.append({QPersistentModelIndex(parent->index()), parent->checkState()});
}

// The first click of a double click has already toggled the item; this undoes it when the double
// click hits that same item. Relies on the snapshot from keepChecksBeforeToggle.
void ZNTreeViewSimplify::restoreChecksOnDoubleClick(const QModelIndex &index)
{
    if (!m_toggled.isValid() || m_toggled != index || !m_model)
        return;
    // Moved out before any state is written, so a slot reacting to the changes finds no snapshot
    // and each one is restored at most once.
    const auto before = std::exchange(m_checksBefore, {});
    m_toggled = QPersistentModelIndex();
    for (const auto &check : before) {
        // Items removed since the click have invalid indexes and are skipped. The state is set on
        // the item directly, because the model's setData refuses the check role, and nothing
        // propagates: the snapshot already holds every affected item.
        if (QStandardItem *item = check.first.isValid() ? m_model->itemFromIndex(check.first) : nullptr)
            item->setCheckState(check.second);
    }
    if (QStandardItem *item = m_model->itemFromIndex(index)) {
        NODE node = ZNStandardItemModelSimp::nodeOf(item);
        node.checked = item->checkState() == Qt::Checked;
        node.enabled = item->isEnabled();
        // Listeners were last told the toggled state, so they get the restored one.
        emit treeItemClicked(node);
    }
}

void ZNTreeViewSimplify::slot_resetHorizontalScroll(QModelIndex node)
{
    Q_UNUSED(node)
    resizeColumnToContents(0);
}

void ZNTreeViewSimplify::slot_AllSelect()
{
    // Unlike a click, this has no visit limit, leaves the ancestors as they are and does not emit
    // treeItemClicked.
    if (m_model)
        m_model->setNodeTreeCheckState(m_contextNode, true);
}

void ZNTreeViewSimplify::slot_AllNoSelect()
{
    if (m_model)
        m_model->setNodeTreeCheckState(m_contextNode, false);
}

void ZNTreeViewSimplify::contextMenuEvent(QContextMenuEvent *event)
{
    NODE node;
    if (!getNodeAt(event->pos(), node))
        return;
    // Sent even for nodes that get no menu, so a right click reports its node either way.
    emit treeItemClicked(node);
    if (node.id == -99999)
        return;
    // Kept in a member because popup() returns at once and the actions fire later, when the local
    // node is gone.
    m_contextNode = node;
    // Texts looked up at every use so a language change shows at once.
    m_selectAll->setText(AppLanguageTr::translate("TK_SelectAll"));
    m_selectNone->setText(AppLanguageTr::translate("TK_UNSelectAll"));
    m_menu->popup(event->globalPos());
}
