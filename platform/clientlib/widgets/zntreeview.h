#pragma once

// A tree of NODE records. Each node hangs under the node its uid names as
// parent: "a#b" and "a#b#c" under "a" and "a#b"; an organisation's or a
// person group's code under the code three characters shorter. A node whose
// parent is not there is a top-level node.

#include <QtCore/QStringList>
#include <QtWidgets/QTreeView>

#include <functional>
#include <memory>
#include <vector>

#ifdef Q_MOC_RUN
// moc reads the node's metatype declaration, so that the signals' nodes can
// be queued and spied on (their moc code is compiled in zntreeview.cpp).
#include "clientlib/widgets/treenode.h"
#endif

class QIcon;
class QStandardItem;
class QStandardItemModel;
class ZNTreeViewPrivate;
// Passed by reference only: the node's fields are in clientlib/widgets/treenode.h.
struct NODE;
using Node = NODE;

class ZNTreeView : public QTreeView
{
    Q_OBJECT
public:
    enum Role { NodeRole = Qt::UserRole + 1 };

    explicit ZNTreeView(QWidget *parent = nullptr);
    ~ZNTreeView() override;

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
    QStandardItemModel *itemModel() const;
    QModelIndex indexOfUid(const QString &uid) const;
    // The same, as callers of the tree's model ask it: the model is a plain
    // item model, so the view answers for it. Invalid for an unknown uid.
    QModelIndex getSelectedNode(const QString &uid) const { return indexOfUid(uid); }
    // appendItemData keeping the nodes there: a uid already present is skipped.
    void addNode(const QVector<NODE> &nodes) { appendItemData(nodes, false); }
    // Every level opened, the first column as wide as what it shows
    // (unless the names fit the tree's width, setNamesFitWidth).
    void expandAll();
    // Names fit the tree's width: a longer one is elided at the right, and
    // no row scrolls sideways.
    void setNamesFitWidth(bool fit);
    // The node child hangs under (by uid, as parentUid places it); false
    // when it is a top-level node or its parent is not in the tree.
    bool findParentNodeByChildNode(const NODE &child, NODE &parent) const;

    static QString parentUid(const NODE &node);

    // Children made when first needed, for trees too large to build whole:
    // a node marked with deferChildren shows an expander, and source makes
    // its children the first time it is expanded (or fetchDeferred asks);
    // they are added as appendItemData adds nodes. Until then the read-outs
    // (getAllItemData, getItemDataChecked, ...) do not see them.
    using ChildSource = std::function<QVector<NODE>(const NODE &parent)>;
    void setChildSource(ChildSource source);
    // False when no node has that uid.
    bool deferChildren(const QString &uid);
    // Makes the deferred children of the node of uid now; false when it had
    // none deferred.
    bool fetchDeferred(const QString &uid);
    // Whether the node of uid still waits for its children.
    bool isDeferred(const QString &uid) const;

    // What a node shows before its name: source answers each node's icon
    // when the view draws it (a null icon: none), so the tree's building
    // costs nothing more, and a node shows a change of what source reads
    // with the node's next change (updateNode). None by default.
    using DecorationSource = std::function<QIcon(const NODE &node)>;
    void setDecorationSource(DecorationSource source);

    // Check boxes on the nodes that stand for playable channels
    // (DeviceTreeNodes::isNodeChecked); the operator's ticks come out as
    // stateChangedItems, ticks set by the calls below do not.
    void setCheckable(const bool &checkable);
    // With true (and setCheckable), device nodes ("a#b") get check boxes
    // too, whatever they hold: for choosing whole devices.
    void setDevicesCheckable(bool devices);
    // With true, a box stands for its branch: the operator's tick on it
    // ticks (or clears) every box below, and a box with boxes below shows
    // ticked when all of them are, half ticked when some are, whoever set
    // them. Off by default.
    void setLinkedChecks(bool linked);
    // Every node whose check box is ticked, in tree order.
    QVector<NODE> getItemDataChecked() const;
    void showToolTip(bool show);
    // With true, dragging selected nodes carries them as a QVariantList of
    // NODE in the colour slot of the mime data.
    void setDropFlag(const bool &drag);
    // With true, several rows can be selected at once.
    void setSelectedRowsFlag(const bool &rows);
    // pos in the tree's coordinates.
    bool getNodeAt(const QPoint &pos, NODE &node) const;
    // Removes the nodes (by uid) with everything below them.
    void removeNode(const QVector<NODE> &nodes);
    // Replaces name and record of the nodes already there (by uid).
    void updateNode(const QVector<NODE> &nodes);
    void expandTreeNodes(QStringList &uids);
    // Every node, with checked as its check box shows.
    void getAllItemData(QVector<NODE> &nodes) const;
    // Ticks the given nodes (by uid).
    void setChecked(QVector<NODE> nodes);
    // Sets the check boxes of the given nodes from their checked fields.
    void updateItemCheckData(const QVector<NODE> &nodes);
    // true: only the listed nodes with their parents are shown; false: all.
    void filterNodes(bool filter, QStringList uids);
    void setSelectedNode(const QString &uid);
    // The operator cannot tick more; a refused tick emits checkedCountIsFull().
    void setMaxCheckedNumber(const int &count);
    int maxCheckedNumber() const;
    bool isNull() const;

public Q_SLOTS:
    void slot_setAllItemEnabled(const bool &enabled);

Q_SIGNALS:
    void signalNodeClicked(NODE node);
    void treeItemDoubleClicked(const Node node);
    // A right button pressed on an item; the item becomes current first.
    void treeItemRightClicked(const Node node);
    // Every node whose check box is ticked, after a tick by the operator.
    void stateChangedItems(const QVector<Node> &checked);
    void checkedCountIsFull();
    // A drag of the selected nodes begins (before it runs).
    void dragStarting();

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // The tree's items by uid, its check-box settings and its helpers are
    // the .cpp's.
    friend class ZNTreeViewPrivate;
    std::unique_ptr<ZNTreeViewPrivate> d;
};
