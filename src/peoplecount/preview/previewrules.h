#pragma once

// The rules of the person-flow preview that need no widget: times cut to
// the minute or hour, the rolling half-hour staying series, the captions,
// the count axes' ranges, the tiles' levels and the ratio texts.

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QString>

namespace previewrules {

// Kind 0: to the minute; 1: to the hour; other kinds leave the time.
QDateTime alignDateTime(const QDateTime &time, int kind);

// Appends (minute, staying) to the rolling series: at 31 points or more the
// series is sorted and loses its last point when that is of the same
// minute, else its oldest; below 31 nothing goes, so points of one minute
// pile up until the series is full.
void rollStayPoints(QList<QPointF> &points, const QDateTime &minute, int staying);

// "9:00~10:00" at ten o'clock, "23:00~0:00" at midnight: the hour before now's.
QString lastHourCaption(const QDateTime &now);

// A count axis: 0 to max with ticks.
struct AxisRange
{
    int max = 0;
    int ticks = 0;
};
// The charts' rule for the largest count m (truncated): 0 -> 0..1 with 2
// ticks, 1..3 -> 0..m with m + 1, more -> 0..m with 5.
AxisRange countAxisRange(int largest);
// The person-speed chart's: 0 or 1 -> 0..1 with 2 ticks, more -> 0..m with 3.
AxisRange speedAxisRange(int largest);

// A staying tile: level 0 normal, 1 alarm 1, 2 alarm 2 (full).
int tileLevel(int persons, int alarm, int maximum);
// Percentage of the maximum, 0..100; a maximum of 0 or less reads as a full
// area (100) unless nobody is in it.
int tilePercent(int persons, int maximum);
// The number, right-justified to eight digits with zeros.
QString tileDigits(int persons);
// Blocks lit of count for a percentage.
int litBlocks(unsigned percent, int blockCount);

// "12.3%", and whether the arrow points up (ratio above 0).
QString ratioText(float ratio);
bool ratioUp(float ratio);

// The display mode a user gets from the stored one: 1 (management) only
// with the statistics page's right; an unknown value reads as 0.
int displayModeFor(int stored, bool statisticsRight);

} // namespace previewrules
