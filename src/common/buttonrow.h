#pragma once

// The row of buttons at the bottom of a form built in code: a stretch, then
// the buttons in the order given, so they stand at the right.

#include <initializer_list>

class QHBoxLayout;
class QWidget;

QHBoxLayout *buttonsAtRight(std::initializer_list<QWidget *> buttons);
