/*
 * Lets the signed-in user change the password in two steps. OK first has the server verify the
 * current password; only then does changeVerified check the new one and send the change. m_pending
 * spans each request: it disables the buttons, stops a second OK and keeps the dialog from closing
 * before the answer. While the new password is typed, a meter rates it and a floating tip shows
 * the suggestions; messages about single fields appear under them, others through setTips.
 */
#include "shell/dialogs/modifypwd.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_modifypwd.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/server/daxclientservermanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/thaiwrap.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/look/qssformathelper.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "util/telvarpasswordchecker.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace {

// Blanks every so many characters let word wrap break Thai (thaiwrap.h). 42
// fits the tip's 340 px at 12 px in the layout of the suggestions, 26 when
// the tip is shown.
constexpr int kThaiBreakLong = 42;
constexpr int kThaiBreakShort = 26;
// The checker rates a password below this many characters as weak.
constexpr int kStrengthMinLength = 5;
// The server refuses the new password (too short or too weak for its rules).
constexpr int kPasswordRefused = -6246;
// px: the longest hint ("Enter the new password again") shown whole.
constexpr int kFieldMinWidth = 300;

using thaiwrap::isThai;
using thaiwrap::withBlanksEvery;

// Gives the colour as text, ready to be put into a style sheet.
QString colorText(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QString::fromLatin1(key));
}

} // namespace

ModifyPwd::ModifyPwd(QWidget *parent) : ZNDialog(parent), ui(new Ui::ModifyPwd)
{
    ui->setupUi(this);
    initForm();
}

ModifyPwd::~ModifyPwd()
{
    delete ui;
}

void ModifyPwd::initForm()
{
    ui->label->setPixmap(QPixmap(QStringLiteral(":/images/home/main/menu/drop_edit.png")));
    ui->pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/login/close.png")));
    for (QLineEdit *field : {ui->CurrentPwdlineEdit, ui->NewPwdlineEdit, ui->RepeatNewPwdlineEdit}) {
        field->setEchoMode(QLineEdit::Password);
        // No composition window over a password field.
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
    }

    // The label is made once; a second run of initForm would reuse it.
    if (!m_pTipLabel) {
        m_pTipLabel = new QLabel(this);
        m_pTipLabel->setObjectName(QStringLiteral("passwordTipLabel"));
        m_pTipLabel->setFocusPolicy(Qt::NoFocus);
        m_pTipLabel->setWordWrap(true);
        QFont font = m_pTipLabel->font();
        font.setPixelSize(12);
        m_pTipLabel->setFont(font);
        m_pTipLabel->resize(340, 120);
        // Only the width is fixed. The height follows the text, through adjustSize each time the
        // tip is shown.
        m_pTipLabel->setFixedWidth(340);
        // An alpha of F2 in front of the colour: "#RRGGBB" becomes "#F2RRGGBB".
        QString background = colorText("$password_tips_color");
        // Inserting past the end of a string pads it with blanks, so an empty colour would turn
        // into " F2" without this test.
        if (!background.isEmpty())
            background.insert(1, QStringLiteral("F2"));
        m_pTipLabel->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid %2; border-radius: 0px;")
                                           .arg(background, colorText("$border_color_3")));
        // Hidden explicitly, so that showing the dialog does not show the tip with it; only
        // eventFilter brings it up.
        m_pTipLabel->hide();
    }
    // The filter sees the focus enter and leave this field, which is what shows and hides the tip.
    ui->NewPwdlineEdit->installEventFilter(this);
    // A message longer than the field's width goes on a second line rather
    // than being cut.
    for (QLabel *tip : {ui->CurTiplab, ui->NewPwdTiplab, ui->RepeatTiplab})
        tip->setWordWrap(true);
    // Wide enough for the hints inside the fields and the messages under them.
    for (QWidget *w : std::initializer_list<QWidget *>{ui->CurrentPwdlineEdit, ui->NewPwdlineEdit,
                                                        ui->RepeatNewPwdlineEdit, ui->CurTiplab, ui->NewPwdTiplab,
                                                        ui->RepeatTiplab, ui->stackedWidget})
        w->setMinimumWidth(kFieldMinWidth);

    setTabOrder(ui->CurrentPwdlineEdit, ui->NewPwdlineEdit);
    setTabOrder(ui->NewPwdlineEdit, ui->RepeatNewPwdlineEdit);
    setTabOrder(ui->RepeatNewPwdlineEdit, ui->pushBtnOK);
    setTabOrder(ui->pushBtnOK, ui->CurrentPwdlineEdit);

    connect(ui->pushButtonClose, &QPushButton::clicked, this, &ModifyPwd::shortcutClose);
    connect(ui->CurrentPwdlineEdit, &QLineEdit::textChanged, this, &ModifyPwd::slot_curTipClear);
    // setupUi connected on_NewPwdlineEdit_textChanged already, so the meter is
    // rated before this clears it for an emptied field.
    connect(ui->NewPwdlineEdit, &QLineEdit::textChanged, this, &ModifyPwd::slot_newPwdTipClear);
    connect(ui->RepeatNewPwdlineEdit, &QLineEdit::textChanged, this, &ModifyPwd::slot_repeatTipClear);
    // The stack under the new password has two pages: this one with the strength meter, and page_2
    // with the error message.
    ui->stackedWidget->setCurrentWidget(ui->page);
    retranslateUi();
    fetchMinimumLength();
}

