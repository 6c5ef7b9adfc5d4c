#include "attendance/attendancemanage.h"

#include "attendance/apppushruleswidget.h"
#include "attendance/attendancegroupmanage.h"
#include "attendance/attendancepointsetting.h"
#include "attendance/classessettwidget.h"
#include "attendance/holidaymaintenancewidget.h"
#include "attendance/attendanceschedulemanage.h"
#include "attendance/report/attendancesearch.h"
#include "attendance/mailtimerpushwidget.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const kRowKeys[] = {"TK_AttendancePoint", "TK_HolidayMaintenance", "TK_AppTimedPush", "TK_MailTimePush"};

} // namespace

AttendanceManage::AttendanceManage(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceManage"));
    resize(671, 438);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setLayoutDirection(Qt::LeftToRight);
    m_tabs->setTabPosition(QTabWidget::North);
    layout->addWidget(m_tabs);

    m_videoTab = new QWidget;
    m_videoTab->setObjectName(QStringLiteral("AttendanceVideotab"));
    m_dataTab = new AttendanceSearch;
    m_dataTab->setObjectName(QStringLiteral("AttendanceDataTab"));
    m_groupTab = new AttendanceGroupManage;
    m_groupTab->setObjectName(QStringLiteral("AttendanceGroupManageTab"));
    m_schedule = new AttendanceScheduleManage;
    m_schedule->setObjectName(QStringLiteral("AttendanceScheduleManageTab"));
    m_settingsTab = new QWidget;
    m_settingsTab->setObjectName(QStringLiteral("AttendanceManageTab"));
    auto *settings = new QHBoxLayout(m_settingsTab);
    settings->setObjectName(QStringLiteral("horizontalLayout"));
    settings->setSpacing(0);
    const QMargins style = settings->contentsMargins();
    settings->setContentsMargins(0, style.top(), 0, style.bottom());
    m_list = new QListWidget(m_settingsTab);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setAutoScrollMargin(16);
    m_list->setSpacing(0);
    for (int row = 0; row < 4; ++row)
        m_list->addItem(QString());
    m_content = new QWidget(m_settingsTab);
    m_content->setObjectName(QStringLiteral("widget_Content"));
    settings->addWidget(m_list, 1);
    settings->addWidget(m_content, 6);

    m_tabs->addTab(m_videoTab, QString());
    m_tabs->addTab(m_dataTab, QString());
    m_tabs->addTab(m_groupTab, QString());
    m_tabs->addTab(m_schedule, QString());
    m_tabs->addTab(m_settingsTab, QString());
    m_tabs->setCurrentIndex(0);
    initForm();
}

AttendanceManage::~AttendanceManage() = default;

void AttendanceManage::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_list, 17);
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    retranslateUi();
    if (!m_contentLayout) {
        m_contentLayout = new QHBoxLayout(m_content);
        m_contentLayout->setContentsMargins(30, 0, 30, 0);
    }
    m_settings.clear();
    initSettingWidgets();
    connect(m_list, &QListWidget::currentRowChanged, this, &AttendanceManage::slotItemsChange, Qt::UniqueConnection);
    m_list->setCurrentRow(PointRow);
}

void AttendanceManage::initSettingWidgets()
{
    addSettingWidget(new AttendancePointSetting(this));
    addSettingWidget(new HolidayMaintenanceWidget(this));
    addSettingWidget(new AppPushRulesWidget(this));
    m_mailPush = new MailTimerPushWidget(this);
    addSettingWidget(m_mailPush);
}

void AttendanceManage::addSettingWidget(QWidget *page)
{
    if (!page)
        return;
    m_settings.insert(m_settings.size(), page);
    m_contentLayout->addWidget(page);
    page->hide();
}

void AttendanceManage::retranslateUi()
{
    const std::pair<QWidget *, const char *> titles[] = {{m_dataTab, "TK_AttendanceData"},
                                                         {m_groupTab, "TK_AttendanceGroupManage"},
                                                         {m_schedule, "TK_AttendanceScheduleManage"},
                                                         {m_settingsTab, "TK_AttendanceSetting"}};
    for (const auto &t : titles) {
        const int index = m_tabs->indexOf(t.first);
        if (index >= 0)
            m_tabs->setTabText(index, AppLanguageTr::translate(t.second));
    }
    if (m_list->count() > 0) {
        for (int row = 0; row < 4 && row < m_list->count(); ++row)
            m_list->item(row)->setText(AppLanguageTr::translate(kRowKeys[row]));
    }
    BaseHelper::adjustTabWidgetViewWidth(m_tabs, 140);
}

void AttendanceManage::setShowMode(int mode)
{
    m_mode = mode;
    const auto removeAt = [this](int index, int times) {
        for (int i = 0; i < times; ++i)
            m_tabs->removeTab(index);
    };
    switch (mode) {
    case 0:
        removeAt(1, 4);
        break;
    case 1:
        removeAt(0, 1);
        removeAt(1, 3);
        break;
    case 2:
        removeAt(0, 2);
        break;
    default:
        break;
    }
}

void AttendanceManage::processSpecialParam(const ParamMap &params)
{
    if (params.value(QStringLiteral("AccessControlPermissionsWidget")) != QLatin1String("HolidaySetting"))
        return;
    const int index = m_tabs->indexOf(m_settingsTab);
    if (index < 0)
        return;
    m_tabs->setCurrentIndex(index);
    m_list->setCurrentRow(HolidayRow);
}

void AttendanceManage::slotItemsChange(int currentRow)
{
    showSettingWidget(currentRow);
}

void AttendanceManage::showSettingWidget(int row)
{
    if (m_settings.isEmpty())
        return;
    QWidget *page = m_settings.value(row);
    if (!page)
        return;
    for (QWidget *other : qAsConst(m_settings))
        other->hide();
    page->show();
}
