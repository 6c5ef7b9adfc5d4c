/*
 * Edits the attendance time rules: a list of rules, a form for the chosen one and a timeline that
 * shows the same rule as a picture. List items carry the whole rule record; choosing one loads it
 * into the form, into m_working and into the timeline. From then on a form edit goes through
 * formChanged to the timeline, and a drag on the timeline comes back through
 * slot_ScheduleTimeRule, with m_filling holding back the signals that filling the form sets off.
 * Item data changes only once a save is answered, so edits live in the form until then. m_pending
 * counts requests under way, and callbacks lower it before they touch the list or the form.
 */
#include "attendance/classesmaintenancewidget.h"

#include "attendance/attendancecolors.h"
#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/workhourstable.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "message/attendanceerrors.h"
#include "message/attendancemessages.h"

#include "ui_classesmaintenancewidget.h"

#include <QtCore/QTime>
#include <QtGui/QDoubleValidator>
#include <QtGui/QIntValidator>
#include <QtGui/QPainter>

#include <map>

namespace {

// Item data role under which a list item keeps its complete TelvarAttendanceTime; the item's text
// is for display only and may differ from the name in the record.
constexpr int kRuleRole = Qt::UserRole + 1;
// Stored in the record in place of a readable name. It is translated for display and compared as a
// key, so a rule bearing it can change its shown name with the language.
const char *const kDefaultRuleName = "TK_TimeName.Default";

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

int minutesOf(const QTime &t)
{
    return t.hour() * 60 + t.minute();
}

// QTime wraps at midnight, so minute counts beyond one day still give a time of day: 1500 becomes
// 01:00.
QTime timeOf(int minutes)
{
    return QTime(0, 0).addSecs(minutes * 60);
}

// The amount a missing punch counts as: minutes in the record, hours with
// one decimal in the form ("24" for a whole day).
FieldMap hoursOfMinutes()
{
    // The first function turns the record's value into form text, the second turns it back. 210
    // minutes show as "3.5", and 3.5 * 60 gives 210 again.
    return FieldMap(
            [](const QVariant &minutes) {
                const int m = minutes.toInt();
                // A whole day needs its own case because timeOf(1440) wraps to 00:00 and would
                // show as "0.0".
                if (m == 1440)
                    return QVariant(QStringLiteral("24"));
                const QTime t = timeOf(m);
                return QVariant(QString::number(float(t.hour()) + float(t.minute()) / 60.0f, 'f', 1));
            },
            [](const QVariant &hours) { return QVariant(int(hours.toString().toFloat() * 60.0f)); });
}

} // namespace

// A cell of the rule table edited in place: its label, the editor behind
// it and what the editor means.
struct ClassesMaintenanceWidget::Cell
{
    // The kind decides how updateDisplayLabel words the label. Window and Buffer are whole
    // minutes, Hours is a decimal number and State is a combo box; the casts from QWidget rely on
    // this pairing.
    enum Kind { Window, Buffer, Hours, State };
    QLabel *label;
    QWidget *editor;
    Kind kind;
    // The member of the timeline's rule that this editor feeds, or null when the timeline has no
    // use for the value; formChanged skips those cells.
    int ScheduleTimeRule::*field;
};

// The page filters its own events as well as those of the cell labels, so eventFilter also sees
// presses on the free area between the controls.
ClassesMaintenanceWidget::ClassesMaintenanceWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::ClassesMaintenanceWidget)
{
    ui->setupUi(this);
    installEventFilter(this);
    initForm();
    ui->WorkingHoursStatisticsLabel->hide();
    ui->WorkingHoursStatisticsComboBox->hide();
}

ClassesMaintenanceWidget::~ClassesMaintenanceWidget() = default;

