// What one client may hold of the simulator or ask of it: a request frame's
// time, answers its client leaves unread, what one user's connections hold
// together, room for sign-ins among idle sockets, how often passwords are
// checked (sign-in, one's own password, the devices' web logins) and the
// devices' web stubs' connections.
//
// Demo data used: users admin, operator and guard; the device "Office Roof
// Thermal", whose web stub listens on its loopback address.

#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/devicemessages.h"
#include "message/filemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarwire.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/deviceparam/deviceparamweb.h"
#include "sim/handlers/deviceparam.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simstore.h"
#include "sim/simpassword.h"
#include "sim/simserver.h"
#include "sim/simuploads.h"
#include "tests/support/rawwire.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include "dm/telvarcbor.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QtEndian>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using KelvaneTest::answerOn;
using KelvaneTest::connectFrom;
using KelvaneTest::connectRaw;
using KelvaneTest::frameOf;
using KelvaneTest::loginOf;

std::unique_ptr<QTcpSocket> signedInRaw(SimFixture &f, const QString &user = QStringLiteral("admin"),
                                        const QString &source = QStringLiteral("127.0.0.1"))
{
    auto s = connectRaw(f.port(), source);
    if (!s || answerOn(*s, frameOf(loginOf(f, user))).code != 0)
        return nullptr;
    return s;
}

// The web port of the device as the session is handed it, or -1.
TelvarGetDeviceInfoResponseMessage webInfoOn(QTcpSocket &s, const TelvarDevice &device)
{
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(device.get_device_uid());
    TelvarGetDeviceInfoResponseMessage info;
    const auto env = answerOn(s, frameOf(request));
    if (env.code != 0 || !info.fromCbor(env.body))
        info.set_web_port(-1);
    return info;
}

// A login form posted to a device's web stub from source, naming host; what
// came back before the stub closed ("no connection" when none was made).
QByteArray postWebLogin(const QString &ip, quint16 port, const QString &source, const QByteArray &host,
                        const QByteArray &user, const QByteArray &pwd)
{
    auto s = connectFrom(ip, port, source);
    if (!s)
        return QByteArray("no connection");
    const QByteArray body = "User=" + simWebLoginEncode(user) + "&Pwd=" + simWebLoginEncode(pwd) + "&LanguageParam=2";
    s->write("POST /goform/WEB_UsrLoginAjaxProc HTTP/1.1\r\nHost:" + host + "\r\nContent-Length: "
             + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray reply;
    while (s->waitForReadyRead(3000))
        reply += s->readAll();
    return reply;
}

// A frame header announcing length bytes.
QByteArray headOf(quint32 length)
{
    QByteArray head(4, '\0');
    qToBigEndian(length, head.data());
    return head;
}

// Whether the server closed s within ms, found by writing to it (a client
// that reads nothing learns of the close only when it writes).
bool closedByWriting(QTcpSocket &s, int ms)
{
    QElapsedTimer t;
    t.start();
    while (s.state() == QAbstractSocket::ConnectedState && !t.hasExpired(ms)) {
        s.write(QByteArray(1, 'x'));
        s.waitForBytesWritten(50);
        s.waitForReadyRead(50);
    }
    return s.state() != QAbstractSocket::ConnectedState;
}

qint64 pendingOf(SimFixture &f, const QString &user)
{
    qint64 bytes = 0;
    f.sim().run([&](SimServer &server) { bytes = server.pendingBytesOf(user); });
    return bytes;
}

// Milliseconds one request of a signed-in handle takes.
qint64 roundTrip(int handle)
{
    QElapsedTimer t;
    t.start();
    TelvarGetRoleResponseMessage roles;
    if (DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), roles) != 0)
        return -1;
    return t.elapsed();
}

// A case of the login guard alone: true when it holds, why it does not otherwise.
using GuardCase = std::function<bool(QString *why)>;

SimLoginGuard::Rules guardRules()
{
    SimLoginGuard::Rules rules;
    rules.allowed = 3;
    rules.delayMs = 1000;
    rules.maxDelayMs = 4000;
    rules.memoryMs = 60000;
    rules.inFlight = 4;
    return rules;
}

