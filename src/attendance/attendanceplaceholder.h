#pragma once

// A page of the attendance area that is not part of this version yet: it
// says what it will hold. The groups, attendance points, holidays and app
// push rules pages are such pages for now.

#include "clientlib/widgets/basewidget.h"

class QLabel;

class AttendancePlaceholder : public BaseWidget
{
    Q_OBJECT
public:
    // titleKey names the page, whatKey what it will hold.
    AttendancePlaceholder(const char *objectName, const char *titleKey, const char *whatKey, QWidget *parent);

    void retranslateUi() override;
    QString shownText() const;

private:
    const char *m_titleKey;
    const char *m_whatKey;
    QLabel *m_label = nullptr;
};

// The attendance groups tab: groups and their persons.
class AttendanceGroupManage : public AttendancePlaceholder
{
    Q_OBJECT
public:
    explicit AttendanceGroupManage(QWidget *parent = nullptr)
        : AttendancePlaceholder("AttendanceGroupManage", "TK_AttendanceGroupManage", "TK_AttendanceGroupsComes",
                                parent)
    {
    }
};

// The attendance points: the devices whose punches count.
class AttendancePointSetting : public AttendancePlaceholder
{
    Q_OBJECT
public:
    explicit AttendancePointSetting(QWidget *parent = nullptr)
        : AttendancePlaceholder("AttendancePointSetting", "TK_AttendancePoint", "TK_AttendancePointComes", parent)
    {
    }
};

// The holidays.
class HolidayMaintenanceWidget : public AttendancePlaceholder
{
    Q_OBJECT
public:
    explicit HolidayMaintenanceWidget(QWidget *parent = nullptr)
        : AttendancePlaceholder("HolidayMaintenanceWidget", "TK_HolidayMaintenance", "TK_HolidaysComes", parent)
    {
    }
};

// The app push rules, with the guardians' synchronisation.
class AppPushRulesWidget : public AttendancePlaceholder
{
    Q_OBJECT
public:
    explicit AppPushRulesWidget(QWidget *parent = nullptr)
        : AttendancePlaceholder("AppPushRulesWidget", "TK_AppTimedPush", "TK_AppPushRulesComes", parent)
    {
    }
};
