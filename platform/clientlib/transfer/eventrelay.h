#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QEvent;

// Hands events to receivers that may be destroyed in their own thread at any
// moment. A worker that checked a receiver and then posted to it could hit a
// freed object; it posts to a relay living in the receiver's thread instead,
// and the relay checks the receiver there, where nothing can destroy it
// between the check and the delivery.
class EventRelay : public QObject
{
public:
    // Any thread: relay takes event and delivers it to receiver in relay's
    // thread, or drops it when the receiver is gone by then.
    static void post(EventRelay *relay, const QPointer<QObject> &receiver, QEvent *event);

    bool event(QEvent *e) override;
};
