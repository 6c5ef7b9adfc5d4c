#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtNetwork/QHostAddress>

#include <functional>

class QSocketNotifier;
class SimSocketReadSet;

// A connected TCP socket served on the thread's event loop with as few system
// calls as a blocking echo makes: what one pass of the event loop writes
// leaves in one send just before the loop waits again (only what the kernel
// cannot take waits for the write notifier), and the read notifier stays on
// while requests are read, so the event loop is never woken to re-register
// it. On the server's own event loop (SimEventDispatcher, an epoll set
// itself) each socket has its read notifier; under another loop the thread's
// sockets are watched together (one epoll set behind one notifier), so a
// pass of that loop polls one descriptor for all of them. Every member runs
// in the owning thread.
class SimSocket : public QObject
{
    Q_OBJECT
public:
    // Takes the accepted descriptor (closed with this object).
    SimSocket(qintptr descriptor, QObject *parent = nullptr);
    ~SimSocket() override;

    // The peer of an accepted descriptor not yet taken by a SimSocket.
    static QHostAddress peerAddressOf(qintptr descriptor, quint16 *port = nullptr);
    QHostAddress peerAddress() const { return m_peerAddress; }
    quint16 peerPort() const { return m_peerPort; }
    QHostAddress localAddress() const;

    // Called when the kernel holds bytes to read (while reading is not
    // paused): a call, not a signal, once a request.
    void setReadHandler(std::function<void()> handler) { m_onReadable = std::move(handler); }

    // Bytes read into data (> 0), 0 when the kernel holds none now, -1 once
    // the peer closed or the connection failed (disconnected follows from the
    // event loop). Turns reading back on after pauseReading().
    qint64 read(char *data, qint64 size);
    // Stops the read notifier: the bytes stay in the kernel until read() and
    // slow the sender down.
    void pauseReading();
    bool isReadingPaused() const { return m_readingPaused; }

    // Queues bytes; they leave before the thread's event loop waits again,
    // what the kernel cannot take then with the write notifier. A failed
    // connection is closed (disconnected follows).
    void write(const QByteArray &bytes);
    qint64 bytesToWrite() const { return m_unsent.size() - m_unsentOffset; }

    // Sends what waits, as far as the kernel takes it.
    void sendPending();

    // Bytes queued that the kernel did not take at the last send (they wait
    // for the write notifier); what a pass writes and sends before the loop
    // waits is never counted here.
    qint64 backlog() const;
    // bytesWritten after every send (a download pumps on it), not only where
    // a wait for the kernel begins or ends.
    void setTellEverySend(bool on) { m_tellEverySend = on; }

    // Closes at once; what was not sent is dropped and no signal follows.
    void abort();

Q_SIGNALS:
    // A send began or ended a wait for the kernel (bytes of them sent), or
    // any send while setTellEverySend is on. An answer the kernel takes at
    // once is not told.
    void bytesWritten(qint64 bytes);
    // The peer closed or the connection failed.
    void disconnected();

private:
    friend class SimSocketReadSet;
    void readable()
    {
        if (m_onReadable)
            m_onReadable();
    }
    // Closes the descriptor and announces it from the event loop.
    void fail();
    // Watches or stops watching the descriptor for bytes to read.
    void setReading(bool on);

    int m_fd = -1;
    SimSocketReadSet *m_readSet = nullptr; // the thread's, shared by its sockets
    QSocketNotifier *m_readNotifier = nullptr; // only without a read set
    std::function<void()> m_onReadable;
    QSocketNotifier *m_writeNotifier = nullptr;
    QHostAddress m_peerAddress;
    quint16 m_peerPort = 0;
    QByteArray m_unsent;
    int m_unsentOffset = 0;
    bool m_readingPaused = false;
    bool m_queued = false; // in its thread's list of sockets to send before waiting
    bool m_tellEverySend = false;
};
