// Signing in to the simulator by account type: platform accounts by password,
// local and domain accounts only when registered so and only from this machine.

#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/simsession.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkInterface>
#include <QtTest/QtTest>

namespace {
// Which password a row sends. The text is chosen only when the row runs, because the right one
// differs by account: the fixture knows guard's, while addSystemAccounts sets that of the others.
enum class Pwd { Right, Wrong, Empty };
}

// One attempt to sign in. The type is what the request asks for, not what the account is
// registered as, so a row can make the two differ.
struct LoginCase
{
    const char *user;
    int type;
    Pwd password;
    // The code DAX_Login must return. With 0 the user in the answer is checked too.
    int expected;
};
// Qt Test keeps the values of a row by their meta type, so the struct has to be declared before it
// can be a column.
Q_DECLARE_METATYPE(LoginCase)

class tst_SimLogin : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void loginByAccountType_data();
    void loginByAccountType();
    void systemAccountsOnlyFromThisMachine();
    void loopbackPeers_data();
    void loopbackPeers();

private:
    // Serves loginByAccountType. The test of a foreign address starts its own simulator, and
    // loopbackPeers needs none.
    std::unique_ptr<SimFixture> m_fixture;
};

// Accounts registered for the operating system's logon, besides the seed's
// platform accounts. Each also has a platform password, which must not help.
static void addSystemAccounts(Simulator &sim)
{
    sim.runStore([](SimStore &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        // Both accounts are copies of guard, so they differ from a working account only in id,
        // name, type and password. The seed must hold a user of that name.
        const TelvarUser *guard = users.findFirst([](const TelvarUser &u) { return u.get_user_name() == "guard"; });
        for (const auto &[name, type] : {std::pair<const char *, int>{"localop", 1}, {"corpop", 2}}) {
            TelvarUser user = *guard;
            // Without this the copy would carry guard's own id. The password is stored under
            // user.id as it stands after the insert, so setPassword has to come last.
            user.id = telvar::kUnsetInt;
            user.set_user_name(name);
            user.set_authentication_type(type);
            users.insert(user);
            store.setPassword(user.id, QStringLiteral("Platform-Pw1"));
        }
    });
}

void tst_SimLogin::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // Logins change nothing the next row sees: one simulator serves them all.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // Every refusal here is meant: none may be slowed by the failures before it
    // (tst_simhardening covers the slowing).
    m_fixture->options().loginFailuresAllowed = 1000;
    // The accounts go into the store of the running simulator, so they are added after the start.
    // If the start fails, Qt Test runs none of the test slots.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    addSystemAccounts(m_fixture->sim());
}

void tst_SimLogin::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_SimLogin::loginByAccountType_data()
{
    QTest::addColumn<LoginCase>("c");
    // Every refusal expects this one code, so the answer does not tell an unknown user from a
    // wrong password or a wrong type.
    const int refused = TelvarError::WrongUserOrPassword;
    QTest::newRow("platform account, right password") << LoginCase{"guard", 0, Pwd::Right, 0};
    QTest::newRow("platform account, wrong password") << LoginCase{"guard", 0, Pwd::Wrong, refused};
    QTest::newRow("platform account asks for a local logon") << LoginCase{"guard", 1, Pwd::Right, refused};
    QTest::newRow("platform account asks for a domain logon") << LoginCase{"guard", 2, Pwd::Empty, refused};
    QTest::newRow("local account, empty password") << LoginCase{"localop", 1, Pwd::Empty, 0};
    QTest::newRow("local account, any password") << LoginCase{"localop", 1, Pwd::Wrong, 0};
    // Right means Platform-Pw1 here, the password really stored for localop, so what fails is the
    // account type and not the password.
    QTest::newRow("local account with its platform password as type 0") << LoginCase{"localop", 0, Pwd::Right, refused};
    QTest::newRow("local account asks for a domain logon") << LoginCase{"localop", 2, Pwd::Empty, refused};
    QTest::newRow("domain account") << LoginCase{"corpop", 2, Pwd::Wrong, 0};
    QTest::newRow("domain account asks for a local logon") << LoginCase{"corpop", 1, Pwd::Empty, refused};
    QTest::newRow("unknown user, local logon") << LoginCase{"nobody", 1, Pwd::Empty, refused};
    QTest::newRow("unknown account type") << LoginCase{"localop", 3, Pwd::Empty, refused};
}

