/*
 * Offers the person groups as a checkable tree and hands the chosen ids on by signal. showGroups
 * opens the dialog and rebuilds the tree from the library manager's nodes, so each opening starts
 * from the current groups and the busy ids passed in. The update button gathers the checked nodes
 * and the skip option, closes the dialog and emits addTask; cancel just closes. The dialog sends
 * no request itself: creating the task is left to whoever receives the signal.
 */
#include "ai/update/faceupdatetaskadddlg.h"
#include "common/buttonrow.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "common/zntreeviewsimplify.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

FaceUpdateTaskAddDlg::FaceUpdateTaskAddDlg(QWidget *parent)
    : ZNDialog(parent), m_label(new QLabel(this)), m_tree(new ZNTreeViewSimplify(this)), m_skip(new QCheckBox(this)),
      m_update(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("FaceUpdateTaskAddDlg"));
    resize(400, 300);
    m_label->setObjectName(QStringLiteral("labelPersonGroup"));
    m_tree->setObjectName(QStringLiteral("treeViewPersonGroup"));
    m_skip->setObjectName(QStringLiteral("checkBox"));
    m_update->setObjectName(QStringLiteral("pushButtonUpdate"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_update, m_cancel}) {
        b->setMinimumSize(80, 28);
        AppStyleHelper::updateWidgetStyle(b, 1);
    }
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    AppStyleHelper::updateWidgetStyle(line, 14);
    auto *buttons = buttonsAtRight({m_update, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->addWidget(m_label);
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_skip);
    layout->addWidget(line);
    layout->addLayout(buttons);
    // Connects on_pushButtonUpdate_clicked and on_pushButtonCancel_clicked by matching the
    // children's object names, so the names must be set before this call and changed only together
    // with the slots.
    QMetaObject::connectSlotsByName(this);
    retranslateUi();
}

void FaceUpdateTaskAddDlg::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_AddTask"));
    m_label->setText(AppLanguageTr::translate("TK_FaceLib"));
    m_skip->setText(AppLanguageTr::translate("TK_SkipOneWeekPerson"));
    m_update->setText(AppLanguageTr::translate("TK_Update"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void FaceUpdateTaskAddDlg::showGroups(const QVector<int> &busyGroupIds)
{
    showZNDialog();
    initGroupTree(busyGroupIds);
}

void FaceUpdateTaskAddDlg::initGroupTree(const QVector<int> &busyGroupIds)
{
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    const std::vector<NODE> all = DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes();
    QVector<NODE> nodes;
    nodes.reserve(int(all.size()));
    // Taken by value because the two flags are overwritten. With busy ids {4}, group 4 goes in
    // unchecked and disabled, while group 5 goes in checked and enabled.
    for (NODE n : all) {
        const bool busy = busyGroupIds.contains(n.id);
        n.checked = !busy;
        n.enabled = !busy;
        nodes.append(n);
    }
    if (!nodes.isEmpty()) {
        m_tree->appendItemData(nodes, true);
        m_tree->expandTopLevel();
    }
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(false);
}

void FaceUpdateTaskAddDlg::on_pushButtonUpdate_clicked()
{
    const bool skip = m_skip->isChecked();
    QVector<NODE> checked;
    m_tree->getItemDataChecked(checked);
    TelvarArchiveGroupIDList ids;
    for (const NODE &n : checked)
        ids.push_back(n.id);
    // The option and the ids are already in locals, so closing can't affect them, and the receiver
    // of addTask runs after the dialog was closed.
    close();
    Q_EMIT addTask(ids, skip);
}

void FaceUpdateTaskAddDlg::on_pushButtonCancel_clicked()
{
    close();
}
