#include "clientlib/widgets/zncomboboxwithtree.h"

#include "clientlib/widgets/zntreeview.h"

#include <QtGui/QStandardItemModel>

ZNComboBoxWithTree::ZNComboBoxWithTree(QWidget *parent) : QComboBox(parent) {}

ZNTreeView *ZNComboBoxWithTree::treeView() const
{
    return m_tree.data();
}

void ZNComboBoxWithTree::setTreeView(ZNTreeView *tree)
{
    m_tree = tree;
    if (!tree)
        return;
    setModel(tree->itemModel());
    setView(tree);
    connect(tree, &ZNTreeView::pressed, this, [this](const QModelIndex &index) {
        // A press on the branch arrow only expands; a press on a node picks it.
        const QRect item = m_tree->visualRect(index);
        const QPoint at = m_tree->viewport()->mapFromGlobal(QCursor::pos());
        m_keepPopup = at.x() < item.left();
    });
    connect(tree, &ZNTreeView::clicked, this, [this](const QModelIndex &) {
        if (!m_keepPopup)
            showTreeCurrent();
    });
}

void ZNComboBoxWithTree::showTreeCurrent()
{
    if (!m_tree)
        return;
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid())
        return;
    setRootModelIndex(current.parent());
    setModelColumn(current.column());
    setCurrentIndex(current.row());
    setRootModelIndex(QModelIndex());
    m_tree->setCurrentIndex(current);
}

void ZNComboBoxWithTree::hidePopup()
{
    if (m_keepPopup) {
        m_keepPopup = false;
        return;
    }
    QComboBox::hidePopup();
    showTreeCurrent();
}