void ModifyPwd::fetchMinimumLength()
{
    // A failed request leaves the default; the server still enforces its rule.
    // The connection answers in order, so an OK's check sees the length.
    DAXClientServerManager::askPasswordLength(this, [this](int length) { m_nPasswordLength = length; });
}

// Besides the texts it empties the fields through clearWidget, so a language change drops whatever
// was typed.
void ModifyPwd::retranslateUi()
{
    ui->pushBtnCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->pushBtnOK->setText(AppLanguageTr::translate("TK_OK"));
    ui->CurrentPwdlab->setText(AppLanguageTr::translate("TK_CurrentPwd"));
    ui->NewPwdlab->setText(AppLanguageTr::translate("TK_NewPwd"));
    ui->RepeatNewPwdlab->setText(AppLanguageTr::translate("TK_RepeatNewPwd"));
    ui->labelLowText->setText(AppLanguageTr::translate("TK_Weak"));
    ui->labelMediumText->setText(AppLanguageTr::translate("TK_Mid"));
    ui->labelHighText->setText(AppLanguageTr::translate("TK_Strong"));

    QStringList suggestions;
    for (const char *key : {"TK_PasswordSuggestionsTip", "TK_PasswordSuggestions1", "TK_PasswordSuggestions2",
                            "TK_PasswordSuggestions3"})
        suggestions << AppLanguageTr::translate(key);
    // Thai suggestions are joined into one running text that wraps at the inserted blanks; in
    // other languages each suggestion has its own line.
    if (isThai()) {
        for (QString &line : suggestions)
            line = withBlanksEvery(line, kThaiBreakLong);
        m_tipText = suggestions.join(QString());
    } else {
        m_tipText = suggestions.join(QLatin1Char('\n'));
    }
    m_pTipLabel->setText(m_tipText);

    // clearWidget also sets placeholders, so the hints below must be set after it or they would be
    // overwritten.
    clearWidget();
    ui->titleLabel->setText(AppLanguageTr::translate("TK_Modifypassword"));
    ui->CurrentPwdlineEdit->setPlaceholderText(AppLanguageTr::translate("TK_CurrentPwdTip"));
    ui->NewPwdlineEdit->setPlaceholderText(AppLanguageTr::translate("TK_NewPwdTip"));
    ui->RepeatNewPwdlineEdit->setPlaceholderText(AppLanguageTr::translate("TK_RepeatNewPwdTip"));
}

// Emptying a field that holds text also runs its textChanged slots, which reset the border and,
// for the new password, the meter. An empty field emits nothing, so the messages are cleared here
// directly.
void ModifyPwd::clearWidget()
{
    ui->CurTiplab->clear();
    ui->NewPwdTiplab->clear();
    ui->RepeatTiplab->clear();
    ui->CurrentPwdlineEdit->clear();
    ui->NewPwdlineEdit->clear();
    ui->RepeatNewPwdlineEdit->clear();
    ui->CurrentPwdlineEdit->setPlaceholderText(AppLanguageTr::translate("TK_CurrentPwd"));
    ui->NewPwdlineEdit->setPlaceholderText(AppLanguageTr::translate("TK_NewPwd"));
    ui->RepeatNewPwdlineEdit->setPlaceholderText(AppLanguageTr::translate("TK_RepeatNewPwd"));
}

