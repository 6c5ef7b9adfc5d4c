/*
 * Builds the list of organisations and plate cameras, shows it in a ZNTreeView and reports the
 * chosen node. Clicks, selectKey and the first automatic choice all go through treeItemClicked,
 * which stores the node before it emits. The key of the last choice survives a rebuild, so the
 * same camera can be found again.
 */
#include "plate/lib/ipclicenseplatelibtrreview.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr NodeType kCameraNode = NodeTypeCamera;
} // namespace

IPCLicensePlateLibTrreView::IPCLicensePlateLibTrreView(QWidget *parent) : BaseWidget(parent), m_tree(new ZNTreeView(this))
{
    setObjectName(QStringLiteral("IPCLicensePlateLibTrreView"));
    m_tree->setObjectName(QStringLiteral("treeView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &IPCLicensePlateLibTrreView::treeItemClicked);
}

// Both tests must hold. With id 57, a camera node with uid "A01#57-1" gives 57; an organisation
// gives 0.
int IPCLicensePlateLibTrreView::deviceIdOf(const NODE &node)
{
    return node.type == kCameraNode && node.uid.endsWith(QLatin1String("-1")) ? node.id : 0;
}

// m_curKey is left alone on purpose of the next initLibTree, which looks for it among the new
// nodes.
void IPCLicensePlateLibTrreView::ClearNotes()
{
    m_nodes.clear();
    m_tree->clearItemData();
}

void IPCLicensePlateLibTrreView::initLibTree()
{
    std::vector<NODE> orgas;
    DeviceTreeNodes::getOrgaNodeList(orgas);
    QVector<NODE> nodes;
    for (const NODE &o : orgas)
        nodes << o;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (!DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Plate))
            continue;
        QString orgaCode;
        for (const NODE &o : orgas)
            if (o.id == d.get_group_id())
                orgaCode = o.uid;
        // Without its organisation's code a camera has no uid to build, so it is logged and left
        // out.
        if (orgaCode.isEmpty()) {
            qCritical() << "IPCLicensePlateLibTrreView::addDevicesNodes device miss gourp! "
                        << QString::fromStdString(d.get_device_name()) << d.get_id() << d.get_group_id();
            continue;
        }
        NODE camera;
        camera.id = d.get_id();
        camera.uid = QStringLiteral("%1#%2-1").arg(orgaCode).arg(d.get_id());
        camera.name = QString::fromStdString(d.get_device_name());
        if (camera.name.isEmpty())
            camera.name = QString::fromStdString(d.get_device_ip());
        camera.type = kCameraNode;
        camera.icon = DeviceTreeNodes::getIconPath(d.get_device_type_id(), d.get_device_state());
        nodes << camera;
    }
    m_nodes = nodes;
    m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    // The camera chosen before, while it is listed; else the first camera.
    const NODE *kept = nullptr;
    const NODE *firstCamera = nullptr;
    for (const NODE &n : qAsConst(m_nodes)) {
        if (!m_curKey.isEmpty() && n.uid == m_curKey)
            kept = &n;
        if (!firstCamera && deviceIdOf(n) > 0)
            firstCamera = &n;
    }
    // No signal here: listeners already show this camera and need no reload.
    if (kept) {
        m_tree->setCurrentItemTo(m_curKey);
        return;
    }
    if (firstCamera) {
        treeItemClicked(*firstCamera);
    } else if (!m_curKey.isEmpty()) {
        // The camera shown before is gone and none is left: the page forgets it.
        m_curKey.clear();
        m_curNode = NODE();
        Q_EMIT signalLibSelecteds(m_curNode.id);
        Q_EMIT signalLibSelected(m_curNode.id);
    }
}

// An unknown key leaves the selection unchanged.
void IPCLicensePlateLibTrreView::selectKey(const QString &key)
{
    for (const NODE &n : m_nodes)
        if (n.uid == key) {
            treeItemClicked(n);
            return;
        }
}

void IPCLicensePlateLibTrreView::treeItemClicked(const NODE node)
{
    // Choosing the current node again emits nothing, so it does not trigger another load.
    if (node.uid == m_curKey)
        return;
    m_curNode = node;
    m_curKey = node.uid;
    m_tree->setCurrentItemTo(node.uid);
    Q_EMIT signalLibSelecteds(node.id);
    Q_EMIT signalLibSelected(node.id);
}
