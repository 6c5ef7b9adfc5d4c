/*
 * Offers a single attendance group in a choice dialog and, once the operator confirms, sends the
 * kept schedule to the ticked groups in one request. The caller sets the group id first and the
 * schedule second, because handing over the schedule is what looks the group up and fills the
 * list. OK and Enter both lead through the question to send(). m_sending spans the time from the
 * request to its answer, and both outcomes clear it before the result is told.
 */
#include "attendance/copytempscheduletoattendancegroupwidget.h"

#include "attendance/scheduleforms.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendancemessages.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>


namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

CopyTempScheduleToAttendanceGroupWidget::CopyTempScheduleToAttendanceGroupWidget(QWidget *parent)
    : GroupChoiceDialog(parent)
{
    setObjectName(QStringLiteral("CopyTempScheduleToAttendanceGroupWidget"));
    m_tips = new QPushButton(this);
    m_tips->setObjectName(QStringLiteral("tipsPushButton"));
    m_tips->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/drop_about.png")));
    m_tips->setAttribute(Qt::WA_Hover);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    for (QPushButton *b : {m_tips, m_close})
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    topRow()->addWidget(m_tips);
    topRow()->addStretch();
    topRow()->addWidget(m_close);
    m_message = new ZNMessageDialog(this);
    m_message->hide();
    // The filter waits for HoverMove, which Qt sends to a widget only with WA_Hover set, as done
    // above.
    m_tips->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(m_tips, 4);
    connect(m_close, &QPushButton::clicked, this, &CopyTempScheduleToAttendanceGroupWidget::on_pushButtonClose_clicked);
}

CopyTempScheduleToAttendanceGroupWidget::~CopyTempScheduleToAttendanceGroupWidget() = default;

void CopyTempScheduleToAttendanceGroupWidget::setAttendanceArchiveTempSchedule(
        const TelvarAttendanceArchiveTempSchedule &schedule)
{
    // Matches the manager's groups against m_groupId. With no match the offered list stays empty,
    // so OK later finds nothing ticked and returns without asking.
    m_schedule = schedule;
    std::vector<TelvarAttendanceGroup> offered;
    for (const TelvarAttendanceGroup &g : DAXClientAttendanceManager::instance()->getAttendanceGroupList()) {
        if (g.get_id() == m_groupId) {
            offered.push_back(g);
            break;
        }
    }
    setGroups(offered);
    on_allCheckBox_toggled(true);
}

void CopyTempScheduleToAttendanceGroupWidget::on_surePushButton_clicked()
{
    // Enter calls this slot directly, so the disabled button alone would not stop a second request
    // while one is out.
    if (m_sending)
        return;
    const std::vector<int> groups = checkedGroups();
    if (groups.empty())
        return;
    // The ticked ids are copied into the callback: what is sent is what was ticked when the
    // question came up.
    m_message->ask(this, tk("TK_Warning"), tk("TK_DailySchedulingTips"), [this, groups] { send(groups); });
}

void CopyTempScheduleToAttendanceGroupWidget::send(const std::vector<int> &groups)
{
    TelvarApplyTempScheduleToAttendanceGroupRequestMessage request;
    request.setAttendanceGroupIDList(groups);
    request.setAttendanceArchiveTempSchedule(m_schedule);
    m_sending = true;
    sureButton()->setEnabled(false);
    DAXClientAttendanceManager::instance()->applyTempScheduleToAttendanceGroup(
            request, this,
            [this](TelvarApplyTempScheduleToAttendanceGroupResponseMessage &) {
                m_sending = false;
                sureButton()->setEnabled(true);
                tellOwner(tk("TK_ApplyTempScheduleToAttendanceGroupSuccess"), 1);
                // Emitted before close(), so directly connected receivers run while the dialog is
                // still open.
                Q_EMIT applied();
                close();
            },
            [this](const ClientRequestError &e) {
                m_sending = false;
                sureButton()->setEnabled(true);
                // Code -6216 gets the fixed time conflict wording; other codes show the error's
                // own text after the same opening words.
                tellOwner(e.code() == -6216 ? tk("TK_ApplyTempScheduleToAttendanceGroupFailed")
                                                      + tk("TK_TimeConflictIsNotCompatible")
                                            : tk("TK_ApplyTempScheduleToAttendanceGroupFailed") + e.text(),
                          2);
            });
}

void CopyTempScheduleToAttendanceGroupWidget::tellOwner(const QString &text, int kind)
{
    // A tip on this dialog would vanish when it closes after a success, so its own tips serve only
    // when the parent is no BaseWidget.
    if (auto *owner = qobject_cast<BaseWidget *>(parentWidget()))
        owner->setTips(text, kind);
    else
        setTips(text, kind);
}

void CopyTempScheduleToAttendanceGroupWidget::shortcutEnter()
{
    on_surePushButton_clicked();
}

void CopyTempScheduleToAttendanceGroupWidget::shortcutClose()
{
    close();
}

void CopyTempScheduleToAttendanceGroupWidget::on_pushButtonClose_clicked()
{
    close();
}

bool CopyTempScheduleToAttendanceGroupWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tips && event->type() == QEvent::HoverMove)
        scheduleforms::showTipsTooltip(this, m_tips, tk("TK_DailySchedulingTips"));
    return ZNDialog::eventFilter(watched, event);
}
