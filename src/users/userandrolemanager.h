#pragma once

// Page 10: the users and roles the signed-in user manages, in two tabs.

#include "clientlib/widgets/basewidget.h"

class QTabWidget;
class RoleWidget;
class UserWidget;

class UserAndRoleManager : public BaseWidget
{
    Q_OBJECT
public:
    explicit UserAndRoleManager(QWidget *parent = nullptr);
    ~UserAndRoleManager() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    UserWidget *userList() const { return m_users; }
    RoleWidget *roleList() const { return m_roles; }

private:
    QTabWidget *m_tabs;
    UserWidget *m_users;
    RoleWidget *m_roles;
};
