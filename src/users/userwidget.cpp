/*
 * Lists users page by page and starts their adding, editing and deletion. slotGoToPage fetches the
 * users and then the roles, showPage puts both into the model, and applyPageInfo brings the pager
 * in line. Deleting one row or the whole selection ends in deleteUsers, which lets one request run
 * at a time through m_deleting. A finished edit or deletion leads back to page 1. m_listTicket
 * stands for whichever of the two listing requests is running, so a new page can cancel it.
 */
#include "users/userwidget.h"

#include "clientlib/users/cudaxclientusermanager.h"

#include "users/userslogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/usermanagemessages.h"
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
    // initForm uses the table, the pager and both buttons at once, so the four pointers must be
    // set before this call.
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_UserManager"));
}

UserWidget::~UserWidget() = default;

int UserWidget::currentPageSize() const
{
    // Takes the size set in the pager, not m_pageSize, which holds the size given in the server's
    // last answer.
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
    m_loading = new ZNLoaddingWidget(this, false);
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
    // The rows are fetched again as well, which takes the list back to page 1 whichever page was
    // on view.
    slotGoToPage(1, currentPageSize());
}

void UserWidget::doAfterWidgetShow()
{
    // The constructor asks for no data: the first rows come with this call, and a later show
    // starts from page 1 again.
    slotGoToPage(1, currentPageSize());
}

void UserWidget::doAfterWidgetHide() {}

const TelvarUser *UserWidget::getUserById(int id) const
{
    return m_model->userById(id);
}

void UserWidget::slotGoToPage(int pageNum, int pageSize)
{
    // Clamped before use, so page 0 with size 5 is requested as page 1 with size 10.
    pageNum = qMax(pageNum, 1);
    pageSize = qMax(pageSize, 10);
    // The ticket may belong to the users or to the roles of an earlier call; a late answer to
    // either would otherwise overwrite the page asked for now.
    ClientRequest::cancel(m_listTicket);
    m_loading->start(0);
    TelvarListUserRequestMessage request;
    request.set_kind(1);
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    // Shared by both requests and copied into their handlers, since these can run after this
    // function has returned.
    auto failed = [this](const ClientRequestError &error) {
        m_listTicket = 0;
        m_loading->stop();
        qDebug() << "UserWidget: listing failed" << error.code();
        m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_GetUserFailed"), 2);
    };
    m_listTicket = ClientRequest::send<TelvarListUserResponseMessage>(
            request, this,
            [this, pageNum, pageSize, failed](TelvarListUserResponseMessage &answer) {
                // The paging figures come with the users only, so they are stored here and wait
                // for applyPageInfo, which runs once the roles have come too.
                m_pageNum = answer.get_page_no();
                m_pageCount = answer.get_page_count();
                m_pageSize = answer.get_page_size();
                m_totalCount = answer.get_total_count();
                // The role names of the rows come from the roles the user manages.
                TelvarListRoleRequestMessage roles;
                roles.set_kind(1);
                // The second request takes over m_listTicket, so the pair can be cancelled at
                // either stage. The users travel along inside the handler, and the table keeps its
                // old rows until the roles arrive.
                m_listTicket = ClientRequest::send<TelvarListRoleResponseMessage>(
                        roles, this,
                        [this, users = std::move(answer.users), pageNum, pageSize](TelvarListRoleResponseMessage &r) mutable {
                            m_listTicket = 0;
                            m_loading->stop();
                            showPage(std::move(users), std::move(r.roles), pageNum, pageSize);
                        },
                        failed);
            },
            [this, failed, pageSize](const ClientRequestError &error) {
                // Without users the table is emptied and the pager is set from the last figures
                // stored. When only the roles fail, the bare handler above runs and the rows stay.
                failed(error);
                m_model->clear();
                applyPageInfo(pageSize);
            });
}

void UserWidget::showPage(std::vector<TelvarUser> users, std::vector<TelvarRole> roles, int pageNum, int pageSize)
{
    // The signed-in user's own role is not among the roles they manage.
    roles.push_back(ClientSession::getCurUserRole());
    // The second argument is the position of the page's first user in the whole list, counted from
    // 1: page 3 at 20 a page gives 20 * 2 + 1 = 41. Page and size are the clamped ones that were
    // asked for, not those in the answer.
    m_model->setUsers(std::move(users), pageSize * (pageNum - 1) + 1, roles, editorfields::orgaNames());
    applyPageInfo(pageSize);
}

