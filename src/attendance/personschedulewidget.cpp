#include "attendance/personschedulewidget.h"

#include "attendance/attendancecolors.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/calendartablewidget.h"
#include "attendance/copytempscheduletoattendancegroupwidget.h"
#include "attendance/scheduleforms.h"
#include "attendance/schedulinginfoitem.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendanceerrors.h"
#include "util/wallclock.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace {

constexpr int kRecordRole = Qt::UserRole + 1;

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

DAXClientAttendanceManager *manager()
{
    return DAXClientAttendanceManager::instance();
}

QString periodText(const std::string &start, const std::string &end)
{
    if (start.empty() || end.empty())
        return tk("TK_No");
    return scheduleforms::shownDay(start) + QLatin1Char('~') + scheduleforms::shownDay(end);
}

QDateTime timeOfDay(int minutes)
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0).addSecs((minutes % 1440) * 60));
}

TelvarAttendanceArchiveTempSchedule tempOf(const QListWidgetItem *item)
{
    return item ? item->data(kRecordRole).value<TelvarAttendanceArchiveTempSchedule>()
                : TelvarAttendanceArchiveTempSchedule();
}

QString groupName(int groupId)
{
    for (const TelvarAttendanceGroup &g : manager()->getAttendanceGroupList()) {
        if (g.get_id() == groupId)
            return attendanceShownName(g.get_attendance_group_name());
    }
    return QString();
}

QString ruleName(int ruleId)
{
    TelvarAttendanceTime rule;
    return manager()->getAttendanceTimeRuleByRuleID(ruleId, rule) ? attendanceShownName(rule.get_time_name())
                                                                  : QString();
}

} // namespace

PersonScheduleWidget::PersonScheduleWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("PersonScheduleWidget"));
    resize(1119, 790);
    initForm();
}

PersonScheduleWidget::~PersonScheduleWidget() = default;

void PersonScheduleWidget::initForm()
{
    m_form.build(this);
    m_message = new ZNMessageDialog(this);
    m_message->hide();
    m_busy = new ZNLoaddingWidget(this, false);
    m_legend = std::make_unique<AttendanceColorLegend>(this, m_form.swatches, m_form.colorDrop);

    connect(m_form.addTemp, &QPushButton::clicked, this, &PersonScheduleWidget::on_addTempSchedulePushButton_clicked);
    connect(m_form.copy, &QPushButton::clicked, this, &PersonScheduleWidget::on_copyPushButton_clicked);
    connect(m_form.apply, &QPushButton::clicked, this, &PersonScheduleWidget::on_applyPushButton_clicked);
    connect(m_form.close, &QPushButton::clicked, this, &PersonScheduleWidget::on_pushButtonClose_clicked);
    connect(m_form.temp, &QListWidget::currentItemChanged, this,
            &PersonScheduleWidget::slot_currentTempScheduleItemChanged);
    connect(m_form.normal, &QListWidget::itemClicked, this, &PersonScheduleWidget::slot_clickedNormalScheduleItem);
    connect(m_form.temp, &QListWidget::itemClicked, this, &PersonScheduleWidget::slot_clickedTempScheduleItem);
    for (QComboBox *box : {m_form.year, m_form.month})
        connect(box, QOverload<int>::of(&QComboBox::activated), this, &PersonScheduleWidget::slot_changeCalendarDate);
    connect(m_form.filter, QOverload<int>::of(&QComboBox::activated), this,
            &PersonScheduleWidget::on_scheduleComboBox_activated);
    connect(m_form.colorDrop, &QPushButton::clicked, this, &PersonScheduleWidget::on_colorListDropPushButton_clicked);
    connect(manager(), &DAXClientAttendanceManager::updateTimeRule, this, &PersonScheduleWidget::slot_updateUIParam);
    retranslateUi();
}

void PersonScheduleWidget::retranslateUi()
{
    m_form.retranslate();
    setWindowTitle(tk("TK_PersonSchedule"));
    m_form.shiftText->setText(AppLanguageTr::translate(m_shiftLabelKey));
}

void PersonScheduleWidget::doAfterWidgetShow()
{
    slot_updateUIParam();
}

