#pragma once

// Follows one upload task the server runs: a row per door or controller and
// data type, updated from the task's progress notices, with Stop and a
// close that asks to stop an unfinished task first.

#include "clientlib/widgets/zndialog.h"

#include <functional>

class QLabel;
class QPushButton;
class TelvarAccessControlUploadStateNotifyMessage;
class TelvarRequestMessage;
class TelvarResponseMessage;
class ZNMessageDialog;
class ZNTableView;

class UploadProgressDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit UploadProgressDialog(QWidget *parent = nullptr);

    // Follows the task that request started, as response answered it (task
    // type accessupload::TaskType); a null request or response leaves the
    // table empty and follows nothing. Replaces the task followed before.
    void openUploadTask(int taskType, const TelvarRequestMessage *request, const TelvarResponseMessage *response);

    int taskId() const { return m_taskId; }
    bool isEnded() const { return m_ended; }

    void initForm() override;
    void retranslateUi() override;
    // Closes at once: no question, no stop; the task is still followed.
    void shortcutClose() override { close(); }

Q_SIGNALS:
    // After the close button closed the dialog.
    void sig_closeDialog();

private:
    void slotAccessControlUploadChanged(const TelvarAccessControlUploadStateNotifyMessage &notice);
    void onStopClicked();
    void onCloseClicked();
    void slotConfirmToDelete();
    // Stops the task; then runs with the answer's code. The buttons are off
    // until the answer.
    void stopUploadTask(bool showErrors, std::function<void(int code)> then);
    void closeAndTell();

    int m_taskType = 0;
    int m_taskId;
    bool m_ended = false;
    bool m_stopping = false;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_stop = nullptr;
    ZNTableView *m_table = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
};
