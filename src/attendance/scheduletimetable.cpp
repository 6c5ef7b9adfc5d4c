/*
 * Draws the days of a shift cycle and turns mouse positions on them into a selection or a tooltip.
 * The bars are plain frames whose events this table filters, so their painting, left clicks and
 * hover moves arrive in eventFilter, which finds the row and hands it to a helper. Each helper
 * works the row's segments out again from m_rules with weektable::rowSegments, so what is drawn,
 * hit and described agrees without a second copy to keep in step. Methods that change the rules,
 * the cycle or the selection end by having every bar repainted.
 */
#include "attendance/scheduletimetable.h"

#include "attendance/attendancecolors.h"
#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QEvent>
#include <QtCore/QTime>
#include <QtGui/QHelpEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// Clock times here are minutes from 00:00; 1440 stands for the end of the day.
constexpr int kDayMinutes = 1440;

// QTime wraps at midnight and would show 1440 as 00:00, so the end of the day is written out. 545
// gives 09:05.
QString timeText(int minutes)
{
    if (minutes == kDayMinutes)
        return QStringLiteral("24:00");
    return QTime(0, 0).addSecs(minutes * 60).toString(QStringLiteral("hh:mm"));
}

// Finds a day by the first rule of its list, so a list must hold rules of one day only. Empty
// lists carry no day and are passed over; null means the day has no rules. The pointer leads into
// rules and lasts only while that vector is unchanged.
const DayScheduleTimeRuleList *listOfDay(const ScheduleTimeRuleVec &rules, int day)
{
    for (const DayScheduleTimeRuleList &list : rules) {
        if (!list.empty() && list.front().day == day)
            return &list;
    }
    return nullptr;
}

// A clock-out before the clock-in falls on the next day, as with in 1320 (22:00) and out 360
// (06:00). A rule from 22:00 to 0 counts too: it ends exactly at midnight.
bool overMidnight(const DayScheduleTimeRule &r)
{
    return r.clock_out_time < r.clock_in_time;
}

// The fraction is cut off: on a bar 720 pixels wide, 540 (09:00) falls at 270. Painting and
// hit-testing both use this, so a click meets the segment where it is seen.
int xOf(int minutes, int width)
{
    return int(float(minutes) * (float(width) / float(kDayMinutes)));
}

// The clock times play no part: the spilled piece of a rule over midnight has another clock-in but
// the same day and id, so both pieces count as one rule for the selection.
bool sameSegment(const DayScheduleTimeRule &a, const DayScheduleTimeRule &b)
{
    return a.day == b.day && a.id == b.id;
}

} // namespace

namespace weektable {

DayScheduleTimeRuleList rowSegments(const ScheduleTimeRuleVec &rules, int row, int dayCount)
{
    DayScheduleTimeRuleList segments;
    if (rules.empty() || dayCount < 1)
        return segments;
    if (const DayScheduleTimeRuleList *own = listOfDay(rules, row + 1))
        segments = *own;
    // Days count from 1 and rows from 0, so the row's index is also the number of the day before:
    // row 3 shows day 4 and takes the spill of day 3. Row 0 wraps to the last day, 7 in a week.
    const int previousDay = row == 0 ? dayCount : row;
    if (const DayScheduleTimeRuleList *previous = listOfDay(rules, previousDay)) {
        for (const DayScheduleTimeRule &r : *previous) {
            // A clock-out of 0 ends at midnight and leaves nothing to show on the next row.
            if (overMidnight(r) && r.clock_out_time != 0) {
                // The copy keeps the day and id of its rule. 22:00 to 06:00 on day 2 puts 00:00 to
                // 06:00 at the front of day 3's row, still marked as day 2.
                DayScheduleTimeRule spill = r;
                spill.clock_in_time = 0;
                segments.insert(segments.begin(), spill);
                break;
            }
        }
    }
    return segments;
}

int hitSegment(const DayScheduleTimeRuleList &segments, double x, int width)
{
    for (size_t i = 0; i < segments.size(); ++i) {
        const int s = xOf(segments[i].clock_in_time, width);
        const int e = xOf(segments[i].clock_out_time, width);
        // A segment over midnight has its end left of its start and is taken to reach the bar's
        // right edge. Both edges count as inside, so where two segments touch, the earlier in the
        // list wins.
        if (s < e ? (x >= s && x <= e) : (x >= s && x <= double(width)))
            return int(i);
    }
    return -1;
}

QString segmentTip(const DayScheduleTimeRule &segment)
{
    // A rule from 22:00 to 06:00 reads 22:00~24:00 on its own row; its spilled piece starts at 0,
    // is not over midnight and reads 00:00~06:00.
    const int end = overMidnight(segment) ? kDayMinutes : segment.clock_out_time;
    return timeText(segment.clock_in_time) + QLatin1Char('~') + timeText(end);
}

} // namespace weektable