void PersonScheduleWidget::doAfterWidgetHide()
{
    m_form.calendar->clearSchedules();
    m_legend->clear();
}

void PersonScheduleWidget::shortcutClose()
{
    close();
}

void PersonScheduleWidget::on_pushButtonClose_clicked()
{
    close();
}

SchedulingInfoItem *PersonScheduleWidget::rowOf(QListWidgetItem *item) const
{
    QListWidget *list = item ? item->listWidget() : nullptr;
    return list ? qobject_cast<SchedulingInfoItem *>(list->itemWidget(item)) : nullptr;
}

bool PersonScheduleWidget::holdsItem(const QListWidget *list, const QListWidgetItem *item) const
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i) == item)
            return true;
    }
    return false;
}

void PersonScheduleWidget::setPersonInfo(const AttendanceArchiveDetail &person)
{
    const int generation = ++m_generation;
    m_groupId = person.get_attendance_group_id();
    m_archiveId = person.get_archive_id();
    m_shiftId = person.get_attendance_class_id();
    const QString group = groupName(m_groupId);
    if (!group.isEmpty())
        m_form.libName->setText(group);
    m_form.personName->setText(QString::fromStdString(person.get_name()));
    m_form.calendar->clearSchedules();
    m_form.normal->clear();
    m_form.temp->clear();
    setEditorsEnabled(false);
    // The caches the pieces are built from come first: holidays, rules,
    // shifts; then the person's schedules.
    m_loading = 2;
    manager()->initAttendanceHolidays(this, [this, generation] {
        if (generation != m_generation)
            return;
        manager()->initAttendanceTimeRule(this, [this, generation] {
            if (generation != m_generation)
                return;
            manager()->initAttendanceShift(this, [this, generation] {
                if (generation != m_generation)
                    return;
                loadGroupSchedule(generation);
                loadTempSchedules(generation);
            });
        });
    });
}

template<typename Handle>
auto PersonScheduleWidget::ofLoad(int generation, Handle handle)
{
    return [this, generation, handle](auto &&...answer) {
        if (generation != m_generation)
            return;
        --m_loading;
        handle(answer...);
    };
}

void PersonScheduleWidget::loadGroupSchedule(int generation)
{
    TelvarGetAttendanceGroupScheduleRequestMessage request;
    request.set_attendance_group_id(m_groupId);
    manager()->getAttendanceGroupSchedule(
            request, this,
            ofLoad(generation, [this](TelvarGetAttendanceGroupScheduleResponseMessage &answer) {
                m_form.normal->clear();
                const TelvarAttendanceGroupSchedule schedule = answer.get_group_schedules().empty()
                                                                       ? TelvarAttendanceGroupSchedule()
                                                                       : answer.get_group_schedules().front();
                // The person works the shift of the group's schedule, also
                // one that begins later than today (the tab's row names the
                // shift in force today, none before the schedule begins).
                if (schedule.get_id() != telvar::kUnsetInt)
                    m_shiftId = schedule.get_attendance_class_id();
                ST_MSGAttendanceShift shift;
                const bool known = manager()->getAttendanceShiftByID(m_shiftId, shift);
                QString name = known ? attendanceShownName(shift.get_attendance_class().get_attendance_class_name())
                                     : QString();
                const QString group = groupName(m_groupId);
                if (!group.isEmpty())
                    name += QLatin1Char('(') + group + QLatin1Char(')');
                auto *row = new SchedulingInfoItem(this);
                row->setNameText(name);
                row->setTimeText(periodText(schedule.get_start_time(), schedule.get_end_time()));
                row->setDeleteButtonVisible(false);
                row->setLineVisible(false);
                auto *item = new QListWidgetItem(m_form.normal);
                item->setData(kRecordRole, QVariant::fromValue(schedule));
                item->setSizeHint(QSize(m_form.normal->viewport()->width(), 50));
                m_form.normal->setItemWidget(item, row);
                m_form.normal->setCurrentRow(0);
                slot_clickedNormalScheduleItem(item);
                addGroupScheduleToCalendar(schedule);
            }),
            ofLoad(generation, [this](const ClientRequestError &e) {
                // No schedule of another person may show or take part in the
                // conflict test.
                m_form.normal->clear();
                setTips(tk("TK_GetAttendanceGroupScheduleFailed") + e.text(), 2);
            }));
}

