#pragma once

// Restores the platform's data from a backup archive of this computer:
// uploads it into the server's "TelvarDatabase" folder, asks the server to
// restore from it, follows the restore and, once it is complete, counts down
// and quits the client (the data it shows is no longer the server's).

#include "server/backuptransferdialog.h"

#include <QtCore/QVector>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

class RecoveryBackupDialog : public BackupTransferDialog
{
    Q_OBJECT
public:
    explicit RecoveryBackupDialog(QWidget *parent = nullptr);
    ~RecoveryBackupDialog() override;

    void showDialog();
    // Asks the server to restore from the uploaded file; the restore is
    // followed once the server has accepted it.
    void reqRecovery();
    // The file name of the backup being restored.
    QString restoredName() const;

    void initForm() override;
    void retranslateUi() override;

    // Tests: the countdown's tick, and what quitting does (by default the
    // client restarts at its login, QSystem::restartApplication).
    void setCountDownInterval(int ms) { m_tickMs = ms; }
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    int countDown() const { return m_nCountDown; }
    // The server path of the finished upload the restore names.
    QString uploadedFile() const { return m_uploadedRemote; }

    // "TelvarDatabase\<base name>" of a local path; empty for a path whose
    // base name is empty, "." or "..".
    static QString remotePathOf(const QString &localPath);

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonBeginRecovery_clicked();
    void showFileSelectDlg(bool checked);
    void slotRestoreProcessChanged(int progress);
    void slotCountDown();

protected:
    // Refused while the restore request waits for its answer.
    bool canClose() const override;

private:
    void buildForm();
    void uploadBackupFile(const QString &localPath);
    void uploadEnded(bool ok);
    void fail(const QString &text);
    void setBusy(bool busy);

    QTimer *m_pCountDownTimer = nullptr;
    int m_nCountDown = 0;
    int m_tickMs = 1000;
    std::function<void()> m_quit;
    // The server path the upload under way writes, and the one the last
    // finished upload wrote.
    QString m_uploadRemote;
    QString m_uploadedRemote;
    // The restore request waiting for its answer; 0 for none.
    quint64 m_restoreTicket = 0;
    // Progress reported while the request waits, handled after its answer.
    QVector<int> m_earlyProgress;
    // A restore was asked for and has not ended.
    bool m_restoring = false;

    QLineEdit *m_path = nullptr;
    QAction *m_chooseAction = nullptr;
    QProgressBar *m_uploadBar = nullptr;
    QProgressBar *m_recoveryBar = nullptr;
    QLabel *m_tip = nullptr;
    QPushButton *m_begin = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
};
