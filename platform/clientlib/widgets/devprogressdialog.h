#pragma once

// Progress of a batch of device requests: how many of the total are done,
// how many failed and how many succeeded. Batches answer while the event loop
// runs (AsyncRequestBatch), so the dialog paints as usual; it is window-modal,
// which keeps a second batch from starting in the same window meanwhile.

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QProgressBar;
class QPushButton;

class DevProgressDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DevProgressDialog(QWidget *parent = nullptr);

    // Opens the dialog at done of total.
    void showAddProcessBar(int done, int total);
    // After each item: total, failures so far, successes so far. The close
    // button appears once all are done.
    void changeProcess(int total, int failures, int successes);

    // A title of the caller's instead of "TK_Processing" (a text already
    // translated; empty: back to the default).
    void setTipsInfo(const QString &text);
    QString tipsInfo() const { return m_tips; }

    int total() const { return m_total; }
    int failures() const { return m_failures; }
    int successes() const { return m_successes; }
    void retranslateUi() override;

Q_SIGNALS:
    void processFinished(int failures, int successes);

private:
    void updateTexts();

    QLabel *m_title;
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_close;
    int m_total = 0;
    int m_failures = 0;
    int m_successes = 0;
    QString m_tips;
};
