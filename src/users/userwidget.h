#pragma once

// The user list of the users-and-roles page: one page at a time of the users
// the signed-in user manages (UserListModel in a ZNTableView), with add, edit
// and delete.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/userrecords.h"

class QPushButton;
class UserEditWidget;
class UserListModel;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

class UserWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit UserWidget(QWidget *parent = nullptr);
    ~UserWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    UserEditWidget *editor() const { return m_editor; }
    ZNMessageDialog *messageDialog() const { return m_dialog; }
    const TelvarUser *getUserById(int id) const;
    UserListModel *model() const { return m_model; }

    // Asks for the page and returns; the list shows it when the users and the
    // roles they hold have come. A newer page replaces one still on its way.
    void slotGoToPage(int pageNum, int pageSize);

private:
    void slotOperatorButtonClicked(ZNOperatorType type, const QString &id);
    void slotEditUserFinised(bool added);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void slotConfirmToDeleteUser();
    void slotConfirmToDeleteUsers();
    void ZNtranslate();
    int currentPageSize() const;
    void showPage(std::vector<TelvarUser> users, std::vector<TelvarRole> roles, int pageNum, int pageSize);
    void applyPageInfo(int pageSize);
    // Sends the deletion; the confirmations are ignored while one is pending.
    void deleteUsers(const std::vector<int> &ids, const QString &names);

    ZNTableView *m_table = nullptr;
    UserListModel *m_model = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    ZNMessageDialog *m_dialog = nullptr;
    UserEditWidget *m_editor = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    QString m_currentId;
    quint64 m_listTicket = 0; //< the users or the roles of the page asked for last
    bool m_deleting = false;
    // The paging figures of the last page the server sent.
    int m_pageNum = 1;
    int m_pageCount = 0;
    int m_pageSize = 20;
    int m_totalCount = 0;
};
