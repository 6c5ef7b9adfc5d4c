#include "backup/formbackupwidget.h"
#include "ui_formbackupwidget.h"

#include "backup/backuptaskinfo.h"
#include "backup/formbackupedwidget.h"
#include "backup/formbackupingwidget.h"
#include "backup/readwritebackupxml.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/video/downloadprocessevent.h"
#include "clientlib/playback/recordqueryinfo.h"
#include "util/safepath.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

namespace {

constexpr int kMaxFolderChars = 100;
constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";

} // namespace

FormBackupWidget::FormBackupWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::FormBackupWidget)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    ui->setupUi(this);
    initForm();
    hide();
}

FormBackupWidget::~FormBackupWidget()
{
    // Still this class here, so the events the workers posted last reach event().
    ui->tabBackuping->stopAllBackupTasks(true);
}

FormBackupingWidget *FormBackupWidget::runningTable() const
{
    return ui->tabBackuping;
}

FormBackupedWidget *FormBackupWidget::finishedTable() const
{
    return ui->tabBackuped;
}

void FormBackupWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->labelBackupTitle, 7);
    AppStyleHelper::updateWidgetStyle(ui->labelBackupIcon, 8);
    retranslateUi();
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &FormBackupWidget::slot_close);
    connect(ui->checkBoxTip, &QCheckBox::clicked, this, &FormBackupWidget::slot_isPopupBackupWnd);
    if (!m_xml) {
        m_xml.reset(new ReadWriteBackupXML(QStringLiteral("BackupConfig")));
        // Beside config.ini, so the tasks outlive the login.
        m_xml->setXMLFilePath(ReadWriteBackupXML::defaultFilePath());
        ui->tabBackuping->setBackupXML(m_xml.data());
        ui->tabBackuped->setBackupXML(m_xml.data());
    }
    ui->tabWidget->setCurrentIndex(0);
    ui->tabBackuping->setOwnerWidget(this);
    ui->checkBoxTip->setChecked(AppConfigHelper::instance()->getPopupBackupWnd());
}

void FormBackupWidget::retranslateUi()
{
    ui->labelBackupTitle->setText(AppLanguageTr::translate("TK_BackupTask"));
    ui->pushButtonClose->setToolTip(AppLanguageTr::translate("TK_Close"));
    ui->checkBoxTip->setText(AppLanguageTr::translate("TK_Tip"));
    ui->tabWidget->setTabText(0, AppLanguageTr::translate("TK_Downloading"));
    ui->tabWidget->setTabText(1, AppLanguageTr::translate("TK_Backuped"));
}

void FormBackupWidget::showWindow()
{
    showZNDialog();
    raise();
    activateWindow();
}

void FormBackupWidget::slot_close()
{
    hide();
}

void FormBackupWidget::slot_isPopupBackupWnd(bool noPopup)
{
    AppConfigHelper::instance()->setPopupBackupWnd(noPopup);
}

QString FormBackupWidget::safeFolderName(const QString &name)
{
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    out = out.left(kMaxFolderChars).trimmed();
    // Other systems drop trailing dots and blanks, which would turn
    // "x." into "x" and ".." into nothing.
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out.isEmpty() ? QStringLiteral("_") : out;
}

bool FormBackupWidget::buildTask(const QString &channelUid, const QString &beginTime, const QString &endTime,
                                 int streamId, BackupTaskInfo &task) const
{
    task = BackupTaskInfo();
    const QString uid = channelUid.trimmed();
    if (uid.isEmpty()) {
        qDebug("ChannelUid is NULL");
        return false;
    }
    task.uid = uid;
    if (!SessionDevices::getChannelByUid(uid)) {
        qDebug("The Point of Channel is NULL");
        return false;
    }
    const QString name = SessionDevices::getDevNameByChannelID(uid.toStdString()).trimmed();
    if (name.isEmpty()) {
        qDebug("name is NULL");
        return false;
    }
    task.channelName = name;
    const QDateTime begin = QDateTime::fromString(beginTime, QLatin1String(kTimeFormat));
    const QDateTime end = QDateTime::fromString(endTime, QLatin1String(kTimeFormat));
    if (!begin.isValid() || !end.isValid() || end <= begin) {
        qDebug().noquote() << "FormBackupWidget::buildTask no range between" << beginTime << "and" << endTime;
        return false;
    }
    task.startTime = beginTime;
    task.endTime = endTime;
    task.uuid = BackupTaskInfo::makeKey(task.uid, task.startTime, task.endTime);
    task.currTime = task.startTime;
    QString stamp = task.startTime + QLatin1Char('_') + task.endTime;
    stamp.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char(':'));
    // The folder and file names come from the server's device name and the
    // request's times: each is made one plain component, and the result
    // must still lie inside the download directory.
    const QString base = BaseHelper::getBackupDir();
    task.dir = SafePath::resolve(base, safeFolderName(name) + QLatin1Char('/') + safeFolderName(stamp));
    if (task.dir.isEmpty()) {
        qDebug().noquote() << "FormBackupWidget::buildTask no safe target in" << base;
        return false;
    }
    task.size = QStringLiteral("0");
    task.precent = QStringLiteral("0%");
    task.streamId = QString::number(streamId);
    return true;
}

