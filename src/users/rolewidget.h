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

    void slotGoToPage(int pageNum, int pageSize);

private:
    void slotOperatorButtonClicked(ZNOperatorType type, const QString &id);
    void slotEditFinised(bool added);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void slotConfirmToDeleteRole();
    void slotConfirmToDeleteRoles();

    ZNTableView *m_table = nullptr;
    RoleListModel *m_model = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    ZNMessageDialog *m_dialog = nullptr;
    RoleEditWidegt *m_editor = nullptr;
    QString m_currentId;
};
