#pragma once

// The scope of an attendance report: the attendance groups with their
// persons, checkable. A fully checked group stands for all its persons;
// getChecked hands back the whole groups and the persons checked in
// groups that are not. Loads when shown (never waiting on the server), and
// again at the next showing after the groups or their persons changed.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

#include <vector>

class ZNTreeViewSimplify;
struct NODE;

class AttendanceLibrary : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceLibrary(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Appends the checked scope; the vectors are not emptied first.
    void getChecked(std::vector<int> &personlist, std::vector<int> &grouplist) const;
    void setAllUnchecked();
    // Whether the last load is complete.
    bool isLoaded() const { return m_loaded; }
    ZNTreeViewSimplify *tree() const { return m_tree; }

    // The selection of checked nodes, by uid ("007", "007#15"): the groups
    // whole, and persons of groups not checked whole, in uid order.
    static void reduceChecked(const QVector<NODE> &checked, std::vector<int> &personlist,
                              std::vector<int> &grouplist);
    // A group's uid: its id left-padded with "0" to three characters.
    static QString groupUid(int groupId);

Q_SIGNALS:
    void loaded();

public Q_SLOTS:
    void slot_updateAttendanceGroup();
    void slot_updateAttendanceLibrary();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadGroup(int load, size_t index);

    ZNTreeViewSimplify *m_tree = nullptr;
    bool m_stale = false;
    bool m_loaded = false;
    int m_load = 0;
    std::vector<std::pair<int, QString>> m_groups;
};
