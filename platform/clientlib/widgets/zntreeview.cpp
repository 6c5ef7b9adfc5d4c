#include "clientlib/widgets/zntreeview.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/treenode.h"

#include <QtGui/QMouseEvent>

#include "clientlib/widgets/mapnodetype.h"

#include <QtGui/QTextDocument>

#include <QtCore/QMimeData>
#include <QtCore/QStringList>
#include <QtGui/QDrag>
#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <functional>

namespace {

// One node of the tree. The record lives in the item itself, its name is
// the item's text and the tool tip is made from it when asked: stored as
// item values, each would be a QVariant of its own, and a tree of tens of
// thousands of nodes spends most of its building time allocating them.
class ZNTreeItem : public QStandardItem
{
public:
    static constexpr int kType = QStandardItem::UserType + 1;

    explicit ZNTreeItem(const NODE &node) : m_node(node) {}

    int type() const override { return kType; }
    QStandardItem *clone() const override { return new ZNTreeItem(m_node); }
    const NODE &node() const { return m_node; }
    // The record without a change notice: for fields no view draws (the
    // tick kept in the record), or before one notice for several changes.
    void keepNode(const NODE &node) { m_node = node; }
    using QStandardItem::emitDataChanged;
    // Its children are made when first needed (ZNTreeView::deferChildren).
    bool deferred = false;

    QVariant data(int role) const override
    {
        if (role == ZNTreeView::NodeRole)
            return QVariant::fromValue(m_node);
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_node.name;
        if (role == Qt::ToolTipRole && !m_ownToolTip) {
            // A name is data (from the server): its tool tip shows it as typed.
            return !m_node.toolTip.isEmpty()            ? m_node.toolTip
                   : Qt::mightBeRichText(m_node.name) ? Qt::convertFromPlainText(m_node.name)
                                                      : m_node.name;
        }
        return QStandardItem::data(role);
    }

    void setData(const QVariant &value, int role) override
    {
        if (role == ZNTreeView::NodeRole || role == Qt::DisplayRole || role == Qt::EditRole) {
            if (role == ZNTreeView::NodeRole)
                m_node = value.value<NODE>();
            else
                m_node.name = value.toString();
            emitDataChanged();
            return;
        }
        if (role == Qt::ToolTipRole)
            m_ownToolTip = true;
        QStandardItem::setData(value, role);
    }

private:
    NODE m_node;
    bool m_ownToolTip = false;
};

// The node of an item, without a QVariant for the tree's own items.
NODE nodeOf(const QStandardItem *item)
{
    if (item->type() == ZNTreeItem::kType)
        return static_cast<const ZNTreeItem *>(item)->node();
    return item->data(ZNTreeView::NodeRole).value<NODE>();
}

// Stores the record; notice tells views the item changed (its name may have).
void putNode(QStandardItem *item, const NODE &node, bool notice)
{
    if (item->type() != ZNTreeItem::kType) {
        item->setData(QVariant::fromValue(node), ZNTreeView::NodeRole);
        return;
    }
    auto *own = static_cast<ZNTreeItem *>(item);
    own->keepNode(node);
    if (notice)
        own->emitDataChanged();
}

bool waitsForChildren(const QStandardItem *item)
{
    return item && item->type() == ZNTreeItem::kType && static_cast<const ZNTreeItem *>(item)->deferred;
}

} // namespace

// The view's state and the helpers that keep the items' check boxes.
class ZNTreeViewPrivate
{
public:
    explicit ZNTreeViewPrivate(ZNTreeView *view);

    void onItemChanged(QStandardItem *item);
    void applyCheckable(QStandardItem *item, const NODE &node);
    int checkedCount() const;
    // Drops the item and everything below it from items.
    void forgetItem(QStandardItem *item);
    void fetchDeferred(QStandardItem *item);
    // Linked checks: every boxed item below parent takes state; each boxed
    // item with boxes below shows what they hold (returns whether the
    // branch holds a box, and its state).
    void setBranch(QStandardItem *parent, Qt::CheckState state);
    bool followChildren(QStandardItem *parent, Qt::CheckState *state);