namespace {

// The calendar's piece of one time rule over a schedule's dates (type 2 a
// group's shift, 3 a temporary schedule).
template<typename Schedule>
CalendarScheduleInfo rulePiece(int type, int scheduleId, const Schedule &schedule, const TelvarAttendanceTime &rule)
{
    CalendarScheduleInfo piece;
    piece.schedule_type = type;
    piece.schedule_id = scheduleId;
    piece.time_rule_id = rule.get_id();
    piece.start_date = attendanceDateOf(schedule.get_start_time());
    piece.end_date = attendanceDateOf(schedule.get_end_time());
    piece.clock_in_time = timeOfDay(rule.get_clock_in_time());
    piece.clock_out_time = timeOfDay(rule.get_clock_out_time());
    piece.show_color = rule.get_show_color();
    piece.holiday_valid = schedule.get_enable_holiday_valid() == 2 ? 1 : 0;
    return piece;
}

} // namespace

void PersonScheduleWidget::addGroupScheduleToCalendar(const TelvarAttendanceGroupSchedule &schedule)
{
    ST_MSGAttendanceShift shift;
    if (schedule.get_id() == telvar::kUnsetInt || !manager()->getAttendanceShiftByID(m_shiftId, shift))
        return;
    const TelvarAttendanceClass &head = shift.get_attendance_class();
    for (const ShiftDayRules &day : shift.get_day_time_rules()) {
        for (const int id : day.get_time_rule_ids()) {
            TelvarAttendanceTime rule;
            if (!manager()->getAttendanceTimeRuleByRuleID(id, rule))
                continue;
            CalendarScheduleInfo piece = rulePiece(2, m_shiftId, schedule, rule);
            piece.time_rule_id = id;
            piece.cycle_time_unit = head.get_cycle_time_unit();
            piece.cycle_time_value = head.get_cycle_time_value();
            piece.cycle_day = day.get_day();
            m_form.calendar->addSchedule(piece);
        }
    }
}

namespace {

CalendarScheduleInfo tempPiece(const TelvarAttendanceArchiveTempSchedule &schedule, const TelvarAttendanceTime &rule)
{
    return rulePiece(3, schedule.get_id(), schedule, rule);
}

} // namespace

void PersonScheduleWidget::addTempScheduleToCalendar(const TelvarAttendanceArchiveTempSchedule &schedule)
{
    TelvarAttendanceTime rule;
    if (manager()->getAttendanceTimeRuleByRuleID(schedule.get_attendance_time_id(), rule))
        m_form.calendar->addSchedule(tempPiece(schedule, rule));
}

void PersonScheduleWidget::removeTempScheduleFromCalendar(const TelvarAttendanceArchiveTempSchedule &schedule)
{
    TelvarAttendanceTime rule;
    if (manager()->getAttendanceTimeRuleByRuleID(schedule.get_attendance_time_id(), rule))
        m_form.calendar->removeSchedule(tempPiece(schedule, rule));
}

QListWidgetItem *PersonScheduleWidget::addTempRow(const TelvarAttendanceArchiveTempSchedule &schedule,
                                                  const QString &name)
{
    auto *row = new SchedulingInfoItem(this);
    row->setNameText(name);
    row->setTimeText(periodText(schedule.get_start_time(), schedule.get_end_time()));
    row->setDeleteButtonVisible(false);
    auto *item = new QListWidgetItem(m_form.temp);
    item->setData(kRecordRole, QVariant::fromValue(schedule));
    item->setSizeHint(QSize(m_form.temp->width(), 50));
    row->setListWidgetItem(item);
    connect(row, &SchedulingInfoItem::sendDelete, this, &PersonScheduleWidget::slot_deleteItem);
    m_form.temp->setItemWidget(item, row);
    return item;
}

