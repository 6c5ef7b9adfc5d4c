// The record download service: an accepting thread and one thread per
// connection, each with blocking sockets polled in short steps so that the
// service's end is noticed at once. Encoding a slice runs a GStreamer
// pipeline without a clock, far faster than real time.

#include "sim/media/simrecordservice.h"

#include "sim/simlog.h"
#include "sim/private/simdescriptorserver_p.h"
#include "sim/media/private/simmediaosd_p.h"
#include "sim/media/private/simmediapicture_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#undef signals
#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <thread>
#include <tuple>

#include <unistd.h>

namespace {

constexpr const char *kPath = "/record/";
// A request head is a line and a few headers; anything longer is no client of ours.
constexpr int kMaxHeadBytes = 8 * 1024;
constexpr int kPollMs = 100;
// A new connection must ask within this (a client of ours asks at once);
// a kept-alive one may idle this long between slices.
constexpr qint64 kFirstRequestMs = 2 * 1000;
constexpr qint64 kIdleMs = 15 * 1000;
// Connections that have not shown a token yet have places of their own:
// beyond them the oldest such connection is closed for a new one, so they
// never keep a download out.
constexpr int kMaxUnauthenticated = 8;
// Encoding is what costs: slices encoded at once, per user and in all. A
// request waits this long for its turn, then is refused (429).
constexpr int kMaxEncodesPerUser = 2;
constexpr qint64 kEncodeWaitMs = 30 * 1000;
// Encoded slices kept for the next download of the same range.
constexpr qint64 kCacheBytes = 64 * 1024 * 1024;
constexpr qint64 kWriteMs = 30 * 1000;
constexpr int kMaxNameChars = 48;

QByteArray statusLine(int status)
{
    switch (status) {
    case 200: return QByteArrayLiteral("HTTP/1.1 200 OK\r\n");
    case 400: return QByteArrayLiteral("HTTP/1.1 400 Bad Request\r\n");
    case 403: return QByteArrayLiteral("HTTP/1.1 403 Forbidden\r\n");
    case 405: return QByteArrayLiteral("HTTP/1.1 405 Method Not Allowed\r\n");
    case 416: return QByteArrayLiteral("HTTP/1.1 416 Range Not Satisfiable\r\n");
    case 429: return QByteArrayLiteral("HTTP/1.1 429 Too Many Requests\r\n");
    default: return QByteArrayLiteral("HTTP/1.1 500 Internal Server Error\r\n");
    }
}

bool isToken(const QString &text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

} // namespace

class SimRecordService::Private
{
public:
    QString address;
    FindGrant findGrant;
    Note note;

    struct Connection
    {
        std::thread thread;
        std::atomic<bool> done{false};
        // Holds a place of a user (showed a valid token).
        std::atomic<bool> authenticated{false};
        // To be closed for a newer connection.
        std::atomic<bool> evicted{false};
    };
    std::mutex mutex;
    SimConnectionThreads<Connection> threads; // its connections under the mutex
    std::atomic<bool> &stopping = threads.stopping;
    std::list<Connection> &connections = threads.connections;
    std::map<std::string, int> perUser;
    int authenticated = 0;

    // Encodes under way, and the slices encoded last.
    std::mutex encodeMutex;
    std::condition_variable encodeDone;
    std::map<std::string, int> encodesPerUser;
    int encodes = 0;
    std::atomic<quint64> encoded{0};
    const int maxEncodes = std::max(2, int(std::thread::hardware_concurrency()) / 2);
    struct CachedSlice
    {
        std::string key;
        QByteArray bytes;
    };
    std::list<CachedSlice> cache; // most recently used first
    qint64 cacheBytes = 0;

