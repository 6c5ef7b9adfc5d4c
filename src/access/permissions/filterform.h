#pragma once

// The form the two permission filters share: a grid of labelled fields over
// a line and the Reset, Confirm and Cancel buttons, each at least 80 wide.

#include "common/buttonrow.h"

class QGridLayout;
class QVBoxLayout;
class QWidget;

namespace filterform {

// The grid ("gridLayout") inside layout ("verticalLayout") of owner, with
// margins and spacing in pixels; the buttons follow under "line" once
// finish is called.
QGridLayout *begin(QWidget *owner, QVBoxLayout *&layout, int margins, int spacing);
FilterButtons finish(QWidget *owner, QVBoxLayout *layout);

} // namespace filterform
