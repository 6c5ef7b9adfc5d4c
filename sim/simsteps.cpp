#include "sim/simsteps.h"

#include "sim/simserver.h"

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

int simStepMs(const char *variable, int fallbackMs)
{
    return qEnvironmentVariableIsSet(variable) ? qMax(10, qEnvironmentVariableIntValue(variable)) : fallbackMs;
}
