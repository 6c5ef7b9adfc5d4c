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

struct TitleRow
{
    QLabel *icon = nullptr;
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
};

// The title row added to column ("horizontalLayout"): "labelIcon", the
// title label named titleName, extras, then "pushButtonClose".
TitleRow addTitleRow(QWidget *dialog, QBoxLayout *column, const char *titleName,
                     std::initializer_list<QWidget *> extras = {});
// A button of the dialogs' size.
QPushButton *button(QWidget *parent, const char *name);
// buttons at the right of a row named layoutName, added to column.
void addButtonRow(QBoxLayout *column, const char *layoutName, std::initializer_list<QWidget *> buttons);

} // namespace childdialog