    ZNTreeView *const q;
    QStandardItemModel *model;
    QHash<QString, QStandardItem *> items;
    bool checkable = false;
    bool devicesCheckable = false;
    bool linkedChecks = false;
    bool showToolTip = true;
    bool namesFitWidth = false;
    int maxChecked = 0x7fffffff;
    // Set while the program changes check boxes itself.
    bool settingChecks = false;
    ZNTreeView::ChildSource childSource;
    ZNTreeView::DecorationSource decorationSource;
};

// The tree's model: a node whose children are deferred has children as far
// as views know, and expanding it fetches them.
class ZNTreeModel : public QStandardItemModel
{
public:
    ZNTreeModel(ZNTreeView *view, ZNTreeViewPrivate *d) : QStandardItemModel(view), m_d(d) {}

    bool hasChildren(const QModelIndex &parent) const override
    {
        return (parent.isValid() && waitsForChildren(itemFromIndex(parent))) || QStandardItemModel::hasChildren(parent);
    }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return parent.isValid() && waitsForChildren(itemFromIndex(parent));
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (parent.isValid())
            m_d->fetchDeferred(itemFromIndex(parent));
    }
    // The icon is asked of the view's source, not kept in the items.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DecorationRole && m_d->decorationSource) {
            if (const QStandardItem *item = itemFromIndex(index)) {
                const QIcon icon = m_d->decorationSource(nodeOf(item));
                if (!icon.isNull())
                    return icon;
            }
        }
        return QStandardItemModel::data(index, role);
    }

private:
    ZNTreeViewPrivate *m_d;
};

ZNTreeViewPrivate::ZNTreeViewPrivate(ZNTreeView *view) : q(view), model(new ZNTreeModel(view, this)) {}

ZNTreeView::ZNTreeView(QWidget *parent) : QTreeView(parent), d(new ZNTreeViewPrivate(this))
{
    setModel(d->model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT signalNodeClicked(index.data(NodeRole).value<NODE>());
    });
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        Q_EMIT treeItemDoubleClicked(index.data(NodeRole).value<NODE>());
    });
    connect(d->model, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem *item) { d->onItemChanged(item); });
}

ZNTreeView::~ZNTreeView() = default;

QStandardItemModel *ZNTreeView::itemModel() const
{
    return d->model;
}

void ZNTreeView::setChildSource(ChildSource source)
{
    d->childSource = std::move(source);
}

void ZNTreeView::setDecorationSource(DecorationSource source)
{
    d->decorationSource = std::move(source);
    viewport()->update();
}

void ZNTreeView::showToolTip(bool show)
{
    d->showToolTip = show;
}

void ZNTreeView::setMaxCheckedNumber(const int &count)
{
    d->maxChecked = count;
}

int ZNTreeView::maxCheckedNumber() const
{
    return d->maxChecked;
}

void ZNTreeView::mousePressEvent(QMouseEvent *event)
{
    QTreeView::mousePressEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    Q_EMIT treeItemRightClicked(index.data(NodeRole).value<NODE>());
}

void ZNTreeView::clearItemData()
{
    d->model->clear();
    d->items.clear();
}

QString ZNTreeView::parentUid(const NODE &node)
{
    const int hash = node.uid.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0)
        return node.uid.left(hash);
    if ((node.type == NodeTypeOrganisation || node.type == NodeTypePersonGroup || node.type == NodeTypeMap)
        && node.uid.size() > 3)
        return node.uid.left(node.uid.size() - 3);
    return QString();
}

void ZNTreeView::appendItemData(const std::vector<NODE> &nodes, bool replace)
{
    appendItemData(QVector<NODE>(nodes.begin(), nodes.end()), replace);
}

