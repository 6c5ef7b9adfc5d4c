#pragma once

// The title row of a dialog built in code: an icon label, the title, a
// stretch, what else the dialog shows there, and the close button
// ("pushButtonClose", the close icon). Each dialog family then gives the
// parts its own look (the icon's picture, the button's focus) and decides
// what the button does.

#include <initializer_list>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

struct TitleRow
{
    QHBoxLayout *row = nullptr;
    QLabel *icon = nullptr; // none when made without an icon name
    QLabel *title = nullptr;
    QPushButton *close = nullptr;
};

// The parts are owner's children; the row is for the caller to add.
TitleRow makeTitleRow(QWidget *owner, const char *iconName, const char *titleName,
                      std::initializer_list<QWidget *> extras = {});
