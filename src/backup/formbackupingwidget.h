#pragma once

// The running record download tasks (first tab of the download window): the
// task list in request order, at most four downloading at once (earlier
// tasks first), continue, pause and delete. Every task is in the task
// file's running section; at the program's quit the downloads stop and the
// tasks come back paused at the next login, continued from their reached time.

#include "backup/backupmanager.h"
#include "backup/backuptaskinfo.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>

class ReadWriteBackupXML;
class ZNMessageDialog;
class ZNTableView;

namespace Ui { class FormBackupingWidget; }

class FormBackupingWidget : public BaseWidget, public AppQuitTaskExec
{
    Q_OBJECT
public:
    // At most this many tasks download at once.
    static constexpr int kMaxDownloading = 4;

    explicit FormBackupingWidget(QWidget *parent = nullptr);
    ~FormBackupingWidget() override;

    // Stores the file, makes it when missing and reads its running tasks,
    // all Paused.
    void setBackupXML(ReadWriteBackupXML *xml);
    // The download window: receives the download events; no task is taken
    // or continued without it.
    void setOwnerWidget(QWidget *owner);
    // New tasks; one whose key is listed already only goes back to Waiting.
    void addBackupTasks(const QVector<BackupTaskInfo> &tasks);
    void stopBackupTask(const QString &key, const bool &stopWorker);
    // A copy of the task, or a reset record (empty key) when not listed.
    BackupTaskInfo findBackupTask(const QString &key) const;
    void removeBackupTasks(const QVector<QString> &keys);
    void updateTaskProgress(const QString &key, const QString &reachedTime, const int &percent);
    void setTaskRemark(const QString &key, const QString &remark);
    void setTaskFailed(const QString &key);
    // Stops every download (at quit, or before the window goes).
    void stopAllBackupTasks(const bool &closeStream);

    void execAppQuitTask(const bool &closeStream) override;

    const QVector<BackupTaskInfo> &tasks() const { return m_tasks; }
    int getDownloadingCount() const;
    // Tasks whose download address is still being asked.
    int askingCount() const { return m_asking.size(); }
    ZNTableView *table() const;
    BackupManager &manager() { return m_manager; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }

public Q_SLOTS:
    void slot_confirmToDelete();
    void slot_continueBackupTask();
    void slot_pauseBackupTask();
    void slot_deleteBackupTask();

protected:
    void initForm() override;
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleBackupTasks();
    void startBackupTask(const QString &key, const QString &url, int code);
    int indexOf(const QString &key) const;
    void appendTaskRows(const QVector<BackupTaskInfo> &tasks);
    QVector<ZNTableRow> buildTaskRows(const QVector<BackupTaskInfo> &tasks, bool replace) const;
    QVector<ZNTableColumn> createTableHeader() const;
    void refillTable();
    void setButtonsEnabled(bool enabled);
    QStringList selectedKeys() const;

    Ui::FormBackupingWidget *ui;
    QVector<BackupTaskInfo> m_tasks;
    BackupManager m_manager;
    bool m_firstShow = true;
    // Set once every download was stopped (quit, the window going): no
    // task starts after that.
    bool m_stopped = false;
    // Tasks whose download address is being asked: they hold a download
    // place until the answer starts them or fails them.
    QSet<QString> m_asking;
    QPointer<QWidget> m_owner;
    ZNMessageDialog *m_confirm;
    ReadWriteBackupXML *m_xml = nullptr;
};