QString peerNo(int i)
{
    return QStringLiteral("10.%1.%2.%3").arg((i >> 16) & 255).arg((i >> 8) & 255).arg(i & 255);
}

// Fails account from peer once, admitted or not; true when it was admitted.
bool guess(SimLoginGuard &g, const QString &account, const QString &peer, bool exists, qint64 now)
{
    if (g.admit(account, peer, exists, now) != 0)
        return false;
    g.failed(account, peer, exists, now);
    return true;
}

// A raw session of a demo user and its token, or null.
std::unique_ptr<QTcpSocket> sessionOf(SimFixture &f, const QString &user, std::string *token)
{
    auto s = connectRaw(f.port());
    if (!s)
        return nullptr;
    const auto signedIn = answerOn(*s, frameOf(loginOf(f, user)));
    TelvarLoginResponseMessage login;
    if (signedIn.code != 0 || !login.fromCbor(signedIn.body))
        return nullptr;
    *token = login.get_session_token();
    return s;
}

// The answer code of an upload name in "faces"; the name in *name.
int askUploadName(QTcpSocket &s, std::string *name = nullptr)
{
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("faces");
    ask.set_suffix("jpg");
    const auto env = answerOn(s, frameOf(ask));
    TelvarFileUploadNameResponseMessage answer;
    if (env.code == 0 && name && answer.fromCbor(env.body))
        *name = answer.get_remote_name();
    return env.kind < 0 ? -9999 : env.code;
}

qint64 heldBytes(SimFixture &f, const std::string &user)
{
    qint64 bytes = 0;
    f.sim().run([&](SimServer &server) { bytes = SimUploads::of(server).heldBytes(user); });
    return bytes;
}

// A file connection that opened an upload of size bytes under name, and the
// open's answer code.
std::pair<std::unique_ptr<QTcpSocket>, int> openUpload(SimFixture &f, const std::string &token, const std::string &name,
                                                       qint64 size)
{
    auto file = connectRaw(f.port());
    if (!file)
        return {nullptr, -9999};
    TelvarFileOpenRequestMessage open;
    open.set_session_token(token);
    open.set_direction(1);
    open.set_remote_name(name);
    open.set_file_size(size);
    const int code = answerOn(*file, frameOf(open)).code;
    return {std::move(file), code};
}

} // namespace

Q_DECLARE_METATYPE(GuardCase)

class tst_SimBounds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void loginGuard_data();
    void loginGuard();
    void guessesOnOneAccountAreBoundedWhateverTheAddress();
    void ownPasswordChecksAreThrottled_data();
    void ownPasswordChecksAreThrottled();
    void partialFrameIsDroppedAfterItsTime();
    void unreadAnswersStopTheirConnection();
    void oneUsersConnectionsHoldBoundedBytes();
    void signInsPassIdleUnauthenticatedSockets();
    void webStubsAreBounded();
    void webStubsAnswerOnlyWhomTheyWereHandedTo();
    void uploadsHoldTheirAnnouncedSize();
    void unusedUploadNamesAreBounded();
};

