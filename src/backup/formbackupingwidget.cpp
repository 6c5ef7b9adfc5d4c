#include "backup/formbackupingwidget.h"
#include "ui_formbackupingwidget.h"

#include "backup/backuptaskrows.h"
#include "backup/readwritebackupxml.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/playback/daxclientplaybackmanager.h"
#include "clientlib/video/downloadprocessevent.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

#include <algorithm>

namespace {

// The player type of a record download address.
constexpr int kDownloadPlayType = 2;

} // namespace

FormBackupingWidget::FormBackupingWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::FormBackupingWidget), m_confirm(new ZNMessageDialog(this))
{
    ui->setupUi(this);
    initForm();
}

FormBackupingWidget::~FormBackupingWidget()
{
    QSystem::unregisterAppQuitTask(this);
    delete ui;
}

ZNTableView *FormBackupingWidget::table() const
{
    return ui->widgetBackupingTable;
}

void FormBackupingWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->pushButtonContinue, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonDelete, 4);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonPause, 4);
    retranslateUi();
    // Check boxes pick the rows; no row buttons.
    ui->widgetBackupingTable->initTableView(createTableHeader(), true, ZNOperatorNone, true);
    ui->widgetPageTool->hide();
    connect(ui->pushButtonContinue, &QPushButton::clicked, this, &FormBackupingWidget::slot_continueBackupTask);
    connect(ui->pushButtonPause, &QPushButton::clicked, this, &FormBackupingWidget::slot_pauseBackupTask);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &FormBackupingWidget::slot_deleteBackupTask);
    QSystem::registerAppQuitTask(this);
}

void FormBackupingWidget::retranslateUi()
{
    ui->pushButtonContinue->setText(AppLanguageTr::translate("TK_Continue"));
    ui->pushButtonPause->setText(AppLanguageTr::translate("TK_Pause"));
    ui->pushButtonDelete->setText(AppLanguageTr::translate("TK_Delete"));
    ui->widgetBackupingTable->updateTableHeader(createTableHeader(), false);
}

QVector<ZNTableColumn> FormBackupingWidget::createTableHeader() const
{
    return {
            {AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_ChannelName"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_StartTime"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_EndTime"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_StreamType"), 0.1, ZNCompareText},
            {AppLanguageTr::translate("TK_remark"), 0.2, ZNCompareText},
            {AppLanguageTr::translate("TK_ProgressStatus"), 0.1, ZNCompareText},
    };
}

void FormBackupingWidget::showEvent(QShowEvent *event)
{
    if (m_firstShow) {
        m_firstShow = false;
        refillTable();
    }
    BaseWidget::showEvent(event);
}

QVector<ZNTableRow> FormBackupingWidget::buildTaskRows(const QVector<BackupTaskInfo> &tasks, bool replace) const
{
    QVector<ZNTableRow> rows;
    int number = replace ? 0 : ui->widgetBackupingTable->getRowCount();
    for (const BackupTaskInfo &task : tasks) {
        ZNTableRow row = backupTaskRow(task, ++number);
        ZNTableData stream, remark, progress;
        stream.text = AppLanguageTr::translate(task.streamId.toInt() == 1 ? "TK_Mainstream" : "TK_Secondarystream");
        remark.text = task.remark;
        progress.text = task.precent;
        rows.append(row << stream << remark << progress);
    }
    return rows;
}

void FormBackupingWidget::appendTaskRows(const QVector<BackupTaskInfo> &tasks)
{
    ui->widgetBackupingTable->appendDatas(buildTaskRows(tasks, false));
}

void FormBackupingWidget::refillTable()
{
    ui->widgetBackupingTable->updateDatas(buildTaskRows(m_tasks, true));
}

int FormBackupingWidget::indexOf(const QString &key) const
{
    for (int i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks.at(i).uuid == key)
            return i;
    }
    return -1;
}

void FormBackupingWidget::setBackupXML(ReadWriteBackupXML *xml)
{
    m_xml = xml;
    if (!m_xml)
        return;
    m_xml->createXML();
    m_xml->readBackupingData(m_tasks);
    if (!m_firstShow)
        refillTable();
}

void FormBackupingWidget::setOwnerWidget(QWidget *owner)
{
    m_owner = owner;
    m_manager.setEventReceiver(owner);
}

