#include "clientlib/widgets/zntreeview.h"

#include <QtGui/QStandardItemModel>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSet>
#include <QtWidgets/QHeaderView>

#include <functional>

ZNTreeView::ZNTreeView(QWidget *parent) : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT signalNodeClicked(index.data(NodeRole).value<NODE>());
    });
    connect(m_model, &QStandardItemModel::itemChanged, this, &ZNTreeView::onItemChanged);
}

void ZNTreeView::clearItemData()
{
    m_model->clear();
    m_items.clear();
}

QString ZNTreeView::parentUid(const NODE &node)
{
    const int hash = node.uid.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0)
        return node.uid.left(hash);
    if (node.type == NodeTypeOrganisation && node.uid.size() > 3)
        return node.uid.left(node.uid.size() - 3);
    return QString();
}

void ZNTreeView::appendItemData(const std::vector<NODE> &nodes, bool replace)
{
    appendItemData(QVector<NODE>(nodes.begin(), nodes.end()), replace);
}

void ZNTreeView::appendItemData(const QVector<NODE> &nodes, bool replace)
{
    for (const NODE &node : nodes) {
        if (QStandardItem *existing = m_items.value(node.uid)) {
            if (replace) {
                existing->setText(node.name);
                existing->setData(QVariant::fromValue(node), NodeRole);
            }
            continue;
        }
        auto *item = new QStandardItem(node.name);
        item->setData(QVariant::fromValue(node), NodeRole);
        if (m_showToolTip)
            item->setToolTip(node.toolTip.isEmpty() ? node.name : node.toolTip);
        item->setEnabled(node.enabled);
        if (m_checkable) {
            const QScopedValueRollback<bool> quiet(m_settingChecks, true);
            item->setCheckable(true);
            item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
        }
        QStandardItem *parent = m_items.value(parentUid(node));
        (parent ? parent : m_model->invisibleRootItem())->appendRow(item);
        if (!node.uid.isEmpty())
            m_items.insert(node.uid, item);
    }
}

void ZNTreeView::expandThree()
{
    expandToDepth(2);
}

QModelIndex ZNTreeView::indexOfUid(const QString &uid) const
{
    QStandardItem *item = m_items.value(uid);
    return item ? item->index() : QModelIndex();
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

void ZNTreeView::setCheckable(bool checkable)
{
    m_checkable = checkable;
}

NODE ZNTreeView::nodeOf(const QStandardItem *item) const
{
    NODE node = item->data(NodeRole).value<NODE>();
    if (item->isCheckable())
        node.checked = item->checkState() == Qt::Checked;
    return node;
}

void ZNTreeView::getAllItemData(QVector<NODE> &nodes) const
{
    nodes.clear();
    std::function<void(const QStandardItem *)> walk = [&](const QStandardItem *parent) {
        for (int r = 0; r < parent->rowCount(); ++r) {
            const QStandardItem *child = parent->child(r);
            nodes.push_back(nodeOf(child));
            walk(child);
        }
    };
    walk(m_model->invisibleRootItem());
}

void ZNTreeView::refreshAncestors(QStandardItem *item)
{
    for (QStandardItem *p = item->parent(); p && p->isCheckable(); p = p->parent()) {
        int checked = 0;
        int partly = 0;
        for (int r = 0; r < p->rowCount(); ++r) {
            const Qt::CheckState s = p->child(r)->checkState();
            checked += s == Qt::Checked;
            partly += s == Qt::PartiallyChecked;
        }
        const Qt::CheckState state = checked == p->rowCount() ? Qt::Checked
                : (checked + partly > 0 ? Qt::PartiallyChecked : Qt::Unchecked);
        if (p->checkState() == state)
            break;
        p->setCheckState(state);
    }
}

void ZNTreeView::onItemChanged(QStandardItem *item)
{
    if (m_settingChecks || !item->isCheckable())
        return;
    const QScopedValueRollback<bool> quiet(m_settingChecks, true);
    // A partly checked node the operator clicks becomes checked.
    Qt::CheckState state = item->checkState();
    if (state == Qt::PartiallyChecked) {
        state = Qt::Checked;
        item->setCheckState(state);
    }
    QVector<NODE> changed;
    std::function<void(QStandardItem *)> spread = [&](QStandardItem *it) {
        changed.push_back(nodeOf(it));
        for (int r = 0; r < it->rowCount(); ++r) {
            QStandardItem *child = it->child(r);
            if (child->isCheckable() && child->isEnabled())
                child->setCheckState(state);
            spread(child);
        }
    };
    spread(item);
    refreshAncestors(item);
    Q_EMIT stateChangedItems(changed);
}

void ZNTreeView::updateItemCheckData(const QVector<NODE> &nodes)
{
    const QScopedValueRollback<bool> quiet(m_settingChecks, true);
    QSet<QStandardItem *> parents;
    for (const NODE &node : nodes) {
        QStandardItem *item = m_items.value(node.uid);
        if (!item || !item->isCheckable())
            continue;
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
        if (item->rowCount() == 0 && item->parent())
            parents.insert(item->parent());
    }
    for (QStandardItem *p : qAsConst(parents)) {
        if (p->rowCount() > 0)
            refreshAncestors(p->child(0));
    }
}

void ZNTreeView::expandTreeNodes(const QStringList &uids)
{
    for (const QString &uid : uids) {
        for (QStandardItem *item = m_items.value(uid); item; item = item->parent())
            expand(item->index());
    }
}

bool ZNTreeView::getRootItemData(NODE &node) const
{
    if (m_model->rowCount() == 0)
        return false;
    node = nodeOf(m_model->item(0));
    return true;
}

void ZNTreeView::setRootAsCurrentItem()
{
    if (m_model->rowCount() > 0)
        setCurrentIndex(m_model->index(0, 0));
}

void ZNTreeView::updateNode(const QVector<NODE> &nodes)
{
    for (const NODE &node : nodes) {
        if (QStandardItem *item = m_items.value(node.uid)) {
            item->setText(node.name);
            item->setData(QVariant::fromValue(node), NodeRole);
        }
    }
}

void ZNTreeView::removeNode(const QVector<NODE> &nodes)
{
    for (const NODE &node : nodes) {
        QStandardItem *item = m_items.value(node.uid);
        if (!item)
            continue;
        // Forget the node and every node below it.
        std::function<void(QStandardItem *)> forget = [&](QStandardItem *it) {
            for (int r = 0; r < it->rowCount(); ++r)
                forget(it->child(r));
            m_items.remove(it->data(NodeRole).value<NODE>().uid);
        };
        forget(item);
        QStandardItem *parent = item->parent() ? item->parent() : m_model->invisibleRootItem();
        parent->removeRow(item->row());
    }
}

bool ZNTreeView::getNodeAt(const QPoint &pos, NODE &node) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid())
        return false;
    node = nodeOf(m_model->itemFromIndex(index));
    return true;
}
