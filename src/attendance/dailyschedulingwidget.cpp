/*
 * Edits the day schedule of one attendance group, from reading it to saving it or passing it on
 * for copying. setAttendanceGroup() starts a chain in which the shifts arrive first, then the
 * group's schedule, and only then does OK come on. m_groupId is the group asked for and
 * m_loadedGroup the one whose schedule has arrived; late answers are dropped by comparing with the
 * first, and saving is allowed by the second. m_scheduleId, taken from the read, decides whether
 * save() adds or sets. Controls and form data are exchanged through the field binding, which knows
 * the controls by their object names.
 */
#include "attendance/dailyschedulingwidget.h"

#include "attendance/attendancecolors.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/copytoattendancegroupwidget.h"
#include "attendance/groupscheduleform.h"
#include "attendance/scheduleforms.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendancemessages.h"

#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

// Leaves the current selection alone when no entry carries the value, instead of clearing the box.
void selectValue(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

DailySchedulingWidget::DailySchedulingWidget(QWidget *parent) : ZNDialog(parent), m_scheduleId(telvar::kUnsetInt)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("DailySchedulingWidget"));
    resize(325, 367);
    initForm();
}

DailySchedulingWidget::~DailySchedulingWidget() = default;

void DailySchedulingWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *logo = new QLabel(this);
    logo->setMinimumSize(30, 30);
    logo->setStyleSheet(QStringLiteral("image: url(:/images/home/common/common_16/attendance_class_16.png);"));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setMaximumHeight(40);
    m_tips = new QPushButton(this);
    m_tips->setObjectName(QStringLiteral("tipsPushButton"));
    m_tips->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/drop_about.png")));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(logo);
    titleRow->addWidget(m_title);
    titleRow->addWidget(m_tips);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    outer->addLayout(titleRow);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(40, 0, 40, 0);
    // Being generic, the lambda returns the type it was given, so the result can be assigned to a
    // QComboBox or QDateEdit member without a cast.
    const auto field = [this](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        w->setMinimumSize(80, 30);
        return w;
    };
    m_groupLabel = new QLabel(this);
    m_groups = field(new QComboBox(this), "attendanceGroupComboBox");
    m_shiftLabel = new QLabel(this);
    m_shifts = field(new QComboBox(this), "shiftsComboBox");
    m_startLabel = new QLabel(this);
    m_start = field(new QDateEdit(this), "startDateEdit");
    m_endLabel = new QLabel(this);
    m_end = field(new QDateEdit(this), "endDateEdit");
    grid->addWidget(m_groupLabel, 0, 0);
    grid->addWidget(m_groups, 0, 1, 1, 2);
    grid->addWidget(m_shiftLabel, 1, 0);
    grid->addWidget(m_shifts, 1, 1, 1, 2);
    grid->addWidget(m_startLabel, 2, 0);
    grid->addWidget(m_start, 2, 1, 1, 2);
    grid->addWidget(m_endLabel, 3, 0);
    grid->addWidget(m_end, 3, 1, 1, 2);
    m_freeIn = new QCheckBox(this);
    m_freeIn->setObjectName(QStringLiteral("freeCheckInCheckBox"));
    m_freeOut = new QCheckBox(this);
    m_freeOut->setObjectName(QStringLiteral("freeCheckOutCheckBox"));
    m_holiday = new QCheckBox(this);
    m_holiday->setObjectName(QStringLiteral("holidayVaildCheckBox"));
    grid->addWidget(m_freeIn, 4, 0);
    grid->addWidget(m_freeOut, 4, 1);
    grid->addWidget(m_holiday, 4, 2);
    outer->addLayout(grid);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout;
    m_copyButton = new QPushButton(this);
    m_copyButton->setObjectName(QStringLiteral("copyPushButton"));
    m_copyButton->setMinimumSize(80, 28);
    m_sure = new QPushButton(this);
    m_sure->setObjectName(QStringLiteral("surePushButton"));
    m_sure->setFixedSize(80, 30);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    m_cancel->setMinimumSize(80, 28);
    buttons->addWidget(m_copyButton);
    buttons->addStretch();
    buttons->addWidget(m_sure);
    buttons->addWidget(m_cancel);
    outer->addLayout(buttons);

    // The rows name the controls by object name, so each name has to match the one set above
    // letter for letter, "holidayVaildCheckBox" included. Renaming a control means changing both
    // places. The two dates also pass through storedDayMap() on their way between control and
    // form.
    m_binding = new FieldBinding(
            this, {FieldRow("shiftsComboBox", "shiftId", FieldKind::ComboData),
                   FieldRow("startDateEdit", "start", FieldKind::DateTimeEdit, groupschedule::storedDayMap()),
                   FieldRow("endDateEdit", "end", FieldKind::DateTimeEdit, groupschedule::storedDayMap()),
                   FieldRow("freeCheckInCheckBox", "freeClockIn", FieldKind::CheckBox),
                   FieldRow("freeCheckOutCheckBox", "freeClockOut", FieldKind::CheckBox),
                   FieldRow("holidayVaildCheckBox", "holidayValid", FieldKind::CheckBox)});
    m_message = new ZNMessageDialog(this);
    m_message->hide();
    m_busy = new ZNLoaddingWidget(this, true);
    for (QDateEdit *edit : {m_start, m_end})
        scheduleforms::prepareDateEdit(edit);
    m_start->setDate(QDate::currentDate());
    // addMonths() stops at the last day of a shorter month: opened on 31 January, the range ends
    // on 28 February, or on the 29th in a leap year.
    m_end->setDate(QDate::currentDate().addMonths(1));
    m_tips->installEventFilter(this);
    m_tips->setAttribute(Qt::WA_Hover);
    // OK waits for the group's schedule.
    m_sure->setEnabled(false);

    AppStyleHelper::updateWidgetStyle(line, 14);
    for (QWidget *button : {m_copyButton, m_sure, m_cancel})
        AppStyleHelper::updateWidgetStyle(button, 1);
    AppStyleHelper::updateWidgetStyle(m_tips, 4);
    connect(m_sure, &QPushButton::clicked, this, &DailySchedulingWidget::on_surePushButton_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &DailySchedulingWidget::on_cancelPushButton_clicked);
    connect(m_close, &QPushButton::clicked, this, &DailySchedulingWidget::on_pushButtonClose_clicked);
    connect(m_copyButton, &QPushButton::clicked, this, &DailySchedulingWidget::on_copyPushButton_clicked);
    // Sets text on nearly every control made above, so it can run only once they all exist.
    retranslateUi();
}

