#pragma once

#include <QtCore/QByteArray>

#include <mutex>
#include <vector>

// Faults the tests inject into the simulator's answers, by request class.
struct SimFault
{
    enum Kind : int {
        None = 0,
        Delay = 1,           // answer after value ms
        ErrorCode = 2,       // answer the error code value without running the handler
        DropReply = 3,       // run the handler, send nothing
        CloseConnection = 4, // close the connection instead of answering
        SlowTransfer = 5,    // file transfers: value ms between chunks
    };
    QByteArray op;  // request class, "*" for every class
    Kind kind = None;
    int value = 0;
    int count = -1; // requests it still hits; -1 until cleared
};

// Shared between the simulator's thread and the test thread that injects.
class SimFaultTable
{
public:
    void add(const SimFault &fault);
    void clear();
    // The first fault matching op, used up by one; kind None when none.
    SimFault take(const QByteArray &op);

private:
    std::mutex m_mutex;
    std::vector<SimFault> m_faults;
};
