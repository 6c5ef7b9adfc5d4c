#include "shell/login/loginwidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_loginwidget.h"

#include "shell/shelllogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/buttonstateswitch.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "sdk/daxsdk.h"
#include "winauth/windowauth.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QEventLoop>
#include <QtCore/QFuture>
#include <QtCore/QFutureWatcher>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QStyle>

namespace {

// The size the skins' sheets give the form's fields.
constexpr int kFieldFontPixels = 14;

constexpr int kUserMinLength = 3;
constexpr int kUserMaxLength = 20;

const char kDefaultPort[] = "10086";
const char kFixedServer[] = "127.0.0.1";

const char kViewPassSheet[] =
        "QPushButton{border-width:0;border-style:none;image:url(:/images/login/%1);background-color:transparent;}"
        "QPushButton:hover{image:url(:/images/login/%2);}";
const char kLineSheet[] = "QFrame{border: 1px solid %1;border-radius: 2px;}";
const char kComboViewSheet[] =
        "QComboBox QAbstractItemView{    color: %1;    selection-background-color: %2;     selection-color: %3;"
        "    background-color: %4;    }";

QString color(const char *key)
{
    return QssFormatHelper::getInstance()->findColorStrByKey(QLatin1String(key));
}

// Remembered passwords stay enciphered in the boxes' item data and are
// deciphered only when they go into the password field.
QString decipher(const QString &token)
{
    return token.isEmpty() ? QString() : QString::fromStdString(DAX_TransDecrypt(token.toStdString()));
}

QString encipher(const QString &plain)
{
    return plain.isEmpty() ? QString() : QString::fromStdString(DAX_TransEncrypt(plain.toStdString()));
}

// A style sheet's url of a file beside the program, quoted for folders
// with blanks.
QString programUrl(const char *relativePath)
{
    QString path = BaseHelper::programFilePath(QLatin1String(relativePath));
    return QLatin1Char('"') + path.replace(QLatin1Char('"'), QLatin1String("\\\"")) + QLatin1Char('"');
}

// The popup list's colours, given when the popup first opens: on the boxes,
// or on their lists once shown, the sheet polished the shown boxes, their
// line edits and lists again before the window's first paint (3 to 6
// million instructions). Unchanged text is not set again.
void colourPopupList(QComboBox *box)
{
    const QString sheet = QLatin1String(kComboViewSheet)
                                  .arg(color("$word_longin_combobox_view"),
                                       color("$background_longin_combobox_view_select"),
                                       color("$word_longin_combobox_view_select"),
                                       color("$background_longin_combobox_view"));
    if (box->view()->styleSheet() != sheet)
        box->view()->setStyleSheet(sheet);
}

void setHighlightProperty(QLabel *label, bool on)
{
    label->setProperty("highlight", on);
    label->style()->unpolish(label);
    label->style()->polish(label);
    label->update();
}

} // namespace

LoginWidget::LoginWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::LoginWidget)
{
    // Before the form's widgets exist: changing the flags of a window re-parents
    // it, which polishes every child widget against the style sheets again.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // A line edit lays its text out as it is made, in the font it is made
    // with, before the style sheets give the fields theirs: in the
    // application's font that was a font engine of its own (fontconfig's
    // match, about 2.3 million instructions at start) for no text shown. So
    // the form is made in its fields' size, given by the application's font
    // and the form's (under style sheets a widget is made in one or the
    // other), and both are given back once every widget holds the sheets'
    // font, before anything the form shows later (its messages) is made.
    const QFont applicationFont = QGuiApplication::font();
    QFont fieldFont = applicationFont;
    fieldFont.setPixelSize(kFieldFontPixels);
    QGuiApplication::setFont(fieldFont);
    setFont(fieldFont);
    ui->setupUi(this);
    initForm();
    ensurePolished();
    setFont(QFont());
    QGuiApplication::setFont(applicationFont);
}

LoginWidget::~LoginWidget()
{
    delete ui;
}

