#pragma once

#include <QtCore/QMap>
#include <QtCore/QVector>
#include <QtGui/QStandardItemModel>

#include "common/zndetacheditems.h"

#include <vector>

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

// Item model of ZNTreeViewSimplify: one item per NODE, placed by the node's
// uid, with optional check boxes and linked checking.
//
// Uid placement: a code of three characters per level ("001", "001002") hangs
// under the code without its last three characters; "code#id" under "code";
// "code#id#n" under "code#id" (only when third levels are asked for); a uid
// with more than two "#" is never shown. A parent must be known before its
// children: earlier in the vector or in an earlier call.
//
// Each item keeps its whole NODE, given out in role NodeRole as a QVariant of
// the meta type "Node".
// Every later lookup and every read-back goes through the uid map, in
// ascending uid order. Check boxes change only through toggleItemCheck(),
// setNodeTreeCheckState() and updateItemData(); setData() refuses the check
// role. Bulk work processes pending events, so callers that must not be
// re-entered guard themselves. GUI thread only.
class ZNStandardItemModelSimp : public QStandardItemModel
{
    Q_OBJECT
public:
    enum { NodeRole = Qt::UserRole + 1 };

    explicit ZNStandardItemModelSimp(QObject *parent = nullptr);

    // False only for an empty vector; known uids are skipped.
    bool appendItemData(const QVector<NODE> &nodes, bool thirdLevel);
    // Forgets the item of each uid and everything below it.
    void removeItemData(const QVector<NODE> &nodes);
    // Check state and enabled state from the nodes; only a checkable model
    // changes anything, and nothing propagates to parents or children.
    void updateItemData(const QVector<NODE> &nodes);
    void updateItemEnbaleData(const QVector<NODE> &nodes);
    // Every item gone. A large tree without icons is taken off at once and
    // freed on a worker thread.
    void clearItems();

    // What new items take from their model.
    struct ItemOptions
    {
        bool checkable = false;
        bool toolTip = false;
    };
    ItemOptions itemOptions() const { return {m_checkable, m_showToolTip}; }
    // The items of second-level nodes ("code#id"), made as a model with
    // these options makes them, by parent uid, each parent's in input order,
    // a uid given twice made once. Touches no model: it may run on any
    // thread. Nodes of other levels and nodes with an icon (icons belong to
    // the GUI thread) are left out.
    static void makeDetachedItems(const QVector<NODE> &nodes, const ItemOptions &options, ZNDetachedItems &out);
    // Places them as appendItemData places second-level nodes: under the
    // item of their parent's uid, at the top level when the model has none,
    // a uid the model knows skipped; one insertion per parent and one for
    // all those at the top level. Leaves items empty.
    void adoptItems(ZNDetachedItems &items);

    // Appended to out, in ascending uid order, with checked and enabled read
    // from the items.
    void getAllItemData(QVector<NODE> &out) const;
    // The stored nodes of the Checked items, enabled read from the item.
    void getItemDataChecked(QVector<NODE> &out) const;
    bool findIndexByUid(const QString &uid, QModelIndex &index) const;
    QStandardItem *itemByUid(const QString &uid) const { return m_uidItems.value(uid, nullptr); }

    void setMaxCheckedNumber(const int &max) { m_maxChecked = max; }
    int maxCheckedNumber() const { return m_maxChecked; }
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isCheckable() const { return m_checkable; }
    void setShowToolTip(bool show) { m_showToolTip = show; }
    void setLinkageCheck(bool linkage) { m_linkage = linkage; }
    bool isLinkageCheck() const { return m_linkage; }

    // A click on the item's check box. With linkage the branch below takes
    // the new state (disabled items keep theirs) until max checked visits are
    // used up, and the ancestors take the combined state of their children.
    // The clicked item ends PartiallyChecked when some of its branch could not
    // follow.
    void toggleItemCheck(QStandardItem *item);
    // The item of the node's uid and its whole branch, disabled items
    // excepted; no limit, ancestors unchanged.
    void setNodeTreeCheckState(const NODE &node, bool checked);

    // Only Qt::EditRole stores anything: a rename, accepted when the text is
    // 1 to 20 characters without blanks or special characters. nameChanged()
    // follows every edit, accepted or not.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // Told by an item given an icon of its own: the tree is then freed on
    // this thread (see clearItems).
    void noteOwnIcon() { m_iconGiven = true; }

    static NODE nodeOf(const QStandardItem *item);
    // The node's uid without a copy of the whole node.
    static QString uidOf(const QStandardItem *item);

Q_SIGNALS:
    // Declared for pages that connect them; this model does not emit the
    // first two.
    void stateChangedItems(QVector<Node> nodes);
    void checkedCountIsFull();
    void nameChanged(QModelIndex index, QString strNewName);

private:
    QStandardItem *makeItem(const NODE &node);
    static QStandardItem *makeItem(const NODE &node, const QIcon &icon, const ItemOptions &options);
    // Makes the items of nodes (indices into all) that are not known yet,
    // enters them in the uid map and inserts them under parent in one go.
    void insertBatch(QStandardItem *parent, const QVector<NODE> &all, const int *first, int count);
    void forgetBranch(QStandardItem *item);
    // Takes a large tree of the model's own items off it and frees them on
    // a worker; false when the tree is left for clearItems to remove.
    bool freeAside();
    static constexpr int kFreeAsideFrom = 2000;
    static constexpr int kFreeAsideMaxRows = 64;
    bool applyToBranch(QStandardItem *item, Qt::CheckState target);
    int countCheckedItems() const;
    static Qt::CheckState combinedChildState(const QStandardItem *parent);
    QString onlineSummary(const QVector<NODE> &all, const QVector<int> &group) const;
    static QString onlineSummary(int online, int total);
    // An online device's node (a device's uid ends in its id).
    static bool isOnlineDevice(const NODE &node);

    QMap<QString, QStandardItem *> m_uidItems;
    // Icons by path, so that many nodes with one icon share one QIcon.
    QHash<QString, QIcon> m_icons;
    bool m_checkable = false;
    // An item took an icon of its own (not one of m_icons).
    bool m_iconGiven = false;
    bool m_showToolTip = false;
    int m_maxChecked = 1;
    bool m_linkage = false;
    // Checkable items visited by the running toggle; compared with
    // m_maxChecked.
    int m_checkedCount = 0;
};
