#pragma once

// A month of a person's schedules: six weeks of seven days, Monday first,
// each day a cell with its number and a column of time lines, one per piece
// of a schedule working that day (calendarrules.h says which days). Display
// only: it sends nothing; it reads the attendance manager's cached
// holidays. The cells are built once; a month change re-dates them and
// rebuilds their time lines.

#include "attendance/calendarrules.h"
#include "clientlib/widgets/basewidget.h"

#include <QtGui/QColor>

#include <vector>

class QFrame;
class QLabel;
class QVBoxLayout;

// A time line: a 4-pixel strip of the rule's colour and its times.
class TimeLineCellWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TimeLineCellWidget(QWidget *parent = nullptr);
    ~TimeLineCellWidget() override;

    void setTimeText(const QString &text);
    QString timeText() const;
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_colorLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QColor m_color;
};

// One day of the calendar.
class ScheduleItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ScheduleItemWidget(QWidget *parent = nullptr);
    ~ScheduleItemWidget() override;

    void setMonthDate(const QDate &month) { m_month = month; }
    // Dates the cell and colours its number (today's date as the client's
    // clock tells it), then applies the filter again; a caller that sets
    // the day's pieces next, which applies it, may leave that out.
    void setDate(const QDate &date, const QDate &today, bool applyFilter = true);
    QDate getDate() const { return m_date; }
    QString dayText() const;
    QString dayStyle() const;

    int getScheduleFilter() const { return m_filter; }
    // 1 every piece, 2 group schedules', 3 temporary schedules'.
    void setScheduleFilter(int filter);
    // Adds or replaces the piece's time line when the piece works this day.
    void addSchedule(const CalendarScheduleInfo &piece, const calendarrules::Holidays &holidays);
    void removeSchedule(const CalendarScheduleInfo &piece);
    void clearSchedules();
    // The lines of these pieces (those working this day), in their order,
    // the cell's lines reused.
    void setSchedules(const std::vector<const CalendarScheduleInfo *> &pieces,
                      const calendarrules::Holidays &holidays);
    // The time lines shown, in order.
    std::vector<TimeLineCellWidget *> shownTimeLines() const;

    // The calendar's separators and one-line labels: they look as QFrame's
    // sunken line and QLabel do, and repaint without laying out again.
    static QFrame *makeSeparator(QWidget *parent);
    static QLabel *makeLabel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A spare line, or a new one at the end of the layout.
    TimeLineCellWidget *takeLine();

    QLabel *m_dayLabel = nullptr;
    QVBoxLayout *m_lines = nullptr;
    std::vector<std::pair<TimeLineCellWidget *, CalendarScheduleInfo>> m_timeLines;
    // Hidden lines kept for the next pieces, in the layout after the shown.
    std::vector<TimeLineCellWidget *> m_spare;
    QDate m_month;
    QDate m_date;
    int m_filter = 1;
};

class CalendarTableWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit CalendarTableWidget(QWidget *parent = nullptr);
    ~CalendarTableWidget() override;

    void initForm() override;
    void retranslateUi() override;

    // Shows date's month 10 ms later (each call its own refresh).
    void setDate(const QDate &date);
    QDate date() const { return m_date; }
    void setScheduleFilter(int filter);
    void clearSchedules();
    void addSchedule(const CalendarScheduleInfo &piece);
    void removeSchedule(const CalendarScheduleInfo &piece);

    ScheduleItemWidget *cell(int index) const { return m_cells.at(size_t(index)); }
    QLabel *header(int column) const { return m_headers.at(size_t(column)); }

public Q_SLOTS:
    void slot_updateCalendarTable();

private:
    bool updateCellDates(bool applyFilter = true);
    void updateCellSchedules();
    calendarrules::Holidays holidays() const;

    QDate m_date;
    std::vector<ScheduleItemWidget *> m_cells;
    std::vector<QLabel *> m_headers;
    std::vector<CalendarScheduleInfo> m_pieces;
};
