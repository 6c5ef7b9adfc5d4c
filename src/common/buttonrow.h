#pragma once

// The row of buttons at the bottom of a form built in code: a stretch, then
// the buttons in the order given, so they stand at the right.

#include <QtCore/Qt>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

QHBoxLayout *buttonsAtRight(std::initializer_list<QWidget *> buttons);

// The Reset, OK and Cancel buttons a filter dialog ends with
// ("pushButtonReset", "pushButtonOk", "pushButtonCancel"), made on owner
// and standing at the right of row, 80 px wide: exactly, or at least.
struct FilterButtons
{
    QPushButton *reset = nullptr;
    QPushButton *ok = nullptr;
    QPushButton *cancel = nullptr;
    QHBoxLayout *row = nullptr;
};
enum class ButtonWidth { Fixed, AtLeast };
FilterButtons filterButtons(QWidget *owner, ButtonWidth width, Qt::FocusPolicy focus);
