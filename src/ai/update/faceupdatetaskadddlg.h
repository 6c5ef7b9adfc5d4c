#pragma once

// Picks the face libraries of a new photo update task: every library the
// user sees, checked, except those of unfinished tasks (shown disabled), and
// whether persons updated within the last week are skipped.

#include "clientlib/widgets/zndialog.h"
#include "dm/aiupdaterecords.h"

#include <QtCore/QVector>

class QCheckBox;
class QLabel;
class QPushButton;
class ZNTreeViewSimplify;

class FaceUpdateTaskAddDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit FaceUpdateTaskAddDlg(QWidget *parent = nullptr);

    // Shows the dialog, then fills the tree; busy libraries are offered
    // disabled and unchecked.
    void showGroups(const QVector<int> &busyGroupIds);

    void retranslateUi() override;

Q_SIGNALS:
    // The checked libraries (possibly none) and the skip option.
    void addTask(TelvarArchiveGroupIDList list, bool skipWeek);

public Q_SLOTS:
    void on_pushButtonUpdate_clicked();
    void on_pushButtonCancel_clicked();

private:
    void initGroupTree(const QVector<int> &busyGroupIds);

    QLabel *m_label;
    ZNTreeViewSimplify *m_tree;
    QCheckBox *m_skip;
    QPushButton *m_update;
    QPushButton *m_cancel;
};
