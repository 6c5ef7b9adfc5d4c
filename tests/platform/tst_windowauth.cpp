// The account logon of the operating system: who runs the program, the checks
// made before PAM is asked, the real PAM path for an account that does not
// exist (PAM loaded by it, not before), and the replaceable logon the GUI
// tests use.

#include "winauth/windowauth.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFuture>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSysInfo>
#include <QtTest/QtTest>

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

struct RefusalCase
{
    std::string domain;
    std::string user;
    std::string password;
    int type;
    int expected;
};
Q_DECLARE_METATYPE(RefusalCase)

namespace {
struct Recorded
{
    std::string domain, user, password;
    int type = -1;
    int calls = 0;
} g_recorded;

int recordingLogon(const std::string &domain, const std::string &user, const std::string &password, int type)
{
    g_recorded.domain = domain;
    g_recorded.user = user;
    g_recorded.password = password;
    g_recorded.type = type;
    ++g_recorded.calls;
    return 0;
}
// Whether PAM's library is in the process (asked without loading it).
bool pamLoaded()
{
    void *library = dlopen("libpam.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (library)
        dlclose(library);
    return library != nullptr;
}
} // namespace

class tst_WindowAuth : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void userRunningTheProgram();
    void refusedBeforePamIsAsked_data();
    void refusedBeforePamIsAsked();
    void pamRefusesAnUnknownAccount();
    void logonFunctionReplacesTheSystemsLogon();
};

void tst_WindowAuth::cleanup()
{
    WindowAuth_SetLogonFunction(nullptr);
    WindowAuth_SetPamService(std::string());
}

void tst_WindowAuth::userRunningTheProgram()
{
    ST_WindowUserInfo info;
    info.logonType = 99;
    QCOMPARE(WindowAuth_GetLogonUserInfo(info), 0);
    const passwd *me = getpwuid(geteuid());
    QVERIFY(me);
    QCOMPARE(QString::fromStdString(info.userName), QString::fromLocal8Bit(me->pw_name));
    QCOMPARE(QString::fromStdString(info.domain), QSysInfo::machineHostName());
    QCOMPARE(info.logonType, int(WindowAuth_Local));
}

void tst_WindowAuth::refusedBeforePamIsAsked_data()
{
    QTest::addColumn<RefusalCase>("c");
    const std::string host = QSysInfo::machineHostName().toStdString();
    QTest::newRow("domain account: no domain logon here") << RefusalCase{"CORP", "jdoe", "pw", 2, WindowAuth_Unavailable};
    QTest::newRow("platform type is no system logon") << RefusalCase{".", "jdoe", "pw", 0, WindowAuth_InvalidParam};
    QTest::newRow("unknown type") << RefusalCase{".", "jdoe", "pw", 7, WindowAuth_InvalidParam};
    QTest::newRow("empty user name") << RefusalCase{".", "", "pw", 1, WindowAuth_InvalidParam};
    QTest::newRow("zero byte cuts the password")
            << RefusalCase{".", "root", std::string("pw\0tail", 7), 1, WindowAuth_InvalidParam};
    QTest::newRow("zero byte cuts the user") << RefusalCase{".", std::string("root\0x", 6), "pw", 1, WindowAuth_InvalidParam};
    QTest::newRow("local account of another machine")
            << RefusalCase{host + "-elsewhere", "root", "pw", 1, WindowAuth_Refused};
}

void tst_WindowAuth::refusedBeforePamIsAsked()
{
    QFETCH(RefusalCase, c);
    // PAM's failure delay (seconds) would show if PAM were asked.
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(WindowAuth_LogonUser(c.domain, c.user, c.password, Enum_WindowAuth_Type(c.type)), c.expected);
    QVERIFY(clock.elapsed() < 1000);
}

void tst_WindowAuth::pamRefusesAnUnknownAccount()
{
    QCOMPARE(QString::fromStdString(WindowAuth_GetPamService()), QStringLiteral("login"));
    // A program that links the logon does not load PAM until it is asked.
    QVERIFY(!pamLoaded());
    const std::string user = "kelvane-nobody-" + std::to_string(QRandomGenerator::global()->generate() % 100000);
    // The host name names this machine whatever its case. One PAM failure
    // costs the service's failure delay (3 s with Debian's "login").
    const std::string dom = QSysInfo::machineHostName().toUpper().toStdString();
    // The real PAM stack of the machine, off this thread as the dialog runs
    // it; a hang fails the wait instead of the whole run.
    QFuture<int> call = QtConcurrent::run([dom, user] {
        return WindowAuth_LogonUser(dom, user, "not-a-password", WindowAuth_Local);
    });
    QTRY_VERIFY2_WITH_TIMEOUT(call.isFinished(), "PAM did not answer within 30 s", 30000);
    QCOMPARE(call.result(), int(WindowAuth_Refused));
    QVERIFY(pamLoaded());
}

void tst_WindowAuth::logonFunctionReplacesTheSystemsLogon()
{
    g_recorded = Recorded();
    WindowAuth_SetLogonFunction(recordingLogon);
    QCOMPARE(WindowAuth_LogonUser("CORP", "jdoe", "pw", WindowAuth_Domain), 0);
    QCOMPARE(g_recorded.calls, 1);
    QCOMPARE(g_recorded.domain, std::string("CORP"));
    QCOMPARE(g_recorded.user, std::string("jdoe"));
    QCOMPARE(g_recorded.password, std::string("pw"));
    QCOMPARE(g_recorded.type, int(WindowAuth_Domain));

    WindowAuth_SetLogonFunction(nullptr);
    QCOMPARE(WindowAuth_LogonUser("CORP", "jdoe", "pw", WindowAuth_Domain), int(WindowAuth_Unavailable));
    QCOMPARE(g_recorded.calls, 1);
}

QTEST_GUILESS_MAIN(tst_WindowAuth)
#include "tst_windowauth.moc"
