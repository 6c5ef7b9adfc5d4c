#include "clientlib/widgets/zntreeview.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>

ZNTreeView::ZNTreeView(QWidget *parent) : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex &index) {
        Q_EMIT signalNodeClicked(index.data(NodeRole).value<NODE>());
    });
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
        item->setToolTip(node.toolTip.isEmpty() ? node.name : node.toolTip);
        item->setEnabled(node.enabled);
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

bool ZNTreeView::getRootItemData(NODE &node) const
{
    const QStandardItem *root = m_model->invisibleRootItem()->child(0);
    if (!root)
        return false;
    node = root->data(NodeRole).value<NODE>();
    return true;
}

bool ZNTreeView::setRootAsCurrentItem()
{
    const QStandardItem *root = m_model->invisibleRootItem()->child(0);
    if (!root)
        return false;
    setCurrentIndex(root->index());
    return true;
}

void ZNTreeView::updateNode(const std::vector<NODE> &nodes)
{
    for (const NODE &node : nodes) {
        if (QStandardItem *item = m_items.value(node.uid)) {
            item->setText(node.name);
            item->setData(QVariant::fromValue(node), NodeRole);
        }
    }
}
