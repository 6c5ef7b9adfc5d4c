#pragma once

#include "message/telvarwire.h"
#include "sim/simsession.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>

#include <memory>

class QFile;
class QStringList;
class QTimer;
class SimServer;
class SimSocket;
struct SimContext;
class TelvarMessage;

// One client connection: a session connection that carries requests, or a
// file connection that carries one transfer after its open request.
class SimConnection : public QObject
{
    Q_OBJECT
public:
    SimConnection(SimSocket *socket, SimServer *server);
    // The server's address this connection reached (the media service hands
    // it out when the server listens on every address).
    QString localAddress() const;
    ~SimConnection() override;

    const SimSession &session() const { return m_session; }
    // A connection that carries file transfers: no requests, no notifications.
    bool isFileConnection() const { return m_fileConnection; }
    void send(telvar::wire::Kind kind, quint32 id, const TelvarMessage &message, int code = 0);
    // Logs why and closes; the connection deletes itself.
    void abort(const char *why);
    // The client's address as the server counts connections.
    QString peer() const { return m_peer; }
    // Closes a connection that has not signed in within loginMs of opening,
    // or has been silent for idleMs; one waiting for its own answer is spared.
    void checkTimeouts(int loginMs, int idleMs);
    // Signs the session out (the connection stays open for a new login).
    void endSession();
    // A request of this connection is being answered (checked on a worker,
    // or held); its next requests wait.
    bool isBusy() const { return m_busy; }
    bool isClosing() const { return m_aborted; }
    // The order connections were opened in: older is smaller.
    quint64 openedAt() const { return m_serial; }

Q_SIGNALS:
    void closed(SimConnection *connection);

private:
    void onReadyRead();
    void handleFrame(const QByteArray &payload);
    void handleRequest(const telvar::wire::Envelope &env);
    struct Answer;
    void finishLater(std::shared_ptr<Answer> answer, SimContext &ctx);
    void sendAnswer(const Answer &answer, int code);
    // Stops or resumes reading requests (a request of this connection waits).
    void setBusy(bool busy);
    // Whether requests may be read now: not while the client leaves its
    // answers unread, nor while its user's connections hold too much.
    bool mayRead() const;
    // Writes, closing a connection whose client reads nothing while answers
    // and notices pile up.
    void writeOut(const QByteArray &bytes);
    // The socket sent bytes that waited: a client reading is not idle, and
    // what waited for it may go on.
    void onBytesWritten(qint64 bytes);
    // Tells the server what this connection holds for its user.
    void recharge();
    // File connections
    void openTransfer(const telvar::wire::Envelope &env, int slowMs);
    // 0 when the session may download or upload the stored file, else the code.
    int mayUseFile(const SimSession &owner, const QStringList &parts, bool upload);
    void pumpDownload();
    // Whether the folder's rule drew the missing file name and it is stored now.
    bool drawMissing(const QString &name);
    void handleUploadFrame(const telvar::wire::Envelope &env);
    // True when an upload was stored (keep) or a download ended.
    bool endTransfer(bool keep);

    SimSocket *m_socket;
    SimServer *m_server;
    telvar::wire::FrameReader m_frames;
    SimSession m_session;
    QString m_peer;
    QElapsedTimer m_opened;
    QElapsedTimer m_lastHeard;
    quint64 m_serial = 0;
    // Since the first byte of the frame not yet whole; invalid when none.
    QElapsedTimer m_partialSince;
    // Since unsent answers last moved; invalid when none wait.
    QElapsedTimer m_unsentSince;
    // What recharge() last charged, and to whom.
    QString m_chargedUser;
    std::string m_chargedUserName; // m_chargedUser as the session holds it
    qint64 m_charged = 0;
    bool m_busy = false;
    bool m_aborted = false;
    bool m_fileConnection = false;

    struct Transfer;
    std::unique_ptr<Transfer> m_transfer;
};