    void serve(qintptr descriptor, Connection &connection);
    bool admit();
    // The slice's bytes, from the cache or encoded in the user's turn; empty
    // with busy set when no turn came in time.
    QByteArray slice(const SimPlayGrant &play, qint64 from, qint64 to, bool *busy, QString *error);
};

bool SimRecordService::Private::admit()
{
    // Under the mutex: room for one more connection, closing the oldest one
    // that has not shown a token when they hold all of theirs.
    int waiting = 0;
    Connection *oldest = nullptr;
    for (Connection &c : connections) {
        if (c.done || c.authenticated || c.evicted)
            continue;
        ++waiting;
        if (!oldest)
            oldest = &c;
    }
    if (waiting >= kMaxUnauthenticated && oldest)
        oldest->evicted = true;
    return int(connections.size()) < kMaxConnections + 2 * kMaxUnauthenticated;
}

QByteArray SimRecordService::Private::slice(const SimPlayGrant &play, qint64 from, qint64 to, bool *busy,
                                            QString *error)
{
    // Timestamps count from the range's start: a slice is the same bytes
    // only for the same start.
    const std::string key = QStringLiteral("%1/%2/%3/%4/%5/")
                                    .arg(play.channelId)
                                    .arg(play.streamId)
                                    .arg(play.start)
                                    .arg(from)
                                    .arg(to)
                                    .toStdString()
            + play.channelName.left(kMaxNameChars).toStdString();
    std::unique_lock<std::mutex> lock(encodeMutex);
    const auto cached = [&]() -> QByteArray {
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->key == key) {
                cache.splice(cache.begin(), cache, it);
                return cache.front().bytes;
            }
        }
        return QByteArray();
    };
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QByteArray hit = cached();
        if (!hit.isEmpty())
            return hit;
        if (encodes < maxEncodes && encodesPerUser[play.user] < kMaxEncodesPerUser)
            break;
        if (stopping || waited.elapsed() > kEncodeWaitMs) {
            *busy = true;
            return QByteArray();
        }
        encodeDone.wait_for(lock, std::chrono::milliseconds(kPollMs));
    }
    ++encodes;
    ++encodesPerUser[play.user];
    lock.unlock();
    const QByteArray bytes = encodeSlice(play, from, to, error);
    ++encoded;
    lock.lock();
    --encodes;
    if (--encodesPerUser[play.user] <= 0)
        encodesPerUser.erase(play.user);
    if (!bytes.isEmpty() && bytes.size() <= kCacheBytes / 4) {
        cache.push_front({key, bytes});
        cacheBytes += bytes.size();
        while (cacheBytes > kCacheBytes && !cache.empty()) {
            cacheBytes -= cache.back().bytes.size();
            cache.pop_back();
        }
    }
    encodeDone.notify_all();
    return bytes;
}

