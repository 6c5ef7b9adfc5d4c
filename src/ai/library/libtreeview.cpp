#include "ai/library/libtreeview.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/archivegroupprivilege.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>
#include <QtGui/QStandardItemModel>

#include <set>
#include <utility>

LibTreeView::LibTreeView(QWidget *parent)
    : LibraryTreeView(QStringLiteral("LibTreeView"), {"TK_AddLib", "TK_DeleteLib", "TK_EditLib"}, parent)
{
}

NODE LibTreeView::strangerNode() const
{
    NODE node;
    node.id = kStrangerId;
    node.type = NodeType(1001);
    node.name = AppLanguageTr::translate("TK_TempLib");
    node.icon = QStringLiteral(":images/home/common/tree/tree_organization.png");
    return node;
}

void LibTreeView::ClearNotes()
{
    m_curLibId = -1;
    m_groups.clear();
    m_tree->clearItemData();
}

void LibTreeView::initLibTree()
{
    // Two questions, asked together: may the user see the stranger library,
    // and which libraries does the user see. The tree is built once both
    // are answered; a new build forgets the answers of the one before.
    ClientRequest::cancel(m_strangerTicket);
    ClientRequest::cancel(m_groupsTicket);
    m_strangerAnswered = false;
    m_groupsAnswered = false;
    m_answerGroups.clear();
    m_groupsOk = false;
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    TelvarGetArchiveGroupRequestMessage request(ClientSession::getCurUserId(), telvar::kUnsetInt, 3);
    m_strangerTicket = ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            request, this,
            [this](TelvarGetArchiveGroupResponseMessage &answer) {
                m_strangerShown = answer.get_groups().size() == 1
                                  && hasArchiveGroupPrivilege8(answer.get_groups().front().get_archive_group_privilege());
                m_strangerAnswered = true;
                buildWhenAnswered();
            },
            [this](const ClientRequestError &error) {
                qDebug() << "LibTreeView: the stranger library's right is unknown" << error.code();
                m_strangerShown = false;
                m_strangerAnswered = true;
                buildWhenAnswered();
            });
    m_groupsTicket = ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                m_answerGroups = std::move(answer.person_groups);
                m_groupsOk = true;
                m_groupsAnswered = true;
                buildWhenAnswered();
            },
            [this](const ClientRequestError &error) {
                qDebug() << "LibTreeView: the libraries could not be read" << error.code();
                m_groupsAnswered = true;
                buildWhenAnswered();
            });
}

bool LibTreeView::isLoading() const
{
    return ClientRequest::pendingCount(this) > 0;
}

void LibTreeView::buildWhenAnswered()
{
    if (!m_strangerAnswered || !m_groupsAnswered)
        return;
    const NODE stranger = strangerNode();
    // The manager's cache takes the libraries too: other views name them from it.
    const std::vector<NODE> nodes = m_groupsOk ? DAXClientPersonLibManager::instance()->setPersonGroups(std::move(m_answerGroups))
                                               : std::vector<NODE>();
    m_answerGroups.clear();
    if (!nodes.empty()) {
        // The records behind the nodes, parents first.
        m_groups.clear();
        for (const NODE &n : nodes)
            m_groups.push_back(*static_cast<const TelvarPersonGroup *>(n.object));
        m_tree->appendItemData(nodes, true);
        if (m_strangerShown)
            m_tree->appendItemData(QVector<NODE>{stranger}, true);
        m_tree->expandThree();
        const QString wanted = m_curUid;
        const bool present = std::any_of(nodes.begin(), nodes.end(), [&](const NODE &n) { return n.uid == wanted; });
        const bool strangerAgain = std::exchange(m_reselectStranger, false) && m_strangerShown && selectStranger();
        if (strangerAgain) {
            // Selected again by its id.
        } else if (!wanted.isEmpty() && present) {
            selectUid(wanted);
        } else if (wanted.size() > 3 && m_tree->indexOfUid(wanted.left(wanted.size() - 3)).isValid()) {
            selectUid(wanted.left(wanted.size() - 3));
        } else {
            selectRoot();
        }
        Q_EMIT treeBuilt();
        return;
    }
    m_reselectStranger = false;
    if (m_strangerShown) {
        m_tree->appendItemData(QVector<NODE>{stranger}, true);
        m_tree->expandThree();
        selectRoot();
    }
    Q_EMIT signalNoGroup();
    Q_EMIT treeBuilt();
}

void LibTreeView::selectUid(const QString &uid)
{
    if (!m_tree->setCurrentItemTo(uid))
        return;
    NODE node;
    if (m_tree->getCurrentItemData(node))
        treeItemClicked(node);
}

