#include "main/singleapplication.h"

#include <QtCore/QDataStream>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Frame of a message: 4-byte big-endian length, then the text in UTF-8. The
// holder answers one kAck byte once the whole text has arrived.
constexpr char kAck = '\x06';
constexpr quint32 kMaxMessageBytes = 64 * 1024;

QString runtimeDirectory()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        // Per user, so two users on one machine each get their own instance.
        dir = QDir::tempPath() + QStringLiteral("/kelvane-runtime-%1").arg(::getuid());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir;
}

QString safeId(const QString &appId)
{
    QString id = appId;
    for (QChar &c : id) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            c = QLatin1Char('_');
    }
    return id;
}

// The id's lock: an exclusive flock(2) on the lock file, held while the
// descriptor stays open. The kernel drops it when its process ends however it
// ends, so a killed or crashed holder never leaves a lock behind to be judged
// stale, and taking it writes nothing (no file content, no sync to disk). The
// file itself is never removed: a holder that unlinked it on exit could let
// two later starts lock two different files.
class IdLock
{
public:
    explicit IdLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd < 0)
            qWarning().noquote() << "SingleApplication: cannot open" << path << ":" << qt_error_string(errno);
    }
    ~IdLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    IdLock(const IdLock &) = delete;
    IdLock &operator=(const IdLock &) = delete;

    bool tryLock()
    {
        if (m_fd < 0)
            return false;
        int r;
        do {
            r = ::flock(m_fd, LOCK_EX | LOCK_NB);
        } while (r != 0 && errno == EINTR);
        return r == 0;
    }

private:
    int m_fd;
};

} // namespace

struct SingleApplication::Private
{
    QString appId;
    std::unique_ptr<IdLock> lock;
    QLocalServer *server = nullptr;
    bool running = false;
};

SingleApplication::SingleApplication(const QString &appId, int &argc, char **argv)
    : QApplication(argc, argv), d(new Private)
{
    d->appId = appId;
    const bool restarted = !qEnvironmentVariableIsEmpty(kRestartVariable);
    qunsetenv(kRestartVariable);

    d->lock.reset(new IdLock(lockFilePath(appId)));
    bool held = d->lock->tryLock();
    if (!held && restarted) {
        qDebug().noquote() << "SingleApplication: restarted; waiting for the previous process to release"
                           << appId;
        // Looks every 50 ms, so the program is without a holder at most that
        // long after the old one ends.
        const QDeadlineTimer deadline(restartWaitTime());
        while (!held && !deadline.hasExpired()) {
            QThread::msleep(ulong(qBound<qint64>(1, deadline.remainingTime(), 50)));
            held = d->lock->tryLock();
        }
        if (!held)
            qWarning().noquote() << "SingleApplication: the previous process still holds" << appId
                                 << "after" << restartWaitTime() << "ms; handing over instead";
    }
    if (!held) {
        d->running = true;
        return;
    }

    d->server = new QLocalServer(this);
    d->server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(appId);
    // Holding the lock means any socket file there is a dead holder's.
    QLocalServer::removeServer(name);
    if (!d->server->listen(name))
        qWarning().noquote() << "SingleApplication: cannot listen on" << name << ":" << d->server->errorString();
    connect(d->server, &QLocalServer::newConnection, this, &SingleApplication::onNewConnection);
}

SingleApplication::~SingleApplication()
{
    if (d->server)
        d->server->close();
}

bool SingleApplication::isRunning() const
{
    return d->running;
}

QString SingleApplication::id() const
{
    return d->appId;
}

bool SingleApplication::sendMessage(const QString &message, int timeoutMs)
{
    if (!d->running)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverName(d->appId));
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    const QByteArray text = message.toUtf8();
    uchar header[4];
    qToBigEndian(quint32(text.size()), header);
    socket.write(reinterpret_cast<const char *>(header), 4);
    socket.write(text);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    char ack = 0;
    return socket.getChar(&ack) && ack == kAck;
}

void SingleApplication::onNewConnection()
{
    while (QLocalSocket *socket = d->server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        const auto handle = [this, socket] {
            if (socket->property("kelvaneDone").toBool())
                return;
            QByteArray pending = socket->property("kelvanePending").toByteArray() + socket->readAll();
            QString message;
            const int taken = takeMessage(pending, &message);
            if (taken < 0) {
                qWarning("SingleApplication: refused a message over %u bytes", kMaxMessageBytes);
                socket->abort();
                return;
            }
            if (taken == 0) {
                socket->setProperty("kelvanePending", pending);
                return;
            }
            socket->setProperty("kelvanePending", QVariant());
            socket->setProperty("kelvaneDone", true);
            socket->putChar(kAck);
            socket->flush();
            emit messageReceived(message);
        };
        connect(socket, &QLocalSocket::readyRead, this, handle);
        // The text may have arrived before readyRead was connected.
        handle();
    }
}

int SingleApplication::takeMessage(QByteArray &buffer, QString *message)
{
    if (buffer.size() < 4)
        return 0;
    const quint32 size = qFromBigEndian<quint32>(buffer.constData());
    if (size > kMaxMessageBytes)
        return -1;
    if (quint32(buffer.size()) < 4 + size)
        return 0;
    *message = QString::fromUtf8(buffer.constData() + 4, int(size));
    buffer.remove(0, int(4 + size));
    return 1;
}

bool SingleApplication::startRestartedInstance()
{
    return QSystem::startRestartedInstance();
}

int SingleApplication::restartWaitTime()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("KELVANE_RESTART_WAIT_MS", &ok);
    return ok && ms >= 0 ? ms : kDefaultRestartWaitMs;
}

QString SingleApplication::lockFilePath(const QString &appId)
{
    return runtimeDirectory() + QLatin1Char('/') + safeId(appId) + QStringLiteral(".lock");
}

QString SingleApplication::serverName(const QString &appId)
{
    return runtimeDirectory() + QLatin1Char('/') + safeId(appId) + QStringLiteral(".socket");
}
