#pragma once

// The statistics' filter pop-up: the organisation (a tree in a drop-down)
// and the sources (platform, recorders). Every change goes back at once
// (sendNode); the pop-up closes when the operator clicks elsewhere.

#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zndialog.h"

#include <vector>

class QCheckBox;
class QLabel;
class ZNComboBoxWithTree;
class ZNTreeView;

class SnapStaticFilterWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit SnapStaticFilterWidget(QWidget *parent = nullptr);
    ~SnapStaticFilterWidget() override;

    void setOrgaNodes(const std::vector<NODE> &nodes, int orgaId, int type);
    const NODE &selectedNode() const { return m_node; }
    QCheckBox *platformBox() const { return m_platform; }
    QCheckBox *nvrBox() const { return m_nvr; }
    ZNTreeView *tree() const { return m_tree; }

Q_SIGNALS:
    void sendNode(NODE node, int type);

public Q_SLOTS:
    void slot_checkBoxToggled(bool checked);
    void slot_comboboxChanged(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void initForm() override;
    void retranslateUi() override;

private:
    void emitSelectedNode();

    QLabel *m_sourceLabel;
    QLabel *m_rangeLabel;
    QCheckBox *m_platform;
    QCheckBox *m_nvr;
    ZNComboBoxWithTree *m_combo;
    ZNTreeView *m_tree = nullptr;
    NODE m_node;
};