void DailySchedulingWidget::retranslateUi()
{
    m_cancel->setText(tk("TK_Cancel"));
    m_sure->setText(tk("TK_OK"));
    m_copyButton->setText(tk("TK_Copy"));
    m_title->setText(tk("TK_DaysSchedule"));
    setWindowTitle(tk("TK_DaysSchedule"));
    m_groupLabel->setText(tk("TK_AttendanceGroup"));
    m_shiftLabel->setText(tk("TK_Shifts"));
    m_startLabel->setText(tk("TK_beginDate"));
    m_endLabel->setText(tk("TK_EndDate"));
    m_freeIn->setText(tk("TK_FreeCheckIn"));
    m_freeOut->setText(tk("TK_FreeCheckOut"));
    m_holiday->setText(tk("TK_HolidayVaild"));
    for (QDateEdit *edit : {m_start, m_end})
        scheduleforms::retranslateDateEdit(edit);
}

void DailySchedulingWidget::setAttendanceGroup(int groupId)
{
    m_groupId = groupId;
    // Forgets the earlier group's schedule at once. Until readSchedule() succeeds for the new
    // group, OK stays off and the slot behind it refuses as well, which also covers Enter.
    m_loadedGroup = kNone;
    m_sure->setEnabled(false);
    m_groups->clear();
    for (const TelvarAttendanceGroup &g : DAXClientAttendanceManager::instance()->getAttendanceGroupList())
        m_groups->addItem(attendanceShownName(g.get_attendance_group_name()), g.get_id());
    const int index = m_groups->findData(groupId);
    // The choice is locked only when the group is in the list. Otherwise the box keeps showing its
    // first entry, and on_surePushButton_clicked() refuses because that entry is not the group
    // loaded.
    if (index >= 0) {
        m_groups->setCurrentIndex(index);
        m_groups->setEnabled(false);
    }
    // The shifts are refilled first: the schedule names one of them.
    DAXClientAttendanceManager::instance()->initAttendanceShift(this, [this, groupId] {
        // The dialog may have been set to another group in the meantime. After calls for group 5
        // and then group 8, the answer meant for 5 finds m_groupId at 8 and is dropped, so it
        // neither refills the shifts nor starts a read.
        if (groupId != m_groupId)
            return;
        // Clearing the box loses its selection, so the shift id is remembered and selected again
        // after the refill. If that shift is gone, the first one stays selected.
        const int shown = m_shifts->currentData().toInt();
        m_shifts->clear();
        for (const ST_MSGAttendanceShift &s : DAXClientAttendanceManager::instance()->getAttendanceShiftList())
            m_shifts->addItem(attendanceShownName(s.get_attendance_class().get_attendance_class_name()),
                              s.get_attendance_class().get_id());
        selectValue(m_shifts, shown);
        readSchedule(groupId);
    });
}

