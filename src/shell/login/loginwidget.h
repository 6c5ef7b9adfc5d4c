#pragma once

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPoint>

class QLabel;
class QTcpSocket;
class QTimer;

namespace Ui {
class LoginWidget;
}

// The window in which the operator signs in to the platform server, once per
// process. It offers the remembered accounts and servers, checks the input,
// optionally proves a local or domain account of the operating system first,
// signs in through DaxClient and emits loginSuccess(); only after that signal
// has been handled does it store the login settings and the login history,
// and it adds an audit entry with the local address of a connection to the
// server. Closing it in any way emits signalCloseLoginWidget().
//
// Automatic login: when shown with automatic login and remembered password,
// it signs in at once; after a failure with automatic login checked it retries
// after 10, 20, 60 and then every 120 seconds, counting down on the login
// button. Only one attempt runs at a time: ticks and key presses that come
// while an attempt waits are ignored, and the countdown stands still meanwhile.
//
// GUI thread only. Created without a parent by the main window; hidden, never
// shown again, after a successful login.
class LoginWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LoginWidget(QWidget *parent = nullptr);
    ~LoginWidget() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    // The step that proves a local (type 1) or domain (type 2) account before
    // the server login: an empty text when the login may go on (always for
    // type 0), else the translated reason. On success userName becomes the
    // account name without its domain, and password, for the operator's own
    // local account with an empty password, the configured local-account
    // password. The system's check runs on Qt's global thread pool while this
    // thread keeps handling events in a local event loop that the check's end
    // quits (no polling).
    QString windowsLogon(QString &userName, QString &password);

    // True while a login attempt runs.
    bool isLoginRunning() const { return m_loginRunning; }
    // Milliseconds per countdown second of automatic login: 1000. Tests shorten
    // or lengthen it to drive the countdown themselves.
    void setAutoLoginTickInterval(int ms);

Q_SIGNALS:
    void loginSuccess();
    void signalCloseLoginWidget();

public Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonLogin_clicked();
    void on_checkBoxAutoLogin_clicked(bool checked);
    void on_checkBoxRememPWD_clicked(bool checked);
    void slotWriteLog();
    void slotUserNameChanged(int index);
    void on_pushButtonViewPass_clicked();
    // One second of the automatic-login countdown.
    void slotAutoLogin();
    void on_comboBoxAuthType_activated(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void login();
    bool checkInput();
    int authType() const;
    void fillAuthTypes();
    void selectUser(const QString &text);
    void setFieldHighlight(QObject *field, bool on);
    void setViewPassLook();
    void startAutoLoginCountdown();
    void stopAutoLoginCountdown();
    void updateLoginButtonText();
    void storeLogin(const QString &userName, const QString &password, const QString &server, int port);

    Ui::LoginWidget *ui;
    bool m_passwordVisible = false;
    QTimer *m_retryTimer = nullptr;  // made at the first failed automatic login
    int m_countdown = 10;            // seconds to the next automatic attempt
    int m_attempt = 1;               // number of the automatic attempt
    int m_tickIntervalMs = 1000;
    bool m_countdownActive = false;  // the button counts down to the next automatic attempt
    bool m_loginRunning = false;
    QTcpSocket *m_auditSocket = nullptr; // learns the local address for the audit entry
    bool m_dragging = false;
    QPoint m_dragOffset;                 // mouse position minus window position at the press
};
