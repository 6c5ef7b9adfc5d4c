// The talk endpoint: an accepting thread and one thread per connection with
// a blocking socket polled in short steps, so that a stopped talk or the
// service's end is noticed at once.

#include "sim/media/simtalkservice.h"

#include "sim/private/simdescriptorserver_p.h"
#include "sim/simlog.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QtEndian>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

constexpr int kPollMs = 20;
constexpr qint64 kHandshakeMs = 2000;
constexpr int kMaxLineBytes = 64;
// The camera's sound: 20 ms frames of a 440 Hz tone at a third of full scale.
constexpr int kFrameSamples = SimTalkService::kSampleRate / 50;
constexpr double kToneHz = 440.0;
constexpr double kToneLevel = 10000.0;

struct Talk
{
    SimTalkGrant grant;
    qint64 expiresMs = 0; // until connected
    bool connected = false;
    bool stopping = false;
    bool takenOver = false; // stopping because an operator of more rights took the channel
};

} // namespace

class SimTalkService::Private
{
public:
    QString address;
    int silenceMs = SimTalkService::kSilenceMs;
    int maxTalkMs = SimTalkService::kMaxTalkMs;

    struct Connection
    {
        std::thread thread;
        std::atomic<bool> done{false};
        // A newer connection took its place before it showed a token.
        std::atomic<bool> evicted{false};
        bool talking = false; // under the mutex: its token opened a talk
    };
    mutable std::mutex mutex;
    SimConnectionThreads<Connection> threads;   // its connections under the mutex
    std::atomic<bool> &stopping = threads.stopping;
    std::map<std::string, Talk> talks;           // by token
    std::map<int, SimTalkReport> reports;        // by channel id

    void serve(qintptr descriptor, Connection &connection);

    // Under the mutex, before a new connection is admitted: whether it may
    // come in. Connections still to show their token are bounded; at the
    // bound the one that has waited longest gives its place up (the list is
    // in the order they came), so a crowd of connections that never show a
    // token cannot keep a granted talk out.
    bool admit()
    {
        if (int(threads.connections.size()) >= kMaxConnections + 2 * kMaxHandshakes)
            return false;
        int waiting = 0;
        Connection *oldest = nullptr;
        for (Connection &c : threads.connections) {
            if (c.talking || c.evicted || c.done)
                continue;
            if (!oldest)
                oldest = &c;
            ++waiting;
        }
        if (waiting >= kMaxHandshakes && oldest)
            oldest->evicted = true;
        return true;
    }

    int talking() const
    {
        return int(std::count_if(threads.connections.begin(), threads.connections.end(),
                                 [](const Connection &c) { return c.talking; }));
    }

    // Under the mutex: drops talks nobody connected to in time.
    void expire()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        for (auto it = talks.begin(); it != talks.end();) {
            if (!it->second.connected && it->second.expiresMs < now) {
                reports[it->second.grant.channelId].open = false;
                it = talks.erase(it);
            } else {
                ++it;
            }
        }
    }

    Talk *find(const std::string &token)
    {
        const auto it = talks.find(token);
        return it == talks.end() ? nullptr : &it->second;
    }
};

