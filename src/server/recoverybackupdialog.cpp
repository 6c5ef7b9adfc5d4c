#include "server/recoverybackupdialog.h"

#include "clientlib/core/clientrequest.h"
#include "server/serverlogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/qsystem.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/widgets/filechooser.h"
#include "message/servermessages.h"
#include "server/backupdialogform.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QAction>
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

RecoveryBackupDialog::RecoveryBackupDialog(QWidget *parent) : BackupTransferDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The restored store may hold other users and rights: the client starts
    // over at the login, the way a crash restarts it, instead of leaving the
    // operator with no program (and a demo with no server).
    m_quit = [] {
        if (!QSystem::restartApplication())
            QSystem::forceQuitApplication();
    };
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

RecoveryBackupDialog::~RecoveryBackupDialog() = default;

void RecoveryBackupDialog::buildForm()
{
    setObjectName(QStringLiteral("RecoveryBackupDialog"));
    setWindowTitle(QStringLiteral("Form"));
    resize(400, 377);
    BackupDialogForm::Frame frame = BackupDialogForm::begin(
            this, "labelRecoveryBackup", QStringLiteral(":/images/home/common/common_16/recover_16.png"));
    m_close = frame.close;
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_path = new QLineEdit(this);
    m_path->setObjectName(QStringLiteral("lineEditFilePath"));
    m_uploadBar = new QProgressBar(this);
    m_uploadBar->setObjectName(QStringLiteral("progressBarUpload"));
    m_recoveryBar = new QProgressBar(this);
    m_recoveryBar->setObjectName(QStringLiteral("progressBarRecovery"));
    BackupDialogForm::addSection(frame, label("labelSelectFile"), m_path);
    BackupDialogForm::addSection(frame, label("labelUploadProgress"), m_uploadBar);
    BackupDialogForm::addSection(frame, label("labelRecoveryProgress"), m_recoveryBar);
    m_begin = new QPushButton(this);
    m_begin->setObjectName(QStringLiteral("pushButtonBeginRecovery"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_tip = BackupDialogForm::finish(frame, m_begin, m_cancel);
}

void RecoveryBackupDialog::initForm()
{
    m_path->setReadOnly(true);
    m_chooseAction = m_path->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                       QLineEdit::TrailingPosition);
    m_chooseAction->setObjectName(QStringLiteral("actionChooseFile"));
    connect(m_chooseAction, &QAction::triggered, this, &RecoveryBackupDialog::showFileSelectDlg);
    for (QProgressBar *bar : {m_uploadBar, m_recoveryBar}) {
        bar->setRange(0, 100);
        bar->setValue(0);
    }
    m_pCountDownTimer = new QTimer(this);
    connect(m_pCountDownTimer, &QTimer::timeout, this, &RecoveryBackupDialog::slotCountDown);
    connect(DAXClientServerManager::instance(), &DAXClientServerManager::signalRestoreProcessChanged, this,
            &RecoveryBackupDialog::slotRestoreProcessChanged);
    retranslateUi();
}

void RecoveryBackupDialog::retranslateUi()
{
    m_cancel->setText(trk("TK_Cancel"));
    findChild<QLabel *>(QStringLiteral("labelRecoveryBackup"))->setText(trk("TK_RecoveryBackup"));
    findChild<QLabel *>(QStringLiteral("labelSelectFile"))->setText(trk("TK_SelectFile"));
    findChild<QLabel *>(QStringLiteral("labelUploadProgress"))->setText(trk("TK_UploadProgress"));
    findChild<QLabel *>(QStringLiteral("labelRecoveryProgress"))->setText(trk("TK_RecoveryProgress"));
    m_begin->setText(trk("TK_BeginRecovery"));
}

QString RecoveryBackupDialog::remotePathOf(const QString &localPath)
{
    const QString name = localPath.split(QRegularExpression(QStringLiteral("[/\\\\]"))).last();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return QStringLiteral("TelvarDatabase\\%1").arg(name, 0, QLatin1Char(' '));
}

void RecoveryBackupDialog::showDialog()
{
    // Shown again while the restore request waits: as it is.
    if (m_restoreTicket) {
        showZNDialog();
        return;
    }
    m_uploadBar->setValue(0);
    m_recoveryBar->setValue(0);
    m_tip->setText(trk("TK_RecoveryNeedTimeNotClose"));
    m_cancel->hide();
    if (!isTransferring() && !m_restoring)
        m_path->clear();
    showZNDialog();
}


void RecoveryBackupDialog::on_pushButtonClose_clicked()
{
    closeDialog();
}

void RecoveryBackupDialog::on_pushButtonCancel_clicked()
{
    closeDialog();
}

void RecoveryBackupDialog::showFileSelectDlg(bool)
{
    // Backups are saved where the user chose (the last folder used or the
    // documents folder), never in the hidden configuration folder: look there.
    const QString file = FileChooser::getOpenFileName(this, trk("TK_SelectBakFile"), QString(),
                                                      QStringLiteral("*.zip"));
    if (!file.isEmpty())
        m_path->setText(QDir::toNativeSeparators(file));
}

void RecoveryBackupDialog::setBusy(bool busy)
{
    m_begin->setEnabled(!busy);
    m_close->setEnabled(!busy);
    // The file on show is the one being uploaded and restored.
    m_chooseAction->setEnabled(!busy);
}

void RecoveryBackupDialog::fail(const QString &text)
{
    cancelTransfer();
    m_restoring = false;
    m_tip->setText(text);
    setBusy(false);
}

void RecoveryBackupDialog::on_pushButtonBeginRecovery_clicked()
{
    m_uploadBar->setValue(0);
    m_recoveryBar->setValue(0);
    if (m_path->text().isEmpty()) {
        m_path->setPlaceholderText(trk("TK_FileEmptyTip"));
        return;
    }
    m_tip->setText(trk("TK_RecoveryNeedTimeNotClose"));
    setBusy(true);
    uploadBackupFile(m_path->text());
}

void RecoveryBackupDialog::uploadBackupFile(const QString &localPath)
{
    const QString remote = remotePathOf(localPath);
    qInfo().noquote() << "strPath=" << localPath;
    qInfo().noquote() << "strFileName=" << remote;
    if (remote.isEmpty()) {
        fail(trk("TK_RecoveryFailed") + QStringLiteral(" : ") + trk("TK_UploadFailed"));
        return;
    }
    m_uploadRemote = remote;
    queueTransfer(QDir::fromNativeSeparators(localPath), remote, true,
                  [this](int percent) { m_uploadBar->setValue(percent); }, [this](bool ok) { uploadEnded(ok); });
    m_uploadBar->setValue(1);
}

void RecoveryBackupDialog::uploadEnded(bool ok)
{
    if (!ok) {
        fail(trk("TK_RecoveryFailed") + QStringLiteral(" : ") + trk("TK_UploadFailed"));
        return;
    }
    m_uploadBar->setValue(100);
    m_uploadedRemote = m_uploadRemote;
    reqRecovery();
}

QString RecoveryBackupDialog::restoredName() const
{
    return m_uploadedRemote.split(QLatin1Char('\\')).last();
}

void RecoveryBackupDialog::reqRecovery()
{
    if (m_restoreTicket)
        return;
    // The file the finished upload wrote, whatever the field shows by now.
    TelvarRestoreBackupDatabaseRequestMessage req;
    req.setURL(m_uploadedRemote.toUtf8().toStdString());
    m_earlyProgress.clear();
    m_restoreTicket = ClientRequest::send<TelvarRestoreBackupDatabaseResponseMessage>(
            req, this,
            [this](TelvarRestoreBackupDatabaseResponseMessage &) {
                m_restoreTicket = 0;
                m_restoring = true;
                CuDAXClientLogManager::instance()->addLog(LogKind::RestoreServer, restoredName(),
                                                          QStringLiteral("TK_ServerManage"));
                // Reports that came before the answer count from here on, in their order.
                const QVector<int> early = std::exchange(m_earlyProgress, {});
                for (int progress : early)
                    slotRestoreProcessChanged(progress);
            },
            [this](const ClientRequestError &error) {
                m_restoreTicket = 0;
                m_earlyProgress.clear();
                qDebug("RecoveryBackupDialog::reqRecovery restoreBackup error");
                fail(trk("TK_RecoveryFailed") + QStringLiteral(" : ") + error.text());
            });
}

bool RecoveryBackupDialog::canClose() const
{
    // Closed before the answer, a restore the server accepted would end unseen.
    return m_restoreTicket == 0;
}

void RecoveryBackupDialog::slotRestoreProcessChanged(int progress)
{
    // The server may report before its answer has been read.
    if (m_restoreTicket) {
        m_earlyProgress.append(progress);
        return;
    }
    if (!m_restoring)
        return;
    if (progress < 0) {
        // The log holds the accepted restore; one that then failed says so.
        CuDAXClientLogManager::instance()->addLog(
                LogKind::RestoreServer, restoredName() + QStringLiteral(" : ") + trk("TK_RecoveryFailed"), QStringLiteral("TK_ServerManage"));
        fail(trk("TK_RecoveryFailed"));
        return;
    }
    m_recoveryBar->setValue(progress);
    if (progress == 100 && !m_pCountDownTimer->isActive()) {
        m_nCountDown = 5;
        m_pCountDownTimer->start(m_tickMs);
    }
}

void RecoveryBackupDialog::slotCountDown()
{
    --m_nCountDown;
    if (m_nCountDown < 0) {
        m_pCountDownTimer->stop();
        m_restoring = false;
        close();
        if (m_quit)
            m_quit();
        return;
    }
    m_tip->setText(trk("TK_RecoveryFinish") + QStringLiteral("(%1s)").arg(m_nCountDown, 0));
}
