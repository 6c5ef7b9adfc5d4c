/*
 * Shows the session user's decrypted name on a button and turns the mouse entering or leaving the
 * widget into signals.
 */
#include "shell/titlebar/customuserwidget.h"
#include "ui_customuserwidget.h"

#include "clientlib/core/clientsession.h"
#include "dm/userrecords.h"
#include "sdk/daxsdk.h"

CustomUserWidget::CustomUserWidget(QWidget *parent) : QWidget(parent), ui(new Ui::CustomUserWidget)
{
    ui->setupUi(this);
    // The platform keeps user names enciphered; without a session the button
    // stays empty.
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    ui->pushButtonUser->setText(QString::fromStdString(DAX_TransDecrypt(user.get_user_name())));
    // Has to follow setText, because adjustSize fits the button to the content it holds at that
    // moment.
    ui->pushButtonUser->adjustSize();
}

CustomUserWidget::~CustomUserWidget()
{
    delete ui;
}

void CustomUserWidget::enterEvent(QEvent *event)
{
    QWidget::enterEvent(event);
    emit signalEnterUserWidget();
}

void CustomUserWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit signalLeaveUserWidget();
}