void SimRecordService::Private::serve(qintptr descriptor, Connection &connection)
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        return;
    }
    std::string token;      // the grant this connection serves, fixed by its first request
    SimPlayGrant play;
    bool counted = false;   // holds a place of its user
    bool streaming = false; // "download" noted and no "stop" yet
    bool firstRequest = true;

    const auto send = [&](int status, const QByteArray &extraHeaders, const QByteArray &body) {
        QByteArray head = statusLine(status);
        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
        head += extraHeaders;
        head += status == 200 ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        socket.write(head);
        socket.write(body);
        QElapsedTimer timer;
        timer.start();
        while (socket.bytesToWrite() > 0 && socket.state() == QAbstractSocket::ConnectedState && !stopping
               && timer.elapsed() < kWriteMs)
            socket.waitForBytesWritten(kPollMs);
        return socket.bytesToWrite() == 0;
    };

    while (!stopping) {
        // One request head.
        QByteArray head;
        QElapsedTimer idle;
        idle.start();
        const qint64 limit = firstRequest ? kFirstRequestMs : kIdleMs;
        bool complete = false;
        while (!stopping && socket.state() == QAbstractSocket::ConnectedState) {
            head += socket.read(kMaxHeadBytes + 1 - head.size());
            if (head.contains("\r\n\r\n")) {
                complete = true;
                break;
            }
            if (head.size() > kMaxHeadBytes || idle.elapsed() > limit)
                break;
            // Closed for a newer connection only when it has sent nothing:
            // a burst of clients that ask at once keeps every one.
            if (connection.evicted && head.isEmpty() && !socket.waitForReadyRead(0))
                break;
            socket.waitForReadyRead(kPollMs);
        }
        if (!complete) {
            if (head.size() > kMaxHeadBytes)
                send(400, {}, {});
            break;
        }
        firstRequest = false;
        const SimRecordRequest request = simRecordRequest(head);
        if (request.status != 0) {
            send(request.status, {}, {});
            break;
        }
        const std::string &asked = request.token;
        if (!token.empty() && asked != token) {
            // One connection, one download.
            send(400, {}, {});
            break;
        }
        // Downloads, and the single frames of a recorded play.
        SimPlayGrant grant;
        if (!findGrant(asked, &grant) || (grant.playType != 2 && grant.playType != 16)) {
            note(QStringLiteral("refused"), nullptr);
            send(403, {}, {});
            break;
        }
        if (token.empty()) {
            token = asked;
            play = grant;
            std::lock_guard<std::mutex> lock(mutex);
            if (authenticated >= kMaxConnections
                || perUser[play.user] >= kMaxConnectionsPerUser) {
                note(QStringLiteral("refused"), &play);
                send(429, {}, {});
                break;
            }
            ++perUser[play.user];
            ++authenticated;
            connection.authenticated = true;
            connection.evicted = false;
            counted = true;
        }

        const qint64 from = request.hasFrom ? request.from : play.position;
        if (from < play.start || from >= play.end) {
            send(416, {}, {});
            break;
        }
        // A shorter slice where asked: a player stepping frames reads one second.
        const qint64 seconds = request.hasSeconds ? request.seconds : qint64(kSliceSeconds);
        if (seconds < 1 || seconds > kSliceSeconds) {
            send(400, {}, {});
            break;
        }
        const qint64 to = qMin(play.end, from + seconds);
        QString error;
        bool busy = false;
        const QByteArray body = slice(play, from, to, &busy, &error);
        if (busy) {
            send(429, {}, {});
            break;
        }
        if (body.isEmpty()) {
            qWarning().noquote() << "kelvane-sim: record slice of channel" << play.channelId << "-" << error;
            send(500, {}, {});
            break;
        }
        if (!streaming) {
            streaming = true;
            note(play.playType == 2 ? QStringLiteral("download") : QStringLiteral("frames"), &play);
        }
        // The last slice ends the stream before it goes out: the client may
        // start its next download the moment it has read it.
        if (to == play.end && play.playType == 2) {
            streaming = false;
            note(QStringLiteral("stop"), &play);
        }
        QByteArray headers;
        headers += "Content-Type: video/mp2t\r\n";
        headers += "X-Record-Start: " + QByteArray::number(play.start) + "\r\n";
        headers += "X-Record-End: " + QByteArray::number(play.end) + "\r\n";
        headers += "X-Record-From: " + QByteArray::number(from) + "\r\n";
        headers += "X-Record-To: " + QByteArray::number(to) + "\r\n";
        if (!send(200, headers, body))
            break;
    }
    if (streaming)
        note(QStringLiteral("stop"), &play);
    if (counted) {
        std::lock_guard<std::mutex> lock(mutex);
        --authenticated;
        if (--perUser[play.user] <= 0)
            perUser.erase(play.user);
    }
    socket.abort();
}

SimRecordService::SimRecordService(const QString &listenAddress, FindGrant findGrant, Note note) : d(new Private)
{
    d->address = listenAddress.isEmpty() ? QStringLiteral("127.0.0.1") : listenAddress;
    d->findGrant = std::move(findGrant);
    d->note = std::move(note);
}

SimRecordService::~SimRecordService()
{
    d->threads.stop();
}

bool SimRecordService::start(QString *error)
{
    const bool wasListening = d->threads.port != 0;
    if (!wasListening)
        gst_init(nullptr, nullptr);
    SimConnectionThreads<Private::Connection>::Setup setup;
    setup.address = d->address;
    setup.service = QStringLiteral("record service");
    setup.pollMs = kPollMs;
    setup.mutex = &d->mutex;
    setup.admit = [this] { return d->admit(); };
    setup.serve = [this](qintptr descriptor, Private::Connection &c) { d->serve(descriptor, c); };
    if (!d->threads.start(std::move(setup), error))
        return false;
    if (!wasListening)
        qInfo().noquote() << "kelvane-sim: record downloads on http://" + d->address + ":"
                                     + QString::number(d->threads.port);
    return true;
}

quint16 SimRecordService::port() const
{
    return d->threads.port;
}

quint64 SimRecordService::slicesEncoded() const
{
    return d->encoded;
}

