// The simulator's record service: a download address goes only to a session
// that sees the channel, its token opens nothing else, and the service
// answers slices of the granted range only.

#include "message/mediamessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/simmedia.h"
#include "sim/simrecordservice.h"
#include "sim/simserver.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <memory>

namespace {

struct Answer
{
    int status = 0;
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
    bool closed = false; // the service ended the connection after it
};

// One request on an open connection, read to the end of its answer.
Answer ask(QTcpSocket &socket, const QByteArray &requestHead)
{
    Answer a;
    socket.write(requestHead);
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    int headEnd = -1;
    qint64 length = -1;
    while (timer.elapsed() < 20000) {
        data += socket.readAll();
        if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = data.left(headEnd).split('\n');
            a.status = lines.value(0).split(' ').value(1).toInt();
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines.at(i).indexOf(':');
                a.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            length = a.headers.value("content-length").toLongLong();
        }
        if (headEnd >= 0 && data.size() - headEnd - 4 >= length)
            break;
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(100);
    }
    if (headEnd >= 0)
        a.body = data.mid(headEnd + 4, int(length));
    if (a.headers.value("connection") == "close")
        a.closed = socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000);
    return a;
}

QByteArray get(const QString &path)
{
    return "GET " + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

} // namespace

class tst_SimRecordService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void addressesGoOnlyToSessionsThatSeeTheChannel();
    void theServiceAnswersSlicesOfTheGrantOnly();

private:
    // The address, or the error code as text.
    QString downloadUrl(int handle, int channelId, qint64 start, qint64 end, qint64 at = 0);
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_SimRecordService::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_SimRecordService::cleanupTestCase()
{
    m_fixture->logoutAll();
    m_fixture.reset();
}

QString tst_SimRecordService::downloadUrl(int handle, int channelId, qint64 start, qint64 end, qint64 at)
{
    const auto text = [](qint64 s) {
        return QDateTime::fromSecsSinceEpoch(s).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    };
    TelvarGetPlayUrlRequestMessage req;
    req.set_channel_id(channelId);
    req.set_stream_id(2);
    req.set_play_type(2);
    req.set_start_time(text(start));
    req.set_end_time(text(end));
    req.set_play_time(text(at ? at : start));
    TelvarGetPlayUrlResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    return code ? QString::number(code) : QString::fromStdString(resp.get_url());
}

void tst_SimRecordService::addressesGoOnlyToSessionsThatSeeTheChannel()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(admin > 0 && guard > 0);
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 86400;
    // The guard sees the Harbour District only: some channels are not his.
    int refused = 0, granted = 0;
    for (int id = 1; id <= 40; ++id) {
        const QString forAdmin = downloadUrl(admin, id, start, start + 60);
        if (!forAdmin.startsWith(QLatin1String("http://")))
            continue;
        QVERIFY(QUrl(forAdmin).path().startsWith(QLatin1String("/record/")));
        const QString forGuard = downloadUrl(guard, id, start, start + 60);
        if (forGuard.startsWith(QLatin1String("http://")))
            ++granted;
        else
            ++refused;
    }
    QVERIFY(granted > 0);
    QVERIFY(refused > 0);
    // A download that has reached its end asks nothing more.
    for (int id = 1; id <= 40; ++id) {
        if (downloadUrl(admin, id, start, start + 60).startsWith(QLatin1String("http://"))) {
            QCOMPARE(downloadUrl(admin, id, start, start + 60, start + 60), QString::number(TelvarError::InvalidParam));
            break;
        }
    }
}

void tst_SimRecordService::theServiceAnswersSlicesOfTheGrantOnly()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 86400;
    int channel = 0;
    QUrl url;
    for (int id = 1; id <= 40 && !channel; ++id) {
        url = QUrl(downloadUrl(admin, id, start, start + 25));
        if (url.scheme() == QLatin1String("http"))
            channel = id;
    }
    QVERIFY(channel > 0);
    m_fixture->sim().run([](SimServer &server) { server.media().clearEvents(); });

    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    QVERIFY(socket.waitForConnected(5000));
    // Slices from the grant's position, then from where the client asks.
    Answer a = ask(socket, get(url.path()));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.headers.value("x-record-start").toLongLong(), start);
    QCOMPARE(a.headers.value("x-record-end").toLongLong(), start + 25);
    QCOMPARE(a.headers.value("x-record-from").toLongLong(), start);
    QCOMPARE(a.headers.value("x-record-to").toLongLong(), start + SimRecordService::kSliceSeconds);
    QVERIFY(a.body.size() > 188);
    QCOMPARE(a.body.at(0), char(0x47)); // MPEG-TS packets
    a = ask(socket, get(url.path() + QStringLiteral("?from=%1").arg(start + 20)));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.headers.value("x-record-to").toLongLong(), start + 25);
    // Outside the range: refused, and the connection ends.
    a = ask(socket, get(url.path() + QStringLiteral("?from=%1").arg(start + 25)));
    QCOMPARE(a.status, 416);
    QVERIFY(a.closed);

    const QStringList expected{QStringLiteral("download %1").arg(channel), QStringLiteral("stop %1").arg(channel)};
    QStringList log;
    m_fixture->sim().run([&](SimServer &server) { log = server.media().eventSummary(); });
    QCOMPARE(log, expected);

    struct Case
    {
        const char *name;
        QByteArray head;
        int status;
    };
    const QString token = url.path().section(QLatin1Char('/'), -1);
    const QString otherToken = QUrl(downloadUrl(admin, channel, start + 100, start + 125)).path().section(QLatin1Char('/'), -1);
    const QVector<Case> refusals{
            {"unknown token", get(QStringLiteral("/record/0123456789abcdef0123456789abcdef")), 403},
            {"not a token", get(QStringLiteral("/record/../../etc/passwd")), 400},
            {"other method", "POST " + url.path().toLatin1() + " HTTP/1.1\r\n\r\n", 405},
            {"head too long", "GET " + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n", 400},
            {"before the range", get(url.path() + QStringLiteral("?from=%1").arg(start - 1)), 416},
            {"from no number", get(url.path() + QStringLiteral("?from=x")), 400},
    };
    for (const Case &c : refusals) {
        QTcpSocket s;
        s.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(s.waitForConnected(5000));
        const Answer r = ask(s, c.head);
        QVERIFY2(r.status == c.status, c.name);
        QVERIFY2(r.closed, c.name);
    }
    // One connection serves one download.
    {
        QTcpSocket s;
        s.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(s.waitForConnected(5000));
        QCOMPARE(ask(s, get(QStringLiteral("/record/") + token)).status, 200);
        const Answer r = ask(s, get(QStringLiteral("/record/") + otherToken));
        QCOMPARE(r.status, 400);
        QVERIFY(r.closed);
    }
    m_fixture->sim().run([&](SimServer &server) { log = server.media().eventSummary(); });
    QVERIFY(log.contains(QStringLiteral("refused 0")));
}

QTEST_GUILESS_MAIN(tst_SimRecordService)
#include "tst_simrecordservice.moc"