void tst_SimBounds::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimBounds::loginGuard_data()
{
    QTest::addColumn<GuardCase>("c");
    QTest::newRow("past the allowance one check per delay, whoever asks") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        for (int i = 0; i < 3; ++i)
            guess(g, QStringLiteral("guard"), peerNo(i), true, 1000);
        int admitted = 0;
        for (int i = 100; i < 120; ++i)
            admitted += guess(g, QStringLiteral("guard"), peerNo(i), true, 1000) ? 1 : 0;
        int later = 0;
        for (int i = 200; i < 220; ++i)
            later += guess(g, QStringLiteral("guard"), peerNo(i), true, 2000) ? 1 : 0;
        *why = QStringLiteral("%1 then %2 of 20 admitted").arg(admitted).arg(later);
        return admitted == 1 && later == 1;
    });
    QTest::newRow("a burst gets no more checks than may be in flight") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        int admitted = 0;
        for (int i = 0; i < 50; ++i)
            admitted += g.admit(QStringLiteral("guard"), peerNo(i), true, 1000) == 0 ? 1 : 0;
        *why = QStringLiteral("%1 of 50 admitted at once").arg(admitted);
        return admitted == 4;
    });
    QTest::newRow("an address the user signed in from is not held back") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        const QString home = QStringLiteral("127.0.0.1");
        if (g.admit(QStringLiteral("guard"), home, true, 1000) != 0)
            return false;
        g.succeeded(QStringLiteral("guard"), home, true, 1000);
        for (int i = 0; i < 10; ++i)
            guess(g, QStringLiteral("guard"), peerNo(i), true, 1000 + i);
        const qint64 stranger = g.admit(QStringLiteral("guard"), QStringLiteral("127.0.0.99"), true, 1100);
        const qint64 user = g.admit(QStringLiteral("guard"), home, true, 1100);
        *why = QStringLiteral("a stranger waits %1 ms, the user %2 ms").arg(stranger).arg(user);
        return stranger > 0 && user == 0;
    });
    QTest::newRow("the user signing in hands the guessers no fresh allowance") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        const QString home = QStringLiteral("127.0.0.1");
        qint64 now = 1000;
        for (int i = 0; i < 10; ++i, now += 5000)
            guess(g, QStringLiteral("guard"), peerNo(i), true, now);
        if (g.admit(QStringLiteral("guard"), home, true, now) != 0)
            return false;
        g.succeeded(QStringLiteral("guard"), home, true, now);
        now += 5000;
        int admitted = 0;
        for (int i = 100; i < 120; ++i)
            admitted += guess(g, QStringLiteral("guard"), peerNo(i), true, now) ? 1 : 0;
        *why = QStringLiteral("%1 of 20 admitted after the user signed in").arg(admitted);
        return admitted == 1;
    });
    QTest::newRow("a few mistakes of the user are forgotten at sign-in") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        const QString home = QStringLiteral("127.0.0.1");
        for (int i = 0; i < 3; ++i)
            guess(g, QStringLiteral("guard"), home, true, 1000);
        if (g.admit(QStringLiteral("guard"), home, true, 1000) != 0)
            return false;
        g.succeeded(QStringLiteral("guard"), home, true, 1000);
        const int delay = g.admit(QStringLiteral("guard"), peerNo(7), true, 1000) == 0
                ? g.failed(QStringLiteral("guard"), peerNo(7), true, 1000)
                : -1;
        *why = QStringLiteral("the next failure waits %1 ms").arg(delay);
        return delay == 0;
    });
    QTest::newRow("no flood of names and addresses clears an account's failures") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        for (int i = 0; i < 4; ++i)
            guess(g, QStringLiteral("guard"), peerNo(i), true, 1000);
        qint64 now = 2000;
        for (int i = 0; i < 30000; ++i, now += 1)
            guess(g, QStringLiteral("name-%1").arg(i), peerNo(1000 + i), false, now);
        // Its last delay is over: one check passes, and the next waits again,
        // as it would not for an account whose failures were forgotten.
        const qint64 first = g.admit(QStringLiteral("guard"), peerNo(99998), true, now);
        const qint64 second = g.admit(QStringLiteral("guard"), peerNo(99999), true, now);
        *why = QStringLiteral("the account waits %1 ms, then %2 ms; %3 remembered")
                       .arg(first).arg(second).arg(g.remembered());
        return g.remembered() <= 2 * 10000 + 1 && first == 0 && second > 0;
    });
    QTest::newRow("failures are forgotten after a while") << GuardCase([](QString *why) {
        SimLoginGuard g(guardRules());
        for (int i = 0; i < 10; ++i)
            guess(g, QStringLiteral("guard"), QStringLiteral("127.0.0.5"), true, 1000 + i);
        const qint64 soon = g.admit(QStringLiteral("guard"), QStringLiteral("127.0.0.6"), true, 2000);
        g.sweep(1000 + 60001 + 10);
        const qint64 later = g.admit(QStringLiteral("guard"), QStringLiteral("127.0.0.6"), true, 1000 + 60001 + 10);
        *why = QStringLiteral("%1 ms, then %2 ms").arg(soon).arg(later);
        return soon > 0 && later == 0 && g.remembered() == 2;
    });
}

void tst_SimBounds::loginGuard()
{
    QFETCH(GuardCase, c);
    QString why;
    QVERIFY2(c(&why), qPrintable(why));
}

