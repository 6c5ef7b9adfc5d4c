#include "clientlib/transfer/eventrelay.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <memory>

namespace {

struct Delivery : QEvent
{
    Delivery(const QPointer<QObject> &to, QEvent *e) : QEvent(type()), receiver(to), event(e) {}
    static QEvent::Type type()
    {
        static const QEvent::Type t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

} // namespace

void EventRelay::post(EventRelay *relay, const QPointer<QObject> &receiver, QEvent *event)
{
    QCoreApplication::postEvent(relay, new Delivery(receiver, event));
}

bool EventRelay::event(QEvent *e)
{
    if (e->type() != Delivery::type())
        return QObject::event(e);
    auto *delivery = static_cast<Delivery *>(e);
    if (QObject *receiver = delivery->receiver.data())
        QCoreApplication::sendEvent(receiver, delivery->event.get());
    return true;
}
