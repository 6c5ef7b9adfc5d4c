#include "attendance/classessetttabwidget.h"

#include "attendance/addscheduletimewidget.h"
#include "attendance/attendancecolors.h"
#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/scheduletimetable.h"
#include "attendance/shiftform.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"

#include "ui_classessetttabwidget.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kShiftRole = Qt::UserRole + 1;
static_assert(shiftform::kMaxCycleDays == ScheduleTimeTable::kMaxRows, "a day cycle is a row a day");

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

ST_MSGAttendanceShift shiftOfItem(const QListWidgetItem *item)
{
    return item ? item->data(kShiftRole).value<ST_MSGAttendanceShift>() : ST_MSGAttendanceShift();
}

int shiftIdOf(const QListWidgetItem *item)
{
    return shiftOfItem(item).get_attendance_class().get_id();
}

QString defaultName()
{
    return tk(shiftform::kDefaultShiftKey);
}

QString shownName(const ST_MSGAttendanceShift &shift)
{
    return QString::fromStdString(shiftform::shown(shift, defaultName()).get_name());
}

} // namespace

ClassesSettTabWidget::ClassesSettTabWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::ClassesSettTabWidget)
{
    ui->setupUi(this);
    initForm();
}

ClassesSettTabWidget::~ClassesSettTabWidget() = default;

void ClassesSettTabWidget::initForm()
{
    m_message = new ZNMessageDialog(this);
    m_message->hide();
    m_legend = std::make_unique<AttendanceColorLegend>(this, ui->horizontalLayoutColorList,
                                                       ui->colorListDropPushButton);
    ui->timesComboBox->addItem(QStringLiteral("1"), 1);
    ui->circleComboBox->addItem(QString(), 1);
    ui->circleComboBox->addItem(QString(), 2);
    m_binding = new FieldBinding(this, {FieldRow("shiftsLineEdit", "name", FieldKind::LineEdit),
                                        FieldRow("circleComboBox", "unit", FieldKind::ComboData),
                                        FieldRow("timesComboBox", "length", FieldKind::ComboData)});
    ui->scheduleTimeWidget->setCycle(1, 7);
    retranslateUi();
    for (QWidget *line : {ui->line, ui->line_2, ui->line_4, ui->line_5, ui->line_6})
        AppStyleHelper::updateWidgetStyle(line, 14);
    AppStyleHelper::updateWidgetStyle(ui->addTimePushButton, 1);
    AppStyleHelper::updateWidgetStyle(ui->clearTimePushButton, 1);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &ClassesSettTabWidget::slot_clickShiftItem);
    connect(ui->circleComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ClassesSettTabWidget::slot_activeCircle);
    connect(ui->timesComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &ClassesSettTabWidget::slot_activeCircleTime);
    connect(DAXClientAttendanceManager::instance(), &DAXClientAttendanceManager::updateTimeRule, this,
            &ClassesSettTabWidget::slot_updateUIParam);
}

void ClassesSettTabWidget::retranslateUi()
{
    setWindowTitle(tk("TK_ShiftsSet"));
    ui->addPushButton->setText(tk("TK_Add"));
    ui->deletePushButton->setText(tk("TK_Delete"));
    ui->shiftsLabel->setText(tk("TK_ShiftsName") + QLatin1Char(':'));
    ui->circleLabel->setText(tk("TK_CircleCycle") + QLatin1Char(':'));
    ui->addTimePushButton->setText(tk("TK_AddTime"));
    ui->deleteTimePushButton->setText(tk("TK_DeleteTime"));
    ui->clearTimePushButton->setText(tk("TK_Clear"));
    // "1 week", "3 days": the unit reads after the length.
    ui->circleComboBox->setItemText(0, tk("TK_CycleWeek"));
    ui->circleComboBox->setItemText(1, tk("TK_Day"));
    ui->scheduleTimeWidget->retranslateUi();
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem *item = ui->listWidget->item(i);
        const ST_MSGAttendanceShift shift = shiftOfItem(item);
        if (shift.get_attendance_class().get_id() != telvar::kUnsetInt)
            item->setText(shownName(shift));
    }
}

