// The simulator's record and media services: a download address goes only to
// a session that sees the channel, its token opens nothing else, the service
// answers slices of the granted range only, and a download resumed after a
// kill is whole. The RTSP service reads no body before a token and holds
// unplayed streams briefly.

#include "clientlib/video/downloadprocessevent.h"
#include "clientlib/video/workthread.h"
#include "clientlib/video/znplayer.h"
#include "message/mediamessages.h"
#include "message/telvarerrorcode.h"
#include "message/videoerrors.h"
#include "sdk/daxsdk.h"
#include "sim/media/simmedia.h"
#include "sim/media/simrecordservice.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

// A status of 0 means that no complete head arrived, or that its first line held no number. Header
// names are stored in lower case, and a header sent twice keeps its last value.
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
    // Both stay negative until the blank line after the head has been seen, so the body test
    // further down cannot pass on a half-read head.
    int headEnd = -1;
    qint64 length = -1;
    // The loop ends in one of three ways: the announced body is there, the connection is gone with
    // nothing left to read, or 20 seconds have passed. A partial answer is still returned, for the
    // caller's checks to fail on.
    while (timer.elapsed() < 20000) {
        data += socket.readAll();
        // The head is searched for only until it is found, so the headers are parsed once however
        // many reads the body takes.
        if (headEnd < 0 && (headEnd = data.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = data.left(headEnd).split('\n');
            // "HTTP/1.1 200 OK" split at blanks gives 200 as its second word. QList::value()
            // returns an empty array where a word is missing, which becomes 0 instead of an index
            // out of range.
            a.status = lines.value(0).split(' ').value(1).toInt();
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines.at(i).indexOf(':');
                // The lines were split at the line feed alone, so trimming also removes the
                // carriage return left at the end of each value.
                a.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            // Without a Content-Length header this is 0, and the answer counts as complete at the
            // end of its head.
            length = a.headers.value("content-length").toLongLong();
        }
        // The 4 is the blank line's own length: with the head ending at 100 and a body of 50, the
        // answer is whole at 154 bytes.
        if (headEnd >= 0 && data.size() - headEnd - 4 >= length)
            break;
        // Bytes can still be buffered after the other side has closed, so a lost connection ends
        // the loop only once they have been taken.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(100);
    }
    if (headEnd >= 0)
        a.body = data.mid(headEnd + 4, int(length));
    // The end of the connection is awaited only if the answer announced it, so a kept connection
    // costs no five seconds. The state is looked at first because waitForDisconnected() returns
    // false on a socket that is already unconnected.
    if (a.headers.value("connection") == "close")
        a.closed = socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(5000);
    return a;
}

// What a download window would be told.
class Progress : public QObject
{
public:
    // Entries look like "yyyy-MM-dd hh:mm:ss 100", and the resume test waits for one by its exact
    // text. The lists have no lock: they rely on the events being delivered in the thread that
    // reads them, as posted events are.
    QStringList reached; // "time percent"
    QStringList failures;
    bool event(QEvent *e) override
    {
        // The types are compared as integers, and only a match makes the cast below valid. Events
        // of other types go on to QObject.
        if (int(e->type()) == DownloadProcessChangeEvent::EventType) {
            QString uid, begin, end, time;
            int percent = 0;
            static_cast<DownloadProcessChangeEvent *>(e)->getDownloadPorcessInfo(uid, begin, end, time, percent);
            reached << QStringLiteral("%1 %2").arg(time).arg(percent);
            return true;
        }
        if (int(e->type()) == DownloadProcessFailedEvent::EventType) {
            QString key;
            int code = 0;
            bool stop = false;
            static_cast<DownloadProcessFailedEvent *>(e)->getErrorInfo(key, code, stop);
            // Only the code is kept; the tests need to know that there was a failure and to print
            // which one.
            failures << QString::number(code);
            return true;
        }
        return QObject::event(e);
    }
};

