/*
 * Edits a list of periods in a table whose cell widgets are the only store: setScheduleTime fills
 * the rows through addPeriod, getScheduleTime reads them back, and save emits the result and
 * closes. The rows count days from 1 to 7 and hold times up to 86399. A schedule with day 0 or an
 * end of 86400 therefore has to pass through fromSundayWeek before it is set and toSundayWeek
 * after it is saved; the caller does both.
 */
#include "clientlib/widgets/scheduletimewidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtCore/QTime>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// The position is the day number less one: entry i goes with item data i + 1 in addPeriod, and
// retranslateUi relabels by the same index. Reordering the keys would put wrong names on the
// stored days.
const char *const kDayKeys[] = {"TK_Monday", "TK_Tuesday", "TK_Wednesday", "TK_Thursday",
                                "TK_Friday", "TK_Saturday", "TK_Sunday"};

QTimeEdit *timeEdit(QWidget *parent, int seconds)
{
    auto *edit = new QTimeEdit(parent);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    // QTime has no 24:00 and addSecs wraps at midnight, so an unbounded 86400 would show as 00:00.
    // Bounded, it becomes 23:59:59, of which the display format shows 23:59.
    edit->setTime(QTime(0, 0).addSecs(qBound(0, seconds, 86399)));
    return edit;
}

} // namespace

ScheduleTimeWidget::ScheduleTimeWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("ScheduleTimeWidget"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    resize(460, 360);
    auto *layout = new QVBoxLayout(this);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("scheduleTitle"));
    layout->addWidget(m_title);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("scheduleTable"));
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setMinimumSize(80, 28);
        AppStyleHelper::updateWidgetStyle(b, 1);
        buttons->addWidget(b);
        return b;
    };
    m_add = button("addPeriodButton");
    m_remove = button("removePeriodButton");
    buttons->addStretch(1);
    m_save = button("saveScheduleButton");
    m_cancel = button("cancelScheduleButton");
    layout->addLayout(buttons);
    // A new row is Monday from 00:00 to the last second of the day, the longest period a row can
    // hold.
    connect(m_add, &QPushButton::clicked, this, [this] { addPeriod(ScheduleTime{1, 0, 86399}); });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // The current row is -1 while no cell is current, and then nothing is removed.
        const int row = m_table->currentRow();
        if (row >= 0)
            m_table->removeRow(row);
    });
    connect(m_save, &QPushButton::clicked, this, &ScheduleTimeWidget::save);
    connect(m_cancel, &QPushButton::clicked, this, &ScheduleTimeWidget::close);
    // Comes last because it sets texts on the widgets made above.
    retranslateUi();
}

void ScheduleTimeWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_DefenceTime"));
    m_table->setHorizontalHeaderLabels({AppLanguageTr::translate("TK_WeekDay"), AppLanguageTr::translate("TK_StartTime"),
                                        AppLanguageTr::translate("TK_EndTime")});
    m_add->setText(AppLanguageTr::translate("TK_Add"));
    m_remove->setText(AppLanguageTr::translate("TK_Delete"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    // Items are relabelled in place rather than refilled, so each row keeps its selected day and
    // item data when the language changes.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        auto *day = qobject_cast<QComboBox *>(m_table->cellWidget(row, 0));
        for (int i = 0; day && i < 7; ++i)
            day->setItemText(i, AppLanguageTr::translate(kDayKeys[i]));
    }
}

void ScheduleTimeWidget::addPeriod(const ScheduleTime &period)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto *day = new QComboBox(m_table);
    for (int i = 0; i < 7; ++i)
        day->addItem(AppLanguageTr::translate(kDayKeys[i]), i + 1);
    // Day 1 selects index 0 and day 7 index 6. Days outside that range go to the nearest end, so
    // an unconverted Sunday of 0 would show as Monday.
    day->setCurrentIndex(qBound(0, period.getWeekDay() - 1, 6));
    m_table->setCellWidget(row, 0, day);
    m_table->setCellWidget(row, 1, timeEdit(m_table, int(period.getStartTime())));
    m_table->setCellWidget(row, 2, timeEdit(m_table, int(period.getEndTime())));
}

namespace {
constexpr quint32 kEndOfDay = 86400;
constexpr quint32 kWindowEndOfDay = 86399;
} // namespace

// Works on copies, so the given schedule stays as it was. A whole Sunday {0, 0, 86400} becomes {7,
// 0, 86399}; days 1 to 6 and earlier ends pass unchanged.
ScheduleTimeParam ScheduleTimeWidget::fromSundayWeek(const ScheduleTimeParam &schedule)
{
    QVector<ScheduleTime> shown;
    shown.reserve(schedule.getScheduleTimeList().size());
    for (ScheduleTime t : schedule.getScheduleTimeList()) {
        if (t.getWeekDay() == 0)
            t.setWeekDay(7);
        if (t.getEndTime() >= kEndOfDay)
            t.setEndTime(kWindowEndOfDay);
        shown.append(t);
    }
    ScheduleTimeParam out;
    out.setScheduleTimeList(shown);
    return out;
}

// The way back: {7, 72000, 86399} becomes {0, 72000, 86400}. The end is the only time changed;
// starts are left alone in both directions.
ScheduleTimeParam ScheduleTimeWidget::toSundayWeek(const ScheduleTimeParam &shown)
{
    QVector<ScheduleTime> kept;
    kept.reserve(shown.getScheduleTimeList().size());
    for (ScheduleTime t : shown.getScheduleTimeList()) {
        if (t.getWeekDay() == 7)
            t.setWeekDay(0);
        if (t.getEndTime() >= kWindowEndOfDay)
            t.setEndTime(kEndOfDay);
        kept.append(t);
    }
    ScheduleTimeParam out;
    out.setScheduleTimeList(kept);
    return out;
}

void ScheduleTimeWidget::setScheduleTime(const ScheduleTimeParam &param)
{
    // Dropping the old rows first makes a second call replace the schedule instead of adding to
    // it.
    m_table->setRowCount(0);
    for (const ScheduleTime &t : param.getScheduleTimeList())
        addPeriod(t);
}

void ScheduleTimeWidget::getScheduleTime(ScheduleTimeParam &param) const
{
    QVector<ScheduleTime> list;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const auto *day = qobject_cast<QComboBox *>(m_table->cellWidget(row, 0));
        const auto *start = qobject_cast<QTimeEdit *>(m_table->cellWidget(row, 1));
        const auto *end = qobject_cast<QTimeEdit *>(m_table->cellWidget(row, 2));
        // A row that lacks one of its three editors is left out rather than read with made-up
        // values.
        if (!day || !start || !end)
            continue;
        ScheduleTime t;
        t.setWeekDay(day->currentData().toInt());
        // Counting from midnight gives 0 to 86399, never a negative number, so the cast to
        // unsigned keeps the value; 08:30 gives 30600.
        t.setStartTime(quint32(QTime(0, 0).secsTo(start->time())));
        t.setEndTime(quint32(QTime(0, 0).secsTo(end->time())));
        list << t;
    }
    param.setScheduleTimeList(list);
}

// The schedule is read from the rows and emitted before the window closes. The cancel button goes
// straight to close, so it emits no schedule.
void ScheduleTimeWidget::save()
{
    ScheduleTimeParam param;
    getScheduleTime(param);
    Q_EMIT signal_SaveTime(param);
    close();
}

void ScheduleTimeWidget::shortcutEnter()
{
    save();
}
