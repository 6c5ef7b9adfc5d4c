#pragma once

// What the dialogs that enter a person share about their form and their
// choices: a labelled row of the form's grid, the platform's face
// libraries in a tree drop-down, and the person types in a drop-down.

#include <QtCore/QList>
#include <QtCore/QtGlobal>

#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QObject;
class QStringList;
class QVariant;
class QWidget;
class TelvarPersonType;
class ZNComboBoxWithTree;
class ZNTreeView;
struct NODE;

namespace personchoices {

// Adds a label named labelName (a child of owner, kept in labels for the
// texts) and the field beside it as row `row` of grid; returns the label.
QLabel *addRow(QGridLayout *grid, QWidget *owner, int row, const char *labelName, QWidget *field,
               QList<QLabel *> &labels);

// Asks the platform's face libraries under context; the manager's cache
// takes them too (other views name libraries from it). done gets the
// libraries' nodes, or none when the server fails (logged). Returns the
// ticket to cancel.
quint64 askLibraries(QObject *context, std::function<void(const std::vector<NODE> &)> done);

// Shows nodes in a new tree that box takes over (the box deletes the tree it
// showed before) and chooses the first of uids the tree holds. Returns the
// new tree, or null and changes nothing when there are no nodes.
ZNTreeView *showLibraries(ZNComboBoxWithTree *box, const std::vector<NODE> &nodes, const QStringList &uids);

// Fills box with the types (names translated, codes as data), choosing the
// code wanted when it is valid, else the code chosen before.
void showTypes(QComboBox *box, const std::vector<TelvarPersonType> &types, const QVariant &wanted);

} // namespace personchoices
