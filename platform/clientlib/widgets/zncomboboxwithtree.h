#pragma once

// A combo box whose drop-down is a ZNTreeView: picking a node of any level
// makes it the box's current entry, and the tree's current node is the box's
// entry however it was chosen (the drop-down, the arrow keys, the wheel), so
// that what a form reads from the tree is what the box shows.

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>

class ZNTreeView;

class ZNComboBoxWithTree : public QComboBox
{
    Q_OBJECT
public:
    explicit ZNComboBoxWithTree(QWidget *parent = nullptr);

    // The tree becomes the box's model and view. The caller keeps owning it.
    void setTreeView(ZNTreeView *tree);
    // Shows the tree's current node in the box.
    void showTreeCurrent();
    ZNTreeView *treeView() const;

protected:
    void hidePopup() override;

private:
    // Null once the tree is gone: owners replace and delete trees while the
    // box still shows (and hides) them.
    QPointer<ZNTreeView> m_tree;
    bool m_keepPopup = false;
    // Set while showTreeCurrent moves the box to the tree's node.
    bool m_showingTree = false;
};
