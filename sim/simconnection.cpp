#include "sim/simconnection.h"

#include "message/fileerrors.h"
#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simlog.h"
#include "sim/simpicture.h"
#include "sim/simscope.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simuploads.h"
#include "sim/simsocket.h"
#include "sim/store/simstore.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>

#include <algorithm>
#include <atomic>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcSim, "kelvane.sim", QtInfoMsg)

namespace {
constexpr int kChunkSize = 64 * 1024;
// Downloads stop filling the socket's buffer above this much.
constexpr qint64 kWriteAhead = 512 * 1024;
// Before a connection signs in (or opens a transfer) its frames are small:
// a login is a few hundred bytes. Holding a partial frame costs no more.
constexpr int kPreLoginMaxFrame = 16 * 1024;
// What one read takes from the kernel ahead of the requests; while a request
// waits for its answer, the rest stays in the kernel and slows the sender down.
constexpr qint64 kReadBuffer = 256 * 1024;
// A request body of more items than this is refused before it costs memory.
constexpr qint64 kMaxRequestItems = 2000000;
// The largest upload: a user's allowance of unclaimed uploads.
constexpr qint64 kMaxUploadBytes = SimUploads::kQuotaBytes;

// Whether a CBOR body holds at most limit items (every head counts: keys,
// values, containers). One pass over the heads, stepping over string bytes,
// so a body of millions of tiny items is refused before the decoder builds
// millions of objects. A body that is not well formed passes here and is
// refused by the decoder.
bool withinItemLimit(const QByteArray &body, qint64 limit)
{
    const auto *p = reinterpret_cast<const uchar *>(body.constData());
    const uchar *const end = p + body.size();
    qint64 items = 0;
    while (p < end) {
        if (++items > limit)
            return false;
        const uchar head = *p++;
        const int major = head >> 5;
        const int info = head & 0x1f;
        quint64 value = quint64(info);
        if (info >= 24 && info <= 27) {
            const int bytes = 1 << (info - 24);
            if (end - p < bytes)
                return true;
            value = 0;
            for (int i = 0; i < bytes; ++i)
                value = (value << 8) | *p++;
        }
        if ((major == 2 || major == 3) && info != 31) {
            if (quint64(end - p) < value)
                return true;
            p += value;
        }
    }
    return true;
}
} // namespace

// A request whose answer is still to be sent: kept alive until then.
struct SimConnection::Answer
{
    quint32 id = 0;
    QByteArray op;
    SimFault fault;
    std::unique_ptr<TelvarRequestMessage> request;
    std::unique_ptr<TelvarResponseMessage> response;
    std::vector<std::shared_ptr<TelvarNotifyMessage>> pushes;
    int holdMs = 0;
};

struct SimConnection::Transfer
{
    bool upload = false;
    QString name;
    simfiles::Upload stored; // an upload's files
    QFile file;
    qint64 expected = 0;
    qint64 done = 0;
    int slowMs = 0;
    bool streamEnded = false;
    bool pumpScheduled = false;
    bool reserved = false; // its announced size is held in the user's quota
    QSize maxPicture;      // its folder keeps pictures of at most this size (invalid: any file)
};

SimConnection::SimConnection(SimSocket *socket, SimServer *server)
    : QObject(server), m_socket(socket), m_server(server)
{
    socket->setParent(this);
    m_peer = socket->peerAddress().toString();
    m_session.peerAddress = m_peer.toStdString();
    m_session.peerPort = socket->peerPort();
    m_frames.setMaxFrameSize(kPreLoginMaxFrame);
    m_opened.start();
    m_lastHeard.start();
    // Several servers (each its thread) may run in one process.
    static std::atomic<quint64> opened{0};
    m_serial = ++opened;
    socket->setReadHandler([this] { onReadyRead(); });
    connect(socket, &SimSocket::disconnected, this, [this] {
        Q_EMIT closed(this);
        deleteLater();
    });
    connect(socket, &SimSocket::bytesWritten, this, &SimConnection::onBytesWritten);
}

void SimConnection::onBytesWritten(qint64 bytes)
{
    Q_UNUSED(bytes)
    m_lastHeard.restart(); // a client reading a download is not idle
    if (m_socket->bytesToWrite() > 0)
        m_unsentSince.restart();
    else
        m_unsentSince.invalidate();
    if (m_transfer && !m_transfer->upload && !m_transfer->slowMs)
        pumpDownload();
    recharge();
    // Reading stopped while the client left its answers unread.
    if (!m_busy && (m_socket->isReadingPaused() || m_frames.buffered() > 0))
        QTimer::singleShot(0, this, &SimConnection::onReadyRead);
}

