#pragma once

// Gives an object its name where a form built in code makes it, for the
// styles, the tests and the by-name slots that find it:
// `named(new QLabel(this), "labelTitle")`.

#include <QtCore/QString>

template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}
