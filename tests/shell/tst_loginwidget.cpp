// The login dialog against the in-process simulator: input checks, signing
// in and what is remembered afterwards, the automatic-login countdown and the
// logon of local and domain accounts (the system's check replaced, since a
// test knows no password of the machine and no domain).

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "message/telvarerrorcode.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "shell/login/loginwidget.h"
#include "sim/simfaults.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "winauth/windowauth.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QSemaphore>
#include <QtNetwork/QTcpServer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <atomic>
#include <mutex>

namespace {

// Every failed attempt logs this line once; counting it counts attempts.
std::atomic<int> g_failedLogins{0};
QtMessageHandler g_previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtCriticalMsg && message == QLatin1String("login failed!"))
        ++g_failedLogins;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Stands in for the operating system's account logon.
struct LogonHook
{
    std::mutex mutex;
    std::string domain, user, password;
    int type = -1;
    std::atomic<int> calls{0};
    std::atomic<int> result{0};
    // When set, each call waits for a release (at most 10 s).
    QSemaphore *gate = nullptr;
} g_hook;

int hookedLogon(const std::string &domain, const std::string &user, const std::string &password, int type)
{
    {
        std::lock_guard<std::mutex> lock(g_hook.mutex);
        g_hook.domain = domain;
        g_hook.user = user;
        g_hook.password = password;
        g_hook.type = type;
    }
    ++g_hook.calls;
    if (g_hook.gate)
        g_hook.gate->tryAcquire(1, 10000);
    return g_hook.result;
}

QString trKey(const char *key)
{
    return AppLanguageTr::translate(key);
}

QString loginText(int seconds = -1)
{
    return seconds < 0 ? trKey("TK_Login") : trKey("TK_Login") + QStringLiteral("(%1S)").arg(seconds);
}

QString myUserName()
{
    ST_WindowUserInfo info;
    WindowAuth_GetLogonUserInfo(info);
    return QString::fromStdString(info.userName);
}

QString myAccountText()
{
    ST_WindowUserInfo info;
    WindowAuth_GetLogonUserInfo(info);
    return QString::fromStdString(info.domain) + QLatin1Char('\\') + QString::fromStdString(info.userName);
}

QString decipher(const QString &token)
{
    return QString::fromStdString(DAX_TransDecrypt(token.toStdString()));
}

} // namespace

// One row of the input checks. Placeholder keys are null when the field must
// keep its text and show no message.
struct InputCase
{
    QString user;
    QString server;
    QString port;
    QString password;
    int authType;
    bool passes;
    const char *userKey = nullptr;   // "TK_LengthRange" stands for the validator's text
    const char *serverKey = nullptr;
    const char *portKey = nullptr;   // "TK_PortRange" stands for the validator's text
    const char *passwordKey = nullptr;
};
Q_DECLARE_METATYPE(InputCase)

class tst_LoginWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void firstStartOffersTheDefaults();
    void picturesComeFromTheProgramFolder();
    void inputChecks_data();
    void inputChecks();
    void successStoresSettingsAfterTheSignal_data();
    void successStoresSettingsAfterTheSignal();
    void rememberedServerKeepsItsPort();
    void failureShowsTheTranslatedError_data();
    void failureShowsTheTranslatedError();
    void rememberedAccountsFillThePassword();
    void passwordViewToggles();
    void focusHighlightsTheField();
    void rememberedListsShowTheSkinsColours();
    void checkBoxesGoTogether();
    void enterSignsInAndEveryCloseIsReported();
    void leftButtonDragsTheWindow();

    void autoLoginAtShow_data();
    void autoLoginAtShow();
    void autoLoginRetrySchedule();
    void autoLoginTimerDrivesRetries();
    void noSecondLoginWhileOneRuns();
    void clearingAutoLoginStopsTheCountdown_data();
    void clearingAutoLoginStopsTheCountdown();

    void accountLogonFailures_data();
    void accountLogonFailures();
    void domainAccountSignsInWithoutDomain();
    void localAuthPasswordOnlyForOwnLocalAccount_data();
    void localAuthPasswordOnlyForOwnLocalAccount();
    void serverRefusesLocalLogonOfPlatformAccount();
    void editionSettings_data();
    void editionSettings();

private:
    std::unique_ptr<LoginWidget> makeWidget();
    void fill(LoginWidget &w, const QString &user, const QString &password, int port = -1);
    void chooseAuthType(LoginWidget &w, int type);
    void addUser(const char *name, int authType);
    void enableAccountLogon();
    QString rightPassword() const { return m_fixture->password(QStringLiteral("guard")); }
    // True when no login request has reached the server since the call to
    // armLoginProbe(): the probe fault is still pending.
    void armLoginProbe();
    bool loginProbeUntouched();
    static QStringList flowDownTexts(LoginWidget &w);

    template<class T>
    static T *child(LoginWidget &w, const char *name)
    {
        T *found = w.findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no child %s", name);
        return found;
    }

    std::unique_ptr<SimFixture> m_fixture;
    QFont m_applicationFont; // before any form was made
};

void tst_LoginWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    g_previousHandler = qInstallMessageHandler(countingHandler);
    m_applicationFont = QGuiApplication::font();
}

