#pragma once

// The base of the backup and restore dialogs: one file moved through the
// client library's transfer thread, whose state events reach
// processTransEvent, and the closing that lets the server page refresh again.

#include "clientlib/transfer/filetransthread.h"
#include "clientlib/widgets/zndialog.h"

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
    // Queues (local, remote) in that direction on the current connection;
    // the task id, or <= 0 when nothing was queued.
    int queueTransfer(const QString &localFile, const QString &remoteFile, TransType type);
    void closeDialog();
    virtual void processTransEvent(FileTransStateEvent *event) = 0;
    bool event(QEvent *event) override;
};
