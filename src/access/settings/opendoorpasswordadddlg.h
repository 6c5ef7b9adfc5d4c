#pragma once

// The input of a new open-door password: 1 to 8 digits, leading zeros kept,
// typed without echo. It only checks the input; its owner sends it.

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class OpenDoorPasswordAddDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit OpenDoorPasswordAddDlg(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override { confirm(); }

Q_SIGNALS:
    // The accepted digits.
    void sig_addPassword(QString password);

private:
    void confirm();

    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
};
