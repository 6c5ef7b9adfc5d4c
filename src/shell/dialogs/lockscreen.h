#pragma once

#include "clientlib/widgets/zndialog.h"
#include "dm/userrecords.h"

#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Ui {
class LockScreen;
}

// Application-modal lock of the client: only the signed-in user's password,
// checked by the server, opens it again. Each top-level window owns one and
// shows it again at every lock.
class LockScreen : public ZNDialog
{
    Q_OBJECT
public:
    explicit LockScreen(QWidget *parent = nullptr);
    ~LockScreen() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    // Escape must not open the lock.
    void shortcutClose() override {}

private Q_SLOTS:
    void on_pushBtnUnlock_clicked();
    void slot_passwordInput();

protected:
    // Only a passed check may close the dialog (not the window system, not Alt+F4).
    bool canClose() const override { return m_unlocking; }
    // While locked, the program's windows show a plain cover instead of
    // their pages: the data on them is not for whoever stands at the desk.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Sends the typed password to the server and returns; the answer opens
    // the lock or says why not.
    void tryUnlock();
    void setChecking(bool checking);
    QString userLine() const;

    Ui::LockScreen *ui;
    // Read once at construction; its password field is always empty.
    TelvarUser m_user;
    bool m_unlocking = false;
    bool m_checking = false; //< a password on its way to the server
    QVector<QPointer<QWidget>> m_covers;
};
