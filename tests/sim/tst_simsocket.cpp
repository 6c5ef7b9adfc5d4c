// A connection's socket on the server's loop: what it tells its connection
// about sending.

#include "sim/simsocket.h"
#include "simloopthread.h"

#include <QtTest/QtTest>

#include <atomic>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A connected pair over loopback TCP: the client's end and the accepted one.
bool connectedPair(int *client, int *accepted)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bool ok = listener >= 0 && ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
              && ::listen(listener, 1) == 0
              && ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0;
    *client = ok ? ::socket(AF_INET, SOCK_STREAM, 0) : -1;
    ok = ok && ::connect(*client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    *accepted = ok ? ::accept(listener, nullptr, nullptr) : -1;
    if (listener >= 0)
        ::close(listener);
    return ok && *accepted >= 0;
}

// Reads exactly size bytes from the client's blocking end.
bool readAll(int fd, qint64 size)
{
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    while (size > 0) {
        const ssize_t n = ::recv(fd, buffer.data(), size_t(std::min<qint64>(size, buffer.size())), 0);
        if (n <= 0)
            return false;
        size -= n;
    }
    return true;
}
} // namespace

class tst_SimSocket : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sendsAreToldWhereTheyWait_data();
    void sendsAreToldWhereTheyWait();
};

void tst_SimSocket::sendsAreToldWhereTheyWait_data()
{
    QTest::addColumn<bool>("everySend");
    QTest::newRow("answers") << false;
    QTest::newRow("a download's chunks") << true;
}

// Answers the kernel takes at once are not told (a connection recounts
// nothing for them), unless every send is asked for; a send the kernel
// cannot take whole is, and so is the end of that wait.
void tst_SimSocket::sendsAreToldWhereTheyWait()
{
    QFETCH(bool, everySend);
    int client = -1;
    int accepted = -1;
    QVERIFY(connectedPair(&client, &accepted));
    std::atomic<int> told{0};
    std::atomic<qint64> backlogWhenTold{-1};
    SimLoopThread loop;
    SimSocket *socket = nullptr;
    loop.run([&] {
        socket = new SimSocket(accepted, loop.context());
        socket->setTellEverySend(everySend);
        QObject::connect(socket, &SimSocket::bytesWritten, [&, socket] {
            backlogWhenTold = socket->backlog();
            ++told;
        });
    });
    constexpr int kAnswers = 50;
    for (int i = 0; i < kAnswers; ++i) {
        loop.run([&] { socket->write(QByteArray(100, 'a')); }); // each its own pass, sent before the loop waits
        QVERIFY(readAll(client, 100));
    }
    loop.run([] {}); // a pass after the last send: what it told is counted
    QCOMPARE(told.load(), everySend ? kAnswers : 0);

    // More than the kernel holds while the client reads nothing.
    const qint64 flood = 64 * 1024 * 1024;
    const int before = told.load();
    backlogWhenTold = -1;
    loop.run([&] { socket->write(QByteArray(int(flood), 'b')); });
    QTRY_VERIFY(told.load() > before);
    qint64 waiting = 0;
    loop.run([&] { waiting = socket->backlog(); });
    QVERIFY(waiting > 0);
    QVERIFY(readAll(client, flood));
    QTRY_COMPARE(backlogWhenTold.load(), qint64(0));
    loop.run([&] { waiting = socket->backlog(); });
    QCOMPARE(waiting, qint64(0));
    loop.run([&] { delete socket; });
    ::close(client);
}

QTEST_GUILESS_MAIN(tst_SimSocket)
#include "tst_simsocket.moc"
