#pragma once

#include "message/telvarwire.h"
#include "sim/simsession.h"

#include <QtCore/QObject>

#include <memory>

class QFile;
class QTcpSocket;
class QTimer;
class SimServer;
class TelvarMessage;

// One client connection: a session connection that carries requests, or a
// file connection that carries one transfer after its open request.
class SimConnection : public QObject
{
    Q_OBJECT
public:
    SimConnection(QTcpSocket *socket, SimServer *server);
    ~SimConnection() override;

    const SimSession &session() const { return m_session; }
    // A connection that carries file transfers: no requests, no notifications.
    bool isFileConnection() const { return m_fileConnection; }
    void send(telvar::wire::Kind kind, quint32 id, const TelvarMessage &message, int code = 0);
    // Logs why and closes; the connection deletes itself.
    void abort(const char *why);
    // Signs the session out (the connection stays open for a new login).
    void endSession();

Q_SIGNALS:
    void closed(SimConnection *connection);

private:
    void onReadyRead();
    void handleFrame(const QByteArray &payload);
    void handleRequest(const telvar::wire::Envelope &env);
    void answer(const telvar::wire::Envelope &env, int delayMs);
    // File connections
    void openTransfer(const telvar::wire::Envelope &env, int slowMs);
    void pumpDownload();
    void handleUploadFrame(const telvar::wire::Envelope &env);
    void endTransfer(bool keep);

    QTcpSocket *m_socket;
    SimServer *m_server;
    telvar::wire::FrameReader m_frames;
    SimSession m_session;
    bool m_aborted = false;
    bool m_fileConnection = false;

    struct Transfer;
    std::unique_ptr<Transfer> m_transfer;
};
