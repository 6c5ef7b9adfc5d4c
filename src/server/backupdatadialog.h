#pragma once

// Backs up the platform's data: asks the server for a backup of one kind,
// follows its progress, then downloads the file into a folder of this
// computer. One download per accepted backup; the operation log entry is
// written once the file is here.

#include "server/backuptransferdialog.h"

#include <QtCore/QVector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

class BackupDataDialog : public BackupTransferDialog
{
    Q_OBJECT
public:
    explicit BackupDataDialog(QWidget *parent = nullptr);
    ~BackupDataDialog() override;

    // Prepares a new backup and shows the dialog.
    void showDialog();

    void initForm() override;
    void retranslateUi() override;

    QString localFile() const { return m_strLocalFile; }
    QString backupFile() const { return m_strBackupFile; }

public Q_SLOTS:
    void on_pushButtonBackup_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void showFileSelectDlg(bool checked);
    void slotBackupProcessChanged(int progress);

protected:
    // Refused while the backup request waits for its answer.
    bool canClose() const override;

private:
    void buildForm();
    void initBackupType();
    void downloadBackupFile(const QString &serverPath);
    void downloadEnded(bool ok);
    void fail(const QString &text);
    void setBusy(bool busy);

    QString m_strLocalFile;
    QString m_strBackupFile;
    // The backup request waiting for its answer; 0 for none.
    quint64 m_backupTicket = 0;
    // Progress reported while the request waits, handled after its answer.
    QVector<int> m_earlyProgress;
    // Set from an accepted backup until its download is queued.
    bool m_awaitingFile = false;
    // The backup kind of an accepted backup not finished yet: its entry in
    // the operation log is written, a failure from here on writes a second.
    QString m_acceptedKind;

    QComboBox *m_type = nullptr;
    QLineEdit *m_path = nullptr;
    QProgressBar *m_backupBar = nullptr;
    QProgressBar *m_downloadBar = nullptr;
    QLabel *m_tip = nullptr;
    QPushButton *m_backup = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};