// The presentation timestamps (90 kHz) of the PES packets of an MPEG-TS
// file's first elementary stream, in file order; a cut packet ends the list
// with -1.
QVector<qint64> presentationTimes(const QByteArray &ts)
{
    // A caller that checks for strictly rising values also catches the -1 of a cut file, since it
    // is lower than any real timestamp before it.
    QVector<qint64> times;
    int pid = -1;
    // Transport stream packets are 188 bytes long and start with the sync byte 0x47. A wrong byte
    // there means that the packets have lost their alignment, for instance because a partial
    // packet was left in the middle.
    for (int at = 0; at < ts.size(); at += 188) {
        if (at + 188 > ts.size() || ts.at(at) != 0x47) {
            times << -1;
            break;
        }
        // Unsigned bytes are needed for the shifts below: a plain char of 0x80 or more could be
        // negative and would spread its sign into the higher bits.
        const auto *p = reinterpret_cast<const uchar *>(ts.constData() + at);
        const bool unitStart = p[1] & 0x40;
        // The packet identifier has 13 bits, the upper five in the second byte: 0x41 and 0x00 give
        // 0x100, the 0x40 being the unit start flag.
        const int packetPid = ((p[1] & 0x1f) << 8) | p[2];
        // Bit 1 of this value says that there is a payload, bit 2 that an adaptation field comes
        // before it. With both set, the payload begins after the field, whose length byte does not
        // count itself.
        const int adaptation = (p[3] >> 4) & 3;
        int payload = 4;
        if (adaptation & 2)
            payload += 1 + p[4];
        // The timestamp's last byte is pes[13], so 14 bytes of payload must lie within the packet
        // for the reads below to stay inside it.
        if (!(adaptation & 1) || !unitStart || payload + 14 > 188)
            continue;
        const uchar *pes = p + payload;
        // A packet counts if it has the start code 00 00 01, a video stream id from 0xe0 to 0xef
        // and the flag for a presentation timestamp. Audio is therefore left out of the frame
        // count.
        if (pes[0] != 0 || pes[1] != 0 || pes[2] != 1 || (pes[3] & 0xf0) != 0xe0 || !(pes[7] & 0x80))
            continue;
        if (pid < 0)
            pid = packetPid;
        if (packetPid != pid)
            continue;
        // The 33 bits come in groups of 3, 15 and 15, each followed by a marker bit that the masks
        // and the last shift drop. The bytes 21 00 07 D8 61 give 98304 + 27648 + 48 = 126000,
        // which is 1.4 seconds at 90 kHz.
        const qint64 pts = (qint64(pes[9] & 0x0e) << 29) | (qint64(pes[10]) << 22) | (qint64(pes[11] & 0xfe) << 14)
                | (qint64(pes[12]) << 7) | (qint64(pes[13]) >> 1);
        times << pts;
    }
    return times;
}

// One RTSP request on an open connection and its answer's status and
// headers (0 when the connection ended first).
struct RtspAnswer
{
    int status = 0;
    QMap<QByteArray, QByteArray> headers;
};

// Each extra header must bring its own line end, because the blank line that closes the head is
// added straight after them. The answer's body is read but not returned.
RtspAnswer rtsp(QTcpSocket &socket, const QByteArray &method, const QByteArray &url, int cseq,
                const QByteArray &headers = {})
{
    socket.write(method + ' ' + url + " RTSP/1.0\r\nCSeq: " + QByteArray::number(cseq) + "\r\n" + headers + "\r\n");
    RtspAnswer a;
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        data += socket.readAll();
        const int headEnd = data.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            const QList<QByteArray> lines = data.left(headEnd).split('\n');
            a.status = lines.value(0).split(' ').value(1).toInt();
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines.at(i).indexOf(':');
                a.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            // The description's body, read whole so that it is not taken for the next answer.
            const int length = a.headers.value("content-length").toInt();
            while (data.size() < headEnd + 4 + length && timer.elapsed() < 20000 && socket.waitForReadyRead(100))
                data += socket.readAll();
            return a;
        }
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(100);
    }
    return a;
}

// HTTP/1.1 keeps the connection open unless told otherwise, so the same socket can send several of
// these in turn.
QByteArray get(const QString &path)
{
    return "GET " + path.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
}

} // namespace

