/*
 * Relays the calendar's signals to the page and turns the clock row into a time value for a jump.
 * In the other direction slot_handleTime compares the playback time with a cached local midnight
 * and moves the calendar once the time leaves that day. The cache, m_dayStart and m_dayMonth,
 * counts only while m_following is true; a dayChanged from the calendar drops it. The grid button
 * merely emits a request, and its state comes back through setGridMode.
 */
#include "video/formrecordsearchwidget.h"

#include "ui_formrecordsearchwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/timeconvert.h"
#include "video/kit/videoresources.h"
#include "video/zncalendarctrl.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QStyle>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

constexpr quint32 kSecondsPerDay = 86400;

} // namespace

// setupUi has to run before initForm, which works on the widgets it creates.
FormRecordSearchWidget::FormRecordSearchWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::FormRecordSearchWidget)
{
    VideoResources::init();
    ui->setupUi(this);
    initForm();
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
FormRecordSearchWidget::~FormRecordSearchWidget() = default;

ZNCalendarCtrl *FormRecordSearchWidget::calendar() const
{
    return ui->FrameCalendarCtrl;
}

void FormRecordSearchWidget::initForm()
{
    ZNCalendarCtrl *cal = ui->FrameCalendarCtrl;
    cal->initCalendar();
    cal->setStyleSheet(cal->styleSheet() + QStringLiteral(".QFrame{border:1px solid black; margin:1px 2px 0px 2px;}"));
    if (!m_recordDays.isEmpty())
        cal->markRecordDays(m_recordDays);

    // The panel asks for no record type: the boxes stay out of sight.
    for (QCheckBox *box : {ui->checkBoxGeneralAlarm, ui->checkBoxMotionAlarm, ui->checkBoxGeneralRecord}) {
        box->setCheckable(false);
        box->hide();
    }
    for (QWidget *line : {static_cast<QWidget *>(ui->line), static_cast<QWidget *>(ui->line_2),
                          static_cast<QWidget *>(ui->lineSpliter)})
        AppStyleHelper::updateWidgetStyle(line, 14);

    connect(cal, &ZNCalendarCtrl::yearChanged, this, &FormRecordSearchWidget::yearChanged);
    connect(cal, &ZNCalendarCtrl::monthChanged, this, &FormRecordSearchWidget::monthChanged);
    connect(cal, &ZNCalendarCtrl::selectDayChanged, this, &FormRecordSearchWidget::selectDayChanged);
    connect(cal, &ZNCalendarCtrl::dayChanged, this, &FormRecordSearchWidget::dateChanged);
    // Second slot on dayChanged: Qt calls slots in connection order, so dateChanged goes out
    // before the cached midnight is dropped.
    connect(cal, &ZNCalendarCtrl::dayChanged, this, &FormRecordSearchWidget::slot_setConvertDateFlag);
    connect(ui->pushButtonTimeLocation, &QPushButton::clicked, this, &FormRecordSearchWidget::slot_locate);
    connect(ui->pushButtonCalendarShow, &QPushButton::clicked, this, &FormRecordSearchWidget::slot_calendarShow);
    connect(ui->pushButtonGrid, &QPushButton::clicked, this, &FormRecordSearchWidget::slot_gridHandle);

    ui->pushButtonTimeLocation->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui->pushButtonCalendarShow->setIcon(style()->standardIcon(QStyle::SP_TitleBarShadeButton));
    ui->pushButtonGrid->setIcon(QIcon(QStringLiteral(":/images/video/layout/model_6.png")));

    retranslateUi();
    // Return, not the keypad's Enter.
    ui->pushButtonTimeLocation->setShortcut(QKeySequence(Qt::Key_Return));
}

void FormRecordSearchWidget::retranslateUi()
{
    ui->checkBoxGeneralAlarm->setText(tr_("TK_GeneralAlarm"));
    ui->checkBoxMotionAlarm->setText(tr_("TK_MotionAlarm"));
    ui->checkBoxGeneralRecord->setText(tr_("TK_GeneralRecord"));
    ui->pushButtonTimeLocation->setToolTip(tr_("TK_Location"));
    ui->pushButtonCalendarShow->setToolTip(m_calendarShown ? tr_("TK_HideCalendar") : tr_("TK_ShowCalendar"));
    ui->pushButtonGrid->setToolTip(m_gridMode ? tr_("TK_QuitGrid") : tr_("TK_InGrid"));
}

void FormRecordSearchWidget::setRecordDays(const QVector<QDate> &days)
{
    m_recordDays = days;
    ui->FrameCalendarCtrl->markRecordDays(days);
}

// Clears the drawn marks only. m_recordDays keeps its days, and slot_handleTime paints them again
// at the next change of day.
void FormRecordSearchWidget::clearCalendarMarks()
{
    ui->FrameCalendarCtrl->clearRecordDayMarks();
}

QDate FormRecordSearchWidget::getCurrentDate() const
{
    return ui->FrameCalendarCtrl->getCurrentDate();
}

QDate FormRecordSearchWidget::getSelectedDate() const
{
    return ui->FrameCalendarCtrl->getSelectedDate();
}

bool FormRecordSearchWidget::isMonthSwitched() const
{
    return ui->FrameCalendarCtrl->isMonthSwitched();
}

void FormRecordSearchWidget::slot_locate()
{
    unsigned long value = 0;
    TimeConvert::getInstance()->getLongTime(value, QDateTime(getCurrentDate(), ui->timeEdit->time(), Qt::LocalTime));
    Q_EMIT locateTime(value);
}

void FormRecordSearchWidget::slot_calendarShow()
{
    m_calendarShown = !m_calendarShown;
    ui->widget->setVisible(m_calendarShown);
    ui->pushButtonCalendarShow->setToolTip(m_calendarShown ? tr_("TK_HideCalendar") : tr_("TK_ShowCalendar"));
}

// Sole writer of m_gridMode: a click on the button leaves the flag alone until this is called.
void FormRecordSearchWidget::setGridMode(bool grid)
{
    m_gridMode = grid;
    ui->pushButtonGrid->setToolTip(m_gridMode ? tr_("TK_QuitGrid") : tr_("TK_InGrid"));
}

void FormRecordSearchWidget::slot_gridHandle()
{
    // The page answers with setGridMode.
    Q_EMIT gridHandle();
}

// Makes the next slot_handleTime read the calendar's day again and work out its midnight.
void FormRecordSearchWidget::slot_setConvertDateFlag()
{
    m_following = false;
}

// The midnight is worked out once per followed day, not at each tick. With m_dayStart at 00:00,
// 23:59:59 gives 86399 and returns; the next midnight gives 86400 and goes on to move the
// calendar. One second before m_dayStart wraps to 4294967295 and goes on as well.
void FormRecordSearchWidget::slot_handleTime(ulong time)
{
    ZNCalendarCtrl *cal = ui->FrameCalendarCtrl;
    if (!m_following) {
        const QDate day = cal ? cal->getCurrentDate() : QDate::currentDate();
        TimeConvert::getInstance()->getLongTime(m_dayStart, QDateTime(day, QTime(0, 0), Qt::LocalTime));
        m_dayMonth = day.month();
        m_following = true;
    }
    // Unsigned 32-bit: a time before the day's midnight counts as another day too.
    if (quint32(quint32(time) - quint32(m_dayStart)) < kSecondsPerDay || !cal)
        return;
    QDateTime at;
    TimeConvert::getInstance()->getStructTime(time, at);
    const QDate day = at.date();
    // From 31 January to 1 February the month numbers differ, so setCurrentDate runs before the
    // day is selected; from 5 to 6 January selectDate is enough.
    if (day.month() != m_dayMonth)
        cal->setCurrentDate(day);
    cal->selectDate(day);
    cal->markRecordDays(m_recordDays);
    // The cached midnight belongs to the day just left; the next tick takes that of the calendar's
    // new day.
    m_following = false;
}
