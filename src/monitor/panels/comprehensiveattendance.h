#pragma once

// Today's attendance of one person group: should attend, attended, late and
// left early. The group is chosen in a drop-down tree of the person groups
// under the group label; the panel sends no request of its own for the
// figures: the map view fetches them for getCurGroupIDList and hands them
// to setStatistics.

#include "clientlib/widgets/basewidget.h"

#include <vector>

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

class AttendanceGroupStatistics;
class OptionalLabel;
class QLabel;
class ZNTreeView;

class ComprehensiveAttendance : public BaseWidget
{
    Q_OBJECT
public:
    using DetailGroupIDList = std::vector<int>;

    explicit ComprehensiveAttendance(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // Asks for the person groups and fills the tree. keepChoice: the chosen
    // group stays when it is still there; otherwise (or without it) the
    // root becomes the choice and is reported as a click would be.
    void loadAttendanceGroups(bool keepChoice = false);
    // One id: the chosen group's (-99999 before any).
    DetailGroupIDList getCurGroupIDList() const;
    // The group label's text (the shown name and the drop-down marker).
    QString getCurGroupName() const;
    void setCurGroupName(const QString &name);
    // A kept choice restored: shown once the groups are known, not reported.
    void restoreGroup(int groupId);
    void setStatistics(const AttendanceGroupStatistics &statistics);
    // An answer without the chosen group: no figures rather than another
    // group's.
    void clearStatistics();
    ZNTreeView *getTreeView() const { return m_tree; }
    // Whether a group list request is on its way.
    bool isLoading() const { return m_loading; }

Q_SIGNALS:
    void sig_attendanceGroupChanged(DetailGroupIDList groupIDList);
    // The groups arrived and the tree holds them.
    void groupsLoaded();

public Q_SLOTS:
    void slotDropDownWidgetClicked(const Node node);
    void slotLabelAttendanceGroupClicked(bool state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initDropDownTree();
    void initConnections();
    void fill(const std::vector<NODE> &nodes, bool keepChoice);

    OptionalLabel *m_groupLabel = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_should = nullptr;
    QLabel *m_real = nullptr;
    QLabel *m_late = nullptr;
    QLabel *m_leaveEarly = nullptr;
    QLabel *m_shouldValue = nullptr;
    QLabel *m_realValue = nullptr;
    QLabel *m_lateValue = nullptr;
    QLabel *m_leaveEarlyValue = nullptr;
    ZNTreeView *m_tree = nullptr;
    int m_groupId = -99999;
    QString m_groupName;
    bool m_loading = false;
    quint64 m_ticket = 0;
};