void ClassesSettTabWidget::doAfterWidgetShow()
{
    slot_updateUIParam();
}

ShiftForm ClassesSettTabWidget::formShown() const
{
    ShiftForm form;
    m_binding->store(form);
    return form;
}

void ClassesSettTabWidget::showForm(const ShiftForm &form)
{
    // The lengths first: the length is one of the unit's.
    fillLengths(form.get_unit());
    m_binding->load(form);
    ui->scheduleTimeWidget->setCycle(form.get_unit(), shiftform::cycleDays(form));
}

void ClassesSettTabWidget::fillLengths(int unit)
{
    const QSignalBlocker block(ui->timesComboBox);
    ui->timesComboBox->clear();
    for (const int n : shiftform::lengthsOf(unit))
        ui->timesComboBox->addItem(QString::number(n), n);
}

int ClassesSettTabWidget::rowOfShift(int id) const
{
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        if (shiftIdOf(ui->listWidget->item(i)) == id)
            return i;
    }
    return -1;
}

void ClassesSettTabWidget::slot_updateUIParam()
{
    m_legend->clear();
    ++m_pending;
    DAXClientAttendanceManager::instance()->initAttendanceTimeRule(this, [this] {
        --m_pending;
        m_legend->setRules(DAXClientAttendanceManager::instance()->getAttendanceTimeRuleList());
        loadShifts();
    });
}

void ClassesSettTabWidget::loadShifts()
{
    ++m_pending;
    DAXClientAttendanceManager::instance()->getAttendanceShift(
            TelvarGetAttendanceShiftRequestMessage(), this,
            [this](TelvarGetAttendanceShiftResponseMessage &answer) {
                --m_pending;
                ui->listWidget->clear();
                std::map<int, ST_MSGAttendanceShift> byId;
                for (const ST_MSGAttendanceShift &s : answer.get_shifts())
                    byId[s.get_attendance_class().get_id()] = s;
                for (const auto &entry : byId) {
                    auto *item = new QListWidgetItem(shownName(entry.second));
                    item->setData(kShiftRole, QVariant::fromValue(entry.second));
                    item->setSizeHint(QSize(item->sizeHint().width(), 30));
                    ui->listWidget->addItem(item);
                }
                ui->listWidget->setCurrentRow(0);
                slot_clickShiftItem(ui->listWidget->currentItem());
            },
            [this](const ClientRequestError &) {
                --m_pending;
                ui->listWidget->clear();
            });
}

void ClassesSettTabWidget::slot_clickShiftItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const ST_MSGAttendanceShift shift = shiftOfItem(item);
    showForm(shiftform::shown(shift, defaultName()));
    ui->scheduleTimeWidget->setScheduleTimeRules(
            shiftform::dayRulesOf(shift, DAXClientAttendanceManager::instance()->getAttendanceTimeRuleList()));
}

void ClassesSettTabWidget::slot_activeCircle(int)
{
    const ShiftForm form = formShown();
    showForm(shiftform::withUnit(form, form.get_unit()));
}

void ClassesSettTabWidget::slot_activeCircleTime(int)
{
    const ShiftForm form = formShown();
    ui->scheduleTimeWidget->setCycle(form.get_unit(), shiftform::cycleDays(form));
}

void ClassesSettTabWidget::on_addPushButton_clicked()
{
    ui->addPushButton->setEnabled(false);
    const QString name = tk("TK_NewShifts") + QString::number(ui->listWidget->count());
    const ST_MSGAttendanceShift shift = shiftform::added(name);
    auto *item = new QListWidgetItem(name + QLatin1Char('*'));
    item->setData(kShiftRole, QVariant::fromValue(shift));
    item->setSizeHint(QSize(item->sizeHint().width(), 30));
    ui->listWidget->addItem(item);
    ui->listWidget->setCurrentItem(item);
    slot_clickShiftItem(item);
    ui->addPushButton->setEnabled(true);
}