SimConnection::~SimConnection()
{
    if (m_transfer)
        endTransfer(false);
    if (m_charged)
        m_server->chargePending(m_chargedUser, -m_charged);
    Q_EMIT closed(this);
}

void SimConnection::abort(const char *why)
{
    if (m_aborted)
        return;
    m_aborted = true;
    qCInfo(lcSim) << "closing connection from" << m_socket->peerPort() << ":" << why;
    if (m_transfer)
        endTransfer(false);
    m_socket->abort();
    m_server->chargePending(m_chargedUser, -m_charged);
    m_chargedUser.clear();
    m_chargedUserName.clear();
    m_charged = 0;
    Q_EMIT closed(this);
    deleteLater();
}

void SimConnection::checkTimeouts(int loginMs, int idleMs)
{
    if (m_aborted || m_busy)
        return;
    const SimServer::Options &o = m_server->options();
    if (!m_session.signedIn && !m_fileConnection && m_opened.hasExpired(loginMs))
        abort("not signed in in time");
    else if (m_partialSince.isValid() && m_partialSince.hasExpired(o.frameTimeoutMs))
        abort("request frame not completed in time");
    else if (m_socket->backlog() > 0 && m_unsentSince.isValid() && m_unsentSince.hasExpired(o.unreadAnswersTimeoutMs))
        abort("answers not read");
    else if (m_lastHeard.hasExpired(idleMs))
        abort("idle");
    else if (m_socket->isReadingPaused() || m_frames.buffered() > 0)
        onReadyRead(); // resumes one its user's other connections held back
}

bool SimConnection::mayRead() const
{
    const SimServer::Options &o = m_server->options();
    if (m_socket->bytesToWrite() >= o.maxUnsentBytes)
        return false;
    return m_chargedUser.isEmpty() || m_server->pendingBytesOf(m_chargedUser) < o.maxPendingBytesPerUser;
}

void SimConnection::writeOut(const QByteArray &bytes)
{
    if (m_aborted)
        return;
    if (m_socket->bytesToWrite() == 0)
        m_unsentSince.restart();
    m_socket->write(bytes);
    if (m_socket->bytesToWrite() > m_server->options().maxUnsentBytes + telvar::wire::kMaxFrameSize) {
        abort("answers and notices not read");
        return;
    }
    // Bytes queued behind a wait for the kernel stay; the rest leave before
    // the loop waits, and the socket tells if any of them must wait.
    if (m_socket->backlog() > 0)
        recharge();
}

void SimConnection::recharge()
{
    // File connections carry their owner's session: their bytes are the owner's too.
    static const std::string none;
    const std::string &name = m_session.signedIn && !m_aborted ? m_session.user.get_user_name() : none;
    // Runs twice a request: the user's name is converted only when it changed.
    if (name != m_chargedUserName) {
        m_server->chargePending(m_chargedUser, -m_charged);
        m_chargedUserName = name;
        m_chargedUser = QString::fromStdString(name);
        m_charged = 0;
    }
    // What the connection holds beyond this pass: requests read and not
    // answered, answers the kernel would not take.
    const qint64 held = m_chargedUser.isEmpty() ? 0 : m_frames.buffered() + m_socket->backlog();
    m_server->chargePending(m_chargedUser, held - m_charged);
    m_charged = held;
}

void SimConnection::setBusy(bool busy)
{
    m_busy = busy;
    if (!busy) // what arrived meanwhile
        QTimer::singleShot(0, this, &SimConnection::onReadyRead);
}

void SimConnection::send(telvar::wire::Kind kind, quint32 id, const TelvarMessage &message, int code)
{
    if (!m_aborted)
        writeOut(telvar::wire::encodeMessage(kind, id, message, code));
}

