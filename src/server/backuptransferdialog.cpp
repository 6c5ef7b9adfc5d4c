#include "server/backuptransferdialog.h"

#include "clientlib/server/daxclientservermanager.h"

void BackupTransferDialog::queueTransfer(const QString &localFile, const QString &remoteFile, bool upload,
                                         std::function<void(int)> progress, std::function<void(bool)> ended)
{
    cancelTransfer();
    FileTask task = FileTask::file(localFile, remoteFile, DAXClientServerManager::instance()->getCurClientHandle());
    // A backup may be large: an hour per file.
    task.timeoutSeconds = 3600;
    const auto done = [this, ended] {
        m_transfer = 0;
        ended(true);
    };
    const auto failed = [this, ended](const FileRequestError &) {
        m_transfer = 0;
        ended(false);
    };
    const auto moving = [progress](int, int percent) { progress(percent); };
    m_transfer = upload ? FileRequest::upload(task, this, done, failed, moving)
                        : FileRequest::download(task, this, done, failed, moving);
}

void BackupTransferDialog::cancelTransfer()
{
    if (m_transfer)
        FileRequest::cancel(std::exchange(m_transfer, 0));
}

void BackupTransferDialog::closeDialog()
{
    // A dialog that refuses to close (its request still waiting) stays open.
    if (close())
        Q_EMIT stopAutoRefresh();
}
