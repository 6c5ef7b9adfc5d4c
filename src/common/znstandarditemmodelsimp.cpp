#include "common/znstandarditemmodelsimp.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicerecords.h"

#include <QtCore/QDebug>
#include <QtCore/QStringView>
#include <QtCore/QSet>
#include <QtCore/QThreadPool>

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Each parent takes its new second-level nodes in one insertion, so a large
// organisation or library costs the view one insertion. Nothing here runs
// the event loop: a model changed from inside a nested loop could be changed
// again by the very events it lets through.

void registerNodeType()
{
    static const bool done = [] {
        // Signals spell the type "Node"; Q_DECLARE_METATYPE knows it as "NODE".
        qRegisterMetaType<NODE>("Node");
        qRegisterMetaType<QVector<Node>>("QVector<Node>");
        return true;
    }();
    Q_UNUSED(done)
}

// One node of the tree. The record, the text, the icon, the flags and the
// check state live in members: as item values each would be a QVariant of
// its own in a vector that grows with every value, and a tree of a hundred
// thousand nodes spent most of its building time on those allocations (the
// record alone is a heap copy per QVariant). Other roles are item values as
// usual.
class SimpItem : public QStandardItem
{
public:
    static constexpr int kType = QStandardItem::UserType + 2;

    SimpItem(const NODE &node, const QIcon &icon) : m_node(node), m_text(node.name), m_icon(icon) {}

    int type() const override { return kType; }
    QStandardItem *clone() const override
    {
        auto *copy = new SimpItem(m_node, m_icon);
        copy->m_text = m_text;
        copy->m_flags = m_flags;
        copy->m_check = m_check;
        return copy;
    }
    const NODE &node() const { return m_node; }

    QVariant data(int role) const override
    {
        switch (role) {
        case ZNStandardItemModelSimp::NodeRole:
            return QVariant::fromValue(m_node);
        case Qt::DisplayRole:
        case Qt::EditRole:
            return m_text;
        case Qt::DecorationRole:
            return m_icon.isNull() ? QVariant() : QVariant(m_icon);
        case kFlagsRole:
            return m_flags < 0 ? QVariant() : QVariant(m_flags);
        case Qt::CheckStateRole:
            return m_check < 0 ? QVariant() : QVariant(m_check);
        default:
            return QStandardItem::data(role);
        }
    }

    // As QStandardItem: a value equal to the stored one announces nothing.
    void setData(const QVariant &value, int role) override
    {
        switch (role) {
        case ZNStandardItemModelSimp::NodeRole:
            m_node = value.value<NODE>();
            break;
        case Qt::DisplayRole:
        case Qt::EditRole:
            if (value.toString() == m_text)
                return;
            m_text = value.toString();
            break;
        case Qt::DecorationRole:
            m_icon = qvariant_cast<QIcon>(value);
            if (auto *owner = qobject_cast<ZNStandardItemModelSimp *>(model()))
                owner->noteOwnIcon();
            break;
        case kFlagsRole:
            if (!setInt(m_flags, value))
                return;
            break;
        case Qt::CheckStateRole:
            if (!setInt(m_check, value))
                return;
            break;
        default:
            QStandardItem::setData(value, role);
            return;
        }
        emitDataChanged();
    }

private:
    // Where QStandardItem keeps its flags.
    static constexpr int kFlagsRole = Qt::UserRole - 1;

    // -1 stands for no value; false when nothing changed.
    static bool setInt(int &field, const QVariant &value)
    {
        const int next = value.isValid() ? value.toInt() : -1;
        if (next == field)
            return false;
        field = next;
        return true;
    }

    NODE m_node;
    QString m_text;
    QIcon m_icon;
    int m_flags = -1;
    int m_check = -1;
};

// Nodes by the uid of their parent, in input order within a group.
struct UidGroups
{
    struct Group
    {
        QStringView key;
        QVector<int> members;
    };
    struct ViewHash
    {
        size_t operator()(QStringView view) const { return qHash(view); }
    };