void FormBackupWidget::slot_download(const QVector<RecordInfoBySegment> &records)
{
    QVector<BackupTaskInfo> batch;
    for (const RecordInfoBySegment &record : records) {
        const QVector<RecordList> ranges = record.getRecordList();
        // Every selected range is a task of its own.
        if (ranges.isEmpty()) {
            qDebug().noquote() << "FormBackupWidget::slot_download no range for" << record.getChannelUID();
            continue;
        }
        for (const RecordList &range : ranges) {
            BackupTaskInfo task;
            if (buildTask(record.getChannelUID(), range.strBeginTime, range.strEndTime, record.getStreamID(), task))
                batch.append(task);
        }
    }
    // An empty request makes no task.
    if (!batch.isEmpty())
        ui->tabBackuping->addBackupTasks(batch);
}

void FormBackupWidget::slot_download(const QString &channelUid, const QString &beginTime, const QString &endTime,
                                     const int &streamId)
{
    BackupTaskInfo task;
    if (buildTask(channelUid, beginTime, endTime, streamId, task))
        ui->tabBackuping->addBackupTasks({task});
}

bool FormBackupWidget::event(QEvent *event)
{
    if (int(event->type()) == DownloadProcessChangeEvent::EventType)
        handleProgress(event);
    else if (int(event->type()) == DownloadProcessFailedEvent::EventType)
        handleFailure(event);
    return ZNDialog::event(event);
}

void FormBackupWidget::handleProgress(QEvent *event)
{
    auto *change = dynamic_cast<DownloadProcessChangeEvent *>(event);
    if (!change) {
        qDebug("FormBackupWidget::event RecordDownloadPorcessChanged is NULL!");
        return;
    }
    QString uid, begin, end, reached;
    int percent = 0;
    change->getDownloadPorcessInfo(uid, begin, end, reached, percent);
    const QString key = BackupTaskInfo::makeKey(uid, begin, end);
    if (percent < 100) {
        ui->tabBackuping->updateTaskProgress(key, reached, percent);
        return;
    }
    ui->tabBackuping->stopBackupTask(key, true);
    BackupTaskInfo task = ui->tabBackuping->findBackupTask(key);
    if (task.uuid.trimmed().isEmpty()) {
        qDebug().noquote() << "uuid = " << key << "has not downloading!";
        return;
    }
    ui->tabBackuping->removeBackupTasks({key});
    task.currTime.clear();
    task.precent.clear();
    task.remark.clear();
    ui->tabBackuped->addBackupedTask(task);
}

void FormBackupWidget::handleFailure(QEvent *event)
{
    auto *failed = dynamic_cast<DownloadProcessFailedEvent *>(event);
    if (!failed) {
        qDebug("FormBackupWidget::event DownloadProcessFailedEvent is NULL!");
        return;
    }
    QString key;
    int code = 0;
    bool stopWorker = true;
    failed->getErrorInfo(key, code, stopWorker);
    if (code == 0 || key.isEmpty())
        return;
    ui->tabBackuping->setTaskRemark(key, DAXErrorCodeTranslator::getErrorString(code));
    ui->tabBackuping->stopBackupTask(key, stopWorker);
    ui->tabBackuping->setTaskFailed(key);
}