void FormBackupingWidget::addBackupTasks(const QVector<BackupTaskInfo> &tasks)
{
    if (!m_owner)
        return;
    QVector<BackupTaskInfo> fresh;
    for (const BackupTaskInfo &task : tasks) {
        const int at = indexOf(task.uuid);
        const bool inBatch =
                std::any_of(fresh.cbegin(), fresh.cend(), [&](const BackupTaskInfo &t) { return t.uuid == task.uuid; });
        if (at >= 0 || inBatch) {
            if (at >= 0) {
                m_tasks[at].state = BackupWaiting;
                setTaskRemark(task.uuid, AppLanguageTr::translate("TK_Waiting"));
            }
            qDebug().noquote() << "Discard the repeated task whose channelUUID = " << task.uuid;
            continue;
        }
        fresh.append(task);
    }
    if (m_xml) {
        m_xml->createXML();
        m_xml->addXMLNode(ReadWriteBackupXML::Running, fresh);
    }
    appendTaskRows(fresh);
    for (BackupTaskInfo task : fresh) {
        task.state = BackupWaiting;
        m_tasks.append(task);
        setTaskRemark(task.uuid, AppLanguageTr::translate("TK_Waiting"));
    }
    scheduleBackupTasks();
}

int FormBackupingWidget::getDownloadingCount() const
{
    return int(std::count_if(m_tasks.cbegin(), m_tasks.cend(),
                             [](const BackupTaskInfo &t) { return t.state == BackupDownloading; }));
}

// Each waiting task, while places are free, asks the server for its
// download address and returns; the answer starts the download, or fails the
// task, unless the task was paused or removed meanwhile.
void FormBackupingWidget::scheduleBackupTasks()
{
    // Nothing starts while the program quits or the window goes.
    if (m_stopped)
        return;
    for (int i = 0; i < m_tasks.size(); ++i) {
        const BackupTaskInfo &task = m_tasks.at(i);
        if (task.uid.trimmed().isEmpty())
            continue;
        const TelvarChannel *channel = SessionDevices::getChannelByUid(task.uid);
        if (!channel)
            continue;
        if (getDownloadingCount() + m_asking.size() >= kMaxDownloading)
            break;
        if (task.state != BackupWaiting || m_asking.contains(task.uuid))
            continue;
        const QString key = task.uuid;
        const QString resumeAt = task.currTime.trimmed().isEmpty() ? task.startTime : task.currTime;
        m_asking.insert(key);
        DAXClientPlaybackManager::instance()->askPlayUrl(
                this, channel->get_id(), task.streamId.toInt(), kDownloadPlayType, task.startTime, task.endTime,
                resumeAt, 3, false,
                [this, key](const QString &url, const QString &, int code) { startBackupTask(key, url, code); });
    }
}

void FormBackupingWidget::startBackupTask(const QString &key, const QString &url, int code)
{
    m_asking.remove(key);
    const int at = indexOf(key);
    if (m_stopped || at < 0 || m_tasks.at(at).state != BackupWaiting) {
        scheduleBackupTasks();
        return;
    }
    BackupTaskInfo &task = m_tasks[at];
    if (url.isEmpty()) {
        // Refused by the server (no right, a range it cannot serve): the
        // task fails and gives its download place to the next.
        task.state = BackupFailed;
        setTaskRemark(key, DAXErrorCodeTranslator::getErrorString(code ? code : -1));
        scheduleBackupTasks();
        return;
    }
    task.state = BackupDownloading;
    setTaskRemark(key, AppLanguageTr::translate("TK_Downloading"));
    BackupAction action;
    action.type = BackupAction::Start;
    action.uuid = key;
    action.url = url;
    action.channelName = task.channelName;
    action.dir = task.dir;
    action.recordArg = 128;
    action.receiver = m_owner.data();
    m_manager.execBackupAction({action}, true, false);
}

void FormBackupingWidget::stopBackupTask(const QString &key, const bool &stopWorker)
{
    if (indexOf(key) < 0)
        return;
    BackupAction stop;
    stop.type = BackupAction::Stop;
    stop.uuid = key;
    m_manager.execBackupAction({stop}, stopWorker, false);
}

BackupTaskInfo FormBackupingWidget::findBackupTask(const QString &key) const
{
    const int at = indexOf(key);
    if (at >= 0)
        return m_tasks.at(at);
    BackupTaskInfo reset;
    return reset;
}

void FormBackupingWidget::removeBackupTasks(const QVector<QString> &keys)
{
    if (m_xml)
        m_xml->deleteXML(keys, ReadWriteBackupXML::Running);
    for (const QString &key : keys) {
        const int at = indexOf(key);
        if (at >= 0)
            m_tasks.remove(at);
    }
    refillTable();
    scheduleBackupTasks();
}

