#pragma once

// A tree of NODE records. Each node hangs under the node its uid names as
// parent: "a#b" and "a#b#c" under "a" and "a#b"; an organisation code under
// the code three characters shorter. A node whose parent is not there is a
// top-level node.

#include "clientlib/widgets/clientrecords.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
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
    QStandardItemModel *itemModel() const { return m_model; }
    QModelIndex indexOfUid(const QString &uid) const;

    static QString parentUid(const NODE &node);

    // ---- check boxes ----
    // Nodes added from now on carry a check box, set from NODE::checked. A
    // check changed by the operator spreads to the node's descendants and is
    // reflected (partly checked) in its ancestors; stateChangedItems reports it.
    void setCheckable(bool checkable);
    bool isCheckable() const { return m_checkable; }
    void showToolTip(bool show) { m_showToolTip = show; }
    // Every node in tree order, checked from its check box.
    void getAllItemData(QVector<NODE> &nodes) const;
    // Sets the check boxes of the nodes present by uid (no stateChangedItems).
    void updateItemCheckData(const QVector<NODE> &nodes);
    // Expands the nodes of the uids given and their ancestors.
    void expandTreeNodes(const QStringList &uids);
    // The first top-level node; false when the tree is empty.
    bool getRootItemData(NODE &node) const;
    void setRootAsCurrentItem();
    // Replaces the data of the nodes present (by uid) / removes them.
    void updateNode(const QVector<NODE> &nodes);
    void removeNode(const QVector<NODE> &nodes);
    // The node under a point of the viewport; false when there is none.
    bool getNodeAt(const QPoint &pos, NODE &node) const;

Q_SIGNALS:
    void signalNodeClicked(NODE node);
    // The nodes whose check the operator changed (a node and its descendants).
    void stateChangedItems(const QVector<NODE> &nodes);

private:
    void onItemChanged(QStandardItem *item);
    void refreshAncestors(QStandardItem *item);
    NODE nodeOf(const QStandardItem *item) const;

    QStandardItemModel *m_model;
    QHash<QString, QStandardItem *> m_items;
    bool m_checkable = false;
    bool m_showToolTip = true;
    bool m_settingChecks = false;
};