// Sixteen addresses guessing one account: few checks whatever the count of
// connections, the user signs in from where they signed in before, and
// anyone soon after the guessing stops.
void tst_SimBounds::guessesOnOneAccountAreBoundedWhateverTheAddress()
{
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().loginFailuresAllowed = 3;
    fixture.options().loginFailureDelayMs = 300;
    fixture.options().loginFailureMaxDelayMs = 600;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.login(QStringLiteral("guard")) >= 1); // the user's own address: 127.0.0.1
    auto admitted = [&] {
        qint64 n = 0;
        fixture.sim().run([&](SimServer &server) { n = server.loginGuard().admitted(); });
        return n;
    };
    const qint64 before = admitted();

    struct Guesser
    {
        std::unique_ptr<QTcpSocket> socket;
        telvar::wire::FrameReader frames;
        quint32 id = 1;
    };
    std::vector<Guesser> guessers(16);
    int answers = 0;
    const QByteArray wrong = frameOf(loginOf(fixture, QStringLiteral("guard"), QStringLiteral("wrong")));
    for (size_t i = 0; i < guessers.size(); ++i) {
        Guesser &g = guessers[i];
        g.socket = connectRaw(fixture.port(), QStringLiteral("127.0.0.%1").arg(2 + i));
        QVERIFY(g.socket);
        QObject::connect(g.socket.get(), &QTcpSocket::readyRead, g.socket.get(), [&g, &answers, &wrong] {
            g.frames.append(g.socket->readAll());
            QByteArray payload;
            while (g.frames.next(payload)) {
                ++answers;
                g.socket->write(wrong); // the next guess as soon as the last is answered
            }
        });
        g.socket->write(wrong);
    }
    QElapsedTimer flood;
    flood.start();
    QVERIFY(KelvaneTest::waitUntil([&] { return answers >= 80; }, 30000));
    const qint64 checks = admitted() - before;
    // The allowance, one a delay after it, and the checks in flight at most.
    const qint64 bound = 3 + flood.elapsed() / 300 + 16;
    QVERIFY2(checks <= bound, qPrintable(QStringLiteral("%1 checks in %2 ms for %3 answers")
                                                  .arg(checks).arg(flood.elapsed()).arg(answers)));
    // The user, from where they signed in before, is not locked out.
    QVERIFY(fixture.login(QStringLiteral("guard")) >= 1);
    for (Guesser &g : guessers)
        g.socket->abort();
    // From elsewhere, soon after the guessing stops.
    auto elsewhere = connectRaw(fixture.port(), QStringLiteral("127.0.0.99"));
    QVERIFY(elsewhere);
    QElapsedTimer after;
    after.start();
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return answerOn(*elsewhere, frameOf(loginOf(fixture, QStringLiteral("guard")))).code == 0; }, 5000));
    QVERIFY2(after.elapsed() < 3000, qPrintable(QString::number(after.elapsed())));
}

void tst_SimBounds::ownPasswordChecksAreThrottled_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("account");
    QTest::newRow("changing one's own password") << QStringLiteral("change") << QStringLiteral("operator");
    QTest::newRow("checking one's own password") << QStringLiteral("verify") << QStringLiteral("operator");
    // Counted under the administrator's name, whose password it is.
    QTest::newRow("the administrator's password again") << QStringLiteral("again") << QStringLiteral("admin");
}

