/*
 * Draws one month as a grid of day cells and keeps two dates apart: the current date, which picks
 * the month shown, and the selected date, which picks the framed cell. Arrow buttons, month menu,
 * year box and day clicks each work out a new date, rebuild the grid through changeMonth when the
 * month differs, and then emit a signal. Rebuilding wipes the recording marks, so the owner
 * answers by calling markRecordDays again. initCalendar has to run before the grid holds any
 * cells.
 */
#include "video/zncalendarctrl.h"

#include "ui_zncalendarctrl.h"

#include "clientlib/i18n/applanguagetr.h"
#include "video/zndaybutton.h"

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

bool yearInRange(int year)
{
    return year >= ZNCalendarCtrl::kFirstYear && year <= ZNCalendarCtrl::kLastYear;
}

} // namespace

ZNCalendarCtrl::ZNCalendarCtrl(QWidget *parent)
    : QFrame(parent), ui(new Ui::ZNCalendarCtrl), m_currentDate(QDate::currentDate()),
      m_selectedDate(QDate::currentDate()), m_newCellColor(QStringLiteral("#bababa"))
{
    ui->setupUi(this);
    ui->m_pobjPreMonthButton->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->m_pobjNextMonthButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    setStyleSheet(QStringLiteral("ZNDayButton[stated=\"selected\"]{background-color:#2761a2; border-radius:2px;}"));
    // Language events that arrive before setupUi has finished find no labels to write to;
    // retranslate returns early until this flag is set.
    m_ready = true;
}

// Defined here, where Ui::ZNCalendarCtrl is a complete type; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
ZNCalendarCtrl::~ZNCalendarCtrl() = default;

// The cells must exist before refreshDays fills them. A repeated call is harmless to the
// connections and the menu, and replaces the cells.
void ZNCalendarCtrl::initCalendar()
{
    initYMCtrl();
    initMonthMenu();
    retranslate();
    createDayButtons();
    refreshYearMonth();
    refreshDays();
}

bool ZNCalendarCtrl::initForm()
{
    refreshYearMonth();
    return refreshDays();
}

void ZNCalendarCtrl::initYMCtrl()
{
    ui->spinBoxYear->setRange(kFirstYear, kLastYear);
    ui->spinBoxYear->hide();
    // A unique connection keeps one click from moving two months when initCalendar is called
    // again.
    connect(ui->m_pobjPreMonthButton, &QPushButton::clicked, this, &ZNCalendarCtrl::minusMonthClicked,
            Qt::UniqueConnection);
    connect(ui->m_pobjNextMonthButton, &QPushButton::clicked, this, &ZNCalendarCtrl::addMonthClicked,
            Qt::UniqueConnection);
}

void ZNCalendarCtrl::initMonthMenu()
{
    if (m_monthMenu)
        return;
    m_monthMenu = new QMenu(this);
    m_monthMenu->setObjectName(QStringLiteral("MonthMenu"));
    for (int month = 1; month <= 12; ++month) {
        QAction *action = m_monthMenu->addAction(QString::number(month));
        // The month number travels as the action's data, so onMonthActionTriggered does not depend
        // on the menu text.
        action->setData(month);
    }
    connect(m_monthMenu, &QMenu::triggered, this, &ZNCalendarCtrl::onMonthActionTriggered);
    ui->pushButtonMonth->setMenu(m_monthMenu);
}

void ZNCalendarCtrl::retranslate()
{
    if (!m_ready)
        return;
    ui->m_pSunLabel->setText(tr_("TK_WeekSeven"));
    ui->m_pMonLabel->setText(tr_("TK_WeekOne"));
    ui->m_pTueLabel->setText(tr_("TK_WeekTwo"));
    ui->m_pWedLabel->setText(tr_("TK_WeekThree"));
    ui->m_pThuLabel->setText(tr_("TK_WeekFour"));
    ui->m_pFriLabel->setText(tr_("TK_WeekFive"));
    ui->m_pSatLabel->setText(tr_("TK_WeekSix"));
    ui->m_pobjPreMonthButton->setToolTip(tr_("TK_LastMonth"));
    ui->m_pobjNextMonthButton->setToolTip(tr_("TK_NextMonth"));
    refreshYearMonth();
}

void ZNCalendarCtrl::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void ZNCalendarCtrl::showEvent(QShowEvent *event)
{
    refreshYearMonth();
    QFrame::showEvent(event);
}

void ZNCalendarCtrl::refreshYearMonth()
{
    ui->labelSeperator->setText(QStringLiteral("-"));
    ui->horizontalLayoutDate->setDirection(QBoxLayout::RightToLeft);
    ui->pushButtonMonth->setText(QString::asprintf("%02d", m_currentDate.month()));
    ui->pushButtonYear->setText(QString::number(m_currentDate.year()));
}

