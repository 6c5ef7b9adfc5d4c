#include "attendance/attendancemanage.h"

#include "attendance/attendanceschedulemanage.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

AttendanceManage::AttendanceManage(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceManage"));
    initForm();
}

AttendanceManage::~AttendanceManage() = default;

void AttendanceManage::initForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    // TODO(#100): the data, group and settings tabs join with the rest of
    // the area; the schedule tab is the configuration page's.
    m_schedule = new AttendanceScheduleManage;
    m_schedule->setObjectName(QStringLiteral("AttendanceScheduleManageTab"));
    m_tabs->addTab(m_schedule, QString());
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    retranslateUi();
}

void AttendanceManage::retranslateUi()
{
    m_tabs->setTabText(m_tabs->indexOf(m_schedule), AppLanguageTr::translate("TK_AttendanceScheduleManage"));
}

void AttendanceManage::setShowMode(int mode)
{
    m_mode = mode;
    m_tabs->setTabVisible(m_tabs->indexOf(m_schedule), mode == 2);
}
