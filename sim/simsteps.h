#pragma once

// Work the server carries on by itself between requests (archive syncs, face
// photo updates, firmware upgrades, child searches): one stepper of a kind per
// server, a child of the server made on first use, living in the server's
// thread and stepped by a timer.

#include "sim/simdemorates.h"

#include <QtCore/QDateTime>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

class SimServer;

class SimServerSteps : public QObject
{
public:
    // The stepper of type T named name under the server; make() builds it
    // (a T with the server as parent) the first time.
    template<class T, class Make>
    static T &of(SimServer &server, const QString &name, Make make);

protected:
    explicit SimServerSteps(SimServer &server);
    // One step, at every timeout of m_timer.
    virtual void tick() = 0;

    SimServer &m_server;
    QTimer m_timer;

private:
    static QObject *find(SimServer &server, const QString &name);
};

// A stepper whose pace a test or the control channel sets: a step every
// interval (0 holds the steps) taking at most a batch of items.
class SimPacedSteps : public SimServerSteps
{
public:
    // Starts again at the new pace.
    void setPace(int intervalMs, int batchSize);
    // Starts the steps when work waits and the pace is not held.
    void wake();

protected:
    SimPacedSteps(SimServer &server, int intervalMs, int batchSize);
    // Whether anything is left to step.
    virtual bool hasWork() = 0;
    int batchSize() const { return m_batchSize; }

private:
    int m_intervalMs;
    int m_batchSize;
};

// A stepper that produces items at a rate a minute (live notices): ticks of
// 20 ms at least, each producing what the rate owes since it was set, so that
// a late tick catches up, by at most a second's worth. Or, following a table,
// at the rate it gives for the wall clock's hour (WallClock, a test's clock
// where it set one), read at every tick, what is owed carried over when the
// hour turns: an hour produces the table's count on average.
class SimRatedSteps : public SimServerSteps
{
public:
    // Items a minute, 0 stops; clamped to the stepper's largest rate.
    void setPerMinute(int perMinute);
    // The demo's events of that kind (simdemorates.h), at the table's rate
    // for the clock's hour.
    void followDemoRates(SimDemoKind kind);
    // The rate in force, items an hour.
    double perHour() const;
    // What the server's steppers following the demo's table of that kind
    // produce an hour at the clock's time.
    static double demoPerHour(SimServer &server, SimDemoKind kind);

protected:
    SimRatedSteps(SimServer &server, int maxPerMinute);
    virtual void produceOne() = 0;

private:
    void tick() override;
    void followTick();

    QElapsedTimer m_clock;
    qint64 m_due = 0;
    int m_perMinute = 0;
    int m_maxPerMinute;
    bool m_following = false;
    SimDemoKind m_kind = SimDemoKind::Alarms;
    // Following: what is owed and not yet produced, and when it was counted.
    double m_owed = 0.0;
    qint64 m_counted = 0;
};

// A step's length in ms: the environment's variable when set (tests run the
// steps quickly; at least 10 ms), else fallbackMs (the demo lets the operator
// follow them).
int simStepMs(const char *variable, int fallbackMs);

template<class T, class Make>
T &SimServerSteps::of(SimServer &server, const QString &name, Make make)
{
    if (QObject *existing = find(server, name))
        return *static_cast<T *>(existing);
    T *created = make();
    created->setObjectName(name);
    return *created;
}