void ZNTreeView::appendItemData(const QVector<NODE> &nodes, bool replace)
{
    const bool wasSetting = d->settingChecks;
    d->settingChecks = true;
    d->items.reserve(d->items.size() + nodes.size());
    // New items are built off the model and each parent takes its new rows
    // in one insertion, parents before their children (a row inserted with
    // children of its own would leave them outside the model). Row by row,
    // the model announces every single row, and tens of thousands of nodes
    // cost several times more.
    QHash<QStandardItem *, QList<QStandardItem *>> newRows;
    QVector<QStandardItem *> parentsInOrder;
    for (const NODE &node : nodes) {
        if (QStandardItem *existing = d->items.value(node.uid)) {
            if (replace) {
                putNode(existing, node, true);
            }
            continue;
        }
        auto *item = new ZNTreeItem(node);
        // A new item is enabled and has no check box: each setting stores a
        // value in the item, so only what differs is set.
        if (d->checkable)
            d->applyCheckable(item, node);
        if (!node.enabled)
            item->setEnabled(false);
        QStandardItem *parent = d->items.value(parentUid(node));
        if (!parent)
            parent = d->model->invisibleRootItem();
        QList<QStandardItem *> &rows = newRows[parent];
        if (rows.isEmpty())
            parentsInOrder.append(parent);
        rows.append(item);
        if (!node.uid.isEmpty())
            d->items.insert(node.uid, item);
    }
    for (QStandardItem *parent : qAsConst(parentsInOrder))
        parent->appendRows(newRows.value(parent));
    d->settingChecks = wasSetting;
}

bool ZNTreeView::deferChildren(const QString &uid)
{
    QStandardItem *item = d->items.value(uid);
    if (!item || item->type() != ZNTreeItem::kType)
        return false;
    static_cast<ZNTreeItem *>(item)->deferred = true;
    return true;
}

bool ZNTreeView::fetchDeferred(const QString &uid)
{
    QStandardItem *item = d->items.value(uid);
    if (!waitsForChildren(item))
        return false;
    d->fetchDeferred(item);
    return true;
}

bool ZNTreeView::isDeferred(const QString &uid) const
{
    return waitsForChildren(d->items.value(uid));
}

void ZNTreeViewPrivate::fetchDeferred(QStandardItem *item)
{
    if (!waitsForChildren(item))
        return;
    // Cleared first: the children's insertion asks the model about their parent.
    static_cast<ZNTreeItem *>(item)->deferred = false;
    if (!childSource)
        return;
    const QVector<NODE> children = childSource(nodeOf(item));
    q->appendItemData(children, false);
}

void ZNTreeView::expandThree()
{
    expandToDepth(2);
}

QModelIndex ZNTreeView::indexOfUid(const QString &uid) const
{
    QStandardItem *item = d->items.value(uid);
    return item ? item->index() : QModelIndex();
}

void ZNTreeView::expandAll()
{
    QTreeView::expandAll();
    if (!d->namesFitWidth)
        resizeColumnToContents(0);
}

void ZNTreeView::setNamesFitWidth(bool fit)
{
    d->namesFitWidth = fit;
    setHorizontalScrollBarPolicy(fit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideRight);
}

bool ZNTreeView::findParentNodeByChildNode(const NODE &child, NODE &parent) const
{
    const QString uid = parentUid(child);
    QStandardItem *item = uid.isEmpty() ? nullptr : d->items.value(uid);
    if (!item)
        return false;
    parent = nodeOf(item);
    return true;
}

bool ZNTreeView::setCurrentItemTo(const QString &uid)
{
    const QModelIndex index = indexOfUid(uid);
    if (!index.isValid())
        return false;
    setCurrentIndex(index);
    return true;
}

bool ZNTreeView::getCurrentItemData(NODE &node) const
{
    const QModelIndex index = currentIndex();
    if (!index.isValid())
        return false;
    node = index.data(NodeRole).value<NODE>();
    return true;
}

bool ZNTreeView::getRootItemData(NODE &node) const
{
    const QStandardItem *root = d->model->invisibleRootItem()->child(0);
    if (!root)
        return false;
    node = root->data(NodeRole).value<NODE>();
    return true;
}

bool ZNTreeView::setRootAsCurrentItem()
{
    const QStandardItem *root = d->model->invisibleRootItem()->child(0);
    if (!root)
        return false;
    setCurrentIndex(root->index());
    return true;
}

void ZNTreeViewPrivate::applyCheckable(QStandardItem *item, const NODE &node)
{
    const bool device = devicesCheckable && node.uid.count(QLatin1Char('#')) == 1;
    const bool boxed = checkable && (device || DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount));
    const bool wasSetting = settingChecks;
    settingChecks = true;
    item->setCheckable(boxed);
    if (boxed)
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
    else
        item->setData(QVariant(), Qt::CheckStateRole);
    settingChecks = wasSetting;
}

void ZNTreeView::setCheckable(const bool &checkable)
{
    d->checkable = checkable;
    for (QStandardItem *item : qAsConst(d->items))
        d->applyCheckable(item, nodeOf(item));
}

