#pragma once

// The pieces the two plate library pages' forms (the platform's and the
// cameras') build alike, under the object names their tests and styles know.

class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ZNPageToolView;
class ZNTableView;

namespace platelib {

// A button of the page named name, 80 x 30 at least, with the icon when given.
QPushButton *platePageButton(QWidget *parent, const char *name, const char *icon);
// The selected library's (or camera's) name "libName" over the list.
QLabel *libraryNameLabel(QWidget *page);
// The list "listWidgetMode" (stretching) and the page bar "widgetPageTool"
// at the end of column.
void addListAndPageBar(QWidget *page, QVBoxLayout *column, ZNTableView *&list, ZNPageToolView *&pageBar);

} // namespace platelib
