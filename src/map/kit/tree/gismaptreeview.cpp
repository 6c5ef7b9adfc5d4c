/*
 * Shows the cached maps as a tree and turns clicks, menu choices and typed names into signals for
 * the owner. The constructor wires the manager's change signal to slotMapInfoChanged and has
 * reload() fill the tree once the maps are known. Two ids carry the state: m_current and
 * m_previous, both moved in treeItemClicked, which the mouse, the context menu and the calls that
 * select from code go through. The menu slots act on m_current, so a node has to become current
 * before they run. Records are looked up by id in the manager when needed.
 */
#include "map/kit/tree/gismaptreeview.h"

#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "map/kit/tree/mapnodes.h"
#include "clientlib/widgets/zntreeview.h"
#include "clientlib/widgets/znmessagedialog.h"

#include <QtCore/QDebug>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

// Longitude first, then latitude; slotAddMap offers it for a new map under a GIS map.
const QPointF GisMapTreeView::kDefaultGisPosition(114.2935, 30.5623);

namespace {

// In-place renaming hands the typed name on and leaves the item as it is:
// the owner checks the name and the tree follows the manager's change.
class RenameDelegate : public QStyledItemDelegate
{
public:
    using Done = std::function<void(const QModelIndex &, const QString &)>;
    RenameDelegate(QObject *parent, Done done) : QStyledItemDelegate(parent), m_done(std::move(done)) {}

    // The base version, which would write to the model, is deliberately not called, so a refused
    // name needs no undoing.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            m_done(index, line->text());
    }

private:
    Done m_done;
};

} // namespace

GisMapTreeView::GisMapTreeView(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GisMapTreeView"));
    resize(400, 300);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new ZNTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeView"));
    layout->addWidget(m_tree);
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(false);
    // A view does not take ownership of its delegate, so the tree is made its parent and frees it.
    m_tree->setItemDelegate(new RenameDelegate(m_tree, [this](const QModelIndex &index, const QString &name) {
        slotNameChanged(index, name);
    }));
    // No menu until the owner calls setMenuEnabled(1).
    setMenuEnabled(0);

    connect(DAXClientMapManager::instance(), &DAXClientMapManager::signalMapInfoChanged, this,
            &GisMapTreeView::slotMapInfoChanged);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &GisMapTreeView::treeItemClicked);

    m_add = new QAction(AppLanguageTr::translate(QStringLiteral("TK_AddMap")), this);
    m_delete = new QAction(AppLanguageTr::translate(QStringLiteral("TK_DeleteMap")), this);
    m_rename = new QAction(AppLanguageTr::translate(QStringLiteral("TK_RenameMap")), this);
    connect(m_add, &QAction::triggered, this, &GisMapTreeView::slotAddMap);
    connect(m_delete, &QAction::triggered, this, &GisMapTreeView::slotDelteMap);
    connect(m_rename, &QAction::triggered, this, &GisMapTreeView::slotRenameMap);

    m_confirm = new ZNMessageDialog(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &GisMapTreeView::slotConfirmDeleteMap);

    // The list is read once a session; the tree fills when it is known.
    DAXClientMapManager::instance()->whenMapsKnown(this, [this] { reload(); });
}

void GisMapTreeView::reload()
{
    QVector<NODE> nodes;
    MapNodes::organizeMapNode(nodes, DAXClientMapManager::instance()->cachedMaps());
    m_tree->clearItemData();
    m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    expandOrganisations();
    // The current map stays current (its item is new; nothing to report).
    TelvarLocalMap current;
    // The lookup fails while m_current is kUnset or its map has left the cache; the tree then gets
    // no current item from here. The call goes to m_tree and not to this class's setCurrentItemTo,
    // which would report it.
    if (DAXClientMapManager::instance()->getMapById(m_current, current))
        m_tree->setCurrentItemTo(QString::fromStdString(current.get_local_map_code()));
}

void GisMapTreeView::expandOrganisations()
{
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_tree->expandTreeNodes(codes);
}

// Nodes are first built from a one-element copy of the record, which dies with this call. A
// modified map rebuilds everything, since its code and name decide its place and text.
void GisMapTreeView::slotMapInfoChanged(TelvarLocalMap map, TelvarOperatorType operatorType)
{
    std::vector<TelvarLocalMap> one{map};
    QVector<NODE> nodes;
    MapNodes::organizeMapNode(nodes, one);
    switch (int(operatorType)) {
    case 0:
        // The node must not point at the local copy.
        for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps())
            if (m.get_id() == map.get_id())
                nodes[0].object = const_cast<TelvarLocalMap *>(&m);
        m_tree->appendItemData(nodes, true);
        break;
    case 1:
        m_tree->removeNode(nodes);
        break;
    case 3:
        reload();
        break;
    default:
        break;
    }
    expandOrganisations();
}

// Clicking the current map again reports nothing, so callers need not check first. With current 5
// and previous 3, a click on 8 gives previous 5 and current 8. Both ids are set before the signal,
// so a receiver that asks for them gets the new pair.
void GisMapTreeView::treeItemClicked(Node node)
{
    if (node.id == m_current)
        return;
    m_previous = m_current;
    m_current = node.id;
    emit signalMapSelected(node.id);
}

