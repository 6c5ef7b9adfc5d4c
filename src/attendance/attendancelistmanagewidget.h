#pragma once

// The member list of one attendance group. On the left every face library
// with its persons (the AI kit's person tree), on the right the group's
// members; the arrows move the ticked persons across and Save sends the
// group's complete list. A person belongs to one group at most: members of
// any group are greyed on the left (this group's ticked, other groups'
// not). Everything loads without waiting, from empty trees at each opening;
// while it loads, or when a member list could not be read, Save stays off
// (an incomplete list would remove members).

#include "clientlib/widgets/zndialog.h"

#include <map>
#include <memory>
#include <set>

struct NODE; // clientlib/widgets/treenode.h
using Node = NODE;

class PlatformPersonTree;
class QCheckBox;
class QLabel;
class QPushButton;
class ZNTreeViewSimplify;

class AttendanceListManageWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AttendanceListManageWidget(QWidget *parent = nullptr);
    ~AttendanceListManageWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    void setAttendanceGroupInfo(const QString &name, int id);
    ZNTreeViewSimplify *libraryTree() const;
    ZNTreeViewSimplify *memberTree() const { return treeViewAttendanceGroup; }
    bool isLoaded() const { return m_loaded; }

Q_SIGNALS:
    void sendAttendancePersonChange();
    // The trees are filled (also when a member list failed).
    void treesLoaded();
    void saveAnswered(bool ok);

public Q_SLOTS:
    void slot_updateTreeView();

private:
    void on_pushButtonAddAttendance_clicked();
    void on_pushButtonSubAttendance_clicked();
    void on_savePushButton_clicked();
    void on_faceLibCheckBox_clicked(bool state);
    void on_attendanceGroupCheckBox_clicked(bool state);
    void slot_treeItemClicked(Node node);
    void membersRead();
    void fillTrees();
    void refreshMemberCount();
    void refreshLibraryCount();
    void setButtonsEnabled(bool on);

    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *nameLabel = nullptr;
    QLabel *attendanceGroupNameText = nullptr;
    QCheckBox *faceLibCheckBox = nullptr;
    QLabel *personNumLabel = nullptr;
    PlatformPersonTree *m_persons = nullptr;
    QPushButton *pushButtonAddAttendance = nullptr;
    QPushButton *pushButtonSubAttendance = nullptr;
    QCheckBox *attendanceGroupCheckBox = nullptr;
    QLabel *attendanceNumabel = nullptr;
    ZNTreeViewSimplify *treeViewAttendanceGroup = nullptr;
    QPushButton *savePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;

    QString m_name;
    int m_groupId = -99999;
    // Loads of one opening carry its number; older answers are dropped.
    int m_generation = 0;
    bool m_treeBuilt = false;
    bool m_loading = false;
    int m_groupsPending = 0;
    bool m_memberLoadFailed = false;
    bool m_loaded = false;
    // Person id -> the group that holds them.
    std::map<int, int> m_memberOf;
    // What the person tree's worker makes for the member tree.
    struct Members;
    std::shared_ptr<Members> m_members;
};
