/*
 * Lets the operator pick an organisation and the data sources, and sends both as one signal.
 * Ticking a box or choosing in the drop-down ends in emitSelectedNode, which reads the current
 * state of the widgets, not the signal's argument. setOrgaNodes goes the other way: it fills the
 * tree and puts the caller's selection and type into the widgets. m_node holds the last selection
 * in both directions.
 */
#include "thermal/screening/snapstaticfilterwidget.h"

#include "common/closeondeactivate.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "thermal/screening/screeningrules.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

SnapStaticFilterWidget::SnapStaticFilterWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("SnapStaticFilterWidget"));
    setWindowFlags(Qt::Dialog);
    resize(243, 119);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    m_sourceLabel = new QLabel(this);
    m_sourceLabel->setObjectName(QStringLiteral("labelDataSource"));
    m_platform = new QCheckBox(this);
    m_platform->setObjectName(QStringLiteral("checkBoxPlatform"));
    m_nvr = new QCheckBox(QStringLiteral("NVR"), this);
    m_nvr->setObjectName(QStringLiteral("checkBoxNVR"));
    m_rangeLabel = new QLabel(this);
    m_rangeLabel->setObjectName(QStringLiteral("labelStaticRange"));
    m_combo = new ZNComboBoxWithTree(this);
    m_combo->setObjectName(QStringLiteral("comboBoxGroup"));
    m_combo->setMinimumHeight(25);
    grid->addWidget(m_sourceLabel, 0, 0);
    grid->addWidget(m_platform, 0, 1);
    grid->addWidget(m_nvr, 0, 2);
    grid->addWidget(m_rangeLabel, 1, 0);
    grid->addWidget(m_combo, 1, 1, 1, 2);
    initForm();
}

SnapStaticFilterWidget::~SnapStaticFilterWidget()
{
    // The tree is created without a parent, so it is deleted here, before the base destructor
    // removes the child combo box.
    delete m_tree;
}

void SnapStaticFilterWidget::initForm()
{
    setWindowModality(Qt::NonModal);
    // The dialog filters its own events, which is how eventFilter below gets to see them.
    installEventFilter(this);
    retranslateUi();
    // Both boxes are ticked before their signals are connected, so building the form sends no
    // node.
    m_platform->setChecked(true);
    m_nvr->setChecked(true);
    m_tree = new ZNTreeView(nullptr);
    m_tree->setObjectName(QStringLiteral("orgaTree"));
    m_combo->setTreeView(m_tree);
    m_combo->setMaxVisibleItems(25);
    // QComboBox emits activated only for a choice by the user, so selecting a node from code does
    // not come back through this slot.
    connect(m_combo, QOverload<const QString &>::of(&QComboBox::activated), this,
            &SnapStaticFilterWidget::slot_comboboxChanged);
    connect(m_platform, &QCheckBox::toggled, this, &SnapStaticFilterWidget::slot_checkBoxToggled);
    connect(m_nvr, &QCheckBox::toggled, this, &SnapStaticFilterWidget::slot_checkBoxToggled);
}

void SnapStaticFilterWidget::retranslateUi()
{
    m_sourceLabel->setText(AppLanguageTr::translate("TK_GisMapDataType"));
    m_platform->setText(AppLanguageTr::translate("TK_PlatForm"));
    m_rangeLabel->setText(AppLanguageTr::translate("TK_StaticRange"));
}

void SnapStaticFilterWidget::emitSelectedNode()
{
    const int type = screening::statisticsType(m_platform->isChecked(), m_nvr->isChecked());
    NODE node;
    // With no current item in the tree, a default NODE goes out together with the type, so
    // receivers must accept one.
    if (!m_tree->getCurrentItemData(node))
        node = NODE();
    m_node = node;
    Q_EMIT sendNode(node, type);
}

void SnapStaticFilterWidget::slot_checkBoxToggled(bool)
{
    emitSelectedNode();
}

void SnapStaticFilterWidget::slot_comboboxChanged(const QString &)
{
    emitSelectedNode();
}

void SnapStaticFilterWidget::setOrgaNodes(const std::vector<NODE> &nodes, int orgaId, int type)
{
    m_tree->clearItemData();
    m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
    bool found = false;
    // The first node with the wanted id wins. If none has it, an earlier selection that has a uid
    // stays in m_node.
    for (const NODE &n : nodes) {
        if (n.id == orgaId) {
            m_node = n;
            found = true;
            break;
        }
    }
    // Reached only without a match and without an earlier selection: the tree's current item is
    // taken if there is one, else the first node.
    if (!found && m_node.uid.isEmpty() && !nodes.empty()) {
        m_node = nodes.front();
        NODE current;
        if (m_tree->getCurrentItemData(current))
            m_node = current;
    }
    const QModelIndex index = m_tree->getSelectedNode(m_node.uid);
    if (index.isValid()) {
        m_tree->setCurrentIndex(index);
        m_combo->showTreeCurrent();
    }
    // Type 3 ticks both boxes, 2 only the recorders, 1 only the platform, and another value such
    // as 999 clears both. A box that changes emits toggled and so sends the node, which is why the
    // tree's current item must be set before this point.
    m_nvr->setChecked(type == 3 || type == 2);
    m_platform->setChecked(type == 3 || type == 1);
}

bool SnapStaticFilterWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && CloseOnDeactivate::handleWithFocus(this, event))
        return true;
    return ZNDialog::eventFilter(watched, event);
}