// All tests share one running simulator, so its event log, counters and encoded slices carry over
// from one to the next. A test that counts something has to clear it first or compare a before
// with an after.
class tst_SimRecordService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void addressesGoOnlyToSessionsThatSeeTheChannel();
    void theServiceAnswersSlicesOfTheGrantOnly();
    void rangesWithoutRecordingsAreRefused_data();
    void rangesWithoutRecordingsAreRefused();
    void idleSocketsWithoutATokenKeepNoDownloadOut();
    void aSliceAskedAgainIsNotEncodedAgain();
    void aDownloadResumedAfterAKillIsWhole();
    void describedStreamsHoldFewPlacesForAShortWhile();
    void rtspBodiesAreRefusedUnreadBeyondTheirBound_data();
    void rtspBodiesAreRefusedUnreadBeyondTheirBound();

private:
    // The address, or the error code as text.
    QString downloadUrl(int handle, int channelId, qint64 start, qint64 end, qint64 at = 0);
    // As with downloads, a failure comes back as the error code in text. QUrl finds no scheme in a
    // bare number, so the callers tell the two apart by the scheme.
    QString liveUrl(int handle, int channelId);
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
    // The fixture exists even if its start failed, since it is created before that check, so the
    // pointer can be used here.
    m_fixture->logoutAll();
    m_fixture.reset();
}

QString tst_SimRecordService::downloadUrl(int handle, int channelId, qint64 start, qint64 end, qint64 at)
{
    // Times travel as local time in whole seconds, so the tests compute in seconds since the epoch
    // and convert only here.
    const auto text = [](qint64 s) {
        return QDateTime::fromSecsSinceEpoch(s).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    };
    TelvarGetPlayUrlRequestMessage req;
    req.set_channel_id(channelId);
    req.set_stream_id(2);
    req.set_play_type(2);
    req.set_start_time(text(start));
    req.set_end_time(text(end));
    // A position of 0 stands for "from the beginning" and is replaced by the start of the range.
    req.set_play_time(text(at ? at : start));
    TelvarGetPlayUrlResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    return code ? QString::number(code) : QString::fromStdString(resp.get_url());
}

QString tst_SimRecordService::liveUrl(int handle, int channelId)
{
    TelvarGetPlayUrlRequestMessage req;
    req.set_channel_id(channelId);
    req.set_stream_id(2);
    req.set_play_type(32);
    TelvarGetPlayUrlResponseMessage resp;
    const int code = DAX_SendReqAndRecvResp(handle, req, resp);
    return code ? QString::number(code) : QString::fromStdString(resp.get_url());
}