// Passes made through unchanged, so callers still learn whether the tree found the item; a failed
// selection leaves both ids alone.
bool GisMapTreeView::reportCurrent(bool made)
{
    // The shared tree makes the item current silently; this one reports it.
    NODE node;
    if (made && m_tree->getCurrentItemData(node))
        treeItemClicked(node);
    return made;
}

bool GisMapTreeView::setCurrentItemTo(const QString &mapCode)
{
    return reportCurrent(m_tree->setCurrentItemTo(mapCode));
}

bool GisMapTreeView::setRootAsCurrentItem()
{
    return reportCurrent(m_tree->setRootAsCurrentItem());
}

void GisMapTreeView::slotMapSelectedFromTool(QString mapCode)
{
    setCurrentItemTo(mapCode);
}

void GisMapTreeView::setMenuEnabled(int enabled)
{
    setContextMenuPolicy(enabled == 1 ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

// After the first selection m_previous is still kUnset, so a false result says nothing about
// current.
bool GisMapTreeView::getCurrentAndPreviousMap(TelvarLocalMap &current, TelvarLocalMap &previous) const
{
    DAXClientMapManager::instance()->getMapById(m_current, current);
    return DAXClientMapManager::instance()->getMapById(m_previous, previous);
}

bool GisMapTreeView::getCurrentItemData(NODE &node) const
{
    return m_tree->getCurrentItemData(node);
}

TelvarLocalMap GisMapTreeView::getOperatorMap(bool redirect) const
{
    TelvarLocalMap map;
    DAXClientMapManager::instance()->getMapById(m_current, map);
    // The map coded 001 is the root itself and stays, as do picture maps. A GIS map coded 001004
    // is swapped for the root's record, or kept if the root cannot be looked up.
    if (redirect && map.get_local_map_type() == TelvarLocalMap::kGisMap && map.get_local_map_code() != "001") {
        NODE root;
        TelvarLocalMap rootMap;
        if (m_tree->getRootItemData(root) && DAXClientMapManager::instance()->getMapById(root.id, rootMap)) {
            qDebug().noquote() << "GisMapTreeView::getOperatorMap() map" << map.get_id() << "has redirected to"
                               << rootMap.get_id();
            map = rootMap;
        }
    }
    return map;
}

bool GisMapTreeView::isNameRepeated(int parentId, const QString &name) const
{
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    for (const NODE &node : nodes) {
        TelvarLocalMap map;
        if (!DAXClientMapManager::instance()->getMapById(node.id, map))
            continue;
        // A map that names itself as parent does not count as its own child. Names are compared
        // with case.
        if (map.get_parent_map_id() == parentId && map.get_id() != parentId && node.name == name)
            return true;
    }
    return false;
}

void GisMapTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    NODE node;
    // The event's position is relative to this widget, while the node is looked up in the
    // viewport's coordinates.
    const QPoint at = m_tree->viewport()->mapFrom(this, event->pos());
    if (!m_tree->getNodeAt(at, node)) {
        qDebug() << "GisMapTreeView::contextMenuEvent getNodeAt" << at << "faile!";
        return;
    }
    // The row under the mouse becomes current first: the rename edits the tree's current index and
    // the other actions use m_current.
    m_tree->setCurrentIndex(m_tree->indexOfUid(node.uid));
    treeItemClicked(node);
    QMenu menu(this);
    menu.addAction(m_add);
    menu.addAction(m_delete);
    menu.addAction(m_rename);
    menu.exec(event->globalPos());
}

void GisMapTreeView::slotAddMap()
{
    TelvarLocalMap map;
    const bool gis = DAXClientMapManager::instance()->getMapById(m_current, map)
                     && map.get_local_map_type() == TelvarLocalMap::kGisMap;
    emit signalAddMap(gis ? kDefaultGisPosition : QPointF(0, 0));
}

// Only asks; signalDelMap goes out from slotConfirmDeleteMap once the dialog is confirmed.
void GisMapTreeView::slotDelteMap()
{
    m_confirm->showDialog(AppLanguageTr::translate(QStringLiteral("TK_ElectronicMap")),
                          AppLanguageTr::translate(QStringLiteral("TK_MapDeleteConfim")), 1, QVariant());
}

void GisMapTreeView::slotConfirmDeleteMap()
{
    // Leaves out kUnset, which is negative, and id 0.
    if (m_current > 0)
        emit signalDelMap(m_current);
}

void GisMapTreeView::slotRenameMap()
{
    if (m_current > 0)
        m_tree->edit(m_tree->currentIndex());
}

void GisMapTreeView::slotNameChanged(const QModelIndex &index, const QString &strNewName)
{
    // The signal carries m_current, so a name typed for a row that is no longer current is dropped
    // rather than given to the wrong map.
    if (index == m_tree->currentIndex() && m_current > 0)
        emit signalRenameMap(m_current, strNewName);
}