void LoginWidget::initForm()
{
    // The form's sheet makes every widget transparent over the background
    // picture; an installation without the picture keeps the skin's look
    // instead of a window with no background at all.
    const bool pictureButton = QDir(BaseHelper::programFilePath(QStringLiteral("image/login/loginButton"))).exists();
    const bool background = QFileInfo::exists(BaseHelper::programFilePath(QStringLiteral("image/logo/bg.png")));
    // The pictures come from the program's folder by their full path: a
    // relative url would be read from whatever the current directory is.
    ui->label_5->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(programUrl("image/logo/loginlogo.png")));
    if (!background)
        setStyleSheet(QString());
    else
        setStyleSheet(styleSheet() + QStringLiteral("QWidget#LoginWidget{border-image: url(%1);}")
                                             .arg(programUrl("image/logo/bg.png")));
    if (background && !pictureButton)
        // A widget's own sheet wins over the skin's whatever the selectors, so
        // the form's transparency would leave the drawn login button without
        // its face; it gets the skin's accent back here.
        setStyleSheet(styleSheet() + QssFormatHelper::getInstance()->formatQss(QStringLiteral(
                "QPushButton#pushButtonLogin{background-color:$background_accent_button;}"
                "QPushButton#pushButtonLogin:hover{background-color:$background_accent_button_hover;}"
                "QPushButton#pushButtonLogin:pressed{background-color:$background_accent_button_pressed;}")));

    if (pictureButton)
        ui->pushButtonLogin->setStyleSheet(QStringLiteral("QPushButton{image: url(%1);}"
                                                          "QPushButton:hover{image: url(%2);}"
                                                          "QPushButton:pressed{image: url(%3);}")
                                                   .arg(programUrl("image/login/loginButton/btn_go.png"),
                                                        programUrl("image/login/loginButton/btn_go_hover.png"),
                                                        programUrl("image/login/loginButton/btn_go_pressed.png")));

    for (QLabel *label : {ui->labelPassword, ui->labelServerIp, ui->labelUser, ui->labelAuthType})
        label->setProperty("highlight", false);
    for (QWidget *field : std::initializer_list<QWidget *>{ui->lineEditPassword, ui->comboBoxUser,
                                                           ui->comboBoxServerIp, ui->lineEditPort,
                                                           ui->comboBoxAuthType})
        field->installEventFilter(this);
    for (QComboBox *box : {ui->comboBoxUser, ui->comboBoxServerIp})
        box->view()->parentWidget()->installEventFilter(this); // the popup

    ui->lineEditPort->setText(QLatin1String(kDefaultPort));

    const AppConfigLogin config = AppConfigHelper::instance()->getLoginConfig();
    ui->lineEditPassword->setText(decipher(config.password));
    ui->checkBoxRememPWD->setChecked(config.loginRememberPass);
    ui->checkBoxAutoLogin->setChecked(config.loginAuto);
    if (!config.username.isEmpty())
        ui->comboBoxUser->addItem(config.username, config.password);
    // Each remembered server keeps the port of its last login as item data.
    if (!config.serverIp.isEmpty())
        ui->comboBoxServerIp->addItem(config.serverIp, config.serverPort);
    ui->comboBoxUser->setCurrentIndex(0);
    ui->comboBoxServerIp->setCurrentIndex(0);

    const AppConfigHistoryLoginInfo history = AppConfigHelper::instance()->getHistoryLoginInfoConfig();
    for (int i = 0; i < history.size(); ++i) {
        const QString &name = history.userNameList.at(i);
        if (name != config.username && ui->comboBoxUser->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            ui->comboBoxUser->addItem(name, history.passwordList.value(i));
    }
    ui->comboBoxUser->setEditable(true);
    ui->comboBoxUser->setCompleter(nullptr);
    connect(ui->comboBoxUser, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &LoginWidget::slotUserNameChanged);
    for (int i = 0; i < history.size(); ++i) {
        const QString &server = history.serverIpList.at(i);
        if (!server.isEmpty() && ui->comboBoxServerIp->findText(server, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            ui->comboBoxServerIp->addItem(server, history.serverPortList.value(i));
    }
    ui->comboBoxServerIp->setEditable(true);

    ui->labelLogin->setText(AppConfigHelper::instance()->getGlobalConfig().Version);

    const bool fixedServer = AppConfigHelper::instance()->getOEMConfig().fixedServer == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->line_3, ui->labelServerIp, ui->comboBoxServerIp,
                                                       ui->lineEditPort})
        w->setVisible(!fixedServer);
    if (fixedServer) {
        ui->comboBoxServerIp->clear();
        ui->comboBoxServerIp->addItem(QLatin1String(kFixedServer), config.serverPort);
        ui->comboBoxServerIp->setCurrentIndex(0);
    }
    // Choosing a remembered server brings back its port, so a login never
    // goes silently to the built-in port of another server.
    const auto showServerPort = [this](int index) {
        const int port = index >= 0 ? ui->comboBoxServerIp->itemData(index).toInt() : 0;
        if (port > 0 && port <= 65535)
            ui->lineEditPort->setText(QString::number(port));
    };
    showServerPort(ui->comboBoxServerIp->currentIndex());
    connect(ui->comboBoxServerIp, QOverload<int>::of(&QComboBox::currentIndexChanged), this, showServerPort);

    setViewPassLook();
    fillAuthTypes();
    retranslateUi();
}