void tst_LoginWidget::init()
{
    // Every test starts as a first start: no config.ini.
    QDir dir(AppConfigHelper::getAppConfigDirPath());
    for (const QString &name : dir.entryList({QStringLiteral("config.ini*")}, QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    AppConfigHelper::instance()->reload();
    QssFormatHelper::getInstance()->setColorTable({});
    g_failedLogins = 0;
    g_hook.calls = 0;
    g_hook.result = 0;
    g_hook.gate = nullptr;
    g_hook.type = -1;
    WindowAuth_SetLogonFunction(hookedLogon);
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_LoginWidget::cleanup()
{
    WindowAuth_SetLogonFunction(nullptr);
    DaxClient::instance()->logout();
    m_fixture.reset();
}

std::unique_ptr<LoginWidget> tst_LoginWidget::makeWidget()
{
    std::unique_ptr<LoginWidget> w(new LoginWidget);
    // The dialog always starts with the default port; the simulator has its own.
    w->findChild<QLineEdit *>(QStringLiteral("lineEditPort"))->setText(QString::number(m_fixture->port()));
    return w;
}

void tst_LoginWidget::fill(LoginWidget &w, const QString &user, const QString &password, int port)
{
    w.findChild<QComboBox *>(QStringLiteral("comboBoxUser"))->setEditText(user);
    w.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(password);
    w.findChild<QComboBox *>(QStringLiteral("comboBoxServerIp"))->setEditText(QStringLiteral("127.0.0.1"));
    w.findChild<QLineEdit *>(QStringLiteral("lineEditPort"))
            ->setText(QString::number(port < 0 ? m_fixture->port() : port));
}

void tst_LoginWidget::chooseAuthType(LoginWidget &w, int type)
{
    auto *box = w.findChild<QComboBox *>(QStringLiteral("comboBoxAuthType"));
    QVERIFY(box && !box->isHidden());
    const int index = box->findData(type);
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index); // as the operator's choice
}

void tst_LoginWidget::addUser(const char *name, int authType)
{
    m_fixture->sim().runTables([name, authType](SimTables &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        TelvarUser user = *users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        user.id = telvar::kUnsetInt;
        user.set_user_name(name);
        user.set_authentication_type(authType);
        users.insert(user);
    });
}

void tst_LoginWidget::enableAccountLogon()
{
    AppConfigOEM oem = AppConfigHelper::instance()->getOEMConfig();
    oem.windowsAuth = true;
    AppConfigHelper::instance()->setOEMConfig(oem);
}

void tst_LoginWidget::armLoginProbe()
{
    m_fixture->sim().injectFault({"TelvarLoginRequestMessage", SimFault::ErrorCode, TelvarError::Busy, 1});
}

bool tst_LoginWidget::loginProbeUntouched()
{
    const bool untouched = m_fixture->login(QStringLiteral("guard")) == TelvarError::Busy;
    m_fixture->sim().clearFaults();
    m_fixture->logoutAll();
    return untouched;
}

QStringList tst_LoginWidget::flowDownTexts(LoginWidget &w)
{
    QStringList texts;
    auto *container = w.findChild<QWidget *>(QStringLiteral("LoginContainer"));
    for (auto *box : container->findChildren<ZNMessageBoxFlowDownWidget *>(QString(), Qt::FindDirectChildrenOnly))
        texts << box->text();
    return texts;
}

// ---- the form and the input --------------------------------------------------

void tst_LoginWidget::firstStartOffersTheDefaults()
{
    auto w = std::unique_ptr<LoginWidget>(new LoginWidget);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(w->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(w->minimumSize(), QSize(640, 340));
    for (const char *name : {"labelLogin", "pushButtonClose", "label_5", "widget", "labelAuthType", "comboBoxAuthType",
                             "labelUser", "comboBoxUser", "line", "labelPassword", "lineEditPassword",
                             "pushButtonViewPass", "line_2", "labelServerIp", "comboBoxServerIp", "lineEditPort",
                             "line_3", "checkBoxRememPWD", "checkBoxAutoLogin", "pushButtonLogin", "LoginContainer"})
        QVERIFY2(w->findChild<QWidget *>(QLatin1String(name)), name);

    QCOMPARE(child<QComboBox>(*w, "comboBoxUser")->currentText(), QStringLiteral("admin"));
    // Nothing remembered yet: no built-in password is offered, and remembering
    // one is left to the operator.
    QVERIFY(child<QLineEdit>(*w, "lineEditPassword")->text().isEmpty());
    QCOMPARE(child<QLineEdit>(*w, "lineEditPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(*w, "lineEditPassword")->maxLength(), 32);
    QCOMPARE(child<QComboBox>(*w, "comboBoxServerIp")->currentText(), QStringLiteral("127.0.0.1"));
    QCOMPARE(child<QLineEdit>(*w, "lineEditPort")->text(), QStringLiteral("10086"));
    QVERIFY(!child<QCheckBox>(*w, "checkBoxRememPWD")->isChecked());
    QVERIFY(!child<QCheckBox>(*w, "checkBoxAutoLogin")->isChecked());
    QCOMPARE(child<QCheckBox>(*w, "checkBoxRememPWD")->text(), trKey("TK_RememberPassword"));
    QCOMPARE(child<QCheckBox>(*w, "checkBoxAutoLogin")->text(), trKey("TK_AutoLogin"));
    QCOMPARE(child<QPushButton>(*w, "pushButtonLogin")->text(), loginText());
    QCOMPARE(child<QLabel>(*w, "labelLogin")->text(), AppConfigHelper::instance()->getGlobalConfig().Version);
    QVERIFY(child<QComboBox>(*w, "comboBoxAuthType")->isHidden());
    QVERIFY(child<QLabel>(*w, "labelAuthType")->isHidden());
    QVERIFY(!child<QComboBox>(*w, "comboBoxServerIp")->isHidden());
}

void tst_LoginWidget::inputChecks_data()
{
    QTest::addColumn<InputCase>("c");
    const QString port = QStringLiteral("PORT"); // the simulator's
    QTest::newRow("empty user and server marked in one click")
            << InputCase{"", "", port, "pw", 0, false, "TK_UserNameEmpty", "TK_ServerIpEmpty"};
    QTest::newRow("two-character user, platform account")
            << InputCase{"ab", "127.0.0.1", port, "pw", 0, false, "TK_LengthRange"};
    QTest::newRow("blank user") << InputCase{"   ", "127.0.0.1", port, "pw", 0, false, "TK_UserNameEmpty"};
    QTest::newRow("two-character user, local account") << InputCase{"\\b", "127.0.0.1", port, "pw", 1, true};
    QTest::newRow("two-character user, domain account") << InputCase{"a\\", "127.0.0.1", port, "pw", 2, true};
    QTest::newRow("port abc") << InputCase{"guard", "127.0.0.1", "abc", "pw", 0, false, nullptr, nullptr, "TK_PortRange"};
    QTest::newRow("port 0") << InputCase{"guard", "127.0.0.1", "0", "pw", 0, false, nullptr, nullptr, "TK_PortRange"};
    QTest::newRow("empty port") << InputCase{"guard", "127.0.0.1", "", "pw", 0, false, nullptr, nullptr, "TK_Empty"};
    QTest::newRow("empty password, platform account")
            << InputCase{"guard", "127.0.0.1", port, "", 0, false, nullptr, nullptr, nullptr, "TK_PasswordEmpty"};
    QTest::newRow("empty password, local account") << InputCase{".\\guard", "127.0.0.1", port, "", 1, true};
    QTest::newRow("empty password, domain account") << InputCase{"CORP\\guard", "127.0.0.1", port, "", 2, true};
}

void tst_LoginWidget::inputChecks()
{
    QFETCH(InputCase, c);
    enableAccountLogon();
    auto w = makeWidget();
    chooseAuthType(*w, c.authType);
    auto *user = child<QComboBox>(*w, "comboBoxUser");
    auto *server = child<QComboBox>(*w, "comboBoxServerIp");
    auto *port = child<QLineEdit>(*w, "lineEditPort");
    auto *password = child<QLineEdit>(*w, "lineEditPassword");
    user->setEditText(c.user);
    server->setEditText(c.server);
    port->setText(c.port == QLatin1String("PORT") ? QString::number(m_fixture->port()) : c.port);
    password->setText(c.password);
    const QString portBefore = port->text();
    armLoginProbe();

    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);

    auto expectedPlaceholder = [&](const char *key, int min = 3, int max = 20) {
        if (!key)
            return QString();
        if (qstrcmp(key, "TK_LengthRange") == 0)
            return trKey("TK_LengthRange").arg(min).arg(max);
        return trKey(key);
    };
    if (c.userKey) {
        QCOMPARE(user->lineEdit()->placeholderText(), expectedPlaceholder(c.userKey));
        QVERIFY(user->currentText().trimmed().isEmpty());
    } else {
        QCOMPARE(user->currentText(), c.user);
    }
    if (c.serverKey)
        QCOMPARE(server->lineEdit()->placeholderText(), expectedPlaceholder(c.serverKey));
    if (c.portKey) {
        QCOMPARE(port->placeholderText(), expectedPlaceholder(c.portKey));
        QVERIFY(port->text().isEmpty());
    } else {
        QCOMPARE(port->text(), portBefore);
    }
    if (c.passwordKey)
        QCOMPARE(password->placeholderText(), expectedPlaceholder(c.passwordKey));
    else
        QVERIFY(password->placeholderText().isEmpty());

    // A passed check reaches the account logon (types 1 and 2) and the server.
    QCOMPARE(g_hook.calls.load(), c.passes ? 1 : 0);
    QCOMPARE(loginProbeUntouched(), !c.passes);
    QCOMPARE(g_failedLogins.load(), c.passes ? 1 : 0);
    QVERIFY(child<QPushButton>(*w, "pushButtonLogin")->isEnabled());
    QCOMPARE(AppConfigHelper::instance()->getLoginConfig().username, QStringLiteral("admin"));
}

// ---- signing in ----------------------------------------------------------------

void tst_LoginWidget::successStoresSettingsAfterTheSignal_data()
{
    QTest::addColumn<bool>("remember");
    QTest::newRow("password remembered") << true;
    QTest::newRow("password not remembered") << false;
}

void tst_LoginWidget::successStoresSettingsAfterTheSignal()
{
    QFETCH(bool, remember);
    AppConfigHelper *config = AppConfigHelper::instance();
    // An earlier login of the same account that remembered its password.
    AppConfigLogin earlier = config->getLoginConfig();
    earlier.username = QStringLiteral("guard");
    earlier.password = QStringLiteral("earlier-Pw1");
    earlier.serverIp = QStringLiteral("127.0.0.1");
    QVERIFY(config->setHistoryLoginInfoConfig(earlier));

    auto w = makeWidget();
    fill(*w, QStringLiteral("guard"), rightPassword());
    auto *rememberBox = child<QCheckBox>(*w, "checkBoxRememPWD");
    if (rememberBox->isChecked() != remember)
        QTest::mouseClick(rememberBox, Qt::LeftButton);
    QCOMPARE(rememberBox->isChecked(), remember);

    QString userAtSignal;
    int historyAtSignal = -1;
    connect(w.get(), &LoginWidget::loginSuccess, this, [&] {
        userAtSignal = config->getLoginConfig().username;
        historyAtSignal = config->getHistoryLoginInfoConfig().size();
    });
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);

    QCOMPARE(success.count(), 1);
    QVERIFY(ClientSession::isLoggedIn());
    // The main window acts on the signal before anything is stored.
    QCOMPARE(userAtSignal, QStringLiteral("admin"));
    QCOMPARE(historyAtSignal, 1);

    const AppConfigLogin stored = config->getLoginConfig();
    QCOMPARE(stored.username, QStringLiteral("guard"));
    QCOMPARE(stored.serverIp, QStringLiteral("127.0.0.1"));
    QCOMPARE(stored.loginRememberPass, remember);
    QCOMPARE(stored.loginAuto, false);
    const AppConfigHistoryLoginInfo history = config->getHistoryLoginInfoConfig();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.userNameList.first(), QStringLiteral("guard"));
    QCOMPARE(history.serverIpList.first(), QStringLiteral("127.0.0.1"));
    if (remember) {
        QVERIFY(stored.password != rightPassword());
        QCOMPARE(decipher(stored.password), rightPassword());
        QCOMPARE(decipher(history.passwordList.first()), rightPassword());
    } else {
        QVERIFY(stored.password.isEmpty());
        QVERIFY(history.passwordList.first().isEmpty());
    }
    QFile file(AppConfigHelper::getConfigFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.contains(rightPassword().toUtf8()));
    QVERIFY(!bytes.contains("earlier-Pw1"));

    // The audit entry carries the address the client reached the server from.
    TelvarOperationLog entry;
    QVERIFY(KelvaneTest::waitUntil([&] {
        bool found = false;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<TelvarOperationLog>(simcollection::kOperationLog).forEach([&](const TelvarOperationLog &l) {
                if (l.get_module() == "TK_Login") {
                    entry = l;
                    found = true;
                }
            });
        });
        return found;
    }));
    QCOMPARE(entry.get_log_type(), 1);
    QCOMPARE(entry.get_user_name(), std::string("guard"));
    // The entry's text is the local address the client reached the server from.
    QCOMPARE(entry.get_content(), std::string("127.0.0.1"));
    QCOMPARE(entry.get_peer_address(), std::string("127.0.0.1"));
    QVERIFY(w->findChildren<ZNLoaddingWidget *>().isEmpty());
}

