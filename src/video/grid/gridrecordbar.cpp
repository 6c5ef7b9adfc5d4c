#include "video/grid/gridrecordbar.h"

#include <cmath>

int GridRecordBar::timeToX(quint32 time) const
{
    const quint32 span = spanTime();
    if (span == 0 || rect().width() <= 0)
        return -offsetX();
    const quint32 origin = curTime() - span;
    // Unsigned difference: a time before the origin maps to the left of 0.
    double x = std::abs(double(qint32(time - origin))) * rect().width() / (3.0 * span);
    if (time < origin)
        x = -x;
    return int(x) - offsetX();
}
