#pragma once

// Small form helpers of the users area's editors and pages.

#include <QtCore/QHash>
#include <QtCore/QString>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class ZNPageToolView;
class ZNTableView;

namespace editorfields {

// A label and a line edit at (row, column pair) of a two-column grid; the
// edit is 180 wide.
QLineEdit *addField(QWidget *parent, QGridLayout *grid, int row, int pair, const char *labelName,
                    const char *editName);
// A label and any input.
void addRow(QWidget *parent, QGridLayout *grid, int row, int pair, const char *labelName, QWidget *input);
// Sets the translated key on the label of that name.
void setLabel(QWidget *parent, const char *labelName, const char *key);
// True (with the message) when the text starts with a blank.
bool startsWithBlank(const QString &text, QString &message);
// What to store for a field that showed a stored text: the stored text
// itself when the field still shows its translation (a text key stays the
// key), else what was typed.
QString storedText(const QString &shown, const QString &stored);


// The form of a list page: search (hidden), add and delete buttons above
// the table, the paging bar below.
struct ListPageForm
{
    QPushButton *search = nullptr;
    QPushButton *add = nullptr;
    QPushButton *remove = nullptr;
    ZNTableView *table = nullptr;
    ZNPageToolView *pageTool = nullptr;
};
ListPageForm buildListPage(QWidget *page, const char *tableName);
// The signed-in user may add and delete (a platform account).
bool mayEditLists();
// The names of the organisations the signed-in user sees, by id, as lists show them.
QHash<int, QString> orgaNames();

} // namespace editorfields
