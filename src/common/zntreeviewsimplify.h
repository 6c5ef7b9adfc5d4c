#pragma once

#include "clientlib/widgets/treenode.h"

#include <QtCore/QPair>
#include <QtCore/QPersistentModelIndex>
#include <QtCore/QVector>
#include <QtWidgets/QTreeView>

class QAction;
class QMenu;
class QStandardItem;
class ZNStandardItemModelSimp;

// Light tree of organisations, devices and channels (or person groups and
// libraries) fed with flat NODE vectors. The view owns its model for its whole
// life; max checked is 50000. A click on a checkable item toggles it through
// the model; a double-click on an item with children opens or closes it
// and leaves its checks as they were before the click that began it; a
// right-click on a node with a real id offers select-all and
// select-none for its branch. Signals spell the node type "Node" because
// pages connect them by signature text. GUI thread only.
class ZNTreeViewSimplify : public QTreeView
{
    Q_OBJECT
public:
    explicit ZNTreeViewSimplify(QWidget *parent = nullptr);
    // A tree ("treeView") that fills owner edge to edge, its items ticked,
    // a branch's ticks following its parent: the whole form of a picker of
    // groups or libraries.
    static ZNTreeViewSimplify *fillWithTicks(QWidget *owner);

    ZNStandardItemModelSimp *treeModel() const { return m_model; }

    // False for an empty vector; see ZNStandardItemModelSimp for placement.
    bool appendItemData(const QVector<NODE> &nodes, bool thirdLevel);
    void addNode(const QVector<NODE> &nodes);
    void removeNode(const QVector<NODE> &nodes);
    void updateNode(const QVector<NODE> &nodes);
    void updateNodeEnable(const QVector<NODE> &nodes);
    void clearItemData();
    void getAllItemData(QVector<NODE> &out);
    void getItemDataChecked(QVector<NODE> &out);

    // Both flags apply to items made afterwards only.
    void setCheckable(const bool &checkable);
    void showToolTip(bool show);
    void setLinkageCheck(const bool &linkage);
    // True: items can be dragged out, nothing can be dropped.
    void setDropFlag(const bool &drag);
    // True: extended row selection, and clicks stop toggling and emitting
    // for good.
    void setSelectedRowsFlag(const bool &rows);

    void expandAll();
    void expandTopLevel();
    void expandTreeNodes(QStringList &uids);
    // Clicks the first top-level item when its state differs from state.
    void selectAllNode(Qt::CheckState state);
    bool setRootAsCurrentItem();
    // pos in viewport coordinates; false when no item with a node is there.
    bool getNodeAt(const QPoint &pos, NODE &node);

    // The node of the last right-click on a node with a real id.
    const NODE &contextNode() const { return m_contextNode; }

Q_SIGNALS:
    void dragDropend(QModelIndex p_objDragIndex, QModelIndex p_objDropIndex);
    void treeItemClicked(Node node);
    void treeItemDoubleClicked(Node node);
    void stateChangedItems(QVector<Node> nodes);
    void checkedCountIsFull();
    void nameChanged(QModelIndex index, QString strNewName);
    void treeItemRightClicked(Node node);
    // Before the check state of the clicked item changes: pages can show a
    // busy indicator, because the toggle yields to the event loop.
    void clieckCurrentItem(Node node);

public Q_SLOTS:
    void slot_AllSelect();
    void slot_AllNoSelect();
    void slotTreeItemClicked(QModelIndex p_nIndex);
    void slot_resetHorizontalScroll(QModelIndex node);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void fitColumnOnExpand(bool on);
    // The checks a click on an item with children changed, kept until the
    // next click, so that the double-click it began can give them back.
    void keepChecksBeforeToggle(QStandardItem *item);
    void restoreChecksOnDoubleClick(const QModelIndex &index);

    ZNStandardItemModelSimp *m_model = nullptr;
    bool m_checkable = false;
    QMenu *m_menu = nullptr;
    QAction *m_selectAll = nullptr;
    QAction *m_selectNone = nullptr;
    NODE m_contextNode;
    QMetaObject::Connection m_clickConnection;
    QPersistentModelIndex m_toggled;
    QVector<QPair<QPersistentModelIndex, Qt::CheckState>> m_checksBefore;
};