void ZNCalendarCtrl::createDayButtons()
{
    // Deleting a cell also takes it out of the grid layout, so the new cells do not share places
    // with old ones.
    qDeleteAll(m_days);
    m_days.clear();
    for (int i = 0; i < kCellCount; ++i) {
        auto *cell = new ZNDayButton(this);
        cell->setObjectName(QStringLiteral("DayButton%1").arg(i + 1));
        cell->setTextColor(m_newCellColor);
        cell->setFixedSize(30, 30);
        cell->setAlignment(Qt::AlignCenter);
        connect(cell, &ZNDayButton::clicked, this, &ZNCalendarCtrl::selectDayClicked);
        ui->gridLayout->addWidget(cell, i / 7, i % 7);
        m_days.append(cell);
    }
}

// Returns false, leaving the cells as they are, when the current date is invalid or no cells have
// been created.
bool ZNCalendarCtrl::refreshDays()
{
    for (QLabel *label : {ui->m_pSunLabel, ui->m_pMonLabel, ui->m_pTueLabel, ui->m_pWedLabel, ui->m_pThuLabel,
                          ui->m_pFriLabel, ui->m_pSatLabel})
        label->setAlignment(Qt::AlignCenter);
    if (!m_currentDate.isValid() || m_days.isEmpty())
        return false;
    const QDate first(m_currentDate.year(), m_currentDate.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7, while the grid starts on Sunday. 1 May 2024 is a
    // Wednesday (3), so the offset is -3: cell 0 shows 28 April, cell 3 shows 1 May and cell 41
    // shows 8 June. A month that starts on Sunday needs no offset.
    const int offset = first.dayOfWeek() == 7 ? 0 : -first.dayOfWeek();
    for (int i = 0; i < m_days.size(); ++i) {
        ZNDayButton *cell = m_days.at(i);
        const QDate date = first.addDays(offset + i);
        cell->setDate(date);
        cell->setFrameVisible(date == m_selectedDate);
        // Recording marks belong to the dates shown before, so every refresh drops them, even when
        // the month stays the same.
        cell->setSelected(false);
        const bool shownMonth = date.month() == m_currentDate.month() && date.year() == m_currentDate.year();
        cell->setTextColor(shownMonth ? m_monthColor : QColor(QStringLiteral("#686868")));
        // setDate and setTextColor do not repaint by themselves.
        cell->update();
    }
    return true;
}

// Days of the neighbouring months that fill the grid are found too; null means the date is not on
// the grid.
ZNDayButton *ZNCalendarCtrl::findDayButton(const QDate &date) const
{
    for (ZNDayButton *cell : m_days) {
        if (cell->date() == date)
            return cell;
    }
    return nullptr;
}

void ZNCalendarCtrl::changeMonth(const QDate &date)
{
    m_currentDate = date;
    ui->pushButtonMonth->setText(QString::asprintf("%02d", m_currentDate.month()));
    ui->pushButtonYear->setText(QString::number(m_currentDate.year()));
    refreshDays();
}

QDate ZNCalendarCtrl::dayInMonth(int year, int month, int day)
{
    // For 31 February 2023 this tries 31, 30 and 29 and returns the 28th. A day below 28 skips the
    // loop.
    for (int d = day; d >= 28; --d) {
        const QDate date(year, month, d);
        if (date.isValid())
            return date;
    }
    return QDate(year, month, qMin(day, 28));
}

void ZNCalendarCtrl::minusMonthClicked()
{
    // addMonths lowers the day when the target month is shorter: 31 March becomes the last day of
    // February.
    const QDate date = m_currentDate.addMonths(-1);
    if (!yearInRange(date.year()))
        return;
    // Set before the signal goes out, so a slot that reads isMonthSwitched already sees true. It
    // stays true until markRecordDays runs.
    m_monthSwitched = true;
    changeMonth(date);
    Q_EMIT monthChanged(date);
}

void ZNCalendarCtrl::addMonthClicked()
{
    const QDate date = m_currentDate.addMonths(1);
    // From December 2035 the next month falls in 2036, and the click does nothing.
    if (!yearInRange(date.year()))
        return;
    m_monthSwitched = true;
    changeMonth(date);
    Q_EMIT monthChanged(date);
}

void ZNCalendarCtrl::onMonthActionTriggered(QAction *p_pAction)
{
    if (!p_pAction)
        return;
    const int month = p_pAction->data().toInt();
    if (month == m_currentDate.month())
        return;
    const QDate date = dayInMonth(m_currentDate.year(), month, m_currentDate.day());
    if (!date.isValid())
        return;
    changeMonth(date);
    m_monthSwitched = true;
    Q_EMIT monthChanged(date);
}

// Connected by name in setupUi, as is on_spinBoxYear_editingFinished: renaming the slot or the
// widget breaks the link without a compile error.
void ZNCalendarCtrl::on_pushButtonYear_clicked()
{
    ui->pushButtonYear->hide();
    ui->spinBoxYear->setValue(m_currentDate.year());
    ui->spinBoxYear->show();
    ui->spinBoxYear->selectAll();
    ui->spinBoxYear->setFocus();
}

void ZNCalendarCtrl::on_spinBoxYear_editingFinished()
{
    // Hiding the box while it has focus can fire editingFinished a second time inside this call.
    // The year comparison below then lets only one of the runs change the date.
    ui->spinBoxYear->hide();
    ui->pushButtonYear->show();
    const int year = ui->spinBoxYear->value();
    if (year == m_currentDate.year())
        return;
    const QDate date = dayInMonth(year, m_currentDate.month(), m_currentDate.day());
    if (!date.isValid())
        return;
    changeMonth(date);
    m_monthSwitched = true;
    Q_EMIT monthChanged(date);
}

void ZNCalendarCtrl::selectDayClicked(QDate p_objDate)
{
    if (p_objDate == m_selectedDate || !yearInRange(p_objDate.year()))
        return;
    // Further clicks are swallowed until the page has taken this one.
    const bool grab = ui->labelSeperator->isVisible();
    if (grab)
        ui->labelSeperator->grabMouse(Qt::WaitCursor);
    // The selected day may be off the grid after a month change; the current date's cell then
    // stands in. With neither found, the click is dropped and the mouse released at once.
    ZNDayButton *previous = findDayButton(m_selectedDate);
    if (!previous)
        previous = findDayButton(m_currentDate);
    if (!previous) {
        if (grab)
            ui->labelSeperator->releaseMouse();
        return;
    }
    previous->setFrameVisible(false);
    // Must be set before changeMonth, because refreshDays frames the cell whose date equals it.
    m_selectedDate = p_objDate;
    if (ZNDayButton *cell = findDayButton(p_objDate)) {
        if (p_objDate.year() == m_currentDate.year() && p_objDate.month() == m_currentDate.month()) {
            cell->setFrameVisible(true);
            m_currentDate = p_objDate;
        } else {
            // A click on a grey day of a neighbouring month switches to that month, so
            // monthChanged is emitted first and dayChanged after it.
            changeMonth(p_objDate);
            m_monthSwitched = true;
            Q_EMIT monthChanged(p_objDate);
        }
    }
    if (findDayButton(p_objDate))
        Q_EMIT dayChanged(p_objDate);
    // Released from the event loop, so the grab lasts until the slots called directly by the
    // signals above have returned.
    if (grab)
        QTimer::singleShot(10, this, &ZNCalendarCtrl::enableMouse);
}

void ZNCalendarCtrl::enableMouse()
{
    ui->labelSeperator->releaseMouse();
}

// Moves the month shown and leaves the selected date alone; an invalid date is ignored.
void ZNCalendarCtrl::setCurrentDate(const QDate &date)
{
    if (!date.isValid())
        return;
    QDate clamped = date;
    if (date.year() > kLastYear)
        clamped = dayInMonth(kLastYear, date.month(), date.day());
    else if (date.year() < kFirstYear)
        clamped = dayInMonth(kFirstYear, date.month(), date.day());
    const QDate previous = m_currentDate;
    m_currentDate = clamped;
    refreshYearMonth();
    refreshDays();
    // The signals carry the date shown, never one outside the years held.
    if (clamped.year() != previous.year()) {
        m_monthSwitched = true;
        Q_EMIT yearChanged(clamped);
    } else if (clamped.month() != previous.month()) {
        m_monthSwitched = true;
        Q_EMIT monthChanged(clamped);
    }
}

void ZNCalendarCtrl::selectDate(const QDate &date)
{
    if (ZNDayButton *old = findDayButton(m_selectedDate))
        old->setFrameVisible(false);
    ZNDayButton *cell = findDayButton(date);
    if (!cell)
        return;
    m_selectedDate = date;
    cell->setFrameVisible(true);
    // The month shown stays, and only the day number is taken over. With April 2024 shown,
    // selecting the cell of 31 March gives qMin(31, 30), so the current date and the signal carry
    // 30 April while the selected date is 31 March.
    m_currentDate = QDate(m_currentDate.year(), m_currentDate.month(),
                          qMin(date.day(), QDate(m_currentDate.year(), m_currentDate.month(), 1).daysInMonth()));
    Q_EMIT selectDayChanged(m_currentDate);
}

// Adds marks without removing earlier ones and skips dates that are not on the grid. An empty list
// still ends the month switch.
void ZNCalendarCtrl::markRecordDays(const QVector<QDate> &days)
{
    for (const QDate &day : days) {
        if (ZNDayButton *cell = findDayButton(day))
            cell->setSelected(true);
    }
    m_monthSwitched = false;
}

void ZNCalendarCtrl::clearRecordDayMarks()
{
    for (ZNDayButton *cell : qAsConst(m_days))
        cell->setSelected(false);
}
