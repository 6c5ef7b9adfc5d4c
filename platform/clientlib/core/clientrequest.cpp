#include "clientlib/core/clientrequest.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/core/private/pendingtickets_p.h"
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

using PendingRequests = PendingTickets<RequestReceiver>;

void RequestReceiver::forget()
{
    PendingRequests::remove(m_ticket);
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
    const Ticket ticket = PendingRequests::next();
    auto *receiver = new RequestReceiver(context, std::move(done), ticket);
    PendingRequests::add(ticket, receiver);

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
    PendingRequests::cancel(ticket);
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
