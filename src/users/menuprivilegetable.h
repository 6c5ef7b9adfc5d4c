#pragma once

// The menu privileges of the privilege editor: a box for each page the
// grantable side holds, four to a row under a title for each card category;
// a page served under two ids (the same class and title) is one box, whose
// tick grants both. The select-all box follows the ticks. GUI thread only.

#include "dm/userrecords.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVector>

#include <vector>

class QCheckBox;
class QTableWidget;

class MenuPrivilegeTable : public QObject
{
    Q_OBJECT
public:
    MenuPrivilegeTable(QTableWidget *table, QCheckBox *selectAll, QObject *parent);

    // No box, nothing counted.
    void clear();
    // The boxes of grantable. userEditor: the user editor's grid (it offers
    // type 3), and an edited user's page of type 3 is no grant. edited: the
    // edited record's pages, null when adding; then every box is ticked
    // unless startsEmpty.
    void show(const std::vector<TelvarMenuPrivilege> &grantable, bool userEditor, bool startsEmpty,
              const std::vector<TelvarMenuPrivilege> *edited);
    // The ticked pages with the other ids of the same page.
    QVector<int> checkedIds() const;
    int total() const { return m_total; }
    int checked() const { return m_checked; }
    // The select-all box's new state: every box takes it.
    void selectAll(int state);

    // The card categories' names, in category order.
    static QStringList categoryNames();

Q_SIGNALS:
    void checkedChanged();

private:
    void boxClicked(bool checked);

    QTableWidget *m_table;
    QCheckBox *m_selectAll;
    QVector<QCheckBox *> m_boxes;
    // A box's page id -> the other ids of the same page, which its tick grants too.
    QHash<int, QVector<int>> m_twins;
    int m_total = 0;
    int m_checked = 0;
};
