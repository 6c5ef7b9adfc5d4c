/*
 * Runs a copy as one batch of 2n items for n ticked groups, the first half reading and the second
 * half writing. The batch asks one lambda for each request and hands each answer to another, and
 * the two share the members that hold the targets, the ids read and the failures. The write items
 * depend on the ids left by the read answers, so the reads have to be answered before the writes
 * are built. copyFinished() then turns the collected results into a signal, a tip or the closing
 * of the dialog.
 */
#include "attendance/copytoattendancegroupwidget.h"

#include "attendance/attendancecolors.h"

#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "common/asyncrequestbatch.h"
#include "message/attendancemessages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

CopyToAttendanceGroupWidget::CopyToAttendanceGroupWidget(QWidget *parent) : GroupChoiceDialog(parent)
{
    setObjectName(QStringLiteral("CopyToAttendanceGroupWidget"));
}

CopyToAttendanceGroupWidget::~CopyToAttendanceGroupWidget() = default;

void CopyToAttendanceGroupWidget::setAttendanceGroupSchedule(const TelvarAttendanceGroupSchedule &schedule)
{
    m_schedule = schedule;
}

bool CopyToAttendanceGroupWidget::isBusy() const
{
    return !m_batch.isNull();
}

void CopyToAttendanceGroupWidget::doAfterWidgetShow()
{
    setGroups(DAXClientAttendanceManager::instance()->getAttendanceGroupList());
}

void CopyToAttendanceGroupWidget::on_surePushButton_clicked()
{
    if (m_batch)
        return;
    // Kept in a member, since the batch's lambdas still index it after this slot has returned.
    m_targets = checkedGroups();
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
                // With targets 4, 7, 9 n is 3: item 1 reads group 7 and item 4 writes it, as 4 - 3
                // = 1.
                const int group = m_targets[size_t(index - n)];
                TelvarAttendanceGroupSchedule schedule = m_schedule;
                schedule.set_attendance_group_id(group);
                // A group without an entry would yield 0 here, not kUnsetInt, and be set instead
                // of added. Each read therefore stores an id or marks the copy as failed.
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
                // Only the first failed read leaves its text; an answer of the wrong type with
                // code 0 counts as -1.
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
        // Writes skipped after a failed read count neither as written nor as failed.
        if (m_readFailed)
            return;
        if (code == 0)
            ++m_written;
        else
            m_failedGroups.push_back(m_targets[size_t(index - n)]);
    });
    connect(batch, &AsyncRequestBatch::finished, this, &CopyToAttendanceGroupWidget::copyFinished);
    // Set before start(), so a batch finishing inside start() would still have m_batch cleared by
    // copyFinished().
    m_batch = batch;
    sureButton()->setEnabled(false);
    batch->start();
}

void CopyToAttendanceGroupWidget::copyFinished()
{
    // The batch is emitting finished() at this point, so its deletion has to wait for the event
    // loop.
    if (m_batch)
        m_batch->deleteLater();
    m_batch = nullptr;
    sureButton()->setEnabled(true);
    // Comes before the failure checks, so a copy that reached only some groups is announced too.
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
