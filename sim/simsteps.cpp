/*
 * Runs the server's own recurring work, one timer to a stepper, each timeout calling its tick().
 * Paced steppers start the timer only when work waits and the interval is above 0. Rated ones call
 * produceOne() for what the elapsed time owes, at a fixed rate or the demo table's, and setting
 * one of these drops the other.
 */
#include "sim/simsteps.h"

#include "util/wallclock.h"

#include "sim/simserver.h"

#include <algorithm>

SimServerSteps::SimServerSteps(SimServer &server) : QObject(&server), m_server(server), m_timer(this)
{
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

QObject *SimServerSteps::find(SimServer &server, const QString &name)
{
    return server.findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
}

SimPacedSteps::SimPacedSteps(SimServer &server, int intervalMs, int batchSize)
    : SimServerSteps(server), m_intervalMs(intervalMs), m_batchSize(batchSize)
{
}

void SimPacedSteps::setPace(int intervalMs, int batchSize)
{
    m_intervalMs = intervalMs;
    m_batchSize = batchSize;
    // wake() leaves a running timer alone, so without this stop the new interval would not take
    // effect.
    m_timer.stop();
    wake();
}

void SimPacedSteps::wake()
{
    if (m_intervalMs <= 0 || m_timer.isActive())
        return;
    if (!hasWork())
        return;
    m_timer.start(m_intervalMs);
}

SimRatedSteps::SimRatedSteps(SimServer &server, int maxPerMinute) : SimServerSteps(server), m_maxPerMinute(maxPerMinute)
{
}

void SimRatedSteps::setPerMinute(int perMinute)
{
    m_following = false;
    m_perMinute = std::clamp(perMinute, 0, m_maxPerMinute);
    m_timer.stop();
    m_due = 0;
    if (m_perMinute == 0)
        return;
    m_clock.start();
    m_timer.start(std::max(20, 60000 / m_perMinute));
}

void SimRatedSteps::followDemoRates(SimDemoKind kind)
{
    // Has to come before the lines below, since it clears m_following and stops the timer.
    setPerMinute(0);
    m_following = true;
    m_kind = kind;
    m_owed = 0.0;
    m_counted = 0;
    m_clock.start();
    // Often enough that a busy hour's items do not come in bursts, and that
    // a new hour's rate counts within a second.
    m_timer.start(1000);
}

double SimRatedSteps::perHour() const
{
    if (m_following)
        return std::clamp(simDemoRate(m_kind, WallClock::currentDateTime()), 0.0, m_maxPerMinute * 60.0);
    return m_perMinute * 60.0;
}

double SimRatedSteps::demoPerHour(SimServer &server, SimDemoKind kind)
{
    double sum = 0.0;
    // The steppers declare no meta-object of their own: qobject_cast would
    // take any child for one.
    for (QObject *child : server.children()) {
        const auto *steps = dynamic_cast<const SimRatedSteps *>(child);
        sum += steps && steps->m_following && steps->m_kind == kind ? steps->perHour() : 0.0;
    }
    return sum;
}

void SimRatedSteps::tick()
{
    if (m_following) {
        followTick();
        return;
    }
    // The extra 1 lets an early timeout still produce: at 60 a minute, 990 ms give 0 + 1 = 1 item.
    // What the cap cuts off is not added to m_due, so later ticks still owe it.
    const qint64 owed = m_clock.elapsed() * m_perMinute / 60000 + 1;
    const qint64 now = std::min<qint64>(owed - m_due, std::max(1, m_perMinute / 60));
    for (qint64 i = 0; i < now; ++i)
        produceOne();
    m_due += now;
}

void SimRatedSteps::followTick()
{
    const qint64 elapsed = m_clock.elapsed();
    // A late tick catches up by at most a minute's worth.
    const qint64 passed = std::min<qint64>(elapsed - m_counted, 60000);
    // The whole gap counts as seen, so time beyond the minute is dropped, not owed. At 1800 an
    // hour a 1000 ms tick adds 0.5, and every second tick produces an item.
    m_counted = elapsed;
    m_owed += perHour() * double(passed) / 3600000.0;
    while (m_owed >= 1.0) {
        m_owed -= 1.0;
        produceOne();
    }
}

int simStepMs(const char *variable, int fallbackMs)
{
    // A variable that is set but holds no number reads as 0 and gives 10 ms, not the fallback.
    return qEnvironmentVariableIsSet(variable) ? qMax(10, qEnvironmentVariableIntValue(variable)) : fallbackMs;
}