void FormBackupingWidget::setTaskRemark(const QString &key, const QString &remark)
{
    const int at = indexOf(key);
    if (at < 0)
        return;
    m_tasks[at].remark = remark;
    // Paused and error texts stay in the file; waiting and downloading are
    // never what a restart shows.
    if (m_xml && remark != AppLanguageTr::translate("TK_Waiting")
        && remark != AppLanguageTr::translate("TK_Downloading"))
        m_xml->updateXML(m_tasks.at(at));
    const int row = ui->widgetBackupingTable->getRowIndexByUUID(key);
    if (row >= 0)
        ui->widgetBackupingTable->updateCellData(row, createTableHeader().size() - 2, remark);
}

void FormBackupingWidget::updateTaskProgress(const QString &key, const QString &reachedTime, const int &percent)
{
    const int at = indexOf(key);
    if (at < 0)
        return;
    m_tasks[at].currTime = reachedTime;
    m_tasks[at].precent = QString::number(percent);
    if (m_xml)
        m_xml->updateXML(m_tasks.at(at));
    const int row = ui->widgetBackupingTable->getRowIndexByUUID(key);
    if (row >= 0)
        ui->widgetBackupingTable->updateCellData(row, createTableHeader().size() - 1, m_tasks.at(at).precent);
}

void FormBackupingWidget::setTaskFailed(const QString &key)
{
    const int at = indexOf(key);
    if (at >= 0)
        m_tasks[at].state = BackupFailed;
    scheduleBackupTasks();
}

void FormBackupingWidget::stopAllBackupTasks(const bool &closeStream)
{
    m_stopped = true;
    QVector<BackupAction> stops;
    for (const BackupTaskInfo &task : qAsConst(m_tasks)) {
        BackupAction stop;
        stop.type = BackupAction::Stop;
        stop.uuid = task.uuid;
        stops.append(stop);
    }
    m_manager.execBackupAction(stops, true, closeStream);
    // The workers have ended: what they reported last is written now, so a
    // continued task resumes exactly where its file stands.
    if (m_owner) {
        QCoreApplication::sendPostedEvents(m_owner, DownloadProcessChangeEvent::EventType);
        QCoreApplication::sendPostedEvents(m_owner, DownloadProcessFailedEvent::EventType);
    }
}

void FormBackupingWidget::execAppQuitTask(const bool &closeStream)
{
    stopAllBackupTasks(closeStream);
}

QStringList FormBackupingWidget::selectedKeys() const
{
    return ui->widgetBackupingTable->getIdsSelected();
}

void FormBackupingWidget::setButtonsEnabled(bool enabled)
{
    ui->pushButtonContinue->setEnabled(enabled);
    ui->pushButtonPause->setEnabled(enabled);
    ui->pushButtonDelete->setEnabled(enabled);
}

void FormBackupingWidget::slot_continueBackupTask()
{
    if (!m_owner)
        return;
    const QStringList keys = selectedKeys();
    if (keys.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoSelectItem"), this, 2);
        return;
    }
    setButtonsEnabled(false);
    for (const QString &key : keys) {
        const int at = indexOf(key);
        if (key.isEmpty() || at < 0 || m_tasks.at(at).state == BackupDownloading)
            continue;
        m_tasks[at].state = BackupWaiting;
        setTaskRemark(key, AppLanguageTr::translate("TK_Waiting"));
    }
    scheduleBackupTasks();
    setButtonsEnabled(true);
}

void FormBackupingWidget::slot_pauseBackupTask()
{
    const QStringList keys = selectedKeys();
    if (keys.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoSelectItem"), this, 2);
        return;
    }
    setButtonsEnabled(false);
    QVector<BackupAction> pauses;
    for (const QString &key : keys) {
        const int at = indexOf(key);
        if (at < 0)
            continue;
        m_tasks[at].state = BackupPaused;
        setTaskRemark(key, AppLanguageTr::translate("TK_Paused"));
        BackupAction pause;
        pause.type = BackupAction::Pause;
        pause.uuid = key;
        pauses.append(pause);
    }
    m_manager.execBackupAction(pauses, true, false);
    scheduleBackupTasks();
    setButtonsEnabled(true);
}

void FormBackupingWidget::slot_deleteBackupTask()
{
    if (selectedKeys().isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoSelectItem"), this, 2);
        return;
    }
    disconnect(m_confirm, nullptr, nullptr, nullptr);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &FormBackupingWidget::slot_confirmToDelete);
    m_confirm->showDialog(AppLanguageTr::translate("TK_Downloading"), AppLanguageTr::translate("TK_ItemDeleteConfim"),
                          1, QVariant());
}

void FormBackupingWidget::slot_confirmToDelete()
{
    const QStringList keys = selectedKeys();
    setButtonsEnabled(false);
    for (const QString &key : keys)
        stopBackupTask(key, true);
    setButtonsEnabled(true);
    removeBackupTasks(keys.toVector());
    setButtonsEnabled(true);
}