void SimConnection::onReadyRead()
{
    if (m_aborted)
        return;
    // Nothing is read while a request of this connection is answered, while
    // the client leaves its answers unread (the rest waits in the kernel and
    // slows the sender down), nor while its user's connections hold too much;
    // setBusy, bytesWritten and the sweep resume it.
    if (m_busy || !mayRead()) {
        m_socket->pauseReading();
        if (m_busy)
            return;
    } else {
        char buffer[32 * 1024];
        qint64 total = 0;
        while (total < kReadBuffer) {
            const qint64 n = m_socket->read(buffer, qint64(sizeof buffer));
            if (n <= 0)
                break;
            m_frames.append(buffer, int(n));
            total += n;
            if (n < qint64(sizeof buffer))
                break; // the kernel held no more
        }
        if (total > 0)
            m_lastHeard.restart();
    }
    bool whole = false;
    QByteArray payload;
    // Requests already read are answered while the client reads its answers:
    // they free what they hold. Only new reading waits for the user's bound.
    while (!m_aborted && !m_busy && m_socket->bytesToWrite() < m_server->options().maxUnsentBytes
           && m_frames.next(payload)) {
        whole = true;
        handleFrame(payload);
    }
    if (m_aborted)
        return;
    // A frame's time runs from its first byte; any byte after it does not
    // renew it, only the frame's end does.
    if (m_frames.buffered() == 0)
        m_partialSince.invalidate();
    else if (whole || !m_partialSince.isValid())
        m_partialSince.start();
    recharge();
    if (m_frames.hasError()) {
        qCritical() << "kelvane-sim: frame over the size limit of" << m_frames.maxFrameSize()
                    << "bytes; closing the connection";
        abort("frame over the size limit");
    }
}

void SimConnection::handleFrame(const QByteArray &payload)
{
    telvar::wire::Envelope env;
    if (!telvar::wire::decodeEnvelope(payload, env)) {
        qCritical() << "kelvane-sim: malformed frame; closing the connection";
        abort("malformed frame");
        return;
    }
    if (m_transfer && m_transfer->upload) {
        handleUploadFrame(env);
        return;
    }
    if (env.kind != telvar::wire::Request) {
        abort("unexpected frame kind");
        return;
    }
    // A file connection takes one transfer after another, nothing else.
    if (m_fileConnection && (m_transfer || !telvar::wire::isOp(env.op, TelvarFileOpenRequestMessage::staticFieldTable().className()))) {
        abort("unexpected frame on a file connection");
        return;
    }
    if (telvar::wire::isOp(env.op, TelvarFileOpenRequestMessage::staticFieldTable().className())) {
        const SimFault fault = m_server->faults().take(env.op);
        switch (fault.kind) {
        case SimFault::CloseConnection:
            abort("injected fault");
            return;
        case SimFault::ErrorCode: {
            TelvarFileOpenResponseMessage refused;
            send(telvar::wire::Response, env.id, refused, fault.value);
            return;
        }
        case SimFault::DropReply:
            return;
        case SimFault::Delay:
            QTimer::singleShot(fault.value, this, [this, env] { openTransfer(env, 0); });
            return;
        default:
            openTransfer(env, fault.kind == SimFault::SlowTransfer ? fault.value : 0);
            return;
        }
    }
    handleRequest(env);
}

void SimConnection::handleRequest(const telvar::wire::Envelope &env)
{
    const SimHandlerRegistry::Entry *entry = m_server->handlers().find(env.op);
    const bool control = entry && entry->right.access == SimAccess::Control;
    // The control channel itself never fails: tests must be able to clear faults.
    // On the stack: only an answer that comes later is kept on the heap.
    Answer answer;
    answer.id = env.id;
    answer.op = env.op;
    answer.fault = control ? SimFault() : m_server->faults().take(env.op);
    if (answer.fault.kind == SimFault::CloseConnection) {
        abort("injected fault");
        return;
    }

    int code = 0;
    if (!entry) {
        qCWarning(lcSim).noquote() << "no handler for" << simLogText(env.op);
        answer.response.reset(new TelvarResponseMessage);
        code = TelvarError::UnknownRequest;
    } else {
        answer.response.reset(static_cast<TelvarResponseMessage *>(entry->response->create()));
        if (answer.fault.kind == SimFault::ErrorCode) {
            code = answer.fault.value;
        } else if ((code = simCheckRight(*m_server, m_session, entry->right)) != 0) {
            // The session and the op decide first: the body of a refused
            // request is never decoded.
            qCInfo(lcSim).noquote() << "refused" << simLogText(env.op) << "with" << code;
        } else {
            answer.request.reset(static_cast<TelvarRequestMessage *>(entry->request->create()));
            if (!withinItemLimit(env.body, kMaxRequestItems) || !answer.request->fromCbor(env.body)) {
                qCWarning(lcSim).noquote() << "unreadable" << simLogText(env.op);
                code = TelvarError::Protocol;
            } else {
                answer.request->setCmd(env.cmd.toStdString());
                SimContext ctx{*m_server, m_server->store(), *this, m_session, {}, {}, {}, 0};
                code = entry->handler(ctx, *answer.request, *answer.response);
                if (code == kSimAnswerLater) {
                    finishLater(std::make_shared<Answer>(std::move(answer)), ctx);
                    return;
                }
                answer.pushes = std::move(ctx.pushes);
                answer.holdMs = ctx.answerDelayMs;
            }
        }
    }
    sendAnswer(answer, code);
}

