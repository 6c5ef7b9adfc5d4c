#pragma once

// The services that serve each connection on a thread of its own (record
// downloads, talk): an accepting thread whose listening socket hands accepted
// sockets over as descriptors rather than wrapping them in the accepting
// thread, and one thread per admitted connection.

#include <QtCore/QString>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <atomic>
#include <functional>
#include <future>
#include <list>
#include <mutex>
#include <thread>

#include <unistd.h>

class SimDescriptorServer : public QTcpServer
{
public:
    std::function<void(qintptr)> accepted;

protected:
    void incomingConnection(qintptr descriptor) override { accepted(descriptor); }
};

// Connection holds at least `std::thread thread` and `std::atomic<bool> done`.
// The list of connections is guarded by the owner's mutex, which also guards
// whatever admit reads.
template<class Connection>
class SimConnectionThreads
{
public:
    struct Setup
    {
        QString address;
        QString service; // for the error text: "the <service> cannot listen on ..."
        int pollMs = 100;
        std::mutex *mutex = nullptr;
        // Under the mutex: whether one more connection may come in.
        std::function<bool()> admit;
        // On the connection's thread; the connection ends when it returns.
        std::function<void(qintptr, Connection &)> serve;
    };

    std::atomic<bool> stopping{false};
    std::atomic<quint16> port{0};
    std::list<Connection> connections;

    SimConnectionThreads() = default;
    SimConnectionThreads(const SimConnectionThreads &) = delete;
    SimConnectionThreads &operator=(const SimConnectionThreads &) = delete;
    ~SimConnectionThreads() { stop(); }

    // Listens, and returns once it does or cannot (then error says why).
    // A second call answers whether the first listened.
    bool start(Setup setup, QString *error)
    {
        if (m_acceptThread.joinable())
            return port != 0;
        m_setup = std::move(setup);
        std::promise<QString> listening;
        std::future<QString> result = listening.get_future();
        m_acceptThread = std::thread([this, &listening] { acceptLoop(&listening); });
        const QString problem = result.get();
        if (!problem.isEmpty()) {
            m_acceptThread.join();
            if (error)
                *error = problem;
            return false;
        }
        return true;
    }

    // Ends the accepting thread, then waits for every connection's.
    void stop()
    {
        stopping = true;
        if (m_acceptThread.joinable())
            m_acceptThread.join();
        // No new connection comes now; the list is only read.
        for (Connection &c : connections) {
            if (c.thread.joinable())
                c.thread.join();
        }
    }

private:
    void reap()
    {
        std::lock_guard<std::mutex> lock(*m_setup.mutex);
        for (auto it = connections.begin(); it != connections.end();) {
            if (it->done) {
                it->thread.join();
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    }

    void acceptLoop(std::promise<QString> *listening)
    {
        SimDescriptorServer server;
        server.accepted = [this](qintptr descriptor) {
            reap();
            std::lock_guard<std::mutex> lock(*m_setup.mutex);
            if (!m_setup.admit()) {
                ::close(int(descriptor));
                return;
            }
            connections.emplace_back();
            Connection &c = connections.back();
            c.thread = std::thread([this, descriptor, &c] {
                m_setup.serve(descriptor, c);
                c.done = true;
            });
        };
        if (!server.listen(QHostAddress(m_setup.address), 0)) {
            listening->set_value(QStringLiteral("the %1 cannot listen on %2: %3")
                                         .arg(m_setup.service, m_setup.address, server.errorString()));
            return;
        }
        port = server.serverPort();
        listening->set_value(QString());
        while (!stopping)
            server.waitForNewConnection(m_setup.pollMs);
        server.close();
    }

    Setup m_setup;
    std::thread m_acceptThread;
};