void ZNTreeView::setDevicesCheckable(bool devices)
{
    d->devicesCheckable = devices;
    setCheckable(d->checkable);
}

void ZNTreeView::setLinkedChecks(bool linked)
{
    d->linkedChecks = linked;
    if (!linked)
        return;
    const bool wasSetting = d->settingChecks;
    d->settingChecks = true;
    Qt::CheckState unused;
    d->followChildren(d->model->invisibleRootItem(), &unused);
    d->settingChecks = wasSetting;
}

void ZNTreeViewPrivate::setBranch(QStandardItem *parent, Qt::CheckState state)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem *child = parent->child(row);
        if (child->isCheckable() && child->checkState() != state) {
            NODE node = nodeOf(child);
            node.checked = state == Qt::Checked;
            putNode(child, node, false);
            child->setCheckState(state);
        }
        setBranch(child, state);
    }
}

bool ZNTreeViewPrivate::followChildren(QStandardItem *parent, Qt::CheckState *state)
{
    int boxed = 0, ticked = 0, half = 0;
    for (int row = 0; row < parent->rowCount(); ++row) {
        Qt::CheckState child;
        if (!followChildren(parent->child(row), &child))
            continue;
        ++boxed;
        ticked += child == Qt::Checked;
        half += child == Qt::PartiallyChecked;
    }
    const Qt::CheckState below = ticked == boxed ? Qt::Checked : ticked + half > 0 ? Qt::PartiallyChecked : Qt::Unchecked;
    const bool own = parent != model->invisibleRootItem() && parent->isCheckable();
    if (own && boxed > 0 && parent->checkState() != below) {
        NODE node = nodeOf(parent);
        node.checked = below == Qt::Checked;
        putNode(parent, node, false);
        parent->setCheckState(below);
    }
    *state = own ? parent->checkState() : below;
    return own || boxed > 0;
}

QVector<NODE> ZNTreeView::getItemDataChecked() const
{
    QVector<NODE> nodes;
    getAllItemData(nodes);
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [](const NODE &n) { return !n.checked; }), nodes.end());
    return nodes;
}

void ZNTreeView::setDropFlag(const bool &drag)
{
    setDragEnabled(drag);
    setDragDropMode(drag ? QAbstractItemView::DragOnly : QAbstractItemView::NoDragDrop);
}

void ZNTreeView::setSelectedRowsFlag(const bool &rows)
{
    setSelectionMode(rows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ZNTreeView::startDrag(Qt::DropActions supportedActions)
{
    QVariantList nodes;
    for (const QModelIndex &index : selectionModel()->selectedRows()) {
        const QVariant node = index.data(NodeRole);
        if (node.isValid())
            nodes.append(node);
    }
    if (nodes.isEmpty())
        return;
    auto *mime = new QMimeData;
    mime->setColorData(QVariant(nodes));
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);
    Q_EMIT dragStarting();
    drag->exec(supportedActions & Qt::CopyAction ? Qt::CopyAction : Qt::MoveAction);
}

bool ZNTreeView::getNodeAt(const QPoint &pos, NODE &node) const
{
    const QModelIndex index = indexAt(viewport()->mapFrom(this, pos));
    if (!index.isValid())
        return false;
    node = index.data(NodeRole).value<NODE>();
    return true;
}

void ZNTreeViewPrivate::forgetItem(QStandardItem *item)
{
    for (int row = 0; row < item->rowCount(); ++row)
        forgetItem(item->child(row));
    items.remove(nodeOf(item).uid);
}

void ZNTreeView::removeNode(const QVector<NODE> &nodes)
{
    for (const NODE &node : nodes) {
        QStandardItem *item = d->items.value(node.uid);
        if (!item)
            continue;
        d->forgetItem(item);
        QStandardItem *parent = item->parent() ? item->parent() : d->model->invisibleRootItem();
        parent->removeRow(item->row());
    }
}

void ZNTreeView::updateNode(const QVector<NODE> &nodes)
{
    for (const NODE &node : nodes) {
        QStandardItem *item = d->items.value(node.uid);
        if (!item)
            continue;
        NODE stored = node;
        stored.checked = item->isCheckable() && item->checkState() == Qt::Checked;
        const bool wasSetting = d->settingChecks;
        d->settingChecks = true;
        putNode(item, stored, true);
        d->settingChecks = wasSetting;
    }
}

void ZNTreeView::expandTreeNodes(QStringList &uids)
{
    for (const QString &uid : qAsConst(uids)) {
        const QModelIndex index = indexOfUid(uid);
        if (index.isValid())
            expand(index);
    }
}

void ZNTreeView::getAllItemData(QVector<NODE> &nodes) const
{
    nodes.clear();
    std::function<void(QStandardItem *)> walk = [&](QStandardItem *parent) {
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem *item = parent->child(row);
            NODE node = nodeOf(item);
            node.checked = item->isCheckable() && item->checkState() == Qt::Checked;
            nodes.append(node);
            walk(item);
        }
    };
    walk(d->model->invisibleRootItem());
}

