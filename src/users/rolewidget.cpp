#include "users/rolewidget.h"

#include "users/userslogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/usermanagemessages.h"
#include "users/editorfields.h"
#include "users/models/rolelistmodel.h"
#include "users/roleeditwidegt.h"

#include <QtCore/QDebug>
#include <QtWidgets/QPushButton>

#include <algorithm>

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
    m_loading = new ZNLoaddingWidget(this, false);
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
    ClientRequest::cancel(m_listTicket);
    m_loading->start(0);
    TelvarListRoleRequestMessage request;
    request.set_kind(1);
    m_listTicket = ClientRequest::send<TelvarListRoleResponseMessage>(
            request, this,
            [this, pageNum, pageSize](TelvarListRoleResponseMessage &answer) {
                m_listTicket = 0;
                m_loading->stop();
                m_model->setRoles(std::move(answer.roles), pageSize * (pageNum - 1) + 1, editorfields::orgaNames());
            },
            [this](const ClientRequestError &error) {
                m_listTicket = 0;
                m_loading->stop();
                qDebug() << "RoleWidget: listing failed" << error.code();
                m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_GetRoleFailed"), 2);
                m_model->clear();
            });
}

void RoleWidget::slotOperatorButtonClicked(ZNOperatorType type, const QString &id)
{
    qDebug() << "slotOperatorButtonClicked: " << type << " dataId " << id;
    m_currentId = id;
    if (type == ZNOperatorEdit) {
        m_editor->openEditor(id.toInt());
    } else if (type == ZNOperatorDelete) {
        m_dialog->ask(this, windowTitle(), AppLanguageTr::translate("TK_RoleDeleteConfim"),
                      [this] { slotConfirmToDeleteRole(); });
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
    m_dialog->ask(this, windowTitle(), AppLanguageTr::translate("TK_RoleDeleteConfim"),
                  [this] { slotConfirmToDeleteRoles(); });
}

void RoleWidget::slotConfirmToDeleteRole()
{
    if (m_deleting)
        return;
    m_deleting = true;
    m_delete->setEnabled(false);
    checkHolders({m_currentId.toInt()}, {}, {});
}

void RoleWidget::slotConfirmToDeleteRoles()
{
    if (m_deleting)
        return;
    std::vector<int> ids;
    for (const QString &key : m_table->getIdsSelected())
        ids.push_back(key.toInt());
    m_deleting = true;
    m_delete->setEnabled(false);
    std::reverse(ids.begin(), ids.end()); // taken from the back, in the table's order
    checkHolders(std::move(ids), {}, {});
}

void RoleWidget::checkHolders(std::vector<int> toCheck, std::vector<int> free, QStringList names)
{
    if (toCheck.empty()) {
        if (free.empty()) {
            endDeletion();
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoValidRoleDelete"), this, 2, 0);
            return;
        }
        // Only the roles deleted go into the audit entry.
        deleteRoles(free, names.join(QLatin1Char(',')));
        return;
    }
    const int id = toCheck.back();
    toCheck.pop_back();
    TelvarListUserRequestMessage request;
    request.set_kind(2);
    request.set_role_id(id);
    // A failed check counts as no holder: the server refuses deleting a held role itself.
    auto next = [this, id, toCheck, free, names](bool held) mutable {
        if (!held) {
            free.push_back(id);
            if (const TelvarRole *role = getRoleById(id))
                names << QString::fromStdString(role->get_role_name());
        }
        checkHolders(std::move(toCheck), std::move(free), std::move(names));
    };
    ClientRequest::send<TelvarListUserResponseMessage>(
            request, this, [next](TelvarListUserResponseMessage &answer) mutable { next(!answer.users.empty()); },
            [next](const ClientRequestError &) mutable { next(false); });
}

void RoleWidget::deleteRoles(const std::vector<int> &ids, const QString &names)
{
    TelvarDelRoleRequestMessage request;
    request.set_list_id(ids);
    ClientRequest::send<TelvarDelRoleResponseMessage>(
            request, this,
            [this, names](TelvarDelRoleResponseMessage &) {
                endDeletion();
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRole, names, QStringLiteral("TK_UserManager"));
                slotGoToPage(1, kRolePageSize);
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
            },
            [this](const ClientRequestError &error) {
                endDeletion();
                qDebug() << "RoleWidget: deletion failed" << error.code();
                m_dialog->disconnect(this);
                m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_RoleDeleteFailed"), 2, QVariant());
            });
}

void RoleWidget::endDeletion()
{
    m_deleting = false;
    m_delete->setEnabled(true);
}

void RoleWidget::slotEditFinised(bool added)
{
    slotGoToPage(1, kRolePageSize);
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(added ? "TK_AddSuccess" : "TK_ModifySuccess"),
                                            this, 1, 0);
}