// A wrong old password counts as a failed login: past the allowance it is
// answered late with its own code, and other clients are served meanwhile.
void tst_SimBounds::ownPasswordChecksAreThrottled()
{
    QFETCH(QString, request);
    QFETCH(QString, account);
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().loginFailuresAllowed = 2;
    // Long enough that another client's round trip fits in it on a busy
    // two-processor machine: the delay is what is checked, not the speed.
    fixture.options().loginFailureDelayMs = 1200;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int other = fixture.login(QStringLiteral("admin"));
    QVERIFY(other >= 1);
    auto s = signedInRaw(fixture, QStringLiteral("operator"));
    QVERIFY(s);
    auto frame = [&](const QString &password, quint32 id) {
        if (request == QLatin1String("change")) {
            TelvarModifyUserPasswordRequestMessage m;
            m.setOldPwd(password.toStdString());
            m.setPwd("Kelvane-Changed-77");
            return frameOf(m, id);
        }
        if (request == QLatin1String("again")) {
            TelvarPasswordAgainAuthRequestMessage m;
            m.setValue(password.toStdString());
            return frameOf(m, id);
        }
        TelvarVerifyUserPasswordRequestMessage m;
        m.set_user_pwd(password.toStdString());
        return frameOf(m, id);
    };
    for (quint32 i = 0; i < 2; ++i)
        QCOMPARE(answerOn(*s, frame(QStringLiteral("wrong"), 10 + i)).code, int(TelvarError::WrongUserOrPassword));
    QElapsedTimer t;
    t.start();
    s->write(frame(QStringLiteral("wrong"), 20));
    s->flush();
    QVERIFY(roundTrip(other) >= 0);
    QVERIFY2(t.elapsed() < 1200, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(answerOn(*s, QByteArray()).code, int(TelvarError::TooManyLoginFailures));
    QVERIFY(t.elapsed() >= 1150);
    // The right password passes once the delay is over.
    QCOMPARE(answerOn(*s, frame(fixture.password(account), 30)).code, 0);
}

// A frame trickled a byte at a time (each byte would renew an idle timer)
// is dropped once its time is over.
void tst_SimBounds::partialFrameIsDroppedAfterItsTime()
{
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().frameTimeoutMs = 500;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto s = signedInRaw(fixture);
    QVERIFY(s);
    s->write(headOf(1024 * 1024) + QByteArray(100, 'x'));
    QElapsedTimer t;
    t.start();
    while (s->state() == QAbstractSocket::ConnectedState && !t.hasExpired(5000)) {
        s->write(QByteArray(1, 'x'));
        s->waitForBytesWritten(50);
        s->waitForReadyRead(100);
    }
    QCOMPARE(s->state(), QAbstractSocket::UnconnectedState);
    // A request sent whole is still answered.
    const int handle = fixture.login();
    QVERIFY(handle >= 1);
    QVERIFY(roundTrip(handle) >= 0);
}

// A client that sends requests and reads none: the server stops reading from
// it once its unsent answers pass the bound (they stay bounded), others are
// served, and it is closed when the answers do not move.
void tst_SimBounds::unreadAnswersStopTheirConnection()
{
    SimFixture fixture(QStringLiteral("demo"));
    const qint64 bound = 256 * 1024;
    fixture.options().maxUnsentBytes = bound;
    fixture.options().unreadAnswersTimeoutMs = 1500;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int other = fixture.login(QStringLiteral("operator"));
    QVERIFY(other >= 1);
    auto s = signedInRaw(fixture);
    QVERIFY(s);
    // Qt reads no more than this for the client; the rest stays in the kernel.
    s->setReadBufferSize(4096);
    TelvarGetUserChannelRequestMessage list;
    list.set_page_no(1);
    list.set_page_size(1000);
    QByteArray requests;
    for (quint32 i = 0; i < 1000; ++i)
        requests += frameOf(list, 100 + i);
    s->write(requests);
    // The answers pile up to the bound, then the server reads no more.
    QVERIFY(KelvaneTest::waitUntil([&] {
        s->waitForBytesWritten(10);
        return pendingOf(fixture, QStringLiteral("admin")) >= bound;
    }, 10000));
    qint64 largest = 0;
    for (int i = 0; i < 10; ++i) {
        const qint64 ms = roundTrip(other);
        QVERIFY(ms >= 0);
        QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
        largest = qMax(largest, pendingOf(fixture, QStringLiteral("admin")));
    }
    // One answer may pass the bound; a thousand do not.
    QVERIFY2(largest < 4 * bound, qPrintable(QString::number(largest)));
    QVERIFY(closedByWriting(*s, 10000));
    QVERIFY(KelvaneTest::waitUntil([&] { return pendingOf(fixture, QStringLiteral("admin")) == 0; }));
}

// Several connections of one user, each holding most of a large frame: what
// the server keeps for them together stays within the user's bound, and the
// frames' time frees it.
void tst_SimBounds::oneUsersConnectionsHoldBoundedBytes()
{
    SimFixture fixture(QStringLiteral("demo"));
    const qint64 bound = 1024 * 1024;
    fixture.options().maxPendingBytesPerUser = bound;
    fixture.options().frameTimeoutMs = 1500;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int other = fixture.login(QStringLiteral("operator"));
    QVERIFY(other >= 1);
    std::vector<std::unique_ptr<QTcpSocket>> holders;
    for (int i = 0; i < 4; ++i) {
        auto s = signedInRaw(fixture);
        QVERIFY(s);
        s->write(headOf(900 * 1024) + QByteArray(800 * 1024, 'x'));
        holders.push_back(std::move(s));
    }
    for (auto &s : holders)
        s->waitForBytesWritten(1000);
    qint64 largest = 0;
    for (int i = 0; i < 10; ++i) {
        QVERIFY(roundTrip(other) >= 0);
        largest = qMax(largest, pendingOf(fixture, QStringLiteral("admin")));
    }
    QVERIFY2(largest > 0, "nothing held at all");
    // The bound, and at most one read past it.
    QVERIFY2(largest <= bound + 256 * 1024, qPrintable(QString::number(largest)));
    QVERIFY(KelvaneTest::waitUntil([&] { return pendingOf(fixture, QStringLiteral("admin")) == 0; }, 10000));
}

// Idle sockets that never sign in, from several addresses, fill the server:
// sign-ins still get through (each takes the place of the oldest idle one).
void tst_SimBounds::signInsPassIdleUnauthenticatedSockets()
{
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().maxConnections = 24;
    fixture.options().maxConnectionsPerPeer = 6;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int peer = 2; peer < 6; ++peer) {
        for (int i = 0; i < 6; ++i) {
            auto s = connectRaw(fixture.port(), QStringLiteral("127.0.0.%1").arg(peer));
            QVERIFY(s);
            idle.push_back(std::move(s));
        }
    }
    QVERIFY(KelvaneTest::waitUntil([&] {
        int n = 0;
        fixture.sim().run([&](SimServer &server) { n = server.connectionCount(); });
        return n == 24;
    }));
    // Five, and the one below: the limit per address holds for the signed-in too.
    int signedIn = 0;
    for (int i = 0; i < 5; ++i)
        signedIn += fixture.login(QStringLiteral("operator")) >= 1 ? 1 : 0;
    QCOMPARE(signedIn, 5);
    int handle = fixture.login();
    QVERIFY(handle >= 1);
    QVERIFY(roundTrip(handle) >= 0);
}

