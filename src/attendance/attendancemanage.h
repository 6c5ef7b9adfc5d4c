#pragma once

// The attendance page (pages 40 and 41): five tabs, of which the card's mode
// keeps some in the tab bar (the others stay hidden children): the empty
// first tab, the data tab, the groups, the schedule and the settings tab.
// The settings tab switches four settings pages by the list on its left:
// attendance points, holidays, app push rules, mail push rules. The page
// itself asks the server nothing: each tab loads its own data when shown.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>

class AttendanceScheduleManage;
class MailTimerPushWidget;
class QHBoxLayout;
class QListWidget;
class QTabWidget;

class AttendanceManage : public BaseWidget
{
    Q_OBJECT
public:
    // The rows of the settings list.
    enum SettingRow { PointRow = 0, HolidayRow = 1, AppPushRow = 2, MailPushRow = 3 };

    explicit AttendanceManage(QWidget *parent = nullptr);
    ~AttendanceManage() override;

    void initForm() override;
    void retranslateUi() override;
    // {"AccessControlPermissionsWidget": "HolidaySetting"} (the door
    // permissions' holiday button) opens the settings tab on the holidays.
    void processSpecialParam(const ParamMap &params) override;

    // 0 the empty tab alone, 1 the data tab (page 40), 2 groups, schedule
    // and settings (page 41); any other mode keeps all five. Tabs leave the
    // tab bar only; called once, right after construction.
    void setShowMode(int mode);
    int showMode() const { return m_mode; }

    QTabWidget *tabs() const { return m_tabs; }
    QListWidget *settingsList() const { return m_list; }
    AttendanceScheduleManage *scheduleTab() const { return m_schedule; }
    MailTimerPushWidget *mailPushPage() const { return m_mailPush; }
    // The settings page of a list row; null for a row without one.
    QWidget *settingWidget(int row) const { return m_settings.value(row); }

public Q_SLOTS:
    void slotItemsChange(int currentRow);

private:
    void initSettingWidgets();
    void addSettingWidget(QWidget *page);
    void showSettingWidget(int row);

    QTabWidget *m_tabs = nullptr;
    QWidget *m_videoTab = nullptr;
    QWidget *m_dataTab = nullptr;
    QWidget *m_groupTab = nullptr;
    AttendanceScheduleManage *m_schedule = nullptr;
    QWidget *m_settingsTab = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_contentLayout = nullptr;
    MailTimerPushWidget *m_mailPush = nullptr;
    QMap<int, QWidget *> m_settings; //< list row -> settings page, in list order
    int m_mode = -1;
};
