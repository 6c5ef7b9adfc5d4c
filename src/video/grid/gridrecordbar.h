#pragma once

// The record bar of the grid's time axis. It paints the same three spans as
// the timeline's bar, but the axis shows current time +/- span (twice the
// span of one grid level), so its mapping starts a whole span before the
// current time instead of half of one.

#include "video/timeline/recordbar.h"

class GridRecordBar : public RecordBar
{
public:
    using RecordBar::RecordBar;

    int timeToX(quint32 time) const override;
};
