#include "clientlib/core/savedpreviews.h"

#include <QtCore/QPair>

namespace {
QMap<QPair<int, int>, PREVIEWCONFIGPARAM> &entries()
{
    static QMap<QPair<int, int>, PREVIEWCONFIGPARAM> saved;
    return saved;
}
} // namespace

namespace SavedPreviews {

void set(int pageId, int instance, const PREVIEWCONFIGPARAM &param)
{
    entries().insert(qMakePair(pageId, instance), param);
}

PREVIEWCONFIGPARAM get(int pageId, int instance)
{
    return entries().value(qMakePair(pageId, instance));
}

} // namespace SavedPreviews