void tst_SimRecordService::addressesGoOnlyToSessionsThatSeeTheChannel()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    const int guard = m_fixture->login(QStringLiteral("guard"));
    QVERIFY(admin > 0 && guard > 0);
    // Taken once, so that both users ask for exactly the same range and differ only in what they
    // may see.
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 86400;
    // The guard sees the Harbour District only: some channels are not his.
    int refused = 0, granted = 0;
    for (int id = 1; id <= 40; ++id) {
        const QString forAdmin = downloadUrl(admin, id, start, start + 60);
        // A channel for which even the administrator gets no address proves nothing about rights,
        // so it is not counted as a refusal to the guard.
        if (!forAdmin.startsWith(QLatin1String("http://")))
            continue;
        QVERIFY(QUrl(forAdmin).path().startsWith(QLatin1String("/record/")));
        const QString forGuard = downloadUrl(guard, id, start, start + 60);
        if (forGuard.startsWith(QLatin1String("http://")))
            ++granted;
        else
            ++refused;
    }
    // Both counts are needed: a service that refused the guard everything, or nothing, would pass
    // one of them.
    QVERIFY(granted > 0);
    QVERIFY(refused > 0);
    // A download that has reached its end asks nothing more.
    for (int id = 1; id <= 40; ++id) {
        if (downloadUrl(admin, id, start, start + 60).startsWith(QLatin1String("http://"))) {
            // The end is not part of the range, so a position equal to it leaves nothing to fetch
            // and is refused as a parameter, not as a missing recording.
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
    // The loop stops as soon as a channel is found, which leaves url holding that channel's
    // address for the rest of the test.
    for (int id = 1; id <= 40 && !channel; ++id) {
        url = QUrl(downloadUrl(admin, id, start, start + 25));
        if (url.scheme() == QLatin1String("http"))
            channel = id;
    }
    QVERIFY(channel > 0);
    // Entries left by earlier tests would break the comparison of the whole log further down.
    m_fixture->sim().runMedia([](SimMediaService &media) { media.clearEvents(); });

    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    QVERIFY(socket.waitForConnected(5000));
    // Slices from the grant's position, then from where the client asks.
    Answer a = ask(socket, get(url.path()));
    QCOMPARE(a.status, 200);
    QCOMPARE(a.headers.value("x-record-start").toLongLong(), start);
    QCOMPARE(a.headers.value("x-record-end").toLongLong(), start + 25);
    QCOMPARE(a.headers.value("x-record-from").toLongLong(), start);
    // The client asked for no length, so the service cuts the range into slices itself and names
    // the end of each. The next request starts from there.
    QCOMPARE(a.headers.value("x-record-to").toLongLong(), start + SimRecordService::kSliceSeconds);
    QVERIFY(a.body.size() > 188);
    QCOMPARE(a.body.at(0), char(0x47)); // MPEG-TS packets
    a = ask(socket, get(url.path() + QStringLiteral("?from=%1").arg(start + 20)));
    QCOMPARE(a.status, 200);
    // Only five seconds remain from start + 20, so the slice stops at the end of the grant and
    // does not run to its full length.
    QCOMPARE(a.headers.value("x-record-to").toLongLong(), start + 25);
    // Outside the range: refused, and the connection ends.
    a = ask(socket, get(url.path() + QStringLiteral("?from=%1").arg(start + 25)));
    QCOMPARE(a.status, 416);
    QVERIFY(a.closed);

    // Two slices and a refused third request on one connection leave one entry for the download
    // and one for its end, not one per request.
    const QStringList expected{QStringLiteral("download %1").arg(channel), QStringLiteral("stop %1").arg(channel)};
    QStringList log;
    // The list is filled by reference and read on the next line, which counts on runMedia()
    // returning only after the function has run.
    m_fixture->sim().runMedia([&](SimMediaService &media) { log = media.eventSummary(); });
    QCOMPARE(log, expected);

    struct Case
    {
        const char *name;
        QByteArray head;
        int status;
    };
    const QString token = url.path().section(QLatin1Char('/'), -1);
    // This token is itself good and for the same channel. If it is refused on a connection that
    // already serves the first one, the reason can only be the change of download.
    const QString otherToken = QUrl(downloadUrl(admin, channel, start + 100, start + 125)).path().section(QLatin1Char('/'), -1);
    // The first two rows mark a difference: a token of the right form that nobody was granted gets
    // 403, a path that has no such form gets 400. The last two do the same for positions, 416 for
    // a number outside the range and 400 for no number.
    const QVector<Case> refusals{
            {"unknown token", get(QStringLiteral("/record/0123456789abcdef0123456789abcdef")), 403},
            {"not a token", get(QStringLiteral("/record/../../etc/passwd")), 400},
            {"other method", "POST " + url.path().toLatin1() + " HTTP/1.1\r\n\r\n", 405},
            {"head too long", "GET " + QByteArray(9000, 'a') + " HTTP/1.1\r\n\r\n", 400},
            {"before the range", get(url.path() + QStringLiteral("?from=%1").arg(start - 1)), 416},
            {"from no number", get(url.path() + QStringLiteral("?from=x")), 400},
    };
    for (const Case &c : refusals) {
        // Each case needs a fresh socket, because a refusal is expected to end the connection it
        // was given on.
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
    m_fixture->sim().runMedia([&](SimMediaService &media) { log = media.eventSummary(); });
    // The log has not been cleared since the comparison above and holds the later downloads too,
    // so only the presence of the entry is tested.
    QVERIFY(log.contains(QStringLiteral("refused 0")));
}

void tst_SimRecordService::rangesWithoutRecordingsAreRefused_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("served");
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The row that must succeed shows that the others fail for their dates and not because
    // everything is refused.
    QTest::newRow("yesterday") << now - 86400 << true;
    // One day after the epoch, so that the local time still reads 1970 in time zones west of
    // Greenwich.
    QTest::newRow("1970") << qint64(86400) << false;
    QTest::newRow("2100") << QDateTime(QDate(2100, 1, 1), QTime(0, 0)).toSecsSinceEpoch() << false;
    QTest::newRow("tomorrow") << now + 86400 << false;
}

void tst_SimRecordService::rangesWithoutRecordingsAreRefused()
{
    QFETCH(qint64, start);
    QFETCH(bool, served);
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    // A channel with recordings yesterday.
    int channel = 0;
    // The channel is chosen by a range known to work, so a refusal of the row's own range cannot
    // be put down to the channel.
    const qint64 yesterday = QDateTime::currentSecsSinceEpoch() - 86400;
    for (int id = 1; id <= 40 && !channel; ++id) {
        if (downloadUrl(admin, id, yesterday, yesterday + 60).startsWith(QLatin1String("http://")))
            channel = id;
    }
    QVERIFY(channel > 0);
    const QString url = downloadUrl(admin, channel, start, start + 60);
    QCOMPARE(url.startsWith(QLatin1String("http://")), served);
    if (!served)
        QCOMPARE(url, QString::number(TelvarError::NoRecordFound));
}

void tst_SimRecordService::idleSocketsWithoutATokenKeepNoDownloadOut()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 86400;
    QUrl url;
    for (int id = 1; id <= 40 && url.scheme() != QLatin1String("http"); ++id)
        url = QUrl(downloadUrl(admin, id, start, start + 10));
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    // More idle sockets than the service has places, none showing a token.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    // The sockets stay in the vector, and so stay open, until the test ends. They are held by
    // pointer because a QTcpSocket can be neither copied nor moved.
    for (int i = 0; i < SimRecordService::kMaxConnections + 8; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(url.host(), quint16(url.port()));
        QVERIFY(idle.back()->waitForConnected(5000));
    }
    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    QVERIFY(socket.waitForConnected(5000));
    const Answer a = ask(socket, get(url.path()));
    // The full answer shows that a connection with a token gets a place although the silent ones
    // outnumber the places.
    QCOMPARE(a.status, 200);
    QVERIFY(a.body.size() > 188);
}