// The devices' web stubs: an idle connection is closed at its time, a
// device's connections are capped, and password guesses are throttled per
// device whatever the address.
void tst_SimBounds::webStubsAreBounded()
{
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().webRequestTimeoutMs = 400;
    fixture.options().webMaxConnectionsPerDevice = 3;
    fixture.options().loginFailuresAllowed = 2;
    fixture.options().loginFailureDelayMs = 1000;
    fixture.options().loginFailureMaxDelayMs = 1000;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int admin = fixture.login();
    QVERIFY(admin >= 1);
    TelvarGetUserChannelRequestMessage list;
    list.set_page_no(1);
    list.set_page_size(1000);
    TelvarGetUserChannelResponseMessage devices;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, list, devices), 0);
    TelvarDevice device;
    for (const TelvarDevice &d : devices.get_devices()) {
        if (d.get_device_name() == "Office Roof Thermal")
            device = d;
    }
    QVERIFY(!device.get_device_ip().empty());
    TelvarGetDeviceInfoRequestMessage request;
    request.setCmd("get_device_info");
    request.setUID(device.get_device_uid());
    TelvarGetDeviceInfoResponseMessage info;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, request, info), 0);
    const QString ip = QString::fromStdString(device.get_device_ip());
    const quint16 port = quint16(info.get_web_port());
    auto stubConnections = [&] {
        int n = -1;
        fixture.sim().run([&](SimServer &server) {
            if (auto *stub = server.findChild<SimDeviceWebStub *>(QString(), Qt::FindDirectChildrenOnly))
                n = stub->connectionCount();
        });
        return n;
    };

    // Idle: closed at its time, bytes trickled in or not.
    auto idle = connectFrom(ip, port);
    QVERIFY(idle);
    idle->write("POST /goform/WEB_UsrLoginAjaxProc HTTP/1.1\r\n");
    QElapsedTimer t;
    t.start();
    while (idle->state() == QAbstractSocket::ConnectedState && !t.hasExpired(5000)) {
        idle->write("X");
        idle->waitForReadyRead(50);
    }
    QCOMPARE(idle->state(), QAbstractSocket::UnconnectedState);

    // Capped: of ten idle connections three are served at a time, and every
    // one is served (closed at its time) in the end.
    std::vector<std::unique_ptr<QTcpSocket>> many;
    for (int i = 0; i < 10; ++i) {
        auto s = connectFrom(ip, port);
        QVERIFY(s);
        many.push_back(std::move(s));
    }
    int most = 0;
    QVERIFY(KelvaneTest::waitUntil([&] {
        most = qMax(most, stubConnections());
        int open = 0;
        for (auto &s : many) {
            s->waitForReadyRead(1);
            open += s->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        }
        return open == 0;
    }, 15000));
    QVERIFY2(most >= 1 && most <= 3, qPrintable(QString::number(most)));

    // Guesses: two failures answered, a third checked, then answers unchecked
    // from any address until the delay is over.
    const QByteArray user = QByteArray::fromStdString(info.get_web_user());
    // The stub answers 127.0.0.2 once a session from there was handed its port.
    auto second = signedInRaw(fixture, QStringLiteral("admin"), QStringLiteral("127.0.0.2"));
    QVERIFY(second);
    QCOMPARE(webInfoOn(*second, device).get_web_port(), int(port));
    const QByteArray host = ip.toLatin1() + ':' + QByteArray::number(port);
    auto post = [&](const QByteArray &pwd, const QString &source) {
        return postWebLogin(ip, port, source, host, user, pwd);
    };
    for (int i = 0; i < 3; ++i) {
        const QByteArray reply = post("nope-" + QByteArray::number(i), QStringLiteral("127.0.0.1"));
        QVERIFY2(reply.contains("login.asp?err=1"), reply.constData());
    }
    const QByteArray held = post("nope-x", QStringLiteral("127.0.0.1"));
    QVERIFY2(held.startsWith("HTTP/1.1 429"), held.constData());
    const QByteArray elsewhere = post("nope-y", QStringLiteral("127.0.0.2"));
    QVERIFY2(elsewhere.startsWith("HTTP/1.1 429"), elsewhere.constData());
    // The right password passes once the delay is over.
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return post(QByteArray::fromStdString(info.get_web_password()), QStringLiteral("127.0.0.1"))
                           .contains("main.asp"); },
            5000));
}