void ModifyPwd::showEvent(QShowEvent *event)
{
    ZNDialog::showEvent(event);
    activateWindow();
    // The focus starts in the current password field, which has no filter, so the tip stays hidden
    // until the user moves to the new password.
    ui->CurrentPwdlineEdit->setFocus();
    resetMeter();
}

bool ModifyPwd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->NewPwdlineEdit) {
        if (event->type() == QEvent::FocusIn) {
            // m_tipText itself is left unchanged, so the extra Thai blanks do not add up from one
            // focus to the next.
            m_pTipLabel->setText(isThai() ? withBlanksEvery(m_tipText, kThaiBreakShort) : m_tipText);
            // The size must be settled first, because the position is reckoned from the height: a
            // field at y 300 and a tip 90 px high put the top at 300 - 90 - 10 = 200, leaving 10
            // px free above the field.
            m_pTipLabel->adjustSize();
            // The tip is a child of the dialog, so the field's place is needed in the dialog's
            // coordinates and not in those of its own parent.
            const QPoint at = ui->NewPwdlineEdit->mapTo(this, QPoint(0, 0));
            m_pTipLabel->move(at.x(), at.y() - m_pTipLabel->height() - 10);
            m_pTipLabel->raise();
            m_pTipLabel->show();
        } else if (event->type() == QEvent::FocusOut) {
            m_pTipLabel->hide();
        }
    }
    return ZNDialog::eventFilter(watched, event);
}

void ModifyPwd::setBarColor(QLabel *bar, const char *colorKey)
{
    // name() gives the colour as "#RRGGBB", so a transparency in the theme colour is not carried
    // over.
    const QColor color = QssFormatHelper::getInstance()->findColorByKey(QString::fromLatin1(colorKey));
    bar->setStyleSheet(QStringLiteral("background-color: %1;").arg(color.name()));
}

// Replaces the field's whole style sheet, so the latest call wins and an error border goes away
// when the normal colour is set. The selector names the field's object name, and thus applies to
// this one field.
void ModifyPwd::setFieldBorder(QLineEdit *field, const char *colorKey)
{
    field->setStyleSheet(QStringLiteral("ModifyPwd QLineEdit#%1 { border-color: %2; }")
                                 .arg(field->objectName(), colorText(colorKey)));
}

void ModifyPwd::resetMeter()
{
    setBarColor(ui->labelLow, "$password_color_default");
    setBarColor(ui->labelMedium, "$password_color_default");
    setBarColor(ui->labelHigh, "$password_color_default");
}

// Runs at each change of the new password: it goes back from an error message to the meter and
// rates the text again for the signed-in user.
void ModifyPwd::on_NewPwdlineEdit_textChanged(const QString &text)
{
    ui->stackedWidget->setCurrentWidget(ui->page);
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    const int level = TelvarPasswordChecker::check(user.get_user_name(), text.toStdString(), kStrengthMinLength);
    // The bars add up: weak lights the low bar, medium the low and middle ones, strong all three.
    // Every case sets all three bars, so a weaker password also turns off bars lit before.
    switch (level) {
    case TelvarPasswordChecker::Weak:
        setBarColor(ui->labelLow, "$password_color_low");
        setBarColor(ui->labelMedium, "$password_color_default");
        setBarColor(ui->labelHigh, "$password_color_default");
        break;
    case TelvarPasswordChecker::Medium:
        setBarColor(ui->labelLow, "$password_color_low");
        setBarColor(ui->labelMedium, "$password_color_mid");
        setBarColor(ui->labelHigh, "$password_color_default");
        break;
    case TelvarPasswordChecker::Strong:
        setBarColor(ui->labelLow, "$password_color_low");
        setBarColor(ui->labelMedium, "$password_color_mid");
        setBarColor(ui->labelHigh, "$password_color_high");
        break;
    // Another result leaves the bars as they are; slot_newPwdTipClear resets them for an emptied
    // field.
    default:
        break;
    }
}