void tst_LoginWidget::failureShowsTheTranslatedError_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("code");
    QTest::newRow("wrong password") << QStringLiteral("password") << int(TelvarError::WrongUserOrPassword);
    QTest::newRow("server answers a timeout") << QStringLiteral("fault") << int(TelvarError::Timeout);
    QTest::newRow("no server on the port") << QStringLiteral("port") << int(TelvarError::ConnectFailed);
}

void tst_LoginWidget::failureShowsTheTranslatedError()
{
    QFETCH(QString, failure);
    QFETCH(int, code);
    auto w = makeWidget();
    // The form is made in its fields' font and gives the application's back.
    QCOMPARE(QGuiApplication::font(), m_applicationFont);
    int port = m_fixture->port();
    if (failure == QLatin1String("port")) {
        // A port that was free a moment ago.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
        probe.close();
    }
    if (failure == QLatin1String("fault"))
        m_fixture->sim().injectFault({"TelvarLoginRequestMessage", SimFault::ErrorCode, code, 1});
    fill(*w, QStringLiteral("guard"), failure == QLatin1String("password") ? QStringLiteral("wrong-Pw1") : rightPassword(),
         port);
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);

    QCOMPARE(success.count(), 0);
    QCOMPARE(g_failedLogins.load(), 1);
    QCOMPARE(flowDownTexts(*w), QStringList{DAXErrorCodeTranslator::getErrorString(code)});
    // A message made after the form is shown in the application's font.
    const QList<ZNMessageBoxFlowDownWidget *> shown = w->findChildren<ZNMessageBoxFlowDownWidget *>();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->font().pointSizeF(), m_applicationFont.pointSizeF());
    QVERIFY(child<QPushButton>(*w, "pushButtonLogin")->isEnabled());
    QCOMPARE(child<QPushButton>(*w, "pushButtonLogin")->text(), loginText());
    QVERIFY(w->findChildren<ZNLoaddingWidget *>().isEmpty());
    QCOMPARE(AppConfigHelper::instance()->getLoginConfig().username, QStringLiteral("admin"));
    QCOMPARE(AppConfigHelper::instance()->getHistoryLoginInfoConfig().size(), 0);
}