void DailySchedulingWidget::readSchedule(int groupId)
{
    TelvarGetAttendanceGroupScheduleRequestMessage request;
    request.set_attendance_group_id(groupId);
    DAXClientAttendanceManager::instance()->getAttendanceGroupSchedule(
            request, this,
            [this, groupId](TelvarGetAttendanceGroupScheduleResponseMessage &answer) {
                if (groupId != m_groupId)
                    return;
                // Only the first schedule of the answer is used. An empty answer becomes a default
                // schedule, whose id tells save() whether to add or set.
                const TelvarAttendanceGroupSchedule schedule = answer.get_group_schedules().empty()
                                                                       ? TelvarAttendanceGroupSchedule()
                                                                       : answer.get_group_schedules().front();
                m_scheduleId = schedule.get_id();
                m_loadedGroup = groupId;
                // For a group without a schedule the controls keep what they show, which then
                // serves as the proposal for a new one.
                if (m_scheduleId != telvar::kUnsetInt) {
                    // A shift the list does not hold shows the first.
                    m_shifts->setCurrentIndex(0);
                    m_binding->load(groupschedule::shown(schedule));
                }
                // If a save is still out, OK stays off here and setBusy(false) turns it on later,
                // since m_loadedGroup is set by then.
                m_sure->setEnabled(!m_saving);
                Q_EMIT scheduleLoaded();
            },
            [this, groupId](const ClientRequestError &e) {
                if (groupId != m_groupId)
                    return;
                // No schedule id of another group may be sent: OK stays off.
                setTips(tk("TK_GetAttendanceGroupScheduleFailed") + e.text(), 2);
                Q_EMIT scheduleLoaded();
            });
}

GroupScheduleForm DailySchedulingWidget::formShown() const
{
    GroupScheduleForm form;
    m_binding->store(form);
    // With no shift listed the schedule names shift 0, which no shift is.
    form.shiftId = m_shifts->currentData().toInt();
    return form;
}

TelvarAttendanceGroupSchedule DailySchedulingWidget::scheduleOfForm() const
{
    // The group id comes from the combo box, not from m_groupId, while the schedule id is the one
    // last read. The two belong together only when the loaded group is the one shown, which
    // on_surePushButton_clicked() checks before a save.
    return groupschedule::scheduleOf(formShown(), m_scheduleId, m_groups->currentData().toInt());
}

void DailySchedulingWidget::on_surePushButton_clicked()
{
    // Enter reaches this slot without the button, so the conditions that disable OK are tested
    // here again.
    if (m_saving || m_loadedGroup == kNone || m_loadedGroup != m_groups->currentData().toInt())
        return;
    m_message->ask(this, tk("TK_Warning"), tk("TK_DailySchedulingTips"), [this] { save(); });
}

