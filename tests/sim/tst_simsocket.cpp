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
    void aSocketClosedWhileOthersSendLeavesThemSending();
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

// What one pass writes to three connections leaves before the loop waits,
// also where the second's send deletes the third, still queued (a send's
// signal may end any connection): the first two answers go, the third's
// client sees its connection closed, and the loop goes on sending.
void tst_SimSocket::aSocketClosedWhileOthersSendLeavesThemSending()
{
    int clients[3];
    int accepted[3];
    for (int i = 0; i < 3; ++i)
        QVERIFY(connectedPair(&clients[i], &accepted[i]));
    SimLoopThread loop;
    SimSocket *sockets[3] = {};
    loop.run([&] {
        for (int i = 0; i < 3; ++i)
            sockets[i] = new SimSocket(accepted[i], loop.context());
        sockets[1]->setTellEverySend(true);
        QObject::connect(sockets[1], &SimSocket::bytesWritten, sockets[1], [&] {
            delete sockets[2];
            sockets[2] = nullptr;
        });
    });
    loop.run([&] {
        for (SimSocket *socket : sockets)
            socket->write(QByteArray(100, 'a'));
    });
    QVERIFY(readAll(clients[0], 100));
    QVERIFY(readAll(clients[1], 100));
    char byte;
    QCOMPARE(::recv(clients[2], &byte, 1, 0), ssize_t(0)); // closed, nothing sent
    bool deleted = false;
    loop.run([&] { deleted = !sockets[2]; });
    QVERIFY(deleted);
    loop.run([&] { sockets[0]->write(QByteArray(10, 'b')); });
    QVERIFY(readAll(clients[0], 10));
    loop.run([&] {
        delete sockets[0];
        delete sockets[1];
    });
    for (int fd : clients)
        ::close(fd);
}

QTEST_GUILESS_MAIN(tst_SimSocket)
#include "tst_simsocket.moc"