void ZNTreeView::setChecked(QVector<NODE> nodes)
{
    for (NODE &node : nodes)
        node.checked = true;
    updateItemCheckData(nodes);
}

void ZNTreeView::updateItemCheckData(const QVector<NODE> &nodes)
{
    const bool wasSetting = d->settingChecks;
    d->settingChecks = true;
    for (const NODE &node : nodes) {
        QStandardItem *item = d->items.value(node.uid);
        if (!item || !item->isCheckable())
            continue;
        NODE stored = nodeOf(item);
        stored.checked = node.checked;
        // The check box announces the change; the record's copy is not drawn.
        putNode(item, stored, false);
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
    }
    if (d->linkedChecks) {
        Qt::CheckState unused;
        d->followChildren(d->model->invisibleRootItem(), &unused);
    }
    d->settingChecks = wasSetting;
}

void ZNTreeView::filterNodes(bool filter, QStringList uids)
{
    std::function<bool(QStandardItem *, bool)> walk = [&](QStandardItem *parent, bool ancestorListed) {
        bool any = false;
        for (int row = 0; row < parent->rowCount(); ++row) {
            QStandardItem *item = parent->child(row);
            const bool listed = uids.contains(nodeOf(item).uid);
            const bool below = walk(item, false);
            Q_UNUSED(ancestorListed)
            const bool shown = !filter || listed || below;
            setRowHidden(row, parent->index(), !shown);
            any = any || listed || below;
        }
        return any;
    };
    walk(d->model->invisibleRootItem(), false);
    if (filter)
        expandAll();
}

void ZNTreeView::setSelectedNode(const QString &uid)
{
    const QModelIndex index = indexOfUid(uid);
    if (!index.isValid())
        return;
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

bool ZNTreeView::isNull() const
{
    return d->model->rowCount() == 0;
}

void ZNTreeView::slot_setAllItemEnabled(const bool &enabled)
{
    setEnabled(enabled);
}

int ZNTreeViewPrivate::checkedCount() const
{
    int count = 0;
    for (QStandardItem *item : qAsConst(items)) {
        if (item->isCheckable() && item->checkState() == Qt::Checked)
            ++count;
    }
    return count;
}

void ZNTreeViewPrivate::onItemChanged(QStandardItem *item)
{
    if (settingChecks || !item->isCheckable())
        return;
    const NODE stored = nodeOf(item);
    const bool checked = item->checkState() == Qt::Checked;
    if (checked == stored.checked)
        return;
    if (checked && checkedCount() > maxChecked) {
        settingChecks = true;
        item->setCheckState(Qt::Unchecked);
        settingChecks = false;
        Q_EMIT q->checkedCountIsFull();
        return;
    }
    NODE node = stored;
    node.checked = checked;
    settingChecks = true;
    putNode(item, node, false);
    if (linkedChecks) {
        // The branch follows its box, and the boxes above follow the branch.
        setBranch(item, checked ? Qt::Checked : Qt::Unchecked);
        Qt::CheckState unused;
        followChildren(model->invisibleRootItem(), &unused);
    }
    settingChecks = false;
    QVector<NODE> ticked;
    q->getAllItemData(ticked);
    ticked.erase(std::remove_if(ticked.begin(), ticked.end(), [](const NODE &n) { return !n.checked; }), ticked.end());
    Q_EMIT q->stateChangedItems(ticked);
}

// The signals carry nodes by value: their moc code reads treenode.h here.
#include "moc_zntreeview.cpp"
