#pragma once

// What the child-device dialogs build alike in code: the title row (icon,
// title, what else the dialog shows there, the close button) and the row
// of buttons at the right.

#include <initializer_list>

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace childdialog {

// The title row added to column ("horizontalLayout"): the icon
// "labelIcon", the title label named titleName, extras, then the close
// button "pushButtonClose", which it returns.
QPushButton *addTitleRow(QWidget *dialog, QBoxLayout *column, QLabel *&icon, QLabel *&title, const char *titleName,
                         std::initializer_list<QWidget *> extras = {});
// A button of the dialogs' size.
QPushButton *button(QWidget *parent, const char *name);
// buttons at the right of a row named layoutName, added to column.
void addButtonRow(QBoxLayout *column, const char *layoutName, std::initializer_list<QWidget *> buttons);

} // namespace childdialog
