#include "backup/formbackupedwidget.h"
#include "ui_formbackupedwidget.h"

#include "backup/backuptaskrows.h"
#include "backup/readwritebackupxml.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"

#include <algorithm>

FormBackupedWidget::FormBackupedWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::FormBackupedWidget), m_confirm(new ZNMessageDialog(this))
{
    ui->setupUi(this);
    initForm();
}

FormBackupedWidget::~FormBackupedWidget()
{
    delete ui;
}

ZNTableView *FormBackupedWidget::table() const
{
    return ui->widgetBackupedTable;
}

void FormBackupedWidget::initForm()
{
    retranslateUi();
    ui->widgetBackupedTable->initTableView(createTableHeader(), true, ZNOperatorNone, true);
    ui->widgetPageTool->hide();
    connect(ui->pushButtonClear, &QPushButton::clicked, this, &FormBackupedWidget::slot_clearBackupedTask);
}

void FormBackupedWidget::retranslateUi()
{
    ui->pushButtonClear->setText(AppLanguageTr::translate("TK_Clear"));
    ui->widgetBackupedTable->updateTableHeader(createTableHeader(), false);
}

QVector<ZNTableColumn> FormBackupedWidget::createTableHeader() const
{
    return {
            {AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_ChannelName"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_StartTime"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_EndTime"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_FilePath"), 0.5, ZNCompareText},
    };
}

void FormBackupedWidget::showEvent(QShowEvent *event)
{
    if (m_firstShow) {
        m_firstShow = false;
        reloadBackupedTasks();
    }
    BaseWidget::showEvent(event);
}

QVector<ZNTableRow> FormBackupedWidget::buildTaskRows(const QVector<BackupTaskInfo> &tasks, bool replace) const
{
    QVector<ZNTableRow> rows;
    int number = replace ? 0 : ui->widgetBackupedTable->getRowCount();
    for (const BackupTaskInfo &task : tasks) {
        ZNTableData path;
        path.text = task.dir;
        rows.append(backupTaskRow(task, ++number) << path);
    }
    return rows;
}

void FormBackupedWidget::setBackupXML(ReadWriteBackupXML *xml)
{
    m_xml = xml;
    if (m_xml)
        m_xml->createXML();
}

void FormBackupedWidget::reloadBackupedTasks()
{
    if (m_xml)
        m_xml->readBackupedData(m_tasks);
    ui->widgetBackupedTable->updateDatas(buildTaskRows(m_tasks, true));
}

void FormBackupedWidget::addBackupedTask(const BackupTaskInfo &task)
{
    if (std::any_of(m_tasks.cbegin(), m_tasks.cend(), [&](const BackupTaskInfo &t) { return t.uuid == task.uuid; }))
        return;
    m_tasks.append(task);
    // Before the first show the list holds only this login's tasks: the
    // file may know the key from an earlier one.
    if (m_xml && !m_xml->hasRecord(ReadWriteBackupXML::Finished, task.uuid)) {
        m_xml->createXML();
        m_xml->addXMLNode(ReadWriteBackupXML::Finished, {task});
    }
    ui->widgetBackupedTable->appendDatas(buildTaskRows({task}, false));
}

void FormBackupedWidget::slot_clearBackupedTask()
{
    if (ui->widgetBackupedTable->getIdsSelected().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoSelectItem"), this, 2);
        return;
    }
    m_confirm->ask(this, AppLanguageTr::translate("TK_Backuped"), AppLanguageTr::translate("TK_ItemDeleteConfim"),
                   [this] { slot_confirmToDelete(); });
}

void FormBackupedWidget::slot_confirmToDelete()
{
    ui->pushButtonClear->setEnabled(false);
    if (m_xml)
        m_xml->deleteXML(ui->widgetBackupedTable->getIdsSelected().toVector(), ReadWriteBackupXML::Finished);
    reloadBackupedTasks();
    ui->pushButtonClear->setEnabled(true);
}