void SimConnection::finishLater(std::shared_ptr<Answer> answer, SimContext &ctx)
{
    Q_ASSERT(ctx.work && ctx.then);
    setBusy(true);
    QPointer<SimConnection> self(this);
    m_server->runOnWorker(std::move(ctx.work), [self, answer, then = std::move(ctx.then)] {
        if (!self || self->m_aborted)
            return;
        SimContext later{*self->m_server, self->m_server->store(), *self, self->m_session, {}, {}, {}, 0};
        const int code = then(later);
        answer->pushes = std::move(later.pushes);
        answer->holdMs = later.answerDelayMs;
        self->sendAnswer(*answer, code);
        if (answer->holdMs <= 0)
            self->setBusy(false);
    });
}

void SimConnection::sendAnswer(const Answer &answer, int code)
{
    // Signed in: full-size frames from now on.
    if (m_session.signedIn)
        m_frames.setMaxFrameSize(telvar::wire::kMaxFrameSize);
    if (answer.fault.kind == SimFault::DropReply) {
        if (m_busy)
            setBusy(false);
        return;
    }
    QByteArray frames = telvar::wire::encodeMessage(telvar::wire::Response, answer.id, *answer.response, code);
    for (const auto &push : answer.pushes)
        frames += telvar::wire::encodeMessage(telvar::wire::Notification, 0, *push);
    if (answer.holdMs > 0) {
        // Held without holding the thread; this connection's next requests wait.
        setBusy(true);
        QTimer::singleShot(answer.holdMs, this, [this, frames] {
            if (m_aborted)
                return;
            writeOut(frames);
            if (!m_aborted)
                setBusy(false);
        });
    } else if (answer.fault.kind == SimFault::Delay) {
        QTimer::singleShot(answer.fault.value, this, [this, frames] {
            if (!m_aborted)
                writeOut(frames);
        });
    } else {
        writeOut(frames);
    }
}

int SimConnection::mayUseFile(const SimSession &owner, const QStringList &parts, bool upload)
{
    const QString name = parts.join(QLatin1Char('/'));
    const SimFileRule *rule = parts.size() > 1 ? m_server->handlers().fileRule(parts.first()) : nullptr;
    // A folder no area claims is for roles with every right only.
    if (const int code = simCheckRight(*m_server, m_session, rule ? rule->right : SimRight(SimAccess::Admin)))
        return code;
    if (!rule)
        return 0;
    // A folder an area claims holds the files its records name: an upload
    // goes only to a name handed to the session for it, also a role's with
    // every right, so that no upload replaces a file some record names (a
    // map's picture, a person's face).
    if (upload) {
        const std::string wanted = name.toStdString();
        const auto &handed = owner.uploadNames;
        return std::find(handed.begin(), handed.end(), wanted) != handed.end() ? 0 : int(TelvarError::NoRight);
    }
    if (m_session.isAdmin())
        return 0;
    const SimScope scope(m_server->store(), m_session.user,
                         m_session.role.get_id() == telvar::kUnsetInt ? nullptr : &m_session.role);
    return rule->named(m_server->store(), scope, name) ? 0 : int(TelvarError::NoRight);
}