void LoginWidget::fillAuthTypes()
{
    QComboBox *box = ui->comboBoxAuthType;
    box->clear();
    box->addItem(QIcon(), AppLanguageTr::translate("TK_PrivateAuthLogin"), WindowAuth_None);
    box->addItem(QIcon(), AppLanguageTr::translate("TK_WindowLocalAuthLogin"), WindowAuth_Local);
    box->addItem(QIcon(), AppLanguageTr::translate("TK_WindowADAuthLogin"), WindowAuth_Domain);
    box->setVisible(false);
    ui->labelAuthType->setVisible(false);
    if (!AppConfigHelper::instance()->getOEMConfig().windowsAuth)
        return;
    ST_WindowUserInfo info;
    WindowAuth_GetLogonUserInfo(info);
    // The box is shown first so that the type chosen below is in force.
    box->setVisible(true);
    ui->labelAuthType->setVisible(true);
    if (info.logonType != WindowAuth_None) {
        const int index = box->findData(info.logonType);
        if (index >= 0)
            box->setCurrentIndex(index);
        on_comboBoxAuthType_activated(box->currentIndex());
        selectUser(QString::fromStdString(info.domain) + QLatin1Char('\\') + QString::fromStdString(info.userName));
    }
}

void LoginWidget::retranslateUi()
{
    BaseHelper::adjustShowCheckboxText(ui->checkBoxRememPWD, AppLanguageTr::translate("TK_RememberPassword"));
    BaseHelper::adjustShowCheckboxText(ui->checkBoxAutoLogin, AppLanguageTr::translate("TK_AutoLogin"));
    updateLoginButtonText();
    ui->comboBoxAuthType->setItemText(0, AppLanguageTr::translate("TK_PrivateAuthLogin"));
    ui->comboBoxAuthType->setItemText(1, AppLanguageTr::translate("TK_WindowLocalAuthLogin"));
    ui->comboBoxAuthType->setItemText(2, AppLanguageTr::translate("TK_WindowADAuthLogin"));
}

void LoginWidget::doAfterWidgetShow()
{
    // Run from the event loop rather than inside the show event: a login that
    // succeeds hides the dialog, and hiding a window while it is being shown
    // can leave it on the screen.
    if (ui->checkBoxAutoLogin->isChecked() && ui->checkBoxRememPWD->isChecked())
        QTimer::singleShot(0, this, &LoginWidget::login);
}

void LoginWidget::shortcutEnter()
{
    login();
}

void LoginWidget::shortcutClose()
{
    ButtonStateSwitch hold(ui->pushButtonClose);
    Q_EMIT signalCloseLoginWidget();
}

void LoginWidget::on_pushButtonClose_clicked()
{
    ButtonStateSwitch hold(ui->pushButtonClose);
    Q_EMIT signalCloseLoginWidget();
}

void LoginWidget::closeEvent(QCloseEvent *event)
{
    Q_EMIT signalCloseLoginWidget();
    BaseWidget::closeEvent(event);
}

void LoginWidget::on_pushButtonLogin_clicked()
{
    login();
}

int LoginWidget::authType() const
{
    return ui->comboBoxAuthType->isHidden() ? WindowAuth_None : ui->comboBoxAuthType->currentData().toInt();
}

