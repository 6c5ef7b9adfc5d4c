#include "sim/simconnection.h"

#include "message/filemessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "util/safepath.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

Q_LOGGING_CATEGORY(lcSim, "kelvane.sim", QtInfoMsg)

namespace {
constexpr int kChunkSize = 64 * 1024;
// Downloads stop filling the socket's buffer above this much.
constexpr qint64 kWriteAhead = 512 * 1024;
} // namespace

struct SimConnection::Transfer
{
    bool upload = false;
    QString target;
    QString temp;
    QFile file;
    qint64 expected = 0;
    qint64 done = 0;
    int slowMs = 0;
    bool streamEnded = false;
    bool pumpScheduled = false;
};

SimConnection::SimConnection(QTcpSocket *socket, SimServer *server)
    : QObject(server), m_socket(socket), m_server(server)
{
    socket->setParent(this);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_session.peerAddress = socket->peerAddress().toString().toStdString();
    connect(socket, &QTcpSocket::readyRead, this, &SimConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        Q_EMIT closed(this);
        deleteLater();
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this] {
        if (m_transfer && !m_transfer->upload && !m_transfer->slowMs)
            pumpDownload();
    });
}

SimConnection::~SimConnection()
{
    if (m_transfer)
        endTransfer(false);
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
    Q_EMIT closed(this);
    deleteLater();
}

void SimConnection::send(telvar::wire::Kind kind, quint32 id, const TelvarMessage &message, int code)
{
    if (!m_aborted)
        m_socket->write(telvar::wire::encodeMessage(kind, id, message, code));
}

void SimConnection::onReadyRead()
{
    const QByteArray data = m_socket->readAll();
    m_frames.append(data);
    QByteArray payload;
    while (!m_aborted && m_frames.next(payload))
        handleFrame(payload);
    if (m_frames.hasError()) {
        qCritical() << "kelvane-sim: frame over the size limit; closing the connection";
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
    if (m_fileConnection && (m_transfer || env.op != TelvarFileOpenRequestMessage::staticFieldTable().className())) {
        abort("unexpected frame on a file connection");
        return;
    }
    if (env.op == TelvarFileOpenRequestMessage::staticFieldTable().className()) {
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
    const SimFault fault = control ? SimFault() : m_server->faults().take(env.op);
    if (fault.kind == SimFault::CloseConnection) {
        abort("injected fault");
        return;
    }

    std::unique_ptr<TelvarResponseMessage> response;
    std::vector<std::shared_ptr<TelvarNotifyMessage>> pushes;
    int code = 0;
    if (!entry) {
        qCWarning(lcSim).noquote() << "no handler for" << env.op;
        response.reset(new TelvarResponseMessage);
        code = TelvarError::UnknownRequest;
    } else {
        response.reset(static_cast<TelvarResponseMessage *>(entry->response->create()));
        if (fault.kind == SimFault::ErrorCode) {
            code = fault.value;
        } else {
            std::unique_ptr<TelvarRequestMessage> request(
                    static_cast<TelvarRequestMessage *>(entry->request->create()));
            if (!request->fromCbor(env.body)) {
                qCWarning(lcSim).noquote() << "unreadable" << env.op;
                code = TelvarError::Protocol;
            } else {
                request->setCmd(env.cmd.toStdString());
                code = simCheckRight(*m_server, m_session, entry->right);
                if (code == 0) {
                    SimContext ctx{*m_server, m_server->store(), *this, m_session, {}};
                    code = entry->handler(ctx, *request, *response);
                    pushes = std::move(ctx.pushes);
                } else {
                    qCInfo(lcSim).noquote() << "refused" << env.op << "with" << code;
                }
            }
        }
    }
    if (fault.kind == SimFault::DropReply)
        return;
    QByteArray frames = telvar::wire::encodeMessage(telvar::wire::Response, env.id, *response, code);
    for (const auto &push : pushes)
        frames += telvar::wire::encodeMessage(telvar::wire::Notification, 0, *push);
    if (fault.kind == SimFault::Delay) {
        QTimer::singleShot(fault.value, this, [this, frames] {
            if (!m_aborted)
                m_socket->write(frames);
        });
    } else {
        m_socket->write(frames);
    }
}

void SimConnection::openTransfer(const telvar::wire::Envelope &env, int slowMs)
{
    TelvarFileOpenRequestMessage request;
    TelvarFileOpenResponseMessage response;
    auto refuse = [&](int code, const char *why) {
        qCInfo(lcSim) << "file transfer refused:" << why;
        send(telvar::wire::Response, env.id, response, code);
    };
    if (!request.fromCbor(env.body))
        return refuse(TelvarError::Protocol, "unreadable open request");
    const SimSession *owner = m_server->sessionForToken(request.get_session_token());
    if (!owner)
        return refuse(TelvarError::NotLoggedIn, "no session with that token");
    if (m_session.signedIn && !m_fileConnection)
        return refuse(TelvarError::InvalidParam, "file transfer on a session connection");
    m_session = *owner;
    m_fileConnection = true;
    const QString target = SafePath::resolve(m_server->filesDir(), QString::fromStdString(request.get_remote_name()));
    if (target.isEmpty())
        return refuse(TelvarError::InvalidParam, "remote name outside the file store");

    auto t = std::make_unique<Transfer>();
    t->upload = request.get_direction() != 0;
    t->target = target;
    t->slowMs = slowMs;
    if (t->upload) {
        if (request.get_file_size() < 0)
            return refuse(TelvarError::InvalidParam, "negative size");
        QDir().mkpath(QFileInfo(target).absolutePath());
        t->temp = target + QStringLiteral(".upload-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        t->file.setFileName(t->temp);
        if (!t->file.open(QIODevice::WriteOnly))
            return refuse(TelvarError::Failed, "cannot write the upload");
        t->expected = request.get_file_size();
        m_transfer = std::move(t);
        send(telvar::wire::Response, env.id, response, 0);
        return;
    }
    t->file.setFileName(target);
    if (!QFileInfo(target).isFile() || !t->file.open(QIODevice::ReadOnly))
        return refuse(TelvarError::FileMissingOnServer, "no such file");
    t->expected = t->file.size();
    response.set_file_size(t->expected);
    m_transfer = std::move(t);
    send(telvar::wire::Response, env.id, response, 0);
    pumpDownload();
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
    if (env.kind != telvar::wire::Request || env.op != finish.fieldTable().className() || !t->streamEnded
        || !finish.fromCbor(env.body)) {
        endTransfer(false);
        abort("unexpected frame in an upload");
        return;
    }
    const bool complete = finish.get_file_size() == t->done && t->done == t->expected && t->file.flush();
    const int slowMs = t->slowMs;
    endTransfer(complete);
    TelvarFileFinishResponseMessage response;
    const int code = complete ? 0 : TelvarError::Failed;
    const quint32 id = env.id;
    if (slowMs > 0)
        QTimer::singleShot(slowMs, this, [this, id, response, code] { send(telvar::wire::Response, id, response, code); });
    else
        send(telvar::wire::Response, id, response, code);
}

void SimConnection::endTransfer(bool keep)
{
    std::unique_ptr<Transfer> t = std::move(m_transfer);
    if (!t)
        return;
    t->file.close();
    if (!t->upload)
        return;
    if (keep) {
        QFile::remove(t->target);
        if (!QFile::rename(t->temp, t->target))
            qCWarning(lcSim) << "cannot store upload" << t->target;
    } else {
        QFile::remove(t->temp);
    }
}

void SimConnection::endSession()
{
    const std::string peer = m_session.peerAddress;
    m_session = SimSession();
    m_session.peerAddress = peer;
}
