/*
 * Turns map records into sorted tree nodes and builds the map drop-down from them, using the
 * manager's cached list as the storage its nodes point into.
 */
#include "map/kit/tree/mapnodes.h"

#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/widgets/mapnodetype.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"

#include <algorithm>

namespace MapNodes {

void organizeMapNode(QVector<NODE> &nodes, const std::vector<TelvarLocalMap> &maps)
{
    // Nodes already in the vector keep their place; only those added here are sorted.
    const int first = nodes.size();
    nodes.reserve(first + int(maps.size()));
    for (const TelvarLocalMap &map : maps) {
        NODE node;
        node.id = map.get_id();
        node.uid = QString::fromStdString(map.get_local_map_code());
        node.name = QString::fromStdString(map.get_local_map_name());
        node.toolTip = node.name.toHtmlEscaped();
        node.type = NodeTypeMap;
        node.icon = map.get_local_map_type() == TelvarLocalMap::kGisMap
                ? QStringLiteral(":/images/home/charts/map/tree/tree_gis.png")
                : QStringLiteral(":/images/home/charts/map/tree/tree_map.png");
        node.object = const_cast<TelvarLocalMap *>(&map);
        nodes.append(node);
    }
    std::sort(nodes.begin() + first, nodes.end(), [](const NODE &a, const NODE &b) {
        // Code 001 (3 characters) comes before 001002 (6), so a parent precedes its children;
        // equal lengths fall back to the id.
        return a.uid.size() != b.uid.size() ? a.uid.size() < b.uid.size() : a.id < b.id;
    });
}

ZNTreeView *fillMapChooser(ZNComboBoxWithTree *chooser, ZNTreeView *former, QWidget *parent)
{
    QVector<NODE> nodes;
    organizeMapNode(nodes, DAXClientMapManager::instance()->cachedMaps());
    chooser->clear();
    chooser->setMaxVisibleItems(25);
    // Deleted from the event loop, so the old tree is still valid while the chooser switches to
    // the new one.
    if (former)
        former->deleteLater();
    // The chooser takes it into its pop-up at once.
    auto *tree = new ZNTreeView(parent);
    tree->appendItemData(nodes, true);
    tree->setDropFlag(false);
    chooser->setTreeView(tree);
    tree->expandAll();
    return tree;
}

} // namespace MapNodes
