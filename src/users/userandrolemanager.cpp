#include "users/userandrolemanager.h"

#include "clientlib/i18n/applanguagetr.h"
#include "users/rolewidget.h"
#include "users/userwidget.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

UserAndRoleManager::UserAndRoleManager(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("UserAndRoleManager"));
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setTabShape(QTabWidget::Rounded);
    m_tabs->setUsesScrollButtons(true);
    m_users = new UserWidget;
    m_users->setObjectName(QStringLiteral("tabUser"));
    m_roles = new RoleWidget;
    m_roles->setObjectName(QStringLiteral("tabRole"));
    m_tabs->addTab(m_users, QString());
    m_tabs->addTab(m_roles, QString());
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);
    initForm();
}

UserAndRoleManager::~UserAndRoleManager() = default;

void UserAndRoleManager::initForm()
{
    retranslateUi();
}

void UserAndRoleManager::retranslateUi()
{
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_User"));
    m_tabs->setTabText(1, AppLanguageTr::translate("TK_Role"));
}

void UserAndRoleManager::doAfterWidgetShow()
{
    setFocus(Qt::OtherFocusReason);
}