// The port field shows the port of the remembered server, not the built-in
// one: a login must not go silently to another server on 10086.
void tst_LoginWidget::rememberedServerKeepsItsPort()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin other = config->getLoginConfig();
    other.username = QStringLiteral("guard");
    other.serverIp = QStringLiteral("10.0.0.7");
    other.serverPort = 20443;
    QVERIFY(config->setHistoryLoginInfoConfig(other));
    {
        auto w = makeWidget();
        fill(*w, QStringLiteral("guard"), rightPassword());
        QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
        QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);
        QCOMPARE(success.count(), 1);
    }
    QCOMPARE(config->getLoginConfig().serverPort, m_fixture->port());
    QCOMPARE(config->getHistoryLoginInfoConfig().serverPortList.first(), m_fixture->port());
    DaxClient::instance()->logout();

    // The next start: the last server with its port; the other one's port
    // comes with it when it is chosen, and back.
    auto w = makeWidget();
    auto *server = child<QComboBox>(*w, "comboBoxServerIp");
    auto *port = child<QLineEdit>(*w, "lineEditPort");
    QCOMPARE(server->currentText(), QStringLiteral("127.0.0.1"));
    QCOMPARE(port->text(), QString::number(m_fixture->port()));
    server->setCurrentIndex(server->findText(QStringLiteral("10.0.0.7")));
    QCOMPARE(port->text(), QStringLiteral("20443"));
    server->setCurrentIndex(server->findText(QStringLiteral("127.0.0.1")));
    QCOMPARE(port->text(), QString::number(m_fixture->port()));
}

void tst_LoginWidget::rememberedAccountsFillThePassword()
{
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    auto remember = [&](const char *user, const char *password, const char *server) {
        login.username = QLatin1String(user);
        login.password = QLatin1String(password);
        login.serverIp = QLatin1String(server);
        QVERIFY(config->setHistoryLoginInfoConfig(login));
    };
    remember("admin", "Admin-Old1", "10.0.0.3");
    remember("bob", "", "10.0.0.2");
    remember("alice", "Alice-Pw1", "10.0.0.1");
    login.username = QStringLiteral("admin");
    login.password = QStringLiteral("Admin-Pw1");
    login.serverIp = QStringLiteral("127.0.0.1");
    QVERIFY(config->setLoginConfig(login));

    auto w = makeWidget();
    auto *user = child<QComboBox>(*w, "comboBoxUser");
    auto *password = child<QLineEdit>(*w, "lineEditPassword");
    auto *server = child<QComboBox>(*w, "comboBoxServerIp");
    QCOMPARE(user->count(), 3);
    QCOMPARE(user->itemText(0), QStringLiteral("admin"));
    QCOMPARE(user->itemText(1), QStringLiteral("alice"));
    QCOMPARE(user->itemText(2), QStringLiteral("bob"));
    QCOMPARE(server->count(), 4);
    QCOMPARE(server->itemText(0), QStringLiteral("127.0.0.1"));
    QCOMPARE(password->text(), QStringLiteral("Admin-Pw1"));
    // Nothing the boxes hold is a clear password.
    for (int i = 0; i < user->count(); ++i)
        QVERIFY(!user->itemData(i).toString().contains(QLatin1String("-Pw1")));

    user->setCurrentIndex(1);
    QCOMPARE(password->text(), QStringLiteral("Alice-Pw1"));
    user->setCurrentIndex(2);
    QVERIFY(password->text().isEmpty());
    user->setCurrentIndex(0);
    QCOMPARE(password->text(), QStringLiteral("Admin-Pw1"));
}

