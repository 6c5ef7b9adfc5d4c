#pragma once

// The administrator's password asked again before an operator who is not
// the administrator opens what an edition with "Func_PasswordAgainAuth"
// guards (the local settings, the screening page's strategies). The server
// checks the password; the dialog only reports the outcome: signalConfirm(1)
// after the server accepted it (the dialog closes), signalConfirm(0) when
// the operator gives up (Cancel, Escape or any other close). A refused
// password keeps the dialog open with the reason and the typed text. The
// check is sent without waiting; OK is off while it is on its way.

#include "clientlib/widgets/zndialog.h"

namespace Ui {
class AuthUserInfoWidget;
}

class QAction;

class AuthUserInfoWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AuthUserInfoWidget(QWidget *parent = nullptr);
    ~AuthUserInfoWidget() override;

    // Clears the password and its placeholder and shows the dialog; the
    // password's visibility stays as the operator last set it.
    void showAuthDialog();
    // Whether the user signed in must give the password again: an edition
    // with the function, for anyone but the administrator.
    static bool isAsked();

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    void signalConfirm(int p_nDialogCode = 0);

protected:
    void closeEvent(QCloseEvent *event) override;

private Q_SLOTS:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void slot_viewPassword(bool checked);

private:
    void finish(int code);

    Ui::AuthUserInfoWidget *ui;
    bool m_passwordVisible = false;
    QAction *m_eye = nullptr;
    quint64 m_ticket = 0;
    // Set while the dialog closes with an outcome already told.
    bool m_told = false;
};