void ClassesSettTabWidget::on_deletePushButton_clicked()
{
    QListWidgetItem *asked = ui->listWidget->currentItem();
    const int id = shiftIdOf(asked);
    // The answer finds the shift again: the list may have been reloaded
    // while the question was open.
    m_message->ask(this, windowTitle(), tk("TK_ShiftDeleteConfim"), [this, asked, id] {
        if (!asked)
            return;
        if (id != telvar::kUnsetInt) {
            confirmedDelete(id);
            return;
        }
        for (int i = 0; i < ui->listWidget->count(); ++i) {
            if (ui->listWidget->item(i) == asked) {
                delete ui->listWidget->takeItem(i);
                slot_clickShiftItem(ui->listWidget->currentItem());
                return;
            }
        }
    });
}

void ClassesSettTabWidget::confirmedDelete(int shiftId)
{
    TelvarDelAttendanceShiftRequestMessage request;
    request.addID(shiftId);
    ++m_pending;
    ui->deletePushButton->setEnabled(false);
    DAXClientAttendanceManager::instance()->delAttendanceShift(
            request, this,
            [this, shiftId](TelvarDelAttendanceShiftResponseMessage &) {
                --m_pending;
                ui->deletePushButton->setEnabled(true);
                const int row = rowOfShift(shiftId);
                QString name;
                if (row >= 0) {
                    name = QString::fromStdString(
                            shiftOfItem(ui->listWidget->item(row)).get_attendance_class().get_attendance_class_name());
                    delete ui->listWidget->takeItem(row);
                    slot_clickShiftItem(ui->listWidget->currentItem());
                }
                Q_EMIT updateShift();
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendanceShift, name,
                                                          QStringLiteral("TK_AttendanceConfig"));
            },
            [this](const ClientRequestError &e) {
                --m_pending;
                ui->deletePushButton->setEnabled(true);
                attendanceform::footTip(this,
                                        e.code() == TelvarError::AttendanceRuleInUse
                                                ? tk("TK_ShiftsIsUse")
                                                : tk("TK_DeleteShiftsFailed") + e.text(),
                                        2);
            });
}

void ClassesSettTabWidget::on_addTimePushButton_clicked()
{
    if (!m_picker) {
        m_picker = new AddScheduleTimeWidget(this);
        connect(m_picker, &AddScheduleTimeWidget::sendAddScheduleTime, this,
                &ClassesSettTabWidget::slot_addScheduleTime);
    }
    m_picker->setDayCount(shiftform::cycleDays(formShown()));
    popUpBelow(m_picker, ui->addTimePushButton);
}

void ClassesSettTabWidget::slot_addScheduleTime(const ScheduleTimeRuleVec &rules)
{
    ScheduleTimeRuleVec trial = ui->scheduleTimeWidget->getScheduleTimeRules();
    if (shiftrules::mergeRules(trial, rules, false, nullptr)) {
        ui->scheduleTimeWidget->setScheduleTimeRules(trial);
        return;
    }
    // A rule meets one its day holds: replaced only once the operator agrees.
    m_message->ask(this, tk("TK_AddScheduleTimeConflict"), tk("TK_AddScheduleTimeRuleConflict"), [this, rules] {
        ScheduleTimeRuleVec merged = ui->scheduleTimeWidget->getScheduleTimeRules();
        shiftrules::mergeRules(merged, rules, true, nullptr);
        ui->scheduleTimeWidget->setScheduleTimeRules(merged);
    });
}

void ClassesSettTabWidget::on_deleteTimePushButton_clicked()
{
    QListWidgetItem *item = ui->listWidget->currentItem();
    if (!item)
        return;
    const DayScheduleTimeRule selected = ui->scheduleTimeWidget->getSelectedItem();
    ST_MSGAttendanceShift shift = shiftOfItem(item);
    std::vector<ShiftDayRules> days = shift.get_day_time_rules();
    for (ShiftDayRules &day : days) {
        std::vector<int> ids = day.get_time_rule_ids();
        const auto found = std::find(ids.begin(), ids.end(), selected.id);
        if (day.get_day() != selected.day || found == ids.end())
            continue;
        ids.erase(found);
        day.set_time_rule_ids(ids);
        break;
    }
    shift.set_day_time_rules(days);
    item->setData(kShiftRole, QVariant::fromValue(shift));
    ui->scheduleTimeWidget->removeItem(selected);
}

