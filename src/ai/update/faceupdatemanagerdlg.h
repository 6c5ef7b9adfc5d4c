#pragma once

// The side dialog of face photo update tasks: the user's tasks as rows
// (FaceUpdateTaskItemWidget), the count of tasks and of finished ones, new
// tasks from FaceUpdateTaskAddDlg, clearing every task, and the server's
// pushed progress handed to the row of its task. Tasks are read at the first
// showing only; afterwards the rows change through pushes and the
// operator's own actions. Every request goes through ClientRequest: the
// dialog never waits, and a button whose answer is due is off until it comes.

#include "clientlib/widgets/zndialog.h"
#include "dm/aiupdaterecords.h"
#include "message/aiupdatemessages.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

#include <vector>

class FaceUpdateTaskAddDlg;
class FaceUpdateTaskItemWidget;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class FaceUpdateManagerDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit FaceUpdateManagerDlg(QWidget *parent = nullptr);

    // Shows the dialog; the first call also asks for the tasks, whose rows
    // come with the answer.
    void showTaskList();
    // A request of the dialog or of one of its rows still waits for its answer.
    bool isWaiting() const;

    void initForm() override;
    void retranslateUi() override;

    FaceUpdateTaskAddDlg *addDialog() const { return m_addDlg; }
    int taskCount() const { return m_taskCount; }
    int finishedCount() const { return m_finishedCount; }
    QVector<int> busyGroupIds() const { return m_busyGroupIds; }
    FaceUpdateTaskItemWidget *row(int taskId) const { return m_taskItems.value(taskId); }

    // "<first name>,<second name>[TK_Etc]TK_TotalSize<count>TK_Person".
    static QString taskDescription(const std::vector<int> &groupIds, int personCount);

Q_SIGNALS:
    void faceUpdateFinished();

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonAddTask_clicked();
    void on_pushButtonClearTask_clicked();

    void slotAddTaskFinished(TelvarArchiveGroupIDList groupIdList, bool skipWeek);
    void slotTaskDeleted(int taskid, bool finished);
    void slotTaskFinished(bool success);
    void slotTaskUpdateAgain();
    void slotArchiveGroupUpdateStateNotify(TelvarArchiveGroupUpdateStateNotifyMessage notify);

private:
    void loadTasks();
    void addTaskRows(const std::vector<ST_MSGArchiveGroupUpdateTask> &tasks);
    void addTaskRow(const QString &description, int personCount, const std::vector<int> &groupIds, int progress,
                    int taskId, int state, const std::vector<ST_MSGArchiveGroupUpdateResult> &failed);
    void updateTaskCount(bool increase);
    void updateFinishedCount(bool increase);
    QListWidgetItem *findListItem(const QWidget *row) const;
    void releaseBusyGroups(const QVector<int> &ids);
    void addTask(const TelvarArchiveGroupIDList &groupIdList, bool skipWeek);
    void setAdding(bool adding);
    void clearFrom(const QList<int> &taskIds, int index, bool failed);

    QLabel *m_icon;
    QLabel *m_title;
    QPushButton *m_close;
    QPushButton *m_addTask;
    QListWidget *m_list;
    QLabel *m_taskTotal;
    QLabel *m_taskFinished;
    QPushButton *m_clear;

    FaceUpdateTaskAddDlg *m_addDlg = nullptr;
    bool m_firstShow = true;
    QMap<int, FaceUpdateTaskItemWidget *> m_taskItems;
    int m_finishedCount = 0;
    int m_taskCount = 0;
    QVector<int> m_busyGroupIds;
    // A new task's two questions, or the clearing's deletions, are on their way.
    bool m_adding = false;
    bool m_clearing = false;
};
