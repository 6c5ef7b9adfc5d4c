#pragma once

// The stranger library page as far as the person library page needs it: a
// page of its own with a paged list, reloaded from page 1 on refresh(). The
// strangers themselves (snapshots collected by thermal snapshot policies)
// arrive with the thermal snapshot area; until then the list stays empty.

#include "clientlib/widgets/basewidget.h"

class QLabel;
class ZNPageToolView;
class ZNTableView;

class TempLibMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TempLibMainWidget(QWidget *parent = nullptr);

    // Page 1 with the page tool's current size.
    void refresh();
    int refreshCount() const { return m_refreshes; }

    void initForm() override;
    void retranslateUi() override;

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);

private:
    QLabel *m_title;
    ZNTableView *m_table;
    ZNPageToolView *m_pageTool;
    int m_refreshes = 0;
};
