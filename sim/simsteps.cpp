#include "sim/simsteps.h"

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
    m_perMinute = std::clamp(perMinute, 0, m_maxPerMinute);
    m_timer.stop();
    m_due = 0;
    if (m_perMinute == 0)
        return;
    m_clock.start();
    m_timer.start(std::max(20, 60000 / m_perMinute));
}

void SimRatedSteps::tick()
{
    const qint64 owed = m_clock.elapsed() * m_perMinute / 60000 + 1;
    const qint64 now = std::min<qint64>(owed - m_due, std::max(1, m_perMinute / 60));
    for (qint64 i = 0; i < now; ++i)
        produceOne();
    m_due += now;
}

int simStepMs(const char *variable, int fallbackMs)
{
    return qEnvironmentVariableIsSet(variable) ? qMax(10, qEnvironmentVariableIntValue(variable)) : fallbackMs;
}
