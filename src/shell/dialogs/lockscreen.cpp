/*
 * Locks the client behind a password that the server checks. showEvent puts covers on the
 * program's windows and hideEvent takes them away; in between, the unlock button and Enter both
 * lead to tryUnlock, whose answer arrives later in one of two callbacks. m_checking lets one
 * request run at a time, and m_unlocking is true only around the close() that canClose has to let
 * through.
 */
#include "shell/dialogs/lockscreen.h"
#include "ui_lockscreen.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShowEvent>

LockScreen::LockScreen(QWidget *parent) : ZNDialog(parent), ui(new Ui::LockScreen)
{
    ui->setupUi(this);
    initForm();
}

LockScreen::~LockScreen()
{
    delete ui;
}

void LockScreen::initForm()
{
    ui->label_2->setPixmap(QPixmap(QStringLiteral(":/images/login/password.png")));
    const QPixmap lockPicture(QStringLiteral(":/images/home/charts/lock_bg.png"));
    // If the picture cannot be loaded, the label stays as the form made it.
    if (!lockPicture.isNull())
        ui->label->setPixmap(lockPicture.scaled(82, 82, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ui->label->setAlignment(Qt::AlignCenter);
    ui->pushBtnUnlock->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/next_pressed.png")));
    ui->lineEdit->setEchoMode(QLineEdit::Password);
    ui->loginUserLab->setIndent(3);
    // Must come before retranslateUi at the end, which shows the name from m_user.
    ClientSession::getCurUserInfo(m_user);
    // Blocks input to every other window of the program while shown.
    setWindowModality(Qt::ApplicationModal);
    ui->pushBtnUnlock->setFocus();
    ui->pushBtnUnlock->setShortcut(QKeySequence(Qt::Key_Return));
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &LockScreen::slot_passwordInput);
    retranslateUi();
}

// The record holds the user name encrypted; it is decrypted only to build this line.
QString LockScreen::userLine() const
{
    return AppLanguageTr::translate("TK_LoginUser") + QStringLiteral(": ")
            + QString::fromStdString(DAX_TransDecrypt(m_user.get_user_name()));
}

void LockScreen::retranslateUi()
{
    ui->titileLabel->setText(AppLanguageTr::translate("TK_LockScreen"));
    ui->lineEdit->setPlaceholderText(AppLanguageTr::translate("TK_LoginPasswordUnlock"));
    ui->loginUserLab->setText(userLine());
    ui->Tiplab->clear();
}

void LockScreen::slot_passwordInput()
{
    ui->Tiplab->clear();
}

void LockScreen::on_pushBtnUnlock_clicked()
{
    tryUnlock();
}

void LockScreen::shortcutEnter()
{
    tryUnlock();
}

void LockScreen::tryUnlock()
{
    // One check at a time: a second Enter waits for the first answer.
    if (m_checking)
        return;
    // Blanks around the password are not sent, and a field with nothing but blanks counts as empty
    // and never reaches the server.
    const QString password = ui->lineEdit->text().trimmed();
    if (password.isEmpty()) {
        ui->Tiplab->setText(AppLanguageTr::translate("TK_PasswordEmpty"));
        return;
    }
    // Platform accounts and Windows accounts (authentication types 1 and 2)
    // alike are checked by the server: the client keeps no password to
    // compare with, and has no local account logon on this platform.
    setChecking(true);
    TelvarVerifyUserPasswordRequestMessage request;
    request.set_user_pwd(password.toStdString());
    ClientRequest::send<TelvarVerifyUserPasswordResponseMessage>(
            request, this,
            [this](TelvarVerifyUserPasswordResponseMessage &) {
                setChecking(false);
                ui->lineEdit->setPlaceholderText(AppLanguageTr::translate("TK_LoginPasswordUnlock"));
                // The same dialog is shown at the next lock, so the accepted password must not
                // stay in the field.
                ui->lineEdit->clear();
                ui->Tiplab->clear();
                // canClose() returns this flag. close() asks it before returning, so the flag can
                // be taken back at once; left true, it would let the next lock be closed without a
                // password.
                m_unlocking = true;
                close();
                m_unlocking = false;
            },
            [this](const ClientRequestError &error) {
                setChecking(false);
                // A lost connection or a timeout is not a wrong password: say what happened.
                ui->Tiplab->setText(error.code() == TelvarError::WrongUserOrPassword
                                            ? AppLanguageTr::translate("TK_WrongPwd")
                                            : error.text());
            });
}

// The field becomes read-only instead of disabled, so it keeps the keyboard focus while the answer
// is awaited.
void LockScreen::setChecking(bool checking)
{
    m_checking = checking;
    ui->pushBtnUnlock->setEnabled(!checking);
    ui->lineEdit->setReadOnly(checking);
}

void LockScreen::showEvent(QShowEvent *event)
{
    QVector<QWidget *> windows = BaseHelper::getMainWidgetList();
    // The window this dialog belongs to is covered even if the helper's list lacks it; the check
    // avoids two covers on one window.
    if (QWidget *own = parentWidget() ? parentWidget()->window() : nullptr) {
        if (!windows.contains(own))
            windows.append(own);
    }
    for (QWidget *window : windows) {
        // A cover on the dialog itself would hide the password field.
        if (!window || window == this)
            continue;
        // Being a child, the cover is destroyed with its window. m_covers holds QPointers, which
        // then turn null, and deleting null in hideEvent does nothing.
        auto *cover = new QWidget(window);
        cover->setObjectName(QStringLiteral("lockScreenCover"));
        cover->setAttribute(Qt::WA_StyledBackground);
        cover->setStyleSheet(QStringLiteral("QWidget#lockScreenCover{background-color:#101418;}"));
        // Big enough for the window at any size it may take while locked.
        cover->setGeometry(0, 0, qMax(window->width(), 16384), qMax(window->height(), 16384));
        // A child added to a window that is already visible stays hidden until shown, and raise()
        // puts it above the pages.
        cover->show();
        cover->raise();
        m_covers.append(cover);
    }
    ZNDialog::showEvent(event);
}

void LockScreen::hideEvent(QHideEvent *event)
{
    for (const QPointer<QWidget> &cover : qAsConst(m_covers))
        delete cover.data();
    m_covers.clear();
    ZNDialog::hideEvent(event);
}
