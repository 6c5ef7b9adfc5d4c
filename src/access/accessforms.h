#pragma once

// What the access pages share while they build their forms in code: their
// texts by key, named widgets (the object names tests and styles find
// them by) and fonts by point size.

#include "clientlib/i18n/applanguagetr.h"
#include "common/named.h"

#include <QtCore/QString>
#include <QtGui/QFont>

#include <initializer_list>

class QPushButton;
class QWidget;
class ZNLoaddingWidget;

namespace accessform {

inline QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

using ::named;

inline QFont pointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

// A tab waiting for an answer: its buttons off and its loading cover
// shown, or both back once the answer came.
void showBusy(bool busy, std::initializer_list<QPushButton *> buttons, ZNLoaddingWidget *cover);

// The warning over a tab: the text of key, and the refusal's code after it
// when there is one.
void warn(QWidget *over, const char *key, int code = 0);

} // namespace accessform
