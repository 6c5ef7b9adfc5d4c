#pragma once

// The days of one shift cycle as rows, each a bar over the 24 hours of its
// day with the day's time rules as coloured segments; a rule that ends on
// the next day spills over into the start of the following row (the last
// day's into the first). The shift editor sets the cycle and the rules,
// reads them back and removes the segment the operator selected with a
// click; hovering a segment shows its times.

#include "attendance/dayscheduletimerule.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QStringList>

#include <vector>

class QFrame;
class QLabel;

namespace weektable {
// What row (0-based) of a cycle of dayCount days shows, in drawing order:
// the first rule over midnight of the day before (the last day before the
// first), begun at 00:00, then the rules of the row's own day. A day's list
// is the first list whose first rule has that day.
DayScheduleTimeRuleList rowSegments(const ScheduleTimeRuleVec &rules, int row, int dayCount);
// The first segment at x of a bar width pixels wide; -1 for none.
int hitSegment(const DayScheduleTimeRuleList &segments, double x, int width);
// A segment's times as "hh:mm~hh:mm", the end "24:00" at the end of the day.
QString segmentTip(const DayScheduleTimeRule &segment);
} // namespace weektable

class ScheduleTimeTable : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 10;

    explicit ScheduleTimeTable(QWidget *parent = nullptr);
    ~ScheduleTimeTable() override;

    void initForm() override;
    void retranslateUi() override;

    // Shows count rows (at most 10; a week, unit 1, at most 7), labelled
    // with the weekdays for a week and numbered otherwise.
    void setCycle(int unit, int count);
    int dayCount() const { return m_dayCount; }
    void setScheduleTimeRules(const ScheduleTimeRuleVec &rules);
    ScheduleTimeRuleVec getScheduleTimeRules() const { return m_rules; }
    // The segment clicked last (all 0 when none is).
    DayScheduleTimeRule getSelectedItem() const { return m_selected; }
    // Removes the first rule of the item's day and id (a list left empty
    // goes too) and clears the selection.
    void removeItem(const DayScheduleTimeRule &item);
    // Empties every day list (the lists stay) and clears the selection.
    void clearItems();

    // For tests: a row's bar and label.
    QFrame *rowBar(int row) const { return m_rows.at(size_t(row)).second; }
    QLabel *rowLabel(int row) const { return m_rows.at(size_t(row)).first; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int rowOf(const QObject *bar) const;
    void paintRow(QFrame *bar, int row);
    bool pressRow(QFrame *bar, int row, const QPoint &pos);
    void showSegmentTip(QFrame *bar, int row, const QPoint &pos, const QPoint &global);
    void clearSelection();

    std::vector<std::pair<QLabel *, QFrame *>> m_rows;
    QStringList m_weekKeys;
    int m_unit = 1;
    int m_dayCount = 7;
    ScheduleTimeRuleVec m_rules;
    DayScheduleTimeRule m_selected;
    bool m_selectionShown = false;
};
