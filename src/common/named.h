#pragma once

// Gives an object its name where a form built in code makes it, for the
// styles, the tests and the by-name slots that find it:
// `named(new QLabel(this), "labelTitle")`.

class QWidget;

#include <QtCore/QString>

template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A new W, child of parent, named name: `namedChild<QLabel>(this, "labelTitle")`.
template <class W>
W *namedChild(QWidget *parent, const char *name)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}
