#pragma once

// The role list of the users-and-roles page: every role the signed-in user
// manages (RoleListModel in a ZNTableView), with add, edit and delete (roles
// that users hold are kept).

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/userrecords.h"

class QPushButton;
class RoleEditWidegt;
class RoleListModel;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

class RoleWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit RoleWidget(QWidget *parent = nullptr);
    ~RoleWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;

    RoleEditWidegt *editor() const { return m_editor; }
    ZNMessageDialog *messageDialog() const { return m_dialog; }
    const TelvarRole *getRoleById(int id) const;
    RoleListModel *model() const { return m_model; }

    // Asks for the roles and returns; a newer load replaces one on its way.
    void slotGoToPage(int pageNum, int pageSize);

private:
    void slotOperatorButtonClicked(ZNOperatorType type, const QString &id);
    void slotEditFinised(bool added);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void slotConfirmToDeleteRole();
    void slotConfirmToDeleteRoles();
    // Asks, one role after another, whether users hold the roles still to
    // check, then deletes those nobody holds (none: the refusal is shown).
    void checkHolders(std::vector<int> toCheck, std::vector<int> free, QStringList names);
    void deleteRoles(const std::vector<int> &ids, const QString &names);
    void endDeletion();

    ZNTableView *m_table = nullptr;
    RoleListModel *m_model = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    ZNMessageDialog *m_dialog = nullptr;
    RoleEditWidegt *m_editor = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    QString m_currentId;
    quint64 m_listTicket = 0;
    bool m_deleting = false; //< the checks or the deletion on their way; confirmations are ignored

};