void DailySchedulingWidget::setBusy(bool busy)
{
    m_saving = busy;
    // The end of a save does not turn OK on by itself: if the dialog was set to another group
    // whose schedule has not arrived, m_loadedGroup is kNone and OK stays off.
    m_sure->setEnabled(!busy && m_loadedGroup != kNone);
    if (busy)
        m_busy->start(0);
    else
        m_busy->stop();
}

void DailySchedulingWidget::save()
{
    // Runs after the operator has confirmed, and reads the controls at that moment. A problem ends
    // here with a tip, before the dialog turns busy, so there is no busy state to undo.
    const groupschedule::Problem problem = groupschedule::check(formShown());
    if (problem != groupschedule::Problem::None) {
        setTips(tk(groupschedule::problemKey(problem)), 2);
        return;
    }
    const TelvarAttendanceGroupSchedule schedule = scheduleOfForm();
    // Taken now and captured by value, so the log names the group and shift that were sent even if
    // the boxes change before the answer comes.
    const QString logText = m_groups->currentText() + QLatin1Char('_') + m_shifts->currentText();
    const bool adding = schedule.get_id() == telvar::kUnsetInt;
    // Add and set have different response types, so each request wraps this shared ending in a
    // small lambda of its own. The busy state ends first, then the owner is told, the log entry is
    // written and the dialog closes.
    const auto saved = [this, logText] {
        setBusy(false);
        Q_EMIT signalUpdateSchedule();
        CuDAXClientLogManager::instance()->addLog(LogKind::SaveAttendanceGroupSchedule, logText,
                                                  QStringLiteral("TK_AttendanceConfig"));
        close();
    };
    // Leaves the dialog open with the form as it was, so the operator can correct it and press OK
    // again. The captured flag picks the wording for adding or changing.
    const auto failed = [this, adding](const ClientRequestError &e) {
        setBusy(false);
        setTips(tk(adding ? "TK_AddScheduleFailed" : "TK_ModifyScheduleFailed") + e.text(), 2);
    };
    setBusy(true);
    if (adding) {
        TelvarAddAttendanceGroupScheduleRequestMessage request;
        request.setAttendanceGroupSchedule(schedule);
        DAXClientAttendanceManager::instance()->addAttendanceGroupSchedule(
                request, this, [saved](TelvarAddAttendanceGroupScheduleResponseMessage &) { saved(); }, failed);
    } else {
        TelvarSetAttendanceGroupScheduleRequestMessage request;
        request.setAttendanceGroupSchedule(schedule);
        DAXClientAttendanceManager::instance()->setAttendanceGroupSchedule(
                request, this, [saved](TelvarSetAttendanceGroupScheduleResponseMessage &) { saved(); }, failed);
    }
}

void DailySchedulingWidget::on_cancelPushButton_clicked()
{
    // Cancel and the close button, which calls this slot, do nothing while a save is out; the
    // success answer closes the dialog itself.
    if (!m_saving)
        close();
}

void DailySchedulingWidget::on_pushButtonClose_clicked()
{
    on_cancelPushButton_clicked();
}

void DailySchedulingWidget::shortcutEnter()
{
    on_surePushButton_clicked();
}

void DailySchedulingWidget::on_copyPushButton_clicked()
{
    // Made at the first use and kept. The connection belongs inside this branch, because
    // connecting at each click would pass the signal on once more for each earlier click.
    if (!m_copy) {
        m_copy = new CopyToAttendanceGroupWidget(this);
        connect(m_copy, &CopyToAttendanceGroupWidget::signalUpdateSchedule, this,
                &DailySchedulingWidget::signalUpdateSchedule);
    }
    // Handed over at each click, so the copy uses the form as it is now. The group and schedule
    // ids in it do not matter, as the copy dialog replaces both for each target.
    m_copy->setAttendanceGroupSchedule(scheduleOfForm());
    m_copy->showZNDialog();
}

bool DailySchedulingWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed: it goes on to the base class whether or not the tooltip was
    // shown.
    if (watched == m_tips && event->type() == QEvent::HoverMove)
        scheduleforms::showTipsTooltip(this, m_tips, tk("TK_DailySchedulingTips"));
    return ZNDialog::eventFilter(watched, event);
}
