#pragma once

// Small helpers the preview's widgets share: colours of the style, named
// labels, translated keys, points in time order.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace previewlook {

inline QString colour(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key));
}

inline QString text(const char *key)
{
    return AppLanguageTr::translate(key);
}

inline QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

inline void sortByX(QList<QPointF> &points)
{
    std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
}

} // namespace previewlook
