/*
 * Asks for a password, has the server check it and reports one outcome per showing.
 * showAuthDialog() resets the state, OK or Enter sends the check, and finish() closes the dialog
 * and emits signalConfirm(). m_ticket marks a check on its way, and m_told keeps closeEvent() from
 * reporting a second time what finish() reports.
 */
#include "common/authuserinfowidget.h"

#include "ui_authuserinfowidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QAction>

AuthUserInfoWidget::AuthUserInfoWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::AuthUserInfoWidget)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    initForm();
}

AuthUserInfoWidget::~AuthUserInfoWidget()
{
    delete ui;
}

bool AuthUserInfoWidget::isAsked()
{
    // Either mark of the administrator is enough to be exempt: a user of type 2 with id 1 is not
    // asked.
    return ClientSession::getCurUserType() != 1 && ClientSession::getCurUserId() != 1
           && DAXClientOemManager::instance()->containCustomizationFunc(QStringLiteral("Func_PasswordAgainAuth"));
}

void AuthUserInfoWidget::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOK, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    m_passwordVisible = false;
    // The line edit creates and owns this action; m_eye only keeps it so that the icon can be
    // changed.
    m_eye = ui->lineEditPassword->addAction(QIcon(QStringLiteral(":/images/login/show.png")),
                                            QLineEdit::TrailingPosition);
    m_eye->setObjectName(QStringLiteral("actionViewPassword"));
    connect(m_eye, &QAction::triggered, this, &AuthUserInfoWidget::slot_viewPassword);
}

void AuthUserInfoWidget::retranslateUi()
{
    ui->labelTips->setText(AppLanguageTr::translate("TK_PleaseInputAdminPassword") + QStringLiteral(":"));
    ui->pushButtonOK->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void AuthUserInfoWidget::showAuthDialog()
{
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    // A new showing owes its caller a new outcome.
    m_told = false;
    ui->lineEditPassword->clear();
    ui->lineEditPassword->setPlaceholderText(QString());
    // An accepted password closes the dialog with OK still off, so it is switched on again here.
    ui->pushButtonOK->setEnabled(true);
    showZNDialog();
    ui->lineEditPassword->setFocus();
}

void AuthUserInfoWidget::slot_viewPassword(bool)
{
    m_passwordVisible = !m_passwordVisible;
    ui->lineEditPassword->setEchoMode(m_passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_eye->setIcon(QIcon(QStringLiteral(":/images/login/%1").arg(m_passwordVisible ? QStringLiteral("showS.png")
                                                                                     : QStringLiteral("show.png"))));
}

void AuthUserInfoWidget::on_pushButtonOK_clicked()
{
    // The button being off is not enough: shortcutEnter() calls this slot directly, and a second
    // Enter would send a second check.
    if (m_ticket)
        return;
    const QString password = ui->lineEditPassword->text();
    // The text is not trimmed, so a password of spaces is sent. The hint can be a placeholder
    // because the field is empty.
    if (password.isEmpty()) {
        ui->lineEditPassword->setPlaceholderText(AppLanguageTr::translate("TK_PasswordEmpty"));
        return;
    }
    TelvarPasswordAgainAuthRequestMessage request;
    request.setValue(password.toStdString());
    request.set_auth_kind(1);
    ui->pushButtonOK->setEnabled(false);
    m_ticket = ClientRequest::send<TelvarPasswordAgainAuthResponseMessage>(
            request, this,
            [this](TelvarPasswordAgainAuthResponseMessage &) {
                // Zeroed first, as the request is over and finish() has nothing left to cancel.
                m_ticket = 0;
                finish(1);
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                ui->pushButtonOK->setEnabled(true);
                QString text = AppLanguageTr::translate("TK_AuthPasswordFailed");
                // A wrong password gets the general text alone; for any other error, such as a
                // lost connection, the reason is added after a colon.
                if (error.code() != TelvarError::WrongUserOrPassword)
                    text += QStringLiteral(":") + error.text();
                setTips(text, 2);
            });
}

void AuthUserInfoWidget::on_pushButtonCancel_clicked()
{
    finish(0);
}

void AuthUserInfoWidget::shortcutEnter()
{
    on_pushButtonOK_clicked();
}

void AuthUserInfoWidget::shortcutClose()
{
    finish(0);
}

// Ends the showing with code. m_told has to be set before close(), because closeEvent() runs
// inside it and would otherwise emit signalConfirm(0) ahead of the real outcome. The signal comes
// last, when the password is cleared and the check cancelled.
void AuthUserInfoWidget::finish(int code)
{
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    m_told = true;
    ui->lineEditPassword->clear();
    close();
    Q_EMIT signalConfirm(code);
}

void AuthUserInfoWidget::closeEvent(QCloseEvent *event)
{
    // The base class goes first because it may refuse the close; the dialog then stays open and
    // nothing is reported.
    ZNDialog::closeEvent(event);
    // Closed another way (the window system): the caller's wait ends too.
    if (event->isAccepted() && !m_told) {
        m_told = true;
        ClientRequest::cancel(m_ticket);
        m_ticket = 0;
        Q_EMIT signalConfirm(0);
    }
}