bool LibTreeView::selectStranger()
{
    const QStandardItemModel *model = m_tree->itemModel();
    for (int row = model->rowCount() - 1; row >= 0; --row) {
        const QModelIndex index = model->index(row, 0);
        const NODE node = index.data(ZNTreeView::NodeRole).value<NODE>();
        if (node.id == kStrangerId) {
            m_tree->setCurrentIndex(index);
            treeItemClicked(node);
            return true;
        }
    }
    return false;
}

void LibTreeView::selectRoot()
{
    if (!m_tree->setRootAsCurrentItem())
        return;
    NODE node;
    if (m_tree->getCurrentItemData(node))
        treeItemClicked(node);
}

bool LibTreeView::menuOf(const NODE &node, bool &add, bool &remove, bool &edit) const
{
    if (node.id == kStrangerId)
        return false;
    bool fourth = false;
    parseArchiveGroupPrivilege(node.privilege, add, remove, edit, fourth);
    return true;
}

void LibTreeView::slotEditLib()
{
    int parent = 0;
    QString code;
    TelvarPersonGroup *group = getCurLibGroup();
    if (editable(parent, code) && group)
        Q_EMIT signalEditLib(m_curLibId, parent, code, group);
}

const TelvarPersonGroup *LibTreeView::cached(int libId) const
{
    for (const TelvarPersonGroup &g : m_groups)
        if (g.get_id() == libId)
            return &g;
    return nullptr;
}

QString LibTreeView::organizeLibCode(int parentId) const
{
    return DAXClientPersonLibManager::organizeLibCode(parentId, m_groups);
}

int LibTreeView::getParentId(int libId) const
{
    const TelvarPersonGroup *g = cached(libId);
    return g ? g->get_parent_id() : -1;
}

QList<int> LibTreeView::getChildLibIds(int libId) const
{
    std::set<int> seen{libId};
    return childLibIds(libId, seen);
}

// The direct children in record order, then each child's descendants; a
// library met again (parents in a loop) is not followed twice.
QList<int> LibTreeView::childLibIds(int libId, std::set<int> &seen) const
{
    QList<int> direct;
    for (const TelvarPersonGroup &g : m_groups)
        if (g.get_parent_id() == libId && g.get_id() != libId && seen.insert(g.get_id()).second)
            direct << g.get_id();
    QList<int> out = direct;
    for (int child : direct)
        out << childLibIds(child, seen);
    return out;
}

QString LibTreeView::getLibPath(int libId, int stopId) const
{
    if (m_groups.empty() || getLibName(libId).isEmpty())
        return QString();
    QString path = getLibName(libId);
    std::set<int> visited{libId};
    int at = libId;
    while (at != stopId) {
        const int parent = getParentId(at);
        // The top library is its own parent; a parent seen before is a loop.
        if (parent == -1 || parent == at || !visited.insert(parent).second)
            break;
        const QString name = getLibName(parent);
        if (!name.isEmpty())
            path = name + QLatin1Char('/') + path;
        at = parent;
    }
    return path;
}

TelvarPersonGroup *LibTreeView::getCurLibGroup()
{
    for (TelvarPersonGroup &g : m_groups)
        if (g.get_id() == m_curLibId)
            return &g;
    return nullptr;
}

QString LibTreeView::getLibCode(int libId) const
{
    const TelvarPersonGroup *g = cached(libId);
    return g ? QString::fromStdString(g->get_code()) : QString();
}

QString LibTreeView::getLibName(int libId) const
{
    const TelvarPersonGroup *g = cached(libId);
    return g ? AppTranslationHelper::getStringAfterTranslation(g->get_group_name()) : QString();
}

bool LibTreeView::isLeafLib(int libId) const
{
    bool leaf = true;
    for (const TelvarPersonGroup &g : m_groups)
        if (g.get_parent_id() == libId && g.get_id() != libId)
            leaf = false;
    qDebug() << "leaf  libID" << libId << " is leaf" << leaf;
    return leaf;
}

bool LibTreeView::isDefaultRootLib(int libId) const
{
    const TelvarPersonGroup *g = cached(libId);
    return g && g->get_parent_id() == libId;
}

void LibTreeView::retranslateUi()
{
    // The names again from the libraries the tree holds: no question to the server.
    if (!m_groups.empty()) {
        const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->setPersonGroups(m_groups);
        m_tree->updateNode(QVector<NODE>(nodes.begin(), nodes.end()));
    }
    m_tree->updateNode(QVector<NODE>{strangerNode()});
    makeActions();
}

void LibTreeView::doAfterWidgetShow()
{
    // Back on the page, the operator finds the library they left, the
    // stranger library too.
    m_reselectStranger = m_curLibId == kStrangerId;
    ClearNotes();
    initLibTree();
}
