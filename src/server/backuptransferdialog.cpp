#include "server/backuptransferdialog.h"

#include "clientlib/server/daxclientservermanager.h"

int BackupTransferDialog::queueTransfer(const QString &localFile, const QString &remoteFile, TransType type)
{
    QList<TransFile> files{{localFile, remoteFile}};
    TransFileTask task;
    task.setTaskInfo(DAXClientServerManager::instance()->getCurClientHandle(), files, type, this, nullptr, 0);
    // A backup may be large: an hour per file.
    task.setTimeOut(3600);
    return FileTransThread::instance()->addTransTask(task);
}

void BackupTransferDialog::closeDialog()
{
    // A dialog that refuses to close (its request still waiting) stays open.
    if (close())
        Q_EMIT stopAutoRefresh();
}

bool BackupTransferDialog::event(QEvent *e)
{
    if (!e)
        return true;
    if (e->type() == FileTransStateEvent::EventType) {
        // The program's own transfer service posts the same type; only the
        // transfer thread's events are this dialog's.
        if (auto *state = dynamic_cast<FileTransStateEvent *>(e))
            processTransEvent(state);
        e->accept();
        return true;
    }
    return ZNDialog::event(e);
}
