#pragma once

// The attendance page (pages 40 and 41): its tabs, of which the mode shows
// some. Mode 2 (page 41) holds the schedule tab.

#include "clientlib/widgets/basewidget.h"

class AttendanceScheduleManage;
class QTabWidget;

class AttendanceManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceManage(QWidget *parent = nullptr);
    ~AttendanceManage() override;

    void initForm() override;
    void retranslateUi() override;

    // 1 the data statistics page, 2 the configuration page.
    void setShowMode(int mode);
    int showMode() const { return m_mode; }
    AttendanceScheduleManage *scheduleTab() const { return m_schedule; }

private:
    QTabWidget *m_tabs = nullptr;
    AttendanceScheduleManage *m_schedule = nullptr;
    int m_mode = 2;
};
