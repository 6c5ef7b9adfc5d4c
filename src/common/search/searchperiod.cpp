/*
 * Keeps two date-time edits within a common range and reads them out as text for requests. A
 * change in either edit runs adjust(), which renews the upper limit, lets follow() work out the
 * other end and emits changed(). The edits themselves hold the period, so start() and end() read
 * the widgets directly. Both edits must be non-null and outlive this object's use of them.
 */
#include "common/search/searchperiod.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "util/wallclock.h"

#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>

namespace {

const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";

} // namespace

SearchPeriod::SearchPeriod(QDateTimeEdit *start, QDateTimeEdit *end, QObject *parent)
    : QObject(parent), m_start(start), m_end(end)
{
    setDisplayFormat(DateTimeFormat::chosen(QLatin1String(kWireTime)));
    for (QDateTimeEdit *edit : {m_start, m_end}) {
        edit->setCalendarPopup(true);
        QCalendarWidget *calendar = edit->calendarWidget();
        // Starting from Monday's format leaves the foreground as the one thing that sets weekends
        // apart.
        QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
        weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
        calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
        calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
    }
    reset();
    connect(m_start, &QDateTimeEdit::dateTimeChanged, this, [this] { adjust(true); });
    connect(m_end, &QDateTimeEdit::dateTimeChanged, this, [this] { adjust(false); });
    retranslate();
}

void SearchPeriod::setDisplayFormat(const QString &format)
{
    m_start->setDisplayFormat(format);
    m_end->setDisplayFormat(format);
}

void SearchPeriod::setDaysAhead(int days)
{
    m_daysAhead = days;
    for (QDateTimeEdit *edit : {m_start, m_end})
        edit->setMaximumDateTime(latest());
}

QDateTime SearchPeriod::latest() const
{
    return WallClock::currentDateTime().addDays(m_daysAhead);
}

void SearchPeriod::reset()
{
    const QDateTime now = WallClock::currentDateTime();
    const QSignalBlocker blockStart(m_start);
    const QSignalBlocker blockEnd(m_end);
    // The limit is renewed before the values, since an edit clamps to its maximum: on a page open
    // for days, now would lie past the old one.
    for (QDateTimeEdit *edit : {m_start, m_end})
        edit->setMaximumDateTime(latest());
    m_start->setDateTime(now.addDays(-1));
    m_end->setDateTime(now);
}

void SearchPeriod::retranslate()
{
    const QLocale locale(AppTranslationHelper::instance()->getCurrentLanguage());
    for (QDateTimeEdit *edit : {m_start, m_end}) {
        edit->setLocale(locale);
        edit->calendarWidget()->setLocale(locale);
    }
}

QDateTime SearchPeriod::start() const
{
    return m_start->dateTime();
}

QDateTime SearchPeriod::end() const
{
    return m_end->dateTime();
}

std::string SearchPeriod::startText() const
{
    return start().toString(QLatin1String(kWireTime)).toStdString();
}

std::string SearchPeriod::endText() const
{
    return end().toString(QLatin1String(kWireTime)).toStdString();
}

bool SearchPeriod::follow(const QDateTime &changed, bool startChanged, QDateTime &other)
{
    // Counted from start to end whichever was moved, so a negative number means the end's date
    // lies before the start's. daysTo() compares dates and leaves the time of day out.
    const qint64 days = startChanged ? changed.daysTo(other) : other.daysTo(changed);
    if (days >= 0 && days <= kMaxRangeDays)
        return false;
    // Start moved to 2023-01-01 with the end at 2023-03-10 makes 68 days, so the end becomes
    // 2023-02-01.
    other = changed.addMonths(startChanged ? 1 : -1);
    return true;
}

void SearchPeriod::adjust(bool startChanged)
{
    // The latest end moves with the clock while the page stays open.
    const QDateTime limit = latest();
    m_start->setMaximumDateTime(limit);
    m_end->setMaximumDateTime(limit);
    QDateTimeEdit *moved = startChanged ? m_start : m_end;
    QDateTimeEdit *other = startChanged ? m_end : m_start;
    QDateTime to = other->dateTime();
    // Setting the other edit re-enters adjust() with the roles swapped. In the January example
    // that inner run counts 31 days and puts the start at 2023-01-01, which it already has, so no
    // further signal follows.
    if (follow(moved->dateTime(), startChanged, to))
        other->setDateTime(to);
    Q_EMIT changed();
}