    void add(QStringView key, int index)
    {
        const auto found = byKey.find(key);
        if (found != byKey.end()) {
            groups[found->second].members.append(index);
            return;
        }
        byKey.emplace(key, groups.size());
        groups.push_back({key, {index}});
    }
    // Ascending keys, as the uid map orders them.
    void sort()
    {
        std::sort(groups.begin(), groups.end(),
                  [](const Group &a, const Group &b) { return a.key.compare(b.key) < 0; });
        byKey.clear();
    }

    std::vector<Group> groups;
    std::unordered_map<QStringView, size_t, ViewHash> byKey;
};

using UidMap = QMap<QString, QStandardItem *>;

// Where a new uid goes in the map (known: the uid is there already). Nodes
// mostly come in ascending uid order, and a uid between the entry made last
// and the next needs no search of the whole map.
UidMap::iterator newUidPlace(UidMap &map, UidMap::iterator last, const QString &uid, bool *known)
{
    *known = false;
    if (last != map.end() && last.key() < uid) {
        const auto next = std::next(last);
        if (next == map.end() || uid < next.key())
            return next;
    }
    const auto place = map.lowerBound(uid);
    *known = place != map.end() && place.key() == uid;
    return place;
}

} // namespace

ZNStandardItemModelSimp::ZNStandardItemModelSimp(QObject *parent)
    : QStandardItemModel(parent)
{
    registerNodeType();
}

NODE ZNStandardItemModelSimp::nodeOf(const QStandardItem *item)
{
    if (!item)
        return NODE();
    if (item->type() == SimpItem::kType)
        return static_cast<const SimpItem *>(item)->node();
    return item->data(NodeRole).value<NODE>();
}

QString ZNStandardItemModelSimp::uidOf(const QStandardItem *item)
{
    if (item && item->type() == SimpItem::kType)
        return static_cast<const SimpItem *>(item)->node().uid;
    return nodeOf(item).uid;
}

QStandardItem *ZNStandardItemModelSimp::makeItem(const NODE &node)
{
    QIcon icon;
    if (!node.icon.isEmpty()) {
        auto it = m_icons.find(node.icon);
        if (it == m_icons.end())
            it = m_icons.insert(node.icon, QIcon(node.icon));
        icon = *it;
    }
    return makeItem(node, icon, itemOptions());
}

QStandardItem *ZNStandardItemModelSimp::makeItem(const NODE &node, const QIcon &icon, const ItemOptions &options)
{
    auto *item = new SimpItem(node, icon);
    if (options.checkable) {
        item->setCheckable(true);
        item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
    }
    if (!node.enabled)
        item->setEnabled(false);
    if (options.toolTip)
        item->setToolTip(node.toolTip.isEmpty() ? node.name : node.toolTip);
    return item;
}

void ZNStandardItemModelSimp::insertBatch(QStandardItem *parent, const QVector<NODE> &all, const int *first, int count)
{
    QList<QStandardItem *> row;
    row.reserve(count);
    bool allChecked = true;
    auto last = m_uidItems.end();
    for (int i = 0; i < count; ++i) {
        const NODE &node = all.at(first[i]);
        // A uid known already, or given twice in one call, would otherwise
        // make two items and leave the first one unreachable through the
        // map.
        bool known = false;
        const auto place = newUidPlace(m_uidItems, last, node.uid, &known);
        if (known) {
            qDebug().noquote().nospace() << "ZNStandardItemModelSimp::appendItemData node " << node.uid << "exist!!";
            continue;
        }
        QStandardItem *item = makeItem(node);
        last = m_uidItems.insert(place, node.uid, item);
        row.append(item);
        allChecked = allChecked && node.checked;
    }
    if (row.isEmpty())
        return;
    parent->appendRows(row);
    if (parent == invisibleRootItem())
        return;
    if (m_checkable && allChecked)
        parent->setCheckState(Qt::Checked);
    emit itemChanged(parent);
}