// An edit makes the last verdict on this field stale, so the message and the error border go at
// the first change. The two slots below do the same for their fields.
void ModifyPwd::slot_curTipClear()
{
    ui->CurTiplab->clear();
    setFieldBorder(ui->CurrentPwdlineEdit, "$border_color_1");
}

void ModifyPwd::slot_repeatTipClear()
{
    ui->RepeatTiplab->clear();
    setFieldBorder(ui->RepeatNewPwdlineEdit, "$border_color_1");
}

void ModifyPwd::slot_newPwdTipClear()
{
    ui->NewPwdTiplab->clear();
    setFieldBorder(ui->NewPwdlineEdit, "$border_color_1");
    if (ui->NewPwdlineEdit->text().isEmpty())
        resetMeter();
}

void ModifyPwd::shortcutEnter()
{
    on_pushBtnOK_clicked();
}

void ModifyPwd::shortcutClose()
{
    // A change on its way is seen through: its answer decides whether the
    // dialog closes.
    if (m_pending)
        return;
    // Empties the fields before closing, so no password is left in a dialog that can be shown
    // again.
    clearWidget();
    close();
}

// Covers the ways of closing that do not pass through shortcutClose, for as long as a request is
// on its way.
bool ModifyPwd::canClose() const
{
    return !m_pending;
}

// Sets the flag and the buttons together. The fields stay editable, which is why a running change
// works on the copies in Entered.
void ModifyPwd::setPending(bool pending)
{
    m_pending = pending;
    for (QPushButton *button : {ui->pushBtnOK, ui->pushBtnCancel, ui->pushButtonClose})
        button->setEnabled(!pending);
}

void ModifyPwd::on_pushBtnCancel_clicked()
{
    shortcutClose();
}

// Checks only what the first step needs, the account type and the current password, and sends the
// latter for verification. Problems with the new password are reported only after the server has
// accepted the current one.
void ModifyPwd::on_pushBtnOK_clicked()
{
    if (m_pending)
        return;
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    // Windows accounts change their password in Windows, not on the platform.
    if (user.get_authentication_type() != 0) {
        setTips(AppLanguageTr::translate("TK_UserCannotChangePassword"), 2);
        return;
    }
    // A snapshot of the fields, so an edit made during the request cannot slip into the second
    // step. The passwords are trimmed, but typedNewLength counts before trimming: "  abc  " is
    // kept as "abc" with a typed length of 7.
    Entered entered;
    entered.current = ui->CurrentPwdlineEdit->text().trimmed();
    entered.newPwd = ui->NewPwdlineEdit->text().trimmed();
    entered.repeat = ui->RepeatNewPwdlineEdit->text().trimmed();
    entered.typedNewLength = ui->NewPwdlineEdit->text().length();
    if (entered.current.isEmpty()) {
        ui->CurTiplab->setText(AppLanguageTr::translate("TK_PasswordEmpty"));
        return;
    }
    // The client keeps no password: the server says whether this one is right.
    TelvarVerifyUserPasswordRequestMessage request;
    request.set_user_pwd(entered.current.toStdString());
    setPending(true);
    ClientRequest::send<TelvarVerifyUserPasswordResponseMessage>(
            request, this,
            [this, user, entered](TelvarVerifyUserPasswordResponseMessage &) {
                // Given up before the second step, which either stops with a message and needs
                // usable buttons, or sets it again for its own request.
                setPending(false);
                changeVerified(user, entered);
            },
            [this](const ClientRequestError &error) {
                setPending(false);
                // Only a wrong password is marked at the field. Other errors, such as a lost
                // connection, say nothing about the entry and go to the general tip.
                if (error.code() == TelvarError::WrongUserOrPassword) {
                    ui->CurTiplab->setText(AppLanguageTr::translate("TK_WrongPwd"));
                    setFieldBorder(ui->CurrentPwdlineEdit, "$word_errorshow");
                } else {
                    setTips(AppLanguageTr::translate("TK_ModifyPwdFailed") + error.text(), 2);
                }
            });
}