void SimConnection::openTransfer(const telvar::wire::Envelope &env, int slowMs)
{
    TelvarFileOpenRequestMessage request;
    TelvarFileOpenResponseMessage response;
    auto refuse = [&](int code, const QString &why) {
        qCInfo(lcSim).noquote() << "file transfer refused:" << why;
        send(telvar::wire::Response, env.id, response, code);
    };
    if (!withinItemLimit(env.body, kMaxRequestItems) || !request.fromCbor(env.body))
        return refuse(TelvarError::Protocol, QStringLiteral("unreadable open request"));
    const SimSession *owner = m_server->sessionForToken(request.get_session_token());
    if (!owner)
        return refuse(TelvarError::NotLoggedIn, QStringLiteral("no session with that token"));
    if (m_session.signedIn && !m_fileConnection)
        return refuse(TelvarError::InvalidParam, QStringLiteral("file transfer on a session connection"));
    const std::string peer = m_session.peerAddress;
    m_session = *owner;
    m_session.peerAddress = peer;
    m_fileConnection = true;
    const QString name = QString::fromStdString(request.get_remote_name());
    QStringList parts;
    if (!simfiles::split(name, &parts))
        return refuse(TelvarError::InvalidParam, QStringLiteral("remote name outside the file store: ") + simLogText(name));
    const bool upload = request.get_direction() != 0;
    if (const int code = mayUseFile(*owner, parts, upload))
        return refuse(code, QStringLiteral("%1 of %2 not allowed").arg(upload ? "upload" : "download", simLogText(name)));

    auto t = std::make_unique<Transfer>();
    t->upload = upload;
    t->name = name;
    t->slowMs = slowMs;
    if (const SimFileRule *rule = m_server->handlers().fileRule(parts.first()))
        t->maxPicture = rule->maxPicture;
    if (t->upload) {
        if (request.get_file_size() < 0)
            return refuse(TelvarError::InvalidParam, QStringLiteral("negative size"));
        // No one upload may be larger than a user's whole allowance of
        // uploads that no record names yet (sim/handlers/files.cpp).
        if (request.get_file_size() > kMaxUploadBytes)
            return refuse(TelvarError::InvalidParam, QStringLiteral("upload of %1 bytes").arg(request.get_file_size()));
        // The announced size is held in the user's quota beside what they
        // store and their other uploads under way announced.
        if (const int code = SimUploads::of(*m_server).begin(owner->user.get_user_name(), name.toStdString(),
                                                             request.get_file_size()))
            return refuse(code, QStringLiteral("upload of %1 bytes beyond the user's quota").arg(request.get_file_size()));
        t->reserved = true;
        QString why;
        if (!simfiles::beginUpload(m_server->filesDir(), name, &t->stored, &why)) {
            SimUploads::of(*m_server).end(name.toStdString(), 0, false);
            return refuse(TelvarError::InvalidParam, simLogText(name) + QStringLiteral(": ") + why);
        }
        if (!t->file.open(t->stored.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            simfiles::endUpload(&t->stored, false);
            SimUploads::of(*m_server).end(name.toStdString(), 0, false);
            return refuse(TelvarError::Failed, QStringLiteral("cannot write the upload"));
        }
        t->expected = request.get_file_size();
        m_transfer = std::move(t);
        m_frames.setMaxFrameSize(telvar::wire::kMaxFrameSize);
        send(telvar::wire::Response, env.id, response, 0);
        return;
    }
    qint64 size = 0;
    int fd = simfiles::openForReading(m_server->filesDir(), name, &size);
    if (fd < 0 && drawMissing(name))
        fd = simfiles::openForReading(m_server->filesDir(), name, &size);
    if (fd < 0 || !t->file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return refuse(TelvarError::FileMissingOnServer, QStringLiteral("no such file: ") + simLogText(name));
    }
    t->expected = size;
    response.set_file_size(t->expected);
    m_transfer = std::move(t);
    m_socket->setTellEverySend(true); // the next chunks follow each send
    send(telvar::wire::Response, env.id, response, 0);
    pumpDownload();
}

bool SimConnection::drawMissing(const QString &name)
{
    const SimFileRule *rule = m_server->handlers().fileRule(name.section(QLatin1Char('/'), 0, 0));
    if (!rule || !rule->draw)
        return false;
    const QByteArray bytes = rule->draw(m_server->store(), name);
    if (bytes.isEmpty())
        return false;
    simfiles::Upload stored;
    QString why;
    if (!simfiles::beginUpload(m_server->filesDir(), name, &stored, &why)) {
        qCInfo(lcSim).noquote() << "cannot store the drawn" << simLogText(name) << why;
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(stored.fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    return simfiles::endUpload(&stored, written == bytes.size()) && written == bytes.size();
}

void SimConnection::pumpDownload()
{
    Transfer *t = m_transfer.get();
    if (!t || t->upload || m_aborted)
        return;
    t->pumpScheduled = false;
    telvar::wire::Envelope data;
    data.kind = telvar::wire::Data;
    while (m_socket->bytesToWrite() < kWriteAhead) {
        data.body = t->file.read(kChunkSize);
        if (!m_unsentSince.isValid())
            m_unsentSince.start();
        m_socket->write(telvar::wire::encodeFrame(data));
        if (data.body.isEmpty()) {
            endTransfer(true);
            return;
        }
        if (t->slowMs > 0) {
            t->pumpScheduled = true;
            QTimer::singleShot(t->slowMs, this, &SimConnection::pumpDownload);
            return;
        }
    }
}

void SimConnection::handleUploadFrame(const telvar::wire::Envelope &env)
{
    Transfer *t = m_transfer.get();
    if (env.kind == telvar::wire::Data && !t->streamEnded) {
        if (env.body.isEmpty()) {
            t->streamEnded = true;
            return;
        }
        t->done += env.body.size();
        if (t->done > t->expected || t->file.write(env.body) != env.body.size()) {
            endTransfer(false);
            abort("upload larger than announced or not writable");
        }
        return;
    }
    TelvarFileFinishRequestMessage finish;
    if (env.kind != telvar::wire::Request || !telvar::wire::isOp(env.op, finish.fieldTable().className()) || !t->streamEnded
        || !finish.fromCbor(env.body)) {
        endTransfer(false);
        abort("unexpected frame in an upload");
        return;
    }
    const bool complete = finish.get_file_size() == t->done && t->done == t->expected;
    const int slowMs = t->slowMs;
    // A picture is told by its header before it is kept: one larger than
    // its folder shows never reaches a client's decoder.
    int refused = 0;
    if (complete && t->maxPicture.isValid() && t->file.flush()) {
        const SimPictureHeader header = simPictureHeader(t->stored.fd);
        if (header.format == SimPictureHeader::None || !header.size.isValid())
            refused = TelvarError::NotAPicture;
        else if (!simPictureFits(header, t->maxPicture))
            refused = TelvarError::PictureTooLarge;
        if (refused)
            qCInfo(lcSim).noquote() << "upload refused:" << simLogText(t->name)
                                    << (refused == TelvarError::NotAPicture
                                                ? QStringLiteral("is no picture")
                                                : QStringLiteral("is %1 x %2 pixels")
                                                          .arg(header.size.width())
                                                          .arg(header.size.height()));
    }
    const bool stored = endTransfer(complete && !refused);
    TelvarFileFinishResponseMessage response;
    const int code = refused ? refused : stored ? 0 : int(TelvarError::Failed);
    const quint32 id = env.id;
    if (slowMs > 0)
        QTimer::singleShot(slowMs, this, [this, id, response, code] { send(telvar::wire::Response, id, response, code); });
    else
        send(telvar::wire::Response, id, response, code);
}

bool SimConnection::endTransfer(bool keep)
{
    std::unique_ptr<Transfer> t = std::move(m_transfer);
    if (!t)
        return false;
    m_socket->setTellEverySend(false);
    if (keep && t->upload)
        keep = t->file.flush();
    // An upload outliving the session that began it is not kept: the
    // session's end takes back what it was allowed to do.
    if (keep && t->upload && !m_server->sessionForToken(m_session.token)) {
        qCInfo(lcSim).noquote() << "upload dropped, its session ended:" << simLogText(t->name);
        keep = false;
    }
    t->file.close();
    if (!t->upload)
        return keep;
    const bool stored = simfiles::endUpload(&t->stored, keep);
    if (keep && !stored)
        qCWarning(lcSim).noquote() << "cannot store upload" << simLogText(t->name);
    if (t->reserved) {
        if (SimUploads *uploads = SimUploads::existing(*m_server))
            uploads->end(t->name.toStdString(), t->done, stored);
    }
    return stored;
}

void SimConnection::endSession()
{
    if (!m_fileConnection)
        simSessionEnded(*m_server, m_session);
    const std::string peer = m_session.peerAddress;
    m_session = SimSession();
    m_session.peerAddress = peer;
}

QString SimConnection::localAddress() const
{
    QHostAddress address = m_socket->localAddress();
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        address = QHostAddress(v4);
    return address.toString();
}