void PersonScheduleWidget::loadTempSchedules(int generation)
{
    TelvarGetArchiveTempScheduleRequestMessage request;
    request.set_archive_id(m_archiveId);
    manager()->getArchiveTempSchedule(
            request, this,
            ofLoad(generation, [this](TelvarGetArchiveTempScheduleResponseMessage &answer) {
                m_form.temp->clear();
                for (const TelvarAttendanceArchiveTempSchedule &s : answer.get_temp_schedules()) {
                    addTempRow(s, ruleName(s.get_attendance_time_id()));
                    addTempScheduleToCalendar(s);
                }
            }),
            ofLoad(generation, [this](const ClientRequestError &e) {
                setTips(tk("TK_GetTempScheduleFailed") + e.text(), 2);
            }));
}

void PersonScheduleWidget::setEditorsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_form.shift, m_form.start, m_form.end, m_form.freeIn, m_form.freeOut, m_form.holiday})
        w->setEnabled(enabled);
    m_form.copy->setVisible(enabled);
    m_form.apply->setVisible(enabled);
}

void PersonScheduleWidget::on_addTempSchedulePushButton_clicked()
{
    TelvarAttendanceArchiveTempSchedule schedule;
    schedule.set_archive_id(m_archiveId);
    const QDateTime now = WallClock::currentDateTime();
    schedule.set_start_time(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    schedule.set_end_time(now.addDays(1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    QListWidgetItem *item = addTempRow(schedule, tk("TK_NewTempShift") + QString::number(m_form.temp->count()));
    rowOf(item)->slot_editItemStatus(true);
    m_form.temp->setCurrentItem(item);
    slot_clickedTempScheduleItem(item);
}

void PersonScheduleWidget::slot_currentTempScheduleItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (SchedulingInfoItem *row = rowOf(previous)) {
        row->setLineVisible(true);
        row->setDeleteButtonVisible(false);
    }
    if (SchedulingInfoItem *row = rowOf(current)) {
        row->setDeleteButtonVisible(true);
        row->setLineVisible(false);
    }
}

void PersonScheduleWidget::slot_clickedNormalScheduleItem(QListWidgetItem *item)
{
    if (!item)
        return;
    setEditorsEnabled(false);
    if (QListWidgetItem *temp = m_form.temp->currentItem()) {
        if (SchedulingInfoItem *row = rowOf(temp)) {
            row->setLineVisible(true);
            row->setDeleteButtonVisible(false);
        }
        m_form.temp->setCurrentItem(nullptr);
    }
    const TelvarAttendanceGroupSchedule schedule = item->data(kRecordRole).value<TelvarAttendanceGroupSchedule>();
    ST_MSGAttendanceShift shift;
    m_form.shift->clear();
    m_form.shift->addItem(manager()->getAttendanceShiftByID(m_shiftId, shift)
                             ? attendanceShownName(shift.get_attendance_class().get_attendance_class_name())
                             : QString());
    m_form.start->setDate(attendanceDateOf(schedule.get_start_time()));
    m_form.end->setDate(attendanceDateOf(schedule.get_end_time()));
    m_form.freeIn->setChecked(schedule.get_enable_no_clock_in() == 2);
    m_form.freeOut->setChecked(schedule.get_enable_no_clock_out() == 2);
    m_form.holiday->setChecked(schedule.get_enable_holiday_valid() == 2);
    m_shiftLabelKey = QStringLiteral("TK_Shifts");
    m_form.shiftText->setText(tk("TK_Shifts"));
}

void PersonScheduleWidget::slot_clickedTempScheduleItem(QListWidgetItem *item)
{
    if (!item)
        return;
    setEditorsEnabled(true);
    const TelvarAttendanceArchiveTempSchedule schedule = tempOf(item);
    m_form.shift->clear();
    m_form.shift->addItem(tk("TK_PleaseInputPeriod"), telvar::kUnsetInt);
    for (const TelvarAttendanceTime &rule : manager()->getAttendanceTimeRuleList())
        m_form.shift->addItem(attendanceShownName(rule.get_time_name()), rule.get_id());
    m_form.shift->setCurrentIndex(std::max(0, m_form.shift->findData(schedule.get_attendance_time_id())));
    m_form.start->setDate(attendanceDateOf(schedule.get_start_time()));
    m_form.end->setDate(attendanceDateOf(schedule.get_end_time()));
    m_form.freeIn->setChecked(schedule.get_enable_no_clock_in() == 2);
    m_form.freeOut->setChecked(schedule.get_enable_no_clock_out() == 2);
    m_form.holiday->setChecked(schedule.get_enable_holiday_valid() == 2);
    m_shiftLabelKey = QStringLiteral("TK_TimeSegment");
    m_form.shiftText->setText(tk("TK_TimeSegment"));
}

bool PersonScheduleWidget::getTempScheduleFromForm(TelvarAttendanceArchiveTempSchedule &out)
{
    QListWidgetItem *item = m_form.temp->currentItem();
    if (!item)
        return false;
    if (m_form.end->date() < m_form.start->date()) {
        setTips(tk("TK_StartDateGreaterThanEndDate"), 2);
        return false;
    }
    if (m_form.shift->currentData().toInt() == telvar::kUnsetInt) {
        setTips(tk("TK_PleaseInputPeriod"), 2);
        return false;
    }
    out = tempOf(item);
    out.set_attendance_time_id(m_form.shift->currentData().toInt());
    out.set_enable_no_clock_in(m_form.freeIn->isChecked() ? 2 : 1);
    out.set_enable_no_clock_out(m_form.freeOut->isChecked() ? 2 : 1);
    out.set_enable_holiday_valid(m_form.holiday->isChecked() ? 2 : 1);
    out.set_start_time(scheduleforms::storedDay(m_form.start->date()));
    out.set_end_time(scheduleforms::storedDay(m_form.end->date()));
    return checkScheduleConflict(out);
}

bool PersonScheduleWidget::checkScheduleConflict(const TelvarAttendanceArchiveTempSchedule &candidate)
{
    AttendancePersonSchedules schedules;
    TelvarAttendanceGroupSchedule group;
    ST_MSGAttendanceShift shift;
    if (QListWidgetItem *normal = m_form.normal->count() ? m_form.normal->item(0) : nullptr) {
        group = normal->data(kRecordRole).value<TelvarAttendanceGroupSchedule>();
        if (manager()->getAttendanceShiftByID(m_shiftId, shift)) {
            schedules.group = &group;
            schedules.shift = &shift;
        }
    }
    for (int i = 0; i < m_form.temp->count(); ++i) {
        if (m_form.temp->item(i) != m_form.temp->currentItem())
            schedules.others.push_back(tempOf(m_form.temp->item(i)));
    }
    schedules.rule = [](int id, TelvarAttendanceTime &rule) { return manager()->getAttendanceTimeRuleByRuleID(id, rule); };
    switch (attendanceTempScheduleConflict(candidate, schedules)) {
    case AttendanceConflict::None:
        return true;
    case AttendanceConflict::UnknownRule:
        return false;
    case AttendanceConflict::Shift:
        setTips(tk("TK_TempScheduleAndShiftScheduleConflict"), 2);
        return false;
    case AttendanceConflict::Temporary:
        setTips(tk("TK_TempScheduleAndTempScheduleConflict"), 2);
        return false;
    }
    return false;
}

void PersonScheduleWidget::on_applyPushButton_clicked()
{
    if (m_applying)
        return;
    TelvarAttendanceArchiveTempSchedule schedule;
    if (!getTempScheduleFromForm(schedule))
        return;
    QListWidgetItem *item = m_form.temp->currentItem();
    const TelvarAttendanceArchiveTempSchedule old = tempOf(item);
    const bool adding = schedule.get_id() == telvar::kUnsetInt;
    const int generation = m_generation;
    const QString logText = m_form.personName->text() + QLatin1Char('_') + m_form.libName->text();
    const auto applied = [this, item, old, schedule, adding, generation, logText](int newId) {
        m_applying = false;
        m_busy->stop();
        CuDAXClientLogManager::instance()->addLog(
                adding ? LogKind::AddAttendanceTempSchedule : LogKind::ModifyAttendanceTempSchedule, logText,
                QStringLiteral("TK_AttendanceConfig"));
        setTips(tk("TK_ApplyTempScheduleSuccess"), 1);
        TelvarAttendanceArchiveTempSchedule stored = schedule;
        if (adding)
            stored.set_id(newId);
        if (generation == m_generation && holdsItem(m_form.temp, item)) {
            if (!adding)
                removeTempScheduleFromCalendar(old);
            addTempScheduleToCalendar(stored);
            if (SchedulingInfoItem *row = rowOf(item)) {
                row->setNameText(ruleName(stored.get_attendance_time_id()));
                row->setTimeText(periodText(stored.get_start_time(), stored.get_end_time()));
                row->slot_editItemStatus(false);
            }
            item->setData(kRecordRole, QVariant::fromValue(stored));
        }
        Q_EMIT updatePersonSchedule();
    };
    const auto failed = [this](const ClientRequestError &e) {
        m_applying = false;
        m_busy->stop();
        setTips(e.code() == TelvarError::AttendanceTimeConflict ? tk("TK_TimeConflictIsNotCompatible")
                                                                : tk("TK_ApplyTempScheduleFailed") + e.text(),
                2);
    };
    m_applying = true;
    m_busy->start(0);
    if (adding) {
        TelvarAddArchiveTempScheduleRequestMessage request;
        request.setAttendanceArchiveTempSchedule(schedule);
        manager()->addArchiveTempSchedule(
                request, this,
                [applied](TelvarAddArchiveTempScheduleResponseMessage &answer) { applied(answer.get_id()); }, failed);
    } else {
        TelvarSetArchiveTempScheduleRequestMessage request;
        request.setAttendanceArchiveTempSchedule(schedule);
        manager()->setArchiveTempSchedule(
                request, this, [applied](TelvarSetArchiveTempScheduleResponseMessage &) { applied(0); }, failed);
    }
}

void PersonScheduleWidget::slot_deleteItem(QListWidgetItem *item)
{
    if (!item)
        return;
    m_message->ask(this, windowTitle(), tk("TK_TempScheduleDeleteConflict"), [this, item] {
        // Looked up again: the list may have been refilled meanwhile.
        if (!holdsItem(m_form.temp, item))
            return;
        const TelvarAttendanceArchiveTempSchedule schedule = tempOf(item);
        if (schedule.get_id() == telvar::kUnsetInt) {
            // Never applied: nothing on the server or the calendar.
            delete item;
            return;
        }
        TelvarDelArchiveTempScheduleRequestMessage request;
        request.setArchiveTempScheduleList({{schedule.get_archive_id(), schedule.get_id()}});
        const QString logText = m_form.personName->text() + QLatin1Char('_') + m_form.libName->text();
        manager()->delArchiveTempSchedule(
                request, this,
                [this, item, schedule, logText](TelvarDelArchiveTempScheduleResponseMessage &) {
                    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendanceTempSchedule, logText,
                                                              QStringLiteral("TK_AttendanceConfig"));
                    removeTempScheduleFromCalendar(schedule);
                    if (holdsItem(m_form.temp, item))
                        delete item;
                    Q_EMIT updatePersonSchedule();
                },
                [this](const ClientRequestError &e) { setTips(tk("TK_DeleteTempScheduleFailed") + e.text(), 2); });
    });
}

void PersonScheduleWidget::on_copyPushButton_clicked()
{
    TelvarAttendanceArchiveTempSchedule schedule;
    if (!getTempScheduleFromForm(schedule))
        return;
    if (!m_copy) {
        m_copy = new CopyTempScheduleToAttendanceGroupWidget(this);
        connect(m_copy, &CopyTempScheduleToAttendanceGroupWidget::applied, this,
                &PersonScheduleWidget::updatePersonSchedule);
    }
    m_copy->setAttendanceGroupId(m_groupId);
    m_copy->setAttendanceArchiveTempSchedule(schedule);
    m_copy->showZNDialog();
}

void PersonScheduleWidget::slot_changeCalendarDate(int)
{
    m_form.calendar->setDate(QDate(m_form.year->currentData().toInt(), m_form.month->currentData().toInt(), 10));
}

void PersonScheduleWidget::on_scheduleComboBox_activated(int index)
{
    m_form.calendar->setScheduleFilter(m_form.filter->itemData(index).toInt());
}

void PersonScheduleWidget::on_colorListDropPushButton_clicked()
{
    m_legend->popUp();
}

void PersonScheduleWidget::slot_updateUIParam()
{
    m_legend->clear();
    manager()->initAttendanceTimeRule(this, [this] { m_legend->setRules(manager()->getAttendanceTimeRuleList()); });
}