void SimTalkService::Private::serve(qintptr descriptor, Connection &connection)
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        return;
    }
    // The token line.
    QByteArray line;
    QElapsedTimer waited;
    waited.start();
    while (!stopping && !connection.evicted && socket.state() == QAbstractSocket::ConnectedState
           && waited.elapsed() < kHandshakeMs && !line.contains('\n') && line.size() <= kMaxLineBytes) {
        socket.waitForReadyRead(kPollMs);
        line += socket.read(kMaxLineBytes + 1 - line.size());
    }
    const auto refuse = [&socket] {
        socket.write("NO\n");
        socket.waitForBytesWritten(200);
        socket.abort();
    };
    if (!line.contains('\n')) {
        refuse();
        return;
    }
    const QByteArray rest = line.mid(line.indexOf('\n') + 1);
    const std::string token = simtalk::tokenOfLine(line.left(line.indexOf('\n')));
    if (token.empty()) {
        refuse();
        return;
    }
    int channelId = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        expire();
        Talk *talk = find(token);
        if (!talk || talk->connected || talk->stopping || talking() >= kMaxConnections) {
            refuse();
            return;
        }
        connection.talking = true;
        talk->connected = true;
        channelId = talk->grant.channelId;
        SimTalkReport &r = reports[channelId];
        r.connected = true;
        ++r.talks;
        qInfo().noquote() << "kelvane-sim: talk opened, channel" << channelId << "user"
                          << simLogText(talk->grant.user);
    }
    socket.write("OK " + QByteArray::number(kSampleRate) + "\n");

    QByteArray pending = rest;
    QElapsedTimer clock;
    clock.start();
    qint64 sentSamples = 0;
    bool broken = false;
    // Since the operator's last frame of sound.
    QElapsedTimer heard;
    heard.start();
    bool silent = false;
    bool tooLong = false;
    bool takenOver = false;
    while (!stopping && !broken && socket.state() == QAbstractSocket::ConnectedState) {
        if (heard.elapsed() >= silenceMs) {
            silent = true;
            break;
        }
        if (clock.elapsed() >= maxTalkMs) {
            tooLong = true;
            break;
        }
        {
            std::lock_guard<std::mutex> lock(mutex);
            const Talk *talk = find(token);
            if (!talk || talk->stopping) {
                takenOver = talk && talk->takenOver;
                break;
            }
        }
        // The camera's sound, paced by the clock.
        while (sentSamples + kFrameSamples <= clock.elapsed() * kSampleRate / 1000) {
            QByteArray frame(4 + kFrameSamples * 2, Qt::Uninitialized);
            qToBigEndian<quint32>(quint32(kFrameSamples * 2), frame.data());
            for (int i = 0; i < kFrameSamples; ++i) {
                const double t = double(sentSamples + i) / kSampleRate;
                qToLittleEndian<qint16>(qint16(std::lround(kToneLevel * std::sin(2 * M_PI * kToneHz * t))),
                                        frame.data() + 4 + 2 * i);
            }
            socket.write(frame);
            sentSamples += kFrameSamples;
            std::lock_guard<std::mutex> lock(mutex);
            ++reports[channelId].framesSent;
        }
        socket.waitForBytesWritten(0);
        socket.waitForReadyRead(kPollMs);
        pending += socket.readAll();
        // What the operator says.
        simtalk::Heard said;
        broken = !simtalk::takeFrames(pending, kMaxFrameBytes, said, kSoundLevel);
        // Only sound restarts the silence clock: frames of zeros or of a
        // muted microphone's hiss are silence.
        if (said.loud > 0)
            heard.restart();
        if (said.frames > 0) {
            std::lock_guard<std::mutex> lock(mutex);
            SimTalkReport &r = reports[channelId];
            r.frames += said.frames;
            r.bytes += said.bytes;
            r.peak = std::max(r.peak, said.peak);
        }
    }
    socket.abort();
    std::lock_guard<std::mutex> lock(mutex);
    talks.erase(token);
    connection.talking = false;
    if (silent)
        ++reports[channelId].silentEnds;
    if (tooLong)
        ++reports[channelId].longEnds;
    if (takenOver)
        ++reports[channelId].takenOver;
    // The channel may already have its next talk.
    const bool next = std::any_of(talks.begin(), talks.end(),
                                  [channelId](const auto &t) { return t.second.grant.channelId == channelId; });
    if (!next) {
        SimTalkReport &r = reports[channelId];
        r.open = false;
        r.connected = false;
    }
    if (silent)
        qInfo().noquote() << "kelvane-sim: talk ended, channel" << channelId << "(no sound for" << silenceMs / 1000.0
                          << "s)";
    else if (tooLong)
        qInfo().noquote() << "kelvane-sim: talk ended, channel" << channelId << "(lasted" << maxTalkMs / 1000.0
                          << "s, the longest a talk may)";
    else if (takenOver)
        qInfo().noquote() << "kelvane-sim: talk ended, channel" << channelId << "(taken over by an operator of more rights)";
    else
        qInfo().noquote() << "kelvane-sim: talk ended, channel" << channelId;
}

namespace simtalk {

std::string tokenOfLine(const QByteArray &line)
{
    const QList<QByteArray> words = line.trimmed().split(' ');
    if (words.size() != 2 || words.at(0) != "TALK" || words.at(1).isEmpty())
        return std::string();
    return words.at(1).toStdString();
}

bool takeFrames(QByteArray &pending, int maxFrameBytes, Heard &heard, int soundLevel)
{
    int at = 0;
    bool ok = true;
    while (pending.size() - at >= 4) {
        const quint32 length = qFromBigEndian<quint32>(pending.constData() + at);
        if (length == 0 || length > quint32(maxFrameBytes) || length % 2) {
            ok = false;
            break;
        }
        if (pending.size() - at < int(4 + length))
            break;
        qint64 squares = 0;
        for (quint32 i = 0; i + 1 < length; i += 2) {
            const int sample = qFromLittleEndian<qint16>(pending.constData() + at + 4 + i);
            heard.peak = std::max(heard.peak, std::min(32767, std::abs(sample)));
            squares += qint64(sample) * sample;
        }
        // Mean square against the level squared: no root needed.
        if (squares >= qint64(soundLevel) * soundLevel * qint64(length / 2))
            ++heard.loud;
        ++heard.frames;
        heard.bytes += length;
        at += int(4 + length);
    }
    pending.remove(0, at);
    return ok;
}

} // namespace simtalk

