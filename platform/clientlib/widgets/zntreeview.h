#pragma once

// A tree of NODE records. Each node hangs under the node its uid names as
// parent: "a#b" and "a#b#c" under "a" and "a#b"; an organisation code under
// the code three characters shorter. A node whose parent is not there is a
// top-level node.

#include "clientlib/widgets/clientrecords.h"

#include <QtCore/QHash>
#include <QtWidgets/QTreeView>

#include <vector>

class QStandardItem;
class QStandardItemModel;

class ZNTreeView : public QTreeView
{
    Q_OBJECT
public:
    enum Role { NodeRole = Qt::UserRole + 1 };

    explicit ZNTreeView(QWidget *parent = nullptr);

    void clearItemData();
    // Adds the nodes, keeping those there; a uid already present is replaced
    // when replace is true, else skipped.
    void appendItemData(const QVector<NODE> &nodes, bool replace = true);
    void appendItemData(const std::vector<NODE> &nodes, bool replace = true);
    // Expands the first three levels.
    void expandThree();
    bool setCurrentItemTo(const QString &uid);
    // False when no node is current.
    bool getCurrentItemData(NODE &node) const;
    // The first top-level node; false for an empty tree.
    bool getRootItemData(NODE &node) const;
    bool setRootAsCurrentItem();
    // Renames the nodes already in the tree (by uid) and refreshes their
    // data; adds nothing.
    void updateNode(const std::vector<NODE> &nodes);
    QStandardItemModel *itemModel() const { return m_model; }
    QModelIndex indexOfUid(const QString &uid) const;

    static QString parentUid(const NODE &node);

Q_SIGNALS:
    void signalNodeClicked(NODE node);

private:
    QStandardItemModel *m_model;
    QHash<QString, QStandardItem *> m_items;
};
