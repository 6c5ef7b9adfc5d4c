#pragma once

// The base of the backup and restore dialogs: one file moved through
// FileRequest on the transfer thread, its progress and its one outcome
// handed to the dialog, and the closing that lets the server page refresh
// again.

#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/zndialog.h"

#include <functional>

class BackupTransferDialog : public ZNDialog
{
    Q_OBJECT
public:
    using ZNDialog::ZNDialog;

    void shortcutClose() override { closeDialog(); }

Q_SIGNALS:
    // The dialog was closed by the operator.
    void stopAutoRefresh();

protected:
    // Moves (local, remote) on the current connection, upload or download;
    // progress runs with the percent while the file moves, ended once with
    // whether it was moved whole. cancelTransfer() drops it.
    void queueTransfer(const QString &localFile, const QString &remoteFile, bool upload,
                       std::function<void(int percent)> progress, std::function<void(bool ok)> ended);
    void cancelTransfer();
    // A transfer is under way.
    bool isTransferring() const { return m_transfer != 0; }
    void closeDialog();

private:
    FileRequest::Ticket m_transfer = 0;
};
