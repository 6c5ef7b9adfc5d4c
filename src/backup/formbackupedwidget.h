#pragma once

// The finished record download tasks (second tab of the download window)
// with their files' paths, read from the task file's finished section the
// first time the tab shows; clearing removes records, never files.

#include "backup/backuptaskinfo.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QVector>

class ReadWriteBackupXML;
class ZNMessageDialog;
class ZNTableView;

namespace Ui { class FormBackupedWidget; }

class FormBackupedWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormBackupedWidget(QWidget *parent = nullptr);
    ~FormBackupedWidget() override;

    void setBackupXML(ReadWriteBackupXML *xml);
    // A task that finished; one whose key is listed, or already in the
    // file's finished section, is not added twice.
    void addBackupedTask(const BackupTaskInfo &task);
    void reloadBackupedTasks();

    const QVector<BackupTaskInfo> &tasks() const { return m_tasks; }
    ZNTableView *table() const;
    ZNMessageDialog *confirmDialog() const { return m_confirm; }

public Q_SLOTS:
    void slot_confirmToDelete();
    void slot_clearBackupedTask();

protected:
    void initForm() override;
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;

private:
    QVector<ZNTableRow> buildTaskRows(const QVector<BackupTaskInfo> &tasks, bool replace) const;
    QVector<ZNTableColumn> createTableHeader() const;

    Ui::FormBackupedWidget *ui;
    QVector<BackupTaskInfo> m_tasks;
    bool m_firstShow = true;
    ZNMessageDialog *m_confirm;
    ReadWriteBackupXML *m_xml = nullptr;
};
