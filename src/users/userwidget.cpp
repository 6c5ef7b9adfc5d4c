#include "users/userwidget.h"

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
#include "users/models/userlistmodel.h"
#include "users/usereditwidget.h"

#include <QtCore/QDebug>
#include <QtWidgets/QPushButton>

UserWidget::UserWidget(QWidget *parent) : BaseWidget(parent)
{
    const editorfields::ListPageForm f = editorfields::buildListPage(this, "widgetUserTable");
    m_table = f.table;
    m_pageTool = f.pageTool;
    m_add = f.add;
    m_delete = f.remove;
    connect(m_add, &QPushButton::clicked, this, &UserWidget::on_pushButtonAdd_clicked);
    connect(m_delete, &QPushButton::clicked, this, &UserWidget::on_pushButtonDelete_clicked);
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_UserManager"));
}

UserWidget::~UserWidget() = default;

int UserWidget::currentPageSize() const
{
    return m_pageTool->getCurPageSize();
}

void UserWidget::initForm()
{
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &UserWidget::slotOperatorButtonClicked);
    m_model = new UserListModel(m_table);
    m_table->setTableModel(m_model);
    m_table->initTableView(UserListModel::tableColumns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    m_dialog = new ZNMessageDialog(this);
    m_dialog->setObjectName(QStringLiteral("userMessageDialog"));
    m_editor = new UserEditWidget(this);
    connect(m_editor, &UserEditWidget::signalEditUserFinised, this, &UserWidget::slotEditUserFinised);
    m_pageTool->show();
    const bool mayEdit = editorfields::mayEditLists();
    m_add->setVisible(mayEdit);
    m_delete->setVisible(mayEdit);
    ZNtranslate();
}

void UserWidget::ZNtranslate()
{
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    m_delete->setText(AppLanguageTr::translate("TK_Delete"));
    m_table->updateTableHeader(UserListModel::tableColumns(), false);
    m_pageTool->translatePageTool();
    setWindowTitle(AppLanguageTr::translate("TK_UserManager"));
}

void UserWidget::retranslateUi()
{
    ZNtranslate();
    slotGoToPage(1, currentPageSize());
}

void UserWidget::doAfterWidgetShow()
{
    slotGoToPage(1, currentPageSize());
}

void UserWidget::doAfterWidgetHide() {}

const TelvarUser *UserWidget::getUserById(int id) const
{
    return m_model->userById(id);
}

void UserWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = qMax(pageNum, 1);
    pageSize = qMax(pageSize, 10);
    ZNLoaddingWidget busy(this);
    busy.start(0);
    CuDAXClientUserManager *manager = CuDAXClientUserManager::instance();
    std::vector<TelvarUser> users;
    if (!manager->listUserCreatedByCurUser(pageNum, pageSize, users)) {
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_GetUserFailed"), 2);
        m_model->clear();
    } else {
        std::vector<TelvarRole> roles;
        if (!manager->listRoleCreatedByCurUser(roles)) {
            m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_GetUserFailed"), 2);
            return;
        }
        // The signed-in user's own role is not among the roles they manage.
        roles.push_back(DaxClient::instance()->getCurUserRole());
        m_model->setUsers(std::move(users), pageSize * (pageNum - 1) + 1, roles, editorfields::orgaNames());
    }
    int num = 1, count = 0, size = pageSize, total = 0;
    manager->getPageInfo(num, count, size, total);
    qDebug() << "slotGoToPage resp: pageNum " << num << " pageSize " << size << " pageCount " << count;
    disconnect(m_pageTool, nullptr, this, nullptr);
    m_pageTool->setPageInfo(count, num, pageSize, total);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &UserWidget::slotGoToPage);
}

void UserWidget::slotOperatorButtonClicked(ZNOperatorType type, const QString &id)
{
    qDebug() << "slotOperatorButtonClicked: " << type << " dataId " << id;
    m_currentId = id;
    if (type == ZNOperatorEdit) {
        m_editor->showDialog(id.toInt());
    } else if (type == ZNOperatorDelete) {
        m_dialog->disconnect(this);
        connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, &UserWidget::slotConfirmToDeleteUser);
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_UserDeleteConfim"), 1, QVariant());
    } else if (type != ZNOperatorConfig) {
        qCritical() << "slotOperatorButtonClicked unknow operator type!";
    }
}

void UserWidget::on_pushButtonAdd_clicked()
{
    m_editor->showDialog(-1);
}

void UserWidget::on_pushButtonDelete_clicked()
{
    if (m_table->getIdsSelected().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteUserToDelete"), this, 2, 0);
        return;
    }
    m_dialog->disconnect(this);
    connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, &UserWidget::slotConfirmToDeleteUsers);
    m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_UserDeleteConfim"), 1, QVariant());
}

void UserWidget::slotConfirmToDeleteUser()
{
    const int id = m_currentId.toInt();
    if (!CuDAXClientUserManager::instance()->deleteUser({id})) {
        m_dialog->disconnect(this);
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_UserDeleteFailed"), 2, QVariant());
        return;
    }
    const TelvarUser *user = getUserById(id);
    const QString name = user ? UserListModel::shownName(*user) : QString();
    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteUser, name, QStringLiteral("TK_UserManager"));
    slotGoToPage(1, currentPageSize());
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
}

void UserWidget::slotConfirmToDeleteUsers()
{
    std::vector<int> ids;
    QStringList names;
    for (const QString &key : m_table->getIdsSelected()) {
        ids.push_back(key.toInt());
        if (const TelvarUser *u = getUserById(key.toInt()))
            names << UserListModel::shownName(*u);
    }
    if (!CuDAXClientUserManager::instance()->deleteUser(ids)) {
        m_dialog->disconnect(this);
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_UserDeleteFailed"), 2, QVariant());
        return;
    }
    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteUser, names.join(QLatin1Char(',')), QStringLiteral("TK_UserManager"));
    slotGoToPage(1, currentPageSize());
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
}

void UserWidget::slotEditUserFinised(bool added)
{
    slotGoToPage(1, currentPageSize());
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(added ? "TK_AddSuccess" : "TK_ModifySuccess"),
                                            this, 1, 0);
}
