// The simulator's server as a peer sees it on the wire: bad frames, requests
// before login, the control channel switch, restarts over the same data.

#include "message/devicemessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarwire.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simstore.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

namespace {

// Builds a frame by hand, a four-byte big-endian length and then the payload, so a test can send
// payloads that the envelope encoder would not produce. A payload of 4 bytes gives 00 00 00 04
// followed by those bytes, 8 in all.
QByteArray rawFrame(const QByteArray &payload)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(payload.size()), out.data());
    return out + payload;
}

// Sends bytes on a fresh connection and reports whether the server closed it.
bool serverCloses(quint16 port, const QByteArray &bytes)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    // A failed connect counts as "not closed", so a server that cannot be reached never passes for
    // one that hung up.
    if (!s.waitForConnected(2000))
        return false;
    s.write(bytes);
    s.waitForBytesWritten(2000);
    // The close may already have been seen during the wait for the write. waitForDisconnected()
    // returns false on a socket that is already unconnected, so this case has to be answered
    // first.
    if (s.state() == QAbstractSocket::UnconnectedState)
        return true;
    return s.waitForDisconnected(3000);
}

// One frame on a connected raw socket; the answer's envelope (kind -1 when
// nothing readable came).
telvar::wire::Envelope exchange(QTcpSocket &s, const QByteArray &frame)
{
    telvar::wire::Envelope env;
    env.kind = -1;
    s.write(frame);
    telvar::wire::FrameReader frames;
    QByteArray payload;
    // One read may bring only part of a frame, so bytes are gathered until the reader yields a
    // whole payload. The 3 seconds apply to each wait, not to the whole exchange.
    while (!frames.next(payload)) {
        if (!s.waitForReadyRead(3000))
            return env;
        frames.append(s.readAll());
    }
    if (!telvar::wire::decodeEnvelope(payload, env))
        env.kind = -1;
    return env;
}

// Sends one request on a new connection that has not logged in. The fixed id 7 lets the caller
// check that the answer carries the id of its request.
telvar::wire::Envelope ask(quint16 port, const TelvarMessage &request)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!s.waitForConnected(2000))
        return telvar::wire::Envelope();
    return exchange(s, telvar::wire::encodeMessage(telvar::wire::Request, 7, request));
}

} // namespace

// Qt Test runs the private slots in turn, initTestCase() first, and calls a test once for each row
// of the slot with the same name plus _data. Q_OBJECT in a .cpp file is why the .moc file is
// included at the end.
class tst_SimServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void badFramesCloseOnlyTheirConnection_data();
    void badFramesCloseOnlyTheirConnection();
    void requestsBeforeLoginAreRefused();
    void unreadableBodyAnswersAnError();
    void controlChannelIsOffByDefault();
    void restartKeepsTheData();
    void foldersOfGoneTestsAreRemoved();
};

void tst_SimServer::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimServer::badFramesCloseOnlyTheirConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray oversized(4, '\0');
    // Only the length is sent, one above the limit, and no payload follows. The server has to
    // close on the announced size alone.
    qToBigEndian(quint32(telvar::wire::kMaxFrameSize + 1), oversized.data());
    QTest::newRow("over 16 MiB announced") << oversized;
    QTest::newRow("zero length") << QByteArray(4, '\0');
    QTest::newRow("not CBOR") << rawFrame(QByteArray("\xff\xfe\xfd\xfc", 4));
    QTest::newRow("an array, not a map") << rawFrame(QByteArray("\x83\x01\x02\x03"));
    QTest::newRow("map without a kind") << rawFrame(QByteArray("\xa1\x62id\x01"));
    TelvarGetUserChannelRequestMessage req;
    telvar::wire::Envelope env;
    // The op and body are those of a real request, so the kind is all that is wrong here. The next
    // row reuses the same envelope with another kind.
    env.kind = 9;
    env.op = "TelvarGetUserChannelRequestMessage";
    env.body = req.toCbor();
    QTest::newRow("unknown kind") << telvar::wire::encodeFrame(env);
    env.kind = telvar::wire::Notification;
    QTest::newRow("a notification from a client") << telvar::wire::encodeFrame(env);
}

void tst_SimServer::badFramesCloseOnlyTheirConnection()
{
    QFETCH(QByteArray, bytes);
    SimFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    // The login comes before the bad bytes, and the same handle is used again after them. The last
    // call succeeds only if the server closed the offending connection and kept this one.
    const int handle = fixture.login();
    QVERIFY(handle >= 1);
    QVERIFY(serverCloses(fixture.port(), bytes));
    TelvarGetUserChannelRequestMessage req;
    TelvarGetUserChannelResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
}

void tst_SimServer::requestsBeforeLoginAreRefused()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    TelvarGetUserChannelRequestMessage req;
    req.set_user_id(1); // the user a request names is never trusted
    const telvar::wire::Envelope answer = ask(fixture.port(), req);
    QCOMPARE(answer.kind, int(telvar::wire::Response));
    QCOMPARE(answer.id, 7u);
    QCOMPARE(answer.code, int(TelvarError::NotLoggedIn));
    TelvarGetUserChannelResponseMessage resp;
    // A refusal still carries a body that decodes as the normal response type, with no devices in
    // it.
    QVERIFY(resp.fromCbor(answer.body));
    QVERIFY(resp.get_devices().empty());
}