// A device's web stub starts only for a user who may configure the device,
// answers only the addresses it was handed to, and only requests naming the
// address handed out.
void tst_SimBounds::webStubsAnswerOnlyWhomTheyWereHandedTo()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    TelvarDevice device;
    fixture.sim().runStore([&](SimStore &store) {
        if (const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                    [](const TelvarDevice &x) { return x.get_device_name() == "Office Roof Thermal"; }))
            device = *d;
    });
    const QString ip = QString::fromStdString(device.get_device_ip());
    QVERIFY(!ip.isEmpty());

    // The operator may not configure devices: nothing listens for it.
    auto viewer = signedInRaw(fixture, QStringLiteral("operator"));
    QVERIFY(viewer);
    const TelvarGetDeviceInfoResponseMessage seen = webInfoOn(*viewer, device);
    QVERIFY(seen.get_web_port() > 0);
    QVERIFY(seen.get_web_password().empty());
    // Asked of this server: other tests' simulators may hold the same
    // address and port meanwhile.
    bool listens = true;
    fixture.sim().run([&](SimServer &server) {
        listens = SimDeviceWebStub::of(&server, server.store())->listensFor(device.get_id());
    });
    QVERIFY(!listens);

    auto admin = signedInRaw(fixture);
    QVERIFY(admin);
    const TelvarGetDeviceInfoResponseMessage info = webInfoOn(*admin, device);
    const quint16 port = quint16(info.get_web_port());
    QVERIFY(port > 0);
    const QByteArray user = QByteArray::fromStdString(info.get_web_user());
    const QByteArray pwd = QByteArray::fromStdString(info.get_web_password());
    const QByteArray host = ip.toLatin1() + ':' + QByteArray::number(port);
    const QString handed = QStringLiteral("127.0.0.1");
    QVERIFY(postWebLogin(ip, port, handed, host, user, pwd).contains("main.asp"));
    const QByteArray stranger = postWebLogin(ip, port, QStringLiteral("127.0.0.3"), host, user, pwd);
    QVERIFY2(stranger.isEmpty() || stranger == "no connection", stranger.constData());
    const QByteArray elsewhere = postWebLogin(ip, port, handed, "attacker.example:" + QByteArray::number(port), user, pwd);
    QVERIFY2(elsewhere.startsWith("HTTP/1.1 400"), elsewhere.constData());
}

