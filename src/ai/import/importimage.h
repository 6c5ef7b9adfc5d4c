#pragma once

// Imports a folder of face pictures named by the scheme
// "name#gender#birthday#number#library#type" into a platform library (kind
// 0) or a recorder's libraries (kind 1): the operator picks the folder, sees
// how many pictures it holds, and starts the import task, which then reports
// its progress here; its result sheet is offered for saving.

#include "clientlib/widgets/zndialog.h"
#include "common/titlerow.h"

#include <QtCore/QPointer>

class DevProgressDialog;
class ImportNVRPersonInfoTask;
class ImportPersonInfoTask;
class QLabel;
class QLineEdit;
class QPushButton;

class ImportImage : public ZNDialog
{
    Q_OBJECT
public:
    explicit ImportImage(QWidget *parent = nullptr);

    void setImportTarget(const int &kind, const int &id);
    int importKind() const { return m_kind; }
    int targetId() const { return m_targetId; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    // Offers to save a copy of an import's result sheet, starting in the last
    // folder used or Documents. A confirmed existing file is replaced. 1
    // saved, 0 cancelled, -1 the copy failed.
    static int saveResultCopy(QWidget *parent, const QString &tmpPath);

    // The closing message of an import, with what it reported last:
    // persons read, failed and added.
    static QString completedText(int total, int failed, int succeeded);

    DevProgressDialog *progressDialog() const { return m_progress; }
    // The task started last, while it runs (null once it is gone).
    QObject *lastTask() const;

Q_SIGNALS:
    void refreshTree();
    void errorInfo(QString text, int kind);
    void closeParentDialog();

public Q_SLOTS:
    void on_pushButtonFolder_clicked();
    void on_pushButtonImportImage_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slotUpdatetransResult(int totalTocal, int failtCount, int successCount);
    void slotChoicePath(QString tmpPath);
    void slot_errorInfo(QString p_strError, int p_nMessageType);
    // The folder as the chooser would give it (tests and the chooser).
    void chooseFolder(const QString &folder);

private:
    void cancelBehaviour();

    TitleRow m_head;
    QLabel *m_folderLabel;
    QLineEdit *m_folder;
    QPushButton *m_folderButton;
    QLabel *m_nameTips;
    QLabel *m_nameFormat;
    QPushButton *m_tips;
    QLabel *m_exampleTips;
    QLabel *m_exampleFormat;
    QLabel *m_containsLabel;
    QLabel *m_contains;
    QPushButton *m_import;
    QPushButton *m_cancel;

    DevProgressDialog *m_progress = nullptr;
    int m_counts[3] = {0, 0, 0}; // the last report: read, failed, added
    QPointer<ImportPersonInfoTask> m_pimportPersonThread;
    QPointer<ImportNVRPersonInfoTask> m_pNvrImportPersonThread;
    int m_targetId = 0;
    int m_kind = 0;
};
