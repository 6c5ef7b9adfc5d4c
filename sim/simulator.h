#pragma once

#include "sim/simfaults.h"
#include "sim/simserveroptions.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class QObject;
class QThread;
class SimMediaService;
class SimServer;
class SimStore;
class SimTables;

// Deletes object, which lives in thread, in that thread, then ends the
// thread and deletes it (thread ends null).
void simEndThread(QThread *&thread, QObject *object);

class TelvarNotifyMessage;

// The simulator in a thread of its own: what kelvane-sim runs, and what tests
// start in-process (port 0, a temporary data directory). The calls below are
// made from any other thread.
class Simulator
{
public:
    using Options = SimServerOptions;

    explicit Simulator(const Options &options);
    ~Simulator();
    Simulator(const Simulator &) = delete;
    Simulator &operator=(const Simulator &) = delete;

    // Returns once the server listens, or with the reason it could not.
    bool start(QString *error = nullptr);
    void stop();
    quint16 port() const { return m_port; }
    const Options &options() const { return m_options; }

    // The server's file store (uploads, pictures), under the data directory.
    QString filesDir() const;
    void injectFault(const SimFault &fault) { m_faults.add(fault); }
    void clearFaults() { m_faults.clear(); }
    // Runs work in the simulator's thread and waits for it (what a test asks
    // of the server itself: its faults, media, files; such a test includes
    // sim/simserver.h).
    void run(const std::function<void(SimServer &)> &work);
    // The same for work on the store alone: its meta values, passwords and
    // keyed queries, and what the simulator's helpers that take a SimStore
    // are given (such a test includes sim/store/simstore.h).
    void runStore(const std::function<void(SimStore &)> &work);
    // The same for work on the store's tables alone, which is what most tests
    // read and seed: they include sim/store/simtable.h, not the store's or
    // the server's header.
    void runTables(const std::function<void(SimTables &)> &work);
    // The same for work on the server's media service alone (its events and
    // views; sim/media/simmedia.h), made on first use.
    void runMedia(const std::function<void(SimMediaService &)> &work);
    int notify(const TelvarNotifyMessage &message, const QString &userName = QString());
    void dropAllConnections();

private:
    Options m_options;
    SimFaultTable m_faults;
    QThread *m_thread = nullptr;
    SimServer *m_server = nullptr; // lives in m_thread
    quint16 m_port = 0;
};
