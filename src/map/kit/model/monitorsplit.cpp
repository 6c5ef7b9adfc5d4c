/*
 * Picks where a camera's line ends on its window and turns a saved split mode into one the pages
 * know.
 */
#include "map/kit/model/monitorsplit.h"

#include "clientlib/video/videosubwinfactory.h"

#include <QtCore/QString>

namespace MonitorSplit {

static_assert(kMapOnly == VideoSubWinFactory::SplitMapOnly && kFour == VideoSubWinFactory::SplitFour
                      && kSix == VideoSubWinFactory::SplitSix && kWindows == VideoSubWinFactory::kSplitWindows,
              "the pages' split modes are the factory's");

QPoint windowAnchor(int mode, int window, const QRect &r)
{
    if (mode == kFour)
        return QPoint(r.x(), r.y() + r.height() / 2);
    if (mode == kSix && (window == 2 || window == 3))
        return QPoint(r.x(), r.y() + r.height() / 2);
    // Windows 4 and 5 lie below the map; window 6 touches only its corner and falls through to
    // topLeft.
    if (mode == kSix && (window == 4 || window == 5))
        return QPoint(r.x() + r.width() / 2, r.y());
    return r.topLeft();
}

int modeOfText(const QString &text)
{
    // "9" stays 9, "4" becomes 3, "-2" and "" give -1.
    bool ok = false;
    const int mode = text.toInt(&ok);
    if (!ok || mode < 0)
        return -1;
    return mode == kMapOnly || mode == kFour ? mode : kSix;
}

} // namespace MonitorSplit
