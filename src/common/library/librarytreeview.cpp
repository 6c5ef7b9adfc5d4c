#include "common/library/librarytreeview.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtCore/QDebug>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

LibraryTreeView::LibraryTreeView(const QString &name, const ActionTexts &texts, QWidget *parent)
    : BaseWidget(parent), m_tree(new ZNTreeView(this)), m_texts(texts)
{
    setObjectName(name);
    m_tree->setObjectName(QStringLiteral("treeView"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 5, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &LibraryTreeView::treeItemClicked);
    makeActions();
}

void LibraryTreeView::makeActions()
{
    delete m_addAction;
    delete m_delAction;
    delete m_editAction;
    m_addAction = new QAction(AppLanguageTr::translate(m_texts.add), this);
    m_delAction = new QAction(AppLanguageTr::translate(m_texts.remove), this);
    m_editAction = new QAction(AppLanguageTr::translate(m_texts.edit), this);
    m_addAction->setObjectName(QStringLiteral("actionAddLib"));
    m_delAction->setObjectName(QStringLiteral("actionDeleteLib"));
    m_editAction->setObjectName(QStringLiteral("actionEditLib"));
    connect(m_addAction, &QAction::triggered, this, &LibraryTreeView::slotAddLib);
    connect(m_delAction, &QAction::triggered, this, &LibraryTreeView::slotDelteLib);
    connect(m_editAction, &QAction::triggered, this, &LibraryTreeView::slotEditLib);
}

void LibraryTreeView::treeItemClicked(const NODE node)
{
    if (node.id == m_curLibId)
        return;
    m_curNode = node;
    m_curLibId = node.id;
    m_curUid = node.uid;
    // The id changes first, so the view's own click for this item finds nothing to do.
    if (!node.uid.isEmpty())
        m_tree->setCurrentItemTo(node.uid);
    m_privilege = node.privilege;
    Q_EMIT signalLibSelected(node.id);
}

void LibraryTreeView::contextMenuEvent(QContextMenuEvent *event)
{
    NODE node;
    if (!event || !m_tree->getNodeAt(m_tree->viewport()->mapFrom(this, event->pos()), node))
        return;
    treeItemClicked(node);
    bool add = false, remove = false, edit = false;
    if (!menuOf(node, add, remove, edit))
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("libTreeMenu"));
    if (add)
        menu.addAction(m_addAction);
    if (remove)
        menu.addAction(m_delAction);
    if (edit)
        menu.addAction(m_editAction);
    if (menu.actions().isEmpty())
        return;
    menu.exec(event->globalPos());
}

void LibraryTreeView::slotAddLib()
{
    qDebug() << objectName() << "slotAddLib curlibId" << m_curLibId;
    Q_EMIT signalAddLib(-1, m_curLibId, organizeLibCode(m_curLibId));
}

void LibraryTreeView::slotDelteLib()
{
    const int parent = getParentId(m_curLibId);
    const QString code = getLibCode(m_curLibId);
    if (m_curLibId > 0 && parent > 0 && !code.isEmpty()) {
        qDebug() << "emit signalDelLib CurLibId" << m_curLibId << "parentID" << parent << "libcode" << code;
        if (isDefaultRootLib(m_curLibId))
            Q_EMIT signalDelDefaultRoot();
        else if (isLeafLib(m_curLibId))
            Q_EMIT signalDelLib(m_curLibId, parent, code);
        else
            Q_EMIT signalDelRoot();
        return;
    }
    qDebug() << "emit signalDelLib  fail CurLibId" << m_curLibId << "parentID" << parent << "libcode" << code;
}

bool LibraryTreeView::editable(int &parent, QString &code) const
{
    parent = getParentId(m_curLibId);
    code = getLibCode(m_curLibId);
    if (m_curLibId > 0 && parent > 0 && !code.isEmpty())
        return true;
    qDebug() << "emit signalEditLib  fail CurLibId" << m_curLibId << "parentID" << parent << "libcode" << code;
    return false;
}