void tst_SimRecordService::aSliceAskedAgainIsNotEncodedAgain()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    // Two days back and seven seconds on keeps this range apart from those of the other tests. A
    // slice that had been encoded before would leave the difference at 0 where 1 is expected.
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 2 * 86400 + 7;
    QUrl url;
    for (int id = 1; id <= 40 && url.scheme() != QLatin1String("http"); ++id)
        url = QUrl(downloadUrl(admin, id, start, start + 10));
    QCOMPARE(url.scheme(), QStringLiteral("http"));
    quint64 before = 0;
    // The counter runs over the whole life of the service, so only its growth during this test
    // means anything.
    m_fixture->sim().runMedia([&](SimMediaService &media) { before = media.recordSlicesEncoded(); });
    QByteArray first;
    for (int i = 0; i < 3; ++i) {
        // Each turn opens a new connection, so the encoded slice has to outlive the connection it
        // was made for, and the address has to work more than once.
        QTcpSocket socket;
        socket.connectToHost(url.host(), quint16(url.port()));
        QVERIFY(socket.waitForConnected(5000));
        const Answer a = ask(socket, get(url.path()));
        QCOMPARE(a.status, 200);
        if (i == 0)
            first = a.body;
        QCOMPARE(a.body, first);
    }
    quint64 after = 0;
    m_fixture->sim().runMedia([&](SimMediaService &media) { after = media.recordSlicesEncoded(); });
    QCOMPARE(after - before, quint64(1));
}