QByteArray SimRecordService::encodeSlice(const SimPlayGrant &play, qint64 from, qint64 to, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    if (to <= from || from < play.start)
        return fail(QStringLiteral("empty slice"));
    gst_init(nullptr, nullptr);
    const int fps = SimMediaService::frameRate(play.streamId);
    const qint64 frames = (to - from) * fps;
    const qint64 offsetNs = (from - play.start) * qint64(GST_SECOND);
    // No clock: the source makes frames as fast as the encoder takes them.
    const SimPicture picture = simMediaPictureOf(play.mediaAbility);
    const QString launch =
            QStringLiteral("%1 ! "
                           "textoverlay name=osd font-desc=\"Sans Bold %2\" valignment=top halignment=left "
                           "shaded-background=true ! "
                           "x264enc speed-preset=ultrafast key-int-max=%3 bitrate=%4 threads=1 ! "
                           "h264parse config-interval=-1 ! mpegtsmux ! appsink name=sink sync=false")
                    .arg(simMediaPictureSource(
                            picture, play.streamId,
                            QStringLiteral("num-buffers=%1 timestamp-offset=%2").arg(frames).arg(offsetNs)))
                    .arg(play.streamId == 2 ? 10 : 18)
                    .arg(fps)
                    .arg(play.streamId == 2 ? 192 : 768);
    GError *gerror = nullptr;
    GstElement *pipeline = gst_parse_launch(launch.toUtf8().constData(), &gerror);
    if (!pipeline) {
        const QString why = QString::fromUtf8(gerror ? gerror->message : "unknown error");
        g_clear_error(&gerror);
        return fail(why);
    }
    g_clear_error(&gerror);
    simMediaAttachPicture(pipeline, picture, play.streamId);
    if (GstElement *overlay = gst_bin_get_by_name(GST_BIN(pipeline), "osd")) {
        // The picture shows the record time: the range's start plus the
        // frame's timestamp, which counts from that start.
        simMediaDrawRecordTime(overlay, play.channelName.left(kMaxNameChars), play.start);
        gst_object_unref(overlay);
    }
    GstElement *sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
    GstBus *bus = gst_element_get_bus(pipeline);
    QByteArray bytes;
    QString problem;
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        problem = QStringLiteral("the slice pipeline does not start");
    while (problem.isEmpty()) {
        GstSample *sample = nullptr;
        g_signal_emit_by_name(sink, "try-pull-sample", GstClockTime(kPollMs * GST_MSECOND), &sample);
        if (sample) {
            if (GstBuffer *buffer = gst_sample_get_buffer(sample)) {
                GstMapInfo map;
                if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                    bytes.append(reinterpret_cast<const char *>(map.data), int(map.size));
                    gst_buffer_unmap(buffer, &map);
                }
            }
            gst_sample_unref(sample);
            continue;
        }
        gboolean eos = FALSE;
        g_object_get(sink, "eos", &eos, nullptr);
        if (eos)
            break;
        if (GstMessage *message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
            GError *e = nullptr;
            gst_message_parse_error(message, &e, nullptr);
            problem = QString::fromUtf8(e ? e->message : "pipeline error");
            g_clear_error(&e);
            gst_message_unref(message);
        }
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(bus);
    gst_object_unref(sink);
    gst_object_unref(pipeline);
    if (!problem.isEmpty())
        return fail(problem);
    if (bytes.isEmpty())
        return fail(QStringLiteral("the slice holds no data"));
    return bytes;
}

SimRecordRequest simRecordRequest(const QByteArray &head)
{
    SimRecordRequest out;
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    if (words.size() != 3 || !words.at(2).startsWith("HTTP/1."))
        return out;
    if (words.at(0) != "GET") {
        out.status = 405;
        return out;
    }
    const QUrl url(QString::fromLatin1(words.at(1)));
    const QString path = url.path();
    if (!path.startsWith(QLatin1String(kPath)) || !isToken(path.mid(int(qstrlen(kPath)))))
        return out;
    const QUrlQuery query(url);
    for (const auto &[key, has, value] : {std::tuple<const char *, bool *, qint64 *>{"from", &out.hasFrom, &out.from},
                                          {"seconds", &out.hasSeconds, &out.seconds}}) {
        const QString text = query.queryItemValue(QLatin1String(key));
        if (text.isEmpty())
            continue;
        bool ok = false;
        *value = text.toLongLong(&ok);
        if (!ok)
            return out;
        *has = true;
    }
    out.token = path.mid(int(qstrlen(kPath))).toStdString();
    out.status = 0;
    return out;
}