ScheduleTimeTable::ScheduleTimeTable(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScheduleTimeTable"));
    resize(736, 344);
    initForm();
}

ScheduleTimeTable::~ScheduleTimeTable() = default;

void ScheduleTimeTable::initForm()
{
    m_weekKeys = QStringList{QStringLiteral("TK_WeekOne"),  QStringLiteral("TK_WeekTwo"),
                             QStringLiteral("TK_WeekThree"), QStringLiteral("TK_WeekFour"),
                             QStringLiteral("TK_WeekFive"),  QStringLiteral("TK_WeekSix"),
                             QStringLiteral("TK_WeekSeven")};
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    outer->addLayout(grid);
    auto *hourWidget = new QWidget(this);
    hourWidget->setObjectName(QStringLiteral("hourWidget"));
    hourWidget->setFixedHeight(24);
    hourWidget->setStyleSheet(QStringLiteral("border: none"));
    auto *dayWidget = new QWidget(this);
    dayWidget->setObjectName(QStringLiteral("dayWidget"));
    auto *timeLineWidget = new QWidget(this);
    timeLineWidget->setObjectName(QStringLiteral("timeLineWidget"));
    grid->addWidget(hourWidget, 0, 1);
    grid->addWidget(dayWidget, 1, 0);
    grid->addWidget(timeLineWidget, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 12);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 12);

    auto *hours = new QGridLayout(hourWidget);
    hours->setSpacing(0);
    hours->setContentsMargins(0, 0, 0, 0);
    for (int column = 0; column <= 12; ++column) {
        auto *label = new QLabel(QString::number(column * 2), hourWidget);
        label->setFixedHeight(18);
        // The last label is only as wide as its text, so that 24 marks the end of the scale
        // instead of opening another two-hour column.
        if (column == 12)
            label->setFixedWidth(label->fontMetrics().horizontalAdvance(label->text()));
        hours->addWidget(label, 0, column, column == 0 ? Qt::AlignLeft : Qt::AlignVCenter);
    }

    auto *days = new QVBoxLayout(dayWidget);
    auto *bars = new QVBoxLayout(timeLineWidget);
    // Labels and bars sit in separate layouts and line up only because spacing, margins and the
    // row height of 18 are the same in both.
    for (QVBoxLayout *box : {days, bars}) {
        box->setSpacing(18);
        box->setContentsMargins(0, 18, 0, 0);
    }
    for (int row = 0; row < kMaxRows; ++row) {
        auto *label = new QLabel(dayWidget);
        label->setStyleSheet(QStringLiteral("QLabel{font:14px;}"));
        label->setFixedHeight(18);
        auto *bar = new QFrame(timeLineWidget);
        bar->setStyleSheet(QStringLiteral("QFrame{background-color: rgb(45, 48, 51);border-radius:0px; }"));
        bar->setFixedHeight(18);
        bar->setMouseTracking(true);
        // Hover moves reach the filter for the segments' tooltips.
        bar->setAttribute(Qt::WA_Hover);
        // Until the bar is in m_rows, rowOf does not know it and its events pass to the base
        // class.
        bar->installEventFilter(this);
        days->addWidget(label);
        bars->addWidget(bar);
        m_rows.emplace_back(label, bar);
    }
    days->addStretch();
    bars->addStretch();
    // Must come last: it indexes all kMaxRows rows and reads the week keys.
    retranslateUi();
}

