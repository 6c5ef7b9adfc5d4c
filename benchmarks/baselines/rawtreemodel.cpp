/*
 * Builds a checkable item tree from a flat list of rows in two passes. The first makes the items
 * and groups them by parent, the second hands each parent its whole group at once.
 */
#include "benchmarks/baselines/rawtreemodel.h"

#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>

namespace bench::baseline {

void fillRawTree(QStandardItemModel &model, const QVector<TreeRow> &rows)
{
    QHash<QString, QStandardItem *> byKey;
    byKey.reserve(rows.size());
    // One icon is made per path and shared by the rows that name it.
    QHash<QString, QIcon> icons;
    QHash<QStandardItem *, QList<QStandardItem *>> newRows;
    QVector<QStandardItem *> parentsInOrder;
    QStandardItem *root = model.invisibleRootItem();
    for (const TreeRow &row : rows) {
        auto icon = icons.find(row.icon);
        if (icon == icons.end())
            icon = icons.insert(row.icon, QIcon(row.icon));
        auto *item = new QStandardItem(*icon, row.text);
        item->setCheckable(true);
        item->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
        // An unknown parent key puts the row at the top level.
        QStandardItem *parent = row.parentKey.isEmpty() ? root : byKey.value(row.parentKey, root);
        QList<QStandardItem *> &children = newRows[parent];
        if (children.isEmpty())
            parentsInOrder.append(parent);
        children.append(item);
        byKey.insert(row.key, item);
    }
    // The separate list keeps the order in which parents were first met, which a QHash does not.
    for (QStandardItem *parent : qAsConst(parentsInOrder))
        parent->appendRows(newRows.value(parent));
}

} // namespace bench::baseline
