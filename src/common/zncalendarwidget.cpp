/*
 * Turns two calendars and two time edits into one start and end pair. The selection mode decides
 * which inputs are visible and, in mode 3, how the end is computed. Hidden inputs keep their
 * values, and confirming may still read them, so showWithTimes fills all four whatever the mode.
 * The Enter shortcut and the confirm button share one slot, which either emits the range and
 * closes or shows a tip.
 */
#include "common/zncalendarwidget.h"
#include "ui_zncalendarwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "util/wallclock.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QTextCharFormat>

namespace {
constexpr int kLabelStyle = 7;  // AppStyleHelper::StyleLabelTitle
constexpr int kButtonStyle = 1; // AppStyleHelper::StyleButtonNormal
}

ZNCalendarWidget::ZNCalendarWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::ZNCalendarWidget)
{
    ui->setupUi(this);
    // Needs the widgets that setupUi has just made. During construction the virtual call reaches
    // this class's own initForm, not one of a subclass.
    initForm();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
}

ZNCalendarWidget::~ZNCalendarWidget()
{
    delete ui;
}

void ZNCalendarWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->labelSelectTimeSegment, kLabelStyle);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonConfirm, kButtonStyle);
    const QDate today = WallClock::currentDate();
    for (QCalendarWidget *calendar : {ui->calendarWidgetStart, ui->calendarWidgetStop}) {
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setMaximumDate(today);
    }
    applyModeVisibility();
    applyLocale();
    hide();
    retranslateUi();
}

void ZNCalendarWidget::retranslateUi()
{
    ui->labelSelectTimeSegment->setText(AppLanguageTr::translate("TK_SelectTimeSegment"));
    ui->pushButtonConfirm->setText(AppLanguageTr::translate("TK_Confirm"));
    // Month and weekday names come from the calendars' locale, not from translated texts, so a
    // language change has to set it again.
    applyLocale();
}

void ZNCalendarWidget::applyLocale()
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage(), QLocale::AnyCountry);
    ui->calendarWidgetStart->setLocale(locale);
    ui->calendarWidgetStop->setLocale(locale);
}

void ZNCalendarWidget::applyWeekendColours(QCalendarWidget *calendar)
{
    // Starting from Monday's format leaves the weekend different in colour only, in place of the
    // red QCalendarWidget gives it by default.
    QTextCharFormat format = calendar->weekdayTextFormat(Qt::Monday);
    format.setForeground(QColor(QStringLiteral("#CCCCCC")));
    calendar->setWeekdayTextFormat(Qt::Saturday, format);
    calendar->setWeekdayTextFormat(Qt::Sunday, format);
}

void ZNCalendarWidget::applyModeVisibility()
{
    applyWeekendColours(ui->calendarWidgetStart);
    applyWeekendColours(ui->calendarWidgetStop);
    // Each branch sets the same three widgets, so the outcome does not depend on the mode before.
    switch (m_selectMode) {
    case 1:
    case 2:
        ui->calendarWidgetStop->setVisible(true);
        ui->timeEditStart->setVisible(false);
        ui->timeEditStop->setVisible(false);
        break;
    case 3:
        ui->calendarWidgetStop->setVisible(false);
        ui->timeEditStart->setVisible(false);
        ui->timeEditStop->setVisible(false);
        break;
    default:
        // Mode 0 shows everything, also after another mode hid parts.
        ui->calendarWidgetStop->setVisible(true);
        ui->timeEditStart->setVisible(true);
        ui->timeEditStop->setVisible(true);
        break;
    }
}

void ZNCalendarWidget::setSelectMode(int mode)
{
    if (mode == m_selectMode)
        return;
    m_selectMode = mode;
    applyModeVisibility();
}

void ZNCalendarWidget::showWithTimes(const QDateTime &start, const QDateTime &end)
{
    ui->calendarWidgetStart->setSelectedDate(start.date());
    ui->timeEditStart->setTime(start.time());
    ui->calendarWidgetStop->setSelectedDate(end.date());
    ui->timeEditStop->setTime(end.time());
    show();
}

void ZNCalendarWidget::shortcutEnter()
{
    on_pushButtonConfirm_clicked();
}

void ZNCalendarWidget::on_pushButtonClose_clicked()
{
    close();
}

void ZNCalendarWidget::on_pushButtonConfirm_clicked()
{
    const QDateTime start(ui->calendarWidgetStart->selectedDate(), ui->timeEditStart->time());
    QDateTime end(ui->calendarWidgetStop->selectedDate(), ui->timeEditStop->time());
    // The end takes the start's date but the present hour, while the start keeps the hidden time
    // edit's value. Confirmed at 14:20 with a start time of 09:30, the range is 09:30 to 14:59:59
    // of the chosen day; with a start time of 15:10 it is refused below.
    if (m_selectMode == 3)
        end = QDateTime(start.date(), QTime(WallClock::currentTime().hour(), 59, 59, 0));
    if (start < end) {
        emit signalDataTimeChanged(start, end);
        close();
        return;
    }
    setTips(AppLanguageTr::translate("TK_InvalidTime"), 2);
}

void ZNCalendarWidget::mousePressEvent(QMouseEvent *event)
{
    // Measured from the frame's corner because move() places that corner. A press at (500, 300) on
    // a window at (450, 280) stores (50, 20); dragging to (510, 310) then moves the window to
    // (460, 290).
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
    BaseWidget::mousePressEvent(event);
}

void ZNCalendarWidget::mouseMoveEvent(QMouseEvent *event)
{
    // A move event names no button of its own, so the held buttons are asked.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPos() - m_dragOffset);
    BaseWidget::mouseMoveEvent(event);
}