void ScheduleTimeTable::retranslateUi()
{
    for (int row = 0; row < kMaxRows; ++row) {
        QLabel *label = m_rows[size_t(row)].first;
        // There are seven week keys, so in a week the labels of rows 8 to 10 are blank.
        if (m_unit == 1)
            label->setText(row < m_weekKeys.size() ? AppLanguageTr::translate(m_weekKeys[row]) : QString());
        else
            label->setText(QString::number(row + 1));
    }
}

// All rows exist from the start and are only shown or hidden: setCycle(2, 12) shows 10,
// setCycle(1, 10) shows 7. Rules of days beyond the cycle stay in m_rules and are still returned
// by getScheduleTimeRules.
void ScheduleTimeTable::setCycle(int unit, int count)
{
    m_unit = unit;
    count = std::max(0, std::min(count, unit == 1 ? int(m_weekKeys.size()) : kMaxRows));
    for (int row = 0; row < kMaxRows; ++row) {
        m_rows[size_t(row)].first->setVisible(row < count);
        m_rows[size_t(row)].second->setVisible(row < count);
    }
    m_dayCount = count;
    retranslateUi();
    update();
    // The first row draws the spill of the last day, so its content can change with the length.
    for (const auto &row : m_rows)
        row.second->update();
}

// The selection is kept, and marks a segment again if the new rules hold one with its day and id.
void ScheduleTimeTable::setScheduleTimeRules(const ScheduleTimeRuleVec &rules)
{
    m_rules = rules;
    for (const auto &row : m_rows)
        row.second->update();
}

void ScheduleTimeTable::clearSelection()
{
    m_selected = DayScheduleTimeRule();
    m_selectionShown = false;
    for (const auto &row : m_rows)
        row.second->update();
}

void ScheduleTimeTable::removeItem(const DayScheduleTimeRule &item)
{
    for (auto list = m_rules.begin(); list != m_rules.end(); ++list) {
        const auto found = std::find_if(list->begin(), list->end(),
                                        [&](const DayScheduleTimeRule &r) { return sameSegment(r, item); });
        if (found == list->end())
            continue;
        list->erase(found);
        if (list->empty())
            m_rules.erase(list);
        // Erasing a list invalidates the loop's iterator, so the search has to stop here.
        break;
    }
    clearSelection();
}

void ScheduleTimeTable::clearItems()
{
    for (DayScheduleTimeRuleList &list : m_rules)
        list.clear();
    clearSelection();
}

int ScheduleTimeTable::rowOf(const QObject *bar) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].second == bar)
            return int(i);
    }
    return -1;
}

bool ScheduleTimeTable::eventFilter(QObject *watched, QEvent *event)
{
    const int row = rowOf(watched);
    if (row < 0)
        return BaseWidget::eventFilter(watched, event);
    QFrame *bar = m_rows[size_t(row)].second;
    switch (event->type()) {
    case QEvent::Paint:
        // Qt lets a painter open on a widget only during its paint event, hence the drawing from
        // the filter. The painter is closed again when paintRow returns, before the event goes on.
        paintRow(bar, row);
        break;
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A press that selects a segment returns true and stops here, so the bar does not see it.
        if (mouse->button() == Qt::LeftButton)
            return pressRow(bar, row, mouse->pos());
        break;
    }
    case QEvent::HoverMove: {
        auto *hover = static_cast<QHoverEvent *>(event);
        showSegmentTip(bar, row, hover->pos(), bar->mapToGlobal(hover->pos()));
        break;
    }
    default:
        break;
    }
    return BaseWidget::eventFilter(watched, event);
}