void tst_LoginWidget::passwordViewToggles()
{
    auto w = makeWidget();
    auto *password = child<QLineEdit>(*w, "lineEditPassword");
    auto *view = child<QPushButton>(*w, "pushButtonViewPass");
    QVERIFY(view->styleSheet().contains(QLatin1String("login/show.png")));
    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QVERIFY(view->styleSheet().contains(QLatin1String("login/showS.png")));
    QVERIFY(view->styleSheet().contains(QLatin1String("login/showS_hover.png")));
    QTest::mouseClick(view, Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(view->styleSheet().contains(QLatin1String("login/show_hover.png")));
}

// The lists of remembered users and servers open in the skin's colours, at
// the first show and at a show after the window was hidden.
void tst_LoginWidget::rememberedListsShowTheSkinsColours()
{
    QssFormatHelper::getInstance()->setColorTable(
            {{QStringLiteral("$word_longin_combobox_view"), QStringLiteral("#102030")},
             {QStringLiteral("$background_longin_combobox_view_select"), QStringLiteral("#405060")},
             {QStringLiteral("$word_longin_combobox_view_select"), QStringLiteral("#708090")},
             {QStringLiteral("$background_longin_combobox_view"), QStringLiteral("#a0b0c0")}});
    auto w = makeWidget();
    for (int show = 0; show < 2; ++show) {
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        for (const char *name : {"comboBoxUser", "comboBoxServerIp"}) {
            auto *box = child<QComboBox>(*w, name);
            if (box->count() == 0)
                box->addItem(QStringLiteral("remembered"));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_F4);
            QAbstractItemView *list = box->view();
            QTRY_VERIFY2(list->isVisible(), name);
            const QPalette shown = list->palette();
            QCOMPARE(shown.color(QPalette::Text), QColor(QStringLiteral("#102030")));
            QCOMPARE(shown.color(QPalette::Highlight), QColor(QStringLiteral("#405060")));
            QCOMPARE(shown.color(QPalette::HighlightedText), QColor(QStringLiteral("#708090")));
            QCOMPARE(shown.color(QPalette::Base), QColor(QStringLiteral("#a0b0c0")));
            box->hidePopup();
            QTRY_VERIFY(!list->isVisible());
        }
        w->hide();
    }
}

void tst_LoginWidget::focusHighlightsTheField()
{
    QssFormatHelper::getInstance()->setColorTable({{QStringLiteral("$border_loginline"), QStringLiteral("#101010")},
                                                  {QStringLiteral("$border_loginline_select"), QStringLiteral("#41a0ff")}});
    auto w = makeWidget();
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    auto selected = [](QFrame *line) { return line->styleSheet().contains(QLatin1String("#41a0ff")); };
    auto *line = child<QFrame>(*w, "line");
    auto *line2 = child<QFrame>(*w, "line_2");
    auto *line3 = child<QFrame>(*w, "line_3");
    auto *labelPassword = child<QLabel>(*w, "labelPassword");

    child<QLineEdit>(*w, "lineEditPassword")->setFocus();
    QVERIFY(KelvaneTest::waitUntil([&] { return labelPassword->property("highlight").toBool(); }));
    QVERIFY(selected(line2) && !selected(line) && !selected(line3));

    child<QLineEdit>(*w, "lineEditPort")->setFocus();
    QVERIFY(KelvaneTest::waitUntil([&] { return !labelPassword->property("highlight").toBool(); }));
    QVERIFY(selected(line3) && !selected(line2));
    QVERIFY(!child<QLabel>(*w, "labelServerIp")->property("highlight").toBool());

    child<QComboBox>(*w, "comboBoxUser")->setFocus();
    QVERIFY(KelvaneTest::waitUntil([&] { return child<QLabel>(*w, "labelUser")->property("highlight").toBool(); }));
    QVERIFY(selected(line) && !selected(line3));
}

void tst_LoginWidget::checkBoxesGoTogether()
{
    auto w = makeWidget();
    auto *remember = child<QCheckBox>(*w, "checkBoxRememPWD");
    auto *automatic = child<QCheckBox>(*w, "checkBoxAutoLogin");
    // Nothing is remembered on a fresh install.
    QVERIFY(!remember->isChecked());
    QTest::mouseClick(remember, Qt::LeftButton);
    QVERIFY(remember->isChecked());
    QTest::mouseClick(remember, Qt::LeftButton);
    QVERIFY(!remember->isChecked());
    QTest::mouseClick(automatic, Qt::LeftButton);
    QVERIFY(automatic->isChecked());
    QVERIFY(remember->isChecked());
    QTest::mouseClick(remember, Qt::LeftButton);
    QVERIFY(!remember->isChecked());
    QVERIFY(!automatic->isChecked());
}

void tst_LoginWidget::enterSignsInAndEveryCloseIsReported()
{
    auto w = makeWidget();
    QSignalSpy closing(w.get(), &LoginWidget::signalCloseLoginWidget);
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    w->show();
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QCOMPARE(closing.count(), 1);
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonClose"), Qt::LeftButton);
    QCOMPARE(closing.count(), 2);
    QVERIFY(child<QPushButton>(*w, "pushButtonClose")->isEnabled());
    w->close();
    QCOMPARE(closing.count(), 3);

    w->show();
    fill(*w, QStringLiteral("guard"), rightPassword());
    QTest::keyClick(child<QLineEdit>(*w, "lineEditPassword"), Qt::Key_Return);
    QCOMPARE(success.count(), 1);
    QCOMPARE(closing.count(), 3);
}