void ZNStandardItemModelSimp::makeDetachedItems(const QVector<NODE> &nodes, const ItemOptions &options,
                                                ZNDetachedItems &out)
{
    UidGroups groups;
    for (int i = 0; i < nodes.size(); ++i) {
        const NODE &node = nodes.at(i);
        const int hash = node.uid.indexOf(QLatin1Char('#'));
        if (node.topLevel || hash < 0 || node.uid.indexOf(QLatin1Char('#'), hash + 1) >= 0 || !node.icon.isEmpty())
            continue;
        groups.add(QStringView(node.uid).left(hash), i);
    }
    groups.sort();
    auto last = out.m_uids.end();
    for (const UidGroups::Group &g : groups.groups) {
        ZNDetachedItems::Group group;
        group.parentUid = g.key.toString();
        group.items.reserve(g.members.size());
        for (int index : g.members) {
            const NODE &node = nodes.at(index);
            bool known = false;
            const auto place = newUidPlace(out.m_uids, last, node.uid, &known);
            if (known)
                continue;
            QStandardItem *item = makeItem(node, QIcon(), options);
            last = out.m_uids.insert(place, node.uid, item);
            group.items.append(item);
            group.allChecked = group.allChecked && node.checked;
        }
        if (!group.items.isEmpty())
            out.m_groups.push_back(std::move(group));
    }
}