bool LoginWidget::checkInput()
{
    bool valid = true;
    const int type = authType();
    QString message;

    QLineEdit *userEdit = ui->comboBoxUser->lineEdit();
    const QString user = ui->comboBoxUser->currentText();
    if (user.trimmed().isEmpty()) {
        userEdit->setPlaceholderText(AppLanguageTr::translate("TK_UserNameEmpty"));
        valid = false;
    } else if (type == WindowAuth_None
               && !APPTextValidator::isStringLengthValid(user, message, kUserMinLength, kUserMaxLength)) {
        ui->comboBoxUser->clearEditText();
        userEdit->setPlaceholderText(message);
        valid = false;
    }

    if (ui->comboBoxServerIp->currentText().trimmed().isEmpty()) {
        ui->comboBoxServerIp->lineEdit()->setPlaceholderText(AppLanguageTr::translate("TK_ServerIpEmpty"));
        valid = false;
    }

    const QString port = ui->lineEditPort->text();
    if (port.trimmed().isEmpty()) {
        ui->lineEditPort->setPlaceholderText(AppLanguageTr::translate("TK_Empty"));
        valid = false;
    } else if (!APPTextValidator::isPortNumber(port, message)) {
        ui->lineEditPort->clear();
        ui->lineEditPort->setPlaceholderText(message);
        valid = false;
    }

    if (type == WindowAuth_None && ui->lineEditPassword->text().isEmpty()) {
        ui->lineEditPassword->setPlaceholderText(AppLanguageTr::translate("TK_PasswordEmpty"));
        valid = false;
    }

    setHighlightProperty(ui->labelUser, false);
    setHighlightProperty(ui->labelServerIp, false);
    setHighlightProperty(ui->labelPassword, false);
    return valid;
}

