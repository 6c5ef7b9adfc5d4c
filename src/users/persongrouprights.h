#pragma once

// The library rights of the privilege editor: a row of the person-group
// tree for each library the grantable side holds, under its parent, with a
// box for each right it holds (View, Add, Delete, Edit; the temporary
// library View and Edit only). A library's other rights are on only with
// its View. The select-all box follows the ticks. GUI thread only.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtWidgets/QCheckBox>

#include <map>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
struct NODE;

// A library right box: which right (kind 1 View, 2 Add, 3 Delete, 4 Edit) of
// which row, and whether the grantable side holds it.
class PersonGroupCheckbox : public QCheckBox
{
    Q_OBJECT
public:
    PersonGroupCheckbox(bool grantable, int kind, QTreeWidgetItem *item, QWidget *parent);

    const bool grantable;
    const int kind;
    QTreeWidgetItem *const item;
};

class PersonGroupRights : public QObject
{
    Q_OBJECT
public:
    PersonGroupRights(QTreeWidget *tree, QCheckBox *selectAll, QObject *parent);

    // No row.
    void clear();
    // A row for each of nodes (parents first; a node's privilege is the
    // grantable side's mask), its grantable boxes ticked unless startsEmpty.
    void show(const QVector<NODE> &nodes, bool startsEmpty);
    // Ticks the grantable boxes of each row by the mask of the node of its
    // code (nodes as shown, their privileges the edited record's).
    void tick(const QVector<NODE> &nodes);
    // The select-all box's new state: every grantable box takes it.
    void selectAll(int state);

    struct Row
    {
        QString code;
        int id;
        int mask;
    };
    // Every row, by code, with the rights ticked.
    std::vector<Row> rows() const;

private:
    void boxToggled(PersonGroupCheckbox *box, bool checked);

    QTreeWidget *m_tree;
    QCheckBox *m_selectAll;
    std::map<QString, QTreeWidgetItem *> m_rowsByCode;
    std::map<QTreeWidgetItem *, std::map<int, PersonGroupCheckbox *>> m_boxesByRow;
};