void ZNStandardItemModelSimp::adoptItems(ZNDetachedItems &items)
{
    // Uids the model knows keep their item, looked up from the smaller map.
    QSet<QStandardItem *> dropped;
    if (m_uidItems.size() <= items.m_uids.size()) {
        for (auto it = m_uidItems.cbegin(); it != m_uidItems.cend(); ++it) {
            const auto found = items.m_uids.find(it.key());
            if (found != items.m_uids.end()) {
                dropped.insert(found.value());
                items.m_uids.erase(found);
            }
        }
    } else {
        for (auto it = items.m_uids.begin(); it != items.m_uids.end();) {
            if (m_uidItems.contains(it.key())) {
                dropped.insert(it.value());
                it = items.m_uids.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The larger map takes the entries of the smaller.
    if (m_uidItems.size() <= items.m_uids.size()) {
        for (auto it = m_uidItems.cbegin(); it != m_uidItems.cend(); ++it)
            items.m_uids.insert(it.key(), it.value());
        m_uidItems.swap(items.m_uids);
    } else {
        for (auto it = items.m_uids.cbegin(); it != items.m_uids.cend(); ++it)
            m_uidItems.insert(it.key(), it.value());
    }
    items.m_uids.clear();

    QList<QStandardItem *> topLevel;
    for (ZNDetachedItems::Group &group : items.m_groups) {
        if (!dropped.isEmpty()) {
            group.items.erase(std::remove_if(group.items.begin(), group.items.end(),
                                             [&](QStandardItem *item) { return dropped.contains(item); }),
                              group.items.end());
        }
        if (group.items.isEmpty())
            continue;
        QStandardItem *parent = m_uidItems.value(group.parentUid, nullptr);
        if (!parent) {
            topLevel += group.items;
            continue;
        }
        if (!parent->toolTip().contains(QLatin1Char('/'))) {
            int online = 0;
            for (const QStandardItem *item : qAsConst(group.items))
                online += isOnlineDevice(static_cast<const SimpItem *>(item)->node()) ? 1 : 0;
            parent->setToolTip(onlineSummary(online, group.items.size()));
        }
        parent->appendRows(group.items);
        if (m_checkable && group.allChecked)
            parent->setCheckState(Qt::Checked);
        emit itemChanged(parent);
    }
    items.m_groups.clear();
    if (!topLevel.isEmpty())
        invisibleRootItem()->appendRows(topLevel);
    qDeleteAll(dropped);
}

bool ZNStandardItemModelSimp::isOnlineDevice(const NODE &node)
{
    // A person is no device: only devices count as online.
    if (node.type == NodeTypePerson)
        return false;
    const QString &uid = node.uid;
    bool ok = false;
    const int deviceId = uid.midRef(uid.lastIndexOf(QLatin1Char('#')) + 1).toInt(&ok);
    if (!ok)
        return false;
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    return device && device->get_device_state() == 1;
}

QString ZNStandardItemModelSimp::onlineSummary(int online, int total)
{
    return AppLanguageTr::translate("TK_Online") + QLatin1Char('/') + AppLanguageTr::translate("TK_PageTotalSize")
        + QStringLiteral(":%1/%2").arg(online).arg(total);
}

QString ZNStandardItemModelSimp::onlineSummary(const QVector<NODE> &all, const QVector<int> &group) const
{
    int online = 0;
    for (int index : group)
        online += isOnlineDevice(all.at(index)) ? 1 : 0;
    return onlineSummary(online, group.size());
}

bool ZNStandardItemModelSimp::appendItemData(const QVector<NODE> &nodes, bool thirdLevel)
{
    if (nodes.isEmpty())
        return false;

    // Groups hold indices into nodes, keyed by the parent uid (a view into
    // the node's own uid: no string is made per node), placed in ascending
    // key order.
    UidGroups secondLevel;
    UidGroups thirdLevelGroups;

    // Organisations are made off the model and each parent takes its new
    // ones in one insertion, parents before their children (a row inserted
    // with rows of its own would leave them outside the model): one insertion
    // per organisation made the view handle a thousand of them one by one.
    QHash<QStandardItem *, QList<QStandardItem *>> newOrgas;
    QVector<QStandardItem *> orgaParents;
    QVector<QStandardItem *> orgasInOrder;
    const auto placeOrga = [&](QStandardItem *parent, const NODE &node) {
        QStandardItem *item = makeItem(node);
        m_uidItems.insert(node.uid, item);
        QList<QStandardItem *> &rows = newOrgas[parent];
        if (rows.isEmpty())
            orgaParents.append(parent);
        rows.append(item);
        orgasInOrder.append(item);
    };

    for (int i = 0; i < nodes.size(); ++i) {
        const NODE &node = nodes.at(i);
        const QString &uid = node.uid;
        const int hashes = uid.count(QLatin1Char('#'));
        if (hashes > 2)
            continue; // never shown, not even as a top-level node
        // Known organisations are skipped here; devices and channels where
        // their batch is inserted, which looks each uid up anyway.
        if ((node.topLevel || hashes == 0) && m_uidItems.contains(uid)) {
            qDebug().noquote().nospace() << "ZNStandardItemModelSimp::appendItemData node " << uid << "exist!!";
            continue;
        }
        if (node.topLevel || uid.size() == 3) {
            placeOrga(invisibleRootItem(), node);
            continue;
        }
        if (hashes == 0) {
            const QString parentUid = uid.left(uid.size() - 3);
            QStandardItem *parent = m_uidItems.value(parentUid, nullptr);
            if (!parent) {
                qWarning().noquote().nospace() << "ZNStandardItemModelSimp::appendItemData parent node not found" << parentUid;
                parent = invisibleRootItem();
            }
            placeOrga(parent, node);
        } else if (hashes == 1) {
            secondLevel.add(QStringView(uid).left(uid.indexOf(QLatin1Char('#'))), i);
        } else if (thirdLevel) {
            thirdLevelGroups.add(QStringView(uid).left(uid.lastIndexOf(QLatin1Char('#'))), i);
        }
    }
    secondLevel.sort();
    thirdLevelGroups.sort();

    for (QStandardItem *parent : qAsConst(orgaParents))
        parent->appendRows(newOrgas.value(parent));
    for (QStandardItem *item : qAsConst(orgasInOrder))
        emit itemChanged(item);

    for (const UidGroups::Group &group : secondLevel.groups) {
        const QString key = group.key.toString();
        QStandardItem *parent = m_uidItems.value(key, nullptr);
        if (!parent) {
            qWarning().noquote().nospace() << "ZNStandardItemModelSimp::appendItemData parent org not found" << key;
            parent = invisibleRootItem();
        } else if (!parent->toolTip().contains(QLatin1Char('/'))) {
            parent->setToolTip(onlineSummary(nodes, group.members));
        }
        insertBatch(parent, nodes, group.members.constData(), group.members.size());
    }

    for (const UidGroups::Group &group : thirdLevelGroups.groups) {
        const QString key = group.key.toString();
        QStandardItem *parent = m_uidItems.value(key, nullptr);
        if (!parent) {
            qWarning().noquote().nospace() << "ZNStandardItemModelSimp::appendItemData parent devices not found" << key;
            continue;
        }
        insertBatch(parent, nodes, group.members.constData(), group.members.size());
    }
    return true;
}

void ZNStandardItemModelSimp::forgetBranch(QStandardItem *item)
{
    m_uidItems.remove(uidOf(item));
    for (int r = 0; r < item->rowCount(); ++r)
        forgetBranch(item->child(r));
}

void ZNStandardItemModelSimp::removeItemData(const QVector<NODE> &nodes)
{
    for (const NODE &node : nodes) {
        QStandardItem *item = m_uidItems.value(node.uid, nullptr);
        if (!item) {
            qDebug() << "ZNStandardItemModelSimp::removeItemData item not find!";
            continue;
        }
        forgetBranch(item);
        QStandardItem *parent = item->parent() ? item->parent() : invisibleRootItem();
        parent->removeRow(item->row());
    }
}

void ZNStandardItemModelSimp::updateItemData(const QVector<NODE> &nodes)
{
    for (int i = 0; i < nodes.size(); ++i) {
        const NODE &node = nodes.at(i);
        QStandardItem *item = m_uidItems.value(node.uid, nullptr);
        if (!item) {
            qDebug().noquote() << "ZNStandardItemModelSimp::updateItemData item not find!" << node.name;
        } else if (m_checkable) {
            item->setCheckState(node.checked ? Qt::Checked : Qt::Unchecked);
            item->setEnabled(node.enabled);
        }
    }
}

void ZNStandardItemModelSimp::updateItemEnbaleData(const QVector<NODE> &nodes)
{
    for (int i = 0; i < nodes.size(); ++i) {
        const NODE &node = nodes.at(i);
        QStandardItem *item = m_uidItems.value(node.uid, nullptr);
        if (!item) {
            qDebug().noquote() << "ZNStandardItemModelSimp::updateItemEnbaleData item not find!" << node.name;
        } else if (m_checkable) {
            item->setCheckable(true);
            item->setEnabled(node.enabled);
        }
    }
}

bool ZNStandardItemModelSimp::freeAside()
{
    // Freeing is most of a large tree's clearing (ten thousand items of a
    // person tree took as long to free as to make). Every item is this
    // model's own, holding strings and numbers; icons stay on this thread
    // (they share pixmaps with the GUI thread's pixmap cache), so a tree
    // with icons is removed here. A root of many rows would cost a removal
    // notice per row.
    const int rows = rowCount();
    if (m_uidItems.size() < kFreeAsideFrom || rows > kFreeAsideMaxRows || !m_icons.isEmpty() || m_iconGiven)
        return false;
    QList<QStandardItem *> taken;
    for (int r = rows - 1; r >= 0; --r)
        taken += takeRow(r);
    QThreadPool::globalInstance()->start(
            [taken = std::move(taken), uids = std::exchange(m_uidItems, {})]() mutable {
                qDeleteAll(taken);
                uids.clear();
            });
    return true;
}

void ZNStandardItemModelSimp::clearItems()
{
    if (freeAside())
        return;
    m_uidItems.clear();
    removeRows(0, rowCount());
}

void ZNStandardItemModelSimp::getAllItemData(QVector<NODE> &out) const
{
    out.reserve(out.size() + m_uidItems.size());
    for (QStandardItem *item : m_uidItems) {
        NODE node = nodeOf(item);
        node.checked = item->checkState() == Qt::Checked;
        node.enabled = item->isEnabled();
        out.append(node);
    }
}

void ZNStandardItemModelSimp::getItemDataChecked(QVector<NODE> &out) const
{
    for (QStandardItem *item : m_uidItems) {
        if (item->checkState() != Qt::Checked)
            continue;
        NODE node = nodeOf(item);
        node.enabled = item->isEnabled();
        out.append(node);
    }
}

bool ZNStandardItemModelSimp::findIndexByUid(const QString &uid, QModelIndex &index) const
{
    QStandardItem *item = m_uidItems.value(uid, nullptr);
    if (!item)
        return false;
    index = item->index();
    return true;
}
