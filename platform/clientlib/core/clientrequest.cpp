#include "clientlib/core/clientrequest.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "message/telvarmessage.h"
#include "sdk/daxasyncmessagerecvevent.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QThread>

#include <atomic>

namespace {

// One per request: a child of the context, so it dies with the page, and the
// SDK's guarded receiver of the answer event. Runs the callback once, then
// deletes itself.
class RequestReceiver : public QObject
{
public:
    RequestReceiver(QObject *context, ClientRequest::RawDone done, ClientRequest::Ticket ticket)
        : QObject(context), m_done(std::move(done)), m_ticket(ticket)
    {
    }

    ClientRequest::Ticket ticket() const { return m_ticket; }

    bool pending() const { return bool(m_done); }

    void finish(int code, TelvarResponseMessage *response)
    {
        forget();
        auto done = std::move(m_done);
        m_done = nullptr;
        deleteLater();
        if (done)
            done(code, response);
    }

    void drop()
    {
        forget();
        m_done = nullptr;
        deleteLater();
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == DAXAsyncMessageRecvEvent::EventType) {
            auto *answer = static_cast<DAXAsyncMessageRecvEvent *>(event);
            std::unique_ptr<TelvarResponseMessage> response = answer->takeResponse();
            finish(answer->getCode(), response.get());
            return true;
        }
        return QObject::event(event);
    }

private:
    void forget();

    ClientRequest::RawDone m_done;
    ClientRequest::Ticket m_ticket;
};

// Receivers by ticket, per thread: tickets are cancelled from the thread that
// sent them.
QHash<ClientRequest::Ticket, QPointer<RequestReceiver>> &pendingRequests()
{
    thread_local QHash<ClientRequest::Ticket, QPointer<RequestReceiver>> map;
    return map;
}

void RequestReceiver::forget()
{
    pendingRequests().remove(m_ticket);
}

ClientRequest::Ticket nextTicket()
{
    static std::atomic<ClientRequest::Ticket> counter{0};
    return ++counter;
}

} // namespace

QString ClientRequestError::text() const
{
    return DAXErrorCodeTranslator::translate(m_code);
}

ClientRequest::Ticket ClientRequest::sendRaw(const TelvarRequestMessage &request, QObject *context, RawDone done,
                                             int clientHandle)
{
    Q_ASSERT(context);
    Q_ASSERT(context->thread() == QThread::currentThread());
    const Ticket ticket = nextTicket();
    auto *receiver = new RequestReceiver(context, std::move(done), ticket);
    auto &map = pendingRequests();
    // Forget receivers already gone, so the table stays as small as the
    // requests on the wire.
    for (auto it = map.begin(); it != map.end();)
        it = it.value().isNull() ? map.erase(it) : std::next(it);
    map.insert(ticket, receiver);

    const int handle = clientHandle > 0 ? clientHandle : ClientSession::getCurClientHandle();
    const int sent = handle > 0 ? DAX_SendReqAsync(handle, request, receiver) : -11; // NotLoggedIn
    if (sent < 0) {
        // Never inside send(): the caller may still be setting up.
        QMetaObject::invokeMethod(
            receiver, [receiver, sent] { receiver->finish(sent, nullptr); }, Qt::QueuedConnection);
    }
    return ticket;
}

void ClientRequest::cancel(Ticket ticket)
{
    auto &map = pendingRequests();
    const auto it = map.find(ticket);
    if (it == map.end())
        return;
    if (RequestReceiver *receiver = it.value())
        receiver->drop();
    else
        map.erase(it);
}

int ClientRequest::pendingCount(const QObject *context)
{
    int count = 0;
    for (QObject *child : context->children()) {
        if (auto *receiver = dynamic_cast<RequestReceiver *>(child))
            count += receiver->pending() ? 1 : 0;
    }
    return count;
}