// Second step, run once the server has confirmed the current password. The checks go from empty
// fields to mismatch to the password rule, and the first that fails shows its message and leaves
// the dialog open with the entries kept.
void ModifyPwd::changeVerified(const TelvarUser &user, const Entered &entered)
{
    const QString emptyMessage = AppLanguageTr::translate("TK_PasswordEmpty");
    if (entered.newPwd.isEmpty()) {
        // The message label for the new password sits on the second page; without the switch the
        // meter would stay in view and the text unseen.
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        ui->NewPwdTiplab->setText(emptyMessage);
        return;
    }
    if (entered.repeat.isEmpty()) {
        ui->RepeatTiplab->setText(emptyMessage);
        return;
    }
    if (entered.repeat != entered.newPwd) {
        ui->RepeatTiplab->setText(AppLanguageTr::translate("TK_InconsistentPwd"));
        setFieldBorder(ui->RepeatNewPwdlineEdit, "$word_errorshow");
        return;
    }
    // The platform's rule, told before the server refuses: at least
    // "PasswordLength" characters and more than a weak password.
    const QString ruleBroken = passwordRuleMessage(user, entered.newPwd);
    if (!ruleBroken.isEmpty()) {
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        ui->NewPwdTiplab->setText(ruleBroken);
        setFieldBorder(ui->NewPwdlineEdit, "$word_errorshow");
        return;
    }

    // Both passwords go as typed (trimmed): the connection is the local
    // loopback to the server, which checks the old one again.
    TelvarModifyUserPasswordRequestMessage request;
    request.set_user_id(user.get_id());
    request.setOldPwd(entered.current.toStdString());
    request.setPwd(entered.newPwd.toStdString());
    setPending(true);
    // The callbacks run after this function has returned, when the reference to entered may no
    // longer be valid, so they capture their own copies.
    const QString newPwd = entered.newPwd;
    const int typedLength = entered.typedNewLength;
    ClientRequest::send<TelvarModifyUserPasswordResponseMessage>(
            request, this,
            [this, newPwd](TelvarModifyUserPasswordResponseMessage &) {
                // Must precede close(): canClose refuses while a request is pending, and the
                // dialog would stay open.
                setPending(false);
                // Done before the signal, so a receiver that reads the login settings already
                // finds the new password.
                replaceRememberedPassword(newPwd);
                emit signalModifySuccess();
                clearWidget();
                close();
            },
            [this, typedLength](const ClientRequestError &error) {
                setPending(false);
                if (error.code() == kPasswordRefused) {
                    // The server has one code for both reasons, so the length typed decides the
                    // wording: with a minimum of 8, a typed length of 6 gets the length message
                    // and one of 10 the message about strength.
                    if (typedLength < m_nPasswordLength)
                        setTips(AppLanguageTr::translate("TK_PasswordLengthNoLessThan")
                                        + QString::number(m_nPasswordLength),
                                2);
                    else
                        setTips(AppLanguageTr::translate("TK_PasswordLevelLow"), 2);
                    return;
                }
                setTips(AppLanguageTr::translate("TK_ModifyPwdFailed") + error.text(), 2);
            });
}

// Returns the message for the first rule broken, or an empty string if the password passes. Length
// is tested first: with a minimum of 8, a password of 6 characters gets the length message ending
// in 8, even if it is weak as well.
QString ModifyPwd::passwordRuleMessage(const TelvarUser &user, const QString &password) const
{
    if (password.length() < m_nPasswordLength)
        return AppLanguageTr::translate("TK_PasswordLengthNoLessThan") + QString::number(m_nPasswordLength);
    if (TelvarPasswordChecker::check(user.get_user_name(), password.toStdString(), kStrengthMinLength)
        == TelvarPasswordChecker::Weak)
        return AppLanguageTr::translate("TK_PasswordLevelLow");
    return QString();
}

void ModifyPwd::replaceRememberedPassword(const QString &password)
{
    // The login settings hold the account of this session (the last login).
    // A password remembered for it would fail the next automatic login, so it
    // is replaced, in the settings and in that login's history entry.
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    // An empty stored password means that none is remembered, and changing the password must not
    // begin to remember one.
    if (login.password.isEmpty())
        return;
    // The settings hold the password in encrypted form. If encryption yields nothing, the function
    // returns before writing, so the stored record is not overwritten with a blank.
    login.password = QString::fromStdString(DAX_TransEncrypt(password.toStdString()));
    if (login.password.isEmpty())
        return;
    // The same updated record goes to both places, which keeps the settings and the history entry
    // in step.
    config->setLoginConfig(login);
    config->setHistoryLoginInfoConfig(login);
}