// The order matters: the cells come first because retranslateUi walks them, and the choice lists
// are filled before any signal is connected, so that filling them starts no slot.
void ClassesMaintenanceWidget::initForm()
{
    m_cells = {
            {ui->labelBeforeClockInMinutes, ui->beforeWorkTimeLineEdit, Cell::Window, &ScheduleTimeRule::clock_in_time_min},
            {ui->labelBeforeClockOutMinutes, ui->beforeWorkOffLineEdit, Cell::Window, &ScheduleTimeRule::clock_out_time_min},
            {ui->labelAfterClockInMinutes, ui->affterWorkTimeLineEdit, Cell::Window, &ScheduleTimeRule::clock_in_time_max},
            {ui->labelAfterClockOutMinutes, ui->affterWorkOffLineEdit, Cell::Window, &ScheduleTimeRule::clock_out_time_max},
            {ui->labelcheckInBufferTime, ui->lateMinuteLineEdit, Cell::Buffer, &ScheduleTimeRule::clock_in_time_delay},
            {ui->labelcheckOutBufferTime, ui->earlyMinuteLineEdit, Cell::Buffer, &ScheduleTimeRule::clock_out_time_early},
            {ui->labelNOClockInHour, ui->lateTimeLineEdit, Cell::Hours, nullptr},
            {ui->labelNOClockOutHour, ui->earlyTimeLineEdit, Cell::Hours, nullptr},
            {ui->label, ui->workStateComboBox, Cell::State, nullptr},
            {ui->label_2, ui->workStateComboBox_2, Cell::State, nullptr},
    };
    // With wrapping on, stepping a time past 23:59 goes on at 00:00, which a shift across midnight
    // needs.
    for (QTimeEdit *edit : {ui->checkInLineEdit, ui->checkOutLineEdit, ui->restTimeLineEdit, ui->restTimeLineEdit_2})
        edit->setWrapping(true);
    retranslateUi();
    for (QWidget *line : {ui->line, ui->line_2, ui->line_3, ui->line_4})
        AppStyleHelper::updateWidgetStyle(line, 14);
    ui->showColorComboBox->setStyleSheet(QStringLiteral("QComboBox{min-width: 32px;}"));
    // Minutes within one day. A validator does not stop a user from clearing the text, so an empty
    // editor has to be handled wherever these are read.
    for (QLineEdit *edit : {ui->beforeWorkTimeLineEdit, ui->affterWorkTimeLineEdit, ui->lateMinuteLineEdit,
                            ui->earlyMinuteLineEdit, ui->beforeWorkOffLineEdit, ui->affterWorkOffLineEdit})
        edit->setValidator(new QIntValidator(0, 1440, this));
    auto *hours = new QDoubleValidator(0.0, 1440.0, 1, this);
    ui->lateTimeLineEdit->setValidator(hours);
    ui->earlyTimeLineEdit->setValidator(hours);

    // Ties each widget, by object name, to a field of the record, for load and store alike. The
    // enable flags use 2 for on. The break's start and end have no row here, because an unset
    // break needs a substitute on loading and an equal pair is stored as unset; slot_clickListItem
    // and saveTimeRule deal with them.
    m_binding = new FieldBinding(this, {
            FieldRow("checkInCheckBox", "clock_in_enable", FieldKind::CheckBox, FieldMap::flag(2, 1)),
            FieldRow("checkInLineEdit", "clock_in_time", FieldKind::TimeEdit, FieldMap::minutesOfDay()),
            FieldRow("beforeWorkTimeLineEdit", "clock_in_time_min", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("affterWorkTimeLineEdit", "clock_in_time_max", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("lateMinuteLineEdit", "clock_in_time_delay", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("workStateComboBox", "no_clock_in_state", FieldKind::ComboData),
            FieldRow("lateTimeLineEdit", "no_clock_in_as_time", FieldKind::LineEdit, hoursOfMinutes()),
            FieldRow("checkOutCheckBox", "clock_out_enable", FieldKind::CheckBox, FieldMap::flag(2, 1)),
            FieldRow("checkOutLineEdit", "clock_out_time", FieldKind::TimeEdit, FieldMap::minutesOfDay()),
            FieldRow("beforeWorkOffLineEdit", "clock_out_time_min", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("affterWorkOffLineEdit", "clock_out_time_max", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("earlyMinuteLineEdit", "clock_out_time_early", FieldKind::LineEdit, FieldMap::integerText()),
            FieldRow("workStateComboBox_2", "no_clock_out_state", FieldKind::ComboData),
            FieldRow("earlyTimeLineEdit", "no_clock_out_as_time", FieldKind::LineEdit, hoursOfMinutes()),
            FieldRow("restTimecheckBox", "break_time_enable", FieldKind::CheckBox, FieldMap::flag(2, 1)),
            FieldRow("showColorComboBox", "show_color", FieldKind::ComboData),
    });

    connect(ui->widgetWorkHoursTable, &WorkHoursTable::sig_ScheduleTimeRule, this,
            &ClassesMaintenanceWidget::slot_ScheduleTimeRule);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &ClassesMaintenanceWidget::slot_clickListItem);
    connect(ui->showColorComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ClassesMaintenanceWidget::slot_showColor);
    connect(ui->restTimeLineEdit, &QTimeEdit::timeChanged, this, &ClassesMaintenanceWidget::slot_benginRestTime);
    connect(ui->restTimeLineEdit_2, &QTimeEdit::timeChanged, this, &ClassesMaintenanceWidget::slot_endRestTime);
    // clicked comes from the user only, not from setChecked, so loading a rule does not reach this
    // slot and slot_clickListItem has to pass the break flag to the timeline itself.
    connect(ui->restTimecheckBox, &QCheckBox::clicked, this, &ClassesMaintenanceWidget::slot_AddOrSubRestTime);
    connect(ui->WorkingHoursStatisticsComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ClassesMaintenanceWidget::slot_Statistics);
    for (QTimeEdit *edit : {ui->checkInLineEdit, ui->checkOutLineEdit})
        connect(edit, &QTimeEdit::timeChanged, this, [this] { formChanged(); });
    // The lambdas below keep a reference to the element inside m_cells, so the container must not
    // be refilled or resized after this loop.
    for (const Cell &cell : m_cells) {
        cell.label->installEventFilter(this);
        cell.editor->hide();
        if (auto *edit = qobject_cast<QLineEdit *>(cell.editor)) {
            connect(edit, &QLineEdit::textChanged, this, [this, &cell] {
                updateDisplayLabel(cell);
                formChanged();
            });
        } else if (auto *combo = qobject_cast<QComboBox *>(cell.editor)) {
            connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    [this, &cell] { updateDisplayLabel(cell); });
        }
    }
}

// Rebuilds the combo boxes in the current language while keeping what was chosen. The choice is
// remembered by its data value, not by its text, since the text changes with the language. Signals
// stay blocked throughout, so neither the timeline nor the labels hear of the passing empty state;
// retranslateUi refreshes the labels and the legend afterwards.
void ClassesMaintenanceWidget::fillChoiceLists()
{
    const QSignalBlocker blockColor(ui->showColorComboBox);
    // Before the first fill there is no current data, and the value falls back to 2, the first
    // entry.
    const int state = ui->workStateComboBox->currentData().isValid() ? ui->workStateComboBox->currentData().toInt() : 2;
    const int state2 =
            ui->workStateComboBox_2->currentData().isValid() ? ui->workStateComboBox_2->currentData().toInt() : 2;
    const int color = ui->showColorComboBox->currentData().isValid() ? ui->showColorComboBox->currentData().toInt() : 1;
    {
        const QSignalBlocker a(ui->workStateComboBox);
        const QSignalBlocker b(ui->workStateComboBox_2);
        ui->workStateComboBox->clear();
        ui->workStateComboBox->addItem(tk("TK_Absenteeism"), 2);
        ui->workStateComboBox->addItem(tk("TK_Late"), 3);
        ui->workStateComboBox_2->clear();
        ui->workStateComboBox_2->addItem(tk("TK_Absenteeism"), 2);
        ui->workStateComboBox_2->addItem(tk("TK_LeaveEarly"), 3);
        ui->workStateComboBox->setCurrentIndex(ui->workStateComboBox->findData(state));
        ui->workStateComboBox_2->setCurrentIndex(ui->workStateComboBox_2->findData(state2));
    }
    ui->showColorComboBox->clear();
    // Colours are added in order with the values 1 to 7, so a colour is always the combo index
    // plus one. formChanged and updateLegendColor count on that.
    for (int i = 0; i < 7; ++i)
        ui->showColorComboBox->addItem(QIcon(attendanceColorSwatch(getAttendanceShowColor(i + 1))), QString(), i + 1);
    ui->showColorComboBox->setCurrentIndex(std::max(0, ui->showColorComboBox->findData(color)));
    const QSignalBlocker c(ui->WorkingHoursStatisticsComboBox);
    const int statistics = ui->WorkingHoursStatisticsComboBox->currentIndex();
    ui->WorkingHoursStatisticsComboBox->clear();
    ui->WorkingHoursStatisticsComboBox->addItem(tk("TK_CountTheEarliestAndLatestClockInPoints"));
    ui->WorkingHoursStatisticsComboBox->addItem(tk("TK_MultipleAccess"));
    // The index is -1 while the box is still empty; max turns that into the first entry.
    ui->WorkingHoursStatisticsComboBox->setCurrentIndex(std::max(0, statistics));
}

// Runs once from initForm and again on a language change, so it must not rely on m_binding, which
// does not exist yet on the first run.
void ClassesMaintenanceWidget::retranslateUi()
{
    fillChoiceLists();
    ui->addPushButton->setText(tk("TK_Add"));
    ui->deletePushButton->setText(tk("TK_Delete"));
    ui->nameLabel->setText(tk("TK_OrgaName") + QLatin1Char(':'));
    ui->showColorLabel->setText(tk("TK_ShowColor") + QLatin1Char(':'));
    ui->attendanceRuleLabel->setText(tk("TK_AttendanceRule"));
    ui->workTimeLabel->setText(tk("TK_WorkTime") + QLatin1Char(':'));
    ui->checkInLabel->setText(tk("TK_WorkOnTime") + QLatin1Char(':'));
    ui->checkOutLabel->setText(tk("TK_WorkOffTime") + QLatin1Char(':'));
    ui->restTimecheckBox->setText(tk("TK_RestTime") + QLatin1Char(':'));
    ui->restTimeLabel_->setText(QStringLiteral("~"));
    ui->labelBeforeClockIn->setText(tk("TK_BeforeClockIn"));
    ui->labelAfterClockIn->setText(tk("TK_AfterClockIn"));
    ui->labelAllowBufferTime->setText(tk("TK_AllowBufferTime"));
    ui->labelNOClockIn->setText(tk("TK_NOClockIn"));
    ui->checkInCheckBox->setText(tk("TK_CheckIn"));
    ui->checkOutCheckBox->setText(tk("TK_CheckOut"));
    ui->labelDailyAttendance->setText(tk("TK_DailyAttendance"));
    ui->WorkingHoursStatisticsLabel->setText(tk("TK_WorkingHoursStatistics"));
    ui->labelTimeLineMode->setText(tk("TK_TimeLineMode") + QLatin1Char(':'));
    // The legend keys and the label pointers are parallel arrays: entry i of one names the text of
    // entry i of the other, and both need exactly the six entries the loop walks.
    const char *legend[] = {"TK_WorkTime", "TK_FristTime", "TK_Late", "TK_LastTime", "TK_LeaveEarly", "TK_RestTime"};
    QLabel *texts[] = {ui->labelTimeLineColorText,   ui->labelTimeLineColorText_2, ui->labelTimeLineColorText_3,
                       ui->labelTimeLineColorText_4, ui->labelTimeLineColorText_5, ui->labelTimeLineColorText_6};
    for (int i = 0; i < 6; ++i)
        texts[i]->setText(tk(legend[i]));
    updateDisplayLabels();
    ui->pushButtonTips->setToolTip(tk("TK_BeforeClockIn") + QStringLiteral(": ") + tk("TK_BeforeRule") + QLatin1Char('\n')
                                   + tk("TK_AfterClockIn") + QStringLiteral(": ") + tk("TK_AfterRule") + QLatin1Char('\n')
                                   + tk("TK_AllowBufferTime") + QStringLiteral(": ") + tk("TK_AllowBufferRule"));
    updateLegendColor();
    const QList<QPixmap> tiles =
            WorkHoursTable::splitPixmap(QPixmap(QStringLiteral(":/images/home/charts/timelineInfo.png")), 4, 1);
    QLabel *tileLabels[] = {ui->labelTimeLineColor_2, ui->labelTimeLineColor_3, ui->labelTimeLineColor_4,
                            ui->labelTimeLineColor_5};
    // value() yields an empty pixmap for an index past the end, so a strip that gave fewer tiles
    // does not read out of range.
    for (int i = 0; i < 4; ++i)
        tileLabels[i]->setPixmap(tiles.value(i).scaled(14, 14));
    ui->labelTimeLineColor_6->setPixmap(attendanceColorSwatch(QColor(240, 200, 0)));
    const int language = AppTranslationHelper::instance()->getCurrentLanguage();
    if (QList<int>{6, 25, 31, 37, 125}.contains(language))
        ui->gridLayout_2->setColumnStretch(1, 2);
    else if (QList<int>{28, 58, 59, 66, 91, 95, 96, 111}.contains(language))
        ui->gridLayout_2->setColumnStretch(1, 4);
    // The default rule's name follows the language; an edited name stays.
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (current && ruleOfItem(current).get_time_name() == kDefaultRuleName) {
        current->setText(tk(kDefaultRuleName));
        ui->nameLineEdit->setText(tk(kDefaultRuleName));
    }
}

void ClassesMaintenanceWidget::updateLegendColor()
{
    ui->labelTimeLineColor->setPixmap(attendanceColorSwatch(getAttendanceShowColor(ui->showColorComboBox->currentIndex() + 1)));
}

void ClassesMaintenanceWidget::updateDisplayLabels()
{
    for (const Cell &cell : m_cells)
        updateDisplayLabel(cell);
}

// Writes the text a closed cell shows, taken from its editor. State has to be handled and left
// first, because the cast to QLineEdit below it holds for the other kinds only.
void ClassesMaintenanceWidget::updateDisplayLabel(const Cell &cell)
{
    if (cell.kind == Cell::State) {
        cell.label->setText(static_cast<QComboBox *>(cell.editor)->currentText() + QStringLiteral(" ,"));
        return;
    }
    const QString text = static_cast<QLineEdit *>(cell.editor)->text();
    switch (cell.kind) {
    case Cell::Window:
        // An empty window is shown in red rather than as 0, since the check before saving tells
        // the two apart; the normal colour is set again as soon as there is text.
        if (text.isEmpty()) {
            cell.label->setStyleSheet(QStringLiteral("color: red"));
            cell.label->setText(tk("TK_Empty"));
        } else {
            cell.label->setStyleSheet(QssFormatHelper::getInstance()->formatQss(QStringLiteral("color: $word_color_4")));
            cell.label->setText(text.toInt() == 0 ? QStringLiteral("0") : text + tk("TK_Minutes"));
        }
        break;
    case Cell::Buffer:
        // Empty text converts to 0, so a cleared tolerance reads "0"; "15" reads as 15 followed by
        // the word for minutes.
        cell.label->setText(text.toInt() == 0 ? QStringLiteral("0") : text + tk("TK_Minutes"));
        break;
    case Cell::Hours:
        cell.label->setText(text.isEmpty() || text == QLatin1String("0") ? QStringLiteral("0") : text + tk("TK_Hour"));
        break;
    case Cell::State:
        break;
    }
}

void ClassesMaintenanceWidget::doAfterWidgetShow()
{
    // The list is rebuilt from the server's rules; until they are in, the
    // form takes no edits that the rebuild would throw away.
    ++m_pending;
    ui->widget->setEnabled(false);
    ui->widgetSetAttendanceRule->setEnabled(false);
    DAXClientAttendanceManager::instance()->initAttendanceTimeRule(this, [this] {
        --m_pending;
        loadTimeRuleList();
        ui->widget->setEnabled(true);
        ui->widgetSetAttendanceRule->setEnabled(true);
    });
}

// Replaces the whole list with the manager's cached rules and selects the first. Rules added here
// but not saved yet disappear with the clear(). With no rules at all, the form is left as it was.
void ClassesMaintenanceWidget::loadTimeRuleList()
{
    ui->listWidget->clear();
    // The map sorts the rules by id and keeps one per id; if an id comes twice, the later record
    // wins.
    std::map<int, TelvarAttendanceTime> rules;
    for (const TelvarAttendanceTime &r : DAXClientAttendanceManager::instance()->getAttendanceTimeRuleList())
        rules[r.get_id()] = r;
    for (const auto &entry : rules) {
        const std::string &name = entry.second.get_time_name();
        auto *item = new QListWidgetItem(name == kDefaultRuleName ? tk(kDefaultRuleName) : QString::fromStdString(name));
        item->setData(kRuleRole, QVariant::fromValue(entry.second));
        item->setSizeHint(QSize(item->sizeHint().width(), 30));
        ui->listWidget->addItem(item);
    }
    if (ui->listWidget->count() == 0)
        return;
    ui->listWidget->setCurrentRow(0);
    // Setting the current row emits no itemClicked, so the form has to be filled by a direct call.
    slot_clickListItem(ui->listWidget->currentItem());
}

// A null item yields a default-constructed rule, so callers can pass currentItem() without testing
// it first.
TelvarAttendanceTime ClassesMaintenanceWidget::ruleOfItem(const QListWidgetItem *item) const
{
    return item ? item->data(kRuleRole).value<TelvarAttendanceTime>() : TelvarAttendanceTime();
}

// Loads an item's rule into the form and the timeline, replacing whatever edits the form held. A
// null item changes nothing.
void ClassesMaintenanceWidget::slot_clickListItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const TelvarAttendanceTime rule = ruleOfItem(item);
    // Loading sets one widget after another, and each change signal would send the timeline a mix
    // of old and new values. The flag makes formChanged and the break slots return until all of
    // them are in.
    m_filling = true;
    m_binding->load(rule);
    ui->nameLineEdit->setText(rule.get_time_name() == kDefaultRuleName ? tk(kDefaultRuleName)
                                                                        : QString::fromStdString(rule.get_time_name()));
    int start = rule.get_break_time_start();
    int end = rule.get_break_time_end();
    // A break counts as missing when either end is unset.
    if (start == telvar::kUnsetInt || end == telvar::kUnsetInt) {
        // No break stored: two minutes in the middle of the working time.
        const int out = rule.get_clock_out_time() < rule.get_clock_in_time() ? rule.get_clock_out_time() + 1440
                                                                               : rule.get_clock_out_time();
        // For a shift from 510 to 1080 the break becomes 795 to 797, that is 13:15 to 13:17. For
        // one from 1320 to 360, the end is first moved a day on to 1800, which puts the middle at
        // 1560, shown as 02:00.
        start = rule.get_clock_in_time() + (out - rule.get_clock_in_time()) / 2;
        end = start + 2;
    }
    // Both break times arrive as stored, whatever break the form showed.
    {
        const QSignalBlocker a(ui->restTimeLineEdit);
        const QSignalBlocker b(ui->restTimeLineEdit_2);
        ui->restTimeLineEdit->setTime(timeOf(start));
        ui->restTimeLineEdit_2->setTime(timeOf(end));
    }
    m_breakEnabled = rule.get_break_time_enable() == 2;
    // m_working is filled from the record rather than from the widgets, so it is the baseline
    // against which formChanged later looks for differences.
    m_working.clock_in_time = rule.get_clock_in_time();
    m_working.clock_out_time = rule.get_clock_out_time();
    m_working.clock_in_time_min = rule.get_clock_in_time_min();
    m_working.clock_in_time_max = rule.get_clock_in_time_max();
    m_working.clock_in_time_delay = rule.get_clock_in_time_delay();
    m_working.clock_out_time_min = rule.get_clock_out_time_min();
    m_working.clock_out_time_max = rule.get_clock_out_time_max();
    m_working.clock_out_time_early = rule.get_clock_out_time_early();
    m_working.show_color = rule.get_show_color();
    m_working.break_time_start = start;
    m_working.break_time_end = end;
    m_filling = false;
    updateDisplayLabels();
    updateLegendColor();
    ui->widgetWorkHoursTable->setBreakTimeEnable(m_breakEnabled);
    ui->widgetWorkHoursTable->setTimeRuleInfo(m_working);
}

// Gathers the timeline's rule from the form and passes it on if it differs from m_working. Callers
// are the change signals of the editors, the break slots and slot_ScheduleTimeRule.
void ClassesMaintenanceWidget::formChanged()
{
    if (m_filling)
        return;
    // Starts from the last known rule, so that a value the form cannot supply at the moment keeps
    // its old setting.
    ScheduleTimeRule r = m_working;
    r.clock_in_time = minutesOf(ui->checkInLineEdit->time());
    r.clock_out_time = minutesOf(ui->checkOutLineEdit->time());
    for (const Cell &cell : m_cells) {
        // Cells without a field are Hours and State. Skipping them also protects the cast below,
        // because the State editors are combo boxes.
        if (!cell.field)
            continue;
        const QString text = static_cast<QLineEdit *>(cell.editor)->text();
        // An empty window keeps what the rule had; an empty tolerance is 0.
        if (text.isEmpty() && cell.kind == Cell::Window)
            continue;
        r.*cell.field = text.toInt();
    }
    r.break_time_start = minutesOf(ui->restTimeLineEdit->time());
    r.break_time_end = minutesOf(ui->restTimeLineEdit_2->time());
    r.show_color = ui->showColorComboBox->currentIndex() + 1;
    // Stops needless redraws and ends the round trip: a rule that comes back unchanged is not sent
    // to the timeline again.
    if (r == m_working)
        return;
    m_working = r;
    ui->widgetWorkHoursTable->setTimeRuleInfo(m_working);
}

// Takes over a rule changed on the timeline. Without m_filling, the break slots would correct the
// new start against the old end: moving a break from 12:00-13:30 to 14:00-15:00 would pull the
// start back to 13:28 before the new end arrived.
void ClassesMaintenanceWidget::slot_ScheduleTimeRule(const ScheduleTimeRule &rule)
{
    // The timeline's rule fills the form at once and comes back to it once.
    m_filling = true;
    ui->checkInLineEdit->setTime(timeOf(rule.clock_in_time));
    ui->checkOutLineEdit->setTime(timeOf(rule.clock_out_time));
    ui->restTimeLineEdit->setTime(timeOf(rule.break_time_start));
    ui->restTimeLineEdit_2->setTime(timeOf(rule.break_time_end));
    ui->beforeWorkTimeLineEdit->setText(QString::number(rule.clock_in_time_min));
    ui->affterWorkTimeLineEdit->setText(QString::number(rule.clock_in_time_max));
    ui->lateMinuteLineEdit->setText(QString::number(rule.clock_in_time_delay));
    ui->beforeWorkOffLineEdit->setText(QString::number(rule.clock_out_time_min));
    ui->affterWorkOffLineEdit->setText(QString::number(rule.clock_out_time_max));
    ui->earlyMinuteLineEdit->setText(QString::number(rule.clock_out_time_early));
    m_filling = false;
    formChanged();
}

// The legend is refreshed even while a rule is being loaded; only the step to the timeline is held
// back by m_filling.
void ClassesMaintenanceWidget::slot_showColor(int index)
{
    updateLegendColor();
    Q_UNUSED(index)
    formChanged();
}

// Keeps the start at least two minutes before the end by moving the start back. With the end at
// 13:30 (810), a start of 13:29 becomes 13:28 (808).
void ClassesMaintenanceWidget::slot_benginRestTime(const QTime &time)
{
    if (m_filling)
        return;
    const int end = minutesOf(ui->restTimeLineEdit_2->time());
    if (minutesOf(time) > end - 2) {
        // The correction sets the widget whose signal is being handled; blocked, it does not call
        // this slot a second time.
        const QSignalBlocker blocker(ui->restTimeLineEdit);
        ui->restTimeLineEdit->setTime(timeOf(end - 2));
    }
    formChanged();
}

// The counterpart for the end, which is moved forward: with the start at 12:00 (720), an end of
// 11:50 becomes 12:02 (722).
void ClassesMaintenanceWidget::slot_endRestTime(const QTime &time)
{
    if (m_filling)
        return;
    const int start = minutesOf(ui->restTimeLineEdit->time());
    if (minutesOf(time) < start + 2) {
        const QSignalBlocker blocker(ui->restTimeLineEdit_2);
        ui->restTimeLineEdit_2->setTime(timeOf(start + 2));
    }
    formChanged();
}

// Only the timeline's display changes here. The flag reaches the record through the check box's
// row in m_binding when the rule is saved.
void ClassesMaintenanceWidget::slot_AddOrSubRestTime(bool on)
{
    m_breakEnabled = on;
    ui->widgetWorkHoursTable->setBreakTimeEnable(on);
}

// Index 1, multiple access, hides the break, the tips and the rule settings; any other index shows
// them again.
void ClassesMaintenanceWidget::slot_Statistics(int index)
{
    const bool visible = index != 1;
    for (QWidget *w : {static_cast<QWidget *>(ui->restTimecheckBox), ui->widgetrestTime, ui->widgetShowTime,
                       static_cast<QWidget *>(ui->pushButtonTips), ui->widgetSetAttendanceRule})
        w->setVisible(visible);
    ui->widgetWorkHoursTable->setDetailVisible(visible);
}

// Swaps a cell between label and editor. A press on a label opens its editor; a press on the free
// area of the page closes the editor that has the focus.
bool ClassesMaintenanceWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (const Cell &cell : m_cells) {
            if (watched == cell.label) {
                cell.label->hide();
                cell.editor->show();
                cell.editor->setFocus(Qt::OtherFocusReason);
                // Taken here: a label ignores presses, so the press would go
                // on to the page, whose free-area rule closes the editor
                // that just took the focus.
                return true;
            }
        }
        if (watched == this) {
            // Several editors can be open at once, since opening one does not close the others.
            // Each press closes only the focused one and then gives the focus to the first still
            // open, in the order of m_cells, so a second press closes that one.
            for (const Cell &cell : m_cells) {
                if (cell.editor->hasFocus()) {
                    cell.editor->clearFocus();
                    cell.editor->hide();
                    cell.label->show();
                    break;
                }
            }
            for (const Cell &cell : m_cells) {
                // isHidden tells whether the editor itself was hidden, regardless of whether its
                // parents are on screen.
                if (!cell.editor->isHidden()) {
                    cell.editor->setFocus(Qt::OtherFocusReason);
                    break;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Collects the form's values for the rule check. Empty text converts to 0, which is a valid
// window, so the four windows carry separate flags for being empty.
timerules::RuleForm ClassesMaintenanceWidget::form() const
{
    timerules::RuleForm f;
    f.in = minutesOf(ui->checkInLineEdit->time());
    f.out = minutesOf(ui->checkOutLineEdit->time());
    f.beforeIn = ui->beforeWorkTimeLineEdit->text().toInt();
    f.afterIn = ui->affterWorkTimeLineEdit->text().toInt();
    f.late = ui->lateMinuteLineEdit->text().toInt();
    f.beforeOut = ui->beforeWorkOffLineEdit->text().toInt();
    f.afterOut = ui->affterWorkOffLineEdit->text().toInt();
    f.early = ui->earlyMinuteLineEdit->text().toInt();
    f.noInHours = ui->lateTimeLineEdit->text().toFloat();
    f.noOutHours = ui->earlyTimeLineEdit->text().toFloat();
    f.beforeInEmpty = ui->beforeWorkTimeLineEdit->text().isEmpty();
    f.afterInEmpty = ui->affterWorkTimeLineEdit->text().isEmpty();
    f.beforeOutEmpty = ui->beforeWorkOffLineEdit->text().isEmpty();
    f.afterOutEmpty = ui->affterWorkOffLineEdit->text().isEmpty();
    f.breakEnabled = ui->restTimecheckBox->isChecked();
    return f;
}

// An empty message means the rule passed. The check gets the timeline's rule beside the form's
// values.
bool ClassesMaintenanceWidget::checkTimeRule(QString &error) const
{
    error = timerules::checkTimeRule(form(), ui->widgetWorkHoursTable->getTimeRuleInfo());
    return error.isEmpty();
}

// Only the name is checked here; the other line edits pass, as their values are judged together in
// checkTimeRule.
bool ClassesMaintenanceWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    return edit != ui->nameLineEdit || attendanceNameValid(edit->text(), errorText);
}

// A counter rather than a flag, because loading, saving and deleting may overlap and the first
// answer must not end the busy state for the rest.
bool ClassesMaintenanceWidget::isBusy() const
{
    return m_pending > 0;
}

// Checks the form and sends the current rule, as a new one or as a change. A false return means
// nothing was sent and done is not called; true means the request went out, and done gets the
// outcome with the answer.
bool ClassesMaintenanceWidget::saveTimeRule(std::function<void(bool)> done)
{
    QListWidgetItem *item = ui->listWidget->currentItem();
    if (!item) {
        attendanceform::footTip(this, tk("TK_PleaseAddAttendanceRule"), 2);
        return false;
    }
    if (!verifyLineEditText(ui->nameLineEdit)) {
        attendanceform::tipToFoot(this);
        return false;
    }
    QString error;
    if (!checkTimeRule(error)) {
        attendanceform::footTip(this, error, 2);
        return false;
    }
    // Starting from the item's record keeps the id and whatever has no row in m_binding; store
    // then overwrites the fields the form edits.
    TelvarAttendanceTime rule = ruleOfItem(item);
    m_binding->store(rule);
    const int start = minutesOf(ui->restTimeLineEdit->time());
    const int end = minutesOf(ui->restTimeLineEdit_2->time());
    // Equal times mean no break and are stored as unset at both ends; loading such a rule shows
    // the two-minute substitute.
    rule.set_break_time_start(start == end ? telvar::kUnsetInt : start);
    rule.set_break_time_end(start == end ? telvar::kUnsetInt : end);
    // The default rule keeps its key while the form shows its name unchanged.
    const QString name = ui->nameLineEdit->text();
    if (!(rule.get_time_name() == kDefaultRuleName && name == tk(kDefaultRuleName)))
        rule.set_time_name(name.toStdString());

    // An unset id marks a rule that exists only in this list, as on_addPushButton_clicked creates
    // it.
    const bool adding = rule.get_id() == telvar::kUnsetInt;
    // The item may go while the answer is on its way (a reload): it is found
    // again by the row it had.
    const int row = ui->listWidget->row(item);
    // Shared by both success answers. It captures copies, because the locals are gone when the
    // answer arrives. The id matters only for an added rule, which learns it from the server.
    auto saved = [this, row, rule, name, adding, done](int id) {
        --m_pending;
        TelvarAttendanceTime stored = rule;
        if (adding)
            stored.set_id(id);
        CuDAXClientLogManager::instance()->addLog(adding ? LogKind::AddAttendanceTimeRule : LogKind::ModifyAttendanceTimeRule,
                                                  name, QStringLiteral("TK_AttendanceConfig"));
        // item() gives null if the list has become shorter, and the id comparison catches a row
        // that now holds another rule. In both cases the list stays as it is, while the log entry
        // and the success tip still follow.
        if (QListWidgetItem *it = ui->listWidget->item(row)) {
            const TelvarAttendanceTime shown = ruleOfItem(it);
            if (shown.get_id() == rule.get_id()) {
                it->setData(kRuleRole, QVariant::fromValue(stored));
                // Setting the text from the stored name also removes the asterisk an unsaved rule
                // carries.
                it->setText(stored.get_time_name() == kDefaultRuleName ? tk(kDefaultRuleName)
                                                                         : QString::fromStdString(stored.get_time_name()));
            }
        }
        ui->nameLineEdit->setPlaceholderText(QString());
        Q_EMIT updateScheduleTime();
        attendanceform::footTip(this, tk("TK_SetAttendanceRuleSuccess"), 1);
        if (done)
            done(true);
    };
    // Counted before sending, so the decrement in whichever callback runs always has its match.
    ++m_pending;
    auto *manager = DAXClientAttendanceManager::instance();
    if (adding) {
        TelvarAddAttendanceTimeRuleRequestMessage request;
        request.setAttendanceTimeInfo(rule);
        // The answer to an add brings the new id; the answer to a change carries nothing needed
        // here, so the rule's own id is passed on instead.
        manager->addAttendanceTimeRule(
                request, this, [saved](TelvarAddAttendanceTimeRuleResponseMessage &a) { saved(a.get_id()); },
                [this, done](const ClientRequestError &e) {
                    --m_pending;
                    attendanceform::footTip(this, tk("TK_AddAttendanceRuleFailed") + e.text(), 2);
                    if (done)
                        done(false);
                });
    } else {
        TelvarSetAttendanceTimeRuleRequestMessage request;
        request.setAttendanceTimeInfo(rule);
        manager->setAttendanceTimeRule(
                request, this, [saved, rule](TelvarSetAttendanceTimeRuleResponseMessage &) { saved(rule.get_id()); },
                [this, done](const ClientRequestError &e) {
                    --m_pending;
                    // A conflict with other times has its own message; other errors get the
                    // general one with the error's text.
                    attendanceform::footTip(this,
                                            e.code() == TelvarError::AttendanceTimeConflict
                                                    ? tk("TK_TimeConflictIsNotCompatible")
                                                    : tk("TK_SetAttendanceRuleFailed") + e.text(),
                                            2);
                    if (done)
                        done(false);
                });
    }
    return true;
}

// Puts a rule with usual office hours into the list without sending anything; saveTimeRule makes
// it known to the server. It runs from 08:30 (510) to 18:00 (1080) with a break from 12:00 to
// 13:30, and a missing punch counts as 210 minutes, shown as 3.5 hours.
void ClassesMaintenanceWidget::on_addPushButton_clicked()
{
    ui->addPushButton->setEnabled(false);
    TelvarAttendanceTime rule;
    rule.set_clock_in_enable(2);
    rule.set_clock_in_time(510);
    rule.set_clock_in_time_delay(1);
    // The windows are distances from the punch time, not times of day: 90 before and 30 after
    // 08:30 allow 07:00 to 09:00, and 20 before and 240 after 18:00 allow 17:40 to 22:00.
    rule.set_clock_in_time_min(90);
    rule.set_clock_in_time_max(30);
    rule.set_no_clock_in_as_time(210);
    rule.set_no_clock_in_state(2);
    rule.set_clock_out_enable(2);
    rule.set_clock_out_time(1080);
    rule.set_clock_out_time_early(1);
    rule.set_clock_out_time_min(20);
    rule.set_clock_out_time_max(240);
    rule.set_no_clock_out_as_time(210);
    rule.set_no_clock_out_state(2);
    rule.set_break_time_enable(2);
    rule.set_break_time_start(720);
    rule.set_break_time_end(810);
    rule.set_show_color(4);
    rule.set_id(telvar::kUnsetInt);
    // The number is the list's length before adding, so with three rules present the name ends in
    // 3.
    const QString name = tk("TK_NewAttendanceRule") + QString::number(ui->listWidget->count());
    rule.set_time_name(name.toStdString());
    // The asterisk marks the item as unsaved. It is in the shown text only, not in the rule's
    // name.
    auto *item = new QListWidgetItem(name + QLatin1Char('*'));
    item->setData(kRuleRole, QVariant::fromValue(rule));
    item->setSizeHint(QSize(item->sizeHint().width(), 30));
    ui->listWidget->addItem(item);
    ui->listWidget->setCurrentItem(item);
    slot_clickListItem(item);
    Q_EMIT updateScheduleTime();
    ui->addPushButton->setEnabled(true);
}

// Removes the current row, for unsaved rules at once and for stored ones after the server agreed.
// takeItem hands the item over to the caller, so it has to be deleted here. If the list is then
// empty, slot_clickListItem gets null and leaves the form as it is.
void ClassesMaintenanceWidget::removeCurrentItem()
{
    delete ui->listWidget->takeItem(ui->listWidget->currentRow());
    attendanceform::footTip(this, tk("TK_DelAttendanceRuleSuccess"), 1);
    Q_EMIT updateScheduleTime();
    // The form shows the rule that is current now, never the one that went.
    slot_clickListItem(ui->listWidget->currentItem());
}

void ClassesMaintenanceWidget::on_deletePushButton_clicked()
{
    QListWidgetItem *item = ui->listWidget->currentItem();
    if (!item) {
        attendanceform::footTip(this, tk("TK_DelAttendanceRuleFailed"), 2);
        return;
    }
    const TelvarAttendanceTime rule = ruleOfItem(item);
    // A rule without an id is unknown to the server, so it goes without a request and without a
    // log entry.
    if (rule.get_id() == telvar::kUnsetInt) {
        removeCurrentItem();
        return;
    }
    TelvarDelAttendanceTimeRuleRequestMessage request;
    request.addID(rule.get_id());
    ++m_pending;
    // Stays off until either answer is in, so the same rule cannot be sent for deletion twice from
    // this button.
    ui->deletePushButton->setEnabled(false);
    DAXClientAttendanceManager::instance()->delAttendanceTimeRule(
            request, this,
            [this, rule](TelvarDelAttendanceTimeRuleResponseMessage &) {
                --m_pending;
                ui->deletePushButton->setEnabled(true);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendanceTimeRule,
                                                          QString::fromStdString(rule.get_time_name()),
                                                          QStringLiteral("TK_AttendanceConfig"));
                // The rule is looked up by id because the selection or the list may have changed
                // during the request. It is made current first, as removeCurrentItem works on the
                // current row; if a reload has already dropped it, nothing is removed.
                for (int i = 0; i < ui->listWidget->count(); ++i) {
                    if (ruleOfItem(ui->listWidget->item(i)).get_id() == rule.get_id()) {
                        ui->listWidget->setCurrentRow(i);
                        removeCurrentItem();
                        // The removal shifts the rows, so the loop must not go on with its index.
                        break;
                    }
                }
            },
            [this](const ClientRequestError &e) {
                --m_pending;
                ui->deletePushButton->setEnabled(true);
                // A rule still in use is refused with its own message, and the item stays in the
                // list.
                attendanceform::footTip(this,
                                        e.code() == TelvarError::AttendanceRuleInUse
                                                ? tk("TK_AttendanceRuleIsUse")
                                                : tk("TK_DelAttendanceRuleFailed") + e.text(),
                                        2);
            });
}
