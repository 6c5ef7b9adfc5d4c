#pragma once

// Enrols chosen strangers as persons of a face library: each stranger's
// face is uploaded, the person added with it, and the stranger removed from
// the temporary library. A progress dialog counts enrolments and failures;
// a batch without failures closes the dialog and tells the page. Uploads
// run side by side; the requests go one at a time, each sent from the answer
// before (a stranger's add, then its removal, then the next stranger), and a
// closed dialog sends no further stranger.

#include "clientlib/widgets/zndialog.h"
#include "dm/airecords.h"

#include <QtCore/QStringList>

#include <deque>
#include <functional>
#include <string>

class DevProgressDialog;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNTabsComboWidget;
class ZNTreeView;

class TempLibBatchAdd : public ZNDialog
{
    Q_OBJECT
public:
    explicit TempLibBatchAdd(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }

    // Shows the dialog for these strangers (never empty).
    void showBatchAdd(const TempGroupInfoList &strangers);

    // An enrolled stranger leaves the temporary library, logged: done gets
    // an empty text, or why it stays. The page's single enrolment uses it
    // too. Returns the request's ticket.
    static quint64 removeEnrolledStranger(QObject *context, const TempGroupInfo &stranger,
                                          std::function<void(const QString &error)> done);

    // For tests: the counts of the running (or last) batch and why each
    // failure failed ("<name>: <reason>").
    int successes() const { return m_successes; }
    int failures() const { return m_failures; }
    QStringList failureReasons() const { return m_reasons; }
    bool isBatchDone() const { return m_total > 0 && m_successes + m_failures >= m_total; }
    bool isBatchRunning() const { return m_running; }
    // Uploaded strangers waiting for their turn.
    int waitingStrangers() const { return int(m_ready.size()); }

Q_SIGNALS:
    void batchAddFinished();

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonAddType_clicked();
    void on_pushButtonClose_clicked() { close(); }
    void on_pushButtonCancel_clicked() { close(); }
    void loadPersonTypes();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // An uploaded stranger waiting for its add.
    struct ReadyStranger
    {
        int strangerId = 0;
        std::string registrationPath;
    };

    void loadLibraryTree();
    void uploadPic(const QString &localPath, const TempGroupInfo &stranger);
    void uploadEnded(int strangerId, int batchNo, const std::string &registrationPath, bool ok);
    void enrolNext();
    void addPerson(const TempGroupInfo &stranger, const std::string &registrationPath);
    void removeStranger(const TempGroupInfo &stranger, int batchNo);
    void fail(const TempGroupInfo *stranger, const QString &reason);
    void completion();
    const TempGroupInfo *strangerOf(int id) const;

    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_labelStartNum;
    QLineEdit *m_startNum;
    QLabel *m_labelType;
    QComboBox *m_type;
    QPushButton *m_addType;
    QLabel *m_labelGroup;
    QComboBox *m_group;
    QLabel *m_selectNumber;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    ZNTabsComboWidget *m_typePopup = nullptr;
    ZNTreeView *m_libraryTree = nullptr;
    DevProgressDialog *m_progress = nullptr;

    TempGroupInfoList m_batch;
    // Each batch started by OK takes a new number; uploads of an earlier
    // batch are dropped when they report.
    int m_batchNo = 0;
    int m_nextCertificate = 0;
    int m_libraryId = 1;
    // The library's name for the log and the person type, as chosen at OK.
    QString m_libraryName;
    int m_typeCode = 0;
    bool m_running = false;
    std::deque<ReadyStranger> m_ready;
    // The person types asked for; the add or removal on its way (0: none).
    quint64 m_typesTicket = 0;
    quint64 m_stepTicket = 0;
    // The context of the upload names' questions: the pictures are named
    // and uploaded side by side, while the enrolment goes one at a time.
    QObject *m_naming = nullptr;
    int m_successes = 0;
    int m_failures = 0;
    int m_total = 0;
    QStringList m_reasons;
};