void LoginWidget::login()
{
    // The account logon keeps handling events while it waits, so a tick of
    // the countdown or a key could otherwise start a second attempt inside
    // this one.
    if (m_loginRunning)
        return;
    if (!checkInput())
        return;
    m_loginRunning = true;
    // The countdown stands still while the attempt runs; a failure restarts it.
    if (m_retryTimer)
        m_retryTimer->stop();
    ui->pushButtonLogin->setEnabled(false);

    const QString fieldPassword = ui->lineEditPassword->text();
    const QString typedUser = ui->comboBoxUser->currentText();
    const QString server = ui->comboBoxServerIp->currentText().trimmed();
    const int port = ui->lineEditPort->text().trimmed().toInt(nullptr, 10);
    const int type = authType();
    QString userName = typedUser;
    QString password = fieldPassword;

    auto *busy = new ZNLoaddingWidget(this, false);
    busy->start(0);
    QPointer<LoginWidget> self(this);
    const QString logonError = windowsLogon(userName, password);
    if (!self)
        return;
    const bool signedIn = logonError.isEmpty()
            && DaxClient::instance()->login(server, port, userName, password, type);

    if (signedIn) {
        stopAutoLoginCountdown();
        if (m_auditSocket)
            m_auditSocket->deleteLater();
        m_auditSocket = new QTcpSocket(this);
        connect(m_auditSocket, &QTcpSocket::connected, this, &LoginWidget::slotWriteLog);
        m_auditSocket->connectToHost(server, quint16(port), QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
        busy->stop();
        delete busy;
        m_loginRunning = false;
        Q_EMIT loginSuccess();
        if (!self)
            return;
        storeLogin(typedUser, fieldPassword, server, port);
        return;
    }

    qCritical() << "login failed!";
    busy->stop();
    delete busy;
    const QString text = logonError.isEmpty() ? DaxClient::instance()->getLastErrorString() : logonError;
    ZNMessageBoxFlowDownWidget::showMessage(text, ui->LoginContainer, 2, 0);
    ui->pushButtonLogin->setEnabled(true);
    m_loginRunning = false;
    if (ui->checkBoxAutoLogin->isChecked())
        startAutoLoginCountdown();
}

void LoginWidget::storeLogin(const QString &userName, const QString &password, const QString &server, int port)
{
    AppConfigHelper *helper = AppConfigHelper::instance();
    AppConfigLogin config = helper->getLoginConfig();
    config.loginRememberPass = ui->checkBoxRememPWD->isChecked();
    config.loginAuto = ui->checkBoxAutoLogin->isChecked();
    config.username = userName;
    // Not remembering also forgets a password remembered before, in the
    // settings and in the history entry of this login alike.
    config.password = config.loginRememberPass ? encipher(password) : QString();
    config.serverIp = server;
    config.serverPort = port;
    helper->setLoginConfig(config);
    helper->setHistoryLoginInfoConfig(config);
}

QString LoginWidget::windowsLogon(QString &userName, QString &password)
{
    const int type = authType();
    if (type == WindowAuth_None)
        return QString();
    const QStringList parts = userName.split(QLatin1Char('\\'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return AppLanguageTr::translate("TK_WindowUserInfoInputError");

    const std::string domain = parts.at(0).toStdString();
    const std::string account = parts.at(1).toStdString();
    const std::string secret = password.toStdString();
    const Enum_WindowAuth_Type logonType = Enum_WindowAuth_Type(type);
    QFuture<int> call = QtConcurrent::run(
            [domain, account, secret, logonType] { return WindowAuth_LogonUser(domain, account, secret, logonType); });
    QPointer<LoginWidget> self(this);
    if (!call.isFinished()) {
        // The window goes on handling events while the system checks the
        // account; the thread sleeps until an event comes, and the end of
        // the check is one (the watcher's finished()).
        QFutureWatcher<int> watcher;
        QEventLoop wait;
        connect(&watcher, &QFutureWatcherBase::finished, &wait, &QEventLoop::quit);
        watcher.setFuture(call);
        wait.exec();
    }
    if (!self)
        return QString();

    const int result = call.result();
    if (result == WindowAuth_Success) {
        ST_WindowUserInfo info;
        WindowAuth_GetLogonUserInfo(info);
        // Only the operator's own local account may stand in for its password
        // with the configured one; a domain logon never sends it.
        if (type == WindowAuth_Local && password.isEmpty() && QString::fromStdString(info.userName) == parts.at(1))
            password = AppConfigHelper::instance()->getLoginConfig().localAuthPassword;
        userName = parts.at(1);
        return QString();
    }
    if (result == WindowAuth_Refused)
        return DAXErrorCodeTranslator::getErrorString(result);
    return AppLanguageTr::translate("TK_AuthPasswordFailed");
}

void LoginWidget::on_comboBoxAuthType_activated(int index)
{
    Q_UNUSED(index)
    const int type = authType();
    QString text;
    if (type == WindowAuth_Local || type == WindowAuth_Domain) {
        ST_WindowUserInfo info;
        WindowAuth_GetLogonUserInfo(info);
        text = QString::fromStdString(info.domain) + QLatin1Char('\\') + QString::fromStdString(info.userName);
    } else {
        QComboBox *box = ui->comboBoxUser;
        int chosen = -1;
        for (int i = 0; i < box->count() && chosen < 0; ++i) {
            if (!box->itemText(i).contains(QLatin1Char('\\')))
                chosen = i;
        }
        if (chosen < 0)
            chosen = box->count() - 1;
        if (chosen >= 0)
            text = box->itemText(chosen);
    }
    selectUser(text);
}

void LoginWidget::selectUser(const QString &text)
{
    QComboBox *box = ui->comboBoxUser;
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->setEditText(text);
        return;
    }
    if (index != box->currentIndex())
        box->setCurrentIndex(index); // fills the password through slotUserNameChanged
    else
        slotUserNameChanged(index);
    box->setEditText(text);
}

void LoginWidget::slotUserNameChanged(int index)
{
    if (index < 0)
        return;
    ui->lineEditPassword->setText(decipher(ui->comboBoxUser->itemData(index).toString()));
}

void LoginWidget::on_checkBoxAutoLogin_clicked(bool checked)
{
    if (checked)
        ui->checkBoxRememPWD->setChecked(true);
    else
        stopAutoLoginCountdown();
}

void LoginWidget::on_checkBoxRememPWD_clicked(bool checked)
{
    if (checked)
        return;
    ui->checkBoxAutoLogin->setChecked(false);
    stopAutoLoginCountdown();
}

void LoginWidget::on_pushButtonViewPass_clicked()
{
    m_passwordVisible = !m_passwordVisible;
    ui->lineEditPassword->setEchoMode(m_passwordVisible ? QLineEdit::Normal : QLineEdit::Password);
    setViewPassLook();
}

void LoginWidget::setViewPassLook()
{
    const QString sheet = QLatin1String(kViewPassSheet);
    ui->pushButtonViewPass->setStyleSheet(m_passwordVisible
                                                  ? sheet.arg(QStringLiteral("showS.png"), QStringLiteral("showS_hover.png"))
                                                  : sheet.arg(QStringLiteral("show.png"), QStringLiteral("show_hover.png")));
}

void LoginWidget::slotWriteLog()
{
    if (!m_auditSocket)
        return;
    const QString localAddress = m_auditSocket->localAddress().toString();
    m_auditSocket->disconnect();
    // The connection only told the address the server sees this client by.
    m_auditSocket->disconnectFromHost();
    CuDAXClientLogManager::instance()->addLog(LogKind::Login, localAddress, QStringLiteral("TK_Login"));
}

void LoginWidget::startAutoLoginCountdown()
{
    if (!m_retryTimer) {
        m_retryTimer = new QTimer(this);
        m_retryTimer->setObjectName(QStringLiteral("autoLoginTimer"));
        connect(m_retryTimer, &QTimer::timeout, this, &LoginWidget::slotAutoLogin);
    }
    m_countdownActive = true;
    updateLoginButtonText();
    m_retryTimer->start(m_tickIntervalMs);
}

void LoginWidget::stopAutoLoginCountdown()
{
    if (m_retryTimer)
        m_retryTimer->stop();
    m_countdownActive = false;
    updateLoginButtonText();
}

void LoginWidget::setAutoLoginTickInterval(int ms)
{
    m_tickIntervalMs = qMax(1, ms);
    if (m_retryTimer)
        m_retryTimer->setInterval(m_tickIntervalMs);
}

void LoginWidget::slotAutoLogin()
{
    if (m_loginRunning || !m_countdownActive)
        return;
    --m_countdown;
    updateLoginButtonText();
    if (m_countdown > 0)
        return;
    // Waits between automatic attempts: 10 s, 20 s, 60 s, then 120 s each time.
    m_countdown = m_attempt == 1 ? 20 : m_attempt == 2 ? 60 : 120;
    if (m_attempt <= 3)
        ++m_attempt;
    login();
}

void LoginWidget::updateLoginButtonText()
{
    QString text = AppLanguageTr::translate("TK_Login");
    if (m_countdownActive)
        text += QStringLiteral("(%1S)").arg(m_countdown);
    ui->pushButtonLogin->setText(text);
}

bool LoginWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        setFieldHighlight(watched, event->type() == QEvent::FocusIn);
    if (event->type() == QEvent::Show) {
        for (QComboBox *box : {ui->comboBoxUser, ui->comboBoxServerIp}) {
            if (watched == box->view()->parentWidget())
                colourPopupList(box);
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void LoginWidget::setFieldHighlight(QObject *field, bool on)
{
    QLabel *label = nullptr;
    QFrame *line = nullptr;
    if (field == ui->comboBoxUser) {
        label = ui->labelUser;
        line = ui->line;
    } else if (field == ui->lineEditPassword) {
        label = ui->labelPassword;
        line = ui->line_2;
    } else if (field == ui->comboBoxServerIp) {
        label = ui->labelServerIp;
        line = ui->line_3;
    } else if (field == ui->lineEditPort) {
        line = ui->line_3;
    } else if (field == ui->comboBoxAuthType) {
        label = ui->labelAuthType;
    } else {
        return;
    }
    if (label)
        setHighlightProperty(label, on);
    const QString normal = QLatin1String(kLineSheet).arg(color("$border_loginline"));
    const QString selected = QLatin1String(kLineSheet).arg(color("$border_loginline_select"));
    // The line under the field last touched keeps the selected colour.
    for (QFrame *f : {ui->line, ui->line_2, ui->line_3})
        f->setStyleSheet(f == line ? selected : normal);
}

void LoginWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
        setFocus();
    }
    BaseWidget::mousePressEvent(event);
}

void LoginWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (hasFocus() && m_dragging && (event->buttons() & Qt::LeftButton) && !isFullScreen())
        move(event->globalPos() - m_dragOffset);
    BaseWidget::mouseMoveEvent(event);
}

void LoginWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (hasFocus())
        m_dragging = false;
    BaseWidget::mouseReleaseEvent(event);
}