void ScheduleTimeTable::paintRow(QFrame *bar, int row)
{
    const DayScheduleTimeRuleList segments = weektable::rowSegments(m_rules, row, m_dayCount);
    if (segments.empty())
        return;
    QPainter painter(bar);
    const int width = bar->width();
    const int height = bar->height();
    const QFontMetrics metrics(bar->font());
    for (const DayScheduleTimeRule &segment : segments) {
        const bool spills = overMidnight(segment);
        const int start = xOf(segment.clock_in_time, width);
        const int end = xOf(spills ? kDayMinutes : segment.clock_out_time, width);
        const QRect span(start, 0, end - start, height);
        painter.fillRect(span, getAttendanceShowColor(segment.show_color));
        const bool selected = m_selectionShown && sameSegment(segment, m_selected);
        if (selected) {
            // The layer is translucent, so the rule's own colour still shows through.
            painter.fillRect(span, QColor(13, 54, 113, 150));
            painter.setPen(QPen(QColor(255, 255, 255, 100), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            // A one-pixel outline reaches one pixel past the given size; the minus 1 keeps it
            // inside the segment.
            painter.drawRect(start, 0, (end - start) - 1, height - 1);
        }
        const QString from = timeText(segment.clock_in_time);
        const QString to = timeText(spills ? kDayMinutes : segment.clock_out_time);
        painter.setPen(QPen(QColor(255, 255, 255, selected ? 204 : 255), 1, Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
        const int fromWidth = metrics.horizontalAdvance(from);
        const int toWidth = metrics.horizontalAdvance(to);
        const int segmentWidth = end - start;
        const QRect endBox(end - 5 - toWidth, 0, toWidth, height - 1);
        // Both times need their widths plus 5 pixels at each side: with texts of 30 pixels, 70 or
        // more shows both, 31 to 69 only the end time, less shows none.
        if (segmentWidth >= fromWidth + toWidth + 10) {
            painter.drawText(QRect(start + 5, 0, fromWidth, height - 1), Qt::AlignLeft | Qt::AlignVCenter, from);
            painter.drawText(endBox, Qt::AlignRight | Qt::AlignVCenter, to);
        } else if (toWidth < segmentWidth) {
            painter.drawText(endBox, Qt::AlignRight | Qt::AlignVCenter, to);
        }
    }
}

bool ScheduleTimeTable::pressRow(QFrame *bar, int row, const QPoint &pos)
{
    const DayScheduleTimeRuleList segments = weektable::rowSegments(m_rules, row, m_dayCount);
    // A press on a row without segments leaves the selection alone, while one in a gap between
    // segments clears it.
    if (segments.empty())
        return false;
    const int hit = weektable::hitSegment(segments, pos.x(), bar->width());
    if (hit < 0) {
        clearSelection();
        return false;
    }
    // This may be a spilled piece, whose clock-in is 0 and not the rule's own; its day and id
    // still name the rule, which is what removeItem goes by.
    m_selected = segments[size_t(hit)];
    m_selectionShown = true;
    // The previous selection may be on another row, and a rule over midnight is highlighted on
    // two.
    for (const auto &r : m_rows)
        r.second->update();
    return true;
}

void ScheduleTimeTable::showSegmentTip(QFrame *bar, int row, const QPoint &pos, const QPoint &global)
{
    const DayScheduleTimeRuleList segments = weektable::rowSegments(m_rules, row, m_dayCount);
    const int hit = weektable::hitSegment(segments, pos.x(), bar->width());
    // A row without segments also gives -1, so moving off a segment takes its tooltip away.
    if (hit < 0)
        QToolTip::hideText();
    else
        QToolTip::showText(global, weektable::segmentTip(segments[size_t(hit)]), bar);
}