// An upload holds the size it announces in its user's quota from the moment it
// opens, beside what the user stores and their other uploads under way: names
// asked first carry no more than the quota between them, and a user at the
// quota is handed no further name. Other users keep theirs.
void tst_SimBounds::uploadsHoldTheirAnnouncedSize()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    constexpr qint64 kMiB = 1024 * 1024;
    std::string token;
    auto s = sessionOf(fixture, QStringLiteral("operator"), &token);
    QVERIFY(s);
    std::string names[3];
    for (std::string &name : names)
        QCOMPARE(askUploadName(*s, &name), 0);
    auto first = openUpload(fixture, token, names[0], 200 * kMiB);
    QCOMPARE(first.second, 0);
    // 200 MiB under way: a second 200 MiB does not fit beside it, 56 MiB does.
    QCOMPARE(openUpload(fixture, token, names[1], 200 * kMiB).second, int(TelvarError::Busy));
    auto second = openUpload(fixture, token, names[1], 56 * kMiB);
    QCOMPARE(second.second, 0);
    // The quota is held whole: no name, and not one more byte under the third.
    QCOMPARE(askUploadName(*s), int(TelvarError::Busy));
    QCOMPARE(openUpload(fixture, token, names[2], 1).second, int(TelvarError::Busy));
    // Another user's quota is their own.
    std::string adminToken;
    auto admin = sessionOf(fixture, QStringLiteral("admin"), &adminToken);
    QVERIFY(admin);
    std::string adminName;
    QCOMPARE(askUploadName(*admin, &adminName), 0);
    QCOMPARE(openUpload(fixture, adminToken, adminName, 200 * kMiB).second, 0);
    // An upload that ends unfinished gives its bytes back.
    first.first->abort();
    QTRY_COMPARE(heldBytes(fixture, "operator"), 56 * kMiB);
    QCOMPARE(askUploadName(*s), 0);
    QCOMPARE(openUpload(fixture, token, names[2], 200 * kMiB).second, 0);
}

// Names handed out that no upload used are bounded per user, whatever the
// sessions; the names of a session that ended are forgotten.
void tst_SimBounds::unusedUploadNamesAreBounded()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    std::string token;
    auto first = sessionOf(fixture, QStringLiteral("operator"), &token);
    auto second = sessionOf(fixture, QStringLiteral("operator"), &token);
    QVERIFY(first && second);
    constexpr int kBound = 512;
    for (int i = 0; i < kBound / 2; ++i) {
        QCOMPARE(askUploadName(*first), 0);
        QCOMPARE(askUploadName(*second), 0);
    }
    QCOMPARE(askUploadName(*first), int(TelvarError::Busy));
    QCOMPARE(askUploadName(*second), int(TelvarError::Busy));
    // Another user is handed names all the same.
    auto other = sessionOf(fixture, QStringLiteral("admin"), &token);
    QVERIFY(other);
    QCOMPARE(askUploadName(*other), 0);
    // The first session ends: its names go, and the user is handed names again.
    QCOMPARE(answerOn(*first, frameOf(TelvarLogoutRequestMessage())).code, 0);
    for (int i = 0; i < kBound / 2; ++i)
        QCOMPARE(askUploadName(*second), 0);
    QCOMPARE(askUploadName(*second), int(TelvarError::Busy));
}

QTEST_MAIN(tst_SimBounds)
#include "tst_simbounds.moc"
