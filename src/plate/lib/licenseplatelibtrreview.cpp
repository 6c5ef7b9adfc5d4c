#include "plate/lib/licenseplatelibtrreview.h"

#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/usermanagemessages.h"
#include "plate/lib/platelibrules.h"

#include <QtCore/QDebug>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

LicensePlateLibTrreView::LicensePlateLibTrreView(QWidget *parent) : BaseWidget(parent), m_tree(new ZNTreeView(this))
{
    setObjectName(QStringLiteral("LicensePlateLibTrreView"));
    m_tree->setObjectName(QStringLiteral("treeView"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &LicensePlateLibTrreView::treeItemClicked);
    makeActions();
}

void LicensePlateLibTrreView::initForm()
{
    makeActions();
}

void LicensePlateLibTrreView::makeActions()
{
    delete m_addAction;
    delete m_delAction;
    delete m_editAction;
    m_addAction = new QAction(AppLanguageTr::translate("TK_AddLicensePlateLib"), this);
    m_delAction = new QAction(AppLanguageTr::translate("TK_DeleteLicensePlateLib"), this);
    m_editAction = new QAction(AppLanguageTr::translate("TK_EditLicensePlateLib"), this);
    m_addAction->setObjectName(QStringLiteral("actionAddLib"));
    m_delAction->setObjectName(QStringLiteral("actionDeleteLib"));
    m_editAction->setObjectName(QStringLiteral("actionEditLib"));
    connect(m_addAction, &QAction::triggered, this, &LicensePlateLibTrreView::slotAddLib);
    connect(m_delAction, &QAction::triggered, this, &LicensePlateLibTrreView::slotDelteLib);
    connect(m_editAction, &QAction::triggered, this, &LicensePlateLibTrreView::slotEditLib);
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
    QString wanted = m_curKey;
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

void LicensePlateLibTrreView::treeItemClicked(const NODE node)
{
    if (node.id == m_curLibId)
        return;
    m_curNode = node;
    m_curLibId = node.id;
    m_curKey = node.uid;
    m_curName = node.name;
    m_tree->setCurrentItemTo(node.uid);
    m_privilege = node.privilege;
    Q_EMIT signalLibSelected(node.id);
}

void LicensePlateLibTrreView::contextMenuEvent(QContextMenuEvent *event)
{
    NODE node;
    if (!m_tree->getNodeAt(m_tree->viewport()->mapFrom(this, event->pos()), node))
        return;
    treeItemClicked(node);
    const PlateLibRules::Buttons rights = PlateLibRules::buttonsOf(node.privilege);
    QMenu menu(this);
    if (rights.add)
        menu.addAction(m_addAction);
    if (rights.remove)
        menu.addAction(m_delAction);
    if (rights.edit)
        menu.addAction(m_editAction);
    if (menu.actions().isEmpty())
        return;
    menu.exec(event->globalPos());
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

void LicensePlateLibTrreView::slotAddLib()
{
    qDebug() << " LicensePlateLibTrreView slotAddLib   curlibId" << m_curLibId;
    Q_EMIT signalAddLib(-1, m_curLibId, organizeLibCode(m_curLibId));
}

void LicensePlateLibTrreView::slotDelteLib()
{
    const int parent = getParentId(m_curLibId);
    const QString code = getLibCode(m_curLibId);
    if (m_curLibId > 0 && parent > 0 && !code.isEmpty()) {
        qDebug() << "emit signalDelLib CurLibId" << m_curLibId << "parentID" << parent << "libcode" << code;
        if (PlateLibRules::isRootLib(m_curLibId, m_groups))
            Q_EMIT signalDelDefaultRoot();
        else if (PlateLibRules::isLeafLib(m_curLibId, m_groups))
            Q_EMIT signalDelLib(m_curLibId, parent, code);
        else
            Q_EMIT signalDelRoot();
        return;
    }
    qDebug() << "emit signalDelLib  fail CurLibId" << m_curLibId << "parentID" << parent << "libcode" << code;
}

void LicensePlateLibTrreView::slotEditLib()
{
    const int parent = getParentId(m_curLibId);
    const QString code = getLibCode(m_curLibId);
    const TelvarArchiveGroup *lib = getCurrentLib();
    if (m_curLibId > 0 && parent > 0 && lib && !code.isEmpty()) {
        m_editCopy = *lib;
        Q_EMIT signalEditLib(m_curLibId, parent, code, &m_editCopy);
        return;
    }
    qDebug() << "emit signalEditLib  fail CurLibId" << m_curLibId << "parentID" << parent << "libcode" << code;
}
