#pragma once

// The two read-only lists under the organisation page: the users of the
// current organisation (all at once) and its devices (a page at a time,
// with or without those of the organisations below it).

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/devicerecords.h"

#include <vector>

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

    ZNTableView *m_table;
    ZNPageToolView *m_pageTool;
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

    ZNTableView *m_table;
    ZNPageToolView *m_pageTool;
    int m_orgaId = 0;
    bool m_showSubOrg = false;
    std::vector<TelvarDevice> m_devices;
};
