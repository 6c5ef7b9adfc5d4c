/*
 * Builds the access control page as a row of tabs, some holding their page inside a plain wrapper
 * widget and others being the page itself. Tabs are added without text, and retranslateUi then
 * captions them by the object name of the tab's widget, so these names are lookup keys and must
 * agree with its table.
 */
#include "access/accesscontrolconfig.h"

#include "access/settings/checktimewidget.h"
#include "access/settings/doorparamwidget.h"
#include "access/permissions/accesscontrolpermissionswidget.h"
#include "access/settings/enterandoutauthwidget.h"
#include "access/settings/opendoorpasswordwidget.h"
#include "access/settings/opendoortimequantum.h"
#include "access/settings/uploadmanagerwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

AccessControlConfig::AccessControlConfig(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlConfig"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    initForm();
}

// Must run only once for a page: a second call would append another seven tabs and repoint m_doors
// and m_permissions to the new widgets.
void AccessControlConfig::initForm()
{
    auto *tab = new QWidget(m_tabs);
    tab->setObjectName(QStringLiteral("tab_DoorParam"));
    auto *tabLayout = new QVBoxLayout(tab);
    tabLayout->setContentsMargins(0, 0, 0, 0);
    m_doors = new DoorParamWidget(tab);
    tabLayout->addWidget(m_doors);
    m_tabs->addTab(tab, QString());
    m_permissions = new AccessControlPermissionsWidget;
    addHostedTab(QStringLiteral("tab_EntranceGuardPermissions"), m_permissions, QStringLiteral("widget"));
    // Only the page the factory made reaches the shell: the permission
    // page's requests to open another page go out as this page's.
    connect(m_permissions, &BaseWidget::gotoFunctionCard, this, &BaseWidget::gotoFunctionCard);
    addHostedTab(QStringLiteral("tab_OpenDoorTime"), new OpenDoorTimeQuantum, QStringLiteral("widget_2"));
    addHostedTab(QStringLiteral("tab_OpenDoorPassword"), new OpenDoorPasswordWidget, QStringLiteral("widget_3"));
    // No name is set here, so the caption is found only if the widget's own object name is
    // "EnterAndOutAuthWidget".
    m_tabs->addTab(new EnterAndOutAuthWidget(this), QString());
    // The clock and upload tabs are the pages themselves.
    auto *clocks = new CheckTimeWidget;
    clocks->setObjectName(QStringLiteral("tab_CalibrationTime"));
    m_tabs->addTab(clocks, QString());
    auto *uploads = new UploadManagerWidget;
    uploads->setObjectName(QStringLiteral("tab_UploadManage"));
    m_tabs->addTab(uploads, QString());
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    // Has to come after the last addTab, because it captions just the tabs that exist at that
    // moment.
    retranslateUi();
    m_tabs->setCurrentIndex(0);
}

void AccessControlConfig::retranslateUi()
{
    // Captions by the tab's name, whatever tabs the page holds.
    static const struct { const char *tab; const char *key; } kCaptions[] = {
            {"tab_DoorParam", "TK_DoorParam"},
            {"tab_EntranceGuardPermissions", "TK_AccessControlPermissions"},
            {"tab_OpenDoorTime", "TK_OpenDoorTime"},
            {"tab_OpenDoorPassword", "TK_OpenDoorPassword"},
            {"EnterAndOutAuthWidget", "TK_InOutCertification"},
            {"tab_CalibrationTime", "TK_CalibrationTime"},
            {"tab_UploadManage", "TK_UploadManage"},
    };
    // Position plays no part: the widget named tab_OpenDoorTime gets the text of TK_OpenDoorTime
    // at whatever index it stands. A tab whose name is not in the table keeps the text it had,
    // which is empty after initForm.
    for (int i = 0; i < m_tabs->count(); ++i) {
        for (const auto &c : kCaptions) {
            if (m_tabs->widget(i)->objectName() == QLatin1String(c.tab))
                m_tabs->setTabText(i, AppLanguageTr::translate(c.key));
        }
    }
}

// Wraps the page in a new tab widget, which becomes its parent and so deletes it in the end. The
// tab name goes to the wrapper, since that is what m_tabs->widget(i) returns when captions are
// looked up; the page gets its own name.
void AccessControlConfig::addHostedTab(const QString &tabName, QWidget *page, const QString &pageName)
{
    auto *tab = new QWidget(m_tabs);
    tab->setObjectName(tabName);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    page->setParent(tab);
    page->setObjectName(pageName);
    layout->addWidget(page);
    m_tabs->addTab(tab, QString());
}
