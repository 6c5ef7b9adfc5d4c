/*
 * Offers the manager's time rules as a checkable list beside up to ten day boxes and turns the
 * ticks into one rule list per offered day. Each list item carries its full rule record, so clicks
 * and OK work from the list without asking the manager again. setDayCount() decides which boxes
 * are offered, and OK reads that back from their hidden state. The result leaves through
 * sendAddScheduleTime(); nothing is saved here.
 */
#include "attendance/addscheduletimewidget.h"

#include "attendance/attendancecolors.h"

#include "common/closeondeactivate.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "dm/attendancerecords.h"

#include "ui_addscheduletimewidget.h"

#include <QtCore/QEvent>
#include <QtCore/QTime>

#include <algorithm>

namespace {

// Item data slot for the whole TelvarAttendanceTime record; the visible text is for reading and is
// not parsed back.
constexpr int kRuleRole = Qt::UserRole + 1;

// Takes minutes since midnight: 510 gives "08:30". QTime wraps after a day, so 1440 would give
// "00:00".
QString timeText(int minutes)
{
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
}

// Leaves the day number to the OK handler, since one rule can go to several days.
DayScheduleTimeRule dayRule(const TelvarAttendanceTime &r)
{
    DayScheduleTimeRule d;
    d.id = r.get_id();
    d.clock_in_time = r.get_clock_in_time();
    d.clock_out_time = r.get_clock_out_time();
    d.clock_out_time_max = r.get_clock_out_time_max();
    d.show_color = r.get_show_color();
    return d;
}

} // namespace

namespace timerules {
bool collide(const DayScheduleTimeRule &a, const DayScheduleTimeRule &b)
{
    return attendanceTimesMeet(a.clock_in_time, a.clock_out_time, a.clock_out_time_max, b.clock_in_time,
                               b.clock_out_time, b.clock_out_time_max);
}
} // namespace timerules

AddScheduleTimeWidget::AddScheduleTimeWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::AddScheduleTimeWidget)
{
    // Registered by name so that Qt can carry these types through queued connections, where
    // arguments are copied and looked up by type name.
    qRegisterMetaType<DayScheduleTimeRule>("DayScheduleTimeRule");
    qRegisterMetaType<DayScheduleTimeRuleList>("DayScheduleTimeRuleList");
    qRegisterMetaType<ScheduleTimeRuleVec>("ScheduleTimeRuleVec");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    initForm();
}

AddScheduleTimeWidget::~AddScheduleTimeWidget() = default;

void AddScheduleTimeWidget::initForm()
{
    setWindowModality(Qt::NonModal);
    installEventFilter(this);
    // The order matters: index i stands for day i + 1 in the labels and in the result. The list
    // has to be filled before retranslateUi(), which labels the boxes from it.
    m_days = {ui->checkBox_1, ui->checkBox_2, ui->checkBox_3, ui->checkBox_4, ui->checkBox_5,
              ui->checkBox_6, ui->checkBox_7, ui->checkBox_8, ui->checkBox_9, ui->checkBox_10};
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(ui->surePushButton, 1);
    connect(ui->listWidget, &QListWidget::itemClicked, this, &AddScheduleTimeWidget::slot_clickedListItem);
}

void AddScheduleTimeWidget::retranslateUi()
{
    ui->selectScheduleTimeLabel->setText(AppLanguageTr::translate("TK_SelectTimeSegment") + QLatin1Char(':'));
    ui->selectAddScheduleTimeLabel->setText(AppLanguageTr::translate("TK_SelectAddScheduleTime") + QLatin1Char(':'));
    ui->surePushButton->setText(AppLanguageTr::translate("TK_OK"));
    for (size_t i = 0; i < m_days.size(); ++i)
        m_days[i]->setText(QString::number(i + 1));
}

// With 7, indexes 0 to 6 show and the last three hide. A count above ten shows all ten, and 0
// shows none.
void AddScheduleTimeWidget::setDayCount(int count)
{
    for (size_t i = 0; i < m_days.size(); ++i)
        m_days[i]->setVisible(int(i) < count);
}

// Rebuilds the rules from the manager's current list, which also drops the old rule ticks, and
// clears the days so the last choice does not carry over.
void AddScheduleTimeWidget::doAfterWidgetShow()
{
    refreshTimeRuleList();
    for (QCheckBox *day : m_days)
        day->setChecked(false);
}

void AddScheduleTimeWidget::refreshTimeRuleList()
{
    ui->listWidget->clear();
    for (const TelvarAttendanceTime &r : DAXClientAttendanceManager::instance()->getAttendanceTimeRuleList()) {
        // The end of the day needs its own text because timeText() would wrap: a rule from 1320 to
        // 1440 reads "22:00~24:00" instead of "22:00~00:00".
        const QString end = r.get_clock_out_time() >= 1440 ? QStringLiteral("24:00") : timeText(r.get_clock_out_time());
        auto *item = new QListWidgetItem(attendanceShownName(r.get_time_name()) + QStringLiteral(" (")
                                         + timeText(r.get_clock_in_time()) + QLatin1Char('~') + end + QLatin1Char(')'));
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        item->setData(kRuleRole, QVariant::fromValue(r));
        ui->listWidget->addItem(item);
    }
}

void AddScheduleTimeWidget::slot_clickedListItem(QListWidgetItem *item)
{
    if (!item)
        return;
    const DayScheduleTimeRule clicked = dayRule(item->data(kRuleRole).value<TelvarAttendanceTime>());
    bool unticked = false;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem *other = ui->listWidget->item(i);
        // The clicked rule is skipped because it would be compared with itself; earlier ticks give
        // way to it.
        if (other == item || other->checkState() != Qt::Checked)
            continue;
        if (timerules::collide(clicked, dayRule(other->data(kRuleRole).value<TelvarAttendanceTime>()))) {
            other->setCheckState(Qt::Unchecked);
            unticked = true;
        }
    }
    if (unticked)
        setTips(AppLanguageTr::translate("TK_SelectScheduleTimeConflict"), 2);
}

// setupUi() connects this slot through its name, so a further connect() would hand out the choice
// twice.
void AddScheduleTimeWidget::on_surePushButton_clicked()
{
    DayScheduleTimeRuleList chosen;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem *item = ui->listWidget->item(i);
        if (item->checkState() == Qt::Checked)
            chosen.push_back(dayRule(item->data(kRuleRole).value<TelvarAttendanceTime>()));
    }
    ScheduleTimeRuleVec days;
    for (size_t i = 0; i < m_days.size(); ++i) {
        // Tests isHidden() for the boxes setDayCount() took away. With 7 days offered and days 1
        // and 3 ticked, the result has seven entries: 0 and 2 hold rules, the rest are empty.
        if (m_days[i]->isHidden())
            continue;
        DayScheduleTimeRuleList day;
        if (m_days[i]->isChecked()) {
            // Each day gets its own copy, as the day number is written into the rules.
            day = chosen;
            for (DayScheduleTimeRule &r : day)
                r.day = int(i) + 1;
        }
        days.push_back(day);
    }
    close();
    Q_EMIT sendAddScheduleTime(days);
}

bool AddScheduleTimeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && CloseOnDeactivate::handle(this, event))
        return true;
    return ZNDialog::eventFilter(watched, event);
}
