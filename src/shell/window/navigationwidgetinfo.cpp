#include "shell/window/navigationwidgetinfo.h"

#include <algorithm>

bool samePreviewEntry(const PREVIEWCONFIGPARAM &a, const PREVIEWCONFIGPARAM &b)
{
    if (a.uuid != b.uuid || a.layoutId != b.layoutId || a.layoutMode != b.layoutMode || a.openMode != b.openMode
        || a.openArg != b.openArg || a.openNewPage != b.openNewPage || a.functionId != b.functionId
        || a.picInPicModel != b.picInPicModel)
        return false;
    if (a.layoutInfo.size() != b.layoutInfo.size() || a.picInPicPos.size() != b.picInPicPos.size())
        return false;
    for (const auto &pair : a.layoutInfo) {
        if (!b.layoutInfo.contains(pair))
            return false;
    }
    for (const QString &text : a.picInPicPos) {
        if (!b.picInPicPos.contains(text))
            return false;
    }
    return true;
}

bool operator==(const NavigationWidgetInfo &a, const NavigationWidgetInfo &b)
{
    if (a.bMainFlag != b.bMainFlag || a.X != b.X || a.Y != b.Y || a.Width != b.Width || a.Height != b.Height
        || a.WndState != b.WndState || a.previewParams.size() != b.previewParams.size())
        return false;
    return std::all_of(a.previewParams.cbegin(), a.previewParams.cend(), [&b](const PREVIEWCONFIGPARAM &entry) {
        return std::any_of(b.previewParams.cbegin(), b.previewParams.cend(),
                           [&entry](const PREVIEWCONFIGPARAM &other) { return samePreviewEntry(entry, other); });
    });
}
