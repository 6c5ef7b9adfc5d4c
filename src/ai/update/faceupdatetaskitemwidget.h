#pragma once

// One face photo update task in the task list: its libraries and person
// count, progress and state, the persons whose update failed, and the
// actions delete, update again and download the failure log. The list
// feeds it the task and the server's pushed progress; the row reports back
// through its three signals. Its requests go through ClientRequest: the
// row never waits, and its buttons are off while an answer is due.

#include "clientlib/widgets/basewidget.h"
#include "dm/aiupdaterecords.h"

#include <QtCore/QVector>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

class FaceUpdateTaskItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceUpdateTaskItemWidget(QWidget *parent = nullptr);

    void setTaskInfo(int number, const QString &description, int personCount, const QVector<int> &groupIds,
                     int progress, int taskId, int state, const QVector<ST_MSGArchiveGroupUpdateResult> &failed);
    void setTaskState(int state);
    // A batch of per-person results; completion 2: the task has completed.
    void updateResults(const QVector<ST_MSGArchiveGroupUpdateResult> &results, int completion);
    // Asks the server to delete the task; when the answer comes, taskDeleted
    // follows a success, then done runs with the outcome. While a request
    // of the row is still on its way, nothing is sent and done(false) runs.
    void deleteTask(std::function<void(bool ok)> done = {});
    // A request of the row still waits for its answer.
    bool isWaiting() const;
    QVector<int> getGroupIds() const { return m_groupIds; }
    int personCount() const { return m_personCount; }
    // The list builds the description; it sets it again on a language change.
    void setDescription(const QString &description);

    int taskId() const { return m_taskId; }
    bool isFinished() const { return m_finished; }
    QVector<ST_MSGArchiveGroupUpdateResult> failList() const { return m_failList; }

    // The failure log's rows: titles, then per failed person its name, its
    // library's name and the failure text.
    static QList<QList<QVariant>> fillFailRows(const QVector<ST_MSGArchiveGroupUpdateResult> &failed);
    static QString stateText(int state);

    void initForm() override;
    void retranslateUi() override;

Q_SIGNALS:
    void taskDeleted(int taskid, bool finished);
    // Once per run of the task: a second completion report, or a state
    // pushed again, is not reported until the task is updated again.
    void taskFinished(bool success);
    void taskUpdateAgain();

public Q_SLOTS:
    void on_pushButtonDelete_clicked();
    void on_pushButtonUpdateAgain_clicked();
    void on_pushButtonDownloadLog_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTask(bool remove, std::function<void(bool ok)> done);
    QString failureNames() const;
    void showFailureNames();
    void finish(bool success);

    QWidget *m_widgetDelete;
    QPushButton *m_delete;
    QLabel *m_number;
    QLabel *m_groupName;
    QLabel *m_finishedStatus;
    QProgressBar *m_progress;
    QLabel *m_taskStatus;
    QWidget *m_widgetFailed;
    QLabel *m_failedPerson;
    QPushButton *m_downloadLog;
    QPushButton *m_updateAgain;

    int m_taskId = -99999;
    QVector<int> m_groupIds;
    int m_personCount = 0;
    QVector<ST_MSGArchiveGroupUpdateResult> m_failList;
    bool m_finished = false;
    // The state shown, for a language change.
    int m_state = -99999;
};
