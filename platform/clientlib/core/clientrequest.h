#pragma once

// Requests of pages: sent at once, answered later in the sending thread,
// never waiting on the network. A page asks
//
//     ClientRequest::send<TelvarQueryLogResponseMessage>(request, this,
//         [this](TelvarQueryLogResponseMessage &answer) { fill(answer); },
//         [this](const ClientRequestError &error) { showError(error.text()); });
//
// and returns to the event loop. Contract:
// - exactly one of the two callbacks runs, later, in the thread that sent
//   (which must run an event loop; pages send from the GUI thread), never
//   inside send();
// - answered() runs when the server answered with code 0 and the expected
//   class; everything else (an error code, a timeout after
//   DAX_AsyncTimeoutMs, a lost connection, no session, an answer of another
//   class) runs failed() with a negative code;
// - nothing runs once the context object is destroyed (a closed page gets no
//   callback), nor after cancel(ticket);
// - the response handed to answered() is the callback's own for the call; it
//   may be moved from.
//
// The managers' blocking calls stay for workers and the operations the
// features name; pages use this.

#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;
class TelvarRequestMessage;
class TelvarResponseMessage;

class ClientRequestError
{
public:
    explicit ClientRequestError(int code = 0) : m_code(code) {}
    int code() const { return m_code; }
    // The user's text of the code (DAXErrorCodeTranslator).
    QString text() const;

private:
    int m_code;
};

class ClientRequest
{
public:
    // Identifies a request still to be answered; 0 is none.
    using Ticket = quint64;
    // code 0 with a response of any class, or a negative code with the
    // response the server sent with it (may be null).
    using RawDone = std::function<void(int code, TelvarResponseMessage *response)>;
    using Failed = std::function<void(const ClientRequestError &error)>;

    // clientHandle: the connection to ask, 0 for the signed-in session's.
    static Ticket sendRaw(const TelvarRequestMessage &request, QObject *context, RawDone done,
                          int clientHandle = 0);

    template <class Response>
    static Ticket send(const TelvarRequestMessage &request, QObject *context,
                       std::function<void(Response &answer)> answered, Failed failed = {},
                       int clientHandle = 0)
    {
        return sendRaw(
            request, context,
            [answered = std::move(answered), failed = std::move(failed)](int code, TelvarResponseMessage *response) {
                auto *typed = code == 0 ? dynamic_cast<Response *>(response) : nullptr;
                if (typed) {
                    if (answered)
                        answered(*typed);
                } else if (failed) {
                    failed(ClientRequestError(code != 0 ? code : kWrongAnswer));
                }
            },
            clientHandle);
    }

    // Drops the callbacks of a request not answered yet; unknown or answered
    // tickets are ignored.
    static void cancel(Ticket ticket);
    // Requests of this context still waiting for their answer.
    static int pendingCount(const QObject *context);

    // The code failed() sees for an answer of another class than asked.
    static constexpr int kWrongAnswer = -7; // TelvarError::Protocol
};