bool SimTalkGrant::outranks(const SimTalkGrant &other) const
{
    if (other.everyRight)
        return false;
    if (everyRight)
        return true;
    // A role made under this one: its code is this one's and more.
    return !roleCode.empty() && other.roleCode.size() > roleCode.size()
           && other.roleCode.compare(0, roleCode.size(), roleCode) == 0;
}

SimTalkService::SimTalkService(const QString &listenAddress, int silenceMs, int maxTalkMs) : d(new Private)
{
    d->address = listenAddress.isEmpty() ? QStringLiteral("127.0.0.1") : listenAddress;
    d->silenceMs = qMax(1, silenceMs);
    d->maxTalkMs = qMax(1, maxTalkMs);
}

SimTalkService::~SimTalkService()
{
    d->threads.stop();
}

bool SimTalkService::start(QString *error)
{
    SimConnectionThreads<Private::Connection>::Setup setup;
    setup.address = d->address;
    setup.service = QStringLiteral("talk service");
    setup.mutex = &d->mutex;
    setup.admit = [this] { return d->admit(); };
    setup.serve = [this](qintptr descriptor, Private::Connection &c) { d->serve(descriptor, c); };
    const bool wasListening = d->threads.port != 0;
    if (!d->threads.start(std::move(setup), error))
        return false;
    if (!wasListening)
        qInfo().noquote() << "kelvane-sim: talk on " + d->address + ":" + QString::number(d->threads.port);
    return true;
}

quint16 SimTalkService::port() const
{
    return d->threads.port;
}

std::string SimTalkService::open(const SimTalkGrant &grant)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->expire();
    // A talk its operator ended is no longer in use, though its connection
    // may take a moment to close; one of a user the grant's outranks ends.
    for (const auto &[token, talk] : d->talks) {
        if (talk.grant.channelId == grant.channelId && !talk.stopping && !grant.outranks(talk.grant))
            return std::string();
    }
    for (auto it = d->talks.begin(); it != d->talks.end();) {
        Talk &talk = it->second;
        if (talk.grant.channelId != grant.channelId || talk.stopping) {
            ++it;
        } else if (talk.connected) {
            talk.stopping = true; // its connection ends it
            talk.takenOver = true;
            ++it;
        } else {
            ++d->reports[grant.channelId].takenOver;
            it = d->talks.erase(it);
        }
    }
    const quint64 a = QRandomGenerator::system()->generate64();
    const quint64 b = QRandomGenerator::system()->generate64();
    const std::string token = QString(QString::number(a, 16).rightJustified(16, QLatin1Char('0'))
                                      + QString::number(b, 16).rightJustified(16, QLatin1Char('0')))
                                      .toStdString();
    Talk talk;
    talk.grant = grant;
    talk.expiresMs = QDateTime::currentMSecsSinceEpoch() + kConnectMs;
    d->talks[token] = talk;
    d->reports[grant.channelId].open = true;
    return token;
}

bool SimTalkService::stop(const std::string &token, const std::string &session)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    Talk *talk = d->find(token);
    if (!talk || talk->grant.session != session)
        return false;
    if (talk->connected) {
        talk->stopping = true; // its connection ends it
    } else {
        d->reports[talk->grant.channelId].open = false;
        d->talks.erase(token);
    }
    return true;
}

int SimTalkService::revokeSession(const std::string &session)
{
    if (session.empty())
        return 0;
    std::lock_guard<std::mutex> lock(d->mutex);
    int ended = 0;
    for (auto it = d->talks.begin(); it != d->talks.end();) {
        if (it->second.grant.session != session) {
            ++it;
            continue;
        }
        ++ended;
        if (it->second.connected) {
            it->second.stopping = true;
            ++it;
        } else {
            d->reports[it->second.grant.channelId].open = false;
            it = d->talks.erase(it);
        }
    }
    return ended;
}

SimTalkReport SimTalkService::report(int channelId) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->reports.find(channelId);
    return it == d->reports.end() ? SimTalkReport() : it->second;
}
