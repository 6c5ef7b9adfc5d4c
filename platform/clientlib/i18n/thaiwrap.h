#pragma once

// Thai writes no blanks between words, so a label's word wrap finds no place
// to break a long Thai line. The password tips give it one: a blank every
// so many characters.

#include <QtCore/QString>

namespace thaiwrap {

// The login settings' language is Thai (120 in Qt's numbering).
bool isThai();

// text with a blank at every step-th position, counted in the text as it
// grows (positions step, 2 step, ... while k <= length / step).
QString withBlanksEvery(QString text, int step);

} // namespace thaiwrap
