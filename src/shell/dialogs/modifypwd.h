#pragma once

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QLineEdit;
class TelvarUser;

namespace Ui {
class ModifyPwd;
}

// The signed-in operator changes the own platform password. The server checks
// the current password and decides whether the new one is acceptable; the
// dialog only rates the new one while it is typed and explains a refusal.
// Each top-level window owns one and reuses it.
class ModifyPwd : public ZNDialog
{
    Q_OBJECT
public:
    explicit ModifyPwd(QWidget *parent = nullptr);
    ~ModifyPwd() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    // The server accepted the new password; the window shows the success tip.
    void signalModifySuccess();

public Q_SLOTS:
    void clearWidget();

private Q_SLOTS:
    void on_pushBtnOK_clicked();
    void on_pushBtnCancel_clicked();
    void on_NewPwdlineEdit_textChanged(const QString &text);
    void slot_curTipClear();
    void slot_newPwdTipClear();
    void slot_repeatTipClear();

protected:
    // Refused while the check or the change waits for the server.
    bool canClose() const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The fields as OK read them (trimmed); the new one's typed length too.
    struct Entered
    {
        QString current;
        QString newPwd;
        QString repeat;
        int typedNewLength = 0;
    };
    // After the server confirmed the current password: the remaining checks, then the change.
    void changeVerified(const TelvarUser &user, const Entered &entered);
    // OK, Cancel and the close button are off while a request waits.
    void setPending(bool pending);
    void setBarColor(QLabel *bar, const char *colorKey);
    void setFieldBorder(QLineEdit *field, const char *colorKey);
    void resetMeter();
    void fetchMinimumLength();
    // Empty when the password keeps the platform's rule, else what it breaks.
    QString passwordRuleMessage(const TelvarUser &user, const QString &password) const;
    void replaceRememberedPassword(const QString &password);

    Ui::ModifyPwd *ui;
    // The floating password suggestions shown while the new password has the focus.
    QLabel *m_pTipLabel = nullptr;
    // Shortest password the platform accepts (server parameter "PasswordLength").
    int m_nPasswordLength = 3;
    bool m_pending = false;
    // The suggestions as retranslateUi builds them; the focus-time layout is
    // derived from this, never from the label's text, so it does not grow.
    QString m_tipText;
};
