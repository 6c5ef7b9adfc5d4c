#pragma once

// What the stranger library's dialogs build alike: the title row (icon,
// "labelTitle", a stretch, the close button "pushButtonClose"), the
// one-pixel separator "line" and the buttons "pushButtonOk" and
// "pushButtonCancel" closing the row they end.

class QBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace templibform {

// Adds the title row to layout; title and close receive its label and button.
void addTitleRow(QWidget *dialog, QBoxLayout *layout, const char *iconPath, QLabel **title, QPushButton **close);
// Adds the sunken horizontal line to layout.
void addSeparator(QWidget *dialog, QBoxLayout *layout);
// Adds the OK and Cancel buttons to the end of row, then row to layout.
void addOkCancelRow(QWidget *dialog, QBoxLayout *layout, QBoxLayout *row, QPushButton **ok, QPushButton **cancel);

} // namespace templibform
