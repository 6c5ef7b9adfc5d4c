#pragma once

// A request the server may answer "not yet": a recorder that begins a search
// answers NvrSearchPending with the search's id, and the same request sent
// again with that id gets the result. ResendingRequest sends, and on that
// code sends again from a timer (never a nested event loop), at most
// maxResends times intervalMs apart; after the bound the caller's failed()
// sees the code itself. Used by the recorder face search and the comparison
// record search:
//
//     m_resend = ResendingRequest::send<TelvarSearchNvrSnapFaceResponseMessage>(
//         request, this,
//         [](TelvarSearchNvrSnapFaceRequestMessage &next, const TelvarSearchNvrSnapFaceResponseMessage &busy) {
//             next.query_info.search_id = std::uint8_t(busy.get_search_id());
//         },
//         [this](TelvarSearchNvrSnapFaceResponseMessage &answer) { show(answer); },
//         [this](const ClientRequestError &error) { fail(error); });
//
// Contract, as ClientRequest's: exactly one of answered() and failed() runs,
// later, in the sending thread; neither once the context is destroyed or
// after cancel(). The object is a child of the context and deletes itself
// when done; keep it in a QPointer (isRunning() while it works).

#include "clientlib/core/clientrequest.h"
#include "message/aierrors.h"

#include <QtCore/QObject>

#include <functional>
#include <memory>

class QTimer;

struct ResendingRequestOptions
{
    int busyCode = TelvarError::NvrSearchPending;
    int maxResends = 20;
    int intervalMs = 500;
};

class ResendingRequest : public QObject
{
    Q_OBJECT
public:
    using Options = ResendingRequestOptions;

    // prepare turns the busy answer into the next request (it may change
    // nothing); the request's class is the one given.
    template<class Response, class Request>
    static ResendingRequest *send(const Request &request, QObject *context,
                                  std::function<void(Request &next, const Response &busy)> prepare,
                                  std::function<void(Response &answer)> answered, ClientRequest::Failed failed,
                                  Options options = Options())
    {
        auto next = std::make_shared<Request>(request);
        auto *r = new ResendingRequest(context, options);
        r->m_send = [next](ResendingRequest *self) {
            return ClientRequest::sendRaw(*next, self, [self](int code, TelvarResponseMessage *response) {
                self->answer(code, response);
            });
        };
        r->m_prepare = [next, prepare](TelvarResponseMessage *busy) {
            if (auto *typed = dynamic_cast<Response *>(busy); typed && prepare)
                prepare(*next, *typed);
        };
        r->m_done = [answered, failed](int code, TelvarResponseMessage *response) {
            auto *typed = code == 0 ? dynamic_cast<Response *>(response) : nullptr;
            if (typed) {
                if (answered)
                    answered(*typed);
            } else if (failed) {
                failed(ClientRequestError(code != 0 ? code : ClientRequest::kWrongAnswer));
            }
        };
        r->start();
        return r;
    }

    bool isRunning() const { return m_running; }
    // Re-sends made so far.
    int resends() const { return m_resends; }
    // Drops the request; no callback runs.
    void cancel();

private:
    ResendingRequest(QObject *context, const Options &options);
    void start();
    void answer(int code, TelvarResponseMessage *response);
    void finish(int code, TelvarResponseMessage *response);

    Options m_options;
    int m_resends = 0;
    bool m_running = true;
    ClientRequest::Ticket m_ticket = 0;
    QTimer *m_timer;
    std::function<ClientRequest::Ticket(ResendingRequest *)> m_send;
    std::function<void(TelvarResponseMessage *)> m_prepare;
    std::function<void(int, TelvarResponseMessage *)> m_done;
};
