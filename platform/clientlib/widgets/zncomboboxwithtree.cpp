/*
 * Keeps a combo box and the tree in its drop-down on the same node, in both directions: a new row
 * in the box moves the tree, and showTreeCurrent() moves the box. m_showingTree stops the second
 * from setting off the first. A press on a branch arrow sets m_keepPopup, which makes the next
 * hidePopup() leave the list open.
 */
#include "clientlib/widgets/zncomboboxwithtree.h"

#include "clientlib/widgets/zntreeview.h"

#include <QtGui/QStandardItemModel>

ZNComboBoxWithTree::ZNComboBoxWithTree(QWidget *parent) : QComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (m_showingTree || !m_tree || row < 0 || model() != m_tree->model())
            return;
        const QModelIndex chosen = model()->index(row, modelColumn(), rootModelIndex());
        if (chosen.isValid() && chosen != m_tree->currentIndex())
            m_tree->setCurrentIndex(chosen);
    });
}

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
    m_showingTree = true;
    // A combo box picks an entry by its row under the root index, so the root becomes the node's
    // parent while the row is set, and is put back so the drop-down lists the whole tree.
    setRootModelIndex(current.parent());
    setModelColumn(current.column());
    setCurrentIndex(current.row());
    setRootModelIndex(QModelIndex());
    m_tree->setCurrentIndex(current);
    m_showingTree = false;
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
