#pragma once

// The two read-only lists under the organisation page: the users of the
// current organisation (all at once) and its devices (a page at a time,
// with or without those of the organisations below it).

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/devicerecords.h"

#include <vector>

class TelvarGetDevicesByOrgResponseMessage;
class TelvarRole;
class TelvarUser;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;

class UserInOrgaWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit UserInOrgaWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void refresh();
    int orgaId() const { return m_orgaId; }

    void slotGoToPage(int pageNum, int pageSize);
    void slotCurOrgaChanged(int orgaId);

private:
    QVector<ZNTableColumn> columns() const;
    void showRows(const std::vector<TelvarUser> &users, std::vector<TelvarRole> roles, bool rolesOk, int pageNum,
                  int pageSize);

    ZNTableView *m_table;
    ZNPageToolView *m_pageTool;
    ZNLoaddingWidget *m_loading = nullptr;
    quint64 m_ticket = 0; //< the users or their roles, asked for last
    int m_orgaId = 0;
};

class DeviceInOrgaWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit DeviceInOrgaWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void refresh();
    void setShowSubOrg(bool show);
    bool showSubOrg() const { return m_showSubOrg; }

    void slotGoToPage(int pageNum, int pageSize);
    void slotCurOrgaChanged(int orgaId);

private:
    QVector<ZNTableColumn> columns() const;
    void showPage(const TelvarGetDevicesByOrgResponseMessage &answer, int pageNum, int pageSize);

    ZNTableView *m_table;
    ZNPageToolView *m_pageTool;
    ZNLoaddingWidget *m_loading = nullptr;
    quint64 m_ticket = 0; //< the page asked for last
    int m_orgaId = 0;
    bool m_showSubOrg = false;
    std::vector<TelvarDevice> m_devices;
};
