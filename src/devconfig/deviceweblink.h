#pragma once

// The login to a device's own web server for the configuration area's link:
// the web port asked of the platform, a plain HTTP connection to the
// device's address, the login form posted with the device's account (read
// from the platform for this one login, kept only in the request written),
// and the link its reply leads to. A device that answers a plain form with
// nothing within a moment gets the plain link to its address.
//
// Requests go out through ClientRequest with the context given, so that
// they count among its pending requests.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <string>

class QTcpSocket;
class TelvarGetDeviceInfoResponseMessage;

class DeviceWebLink : public QObject
{
    Q_OBJECT
public:
    explicit DeviceWebLink(QObject *requestContext);
    ~DeviceWebLink() override;

    struct Target
    {
        std::string uid;
        QString ip;
        int deviceTypeId = 0;
        bool onChannel = false; // the link of one of the device's channels
    };
    // Starts a login, replacing the one before; false when the address is
    // none.
    bool start(const Target &target);
    // Ends the connection of the login under way.
    void close();

Q_SIGNALS:
    // kind: a devweblogin::Link::Kind other than None.
    void linkFound(int kind, const QString &address);

private:
    void onConnected();
    void writeLogin(const TelvarGetDeviceInfoResponseMessage &account);
    void readReply();
    void judgeReply();

    QObject *m_context;
    Target m_target;
    std::unique_ptr<QTcpSocket> m_socket;
    int m_port = 80;
    // The account read on its way (0: none).
    quint64 m_ticket = 0;
    bool m_replySeen = false;
    QByteArray m_reply;
};
