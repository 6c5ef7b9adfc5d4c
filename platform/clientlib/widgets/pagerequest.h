#pragma once

// What every page's request to open another page names: the page id and
// text parameters. It does not change with an area; the preview layout a
// request may carry is in pageparams.h, read only by the pages that keep one.

#include "dm/pageids.h"

#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QString>

// Text keys to text values that travel with a request to open a page.
using ParamMap = QMap<QString, QString>;

Q_DECLARE_METATYPE(FunctionWidget)