void tst_SimServer::unreadableBodyAnswersAnError()
{
    SimFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    telvar::wire::Envelope env;
    env.kind = telvar::wire::Request;
    env.id = 3;
    env.op = "TelvarLoginRequestMessage";
    // The length is 12: one byte to open the map, one for the key's header, nine for "user_name"
    // and one for the number.
    env.body = QByteArray("\xa1\x69user_name\x01", 12); // a number where a text belongs
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), fixture.port());
    QVERIFY(s.waitForConnected(2000));
    const telvar::wire::Envelope answer = exchange(s, telvar::wire::encodeFrame(env));
    QCOMPARE(answer.kind, int(telvar::wire::Response));
    QCOMPARE(answer.code, int(TelvarError::Protocol));
    // The envelope itself was readable, so the error is sent as an answer and the connection stays
    // open, unlike after a bad frame.
    QCOMPARE(s.state(), QAbstractSocket::ConnectedState);
}

void tst_SimServer::controlChannelIsOffByDefault()
{
    SimFixture fixture(QStringLiteral("empty"), false);
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int handle = fixture.login();
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op("TelvarGetUserChannelRequestMessage");
    // The fault names the very op that is sent next. Had the refused request taken effect all the
    // same, the list call below would fail.
    req.set_fault(SimFault::CloseConnection);
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), int(TelvarError::UnknownRequest));
    TelvarGetUserChannelRequestMessage list;
    TelvarGetUserChannelResponseMessage listed;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, list, listed), 0);
}

void tst_SimServer::restartKeepsTheData()
{
    // Declared before both simulators, so the folder is removed only after they are destroyed.
    QTemporaryDir dir(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-seed")));
    Simulator::Options options;
    options.dataDir = dir.path();
    options.seed = QStringLiteral("demo");
    int devices = 0;
    {
        // The inner scope destroys this simulator before the second one opens the same folder.
        Simulator sim(options);
        QVERIFY(sim.start());
        sim.runStore([&](SimStore &store) {
            TelvarDevice added;
            added.set_device_name("Added later");
            store.table<TelvarDevice>(simcollection::kDevice).insert(added);
            // Counted after the insert, so the added device is included. If the seed gave 5
            // devices, this is 6, and the restart must find 6 again: 5 would mean the addition was
            // lost, more would mean the seed was applied twice.
            devices = store.table<TelvarDevice>(simcollection::kDevice).count();
        });
    }
    // Started with the same options, seed included, to show that seeding leaves existing data
    // alone.
    Simulator again(options);
    QVERIFY(again.start());
    int after = 0;
    again.runStore([&](SimStore &store) { after = store.table<TelvarDevice>(simcollection::kDevice).count(); });
    QCOMPARE(after, devices);
}

// A test killed at its time-out leaves its seeded folder in memory; the next
// test's first folder removes it, and never one of a process still running.
void tst_SimServer::foldersOfGoneTestsAreRemoved()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QProcess ended;
    ended.setProgram(QStringLiteral("sh"));
    // The shell prints its own process id, because QProcess::processId() is 0 once the process has
    // finished.
    ended.setArguments({QStringLiteral("-c"), QStringLiteral("echo $$")});
    ended.start();
    QVERIFY(ended.waitForFinished());
    const qint64 endedPid = ended.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(endedPid > 0);

    const auto make = [&](const QString &name) {
        QVERIFY(QDir(base.path()).mkpath(name + QStringLiteral("/store")));
        // A file inside a subfolder means that removal has to work on a whole tree, not just an
        // empty folder.
        QVERIFY(KelvaneTest::writeFile(base.filePath(name + QStringLiteral("/store/db")), "rows"));
    };
    const QString ofGone = QStringLiteral("kelvane-sim-p%1-AbC123").arg(endedPid);
    const QString ofLiving = QStringLiteral("kelvane-seed-p%1-xYz789").arg(QCoreApplication::applicationPid());
    // No process id in the name, so nothing tells whether its owner is gone, and it must stay.
    const QString unnamed = QStringLiteral("kelvane-sim-QwErTy");
    // Carries the ended process's id but a foreign prefix, so the id alone must not be enough for
    // removal.
    const QString other = QStringLiteral("someone-p%1-AbC123").arg(endedPid);
    make(ofGone);
    make(ofLiving);
    make(unnamed);
    make(other);

    KelvaneTest::removeMemoryDirsOfGoneProcesses(base.path());
    QDir d(base.path());
    QVERIFY(!d.exists(ofGone));
    QVERIFY(d.exists(ofLiving));
    QVERIFY(d.exists(unnamed));
    QVERIFY(d.exists(other));

    // What the fixtures make carries this process's id.
    QVERIFY(KelvaneTest::memoryDirTemplate(QStringLiteral("kelvane-sim"))
                .contains(QStringLiteral("kelvane-sim-p%1-XXXXXX").arg(QCoreApplication::applicationPid())));
}

// Creates a QCoreApplication without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(tst_SimServer)
#include "tst_simserver.moc"