void tst_SimRecordService::aDownloadResumedAfterAKillIsWhole()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    const qint64 start = QDateTime::currentSecsSinceEpoch() - 86400;
    // Six slices leave room to stop in the middle of the range and still have several to fetch
    // after the resume.
    const qint64 end = start + 6 * SimRecordService::kSliceSeconds;
    int channel = 0;
    QUrl url;
    for (int id = 1; id <= 40 && !channel; ++id) {
        url = QUrl(downloadUrl(admin, id, start, end));
        if (url.scheme() == QLatin1String("http"))
            channel = id;
    }
    QVERIFY(channel > 0);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder does not exist yet. The worker has to create it, and its permissions are checked
    // at the end along with the file's.
    const QString target = dir.filePath(QStringLiteral("Gate/range"));
    // The download grows under this name, and the name without ".part" is expected only for a
    // finished recording.
    const QString partial = target + WorkThread::fileSuffix() + QStringLiteral(".part");
    const auto timeText = [](qint64 s) { return QDateTime::fromSecsSinceEpoch(s).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
    const QString key = QStringLiteral("1#1#%1_%2_%3").arg(channel).arg(timeText(start), timeText(end));

    // The usual umask would leave new files readable by everyone.
    const mode_t umaskBefore = ::umask(022);
    // The umask belongs to the whole process. The guard puts it back even when a failed check
    // leaves the test early.
    const auto restoreUmask = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    // Declared before the workers, which are given pointers to both, so that they outlive them.
    Progress progress;
    ZNPlayer player;
    // Both runs use the same target and the same key, and that makes the second one a resume.
    // Player, address, receiver and key are set before the recording is opened, and the thread
    // starts last, when all of it is in place.
    const auto run = [&](WorkThread &worker, const QString &address) {
        worker.setPlayer(&player);
        worker.setFilePath(address.toStdString());
        worker.setVideoWidget(&progress);
        worker.setTaskKey(key);
        QVERIFY(worker.startRecordMediaStream(target, QStringLiteral("Gate"), 1));
        QVERIFY(worker.initPlayer());
        worker.startThread();
    };
    {
        WorkThread first;
        run(first, url.toString());
        // At least two reports must be in before the stop, so that the file can be ahead of the
        // position, one slice in, from which the download is resumed below.
        QTRY_VERIFY_WITH_TIMEOUT(progress.reached.size() >= 2, 60000);
        first.stopThread();
    }
    QVERIFY(progress.failures.isEmpty());
    // Killed inside the next slice's write: the start of a slice is on the disk.
    QFile file(partial);
    // In append mode each write goes to the end of the file, while reading is still needed to copy
    // its beginning.
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Append));
    file.seek(0);
    // That is 7620 bytes: 40 whole packets and 100 bytes of the next. The remainder is cut inside
    // a packet, so if it stayed in the file, everything after it would be out of step.
    const QByteArray head = file.read(188 * 40 + 100);
    file.seek(file.size());
    QCOMPARE(file.write(head), qint64(head.size()));
    file.close();
    // The task file had noted only the first slice's end.
    const QString resumed = downloadUrl(admin, channel, start, end, start + SimRecordService::kSliceSeconds);
    QVERIFY2(resumed.startsWith(QLatin1String("http://")), qPrintable(resumed));
    // Reports from the first run must not be taken for progress of the second.
    progress.reached.clear();
    {
        // The block ends this worker before the finished file is opened and measured.
        WorkThread second;
        run(second, resumed);
        // A failure ends the wait as well, so that its code is printed at once and not hidden
        // behind a timeout of a minute.
        QTRY_VERIFY_WITH_TIMEOUT(progress.reached.contains(timeText(end) + QStringLiteral(" 100")) || !progress.failures.isEmpty(), 60000);
    }
    QVERIFY2(progress.failures.isEmpty(), qPrintable(progress.failures.join(QLatin1Char(','))));
    QFile whole(target + WorkThread::fileSuffix());
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QVector<qint64> times = presentationTimes(whole.readAll());
    QVERIFY(times.size() > 10);
    // Strictly rising times rule out a slice written twice and, through the -1, a torn packet.
    // They would not show a gap; the count of frames below does that.
    for (int i = 1; i < times.size(); ++i)
        QVERIFY2(times.at(i) > times.at(i - 1), qPrintable(QStringLiteral("timestamp %1 of %2 does not advance").arg(i).arg(times.size())));
    // Every frame of the range, once.
    QCOMPARE(times.size(), int((end - start) * SimMediaService::frameRate(2)));
    QVERIFY(!QFile::exists(partial));
    // The recording is nobody else's, nor its folder.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Under the umask set above, a file created in the ordinary way would get 0644 and a folder
    // 0755. Zero here therefore means that the worker narrowed the permissions itself.
    QCOMPARE(int(whole.permissions() & others), 0);
    QCOMPARE(int(QFileInfo(dir.filePath(QStringLiteral("Gate"))).permissions() & others), 0);
}

