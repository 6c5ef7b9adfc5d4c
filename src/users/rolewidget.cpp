#include "users/rolewidget.h"

#include "clientlib/core/logkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "users/editorfields.h"
#include "users/models/rolelistmodel.h"
#include "users/roleeditwidegt.h"

#include <QtCore/QDebug>
#include <QtWidgets/QPushButton>

namespace {
constexpr int kRolePageSize = 20;
} // namespace

RoleWidget::RoleWidget(QWidget *parent) : BaseWidget(parent)
{
    const editorfields::ListPageForm f = editorfields::buildListPage(this, "widgetTable");
    m_table = f.table;
    m_pageTool = f.pageTool;
    m_add = f.add;
    m_delete = f.remove;
    connect(m_add, &QPushButton::clicked, this, &RoleWidget::on_pushButtonAdd_clicked);
    connect(m_delete, &QPushButton::clicked, this, &RoleWidget::on_pushButtonDelete_clicked);
    initForm();
}

RoleWidget::~RoleWidget() = default;

void RoleWidget::initForm()
{
    setWindowTitle(AppLanguageTr::translate("TK_RoleManage"));
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &RoleWidget::slotOperatorButtonClicked);
    m_model = new RoleListModel(m_table);
    m_table->setTableModel(m_model);
    m_table->initTableView(RoleListModel::tableColumns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    m_dialog = new ZNMessageDialog(this);
    m_dialog->setObjectName(QStringLiteral("roleMessageDialog"));
    m_editor = new RoleEditWidegt(this);
    connect(m_editor, &RoleEditWidegt::signalEditFinised, this, &RoleWidget::slotEditFinised);
    m_pageTool->hide();
    const bool mayEdit = editorfields::mayEditLists();
    m_add->setVisible(mayEdit);
    m_delete->setVisible(mayEdit);
    retranslateUi();
}

void RoleWidget::retranslateUi()
{
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    m_delete->setText(AppLanguageTr::translate("TK_Delete"));
    m_table->updateTableHeader(RoleListModel::tableColumns(), false);
    setWindowTitle(AppLanguageTr::translate("TK_RoleManage"));
    slotGoToPage(1, kRolePageSize);
}

void RoleWidget::doAfterWidgetShow()
{
    slotGoToPage(1, kRolePageSize);
}

void RoleWidget::doAfterWidgetHide() {}

const TelvarRole *RoleWidget::getRoleById(int id) const
{
    return m_model->roleById(id);
}

void RoleWidget::slotGoToPage(int pageNum, int pageSize)
{
    ZNLoaddingWidget busy(this);
    busy.start(0);
    std::vector<TelvarRole> roles;
    if (CuDAXClientUserManager::instance()->listRoleCreatedByCurUser(roles)) {
        m_model->setRoles(std::move(roles), pageSize * (pageNum - 1) + 1, editorfields::orgaNames());
    } else {
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_GetRoleFailed"), 2);
        m_model->clear();
    }
}

void RoleWidget::slotOperatorButtonClicked(ZNOperatorType type, const QString &id)
{
    qDebug() << "slotOperatorButtonClicked: " << type << " dataId " << id;
    m_currentId = id;
    if (type == ZNOperatorEdit) {
        m_editor->openEditor(id.toInt());
    } else if (type == ZNOperatorDelete) {
        m_dialog->disconnect(this);
        connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, &RoleWidget::slotConfirmToDeleteRole);
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_RoleDeleteConfim"), 1, QVariant());
    } else {
        qCritical() << "slotOperatorButtonClicked unknow operator type!";
    }
}

void RoleWidget::on_pushButtonAdd_clicked()
{
    m_editor->openEditor(-1);
}

void RoleWidget::on_pushButtonDelete_clicked()
{
    if (m_table->getIdsSelected().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteRoleToDelete"), this, 2, 0);
        return;
    }
    m_dialog->disconnect(this);
    connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, &RoleWidget::slotConfirmToDeleteRoles);
    m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_RoleDeleteConfim"), 1, QVariant());
}

void RoleWidget::slotConfirmToDeleteRole()
{
    CuDAXClientUserManager *manager = CuDAXClientUserManager::instance();
    const int id = m_currentId.toInt();
    std::vector<TelvarUser> holders;
    manager->listUserByRoleId(id, holders);
    if (!holders.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoValidRoleDelete"), this, 2, 0);
        return;
    }
    if (!manager->deleteRole({id})) {
        m_dialog->disconnect(this);
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_RoleDeleteFailed"), 2, QVariant());
        return;
    }
    const TelvarRole *role = getRoleById(id);
    const QString name = role ? QString::fromStdString(role->get_role_name()) : QString();
    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRole, name, QStringLiteral("TK_UserManager"));
    slotGoToPage(1, kRolePageSize);
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
}

void RoleWidget::slotConfirmToDeleteRoles()
{
    CuDAXClientUserManager *manager = CuDAXClientUserManager::instance();
    std::vector<int> ids;
    QStringList names;
    for (const QString &key : m_table->getIdsSelected()) {
        std::vector<TelvarUser> holders;
        manager->listUserByRoleId(key.toInt(), holders);
        if (!holders.empty())
            continue;
        ids.push_back(key.toInt());
        if (const TelvarRole *role = getRoleById(key.toInt()))
            names << QString::fromStdString(role->get_role_name());
    }
    if (ids.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoValidRoleDelete"), this, 2, 0);
        return;
    }
    if (!manager->deleteRole(ids)) {
        m_dialog->disconnect(this);
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_RoleDeleteFailed"), 2, QVariant());
        return;
    }
    // Only the roles deleted go into the audit entry.
    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRole, names.join(QLatin1Char(',')), QStringLiteral("TK_UserManager"));
    slotGoToPage(1, kRolePageSize);
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
}

void RoleWidget::slotEditFinised(bool added)
{
    slotGoToPage(1, kRolePageSize);
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(added ? "TK_AddSuccess" : "TK_ModifySuccess"),
                                            this, 1, 0);
}