void tst_LoginWidget::leftButtonDragsTheWindow()
{
    auto w = makeWidget();
    w->move(100, 100);
    w->show();
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const QPoint start = w->pos();
    const QPoint grab(20, 20);
    const QPoint globalGrab = w->mapToGlobal(grab);
    QMouseEvent press(QEvent::MouseButtonPress, grab, globalGrab, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &press);
    QVERIFY(w->hasFocus());
    const QPoint by(40, 25);
    QMouseEvent move(QEvent::MouseMove, grab + by, globalGrab + by, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &move);
    QCOMPARE(w->pos(), start + by);
    QMouseEvent release(QEvent::MouseButtonRelease, grab + by, globalGrab + by, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w.get(), &release);
    // Moving without a held button after the release leaves the window where it is.
    QMouseEvent hover(QEvent::MouseMove, grab, globalGrab + by * 2, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &hover);
    QCOMPARE(w->pos(), start + by);
}

// ---- automatic login -------------------------------------------------------------

void tst_LoginWidget::autoLoginAtShow_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<bool>("signsIn");
    QTest::newRow("automatic with remembered password") << true << true << true;
    QTest::newRow("automatic without remembered password") << false << true << false;
    QTest::newRow("remembered password only") << true << false << false;
}

void tst_LoginWidget::autoLoginAtShow()
{
    QFETCH(bool, remember);
    QFETCH(bool, automatic);
    QFETCH(bool, signsIn);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.loginRememberPass = remember;
    login.loginAuto = automatic;
    login.username = QStringLiteral("guard");
    login.password = rightPassword();
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));

    auto w = makeWidget();
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    if (!signsIn)
        armLoginProbe();
    w->show();
    if (signsIn) {
        QVERIFY(success.wait(5000));
        QVERIFY(ClientSession::isLoggedIn());
        return;
    }
    // The automatic login would have run from the event loop by the time a
    // timer queued after the show fires.
    bool ranAfterShow = false;
    QTimer::singleShot(0, this, [&] { ranAfterShow = true; });
    QVERIFY(KelvaneTest::waitUntil([&] { return ranAfterShow; }));
    QCoreApplication::processEvents();
    // Nothing is attempted: the server sees no login and the button waits.
    QCOMPARE(success.count(), 0);
    QVERIFY(loginProbeUntouched());
    QCOMPARE(g_failedLogins.load(), 0);
    QCOMPARE(child<QPushButton>(*w, "pushButtonLogin")->text(), loginText());
}

void tst_LoginWidget::autoLoginRetrySchedule()
{
    auto w = makeWidget();
    // The test is the clock: the timer itself never fires.
    w->setAutoLoginTickInterval(24 * 3600 * 1000);
    fill(*w, QStringLiteral("guard"), QStringLiteral("wrong-Pw1"));
    QTest::mouseClick(child<QCheckBox>(*w, "checkBoxAutoLogin"), Qt::LeftButton);
    auto *button = child<QPushButton>(*w, "pushButtonLogin");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(g_failedLogins.load(), 1);
    QCOMPARE(button->text(), loginText(10));
    // The button stays usable while it counts.
    QVERIFY(button->isEnabled());

    // Seconds of each wait; the one after the fifth retry is 120 again.
    const QList<int> schedule{10, 20, 60, 120, 120, 120};
    QList<int> waits;
    int ticks = 0;
    while (waits.size() < 5 && ticks < 1000) {
        const int before = g_failedLogins;
        w->slotAutoLogin();
        ++ticks;
        if (g_failedLogins > before) {
            QCOMPARE(g_failedLogins.load(), before + 1);
            waits << ticks;
            ticks = 0;
            QCOMPARE(button->text(), loginText(schedule.at(waits.size())));
        } else {
            QCOMPARE(button->text(), loginText(schedule.at(waits.size()) - ticks));
        }
    }
    QCOMPARE(waits, (QList<int>{10, 20, 60, 120, 120}));
    QCOMPARE(button->text(), loginText(120));
}

