#pragma once

// The period of a search page: two date-time edits, from and to. They open
// on the last day (yesterday at this time to now), end at the latest a day
// from now (or as the page says), draw weekends grey in their calendars and speak the language
// chosen; a range of more than 28 days, or one whose ends cross, pulls the
// other end to a calendar month from the end moved. What a search sends is
// read here in the wire's format.

#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <string>

class QDateTimeEdit;

class SearchPeriod : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxRangeDays = 28;

    // The edits stay the page's (their object names, their layout).
    SearchPeriod(QDateTimeEdit *start, QDateTimeEdit *end, QObject *parent);

    // The edits' display format (by default the wire's in the format chosen
    // in the local settings).
    void setDisplayFormat(const QString &format);
    // How far past now an end may go (a day by default).
    void setDaysAhead(int days);
    // Yesterday at this time to now, without a change signal.
    void reset();
    // The calendars in the language chosen now.
    void retranslate();

    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *endEdit() const { return m_end; }
    QDateTime start() const;
    QDateTime end() const;
    // "yyyy-MM-dd hh:mm:ss", as requests carry them.
    std::string startText() const;
    std::string endText() const;

    // The other end after one end changed (the rule above); false when it
    // stays.
    static bool follow(const QDateTime &changed, bool startChanged, QDateTime &other);

Q_SIGNALS:
    // An end changed by the user (after the other followed).
    void changed();

private:
    void adjust(bool startChanged);

    QDateTime latest() const;

    QDateTimeEdit *m_start;
    QDateTimeEdit *m_end;
    int m_daysAhead = 1;
};