void tst_SimLogin::loginByAccountType()
{
    QFETCH(LoginCase, c);
    const QString user = QString::fromLatin1(c.user);
    QString password;
    switch (c.password) {
    case Pwd::Right:
        password = user == QLatin1String("guard") ? m_fixture->password(user) : QStringLiteral("Platform-Pw1");
        break;
    case Pwd::Wrong: password = QStringLiteral("not-it"); break;
    case Pwd::Empty: break;
    }
    TelvarLoginRequestMessage request;
    request.set_user_name(user.toStdString());
    request.set_user_pwd(password.toStdString());
    request.set_authentication_type(c.type);
    TelvarLoginResponseMessage response;
    int handle = 0;
    QCOMPARE(DAX_Login("127.0.0.1", m_fixture->port(), request, response, &handle, 3000), c.expected);
    // A refused login has no user to compare and no session to end.
    if (c.expected != 0)
        return;
    // The session carries the registered account type.
    QCOMPARE(response.get_user().get_user_name(), user.toStdString());
    QCOMPARE(response.get_user().get_authentication_type(), c.type);
    DAX_Logout(handle);
}

// Signs in through a simulator that listens on a network address of this machine. The peer is then
// that address and not loopback, so even a client on the same machine counts as coming from
// elsewhere.
void tst_SimLogin::systemAccountsOnlyFromThisMachine()
{
    QString address;
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback() && !a.isLinkLocal())
            address = a.toString();
    }
    if (address.isEmpty())
        QSKIP("this machine has no address besides loopback");

    // Declared before the simulator, so the folder is removed only after the simulator that keeps
    // its data there is gone.
    QTemporaryDir dir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed")));
    Simulator::Options options;
    options.listenAddress = address;
    options.dataDir = dir.path();
    options.seed = QStringLiteral("demo");
    Simulator sim(options);
    QString error;
    QVERIFY2(sim.start(&error), qPrintable(error));
    addSystemAccounts(sim);

    auto login = [&](const char *user, const QString &password, int type) {
        TelvarLoginRequestMessage request;
        request.set_user_name(user);
        request.set_user_pwd(password.toStdString());
        request.set_authentication_type(type);
        TelvarLoginResponseMessage response;
        int handle = 0;
        const int code = DAX_Login(address.toStdString(), sim.port(), request, response, &handle, 3000);
        if (code == 0)
            DAX_Logout(handle);
        return code;
    };
    // The same name, type and empty password succeed over loopback in loginByAccountType, so the
    // address alone makes the difference.
    QCOMPARE(login("localop", QString(), 1), int(TelvarError::WrongUserOrPassword));
    QCOMPARE(login("corpop", QStringLiteral("pw"), 2), int(TelvarError::WrongUserOrPassword));
    // The same server takes a platform account from there.
    QCOMPARE(login("guard", SimSeed::accountPassword(dir.path(), QStringLiteral("guard")), 0), 0);
}

void tst_SimLogin::loopbackPeers_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loopback");
    QTest::newRow("IPv4 loopback") << QStringLiteral("127.0.0.1") << true;
    QTest::newRow("elsewhere in 127/8") << QStringLiteral("127.4.5.6") << true;
    QTest::newRow("IPv6 loopback") << QStringLiteral("::1") << true;
    QTest::newRow("IPv4 loopback mapped into IPv6") << QStringLiteral("::ffff:127.0.0.1") << true;
    QTest::newRow("LAN address") << QStringLiteral("192.0.2.2") << false;
    QTest::newRow("LAN address mapped into IPv6") << QStringLiteral("::ffff:192.0.2.2") << false;
    QTest::newRow("any address") << QStringLiteral("0.0.0.0") << false;
    QTest::newRow("empty") << QString() << false;
    // Names are not resolved. Text that is no address, the empty one included, counts as foreign.
    QTest::newRow("not an address") << QStringLiteral("localhost") << false;
}

void tst_SimLogin::loopbackPeers()
{
    QFETCH(QString, address);
    QFETCH(bool, loopback);
    QCOMPARE(simIsLoopbackPeer(address.toStdString()), loopback);
}

QTEST_MAIN(tst_SimLogin)
#include "tst_simlogin.moc"
