#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <atomic>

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

    CuDAXClientLastResult m_nLastResult;
};