void tst_SimRecordService::describedStreamsHoldFewPlacesForAShortWhile()
{
    const int admin = m_fixture->login(QStringLiteral("admin"));
    // A second user is needed because the limit is counted per user: one fills it, the other must
    // not notice.
    const int other = m_fixture->login(QStringLiteral("operator"));
    QVERIFY(admin > 0 && other > 0);
    QUrl theirs, mine;
    // Both addresses are asked for anew in each turn, so the loop ends on one channel that both
    // users can see.
    for (int id = 1; id <= 40 && (theirs.scheme() != QLatin1String("rtsp") || mine.scheme() != QLatin1String("rtsp")); ++id) {
        theirs = QUrl(liveUrl(other, id));
        mine = QUrl(liveUrl(admin, id));
    }
    QCOMPARE(theirs.scheme(), QStringLiteral("rtsp"));
    QCOMPARE(mine.scheme(), QStringLiteral("rtsp"));

    // Descriptions that are never played: a page of windows at a time per
    // user (16), no more.
    constexpr int kUnplayedPerUser = 16;
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    QList<int> statuses;
    // Two more than the limit: requests 1 to 16 get 200, the 17th and 18th get 503. Each has its
    // own connection, which stays open and keeps its place.
    for (int i = 0; i < kUnplayedPerUser + 2; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(theirs.host(), quint16(theirs.port()));
        QVERIFY(idle.back()->waitForConnected(5000));
        statuses << rtsp(*idle.back(), "DESCRIBE", theirs.toEncoded(), 1).status;
    }
    QList<int> expected;
    for (int i = 0; i < kUnplayedPerUser + 2; ++i)
        expected << (i < kUnplayedPerUser ? 200 : 503);
    // Comparing the whole list also checks where the refusals begin, not just how many there are.
    QCOMPARE(statuses, expected);

    // Another user plays all the same.
    QTcpSocket player;
    player.connectToHost(mine.host(), quint16(mine.port()));
    QVERIFY(player.waitForConnected(5000));
    QCOMPARE(rtsp(player, "DESCRIBE", mine.toEncoded(), 1).status, 200);
    // Interleaved transport sends the media over this same TCP connection, so one socket is enough
    // to keep the stream playing.
    const RtspAnswer setup = rtsp(player, "SETUP", mine.toEncoded() + "/stream=0", 2,
                                  "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n");
    QCOMPARE(setup.status, 200);
    // The header may carry a timeout after the identifier: "abc;timeout=60" must be sent back as
    // "abc".
    const QByteArray session = setup.headers.value("session").split(';').value(0);
    QCOMPARE(rtsp(player, "PLAY", mine.toEncoded(), 3, "Session: " + session + "\r\n").status, 200);

    // The unplayed ones are let go soon, and their places with them.
    const auto allClosed = [&] {
        for (auto &s : idle) {
            // No event loop runs inside this function, so the short wait gives the socket a chance
            // to notice that the other side has closed.
            s->waitForReadyRead(10);
            s->readAll();
            if (s->state() == QAbstractSocket::ConnectedState)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(allClosed(), 20000);
    // The stream that is being played must survive the clearing out, which shows that only
    // unplayed ones are let go.
    QVERIFY(player.state() == QAbstractSocket::ConnectedState);
    QTcpSocket again;
    again.connectToHost(theirs.host(), quint16(theirs.port()));
    QVERIFY(again.waitForConnected(5000));
    // The same user, refused before, is served again, so the closed connections have given their
    // places back.
    QCOMPARE(rtsp(again, "DESCRIBE", theirs.toEncoded(), 1).status, 200);
}

void tst_SimRecordService::rtspBodiesAreRefusedUnreadBeyondTheirBound_data()
{
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<qint64>("announced");
    QTest::addColumn<bool>("refused");
    // Of the four combinations only a small body with a token is accepted: without a token the
    // size makes no difference, and with one it decides.
    QTest::newRow("no token, a gigabyte announced") << false << qint64(1) * 1024 * 1024 * 1024 << true;
    QTest::newRow("no token, a small body") << false << qint64(64) << true;
    QTest::newRow("a token, a gigabyte announced") << true << qint64(1) * 1024 * 1024 * 1024 << true;
    QTest::newRow("a token, a small body") << true << qint64(64) << false;
}

void tst_SimRecordService::rtspBodiesAreRefusedUnreadBeyondTheirBound()
{
    QFETCH(bool, withToken);
    QFETCH(qint64, announced);
    QFETCH(bool, refused);
    const int admin = m_fixture->login(QStringLiteral("admin"));
    QVERIFY(admin > 0);
    QUrl url;
    for (int id = 1; id <= 40 && url.scheme() != QLatin1String("rtsp"); ++id)
        url = QUrl(liveUrl(admin, id));
    QCOMPARE(url.scheme(), QStringLiteral("rtsp"));
    // The form is that of a real token and host and port stay the same, so the request reaches the
    // service and fails only because the token was never granted.
    if (!withToken)
        url.setPath(QStringLiteral("/play/0123456789abcdef0123456789abcdef"));

    QTcpSocket socket;
    socket.connectToHost(url.host(), quint16(url.port()));
    QVERIFY(socket.waitForConnected(5000));
    QByteArray answers;
    int cseq = 1;
    // The sequence number rises with each request, as RTSP asks. A length of 0 leaves out the body
    // headers altogether.
    const auto request = [&](const QByteArray &method, qint64 length) {
        QByteArray head = method + ' ' + url.toEncoded() + " RTSP/1.0\r\nCSeq: " + QByteArray::number(cseq++) + "\r\n";
        if (length > 0)
            head += "Content-Type: text/parameters\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
        socket.write(head + "\r\n");
    };
    // This is called again and again while waiting, so it adds to what has already come. A closed
    // connection also counts as answered, since a refusal may consist of nothing else.
    const auto answered = [&](int count) {
        answers += socket.readAll();
        return answers.count("RTSP/1.0 ") >= count || socket.state() != QAbstractSocket::ConnectedState;
    };
    // A request naming the address first: with a live token the service
    // knows whom it talks to.
    request("DESCRIBE", 0);
    QTRY_VERIFY_WITH_TIMEOUT(answered(1), 20000);
    // The status must be 200 exactly when the token is real, so a failure in either direction
    // shows here before the body is tried.
    QCOMPARE(answers.startsWith("RTSP/1.0 200"), withToken);

    // Then a body: a small one is sent whole, of a large one a megabyte,
    // which a service that reads what it is told would wait on quietly.
    answers.clear();
    request("GET_PARAMETER", announced);
    // The announced 64 bytes are sent in full; of the gigabyte only 1048576 bytes are, so its
    // announced length is never reached.
    socket.write(QByteArray(int(qMin<qint64>(announced, 1024 * 1024)), 'x'));
    QTRY_VERIFY_WITH_TIMEOUT(answered(1), 20000);
    // A connection closed without an answer counts as a refusal too. Closing a TCP connection with
    // unread data in it can reset it, and the 413 is then lost on the way.
    const bool tooLarge = answers.startsWith("RTSP/1.0 413") || (answers.isEmpty() && socket.state() != QAbstractSocket::ConnectedState);
    QVERIFY2(tooLarge == refused, answers.left(200).constData());
}

// The test needs an event loop for its timed waits but no display, so it runs on a core
// application.
QTEST_GUILESS_MAIN(tst_SimRecordService)
#include "tst_simrecordservice.moc"