void tst_LoginWidget::autoLoginTimerDrivesRetries()
{
    auto w = makeWidget();
    w->setAutoLoginTickInterval(1);
    fill(*w, QStringLiteral("guard"), QStringLiteral("wrong-Pw1"));
    QTest::mouseClick(child<QCheckBox>(*w, "checkBoxAutoLogin"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);
    QCOMPARE(g_failedLogins.load(), 1);
    // 10 and then 20 ticks of 1 ms.
    QVERIFY(KelvaneTest::waitUntil([] { return g_failedLogins >= 3; }, 10000));

    // A right password on the next attempt signs in and ends the countdown.
    child<QLineEdit>(*w, "lineEditPassword")->setText(rightPassword());
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    QVERIFY(success.wait(10000));
    auto *timer = w->findChild<QTimer *>(QStringLiteral("autoLoginTimer"));
    QVERIFY(timer && !timer->isActive());
    QCOMPARE(child<QPushButton>(*w, "pushButtonLogin")->text(), loginText());
}

void tst_LoginWidget::noSecondLoginWhileOneRuns()
{
    enableAccountLogon();
    auto w = makeWidget();
    w->setAutoLoginTickInterval(24 * 3600 * 1000);
    chooseAuthType(*w, 1);
    // The account logon passes; the server does not know the name.
    fill(*w, QStringLiteral(".\\nobody"), QStringLiteral("pw"));
    QTest::mouseClick(child<QCheckBox>(*w, "checkBoxAutoLogin"), Qt::LeftButton);
    auto *button = child<QPushButton>(*w, "pushButtonLogin");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(g_hook.calls.load(), 1);
    for (int i = 0; i < 9; ++i)
        w->slotAutoLogin();
    QCOMPARE(button->text(), loginText(1));

    // The next tick starts an attempt whose account logon waits; meanwhile
    // ticks well past the next countdown, Enter and clicks arrive.
    QSemaphore gate;
    g_hook.gate = &gate;
    bool busyDuringWait = false;
    QTimer meddler;
    connect(&meddler, &QTimer::timeout, this, [&] {
        if (g_hook.calls < 2)
            return;
        meddler.stop();
        busyDuringWait = w->isLoginRunning() && !button->isEnabled();
        for (int i = 0; i < 50; ++i)
            w->slotAutoLogin();
        w->shortcutEnter();
        QTest::keyClick(w.get(), Qt::Key_Return);
        gate.release();
    });
    meddler.start(5);
    w->slotAutoLogin();

    QVERIFY(busyDuringWait);
    QCOMPARE(g_hook.calls.load(), 2);
    QCOMPARE(g_failedLogins.load(), 2);
    // The countdown stood still during the attempt: the whole next wait is left.
    QCOMPARE(button->text(), loginText(20));
    QVERIFY(button->isEnabled());
    g_hook.gate = nullptr;
}

void tst_LoginWidget::clearingAutoLoginStopsTheCountdown_data()
{
    QTest::addColumn<QString>("cleared");
    QTest::newRow("automatic login cleared") << QStringLiteral("checkBoxAutoLogin");
    QTest::newRow("remember password cleared") << QStringLiteral("checkBoxRememPWD");
}

void tst_LoginWidget::clearingAutoLoginStopsTheCountdown()
{
    QFETCH(QString, cleared);
    auto w = makeWidget();
    w->setAutoLoginTickInterval(24 * 3600 * 1000);
    fill(*w, QStringLiteral("guard"), QStringLiteral("wrong-Pw1"));
    QTest::mouseClick(child<QCheckBox>(*w, "checkBoxAutoLogin"), Qt::LeftButton);
    auto *button = child<QPushButton>(*w, "pushButtonLogin");
    QTest::mouseClick(button, Qt::LeftButton);
    auto *timer = w->findChild<QTimer *>(QStringLiteral("autoLoginTimer"));
    QVERIFY(timer && timer->isActive());
    QCOMPARE(button->text(), loginText(10));

    QTest::mouseClick(w->findChild<QCheckBox *>(cleared), Qt::LeftButton);
    QVERIFY(!child<QCheckBox>(*w, "checkBoxAutoLogin")->isChecked());
    QVERIFY(!timer->isActive());
    QCOMPARE(button->text(), loginText());
    // Stray ticks change nothing, and a later failure starts no countdown.
    for (int i = 0; i < 15; ++i)
        w->slotAutoLogin();
    QCOMPARE(g_failedLogins.load(), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(g_failedLogins.load(), 2);
    QVERIFY(!timer->isActive());
    QCOMPARE(button->text(), loginText());
}

// ---- local and domain accounts ----------------------------------------------------

void tst_LoginWidget::accountLogonFailures_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("systemLogon"); // the machine's own logon instead of the stand-in
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("message");
    const QString input = trKey("TK_WindowUserInfoInputError");
    QTest::newRow("no backslash") << QStringLiteral("jdoe") << 1 << false << 0 << 0 << input;
    QTest::newRow("two backslashes") << QStringLiteral("a\\b\\c") << 1 << false << 0 << 0 << input;
    QTest::newRow("no backslash, domain") << QStringLiteral("jdoe") << 2 << false << 0 << 0 << input;
    QTest::newRow("system refuses the password")
            << QStringLiteral(".\\jdoe") << 1 << false << int(WindowAuth_Refused) << 1
            << DAXErrorCodeTranslator::getErrorString(TelvarError::AccountRefused);
    QTest::newRow("logon service fails") << QStringLiteral(".\\jdoe") << 1 << false << int(WindowAuth_ServiceError)
                                         << 1 << trKey("TK_AuthPasswordFailed");
    QTest::newRow("domain logon on this machine")
            << QStringLiteral("CORP\\jdoe") << 2 << true << 0 << 0 << trKey("TK_AuthPasswordFailed");
}

void tst_LoginWidget::accountLogonFailures()
{
    QFETCH(QString, user);
    QFETCH(int, type);
    QFETCH(bool, systemLogon);
    QFETCH(int, result);
    QFETCH(int, calls);
    QFETCH(QString, message);
    enableAccountLogon();
    g_hook.result = result;
    if (systemLogon)
        WindowAuth_SetLogonFunction(nullptr);
    auto w = makeWidget();
    w->setAutoLoginTickInterval(24 * 3600 * 1000);
    chooseAuthType(*w, type);
    fill(*w, user, QStringLiteral("pw"));
    QTest::mouseClick(child<QCheckBox>(*w, "checkBoxAutoLogin"), Qt::LeftButton);
    armLoginProbe();
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);

    QCOMPARE(flowDownTexts(*w), QStringList{message});
    QCOMPARE(g_hook.calls.load(), calls);
    QVERIFY(loginProbeUntouched());
    QCOMPARE(g_failedLogins.load(), 1);
    QVERIFY(child<QPushButton>(*w, "pushButtonLogin")->isEnabled());
    QCOMPARE(child<QPushButton>(*w, "pushButtonLogin")->text(), loginText(10));
}

void tst_LoginWidget::domainAccountSignsInWithoutDomain()
{
    addUser("jdoe", 2);
    enableAccountLogon();
    auto w = makeWidget();
    chooseAuthType(*w, 2);
    fill(*w, QStringLiteral("CORP\\jdoe"), QStringLiteral("Domain-Pw1"));
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);

    QCOMPARE(g_hook.calls.load(), 1);
    QCOMPARE(g_hook.domain, std::string("CORP"));
    QCOMPARE(g_hook.user, std::string("jdoe"));
    QCOMPARE(g_hook.password, std::string("Domain-Pw1"));
    QCOMPARE(g_hook.type, int(WindowAuth_Domain));
    QCOMPARE(success.count(), 1);
    TelvarUser me;
    QVERIFY(ClientSession::getCurUserInfo(me));
    QCOMPARE(me.get_user_name(), std::string("jdoe"));
    QCOMPARE(me.get_authentication_type(), 2);
    QCOMPARE(AppConfigHelper::instance()->getLoginConfig().username, QStringLiteral("CORP\\jdoe"));
}