void UserWidget::applyPageInfo(int pageSize)
{
    qDebug() << "slotGoToPage resp: pageNum " << m_pageNum << " pageSize " << m_pageSize << " pageCount "
             << m_pageCount;
    // Cuts the pager off from this widget while its figures change, so a signalGoToPage sent
    // meanwhile starts no new listing. It also keeps the connection below single; otherwise each
    // loaded page would add one more and a click would ask several times.
    disconnect(m_pageTool, nullptr, this, nullptr);
    m_pageTool->setPageInfo(m_pageCount, m_pageNum, pageSize, m_totalCount);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &UserWidget::slotGoToPage);
}

void UserWidget::slotOperatorButtonClicked(ZNOperatorType type, const QString &id)
{
    qDebug() << "slotOperatorButtonClicked: " << type << " dataId " << id;
    // Kept for slotConfirmToDeleteUser, which takes no id and runs only once the question has been
    // answered.
    m_currentId = id;
    if (type == ZNOperatorEdit) {
        m_editor->showDialog(id.toInt());
    } else if (type == ZNOperatorDelete) {
        m_dialog->ask(this, windowTitle(), AppLanguageTr::translate("TK_UserDeleteConfim"),
                      [this] { slotConfirmToDeleteUser(); });
    } else if (type != ZNOperatorConfig) {
        // Reached by types other than edit, delete and config; config is passed over in silence.
        qCritical() << "slotOperatorButtonClicked unknow operator type!";
    }
}

void UserWidget::on_pushButtonAdd_clicked()
{
    // There is no user yet, so -1 takes the place of the id that the edit button passes.
    m_editor->showDialog(-1);
}

void UserWidget::on_pushButtonDelete_clicked()
{
    // The selection is only tested here. slotConfirmToDeleteUsers reads it afresh after the
    // confirmation, so the ids sent are those selected at that moment.
    if (m_table->getIdsSelected().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteUserToDelete"), this, 2, 0);
        return;
    }
    m_dialog->ask(this, windowTitle(), AppLanguageTr::translate("TK_UserDeleteConfim"),
                  [this] { slotConfirmToDeleteUsers(); });
}

void UserWidget::slotConfirmToDeleteUser()
{
    const int id = m_currentId.toInt();
    // The lookup can come back null; the deletion then still goes out by id, with an empty name
    // for the log.
    const TelvarUser *user = getUserById(id);
    deleteUsers({id}, user ? UserListModel::shownName(*user) : QString());
}

void UserWidget::slotConfirmToDeleteUsers()
{
    // The two lists can differ in length: with ids 4, 7 and 9 selected and 7 not found in the
    // model, three ids are sent but two names are logged.
    std::vector<int> ids;
    QStringList names;
    for (const QString &key : m_table->getIdsSelected()) {
        ids.push_back(key.toInt());
        if (const TelvarUser *u = getUserById(key.toInt()))
            names << UserListModel::shownName(*u);
    }
    deleteUsers(ids, names.join(QLatin1Char(',')));
}

void UserWidget::deleteUsers(const std::vector<int> &ids, const QString &names)
{
    if (m_deleting)
        return;
    // Both handlers have to clear the flag and enable the button again, or no later deletion would
    // get past the test above.
    m_deleting = true;
    m_delete->setEnabled(false);
    TelvarDelUserRequestMessage request;
    request.set_list_id(ids);
    ClientRequest::send<TelvarDelUserResponseMessage>(
            request, this,
            [this, names](TelvarDelUserResponseMessage &) {
                m_deleting = false;
                m_delete->setEnabled(true);
                // The log entry is written only on success. Its names were collected before
                // sending, as the reload below replaces the rows they came from.
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteUser, names, QStringLiteral("TK_UserManager"));
                CuDAXClientUserManager::instance()->userListChanged();
                // A deletion can leave fewer pages than before, so the list returns to page 1
                // instead of the page that was on view.
                slotGoToPage(1, currentPageSize());
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
            },
            [this](const ClientRequestError &error) {
                m_deleting = false;
                m_delete->setEnabled(true);
                qDebug() << "UserWidget: deletion failed" << error.code();
                // The dialog is shared with the delete questions; its connections to this widget
                // are cut first so that none left from a question can fire on this notice.
                m_dialog->disconnect(this);
                m_dialog->showDialog(windowTitle(), AppLanguageTr::translate("TK_UserDeleteFailed"), 2, QVariant());
            });
}

void UserWidget::slotEditUserFinised(bool added)
{
    // Returns before the answer is there, so the success message appears while the list is still
    // loading.
    slotGoToPage(1, currentPageSize());
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(added ? "TK_AddSuccess" : "TK_ModifySuccess"),
                                            this, 1, 0);
}
