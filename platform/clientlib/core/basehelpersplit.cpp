// The window splitter of the video layouts (util/windowsplit.h, which the
// simulator shares).

#include "clientlib/core/basehelper.h"

#include "util/windowsplit.h"

BaseHelper *BaseHelper::getInstance()
{
    static BaseHelper helper;
    return &helper;
}

void BaseHelper::splitForm(int model, const QRect &area, QMap<int, QRect> &rects) const
{
    windowsplit::splitForm(model, area, rects);
}
