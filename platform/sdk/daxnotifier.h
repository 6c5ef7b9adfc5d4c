#pragma once

#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include "message/telvarmessage.h"
Q_DECLARE_METATYPE(QSharedPointer<TelvarNotifyMessage>)

// Carries what the connection threads receive unasked into the GUI thread:
// the server's notifications and the loss of a connection. DaxClient and the
// managers connect to it; its signals are always emitted in the GUI thread.
class DaxNotifier : public QObject
{
    Q_OBJECT
public:
    // Created on first use and moved to the application's thread; never destroyed.
    static DaxNotifier *instance();

Q_SIGNALS:
    void notificationReceived(int clientHandle, QSharedPointer<TelvarNotifyMessage> message);
    // The connection of clientHandle closed without DAX_Logout; the handle is gone.
    void connectionLost(int clientHandle, int code);

private:
    DaxNotifier();
    friend class DaxConnection;
};
