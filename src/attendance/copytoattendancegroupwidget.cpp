#include "attendance/copytoattendancegroupwidget.h"

#include "attendance/attendancecolors.h"

#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/asyncrequestbatch.h"
#include "message/attendancemessages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

CopyToAttendanceGroupWidget::CopyToAttendanceGroupWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("CopyToAttendanceGroupWidget"));
    resize(177, 231);
    initForm();
}

CopyToAttendanceGroupWidget::~CopyToAttendanceGroupWidget() = default;

void CopyToAttendanceGroupWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    m_all = new QCheckBox(this);
    m_all->setObjectName(QStringLiteral("allCheckBox"));
    outer->addWidget(m_all);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(2);
    outer->addWidget(line);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    m_boxes = new QVBoxLayout(contents);
    m_boxes->addStretch();
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    auto *row = new QHBoxLayout;
    row->addStretch();
    m_sure = new QPushButton(this);
    m_sure->setObjectName(QStringLiteral("surePushButton"));
    m_sure->setMinimumSize(80, 30);
    row->addWidget(m_sure);
    outer->addLayout(row);
    AppStyleHelper::updateWidgetStyle(line, 14);
    AppStyleHelper::updateWidgetStyle(m_sure, 1);
    connect(m_all, &QCheckBox::toggled, this, &CopyToAttendanceGroupWidget::on_allCheckBox_toggled);
    connect(m_sure, &QPushButton::clicked, this, &CopyToAttendanceGroupWidget::on_surePushButton_clicked);
    retranslateUi();
}

void CopyToAttendanceGroupWidget::retranslateUi()
{
    m_all->setText(tk("TK_SelectAll"));
    m_sure->setText(tk("TK_OK"));
}

void CopyToAttendanceGroupWidget::setAttendanceGroupSchedule(const TelvarAttendanceGroupSchedule &schedule)
{
    m_schedule = schedule;
}

bool CopyToAttendanceGroupWidget::isBusy() const
{
    return !m_batch.isNull();
}

QCheckBox *CopyToAttendanceGroupWidget::groupBox(int groupId) const
{
    const auto it = m_groupBoxes.find(groupId);
    return it == m_groupBoxes.end() ? nullptr : it->second;
}

void CopyToAttendanceGroupWidget::doAfterWidgetShow()
{
    for (auto &entry : m_groupBoxes)
        delete entry.second;
    m_groupBoxes.clear();
    std::map<int, TelvarAttendanceGroup> groups;
    for (const TelvarAttendanceGroup &g : DAXClientAttendanceManager::instance()->getAttendanceGroupList())
        groups[g.get_id()] = g;
    for (const auto &entry : groups) {
        auto *box = new QCheckBox(
                attendanceShownName(entry.second.get_attendance_group_name()), this);
        connect(box, &QCheckBox::toggled, this, &CopyToAttendanceGroupWidget::slot_checkBoxChecked);
        m_boxes->insertWidget(m_boxes->count() - 1, box);
        m_groupBoxes[entry.first] = box;
    }
}

void CopyToAttendanceGroupWidget::on_allCheckBox_toggled(bool checked)
{
    for (auto &entry : m_groupBoxes)
        entry.second->setChecked(checked);
}

void CopyToAttendanceGroupWidget::slot_checkBoxChecked(bool)
{
    const bool all = !m_groupBoxes.empty()
                     && std::all_of(m_groupBoxes.begin(), m_groupBoxes.end(),
                                    [](const auto &entry) { return entry.second->isChecked(); });
    if (all)
        m_all->setChecked(true);
}

void CopyToAttendanceGroupWidget::on_surePushButton_clicked()
{
    if (m_batch)
        return;
    m_targets.clear();
    for (const auto &entry : m_groupBoxes) {
        if (entry.second->isChecked())
            m_targets.push_back(entry.first);
    }
    if (m_targets.empty()) {
        close();
        return;
    }
    m_readIds.clear();
    m_failedGroups.clear();
    m_written = 0;
    m_readFailed = false;
    m_error.clear();
    const int n = int(m_targets.size());
    // Items 0 .. n-1 read the groups' schedules, n .. 2n-1 write them.
    auto *batch = new AsyncRequestBatch(
            DAXClientAttendanceManager::instance(), 2 * n,
            [this, n](int index) -> std::unique_ptr<TelvarRequestMessage> {
                if (index < n) {
                    auto read = std::make_unique<TelvarGetAttendanceGroupScheduleRequestMessage>();
                    read->set_attendance_group_id(m_targets[size_t(index)]);
                    return read;
                }
                if (m_readFailed)
                    return nullptr;
                const int group = m_targets[size_t(index - n)];
                TelvarAttendanceGroupSchedule schedule = m_schedule;
                schedule.set_attendance_group_id(group);
                schedule.set_id(m_readIds[group]);
                if (schedule.get_id() == telvar::kUnsetInt) {
                    auto add = std::make_unique<TelvarAddAttendanceGroupScheduleRequestMessage>();
                    add->setAttendanceGroupSchedule(schedule);
                    return add;
                }
                auto set = std::make_unique<TelvarSetAttendanceGroupScheduleRequestMessage>();
                set->setAttendanceGroupSchedule(schedule);
                return set;
            },
            this);
    batch->setAnswerHandler([this, n](int index, int code, TelvarResponseMessage *response) {
        if (index < n) {
            auto *read = dynamic_cast<TelvarGetAttendanceGroupScheduleResponseMessage *>(response);
            if (code != 0 || !read) {
                if (!m_readFailed)
                    m_error = ClientRequestError(code ? code : -1).text();
                m_readFailed = true;
                return;
            }
            const int group = m_targets[size_t(index)];
            m_readIds[group] = read->get_group_schedules().empty() ? telvar::kUnsetInt
                                                                   : read->get_group_schedules().front().get_id();
            return;
        }
        if (m_readFailed)
            return;
        if (code == 0)
            ++m_written;
        else
            m_failedGroups.push_back(m_targets[size_t(index - n)]);
    });
    connect(batch, &AsyncRequestBatch::finished, this, &CopyToAttendanceGroupWidget::copyFinished);
    m_batch = batch;
    m_sure->setEnabled(false);
    batch->start();
}

void CopyToAttendanceGroupWidget::copyFinished()
{
    if (m_batch)
        m_batch->deleteLater();
    m_batch = nullptr;
    m_sure->setEnabled(true);
    if (m_written > 0)
        Q_EMIT signalUpdateSchedule();
    if (m_readFailed) {
        setTips(tk("TK_GetAttendanceGroupScheduleFailed") + m_error, 2);
        return;
    }
    if (m_failedGroups.empty()) {
        close();
        return;
    }
    QStringList names;
    for (const int group : m_failedGroups) {
        if (QCheckBox *box = groupBox(group))
            names << box->text();
    }
    setTips(tk("TK_CopyScheduleFailedGroups") + names.join(QStringLiteral(", ")), 2);
}
