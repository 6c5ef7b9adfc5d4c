#pragma once

// The devices' own web servers, on loopback: one listener per device on its
// address (127.x.y.z) answering the login forms as the device's type does.
// Started on first use by "get_device_info"; lives with the server.

#include <QtCore/QHash>
#include <QtCore/QObject>

class QTcpServer;
class QTcpSocket;
class SimStore;
class TelvarDevice;

class SimDeviceWebStub : public QObject
{
    Q_OBJECT
public:
    // The stub of this server (a child of it), made on first use.
    static SimDeviceWebStub *of(QObject *server, SimStore &store);

    // The port the device's web server answers on: wantedPort when free,
    // else one the system picks. A device not on a loopback address has no
    // stub here: wantedPort is answered and nothing listens.
    int portFor(const TelvarDevice &device, int wantedPort);

private:
    SimDeviceWebStub(QObject *server, SimStore &store);
    void serve(int deviceId, QTcpSocket *socket);
    QByteArray answer(int deviceId, const QByteArray &request, int port);

    SimStore &m_store;
    QHash<int, QTcpServer *> m_listeners; // by device id
};