void tst_LoginWidget::localAuthPasswordOnlyForOwnLocalAccount_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("account"); // %me%: the user running the test, %host%: this machine
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");    // %local%: the configured local-account password
    auto row = [](const char *name, int type, const char *account, const char *typed, const char *sent) {
        QTest::newRow(name) << type << QString::fromLatin1(account) << QString::fromLatin1(typed)
                            << QString::fromLatin1(sent);
    };
    row("own local account, empty password", 1, ".\\%me%", "", "%local%");
    row("own local account, host as domain", 1, "%host%\\%me%", "", "%local%");
    row("own local account, typed password", 1, ".\\%me%", "typed-Pw1", "typed-Pw1");
    row("another local account, empty password", 1, ".\\someoneelse", "", "");
    row("own name in a domain, empty password", 2, "CORP\\%me%", "", "");
}

void tst_LoginWidget::localAuthPasswordOnlyForOwnLocalAccount()
{
    QFETCH(int, type);
    QFETCH(QString, account);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    login.localAuthPassword = QStringLiteral("Local-Auth-Pw1");
    QVERIFY(AppConfigHelper::instance()->setLoginConfig(login));
    enableAccountLogon();
    auto w = makeWidget();
    chooseAuthType(*w, type);
    ST_WindowUserInfo me;
    WindowAuth_GetLogonUserInfo(me);
    account.replace(QLatin1String("%host%"), QString::fromStdString(me.domain));
    account.replace(QLatin1String("%me%"), myUserName());
    sent.replace(QLatin1String("%local%"), login.localAuthPassword);

    QString user = account;
    QString password = typed;
    QCOMPARE(w->windowsLogon(user, password), QString());
    QCOMPARE(user, account.section(QLatin1Char('\\'), 1));
    QCOMPARE(password, sent);
    QCOMPARE(QString::fromStdString(g_hook.password), typed);
}

void tst_LoginWidget::serverRefusesLocalLogonOfPlatformAccount()
{
    enableAccountLogon();
    auto w = makeWidget();
    chooseAuthType(*w, 1);
    fill(*w, QStringLiteral(".\\guard"), rightPassword());
    QSignalSpy success(w.get(), &LoginWidget::loginSuccess);
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);
    QCOMPARE(g_hook.calls.load(), 1);
    QCOMPARE(success.count(), 0);
    QVERIFY(!ClientSession::isLoggedIn());
    QCOMPARE(flowDownTexts(*w), QStringList{DAXErrorCodeTranslator::getErrorString(TelvarError::WrongUserOrPassword)});

    // Registered as a local account, the same name signs in.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        TelvarUser guard = *users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        guard.set_authentication_type(1);
        users.update(guard);
    });
    QTest::mouseClick(child<QPushButton>(*w, "pushButtonLogin"), Qt::LeftButton);
    QCOMPARE(success.count(), 1);
}

void tst_LoginWidget::editionSettings_data()
{
    QTest::addColumn<int>("fixedServer");
    QTest::addColumn<bool>("accountLogon");
    QTest::newRow("plain edition") << 0 << false;
    QTest::newRow("fixed server") << 1 << false;
    QTest::newRow("account logon") << 0 << true;
}

void tst_LoginWidget::editionSettings()
{
    QFETCH(int, fixedServer);
    QFETCH(bool, accountLogon);
    AppConfigHelper *config = AppConfigHelper::instance();
    AppConfigLogin login = config->getLoginConfig();
    login.serverIp = QStringLiteral("10.0.0.9");
    QVERIFY(config->setHistoryLoginInfoConfig(login));
    AppConfigOEM oem;
    oem.fixedServer = fixedServer;
    oem.windowsAuth = accountLogon;
    QVERIFY(config->setOEMConfig(oem));

    LoginWidget w;
    auto *server = child<QComboBox>(w, "comboBoxServerIp");
    for (const char *name : {"line_3", "labelServerIp", "comboBoxServerIp", "lineEditPort"})
        QCOMPARE(w.findChild<QWidget *>(QLatin1String(name))->isHidden(), fixedServer == 1);
    if (fixedServer == 1) {
        QCOMPARE(server->count(), 1);
        QCOMPARE(server->itemText(0), QStringLiteral("127.0.0.1"));
    } else {
        QCOMPARE(server->count(), 2);
    }

    auto *type = child<QComboBox>(w, "comboBoxAuthType");
    QCOMPARE(type->isHidden(), !accountLogon);
    QCOMPARE(child<QLabel>(w, "labelAuthType")->isHidden(), !accountLogon);
    QCOMPARE(type->count(), 3);
    QCOMPARE(type->itemText(0), trKey("TK_PrivateAuthLogin"));
    QCOMPARE(type->itemText(1), trKey("TK_WindowLocalAuthLogin"));
    QCOMPARE(type->itemText(2), trKey("TK_WindowADAuthLogin"));
    auto *user = child<QComboBox>(w, "comboBoxUser");
    if (!accountLogon) {
        QCOMPARE(user->currentText(), QStringLiteral("admin"));
        return;
    }
    // The user running the program is a local account: it is offered at once.
    QCOMPARE(type->currentData().toInt(), 1);
    QCOMPARE(user->currentText(), myAccountText());
    // Back to a platform account: the first remembered name without a domain.
    chooseAuthType(w, 0);
    QCOMPARE(user->currentText(), QStringLiteral("admin"));
    QVERIFY(child<QLineEdit>(w, "lineEditPassword")->text().isEmpty());
}

void tst_LoginWidget::picturesComeFromTheProgramFolder()
{
    // Started from another folder, the logo is still the program folder's.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
    LoginWidget w;
    const QString logo = child<QLabel>(w, "label_5")->styleSheet();
    const QString expected = QCoreApplication::applicationDirPath() + QStringLiteral("/image/logo/loginlogo.png");
    QVERIFY2(logo.contains(QStringLiteral("url(\"%1\")").arg(expected)), qPrintable(logo));
    QList<QWidget *> widgets = w.findChildren<QWidget *>();
    widgets << &w;
    for (QWidget *widget : widgets) {
        const QString sheet = widget->styleSheet();
        QVERIFY2(!sheet.contains(QLatin1String("url(image")) && !sheet.contains(QLatin1String("url(./")),
                 qPrintable(widget->objectName() + QLatin1Char(' ') + sheet));
    }
}

QTEST_MAIN(tst_LoginWidget)
#include "tst_loginwidget.moc"
