#pragma once

// The attendance groups tab: the groups on the left (add, rename, delete,
// also from a context menu), the selected group's members a page at a time
// on the right, and the member list dialog. The list and the first group's
// first page are read again each time the tab is shown. The default group
// is a group like the others.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QMap>

class AttendanceGroupSetWidget;
class AttendanceListManageWidget;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

class AttendanceGroupManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceGroupManage(QWidget *parent = nullptr);
    ~AttendanceGroupManage() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    QListWidget *groupList() const { return listWidget; }
    AttendanceGroupSetWidget *groupDialog() const { return m_groupDialog; }
    AttendanceListManageWidget *memberDialog() const { return m_memberDialog; }

public Q_SLOTS:
    void slot_setAttendanceGroup(int mode, QString name);
    void slot_goToPage(int page, int size);
    void slot_updateAttendancePerson();
    void slot_updateAttendanceGroupList();

Q_SIGNALS:
    // A group list or a member page was shown.
    void groupsLoaded();
    void membersLoaded();

private:
    void on_addGroupButton_clicked();
    void on_editLibButton_clicked();
    void on_deleteGroupButton_clicked();
    void on_listManageButton_clicked();
    void slot_listWidgetMenu(const QPoint &pos);
    void slot_clickedlistWidget();
    void slot_confirmToDeleteAttendanceGroup(int groupId);
    void queryGroupMembers(int page, int size);
    static QVector<ZNTableColumn> columns();

    QLabel *groupName = nullptr;
    QPushButton *addGroupButton = nullptr;
    QListWidget *listWidget = nullptr;
    QLabel *attendanceNameLabel = nullptr;
    QPushButton *deleteGroupButton = nullptr;
    QPushButton *editLibButton = nullptr;
    QPushButton *listManageButton = nullptr;
    ZNTableView *tableView = nullptr;
    ZNPageToolView *pageToolView = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_add = nullptr;
    QAction *m_edit = nullptr;
    QAction *m_delete = nullptr;
    AttendanceGroupSetWidget *m_groupDialog = nullptr;
    AttendanceListManageWidget *m_memberDialog = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    // Member pages of an older group or page are dropped.
    int m_query = 0;
    QMap<int, QString> m_libraryPaths;
};