void ClassesSettTabWidget::on_clearTimePushButton_clicked()
{
    QListWidgetItem *item = ui->listWidget->currentItem();
    if (!item)
        return;
    ST_MSGAttendanceShift shift = shiftOfItem(item);
    shift.set_day_time_rules({});
    item->setData(kShiftRole, QVariant::fromValue(shift));
    ui->scheduleTimeWidget->clearItems();
}

void ClassesSettTabWidget::on_colorListDropPushButton_clicked()
{
    m_legend->popUp();
}

bool ClassesSettTabWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    return edit != ui->shiftsLineEdit || attendanceNameValid(edit->text(), errorText);
}

bool ClassesSettTabWidget::saveShift(std::function<void(bool saved)> done)
{
    QListWidgetItem *item = ui->listWidget->currentItem();
    if (!item) {
        attendanceform::footTip(this, tk("TK_TK_PleaseAddAttendanceRuleShift"), 2);
        return false;
    }
    if (!verifyLineEditText(ui->shiftsLineEdit)) {
        attendanceform::tipToFoot(this);
        return false;
    }
    const ShiftForm form = formShown();
    const QString typed = QString::fromStdString(form.get_name());
    const ST_MSGAttendanceShift shift = shiftform::shiftOf(form, shiftOfItem(item),
                                                           ui->scheduleTimeWidget->getScheduleTimeRules(), defaultName());
    const bool adding = shift.get_attendance_class().get_id() == telvar::kUnsetInt;

    // The answer finds the item again: the list may have been reloaded.
    auto settle = [this, item, adding, shift, typed, done](bool saved, int newId, const ClientRequestError *e) {
        --m_pending;
        if (!saved) {
            attendanceform::footTip(this,
                                    e && e->code() == TelvarError::AttendanceTimeConflict
                                            ? tk("TK_TimeConflictIsNotCompatible")
                                            : tk("TK_SaveShiftFailed") + (e ? e->text() : QString()),
                                    2);
            if (done)
                done(false);
            return;
        }
        ST_MSGAttendanceShift stored = shift;
        TelvarAttendanceClass head = stored.get_attendance_class();
        if (adding)
            head.set_id(newId);
        stored.set_attendance_class(head);
        const int row = adding ? [&] {
            for (int i = 0; i < ui->listWidget->count(); ++i)
                if (ui->listWidget->item(i) == item)
                    return i;
            return -1;
        }()
                               : rowOfShift(head.get_id());
        if (row >= 0) {
            QListWidgetItem *found = ui->listWidget->item(row);
            found->setText(shownName(stored));
            found->setData(kShiftRole, QVariant::fromValue(stored));
        }
        CuDAXClientLogManager::instance()->addLog(adding ? LogKind::AddAttendanceShift : LogKind::ModifyAttendanceShift,
                                                  typed, QStringLiteral("TK_AttendanceConfig"));
        ui->shiftsLineEdit->setPlaceholderText(QString());
        attendanceform::footTip(this, tk("TK_ApplySuccessAndParamTakeEffect"), 1);
        if (done)
            done(true);
    };
    ++m_pending;
    if (adding) {
        TelvarAddAttendanceShiftRequestMessage request;
        request.setAttendanceShift(shift);
        DAXClientAttendanceManager::instance()->addAttendanceShift(
                request, this,
                [settle](TelvarAddAttendanceShiftResponseMessage &answer) { settle(true, answer.get_id(), nullptr); },
                [settle](const ClientRequestError &e) { settle(false, 0, &e); });
    } else {
        TelvarSetAttendanceShiftRequestMessage request;
        request.addAttendanceShift(shift);
        DAXClientAttendanceManager::instance()->setAttendanceShift(
                request, this, [settle](TelvarSetAttendanceShiftResponseMessage &) { settle(true, 0, nullptr); },
                [settle](const ClientRequestError &e) { settle(false, 0, &e); });
    }
    return true;
}
