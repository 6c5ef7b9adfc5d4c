#pragma once

#include "clientlib/core/clientrequest.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>
#include <functional>

class TelvarRequestMessage;
class TelvarResponseMessage;

// The last result of a manager: shared by all threads, or (for a manager whose
// operations run on several threads at once) kept per thread, so that a
// thread reads the result of its own last operation.
class CuDAXClientLastResult
{
public:
    void setPerThread(bool perThread) { m_perThread = perThread; }
    CuDAXClientLastResult &operator=(int value);
    operator int() const { return load(); }
    int load() const;

private:
    bool m_perThread = false;
    std::atomic<int> m_shared{0};
};

// Base of the request managers: one method per operation, each sending one
// request on the signed-in connection. The last result is 0 or the error
// code of the last operation of this manager (any thread, or the calling
// thread's for a per-thread manager).
class CuDAXClientManager : public QObject
{
    Q_OBJECT
public:
    int getCurClientHandle() const;
    int getCurUserId() const;
    int getLastErrorCode() const { return m_nLastResult; }
    QString getLastErrorString() const;
    // Returns the async handle; the answer comes to receiver as event 2012.
    // Negative when there is no connection (then no event follows).
    int sendAsyncMessage(const TelvarRequestMessage &request, QObject *receiver, int reserved = 0);

protected:
    explicit CuDAXClientManager(QObject *parent = nullptr);
    // Sends synchronously, keeps the result, logs a failure with the operation's name.
    bool send(const char *operation, const TelvarRequestMessage &request, TelvarResponseMessage &response);

    // Sends request under cmd and returns; done runs later on the sending
    // thread (ClientRequest) with code 0 and the answer, or the error code
    // (an answer of another class is ClientRequest::kWrongAnswer) and an
    // empty answer, never once context is gone. The code becomes the last
    // result; a failure is logged as "<manager>::<operation>".
    template<class Resp, class Req>
    void sendTyped(const char *operation, const char *cmd, Req request, QObject *context,
                   std::function<void(int code, const Resp &answer)> done)
    {
        request.setCmd(cmd);
        ClientRequest::sendRaw(request, context,
                               [this, operation, done = std::move(done)](int code, TelvarResponseMessage *response) {
                                   auto *typed = code == 0 ? dynamic_cast<Resp *>(response) : nullptr;
                                   code = noteAnswer(operation, code, typed != nullptr);
                                   if (done)
                                       done(code, typed ? *typed : Resp());
                               });
    }
    // The same for an answer that carries nothing but its code.
    template<class Resp, class Req>
    void sendForCode(const char *operation, const char *cmd, const Req &request, QObject *context,
                     std::function<void(int code)> done)
    {
        sendTyped<Resp>(operation, cmd, request, context,
                        std::function<void(int, const Resp &)>([done = std::move(done)](int code, const Resp &) {
                            if (done)
                                done(code);
                        }));
    }

    CuDAXClientLastResult m_nLastResult;

private:
    // Keeps and logs an asynchronous answer's code (kWrongAnswer for a code 0
    // without the expected class) and returns it.
    int noteAnswer(const char *operation, int code, bool expected);
};
