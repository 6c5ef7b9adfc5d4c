#include "server/backupdatadialog.h"

#include "clientlib/core/clientrequest.h"
#include "server/serverlogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/filechooser.h"
#include "message/servermessages.h"
#include "server/backupdialogform.h"
#include "server/serverrules.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {
QString trk(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

BackupDataDialog::BackupDataDialog(QWidget *parent) : BackupTransferDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

BackupDataDialog::~BackupDataDialog() = default;

void BackupDataDialog::buildForm()
{
    setObjectName(QStringLiteral("BackupDataDialog"));
    setWindowTitle(QStringLiteral("Form"));
    resize(398, 452);
    BackupDialogForm::Frame frame = BackupDialogForm::begin(
            this, "labelBackupData", QStringLiteral(":/images/home/common/common_16/backups_16.png"));
    m_close = frame.close;
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("comboBoxBackupType"));
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("lineEditBackupPath"));
    m_path->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_backupBar = new QProgressBar(this);
    m_backupBar->setObjectName(QStringLiteral("progressBarBackup"));
    m_downloadBar = new QProgressBar(this);
    m_downloadBar->setObjectName(QStringLiteral("progressBarDownload"));
    BackupDialogForm::addSection(frame, label("labelBackupType"), m_type);
    BackupDialogForm::addSection(frame, label("labelFilePath"), m_path);
    BackupDialogForm::addSection(frame, label("labelBackupProgress"), m_backupBar);
    BackupDialogForm::addSection(frame, label("labelDownloadProgress"), m_downloadBar);
    m_backup = new QPushButton(this);
    m_backup->setObjectName(QStringLiteral("pushButtonBackup"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_tip = BackupDialogForm::finish(frame, m_backup, m_cancel);
}

void BackupDataDialog::initForm()
{
    initBackupType();
    m_path->setReadOnly(true);
    // Backups are the user's files: the last folder used or Documents, not
    // the program's hidden configuration folder.
    m_path->setText(QDir::toNativeSeparators(FileChooser::startFolder()));
    QAction *choose = m_path->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                        QLineEdit::TrailingPosition);
    choose->setObjectName(QStringLiteral("actionChooseFolder"));
    connect(choose, &QAction::triggered, this, &BackupDataDialog::showFileSelectDlg);
    for (QProgressBar *bar : {m_backupBar, m_downloadBar}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    connect(DAXClientServerManager::instance(), &DAXClientServerManager::signalBackupProcessChanged, this,
            &BackupDataDialog::slotBackupProcessChanged);
    retranslateUi();
}

void BackupDataDialog::initBackupType()
{
    m_type->clear();
    m_type->addItem(trk("TK_All"), int(BackupAll));
    m_type->addItem(trk("TK_DataBase"), int(BackupDatabase));
    m_type->addItem(trk("TK_Log"), int(BackupOperationLog));
    m_type->addItem(trk("TK_Alarm"), int(BackupAlarms));
}

void BackupDataDialog::retranslateUi()
{
    m_cancel->setText(trk("TK_Cancel"));
    findChild<QLabel *>(QStringLiteral("labelBackupData"))->setText(trk("TK_BackupData"));
    findChild<QLabel *>(QStringLiteral("labelBackupType"))->setText(trk("TK_BackupType"));
    findChild<QLabel *>(QStringLiteral("labelFilePath"))->setText(trk("TK_FilePath"));
    findChild<QLabel *>(QStringLiteral("labelBackupProgress"))->setText(trk("TK_BackupProgress"));
    findChild<QLabel *>(QStringLiteral("labelDownloadProgress"))->setText(trk("TK_DownloadProgress"));
    m_backup->setText(trk("TK_BeginBackup"));
    initBackupType();
}

void BackupDataDialog::showDialog()
{
    // Shown again while the backup request waits: as it is.
    if (m_backupTicket) {
        showZNDialog();
        return;
    }
    m_backupBar->setValue(0);
    m_downloadBar->setValue(0);
    m_tip->setText(trk("TK_BackupNeedTimeNotClose"));
    m_backup->show();
    m_cancel->show();
    m_backup->setEnabled(true);
    m_cancel->setEnabled(true);
    showZNDialog();
}


void BackupDataDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void BackupDataDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

void BackupDataDialog::showFileSelectDlg(bool)
{
    const QString folder = FileChooser::getExistingDirectory(this, trk("TK_SavePath"),
                                                             QDir::fromNativeSeparators(m_path->text().trimmed()));
    if (!folder.isEmpty())
        m_path->setText(QDir::toNativeSeparators(folder));
}

void BackupDataDialog::setBusy(bool busy)
{
    m_backup->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_close->setEnabled(!busy);
}

void BackupDataDialog::fail(const QString &text)
{
    if (!m_acceptedKind.isEmpty()) {
        // The log holds the accepted backup; a backup that then failed says so.
        CuDAXClientLogManager::instance()->addLog(LogKind::BackupServer, m_acceptedKind + QStringLiteral(" : ") + text,
                                                  QStringLiteral("TK_ServerManage"));
        m_acceptedKind.clear();
    }
    m_awaitingFile = false;
    cancelTransfer();
    m_tip->setText(text);
    setBusy(false);
}

void BackupDataDialog::on_pushButtonBackup_clicked()
{
    // One backup request at a time.
    if (m_backupTicket)
        return;
    m_backupBar->setValue(0);
    m_downloadBar->setValue(0);
    m_tip->setText(trk("TK_BackupNeedTimeNotClose"));
    setBusy(true);
    TelvarBackupDatabaseRequestMessage req;
    req.backup_type = m_type->currentData().toInt();
    const QString kind = m_type->currentText();
    m_earlyProgress.clear();
    m_backupTicket = ClientRequest::send<TelvarBackupDatabaseResponseMessage>(
            req, this,
            [this, kind](TelvarBackupDatabaseResponseMessage &resp) {
                m_backupTicket = 0;
                m_strBackupFile = QString::fromStdString(resp.get_file_path());
                cancelTransfer();
                m_awaitingFile = true;
                m_acceptedKind = kind;
                CuDAXClientLogManager::instance()->addLog(LogKind::BackupServer, m_acceptedKind,
                                                          QStringLiteral("TK_ServerManage"));
                // Reports that came before the answer count from here on, in their order.
                const QVector<int> early = std::exchange(m_earlyProgress, {});
                for (int progress : early)
                    slotBackupProcessChanged(progress);
            },
            [this](const ClientRequestError &error) {
                m_backupTicket = 0;
                m_earlyProgress.clear();
                qDebug("BackupDataDialog::on_pushButtonBackup_clicked backupDataBase error");
                fail(trk("TK_BackupFailed") + QStringLiteral(" : ") + error.text());
            });
}

bool BackupDataDialog::canClose() const
{
    // Closed before the answer, the backup would go on with nobody to fetch it.
    return m_backupTicket == 0;
}

void BackupDataDialog::slotBackupProcessChanged(int progress)
{
    // The server may report before its answer has been read.
    if (m_backupTicket) {
        m_earlyProgress.append(progress);
        return;
    }
    // Progress of a backup this dialog did not ask for is not its own.
    if (!m_awaitingFile)
        return;
    if (progress < 0) {
        fail(trk("TK_BackupFailed"));
        return;
    }
    m_backupBar->setValue(progress);
    if (progress == 100) {
        // One download per backup: later reports of 100 change nothing.
        m_awaitingFile = false;
        downloadBackupFile(m_strBackupFile);
    }
}

void BackupDataDialog::downloadBackupFile(const QString &serverPath)
{
    const QString folder = m_path->text().trimmed();
    m_strLocalFile = ServerRules::localBackupPath(folder, serverPath);
    if (m_strLocalFile.isEmpty()) {
        fail(trk("TK_BackupFailed") + QStringLiteral(" : ") + trk("TK_DownError"));
        return;
    }
    // A file already there is replaced only by a complete download.
    queueTransfer(m_strLocalFile, serverPath, false, [this](int percent) { m_downloadBar->setValue(percent); },
                  [this](bool ok) { downloadEnded(ok); });
    m_downloadBar->setValue(1);
}

void BackupDataDialog::downloadEnded(bool ok)
{
    const QFileInfo file(m_strLocalFile);
    if (!ok || !file.isFile() || file.size() <= 0) {
        fail(trk("TK_BackupFailed") + QStringLiteral(" : ") + trk("TK_DownError"));
        return;
    }
    m_downloadBar->setValue(100);
    m_tip->setText(trk("TK_BackupFinish"));
    m_backup->hide();
    m_cancel->hide();
    m_close->setEnabled(true);
    m_acceptedKind.clear();
}
