#pragma once

// The access-control settings page: a tab per kind of setting, each page
// made once with the page. The door tab comes first.

#include "clientlib/widgets/basewidget.h"

class AccessControlPermissionsWidget;
class DoorParamWidget;
class QTabWidget;

class AccessControlConfig : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessControlConfig(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;

    QTabWidget *tabWidget() const { return m_tabs; }
    DoorParamWidget *doorParamWidget() const { return m_doors; }
    AccessControlPermissionsWidget *permissionsWidget() const { return m_permissions; }

private:
    // A tab page named tabName holding page, named pageName.
    void addHostedTab(const QString &tabName, QWidget *page, const QString &pageName);

    QTabWidget *m_tabs = nullptr;
    DoorParamWidget *m_doors = nullptr;
    AccessControlPermissionsWidget *m_permissions = nullptr;
};
