#include "access/accesscontrolconfig.h"

#include "access/doorparamwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

AccessControlConfig::AccessControlConfig(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlConfig"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    initForm();
}

void AccessControlConfig::initForm()
{
    auto *tab = new QWidget(m_tabs);
    tab->setObjectName(QStringLiteral("tab_DoorParam"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    m_doors = new DoorParamWidget(tab);
    tabLayout->addWidget(m_doors);
    m_tabs->addTab(tab, QString());
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    retranslateUi();
}

void AccessControlConfig::retranslateUi()
{
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_DoorParam"));
}
