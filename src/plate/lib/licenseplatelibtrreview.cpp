#include "plate/lib/licenseplatelibtrreview.h"

#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/usermanagemessages.h"
#include "plate/lib/platelibrules.h"

#include <QtCore/QDebug>

#include <algorithm>

LicensePlateLibTrreView::LicensePlateLibTrreView(QWidget *parent)
    : LibraryTreeView(QStringLiteral("LicensePlateLibTrreView"),
                      {"TK_AddLicensePlateLib", "TK_DeleteLicensePlateLib", "TK_EditLicensePlateLib"}, parent)
{
}

void LicensePlateLibTrreView::doAfterWidgetShow()
{
    initLibTree();
}

void LicensePlateLibTrreView::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_tree->updateNode(DAXClientPersonLibManager::libraryNodes(m_groups));
    makeActions();
}

void LicensePlateLibTrreView::ClearNotes()
{
    m_curLibId = -1;
    m_groups.clear();
    m_nodes.clear();
    m_tree->clearItemData();
}

bool LicensePlateLibTrreView::isLoading() const
{
    return m_ticket != 0;
}

void LicensePlateLibTrreView::initLibTree()
{
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    ClientRequest::cancel(m_ticket);
    const TelvarGetArchiveGroupRequestMessage request(telvar::kUnsetInt, telvar::kUnsetInt, 2);
    m_ticket = ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            request, this,
            [this](TelvarGetArchiveGroupResponseMessage &answer) {
                m_ticket = 0;
                std::vector<TelvarArchiveGroup> plates;
                for (const TelvarArchiveGroup &g : answer.get_groups())
                    if (g.get_archive_group_type() == 2)
                        plates.push_back(g);
                build(std::move(plates));
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                qDebug() << "LicensePlateLibTrreView: the plate libraries could not be read" << error.code();
                Q_EMIT treeBuilt();
            });
}

void LicensePlateLibTrreView::build(std::vector<TelvarArchiveGroup> groups)
{
    // Parents before children; a node hangs below the one its code begins with.
    std::stable_sort(groups.begin(), groups.end(), [](const TelvarArchiveGroup &a, const TelvarArchiveGroup &b) {
        return a.get_code().size() != b.get_code().size() ? a.get_code().size() < b.get_code().size()
                                                          : a.get_code() < b.get_code();
    });
    QVector<NODE> nodes = DAXClientPersonLibManager::libraryNodes(groups);
    for (NODE &n : nodes) {
        n.type = NodeTypePersonGroup;
        n.icon = QStringLiteral(":images/home/common/tree/tree_organization.png");
    }
    if (nodes.isEmpty()) {
        Q_EMIT treeBuilt();
        return;
    }
    m_groups = std::move(groups);
    m_nodes = nodes;
    m_tree->clearItemData();
    m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    const auto has = [&](const QString &key) {
        return !key.isEmpty()
               && std::any_of(nodes.begin(), nodes.end(), [&](const NODE &n) { return n.uid == key; });
    };
    QString wanted = m_curUid;
    // A library gone: its parent, then the parent's parent, else the first top one.
    while (!wanted.isEmpty() && !has(wanted))
        wanted = PlateLibRules::parentKey(wanted);
    if (wanted.isEmpty())
        wanted = nodes.front().uid;
    selectKey(wanted);
    Q_EMIT treeBuilt();
}

void LicensePlateLibTrreView::selectKey(const QString &key)
{
    for (const NODE &n : m_nodes)
        if (n.uid == key) {
            treeItemClicked(n);
            return;
        }
}

bool LicensePlateLibTrreView::menuOf(const NODE &node, bool &add, bool &remove, bool &edit) const
{
    const PlateLibRules::Buttons rights = PlateLibRules::buttonsOf(node.privilege);
    add = rights.add;
    remove = rights.remove;
    edit = rights.edit;
    return true;
}

bool LicensePlateLibTrreView::isDefaultRootLib(int libId) const
{
    return PlateLibRules::isRootLib(libId, m_groups);
}

bool LicensePlateLibTrreView::isLeafLib(int libId) const
{
    return PlateLibRules::isLeafLib(libId, m_groups);
}

QString LicensePlateLibTrreView::organizeLibCode(int parentId) const
{
    return DAXClientAIPlateManager::archiveLibCode(parentId, m_groups);
}

int LicensePlateLibTrreView::getParentId(int libId) const
{
    return PlateLibRules::parentIdOf(libId, m_groups);
}

QString LicensePlateLibTrreView::getLibCode(int libId) const
{
    return PlateLibRules::codeOf(libId, m_groups);
}

const TelvarArchiveGroup *LicensePlateLibTrreView::getCurrentLib() const
{
    for (const TelvarArchiveGroup &g : m_groups)
        if (g.get_id() == m_curLibId)
            return &g;
    return nullptr;
}

void LicensePlateLibTrreView::slotEditLib()
{
    int parent = 0;
    QString code;
    const TelvarArchiveGroup *lib = getCurrentLib();
    if (editable(parent, code) && lib) {
        m_editCopy = *lib;
        Q_EMIT signalEditLib(m_curLibId, parent, code, &m_editCopy);
    }
}
