#pragma once

// The drop-down over the map canvas that jumps to another map: a combo box
// whose pop-up is the tree of the maps, opened with the shown map current.
// A pick reports the map's code; it reacts to the picked item, so a map
// named like the one shown is reached too.

#include "clientlib/widgets/basewidget.h"

#include "clientlib/widgets/zntreeview.h"

#include <QtCore/QPointer>

class ZNComboBoxWithTree;

class MapSearchDialog : public BaseWidget
{
    Q_OBJECT
public:
    explicit MapSearchDialog(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // true: shows the box and opens the tree on mapCode; false: hides it.
    void showMapTree(bool show, const QString &mapCode);
    void refreshMapTree(const QString &mapCode);
    ZNComboBoxWithTree *comboBox() const { return m_combo; }
    ZNTreeView *treeView() const { return m_tree; }

Q_SIGNALS:
    void mapSelectedFromTool(QString mapCode);

private:
    ZNComboBoxWithTree *m_combo = nullptr;
    QPointer<ZNTreeView> m_tree;
};
