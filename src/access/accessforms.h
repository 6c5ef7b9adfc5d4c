#pragma once

// What the access pages share while they build their forms in code: their
// texts by key, named widgets (the object names tests and styles find
// them by) and fonts by point size.

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QString>
#include <QtGui/QFont>

namespace accessform {

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

template<class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

inline QFont pointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace accessform
